// Screen-space drawing after the 3D scene: textured, tinted quads in engine screen pixels
// (origin bottom-left), batched by texture. The interface toolkit subscribes to OnOverlay and
// draws its widgets there; the renderer also draws the background picture with it.
#pragma once

#include "platform/core/Event.h"
#include "platform/math/Math.h"
#include "platform/render/Texture.h"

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

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
    };
    void ApplyClip();

    std::vector<Vertex> vertices_;
    std::vector<ScreenRect> clips_;
    unsigned batchTexture_ = 0;
    bool batchMask_ = false; // the batch's texture is a coverage mask
    unsigned program_ = 0;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    unsigned ibo_ = 0;
    int screenSizeLocation_ = -1;
    int depthLocation_ = -1;
    // The program for coverage masks, with its own uniform locations.
    unsigned maskProgram_ = 0;
    int maskScreenSizeLocation_ = -1;
    int maskDepthLocation_ = -1;
    float depth_ = 0.0f;
    int width_ = 1;
    int height_ = 1;
    int* drawCalls_ = nullptr;
};

} // namespace Pellix::Engine
