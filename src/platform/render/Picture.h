// Procedural pictures drawn on the CPU at start-up: sky gradients, silhouettes of trees, rocks
// and towers, and vector icons (coin, gem, star, arrows...). Anti-aliased filled shapes on an
// RGBA canvas, blended over what is there; turned into a Texture to draw. Any thread; no GL.
#pragma once

#include "platform/math/Math.h"
#include "platform/render/Texture.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Pellix::Engine {

// The rows a drawing call may change, [first, end): threads that paint disjoint row ranges of one
// picture with the same calls make the same bytes as one thread painting it all.
struct PictureRows {
    int first = 0;
    int end = 1 << 30;
};

class Picture {
public:
    // A width x height canvas (at least 1x1) filled with `fill`.
    Picture(int width, int height, Color fill = Color::Clear());

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Coordinates are pixels with the origin at the top-left corner, y downwards; shapes are
    // blended over the canvas with their colour's alpha, edges anti-aliased.

    // Rows from `top` (y = 0) to `bottom` (y = height) blend between the two colours.
    void VerticalGradient(Color top, Color bottom);
    void FillRect(float x, float y, float w, float h, Color color, PictureRows rows = {});
    void FillCircle(float cx, float cy, float radius, Color color, PictureRows rows = {});
    // Any simple or self-touching outline (non-zero winding), e.g. a mountain range or a star.
    void FillPolygon(const std::vector<Vec2>& points, Color color, PictureRows rows = {});
    // A rectangle with corners rounded by `radius` (panels, buttons).
    void FillRoundedRect(float x, float y, float w, float h, float radius, Color color);
    // A line `width` pixels thick through the points, with round joins and ends; `closed` joins
    // the last point to the first (outlines of icons).
    void StrokePolyline(const std::vector<Vec2>& points, float width, Color color, bool closed = false);
    // A disc fading from `color` at the centre to transparent at `radius` (glows, soft shadows).
    void SoftDisc(float cx, float cy, float radius, Color color, PictureRows rows = {});

    // Outlines for FillPolygon: a regular n-gon and an n-pointed star, the first corner straight
    // up from the centre turned by `degrees` clockwise.
    static std::vector<Vec2> RegularPolygon(float cx, float cy, float radius, int corners, float degrees = 0.0f);
    static std::vector<Vec2> Star(float cx, float cy, float outer, float inner, int points, float degrees = 0.0f);

    Color At(int x, int y) const; // the pixel, straight alpha; clear outside the canvas
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    std::shared_ptr<Texture> ToTexture() const& { return Texture::Create(width_, height_, pixels_); }
    // A picture made only to become a texture hands its pixels over instead of copying them.
    std::shared_ptr<Texture> ToTexture() && { return Texture::Create(width_, height_, std::move(pixels_)); }

private:
    void Blend(int x, int y, Color color, float coverage);

    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
};

} // namespace Pellix::Engine
