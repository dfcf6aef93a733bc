#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Replaces a file's content so that it is either the old or the new bytes, even if the program
// or the machine stops half-way: written to a temporary file beside it ("<file>.<pid>.tmp"),
// flushed to the disk, then renamed over it. False with the reason when the file could not be
// written (the old one then stays as it was), and the errno of the step that failed in
// `failedErrno` when given.
bool WriteFileDurably(const std::filesystem::path& file, std::string_view bytes, std::string& error,
                      int* failedErrno = nullptr);

// Whether a write failed for want of room (a full disk, or the user's quota used up): room freed
// elsewhere may let it through.
bool MeansDiskFull(int errnum);

// Removes the temporary files that durable writes of `file` left when their process stopped
// before the rename; returns their names. Run it before the first write of a start.
std::vector<std::filesystem::path> RemoveLeftoverTemporaries(const std::filesystem::path& file);

// The system calls a durable write makes. Fault-injection tests put their own in place to make
// the Nth write, sync or rename fail as a full disk or a lost device would.
struct DurableFileCalls {
  ssize_t (*write)(int fd, const void* bytes, std::size_t count);
  int (*fsync)(int fd);
  int (*rename)(const char* from, const char* to);
};
// Null puts the system's calls back.
void SetDurableFileCalls(const DurableFileCalls* calls);

}  // namespace engine
