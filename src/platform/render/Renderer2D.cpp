/*
 * Collects quads in a CPU vertex list and sends them to OpenGL ES in as few draw calls as their
 * order allows. Begin or BeginBehindScene sets the GL state and empties the list, DrawQuad appends
 * to it, and Flush uploads and draws it. A flush happens when the texture changes, the batch is
 * full, the clip changes or End is called, so quads keep their drawing order. Init must have
 * succeeded first; without a program, DrawQuad and Flush do nothing.
 */
#include "platform/render/Renderer2D.h"

#include "platform/core/Log.h"
#include "platform/render/Shaders.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

namespace Pellix::Engine {
namespace {
// Four vertices per quad make 16384, so the highest index, 16383, fits the 16-bit index buffer.
// Beyond 16384 quads the indices would wrap.
constexpr size_t kMaxQuads = 4096; // per draw call; a batch flushes when full
} // namespace

bool Renderer2D::Init() {
    program_ = Shaders::BuildProgram("quad", Shaders::kQuadVertex, Shaders::kQuadFragment);
    maskProgram_ = Shaders::BuildProgram("mask", Shaders::kQuadVertex, Shaders::kMaskFragment);
    if (!program_ || !maskProgram_) {
        // One program may have been built; Shutdown releases it and leaves the names at 0.
        Shutdown();
        return false;
    }
    screenSizeLocation_ = glGetUniformLocation(program_, "uScreenSize");
    depthLocation_ = glGetUniformLocation(program_, "uDepth");
    maskScreenSizeLocation_ = glGetUniformLocation(maskProgram_, "uScreenSize");
    maskDepthLocation_ = glGetUniformLocation(maskProgram_, "uDepth");
    // Sampler uniforms belong to a program, so each is pointed at texture unit 0, the one Flush
    // binds to.
    for (unsigned program : {program_, maskProgram_}) {
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
    }

    GLuint names[2] = {};
    glGenVertexArrays(1, &names[0]);
    vao_ = names[0];
    // Reuses names[0], which is why the vertex array's name is copied out first.
    glGenBuffers(2, names);
    vbo_ = names[0];
    ibo_ = names[1];
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxQuads * 4 * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    std::vector<uint16_t> indices;
    indices.reserve(kMaxQuads * 6);
    for (size_t q = 0; q < kMaxQuads; ++q) {
        // Quad 1 gets 4, 5, 6, 4, 6, 7: two triangles sharing the diagonal from its first to its
        // third corner.
        const auto b = static_cast<uint16_t>(q * 4);
        for (uint16_t i : {uint16_t(0), uint16_t(1), uint16_t(2), uint16_t(0), uint16_t(2), uint16_t(3)}) indices.push_back(static_cast<uint16_t>(b + i));
    }
    // The vertex array records this binding, so it must be made while vao_ is bound; Flush then
    // binds only vao_ to get the indices back.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    // Attributes 0, 1 and 2 match the locations in kQuadVertex and read from the buffer bound now,
    // vbo_.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
    vertices_.reserve(kMaxQuads * 4);
    return true;
}

void Renderer2D::Shutdown() {
    if (program_) glDeleteProgram(program_);
    if (maskProgram_) glDeleteProgram(maskProgram_);
    maskProgram_ = 0;
    const GLuint buffers[2] = {vbo_, ibo_};
    if (vbo_) glDeleteBuffers(2, buffers);
    const GLuint vao = vao_;
    if (vao_) glDeleteVertexArrays(1, &vao);
    program_ = vao_ = vbo_ = ibo_ = 0;
}

// Keeps the drawCalls pointer for later flushes, so the counter must stay alive while this batch
// is drawn; null turns counting off.
void Renderer2D::Begin(int width, int height, int* drawCalls) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    drawCalls_ = drawCalls;
    vertices_.clear();
    clips_.clear();
    // No real texture has name 0, so the first quad always selects its texture and program afresh.
    batchTexture_ = 0;
    depth_ = 0.0f;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses GL_ONE as its source factor so that it adds up correctly: 0.5 over an opaque
    // target gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_SCISSOR_TEST);
}

