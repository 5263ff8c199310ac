// A picture for drawing: RGBA pixels kept on the CPU and uploaded to the GPU when first drawn
// (again after SetPixels). Game code may build textures headless; without a renderer they are
// pixels only. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Pellix::Engine {

class Texture {
public:
    // `rgba` holds width*height*4 bytes, rows from the top of the picture down, straight alpha.
    // A size mismatch gives a 1x1 white texture (and a log line) rather than reading out of bounds.
    Texture(int width, int height, std::vector<uint8_t> rgba);
    static std::shared_ptr<Texture> Create(int width, int height, std::vector<uint8_t> rgba);
    // A white picture whose coverage is `alpha` (one byte per pixel, rows from the top): a
    // quarter of the memory of the same RGBA texture, on the CPU and on the GPU (glyph atlases).
    // Only the interface renderer (Renderer2D) draws it white. A size mismatch gives a 1x1 white
    // texture (and a log line).
    static std::shared_ptr<Texture> CreateMask(int width, int height, std::vector<uint8_t> alpha);
    // A 1x1 opaque white texture, shared (untextured quads use it).
    static const std::shared_ptr<Texture>& White();
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // RGBA bytes, or one coverage byte per pixel for a mask (Channels() == 1).
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    int Channels() const { return mask_ ? 1 : 4; }
    // True when every pixel has alpha 255 (drawn without blending where that is cheaper).
    bool Opaque() const { return opaque_; }
    // Whether every pixel a quad showing `uv` samples has alpha 255 (filtering included), so the
    // quad hides what is below it. Remembered per part asked.
    bool RegionOpaque(float u0, float v0, float u1, float v1);
    // Changes with every new picture (SetPixels), and no two textures share one: what was drawn
    // from another version is stale.
    uint32_t Version() const { return version_; }
    // Replaces the picture (an RGBA one from now on); uploaded again before it is next drawn.
    void SetPixels(int width, int height, std::vector<uint8_t> rgba);

    bool smooth = true;  // = true // linear filtering (false: nearest, for pixel art)
    bool repeat = false; // = false // wrap coordinates outside [0, 1] (tiled backgrounds)

    // Renderer only: the GL texture name, uploading first if needed; 0 without a GL context.
    unsigned GlName();

    // Renderer only: a GL context became current / is about to go. Textures uploaded into an
    // earlier context upload again; names of a dead context are never deleted.
    static void ContextCreated();
    static void ContextLost();

private:
    int width_ = 1;
    int height_ = 1;
    std::vector<uint8_t> pixels_;
    unsigned name_ = 0;
    unsigned generation_ = 0; // context generation the name belongs to
    bool dirty_ = true;
    bool opaque_ = true;
    bool mask_ = false;
    bool uploadedSmooth_ = true;
    bool uploadedRepeat_ = false;
    uint32_t version_ = 0;
    struct Region {
        float u0, v0, u1, v1;
        bool opaque;
    };
    std::vector<Region> regions_; // RegionOpaque's answers for this picture
};

} // namespace Pellix::Engine
