/*
 * Keeps the renderer's GLSL as raw strings and links one vertex source with one fragment source
 * into a program. The sources pair up through their varyings: the mesh source writes vColor alone
 * and so fits the flat fragment, while the quad source writes vUv and vColor and so fits the
 * textured, mask and flat fragments. BuildProgram sends both sources through Compile and owns the
 * shader objects until the link has been tried. A failure at either step ends in 0 and a log line
 * with the driver's message, and the GL objects made up to then are deleted.
 */
#include "platform/render/Shaders.h"

#include "platform/core/Log.h"

#include <GLES3/gl3.h>

#include <string>

namespace Pellix::Engine::Shaders {

// The #version directive must be the very first text of the source, so it follows the opening
// parenthesis directly. The wrapped diffuse still gives 0.15 / 1.15, about 0.13, at a right angle
// to the light and reaches 0 at a dot product of -0.15; ambient runs from 1.0 times uAmbient
// facing up to 0.6 facing down. Unlit instances skip only that block and still get emission and
// fog. Fog is squared to stay thin nearby: with a range of 10 to 30, a vertex at distance 20 gets
// 0.5 * 0.5 = 0.25 of the fog colour.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iEmission; // rgb added light, a = luminance
layout(location = 8) in vec4 iFlags;    // x = unlit
layout(location = 9) in vec3 iNormal0;  // inverse transpose of the model's 3x3, by columns:
layout(location = 10) in vec3 iNormal1; // facets stay lit correctly under non-uniform scale
layout(location = 11) in vec3 iNormal2;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection; // unit, the way the light travels
uniform vec3 uLightColor;     // colour times intensity
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFogRange;       // start, end (world units from the camera); end <= start: no fog
flat out vec4 vColor;
// Each triangle's last vertex carries the facet's normal and its colour is used flat, so lighting
// here is exact flat shading and leaves the (costly, on software rasterisers) fragment stage a
// plain copy.
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    vec3 color = iColor.rgb;
    if (iFlags.x < 0.5) {
        // Slightly wrapped diffuse and a sky-to-ground ambient give the soft low-poly look.
        float diffuse = max((dot(n, -uLightDirection) + 0.15) / 1.15, 0.0);
        vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
        color *= ambient + uLightColor * diffuse;
    }
    color *= 1.0 + 0.5 * max(iEmission.a, 0.0);
    color = max(color + iEmission.rgb, vec3(0.0));
    if (uFogRange.y > uFogRange.x) {
        float fog = clamp((distance(world.xyz, uCameraPosition) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        color = mix(color, uFogColor, fog * fog);
    }
    vColor = vec4(color, iColor.a);
    gl_Position = uViewProjection * world;
}
)";

// One colour a vertex, flat: the scene meshes and the interface's solid quads.
const char* const kFlatFragment = R"(#version 300 es
precision mediump float;
flat in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// A camera-facing sprite is widened after the view transform, where x and y run along the screen,
// so it needs no camera axes: corner (1, -1) with radius 2 moves the view position by (2, -2). A
// ground sprite is widened in world space before the view transform, ignores iCenter.w and takes
// its size from iGroundRadii.
const char* const kSpriteVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;   // -1..1
layout(location = 1) in vec4 iCenter;   // xyz, w = radius (world units)
layout(location = 2) in vec4 iColor;
layout(location = 3) in vec2 iGroundRadii; // shadows: radii along x and z (an ellipse)
uniform mat4 uView;
uniform mat4 uProjection;
uniform float uGround;                  // 1: lies flat on the xz plane (shadows), 0: faces the camera
out vec2 vCorner;
flat out vec4 vColor; // one colour a sprite
void main() {
    vCorner = aCorner;
    vColor = iColor;
    if (uGround > 0.5) {
        vec3 world = iCenter.xyz + vec3(aCorner.x * iGroundRadii.x, 0.0, aCorner.y * iGroundRadii.y);
        gl_Position = uProjection * uView * vec4(world, 1.0);
    } else {
        vec4 view = uView * vec4(iCenter.xyz, 1.0);
        view.xy += aCorner * iCenter.w;
        gl_Position = uProjection * view;
    }
}
)";

