/*
 * Keeps small settings in the engine's preference store; each getter and setter goes straight to
 * the store, with no copy held here. The flags share ReadFlag, which answers true, false or
 * unreadable; GetFlag turns the unreadable case into a logged false, while LoadBackupDataToggle
 * hands it on to its caller. The language and the install id are stored as text and checked when
 * read. Two values live in memory only, the delete flag and the language last logged, and both
 * register a reset with the InstanceRegistry.
 */
#include "game/prefs/PlayerPrefsSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <random>

#include "engine/Engine.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/core/Quote.h"
#include "engine/prefs/PrefsStore.h"

namespace game {
namespace {

constexpr eLanguage kDefaultLanguage = eLanguage::ZH_TW;

engine::PrefsStore& Store() {
  return engine::Engine::Current().Prefs();
}

// Returned by reference so that the getter, the setter and the registered reset all work on one
// variable.
bool& DeleteFlag() {
  static bool flag = false;
  return flag;
}

}  // namespace

// A missing key is false, not null: null means that something is stored but cannot be read as a
// flag.
std::optional<bool> PlayerPrefsSystem::ReadFlag(const char* key) {
  using Type = engine::PrefsStore::StoredValue::Type;
  const auto value = Store().GetValue(key);
  if (!value) return false;
  if (value->type == Type::Integer) return value->integer != 0;
  // Reals are stricter than integers: only exactly 0.0 and 1.0 count, so 0.5 gives null while the
  // integer 2 reads as true.
  if (value->type == Type::Real) {
    if (value->real == 0.0) return false;
    if (value->real == 1.0) return true;
    return std::nullopt;
  }
  // All white space is dropped, inside the word too, and case is ignored: " TRUE " becomes "true".
  // An empty value matches neither list and ends as null. The casts matter because the cctype
  // functions are undefined for negative chars.
  std::string word;
  for (char c : value->bytes)
    if (!std::isspace(static_cast<unsigned char>(c)))
      word += char(std::tolower(static_cast<unsigned char>(c)));
  for (const char* no : {"0", "0.0", "false", "no", "off"})
    if (word == no) return false;
  for (const char* yes : {"1", "1.0", "true", "yes", "on"})
    if (word == yes) return true;
  return std::nullopt;
}

bool PlayerPrefsSystem::GetFlag(const char* key) {
  // Tests whether there is an answer, not whether it is true; a stored false returns here without
  // the error.
  if (const std::optional<bool> on = ReadFlag(key)) return *on;
  engine::Log::Error(fmt::format("the preference {} holds neither 0 nor 1; reading it as 0", key));
  return false;
}

std::optional<bool> PlayerPrefsSystem::LoadBackupDataToggle() {
  return ReadFlag(KeyLoadBackupData);
}

void PlayerPrefsSystem::SetFlag(const char* key, bool on) {
  Store().SetInt(key, on ? 1 : 0);
}

bool PlayerPrefsSystem::IsMuteBGM() {
  return GetFlag(KeyMuteBGM);
}
void PlayerPrefsSystem::SetIsMuteBGM(bool on) {
  SetFlag(KeyMuteBGM, on);
}
bool PlayerPrefsSystem::IsMuteSound() {
  return GetFlag(KeyMuteSound);
}
void PlayerPrefsSystem::SetIsMuteSound(bool on) {
  SetFlag(KeyMuteSound, on);
}
bool PlayerPrefsSystem::IsLoadBackupData() {
  return GetFlag(KeyLoadBackupData);
}
void PlayerPrefsSystem::SetIsLoadBackupData(bool on) {
  SetFlag(KeyLoadBackupData, on);
}
bool PlayerPrefsSystem::IsRate() {
  return GetFlag(KeyRate);
}
void PlayerPrefsSystem::SetIsRate(bool on) {
  SetFlag(KeyRate, on);
}

eLanguage PlayerPrefsSystem::NowLanguage() {
  const std::string name = Store().GetString(KeyNowLanguage, LanguageName(kDefaultLanguage));
  // A bad name is only reported, not overwritten, so it is logged again at each read until a
  // language is set.
  if (auto language = ParseLanguage(name)) return *language;
  engine::Log::Error(fmt::format("NowLanguage {} is not a language; using {}",
                                 engine::Quoted(name, '\''), LanguageName(kDefaultLanguage)));
  return kDefaultLanguage;
}

void PlayerPrefsSystem::SetNowLanguage(eLanguage language) {
  Store().SetString(KeyNowLanguage, LanguageName(language));
}

bool PlayerPrefsSystem::IsAnalyticsOff() {
  return GetFlag(KeyAnalyticsOff);
}

void PlayerPrefsSystem::SetIsAnalyticsOff(bool on) {
  SetFlag(KeyAnalyticsOff, on);
}

std::string PlayerPrefsSystem::InstallID() {
  std::string id = Store().GetString(KeyInstallID, "");
  // Anything but exactly 32 hex digits, the empty default included, is replaced below by a new id.
  const bool wellFormed = id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
                            return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                          });
  if (wellFormed) return id;
  // The system's entropy, not the game's seeded random: two installs never share an id.
  std::random_device entropy;
  id.clear();
  // Each draw is padded to eight digits (0x2a gives "0000002a"), so four make the 32 that the
  // check above demands. Unpadded, a small draw would shorten the id and the next call would
  // replace it.
  for (int i = 0; i < 4; ++i) id += fmt::format("{:08x}", entropy());
  Store().SetString(KeyInstallID, id);
  return id;
}

void PlayerPrefsSystem::SwitchLanguage() {
  std::vector<std::string> locales;
  if (auto* platform = engine::Engine::Current().Platform()) locales = platform->PreferredLocales();
  const eLanguage language = LanguageForLocales(locales);
  // Stored before the early return below, so a repeated call still writes the preference and skips
  // only the log line.
  SetNowLanguage(language);
  // Said once per run (start-up asks twice, before the first frame and at the loader's step).
  static std::optional<eLanguage> told;
  engine::InstanceRegistry::Register(&told, [] { told.reset(); });
  if (told == language) return;
  told = language;
  engine::Log::Info(fmt::format("NowLanguage = {} (device: {})", LanguageName(language),
                                locales.empty() ? std::string("unknown") : locales.front()));
}

void PlayerPrefsSystem::DeleteAll() {
  // The analytics choice and the install id are not in this list and so outlive the deletion.
  for (const char* key : {KeyMuteBGM, KeyMuteSound, KeyLoadBackupData, KeyNowLanguage, KeyRate})
    Store().DeleteKey(key);
  SetIsDelete(true);
  engine::Log::Info("PlayerPrefs: all preferences deleted");
}

bool PlayerPrefsSystem::IsDelete() {
  return DeleteFlag();
}

void PlayerPrefsSystem::SetIsDelete(bool on) {
  DeleteFlag() = on;
  // Each test game starts with saving allowed again.
  engine::InstanceRegistry::Register(&DeleteFlag(), [] { DeleteFlag() = false; });
}

}  // namespace game
