#pragma once
#include <string_view>

// The renderer's shaders, written once in the common ground of GLSL 3.30 and GLSL ES 3.00;
// ShaderProgram puts the version line in front.
namespace engine::ShaderSources {

// Lit surfaces: one directional light, a shadow map, distance fog into the sky colour.
// Built with and without SHADOWED: surfaces the shadow map cannot reach (shadows off, beyond its
// square, sprites) are drawn by the program without the lookup. The software rasteriser runs
// both sides of a branch that differs across pixels, so only a program without it saves the
// lookup's cost. For the same reason surfaces without a picture (the white texture) are drawn by
// a program built with UNTEXTURED, which does not sample it, and only surfaces that reach past
// the fog's start by one built with FOGGED.
inline constexpr std::string_view kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;    // vertex colour, how much paint tints it
layout(location = 4) in float aGlow;    // 0 lit, 1 always bright, 2 bright with the switched lights
layout(location = 5) in vec4 aJoints;
layout(location = 6) in vec4 aWeights;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
#ifdef SHADOWED
uniform mat4 uLightViewProjection;
out vec3 vShadow;  // the light's orthographic view: in [0, 1] where the map covers
#endif
uniform vec4 uUvTransform;  // scale in xy, offset in zw
uniform vec4 uColor;
uniform float uSwitchedGlow;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vTint;    // rgb: vertex colour tinted by paint; a: how much it glows
// Built twice: with SKINNED defined the vertices follow their bones; without, the program for
// rigid meshes skips that work (the software rasteriser pays for it on every vertex).
#ifdef SKINNED
uniform mat4 uBones[32];
mat4 Skin() {
    return uBones[int(aJoints.x)] * aWeights.x + uBones[int(aJoints.y)] * aWeights.y +
           uBones[int(aJoints.z)] * aWeights.z + uBones[int(aJoints.w)] * aWeights.w;
}
#else
mat4 Skin() { return mat4(1.0); }
#endif
void main() {
    mat4 skin = Skin();
    vec4 world = uModel * (skin * vec4(aPosition, 1.0));
    vWorld = world.xyz;
    vNormal = uNormalMatrix * (mat3(skin) * aNormal);
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
#ifdef SHADOWED
    vShadow = (uLightViewProjection * world).xyz * 0.5 + 0.5;
#endif
    vTint.rgb = aColor.rgb * mix(vec3(1.0), uColor.rgb, aColor.a);
    vTint.a = aGlow < 0.5 ? 0.0 : (aGlow < 1.5 ? 1.0 : uSwitchedGlow);
    gl_Position = uViewProjection * world;
}
)";

inline constexpr std::string_view kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vTint;
uniform vec4 uColor;
uniform vec3 uToLight;       // unit vector towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uUnlit;           // 1: colour and texture only (sprites)
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;              // start distance, 1 / (end - start)
layout(location = 0) out vec4 fragColor;

#ifndef UNTEXTURED
uniform sampler2D uTexture;
#endif
#ifdef SHADOWED
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
// One tap of a linearly filtered comparison sampler: the hardware's 2x2 percentage-closer
// filter softens the edge for the price of one lookup (four taps cost llvmpipe a tenth of a frame).
float Lit() {
    vec3 p = vShadow;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    return mix(1.0, texture(uShadowMap, vec3(p.xy, p.z - 0.0015)), uShadowStrength);
}
#else
float Lit() { return 1.0; }
#endif

void main() {
#ifdef UNTEXTURED
    vec4 base = vec4(vTint.rgb, uColor.a);
#else
    vec4 base = vec4(vTint.rgb, uColor.a) * texture(uTexture, vUv);
#endif
    vec3 toEye = uEye - vWorld;
    vec3 color = base.rgb;
    if (uUnlit < 0.5) {
        vec3 n = normalize(vNormal);
        if (dot(n, toEye) < 0.0) n = -n;  // flat shapes are lit from the side we see
        float diffuse = max(dot(n, uToLight), 0.0) * Lit();
        color = base.rgb * (uAmbient + uLightColor * diffuse);
        color = mix(color, min(base.rgb * 1.3, vec3(1.0)), vTint.a);
    }
#ifdef FOGGED
    float fog = clamp((length(toEye) - uFog.x) * uFog.y, 0.0, 1.0);
    color = mix(color, uFogColor, fog);
#endif
    fragColor = vec4(color, base.a);
}
)";

