#include "platform/ui/Font.h"

#include "platform/core/Log.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <fstream>
#include <iterator>
#include <thread>

namespace Pellix::Engine::UI {
namespace {

constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kAtlasWidth = 2048;
constexpr int kPackHeight = 1024;  // glyph area; below it a strip with the white block and the disc
// Two pixels above the disc, its 128 and two below make 132.
constexpr int kStrip = 132;
constexpr int kDisc = 128;          // disc diameter in pixels

struct Range {
    char32_t first;
    int count;
};
// Latin, Latin-1 supplement, Cyrillic (with the Ukrainian Ґ ґ), then the few signs the texts use.
const Range kRanges[] = {{0x20, 0x7F - 0x20}, {0xA0, 0x100 - 0xA0}, {0x400, 0x460 - 0x400}, {0x490, 2}, {0x2013, 2},
                         {0x2026, 1}, {0x20AC, 1}, {0x20B4, 1}, {0x2212, 1}, {0xFFFD, 1}};

std::vector<unsigned char> ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One face on its way into the atlas: its glyph rectangles are placed first (in a fixed order,
// so the atlas is the same every time), then its glyphs are drawn into them, which is the slow
// part and runs beside the other face's (the rectangles never overlap).
struct FaceBake {
    const char* path = nullptr;
    FontFace* face = nullptr;
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    std::vector<std::vector<int>> codepoints; // per range: those the font has (space always)
    std::vector<std::vector<stbtt_packedchar>> chars;
    std::vector<stbtt_pack_range> ranges;
    std::vector<stbrp_rect> rects;
    bool ok = false;
};

// Reads the font and places its glyph rectangles in the atlas.
void Place(stbtt_pack_context& pack, FaceBake& bake) {
    bake.data = ReadFile(bake.path);
    bake.info.userdata = nullptr;
    if (bake.data.empty() || !stbtt_InitFont(&bake.info, bake.data.data(), stbtt_GetFontOffsetForIndex(bake.data.data(), 0))) {
        Log::Error("UI", std::string("Can't load the interface font ") + bake.path);
        return;
    }
    // Only the characters the font has are drawn into the atlas (a font cut down to the game's
    // texts, as the web build ships, has far fewer than the ranges).
    bake.codepoints.clear();
    bake.chars.clear();
    for (const Range& r : kRanges) {
        std::vector<int>& present = bake.codepoints.emplace_back();
        for (int k = 0; k < r.count; ++k) {
            const int cp = static_cast<int>(r.first) + k;
            if (cp == 0x20 || stbtt_FindGlyphIndex(&bake.info, cp) != 0) present.push_back(cp);
        }
        bake.chars.emplace_back(present.size()); // all zero: not packed yet
    }
    int glyphs = 0;
    for (size_t i = 0; i < std::size(kRanges); ++i) {
        if (bake.codepoints[i].empty()) continue;
        stbtt_pack_range pr{};
        pr.font_size = STBTT_POINT_SIZE(FontAtlas::BAKE_EM);
        pr.array_of_unicode_codepoints = bake.codepoints[i].data();
        pr.num_chars = static_cast<int>(bake.codepoints[i].size());
        pr.chardata_for_range = bake.chars[i].data();
        bake.ranges.push_back(pr);
        glyphs += pr.num_chars;
    }
    bake.rects.assign(static_cast<size_t>(glyphs), stbrp_rect{});
    const int n = stbtt_PackFontRangesGatherRects(&pack, &bake.info, bake.ranges.data(), static_cast<int>(bake.ranges.size()),
                                                  bake.rects.data());
    stbtt_PackFontRangesPackRects(&pack, bake.rects.data(), n);
    bake.ok = true;
}

// Draws the placed glyphs (any thread: `pack` is this call's own copy of the context) and fills
// the face's table.
void Render(stbtt_pack_context pack, FaceBake& bake) {
    if (!bake.ok) return;
    if (!stbtt_PackFontRangesRenderIntoRects(&pack, &bake.info, bake.ranges.data(), static_cast<int>(bake.ranges.size()),
                                             bake.rects.data())) {
        Log::Error("UI", std::string("Some glyphs of ") + bake.path + " did not fit the atlas");
    }
    FontFace& face = *bake.face;
    const float emScale = stbtt_ScaleForMappingEmToPixels(&bake.info, FontAtlas::BAKE_EM);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&bake.info, &ascent, &descent, &gap);
    const float toEm = emScale / FontAtlas::BAKE_EM;
    face.ascent = static_cast<float>(ascent) * toEm;
    face.descent = static_cast<float>(descent) * toEm;
    face.lineGap = static_cast<float>(gap) * toEm;
    const float invW = 1.0f / kAtlasWidth, invH = 1.0f / (kPackHeight + kStrip);
    for (size_t i = 0; i < std::size(kRanges); ++i) {
        for (size_t k = 0; k < bake.codepoints[i].size(); ++k) {
            const stbtt_packedchar& pc = bake.chars[i][k];
            const auto cp = static_cast<char32_t>(bake.codepoints[i][k]);
            Glyph g;
            g.uv = UvRect{pc.x0 * invW, pc.y0 * invH, pc.x1 * invW, pc.y1 * invH};
            const float e = 1.0f / FontAtlas::BAKE_EM;
            g.x0 = pc.xoff * e;
            g.x1 = pc.xoff2 * e;
            g.y0 = -pc.yoff2 * e; // stb measures y downwards
            g.y1 = -pc.yoff * e;
            g.advance = pc.xadvance * e;
            face.glyphs.emplace(cp, g);
        }
    }
    face.loaded = true;
}

} // namespace

// Replaces the contents of out with the code points of s. The lead byte gives the number of
// continuation bytes, each adding six bits: D0 96 starts as 0x10 and becomes 0x416.
void DecodeUtf8(std::string_view s, std::vector<char32_t>& out) {
    out.clear();
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80) { cp = b; }
        else if ((b & 0xE0) == 0xC0) { cp = b & 0x1F; extra = 1; }
        else if ((b & 0xF0) == 0xE0) { cp = b & 0x0F; extra = 2; }
        else if ((b & 0xF8) == 0xF0) { cp = b & 0x07; extra = 3; }
        else { out.push_back(0xFFFD); ++i; continue; }
        // A broken sequence (its lead byte and the continuation bytes that did follow) is one U+FFFD.
        int good = 0;
        for (int k = 1; k <= extra; ++k) {
            if (i + static_cast<size_t>(k) >= s.size()) break;
            const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80) break;
            cp = (cp << 6) | (c & 0x3F);
            ++good;
        }
        if (good < extra) {
            out.push_back(0xFFFD);
            // Skips only the bytes that belonged together. In E2 82 41 the first two become one
            // U+FFFD and 41 is then read as the letter A.
            i += static_cast<size_t>(good) + 1;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
}

