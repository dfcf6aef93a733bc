/*
 * Parses the command line, then either runs a simulation on the standard streams or boots the app
 * and runs it; the exit code comes from whichever stage ended the run.
 */
#include <cstdio>
#include <iostream>

#include "Simulation.h"
#include "app/App.h"
#include "app/CommandLine.h"
#include "app/QuitSignals.h"
#include "app/ReturnLargeBuffers.h"
#include "game/core/GameInfo.h"

int main(int argc, char** argv) {
  app::ReturnLargeBuffersToTheSystem();
  app::ParseResult parsed = app::ParseCommandLine(argc, argv);
  std::fputs(parsed.out.c_str(), stdout);
  std::fputs(parsed.err.c_str(), stderr);
  // Without options there is nothing to run: the parser's text is already printed.
  if (!parsed.options) return parsed.exitCode;
  if (parsed.options->simulate) return sim::RunSimulation(*parsed.options, std::cout, std::cerr);

  app::InstallQuitSignals();
  app::App application(*parsed.options);
  std::string error;
  if (!application.Boot(error)) {
    std::fprintf(stderr, "%s: %s\n", game::kProgramName, error.c_str());
    return application.BootExitCode();
  }
  return application.Run();
}
