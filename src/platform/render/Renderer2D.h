// Screen-space drawing after the 3D scene: textured, tinted quads in engine screen pixels
// (origin bottom-left), batched by texture. The interface toolkit subscribes to OnOverlay and
// draws its widgets there; the renderer also draws the background picture with it.
#pragma once

#include "platform/core/Event.h"
#include "platform/math/Math.h"
#include "platform/render/Texture.h"

#include <cstdint>
#include <vector>

namespace Pellix::Engine {

struct ScreenRect {
    float x = 0, y = 0;          // bottom-left corner, screen pixels (origin bottom-left)
    float width = 0, height = 0; // pixels
};

// A part of a picture: (u0, v0) is drawn at the quad's top-left corner, (u1, v1) at its
// bottom-right; (0, 0) is the picture's top-left pixel, (1, 1) its bottom-right.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

class Renderer2D {
public:
    // Raised once per rendered frame, after the 3D scene; draw with the given renderer only
    // inside the handler. Keep the connection as a member of the listener.
    static inline Event<Renderer2D&> OnOverlay;

    int Width() const { return width_; }   // screen pixels of this frame
    int Height() const { return height_; }

    // A quad over `rect` showing `uv` of `texture` (nullptr: plain colour), multiplied by `color`
    // (straight alpha). The texture need only live until the call returns.
    void DrawQuad(const ScreenRect& rect, const UvRect& uv, Texture* texture, Color color);
    void DrawQuad(const ScreenRect& rect, Color color) { DrawQuad(rect, UvRect{}, nullptr, color); }
    // A quad with free corners (rotated or skewed widgets): bottom-left, bottom-right, top-right,
    // top-left, in screen pixels.
    void DrawQuad(const Vec2 (&corners)[4], const UvRect& uv, Texture* texture, Color color);
    // Limits drawing to `rect` (intersected with the clip already pushed) until PopClip.
    void PushClip(const ScreenRect& rect);
    void PopClip();
    // Draws what is batched now (the renderer calls it at the end of the overlay).
    void Flush();

    // --- renderer side ---
    bool Init();     // needs a current GL ES 3.0 context; false with a log line
    void Shutdown();
    // Starts a batch over a target of width x height pixels; draw calls are added to *drawCalls.
    void Begin(int width, int height, int* drawCalls);
    // The same for quads behind an already drawn scene: at the far plane, depth-tested, so only
    // pixels the scene left uncovered are filled.
    void BeginBehindScene(int width, int height, int* drawCalls);
    void End();
    // Warm-up (GlRenderer::WarmUp): draws each of the overlay's programs with each kind of picture
    // (colours and masks, smooth and sharp, clamped and tiled) in each state the frames draw
    // quads in, over a width x height target that is bound and not shown.
    void WarmUp(int width, int height);

    // Recording (the renderer's overlay): between BeginRecording and EndRecording the quads are
    // kept, not drawn, so the renderer can draw the opaque ones first, before the scene, as
    // occluders (their depth keeps hidden scene and interface fragments from being shaded) and
    // the rest afterwards in their order. A quad is opaque when its colour and its part of the
    // picture are, and no clip cuts it.
    void BeginRecording(int width, int height);
    void EndRecording();
    // Draws the recorded opaque quads, nearest first, writing depth; false when there are none.
    bool DrawOccluders(int* drawCalls);
    // Draws the other recorded quads in their order, blended and depth-tested (when occluders
    // were drawn) against the opaque ones above them.
    void DrawBlended(bool depthTested, int* drawCalls);
    // Adds what the recording would draw to a running hash (FNV-1a): equal recordings, equal
    // pictures.
    uint64_t HashRecording(uint64_t hash) const;
    size_t RecordedQuads() const { return recorded_.size(); }

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
        float z; // clip-space depth
    };
    struct Recorded {
        unsigned texture;
        uint32_t version;
        bool mask;
        bool solid; // samples only white texels: drawn in its colour alone
        bool opaque;
        int clip; // index into recordedClips_, -1 = none
    };
    static bool Solid(Texture& texture, const UvRect& uv);
    void ApplyClip();
    void Replay(bool opaque, int* drawCalls);

    std::vector<Vertex> vertices_;
    std::vector<ScreenRect> clips_;
    unsigned batchTexture_ = 0;
    bool batchMask_ = false;  // the batch's texture is a coverage mask
    bool batchSolid_ = false; // the batch's quads sample only white texels (the flat program)
    unsigned program_ = 0;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    unsigned ibo_ = 0;
    int screenSizeLocation_ = -1;
    // The program for coverage masks, with its own uniform locations.
    unsigned maskProgram_ = 0;
    int maskScreenSizeLocation_ = -1;
    // The program for solid quads (no texture fetched).
    unsigned flatProgram_ = 0;
    int flatScreenSizeLocation_ = -1;
    float depth_ = 0.0f;
    int width_ = 1;
    int height_ = 1;
    int* drawCalls_ = nullptr;
    bool recording_ = false;
    int recordClip_ = -1;                   // the recorded clip quads get now; -2: to find
    std::vector<Recorded> recorded_;        // one per quad of recordedVertices_
    std::vector<Vertex> recordedVertices_;  // four per quad
    std::vector<ScreenRect> recordedClips_; // the clip in force for a recorded quad
};

} // namespace Pellix::Engine
