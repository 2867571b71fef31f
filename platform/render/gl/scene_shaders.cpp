/*
 * Builds the GLSL text of each program from shared pieces, and feeds lighting values to the
 * programs that contain kLighting. Each accessor joins its pieces on the first call and returns a
 * pointer into a function-local static string, which stays valid until the process exits. The
 * names that LightingUniforms::locate() looks up are declared in kLighting, and set() fills them
 * in the packing that shade() reads. A program has to be linked, then located, then put in use
 * before set() runs.
 */
#include "platform/render/gl/scene_shaders.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/render/gl/instance_batcher.h"
#include "platform/render/gl/scene_lighting.h"
#include "platform/render/gl/shader_program.h"

namespace kz {

namespace scene_shaders {

namespace {

// GLSL accepts only white space and comments ahead of #version, so this piece comes first in each
// compose() call.
constexpr char kVersion[] = "#version 330 core\n";

// Shared by the shape and terrain fragment shaders: shade() gives the lit,
// fogged colour of a surface.
constexpr char kLighting[] = R"glsl(
uniform vec3 uCameraPosition;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform int uSunCount;
uniform vec3 uSunDirection[2];
uniform vec3 uSunColor[2];
uniform int uLampCount;
uniform vec4 uLampPositionRange[8];
uniform vec3 uLampColor[8];
uniform vec4 uLampSpot[8];
uniform vec4 uFog;  // FogTerms: linear scale and offset, density, squared
uniform float uFogLinear;
uniform vec3 uFogColor;
vec3 ambientLight(vec3 n) {
    return n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
}

// FogTerms::amount.
float fogAmount(float distance) {
    float d = max(distance, 0.0);
    float x = d * uFog.z;
    float exponential = 1.0 - exp(-mix(x, x * x, uFog.w));
    return clamp(mix(exponential, d * uFog.x + uFog.y, uFogLinear), 0.0, 1.0);
}

vec3 lightOne(vec3 n, vec3 toEye, vec3 toLight, vec3 colour, float glossy, inout vec3 spec) {
    float ndl = dot(n, toLight);
    if (ndl <= 0.0) return vec3(0.0);
    vec3 h = normalize(toLight + toEye);
    // A highlight of power 24, in multiplies.
    float s2 = max(dot(n, h), 0.0);
    s2 *= s2;
    float s8 = s2 * s2;
    s8 *= s8;
    spec += colour * glossy * s8 * s8 * s8;
    return colour * ndl;
}

// `lamps`: how many reach the surface, and which (three bits each).
vec3 shade(vec3 albedo, vec3 n, vec3 world, float glossy, ivec2 lamps) {
    vec3 eye = uCameraPosition - world;
    float distance = length(eye);
    vec3 toEye = eye / max(distance, 1e-4);
    vec3 light = ambientLight(n);
    vec3 spec = vec3(0.0);
    for (int i = 0; i < uSunCount; ++i) light += lightOne(n, toEye, -uSunDirection[i], uSunColor[i], glossy, spec);
    for (int k = 0; k < lamps.x; ++k) {
        int i = (lamps.y >> (3 * k)) & 7;
        vec3 d = uLampPositionRange[i].xyz - world;
        float range = uLampPositionRange[i].w;
        float dd = dot(d, d);
        if (dd >= range * range) continue;
        vec3 toLight = d * inversesqrt(max(dd, 1e-8));
        float fade = 1.0 - dd / (range * range);
        fade *= fade;
        vec4 spot = uLampSpot[i];
        if (spot.w > -1.5) fade *= smoothstep(spot.w, mix(spot.w, 1.0, 0.3), dot(-toLight, spot.xyz));
        light += lightOne(n, toEye, toLight, uLampColor[i] * fade, glossy, spec);
    }
    // A faint rim keeps dark shapes apart from a dark background.
    float rim = 1.0 - max(dot(n, toEye), 0.0);
    rim *= rim * rim;
    vec3 lit = albedo * (light + rim * 0.25 * uAmbientSky) + spec;
    return mix(lit, uFogColor, fogAmount(distance));
}
)glsl";

// The model matrix arrives as rows, applied by dot products, the normal matrix as columns, scaled
// and added. gl_InstanceID restarts at 0 in each draw, hence uFirstInstance: instance 3 of a batch
// that starts at 10 reads from texel 13 * INSTANCE_TEXELS + FIRST_SURFACE_TEXEL. The PUSHED_BACK
// offset is scaled by w to survive the divide: 2e-6 there is 1e-6 of the default depth range, and
// 1e-6 * 2^24 is about 16.8 steps.
constexpr char kShapeVertexBody[] = R"glsl(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModelRow0;
layout(location = 4) in vec4 iModelRow1;
layout(location = 5) in vec4 iModelRow2;
layout(location = 6) in vec4 iNormal0;
layout(location = 7) in vec4 iNormal1;
layout(location = 8) in vec4 iNormal2;
uniform mat4 uViewProjection;
uniform int uFirstInstance;
uniform samplerBuffer uInstances;
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
// The shape's surface is the same at every vertex: read here once a vertex, not once a pixel, which is
// most of what a software rasteriser spends on a shape.
flat out vec4 vColor;
flat out vec4 vUvTransform;
flat out ivec2 vLamps;

void main() {
    vec4 p = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(iModelRow0, p), dot(iModelRow1, p), dot(iModelRow2, p));
    vNormal = iNormal0.xyz * aNormal.x + iNormal1.xyz * aNormal.y + iNormal2.xyz * aNormal.z;
    int surface = (uFirstInstance + gl_InstanceID) * INSTANCE_TEXELS + FIRST_SURFACE_TEXEL;
    vColor = texelFetch(uInstances, surface);
    vUvTransform = texelFetch(uInstances, surface + 1);
    vLamps = ivec2(texelFetch(uInstances, surface + 2).xy);
    vUv = aUv;
    vWorld = world;
    gl_Position = uViewProjection * vec4(world, 1.0);
#ifdef PUSHED_BACK
    // Some sixteen steps of a 24-bit depth buffer: behind the shape wherever
    // they overlap in one plane (a flat shape and its shell).
    gl_Position.z += 2e-6 * gl_Position.w;
#endif
}
)glsl";

