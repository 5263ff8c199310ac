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

// A glyph's rim baked into the atlas: its coverage moved `reach` atlas pixels in eight directions
// (the four sides and the four diagonals), the eight copies laid over each other at one opacity,
// as one picture. Drawn once under the glyph, it gives what eight offset copies of the glyph would.
struct GlyphRim {
    UvRect uv{};
    float margin = 0; // atlas pixels the rim's picture reaches beyond the glyph's on every side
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
// atlas holds a white block and a disc for plain and rounded boxes, and the rims of outlined text
// (baked on first use), so the whole interface draws from one texture. The atlas is as tall as
// its glyphs need. A missing font file gives a face without glyphs and one error line.
class FontAtlas {
public:
    static FontAtlas& Get();

    const FontFace& Face(FontStyle style) const { return style == FontStyle::Bold ? bold_ : regular_; }
    const std::shared_ptr<Texture>& AtlasTexture() const { return texture_; }
    // UV of an opaque white texel block (plain boxes).
    const UvRect& WhiteUv() const { return white_; }
    // UV of the disc's square (rounded corners take its quarters).
    const UvRect& DiscUv() const { return disc_; }
    // The rim of the glyph whose atlas part is `glyph`, its copies moved `reach` atlas pixels and
    // each of opacity `alpha` (to 1/255), baked on first use; nullptr when the rims' room is full
    // for this frame (it is emptied at the next, NewFrame) or the glyph is not the atlas's.
    const GlyphRim* Rim(const UvRect& glyph, float reach, float alpha);
    // Called before each frame's interface is gathered: a full rims' room is emptied here, where
    // no quad of the frame points into it yet.
    void NewFrame();
    // Rims baked since start (tests and measurements).
    size_t RimsBaked() const { return rimsBaked_; }

    static constexpr float BAKE_EM = 64; // pixels per em in the atlas

private:
    FontAtlas();
    // Finds room for a w x h block among the rims (shelves of blocks); false when there is none.
    bool PlaceRim(int w, int h, int& x, int& y);

    FontFace regular_, bold_;
    std::shared_ptr<Texture> texture_;
    UvRect white_{}, disc_{};
    int stripTop_ = 0; // first row of the white block and disc's strip
    int rimTop_ = 0;   // the rims' room: right of the disc in the strip, then every row below it
    struct Shelf {
        int y, height, x;
    };
    std::vector<Shelf> shelves_;
    int shelvesEnd_ = 0; // first row below the last shelf
    bool rimsFull_ = false;
    std::unordered_map<uint64_t, GlyphRim> rims_;
    std::vector<uint8_t> rimPixels_; // scratch for one bake
    size_t rimsBaked_ = 0;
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
