/*
 * Passes entries at or above a minimum level to one process-wide sink, which writes to stderr
 * until SetSink replaces it. Info, Warning and Error all go through Write, which filters first.
 * LogCapture installs its own sink and restores the earlier one when destroyed, so overlapping
 * captures must end in the reverse order of their creation.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <exception>

namespace engine {

namespace {

void WriteToStderr(const LogEntry& entry) {
  std::fwrite(entry.text.data(), 1, entry.text.size(), stderr);
  std::fputc('\n', stderr);
}

Log::Sink& CurrentSink() {
  static Log::Sink sink = WriteToStderr;
  return sink;
}

LogLevel& MinimumLevel() {
  static LogLevel level = LogLevel::Info;
  return level;
}

}  // namespace

void Log::Info(std::string_view text, const Object* context) { Write(LogLevel::Info, text, context); }
void Log::Warning(std::string_view text, const Object* context) {
  Write(LogLevel::Warning, text, context);
}
void Log::Error(std::string_view text, const Object* context) { Write(LogLevel::Error, text, context); }

void Log::Write(LogLevel level, std::string_view text, const Object* context) {
  if (static_cast<int>(level) < static_cast<int>(MinimumLevel())) return;
  CurrentSink()(LogEntry{level, text, context});
}

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  CurrentSink() = sink ? std::move(sink) : Sink(WriteToStderr);
  return previous;
}

void Log::SetMinimumLevel(LogLevel level) { MinimumLevel() = level; }

std::string CurrentExceptionText() {
  try {
    // A bare throw rethrows the exception in flight so that its type can be matched; with none in
    // flight it ends the program.
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an unknown exception";
  }
}

LogCapture::LogCapture() {
  previous_ = Log::SetSink([this](const LogEntry& entry) {
    // entry.text is only a view, so the line keeps its own copy.
    lines_.push_back(Line{entry.level, std::string(entry.text)});
  });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view text) const {
  for (const Line& line : lines_) {
    if (line.text.find(text) != std::string::npos) return true;
  }
  return false;
}

int LogCapture::Count(LogLevel level) const {
  int count = 0;
  for (const Line& line : lines_) count += line.level == level ? 1 : 0;
  return count;
}

}  // namespace engine
