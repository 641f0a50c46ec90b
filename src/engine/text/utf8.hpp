#pragma once
// UTF-8 to code points and back. Malformed bytes decode to U+FFFD, one per bad byte, so a
// broken string still shows (and keeps its length predictable).

#include <string>
#include <string_view>
#include <vector>

namespace eng {

std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);
/// The byte length of `text` without its last code point (for backspace).
std::size_t utf8DropLast(std::string_view text);

}  // namespace eng
