// Preference store: loading with set-aside of damaged files, and durable writes
// through the atomic file writer.
#include "platform/store/PreferenceStore.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <system_error>
#include <utility>

#include "platform/io/AtomicWrite.hpp"
#include "platform/io/FileRead.hpp"

namespace platform {

namespace {

// Far beyond any real preference file; guards against loading something huge by mistake.
constexpr std::size_t max_file_size = std::size_t{16} * 1024 * 1024;

std::string errno_text(int err) { return std::error_code(err, std::generic_category()).message(); }

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file, Log& log, std::filesystem::path former)
    : file_(std::move(file)), log_(log) {
  load(former);
}

void PreferenceStore::load(const std::filesystem::path& former) {
  // Temporaries left by a crash mid-write are never trusted: the rename did not
  // happen, so the file itself still holds the last complete store. "<file>.tmp" is
  // where earlier builds wrote theirs.
  io::remove_stale_temporaries(file_);
  struct stat info {};
  const std::string old_temp = file_.string() + ".tmp";
  if (::lstat(old_temp.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) ::unlink(old_temp.c_str());

  if (!former.empty() && ::lstat(file_.c_str(), &info) != 0 && errno == ENOENT &&
      ::lstat(former.c_str(), &info) == 0) {
    // A store under its old name: it becomes the store, or is read where it is.
    if (::rename(former.c_str(), file_.c_str()) != 0) {
      read_from(former);
      return;
    }
  }
  read_from(file_);
}

void PreferenceStore::read_from(const std::filesystem::path& source) {
  io::ReadResult r = io::read_file(source, max_file_size);
  switch (r.status) {
    case io::ReadStatus::NotFound:
      in_sync_ = source == file_;
      return;
    case io::ReadStatus::NotRegular:
    case io::ReadStatus::Unreadable:
      leave_alone(source, r.reason);
      return;
    case io::ReadStatus::TooLarge:
      set_aside(source, "too large");
      return;
    case io::ReadStatus::Ok:
      break;
  }
  if (const auto problem = parse_prefs(r.data, values_)) {
    set_aside(source, *problem);
    return;
  }
  in_sync_ = source == file_;
}

void PreferenceStore::leave_alone(const std::filesystem::path& source, const std::string& reason) {
  writable_ = false;
  log_.warn("preferences: cannot read " + source.string() + " (" + reason +
            "); playing with empty preferences, and this run leaves that file as it is");
}

void PreferenceStore::set_aside(const std::filesystem::path& source, const std::string& reason) {
  const std::string original = source.string();
  std::string aside;
  int err = EEXIST;
  for (int n = 1; n < 100000 && err == EEXIST; ++n) {
    aside = original + ".damaged-" + std::to_string(n);
    struct stat info {};
    if (::lstat(aside.c_str(), &info) == 0) continue;
    // A free name: the only way on is a rename that never overwrites an earlier one.
    err = errno != ENOENT ? errno : ::rename(original.c_str(), aside.c_str()) == 0 ? 0 : errno;
  }
  if (err == 0) {
    log_.warn("preferences: " + original + " is damaged (" + reason + "); moved it to " + aside +
              " and starting with empty preferences");
    return;
  }
  writable_ = false;
  log_.warn("preferences: " + original + " is damaged (" + reason + ") and could not be moved to " + aside + ": " +
            errno_text(err) + "; playing with empty preferences, and this run leaves that file as it is");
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

void PreferenceStore::flush() {
  if (!in_sync_) save();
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

void PreferenceStore::save() {
  if (!writable_) return;  // kept in memory: the file there was not ours to replace
  if (const auto failure = io::replace_file(file_, encode_prefs(values_))) {
    in_sync_ = false;
    log_.error("preferences: could not write " + file_.string() + " (" + *failure +
               "); the change is kept in memory and saved with the next one");
    return;
  }
  in_sync_ = true;
  if (after_write_) after_write_();
}

}  // namespace platform
