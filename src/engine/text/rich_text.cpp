/*
 * Splits marked-up text into plain characters and a colour for each one. The text is decoded
 * first, so positions count code points and not bytes. Colour tags push and pop a stack whose top
 * colours the characters that follow, which lets them nest; size, bold and italic tags are removed
 * without effect.
 */
#include "engine/text/rich_text.hpp"

#include <map>

#include "engine/text/utf8.hpp"

namespace eng {
namespace {

// Names are matched in lower case only, and hex needs its '#'. No result means the colour is
// unknown.
std::optional<Color> colorNamed(std::string_view v) {
    static const std::map<std::string, Color, std::less<>> names{
        {"red", Color::hex(0xFF0000)},    {"green", Color::hex(0x00FF00)}, {"blue", Color::hex(0x0000FF)},
        {"white", Color::white()},        {"black", Color::black()},       {"yellow", Color::hex(0xFFFF00)},
        {"orange", Color::hex(0xFFA500)}, {"grey", Color::hex(0x808080)},  {"gray", Color::hex(0x808080)},
        {"purple", Color::hex(0xA020F0)}, {"cyan", Color::hex(0x00FFFF)},  {"magenta", Color::hex(0xFF00FF)},
    };
    // The size check keeps a lone quote from counting as both ends of a pair.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    Color c;
    if (v.starts_with('#') && Color::parse(v, c)) return c;
    if (auto it = names.find(v); it != names.end()) return it->second;
    return std::nullopt;
}

bool isDroppedTag(std::u32string_view tag) {
    return tag == U"b" || tag == U"/b" || tag == U"i" || tag == U"/i" || tag == U"/size" || tag.starts_with(U"size=");
}

}  // namespace

RichText parseRichText(std::string_view utf8) {
    const std::u32string in = decodeUtf8(utf8);
    RichText out;
    std::vector<Color> stack;
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] == U'<') {
            const auto close = in.find(U'>', i);
            if (close != std::u32string::npos) {
                const std::u32string_view tag(in.data() + i + 1, close - i - 1);
                if (tag.starts_with(U"color=")) {
                    // With an unknown colour the tag is not consumed and appears as ordinary text.
                    if (auto c = colorNamed(encodeUtf8(tag.substr(6)))) {
                        stack.push_back(*c);
                        out.hasColors = true;
                        // Lands on '>', and the loop's own step moves past it.
                        i = close;
                        continue;
                    }
                } else if (tag == U"/color") {
                    if (!stack.empty()) stack.pop_back();
                    i = close;
                    continue;
                } else if (isDroppedTag(tag)) {
                    i = close;
                    continue;
                }
            }
        }
        // Both lists grow together, so they match index for index: "a<color=red>b</color>" gives
        // "ab" with no colour, then red.
        out.plain.push_back(in[i]);
        out.colors.push_back(stack.empty() ? std::nullopt : std::optional<Color>(stack.back()));
    }
    return out;
}

}  // namespace eng
