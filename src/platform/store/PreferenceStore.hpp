// The preference store: integer and text keys that survive restarts and crashes.
// Loaded once; every change replaces the file atomically before set returns, so a
// crash at any moment leaves either the old or the new file, never a mix. Each write
// first copies the file it replaces to "<file>.previous" (the same atomic way), and a
// store that fails its check is rebuilt from that one: damage costs at most the last
// change.
//
// One copy of the game owns the store at a time: it holds a lock on "<file>.lock"
// while it lives. A second copy started meanwhile reads the store but never writes
// it (two whole-map writers would undo each other's unlocks), and says so.
//
// What it never does is destroy a store it could not judge: a file that was read and
// failed its check is moved aside (the newest few such copies are kept); a file that
// could not be read at all (permissions, a folder in its place) or not be moved aside
// stays as it is, the game plays with defaults and this run never writes over it.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/store/PrefsFormat.hpp"

namespace platform {

class PreferenceStore {
 public:
  // Damaged copies kept beside the store; older ones are removed.
  static constexpr int kDamagedKept = 3;

  // Never throws for file problems. former: the store's old file name; read when the
  // file itself does not exist yet, and renamed to it.
  PreferenceStore(std::filesystem::path file, Log& log, std::filesystem::path former = {});
  // Saves what an earlier failed save left in memory; says so if that fails too.
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Missing key, or a key holding the other type: 0 / "".
  int get_int(const std::string& key) const;
  std::string get_string(const std::string& key) const;
  bool has_key(const std::string& key) const;

  // Durable when they return. A failed write logs an error naming the file and keeps
  // the value in memory; the next change, flush(), or the store's end tries again.
  void set_int(const std::string& key, int value);
  void set_string(const std::string& key, const std::string& value);
  // Every value in one write: on disk all of them or, after a crash, none.
  void set_all(const PrefValues& values);
  // Saves now if an earlier save failed. False when something is still only in memory.
  bool flush();

  // A front end with little storage (the browser's) keeps fewer damaged copies, of the
  // store and of its previous copy each: the extra ones go now and at every set-aside.
  void set_damaged_kept(int kept);

  // False for a run that must not write over the file (see above).
  bool writable() const { return writable_; }
  // False when another copy of the game holds the store.
  bool owner() const { return !shared_; }
  const std::filesystem::path& path() const { return file_; }
  std::filesystem::path previous_path() const { return file_.string() + ".previous"; }

  // Called after each write that reached the file: a front end whose file system is a
  // copy (the browser's) makes it durable here.
  void set_after_write(std::function<void()> hook) { after_write_ = std::move(hook); }

 private:
  enum class Found { Good, Missing, Unreadable, Damaged };
  void load(const std::filesystem::path& former);
  void take_lock();
  Found read_from(const std::filesystem::path& source, std::string& reason);
  bool set_aside(const std::filesystem::path& source, const std::string& reason);
  void keep_newest_damaged(const std::filesystem::path& source);
  void leave_alone(const std::filesystem::path& source, const std::string& reason);
  void set(const std::string& key, PrefValue value);
  bool save();

  std::filesystem::path file_;
  Log& log_;
  PrefValues values_;
  int damaged_kept_ = kDamagedKept;
  bool writable_ = true;
  bool shared_ = false;
  int lock_fd_ = -1;
  // False while the file may differ from memory, so an unchanged set still writes.
  bool in_sync_ = false;
  // The bytes the file holds now: the previous copy of the next write.
  std::string on_disk_;
  std::function<void()> after_write_;
};

}  // namespace platform
