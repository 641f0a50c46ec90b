/*
 * Checks the text engine from bytes to lines: UTF-8 conversion, wrapping and sizing, the glyph
 * atlas, and colour tags. Layout tests share a left- and top-aligned style and measure words with
 * the engine itself, then build boxes from those widths, so they don't depend on exact font
 * metrics. A layout is turned back into strings through its glyph ranges to see where the lines
 * broke. The y axis points up, so lower lines have smaller baselines.
 */
#include <gmock/gmock.h>

#include "engine/scene/props.hpp"
#include "engine/text/font.hpp"
#include "engine/text/fonts.hpp"
#include "engine/text/rich_text.hpp"
#include "engine/text/text_layout.hpp"
#include "engine/text/utf8.hpp"
#include "support/engine_fixture.hpp"

namespace {

class Text : public test::EngineTest {
protected:
    static eng::TextStyle style(float size = 40) {
        eng::TextStyle s;
        s.font = "Quicksand-Medium";
        s.size = size;
        s.align = eng::TextStyle::Align::Left;
        s.valign = eng::TextStyle::VAlign::Top;
        return s;
    }
    // A line is a range of glyph indices, from first up to but not including first + count.
    // Trailing spaces are dropped so that the space at a wrap does not matter to the comparison.
    static std::vector<std::string> lines(const eng::TextLayout& t) {
        std::vector<std::string> out;
        for (const auto& l : t.lines) {
            std::u32string s;
            for (std::size_t i = l.first; i < l.first + l.count; ++i) s += t.glyphs[i].c;
            while (!s.empty() && s.back() == U' ') s.pop_back();
            out.push_back(eng::encodeUtf8(s));
        }
        return out;
    }
    // With wrapping off and a box 100000 units wide nothing limits the line, so the extent is the
    // text's natural width.
    static float widthOf(const std::string& text, float size = 40) {
        auto s = style(size);
        s.wrap = false;
        return eng::layoutText(text, s, {{0, 0}, {1e5f, 1e5f}}).extent.x;
    }
};

TEST_F(Text, Utf8RoundTripsAndMarksBrokenBytes) {
    EXPECT_EQ(eng::decodeUtf8("añ€😀"), std::u32string(U"añ€😀"));
    EXPECT_EQ(eng::encodeUtf8(U"añ€😀"), "añ€😀");
    // The literal is split because a hex escape takes in every hex digit after it, and "b" is one.
    // The stray byte gives one replacement mark; the cut-off three-byte sequence gives two, one
    // for each byte left.
    EXPECT_EQ(eng::decodeUtf8("a\xff"
                              "b\xe2\x82"),
              std::u32string(U"a\uFFFDb\uFFFD\uFFFD"));
    // The euro sign takes three of the five bytes, so two bytes remain: the result is a byte
    // length, not a count of letters.
    EXPECT_EQ(eng::utf8DropLast("ab€"), 2u);
}

TEST_F(Text, WordsWrapInsideTheBoxAndLongWordsBreak) {
    const float word = widthOf("merge merge");
    const eng::Rect box{{0, 0}, {word + 1, 1000}};
    auto t = eng::layoutText("merge merge merge merge\nend", style(), box);
    EXPECT_THAT(lines(t), testing::ElementsAre("merge merge", "merge merge", "end"));
    for (const auto& l : t.lines) EXPECT_LE(l.width, box.size().x + 0.01f);
    EXPECT_LT(t.lines[1].baseline, t.lines[0].baseline) << "lines go down";
    EXPECT_NEAR(t.bounds.max.y, 1000, 0.01f) << "top aligned";

    // Ten letters in a box for about four need at least three lines. Letters differ in width, so
    // the exact number is left open.
    auto narrow = eng::layoutText("abcdefghij", style(), {{0, 0}, {widthOf("abcd") + 1, 1000}});
    EXPECT_GE(narrow.lines.size(), 3u) << "a word wider than the box breaks between letters";
    for (const auto& l : narrow.lines) EXPECT_LE(l.width, widthOf("abcd") + 1.01f);

    // A word a little too wide for its box (a longer translation) is drawn whole, smaller.
    const float tight = widthOf("abcdefghij") * 0.85f;
    // The box has 85% of the word's width, so a size near 34 instead of 40 lets it fit. The box
    // above, with room for four letters of ten, is too narrow for this and breaks the word
    // instead.
    auto whole = eng::layoutText("ab abcdefghij", style(), {{0, 0}, {tight, 1000}});
    EXPECT_THAT(lines(whole), testing::ElementsAre("ab", "abcdefghij"));
    EXPECT_LT(whole.size, style().size);
    for (const auto& l : whole.lines) EXPECT_LE(l.width, tight + 0.01f);

    auto centred = style();
    centred.align = eng::TextStyle::Align::Center;
    centred.valign = eng::TextStyle::VAlign::Middle;
    auto c = eng::layoutText("ok", centred, {{-100, -50}, {100, 50}});
    EXPECT_NEAR(c.bounds.center().x, 0, 0.01f);
    EXPECT_NEAR(c.bounds.center().y, 0, 0.01f);
}

TEST_F(Text, AutoSizePicksTheLargestSizeThatFits) {
    auto s = style();
    s.autoSize = true;
    s.minSize = 10;
    s.maxSize = 80;
    const eng::Rect box{{0, 0}, {300, 120}};
    auto t = eng::layoutText("Collect the reward before the timer ends", s, box);
    EXPECT_TRUE(t.fits);
    EXPECT_LE(t.extent.y, 120.01f);
    EXPECT_GT(t.size, 10);
    EXPECT_LT(t.size, 80);
    auto bigger = s;
    // Lays out the same text in the same box at a fixed size one above the chosen one. Since that
    // fails, the search stopped less than one unit below the largest size that fits.
    bigger.autoSize = false;
    bigger.size = t.size + 1;
    EXPECT_FALSE(eng::layoutText("Collect the reward before the timer ends", bigger, box).fits)
        << "one size up no longer fits";

    auto roomy = eng::layoutText("Hi", s, {{0, 0}, {1000, 1000}});
    EXPECT_EQ(roomy.size, 80) << "never above the maximum";
    auto cramped = eng::layoutText("A very long sentence that cannot fit", s, {{0, 0}, {20, 5}});
    EXPECT_EQ(cramped.size, 10) << "the minimum when nothing fits";
    EXPECT_FALSE(cramped.fits);

    // Wrapped, a long word is kept whole by a smaller size rather than broken across lines.
    auto wrapped = s;
    wrapped.wrap = true;
    const float word = widthOf("Werkbankdach", 40);
    // The box has 80% of the word's width at size 40, so the word fits whole up to a size of about
    // 32. Height is no limit here, so without the rule on whole words a larger, broken layout
    // would win.
    auto w = eng::layoutText("Werkbankdach flicken", wrapped, {{0, 0}, {word * 0.8f, 1000}});
    EXPECT_THAT(lines(w), testing::ElementsAre("Werkbankdach", "flicken"));
    EXPECT_LT(w.size, 40 * 0.8f + 0.5f);
}

TEST_F(Text, AMissingFontIsAContentErrorNamingIt) {
    EXPECT_TRUE(eng::fonts().exists("Comfortaa-Bold"));
    try {
        eng::fonts().get("NoSuchFont-Bold", 20);
        // Without this a lookup that returned normally would pass the test unnoticed.
        FAIL() << "expected an error";
    } catch (const eng::ContentError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("NoSuchFont-Bold"));
    }
}

