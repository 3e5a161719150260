// Which URLs the game may hand to the operating system. Links in content are
// data, so only absolute web addresses pass: file:, javascript:, custom
// schemes, relative paths and anything with spaces or control characters are
// refused before they reach the OS.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// True for "http://host..." and "https://host..." (scheme in any case) with a
// non-empty host and no whitespace or control characters. Otherwise false,
// with the reason in `why` when given.
bool isWebUrl(std::string_view url, std::string* why = nullptr);

}  // namespace engine
