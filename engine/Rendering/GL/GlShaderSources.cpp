/*
 * Holds the GLSL 3.30 text of the renderer's programs: meshes, grass, the depth-only pass, sky,
 * particles, ribbons, the 2D layer and the final scaling. The shared fog and mesh-input macros are
 * joined to the shaders as string literals when the C++ compiles, so an edit there reaches each
 * shader that names them. A vertex and a fragment source meet by name: each input the fragment
 * stage reads needs an output of the same name and type before it. Attribute locations and uniform
 * names are likewise a contract with the C++ code that fills them. #version must stay the first
 * directive, so variant defines go after it.
 */
#include "engine/Rendering/GL/GlShaderSources.h"

namespace Engine {

// Shared by every program that draws into the world: linear fog by distance from the camera.
#define FOG_FUNCTIONS                                                                \
    "uniform int uFog;\n"                                                            \
    "uniform vec3 uFogColor;\n"                                                      \
    "uniform vec2 uFogRange;\n"                                                      \
    "float FogFactor(float d) {\n"                                                   \
    "    if (uFog == 0) return 0.0;\n"                                               \
    "    return clamp((d - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);\n" \
    "}\n"

// The mesh programs' inputs: the mesh's vertices, then each instance's model matrix, colour and
// emission; and the world normal from the model matrix. Its cofactor matrix is the inverse
// transpose up to a factor; normals are normalised later, so only the factor's sign matters
// (mirrored instances).
#define MESH_VERTEX_INPUTS                                                     \
    "layout(location = 0) in vec3 aPosition;\n"                                \
    "layout(location = 1) in vec3 aNormal;\n"                                  \
    "layout(location = 2) in vec2 aUV;\n"                                      \
    "layout(location = 3) in vec4 aColor;\n"                                   \
    "layout(location = 4) in vec4 iModel0;\n"                                  \
    "layout(location = 5) in vec4 iModel1;\n"                                  \
    "layout(location = 6) in vec4 iModel2;\n"                                  \
    "layout(location = 7) in vec4 iModel3;\n"                                  \
    "layout(location = 8) in vec4 iColor;\n"                                   \
    "layout(location = 9) in vec4 iEmission;\n"                                \
    "vec3 WorldNormal(mat4 model, vec3 n) {\n"                                 \
    "    vec3 c0 = model[0].xyz, c1 = model[1].xyz, c2 = model[2].xyz;\n"      \
    "    mat3 cofactor = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));\n" \
    "    return cofactor * n * sign(dot(c0, cross(c1, c2)));\n"                \
    "}\n"

// The four instance vectors are the columns of the model matrix, not its rows. vNormal leaves here
// at any length, since the fragment stage normalises it after interpolation. For an instance
// mirrored by (-1, 1, 1), the cofactor matrix keeps the normal (1, 0, 0) as it is and the sign of
// the determinant turns it into (-1, 0, 0), the side it really faces. uTexST scales before it
// shifts: a coordinate of 0.5 with scale 2 and offset 0.25 becomes 1.25.
const char* const GlShaderSources::MeshVertex = "#version 330 core\n" MESH_VERTEX_INPUTS R"(
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform vec4 uTexST;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec3 vEmission;
out vec4 vShadowPos;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = WorldNormal(model, aNormal);
    vUV = aUV * uTexST.xy + uTexST.zw;
    vColor = aColor * iColor;
    vEmission = iEmission.rgb;
    vShadowPos = uShadowMatrix * world;
    gl_Position = uViewProj * world;
}
)";

// SHADOWS and SPECULAR sit inside LIT, so they do nothing without it. ShadowLight maps clip space
// to 0..1 and counts points off the map as lit. The bias grows with the slope: 1 uShadowTexel
// facing the sun, about 4.5 at ndl 0.5, and 11 at ndl 0, where the floor of 0.2 keeps the division
// finite. Four taps are averaged, and the fade reaches full shadow a twelfth of the map in from
// its border. A back face flips its normal, so both sides of an open mesh light correctly.
// Emission is added after shading but before fog, so distance hides it too.
const char* const GlShaderSources::MeshFragment = "#version 330 core\n" FOG_FUNCTIONS R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec3 vEmission;
in vec4 vShadowPos;
uniform sampler2D uMainTex;
uniform sampler2DShadow uShadowMap;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
uniform float uSmoothness;
out vec4 fragColor;

