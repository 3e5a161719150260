// Text helpers with the number formats the game's log lines and screens use.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// Shortest text that reads back as the same float ("12.5", "0.1", "3").
std::string toText(float v);
std::string toText(double v);
// A float with a fixed number of decimals ("15.00").
std::string toFixed(double v, int decimals);

namespace detail {
inline void appendPiece(std::string& out, const std::string& s) { out += s; }
inline void appendPiece(std::string& out, std::string_view s) { out.append(s.data(), s.size()); }
inline void appendPiece(std::string& out, const char* s) { out += s; }
inline void appendPiece(std::string& out, char c) { out += c; }
inline void appendPiece(std::string& out, bool b) { out += b ? "True" : "False"; }
inline void appendPiece(std::string& out, float v) { out += toText(v); }
inline void appendPiece(std::string& out, double v) { out += toText(v); }
template <typename T>
  requires std::is_integral_v<T>
void appendPiece(std::string& out, T v) { out += std::to_string(v); }
template <typename T>
  requires std::is_enum_v<T>
void appendPiece(std::string& out, T v) { out += std::to_string(static_cast<long long>(v)); }
}  // namespace detail

// Concatenates text pieces: strings as they are, numbers in their shortest form.
template <typename... Args>
std::string str(const Args&... args) {
  std::string out;
  (detail::appendPiece(out, args), ...);
  return out;
}

// Replaces "{0}", "{1}", ... in a format with the given pieces.
std::string format(std::string_view fmt, const std::vector<std::string>& args);

bool startsWith(std::string_view s, std::string_view prefix);
bool endsWith(std::string_view s, std::string_view suffix);
std::vector<std::string> split(std::string_view s, char sep);
std::string replaceAll(std::string s, std::string_view from, std::string_view to);

// Decodes UTF-8 into code points; malformed bytes become U+FFFD.
std::u32string utf8Decode(std::string_view s);
std::string utf8Encode(std::u32string_view s);

}  // namespace engine