const Glyph* FontFace::Find(char32_t c) const {
    auto it = glyphs.find(c);
    if (it != glyphs.end()) return &it->second;
    if (loaded && c != U'\n' && c != U'\r' && c != U'\t') {
        // Once per character, so a text that shows a stand-in is seen in the log.
        static std::set<char32_t> reported;
        if (reported.insert(c).second) {
            char hex[16];
            std::snprintf(hex, sizeof(hex), "U+%04X", static_cast<unsigned>(c));
            Log::Warning("UI", std::string("the interface font has no glyph for ") + hex + "; it is drawn as '?'");
        }
    }
    it = glyphs.find(U'?');
    return it != glyphs.end() ? &it->second : nullptr;
}

FontAtlas& FontAtlas::Get() {
    static FontAtlas atlas;
    return atlas;
}

FontAtlas::FontAtlas() {
    const int height = kPackHeight + kStrip;
    std::vector<unsigned char> alpha(static_cast<size_t>(kAtlasWidth) * height, 0);
    stbtt_pack_context pack;
    // stb is told only about the glyph area, so it can't place anything in the strip. One pixel of
    // padding keeps neighbouring glyphs apart when the texture is filtered.
    if (stbtt_PackBegin(&pack, alpha.data(), kAtlasWidth, kPackHeight, kAtlasWidth, 1, nullptr)) {
        stbtt_PackSetOversampling(&pack, 1, 1);
        FaceBake regular, bold;
        regular.path = kRegularPath;
        regular.face = &regular_;
        bold.path = kBoldPath;
        bold.face = &bold_;
        // Placement changes the shared packing state, so both faces go through it in turn before
        // any drawing starts.
        Place(pack, regular);
        Place(pack, bold);
#ifdef __EMSCRIPTEN__
        // The web build has no threads: one face after the other.
        Render(pack, bold);
        Render(pack, regular);
#else
        std::thread second([&] { Render(pack, bold); });
        Render(pack, regular);
        // Must come before PackEnd and the end of this block: the thread uses the packing context
        // and the bake records, which live here.
        second.join();
#endif
        stbtt_PackEnd(&pack);
    }
    // The strip: a 4x4 white block at (2, top + 2) and an antialiased disc beside it.
    const int top = kPackHeight;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) alpha[static_cast<size_t>(top + 2 + y) * kAtlasWidth + static_cast<size_t>(2 + x)] = 255;
    const int dx0 = 8, dy0 = top + 2;
    const float r = kDisc * 0.5f;
    for (int y = 0; y < kDisc; ++y) {
        for (int x = 0; x < kDisc; ++x) {
            const float d = std::sqrt((x + 0.5f - r) * (x + 0.5f - r) + (y + 0.5f - r) * (y + 0.5f - r));
            // Coverage falls from 1 to 0 over one pixel around the radius of 64: a distance of
            // 63.5 gives 1, 64 gives 0.5 and 64.5 gives 0.
            const float cover = Mathf::Clamp01(r - d + 0.5f);
            alpha[static_cast<size_t>(dy0 + y) * kAtlasWidth + static_cast<size_t>(dx0 + x)] = static_cast<unsigned char>(cover * 255.0f + 0.5f);
        }
    }
    const float invW = 1.0f / kAtlasWidth, invH = 1.0f / height;
    // Covers only the inner 2x2 pixels of the block, so filtering at the edge reads white and not
    // the empty pixels around it.
    white_ = UvRect{3 * invW, (top + 3) * invH, 5 * invW, (top + 5) * invH};
    disc_ = UvRect{dx0 * invW, dy0 * invH, (dx0 + kDisc) * invW, (dy0 + kDisc) * invH};
    texture_ = Texture::CreateMask(kAtlasWidth, height, std::move(alpha));
}

