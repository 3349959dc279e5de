// The preference store's file format, apart from any file: the bytes for a set of
// values, and the values back from bytes that pass every check.
//
// One record per line, every field escaped so it holds no space or newline:
//   metro-prefs 1
//   i <key> <decimal int>
//   s <key> <text>
//   end <record count> <FNV-1a 64 of all bytes before this line, 16 hex digits>
// The end line comes last and is checked, so a cut or partly written file never parses.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

using PrefValue = std::variant<int, std::string>;
using PrefValues = std::map<std::string, PrefValue>;

std::string encode_prefs(const PrefValues& values);

// Null when data is a whole, unchanged store (values then holds it); else what is
// wrong with it, and values is left empty.
std::optional<std::string> parse_prefs(std::string_view data, PrefValues& values);

}  // namespace platform
