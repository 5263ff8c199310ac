/*
 * Draws the scene and its interface with OpenGL ES 3, into an offscreen frame or straight into the
 * window. PrepareFrame collects the scene into queues, flattens them into one instance array and
 * hashes everything the picture depends on; Draw then uses that prepared frame once, layer by
 * layer, and prepares one itself if none of the right size is waiting. Render leaves a
 * single-sampled result that Present copies to the window and ReadPixels reads back, while
 * RenderToWindow skips that copy when it can. CountPixels runs the same Draw with a stencil
 * counter on. Init has to succeed first, and a GL context must be current for the calls that touch
 * GL.
 */
#include "platform/render/GlRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/FrameHash.h"
#include "platform/render/Shaders.h"
#include "platform/render/Texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

namespace Pellix::Engine {
namespace {

// The material property names Gather understands; a property with another name has no effect on
// the picture.
constexpr std::string_view kBaseColor = "_BaseColor";
constexpr int kSpriteSides = 12; // of the polygon a round sprite is drawn as
constexpr std::string_view kColor = "_Color";
constexpr std::string_view kEmission = "_EmissionColor";
constexpr std::string_view kAlpha = "_Alpha";
constexpr std::string_view kLuminance = "_Luminance";

void SetColor(float (&out)[4], Color c) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

// Gather uses only the sign: negative means the transform mirrors, as scale (-1, 1, 1) does with
// its determinant of -1.
float Determinant3(const Mat4& m) {
    return m.m[0] * (m.m[5] * m.m[10] - m.m[9] * m.m[6]) - m.m[4] * (m.m[1] * m.m[10] - m.m[9] * m.m[2]) +
           m.m[8] * (m.m[1] * m.m[6] - m.m[5] * m.m[2]);
}

// The inverse transpose of the upper 3x3 of `m`, as three vec4 columns; zero for a degenerate
// (zero-scale) transform, which then draws unlit-dark rather than with garbage normals.
void NormalMatrix(const Mat4& m, float (&out)[12]) {
    // The matrix is stored by columns, so a, b, c is the first row and is read from elements 0, 4
    // and 8.
    const float a = m.m[0], b = m.m[4], c = m.m[8];
    const float d = m.m[1], e = m.m[5], f = m.m[9];
    const float g = m.m[2], h = m.m[6], i = m.m[10];
    // Capitals are the signed cofactors of the matching small letters, A for a and so on. Normals
    // need them because a non-uniform scale would tilt normals sent through the model matrix
    // itself.
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float D = -(b * i - c * h), E = a * i - c * g, F = -(a * h - b * g);
    const float G = b * f - c * e, H = -(a * f - c * d), I = a * e - b * d;
    const float det = a * A + b * B + c * C;
    // For a uniform scale of 2 the determinant is 8 and each diagonal cofactor 4, so the diagonal
    // becomes 0.5. A uniform scale below about 0.0001 falls under the threshold and counts as
    // degenerate.
    const float k = std::fabs(det) > 1e-12f ? 1.0f / det : 0.0f;
    // Inverse = adjugate / det, so its transpose is the cofactor matrix / det; column j holds
    // the cofactors of column j.
    const float cols[3][3] = {{A * k, D * k, G * k}, {B * k, E * k, H * k}, {C * k, F * k, I * k}};
    // The fourth float of each column is padding. DrawInstances steps four floats per attribute
    // but reads three of them here, and the zero keeps the hashed bytes defined.
    for (int col = 0; col < 3; ++col) {
        out[col * 4 + 0] = cols[col][0];
        out[col * 4 + 1] = cols[col][1];
        out[col * 4 + 2] = cols[col][2];
        out[col * 4 + 3] = 0.0f;
    }
}

// Replaces the contents of a per-frame buffer. The old storage is let go first, so a draw still
// queued from it (this frame's flushed part, or the last frame) never makes the upload wait.
void StreamUpload(unsigned buffer, const void* data, size_t bytes, size_t& capacity) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // The capacity only grows: after 400 bytes, an upload of 100 allocates 400 again and fills the
    // first 100. Each buffer needs its own capacity variable, reset to 0 when the buffer is
    // created anew.
    capacity = std::max(bytes, capacity);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

} // namespace

// A value outside the known layers, such as the -1 that marks no open layer, gives "?".
const char* PixelCounts::Name(int layer) {
    switch (layer) {
    case Background: return "background";
    case Opaque: return "opaque";
    case Shadows: return "shadows";
    case Transparent: return "transparent";
    case Particles: return "particles";
    case Interface: return "interface";
    default: return "?";
    }
}

// Releases GL objects if any were made, so the context they belong to must still be current here.
GlRenderer::~GlRenderer() { Shutdown(); }

// Builds the programs, mesh buffers and sprite buffers, and settles the sample count. On failure
// it releases what was built, returns false and leaves ready_ unset, which turns the drawing calls
// into no-ops. It may be called again, since it starts with a Shutdown.
bool GlRenderer::Init(int msaaSamples) {
    Shutdown();
    Texture::ContextCreated();
    meshProgram_ = Shaders::BuildProgram("mesh", Shaders::kMeshVertex, Shaders::kFlatFragment);
    spriteProgram_ = Shaders::BuildProgram("sprite", Shaders::kSpriteVertex, Shaders::kSpriteFragment);
    if (!meshProgram_ || !spriteProgram_ || !overlay_.Init()) {
        Shutdown();
        return false;
    }
    // Locations belong to one linked program, so they are looked up again at each Init. A uniform
    // the linker dropped gives -1, which glUniform calls ignore.
    uViewProjection_ = glGetUniformLocation(meshProgram_, "uViewProjection");
    uCameraPosition_ = glGetUniformLocation(meshProgram_, "uCameraPosition");
    uLightDirection_ = glGetUniformLocation(meshProgram_, "uLightDirection");
    uLightColor_ = glGetUniformLocation(meshProgram_, "uLightColor");
    uAmbient_ = glGetUniformLocation(meshProgram_, "uAmbient");
    uFogColor_ = glGetUniformLocation(meshProgram_, "uFogColor");
    uFogRange_ = glGetUniformLocation(meshProgram_, "uFogRange");
    uSpriteView_ = glGetUniformLocation(spriteProgram_, "uView");
    uSpriteProjection_ = glGetUniformLocation(spriteProgram_, "uProjection");
    uSpriteGround_ = glGetUniformLocation(spriteProgram_, "uGround");
    uSpriteSoftness_ = glGetUniformLocation(spriteProgram_, "uSoftness");

    GLuint instance = 0;
    glGenBuffers(1, &instance);
    instanceVbo_ = instance;
    // The new buffer has no storage yet, so a capacity left from an earlier Init must not survive.
    instanceCapacity_ = 0;
    // The loop index doubles as the PrimitiveMesh value and as the index into meshes_, so the enum
    // has to run from 0 without gaps.
    for (int i = 0; i < kPrimitiveMeshCount; ++i) {
        const IndexedMesh indexed = BuildIndexedMesh(static_cast<PrimitiveMesh>(i));
        const std::vector<MeshVertex>& vertices = indexed.vertices;
        GLuint vao = 0, vbo = 0, ebo = 0;
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ebo);
        // The vertex array must be bound before the index buffer, because that binding is stored
        // in it. The GL_ARRAY_BUFFER binding is not; glVertexAttribPointer captures it instead, so
        // the vertex buffer has to be bound when the pointers are set.
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
        // Indices are 16-bit and must stay in step with GL_UNSIGNED_SHORT in DrawInstances; a mesh
        // can therefore address at most 65536 vertices.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexed.indices.size() * sizeof(uint16_t)), indexed.indices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        // Locations 2 to 11 advance once per instance instead of once per vertex. Only that is set
        // here; their pointers depend on the range being drawn, so DrawInstances sets them before
        // each draw.
        for (GLuint a = 2; a <= 11; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        meshes_[i] = {vao, vbo, ebo, static_cast<int>(indexed.indices.size())};
    }

    GLuint names[2] = {};
    // The names array serves twice: the vertex array's name is copied out before glGenBuffers
    // overwrites both entries.
    glGenVertexArrays(1, &names[0]);
    spriteVao_ = names[0];
    glGenBuffers(2, names);
    spriteCornerVbo_ = names[0];
    spriteVbo_ = names[1];
    spriteCapacity_ = 0;
    glBindVertexArray(spriteVao_);
    // A sprite is a disc: a polygon just around the unit circle (a fan of triangles from its
    // centre) rather than the square, whose corners would be shaded at alpha 0.
    std::vector<float> corners;
    // With 12 sides the corners lie at 1 / cos(15°), about 1.035, which puts the middle of each
    // edge exactly on the unit circle. At a radius of 1 the edges would cut into the disc.
    const float reach = 1.0f / std::cos(Mathf::PI / static_cast<float>(kSpriteSides));
    for (int i = 0; i < kSpriteSides; ++i) {
        const float a0 = 2.0f * Mathf::PI * static_cast<float>(i) / kSpriteSides;
        const float a1 = 2.0f * Mathf::PI * static_cast<float>(i + 1) / kSpriteSides;
        // One triangle per side: the centre, this corner and the next one. Twelve sides make 36
        // vertices, the count DrawSprites asks for through the same constant.
        for (float v : {0.0f, 0.0f, reach * std::cos(a0), reach * std::sin(a0), reach * std::cos(a1), reach * std::sin(a1)}) corners.push_back(v);
    }
    glBindBuffer(GL_ARRAY_BUFFER, spriteCornerVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)), corners.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // Locations 1 to 3 hold the centre, colour and radii of a sprite, advancing once per sprite.
    // DrawSprites supplies the pointers.
    glEnableVertexAttribArray(1);
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribDivisor(2, 1);
    glEnableVertexAttribArray(3);
    glVertexAttribDivisor(3, 1);
    glBindVertexArray(0);

    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Software rasterisers pay for every sample on the CPU: edges stay hard there.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, and a std::string must not be built from a null pointer.
    const std::string name = renderer ? renderer : "";
    if (msaaSamples > 0 && (name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
                            name.find("SwiftShader") != std::string::npos)) {
        msaaSamples = 0;
    }
    // Keeps the request within what the driver offers: 8 samples with a limit of 4 become 4, and a
    // negative request becomes 0. EnsureTargets may still lower it to 0 later.
    samples_ = std::clamp(msaaSamples, 0, static_cast<int>(maxSamples));
    // Set last, so an Init that stopped earlier leaves the renderer unusable rather than half
    // ready.
    ready_ = true;
    return true;
}

