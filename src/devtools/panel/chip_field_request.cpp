/*
 * Sorts a typed line into a request kind by trying the readings in a fixed order: a leading sign,
 * a bare number, a pocket tag and last a chip name. The first reading that fits returns, so this
 * order decides what a line means. Nothing is trimmed: a space before a number makes the line a
 * chip name.
 */
#include "devtools/panel/chip_field_request.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace quorbel::qarn::devtools {
namespace {

std::optional<std::int32_t> wholeInt32(std::string_view text) {
    // std::from_chars takes a minus but no plus, so the plus is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] =
        std::from_chars(text.data(), end, value);  // NOLINT(bugprone-suspicious-stringview-data-usage): bounded by end
    // Requiring ptr to reach the end refuses "12a"; 2147483648 is refused through ec as out of
    // range.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

bool isPocketTag(std::string_view part) { return part.size() == 1 && std::toupper(part.front()) == 'P'; }

}  // namespace

ChipFieldRequest ChipFieldRequest::parse(std::string_view text) {
    ChipFieldRequest r;
    if (text.empty()) return r;
    if (text.front() == '+' || text.front() == '-') {
        if (const auto n = wholeInt32(text)) {
            r.kind = Kind::ChangeCoinsAndArtifacts;
            r.amount = *n;
        }
        return r;
    }
    if (const auto n = wholeInt32(text)) {
        r.kind = Kind::KickProp;
        r.amount = *n;
        return r;
    }
    // A text of digits that is not a 32-bit number names no chip either.
    if (std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) return r;
    const auto colon = text.find(':');
    // Without a colon, substr takes the whole text, so "p" alone is a tag and "pot" is not.
    if (isPocketTag(text.substr(0, colon))) {
        const auto rest = colon == std::string_view::npos ? std::string_view{} : text.substr(colon + 1);
        // "P:wood" has one colon and names the chip "wood"; "P:" and "P:a:b" both ask for a random
        // chip.
        const bool twoParts = colon != std::string_view::npos && rest.find(':') == std::string_view::npos;
        if (twoParts && !rest.empty()) {
            r.kind = Kind::PocketChip;
            r.chipTextID = std::string(rest);
        } else {
            r.kind = Kind::PocketRandomChip;
        }
        return r;
    }
    r.kind = Kind::DropChip;
    r.chipTextID = std::string(text);
    return r;
}

}  // namespace quorbel::qarn::devtools
