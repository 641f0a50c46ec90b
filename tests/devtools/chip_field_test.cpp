/*
 * Feeds single lines of text to a parser and compares the kind, the amount and the chip name of
 * each result. A field that a kind does not use must stay 0 or empty.
 */
#include <gtest/gtest.h>

#include "devtools/panel/chip_field_request.hpp"

namespace {

using quorbel::qarn::devtools::ChipFieldRequest;
using Kind = ChipFieldRequest::Kind;

struct Case {
    const char* text;
    Kind kind;
    std::int32_t amount;
    const char* chip;
};

// A leading sign demands a whole 32-bit number, and digits alone mean a prop; if either fails to
// fit, nothing is asked for, not even a chip. The pocket form needs its colon right after the
// letter, so "P2:nail_01" is taken whole as a chip name. A second colon spoils the name and leaves
// a random chip.
TEST(ChipField, EachSyntaxAsksForItsRequestAndNothingElse) {
    const Case cases[] = {
        {"+100", Kind::ChangeCoinsAndArtifacts, 100, ""},
        {"-5", Kind::ChangeCoinsAndArtifacts, -5, ""},
        {"+abc", Kind::Nothing, 0, ""},  // a sign without a number
        {"-", Kind::Nothing, 0, ""},
        {"+5x", Kind::Nothing, 0, ""},
        {"+2147483648", Kind::Nothing, 0, ""},  // one past 32 bits
        {"-2147483648", Kind::ChangeCoinsAndArtifacts, INT32_MIN, ""},
        {"42", Kind::KickProp, 42, ""},
        {"99999999999", Kind::Nothing, 0, ""},  // a prop id beyond 32 bits is no chip either
        {"p", Kind::PocketRandomChip, 0, ""},
        {"P:", Kind::PocketRandomChip, 0, ""},
        {"p:nail_01:x", Kind::PocketRandomChip, 0, ""},
        {"P:nail_01", Kind::PocketChip, 0, "nail_01"},
        {"p:ropes_02", Kind::PocketChip, 0, "ropes_02"},
        {"pier_01", Kind::DropChip, 0, "pier_01"},
        {"P2:nail_01", Kind::DropChip, 0, "P2:nail_01"},
        {"", Kind::Nothing, 0, ""},
    };
    for (const auto& c : cases) {
        const auto r = ChipFieldRequest::parse(c.text);
        EXPECT_EQ(r.kind, c.kind) << c.text;
        EXPECT_EQ(r.amount, c.amount) << c.text;
        EXPECT_EQ(r.chipTextID, c.chip) << c.text;
    }
}

}  // namespace
