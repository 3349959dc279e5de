// The platform log. The game's own log lines are part of its behaviour, so the
// log keeps every line it was given and tests read them back. A player's copy goes to
// a file; the terminal sees warnings and errors, and the game's own lines only when
// asked for (verbose).
#pragma once
#include <filesystem>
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
  // Every line from now on also goes to this file, which is started afresh; the run
  // before keeps its lines as "<file>.1". A link in the file's place is moved aside,
  // never written through. False when it cannot be opened.
  bool open_file(const std::filesystem::path& file);
  // Past this many bytes a file gets one last line saying so, and no more.
  static constexpr std::size_t kFileCap = std::size_t{8} * 1024 * 1024;

  Log() = default;
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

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
  void flush_file();
  void close_file();

  int file_fd_ = -1;
  std::size_t file_bytes_ = 0;
  std::string file_buffer_;
};

}  // namespace platform
