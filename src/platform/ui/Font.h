#pragma once

#include "platform/render/Renderer2D.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Pellix::Engine::UI {

enum class FontStyle { Normal, Bold };

// Where text sits in its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Decodes UTF-8 into code points; a malformed byte becomes U+FFFD.
void DecodeUtf8(std::string_view text, std::vector<char32_t>& out);

struct Glyph {
    UvRect uv{};
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0; // box relative to the pen on the baseline, em units, y up
    float advance = 0;                    // em units
};

// One face of the interface font, its glyphs baked into the shared atlas.
struct FontFace {
    std::unordered_map<char32_t, Glyph> glyphs;
    float ascent = 0.93f, descent = -0.24f, lineGap = 0; // em units
    bool loaded = false;
    // The glyph of a code point; '?' for one the face lacks; nullptr when even that is missing.
    const Glyph* Find(char32_t c) const;
    float LineHeight() const { return ascent - descent + lineGap; }
};

// The interface font (DejaVu Sans regular and bold) baked once, on first use, with stb_truetype
// for Latin and Cyrillic: U+0020-U+007E, U+00A0-U+00FF, U+0400-U+045F, U+0490-U+0491 and « » – — … ₴ €. The same
// atlas holds a white block and a disc for plain and rounded boxes, so the whole interface draws
// from one texture. A missing font file gives a face without glyphs and one error line.
class FontAtlas {
public:
    static FontAtlas& Get();

    const FontFace& Face(FontStyle style) const { return style == FontStyle::Bold ? bold_ : regular_; }
    const std::shared_ptr<Texture>& AtlasTexture() const { return texture_; }
    // UV of an opaque white texel block (plain boxes).
    const UvRect& WhiteUv() const { return white_; }
    // UV of the disc's square (rounded corners take its quarters).
    const UvRect& DiscUv() const { return disc_; }

    static constexpr float BAKE_EM = 64; // pixels per em in the atlas

private:
    FontAtlas();
    FontFace regular_, bold_;
    std::shared_ptr<Texture> texture_;
    UvRect white_{}, disc_{};
};

struct GlyphQuad {
    float x0, y0, x1, y1; // local rectangle space, canvas units, y up
    UvRect uv;
};

struct TextLine {
    size_t firstQuad = 0, quadCount = 0;
    float width = 0;
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    std::vector<TextLine> lines;
    float width = 0;  // widest line, canvas units
    float height = 0; // lines x line height
};

struct TextSettings {
    FontStyle style = FontStyle::Normal;
    float fontSize = 48;       // canvas units per em
    float lineSpacing = 1;     // line height multiplier
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;          // break lines at the rectangle's width
};

// Lays text out in `area` (local space): lines break at "\n" and, when wrapping, before a word
// that would cross the right edge (a word longer than a line breaks between letters). Text that
// does not fit vertically overflows, aligned as asked.
void LayoutText(std::string_view utf8, const TextSettings& settings, const Rect& area, TextLayoutResult& out);
// Width of the text on one line (or of its widest "\n"-separated line), canvas units.
float MeasureTextWidth(std::string_view utf8, FontStyle style, float fontSize);

} // namespace Pellix::Engine::UI
