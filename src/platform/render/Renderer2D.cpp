/*
 * Collects screen-space quads as vertices and draws them with OpenGL ES in batches that share a
 * texture and a program. Between Begin and End, DrawQuad adds to the current batch, and Flush
 * sends it when the texture, the clip or the kind of shading changes or the batch is full. Between
 * BeginRecording and EndRecording, DrawQuad only stores quads; DrawOccluders and then DrawBlended
 * replay them through the same batch and Flush. Init must succeed first, since a zero program_
 * turns the drawing calls into no-ops.
 */
#include "platform/render/Renderer2D.h"

#include "platform/core/Log.h"
#include "platform/render/FrameHash.h"
#include "platform/render/Shaders.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Pellix::Engine {
namespace {
// Each quad takes 4 vertices, so the last one starts at vertex 4095 * 4 = 16380 and the highest
// index is 16383, within the 16-bit indices Init builds. A larger value must keep 4 * kMaxQuads at
// or below 65536.
constexpr size_t kMaxQuads = 4096; // per draw call; a batch flushes when full
// Recorded interface quads lie at depths in [0, kInterfaceDepth] (window depth), the last drawn
// nearest: in front of any scene fragment (the camera's near plane maps to 0 and nothing in the
// scene comes within a hair of it), in the painter's order among themselves.
constexpr float kInterfaceDepth = 0.002f;
} // namespace

bool Renderer2D::Solid(Texture& texture, const UvRect& uv) {
    // A coverage mask samples as white (its colour channels are 1 in the mask program), so a quad
    // whose texels (with their filtering neighbours) are all fully covered draws its colour
    // exactly: the interface's boxes, cut from the font atlas's white block. The 1x1 white picture
    // likewise. A picture of colours is sampled as it is.
    if (&texture == Texture::White().get()) return true;
    return texture.Channels() == 1 && texture.RegionOpaque(uv.u0, uv.v0, uv.u1, uv.v1);
}

bool Renderer2D::Init() {
    program_ = Shaders::BuildProgram("quad", Shaders::kQuadVertex, Shaders::kQuadFragment);
    maskProgram_ = Shaders::BuildProgram("mask", Shaders::kQuadVertex, Shaders::kMaskFragment);
    flatProgram_ = Shaders::BuildProgram("flat", Shaders::kQuadVertex, Shaders::kFlatFragment);
    if (!program_ || !maskProgram_ || !flatProgram_) {
        Shutdown();
        return false;
    }
    screenSizeLocation_ = glGetUniformLocation(program_, "uScreenSize");
    maskScreenSizeLocation_ = glGetUniformLocation(maskProgram_, "uScreenSize");
    flatScreenSizeLocation_ = glGetUniformLocation(flatProgram_, "uScreenSize");
    for (unsigned program : {program_, maskProgram_}) {
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
    }

    GLuint names[2] = {};
    glGenVertexArrays(1, &names[0]);
    vao_ = names[0];
    glGenBuffers(2, names);
    vbo_ = names[0];
    ibo_ = names[1];
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Room for one full batch, without contents: Flush overwrites it from the start with
    // glBufferSubData, which cannot grow it. That is why DrawQuad and Replay flush at kMaxQuads *
    // 4 vertices.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxQuads * 4 * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    std::vector<uint16_t> indices;
    indices.reserve(kMaxQuads * 6);
    for (size_t q = 0; q < kMaxQuads; ++q) {
        // Two triangles per quad, sharing the diagonal from corner 0 to corner 2: quad 1 gets 4,
        // 5, 6 and 4, 6, 7.
        const auto b = static_cast<uint16_t>(q * 4);
        for (uint16_t i : {uint16_t(0), uint16_t(1), uint16_t(2), uint16_t(0), uint16_t(2), uint16_t(3)}) indices.push_back(static_cast<uint16_t>(b + i));
    }
    // The vertex array is still bound and remembers this index buffer, which is why Flush binds
    // none itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, z)));
    glBindVertexArray(0);
    vertices_.reserve(kMaxQuads * 4);
    return true;
}

