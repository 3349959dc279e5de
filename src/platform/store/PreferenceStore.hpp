// The preference store: integer and text keys that survive restarts and crashes.
// Loaded once; every change replaces the file atomically before set returns, so a
// crash at any moment leaves either the old or the new file, never a mix. A file we
// cannot trust is moved aside and the game starts clean instead of failing.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>

#include "platform/core/Log.hpp"

namespace platform {

class PreferenceStore {
 public:
  // Never throws for file problems: a damaged file is renamed to "<file>.damaged-<n>"
  // (a free n, never overwriting), a warning names both paths and the store starts empty.
  PreferenceStore(std::filesystem::path file, Log& log);
  // Two stores on one file would silently undo each other's writes.
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Missing key, or a key holding the other type: 0 / "".
  int get_int(const std::string& key) const;
  std::string get_string(const std::string& key) const;
  bool has_key(const std::string& key) const;

  // Durable when they return. A failed write logs an error naming the file and keeps
  // the value in memory; the next set retries the whole store.
  void set_int(const std::string& key, int value);
  void set_string(const std::string& key, const std::string& value);
  // Every set is already on disk; kept for callers that ask for it.
  void flush();

  // The store's file; a write goes through "<file>.tmp" in the same folder.
  const std::filesystem::path& path() const;

  // Called after each write that reached the file: a front end whose file system is a
  // copy (the browser's) makes it durable here.
  void set_after_write(std::function<void()> hook) { after_write_ = std::move(hook); }

 private:
  using Value = std::variant<int, std::string>;

  std::string temp_path() const;
  void load();
  void set_aside(const std::string& reason);
  void set(const std::string& key, Value value);
  void write_file();

  std::filesystem::path file_;
  Log& log_;
  std::map<std::string, Value> values_;
  // False while the file may differ from memory, so an unchanged set still writes.
  bool in_sync_ = false;
  std::function<void()> after_write_;
};

}  // namespace platform
