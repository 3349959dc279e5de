// Preference store: the file format, loading with set-aside of damaged files, and durable writes.
//
// File format, one record per line, every field escaped so it holds no space or newline:
//   metro-prefs 1
//   i <key> <decimal int>
//   s <key> <text>
//   end <record count> <FNV-1a 64 of all bytes before this line, 16 hex digits>
// The end line comes last and is checked, so a cut or partly written file never loads.
#include "platform/store/PreferenceStore.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace platform {

static_assert(sizeof(int) == 4, "preference ints are 32-bit");

namespace {

constexpr std::string_view header_line = "metro-prefs 1";
// Far beyond any real preference file; guards against loading something huge by mistake.
constexpr off_t max_file_size = off_t{16} * 1024 * 1024;

std::string errno_text(int err) { return std::error_code(err, std::generic_category()).message(); }

std::uint64_t fnv1a(std::string_view data) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : data) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string hex16(std::uint64_t v) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, v >>= 4) out[static_cast<std::size_t>(i)] = digits[v & 0xf];
  return out;
}

bool is_plain(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.' || c == '/' || c == ':';
}

std::string escape(std::string_view text) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (is_plain(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += digits[c >> 4];
      out += digits[c & 0xf];
    }
  }
  return out;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Strict: anything we would not have written means the file is not ours.
std::optional<std::string> unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (is_plain(c)) {
      out += static_cast<char>(c);
      continue;
    }
    if (c != '%' || i + 2 >= text.size()) return std::nullopt;
    const int hi = hex_value(text[i + 1]);
    const int lo = hex_value(text[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return out;
}

template <typename T>
bool parse_number(std::string_view text, T& out) {
  if (text.empty()) return false;
  const auto* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, out);
  return result.ec == std::errc() && result.ptr == end;
}

