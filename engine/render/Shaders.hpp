/*
 * Holds GLSL text for five vertex and fragment pairs: lit meshes, depth only, sky, outlines and
 * path strips. The lit pair has no version line, so whoever compiles it must put one in front,
 * followed by the TEXTURED define when wanted; the other strings carry their own. Within a pair,
 * the names and types passed between the stages must match. The lit vertex stage splits the light
 * into a base and a sun part, so the fragment stage can let the shadow dim only the sun.
 */
#pragma once
// GLSL 3.30 sources of the renderer's programs.

namespace hearth::shaders {

// Faces are flat, so everything but the shadow lookup is worked out per
// vertex, and as few values as possible cross to the pixel stage: a software
// rasteriser pays for every one of them on every pixel. Built twice, with and
// without TEXTURED (set after the version line).
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec3 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform bool uUnlit;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec2 uFog;
uniform vec3 uFogColor;
uniform vec3 uCameraPos;
uniform bool uShadows;
out vec3 vBase;       // what the pixel gets without the sun, fogged
out vec3 vSun;        // what the sun adds where it is not shadowed, fogged
out vec3 vShadow;     // shadow-map coordinate with its bias applied; z below 0: no shadow
#ifdef TEXTURED
out vec2 vUv;
out float vFog;       // a texture tints the lit colour, not the fog over it
#endif
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vec3 n = normalize(uNormalMat * aNormal);
    vec3 toEye = uCameraPos - w.xyz;
    float dist = length(toEye);
    float facing = dot(n, -uSunDir);
    // Wrapped diffuse: faces turned a little from the sun still catch some of it,
    // which keeps walls and sides soft instead of dull.
    float wrapped = clamp((facing + 0.3) / 1.3, 0.0, 1.0);
    float edge = 1.0 - max(dot(n, toEye / max(dist, 1e-4)), 0.0);
    float rim = edge * edge * edge * 0.18;  // a cube, not pow(): pow is an exp and a log per vertex
    vec3 albedo = uColor.rgb * aColor;
#ifdef TEXTURED
    vUv = aUv;
#endif
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) + rim * uSkyAmbient;
    // Selects, not branches: the rasteriser would run both sides anyway.
    float lit = uUnlit ? 0.0 : 1.0;
    float f = clamp((dist - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    float fog = f * f * lit;
    vBase = albedo * mix(vec3(1.0), ambient, lit) + uEmission;
    vSun = albedo * uSunColor * (wrapped * (facing > 0.0 ? 1.0 : 0.85) * lit);
#ifdef TEXTURED
    vFog = fog;
#else
    // Fog is a blend toward its colour, so without a texture it can be applied
    // to both terms here rather than to their sum on every pixel.
    vBase = mix(vBase, uFogColor, fog);
    vSun *= 1.0 - fog;
#endif
    vec4 l = uLightViewProj * w;  // orthographic: w is 1
    float bias = 0.0008 + 0.0025 * (1.0 - max(facing, 0.0));
    // Faces turn together (they are flat), so a face is looked up or not as a
    // whole. Past the map's far side the nearest caster still shades; off its
    // sides the border (depth 1) leaves it lit.
    float depth = min(l.z * 0.5 + 0.5 - bias, 0.9999);
    vShadow = vec3(l.xy * 0.5 + 0.5, uShadows && facing > 0.0 && !uUnlit ? depth : -1.0);
    gl_Position = uViewProj * w;
}
)";

inline constexpr const char* kLitFragment = R"(
in vec3 vBase;
in vec3 vSun;
in vec3 vShadow;
#ifdef TEXTURED
in vec2 vUv;
in float vFog;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
#endif
uniform float uAlpha;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

// Linear up to 0.8, then rolls off toward white instead of clipping, so
// sunlit pale surfaces keep their shading.
vec3 Shoulder(vec3 c) {
    vec3 over = max(c - 0.8, 0.0);
    return min(c, 0.8) + 0.2 * over / (over + 0.2);
}

