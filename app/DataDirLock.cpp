#include "app/DataDirLock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {

DataDirLock::Outcome DataDirLock::Take(const std::filesystem::path& file, std::string& error) {
  Release();
  // Read-only is enough for flock, and works on a lock file another user left. Close-on-exec: a
  // program the game starts must not keep the folder held after the game has quit.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) {
    error = fmt::format("cannot open {}: {}", file.string(), std::strerror(errno));
    return Outcome::Failed;
  }
  int locked;
  do locked = ::flock(fd, LOCK_EX | LOCK_NB);
  while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    const int why = errno;
    ::close(fd);
    if (why == EWOULDBLOCK) return Outcome::Busy;
    error = fmt::format("cannot lock {}: {}", file.string(), std::strerror(why));
    return Outcome::Failed;
  }
  fd_ = fd;
  return Outcome::Held;
}

void DataDirLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the only descriptor of the open file drops its lock
  fd_ = -1;
}

}  // namespace app
