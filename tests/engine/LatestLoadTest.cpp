#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/LatestLoad.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::CaseName;
using testing_support::EngineFixture;

namespace {

// What a component holding the request would be: the result is written into it.
struct Holder {
  LatestLoad<std::string> load;
  std::string shown;
};

// Runs a case's steps, one word pair each:
//   "start a"  a load of a, on its way        "cached a"  a load of a, already finished
//   "aimed a"  a load of a for a target        "finish a" / "fail a" / "cancel a"  ends load a
//   "stop -"   the holder cancels              "holder -" / "target -"  the holder or target goes
// A load named "a>b" starts the load of b on the same holder when it is handed over.
class Runner {
 public:
  std::vector<std::string> handed, failed;

  // A dropped load that failed is the loader's to report, not this test's.
  ~Runner() {
    for (auto& [name, task] : tasks_) task.Error();
  }

  void Run(const std::vector<std::string>& steps) {
    for (const std::string& step : steps) {
      std::istringstream words(step);
      std::string verb, name;
      words >> verb >> name;
      if (verb == "start") Start(name, false);
      if (verb == "aimed") Start(name, true);
      if (verb == "cached") Begin(FromResult(name), name, false);
      if (verb == "finish") sources_[name].SetResult(name);
      if (verb == "fail")
        sources_[name].SetError(std::make_exception_ptr(std::runtime_error(name + " is broken")));
      if (verb == "cancel") tasks_[name].Cancel();
      if (verb == "stop") holder_->load.Cancel();
      if (verb == "holder") holder_.reset();
      if (verb == "target") target_.reset();
    }
  }

 private:
  static Task<std::string> Await(Task<std::string> source) {
    std::string v = co_await source;
    co_return v;
  }
  void Start(const std::string& name, bool aimed) {
    tasks_[name] = Await(sources_[name].GetTask());
    Begin(tasks_[name], name, aimed);
  }
  void Begin(Task<std::string> load, const std::string& name, bool aimed) {
    Holder* h = holder_.get();
    int* target = aimed ? target_.get() : nullptr;
    auto apply = [this, h, target, name](std::string v) {
      h->shown = v;  // a write to a holder or target that has gone fails under AddressSanitizer
      if (target) ++*target;
      handed.push_back(v);
      if (auto then = name.find('>'); then != std::string::npos)
        Start(name.substr(then + 1), false);
    };
    auto fail = [this, h](const std::exception& e) {
      h->shown.clear();
      failed.push_back(e.what());
    };
    if (aimed)
      h->load.Start(std::move(load), target_, apply, fail);
    else
      h->load.Start(std::move(load), apply, fail);
  }

  std::unique_ptr<Holder> holder_ = std::make_unique<Holder>();
  std::shared_ptr<int> target_ = std::make_shared<int>(0);
  std::map<std::string, TaskSource<std::string>> sources_;
  std::map<std::string, Task<std::string>> tasks_;
};

struct LoadCase {
  const char* name;
  std::vector<std::string> steps;
  std::vector<std::string> handed;
  std::vector<std::string> failed;
};

void PrintTo(const LoadCase& c, std::ostream* os) {
  *os << c.name;
}

const LoadCase kCases[] = {
    {"an older load finishing later is ignored",
     {"start a", "start b", "finish b", "finish a"},
     {"b"},
     {}},
    {"an older load finishing first is ignored too",
     {"start a", "start b", "finish a", "finish b"},
     {"b"},
     {}},
    {"a cached load is handed over at once", {"start a", "cached b", "finish a"}, {"b"}, {}},
    {"a cancel drops the load on its way", {"start a", "stop -", "finish a"}, {}, {}},
    {"the holder gone before completion: nothing is touched",
     {"start a", "holder -", "finish a"},
     {},
     {}},
    {"the target gone before completion: nothing is touched",
     {"aimed a", "target -", "finish a"},
     {},
     {}},
    {"the target still there: handed over", {"aimed a", "finish a"}, {"a"}, {}},
    {"only the newest failure is reported",
     {"start a", "start b", "fail a", "fail b"},
     {},
     {"b is broken"}},
    {"a cancelled load is dropped in silence", {"start a", "cancel a"}, {}, {}},
    {"handing over may start the next load",
     {"start a>b", "finish a>b", "finish b"},
     {"a>b", "b"},
     {}},
};

class LatestLoadCases : public testing::TestWithParam<LoadCase> {};

}  // namespace

TEST_P(LatestLoadCases, TheNewestLoadWinsAndOnlyWhileItsOwnerLives) {
  EngineFixture f;
  Runner r;
  r.Run(GetParam().steps);
  f.Frames(2);
  EXPECT_EQ(r.handed, GetParam().handed);
  EXPECT_EQ(r.failed, GetParam().failed);
  EXPECT_EQ(f.log.Count(LogLevel::Error, ""), 0);  // dropped loads are not failures
}

INSTANTIATE_TEST_SUITE_P(LatestLoad, LatestLoadCases, testing::ValuesIn(kCases), CaseName());
