/*
 * Keeps a picture's pixels in memory and turns them into a GL texture the first time GlName is
 * called for them. SetPixels and CreateMask only store bytes and set dirty_, so both work before a
 * context exists. A counter, raised for each new context, is compared with the one stored in each
 * texture, which tells GlName when a name is stale and must be made again.
 */
#include "platform/render/Texture.h"

#include "platform/core/Log.h"

#include <GLES3/gl3.h>

#include <string>

namespace Pellix::Engine {
namespace {
unsigned g_generation = 0; // bumped per context; 0 = none yet
bool g_contextAlive = false;
} // namespace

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
    // Starts as a valid 1x1 texture because the constructor accepts only four bytes per pixel; the
    // fields are then swapped for the one-byte mask.
    auto texture = Create(1, 1, {255, 255, 255, 255});
    texture->width_ = width;
    texture->height_ = height;
    texture->pixels_ = std::move(alpha);
    texture->mask_ = true;
    texture->opaque_ = true;
    for (size_t i = 0; i < texture->pixels_.size() && texture->opaque_; ++i) texture->opaque_ = texture->pixels_[i] == 255;
    texture->dirty_ = true;
    return texture;
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = Create(1, 1, {255, 255, 255, 255});
    return white;
}

Texture::~Texture() {
    // A name from an earlier context may by now number a different texture in the current one, so
    // only a matching generation is deleted.
    if (name_ != 0 && g_contextAlive && generation_ == g_generation) {
        const GLuint n = name_;
        glDeleteTextures(1, &n);
    }
}

void Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
    // A 2x3 picture must bring exactly 2 * 3 * 4 = 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4u) {
        Log::Warning("Texture", "pixels of a " + std::to_string(width) + "x" + std::to_string(height) + " texture have " +
                                    std::to_string(rgba.size()) + " bytes; using 1x1 white");
        width = height = 1;
        rgba.assign(4, 255);
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    mask_ = false;
    opaque_ = true;
    // Alpha is every fourth byte from index 3; the scan stops at the first one below 255.
    for (size_t i = 3; i < pixels_.size() && opaque_; i += 4) opaque_ = pixels_[i] == 255;
    dirty_ = true;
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
    // This early return binds nothing, so callers must bind the name themselves.
    if (!dirty_ && uploadedSmooth_ == smooth && uploadedRepeat_ == repeat) return name_;
    glBindTexture(GL_TEXTURE_2D, name_);
    if (dirty_) {
        // Mask rows are tightly packed: at the default alignment of 4, a 5-pixel row would be read
        // as 8 bytes.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (mask_) {
            // Alpha only: samples as (0, 0, 0, coverage); the interface shader adds the white
            // (Renderer2D), which works where texture swizzles don't, as in WebGL 2.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, width_, height_, 0, GL_ALPHA, GL_UNSIGNED_BYTE, pixels_.data());
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
        }
    }
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // Only level 0 is uploaded, so the default mipmapped minifying filter would leave the texture
    // incomplete.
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
