#pragma once
// What a line typed into the panel's chip field asks for. Parsing never touches the game:
// "+N"/"-N" changes coins and artifacts by N, a bare number taps that prop, "p", "p:" or
// "P:<chip>" fill the pocket, any other text drops a chip of that type. A number that does
// not fit 32 bits, or a sign without a number, asks for nothing.

#include <cstdint>
#include <string>
#include <string_view>

namespace quorbel::qarn::devtools {

struct ChipFieldRequest {
    enum class Kind { Nothing, ChangeCoinsAndArtifacts, KickProp, PocketChip, PocketRandomChip, DropChip };
    Kind kind = Kind::Nothing;
    std::int32_t amount = 0;  // coins and artifacts, or the prop id
    std::string chipTextID;

    static ChipFieldRequest parse(std::string_view text);
};

}  // namespace quorbel::qarn::devtools
