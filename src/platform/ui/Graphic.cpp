/*
 * Turns visible widgets into textured quads for a draw list. Image::Emit picks the colour and
 * shape in local canvas units, and each quad passes through EmitLocalQuad, which maps its corners
 * to screen pixels and stamps the context's clip index on it. Boxes without a picture sample the
 * font atlas, so they share one texture with its glyphs.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Font.h"

#include <algorithm>

namespace Pellix::Engine::UI {

std::shared_ptr<const Sprite> Sprite::Create(std::shared_ptr<Texture> texture, UvRect uv, std::string name) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->uv = uv;
    s->name = std::move(name);
    return s;
}

Vec2 Sprite::PixelSize() const {
    // Without a texture the size is zero, and NaturalSize then offers 0 x 0. The absolute values
    // keep a mirrored uv positive: u from 0.75 to 0.25 on a 512-pixel-wide texture still gives
    // 256.
    if (!texture) return {};
    return {std::abs(uv.u1 - uv.u0) * static_cast<float>(texture->Width()), std::abs(uv.v1 - uv.v0) * static_cast<float>(texture->Height())};
}

Color Graphic::FinalColor(float groupAlpha) const {
    return Color{color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * groupAlpha};
}

void EmitLocalQuad(const GraphicContext& ctx, float x0, float y0, float x1, float y1, const UvRect& uv, Texture* texture,
                   Color color, UIDrawList& out) {
    UIQuad q;
    const float* m = ctx.world.m;
    // The matrix is column-major, so these entries form the w of a point at z = 0; with 0, 0 and 1
    // it is always 1 and no divide is needed.
    if (m[3] == 0 && m[7] == 0 && m[15] == 1) {
        // An affine placement (every interface object's): the same sums MultiplyPoint makes, with
        // z = 0 and w = 1 left out.
        const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
        for (int i = 0; i < 4; ++i) q.corners[i] = Vec2{m[0] * xs[i] + m[4] * ys[i] + m[12], m[1] * xs[i] + m[5] * ys[i] + m[13]};
    } else {
        const Vec3 c[4] = {ctx.world.MultiplyPoint({x0, y0, 0}), ctx.world.MultiplyPoint({x1, y0, 0}),
                           ctx.world.MultiplyPoint({x1, y1, 0}), ctx.world.MultiplyPoint({x0, y1, 0})};
        for (int i = 0; i < 4; ++i) q.corners[i] = Vec2{c[i].x, c[i].y};
    }
    q.uv = uv;
    q.texture = texture;
    q.color = color;
    q.clip = ctx.clip;
    out.quads.push_back(q);
}

void Image::Emit(const GraphicContext& ctx, UIDrawList& out) {
    const Color c = FinalColor(ctx.alpha);
    if (c.a <= 0) return;
    const Rect& r = ctx.local;
    if (r.width <= 0 || r.height <= 0) return;
    if (sprite && sprite->texture) {
        float x0 = r.x, y0 = r.y, x1 = r.XMax(), y1 = r.YMax();
        const Vec2 px = sprite->PixelSize();
        if (preserveAspect && px.x > 0 && px.y > 0) {
            // The smaller ratio makes the whole picture fit: a 50x50 picture in a 200x100 box gets
            // k = min(4, 2) = 2, so it is drawn 100x100 and centred.
            const float k = std::min(r.width / px.x, r.height / px.y);
            const Vec2 centre = r.Center();
            x0 = centre.x - px.x * k * 0.5f;
            x1 = centre.x + px.x * k * 0.5f;
            y0 = centre.y - px.y * k * 0.5f;
            y1 = centre.y + px.y * k * 0.5f;
        }
        EmitLocalQuad(ctx, x0, y0, x1, y1, sprite->uv, sprite->texture.get(), c, out);
        return;
    }
    const FontAtlas& atlas = FontAtlas::Get();
    Texture* tex = atlas.AtlasTexture().get();
    const UvRect& white = atlas.WhiteUv();
    // Capping at half of each side keeps opposite corners from overlapping. A 100x40 box with
    // radius 30 gets 20, which makes yt equal yb and leaves no side bands to draw.
    const float rad = std::min({cornerRadius, r.width * 0.5f, r.height * 0.5f});
    if (rad <= 0.5f) {
        EmitLocalQuad(ctx, r.x, r.y, r.XMax(), r.YMax(), white, tex, c, out);
        return;
    }
    // Rounded box: a middle column, two side bands and four quarter discs.
    const UvRect& d = atlas.DiscUv();
    const float um = (d.u0 + d.u1) * 0.5f, vm = (d.v0 + d.v1) * 0.5f;
    const float xl = r.x + rad, xr = r.XMax() - rad, yb = r.y + rad, yt = r.YMax() - rad;
    EmitLocalQuad(ctx, xl, r.y, xr, r.YMax(), white, tex, c, out);
    if (yt > yb) {
        EmitLocalQuad(ctx, r.x, yb, xl, yt, white, tex, c, out);
        EmitLocalQuad(ctx, xr, yb, r.XMax(), yt, white, tex, c, out);
    }
    // Texture v grows downwards while local y grows upwards, so the top corners take the v0 half
    // of the disc.
    EmitLocalQuad(ctx, r.x, yt, xl, r.YMax(), UvRect{d.u0, d.v0, um, vm}, tex, c, out);     // top-left
    EmitLocalQuad(ctx, xr, yt, r.XMax(), r.YMax(), UvRect{um, d.v0, d.u1, vm}, tex, c, out); // top-right
    EmitLocalQuad(ctx, r.x, r.y, xl, yb, UvRect{d.u0, vm, um, d.v1}, tex, c, out);           // bottom-left
    EmitLocalQuad(ctx, xr, r.y, r.XMax(), yb, UvRect{um, vm, d.u1, d.v1}, tex, c, out);       // bottom-right
}

bool Image::NaturalSize(LayoutSizes& out) const {
    if (!sprite) return false;
    const Vec2 px = sprite->PixelSize();
    out.preferredWidth = px.x;
    out.preferredHeight = px.y;
    return true;
}

} // namespace Pellix::Engine::UI