void Renderer2D::BeginBehindScene(int width, int height, int* drawCalls) {
    Begin(width, height, drawCalls);
    // Must follow Begin, which resets the depth and turns the test off. GL_LEQUAL lets a quad at
    // the far plane pass where the depth buffer still holds its far value; GL_LESS would reject
    // it.
    depth_ = 1.0f;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
}

void Renderer2D::End() {
    // Drawn before the scissor is lifted, so the last quads keep their clip.
    Flush();
    clips_.clear();
    glDisable(GL_SCISSOR_TEST);
}

void Renderer2D::DrawQuad(const ScreenRect& rect, const UvRect& uv, Texture* texture, Color color) {
    const Vec2 corners[4] = {{rect.x, rect.y}, {rect.x + rect.width, rect.y}, {rect.x + rect.width, rect.y + rect.height},
                             {rect.x, rect.y + rect.height}};
    DrawQuad(corners, uv, texture, color);
}

void Renderer2D::DrawQuad(const Vec2 (&corners)[4], const UvRect& uv, Texture* texture, Color color) {
    if (!program_ || color.a <= 0.0f) return;
    Texture* t = texture ? texture : Texture::White().get();
    const unsigned name = t->GlName();
    if (name != batchTexture_ || vertices_.size() >= kMaxQuads * 4) {
        Flush();
        batchTexture_ = name;
        // A one-channel texture holds coverage and needs the mask program. The choice holds for
        // the whole batch, as a batch has one texture.
        batchMask_ = t->Channels() == 1;
    }
    const float u[4] = {uv.u0, uv.u1, uv.u1, uv.u0};
    // The bottom corners come first and take v1, because v runs down the picture while screen y
    // runs up.
    const float v[4] = {uv.v1, uv.v1, uv.v0, uv.v0};
    for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i].x, corners[i].y, u[i], v[i], color.r, color.g, color.b, color.a});
}

void Renderer2D::Flush() {
    if (vertices_.empty() || !program_) return;
    glUseProgram(batchMask_ ? maskProgram_ : program_);
    glUniform2f(batchMask_ ? maskScreenSizeLocation_ : screenSizeLocation_, static_cast<float>(width_), static_cast<float>(height_));
    glUniform1f(batchMask_ ? maskDepthLocation_ : depthLocation_, depth_);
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

void Renderer2D::PushClip(const ScreenRect& rect) {
    // The scissor applies when GL draws, so quads queued under the old clip have to go out before
    // it changes.
    Flush();
    ScreenRect r = rect;
    if (!clips_.empty()) {
        const ScreenRect& p = clips_.back();
        const float x0 = std::max(r.x, p.x), y0 = std::max(r.y, p.y);
        const float x1 = std::min(r.x + r.width, p.x + p.width), y1 = std::min(r.y + r.height, p.y + p.height);
        // Clips that don't overlap give an empty one: 0 to 10 with 20 to 30 has x1 - x0 = -10,
        // raised to 0, and nothing is drawn until PopClip.
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(r);
    ApplyClip();
}

void Renderer2D::PopClip() {
    if (clips_.empty()) return;
    Flush();
    clips_.pop_back();
    ApplyClip();
}

void Renderer2D::ApplyClip() {
    if (clips_.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const ScreenRect& r = clips_.back();
    glEnable(GL_SCISSOR_TEST);
    // Rounded outwards so partly covered pixels stay visible: x = 2.3 with width 4.4 ends at 6.7
    // and becomes pixels 2 to 7, a width of 5.
    const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.x + r.width)), y1 = static_cast<int>(std::ceil(r.y + r.height));
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

} // namespace Pellix::Engine
