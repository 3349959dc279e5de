/*
 * Edits the field's UTF-8 text by whole code points, so that adding or erasing never leaves half a
 * character behind.
 */
#include "platform/ui/UiInputField.hpp"

namespace platform {

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx.
bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

size_t count_chars(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += continuation(c) ? 0 : 1;
  return n;
}

}  // namespace

bool UiInputField::append(const std::string& utf8) {
  size_t chars = count_chars(text);
  bool changed = false;
  for (size_t i = 0; i < utf8.size();) {
    // One whole character at a time, so a limit never splits one.
    size_t end = i + 1;
    while (end < utf8.size() && continuation(static_cast<unsigned char>(utf8[end]))) ++end;
    unsigned char lead = static_cast<unsigned char>(utf8[i]);
    bool control = lead < 0x20 || lead == 0x7F;
    // A stray continuation byte with no lead before it is dropped like a control character.
    if (!control && !continuation(lead)) {
      // At the limit the rest of the input is discarded, while what was already appended stays.
      if (character_limit > 0 && chars >= static_cast<size_t>(character_limit)) break;
      text.append(utf8, i, end - i);
      ++chars;
      changed = true;
    }
    i = end;
  }
  return changed;
}

bool UiInputField::erase_last() {
  if (text.empty()) return false;
  // For a text ending in the bytes C3 A9, end steps back from A9 to C3 and both go.
  size_t end = text.size() - 1;
  while (end > 0 && continuation(static_cast<unsigned char>(text[end]))) --end;
  text.erase(end);
  return true;
}

}  // namespace platform