// Lamp indices are packed lowest first: lamps 5 and 2 are 5 + (2 << 3) = 21, which shade() unpacks
// as 21 & 7 = 5 and (21 >> 3) & 7 = 2. Interpolation shortens the normal, so it is normalised
// here, then turned round on back faces so that the side in view is lit. Fog leaves the alpha
// alone.
constexpr char kShapeFragmentBody[] = R"glsl(
uniform sampler2D uTexture;
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
flat in vec4 vColor;
flat in vec4 vUvTransform;
flat in ivec2 vLamps;
out vec4 fragColor;

void main() {
    vec4 albedo = texture(uTexture, vUv * vUvTransform.xy + vUvTransform.zw) * vColor;
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    fragColor = vec4(shade(albedo.rgb, n, vWorld, 0.18, vLamps), albedo.a);
}
)glsl";

// An outline's shell: its instance colour, unlit and unfogged, so that it
// stands out in any light.
constexpr char kOutlineFragmentBody[] = R"glsl(
flat in vec4 vColor;
out vec4 fragColor;

void main() {
    fragColor = vec4(vColor.rgb, 1.0);
}
)glsl";

// A terrain is moved but not turned or scaled, so its normals go through unchanged. vLocal keeps
// the position before the move, which ties the layer tiling to the terrain and not to the world.
constexpr char kTerrainVertexBody[] = R"glsl(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
uniform vec3 uOrigin;
out vec3 vWorld;
out vec3 vLocal;
out vec3 vNormal;
out vec2 vUv;

void main() {
    vLocal = aPosition;
    vWorld = aPosition + uOrigin;
    vNormal = aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)glsl";

// Dividing by the total lets weights add up to something other than one: 0.2 and 0.6 over two
// layers give a quarter of the first and three quarters of the second. A total near zero keeps
// layer 0. Tiling works on local xz: x = 15 with tile size 10 and offset 5 gives 15 * 0.1 + 0.5 =
// 2. Slot 2 of the packed lamps is (0xFAC688 >> 6) & 7 = 2.
constexpr char kTerrainFragmentBody[] = R"glsl(
uniform sampler2D uWeights;
uniform sampler2D uLayer0;
uniform sampler2D uLayer1;
uniform sampler2D uLayer2;
uniform sampler2D uLayer3;
uniform int uLayerCount;
uniform vec4 uLayerTiling[4];  // xy 1 / tile size, zw offset / tile size
uniform vec3 uTint;
in vec3 vWorld;
in vec3 vLocal;
in vec3 vNormal;
in vec2 vUv;
out vec4 fragColor;

vec3 layer(sampler2D s, int i) {
    return texture(s, vLocal.xz * uLayerTiling[i].xy + uLayerTiling[i].zw).rgb;
}