// Releases the GL objects and clears their names, so a second call finds nothing to do. It needs
// the context in which they were made.
void GlRenderer::Shutdown() {
    // The programs are tested as well as ready_, because Init calls this after a failure, when
    // ready_ is still false but one program may exist.
    if (!ready_ && !meshProgram_ && !spriteProgram_) return;
    DestroyTargets();
    overlay_.Shutdown();
    if (meshProgram_) glDeleteProgram(meshProgram_);
    if (spriteProgram_) glDeleteProgram(spriteProgram_);
    if (countProgram_) glDeleteProgram(countProgram_);
    meshProgram_ = spriteProgram_ = countProgram_ = 0;
    for (MeshBuffers& m : meshes_) {
        const GLuint vao = m.vao, vbo = m.vbo, ebo = m.ebo;
        if (vao) glDeleteVertexArrays(1, &vao);
        if (vbo) glDeleteBuffers(1, &vbo);
        if (ebo) glDeleteBuffers(1, &ebo);
        m = {};
    }
    const GLuint buffers[3] = {instanceVbo_, spriteCornerVbo_, spriteVbo_};
    // Unlike the vertex array names, these are passed without a test: glDeleteBuffers skips zero
    // names.
    glDeleteBuffers(3, buffers);
    const GLuint vao = spriteVao_;
    if (vao) glDeleteVertexArrays(1, &vao);
    instanceVbo_ = spriteCornerVbo_ = spriteVbo_ = spriteVao_ = 0;
    ready_ = false;
    rendered_ = false;
    shownValid_ = false; // a new context shows nothing yet
    prepared_ = false;
    Texture::ContextLost();
}

// Frees the offscreen frame and also the frame used by CountPixels. Clearing the stored sizes
// makes EnsureTargets and CountPixels build theirs again on the next use.
void GlRenderer::DestroyTargets() {
    const GLuint countFbo = countFbo_;
    const GLuint countRbos[2] = {countColor_, countDepthStencil_};
    if (countFbo) glDeleteFramebuffers(1, &countFbo);
    if (countColor_) glDeleteRenderbuffers(2, countRbos);
    countFbo_ = countColor_ = countDepthStencil_ = 0;
    countWidth_ = countHeight_ = 0;
    const GLuint fbos[2] = {msaaFbo_, resolveFbo_};
    const GLuint rbos[4] = {msaaColor_, msaaDepth_, resolveColor_, resolveDepth_};
    glDeleteFramebuffers(2, fbos);
    glDeleteRenderbuffers(4, rbos);
    msaaFbo_ = msaaColor_ = msaaDepth_ = resolveFbo_ = resolveColor_ = resolveDepth_ = 0;
    frameWidth_ = frameHeight_ = 0;
}

