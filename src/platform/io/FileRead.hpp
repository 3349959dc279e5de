// Reading a file the engine did not write itself (scene files, settings, the
// preference store): regular files only, never more than a given size. A folder, a
// pipe, a device or a file we may not read is an error, never a hang or a throw.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace platform::io {

enum class ReadStatus {
  Ok,
  NotFound,    // nothing there (also a missing folder on the way)
  NotRegular,  // a folder, pipe, device, socket or a link that leads nowhere
  TooLarge,    // over the caller's cap; nothing is returned
  Unreadable,  // there, but it cannot be opened or read (permissions, I/O error)
};

struct ReadResult {
  ReadStatus status = ReadStatus::NotFound;
  std::string data;      // the whole file when status is Ok (its start, for read_file_start)
  std::size_t size = 0;  // the file's size on disk
  std::string reason;    // for messages: "Permission denied", "a folder", ...
  bool ok() const { return status == ReadStatus::Ok; }
};

ReadResult read_file(const std::filesystem::path& file, std::size_t max_bytes);
// The first bytes only (headers of large files); never TooLarge.
ReadResult read_file_start(const std::filesystem::path& file, std::size_t bytes);

}  // namespace platform::io
