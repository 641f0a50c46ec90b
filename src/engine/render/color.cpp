/*
 * Turns hex colour text into float channels; on failure `out` keeps its old value.
 */
#include "engine/render/color.hpp"

#include <charconv>

namespace eng {

bool Color::parse(std::string_view text, Color& out) {
    if (text.starts_with('#')) text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    std::uint32_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 16);
    // Parsing stops at the first non-hex character, so "12345G" leaves `end` short and is refused.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = hex(v, text.size() == 8);
    return true;
}

}  // namespace eng
