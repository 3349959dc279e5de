#include "platform/engine/Settings.hpp"

#include <cstdlib>

#include <yaml-cpp/yaml.h>

namespace platform {

void Settings::merge_file(const std::filesystem::path& file, Log& log) {
  try {
    YAML::Node root = YAML::LoadFile(file.string());
    if (!root.IsMap()) {
      log.error(file.string() + ": settings must be a map of key: value");
      return;
    }
    for (auto it = root.begin(); it != root.end(); ++it) {
      if (!it->second.IsScalar()) {
        log.error(file.string() + ":" + std::to_string(it->second.Mark().line + 1) + ": setting '" +
                  it->first.Scalar() + "' must be a single value");
        continue;
      }
      values_[it->first.Scalar()] = it->second.Scalar();
    }
  } catch (const YAML::BadFile&) {
    log.error("cannot read settings file " + file.string());
  } catch (const YAML::Exception& e) {
    log.error(file.string() + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg);
  }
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
