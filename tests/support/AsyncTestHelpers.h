#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <memory>
#include <string>
#include <thread>

#include "engine/assets/AssetStore.h"
#include "engine/core/Task.h"
#include "support/EngineFixture.h"

namespace testing_support {

// Runs frames, with a millisecond's rest between them for worker threads, until the task is done.
// The bound only keeps a broken load from hanging the run: it is far above what a slow machine
// running the suite in parallel under the sanitizers needs.
template <class T>
void RunUntilDone(EngineFixture& f, const engine::Task<T>& t) {
  for (int i = 0; i < 20000 && !t.IsDone(); ++i) {
    f.Frames(1);
    if (!t.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(t.IsDone()) << "the task never finished";
}

// The failure text of a finished task, or a note in brackets saying why there is none.
template <class T>
std::string FailureOf(const engine::Task<T>& t) {
  if (!t.IsDone()) return "(not finished)";
  try {
    t.Result();
  } catch (const engine::AssetError& e) {
    return e.what();
  } catch (const std::exception& e) {
    return std::string("(not an AssetError) ") + e.what();
  }
  return "(no failure)";
}

// Loads an asset to the end and returns it (null after reporting a failure).
template <class T>
std::shared_ptr<const T> LoadOrFail(EngineFixture& f, engine::AssetStore& store,
                                    const std::string& address) {
  engine::Task<std::shared_ptr<const T>> t = store.Load<T>(address);
  RunUntilDone(f, t);
  if (!t.IsDone() || t.IsFaulted()) {
    ADD_FAILURE() << address << ": " << FailureOf(t);
    return nullptr;
  }
  return t.Result();
}

}  // namespace testing_support