// Makes the offscreen frame match the size and does nothing if it already does. With multisampling
// there are two framebuffers, one drawn to and one resolved to; otherwise the resolve framebuffer
// is drawn to directly.
void GlRenderer::EnsureTargets(int width, int height) {
    if (width == frameWidth_ && height == frameHeight_ && resolveFbo_) return;
    DestroyTargets();
    // Zero samples gives an ordinary renderbuffer. The new renderbuffer still has to be attached
    // to a framebuffer by the caller.
    auto makeRbo = [&](GLenum format, int samples) {
        GLuint rbo = 0;
        glGenRenderbuffers(1, &rbo);
        glBindRenderbuffer(GL_RENDERBUFFER, rbo);
        if (samples > 0) {
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
        } else {
            glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
        }
        return rbo;
    };
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    resolveFbo_ = fbo;
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    resolveColor_ = makeRbo(GL_RGBA8, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
    // Without multisampling the scene is drawn here and needs depth. With it, this framebuffer
    // only receives resolved colour, so a depth buffer would waste memory.
    if (samples_ == 0) {
        resolveDepth_ = makeRbo(GL_DEPTH_COMPONENT24, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, resolveDepth_);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Renderer", "offscreen frame of " + std::to_string(width) + "x" + std::to_string(height) + " is incomplete");
    }
    if (samples_ > 0) {
        glGenFramebuffers(1, &fbo);
        msaaFbo_ = fbo;
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
        msaaColor_ = makeRbo(GL_RGBA8, samples_);
        msaaDepth_ = makeRbo(GL_DEPTH_COMPONENT24, samples_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Warning("Renderer", "multisampled frame unavailable; drawing without it");
            // The count must become 0 before the second call: that call then takes the branch with
            // a depth buffer and cannot come back here. The targets are dropped first, since the
            // resolve framebuffer was built without depth. Multisampling stays off until the next
            // Init.
            samples_ = 0;
            DestroyTargets();
            EnsureTargets(width, height);
            return;
        }
    }
    frameWidth_ = width;
    frameHeight_ = height;
}

// Sorts the scene into opaque buckets, the transparent queue, shadow casters and particles. The
// lists are cleared but keep their memory from frame to frame. The view is needed only for the
// sorting depth.
void GlRenderer::Gather(const Mat4& view) {
    for (auto& bucket : opaque_) bucket.clear();
    transparent_.clear();
    casters_.clear();
    particles_.clear();
    for (MeshRenderer* r : MeshRenderer::All()) {
        const GameObject& go = r->GetGameObject();
        if (!go.ActiveInHierarchy() || go.DestroyPending()) continue;
        const Material& material = r->GetMaterial();
        Color base = Color::White();
        Color emission{0, 0, 0, 0};
        float alpha = 1.0f;
        float luminance = 0.0f;
        // Either colour name tints the surface; both multiply (a template colour and a tint).
        for (const auto& [name, c] : material.Colors()) {
            if (name == kBaseColor || name == kColor) {
                base = {base.r * c.r, base.g * c.g, base.b * c.b, base.a * c.a};
            } else if (name == kEmission) {
                emission = c;
            }
        }
        for (const auto& [name, f] : material.Floats()) {
            if (name == kAlpha) alpha = Mathf::Clamp01(f);
            else if (name == kLuminance) luminance = f;
        }
        // The opacity is the product of all sources: a colour alpha of 0.8 with an _Alpha of 0.5
        // gives 0.4.
        base.a *= alpha;
        // Leaving here also skips the caster list below, so an object faded out completely loses
        // its shadow too.
        if (base.a <= 0.002f) continue;

        Instance inst;
        const Mat4 model = go.GetTransform().LocalToWorldMatrix();
        std::memcpy(inst.model, model.m, sizeof(inst.model));
        SetColor(inst.color, base);
        inst.emission[0] = emission.r;
        inst.emission[1] = emission.g;
        inst.emission[2] = emission.b;
        // The luminance rides in the fourth emission component, which saves an attribute.
        inst.emission[3] = luminance;
        inst.flags[0] = material.unlit ? 1.0f : 0.0f;
        // Unused flags are still written, because PrepareFrame hashes the raw bytes of each
        // instance. A field left unset could make a still picture look changed.
        inst.flags[1] = inst.flags[2] = inst.flags[3] = 0.0f;
        NormalMatrix(model, inst.normal);
        // Each mesh has two buckets, even for normal and odd for mirrored transforms: mesh 3 goes
        // to 6, or to 7 if mirrored. DrawInstances takes this apart again to choose the mesh and
        // the winding.
        const int bucket = static_cast<int>(r->mesh) * 2 + (Determinant3(model) < 0 ? 1 : 0);
        // View-space depth of the object's origin, not of its nearest point, so large or
        // interlocking transparent objects are ordered by their origins.
        const float depth = view.MultiplyPoint({model.m[12], model.m[13], model.m[14]}).z;
        // An object with a material not marked transparent still moves to the blended queue once
        // its alpha drops below 0.999, so a fade works without changing the material.
        if (material.transparent || base.a < 0.999f) {
            transparent_.push_back({depth, bucket, inst});
        } else {
            opaque_[bucket].push_back({depth, bucket, inst});
        }

        // Transparent objects cast shadows too. The alpha goes along so that a half faded object
        // gets a half strength shadow.
        if (r->castShadows && !material.unlit) casters_.push_back({model, r->mesh, base.a});
    }
    for (ParticleSystem* ps : ParticleSystem::All()) {
        if (!ps->IsPlaying() || !ps->GetGameObject().ActiveInHierarchy()) continue;
        for (const ParticleSystem::Particle& p : ps->Particles()) {
            // The fraction of its life a particle has used. A life of zero or less counts as used
            // up, which avoids the division and drops the particle on the next line.
            const float t = p.life > 0 ? Mathf::Clamp01(p.age / p.life) : 1.0f;
            if (t >= 1.0f) continue;
            Sprite s;
            s.center[0] = p.position.x;
            s.center[1] = p.position.y;
            s.center[2] = p.position.z;
            // The radius is half the size and shrinks to 60% over the particle's life: size 1 at
            // half its life gives 0.5 * 0.8 = 0.4.
            s.center[3] = 0.5f * p.size * (1.0f - 0.4f * t);
            s.radii[0] = s.radii[1] = s.center[3];
            SetColor(s.color, {ps->color.r, ps->color.g, ps->color.b, ps->color.a * (1.0f - t)});
            particles_.push_back(s);
        }
    }
    // Farthest first, because blending mixes each surface with what is already drawn behind it.
    // Particles are not sorted; they stay in the order in which they were gathered.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Queued& a, const Queued& b) { return a.depth > b.depth; });
    // Opaque surfaces near to far, so hidden fragments fail the depth test early.
    for (auto& bucket : opaque_) {
        std::sort(bucket.begin(), bucket.end(), [](const Queued& a, const Queued& b) { return a.depth < b.depth; });
    }
}

// Places one soft dark ellipse under each caster by casting a ray straight down from its centre.
// It reads casters_, so Gather has to run first. A caster with nothing close enough below gets no
// shadow.
void GlRenderer::GatherShadows() {
    shadows_.clear();
    // The lower limit keeps the division by shadowMax below from dividing by zero.
    const float shadowMax = std::max(RenderSettings::shadowMaxDistance, 0.01f);
    const Physics::PoseSnapshot still; // one ray per caster against a scene that does not move now
    for (const Caster& caster : casters_) {
        const Mat4& model = caster.model;
        const Vec3 centre{model.m[12], model.m[13], model.m[14]};
        const float bottom = MeshBottom(caster.mesh, model);
        RaycastHit hit;
        // The ray starts at the centre but must reach shadowMax below the lowest point: centre at
        // 3, bottom at 2.5 and a maximum of 5 give a length of 5.5. The normal test drops surfaces
        // tilted 60 degrees or more, where a flat ellipse would not fit.
        if (Physics::Raycast(centre, {0, -1, 0}, centre.y - bottom + shadowMax, Physics::AllLayers, true, hit) &&
            hit.normal.y > 0.5f) {
            // The hit can lie above the object's lowest point when the object is sunk into the
            // surface; that counts as resting on it.
            const float height = std::max(0.0f, bottom - hit.point.y);
            const float fade = 1.0f - Mathf::Clamp01(height / shadowMax);
            // Half the width along world x of the transformed unit cube: the absolute values of
            // the matrix row are summed. Unrotated at scale 2 this gives 1; at scale 1 turned 45
            // degrees about y it gives 0.5 * (0.707 + 0.707) = 0.707.
            const float extentX = 0.5f * (std::fabs(model.m[0]) + std::fabs(model.m[4]) + std::fabs(model.m[8]));
            const float extentZ = 0.5f * (std::fabs(model.m[2]) + std::fabs(model.m[6]) + std::fabs(model.m[10]));
            Sprite s;
            s.center[0] = centre.x;
            // Raised slightly so the ellipse does not flicker against the surface it lies on; Draw
            // adds a polygon offset for the same reason.
            s.center[1] = hit.point.y + 0.01f;
            s.center[2] = centre.z;
            // An ellipse over the footprint, a little wider than it when resting on the
            // surface, shrinking as the object rises.
            const float spread = 0.8f + 0.45f * fade;
            // The spread runs from 1.25 when resting (fade 1) down to 0.8 at the greatest height
            // (fade 0). The centre's fourth component holds the larger radius and radii hold the
            // two separate ones.
            s.center[3] = std::max(extentX, extentZ) * spread;
            s.radii[0] = extentX * spread;
            s.radii[1] = extentZ * spread;
            // Squaring the fade makes the shadow weaken quickly with height: halfway up it has a
            // quarter of its strength, before the caster's own alpha is applied.
            SetColor(s.color, {0, 0, 0, RenderSettings::shadowStrength * fade * fade * caster.alpha});
            if (s.color[3] > 0.004f) shadows_.push_back(s);
        }
    }
}

// Draws `count` instances of one bucket, starting at index `first` of the uploaded instance array.
// The caller must have uploaded that array and bound the mesh program; depth and blend state are
// the caller's as well.
void GlRenderer::DrawInstances(int bucket, size_t first, size_t count) {
    if (count == 0) return;
    const int mesh = bucket / 2;
    const MeshBuffers& m = meshes_[mesh];
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    // OpenGL ES 3.0 has no draw call that takes a first instance, so the attribute pointers are
    // moved to the start of the range instead.
    const size_t base = first * sizeof(Instance);
    for (GLuint a = 0; a < 10; ++a) {
        // Ten attributes, four floats apart: seven read as vec4, then the three normal columns
        // read as vec3 with their padding skipped. The layout of Instance, these counts and the
        // shader's locations have to change together.
        glVertexAttribPointer(2 + a, a < 7 ? 4 : 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + a * 4 * sizeof(float)));
    }
    if (static_cast<PrimitiveMesh>(mesh) == PrimitiveMesh::Quad) {
        // A quad is flat and is meant to be seen from both sides, so neither side is culled.
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        // A mirrored transform turns the winding around.
        glFrontFace(bucket % 2 == 0 ? GL_CW : GL_CCW);
    }
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(count));
    ++drawCalls_;
}