float ShadowLight(float ndl) {
    vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Steeper surfaces need more bias against acne.
    float bias = uShadowTexel * (1.0 + 2.0 * sqrt(1.0 - ndl * ndl) / max(ndl, 0.2));
    float z = p.z - bias;
    float o = uShadowTexel * 0.75;
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-o, -o), z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(o, -o), z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(-o, o), z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(o, o), z));
    lit *= 0.25;
    // Fade out towards the edge of the map instead of a hard line.
    vec2 edge = min(p.xy, 1.0 - p.xy);
    float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
    return mix(1.0, mix(1.0, lit, uShadowStrength), fade);
}

void main() {
    vec4 albedo = texture(uMainTex, vUV) * vColor;
    vec3 color = albedo.rgb;
    // Lighting, shadows and specular are program variants (LIT, SHADOWS, SPECULAR defined in
    // front of the source): a software renderer works out both sides of every condition, even
    // one on a uniform, so a switched-off part still costs in every pixel.
#ifdef LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = -uSunDirection;
    float ndl = dot(n, l);
    float diffuse = max(ndl, 0.0);
    float shadow = 1.0;
#ifdef SHADOWS
    shadow = ShadowLight(max(ndl, 0.0));
#endif
    vec3 ambient = n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
    float specular = 0.0;
#ifdef SPECULAR
    vec3 v = normalize(uCameraPos - vWorldPos);
    vec3 h = normalize(l + v);
    specular = diffuse > 0.0 ? pow(max(dot(n, h), 0.0), mix(8.0, 128.0, uSmoothness)) * uSmoothness : 0.0;
#endif
    color = albedo.rgb * (ambient + uSunColor * diffuse * shadow) + uSunColor * specular * shadow;
#endif
    color += vEmission;
    color = mix(color, uFogColor, FogFactor(length(vWorldPos - uCameraPos)));
    fragColor = vec4(color, albedo.a);
}
)";

// The low-end mesh program: the same lighting without specular and shadows, worked out per
// vertex (both faces, picked per pixel), so a software renderer shades a pixel with one texture
// read and a blend.
const char* const GlShaderSources::MeshVertexLitVertex =
    "#version 330 core\n" FOG_FUNCTIONS MESH_VERTEX_INPUTS R"(
uniform mat4 uViewProj;
uniform vec4 uTexST;
uniform int uLit;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
out vec2 vUV;
out vec4 vColor;
out vec3 vLightFront;
out vec3 vLightBack;
out vec3 vEmission;
out float vFog;
vec3 Light(vec3 n) {
    vec3 ambient = n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
    return ambient + uSunColor * max(dot(n, -uSunDirection), 0.0);
}
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 n = WorldNormal(model, aNormal);
    float len = length(n);
    n = len > 0.0 ? n / len : vec3(0.0, 1.0, 0.0);
    vLightFront = uLit == 1 ? Light(n) : vec3(1.0);
    vLightBack = uLit == 1 ? Light(-n) : vec3(1.0);
    vUV = aUV * uTexST.xy + uTexST.zw;
    vColor = aColor * iColor;
    vEmission = iEmission.rgb;
    vFog = FogFactor(length(world.xyz - uCameraPos));
    gl_Position = uViewProj * world;
}
)";