void main() {
    // One tap: the depth texture's linear filter already blends four comparisons.
    // No lookup counts where there is no map to look in (shadows off).
    float shadow = vShadow.z < 0.0 ? 1.0 : texture(uShadowMap, vShadow);
    vec3 color = vBase + vSun * shadow;
    float alpha = uAlpha;
#ifdef TEXTURED
    vec4 t = texture(uTexture, vUv);
    color = mix(color * t.rgb, uFogColor, vFog);
    alpha *= t.a;
#endif
    fragColor = vec4(Shoulder(color), alpha);
}
)";

// The matrix set here for the shadow map must match the uLightViewProj given to the lit program,
// or its lookups land on the wrong texels.
inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPos, 1.0); }
)";

// No colour output: drivers can take their depth-only path.
inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Builds one triangle from gl_VertexID, so a draw of three vertices needs no vertex buffer. Ids 0,
// 1 and 2 give (-1,-1), (3,-1) and (-1,3), which covers the whole screen. The depth comes out as
// exactly 1, so the depth test has to accept equal values for the sky to show over a buffer
// cleared to 1.
inline constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    // At the far plane, drawn after the scene: only uncovered pixels pay for it.
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The view ray runs from the camera to the pixel's unprojected far-plane point. Powers below 1
// make the colour leave the horizon quickly: at y = 0.1 it is already 0.28 of the way to uTop.
// uSunDir points the way the light travels, so the sun sits opposite: the 900 power draws its
// tight disc, the 12 power a wide glow.
inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    float y = dir.y;
    vec3 c = y > 0.0 ? mix(uHorizon, uTop, pow(y, 0.55)) : mix(uHorizon, uGround, pow(-y, 0.35));
    float s = max(dot(dir, -uSunDir), 0.0);
    c += uSunColor * (pow(s, 900.0) * 1.2 + pow(s, 12.0) * 0.12);
    fragColor = vec4(c, 1.0);
}
)";

// Moves each vertex outward by uWidth pixels whatever its distance. The direction is the on-screen
// step from the vertex to a point 0.05 further along aOutline. One pixel is 2 / uViewport in clip
// space after the divide, and the factor c.w cancels that divide. If both points land on the same
// spot the vertex stays put, since a zero vector cannot be normalised.
inline constexpr const char* kOutlineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec3 aOutline;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform mat4 uViewProj;
uniform vec2 uViewport;
uniform float uWidth;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vec4 c = uViewProj * w;
    vec4 c2 = uViewProj * vec4(w.xyz + normalize(uNormalMat * aOutline) * 0.05, 1.0);
    vec2 d = c2.xy / c2.w - c.xy / c.w;
    if (dot(d, d) > 1e-12) c.xy += normalize(d * uViewport) / uViewport * 2.0 * uWidth * c.w;
    gl_Position = c;
}
)";

inline constexpr const char* kOutlineFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// There is no model matrix, so path vertices must already be in world space.
inline constexpr const char* kPathVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
uniform mat4 uViewProj;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

inline constexpr const char* kPathFragment = R"(#version 330 core
in vec2 vUv;
uniform vec4 uColor;
uniform float uTime;
uniform float uSpeed;
out vec4 fragColor;
void main() {
    float across = abs(vUv.y * 2.0 - 1.0);
    float edge = 1.0 - smoothstep(0.55, 1.0, across);
    float core = 1.0 - smoothstep(0.0, 0.4, across);
    float pulse = vUv.x < 0.0 ? 0.6 : pow(0.5 + 0.5 * sin((vUv.x - uTime * uSpeed) * 5.236), 3.0);
    vec3 c = uColor.rgb * (0.85 + 0.5 * pulse) + core * 0.3;
    fragColor = vec4(c, uColor.a * edge * (0.6 + 0.4 * pulse));
}
)";

}  // namespace hearth::shaders