TEST_F(Text, GlyphsArePackedIntoTheAtlasOnce) {
    auto& font = eng::fonts().get("Comfortaa-Bold", 32);
    const auto& a = font.glyph(U'A');
    ASSERT_TRUE(a.valid);
    EXPECT_GT(a.size.x, 5);
    EXPECT_GT(a.offset.y, a.size.y * 0.5f) << "a capital stands on the baseline";
    const auto& b = font.glyph(U'B');
    EXPECT_NE(a.atlasMin, b.atlasMin);
    // Compares addresses: a second request returns the same record, and adding B in between did
    // not move it.
    EXPECT_EQ(&font.glyph(U'A'), &a);
    EXPECT_FALSE(font.glyph(U' ').valid) << "a space has no ink";
}

TEST_F(Text, NewGlyphsGoIntoTheAtlasTextureInPlaceUntilItGrows) {
    auto& font = eng::fonts().get("Comfortaa-Bold", 48);
    font.glyph(U'A');
    const eng::Texture* texture = font.texture();
    ASSERT_NE(texture, nullptr);
    font.glyph(U'B');
    EXPECT_EQ(font.texture(), texture) << "one more glyph is copied into the texture there is";
    const glm::ivec2 first = font.atlasSize();
    // Asks for new characters until the atlas changes size. The limit of 400 ends the loop even if
    // it never grows, and the assertion after it then reports that.
    for (char32_t c = U'C'; font.atlasSize() == first && c < U'C' + 400; ++c) font.glyph(c);
    ASSERT_GT(font.atlasSize().y, first.y) << "enough glyphs fill the atlas";
    EXPECT_EQ(font.texture()->height(), font.atlasSize().y) << "a grown atlas is a texture of its new size";
}

TEST_F(Text, ColourTagsColourLettersAndOtherTagsStay) {
    const auto r =
        eng::parseRichText("<color=red>3</color>/<b>5</b> <color=#00000000>hid<color=blue>x</color>n</color> <u>");
    // The bold pair is removed while the lone "<u>" stays as text. Positions in the plain text are
    // 0 for "3", 1 for "/", 4 to 6 for "hid", 7 for "x", 8 for "n" and 10 for "<"; the colour
    // checks below use them.
    EXPECT_EQ(r.plain, std::u32string(U"3/5 hidxn <u>"));
    ASSERT_EQ(r.colors.size(), r.plain.size());
    EXPECT_EQ(r.colors[0], eng::Color::hex(0xFF0000));
    EXPECT_FALSE(r.colors[1].has_value());
    EXPECT_EQ(r.colors[4], eng::Color::clear()) << "a transparent colour hides letters but keeps their place";
    EXPECT_EQ(r.colors[7], eng::Color::hex(0x0000FF)) << "tags nest";
    EXPECT_EQ(r.colors[8], eng::Color::clear());
    EXPECT_FALSE(r.colors[10].has_value());
}

}  // namespace

namespace {

TEST_F(Text, TinyWorldSizesLayOutInProportion) {
    auto s = style(40);
    s.wrap = false;
    const float big = eng::layoutText("Harbour", s, {{0, 0}, {1e5f, 1e5f}}).extent.x;
    // A hundredth of the first size. Rounding it to a whole number would give 0 or 1, far outside
    // the 3% allowed.
    s.size = 0.4f;
    const float tiny = eng::layoutText("Harbour", s, {{0, 0}, {1e5f, 1e5f}}).extent.x;
    EXPECT_NEAR(tiny * 100, big, big * 0.03f);
}

}  // namespace
