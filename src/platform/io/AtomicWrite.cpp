#include "platform/io/AtomicWrite.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <system_error>

namespace platform::io {

namespace {

std::string errno_text(int err) { return std::error_code(err, std::generic_category()).message(); }

std::filesystem::path folder_of(const std::filesystem::path& target) {
  std::filesystem::path folder = target.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// Shorter than most names, so a path near the system's length limit still gets a
// temporary beside it.
constexpr std::string_view kTempPrefix = ".tmp-";

template <class F>
int no_eintr(F call) {
  int rc;
  do rc = call();
  while (rc < 0 && errno == EINTR);
  return rc;
}

}  // namespace

std::optional<std::string> replace_file(const std::filesystem::path& target, std::string_view data) {
  const std::filesystem::path folder = folder_of(target);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return "create folder " + folder.string() + ": " + ec.message();

  // A fresh name each time: nothing left at an old temporary's place can block a save,
  // and a link planted there is never written through (mkstemp creates exclusively).
  std::string temp = (folder / (std::string(kTempPrefix) + "XXXXXX")).string();
  const int fd = no_eintr([&] { return ::mkostemp(temp.data(), O_CLOEXEC); });
  if (fd < 0) return "create a temporary in " + folder.string() + ": " + errno_text(errno);
  const auto give_up = [&](const std::string& step, int err) -> std::optional<std::string> {
    ::unlink(temp.c_str());
    return step + " " + temp + ": " + errno_text(err);
  };

  const char* at = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, at, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int err = n < 0 ? errno : EIO;
      ::close(fd);
      return give_up("write", err);
    }
    at += n;
    left -= static_cast<std::size_t>(n);
  }
  if (no_eintr([&] { return ::fsync(fd); }) != 0) {
    const int err = errno;
    ::close(fd);
    return give_up("fsync", err);
  }
  // close() can report a deferred write error.
  if (::close(fd) != 0) return give_up("close", errno);
  if (::rename(temp.c_str(), target.c_str()) != 0) return give_up("rename to " + target.string() + " from", errno);

  // Without this the rename itself may not survive a power cut.
  const int dir = no_eintr([&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (dir < 0) return "open folder " + folder.string() + ": " + errno_text(errno);
  const int rc = no_eintr([&] { return ::fsync(dir); });
  const int err = errno;
  ::close(dir);
  if (rc != 0) return "fsync folder " + folder.string() + ": " + errno_text(err);
  return std::nullopt;
}

void remove_stale_temporaries(const std::filesystem::path& target) {
  const std::string_view prefix = kTempPrefix;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder_of(target), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    std::error_code type_ec;
    if (it->symlink_status(type_ec).type() == std::filesystem::file_type::directory) continue;
    ::unlink(it->path().c_str());
  }
}

}  // namespace platform::io