// Puts the shadows first and the particles right behind them. Draw relies on this order when it
// starts the particles at shadows_.size(). With no sprites the buffer keeps its old contents, and
// DrawSprites returns on a count of zero.
void GlRenderer::UploadSprites() {
    spriteUpload_.clear();
    spriteUpload_.insert(spriteUpload_.end(), shadows_.begin(), shadows_.end());
    spriteUpload_.insert(spriteUpload_.end(), particles_.begin(), particles_.end());
    if (!spriteUpload_.empty()) StreamUpload(spriteVbo_, spriteUpload_.data(), spriteUpload_.size() * sizeof(Sprite), spriteCapacity_);
}

// Draws a range of the uploaded sprites. The view and projection uniforms are not set here; they
// must already be in the sprite program.
void GlRenderer::DrawSprites(size_t first, size_t count, bool ground, float softness) {
    if (count == 0) return;
    glUseProgram(spriteProgram_);
    glUniform1f(uSpriteGround_, ground ? 1.0f : 0.0f);
    glUniform1f(uSpriteSoftness_, softness);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    const size_t base = first * sizeof(Sprite);
    // The pointers capture the buffer bound to GL_ARRAY_BUFFER, so spriteVbo_ has to be bound
    // first. The corner positions at location 0 were fixed in Init and stay as they are.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Sprite), reinterpret_cast<const void*>(base + offsetof(Sprite, center)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Sprite), reinterpret_cast<const void*>(base + offsetof(Sprite, color)));
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(Sprite), reinterpret_cast<const void*>(base + offsetof(Sprite, radii)));
    glDisable(GL_CULL_FACE);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 3 * kSpriteSides, static_cast<GLsizei>(count));
    ++drawCalls_;
}

// Draws the background picture, if there is one, over the whole frame. It takes the size from
// drawWidth_ and drawHeight_, which Draw sets.
void GlRenderer::DrawBackground(bool opaque) {
    Texture* picture = RenderSettings::background.get();
    if (!picture) return;
    const float w = static_cast<float>(drawWidth_), h = static_cast<float>(drawHeight_);
    // The picture fills the width; `visible` is the part of its height on screen.
    const float pictureHeight = w * static_cast<float>(picture->Height()) / static_cast<float>(picture->Width());
    // On an 800x600 frame a 400x600 picture is scaled to 800x1200, so half of its height is
    // visible.
    const float visible = h / pictureHeight;
    float bottom = 1.0f + RenderSettings::backgroundScroll;
    // A scroll of 2.25 gives 3.25 and then 0.25, which shows the same part of a repeating picture.
    // Without repeat the next line ignores the scroll and pins the picture's lower edge to the
    // bottom of the screen.
    if (picture->repeat) bottom -= std::floor(bottom); // keep coordinates small for precision
    if (!picture->repeat) bottom = 1.0f;
    const UvRect uv{0.0f, bottom - visible, 1.0f, bottom};
    overlay_.BeginBehindScene(drawWidth_, drawHeight_, &drawCalls_);
    // An opaque picture replaces what is there: no blending.
    if (opaque) glDisable(GL_BLEND);
    overlay_.DrawQuad(ScreenRect{0, 0, w, h}, uv, picture, RenderSettings::backgroundTint);
    overlay_.End();
}

