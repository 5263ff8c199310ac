// GLSL ES 3.00 programs of the renderer (WebGL 2 compatible) and the helper that builds them.
// Needs a current GL ES 3.0 context.
#pragma once

namespace Pellix::Engine::Shaders {

// Lit flat meshes, one instance per renderer (model matrix, colour, emission + luminance, flags).
extern const char* const kMeshVertex;
// The fragment in its vertex colour alone, no texture fetched: the meshes', and the quads' for
// solid boxes (white parts of a picture) — on a software rasteriser a third of the cost of a
// sampled fragment.
extern const char* const kFlatFragment;
// Soft round sprites: particles (camera-facing) and blob shadows (lying on a surface).
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
// Screen-space textured quads: the background picture and the interface overlay.
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
// The same quads with a coverage mask (alpha-only texture) as their picture: text.
extern const char* const kMaskFragment;
// The pixel count's read-out: a full-screen triangle (no vertex buffer) of one red value.
extern const char* const kCountVertex;
extern const char* const kCountFragment;

// Compiles and links a program with the given attribute layout already fixed by `layout(location)`.
// Returns 0 and writes one log line naming `name` and the compiler's message on failure.
unsigned BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource);

} // namespace Pellix::Engine::Shaders
