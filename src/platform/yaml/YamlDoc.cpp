/*
 * Turns YAML text into the flat vectors of a YamlDoc and answers lookups on them. YamlDoc::parse
 * runs a YamlReader, which pulls libyaml events one at a time and appends to the document's
 * nodes_, children_ and texts_; MarkMap translates libyaml's positions into the line and byte
 * column stored with each node. The root is the first node added, so it has index 0. YamlNode is
 * only a document pointer and an index, and its accessors read those vectors, so nodes from an
 * earlier parse must not be used after the next one.
 */
#include "platform/yaml/YamlDoc.hpp"

#include <yaml.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>

namespace platform {

namespace {

// scalar() returns a reference, so the empty answer needs a string that outlives the call.
const std::string& empty_text() {
  static const std::string empty;
  return empty;
}

// Nulls as scene files have always had them: only untagged plain scalars are null.
bool is_null_text(std::string_view s) { return s.empty() || s == "~" || s == "null" || s == "Null" || s == "NULL"; }

// libyaml counts characters and every kind of line break; our messages have always
// counted bytes and only "\n". Most files are plain ASCII with "\n" alone: those
// marks are used as they are.
class MarkMap {
 public:
  // Keeps a view of the text and records the offset of each "\n" in ascending order, which
  // at_offset relies on for its binary search.
  explicit MarkMap(std::string_view text) : text_(text) {
    // A "\r" rules out the shortcut too, since libyaml may count it as a line break of its own.
    ascii_ = std::none_of(text.begin(), text.end(),
                          [](char c) { return static_cast<unsigned char>(c) >= 0x80 || c == '\r'; });
    bom_ = text.size() >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0;
    // libyaml's character index does not count the byte order mark, so character 0 stands at byte
    // 3 when there is one.
    byte_ = bom_ ? 3 : 0;
    if (text.empty()) return;
    const char* p = text.data();
    const char* const end = p + text.size();
    while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p))))) {
      newlines_.push_back(static_cast<std::size_t>(p - text.data()));
      ++p;
    }
  }

  // The byte a libyaml mark stands at.
  std::size_t offset(const yaml_mark_t& m) {
    if (ascii_) return m.index;
    // Marks mostly move forward: walk on from the last one.
    if (m.index < char_index_) char_index_ = 0, byte_ = bom_ ? 3 : 0;
    // The lead byte gives the length of each UTF-8 character. In "é: x" the mark of x has index 3,
    // and the walk adds 2 + 1 + 1 to reach byte 4.
    while (char_index_ < m.index && byte_ < text_.size()) {
      const auto lead = static_cast<unsigned char>(text_[byte_]);
      byte_ += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      ++char_index_;
    }
    // A multi-byte character cut off at the end could carry the walk past the text.
    return std::min(byte_, text_.size());
  }

  YamlMark at(const yaml_mark_t& m) {
    if (ascii_) return {static_cast<int>(m.line), static_cast<int>(m.column)};
    return at_offset(offset(m));
  }

  YamlMark at_offset(std::size_t offset) const {
    const auto it = std::lower_bound(newlines_.begin(), newlines_.end(), offset);
    const auto line = static_cast<int>(it - newlines_.begin());
    const std::size_t start = line == 0 ? 0 : newlines_[static_cast<std::size_t>(line) - 1] + 1;
    return {line, static_cast<int>(offset - start)};
  }

  // Where the next token starts after `from`: past blanks, line breaks and comments.
  std::size_t next_token(std::size_t from) const {
    // A "#" opens a comment only at the start of the text or after a blank or line break; inside a
    // word it is part of the token.
    std::size_t i = from;
    while (i < text_.size()) {
      const char c = text_[i];
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        ++i;
      } else if (c == '#' && (i == 0 || text_[i - 1] == ' ' || text_[i - 1] == '\t' || text_[i - 1] == '\n' ||
                              text_[i - 1] == '\r')) {
        while (i < text_.size() && text_[i] != '\n') ++i;
      } else {
        break;
      }
    }
    return i;
  }

 private:
  std::string_view text_;
  bool ascii_ = true;
  bool bom_ = false;
  std::vector<std::size_t> newlines_;
  std::size_t char_index_ = 0;
  std::size_t byte_ = 0;
};

}  // namespace

// Builds the tree from libyaml's events, without recursion: open lists and maps are
// a stack, their entries wait on one shared stack until the collection ends.
class YamlReader {
 public:
  // libyaml keeps the pointer rather than a copy, so the text must outlive the reader.
  YamlReader(YamlDoc& doc, std::string_view text) : doc_(doc), marks_(text) {
    yaml_parser_initialize(&parser_);
    yaml_parser_set_input_string(&parser_, reinterpret_cast<const unsigned char*>(text.data()), text.size());
  }
  ~YamlReader() { yaml_parser_delete(&parser_); }
  YamlReader(const YamlReader&) = delete;
  YamlReader& operator=(const YamlReader&) = delete;

