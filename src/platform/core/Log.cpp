#include "platform/core/Log.hpp"

#include <cstdio>

namespace platform {

std::string Log::escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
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
  if (file_.is_open()) {
    file_ << prefix << text << '\n';
    // A crash should not lose what led to it.
    if (level != LogLevel::Info) file_.flush();
  }
  if (echo_ && (verbose_ || level != LogLevel::Info))
    std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
}

bool Log::open_file(const std::filesystem::path& file) {
  if (file_.is_open()) file_.close();
  file_.open(file, std::ios::out | std::ios::trunc);
  return file_.is_open();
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

std::size_t Log::count(std::string_view text) const {
  std::size_t n = 0;
  for (const auto& l : lines_)
    if (l.text == text) ++n;
  return n;
}

}  // namespace platform
