/*
 * Takes each line through escaping into memory, then into a buffered file if one is open, and to
 * stderr if echo allows. The searches read only the lines in memory. file_fd_ is the switch for
 * the file part: it is -1 when no file is open, and reaching the size cap sets it back to that
 * while the other two outputs go on.
 */
#include "platform/core/Log.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

Log::~Log() { close_file(); }

std::string Log::escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass unchanged, which leaves UTF-8 text whole. A newline, 0x0a, becomes
    // \x0a; doubling real backslashes keeps that apart from text that already contained those four
    // characters.
    if (u >= 0x20 && u != 0x7f && c != '\\') {
      out += c;
      continue;
    }
    static const char kHex[] = "0123456789abcdef";
    out += c == '\\' ? std::string("\\\\") : std::string("\\x") + kHex[u >> 4] + kHex[u & 15];
  }
  return out;
}

void Log::write(LogLevel level, std::string_view raw) {
  // Keep memory bounded in long autoplay runs.
  if (lines_.size() >= 100000) lines_.erase(lines_.begin(), lines_.begin() + 50000);
  // Text from outside (a refused address) must not start lines or drive the terminal.
  const std::string text = escaped(raw);
  lines_.push_back({level, text});
  const char* prefix = level == LogLevel::Info ? "" : level == LogLevel::Warning ? "warning: " : "error: ";
  if (file_fd_ >= 0) {
    // Counts the prefix and the newline too: a warning of 5 characters takes 9 + 5 + 1 = 15 bytes.
    // Bytes still in the buffer are already part of file_bytes_.
    const std::size_t size = std::strlen(prefix) + text.size() + 1;
    if (file_bytes_ + size > kFileCap) {
      file_buffer_ += "log: this file reached its size limit; later lines are not kept\n";
      close_file();
    } else {
      file_bytes_ += size;
      file_buffer_.append(prefix).append(text) += '\n';
      // A crash should not lose what led to it.
      if (level != LogLevel::Info || file_buffer_.size() >= 8192) flush_file();
    }
  }
  if (echo_ && (verbose_ || level != LogLevel::Info)) std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
}

bool Log::open_file(const std::filesystem::path& file) {
  close_file();
  // Whatever is in the name (the last run's log, a planted link) moves aside itself.
  const std::string name = file.string();
  struct stat info {};
  // lstat and rename act on a link itself, not its target. A directory is left where it is, and
  // the open below then fails.
  if (::lstat(name.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) (void)::rename(name.c_str(), (name + ".1").c_str());
  int fd;
  do fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  file_fd_ = fd;
  file_bytes_ = 0;
  return true;
}

void Log::flush_file() {
  const char* at = file_buffer_.data();
  std::size_t left = file_buffer_.size();
  while (left > 0 && file_fd_ >= 0) {
    // write may take only part: of 100 bytes with 60 taken, the loop goes on with the last 40.
    const ssize_t n = ::write(file_fd_, at, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // a full disk: the lines stay in memory and on the terminal
    at += n;
    left -= static_cast<std::size_t>(n);
  }
  file_buffer_.clear();
}

void Log::close_file() {
  if (file_fd_ < 0) return;
  // Flushing needs the descriptor, so it comes before the close.
  flush_file();
  ::close(file_fd_);
  file_fd_ = -1;
}

std::vector<std::string> Log::infos() const {
  std::vector<std::string> out;
  for (const auto& l : lines_)
    if (l.level == LogLevel::Info) out.push_back(l.text);
  return out;
}

bool Log::contains(std::string_view text) const { return count(text) > 0; }

bool Log::mentions(std::string_view part) const {
  for (const auto& l : lines_)
    if (l.text.find(part) != std::string::npos) return true;
  return false;
}

// Compares with the stored, escaped form, so a text containing a raw newline matches nothing.
std::size_t Log::count(std::string_view text) const {
  std::size_t n = 0;
  for (const auto& l : lines_)
    if (l.text == text) ++n;
  return n;
}

}  // namespace platform