  bool run() {
    bool in_document = false;
    for (;;) {
      yaml_event_t event;
      if (!yaml_parser_parse(&parser_, &event)) return syntax_fault();
      // node_event copies what it keeps out of the event, because the event's strings are freed a
      // few lines below. The type is saved for the same reason.
      const bool ok = in_document ? node_event(event) : true;
      const yaml_event_type_t type = event.type;
      if (type == YAML_DOCUMENT_START_EVENT) in_document = true;
      yaml_event_delete(&event);
      if (!ok) return false;
      // Only the first document is read, as before: what follows it is not looked at.
      if (type == YAML_DOCUMENT_END_EVENT || type == YAML_STREAM_END_EVENT) {
        // No document at all: a null at the very start.
        if (doc_.nodes_.empty()) add(YamlDoc::Kind::Null, YamlMark{});
        return true;
      }
    }
  }

 private:
  using Kind = YamlDoc::Kind;
  // A list or map whose end event has not come yet.
  struct Open {
    std::uint32_t node;
    // Everything in entries_ from this position on belongs to this collection or to one still open
    // inside it.
    std::size_t entries_from;  // in entries_
    std::string anchor;
  };

  // Handles one event of the document. Each scalar, alias or collection start pushes one node
  // index on entries_, and the end event of the enclosing collection takes its share off again.
  // False means a fault has been stored.
  bool node_event(const yaml_event_t& e) {
    switch (e.type) {
      case YAML_SCALAR_EVENT: {
        const auto& s = e.data.scalar;
        const std::string_view text(reinterpret_cast<const char*>(s.value), s.length);
        // Quoted or tagged text is never null: "null" in quotes stays a scalar with four letters.
        const bool plain = s.style == YAML_PLAIN_SCALAR_STYLE && s.tag == nullptr;
        YamlMark mark = marks_.at(e.start_mark);
        // An empty value is placed at what follows it.
        if (e.start_mark.index == e.end_mark.index)
          mark = marks_.at_offset(marks_.next_token(marks_.offset(e.start_mark)));
        std::uint32_t n = 0;
        if (plain && is_null_text(text)) {
          n = add(Kind::Null, mark);
        } else {
          n = add(Kind::Scalar, mark);
          doc_.nodes_[n].first = static_cast<std::uint32_t>(doc_.texts_.size());
          doc_.texts_.emplace_back(text);
        }
        anchor(s.anchor, n);
        entries_.push_back(n);
        return true;
      }
      case YAML_ALIAS_EVENT: {
        const std::string name(reinterpret_cast<const char*>(e.data.alias.anchor));
        // Collections enter anchors_ only when they end, so an alias cannot make a node its own
        // descendant. Inside a collection that reuses a name, the alias still finds the earlier
        // holder of it.
        const auto it = anchors_.find(name);
        if (it == anchors_.end()) {
          const bool inside = std::any_of(open_.begin(), open_.end(), [&](const Open& o) { return o.anchor == name; });
          return fault(marks_.at(e.start_mark),
                       inside ? "alias '*" + name + "' inside the node it names" : "unknown anchor '" + name + "'");
        }
        entries_.push_back(it->second);
        return true;
      }
      case YAML_SEQUENCE_START_EVENT:
      case YAML_MAPPING_START_EVENT: {
        // Checked before the node is added: with 2000 collections open, one more is a fault.
        if (open_.size() >= YamlDoc::kMaxDepth)
          return fault(marks_.at(e.start_mark),
                       "lists and maps nested deeper than " + std::to_string(YamlDoc::kMaxDepth));
        const bool map = e.type == YAML_MAPPING_START_EVENT;
        const yaml_char_t* a = map ? e.data.mapping_start.anchor : e.data.sequence_start.anchor;
        const std::uint32_t n = add(map ? Kind::Map : Kind::Sequence, marks_.at(e.start_mark));
        // The collection's own index goes on before entries_from is taken, so it counts as an
        // entry of its parent and not of itself.
        entries_.push_back(n);
        open_.push_back({n, entries_.size(), a ? std::string(reinterpret_cast<const char*>(a)) : std::string()});
        return true;
      }
      case YAML_SEQUENCE_END_EVENT:
      case YAML_MAPPING_END_EVENT: {
        // Moves the finished collection's entries to children_ as one contiguous block. For "k:
        // [a, b]" the nodes are map 0, k 1, list 2, a 3, b 4. The list's end moves 3, 4 and leaves
        // 0, 1, 2; the map's end then moves 1, 2, giving it first 2 and count 2 / 2 = 1.
        Open o = std::move(open_.back());
        open_.pop_back();
        YamlDoc::Node& node = doc_.nodes_[o.node];
        const std::size_t count = entries_.size() - o.entries_from;
        node.first = static_cast<std::uint32_t>(doc_.children_.size());
        node.count = static_cast<std::uint32_t>(node.kind == Kind::Map ? count / 2 : count);
        doc_.children_.insert(doc_.children_.end(), entries_.begin() + static_cast<std::ptrdiff_t>(o.entries_from),
                              entries_.end());
        entries_.resize(o.entries_from);
        if (!o.anchor.empty()) anchors_[o.anchor] = o.node;
        return true;
      }
      default: return true;
    }
  }

