// Preference store: the owner's lock, loading with set-aside of damaged files and
// the way back to the previous file, durable writes through the atomic file writer.
#include "platform/store/PreferenceStore.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/io/AtomicWrite.hpp"
#include "platform/io/FileRead.hpp"

namespace platform {

namespace {

// Far beyond any real preference file; guards against loading something huge by mistake.
constexpr std::size_t max_file_size = std::size_t{16} * 1024 * 1024;

std::string errno_text(int err) { return std::error_code(err, std::generic_category()).message(); }

// "<source>.damaged-<n>" files beside source, lowest n first.
std::vector<std::pair<long, std::filesystem::path>> damaged_copies(const std::filesystem::path& source) {
  const std::string prefix = source.filename().string() + ".damaged-";
  std::vector<std::pair<long, std::filesystem::path>> copies;
  std::error_code ec;
  const std::filesystem::path folder = source.has_parent_path() ? source.parent_path() : ".";
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string digits = name.substr(prefix.size());
    if (digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code type_ec;
    if (it->symlink_status(type_ec).type() != std::filesystem::file_type::regular) continue;
    copies.emplace_back(std::stol(digits), it->path());
  }
  std::sort(copies.begin(), copies.end());
  return copies;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file, Log& log, std::filesystem::path former, Owner owner)
    : file_(std::move(file)), log_(log) {
  if (owner == Owner::AnotherCopy) give_way();
  load(former);
}

PreferenceStore::~PreferenceStore() {
  if (!flush()) log_.error("preferences: could not save the last changes to " + file_.string() + "; they are lost");
  if (lock_fd_ >= 0) ::close(lock_fd_);
}

void PreferenceStore::take_lock() {
  if (lock_fd_ >= 0 || shared_) return;
  const std::string lock = file_.string() + ".lock";
  const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  // No folder yet (the first save takes it), or none we may write: nobody can save there.
  if (fd < 0) return;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    lock_fd_ = fd;
    return;
  }
  const int err = errno;
  ::close(fd);
  if (err != EWOULDBLOCK) return;  // a file system without locks
  give_way();
}

void PreferenceStore::give_way() {
  shared_ = true;
  writable_ = false;
  log_.warn("preferences: another copy of the game is playing on " + file_.string() +
            "; this copy saves nothing, so what is won in it lasts only until it quits");
}

void PreferenceStore::load(const std::filesystem::path& former) {
  take_lock();
  if (lock_fd_ >= 0) {
    // Temporaries left by a crash mid-write are never trusted: the rename did not
    // happen, so the file itself still holds the last complete store. Only the owner
    // may remove them: another copy's may be a save half written. "<file>.tmp" is
    // where earlier builds wrote theirs.
    io::remove_stale_temporaries(file_);
    struct stat info {};
    const std::string old_temp = file_.string() + ".tmp";
    if (::lstat(old_temp.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) ::unlink(old_temp.c_str());
  }

  struct stat info {};
  std::string reason;
  if (!former.empty() && ::lstat(file_.c_str(), &info) != 0 && errno == ENOENT &&
      ::lstat(previous_path().c_str(), &info) != 0 && ::lstat(former.c_str(), &info) == 0) {
    // A store under its old name: it becomes the store, or is read where it is.
    if (shared_ || ::rename(former.c_str(), file_.c_str()) != 0) {
      switch (read_from(former, reason)) {
        case Found::Good:
        case Found::Missing:
          in_sync_ = true;  // nothing of this run's yet: the next change writes the store
          break;
        case Found::Unreadable: leave_alone(former, reason); break;
        case Found::Damaged: set_aside(former, reason); break;
      }
      return;
    }
  }

  switch (read_from(file_, reason)) {
    case Found::Good: in_sync_ = true; return;
    case Found::Unreadable: leave_alone(file_, reason); return;
    case Found::Missing: break;
    case Found::Damaged:
      if (!set_aside(file_, reason)) return;
      break;
  }
  // No store, or a damaged one: the one its last write replaced.
  const std::filesystem::path previous = previous_path();
  const bool main_damaged = !reason.empty();
  switch (read_from(previous, reason)) {
    case Found::Good:
      log_.warn("preferences: went back to " + previous.string() + ", the store as it was before its last change");
      if (!shared_) save();  // the store itself again
      return;
    case Found::Damaged:
      if (set_aside(previous, reason)) break;
      return;
    case Found::Missing:
    case Found::Unreadable: break;
  }
  if (main_damaged) log_.warn("preferences: starting with empty preferences");
  in_sync_ = true;
}

PreferenceStore::Found PreferenceStore::read_from(const std::filesystem::path& source, std::string& reason) {
  io::ReadResult r = io::read_file(source, max_file_size);
  switch (r.status) {
    case io::ReadStatus::NotFound: return Found::Missing;
    case io::ReadStatus::NotRegular:
    case io::ReadStatus::Unreadable: reason = r.reason; return Found::Unreadable;
    case io::ReadStatus::TooLarge: reason = "too large"; return Found::Damaged;
    case io::ReadStatus::Ok: break;
  }
  if (const auto problem = parse_prefs(r.data, values_)) {
    reason = *problem;
    return Found::Damaged;
  }
  if (source == file_) on_disk_ = std::move(r.data);
  return Found::Good;
}

void PreferenceStore::leave_alone(const std::filesystem::path& source, const std::string& reason) {
  writable_ = false;
  log_.warn("preferences: cannot read " + source.string() + " (" + reason +
            "); playing with empty preferences, and this run leaves that file as it is");
}

bool PreferenceStore::set_aside(const std::filesystem::path& source, const std::string& reason) {
  const std::string original = source.string();
  if (shared_) {
    log_.warn("preferences: " + original + " is damaged (" + reason + "); the copy that owns it sets it aside");
    return true;
  }
  std::string aside;
  int err = EEXIST;
  // Numbered after the newest, so the oldest are the ones that go.
  const auto earlier = damaged_copies(source);
  const long first = earlier.empty() ? 1 : earlier.back().first + 1;
  for (long n = first; n < first + 100000 && err == EEXIST; ++n) {
    aside = original + ".damaged-" + std::to_string(n);
    struct stat info {};
    if (::lstat(aside.c_str(), &info) == 0) continue;
    // A free name: the only way on is a rename that never overwrites an earlier one.
    err = errno != ENOENT ? errno : ::rename(original.c_str(), aside.c_str()) == 0 ? 0 : errno;
  }
  if (err == 0) {
    log_.warn("preferences: " + original + " is damaged (" + reason + "); moved it to " + aside);
    keep_newest_damaged(source);
    return true;
  }
  writable_ = false;
  log_.warn("preferences: " + original + " is damaged (" + reason + ") and could not be moved to " + aside + ": " +
            errno_text(err) + "; playing with empty preferences, and this run leaves that file as it is");
  values_.clear();
  return false;
}

void PreferenceStore::keep_newest_damaged(const std::filesystem::path& source) {
  const auto copies = damaged_copies(source);
  const auto kept = static_cast<std::size_t>(std::max(0, damaged_kept_));
  for (std::size_t i = 0; i + kept < copies.size(); ++i) ::unlink(copies[i].second.c_str());
}

void PreferenceStore::set_damaged_kept(int kept) {
  damaged_kept_ = kept;
  if (shared_) return;  // only the owner removes files
  keep_newest_damaged(file_);
  keep_newest_damaged(previous_path());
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

void PreferenceStore::set_all(const PrefValues& values) {
  bool changed = false;
  for (const auto& [key, value] : values) {
    auto [it, inserted] = values_.try_emplace(key, value);
    if (inserted || it->second != value) {
      it->second = value;
      changed = true;
    }
  }
  if (!changed && in_sync_) return;
  in_sync_ = false;
  save();
}

bool PreferenceStore::flush() {
  if (!in_sync_ && writable_) save();
  return in_sync_ || !writable_;
}

void PreferenceStore::set(const std::string& key, PrefValue value) {
  auto [it, inserted] = values_.try_emplace(key, value);
  if (!inserted) {
    // Callers set the same value every frame; only a change costs a disk write.
    if (it->second == value && in_sync_) return;
    it->second = std::move(value);
  }
  in_sync_ = false;
  save();
}

bool PreferenceStore::save() {
  if (!writable_) return false;  // kept in memory: the file there was not ours to replace
  if (lock_fd_ < 0) {
    // The first save into a folder that did not exist: the lock comes with it.
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    take_lock();
    if (shared_) return false;
  }
  // A failed copy still leaves the one before it; the save itself matters more.
  if (!on_disk_.empty()) (void)io::replace_file(previous_path(), on_disk_);
  std::string data = encode_prefs(values_);
  if (const auto failure = io::replace_file(file_, data)) {
    in_sync_ = false;
    log_.error("preferences: could not write " + file_.string() + " (" + *failure +
               "); the change is kept in memory and saved with the next one");
    return false;
  }
  on_disk_ = std::move(data);
  in_sync_ = true;
  if (after_write_) after_write_();
  return true;
}

}  // namespace platform
