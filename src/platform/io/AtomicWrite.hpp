// Replacing a file as one step: the new bytes go to a fresh temporary in the same
// folder, reach the disk, and are renamed over the target, so a crash at any moment
// leaves either the old or the new file. The single way the engine writes a file.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::io {

// Empty on success, else what failed ("open ...: No space left on device"); the
// target is then as it was. Missing folders on the way are created.
std::optional<std::string> replace_file(const std::filesystem::path& target, std::string_view data);

// Temporaries (".tmp-XXXXXX") a crash left in the target's folder; whatever cannot
// be removed (a folder, another user's file) is left, since every write takes a
// fresh name. Only for a folder whose writer holds it alone (the store's lock).
void remove_stale_temporaries(const std::filesystem::path& target);

}  // namespace platform::io
