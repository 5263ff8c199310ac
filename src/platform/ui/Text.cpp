/*
 * Measures a string, lays it out as glyph quads and emits those quads with optional shadow and
 * outline copies. Three results are cached separately: the one-line width, the height for a given
 * width, and the quads for a given rectangle. Setters mark stale only the results that depend on
 * what they change, and the next reader recomputes them. Layout and Emit share the same cached
 * quads.
 */
#include "platform/ui/Text.h"

#include "platform/core/GameObject.h"

#include <cmath>

namespace Pellix::Engine::UI {

Text::Text(std::string text, float fontSize, TextAnchor alignment) : text_(std::move(text)) {
    raycastTarget = false;
    settings_.fontSize = fontSize;
    settings_.alignment = alignment;
}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Dirty();
}
void Text::SetFontSize(float size) {
    if (size == settings_.fontSize) return;
    // Negative sizes are stored as 0.
    settings_.fontSize = size > 0 ? size : 0;
    Dirty();
}
void Text::SetStyle(FontStyle style) {
    settings_.style = style;
    Dirty();
}
void Text::SetAlignment(TextAnchor a) {
    settings_.alignment = a;
    // Alignment leaves the preferred width and height valid; only the quads have to be placed
    // again.
    layoutValid_ = false;
}
void Text::SetWrap(bool wrap) {
    settings_.wrap = wrap;
    // The preferred width is measured on one line, so wrapping cannot change it and it stays
    // cached.
    layoutValid_ = heightValid_ = false;
}
void Text::SetLineSpacing(float s) {
    settings_.lineSpacing = s;
    layoutValid_ = heightValid_ = false;
}

float Text::PreferredWidth() const {
    if (!widthValid_) {
        preferredWidth_ = MeasureTextWidth(text_, settings_.style, settings_.fontSize);
        widthValid_ = true;
    }
    return preferredWidth_;
}

float Text::PreferredHeight() const {
    const RectTransform* rt = GetGameObject().GetComponent<RectTransform>();
    const float width = rt && rt->Placed() ? rt->GetRect().width : PreferredWidth();
    // The width is part of the cache key, so a resized rectangle is measured again even though no
    // setter ran.
    if (heightValid_ && width == heightForWidth_) return preferredHeight_;
    TextLayoutResult r;
    TextSettings s = settings_;
    // A width of zero or less leaves no room to break lines against, so the height is measured
    // without wrapping.
    if (width <= 0) s.wrap = false;
    LayoutText(text_, s, Rect{0, 0, width, 0}, r);
    heightForWidth_ = width;
    preferredHeight_ = r.height;
    heightValid_ = true;
    return preferredHeight_;
}

const TextLayoutResult& Text::Layout() {
    const RectTransform* rt = GetGameObject().GetComponent<RectTransform>();
    const Rect area = rt ? rt->GetRect() : Rect{};
    if (!layoutValid_ || !(area == layoutArea_)) {
        LayoutText(text_, settings_, area, layout_);
        layoutArea_ = area;
        layoutValid_ = true;
    }
    return layout_;
}

void Text::Emit(const GraphicContext& ctx, UIDrawList& out) {
    const Color main = FinalColor(ctx.alpha);
    if (main.a <= 0 || text_.empty()) return;
    // The area comes from the draw pass here and from the RectTransform in Layout; whenever the
    // two differ, each call replaces the other's quads.
    if (!layoutValid_ || !(ctx.local == layoutArea_)) {
        LayoutText(text_, settings_, ctx.local, layout_);
        layoutArea_ = ctx.local;
        layoutValid_ = true;
    }
    Texture* tex = FontAtlas::Get().AtlasTexture().get();
    auto pass = [&](Vec2 offset, Color c) {
        for (const GlyphQuad& g : layout_.quads)
            EmitLocalQuad(ctx, g.x0 + offset.x, g.y0 + offset.y, g.x1 + offset.x, g.y1 + offset.y, g.uv, tex, c, out);
    };
    if (shadow) pass(shadowOffset, Color{shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * main.a});
    if (outline && outlineWidth > 0) {
        const Color oc{outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * main.a};
        // The diagonal copies use about 1/√2 of the width on each axis, so all eight lie equally
        // far out: a width of 3 gives 2.12 by 2.12.
        const float w = outlineWidth, k = outlineWidth * 0.7071f;
        const Vec2 offsets[8] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}, {k, k}, {-k, k}, {k, -k}, {-k, -k}};
        for (const Vec2& o : offsets) pass(o, oc);
    }
    pass({}, main);
}

bool Text::NaturalSize(LayoutSizes& out) const {
    // Rounding up keeps a box of the preferred size from being narrower than its text: 120.3
    // becomes 121.
    out.preferredWidth = std::ceil(PreferredWidth());
    out.preferredHeight = std::ceil(PreferredHeight());
    return true;
}

} // namespace Pellix::Engine::UI
