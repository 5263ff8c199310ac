/*
 * Keeps a picture's bytes on the CPU and makes a GL texture from them on demand. SetPixels and
 * CreateMask replace the bytes, work out whether they are opaque, mark them dirty and take a fresh
 * version from a shared counter; the upload itself waits for GlName. Contexts are numbered by a
 * shared generation, which each texture compares with the one its name came from, so a name from a
 * lost context is dropped rather than used or deleted. GlName gives 0 until ContextCreated has
 * been called.
 */
#include "platform/render/Texture.h"

#include "platform/core/Log.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

namespace Pellix::Engine {
namespace {
unsigned g_generation = 0; // bumped per context; 0 = none yet
bool g_contextAlive = false;
// Versions handed out: unique across textures, so a new texture at a freed one's address never
// looks like it.
std::atomic<uint32_t> g_pictures{0};
} // namespace

// Raising the generation makes all names from earlier contexts stale at once, with no list of live
// textures to walk.
void Texture::ContextCreated() {
    ++g_generation;
    g_contextAlive = true;
}

void Texture::ContextLost() { g_contextAlive = false; }

Texture::Texture(int width, int height, std::vector<uint8_t> rgba) { SetPixels(width, height, std::move(rgba)); }

std::shared_ptr<Texture> Texture::Create(int width, int height, std::vector<uint8_t> rgba) {
    return std::make_shared<Texture>(width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::CreateMask(int width, int height, std::vector<uint8_t> alpha) {
    if (width <= 0 || height <= 0 || alpha.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        Log::Warning("Texture", "coverage of a " + std::to_string(width) + "x" + std::to_string(height) + " mask has " +
                                    std::to_string(alpha.size()) + " bytes; using 1x1 white");
        return Create(1, 1, {255, 255, 255, 255});
    }
    // Built as a valid 1x1 texture first, because the constructor accepts only four bytes a pixel;
    // the mask's fields then replace it.
    auto texture = Create(1, 1, {255, 255, 255, 255});
    texture->width_ = width;
    texture->height_ = height;
    texture->pixels_ = std::move(alpha);
    texture->mask_ = true;
    texture->opaque_ = true;
    for (size_t i = 0; i < texture->pixels_.size() && texture->opaque_; ++i) texture->opaque_ = texture->pixels_[i] == 255;
    texture->dirty_ = true;
    texture->regions_.clear();
    texture->version_ = ++g_pictures;
    return texture;
}

// All callers share this one object, so changing its pixels or sampling flags would change it for
// each of them.
const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = Create(1, 1, {255, 255, 255, 255});
    return white;
}

Texture::~Texture() {
    // After a context change the same number may name another texture in the new context, so only
    // a name of the current generation is deleted.
    if (name_ != 0 && g_contextAlive && generation_ == g_generation) {
        const GLuint n = name_;
        glDeleteTextures(1, &n);
    }
}

void Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
    // Signs are checked before the casts, as a negative size would turn into a huge one. Widening
    // comes before multiplying: 30000 x 30000 x 4 is 3.6 billion, more than a 32-bit int holds.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4u) {
        Log::Warning("Texture", "pixels of a " + std::to_string(width) + "x" + std::to_string(height) + " texture have " +
                                    std::to_string(rgba.size()) + " bytes; using 1x1 white");
        width = height = 1;
        rgba.assign(4, 255);
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    // A former mask becomes an RGBA picture here, which changes both the upload format and the
    // alpha stride.
    mask_ = false;
    opaque_ = true;
    for (size_t i = 3; i < pixels_.size() && opaque_; i += 4) opaque_ = pixels_[i] == 255;
    dirty_ = true;
    regions_.clear();
    version_ = ++g_pictures;
}

bool Texture::RegionOpaque(float u0, float v0, float u1, float v1) {
    if (opaque_) return true;
    if (repeat) return false; // coordinates outside the picture wrap: not worth following
    for (const Region& r : regions_) {
        if (r.u0 == u0 && r.v0 == v0 && r.u1 == u1 && r.v1 == v1) return r.opaque;
    }
    // The texels a quad samples: its part of the picture, one more on each side for filtering.
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    // The bounds are half open and clamped to the picture: with a width of 100, u from 0.25 to 0.5
    // gives x0 = 24 and x1 = 51, so columns 24 to 50 are read. Taking min and max lets flipped
    // quads, with u0 above u1, work too.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min(u0, u1) * w)) - 1);
    const int x1 = std::min(width_, static_cast<int>(std::ceil(std::max(u0, u1) * w)) + 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min(v0, v1) * h)) - 1);
    const int y1 = std::min(height_, static_cast<int>(std::ceil(std::max(v0, v1) * h)) + 1);
    const size_t stride = mask_ ? 1 : 4, alpha = mask_ ? 0 : 3;
    // A part with no texels inside the picture counts as not opaque, the answer that hides
    // nothing.
    bool opaque = x1 > x0 && y1 > y0;
    for (int y = y0; y < y1 && opaque; ++y) {
        const uint8_t* row = pixels_.data() + (static_cast<size_t>(y) * static_cast<size_t>(width_)) * stride;
        for (int x = x0; x < x1 && opaque; ++x) opaque = row[static_cast<size_t>(x) * stride + alpha] == 255;
    }
    if (regions_.size() >= 64) regions_.clear(); // a bounded memory of the parts asked
    regions_.push_back({u0, v0, u1, v1, opaque});
    return opaque;
}

unsigned Texture::GlName() {
    if (!g_contextAlive) return 0;
    if (generation_ != g_generation) {
        name_ = 0; // belonged to a context that is gone
        generation_ = g_generation;
        dirty_ = true;
    }
    if (name_ == 0) {
        GLuint n = 0;
        glGenTextures(1, &n);
        name_ = n;
        dirty_ = true;
    }
    // smooth and repeat are plain public fields, so a change to them is noticed only by this
    // comparison. This return binds nothing, while the path below leaves the texture bound;
    // callers can't rely on either binding.
    if (!dirty_ && uploadedSmooth_ == smooth && uploadedRepeat_ == repeat) return name_;
    glBindTexture(GL_TEXTURE_2D, name_);
    if (dirty_) {
        // The default alignment of 4 expects padded rows: a mask 5 pixels wide would be read as 8
        // bytes a row.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (mask_) {
            // Alpha only: samples as (0, 0, 0, coverage); the interface shader adds the white
            // (Renderer2D), which works where texture swizzles don't, as in WebGL 2.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, width_, height_, 0, GL_ALPHA, GL_UNSIGNED_BYTE, pixels_.data());
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
        }
    }
    // Only level 0 is uploaded, so the minifying filter must be one without mipmaps; GL's default
    // needs them and would leave the texture incomplete.
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    dirty_ = false;
    uploadedSmooth_ = smooth;
    uploadedRepeat_ = repeat;
    return name_;
}

} // namespace Pellix::Engine
