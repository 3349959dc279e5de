// Names from data files (includes, picture ids, scene files) resolved inside one
// folder: an absolute name or one that climbs out with ".." never leaves it.
#pragma once
#include <filesystem>
#include <string_view>

namespace platform::io {

// A relative name of plain parts: no leading '/', no "." or ".." part, no empty part,
// no backslash or NUL.
bool is_plain_relative(std::string_view name);

// from / name, when name is relative and the result (".." folded away) lies inside
// root; empty otherwise. from is a folder inside root.
std::filesystem::path resolve_inside(const std::filesystem::path& root, const std::filesystem::path& from,
                                     std::string_view name);

}  // namespace platform::io