// Can follow a half-done Init or an earlier Shutdown, because zero names are skipped and all names
// are zeroed afterwards.
void Renderer2D::Shutdown() {
    if (program_) glDeleteProgram(program_);
    if (maskProgram_) glDeleteProgram(maskProgram_);
    if (flatProgram_) glDeleteProgram(flatProgram_);
    maskProgram_ = flatProgram_ = 0;
    const GLuint buffers[2] = {vbo_, ibo_};
    if (vbo_) glDeleteBuffers(2, buffers);
    const GLuint vao = vao_;
    if (vao_) glDeleteVertexArrays(1, &vao);
    program_ = vao_ = vbo_ = ibo_ = 0;
}

// Sets the depth, culling, blend and scissor state itself instead of relying on what the scene
// left. The counter is kept by pointer and raised by later flushes, so it must outlive them.
void Renderer2D::Begin(int width, int height, int* drawCalls) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    drawCalls_ = drawCalls;
    vertices_.clear();
    clips_.clear();
    batchTexture_ = 0;
    batchSolid_ = false;
    depth_ = 0.0f;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses a source factor of one so that coverage adds up in the target: 0.5 over 0.5 gives
    // 0.5 + 0.5 * 0.5 = 0.75, where GL_SRC_ALPHA would give 0.25 + 0.25 = 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_SCISSOR_TEST);
}

void Renderer2D::BeginBehindScene(int width, int height, int* drawCalls) {
    Begin(width, height, drawCalls);
    // DrawQuad turns this into clip depth 1, the far plane. With a depth buffer cleared to 1, an
    // uncovered pixel holds exactly the quad's depth, so the test has to be GL_LEQUAL; GL_LESS
    // would reject it. Depth writes stay off from Begin.
    depth_ = 1.0f;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
}

// Makes no GL calls. The recording is kept until the next BeginRecording, so it can be hashed and
// then replayed.
void Renderer2D::BeginRecording(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    drawCalls_ = nullptr;
    vertices_.clear();
    clips_.clear();
    recorded_.clear();
    recordedVertices_.clear();
    recordedClips_.clear();
    recordClip_ = -1;
    recording_ = true;
    depth_ = 0.0f;
}

void Renderer2D::EndRecording() {
    recording_ = false;
    clips_.clear();
    // Depths in the painter's order: each quad in front of every quad drawn before it.
    const float n = static_cast<float>(recorded_.size() + 1);
    for (size_t q = 0; q < recorded_.size(); ++q) {
        // The extra one in n keeps the last quad off the near plane. With 3 quads n is 4, giving
        // window depths 0.0015, 0.001 and 0.0005; the next line maps them to clip space, where
        // 0.0015 becomes -0.997.
        const float window = kInterfaceDepth * (n - 1.0f - static_cast<float>(q)) / n;
        for (size_t i = 0; i < 4; ++i) recordedVertices_[q * 4 + i].z = 2.0f * window - 1.0f;
    }
}

// Records are hashed field by field, since the struct can have padding bytes with no defined
// value. The mask, solid and opaque flags are left out because they follow from what is hashed.
// Call it after EndRecording, which fills in the depths.
uint64_t Renderer2D::HashRecording(uint64_t hash) const {
    hash = FrameHash(hash, &width_, sizeof(width_));
    hash = FrameHash(hash, &height_, sizeof(height_));
    for (const Recorded& r : recorded_) {
        hash = FrameHash(hash, &r.texture, sizeof(r.texture));
        hash = FrameHash(hash, &r.version, sizeof(r.version));
        hash = FrameHash(hash, &r.clip, sizeof(r.clip));
    }
    if (!recordedVertices_.empty()) hash = FrameHash(hash, recordedVertices_.data(), recordedVertices_.size() * sizeof(Vertex));
    if (!recordedClips_.empty()) hash = FrameHash(hash, recordedClips_.data(), recordedClips_.size() * sizeof(ScreenRect));
    return hash;
}

