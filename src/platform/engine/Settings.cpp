/*
 * Collects settings as text and converts them when they are read. merge_file adds the pairs of one
 * YAML file to values_, replacing keys that an earlier file or set() stored, so the order of
 * merging decides which value holds. The readers return the caller's fallback for a key that is
 * absent, and the number and switch readers also for text they do not recognise.
 */
#include "platform/engine/Settings.hpp"

#include <algorithm>
#include <cstdlib>

#include "platform/io/FileRead.hpp"
#include "platform/yaml/YamlDoc.hpp"

namespace platform {

namespace {

// A settings file is a short list of addresses and switches.
constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

std::string place(const std::filesystem::path& file, const YamlMark& mark) {
  return file.string() + ":" + std::to_string(std::max(mark.line, 0) + 1) + ":" +
         std::to_string(std::max(mark.column, 0) + 1) + ": ";
}

}  // namespace

int Settings::merge_file(const std::filesystem::path& file, Log& log) {
  io::ReadResult r = io::read_file(file, kMaxSettingsBytes);
  if (!r.ok()) {
    log.error(place(file, YamlMark()) + "cannot read the settings file: " + r.reason);
    return 1;
  }
  YamlDoc doc;
  if (!doc.parse(r.data)) {
    log.error(place(file, doc.error().mark) + doc.error().message);
    return 1;
  }
  const YamlNode root = doc.root();
  if (!root.is_map()) {
    log.error(place(file, root.mark()) + "settings must be a map of key: value");
    return 1;
  }
  int errors = 0;
  // A bad pair is counted and skipped, so the good pairs around it still take effect.
  for (const YamlPair& pair : root.pairs()) {
    if (!pair.first.is_scalar()) {
      log.error(place(file, pair.first.mark()) + "a setting's name must be a plain name");
      ++errors;
      continue;
    }
    if (!pair.second.is_scalar()) {
      log.error(place(file, pair.second.mark()) + "setting '" + pair.first.scalar() + "' must be a single value");
      ++errors;
      continue;
    }
    values_[pair.first.scalar()] = pair.second.scalar();
  }
  return errors;
}

std::string Settings::get_string(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

int Settings::get_int(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  char* end = nullptr;
  long v = std::strtol(it->second.c_str(), &end, 10);
  // The whole text must be a number: "12" gives 12, but "12px" stops at the p and gives the
  // fallback. Empty text also leaves end at the terminator, hence its own test.
  return end && *end == '\0' && !it->second.empty() ? static_cast<int>(v) : fallback;
}

bool Settings::get_bool(const std::string& key, bool fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const std::string& v = it->second;
  if (v == "true" || v == "yes" || v == "on" || v == "1") return true;
  if (v == "false" || v == "no" || v == "off" || v == "0") return false;
  // The words match exactly, so "True" ends here as well.
  return fallback;
}

}  // namespace platform