// The fade works on the distance from the centre in corner units: with uSoftness 0.5 it runs from
// 0.5 to 1, so r = 0.75 gives half the alpha, and the quad's corners at r = 1.41 give none. Only
// alpha falls while rgb stays unscaled, so the blend has to weight the colour by source alpha.
const char* const kSpriteFragment = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
flat in vec4 vColor;
uniform float uSoftness; // 0: hard disc, 1: fades from the centre
out vec4 fragColor;
void main() {
    // No discard: it would cost software rasterisers their fast paths; outside the disc a = 0.
    float r = length(vCorner);
    float a = 1.0 - smoothstep(1.0 - uSoftness, 1.0, r);
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// Pixels map linearly to clip space: on a screen 800 wide, x = 0 gives -1, x = 200 gives -0.5 and
// x = 800 gives 1. With w fixed at 1 there is no perspective divide, so aDepth reaches the depth
// range unchanged.
const char* const kQuadVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition; // screen pixels, origin bottom-left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aDepth; // clip space: 1 (the far plane) for the background behind the scene
uniform vec2 uScreenSize;
out vec2 vUv;
// A quad has one colour at its four corners: flat, so software rasterisers do not interpolate it
// for every fragment (a third of a textured fragment's cost there).
flat out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, aDepth, 1.0);
}
)";

// The vertex colour is a tint multiplied into all four channels, so a white opaque texel leaves it
// exactly as given.
const char* const kQuadFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// An alpha-only texture samples as (0, 0, 0, coverage), and the added 1.0 turns that into white
// with coverage before the tint. An RGBA picture drawn with this source would have its own rgb
// raised above 1, so it belongs with masks only.
const char* const kMaskFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uTexture; // coverage only (alpha): a white picture
out vec4 fragColor;
void main() {
    // All four channels sampled and white added, rather than alpha alone: the software driver
    // filters the alpha the same way as in an RGBA picture then, so text keeps its exact pixels.
    vec4 t = texture(uTexture, vUv);
    fragColor = vec4(t.rgb + vec3(1.0), t.a) * vColor;
}
)";

// Needs a draw of three vertices: IDs 0, 1 and 2 give corners (0, 0), (2, 0) and (0, 2), hence
// clip positions (-1, -1), (3, -1) and (-1, 3). That one triangle covers the whole viewport, and
// the parts beyond it are clipped.
const char* const kCountVertex = R"(#version 300 es
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// highp keeps uValue from being rounded where mediump is a shorter float. Alpha is written as 0,
// so blending by source alpha would wipe out the value.
const char* const kCountFragment = R"(#version 300 es
precision highp float;
uniform float uValue;
out vec4 fragColor;
void main() {
    fragColor = vec4(uValue, 0.0, 0.0, 0.0);
}
)";

namespace {
// The caller owns the shader returned and must delete it; on failure it is already deleted here.
GLuint Compile(const char* name, GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    // Zero-filled and passed one byte short, so the text is terminated even if the driver writes
    // nothing.
    char info[1024] = {};
    glGetShaderInfoLog(shader, sizeof(info) - 1, nullptr, info);
    Log::Error("Renderer", std::string("shader '") + name + (type == GL_VERTEX_SHADER ? "' (vertex)" : "' (fragment)") +
                               " does not compile: " + info);
    glDeleteShader(shader);
    return 0;
}
} // namespace

unsigned BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    // A failed vertex stage skips the fragment stage, so one broken program writes one log line.
    const GLuint fs = vs ? Compile(name, GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it together with the program. Doing it
    // before the status check covers both the success and the failure path.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return program;
    char info[1024] = {};
    glGetProgramInfoLog(program, sizeof(info) - 1, nullptr, info);
    Log::Error("Renderer", std::string("shader '") + name + "' does not link: " + info);
    glDeleteProgram(program);
    return 0;
}

} // namespace Pellix::Engine::Shaders