namespace {

struct Word {
    size_t begin, end; // code point indices
};

float Advance(const FontFace& face, char32_t c) {
    const Glyph* g = face.Find(c);
    return g ? g->advance : 0.0f;
}

} // namespace

// Works in three steps: break the text into ranges of code points, trim their trailing spaces,
// then place the glyphs line by line with y pointing up. The result is cleared first, so one
// object can be reused.
void LayoutText(std::string_view utf8, const TextSettings& st, const Rect& area, TextLayoutResult& out) {
    out.quads.clear();
    out.lines.clear();
    out.width = out.height = 0;
    const FontFace& face = FontAtlas::Get().Face(st.style);
    thread_local std::vector<char32_t> cps;
    DecodeUtf8(utf8, cps);
    const float size = st.fontSize;
    // An infinite width makes the wrapping test below fail for every character, leaving just the
    // newlines as breaks.
    const float maxWidth = st.wrap ? area.width : INFINITY;

    // Break into lines: each line is a range of code points (without the breaking space/newline).
    struct LineRange {
        size_t begin, end;
        float width;
    };
    thread_local std::vector<LineRange> lines;
    lines.clear();
    size_t lineBegin = 0;
    float lineWidth = 0;
    size_t lastSpace = SIZE_MAX;
    float widthAtSpace = 0;
    // Runs one step past the end to close the last line. Empty text therefore gives one empty line
    // with a full line height, and a final newline adds another.
    for (size_t i = 0; i <= cps.size(); ++i) {
        if (i == cps.size() || cps[i] == U'\n') {
            lines.push_back({lineBegin, i, lineWidth});
            lineBegin = i + 1;
            lineWidth = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        const char32_t c = cps[i];
        const float adv = Advance(face, c) * size;
        // A space never starts a new line itself; it may hang over the edge and is remembered as
        // the place to break.
        if (c == U' ') {
            lastSpace = i;
            widthAtSpace = lineWidth;
            lineWidth += adv;
            continue;
        }
        // The second condition keeps at least one character on a line, so an area narrower than a
        // glyph can't produce empty lines without end.
        if (lineWidth + adv > maxWidth && i > lineBegin) {
            if (lastSpace != SIZE_MAX && lastSpace > lineBegin) {
                // Break at the last space: the word moves down.
                lines.push_back({lineBegin, lastSpace, widthAtSpace});
                lineBegin = lastSpace + 1;
                lineWidth = 0;
                // Measures the part of the word already passed. At width 100 with letters of 20
                // and a space of 10, "aaa bbb" overflows at the second b (110): the first line
                // closes at 60 and the new one starts with 20 before this b is added.
                for (size_t k = lineBegin; k < i; ++k) lineWidth += Advance(face, cps[k]) * size;
            } else {
                lines.push_back({lineBegin, i, lineWidth});
                lineBegin = i;
                lineWidth = 0;
            }
            // The remembered space lies on the finished line and must not be used again.
            lastSpace = SIZE_MAX;
        }
        lineWidth += adv;
    }
    // Trailing spaces do not count for alignment.
    for (LineRange& l : lines) {
        while (l.end > l.begin && cps[l.end - 1] == U' ') {
            l.width -= Advance(face, U' ') * size;
            --l.end;
        }
    }

    const float lineHeight = face.LineHeight() * size * st.lineSpacing;
    out.height = lineHeight * static_cast<float>(lines.size());
    // The anchors count row by row, three to a row: value 5 is column 2 and row 1, right-aligned
    // at middle height.
    const int col = static_cast<int>(st.alignment) % 3;
    const int row = static_cast<int>(st.alignment) / 3;
    float top = area.YMax();
    // Centres the block: in an area from 0 to 100, text 40 high starts at 70 and ends at 30.
    if (row == 1) top = area.y + (area.height + out.height) * 0.5f;
    else if (row == 2) top = area.y + out.height;
    for (size_t li = 0; li < lines.size(); ++li) {
        const LineRange& l = lines[li];
        out.width = std::max(out.width, l.width);
        float pen = area.x;
        if (col == 1) pen = area.x + (area.width - l.width) * 0.5f;
        else if (col == 2) pen = area.XMax() - l.width;
        // The extra line spacing is split evenly above and below the line. With spacing 1.5 and a
        // line height of 1.2 em, 0.3 em goes above the ascent.
        const float baseline = top - lineHeight * static_cast<float>(li) - (face.ascent + (st.lineSpacing - 1) * face.LineHeight() * 0.5f) * size;
        TextLine line{out.quads.size(), 0, l.width};
        for (size_t i = l.begin; i < l.end; ++i) {
            const Glyph* g = face.Find(cps[i]);
            if (!g) continue;
            // Glyphs without a box get no quad but still move the pen, so a line can hold fewer
            // quads than characters.
            if (g->x1 > g->x0 && cps[i] != U' ') {
                out.quads.push_back(GlyphQuad{pen + g->x0 * size, baseline + g->y0 * size, pen + g->x1 * size,
                                              baseline + g->y1 * size, g->uv});
            }
            pen += g->advance * size;
        }
        line.quadCount = out.quads.size() - line.firstQuad;
        out.lines.push_back(line);
    }
}

// Gives the width of the widest line, broken at newlines only. Spaces are held back until another
// character follows, so leading and inner ones count and trailing ones don't.
float MeasureTextWidth(std::string_view utf8, FontStyle style, float fontSize) {
    const FontFace& face = FontAtlas::Get().Face(style);
    thread_local std::vector<char32_t> cps;
    DecodeUtf8(utf8, cps);
    float best = 0, w = 0, spaces = 0;
    for (char32_t c : cps) {
        if (c == U'\n') {
            best = std::max(best, w);
            w = spaces = 0;
            continue;
        }
        const float adv = Advance(face, c) * fontSize;
        if (c == U' ') {
            spaces += adv;
        } else {
            w += spaces + adv;
            spaces = 0;
        }
    }
    // The last line has no newline to record it, so it is compared here.
    return std::max(best, w);
}

} // namespace Pellix::Engine::UI
