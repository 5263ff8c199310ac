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
#include "platform/render/PixelCounts.h"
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

    // Gathers the current scene and records the overlay for a frame of width x height pixels, to
    // be drawn by the next Render/RenderToWindow; true when its picture differs from the last
    // one shown (MarkShown). Render and RenderToWindow gather themselves when not prepared.
    bool PrepareFrame(int width, int height);
    // The prepared (or last drawn) frame is what the window shows now; Invalidate forgets it (the
    // window's contents are lost: exposed, resized, a new context).
    void MarkShown() {
        shownHash_ = frameHash_;
        shownValid_ = true;
    }
    void Invalidate() { shownValid_ = false; }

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
    // Draws the current scene and overlay once more offscreen at width x height, counting the
    // fragments each layer shades (a stencil count, so the frame's own shaders and depth tests
    // decide). Slow: a debug measure for --stats and benchmarks, not for every frame. False when
    // the context has no room for the count.
    bool CountPixels(int width, int height, PixelCounts& counts);
    // Draws every program the frames use once in each state they use it in (blending, depth
    // test and writes, each kind of picture) into a tiny target of the kind frames are drawn
    // into: a driver that builds a shader for each combination at its first draw (software
    // rasterisers do) does it here instead of in the first frame of each screen. `direct`: the
    // window's frames are drawn straight into its back buffer (RenderToWindow), so a corner of it
    // is the target; else a small offscreen frame, and the copies into the window (Present). Call
    // after Init and before the first frame: that frame covers what is drawn here.
    void WarmUp(bool direct);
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
    // What a frame is drawn from besides its lists; hashed whole, so no padding.
    struct FrameSetup {
        Mat4 view, projection;
        Vec3 eye;
        Color clear;
        Vec3 lightDir;
        Color lightColor, ambient;
        Texture* background;
        uint32_t backgroundVersion;
        float backgroundScroll;
        Color backgroundTint;
        Color fogColor;
        float fogStart, fogEnd;
        int width, height;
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
    // WarmUp's draws into the bound `framebuffer`, size x size pixels.
    void WarmTarget(unsigned framebuffer, int size);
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
    // Counting runs only: the fragments of the layer drawn since the last call go to `counting_`
    // and the next layer starts counting from zero.
    void BeginLayer(int layer);
    void HarvestLayer();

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
    // The pixel count (CountPixels): its own frame with a stencil buffer, and the program that
    // turns stencil counts into colour to read back.
    unsigned countFbo_ = 0, countColor_ = 0, countDepthStencil_ = 0, countProgram_ = 0;
    int countWidth_ = 0, countHeight_ = 0, uCountValue_ = -1;
    PixelCounts* counting_ = nullptr;
    int countLayer_ = -1;
    std::vector<uint8_t> countPixels_;

    // Per-frame lists, kept to avoid allocating every frame. Buckets: mesh * 2 + mirrored.
    std::vector<Queued> opaque_[kPrimitiveMeshCount * 2];
    std::vector<Queued> transparent_;
    std::vector<Instance> upload_;
    std::vector<Caster> casters_;
    std::vector<Sprite> shadows_;
    std::vector<Sprite> particles_;
    std::vector<Sprite> spriteUpload_;
    FrameSetup setup_{};
    size_t offsets_[kPrimitiveMeshCount * 2 + 1] = {}; // of each opaque bucket in upload_, then the transparent queue
    bool prepared_ = false;
    uint64_t frameHash_ = 0;
    uint64_t shownHash_ = 0;
    bool shownValid_ = false;
};

} // namespace Pellix::Engine
