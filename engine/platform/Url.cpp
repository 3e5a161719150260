/*
 * Decides whether a string is an absolute http or https address with a host. It works from left to
 * right, narrowing the text to scheme, authority and host, and stops at the first rule that fails,
 * leaving that reason in `why`.
 */
#include "engine/platform/Url.hpp"

#include <cctype>

namespace engine {

namespace {
bool fail(std::string* why, const char* reason) {
  if (why) *why = reason;
  return false;
}
}  // namespace

bool isWebUrl(std::string_view url, std::string* why) {
  if (url.empty()) return fail(why, "the address is empty");
  for (char ch : url) {
    // Through a signed char, bytes of 0x80 and above would be negative and count as control
    // characters.
    unsigned char c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c == 0x7F) return fail(why, "the address holds a space or a control character");
  }
  size_t colon = url.find(':');
  if (colon == std::string_view::npos) return fail(why, "the address has no scheme");
  std::string scheme;
  for (char c : url.substr(0, colon)) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (scheme != "http" && scheme != "https") return fail(why, "only http and https addresses are opened");
  std::string_view rest = url.substr(colon + 1);
  if (rest.substr(0, 2) != "//") return fail(why, "the address has no host");
  std::string_view authority = rest.substr(2);
  // The authority is cut off before '@' is looked for, so an '@' in a path or query cannot move
  // the host.
  size_t end = authority.find_first_of("/?#\\");
  authority = authority.substr(0, end);
  size_t at = authority.rfind('@');
  if (at != std::string_view::npos) authority = authority.substr(at + 1);
  std::string_view host = authority;
  if (!host.empty() && host.front() == '[') {
    size_t close = host.find(']');
    if (close == std::string_view::npos) return fail(why, "the address has a broken host");
    host = host.substr(1, close - 1);
  } else {
    size_t portColon = host.find(':');
    host = host.substr(0, portColon);
  }
  if (host.empty()) return fail(why, "the address has no host");
  return true;
}

}  // namespace engine
