/*
 * Turns numbers into text, fills in and cuts up strings, and converts between UTF-8 and code
 * points. The functions share no state and return new strings, so they can be called in any order.
 * Both toText() overloads go through shortest(), which tries growing precision until the text
 * reads back as the same value.
 */
#include "engine/core/Text.hpp"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
// For 12.5 the tries are "1e+01", "12" and "12.5", and the third reads back equal. The callers
// pass 9 digits for float and 17 for double, enough to tell any two values apart.
template <typename F>
std::string shortest(F v, int maxDigits) {
  // NaN differs even from itself, so the read-back test below could never succeed for it.
  if (v != v) return "NaN";
  if (v == static_cast<F>(1.0 / 0.0)) return "Infinity";
  if (v == -static_cast<F>(1.0 / 0.0)) return "-Infinity";
  char buf[64];
  for (int p = 1; p <= maxDigits; ++p) {
    std::snprintf(buf, sizeof buf, "%.*g", p, static_cast<double>(v));
    F back = static_cast<F>(std::strtod(buf, nullptr));
    if (back == v) break;
  }
  std::string s(buf);
  // Prefer plain notation for the moderate exponents the game prints.
  if (s.find('e') != std::string::npos) {
    // %g picks an exponent whenever the precision is too small for the size: 100 stops at "1e+02",
    // which reads back equal. Here it becomes "100" with no decimals, and 0.00005 gets five.
    double d = static_cast<double>(v);
    if (d != 0 && std::abs(d) >= 1e-5 && std::abs(d) < 1e15) {
      for (int decimals = 0; decimals <= 20; ++decimals) {
        std::snprintf(buf, sizeof buf, "%.*f", decimals, d);
        if (static_cast<F>(std::strtod(buf, nullptr)) == v) return buf;
      }
    }
  }
  // Negative zero prints as "-0", and the sign is dropped here.
  if (s == "-0") return "0";
  return s;
}
}  // namespace

std::string toText(float v) { return shortest<float>(v, 9); }
std::string toText(double v) { return shortest<double>(v, 17); }

std::string toFixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// A placeholder that is not a plain number, or has no matching argument, stays in the text as
// written. Inserted arguments are not searched for placeholders again.
std::string format(std::string_view fmt, const std::vector<std::string>& args) {
  std::string out;
  for (size_t i = 0; i < fmt.size(); ++i) {
    if (fmt[i] == '{') {
      size_t close = fmt.find('}', i);
      if (close != std::string_view::npos) {
        std::string_view inner = fmt.substr(i + 1, close - i - 1);
        bool digits = !inner.empty();
        size_t index = 0;
        for (char c : inner) {
          if (c < '0' || c > '9') { digits = false; break; }
          index = index * 10 + static_cast<size_t>(c - '0');
        }
        if (digits && index < args.size()) {
          out += args[index];
          i = close;
          continue;
        }
      }
    }
    // Only the brace itself is copied, so the search goes on right behind it: "{{0}" with "x"
    // gives "{x".
    out += fmt[i];
  }
  return out;
}

bool startsWith(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

bool endsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Empty pieces are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty piece.
std::vector<std::string> split(std::string_view s, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t pos = s.find(sep, start);
    out.emplace_back(s.substr(start, pos == std::string_view::npos ? std::string_view::npos : pos - start));
    if (pos == std::string_view::npos) break;
    start = pos + 1;
  }
  return out;
}

std::string replaceAll(std::string s, std::string_view from, std::string_view to) {
  // An empty pattern matches at every position, so the loop would not end.
  if (from.empty()) return s;
  size_t pos = 0;
  while ((pos = s.find(from, pos)) != std::string::npos) {
    s.replace(pos, from.size(), to);
    // Steps over the inserted text, so replacing "a" with "aa" ends too.
    pos += to.size();
  }
  return s;
}

std::u32string utf8Decode(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp;
    int extra;
    if (c < 0x80) { cp = c; extra = 0; }
    else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
    else { out.push_back(0xFFFD); ++i; continue; }
    // i + extra is the index of the sequence's last byte; the loop below would read past the end
    // without this test.
    if (i + static_cast<size_t>(extra) >= s.size()) {  // truncated sequence
      out.push_back(0xFFFD);
      break;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cc & 0xC0) != 0x80) { ok = false; break; }
      // Each following byte adds six bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Only the lead byte is given up, so the byte that broke the sequence is decoded on its own:
    // C3 41 gives U+FFFD only if more text follows, and then "A".
    if (!ok) { out.push_back(0xFFFD); ++i; continue; }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

std::string utf8Encode(std::u32string_view s) {
  std::string out;
  for (char32_t cp : s) {
    if (cp < 0x80) out += static_cast<char>(cp);
    else if (cp < 0x800) {
      // The lead byte holds the top bits and the length mark, the others six bits each: 0xE9
      // becomes C3 A9.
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
  return out;
}

}  // namespace engine