// The vertex stage can't know which face a pixel will show, so it sends light for both and
// gl_FrontFacing picks one here. Fog arrives as a ready factor interpolated between vertices, so
// only its colour is declared and the fog macro isn't needed. Emission is added outside the light
// product, which keeps it visible on unlit sides, and fog leaves alpha alone.
const char* const GlShaderSources::MeshVertexLitFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
in vec3 vLightFront;
in vec3 vLightBack;
in vec3 vEmission;
in float vFog;
uniform sampler2D uMainTex;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(uMainTex, vUV) * vColor;
    vec3 color = albedo.rgb * (gl_FrontFacing ? vLightFront : vLightBack) + vEmission;
    fragColor = vec4(mix(color, uFogColor, vFog), albedo.a);
}
)";

const char* const GlShaderSources::GrassVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec3 iPosition;
layout(location = 5) in vec2 iSize;
layout(location = 6) in float iColorLerp;
uniform mat4 uViewProj;
uniform vec3 uHealthyColor;
uniform vec3 uDryColor;
uniform float uWindSpeed;
// x: radius around the plane, y: bend strength, z: height above the blade it still reaches.
uniform vec4 uWindTrailParams;
uniform vec4 uPlanePosition;
uniform float uTime;
uniform mat4 uShadowMatrix;
uniform vec3 uCameraPos;
// Draw distance: blades shrink to nothing from x to y metres from the camera (y 0: no limit).
uniform vec2 uGrassFade;
out vec3 vWorldPos;
out vec3 vColor;
out vec4 vShadowPos;
void main() {
    // Each blade turns to its own heading, from its position.
    float h = fract(sin(dot(iPosition.xz, vec2(12.9898, 78.233))) * 43758.5453);
    float a = h * 6.2831853;
    float c = cos(a), s = sin(a);
    vec2 size = iSize;
    if (uGrassFade.y > 0.0) size *= clamp((uGrassFade.y - length(iPosition.xz - uCameraPos.xz)) / (uGrassFade.y - uGrassFade.x), 0.0, 1.0);
    vec3 local = vec3(aPosition.x * size.x, aPosition.y * size.y, aPosition.z * size.x);
    vec3 p = vec3(c * local.x - s * local.z, local.y, s * local.x + c * local.z);
    float bend = aPosition.y * aPosition.y;
    float phase = iPosition.x * 0.13 + iPosition.z * 0.07;
    p.x += sin(uTime * uWindSpeed + phase) * 0.3 * size.y * bend;
    p.z += cos(uTime * uWindSpeed * 0.8 + phase) * 0.15 * size.y * bend;
    vec3 d = iPosition - uPlanePosition.xyz;
    float dist = length(d.xz);
    if (uWindTrailParams.x > 0.0 && dist < uWindTrailParams.x && -d.y < uWindTrailParams.z) {
        vec2 away = dist > 0.001 ? d.xz / dist : vec2(0.0, 1.0);
        float k = (1.0 - dist / uWindTrailParams.x) * uWindTrailParams.y * bend * size.y;
        p.xz += away * k;
        p.y -= k * 0.5;
    }
    vec3 world = iPosition + p;
    vWorldPos = world;
    vColor = mix(uHealthyColor, uDryColor, iColorLerp) * mix(0.55, 1.0, aPosition.y);
    vShadowPos = uShadowMatrix * vec4(world, 1.0);
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// With no normal to hand, diffuse is the same for all blades in a draw: 1.0 with the sun straight
// overhead, down to 0.2 when it is at or below the horizon. For the same reason the shadow bias is
// a fixed two uShadowTexel instead of growing with slope. The edge fade uses the meshes' factor of
// 12, so shadows on grass and on the ground under it end at the same place.
const char* const GlShaderSources::GrassFragment = "#version 330 core\n" FOG_FUNCTIONS R"(
in vec3 vWorldPos;
in vec3 vColor;
in vec4 vShadowPos;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uCameraPos;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowTexel;
out vec4 fragColor;

// One filtered tap of the sun's shadow map: blades are many and small, so no wider filter.
float ShadowLight() {
    vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float lit = texture(uShadowMap, vec3(p.xy, p.z - uShadowTexel * 2.0));
    vec2 edge = min(p.xy, 1.0 - p.xy);
    float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
    return mix(1.0, mix(1.0, lit, uShadowStrength), fade);
}

void main() {
    // Blades light as the ground under them does, seen from above, and lie in its shade.
    float diffuse = max(dot(vec3(0.0, 1.0, 0.0), -uSunDirection), 0.0) * 0.8 + 0.2;
    float shadow = 1.0;
#ifdef SHADOWS
    shadow = ShadowLight();
#endif
    vec3 color = vColor * (uAmbientSky + uSunColor * diffuse * shadow);
    color = mix(color, uFogColor, FogFactor(length(vWorldPos - uCameraPos)));
    fragColor = vec4(color, 1.0);
}
)";