// On false no GL state has been touched. On true depth testing and writing are left on and
// blending off. Depths left from an earlier frame would reject the quads, so the depth buffer must
// be cleared beforehand.
bool Renderer2D::DrawOccluders(int* drawCalls) {
    bool any = false;
    for (const Recorded& r : recorded_) any = any || r.opaque;
    if (!any || !program_) return false;
    drawCalls_ = drawCalls;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    Replay(true, drawCalls);
    return true;
}

// Opaque quads are skipped here even without the depth test, so they show only if DrawOccluders
// drew them. With the test on, a quad recorded before an occluder lies deeper and loses its
// covered pixels, while one recorded after it passes.
void Renderer2D::DrawBlended(bool depthTested, int* drawCalls) {
    if (!program_) return;
    drawCalls_ = drawCalls;
    if (depthTested) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Replay(false, drawCalls);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
}

void Renderer2D::Replay(bool opaque, int* drawCalls) {
    drawCalls_ = drawCalls;
    vertices_.clear();
    clips_.clear();
    batchTexture_ = 0;
    batchSolid_ = false;
    // No recorded clip is -2, so the first quad drawn always sets the scissor, on or off, whatever
    // was left before.
    int clip = -2;
    const size_t count = recorded_.size();
    for (size_t i = 0; i < count; ++i) {
        // Opaque quads go nearest (last recorded) first, so what they hide is never shaded.
        const size_t q = opaque ? count - 1 - i : i;
        const Recorded& r = recorded_[q];
        if (r.opaque != opaque) continue;
        if (r.clip != clip) {
            // The batched quads belong to the old clip, so they go out before the scissor moves.
            // clips_ serves here just to hand the rectangle to ApplyClip.
            Flush();
            clip = r.clip;
            clips_.clear();
            if (clip >= 0) clips_.push_back(recordedClips_[static_cast<size_t>(clip)]);
            ApplyClip();
        }
        if (r.texture != batchTexture_ || r.solid != batchSolid_ || vertices_.size() >= kMaxQuads * 4) {
            Flush();
            batchTexture_ = r.texture;
            batchMask_ = r.mask;
            batchSolid_ = r.solid;
        }
        vertices_.insert(vertices_.end(), recordedVertices_.begin() + static_cast<std::ptrdiff_t>(q * 4),
                         recordedVertices_.begin() + static_cast<std::ptrdiff_t>(q * 4 + 4));
    }
    Flush();
    clips_.clear();
}

void Renderer2D::End() {
    Flush();
    clips_.clear();
    glDisable(GL_SCISSOR_TEST);
}

void Renderer2D::DrawQuad(const ScreenRect& rect, const UvRect& uv, Texture* texture, Color color) {
    const Vec2 corners[4] = {{rect.x, rect.y}, {rect.x + rect.width, rect.y}, {rect.x + rect.width, rect.y + rect.height},
                             {rect.x, rect.y + rect.height}};
    DrawQuad(corners, uv, texture, color);
}

