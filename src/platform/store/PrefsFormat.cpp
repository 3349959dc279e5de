/*
 * Turns a map of int and string values into checksummed text and back. Encoding appends the header
 * and one line per value, then an end line computed from the bytes so far. Parsing starts from the
 * tail: the final newline, the end line and the checksum are checked before a record is looked at,
 * so a record error can only come from data whose checksum matched. Records go into a scratch map
 * that replaces the caller's values only once the last one has passed.
 */
#include "platform/store/PrefsFormat.hpp"

#include <charconv>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

static_assert(sizeof(int) == 4, "preference ints are 32-bit");

namespace {

constexpr std::string_view header_line = "metro-prefs 1";

// XOR comes before the multiply, as FNV-1a requires; the product wraps modulo 2^64 by design.
// Reading bytes as unsigned char keeps those from 0x80 up from being sign-extended into the hash.
std::uint64_t fnv1a(std::string_view data) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : data) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// Fills from the right, lowest four bits first, and keeps leading zeros: 0x2f gives fourteen zeros
// and "2f". parse_into refuses an end line whose checksum is not 16 characters.
std::string hex16(std::uint64_t v) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, v >>= 4) out[static_cast<std::size_t>(i)] = digits[v & 0xf];
  return out;
}

// Shared by escape and unescape. Space, newline and '%' must stay out of this set, since they
// separate fields, separate records and start an escape.
bool is_plain(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '/' || c == ':';
}

// Works on bytes, so "a b" becomes "a%20b" and a two-byte UTF-8 character becomes two escapes.
// Empty text stays an empty field.
std::string escape(std::string_view text) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (is_plain(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += digits[c >> 4];
      out += digits[c & 0xf];
    }
  }
  return out;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Strict: anything we would not have written means the file is not ours.
std::optional<std::string> unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (is_plain(c)) {
      out += static_cast<char>(c);
      continue;
    }
    // Both digits must be present: "%4" has i + 2 == size and is refused, while "%41" passes and
    // yields 4 * 16 + 1 = 65, 'A'.
    if (c != '%' || i + 2 >= text.size()) return std::nullopt;
    const int hi = hex_value(text[i + 1]);
    const int lo = hex_value(text[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return out;
}

// from_chars stops at the first character it can't use, so the end check is what refuses "12x". A
// number too large for T fails through ec.
template <typename T>
bool parse_number(std::string_view text, T& out) {
  if (text.empty()) return false;
  const auto* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, out);
  return result.ec == std::errc() && result.ptr == end;
}

// Keeps empty parts: "s k " gives "s", "k" and "", which is how an empty string value still has
// three fields. The views point into text and must not outlive it.
std::vector<std::string_view> split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(sep, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::optional<std::string> parse_into(std::string_view data, PrefValues& values) {
  if (data.empty()) return "empty file";
  if (data.back() != '\n') return "truncated: no final newline";
  const std::string_view content = data.substr(0, data.size() - 1);
  const std::size_t last_break = content.rfind('\n');
  if (last_break == std::string_view::npos) return "truncated: no end line";
  // The body keeps its last newline because encode_prefs hashed it too.
  const std::string_view body = data.substr(0, last_break + 1);
  const auto end_fields = split(content.substr(last_break + 1), ' ');
  if (end_fields.size() != 3 || end_fields[0] != "end" || end_fields[2].size() != 16) return "truncated: no end line";
  std::size_t count = 0;
  std::uint64_t checksum = 0;
  if (!parse_number(end_fields[1], count)) return "bad end line";
  const auto hex = end_fields[2];
  const auto read = std::from_chars(hex.data(), hex.data() + hex.size(), checksum, 16);
  if (read.ec != std::errc() || read.ptr != hex.data() + hex.size()) return "bad end line";
  if (fnv1a(body) != checksum) return "checksum mismatch";

  // Without dropping the last newline, split would add an empty line and the count would be one
  // too high.
  auto lines = split(body.substr(0, body.size() - 1), '\n');
  if (lines.front() != header_line) return "unknown header";
  if (lines.size() - 1 != count) return "record count mismatch";
  for (std::size_t n = 1; n < lines.size(); ++n) {
    const std::string where = " on line " + std::to_string(n + 1);
    const auto fields = split(lines[n], ' ');
    if (fields.size() != 3 || (fields[0] != "i" && fields[0] != "s")) return "bad record" + where;
    auto key = unescape(fields[1]);
    if (!key) return "bad key" + where;
    PrefValue value;
    if (fields[0] == "i") {
      int number = 0;
      if (!parse_number(fields[2], number)) return "bad number" + where;
      value = number;
    } else {
      auto text = unescape(fields[2]);
      if (!text) return "bad text" + where;
      value = std::move(*text);
    }
    // Keys are compared after unescaping, so "a" and "%61" count as duplicates.
    if (!values.emplace(std::move(*key), std::move(value)).second) return "duplicate key" + where;
  }
  return std::nullopt;
}

}  // namespace

std::string encode_prefs(const PrefValues& values) {
  std::string data(header_line);
  data += '\n';
  // The map iterates in key order, so equal values give identical bytes.
  for (const auto& [key, value] : values) {
    if (const int* number = std::get_if<int>(&value)) {
      data += "i " + escape(key) + ' ' + std::to_string(*number) + '\n';
    } else {
      data += "s " + escape(key) + ' ' + escape(std::get<std::string>(value)) + '\n';
    }
  }
  // The right side is built before the append, so the hash covers the header and records but not
  // the end line itself.
  data += "end " + std::to_string(values.size()) + ' ' + hex16(fnv1a(data)) + '\n';
  return data;
}

std::optional<std::string> parse_prefs(std::string_view data, PrefValues& values) {
  PrefValues parsed;
  if (auto problem = parse_into(data, parsed)) {
    values.clear();
    return problem;
  }
  values = std::move(parsed);
  return std::nullopt;
}

}  // namespace platform