// The position and model columns keep the locations of the mesh programs, so the same vertex
// arrays and instance data serve both. DrawShadowMap passes the light's matrix as uViewProj; the
// depths written here are comparable with vShadowPos only while both come from that same matrix.
const char* const GlShaderSources::DepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
uniform mat4 uViewProj;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    gl_Position = uViewProj * model * vec4(aPosition, 1.0);
}
)";

// Depth is written by the fixed pipeline, and the shadow framebuffers have no colour buffer, so
// there is nothing to output. No texture is read either: a caster's shadow follows its triangles,
// whatever its texture's alpha.
const char* const GlShaderSources::DepthFragment = R"(#version 330 core
void main() {}
)";

// Needs no vertex buffers, just a bound vertex array and a draw of three vertices: ids 0, 1 and 2
// give (-1, -1), (3, -1) and (-1, 3), whose triangle contains the whole screen. A single triangle
// has no diagonal seam to shade twice. Its depth is exactly 1.0, so against a depth buffer cleared
// to 1 it passes with GL_LEQUAL but not with GL_LESS.
const char* const GlShaderSources::SkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    // One triangle covering the screen, at the far plane.
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Each pixel is carried back to the far plane, divided by w, and taken relative to the camera to
// get a view direction. The gradient depends on that direction's height: with uExponent 2, a
// height of 0.25 is already halfway from horizon to top, and uExponent must not be zero. The sun
// is a tight disc plus a wide glow: five degrees off centre, the power of 900 has dropped to about
// 3 percent while the power of 12 still holds about 95.
const char* const GlShaderSources::SkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uExponent;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform int uSunDisc;
out vec4 fragColor;
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    float y = dir.y;
    vec3 color = y >= 0.0 ? mix(uHorizon, uTop, pow(y, 1.0 / uExponent))
                          : mix(uHorizon, uBottom, pow(-y, 1.0 / uExponent));
    if (uSunDisc == 1) {
        float s = max(dot(dir, -uSunDirection), 0.0);
        color += uSunColor * (pow(s, 900.0) * 1.5 + pow(s, 12.0) * 0.18);
    }
    fragColor = vec4(color, 1.0);
}
)";

