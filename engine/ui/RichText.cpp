/*
 * Turns markup into styled runs and a list of links in one pass from left to right.
 * parseRichText() cuts the input into plain stretches and tag candidates; the parser either
 * changes its current style for a tag or refuses it, and a refused tag goes back in as text. Text
 * is stamped with the style in force when it arrives, so the order of the calls decides the
 * result.
 */
#include "engine/ui/RichText.hpp"

#include <cctype>
#include <cstdlib>

namespace engine {

std::string RichTextDocument::plainText() const {
  std::string out;
  for (const TextRun& r : runs) out += r.text;
  return out;
}

namespace {

// The cast to unsigned char matters: std::tolower is undefined for negative values, which bytes of
// UTF-8 text can be where char is signed.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::string_view unquote(std::string_view v) {
  v = trim(v);
  // The size check keeps a lone quote from counting as both opening and closing; unmatched quotes
  // stay in the value.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

bool parseColor(std::string_view value, Color& out) {
  std::string v = lower(unquote(value));
  // Only #rrggbb (7 characters) and #rrggbbaa (9) get as far as parseHex; other lengths make the
  // tag plain text.
  if (!v.empty() && v[0] == '#') return (v.size() == 7 || v.size() == 9) && Color::parseHex(v.c_str(), out);
  struct Named {
    const char* name;
    Color color;
  };
  static const Named named[] = {{"white", Color::white()},     {"black", Color::black()},   {"red", Color::red()},
                                {"green", {0, 1, 0, 1}},       {"blue", {0, 0, 1, 1}},      {"yellow", {1, 0.92f, 0.016f, 1}},
                                {"orange", {1, 0.5f, 0, 1}},   {"grey", {0.5f, 0.5f, 0.5f, 1}}};
  for (const Named& n : named)
    if (v == n.name) {
      out = n.color;
      return true;
    }
  return false;
}

bool parseSize(std::string_view value, float& out) {
  std::string v(unquote(value));
  if (v.empty()) return false;
  char* end = nullptr;
  float f = std::strtof(v.c_str(), &end);
  // The whole value must be a number, so "12px" fails at the "p". Writing !(f > 0) also turns away
  // NaN, and the upper bound turns away infinity.
  if (end == v.c_str() || *end != '\0' || !(f > 0) || f > 10000) return false;
  out = f;
  return true;
}

// Each kind of tag has its own stack or depth count, so tags of different kinds may overlap
// without nesting: closing b inside an open color ends the bold and leaves the colour in force.
struct Style {
  std::vector<Color> colors;
  std::vector<float> sizes;
  std::vector<int> links;
  int bold = 0;
  int italic = 0;
};

class Parser {
 public:
  explicit Parser(RichTextDocument& doc) : doc_(doc) {}

  void text(std::string_view s) {
    if (s.empty()) return;
    TextRun want = current();
    // open_ is tested first because back() on an empty run list would be undefined; it starts
    // false, so the first text makes a run.
    if (!open_ || !sameStyle(doc_.runs.back(), want)) {
      doc_.runs.push_back(want);
      open_ = true;
    }
    doc_.runs.back().text.append(s.data(), s.size());
    // Only the innermost open link collects the text, matching the link index of the run.
    if (want.link >= 0) doc_.links[static_cast<size_t>(want.link)].text.append(s.data(), s.size());
  }

  // True when the tag was understood (and so is not shown).
  bool tag(std::string_view inner) {
    bool closing = !inner.empty() && inner.front() == '/';
    if (closing) inner.remove_prefix(1);
    std::string_view name = inner, value;
    size_t eq = inner.find('=');
    if (eq != std::string_view::npos) {
      name = inner.substr(0, eq);
      value = inner.substr(eq + 1);
    }
    std::string n = lower(trim(name));
    if (closing) {
      if (!value.empty()) return false;
      // A closing tag with nothing open is dropped rather than shown.
      if (n == "color") pop(style_.colors);
      else if (n == "size") pop(style_.sizes);
      else if (n == "link") pop(style_.links);
      else if (n == "b") style_.bold = style_.bold > 0 ? style_.bold - 1 : 0;
      else if (n == "i") style_.italic = style_.italic > 0 ? style_.italic - 1 : 0;
      else return false;
      // Ends the current run even if the style comes out the same, which keeps runs from spanning
      // a tag: "a", an empty bold pair and "b" make two runs.
      open_ = false;
      return true;
    }
    // b, i and br take no value; with an "=" they fall through and are kept as text. br goes
    // through text(), so its newline joins the current run when one is open.
    if (n == "b" && eq == std::string_view::npos) ++style_.bold;
    else if (n == "i" && eq == std::string_view::npos) ++style_.italic;
    else if (n == "br" && eq == std::string_view::npos) { text("\n"); return true; }
    else if (n == "color") {
      Color c;
      if (!parseColor(value, c)) return false;
      style_.colors.push_back(c);
    } else if (n == "size") {
      float f;
      if (!parseSize(value, f)) return false;
      style_.sizes.push_back(f);
    } else if (n == "link") {
      if (eq == std::string_view::npos) return false;
      doc_.links.push_back({std::string(unquote(value)), {}});
      // Links are numbered in the order their tags open, and the index stays valid because links
      // are only ever appended.
      style_.links.push_back(static_cast<int>(doc_.links.size()) - 1);
    } else {
      return false;
    }
    open_ = false;
    return true;
  }

 private:
  template <typename T>
  static void pop(std::vector<T>& v) {
    if (!v.empty()) v.pop_back();
  }
  TextRun current() const {
    TextRun r;
    r.hasColor = !style_.colors.empty();
    if (r.hasColor) r.color = style_.colors.back();
    r.bold = style_.bold > 0;
    r.italic = style_.italic > 0;
    r.size = style_.sizes.empty() ? 0 : style_.sizes.back();
    r.link = style_.links.empty() ? -1 : style_.links.back();
    return r;
  }
  static bool sameStyle(const TextRun& a, const TextRun& b) {
    return a.hasColor == b.hasColor && (!a.hasColor || a.color == b.color) && a.bold == b.bold && a.italic == b.italic &&
           a.size == b.size && a.link == b.link;
  }

  RichTextDocument& doc_;
  Style style_;
  bool open_ = false;  // the last run may take more text of the same style
};

}  // namespace

RichTextDocument parseRichText(std::string_view markup, bool rich) {
  RichTextDocument doc;
  Parser p(doc);
  if (!rich) {
    p.text(markup);
    return doc;
  }
  size_t i = 0;
  while (i < markup.size()) {
    size_t lt = markup.find('<', i);
    if (lt == std::string_view::npos) {
      p.text(markup.substr(i));
      break;
    }
    p.text(markup.substr(i, lt - i));
    size_t gt = markup.find('>', lt + 1);
    size_t nextLt = markup.find('<', lt + 1);
    // Another "<" before the ">" means this one opens no tag. Only the one character is consumed,
    // so in "1 < 2 <b>x" the scan resumes after the first "<" and still finds the bold tag.
    if (gt == std::string_view::npos || (nextLt != std::string_view::npos && nextLt < gt)) {
      // Not a tag: the "<" is text.
      p.text(markup.substr(lt, 1));
      i = lt + 1;
      continue;
    }
    std::string_view inner = markup.substr(lt + 1, gt - lt - 1);
    if (!p.tag(inner)) p.text(markup.substr(lt, gt - lt + 1));
    i = gt + 1;
  }
  return doc;
}

}  // namespace engine
