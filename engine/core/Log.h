#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogRecord {
  LogLevel level;
  std::string message;  // exactly as the caller wrote it
};

// Collects every record while alive; tests read what the game logged.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogRecord>& Records() const { return records_; }
  bool Contains(LogLevel level, std::string_view message) const;
  // Records of the level whose message contains the fragment.
  int Count(LogLevel level, std::string_view fragment) const;
  void Clear() { records_.clear(); }

 private:
  friend class Log;
  std::vector<LogRecord> records_;
};

// Three levels; the message text is written unchanged (the sinks add time and level around it).
// Writes to stderr and, once a data folder is known, to a log file in it.
class Log {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // The program's name for the log (the app gives it; the engine knows no program).
  static void SetName(std::string_view name);
  // Adds a file sink writing to the file (rotated at 1 MiB, two kept).
  static void OpenFile(const std::filesystem::path& file);
  static void CloseFile();
  // Tests turn stderr output off to keep their output readable.
  static void SetStderrEnabled(bool enabled);
};

}  // namespace engine