// Corners run from -0.5 to 0.5, which is why adding 0.5 gives the texture coordinate. A stretched
// quad follows the part of the velocity that lies across the view; when a particle flies straight
// at or away from the camera that part vanishes, so it falls back to the ordinary billboard rather
// than normalising zero. The length uses the full speed: size 1, length scale 2, speed 10 and
// velocity scale 0.1 give 3. The rotation is in degrees and applies only to billboards.
const char* const GlShaderSources::ParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;
layout(location = 3) in vec4 iVelocityRotation;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform int uStretch;
uniform float uLengthScale;
uniform float uVelocityScale;
out vec2 vUV;
out vec4 vColor;
out vec3 vWorldPos;
void main() {
    vec3 center = iPositionSize.xyz;
    float size = iPositionSize.w;
    vec3 world;
    vec3 velocity = iVelocityRotation.xyz;
    vec3 toCamera = normalize(uCameraPos - center);
    vec3 along = velocity - toCamera * dot(velocity, toCamera);
    if (uStretch == 1 && dot(along, along) > 1e-8) {
        vec3 axis = normalize(along);
        vec3 side = normalize(cross(axis, toCamera));
        float len = size * uLengthScale + length(velocity) * uVelocityScale;
        world = center + side * aCorner.x * size + axis * aCorner.y * len;
    } else {
        float r = radians(iVelocityRotation.w);
        vec2 c = vec2(aCorner.x * cos(r) - aCorner.y * sin(r), aCorner.x * sin(r) + aCorner.y * cos(r));
        world = center + (uCameraRight * c.x + uCameraUp * c.y) * size;
    }
    vUV = aCorner + 0.5;
    vColor = iColor;
    vWorldPos = world;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Additive particles fade towards black in fog, because adding the fog colour would brighten the
// picture behind them; at a fog factor of 0.25 they keep 75 percent of their colour. Others blend
// towards the fog colour. Ribbons use this same source, so a new input here must also be written
// by their vertex shader.
const char* const GlShaderSources::ParticleFragment = "#version 330 core\n" FOG_FUNCTIONS R"(
in vec2 vUV;
in vec4 vColor;
in vec3 vWorldPos;
uniform sampler2D uMainTex;
uniform vec4 uTint;
uniform vec3 uCameraPos;
uniform int uAdditive;
out vec4 fragColor;
void main() {
    vec4 c = texture(uMainTex, vUV) * vColor * uTint;
    float f = FogFactor(length(vWorldPos - uCameraPos));
    c.rgb = uAdditive == 1 ? c.rgb * (1.0 - f) : mix(c.rgb, uFogColor, f);
    fragColor = c;
}
)";

// Points arrive already in world space, so there is no model matrix. The outputs must keep the
// particle shader's names and types, since its fragment source is reused; the world position is
// passed on only for fog.
const char* const GlShaderSources::RibbonVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUV;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vUV;
out vec3 vWorldPos;
void main() {
    vColor = aColor;
    vUV = aUV;
    vWorldPos = aPosition;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Ribbons shade exactly like particles: textured, tinted, fogged.
const char* const GlShaderSources::RibbonFragment = GlShaderSources::ParticleFragment;

// Positions are in the units of uScreenSize with the origin at the bottom left and y upwards: x
// 200 on a width of 800 lands at -0.5. The clip rectangle travels per vertex, so quads with
// different clips can share one draw. It is flat, taken from a single vertex of each triangle, so
// all three should carry the same rectangle.
const char* const GlShaderSources::OverlayVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aClip;
uniform vec2 uScreenSize;
out vec2 vPixel;
out vec2 vUV;
out vec4 vColor;
flat out vec4 vClip;
void main() {
    vPixel = aPosition;
    vUV = aUV;
    vColor = aColor;
    vClip = aClip;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The clip holds the minimum corner in xy and the maximum in zw, in the same units as the
// positions. Pixels are tested at their centres, so at one unit per pixel a clip from 10 to 20
// keeps 10.5 to 19.5, ten pixels. The alpha limit is half a step of an 8-bit channel, below which
// a pixel's coverage would round to zero.
const char* const GlShaderSources::OverlayFragment = R"(#version 330 core
in vec2 vPixel;
in vec2 vUV;
in vec4 vColor;
flat in vec4 vClip;
uniform sampler2D uMainTex;
out vec4 fragColor;
void main() {
    if (vPixel.x < vClip.x || vPixel.y < vClip.y || vPixel.x > vClip.z || vPixel.y > vClip.w) discard;
    vec4 c = texture(uMainTex, vUV) * vColor;
    // Most of a glyph's or a round sprite's quad is clear: nothing to blend there.
    if (c.a < 0.5 / 255.0) discard;
    fragColor = c;
}
)";

// Drawn with the sky's screen-covering triangle.
const char* const GlShaderSources::UpscaleFragment = R"(#version 330 core
in vec2 vNdc;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uPicture, vNdc * 0.5 + 0.5).rgb, 1.0);
}
)";

#undef FOG_FUNCTIONS

}  // namespace Engine
