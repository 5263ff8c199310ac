/*
 * Follows text from bytes to pixels: UTF-8 is decoded to code points, the font atlas supplies a
 * glyph for each, measuring and layout turn them into line widths and quads, and the Text widget
 * adds its effects in the draw list. Expected widths come from MeasureTextWidth and not from fixed
 * numbers, so the layout tests do not depend on the font's exact metrics.
 */
#include "UITestSupport.h"

using namespace Pellix::Engine;
using namespace Pellix::Engine::UI;

TEST(FontAtlasTest, LatinCyrillicAndTheSignsAreBaked) {
    const FontAtlas& atlas = FontAtlas::Get();
    ASSERT_TRUE(atlas.Face(FontStyle::Normal).loaded);
    ASSERT_TRUE(atlas.Face(FontStyle::Bold).loaded);
    const char32_t wanted[] = {U'A', U'z', U'0', U'é', U'Ж', U'ї', U'є', U'Ґ', U'ґ', U'«', U'»', U'–', U'—', U'…', U'₴', U'€'};
    for (FontStyle style : {FontStyle::Normal, FontStyle::Bold}) {
        for (char32_t c : wanted) {
            const auto& glyphs = atlas.Face(style).glyphs;
            auto it = glyphs.find(c);
            ASSERT_NE(it, glyphs.end()) << static_cast<uint32_t>(c);
            EXPECT_GT(it->second.advance, 0) << static_cast<uint32_t>(c);
            EXPECT_GT(it->second.uv.u1, it->second.uv.u0) << static_cast<uint32_t>(c);
        }
    }
    // Glyph pixels are really in the atlas: the alpha under 'Ж' is not all zero.
    const Glyph& zhe = atlas.Face(FontStyle::Normal).glyphs.at(U'Ж');
    const auto& tex = *atlas.AtlasTexture();
    int lit = 0;
    // The glyph's uv rectangle is scaled to pixel rows and columns. Pixels are stored row by row
    // and alpha is the last channel, hence the offset Channels() - 1; only values above 128 count
    // as lit.
    for (int y = static_cast<int>(zhe.uv.v0 * tex.Height()); y < static_cast<int>(zhe.uv.v1 * tex.Height()); ++y)
        for (int x = static_cast<int>(zhe.uv.u0 * tex.Width()); x < static_cast<int>(zhe.uv.u1 * tex.Width()); ++x)
            lit += tex.Pixels()[(static_cast<size_t>(y) * tex.Width() + x) * tex.Channels() + tex.Channels() - 1] > 128;
    EXPECT_GT(lit, 50);
}

TEST(FontAtlasTest, MalformedUtf8BecomesReplacementCharacters) {
    std::vector<char32_t> cps;
    // D0 96 is a whole two-byte sequence, 0x10 << 6 | 0x16 = U+0416. FF can never start a
    // character and gives one replacement. E2 82 is a three-byte sequence cut short, and its two
    // bytes together give one more.
    DecodeUtf8("a\xD0\x96\xFF\xE2\x82", cps);
    EXPECT_EQ(cps, (std::vector<char32_t>{U'a', U'Ж', 0xFFFD, 0xFFFD}));
    // The same vector is passed again and must end up with only the new text, so decoding replaces
    // the old contents.
    DecodeUtf8("\xE2\x82\xB4", cps);
    EXPECT_EQ(cps, std::vector<char32_t>{U'₴'});
}

TEST(TextLayoutTest, WidthGrowsWithTheTextAndBoldIsWider) {
    const float one = MeasureTextWidth("1", FontStyle::Normal, 50);
    const float many = MeasureTextWidth("1234567", FontStyle::Normal, 50);
    EXPECT_GT(one, 0);
    EXPECT_GT(many, 6 * one);
    // Twice the font size gives twice the width within 0.01, so widths are not rounded to whole
    // units.
    EXPECT_NEAR(MeasureTextWidth("1234567", FontStyle::Normal, 100), 2 * many, 0.01f);
    EXPECT_GT(MeasureTextWidth("Рекорд", FontStyle::Bold, 50), MeasureTextWidth("Рекорд", FontStyle::Normal, 50));
    // The widest line counts; trailing spaces do not.
    EXPECT_NEAR(MeasureTextWidth("1\n1234567", FontStyle::Normal, 50), many, 0.01f);
    EXPECT_NEAR(MeasureTextWidth("1234567   ", FontStyle::Normal, 50), many, 0.01f);
}