// Counts, for each layer, the fragments that pass the depth test, by drawing a whole frame into a
// target of its own. It returns false, with the counts at zero, if the renderer is not ready or
// its program or target cannot be made. Reading back after each layer makes it slow, so it suits
// measuring rather than regular frames.
bool GlRenderer::CountPixels(int width, int height, PixelCounts& counts) {
    counts = PixelCounts{};
    if (!ready_) return false;
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Built on first use, so runs that never count do not pay for it.
    if (!countProgram_) {
        countProgram_ = Shaders::BuildProgram("count", Shaders::kCountVertex, Shaders::kCountFragment);
        if (!countProgram_) return false;
        uCountValue_ = glGetUniformLocation(countProgram_, "uValue");
    }
    if (!countFbo_ || countWidth_ != width || countHeight_ != height) {
        const GLuint oldFbo = countFbo_;
        const GLuint oldRbos[2] = {countColor_, countDepthStencil_};
        if (oldFbo) glDeleteFramebuffers(1, &oldFbo);
        if (countColor_) glDeleteRenderbuffers(2, oldRbos);
        GLuint fbo = 0, rbos[2] = {};
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(2, rbos);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glBindRenderbuffer(GL_RENDERBUFFER, rbos[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rbos[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, rbos[1]);
        // Depth and stencil share one renderbuffer. The eight stencil bits are the per-pixel
        // counter, which the ordinary offscreen frame does not have.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rbos[1]);
        countFbo_ = fbo;
        countColor_ = rbos[0];
        countDepthStencil_ = rbos[1];
        countWidth_ = width;
        countHeight_ = height;
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            Log::Warning("Renderer", "the pixel count's frame is incomplete");
            return false;
        }
    }
    // Saved and restored, so the extra frame does not show up in the draw call statistics.
    const int calls = drawCalls_;
    counts.width = width;
    counts.height = height;
    counting_ = &counts;
    // No layer is open yet, so the first BeginLayer finds nothing to harvest.
    countLayer_ = -1;
    glBindFramebuffer(GL_FRAMEBUFFER, countFbo_);
    // The stencil mask also limits glClear, so all bits must be writable before the clear.
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    // This uses up a prepared frame of the same size; a later Draw then gathers the scene again.
    Draw(countFbo_, 0, 0, width, height);
    // A layer is harvested when the next one begins, and the last layer has no successor, so it is
    // closed here while counting_ is still set.
    HarvestLayer();
    counting_ = nullptr;
    glDisable(GL_STENCIL_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    drawCalls_ = calls;
    return true;
}

// Closes the layer before and starts counting a new one. Outside CountPixels it returns at once,
// so Draw can call it unconditionally.
void GlRenderer::BeginLayer(int layer) {
    if (!counting_) return;
    HarvestLayer();
    countLayer_ = layer;
    // Every fragment that passes the depth test adds one to its pixel's count.
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glStencilFunc(GL_ALWAYS, 0, 0xFF);
    // GL_INCR stops at 255 instead of wrapping, so a pixel drawn more often than that within one
    // layer counts as 255.
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
}

// Adds the open layer's counts to its total and clears the stencil for the next one. The stencil
// is turned into red values by drawing, then read back as colour. The depth buffer is left alone,
// so later layers are still tested against the earlier ones.
void GlRenderer::HarvestLayer() {
    if (!counting_ || countLayer_ < 0) return;
    // The state the layer's next draws expect, put back afterwards.
    GLint program = 0, vao = 0, blend[4] = {};
    GLboolean depthMask = GL_TRUE;
    // Draw binds a program and sets its uniforms before it opens the opaque layer, for example;
    // without this the count program would stay bound for the surfaces that follow.
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
    glGetIntegerv(GL_BLEND_SRC_RGB, &blend[0]);
    glGetIntegerv(GL_BLEND_DST_RGB, &blend[1]);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &blend[2]);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &blend[3]);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    const GLenum caps[] = {GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE, GL_SCISSOR_TEST, GL_POLYGON_OFFSET_FILL};
    bool enabled[5] = {};
    for (int i = 0; i < 5; ++i) enabled[i] = glIsEnabled(caps[i]) == GL_TRUE;

    // The colour of this frame is never shown: it becomes the count. Each bit of a pixel's stencil
    // count adds its weight in red.
    for (GLenum cap : caps) glDisable(cap);
    glDepthMask(GL_FALSE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    // Purely additive, so that the eight passes below sum up in the red channel.
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ONE, GL_ONE);
    glUseProgram(countProgram_);
    glBindVertexArray(spriteVao_); // any: the triangle needs no attributes
    // The passes must only read the stencil; incrementing here would change the counts while they
    // are being read.
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    for (int bit = 0; bit < 8; ++bit) {
        // Passes only where this bit of the count is set. A count of 5 has bits 0 and 2, so that
        // pixel receives 1/255 and 4/255 and reads back as red 5.
        glStencilFunc(GL_EQUAL, 1 << bit, static_cast<GLuint>(1 << bit));
        glUniform1f(uCountValue_, static_cast<float>(1 << bit) / 255.0f);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    countPixels_.resize(static_cast<size_t>(countWidth_) * static_cast<size_t>(countHeight_) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, countWidth_, countHeight_, GL_RGBA, GL_UNSIGNED_BYTE, countPixels_.data());
    uint64_t sum = 0;
    for (size_t i = 0; i < countPixels_.size(); i += 4) sum += countPixels_[i];
    // Added rather than assigned, because Draw opens the interface layer twice: once for its
    // opaque quads and once for the rest.
    counting_->layer[countLayer_] += sum;
    glStencilMask(0xFF);
    glClear(GL_STENCIL_BUFFER_BIT);
    glStencilFunc(GL_ALWAYS, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);

    glUseProgram(static_cast<GLuint>(program));
    glBindVertexArray(static_cast<GLuint>(vao));
    glBlendFuncSeparate(static_cast<GLenum>(blend[0]), static_cast<GLenum>(blend[1]), static_cast<GLenum>(blend[2]),
                        static_cast<GLenum>(blend[3]));
    glDepthMask(depthMask);
    for (int i = 0; i < 5; ++i) {
        if (enabled[i]) glEnable(caps[i]);
        else glDisable(caps[i]);
    }
    // Marks the layer as closed, so a further harvest cannot count it again.
    countLayer_ = -1;
}

// Draws a frame offscreen and leaves it, single-sampled, in resolveFbo_. Nothing appears in the
// window until Present. Sizes below 1 are raised to 1.
void GlRenderer::Render(int width, int height) {
    drawCalls_ = 0;
    if (!ready_) return;
    width = std::max(width, 1);
    height = std::max(height, 1);
    EnsureTargets(width, height);
    // samples_ must be read after EnsureTargets, which sets it to 0 when the multisampled frame is
    // unavailable.
    Draw(samples_ > 0 ? msaaFbo_ : resolveFbo_, 0, 0, width, height);
    if (samples_ > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        // Averages the samples into the plain frame. ES 3.0 demands equal rectangles for such a
        // resolve, so any scaling waits for Present.
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Start the rasteriser on the frame now. Without it a frame nobody shows (offscreen runs)
    // stays queued, with every buffer it uses, until something waits for it: software drivers
    // then hold hundreds of frames and their memory.
    glFlush();
    // From here on Present and ReadPixels have a frame to work with.
    rendered_ = true;
}

// True only if the picture fills the window exactly. A 1440x1080 viewport in a 1920x1080 window
// fails, for instance, since it leaves bars.
bool GlRenderer::CanRenderToWindow(const ViewportRect& viewport, int drawableWidth, int drawableHeight) const {
    // Multisampling and letterbox bars need the offscreen frame (resolve, scaling).
    return ready_ && samples_ == 0 && windowHasDepth_ && viewport.x == 0 && viewport.y == 0 &&
           viewport.width == drawableWidth && viewport.height == drawableHeight;
}

// Returns true if the frame went straight into the window, false if it took the way through Render
// and Present. Either way the picture has been drawn unless the renderer is not ready.
bool GlRenderer::RenderToWindow(const ViewportRect& viewport, int drawableWidth, int drawableHeight) {
    drawCalls_ = 0;
    if (!CanRenderToWindow(viewport, drawableWidth, drawableHeight)) {
        Render(viewport.width, viewport.height);
        Present(viewport, drawableWidth, drawableHeight);
        return false;
    }
    // The window's own back buffer is the frame: no offscreen copy to clear, blit and keep. A
    // read-back after this draws the frame again offscreen (Screenshot).
    Draw(0, 0, 0, viewport.width, viewport.height);
    // Direct frames do not use the offscreen targets, so their memory is given back; the next
    // Render creates them again.
    if (resolveFbo_) DestroyTargets();
    // No offscreen copy of this frame exists, so Present and ReadPixels refuse until the next
    // Render.
    rendered_ = false;
    return true;
}

// Collects everything one frame needs without drawing it. It returns false if the picture's hash
// equals the one recorded as shown, so a caller can skip drawing; Draw itself ignores the result.
// The collected data stays in members for the next Draw of the same size.
bool GlRenderer::PrepareFrame(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    FrameSetup& f = setup_;
    f.width = width;
    f.height = height;
    // Camera: the scene's main camera, else the default framing of the bridge.
    const Camera* camera = Camera::Main();
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // Defaults are filled in first and replaced below where the scene has a camera, so a scene
    // without one still draws. The light is handled the same way.
    f.eye = DefaultCameraPosition();
    f.view = Mat4::View(f.eye, DefaultCameraRotation());
    f.projection = Mat4::Perspective(60.0f, aspect, 0.3f, 1000.0f);
    f.clear = Color{0.5f, 0.7f, 0.9f, 1};
    if (camera) {
        f.eye = camera->GetTransform().Position();
        f.view = camera->ViewMatrix();
        // Uses the aspect of this frame, so a 400x800 picture gets 0.5 whatever shape the window
        // has.
        f.projection = Mat4::Perspective(camera->fieldOfView, aspect, camera->nearClip, camera->farClip);
        f.clear = camera->backgroundColor;
    }
    const Light* light = Light::Main();
    f.lightDir = (Quat::Euler(50.0f, -30.0f, 0.0f) * Vec3::Forward()).Normalized();
    f.lightColor = Color{0.85f, 0.85f, 0.82f, 1};
    f.ambient = Color{0.45f, 0.45f, 0.5f, 1};
    if (light) {
        f.lightDir = light->GetTransform().Forward().Normalized();
        // The intensity is folded into the colour, so the shader needs no uniform of its own for
        // it.
        f.lightColor = light->color * light->intensity;
        f.ambient = light->ambient;
    }
    Texture* background = RenderSettings::background.get();
    f.background = background;
    // The pointer alone would not reveal new contents in the same texture, so the version goes
    // into the hash as well.
    f.backgroundVersion = background ? background->Version() : 0;
    f.backgroundScroll = RenderSettings::backgroundScroll;
    f.backgroundTint = RenderSettings::backgroundTint;
    f.fogColor = RenderSettings::fogColor;
    f.fogStart = RenderSettings::fogStart;
    f.fogEnd = RenderSettings::fogEnd;

    // The order matters: GatherShadows works from the casters that Gather has just listed.
    Gather(f.view);
    GatherShadows();
    // The interface is recorded first: its opaque parts are drawn before the scene they hide.
    overlay_.BeginRecording(width, height);
    Renderer2D::OnOverlay.Invoke(overlay_);
    overlay_.EndRecording();

    // Upload order: opaque buckets, then the transparent queue.
    upload_.clear();
    // Bucket b covers offsets_[b] up to offsets_[b + 1]: sizes 3, 0 and 2 give the offsets 0, 3,
    // 3, 5.
    for (int b = 0; b < kPrimitiveMeshCount * 2; ++b) {
        offsets_[b] = upload_.size();
        for (const Queued& q : opaque_[b]) upload_.push_back(q.instance);
    }
    // The extra entry ends the last opaque bucket and also marks where the transparent instances
    // start.
    offsets_[kPrimitiveMeshCount * 2] = upload_.size();
    for (const Queued& t : transparent_) upload_.push_back(t.instance);

    // Everything the picture is made from, hashed: an equal hash is an equal picture.
    uint64_t hash = kFrameHashSeed;
    hash = FrameHash(hash, &f, sizeof(f));
    // An instance does not say which mesh it uses. Without the offsets, a box replaced by a sphere
    // with the same transform and colour would hash the same; the transparent buckets are hashed
    // below for the same reason.
    hash = FrameHash(hash, offsets_, sizeof(offsets_));
    if (!upload_.empty()) hash = FrameHash(hash, upload_.data(), upload_.size() * sizeof(Instance));
    for (const Queued& t : transparent_) hash = FrameHash(hash, &t.bucket, sizeof(t.bucket));
    const size_t shadowCount = shadows_.size();
    // Shadows and particles are hashed one after the other and have the same type. The count marks
    // the border, so a sprite moving from one group to the other changes the hash.
    hash = FrameHash(hash, &shadowCount, sizeof(shadowCount));
    if (!shadows_.empty()) hash = FrameHash(hash, shadows_.data(), shadows_.size() * sizeof(Sprite));
    if (!particles_.empty()) hash = FrameHash(hash, particles_.data(), particles_.size() * sizeof(Sprite));
    hash = overlay_.HashRecording(hash);
    frameHash_ = hash;
    prepared_ = true;
    // While shownValid_ is false nothing is known to be on the screen, so the frame counts as new.
    return !(shownValid_ && shownHash_ == hash);
}

// Draws one frame into the given framebuffer, where 0 is the window. The layer order matters:
// opaque parts write depth first, the background fills what is left, and blended layers then mix
// with the finished colours beneath them.
void GlRenderer::Draw(unsigned framebuffer, int x, int y, int width, int height) {
    // The sizes are compared after clamping because PrepareFrame stores them clamped; a width of 0
    // would otherwise miss its own prepared frame of width 1.
    if (!prepared_ || setup_.width != std::max(width, 1) || setup_.height != std::max(height, 1)) PrepareFrame(width, height);
    // A prepared frame is good for one Draw, since the scene may have moved by the next.
    prepared_ = false;
    const FrameSetup& f = setup_;
    drawWidth_ = f.width;
    drawHeight_ = f.height;
    // Applied right to left: world to view, then view to clip space.
    const Mat4 viewProjection = f.projection * f.view;

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(x, y, width, height);
    // glClear obeys the scissor and the depth mask, so both are reset before it; a leftover from
    // earlier drawing would keep old colour or depth.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(f.clear.r, f.clear.g, f.clear.b, 1.0f);
    glClearDepthf(1.0f);
    // An opaque picture fills every pixel the scene leaves: no colour to clear under it.
    const bool opaqueBackground = f.background && f.background->Opaque() && f.backgroundTint.a >= 1.0f;
    glClear((opaqueBackground ? 0u : GL_COLOR_BUFFER_BIT) | GL_DEPTH_BUFFER_BIT);

    // The interface's opaque quads first, nearest first: their depth hides the scene, the
    // background and the interface below them.
    BeginLayer(PixelCounts::Interface);
    // The result is passed on to DrawBlended at the end, which has to know whether the opaque
    // quads were already drawn.
    const bool occluders = overlay_.DrawOccluders(&drawCalls_);

    if (!upload_.empty()) {
        // One upload serves both the opaque buckets and the transparent runs, which draw from
        // different offsets of it.
        StreamUpload(instanceVbo_, upload_.data(), upload_.size() * sizeof(Instance), instanceCapacity_);
    }
    const size_t transparentStart = offsets_[kPrimitiveMeshCount * 2];
    // glUniform calls act on the bound program, so it is bound first. The values stay with the
    // program and still hold when the transparent surfaces bind it again.
    glUseProgram(meshProgram_);
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, viewProjection.m);
    glUniform3f(uCameraPosition_, f.eye.x, f.eye.y, f.eye.z);
    glUniform3f(uLightDirection_, f.lightDir.x, f.lightDir.y, f.lightDir.z);
    glUniform3f(uLightColor_, f.lightColor.r, f.lightColor.g, f.lightColor.b);
    glUniform3f(uAmbient_, f.ambient.r, f.ambient.g, f.ambient.b);
    glUniform3f(uFogColor_, f.fogColor.r, f.fogColor.g, f.fogColor.b);
    glUniform2f(uFogRange_, f.fogStart, f.fogEnd);

    // Opaque surfaces near to far: one instanced draw per mesh (and per winding).
    BeginLayer(PixelCounts::Opaque);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (int b = 0; b < kPrimitiveMeshCount * 2; ++b) DrawInstances(b, offsets_[b], offsets_[b + 1] - offsets_[b]);

    // The background after the opaque scene, at the far plane: only the pixels nothing covers.
    glBindVertexArray(0);
    BeginLayer(PixelCounts::Background);
    DrawBackground(opaqueBackground);
    // The shadows and blended surfaces need this depth state, whatever the background drawing left
    // behind.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);

    // Blob shadows lie on the surfaces just drawn: blended, no depth writes.
    BeginLayer(PixelCounts::Shadows);
    glEnable(GL_BLEND);
    // Colour is blended by alpha, while the zero and one keep the alpha already in the frame, so
    // blending does not make the picture itself translucent.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values pull the shadows towards the camera, more so on surfaces seen at a slant,
    // where depth changes quickly from pixel to pixel.
    glPolygonOffset(-1.0f, -2.0f);
    glUseProgram(spriteProgram_);
    // Set once for both sprite layers; the particles drawn later use the same program and find
    // these values in place.
    glUniformMatrix4fv(uSpriteView_, 1, GL_FALSE, f.view.m);
    glUniformMatrix4fv(uSpriteProjection_, 1, GL_FALSE, f.projection.m);
    // Shadows and particles go up in one upload: a second one into a buffer that a queued draw
    // still reads would wait for the rasteriser.
    UploadSprites();
    DrawSprites(0, shadows_.size(), true, 1.0f);
    glDisable(GL_POLYGON_OFFSET_FILL);

    // Queued surfaces back to front; neighbours of the same mesh share one draw.
    BeginLayer(PixelCounts::Transparent);
    if (!transparent_.empty()) {
        glUseProgram(meshProgram_);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        size_t runStart = 0;
        // Runs one step past the end so that the last run is drawn too. Buckets 2, 2, 5, 2 give
        // three draws, of 2, 1 and 1 instances; merging the separated 2s would break the
        // back-to-front order.
        for (size_t i = 1; i <= transparent_.size(); ++i) {
            if (i == transparent_.size() || transparent_[i].bucket != transparent_[runStart].bucket) {
                DrawInstances(transparent_[runStart].bucket, transparentStart + runStart, i - runStart);
                runStart = i;
            }
        }
    }

    // Particles: soft camera-facing discs.
    BeginLayer(PixelCounts::Particles);
    // Starts behind the shadows in the shared buffer. Blending is still on and depth writes are
    // still off from the layers before.
    DrawSprites(shadows_.size(), particles_.size(), false, 0.8f);

    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);

    // The rest of the interface in its order, behind the opaque quads above it.
    BeginLayer(PixelCounts::Interface);
    overlay_.DrawBlended(occluders, &drawCalls_);
    glDepthMask(GL_TRUE);
}

