/*
 * Reads a flat property list by cutting the text at each opening key, string and integer tag. A
 * piece then begins with an element's content and still holds its closing tag, which tells whether
 * it is a key or a value. Keys and values go into two lists that are paired by position, so each
 * key needs exactly one string or integer value. Entities are decoded last, so an escaped "<"
 * cannot be taken for part of a tag.
 */
#include "promo/config/PropertyList.hpp"

#include <cstdint>
#include <iterator>
#include <vector>

namespace {

const char* const kSeparators[] = {"<key>", "<string>", "<integer>"};

// Every piece between separators, empty ones kept. Each separator's next place is
// remembered, so a document is read once, not once per piece.
std::vector<std::string> split(const std::string& text) {
  constexpr size_t kCount = std::size(kSeparators);
  size_t length[kCount], next[kCount];
  for (size_t i = 0; i < kCount; ++i) {
    length[i] = std::char_traits<char>::length(kSeparators[i]);
    next[i] = text.find(kSeparators[i]);
  }
  // For "a<key>k</key><string>v</string>" the pieces are "a", "k</key>" and "v</string>".
  std::vector<std::string> pieces;
  size_t start = 0;
  for (;;) {
    // kCount means that no separator is left; otherwise the loop picks the nearest one.
    size_t which = kCount;
    for (size_t i = 0; i < kCount; ++i)
      if (next[i] != std::string::npos && (which == kCount || next[i] < next[which])) which = i;
    if (which == kCount) break;
    pieces.push_back(text.substr(start, next[which] - start));
    start = next[which] + length[which];
    // Separators never overlap one another, so those found before start are stale.
    for (size_t i = 0; i < kCount; ++i)
      if (next[i] != std::string::npos && next[i] < start) next[i] = text.find(kSeparators[i], start);
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

std::string remove_all(std::string s, const std::string& what) {
  // The search goes on at the cut itself, because the text behind it has moved up to that place.
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at)) s.erase(at, what.size());
  return s;
}

std::string trim(const std::string& s) {
  const char* ws = " \t\r\n\v\f";
  size_t a = s.find_first_not_of(ws);
  // Must come before substr, which throws when its start lies past the end of the text.
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(ws);
  return s.substr(a, b - a + 1);
}

// A value piece closed by closing ("</string>"): the last of the dictionary keeps only
// its text before the first "</", and none at all when that text is empty.
std::optional<std::string> value_of(const std::string& piece, const std::string& closing) {
  // The last piece runs on to the end of the document, as in "5</integer></dict></plist>", so
  // removing its own closing tag would leave the rest; cutting at the first "</" gives "5". An
  // empty last value leaves its key without a partner, and the whole document is refused, while an
  // empty value earlier on counts as "".
  if (piece.find("</dict>") != std::string::npos) {
    std::string before = piece.substr(0, piece.find("</"));
    if (before.empty()) return std::nullopt;
    return trim(before);
  }
  return trim(remove_all(piece, closing));
}

// Expects a code point that character_reference has checked. For 0xE9 the second branch writes
// 0xC0 | 3 = 0xC3 and then 0x80 | 0x29 = 0xA9.
void append_utf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The code point of "#38" or "#x26"; nothing for a malformed or impossible one.
std::optional<uint32_t> character_reference(const std::string& body) {
  if (body.size() < 2 || body[0] != '#') return std::nullopt;
  bool hex = body[1] == 'x' || body[1] == 'X';
  size_t i = hex ? 2 : 1;
  // Eight digits at most, so the sum below cannot overflow: the largest are 99999999 and
  // 0xFFFFFFFF, and both fit in 32 bits.
  if (i >= body.size() || body.size() - i > 8) return std::nullopt;
  uint32_t cp = 0;
  for (; i < body.size(); ++i) {
    char c = body[i];
    uint32_t d;
    if (c >= '0' && c <= '9') d = static_cast<uint32_t>(c - '0');
    else if (hex && c >= 'a' && c <= 'f') d = static_cast<uint32_t>(c - 'a' + 10);
    else if (hex && c >= 'A' && c <= 'F') d = static_cast<uint32_t>(c - 'A' + 10);
    else return std::nullopt;
    // For "#x26" this gives 2, then 2 * 16 + 6 = 38, the code of "&".
    cp = cp * (hex ? 16 : 10) + d;
  }
  // The surrogates 0xD800 to 0xDFFF are not characters and have no valid UTF-8 form; refusing zero
  // keeps null characters out of the text.
  if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  return cp;
}

}  // namespace

std::string decode_xml_entities(const std::string& text) {
  static const std::pair<const char*, char> kNamed[] = {
      {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    size_t end = text[i] == '&' ? text.find(';', i) : std::string::npos;
    // A ";" more than 12 characters on is not taken as the end of this entity, and the "&" is
    // copied as it is. The longest reference accepted, "&#x" with eight digits and ";", has its
    // ";" at distance 11.
    if (end == std::string::npos || end - i > 12) {
      out += text[i];
      continue;
    }
    std::string body = text.substr(i + 1, end - i - 1);
    bool done = false;
    for (auto& [name, c] : kNamed)
      if (body == name) out += c, done = true;
    if (!done) {
      if (auto cp = character_reference(body)) append_utf8(out, *cp), done = true;
    }
    if (done) {
      // The loop's own step then passes the ";", so decoded text is not read again: "&amp;lt;"
      // becomes "&lt;" and not "<".
      i = end;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::optional<std::map<std::string, std::string>> manipulateXMLString(const std::string& xmlFile) {
  std::vector<std::string> keys, values;
  for (const std::string& piece : split(xmlFile)) {
    if (piece.find("</key>") != std::string::npos) keys.push_back(trim(remove_all(piece, "</key>")));
    if (piece.find("</string>") != std::string::npos) {
      if (auto v = value_of(piece, "</string>")) values.push_back(*v);
    } else if (piece.find("</integer>") != std::string::npos) {
      if (auto v = value_of(piece, "</integer>")) values.push_back(*v);
    }
  }
  std::map<std::string, std::string> map;
  for (size_t i = 0; i < keys.size(); ++i) {
    // One key without a value refuses the whole document, while surplus values are ignored. A text
    // with no keys at all gives an empty map, not a failure; store_all_or_none then refuses it for
    // the keys it lacks.
    if (i >= values.size()) return std::nullopt;
    std::string key = decode_xml_entities(keys[i]);
    // Keys are compared after decoding, so "A&amp;B" and "A&#38;B" count as the same key twice.
    if (!map.emplace(key, decode_xml_entities(values[i])).second) return std::nullopt;
  }
  return map;
}
