#pragma once
#include <string_view>

// The renderer's shaders, written once in the common ground of GLSL 3.30 and GLSL ES 3.00;
// ShaderProgram puts the version line in front.
namespace engine::ShaderSources {

// Lit surfaces: one directional light, a shadow map, distance fog into the sky colour.
inline constexpr std::string_view kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec4 uUvTransform;  // scale in xy, offset in zw
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadow;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vShadow = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr std::string_view kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadow;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec3 uToLight;       // unit vector towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowStrength;  // 0: no shadows
uniform float uUnlit;           // 1: colour and texture only (sprites)
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;              // start distance, 1 / (end - start)
layout(location = 0) out vec4 fragColor;

float Lit() {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (uShadowStrength <= 0.0 || p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    return mix(1.0, texture(uShadowMap, vec3(p.xy, p.z - 0.0015)), uShadowStrength);
}

void main() {
    vec4 base = uColor * texture(uTexture, vUv);
    vec3 toEye = uEye - vWorld;
    vec3 color = base.rgb;
    if (uUnlit < 0.5) {
        vec3 n = normalize(vNormal);
        if (dot(n, toEye) < 0.0) n = -n;  // flat shapes are lit from the side we see
        float diffuse = max(dot(n, uToLight), 0.0) * Lit();
        color = base.rgb * (uAmbient + uLightColor * diffuse);
    }
    float fog = clamp((length(toEye) - uFog.x) * uFog.y, 0.0, 1.0);
    fragColor = vec4(mix(color, uFogColor, fog), base.a);
}
)";

// Depth only, from the light.
inline constexpr std::string_view kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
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

}  // namespace engine::ShaderSources