void main() {
    // Layers past the terrain's own are skipped, not sampled with no weight.
    vec3 albedo = layer(uLayer0, 0);
    if (uLayerCount > 1) {
        vec4 w = texture(uWeights, vUv);
        float total = w.r + w.g + w.b + w.a;
        if (total > 1e-3) {
            vec3 sum = w.r * albedo + w.g * layer(uLayer1, 1);
            if (uLayerCount > 2) sum += w.b * layer(uLayer2, 2);
            if (uLayerCount > 3) sum += w.a * layer(uLayer3, 3);
            albedo = sum / total;
        }
    }
    // Lamps in the order chosen: 0, 1, 2 ... in three bits each.
    fragColor = vec4(shade(albedo * uTint, normalize(vNormal), vWorld, 0.05, ivec2(uLampCount, 0xFAC688)), 1.0);
}
)glsl";

// The corners (-1, -1), (3, -1) and (-1, 3) make a triangle that covers the whole -1 to 1 square.
// Its depth comes out as 1.0, so over a buffer cleared to 1.0 the depth test has to accept equal
// values, as GL_LEQUAL does.
constexpr char kSkyVertexBody[] = R"glsl(
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
out vec3 vDirection;

void main() {
    vec2 ndc = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    // The far-plane point less the eye, before the divide by w: linear across
    // the screen, so the rasteriser interpolates it exactly.
    vec4 far = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    vDirection = far.xyz - uCameraPosition * far.w;
    // On the far plane: only pixels nothing else covered pass the depth test.
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)glsl";

// The square root leaves the horizon colour quickly: dir.y = 0.25 is already half way to the
// zenith. Below the horizon the ground colour is complete at dir.y = -1/6. The sun's disc fades in
// between about 3.1 and 2.1 degrees from its centre, and the halo follows the twelfth power of the
// cosine; both need a uSunDirection of unit length, or zero for no sun.
constexpr char kSkyFragmentBody[] = R"glsl(
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;  // zero without a sun
uniform vec3 uSunColor;
in vec3 vDirection;
out vec4 fragColor;

void main() {
    vec3 dir = normalize(vDirection);
    float up = dir.y >= 0.0 ? sqrt(dir.y) : min(1.0, -dir.y * 6.0);
    vec3 sky = mix(uHorizon, dir.y >= 0.0 ? uZenith : uGround, up);
    float sun = max(dot(dir, -uSunDirection), 0.0);
    float halo = sun * sun * sun;
    halo *= halo;
    sky += uSunColor * (smoothstep(0.9985, 0.9993, sun) * 1.5 + halo * halo * 0.2);
    fragColor = vec4(sky, 1.0);
}
)glsl";

// Copies the pieces into one string. A view may point into a temporary, such as instanceLayout()'s
// result, which dies with the calling expression, so the views must not be kept.
std::string compose(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view p : parts) out += p;
    return out;
}

// Where the vertex shader finds a shape's surface in the instance buffer.
std::string instanceLayout() {
    // Taken from InstanceData, so that the shader's offsets follow the C++ layout when it changes.
    return "#define INSTANCE_TEXELS " + std::to_string(InstanceData::kTexels) +
           "\n#define FIRST_SURFACE_TEXEL " + std::to_string(InstanceData::kFirstSurfaceTexel) + "\n";
}

}  // namespace

const char* shapeVertex() {
    static const std::string s = compose({kVersion, instanceLayout(), kShapeVertexBody});
    return s.c_str();
}
const char* shapeFragment() {
    // kLighting comes before the body because GLSL needs shade() declared before main() calls it.
    static const std::string s = compose({kVersion, kLighting, kShapeFragmentBody});
    return s.c_str();
}
const char* outlineVertex() {
    // The #define has to precede the body, whose #ifdef tests it.
    static const std::string s = compose({kVersion, instanceLayout(), "#define PUSHED_BACK\n", kShapeVertexBody});
    return s.c_str();
}

const char* outlineFragment() {
    static const std::string s = compose({kVersion, kOutlineFragmentBody});
    return s.c_str();
}

const char* terrainVertex() {
    static const std::string s = compose({kVersion, kTerrainVertexBody});
    return s.c_str();
}
const char* terrainFragment() {
    static const std::string s = compose({kVersion, kLighting, kTerrainFragmentBody});
    return s.c_str();
}
const char* skyVertex() {
    static const std::string s = compose({kVersion, kSkyVertexBody});
    return s.c_str();
}
const char* skyFragment() {
    static const std::string s = compose({kVersion, kSkyFragmentBody});
    return s.c_str();
}

}  // namespace scene_shaders

