/*
 * Replaces a file's contents so that a reader finds either the old bytes or the new ones, not a
 * mixture. The bytes go to a temporary beside the target, are synced, and only then renamed over
 * it; the folder is synced last. A process that dies midway leaves its temporary behind, which the
 * cleanup function recognises by the same naming pattern.
 */
#include "engine/core/DurableFile.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {
namespace fs = std::filesystem;

namespace {

const DurableFileCalls kSystemCalls{::write, ::fsync, ::rename};
// Holds the caller's pointer, not a copy, so a replacement table must stay alive until it is
// swapped out; null restores the system calls.
const DurableFileCalls* calls = &kSystemCalls;

}  // namespace

void SetDurableFileCalls(const DurableFileCalls* replacement) {
  calls = replacement ? replacement : &kSystemCalls;
}

bool MeansDiskFull(int errnum) {
  return errnum == ENOSPC || errnum == EDQUOT;
}

bool WriteFileDurably(const fs::path& file, std::string_view bytes, std::string& error,
                      int* failedErrno) {
  int ignored = 0;
  int& failed = failedErrno ? *failedErrno : ignored;
  failed = 0;
  // Same folder, hence same file system, which rename needs. For save.json and process 4321 this
  // gives save.json.4321.tmp.
  const fs::path tmp = fs::path(file).concat(fmt::format(".{}.tmp", ::getpid()));
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    failed = errno;
    error = fmt::format("cannot write {}: {}", tmp.string(), std::strerror(failed));
    return false;
  }
  std::size_t done = 0;
  int writeErrno = 0;
  while (done < bytes.size()) {
    const ssize_t n = calls->write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, so it is reported as a full disk.
      writeErrno = n < 0 ? errno : ENOSPC;
      break;
    }
    done += std::size_t(n);
  }
  const bool written = done == bytes.size() && calls->fsync(fd) == 0;
  // Only a failed fsync gets here without a code; errno is saved before close can overwrite it.
  if (!written && writeErrno == 0) writeErrno = errno;
  ::close(fd);
  std::error_code ec;
  if (!written) {
    failed = writeErrno;
    error = fmt::format("cannot write {}: {}", tmp.string(), std::strerror(writeErrno));
    fs::remove(tmp, ec);
    return false;
  }
  if (calls->rename(tmp.c_str(), file.c_str()) != 0) {
    failed = errno;
    error = fmt::format("cannot replace {}: {}", file.string(), std::strerror(failed));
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

std::vector<fs::path> RemoveLeftoverTemporaries(const fs::path& file) {
  std::vector<fs::path> removed;
  const std::string prefix = file.filename().string() + ".";
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // "<file>.<digits>.tmp" and nothing else: other files beside it are someone's own.
    if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
        !name.ends_with(".tmp"))
      continue;
    // For save.json.4321.tmp the prefix takes 10 of 18 characters and the suffix 4, leaving 4321.
    const std::string_view pid(name.data() + prefix.size(), name.size() - prefix.size() - 4);
    bool digits = !pid.empty();
    for (char c : pid) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    if (!digits || !it->is_regular_file(ec)) continue;
    // Kept apart from ec, so one file that cannot be removed does not end the scan.
    std::error_code removeError;
    if (fs::remove(it->path(), removeError)) removed.push_back(it->path());
  }
  return removed;
}

}  // namespace engine
