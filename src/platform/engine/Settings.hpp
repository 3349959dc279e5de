// Settings of the build (addresses, ad ids, gate on/off): assets/settings.yaml, then
// an optional override file, then single overrides from the command line. Values are
// text; readers convert. Never log a value: some are identifiers.
#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "platform/core/Log.hpp"

namespace platform {

class Settings {
 public:
  // Reads a flat YAML map of scalars. Every fault is logged at its place and counted
  // in the result; a file that cannot be read or parsed adds nothing.
  int merge_file(const std::filesystem::path& file, Log& log);
  void set(const std::string& key, std::string value) { values_[key] = std::move(value); }
  bool has(const std::string& key) const { return values_.count(key) != 0; }
  std::string get_string(const std::string& key, const std::string& fallback = "") const;
  int get_int(const std::string& key, int fallback = 0) const;
  bool get_bool(const std::string& key, bool fallback = false) const;

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace platform
