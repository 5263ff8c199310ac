// The scene renderer on OpenGL ES 3.0 (the WebGL 2 subset): every enabled MeshRenderer drawn
// flat-shaded under Light::Main() from Camera::Main(), instanced per primitive mesh; opaque
// surfaces, blob shadows, transparent surfaces back to front, particles, then the interface
// overlay (Renderer2D::OnOverlay). The frame is drawn offscreen (multisampled when available),
// so it can be read back at any time after Render, and shown letterboxed by Present.
// Needs a current GL ES 3.0 context on the calling (main) thread.
#pragma once

#include "platform/math/Math.h"
#include "platform/render/Letterbox.h"
#include "platform/render/Meshes.h"
#include "platform/render/Renderer2D.h"

#include <cstdint>
#include <vector>

namespace Pellix::Engine {

class GlRenderer {
public:
    GlRenderer() = default;
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Builds shaders and meshes in the current context. `msaaSamples` = 0 draws without
    // multisampling. False with a log line if the context cannot run the shaders.
    bool Init(int msaaSamples = 4);
    // Frees GL objects; the context must still be current. Called by the destructor if needed.
    void Shutdown();

    // Draws the current scene and overlay into the offscreen frame of width x height pixels
    // (the engine screen size).
    void Render(int width, int height);
    // Shows the last frame in `viewport` of the window's default framebuffer; the bars beside it
    // repeat the frame's edge rows and columns outwards.
    void Present(const ViewportRect& viewport, int drawableWidth, int drawableHeight);
    // Draws the frame for the window: straight into its back buffer when the picture fills it
    // one to one without multisampling (true; nothing is left to read back), else offscreen and
    // presented (false). The caller swaps.
    bool RenderToWindow(const ViewportRect& viewport, int drawableWidth, int drawableHeight);
    bool CanRenderToWindow(const ViewportRect& viewport, int drawableWidth, int drawableHeight) const;
    // Whether the window's framebuffer has a depth buffer (the direct path needs one).
    void SetWindowHasDepth(bool hasDepth) { windowHasDepth_ = hasDepth; }
    // Waits until the GPU has finished every queued command (benchmarks, timing).
    void Finish();
    int Samples() const { return samples_; } // multisampling in use (0 = none)
    // Draw calls of the last Render (scene, shadows, particles and overlay).
    int DrawCalls() const { return drawCalls_; }
    int FrameWidth() const { return frameWidth_; }
    int FrameHeight() const { return frameHeight_; }
    // The last frame as RGBA rows from the top down; false if nothing was rendered yet.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);

    // The camera used when the scene has none: behind and above the origin, looking down the
    // bridge (+z).
    static Vec3 DefaultCameraPosition() { return {0.0f, 6.5f, -6.0f}; }
    static Quat DefaultCameraRotation() { return Quat::Euler(38.0f, 0.0f, 0.0f); }

private:
    struct Instance {
        float model[16];
        float color[4];
        float emission[4]; // rgb, a = luminance
        float flags[4];    // x = unlit
        float normal[12];  // inverse transpose of the model's 3x3, three columns padded to vec4
    };
    struct Sprite {
        float center[4]; // xyz, w = radius
        float color[4];
        float radii[2];  // shadows: along x and z
    };
    struct Queued {
        float depth;
        int bucket;
        Instance instance;
    };
    struct MeshBuffers {
        unsigned vao = 0;
        unsigned vbo = 0;
        unsigned ebo = 0;
        int indexCount = 0;
    };

    void EnsureTargets(int width, int height);
    void DestroyTargets();
    // Draws the scene and the overlay into `framebuffer` at (x, y, width, height).
    void Draw(unsigned framebuffer, int x, int y, int width, int height);
    struct Caster {
        Mat4 model;
        PrimitiveMesh mesh;
        float alpha;
    };
    // Fills the surface lists and the shadow casters; GatherShadows then finds where each
    // caster's shadow lands.
    void Gather(const Mat4& view);
    void GatherShadows();
    void DrawBackground(bool opaque);
    void DrawInstances(int bucket, size_t first, size_t count);
    void UploadSprites();
    void DrawSprites(size_t first, size_t count, bool ground, float softness);

    bool ready_ = false;
    int samples_ = 0;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    int drawCalls_ = 0;
    bool rendered_ = false;
    bool windowHasDepth_ = false;
    int drawWidth_ = 0, drawHeight_ = 0; // the picture being drawn
    unsigned msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
    unsigned resolveFbo_ = 0, resolveColor_ = 0, resolveDepth_ = 0;

    unsigned meshProgram_ = 0, spriteProgram_ = 0;
    int uViewProjection_ = -1, uCameraPosition_ = -1, uLightDirection_ = -1, uLightColor_ = -1, uAmbient_ = -1;
    int uFogColor_ = -1, uFogRange_ = -1;
    int uSpriteView_ = -1, uSpriteProjection_ = -1, uSpriteGround_ = -1, uSpriteSoftness_ = -1;
    MeshBuffers meshes_[kPrimitiveMeshCount];
    unsigned instanceVbo_ = 0;
    size_t instanceCapacity_ = 0;
    unsigned spriteVao_ = 0, spriteCornerVbo_ = 0, spriteVbo_ = 0;
    size_t spriteCapacity_ = 0;
    Renderer2D overlay_;

    // Per-frame lists, kept to avoid allocating every frame. Buckets: mesh * 2 + mirrored.
    std::vector<Queued> opaque_[kPrimitiveMeshCount * 2];
    std::vector<Queued> transparent_;
    std::vector<Instance> upload_;
    std::vector<Caster> casters_;
    std::vector<Sprite> shadows_;
    std::vector<Sprite> particles_;
    std::vector<Sprite> spriteUpload_;
};

} // namespace Pellix::Engine
