// The YAML reader under the scene files: the tree, its marks (what every positioned
// message is built from), aliases and faults; and how scalars read as values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/scene/ScalarText.hpp"
#include "platform/yaml/YamlDoc.hpp"

using namespace platform;

namespace {

// The rule scene files were written to: a C++ stream in the "C" locale with the base
// left open, nothing before the value and only blanks after it, then YAML's words.
template <class T>
bool stream_reads(const std::string& text, T& out) {
  std::istringstream in(text);
  // With no base set, an integer's prefix decides how it is read: "0x1F" is 31 and "010" is 8.
  in.unsetf(std::ios::dec);
  // Without skipping, a leading blank makes the extraction fail. The second half asks only for end
  // of input: "12 " gets there once the blank is eaten, while "12x" stops at the x.
  if ((in >> std::noskipws >> out) && (in >> std::ws).eof()) return true;
  // The words are tried only after the number failed, and only for floating types, so an int never
  // accepts ".inf". Just the listed spellings count, which leaves "+.nan" rejected.
  if constexpr (std::is_floating_point_v<T>) {
    for (const char* w : {".inf", ".Inf", ".INF", "+.inf", "+.Inf", "+.INF"})
      if (text == w) return out = std::numeric_limits<T>::infinity(), true;
    for (const char* w : {"-.inf", "-.Inf", "-.INF"})
      if (text == w) return out = -std::numeric_limits<T>::infinity(), true;
    for (const char* w : {".nan", ".NaN", ".NAN"})
      if (text == w) return out = std::numeric_limits<T>::quiet_NaN(), true;
  }
  // A failed extraction may already have written to out, so its value means nothing when this
  // returns false.
  return false;
}

// Holds scalar_to to the stream rule: both must agree on whether the text is a value and, if it
// is, on the value itself. A failed ASSERT leaves only this helper, so the calling loop goes on to
// its next text.
template <class T>
void expect_same_as_stream(const std::string& text) {
  T want{}, got{};
  const bool want_ok = stream_reads(text, want);
  const bool got_ok = scalar_to(text, got);
  ASSERT_EQ(got_ok, want_ok) << "'" << text << "' as " << typeid(T).name();
  if (!want_ok) return;
  if constexpr (std::is_floating_point_v<T>) {
    // NaNs may differ in sign or payload bits, so being NaN is all that is compared.
    if (std::isnan(want)) {
      EXPECT_TRUE(std::isnan(got)) << text;
      return;
    }
  }
  // Comparing bytes tells -0.0 from 0.0, which == would call equal, and allows no rounding
  // difference.
  EXPECT_EQ(std::memcmp(&want, &got, sizeof want), 0) << "'" << text << "' as " << typeid(T).name();
}

struct Where {
  int line, column;  // 1-based, as messages show them
};
// Marks count lines and columns from 0, so both get one added to match editors and messages.
Where at(const YamlNode& n) { return {n.mark().line + 1, n.mark().column + 1}; }
bool operator==(const Where& a, const Where& b) { return a.line == b.line && a.column == b.column; }
std::ostream& operator<<(std::ostream& o, const Where& w) { return o << w.line << ":" << w.column; }

}  // namespace

