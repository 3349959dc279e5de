// The platform log. The game's own log lines are part of its behaviour, so the
// log keeps every line it was given and tests read them back. A player's copy goes to
// a file; the terminal sees warnings and errors, and the game's own lines only when
// asked for (verbose).
#pragma once
#include <filesystem>
#include <fstream>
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
  // Control characters come out as \xNN and a backslash as two.
  void write(LogLevel level, std::string_view text);
  static std::string escaped(std::string_view text);

  // Warnings and errors to stderr as well (the desktop build does; tests keep quiet).
  void set_echo(bool echo) { echo_ = echo; }
  // With echo on, the Info lines too.
  void set_verbose(bool verbose) { verbose_ = verbose; }
  // Every line from now on also goes to this file, which is started afresh; false when
  // it cannot be opened.
  bool open_file(const std::filesystem::path& file);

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
  bool verbose_ = false;
  std::ofstream file_;
};

}  // namespace platform
