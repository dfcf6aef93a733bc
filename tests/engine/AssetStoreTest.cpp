/*
 * Covers AssetStore, which turns an address relative to its root folder into a typed asset through
 * the loader registered for that type. Tests write files into a temporary folder, start a load,
 * let RunUntilDone step the engine until the task ends, and look at the result or the failure
 * text. They pin down that loads are shared and kept per address, that a failure can be retried,
 * which addresses are refused, how folders are listed and how JSON errors are reported.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/assets/DataLoaders.h"
#include "support/AsyncTestHelpers.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace engine;
using testing_support::EngineFixture;
using testing_support::FailureOf;
using testing_support::RunUntilDone;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

struct Counted {
  int serial = 0;
};

// Waits a frame so that a second request can arrive while the first is still running. The counter
// is held by plain pointer and has to outlive the coroutine.
Task<std::shared_ptr<const Counted>> SlowCounted(int* calls) {
  int serial = ++*calls;
  co_await NextFrame();
  co_return std::make_shared<const Counted>(Counted{serial});
}

}  // namespace

TEST(AssetStore, ASecondLoadIsTheSamePointerAndDoneAtOnce) {
  TempDir dir;
  dir.Write("Texts/Hello.txt", "hello");
  // Needed even though the store is separate: the worker's result is handed back in one of this
  // engine's frames.
  EngineFixture f;
  AssetStore store(dir.path);
  RegisterDataLoaders(store);
  auto first = store.Load<std::string>("Texts/Hello.txt");
  EXPECT_FALSE(first.IsDone()) << "the file is read on a worker and handed back in a frame";
  RunUntilDone(f, first);
  ASSERT_FALSE(first.IsFaulted()) << FailureOf(first);

  auto second = store.Load<std::string>("Texts/Hello.txt");
  // No frame has run since the request, so a finished task means the asset was kept. Equal
  // pointers then show it is the same object and not merely the same text.
  ASSERT_TRUE(second.IsDone());
  EXPECT_EQ(second.Result().get(), first.Result().get());
  EXPECT_EQ(*second.Result(), "hello");
  EXPECT_EQ(store.Cached<std::string>("Texts/Hello.txt").get(), first.Result().get());
}

TEST(AssetStore, ConcurrentLoadsShareOneLoad) {
  EngineFixture f;
  AssetStore store(".");
  int calls = 0;
  store.RegisterLoader<Counted>(
      [&calls](AssetStore&, const std::string&) { return SlowCounted(&calls); });
  auto a = store.Load<Counted>("Any/Thing.x");
  // Requested while the first load is pending; both have to join one load, or calls would reach 2.
  auto b = store.Load<Counted>("Any/Thing.x");
  EXPECT_FALSE(a.IsDone());
  EXPECT_FALSE(b.IsDone());
  RunUntilDone(f, a);
  RunUntilDone(f, b);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(a.Result().get(), b.Result().get());
  auto other = store.Load<Counted>("Any/Other.x");
  RunUntilDone(f, other);
  EXPECT_EQ(calls, 2) << "another address is another load";
}

TEST(AssetStore, AMissingAddressFailsNamingItAndCanBeTriedAgain) {
  TempDir dir;
  EngineFixture f;
  AssetStore store(dir.path);
  RegisterDataLoaders(store);
  auto missing = store.Load<std::string>("Texts/Later.txt");
  RunUntilDone(f, missing);
  ASSERT_TRUE(missing.IsFaulted());
  EXPECT_NE(FailureOf(missing).find("Texts/Later.txt"), std::string::npos) << FailureOf(missing);

  // The file appears only after the failure. Had the store kept the faulted task, the next load
  // would fail as well.
  dir.Write("Texts/Later.txt", "now here");
  auto again = store.Load<std::string>("Texts/Later.txt");
  RunUntilDone(f, again);
  ASSERT_FALSE(again.IsFaulted()) << FailureOf(again);
  EXPECT_EQ(*again.Result(), "now here");
}

TEST(AssetStore, UnsafeAddressesAreRefused) {
  TempDir dir;
  dir.Write("root/Inside.txt", "inside");
  dir.Write("Outside.txt", "outside");
  EngineFixture f;
  // The root is a subfolder, so Outside.txt really exists one level up. An address is therefore
  // refused for its form and not because there is no file.
  AssetStore store(dir.path / "root");
  RegisterDataLoaders(store);
  struct Case {
    std::string address;
    bool safe;
  };
  // Sub/../../Outside.txt begins inside the root and still climbs out of it. The backslash form is
  // refused even where a backslash is an ordinary character in file names.
  const Case cases[] = {
      {"Inside.txt", true},
      {"../Outside.txt", false},
      {"Sub/../../Outside.txt", false},
      {(dir.path / "Outside.txt").string(), false},
      {"..\\Outside.txt", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("address '" + c.address + "'");
    auto t = store.Load<std::string>(c.address);
    if (c.safe) {
      RunUntilDone(f, t);
      EXPECT_FALSE(t.IsFaulted()) << FailureOf(t);
      EXPECT_TRUE(store.Exists(c.address));
    } else {
      ASSERT_TRUE(t.IsDone()) << "refused before any file is touched";
      EXPECT_NE(FailureOf(t).find("bad asset address"), std::string::npos) << FailureOf(t);
      EXPECT_FALSE(store.Exists(c.address));
    }
  }
}

TEST(AssetStore, ListsAFolderSorted) {
  TempDir dir;
  for (const char* file : {"Art/b.png", "Art/a.svg", "Art/Deep/c.png", "Texts/x.txt"})
    dir.Write(file, "x");
  AssetStore store(dir.path);
  using V = std::vector<std::string>;
  // The order goes by character code over the whole address, so the capital D of Deep comes before
  // a.svg. Subfolders are included, and each entry keeps its path from the root, ready to be
  // loaded.
  EXPECT_EQ(store.List("Art"), (V{"Art/Deep/c.png", "Art/a.svg", "Art/b.png"}));
  EXPECT_EQ(store.List("Art/Deep"), (V{"Art/Deep/c.png"}));
  EXPECT_EQ(store.List(""), (V{"Art/Deep/c.png", "Art/a.svg", "Art/b.png", "Texts/x.txt"}));
  EXPECT_TRUE(store.List("Nowhere").empty());
}

TEST(AssetStoreData, JsonKeepsMemberOrderAndTextKeepsItsBytes) {
  TempDir dir;
  dir.Write("Tables/Order.json", R"({"zeta": 1, "alpha": 2, "mid": {"b": 1, "a": 2}})");
  // The length is given because the text contains a zero byte, where a C string would end after 17
  // of the 22 bytes. The line break and the two-byte UTF-8 letter would reveal newline translation
  // or re-encoding.
  const std::string text("line one\r\nzwei \xc3\xbc\0tail", 22);
  dir.Write("Texts/Raw.txt", text);
  EngineFixture f;
  AssetStore store(dir.path);
  RegisterDataLoaders(store);
  auto json = store.Load<nlohmann::ordered_json>("Tables/Order.json");
  auto raw = store.Load<std::string>("Texts/Raw.txt");
  RunUntilDone(f, json);
  RunUntilDone(f, raw);
  ASSERT_FALSE(json.IsFaulted()) << FailureOf(json);
  std::vector<std::string> keys;
  // ordered_json keeps members as written; plain nlohmann::json would give alpha, mid, zeta.
  for (const auto& [k, v] : json.Result()->items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid"}));
  EXPECT_EQ(json.Result()->at("mid").begin().key(), "b");
  ASSERT_FALSE(raw.IsFaulted()) << FailureOf(raw);
  EXPECT_EQ(*raw.Result(), text);
}

TEST(AssetStoreData, BadJsonNamesTheAddressAndWhere) {
  struct Case {
    const char* text;
    const char* where;
  };
  const Case cases[] = {
      {"{\n  \"a\": 1,\n}", "line 3"},
      {"[1, 2", "line 1"},
      {"", "line 1"},
      {"{\"a\": tru}", "line 1 column 10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseJsonAsset(c.text, "Tables/Broken.json");
      ADD_FAILURE() << "parsed";
    } catch (const AssetError& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find("Tables/Broken.json"), std::string::npos) << m;
      EXPECT_NE(m.find(c.where), std::string::npos) << m;
    }
  }
}

TEST(AssetStoreData, TooDeeplyNestedJsonIsRefused) {
  // kMaxJsonDepth nested arrays are still accepted and one more is refused. Both texts close every
  // bracket, so depth is the only difference.
  const std::string deep(kMaxJsonDepth + 1, '[');
  const std::string ok = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
  EXPECT_NO_THROW(ParseJsonAsset(ok, "Tables/Ok.json"));
  try {
    ParseJsonAsset(deep + std::string(kMaxJsonDepth + 1, ']'), "Tables/Deep.json");
    ADD_FAILURE() << "parsed";
  } catch (const AssetError& e) {
    EXPECT_NE(std::string(e.what()).find("Tables/Deep.json"), std::string::npos) << e.what();
  }
}
