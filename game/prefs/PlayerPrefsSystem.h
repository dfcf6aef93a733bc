#pragma once

#include <optional>
#include <string>

#include "game/core/Language.h"

namespace game {

// The single preference values beside the save record, read and written straight in the
// preference store. Flags are stored as int 0 or 1; any other number reads as true, and the usual
// spellings of 0 and 1 in another type ("1" as text, 1.0, a blob "0") read as what they say.
class PlayerPrefsSystem {
 public:
  static constexpr const char* KeyMuteBGM = "IsMuteBGM";
  static constexpr const char* KeyMuteSound = "IsMuteSound";
  static constexpr const char* KeyLoadBackupData = "IsLoadBackupData";
  static constexpr const char* KeyNowLanguage = "NowLanguage";
  static constexpr const char* KeyRate = "IsRate";
  static constexpr const char* KeyAnalyticsOff = "IsAnalyticsOff";
  static constexpr const char* KeyInstallID = "InstallID";

  static bool IsMuteBGM();
  static void SetIsMuteBGM(bool on);
  static bool IsMuteSound();
  static void SetIsMuteSound(bool on);
  // Which save slot is read first: the second when true.
  static bool IsLoadBackupData();
  static void SetIsLoadBackupData(bool on);
  // The toggle as stored; null when it holds something that is no spelling of 0 or 1.
  static std::optional<bool> LoadBackupDataToggle();
  // The text language; a stored name that is no language reads as the default (logged).
  static eLanguage NowLanguage();
  static void SetNowLanguage(eLanguage language);
  static bool IsRate();
  static void SetIsRate(bool on);
  // The player asked for no analytics at all.
  static bool IsAnalyticsOff();
  static void SetIsAnalyticsOff(bool on);
  // This install's random id (32 hex digits), made and kept the first time it is asked for; the
  // analytics' user, never the device's own id.
  static std::string InstallID();

  // The language follows the device's at every start.
  static void SwitchLanguage();
  // Removes the five keys above (not the save slots) and stops saving for this run.
  static void DeleteAll();

  // Set by DeleteAll and by deleting the save: no record is written again in this run.
  static bool IsDelete();
  static void SetIsDelete(bool on);

 private:
  static bool GetFlag(const char* key);
  static std::optional<bool> ReadFlag(const char* key);
  static void SetFlag(const char* key, bool on);
};

}  // namespace game
