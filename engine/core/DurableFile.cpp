#include "engine/core/DurableFile.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace fs = std::filesystem;

bool WriteFileDurably(const fs::path& file, std::string_view bytes, std::string& error) {
  const fs::path tmp = fs::path(file).concat(fmt::format(".{}.tmp", ::getpid()));
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = fmt::format("cannot write {}: {}", tmp.string(), std::strerror(errno));
    return false;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += std::size_t(n);
  }
  const bool written = done == bytes.size() && ::fsync(fd) == 0;
  const int writeErrno = errno;
  ::close(fd);
  std::error_code ec;
  if (!written) {
    error = fmt::format("cannot write {}: {}", tmp.string(), std::strerror(writeErrno));
    fs::remove(tmp, ec);
    return false;
  }
  fs::rename(tmp, file, ec);
  if (ec) {
    error = fmt::format("cannot replace {}: {}", file.string(), ec.message());
    fs::remove(tmp, ec);
    return false;
  }
  // The rename itself reaches the disk with the folder's entry.
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace engine