// Takes one of three ways: a recorded upright quad under a clip is cut and passed back in, any
// other recorded quad is stored, and outside a recording the quad joins the current batch.
void Renderer2D::DrawQuad(const Vec2 (&corners)[4], const UvRect& uv, Texture* texture, Color color) {
    if (!program_ || color.a <= 0.0f) return;
    Texture* t = texture ? texture : Texture::White().get();
    const unsigned name = t->GlName();
    const float u[4] = {uv.u0, uv.u1, uv.u1, uv.u0};
    const float v[4] = {uv.v1, uv.v1, uv.v0, uv.v0};
    // Exact comparison is enough, as the rectangle overload puts the same sums into both corners
    // of a side. A rotated, skewed or mirrored quad fails the test and keeps its clip for the
    // scissor.
    if (recording_ && !clips_.empty() && corners[0].y == corners[1].y && corners[2].y == corners[3].y &&
        corners[0].x == corners[3].x && corners[1].x == corners[2].x && corners[1].x >= corners[0].x && corners[3].y >= corners[0].y) {
        // An upright quad under a clip is cut to the clip's pixels here (the ones the scissor
        // would keep), so it needs no scissor and, when opaque, hides what is below it.
        const ScreenRect& r = clips_.back();
        // Must round as ApplyClip does, or cut quads and scissored ones would end on different
        // pixels under the same clip.
        const float sx0 = std::floor(r.x), sy0 = std::floor(r.y);
        const float sx1 = std::ceil(r.x + r.width), sy1 = std::ceil(r.y + r.height);
        const float x0 = corners[0].x, x1 = corners[1].x, y0 = corners[0].y, y1 = corners[3].y;
        const float cx0 = std::max(x0, sx0), cx1 = std::min(x1, sx1), cy0 = std::max(y0, sy0), cy1 = std::min(y1, sy1);
        if (cx1 <= cx0 || cy1 <= cy0) return; // wholly clipped away (or of no area)
        // The return above leaves only quads with x1 > x0 and y1 > y0, so neither division is by
        // zero.
        const float fu0 = (cx0 - x0) / (x1 - x0), fu1 = (cx1 - x0) / (x1 - x0);
        // Measured upwards, so fv1 sets the new v0 and fv0 the new v1: keeping the bottom 25 of
        // 100 rows of v 0..1 gives fv0 = 0 and fv1 = 0.25, hence v from 0.75 to 1.
        const float fv0 = (cy0 - y0) / (y1 - y0), fv1 = (cy1 - y0) / (y1 - y0);
        // uv.v1 is at the bottom edge, uv.v0 at the top.
        const UvRect cut{uv.u0 + (uv.u1 - uv.u0) * fu0, uv.v1 + (uv.v0 - uv.v1) * fv1, uv.u0 + (uv.u1 - uv.u0) * fu1,
                         uv.v1 + (uv.v0 - uv.v1) * fv0};
        const Vec2 inside[4] = {{cx0, cy0}, {cx1, cy0}, {cx1, cy1}, {cx0, cy1}};
        std::vector<ScreenRect> held;
        // With the clip stack set aside the inner call sees no clip, so it goes just one level
        // deep, records the quad with clip -1 and may find it opaque.
        held.swap(clips_);
        recordClip_ = -2;
        DrawQuad(inside, cut, texture, color);
        clips_.swap(held);
        recordClip_ = -2;
        return;
    }
    if (recording_) {
        if (recordClip_ == -2) { // the clip changed since the last quad
            recordClip_ = -1;
            if (!clips_.empty()) {
                const ScreenRect& c = clips_.back();
                // Reusing the last entry gives quads under an equal clip one index, so Replay need
                // not flush between them.
                const bool same = !recordedClips_.empty() && recordedClips_.back().x == c.x && recordedClips_.back().y == c.y &&
                                  recordedClips_.back().width == c.width && recordedClips_.back().height == c.height;
                if (!same) recordedClips_.push_back(c);
                recordClip_ = static_cast<int>(recordedClips_.size()) - 1;
            }
        }
        const int clip = recordClip_;
        const bool opaque = clip < 0 && color.a >= 1.0f && t->RegionOpaque(uv.u0, uv.v0, uv.u1, uv.v1);
        recorded_.push_back({name, t->Version(), t->Channels() == 1, Solid(*t, uv), opaque, clip});
        for (int i = 0; i < 4; ++i) {
            // EndRecording replaces the zero depth once the number of quads is known.
            recordedVertices_.push_back({corners[i].x, corners[i].y, u[i], v[i], color.r, color.g, color.b, color.a, 0.0f});
        }
        return;
    }
    const bool solid = Solid(*t, uv);
    if (name != batchTexture_ || solid != batchSolid_ || vertices_.size() >= kMaxQuads * 4) {
        // Flush reads the batch fields, so it has to run before they change.
        Flush();
        batchTexture_ = name;
        batchMask_ = t->Channels() == 1;
        batchSolid_ = solid;
    }
    const float z = depth_ > 0.5f ? 1.0f : 0.0f; // the far plane behind the scene, else mid-depth (no test)
    for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i].x, corners[i].y, u[i], v[i], color.r, color.g, color.b, color.a, z});
}