std::vector<std::string_view> split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(sep, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

template <typename Map>
std::optional<std::string> parse(std::string_view data, Map& values) {
  if (data.empty()) return "empty file";
  if (data.back() != '\n') return "truncated: no final newline";
  const std::string_view content = data.substr(0, data.size() - 1);
  const std::size_t last_break = content.rfind('\n');
  if (last_break == std::string_view::npos) return "truncated: no end line";
  const std::string_view body = data.substr(0, last_break + 1);
  const auto end_fields = split(content.substr(last_break + 1), ' ');
  if (end_fields.size() != 3 || end_fields[0] != "end" || end_fields[2].size() != 16)
    return "truncated: no end line";
  std::size_t count = 0;
  std::uint64_t checksum = 0;
  if (!parse_number(end_fields[1], count)) return "bad end line";
  const auto hex = end_fields[2];
  const auto read = std::from_chars(hex.data(), hex.data() + hex.size(), checksum, 16);
  if (read.ec != std::errc() || read.ptr != hex.data() + hex.size()) return "bad end line";
  if (fnv1a(body) != checksum) return "checksum mismatch";

  auto lines = split(body.substr(0, body.size() - 1), '\n');
  if (lines.front() != header_line) return "unknown header";
  if (lines.size() - 1 != count) return "record count mismatch";
  for (std::size_t n = 1; n < lines.size(); ++n) {
    const auto fields = split(lines[n], ' ');
    if (fields.size() != 3 || (fields[0] != "i" && fields[0] != "s"))
      return "bad record on line " + std::to_string(n + 1);
    auto key = unescape(fields[1]);
    if (!key) return "bad key on line " + std::to_string(n + 1);
    typename Map::mapped_type value;
    if (fields[0] == "i") {
      int number = 0;
      if (!parse_number(fields[2], number)) return "bad number on line " + std::to_string(n + 1);
      value = number;
    } else {
      auto text = unescape(fields[2]);
      if (!text) return "bad text on line " + std::to_string(n + 1);
      value = std::move(*text);
    }
    if (!values.emplace(std::move(*key), std::move(value)).second)
      return "duplicate key on line " + std::to_string(n + 1);
  }
  return std::nullopt;
}

// Closes on every path out of the write and read sequences.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // close() can report a deferred write error, so the write path asks for it.
  int close() {
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

int open_retry(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do fd = ::open(path, flags, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) {
  load();
}

std::string PreferenceStore::temp_path() const { return file_.string() + ".tmp"; }

void PreferenceStore::load() {
  // A temporary left by a crash mid-write is never trusted: the rename did not happen,
  // so the file itself still holds the last complete store.
  ::unlink(temp_path().c_str());
  const Fd fd(open_retry(file_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0) {
    const int err = errno;
    // No file, or a folder on its path is not a folder: nothing stored, nothing to set aside.
    if (err == ENOENT || err == ENOTDIR) {
      in_sync_ = true;
      return;
    }
    set_aside("cannot open: " + errno_text(err));
    return;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    set_aside("cannot stat: " + errno_text(errno));
    return;
  }
  if (!S_ISREG(info.st_mode)) {
    set_aside("not a regular file");
    return;
  }
  if (info.st_size > max_file_size) {
    set_aside("too large");
    return;
  }
  std::string data;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      set_aside("cannot read: " + errno_text(errno));
      return;
    }
    if (n == 0) break;
    data.append(buffer, static_cast<std::size_t>(n));
    if (data.size() > static_cast<std::size_t>(max_file_size)) {
      set_aside("too large");
      return;
    }
  }
  std::map<std::string, Value> parsed;
  if (const auto problem = parse(data, parsed)) {
    set_aside(*problem);
    return;
  }
  values_ = std::move(parsed);
  in_sync_ = true;
}

void PreferenceStore::set_aside(const std::string& reason) {
  const std::string original = file_.string();
  for (int n = 1; n < 100000; ++n) {
    const std::string aside = original + ".damaged-" + std::to_string(n);
    struct stat info {};
    if (::lstat(aside.c_str(), &info) == 0) continue;
    if (errno != ENOENT) break;
    if (::rename(original.c_str(), aside.c_str()) != 0) {
      log_.warn("preferences: " + original + " is damaged (" + reason + ") and could not be moved to " + aside +
                ": " + errno_text(errno) + "; starting with empty preferences");
      return;
    }
    log_.warn("preferences: " + original + " is damaged (" + reason + "); moved it to " + aside +
              " and starting with empty preferences");
    return;
  }
  log_.warn("preferences: " + original + " is damaged (" + reason +
            ") and no free name was found to move it aside; starting with empty preferences");
}

int PreferenceStore::get_int(const std::string& key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return 0;
  const int* number = std::get_if<int>(&it->second);
  return number ? *number : 0;
}

std::string PreferenceStore::get_string(const std::string& key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return {};
  const std::string* text = std::get_if<std::string>(&it->second);
  return text ? *text : std::string();
}

bool PreferenceStore::has_key(const std::string& key) const { return values_.count(key) != 0; }

void PreferenceStore::set_int(const std::string& key, int value) { set(key, value); }

void PreferenceStore::set_string(const std::string& key, const std::string& value) { set(key, value); }

void PreferenceStore::flush() {}

const std::filesystem::path& PreferenceStore::path() const { return file_; }

void PreferenceStore::set(const std::string& key, Value value) {
  auto [it, inserted] = values_.try_emplace(key, value);
  if (!inserted) {
    // Callers set the same value every frame; only a change costs a disk write.
    if (it->second == value && in_sync_) return;
    it->second = std::move(value);
  }
  write_file();
}

void PreferenceStore::write_file() {
  in_sync_ = false;
  std::string data(header_line);
  data += '\n';
  for (const auto& [key, value] : values_) {
    if (const int* number = std::get_if<int>(&value)) {
      data += "i " + escape(key) + ' ' + std::to_string(*number) + '\n';
    } else {
      data += "s " + escape(key) + ' ' + escape(std::get<std::string>(value)) + '\n';
    }
  }
  data += "end " + std::to_string(values_.size()) + ' ' + hex16(fnv1a(data)) + '\n';

  const std::string target = file_.string();
  const auto fail = [&](const std::string& step, int err) {
    log_.error("preferences: could not write " + target + " (" + step + "): " + errno_text(err) +
               "; the change is kept in memory only");
  };

  std::filesystem::path folder = file_.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    fail("create folder " + folder.string(), ec.value());  // system_category is errno on POSIX
    return;
  }

  // A fixed name: a crash leaves at most one stale temporary. It is removed first and
  // created exclusively, so a stale link can never redirect the write elsewhere.
  const std::string temp = temp_path();
  ::unlink(temp.c_str());
  {
    Fd fd(open_retry(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0644));
    if (fd.get() < 0) {
      fail("open " + temp, errno);
      return;
    }
    const char* at = data.data();
    std::size_t left = data.size();
    while (left > 0) {
      const ssize_t n = ::write(fd.get(), at, left);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        const int err = n < 0 ? errno : EIO;
        ::unlink(temp.c_str());
        fail("write " + temp, err);
        return;
      }
      at += n;
      left -= static_cast<std::size_t>(n);
    }
    int rc;
    do rc = ::fsync(fd.get());
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
      const int err = errno;
      ::unlink(temp.c_str());
      fail("fsync " + temp, err);
      return;
    }
    if (fd.close() != 0) {
      const int err = errno;
      ::unlink(temp.c_str());
      fail("close " + temp, err);
      return;
    }
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    fail("rename " + temp, err);
    return;
  }
  // Without this the rename itself may not survive a power cut.
  const Fd dir(open_retry(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) {
    fail("open folder " + folder.string(), errno);
    return;
  }
  int rc;
  do rc = ::fsync(dir.get());
  while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    fail("fsync folder " + folder.string(), errno);
    return;
  }
  in_sync_ = true;
  if (after_write_) after_write_();
}

}  // namespace platform