TEST(TextLayoutTest, LinesBreakAtWordsNewlinesAndInsideLongWords) {
    TextSettings s;
    s.fontSize = 40;
    const float word = MeasureTextWidth("Рекорд", FontStyle::Normal, 40);
    // The width of a space is taken from between two words, because trailing spaces are not
    // measured.
    const float space = MeasureTextWidth("Рекорд Рекорд", FontStyle::Normal, 40) - 2 * word;
    TextLayoutResult r;
    // The extra 1 in the widths keeps rounding from forcing a break. An empty line between two
    // newlines counts as a line. At 0.55 of its width the long word fits in two pieces; below half
    // it would need three lines.
    struct Case {
        const char* text;
        float width;
        size_t lines;
    } cases[] = {
        {"Рекорд Рекорд Рекорд", 3 * word + 2 * space + 1, 1},
        {"Рекорд Рекорд Рекорд", 2 * word + space + 1, 2},
        {"Рекорд Рекорд Рекорд", word + 1, 3},
        {"Рекорд\nРекорд", 1000, 2},
        {"Рекорд\n\nРекорд", 1000, 3},
        {"Рекорд", word * 0.55f, 2}, // a word longer than the line breaks between letters
    };
    for (const Case& k : cases) {
        LayoutText(k.text, s, Rect{0, 0, k.width, 500}, r);
        EXPECT_EQ(r.lines.size(), k.lines) << k.text << " in " << k.width;
        for (const TextLine& line : r.lines) EXPECT_LE(line.width, k.width + 0.01f) << k.text;
    }
    // Without wrapping one line stays one line.
    s.wrap = false;
    LayoutText("Рекорд Рекорд Рекорд", s, Rect{0, 0, word, 500}, r);
    EXPECT_EQ(r.lines.size(), 1u);
}

TEST(TextLayoutTest, AlignmentPlacesLinesInTheRectangle) {
    TextSettings s;
    s.fontSize = 40;
    s.wrap = false;
    const Rect area{-500, -100, 1000, 200};
    TextLayoutResult r;
    const float w = MeasureTextWidth("Ok", FontStyle::Normal, 40);
    struct Case {
        TextAnchor align;
        float lineLeft;
    } cases[] = {{TextAnchor::UpperLeft, -500}, {TextAnchor::MiddleCenter, -w / 2}, {TextAnchor::LowerRight, 500 - w}};
    float tops[3];
    int i = 0;
    for (const Case& k : cases) {
        LayoutText("Ok", s, area, r);
        s.alignment = k.align;
        LayoutText("Ok", s, area, r);
        // One result object serves all the layouts, so exactly two quads also shows that a layout
        // replaces the one before.
        ASSERT_EQ(r.quads.size(), 2u);
        // The first glyph's box starts near the pen (its left bearing is small).
        EXPECT_NEAR(r.quads[0].x0, k.lineLeft, 6.0f) << static_cast<int>(k.align);
        tops[i++] = r.quads[0].y1;
    }
    // y grows upwards in the rectangle, so the upper alignment has the largest top edge.
    EXPECT_GT(tops[0], tops[1]);
    EXPECT_GT(tops[1], tops[2]);
    EXPECT_LE(tops[0], 100.0f);
    EXPECT_GE(r.quads[0].y0, -100.0f - 0.01f);
}

TEST_F(UITest, TextDrawsItsGlyphsWithOutlineAndShadow) {
    GameObject* go = Box("Score", {0.5f, 0.5f}, {600, 100});
    auto* text = go->AddComponent<Text>("Счёт 17", 60);
    UIDrawList list;
    BuildDrawList(list);
    const size_t plain = list.quads.size();
    EXPECT_EQ(plain, 6u); // the space draws nothing
    text->outline = true;
    text->shadow = true;
    BuildDrawList(list);
    // Six letters times ten copies make 60 quads. They are listed back to front: the translucent
    // shadow comes first and the opaque letters last, so that the letters are drawn over their
    // effects.
    EXPECT_EQ(list.quads.size(), plain * 10); // shadow, eight outline copies, the letters
    EXPECT_EQ(list.quads.back().color.a, 1.0f);
    EXPECT_LT(list.quads.front().color.a, 1.0f);
}