// Copies the offscreen frame into the viewport's part of the window and fills any bars around it.
// It does nothing unless the last frame was drawn offscreen, and it can be repeated for the same
// frame.
void GlRenderer::Present(const ViewportRect& viewport, int drawableWidth, int drawableHeight) {
    if (!ready_ || !rendered_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Equal sizes are copied pixel for pixel; anything else is smoothed while scaling.
    const bool sameSize = viewport.width == frameWidth_ && viewport.height == frameHeight_;
    glBlitFramebuffer(0, 0, frameWidth_, frameHeight_, viewport.x, viewport.y, viewport.x + viewport.width,
                      viewport.y + viewport.height, GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
    // The bars carry on the picture's edges (its sky above, its ground below, its sides beside),
    // so the scene's colours reach the screen's edges instead of black.
    const int right = viewport.x + viewport.width, top = viewport.y + viewport.height;
    // Empty bars are skipped, so a viewport that fills the window costs no extra copies.
    auto stretch = [&](int sx0, int sy0, int sx1, int sy1, int dx0, int dy0, int dx1, int dy1) {
        if (dx1 > dx0 && dy1 > dy0) glBlitFramebuffer(sx0, sy0, sx1, sy1, dx0, dy0, dx1, dy1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    };
    // One row or column of the picture is stretched across each bar: with viewport.y at 200, the
    // bottom row covers 200 rows. The bars span only the viewport's own width or height, so if
    // there are bars on all sides the corners stay black.
    stretch(0, 0, frameWidth_, 1, viewport.x, 0, right, viewport.y);                                 // below
    stretch(0, frameHeight_ - 1, frameWidth_, frameHeight_, viewport.x, top, right, drawableHeight);  // above
    stretch(0, 0, 1, frameHeight_, 0, viewport.y, viewport.x, top);                                   // left
    stretch(frameWidth_ - 1, 0, frameWidth_, frameHeight_, right, viewport.y, drawableWidth, top);   // right
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws a tiny sample with the state combinations of a real frame, so that drivers which finish
// shaders on first use do it now and not in the middle of play. What it draws has no meaning.
void GlRenderer::WarmTarget(unsigned framebuffer, int size) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size, size);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glEnable(GL_SCISSOR_TEST); // the back buffer's corner only
    // glClear ignores the viewport; only the scissor keeps it from wiping the rest of the window.
    glScissor(0, 0, size, size);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    // One surface and one sprite over the middle of the target: identity transforms.
    const Mat4 identity = Mat4::Identity();
    Instance instance{};
    std::memcpy(instance.model, identity.m, sizeof(instance.model));
    SetColor(instance.color, Color::White());
    NormalMatrix(identity, instance.normal);
    // Overwrites the shared instance and sprite buffers, which does no harm because Draw uploads
    // its own data before it uses them.
    StreamUpload(instanceVbo_, &instance, sizeof(instance), instanceCapacity_);
    Sprite sprite{};
    sprite.center[3] = 0.5f;
    sprite.radii[0] = sprite.radii[1] = 0.5f;
    SetColor(sprite.color, Color::White());
    StreamUpload(spriteVbo_, &sprite, sizeof(sprite), spriteCapacity_);
    glUseProgram(meshProgram_);
    // The matrices are replaced for good, and Draw sets them again for each frame. The other
    // uniforms keep their values, since the colours do not matter here.
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, identity.m);
    glUseProgram(spriteProgram_);
    glUniformMatrix4fv(uSpriteView_, 1, GL_FALSE, identity.m);
    glUniformMatrix4fv(uSpriteProjection_, 1, GL_FALSE, identity.m);
    // The scene's states: opaque surfaces (tested and written), then blended surfaces (tested,
    // not written), each with both windings culled and unculled (quads); shadows (offset towards
    // the camera) and particles.
    const int buckets[] = {static_cast<int>(PrimitiveMesh::Box) * 2, static_cast<int>(PrimitiveMesh::Box) * 2 + 1,
                           static_cast<int>(PrimitiveMesh::Quad) * 2};
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glUseProgram(meshProgram_);
    // All buckets draw the same single instance at index 0; only the mesh, culling and winding
    // differ.
    for (int bucket : buckets) DrawInstances(bucket, 0, 1);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    for (int bucket : buckets) DrawInstances(bucket, 0, 1);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    DrawSprites(0, 1, false, 1.0f);
    glDisable(GL_POLYGON_OFFSET_FILL);
    DrawSprites(0, 1, false, 0.8f);
    glBindVertexArray(0);
    // DrawInstances changes the winding, so GL's default is put back.
    glFrontFace(GL_CCW);
    overlay_.WarmUp(size, size);
}

// Prepares the driver for later frames, using small temporary targets so that the real offscreen
// frame and its recorded size stay untouched. With `direct` only the window is warmed, otherwise
// the offscreen path and the copies to the window.
void GlRenderer::WarmUp(bool direct) {
    if (!ready_) return;
    constexpr int kSize = 4;
    const int drawCalls = drawCalls_;
    // A frame like EnsureTargets' (multisampled and resolved, or one target), of its own.
    GLuint fbos[2] = {}, rbos[3] = {};
    glGenFramebuffers(2, fbos);
    glGenRenderbuffers(3, rbos);
    auto storage = [&](GLuint rbo, GLenum format, int samples) {
        glBindRenderbuffer(GL_RENDERBUFFER, rbo);
        if (samples > 0) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, kSize, kSize);
        else glRenderbufferStorage(GL_RENDERBUFFER, format, kSize, kSize);
    };
    storage(rbos[0], GL_RGBA8, samples_);
    storage(rbos[1], GL_DEPTH_COMPONENT24, samples_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbos[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rbos[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rbos[1]);
    // The framebuffer that the copies below read from: the drawn one, or the separate resolve
    // target when multisampling, as scaled copies need a single-sampled source.
    GLuint resolved = fbos[0];
    if (samples_ > 0) {
        storage(rbos[2], GL_RGBA8, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, fbos[1]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rbos[2]);
        resolved = fbos[1];
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbos[0]);
    // Frames drawn straight into the window never use the offscreen frame (each target's colour
    // format gets shaders of its own): only the window is warmed then.
    if (!direct && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        WarmTarget(fbos[0], kSize);
        // The resolve is part of each multisampled frame, so it is exercised here too, and it
        // gives the following copies something to read.
        if (samples_ > 0) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, fbos[0]);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
            glBlitFramebuffer(0, 0, kSize, kSize, 0, 0, kSize, kSize, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        // Present's copies into the window: one to one and scaled.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, kSize, kSize, 0, 0, kSize, kSize, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBlitFramebuffer(0, 0, kSize, kSize, 0, 0, 2 * kSize, 2 * kSize, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    if (direct) WarmTarget(0, kSize);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(2, fbos);
    glDeleteRenderbuffers(3, rbos);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glFlush();
    drawCalls_ = drawCalls;
}

// Blocks until the driver has completed all queued work, whereas the glFlush in Render only gets
// it started.
void GlRenderer::Finish() {
    if (ready_) glFinish();
}

// Returns the last offscreen frame as RGBA rows from top to bottom. It returns false and leaves
// the arguments alone if there is none, which includes the case where the last frame went straight
// into the window; call Render first then.
bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!ready_ || !rendered_) return false;
    width = frameWidth_;
    height = frameHeight_;
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> raw(row * static_cast<size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    // Rows are read without padding, matching the row size used to allocate and copy them.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL rows start at the bottom; pictures start at the top.
    rgba.resize(raw.size());
    for (int y = 0; y < height; ++y) {
        // With a height of 3, picture row 0 comes from GL row 2 and row 2 from GL row 0.
        std::memcpy(rgba.data() + static_cast<size_t>(y) * row, raw.data() + static_cast<size_t>(height - 1 - y) * row, row);
    }
    return true;
}

} // namespace Pellix::Engine
