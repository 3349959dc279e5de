#include "platform/engine/Settings.hpp"

#include <algorithm>
#include <cstdlib>

#include <yaml-cpp/yaml.h>

#include "platform/io/FileRead.hpp"

namespace platform {

namespace {

// A settings file is a short list of addresses and switches.
constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

std::string place(const std::filesystem::path& file, const YAML::Mark& mark) {
  return file.string() + ":" + std::to_string(std::max(mark.line, 0) + 1) + ":" +
         std::to_string(std::max(mark.column, 0) + 1) + ": ";
}

}  // namespace

int Settings::merge_file(const std::filesystem::path& file, Log& log) {
  io::ReadResult r = io::read_file(file, kMaxSettingsBytes);
  if (!r.ok()) {
    log.error(place(file, YAML::Mark()) + "cannot read the settings file: " + r.reason);
    return 1;
  }
  YAML::Node root;
  try {
    root = YAML::Load(r.data);
  } catch (const YAML::Exception& e) {
    log.error(place(file, e.mark) + e.msg);
    return 1;
  }
  if (!root.IsMap()) {
    log.error(place(file, root.Mark()) + "settings must be a map of key: value");
    return 1;
  }
  int errors = 0;
  for (auto it = root.begin(); it != root.end(); ++it) {
    if (!it->first.IsScalar()) {
      log.error(place(file, it->first.Mark()) + "a setting's name must be a plain name");
      ++errors;
      continue;
    }
    if (!it->second.IsScalar()) {
      log.error(place(file, it->second.Mark()) + "setting '" + it->first.Scalar() + "' must be a single value");
      ++errors;
      continue;
    }
    values_[it->first.Scalar()] = it->second.Scalar();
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
  return end && *end == '\0' && !it->second.empty() ? static_cast<int>(v) : fallback;
}

bool Settings::get_bool(const std::string& key, bool fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const std::string& v = it->second;
  if (v == "true" || v == "yes" || v == "on" || v == "1") return true;
  if (v == "false" || v == "no" || v == "off" || v == "0") return false;
  return fallback;
}

}  // namespace platform
