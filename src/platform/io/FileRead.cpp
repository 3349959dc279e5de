/*
 * Both public calls share one read(): it opens the path, checks type and size on the open
 * descriptor, then gathers bytes in a loop up to the cap. A failure at any step comes back as a
 * ReadResult with a status and a reason. The whole flag decides whether passing the cap is an
 * error or just a cut.
 */
#include "platform/io/FileRead.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace platform::io {

namespace {

std::string errno_text(int err) { return std::error_code(err, std::generic_category()).message(); }

const char* kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

ReadResult fail(ReadStatus status, std::string reason) {
  ReadResult r;
  r.status = status;
  r.reason = std::move(reason);
  return r;
}

// Closes the descriptor on every return path of read(). Copying is deleted because two owners
// would close the same number twice.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

namespace {

ReadResult read(const std::filesystem::path& file, std::size_t max_bytes, bool whole) {
  // Non-blocking, so that opening a pipe cannot wait for a writer; the type is
  // checked before anything is read.
  int raw;
  do raw = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  while (raw < 0 && errno == EINTR);
  const Fd fd(raw);
  if (fd.get() < 0) {
    const int err = errno;
    if (err == ENOENT || err == ENOTDIR) return fail(ReadStatus::NotFound, errno_text(err));
    if (err == ELOOP) return fail(ReadStatus::NotRegular, "a link that leads nowhere");
    return fail(ReadStatus::Unreadable, errno_text(err));
  }
  struct stat info {};
  // Asked of the descriptor, not the path, so the answer holds for the very file being read even
  // if the path is replaced meanwhile.
  if (::fstat(fd.get(), &info) != 0) return fail(ReadStatus::Unreadable, errno_text(errno));
  if (!S_ISREG(info.st_mode)) return fail(ReadStatus::NotRegular, kind_of(info.st_mode));
  // A negative size would turn into a huge one in the unsigned cast, hence the floor at 0.
  const auto size = static_cast<std::size_t>(std::max<off_t>(info.st_size, 0));
  if (whole && size > max_bytes)
    return fail(ReadStatus::TooLarge, "larger than " + std::to_string(max_bytes) + " bytes");

  ReadResult r;
  r.size = size;
  r.data.reserve(std::min(size, max_bytes));
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(ReadStatus::Unreadable, errno_text(errno));
    if (n == 0) break;
    // Files under /proc report size 0 and may grow while read.
    if (r.data.size() + static_cast<std::size_t>(n) > max_bytes) {
      if (whole) return fail(ReadStatus::TooLarge, "larger than " + std::to_string(max_bytes) + " bytes");
      // With a cap of 20000, the first full buffer adds 16384 bytes and the second only the 3616
      // that still fit.
      r.data.append(buffer, max_bytes - r.data.size());
      break;
    }
    r.data.append(buffer, static_cast<std::size_t>(n));
  }
  r.status = ReadStatus::Ok;
  return r;
}

}  // namespace

ReadResult read_file(const std::filesystem::path& file, std::size_t max_bytes) { return read(file, max_bytes, true); }

ReadResult read_file_start(const std::filesystem::path& file, std::size_t bytes) { return read(file, bytes, false); }

}  // namespace platform::io