  // Returns an index because nodes_ may reallocate as it grows, which would break a kept reference
  // or pointer.
  std::uint32_t add(Kind kind, YamlMark mark) {
    doc_.nodes_.push_back({kind, 0, 0, mark});
    return static_cast<std::uint32_t>(doc_.nodes_.size() - 1);
  }

  // A later anchor of the same name wins, for the aliases after it.
  void anchor(const yaml_char_t* name, std::uint32_t node) {
    if (name) anchors_[reinterpret_cast<const char*>(name)] = node;
  }

  bool fault(YamlMark mark, std::string message) {
    doc_.error_ = {mark, std::move(message)};
    return false;
  }

  // Reader errors (bad encoding or forbidden characters) carry a byte offset, while the others
  // carry a mark, so each is placed in its own way.
  bool syntax_fault() {
    if (parser_.error == YAML_READER_ERROR) {
      std::string message = parser_.problem ? parser_.problem : "unreadable text";
      // -1 means there is no offending value; a value of 27 is appended as " #1B".
      if (parser_.problem_value != -1) {
        char hex[16];
        std::snprintf(hex, sizeof hex, " #%X", static_cast<unsigned>(parser_.problem_value));
        message += hex;
      }
      return fault(marks_.at_offset(parser_.problem_offset), message);
    }
    std::string message = parser_.problem ? parser_.problem : "cannot read the text";
    if (parser_.context) message += std::string(" ") + parser_.context;
    return fault(marks_.at(parser_.problem_mark), message);
  }

  YamlDoc& doc_;
  MarkMap marks_;
  yaml_parser_t parser_{};
  std::vector<Open> open_;
  std::vector<std::uint32_t> entries_;
  std::unordered_map<std::string, std::uint32_t> anchors_;
};

// Scalars are copied into texts_, so the text need not outlive the call. After a fault the partly
// built tree is dropped and root() is no node, while error_ stays.
bool YamlDoc::parse(std::string_view text) {
  nodes_.clear();
  children_.clear();
  texts_.clear();
  error_ = {};
  YamlReader reader(*this, text);
  if (reader.run()) return true;
  nodes_.clear();
  children_.clear();
  texts_.clear();
  return false;
}

bool YamlNode::is_null() const { return doc_ && doc_->nodes_[index_].kind == YamlDoc::Kind::Null; }
bool YamlNode::is_scalar() const { return doc_ && doc_->nodes_[index_].kind == YamlDoc::Kind::Scalar; }
bool YamlNode::is_sequence() const { return doc_ && doc_->nodes_[index_].kind == YamlDoc::Kind::Sequence; }
bool YamlNode::is_map() const { return doc_ && doc_->nodes_[index_].kind == YamlDoc::Kind::Map; }

std::size_t YamlNode::size() const {
  if (!doc_) return 0;
  const YamlDoc::Node& n = doc_->nodes_[index_];
  return n.kind == YamlDoc::Kind::Sequence || n.kind == YamlDoc::Kind::Map ? n.count : 0;
}

// The reference points into the document and lasts until its next parse or its destruction.
const std::string& YamlNode::scalar() const {
  if (!is_scalar()) return empty_text();
  return doc_->texts_[doc_->nodes_[index_].first];
}

YamlMark YamlNode::mark() const { return doc_ ? doc_->nodes_[index_].mark : YamlMark{}; }

YamlNode YamlNode::operator[](std::size_t i) const {
  if (!is_sequence() || i >= size()) return {};
  return {doc_, doc_->children_[doc_->nodes_[index_].first + i]};
}

YamlNode YamlNode::key(std::size_t i) const {
  if (!is_map() || i >= size()) return {};
  // Keys and values alternate in children_: pair 1 has its key at first + 2 and its value at first
  // + 3.
  return {doc_, doc_->children_[doc_->nodes_[index_].first + 2 * i]};
}

YamlNode YamlNode::value(std::size_t i) const {
  if (!is_map() || i >= size()) return {};
  return {doc_, doc_->children_[doc_->nodes_[index_].first + 2 * i + 1]};
}

YamlNode YamlNode::find(std::string_view key_text) const {
  for (std::size_t i = 0; i < size() && is_map(); ++i) {
    const YamlNode k = key(i);
    // The is_scalar test matters for an empty key_text: a null key also answers with empty text
    // and would match.
    if (k.is_scalar() && k.scalar() == key_text) return value(i);
  }
  return {};
}

YamlNode::Range<YamlNode::ItemIterator> YamlNode::items() const {
  // A node of another kind gets n = 0, so begin equals end and the loop body never runs.
  const std::size_t n = is_sequence() ? size() : 0;
  return {ItemIterator(*this, 0), ItemIterator(*this, n)};
}

YamlNode::Range<YamlNode::PairIterator> YamlNode::pairs() const {
  const std::size_t n = is_map() ? size() : 0;
  return {PairIterator(*this, 0), PairIterator(*this, n)};
}

}  // namespace platform
