// The platform log. The game's own log lines are part of its behaviour, so the
// log keeps every line it was given and tests read them back.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  void info(std::string_view text) { write(LogLevel::Info, text); }
  void warn(std::string_view text) { write(LogLevel::Warning, text); }
  void error(std::string_view text) { write(LogLevel::Error, text); }
  void write(LogLevel level, std::string_view text);

  // Echo to stderr as well (the desktop build does; tests keep quiet).
  void set_echo(bool echo) { echo_ = echo; }

  const std::vector<LogLine>& lines() const { return lines_; }
  // Texts of the Info lines only: what the game itself wrote.
  std::vector<std::string> infos() const;
  // Whole-line matches; mentions() looks for a part of a line.
  bool contains(std::string_view text) const;
  bool mentions(std::string_view part) const;
  std::size_t count(std::string_view text) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  bool echo_ = false;
};

}  // namespace platform
