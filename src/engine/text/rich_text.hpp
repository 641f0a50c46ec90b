#pragma once
// The few markup tags texts carry: <color=#RRGGBB[AA]> or <color=red> ... </color> (nested
// colours stack), and <b>, <i>, <size=..> with their closing tags, which are dropped. Any
// other "<...>" stays as text. Letters get the colour of the innermost open tag, or none.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/color.hpp"

namespace eng {

struct RichText {
    std::u32string plain;
    std::vector<std::optional<Color>> colors;  // one per letter of `plain`
    bool hasColors = false;
};

RichText parseRichText(std::string_view utf8);

}  // namespace eng
