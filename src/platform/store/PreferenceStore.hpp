// The preference store: integer and text keys that survive restarts and crashes.
// Loaded once; every change replaces the file atomically before set returns, so a
// crash at any moment leaves either the old or the new file, never a mix.
//
// What it never does is destroy a store it could not judge: a file that was read and
// failed its check is moved aside and the game starts clean; a file that could not
// be read at all (permissions, a folder in its place) or not be moved aside stays as
// it is, the game plays with defaults and this run never writes over it.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/store/PrefsFormat.hpp"

namespace platform {

class PreferenceStore {
 public:
  // Never throws for file problems. former: the store's old file name; read when the
  // file itself does not exist yet, and renamed to it.
  PreferenceStore(std::filesystem::path file, Log& log, std::filesystem::path former = {});
  // Two stores on one file would silently undo each other's writes.
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Missing key, or a key holding the other type: 0 / "".
  int get_int(const std::string& key) const;
  std::string get_string(const std::string& key) const;
  bool has_key(const std::string& key) const;

  // Durable when they return. A failed write logs an error naming the file and keeps
  // the value in memory; the next change, or flush(), tries the whole store again.
  void set_int(const std::string& key, int value);
  void set_string(const std::string& key, const std::string& value);
  // Saves now if an earlier save failed; otherwise everything is on disk already.
  void flush();

  // False for a run that must not write over the file (see above).
  bool writable() const { return writable_; }
  const std::filesystem::path& path() const { return file_; }

  // Called after each write that reached the file: a front end whose file system is a
  // copy (the browser's) makes it durable here.
  void set_after_write(std::function<void()> hook) { after_write_ = std::move(hook); }

 private:
  void load(const std::filesystem::path& former);
  void read_from(const std::filesystem::path& source);
  void set_aside(const std::filesystem::path& source, const std::string& reason);
  void leave_alone(const std::filesystem::path& source, const std::string& reason);
  void set(const std::string& key, PrefValue value);
  void save();

  std::filesystem::path file_;
  Log& log_;
  PrefValues values_;
  bool writable_ = true;
  // False while the file may differ from memory, so an unchanged set still writes.
  bool in_sync_ = false;
  std::function<void()> after_write_;
};

}  // namespace platform
