#include "app/QuitSignals.h"

#include <csignal>
#include <initializer_list>

namespace app {
namespace {

volatile std::sig_atomic_t signalled = 0;

extern "C" void OnQuitSignal(int) {
  signalled = 1;
}

}  // namespace

void InstallQuitSignals() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  // The handler only marks the request; a second signal, should the quit hang, is the default.
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &action, nullptr);
}

bool QuitSignalled() {
  return signalled != 0;
}

}  // namespace app