// Depth only, from the light.
inline constexpr std::string_view kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 5) in vec4 aJoints;
layout(location = 6) in vec4 aWeights;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
#ifdef SKINNED
uniform mat4 uBones[32];
#endif
void main() {
    mat4 skin = mat4(1.0);
#ifdef SKINNED
    skin = uBones[int(aJoints.x)] * aWeights.x + uBones[int(aJoints.y)] * aWeights.y +
           uBones[int(aJoints.z)] * aWeights.z + uBones[int(aJoints.w)] * aWeights.w;
#endif
    gl_Position = uLightViewProjection * uModel * (skin * vec4(aPosition, 1.0));
}
)";

inline constexpr std::string_view kShadowFragment = R"(
void main() {}
)";

// Maps drawn by cameras into textures: texture and colour, no light, no shadow, no fog. A map is
// read at a glance, and it costs a fraction of a lit view.
inline constexpr std::string_view kUnlitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform vec4 uUvTransform;
out vec2 vUv;
void main() {
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

inline constexpr std::string_view kUnlitFragment = R"(
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = uColor * texture(uTexture, vUv); }
)";

// Dear ImGui's vertices: screen pixels, texture coordinates, packed colour.
inline constexpr std::string_view kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

inline constexpr std::string_view kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// Particles: a unit quad per instance, turned to the camera, a soft round glow.
inline constexpr std::string_view kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 7) in vec4 aCentreSize;
layout(location = 8) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aPosition.xy * 2.0;
    vColor = aColor;
    vec3 world = aCentreSize.xyz + (uRight * aPosition.x + uUp * aPosition.y) * aCentreSize.w;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr std::string_view kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    float d = dot(vCorner, vCorner);
    if (d > 1.0) discard;
    float glow = (1.0 - d) * (1.0 - d);
    fragColor = vec4(vColor.rgb * vColor.a * glow, 1.0);
}
)";

// Skid marks: flat strips on the road, one colour, each vertex with its own alpha.
inline constexpr std::string_view kSkidMarkVertex = R"(
layout(location = 0) in vec4 aPositionAlpha;
uniform mat4 uViewProjection;
out float vAlpha;
void main() {
    vAlpha = aPositionAlpha.w;
    gl_Position = uViewProjection * vec4(aPositionAlpha.xyz, 1.0);
}
)";

inline constexpr std::string_view kSkidMarkFragment = R"(
in float vAlpha;
uniform vec4 uColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(uColor.rgb, uColor.a * vAlpha); }
)";

// The sky: one triangle over the screen; each pixel's view ray picks the gradient and the sun.
inline constexpr std::string_view kSkyVertex = R"(
uniform vec3 uForward;
uniform vec3 uRight;   // scaled by the half-width of the view at unit distance
uniform vec3 uUp;      // scaled by its half-height
out vec3 vRay;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vRay = uForward + uRight * corner.x + uUp * corner.y;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

inline constexpr std::string_view kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uHorizon;
uniform vec3 uToSun;
uniform vec3 uSunColor;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 ray = normalize(vRay);
    vec3 zenith = mix(uHorizon, vec3(0.16, 0.32, 0.72), 0.65);
    vec3 color = mix(uHorizon, zenith, smoothstep(0.0, 0.55, ray.y));
    color = mix(color, uHorizon * 0.92, smoothstep(0.0, -0.2, ray.y));
    // toward^900 and toward^10 by squaring: pow is an exp and a log per pixel in software.
    float t2 = max(dot(ray, uToSun), 0.0);
    t2 *= t2;
    float t4 = t2 * t2, t8 = t4 * t4, t16 = t8 * t8, t32 = t16 * t16, t64 = t32 * t32, t128 = t64 * t64;
    float t256 = t128 * t128, t512 = t256 * t256;
    color += uSunColor * (t512 * t256 * t128 * t4 * 1.4 + t8 * t2 * 0.22);
    fragColor = vec4(min(color, vec3(1.0)), 1.0);
}
)";

}  // namespace engine::ShaderSources