// Locations belong to one linked program, so this has to run again after a rebuild. An array's
// plain name gives the location of element 0, where the glUniform*fv calls start. A missing name
// gives -1, which glUniform calls ignore.
void LightingUniforms::locate(const ShaderProgram& p) {
    cameraPosition_ = p.uniform("uCameraPosition");
    ambientSky_ = p.uniform("uAmbientSky");
    ambientEquator_ = p.uniform("uAmbientEquator");
    ambientGround_ = p.uniform("uAmbientGround");
    sunCount_ = p.uniform("uSunCount");
    sunDirection_ = p.uniform("uSunDirection");
    sunColor_ = p.uniform("uSunColor");
    lampCount_ = p.uniform("uLampCount");
    lampPositionRange_ = p.uniform("uLampPositionRange");
    lampColor_ = p.uniform("uLampColor");
    lampSpot_ = p.uniform("uLampSpot");
    fog_ = p.uniform("uFog");
    fogLinear_ = p.uniform("uFogLinear");
    fogColor_ = p.uniform("uFogColor");
}

void LightingUniforms::set(const SceneLighting& l, const Vector3& camera) const {
    const auto rgb = [](GLint at, const Color& c) { glUniform3f(at, c.r, c.g, c.b); };
    glUniform3f(cameraPosition_, camera.x, camera.y, camera.z);
    rgb(ambientSky_, l.ambientSky);
    rgb(ambientEquator_, l.ambientEquator);
    rgb(ambientGround_, l.ambientGround);
    glUniform1i(sunCount_, l.sunCount);
    // Packed tightly, three floats to an element as glUniform3fv reads them, whatever the layout
    // of Vector3 and Color: y of sun 1 goes to 1 * 3 + 1 = 4. sunCount must not exceed kMaxSuns,
    // which sizes these arrays.
    float sunDirections[SceneLighting::kMaxSuns * 3];
    float sunColors[SceneLighting::kMaxSuns * 3];
    for (int i = 0; i < l.sunCount; ++i) {
        const Vector3& d = l.sunDirection[i];
        const Color& c = l.sunColor[i];
        for (int k = 0; k < 3; ++k) {
            sunDirections[i * 3 + k] = d[k];
            sunColors[i * 3 + k] = c[k];
        }
    }
    // With no suns the old array values stay in the program, but shade() stops at uSunCount and
    // doesn't read them.
    if (l.sunCount > 0) {
        glUniform3fv(sunDirection_, l.sunCount, sunDirections);
        glUniform3fv(sunColor_, l.sunCount, sunColors);
    }
    glUniform1i(lampCount_, l.lampCount);
    float positions[SceneLighting::kMaxLamps * 4];
    float colors[SceneLighting::kMaxLamps * 3];
    float spots[SceneLighting::kMaxLamps * 4];
    for (int i = 0; i < l.lampCount; ++i) {
        // w is the range, and light fades as (1 - d²/range²)²: at half the range 0.75² = 0.56 is
        // left, at the full range nothing.
        const Vector4& p = l.lampPositionRange[i];
        // xyz is the cone's axis and w the cosine at its edge: with w = 0.8, light rises from
        // nothing there to full at 0.8 + 0.3 * 0.2 = 0.86. A w of -1.5 or less, which no cosine
        // reaches, means no cone.
        const Vector4& s = l.lampSpot[i];
        const Color& c = l.lampColor[i];
        for (int k = 0; k < 4; ++k) {
            positions[i * 4 + k] = p[k];
            spots[i * 4 + k] = s[k];
        }
        for (int k = 0; k < 3; ++k) colors[i * 3 + k] = c[k];
    }
    if (l.lampCount > 0) {
        glUniform4fv(lampPositionRange_, l.lampCount, positions);
        glUniform3fv(lampColor_, l.lampCount, colors);
        glUniform4fv(lampSpot_, l.lampCount, spots);
    }
    // linear and squared are mix() weights that choose the formula. A density of 0.02 at distance
    // 50 gives x = 1 and a fog of 1 - 1/e = 0.63, squared or not; a linear scale of 0.02 with
    // offset -0.2 runs from 0 at 10 to 1 at 60.
    glUniform4f(fog_, l.fog.linearScale, l.fog.linearOffset, l.fog.density, l.fog.squared);
    glUniform1f(fogLinear_, l.fog.linear);
    rgb(fogColor_, l.fogColor);
}

}  // namespace kz
