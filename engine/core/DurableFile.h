#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Replaces a file's content so that it is either the old or the new bytes, even if the program
// or the machine stops half-way: written to a temporary file beside it, flushed to the disk,
// then renamed over it. False with the reason when the file could not be written (the old one
// then stays as it was).
bool WriteFileDurably(const std::filesystem::path& file, std::string_view bytes,
                      std::string& error);

}  // namespace engine