// Does nothing on an empty batch, so callers need not check. Solid wins over mask in picking the
// program, since a fully covered mask needs no sampling. Six indices go with every four vertices:
// 8 vertices make 8 / 4 * 6 = 12.
void Renderer2D::Flush() {
    if (vertices_.empty() || !program_) return;
    glUseProgram(batchSolid_ ? flatProgram_ : batchMask_ ? maskProgram_ : program_);
    glUniform2f(batchSolid_ ? flatScreenSizeLocation_ : batchMask_ ? maskScreenSizeLocation_ : screenSizeLocation_, static_cast<float>(width_),
                static_cast<float>(height_));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batchTexture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    glBindVertexArray(0);
    if (drawCalls_) ++*drawCalls_;
    vertices_.clear();
}

// Drivers may put off part of building a program until it is first drawn in a given state, so
// those draws are made ahead here. They bypass the batch and the draw-call counter.
void Renderer2D::WarmUp(int width, int height) {
    if (!program_) return;
    const float w = static_cast<float>(std::max(width, 1)), h = static_cast<float>(std::max(height, 1));
    // The states quads are drawn in: occluders (depth-tested and written, opaque), blended over
    // occluders or behind the scene (tested at the far plane), blended alone, and an opaque
    // background behind the scene.
    struct State {
        bool depthTest;
        GLenum depthFunc;
        bool depthWrite, blend;
    };
    // Bit s stands for states[s], so both lists must keep the same order. Tiled pictures have 1 +
    // 2 + 8 = 11, which leaves out states[2].
    enum : unsigned { kOccluder = 1, kBlendedTested = 2, kBlended = 4, kOpaqueBehind = 8 };
    const State states[] = {{true, GL_LESS, true, false}, {true, GL_LEQUAL, false, true}, {false, GL_LEQUAL, false, true}, {true, GL_LEQUAL, false, false}};
    // What is drawn in them: pictures (smooth; clamped, or tiled as backgrounds are), coverage
    // masks (text) and solid quads (program 0 here), each picture with sides of both kinds a driver
    // tells apart (powers of two and not), since its samplers are built for what they read.
    struct Kind {
        bool mask, repeat;
        unsigned states;
    };
    const Kind kinds[] = {{false, false, kOccluder | kBlendedTested | kBlended},
                          {false, true, kOccluder | kBlendedTested | kOpaqueBehind},
                          {true, false, kBlendedTested | kBlended}};
    constexpr int kSides[4][2] = {{2, 2}, {3, 3}, {2, 3}, {3, 2}};
    GLuint textures[std::size(kinds)][std::size(kSides)] = {};
    glGenTextures(static_cast<GLsizei>(std::size(kinds) * std::size(kSides)), &textures[0][0]);
    const std::vector<uint8_t> white(3 * 3 * 4, 255);
    glActiveTexture(GL_TEXTURE0);
    // A mask 3 texels wide has rows of 3 bytes, which the default alignment of 4 would expect
    // padded.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (size_t k = 0; k < std::size(kinds); ++k) {
        for (size_t i = 0; i < std::size(kSides); ++i) {
            glBindTexture(GL_TEXTURE_2D, textures[k][i]);
            const GLenum format = kinds[k].mask ? GL_ALPHA : GL_RGBA;
            glTexImage2D(GL_TEXTURE_2D, 0, kinds[k].mask ? GL_ALPHA : GL_RGBA8, kSides[i][0], kSides[i][1], 0, format, GL_UNSIGNED_BYTE, white.data());
            const GLint wrap = kinds[k].repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
            // There are no mipmaps, and the default minifying filter would need them for the
            // texture to be complete.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        }
    }
    const Vertex quad[4] = {{0, 0, 0, 1, 1, 1, 1, 1, 0}, {w, 0, 1, 1, 1, 1, 1, 1, 0}, {w, h, 1, 0, 1, 1, 1, 1, 0}, {0, h, 0, 0, 1, 1, 1, 1, 0}};
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(sizeof(quad)), quad);
    auto draw = [&](unsigned program, int screenSize, GLuint texture) {
        glUseProgram(program);
        glUniform2f(screenSize, w, h);
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    };
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (size_t s = 0; s < std::size(states); ++s) {
        const State& state = states[s];
        if (state.depthTest) glEnable(GL_DEPTH_TEST);
        else glDisable(GL_DEPTH_TEST);
        glDepthFunc(state.depthFunc);
        glDepthMask(state.depthWrite ? GL_TRUE : GL_FALSE);
        if (state.blend) glEnable(GL_BLEND);
        else glDisable(GL_BLEND);
        for (size_t k = 0; k < std::size(kinds); ++k) {
            if (!(kinds[k].states & (1u << s))) continue;
            for (GLuint texture : textures[k]) {
                draw(kinds[k].mask ? maskProgram_ : program_, kinds[k].mask ? maskScreenSizeLocation_ : screenSizeLocation_, texture);
            }
        }
        // True for every state but states[3], the opaque background, which is drawn with pictures
        // alone. Texture 0 will do because the flat program samples none.
        if (!state.depthTest || state.depthWrite || state.blend) draw(flatProgram_, flatScreenSizeLocation_, 0);
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(static_cast<GLsizei>(std::size(kinds) * std::size(kSides)), &textures[0][0]);
    // glClear leaves depth alone while depth writes are off, so they are switched back on.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

// Quads already batched belong to the outer clip and are flushed first. While recording, GL is
// left alone and -2 tells the next DrawQuad to look the clip up.
void Renderer2D::PushClip(const ScreenRect& rect) {
    if (!recording_) Flush();
    recordClip_ = -2;
    ScreenRect r = rect;
    if (!clips_.empty()) {
        const ScreenRect& p = clips_.back();
        // The stack holds intersections, so its top alone is the clip in force. A parent over x 0
        // to 100 and a child over 80 to 140 give x 80, width 20; where they do not meet, the width
        // is held at 0.
        const float x0 = std::max(r.x, p.x), y0 = std::max(r.y, p.y);
        const float x1 = std::min(r.x + r.width, p.x + p.width), y1 = std::min(r.y + r.height, p.y + p.height);
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(r);
    if (!recording_) ApplyClip();
}

// An extra pop is ignored. The clip below is already an intersection and can be applied as it is.
void Renderer2D::PopClip() {
    if (clips_.empty()) return;
    if (!recording_) Flush();
    recordClip_ = -2;
    clips_.pop_back();
    if (!recording_) ApplyClip();
}

// Rounds outwards to whole pixels: a clip at x 10.3 and 5 wide keeps pixels 10 to 15, a width of
// 6. glScissor counts from the bottom left like the engine and rejects negative sizes, hence the
// clamp.
void Renderer2D::ApplyClip() {
    if (clips_.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const ScreenRect& r = clips_.back();
    glEnable(GL_SCISSOR_TEST);
    const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.x + r.width)), y1 = static_cast<int>(std::ceil(r.y + r.height));
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

} // namespace Pellix::Engine
