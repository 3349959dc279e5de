// One YAML document read into a compact tree: every node in one vector, the items of
// a list or map side by side, scalars as their text. An alias is the node it names
// (a shared subtree), so a reader that follows it reads it again and counts it again.
// A mark is the node's first character as a 0-based line (lines end at "\n") and byte
// column; an empty value is placed at what follows it, as messages always placed it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct YamlMark {
  int line = 0;    // 0-based
  int column = 0;  // 0-based, in bytes
};

class YamlDoc;
class YamlNode;

struct YamlPair;

// A node of a YamlDoc, or no node at all (a key that is not there, an item past the
// end): then it is false and every question about it answers empty.
class YamlNode {
 public:
  YamlNode() = default;

  explicit operator bool() const { return doc_ != nullptr; }
  bool is_null() const;
  bool is_scalar() const;
  bool is_sequence() const;
  bool is_map() const;
  // Items of a list, pairs of a map; 0 for anything else.
  std::size_t size() const;
  // A scalar's text; empty for anything else (also for null).
  const std::string& scalar() const;
  YamlMark mark() const;

  // Item i of a list; no node past its end or for anything but a list.
  YamlNode operator[](std::size_t i) const;
  // The value of the first pair whose key is a scalar with this text; no node otherwise.
  YamlNode find(std::string_view key) const;
  YamlNode key(std::size_t i) const;
  YamlNode value(std::size_t i) const;

  class ItemIterator;
  class PairIterator;
  template <class It>
  struct Range {
    It b, e;
    It begin() const { return b; }
    It end() const { return e; }
  };
  // A list's items (none for anything else).
  Range<ItemIterator> items() const;
  // A map's pairs in file order, duplicates kept (none for anything else).
  Range<PairIterator> pairs() const;

 private:
  friend class YamlDoc;
  YamlNode(const YamlDoc* doc, std::uint32_t index) : doc_(doc), index_(index) {}
  const YamlDoc* doc_ = nullptr;
  std::uint32_t index_ = 0;
};

struct YamlPair {
  YamlNode first;   // the key
  YamlNode second;  // the value
};

class YamlNode::ItemIterator {
 public:
  ItemIterator(YamlNode list, std::size_t i) : list_(list), i_(i) {}
  YamlNode operator*() const { return list_[i_]; }
  ItemIterator& operator++() {
    ++i_;
    return *this;
  }
  bool operator!=(const ItemIterator& o) const { return i_ != o.i_; }

 private:
  YamlNode list_;
  std::size_t i_;
};

class YamlNode::PairIterator {
 public:
  PairIterator(YamlNode map, std::size_t i) : map_(map), i_(i) {}
  YamlPair operator*() const { return {map_.key(i_), map_.value(i_)}; }
  PairIterator& operator++() {
    ++i_;
    return *this;
  }
  bool operator!=(const PairIterator& o) const { return i_ != o.i_; }

 private:
  YamlNode map_;
  std::size_t i_;
};

struct YamlError {
  YamlMark mark;
  std::string message;
};

// Holds the nodes its YamlNodes point into: it stays where it was made.
class YamlDoc {
 public:
  // Deeper than any scene; readers walk some nestings recursively.
  static constexpr std::size_t kMaxDepth = 2000;

  YamlDoc() = default;
  YamlDoc(const YamlDoc&) = delete;
  YamlDoc& operator=(const YamlDoc&) = delete;

  // Reads the first document of text (an empty text is one null node). False on a
  // syntax fault, which error() then places.
  bool parse(std::string_view text);
  const YamlError& error() const { return error_; }
  YamlNode root() const { return nodes_.empty() ? YamlNode() : YamlNode(this, 0); }

 private:
  friend class YamlNode;
  friend class YamlReader;
  enum class Kind : std::uint8_t { Null, Scalar, Sequence, Map };
  struct Node {
    Kind kind = Kind::Null;
    std::uint32_t first = 0;  // scalar: its text; list/map: its first entry in children_
    std::uint32_t count = 0;  // items of a list, pairs of a map
    YamlMark mark;
  };
  std::vector<Node> nodes_;
  std::vector<std::uint32_t> children_;  // list items, or map keys and values in turn
  std::vector<std::string> texts_;
  YamlError error_;
};

}  // namespace platform