TEST(ScalarText, NumbersReadAsTheyAlwaysHave) {
  // Gathers the edges: prefixes with and without digits, values one past the int range, exponents
  // cut short, and sizes such as 1e39, which overflows a float but fits a double.
  const std::vector<std::string> notable = {
      "0",     "-0",    "+5",         "12",         " 12",         "12 ",         "12\t",
      "12x",   "1 2",   "0x1F",       "0X1f",       "0x",          "-0x80000000", "0x80000000",
      "010",   "08",    "2147483647", "2147483648", "-2147483648", "-2147483649", "99999999999999999999",
      "1.5",   "1.",    ".5",         ".",          "-.5",         "1e5",         "1E5",
      "1.e5",  ".e5",   "1e",         "1e+",        "1e-45",       "1e39",        "-3.5e38",
      "1e308", "1e309", "00012.5",    "-00.5e+3",   "1,5",         "1_000",       "0b1",
      "+",     "-",     "--1",        "1.2.3",      "1e5e",        "nan",         "inf",
      ".inf",  "+.Inf", "-.INF",      ".NaN",       "+.nan",       "infinity",    "",
      "~"};
  for (const auto& s : notable) {
    expect_same_as_stream<int>(s);
    expect_same_as_stream<float>(s);
    expect_same_as_stream<double>(s);
  }
  // And whatever a careless edit makes of them.
  std::mt19937 random(12);
  // Made of the characters that numbers, hex digits, exponents, inf and nan are built from, so
  // random strings often come close to being valid.
  const std::string alphabet = "0123456789+-.eExXabfinINFaN \t";
  for (int k = 0; k < 20000; ++k) {
    std::string s;
    // Lengths run from 0 to 6, the empty string included. Taking remainders of the raw generator,
    // with its fixed seed, gives the same strings on each run.
    for (std::size_t i = random() % 7; i > 0; --i) s += alphabet[random() % alphabet.size()];
    expect_same_as_stream<int>(s);
    expect_same_as_stream<float>(s);
    expect_same_as_stream<double>(s);
  }
}

TEST(ScalarText, TruthWordsInThreeCases) {
  // A word counts in lower case, in capitals or with a first capital; other mixtures such as
  // "tRUE" do not. Digits are no truth values, and a trailing blank spoils a word although it is
  // allowed after a number.
  const struct {
    const char* text;
    int want;  // -1: not a bool
  } cases[] = {{"true", 1},  {"True", 1},  {"TRUE", 1}, {"yes", 1}, {"Y", 1},   {"on", 1},
               {"On", 1},    {"false", 0}, {"NO", 0},   {"n", 0},   {"Off", 0}, {"tRUE", -1},
               {"TrUe", -1}, {"1", -1},    {"0", -1},   {"", -1},   {"t", -1},  {"yes ", -1}};
  for (const auto& c : cases) {
    bool v = false;
    const bool ok = scalar_to(c.text, v);
    EXPECT_EQ(ok, c.want >= 0) << c.text;
    if (ok) {
      EXPECT_EQ(v, c.want == 1) << c.text;
    }
  }
}

TEST(Yaml, TreeKeepsKindsTextsAndMarks) {
  const std::string text =
      "version: 1\n"
      "objects:\n"
      "  - name: \"Gr\xC3\xBC\xC3\x9F\" # two letters of two bytes each\n"
      "    position: [1, 2.5]\n"
      "    tag:\n"
      "    components: [Sprite: {image: art/x, order: }]\n"
      "  - {name: 'b', active: ~, label: null, quoted: \"null\", tagged: !!str ~, a: 1, a: 2}\n";
  YamlDoc doc;
  ASSERT_TRUE(doc.parse(text)) << doc.error().message;
  const YamlNode root = doc.root();
  ASSERT_TRUE(root.is_map());
  EXPECT_EQ(at(root), (Where{1, 1}));
  const YamlNode objects = root.find("objects");
  ASSERT_TRUE(objects.is_sequence());
  EXPECT_EQ(objects.size(), 2u);
  // A block list is marked at its first dash, not at the key that holds it.
  EXPECT_EQ(at(objects), (Where{3, 3}));

  const YamlNode first = objects[0];
  EXPECT_EQ(first.find("name").scalar(), "Gr\xC3\xBC\xC3\x9F");
  // The mark of a quoted value is its opening quote, in column 11, though the scalar itself comes
  // without quotes.
  EXPECT_EQ(at(first.find("name")), (Where{3, 11}));
  EXPECT_EQ(at(first.find("position")[1]), (Where{4, 19}));
  EXPECT_EQ(first.find("position")[1].scalar(), "2.5");
  // An empty value stands where the next thing starts.
  EXPECT_TRUE(first.find("tag").is_null());
  EXPECT_EQ(at(first.find("tag")), (Where{6, 5}));
  const YamlNode sprite = first.find("components")[0];
  // A single "key: value" pair written inside a flow list becomes a map of one entry.
  ASSERT_TRUE(sprite.is_map());
  EXPECT_EQ(sprite.key(0).scalar(), "Sprite");
  EXPECT_TRUE(sprite.value(0).find("order").is_null());
  // With nothing after "order: ", the mark falls on the closing brace in column 48.
  EXPECT_EQ(at(sprite.value(0).find("order")), (Where{6, 48}));

  const YamlNode second = objects[1];
  EXPECT_EQ(at(second), (Where{7, 5}));
  EXPECT_TRUE(second.find("active").is_null());
  EXPECT_TRUE(second.find("label").is_null());
  // Quotes or a !!str tag keep a null word as text; only the plain forms above are null.
  EXPECT_TRUE(second.find("quoted").is_scalar());
  EXPECT_EQ(second.find("quoted").scalar(), "null");
  EXPECT_TRUE(second.find("tagged").is_scalar());
  // Keys are kept as written, twice if written twice; a lookup finds the first.
  EXPECT_EQ(second.size(), 7u);
  EXPECT_EQ(second.find("a").scalar(), "1");
  EXPECT_EQ(second.value(6).scalar(), "2");
  // What is not there answers empty.
  EXPECT_FALSE(second.find("nothing"));
  // An index past the end gives an empty node instead of failing, and so does a lookup in a
  // scalar, so calls can be chained without a check at each step.
  EXPECT_FALSE(objects[2]);
  EXPECT_EQ(objects[2].size(), 0u);
  EXPECT_EQ(second.find("a").find("x").scalar(), "");

  // Lines end at "\n" alone; a "\r" before it is a byte of the line.
  YamlDoc crlf;
  ASSERT_TRUE(crlf.parse("a: 1\r\nb:\r\n  - x\r\n"));
  EXPECT_EQ(at(crlf.root().find("b")[0]), (Where{3, 5}));
}

