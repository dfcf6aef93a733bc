#pragma once

#include <filesystem>
#include <string>

namespace app {

// One run's hold on its data folder, so that two copies of the game never write over each
// other's store, log and saves: an advisory lock (flock) on a file in the folder. The system
// drops it when the process ends in any way, so a crash never leaves the folder locked; the file
// itself stays behind, empty, and means nothing while no process holds it.
class DataDirLock {
 public:
  enum class Outcome { Held, Busy, Failed };

  DataDirLock() = default;
  ~DataDirLock() { Release(); }
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  // Takes the lock on `file` (made when missing) without waiting: Busy when another holder has
  // it, Failed with the reason in `error` when the file cannot be opened or locked.
  Outcome Take(const std::filesystem::path& file, std::string& error);
  bool Held() const { return fd_ >= 0; }
  void Release();

 private:
  int fd_ = -1;
};

}  // namespace app
