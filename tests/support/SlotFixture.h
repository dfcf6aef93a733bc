#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Instances.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/Common.h"
#include "game/state/PlayerData.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace testing_support {

// An engine with a preference store and a data folder of the test's own, for the save slots.
struct SlotFixture {
  TempDir dir;
  EngineFixture f;
  engine::PrefsStore prefs;
  // `copyOf`: a data folder whose files this one starts with (a game that ran there before).
  explicit SlotFixture(bool development = false, const std::filesystem::path& copyOf = {}) {
    engine::Log::SetStderrEnabled(false);
    if (!copyOf.empty())
      std::filesystem::copy(copyOf, dir.path,
                            std::filesystem::copy_options::recursive |
                                std::filesystem::copy_options::overwrite_existing);
    EXPECT_TRUE(prefs.Open(dir.path / "prefs.sqlite3"));
    f.engine->SetPrefs(&prefs);
    f.engine->SetInfo({dir.path, "1.0.0", development});
  }
  ~SlotFixture() { engine::InstanceRegistry::ResetAll(); }
  std::string Slot(const char* key) { return prefs.GetString(key, ""); }
};

// A record whose stage 1 holds the money given.
inline game::PlayerData WithMoney(const char* money) {
  game::PlayerData d(game::Common::Now());
  game::SceneData s(game::Common::Now());
  s.Money = game::BigFloat::Parse(money);
  d.SceneDatas.Set(1, s);
  return d;
}

inline std::string MoneyOf(const game::PlayerData& d) {
  const game::SceneData* s = d.SceneDatas.Find(1);
  return s ? s->Money.ToString() : "(no stage)";
}

}  // namespace testing_support