TEST(Yaml, AliasesShareTheirNodeAndFaultsArePlaced) {
  YamlDoc doc;
  ASSERT_TRUE(doc.parse("base: &b {size: [1, 2]}\nuse: [*b, *b]\n"));
  const YamlNode use = doc.root().find("use");
  ASSERT_EQ(use.size(), 2u);
  EXPECT_EQ(use[1].find("size")[1].scalar(), "2");
  // An alias reports the place of the node it names, not the place where the alias is written.
  EXPECT_EQ(at(use[0]), at(doc.root().find("base")));

  // Only the first document is read: what follows is not even looked at.
  ASSERT_TRUE(doc.parse("a: 1\n---\n[unclosed\n"));
  EXPECT_EQ(doc.root().find("a").scalar(), "1");
  // The same document is parsed again, and each parse replaces the tree of the one before.
  ASSERT_TRUE(doc.parse(""));
  EXPECT_TRUE(doc.root().is_null());
  EXPECT_EQ(at(doc.root()), (Where{1, 1}));

  // The outer map is the first level, so the 2,000th bracket is the 2,001st. Three characters come
  // before the brackets, which puts it in column 2003.
  const std::string deep = std::string(2001, '[') + std::string(2001, ']');
  const struct {
    std::string text;
    const char* message;
    Where where;
  } faults[] = {
      {"a: *nowhere\n", "unknown anchor 'nowhere'", {1, 4}},
      {"a: &loop\n  - *loop\n", "alias '*loop' inside the node it names", {2, 5}},
      {"a: " + deep + "\n", "nested deeper than 2000", {1, 2003}},  // the 2,001st list or map
      {"a: [1, 2\n", "did not find expected ',' or ']'", {2, 1}},
      {"a: \"\x01\"\n", "control characters are not allowed", {1, 5}},
  };
  for (const auto& f : faults) {
    // Cut short because the deeply nested text runs to over 4,000 characters.
    SCOPED_TRACE(f.text.substr(0, 40));
    // A fresh document for each fault, so no tree from an earlier parse can affect the check that
    // the root is empty.
    YamlDoc bad;
    ASSERT_FALSE(bad.parse(f.text));
    EXPECT_NE(bad.error().message.find(f.message), std::string::npos) << bad.error().message;
    EXPECT_EQ((Where{bad.error().mark.line + 1, bad.error().mark.column + 1}), f.where) << bad.error().message;
    EXPECT_FALSE(bad.root());
  }
}
