#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "game/state/PlayerData.h"

namespace game {

// What a load did when neither slot could be read: the record it returned is a new one, and the
// unreadable texts were kept aside under these names.
struct DamagedSave {
  std::string reason;
  std::vector<std::string> keptAs;
};

// Storage of the record in two slots written together at every save and read with a fall-back
// from one to the other; a toggle chooses which is read first and flips after each complete
// save, so an interrupted save always leaves one complete slot to read.
class SLMaster {
 public:
  virtual ~SLMaster() = default;
  virtual PlayerData Load();
  virtual void Save(const PlayerData& data);
  virtual void DeleteSave() = 0;

  PlayerData NewData() const;
  // The files in the data folder in development mode (--dev), else the preference store.
  static std::unique_ptr<SLMaster> GetSLMaster();

  // Set by a Load that found both slots unreadable.
  const std::optional<DamagedSave>& Damaged() const { return damaged_; }

 protected:
  // The slot read first, and the other one.
  virtual std::string Primary() const = 0;
  virtual std::string Backup() const = 0;
  // Whether there is a record to read at all (else a new player starts).
  virtual bool AnySlotExists() const = 0;
  // A slot's text; "" when it is absent.
  virtual std::string Read(const std::string& slot) const = 0;
  // False with the reason when the text did not reach the slot.
  virtual bool Write(const std::string& slot, const std::string& text, std::string& error) = 0;
  // Makes the backup slot hold what the primary now holds.
  virtual bool CopyToBackup(const std::string& text, std::string& error) = 0;
  // Keeps an unreadable text under a new name; returns that name ("" when it could not).
  virtual std::string KeepDamaged(const std::string& slot, const std::string& text) = 0;
  // "Root" or "File": the word of the load log lines.
  virtual const char* Medium() const = 0;

 private:
  std::optional<PlayerData> TryRead(const std::string& slot, bool backup, std::string& error);
  std::optional<DamagedSave> damaged_;
};

// The record in the preference store under "GameSave1" and "GameSave2".
class RootMaster : public SLMaster {
 public:
  static constexpr const char* SaveKey1 = "GameSave1";
  static constexpr const char* SaveKey2 = "GameSave2";
  std::string UseKey() const;
  std::string UseKeyBackup() const;
  void DeleteSave() override { Delete(); }
  // Removes both slots and stops saving for this run.
  static void Delete();

 protected:
  std::string Primary() const override { return UseKey(); }
  std::string Backup() const override { return UseKeyBackup(); }
  bool AnySlotExists() const override;
  std::string Read(const std::string& slot) const override;
  bool Write(const std::string& slot, const std::string& text, std::string& error) override;
  bool CopyToBackup(const std::string& text, std::string& error) override;
  std::string KeepDamaged(const std::string& slot, const std::string& text) override;
  const char* Medium() const override { return "Root"; }
};

// The record in the files "GameSave1.dat" and "GameSave2.dat" of the data folder, for
// development: they can be read and edited by hand.
class EditorMaster : public SLMaster {
 public:
  static constexpr const char* FileName1 = "GameSave1.dat";
  static constexpr const char* FileName2 = "GameSave2.dat";
  static std::filesystem::path PathFile1();
  static std::filesystem::path PathFile2();
  std::filesystem::path UsePath() const;
  std::filesystem::path UsePathBackup() const;
  void DeleteSave() override { Delete(); }
  static void Delete();

 protected:
  std::string Primary() const override { return UsePath().string(); }
  std::string Backup() const override { return UsePathBackup().string(); }
  bool AnySlotExists() const override;  // only the primary file counts
  std::string Read(const std::string& slot) const override;
  bool Write(const std::string& slot, const std::string& text, std::string& error) override;
  bool CopyToBackup(const std::string& text, std::string& error) override;
  std::string KeepDamaged(const std::string& slot, const std::string& text) override;
  const char* Medium() const override { return "File"; }
};

}  // namespace game
