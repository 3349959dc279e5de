/*
 * Checks names taken from data files before they become paths. is_plain_relative judges the text
 * alone, part by part; resolve_inside allows ".." but folds it away and then compares the result
 * with root. The folding works on path text, so the file itself need not exist.
 */
#include "platform/io/AssetPath.hpp"

namespace platform::io {

bool is_plain_relative(std::string_view name) {
  if (name.empty()) return false;
  std::size_t start = 0;
  // Each turn takes one part between slashes. "a/" and "a//b" both fail on an empty part, as does
  // a leading '/'.
  for (;;) {
    const std::size_t end = name.find('/', start);
    const std::string_view part = name.substr(start, end == std::string_view::npos ? end : end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (part.find('\\') != std::string_view::npos || part.find('\0') != std::string_view::npos) return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

std::filesystem::path resolve_inside(const std::filesystem::path& root, const std::filesystem::path& from,
                                     std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos ||
      name.find('\\') != std::string_view::npos)
    return {};
  std::error_code ec;
  std::filesystem::path base = std::filesystem::absolute(root, ec).lexically_normal();
  if (ec) return {};
  if (!base.has_filename()) base = base.parent_path();  // "assets/" is the folder "assets"
  const std::filesystem::path joined =
      (std::filesystem::absolute(from, ec) / std::filesystem::path(name)).lexically_normal();
  if (ec) return {};
  const std::filesystem::path inside = joined.lexically_relative(base);
  // With root /g/assets and from /g/assets/levels, "../a.json" gives "a.json" and passes, while
  // "../../x" gives "../x" and is refused.
  if (inside.empty() || *inside.begin() == "..") return {};
  return joined;
}

}  // namespace platform::io
