// The test program's main: GoogleTest with one listener that gives every test a fresh game.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "engine/core/Instances.h"

namespace {

// After each test, every single instance is torn down, so no test sees another's services (the
// suite also runs shuffled in one process). A reset that brings an instance back (a teardown that
// asks for a service again) would leak state into the next test: that fails the run, naming the
// test.
class SingleInstanceReset : public testing::EmptyTestEventListener {
 public:
  void OnTestEnd(const testing::TestInfo& test) override {
    if (engine::InstanceRegistry::Count() == 0) return;
    engine::InstanceRegistry::ResetAll();
    if (const int left = engine::InstanceRegistry::Count(); left > 0) {
      std::fprintf(stderr, "[  FAILED  ] %s.%s: %d single instances came back after their reset\n",
                   test.test_suite_name(), test.name(), left);
      failed = true;
      engine::InstanceRegistry::ResetAll();
    }
  }
  bool failed = false;
};

}  // namespace

int main(int argc, char** argv) {
  // Headless everywhere, however the tests are started: the dummy video driver, the dummy sound
  // device, the software renderer (which also keeps the sanitizers clear of Mesa's own leaks). Set
  // here rather than as a CTest property, which the test discovery splits at the first ';'. A test
  // that needs another driver sets it itself; a value from outside is kept.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  testing::InitGoogleTest(&argc, argv);
  auto* reset = new SingleInstanceReset;  // the listener list owns it
  testing::UnitTest::GetInstance()->listeners().Append(reset);
  const int result = RUN_ALL_TESTS();
  return result != 0 || reset->failed ? 1 : 0;
}
