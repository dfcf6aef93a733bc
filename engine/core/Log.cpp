/*
 * Sends each message to the live captures and then to one spdlog logger, whose sink list decides
 * where it goes. Opening or closing the log file and switching stderr edit that list, and renaming
 * builds a new logger around the same sinks. The shared state is created on first use, and its
 * lock is held while it is changed or written through.
 */
#include "engine/core/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <algorithm>
#include <mutex>

namespace engine {
namespace {

// The log is written from the main thread and, rarely, from a worker (a background save that
// fails): one lock keeps the sinks and the captures whole.
struct LogState {
  // Recursive because OpenFile calls CloseFile while holding it.
  std::recursive_mutex lock;
  // Declared before logger: members are initialised in this order, and MakeLogger uses this sink.
  // The _st sinks do no locking of their own, so they depend on the lock above.
  std::shared_ptr<spdlog::sinks::stderr_sink_st> stderrSink =
      std::make_shared<spdlog::sinks::stderr_sink_st>();
  std::shared_ptr<spdlog::sinks::rotating_file_sink_st> fileSink;
  std::shared_ptr<spdlog::logger> logger = MakeLogger();
  std::vector<LogCapture*> captures;
  bool stderrEnabled = true;

  std::shared_ptr<spdlog::logger> MakeLogger() {
    stderrSink->set_pattern("[%l] %v");
    auto l = std::make_shared<spdlog::logger>("engine", stderrSink);
    l->set_level(spdlog::level::info);
    // Flushes after each message at info or above, so the last lines are out before a crash.
    l->flush_on(spdlog::level::info);
    return l;
  }
};

LogState& State() {
  static LogState s;
  return s;
}

spdlog::level::level_enum ToSpd(LogLevel l) {
  switch (l) {
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      break;
  }
  return spdlog::level::err;
}

}  // namespace

LogCapture::LogCapture() {
  std::lock_guard guard(State().lock);
  State().captures.push_back(this);
}
// The list holds plain pointers, so a capture must leave it before its memory goes.
LogCapture::~LogCapture() {
  std::lock_guard guard(State().lock);
  std::erase(State().captures, this);
}

bool LogCapture::Contains(LogLevel level, std::string_view message) const {
  return std::any_of(records_.begin(), records_.end(),
                     [&](const LogRecord& r) { return r.level == level && r.message == message; });
}

// The fragment may stand anywhere in the message, whereas Contains wants the whole text.
int LogCapture::Count(LogLevel level, std::string_view fragment) const {
  return static_cast<int>(std::count_if(records_.begin(), records_.end(), [&](const LogRecord& r) {
    return r.level == level && r.message.find(fragment) != std::string::npos;
  }));
}

void Log::Write(LogLevel level, std::string_view message) {
  std::lock_guard guard(State().lock);
  LogState& s = State();
  for (LogCapture* c : s.captures) c->records_.push_back({level, std::string(message)});
  // The string_view overload never treats the message as a format string.
  s.logger->log(ToSpd(level), spdlog::string_view_t(message.data(), message.size()));
}

void Log::Info(std::string_view message) {
  Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
  Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
  Write(LogLevel::Error, message);
}

void Log::SetName(std::string_view name) {
  std::lock_guard guard(State().lock);
  LogState& s = State();
  // A logger's name is fixed when it is made, so a new one takes over the current sinks; an open
  // file or a disabled stderr stays as it is.
  auto renamed = std::make_shared<spdlog::logger>(std::string(name), s.logger->sinks().begin(),
                                                  s.logger->sinks().end());
  renamed->set_level(s.logger->level());
  renamed->flush_on(spdlog::level::info);
  s.logger = std::move(renamed);
}

void Log::OpenFile(const std::filesystem::path& file) {
  std::lock_guard guard(State().lock);
  LogState& s = State();
  // Closing first keeps a second call from leaving two file sinks in the list.
  CloseFile();
  // Rotates at 1 MiB and keeps two older files.
  s.fileSink =
      std::make_shared<spdlog::sinks::rotating_file_sink_st>(file.string(), 1024 * 1024, 2);
  s.fileSink->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
  s.logger->sinks().push_back(s.fileSink);
}

void Log::CloseFile() {
  std::lock_guard guard(State().lock);
  LogState& s = State();
  if (!s.fileSink) return;
  s.fileSink->flush();
  std::erase(s.logger->sinks(), s.fileSink);
  s.fileSink.reset();
}

void Log::SetStderrEnabled(bool enabled) {
  std::lock_guard guard(State().lock);
  LogState& s = State();
  // Enabling twice would otherwise add the sink a second time and print each line twice.
  if (enabled == s.stderrEnabled) return;
  s.stderrEnabled = enabled;
  auto& sinks = s.logger->sinks();
  if (enabled) {
    // stderr goes first, as when the logger was made.
    sinks.push_back(s.stderrSink);
    std::rotate(sinks.begin(), sinks.end() - 1, sinks.end());
  } else {
    std::erase(sinks, s.stderrSink);
  }
}

}  // namespace engine
