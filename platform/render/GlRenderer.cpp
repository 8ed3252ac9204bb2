#include "platform/render/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <optional>
#include <span>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/device/Device.h"
#include "platform/device/Window.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PortableMath.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/Atmosphere.h"
#include "platform/render/Camera.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Overlay.h"
#include "platform/render/PictureQuality.h"
#include "platform/render/SurfaceTextures.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SkinnedMesh.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TracerLine.h"
#include "platform/render/Visibility.h"

namespace {
constexpr int kMaxLamps = 8;

// The mesh shader is one source, built once for each combination of features a draw needs:
// each feature is a #define in front of the source (see MeshFeature), so a feature is added by
// one flag, its #ifdef blocks here and the test that picks it in DrawMeshes.
// What the pixel stage needs of the draw's settings (the fog's colour, the surface's layer)
// reaches it through the corners, flat or constant, never as a uniform read per pixel: a
// software renderer fetches a uniform afresh for every block of pixels it shades, and in the
// sky those reads cost more than the sun's halo and disc (a fifteenth of a desert frame).
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec4 uTint;
uniform float uEmission;
uniform float uFogDensity;  // 0 for a mesh out of the fog
uniform vec3 uFogColor;
out vec4 vColor;            // lit by sun and sky; lamps are added per pixel
out float vFog;             // the share of the mesh's own colour left after the fog
flat out vec3 vFogColor;
#ifdef SURFACE
uniform float uSurfaceTile; // metres one tile of the surface's detail covers
uniform float uSurfaceLayer;
out vec3 vSurfaceUv;        // where in the tiling detail the pixel falls, and the surface's layer
#endif
#ifdef LAMPS
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLampLit;          // what the lamps' light multiplies: the base colour, unless it glows
#endif
#ifdef SKINNED
layout(location = 3) in vec4 aBones;
layout(location = 4) in vec4 aWeights;
uniform mat4 uBones[24];    // each bone's world matrix times its inverse bind
#endif
#ifdef SHADOWS
uniform mat4 uShadowMatrix; // world to the sun's depth map: its texture coordinates and depth
out vec3 vShadow;
out vec3 vSunLit;           // the sun's share of the colour, which the depth map may take away
#endif
// Sun, sky and fog are worked out per corner: the meshes are flat-shaded, so every corner of a
// face has the face's normal and the light is the same as per pixel, for far less work; on the
// smooth figures the light blends across each face, which reads as rounded.
void main() {
#ifdef SKINNED
  mat4 skin = uBones[int(aBones.x)] * aWeights.x + uBones[int(aBones.y)] * aWeights.y +
              uBones[int(aBones.z)] * aWeights.z + uBones[int(aBones.w)] * aWeights.w;
  vec4 world = skin * vec4(aPosition, 1.0);
  vec3 n = normalize(mat3(skin) * aNormal);
#else
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 n = normalize(uNormalMatrix * aNormal);
#endif
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec3 sun = uSunColor * max(dot(n, -uSunDirection), 0.0);
  vec4 base = aColor * uTint;
#ifdef SHADOWS
  // The same sum as below, split so the pixel can leave the sun out where it is shadowed.
  vColor = vec4(base.rgb * mix(ambient, vec3(1.0), uEmission), base.a);
  vSunLit = base.rgb * sun * (1.0 - uEmission);
  vShadow = (uShadowMatrix * world).xyz;
#else
  vColor = vec4(base.rgb * mix(ambient + sun, vec3(1.0), uEmission), base.a);
#endif
  vFog = exp(-uFogDensity * length(world.xyz - uCameraPosition));
  vFogColor = uFogColor;
#ifdef SURFACE
  // Laid flat on the face's own plane: a face has one normal, so its corners agree.
  vec3 facing = abs(n);
  vec2 plane = facing.y > 0.7 ? world.xz : (facing.x > facing.z ? world.zy : world.xy);
  vSurfaceUv = vec3(plane / uSurfaceTile, uSurfaceLayer);
#endif
#ifdef LAMPS
  vWorld = world.xyz;
  vNormal = n;
  vLampLit = base.rgb * (1.0 - uEmission);
#endif
  gl_Position = uViewProjection * world;
})";

const char* kMeshFragment = R"(
precision highp float;
in vec4 vColor;
in float vFog;
flat in vec3 vFogColor;
#ifdef LAMPS
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLampLit;
uniform int uLampCount;
uniform vec4 uLampPosition[8];
uniform vec3 uLampColor[8];
#endif
#ifdef SURFACE
in vec3 vSurfaceUv;
uniform mediump sampler2DArray uSurfaces;
#endif
#ifdef SHADOWS
in vec3 vShadow;
in vec3 vSunLit;
uniform mediump sampler2DShadow uShadowMap;
#endif
out vec4 fragColor;
void main() {
  vec3 color = vColor.rgb;
#ifdef SHADOWS
  // Outside the map (far from the camera) the sun reaches everything.
  bool mapped = all(greaterThan(vShadow, vec3(0.0))) && all(lessThan(vShadow, vec3(1.0)));
  color += vSunLit * (mapped ? texture(uShadowMap, vShadow) : 1.0);
#endif
#ifdef LAMPS
  vec3 lamps = vec3(0.0);
  for (int i = 0; i < uLampCount; ++i) {
    vec3 toLamp = uLampPosition[i].xyz - vWorld;
    float distance = length(toLamp);
    float reach = clamp(1.0 - distance / uLampPosition[i].w, 0.0, 1.0);
    if (reach > 0.0) lamps += uLampColor[i] * reach * reach * max(dot(vNormal, toLamp / max(distance, 1e-4)), 0.15);
  }
  color += lamps * vLampLit;
#endif
#ifdef SURFACE
  // Grey 128 leaves the colour as it is; the detail lightens and darkens around it.
  color *= texture(uSurfaces, vSurfaceUv).r * (255.0 / 128.0);
#endif
  fragColor = vec4(mix(vFogColor, color, vFog), vColor.a);
})";

// The sky's direction is worked out per corner: on the far plane it is a straight-line
// function of the screen position, so the interpolated corners give every pixel its exact
// direction and the pixel only normalizes it.
const char* kSkyVertex = R"(#version 300 es
const vec2 corners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
uniform mat4 uInverseViewProjection;  // of the camera turned but not moved
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uSunGlow;
out vec3 vDirection;
flat out vec3 vTop, vHorizon, vBottom, vToSun, vSunLight;  // the uniforms, handed on (see kMeshVertex)
void main() {
  vec2 ndc = corners[gl_VertexID];
  vec4 far = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
  vDirection = far.xyz / far.w;
  vTop = uTop;
  vHorizon = uHorizon;
  vBottom = uBottom;
  vToSun = -uSunDirection;
  vSunLight = uSunColor * uSunGlow;
  gl_Position = vec4(ndc, 1.0, 1.0);  // at the far plane: drawn after the opaque meshes, only where they left a gap
})";

// The gradient takes one power a pixel (the exponent picked by the side of the horizon), the
// halo four squarings, and the disc's steep power is exp2 of its slope at the sun, the same
// picture to the last bit of colour.
const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 vDirection;
flat in vec3 vTop, vHorizon, vBottom, vToSun, vSunLight;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(vDirection);
  bool above = dir.y > 0.0;
  vec3 color = mix(vHorizon, above ? vTop : vBottom, pow(abs(dir.y), above ? 0.55 : 0.35));
  float toSun = max(dot(dir, vToSun), 0.0);
  float halo = toSun * toSun;
  halo *= halo;
  halo *= halo;
  halo *= halo;
  float disc = exp2((toSun - 1.0) * (900.0 * 1.442695));  // toSun^900 near the sun, where it shows
  color += vSunLight * (disc * 3.0 + halo * 0.22);
  fragColor = vec4(color, 1.0);
})";

const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aShape;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vShape;
out vec4 vColor;
void main() {
  vShape = aShape;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
})";

const char* kParticleFragment = R"(#version 300 es
precision mediump float;
in vec3 vShape;
in vec4 vColor;
out vec4 fragColor;
void main() {
  vec2 q = vShape.xy * 2.0 - 1.0;
  float d = vShape.z > 0.5 ? abs(q.y) : length(q);  // streaks fade across, puffs from the middle
  float a = clamp(1.0 - d, 0.0, 1.0);
  a = a * a * (3.0 - 2.0 * a);
  if (vColor.a * a < 0.004) discard;
  fragColor = vec4(vColor.rgb, vColor.a * a);
})";

// Every overlay program's corners; the ring's two are read by the text program alone.
const char* kOverlayVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutlineColor;
layout(location = 4) in float aOutlineWidth;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutlineColor;
out float vOutlineWidth;
void main() {
  vUv = aUv;
  vColor = aColor;
  vOutlineColor = aOutlineColor;
  vOutlineWidth = aOutlineWidth;
  vec2 ndc = aPosition / uScreen * 2.0 - 1.0;
  gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
})";

const char* kOverlayFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; })";

// Text from the font's atlas: coverage in red, nearness to the glyph's edge in green. The ring
// is as wide as the vertex asks and lies beneath the glyph's fill, so an outlined glyph is one
// quad.
const char* kTextFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec4 vOutlineColor;
in float vOutlineWidth;
uniform sampler2D uTexture;
uniform float uReach;
out vec4 fragColor;
void main() {
  vec2 t = texture(uTexture, vUv).rg;
  float fill = vColor.a * t.r;
  // The ring's outer edge fades over a texel, or over a pixel where the glyph is drawn smaller
  // than its bake; a tenth of a texel further out matches the eight shifted copies it replaces.
  float outside = (1.0 - t.g) * uReach;
  float soft = max(length(vec2(dFdx(outside), dFdy(outside))), 1.0);
  float ring = vOutlineColor.a * clamp((vOutlineWidth + 0.1 - outside) / soft + 0.5, 0.0, 1.0);
  float under = ring * (1.0 - fill);
  float a = fill + under;
  fragColor = vec4((vColor.rgb * fill + vOutlineColor.rgb * under) / max(a, 1e-4), a);
})";

// Plain rectangles (dimmers, panels, bars) are most of the interface's pixels: their colour
// alone, with no texture to sample.
const char* kPlainOverlayFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; })";

// The world, drawn smaller, laid over the whole window in one draw.
const char* kUpscaleVertex = R"(#version 300 es
const vec2 corners[4] = vec2[4](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(-1.0, 1.0), vec2(1.0, 1.0));
out vec2 vUv;
void main() {
  vUv = corners[gl_VertexID] * 0.5 + 0.5;
  gl_Position = vec4(corners[gl_VertexID], 0.0, 1.0);
})";

const char* kUpscaleFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uWorld;
out vec4 fragColor;
void main() { fragColor = texture(uWorld, vUv); })";

// What casts a shadow, drawn into the sun's depth map: depth alone, no colour.
const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
#ifdef SKINNED
layout(location = 3) in vec4 aBones;
layout(location = 4) in vec4 aWeights;
uniform mat4 uBones[24];
#endif
void main() {
#ifdef SKINNED
  mat4 skin = uBones[int(aBones.x)] * aWeights.x + uBones[int(aBones.y)] * aWeights.y +
              uBones[int(aBones.z)] * aWeights.z + uBones[int(aBones.w)] * aWeights.w;
  gl_Position = uLightViewProjection * (skin * vec4(aPosition, 1.0));
#else
  gl_Position = uLightViewProjection * (uModel * vec4(aPosition, 1.0));
#endif
})";

const char* kShadowFragment = R"(
precision mediump float;
void main() {})";

// The sun's depth map: one square (of the quality level's texels), laid over the ground
// nearest the camera, where a shadow tells most; beyond it the sun lights everything.
constexpr float kShadowReach = 24.0f;   // metres from the map's centre to its edges
constexpr float kShadowAhead = 14.0f;   // how far in front of the camera the centre lies
constexpr float kShadowDepth = 160.0f;  // metres along the sun the map holds, casters above included

// What a mesh draw needs of the mesh shader; each is a #define in front of its source.
enum MeshFeature : uint32_t {
  kMeshLamps = 1u << 0,    // point lamps reach the mesh: lit per pixel
  kMeshSurface = 1u << 1,  // the material has a surface and the quality level draws its detail
  kMeshSkinned = 1u << 2,  // a skinned figure: its bones bend it
  kMeshShadows = 1u << 3,  // the shadow pass ran this frame: the sun's light is read from its map
};

std::string MeshDefines(uint32_t features) {
  std::string defines = "#version 300 es\n";
  if (features & kMeshLamps) defines += "#define LAMPS 1\n";
  if (features & kMeshSurface) defines += "#define SURFACE 1\n";
  if (features & kMeshSkinned) defines += "#define SKINNED 1\n";
  if (features & kMeshShadows) defines += "#define SHADOWS 1\n";
  return defines;
}

struct SoftVertex {
  glm::vec3 position;  // world
  glm::vec3 shape;     // u, v across the quad; z is 1 for streaks, 0 for round puffs
  glm::vec4 color;
};

// A run of a big mesh's triangles that lie together, drawn only when it is in view.
struct MeshPiece {
  GLint first = 0;       // its first vertex in the upload
  GLsizei count = 0;     // vertices
  glm::vec3 center{0};   // its bounding sphere, in the mesh's own space
  float radius = 0;
};

struct UploadedMesh {
  std::weak_ptr<const Mesh> source;  // the upload is freed once the mesh is gone
  GLuint vao = 0;
  GLuint vbo = 0;
  GLsizei count = 0;
  std::vector<MeshPiece> pieces;     // empty for a mesh small enough to draw whole
};

// A mesh with more triangles than this a piece (the ground) is cut into pieces on a grid across
// x and z when it is uploaded. A piece out of view or past the far distance is not drawn, and
// only the pieces that cross the near plane are clipped: a software renderer clips a whole draw
// once one of its triangles needs it, at a cost that grows faster than the draw.
constexpr size_t kPieceTriangles = 600;

// `vertices` reordered so each piece's triangles are together, and the pieces.
std::vector<MeshPiece> CutIntoPieces(const Mesh& mesh, std::vector<MeshVertex>& vertices) {
  const std::vector<MeshVertex>& source = mesh.vertices();
  const size_t triangles = source.size() / 3;
  if (triangles <= kPieceTriangles * 2) return {};
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(triangles) / kPieceTriangles)));
  const glm::vec3 low = mesh.boundsMin(), span = glm::max(mesh.boundsMax() - low, glm::vec3(1e-3f));
  const auto cellOf = [&](size_t t) {
    const glm::vec3 middle = (source[t * 3].position + source[t * 3 + 1].position + source[t * 3 + 2].position) / 3.0f;
    const glm::vec3 at = (middle - low) / span * static_cast<float>(side);
    return std::clamp(static_cast<int>(at.z), 0, side - 1) * side + std::clamp(static_cast<int>(at.x), 0, side - 1);
  };
  std::vector<std::vector<size_t>> cells(static_cast<size_t>(side * side));
  for (size_t t = 0; t < triangles; ++t) cells[static_cast<size_t>(cellOf(t))].push_back(t);
  std::vector<MeshPiece> pieces;
  vertices.clear();
  vertices.reserve(source.size());
  for (const std::vector<size_t>& cell : cells) {
    if (cell.empty()) continue;
    MeshPiece piece;
    piece.first = static_cast<GLint>(vertices.size());
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const size_t t : cell)
      for (size_t corner = 0; corner < 3; ++corner) {
        vertices.push_back(source[t * 3 + corner]);
        lo = glm::min(lo, vertices.back().position);
        hi = glm::max(hi, vertices.back().position);
      }
    piece.count = static_cast<GLsizei>(vertices.size()) - piece.first;
    piece.center = (lo + hi) * 0.5f;
    piece.radius = glm::length(hi - lo) * 0.5f;
    pieces.push_back(piece);
  }
  return pieces;
}

struct UploadedSkin {
  std::weak_ptr<const SkinnedMesh> source;  // the upload is freed once the mesh is gone
  GLuint vao = 0;
  GLuint buffers[2] = {0, 0};               // corners, triangle indices
  GLsizei count = 0;                        // indices
};

struct UploadedTexture {
  GLuint id = 0;
  uint32_t version = 0;  // of the overlay texture last uploaded
};

struct SceneLights {
  glm::vec3 sunDirection{0.3f, -0.8f, -0.5f};  // the way the light travels
  glm::vec3 sunColor{0.0f};
  int lampCount = 0;
  glm::vec4 lampPosition[kMaxLamps];           // w is the range
  glm::vec3 lampColor[kMaxLamps];
  bool shadows = false;                        // the sun's depth map of this frame is drawn
  glm::mat4 shadowMatrix{1.0f};                // world to that map's texture coordinates and depth
};

constexpr GLint kShadowUnit = 2;               // the texture unit the sun's depth map sits on
constexpr int kFullSurface = 128;              // texels a side of a surface's detail at full size

struct MeshUniforms {
  GLint model, normalMatrix, viewProjection, tint, emission, cameraPosition, sunDirection, sunColor, ambientSky,
      ambientGround, fogColor, fogDensity, lampCount, lampPosition, lampColor, surfaceTile, surfaceLayer, surfaces, bones,
      shadowMatrix, shadowMap;
};

// One build of the mesh shader for one set of features, and where its uniforms are.
struct MeshProgram {
  GlProgram program;
  MeshUniforms u{};
  uint64_t passSet = 0;  // the camera pass whose uniforms it holds
};

// The world's picture when it is not drawn straight into the window: at a lower resolution, or
// kept from frame to frame for a backdrop.
struct WorldTarget {
  GLuint fbo = 0, color = 0, depth = 0;
  glm::ivec2 size{0};
  glm::ivec2 window{0};       // the window it is laid over
  bool holdsPicture = false;  // a backdrop's world is still in it
  int64_t drawnInFrame = -2;  // the world frame it was drawn in
};

// One vertex attribute: floats, bytes (a colour's, read as 0 to 1; bone numbers, as they are) or
// a normal's three 10-bit numbers in a word (read as -1 to 1).
struct Attribute {
  GLint components;
  size_t offset;
  GLenum type = GL_FLOAT;
  GLboolean normalized = GL_FALSE;
};
constexpr GLenum kBytes = GL_UNSIGNED_BYTE;
constexpr GLenum kPackedNormal = GL_INT_2_10_10_10_REV;

void SetVertexLayout(const std::vector<Attribute>& attributes, GLsizei stride) {
  GLuint index = 0;
  for (const Attribute& a : attributes) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, a.components, a.type, a.normalized, stride, reinterpret_cast<const void*>(a.offset));
    ++index;
  }
}
}  // namespace

struct GlRenderer::Gpu {
  std::unordered_map<uint32_t, std::unique_ptr<MeshProgram>> meshPrograms;  // by feature set
  GlProgram sky;
  GlProgram particles;
  GlProgram overlay;
  GlProgram plainOverlay;                    // the overlay's untextured batches
  GlProgram text;                            // the overlay's batches from the font's atlas
  GlProgram upscale;
  GLuint emptyVao = 0;                       // the sky draws from gl_VertexID alone
  GLuint softVao = 0, softVbo = 0;           // particles and tracers, rebuilt every frame
  GLuint overlayVao = 0, overlayVbo = 0;     // overlay triangles, all batches in one upload
  std::vector<OverlayVertex> overlayVertices; // reused every frame
  std::vector<OverlayVertex> uploadedOverlay; // what the overlay's buffer holds now
  std::unordered_map<uint64_t, UploadedMesh> meshes;  // by mesh serial
  std::unordered_map<uint64_t, UploadedSkin> skins;   // by skinned mesh serial
  std::vector<SkinnedMeshRenderer*> visibleFigures;   // reused every camera
  std::vector<glm::mat4> boneMatrices;                // reused every figure
  std::vector<UploadedTexture> textures;     // by overlay texture id
  std::vector<MeshRenderer*> visible;        // reused every camera
  std::vector<std::pair<float, const MeshPiece*>> piecesInView;  // of one big mesh, by distance; reused
  std::vector<SoftVertex> glowing, covering; // additive and blended billboards
  int64_t framesSinceSweep = 0;
  int drawCalls = 0, triangles = 0;          // this frame's, for the stats
  WorldTarget worldTarget;
  uint64_t passes = 0;                       // camera passes drawn, counted
  int textureDetail = 0;                     // this frame's quality: 0 no surface detail, 1 half, 2 full
  GLuint surfaceArray = 0;                   // the surfaces' detail, once made
  int surfaceSize = 0;                       // its size a side; 0 before it is made
  GlProgram shadowCaster, shadowCasterSkinned;  // depth into the sun's map, flat and bent
  std::optional<bool> shadowCastersBuilt;    // whether they built, once tried (ShadowCastersReady)
  GLuint shadowFbo = 0, shadowMap = 0;       // the sun's depth map, made on first use
  int shadowMapSize = 0;                     // its texels a side
  bool shadowsDrawn = false;                 // this frame's map is there to read
  glm::mat4 shadowMatrix{1.0f};              // world to the map's texture coordinates and depth
  std::vector<MeshRenderer*> casters;        // reused every frame
  std::vector<SkinnedMeshRenderer*> casterFigures;
  int builtSinceRelease = 0;                 // programs built since the compiler was let go of

  // The sun's depth map, `size` texels a side, made on first use and again when the size
  // changes: compared on lookup, with the hardware's blend of four comparisons softening the edge.
  GLuint ShadowTarget(int size) {
    if (shadowFbo && shadowMapSize == size) return shadowFbo;
    if (!shadowMap) glGenTextures(1, &shadowMap);
    glBindTexture(GL_TEXTURE_2D, shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    shadowMapSize = size;
    if (shadowFbo) return shadowFbo;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    return shadowFbo;
  }

  // The framebuffer the world is drawn into at `size`, made or resized here, to be laid
  // over a window of `window` pixels.
  GLuint WorldTargetOf(glm::ivec2 size, glm::ivec2 window) {
    WorldTarget& t = worldTarget;
    if (size == t.size && window == t.window) return t.fbo;
    if (!t.fbo) {
      glGenFramebuffers(1, &t.fbo);
      glGenTextures(1, &t.color);
      glGenRenderbuffers(1, &t.depth);
    }
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Twice the size each way or more is pixel doubling (or tripling), where the nearest texel
    // is exact, or near enough on so blocky a picture, and costs a third less on a software
    // renderer than blending four; smaller steps blend, so no row of pixels shows doubled beside
    // one that is not, and a picture drawn larger than the window is smoothed as it shrinks.
    const GLint filter = glm::all(glm::greaterThanEqual(window, size * 2)) ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    t.size = size;
    t.window = window;
    t.holdsPicture = false;
    return t.fbo;
  }

  // The two programs of the shadow pass, built the first time a quality level draws shadows:
  // below that level they would only hold the driver's memory (about 1.2 MB). False when they
  // do not build, which is logged once; the world is then drawn without shadows.
  bool ShadowCastersReady() {
    if (!shadowCastersBuilt) {
      builtSinceRelease += 2;
      shadowCastersBuilt =
          shadowCaster.Build("shadow", (MeshDefines(0) + kShadowVertex).c_str(), (MeshDefines(0) + kShadowFragment).c_str()) &&
          shadowCasterSkinned.Build("skinned shadow", (MeshDefines(kMeshSkinned) + kShadowVertex).c_str(),
                                    (MeshDefines(kMeshSkinned) + kShadowFragment).c_str());
    }
    return *shadowCastersBuilt;
  }

  // The mesh shader built for `features`, built here on first use; nothing when it fails.
  MeshProgram* MeshProgramFor(uint32_t features) {
    auto [it, fresh] = meshPrograms.try_emplace(features);
    if (!fresh) return it->second.get();
    ++builtSinceRelease;
    auto built = std::make_unique<MeshProgram>();
    const std::string vertex = MeshDefines(features) + kMeshVertex, fragment = MeshDefines(features) + kMeshFragment;
    if (!built->program.Build("mesh", vertex.c_str(), fragment.c_str())) return nullptr;  // stays empty: logged once
    GlProgram& p = built->program;
    built->u = {p.Uniform("uModel"), p.Uniform("uNormalMatrix"), p.Uniform("uViewProjection"), p.Uniform("uTint"),
                p.Uniform("uEmission"), p.Uniform("uCameraPosition"), p.Uniform("uSunDirection"), p.Uniform("uSunColor"),
                p.Uniform("uAmbientSky"), p.Uniform("uAmbientGround"), p.Uniform("uFogColor"), p.Uniform("uFogDensity"),
                p.Uniform("uLampCount"), p.Uniform("uLampPosition"), p.Uniform("uLampColor"),
                p.Uniform("uSurfaceTile"), p.Uniform("uSurfaceLayer"), p.Uniform("uSurfaces"), p.Uniform("uBones"),
                p.Uniform("uShadowMatrix"), p.Uniform("uShadowMap")};
    it->second = std::move(built);
    return it->second.get();
  }

  // Every surface's detail as the layers of one texture array, `size` pixels a side with its
  // mipmaps, made on first use at that size and kept; made again only when the size changes.
  // The mipmaps are made here (SurfaceTextures::HalfSize), not by glGenerateMipmap. The full
  // size blends two mipmap levels; the half size reads the nearer one alone, a tenth of a city
  // frame cheaper on a software renderer, where the bands between levels are lost among the
  // detail's own. The grey is held four times over, as RGBA: a software renderer filters
  // four-byte texels on its fast path and converts one-byte ones texel by texel first, which
  // made each read two thirds dearer (a twentieth of a city frame) to save 0.16 MB at half size
  // and 0.65 MB at full.
  GLuint SurfacesAt(int size) {
    if (surfaceSize == size) return surfaceArray;
    if (!surfaceArray) glGenTextures(1, &surfaceArray);
    glBindTexture(GL_TEXTURE_2D_ARRAY, surfaceArray);
    int levels = 1;
    for (int side = size; side > 1; side /= 2) ++levels;
    for (int level = 0, side = size; level < levels; ++level, side = std::max(side / 2, 1))
      glTexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_RGBA8, side, side, SurfaceTextures::kLayers, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    std::vector<uint8_t> texels;
    for (int layer = 0; layer < SurfaceTextures::kLayers; ++layer) {
      std::vector<uint8_t> pixels = SurfaceTextures::Layer(static_cast<Surface>(layer + 1), size);
      for (int level = 0, side = size; level < levels; ++level) {
        texels.resize(pixels.size() * 4);
        for (size_t i = 0; i < pixels.size(); ++i) std::fill_n(texels.begin() + static_cast<std::ptrdiff_t>(i * 4), 4, pixels[i]);
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, level, 0, 0, layer, side, side, 1, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        if (side == 1) break;
        pixels = SurfaceTextures::HalfSize(pixels, side);
        side /= 2;
      }
    }
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, levels - 1);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, size >= kFullSurface ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    surfaceSize = size;
    return surfaceArray;
  }

  void Drew(int triangleCount) {
    ++drawCalls;
    triangles += triangleCount;
  }

  ~Gpu() {
    for (auto& [serial, m] : meshes) {
      glDeleteVertexArrays(1, &m.vao);
      glDeleteBuffers(1, &m.vbo);
    }
    for (auto& [serial, m] : skins) {
      glDeleteVertexArrays(1, &m.vao);
      glDeleteBuffers(2, m.buffers);
    }
    for (const UploadedTexture& t : textures) glDeleteTextures(1, &t.id);
    if (surfaceArray) glDeleteTextures(1, &surfaceArray);
    if (shadowFbo) {
      glDeleteFramebuffers(1, &shadowFbo);
      glDeleteTextures(1, &shadowMap);
    }
    const GLuint vaos[3] = {emptyVao, softVao, overlayVao};
    glDeleteVertexArrays(3, vaos);
    const GLuint buffers[2] = {softVbo, overlayVbo};
    glDeleteBuffers(2, buffers);
    if (worldTarget.fbo) {
      glDeleteFramebuffers(1, &worldTarget.fbo);
      glDeleteTextures(1, &worldTarget.color);
      glDeleteRenderbuffers(1, &worldTarget.depth);
    }
  }

  // The shader compiler's built-in functions hold about 7 MB of the driver's memory from the
  // first compile on. So the builds nearly every scene draws with at the starting quality
  // level are made here, before the scene is loaded, and the compiler is let go of at once; the
  // rarer builds (lamps, a level changed in play) are made when a draw first needs them, and the
  // compiler let go of again at the end of that frame. A GL whose compiler cannot be let go of
  // ignores the call.
  void ReleaseCompiler() {
    glReleaseShaderCompiler();
    builtSinceRelease = 0;
  }

  bool Build(const PictureQuality& startQuality) {
    // A shadow build that fails (logged) leaves the start to the builds without shadows, as a
    // frame would: the renderer still starts.
    const uint32_t shadows =
        startQuality.sunShadows() && ShadowCastersReady() && MeshProgramFor(kMeshShadows) ? uint32_t{kMeshShadows} : 0u;
    if (!MeshProgramFor(shadows) || (startQuality.textureDetail > 0 && !MeshProgramFor(kMeshSurface | shadows)) ||
        !MeshProgramFor(kMeshSkinned | shadows) || !sky.Build("sky", kSkyVertex, kSkyFragment) ||
        !particles.Build("particles", kParticleVertex, kParticleFragment) ||
        !overlay.Build("overlay", kOverlayVertex, kOverlayFragment) ||
        !plainOverlay.Build("plain overlay", kOverlayVertex, kPlainOverlayFragment) || !text.Build("text", kOverlayVertex, kTextFragment) || !upscale.Build("upscale", kUpscaleVertex, kUpscaleFragment))
      return false;
    ReleaseCompiler();
    glGenVertexArrays(1, &emptyVao);
    glGenVertexArrays(1, &softVao);
    glGenBuffers(1, &softVbo);
    glBindVertexArray(softVao);
    glBindBuffer(GL_ARRAY_BUFFER, softVbo);
    SetVertexLayout({{3, offsetof(SoftVertex, position)}, {3, offsetof(SoftVertex, shape)}, {4, offsetof(SoftVertex, color)}},
                    sizeof(SoftVertex));
    glGenVertexArrays(1, &overlayVao);
    glGenBuffers(1, &overlayVbo);
    glBindVertexArray(overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
    SetVertexLayout({{2, offsetof(OverlayVertex, position)},
                     {2, offsetof(OverlayVertex, uv)},
                     {4, offsetof(OverlayVertex, color)},
                     {4, offsetof(OverlayVertex, outlineColor)},
                     {1, offsetof(OverlayVertex, outlineWidth)}},
                    sizeof(OverlayVertex));
    glBindVertexArray(0);
    return true;
  }

  const UploadedMesh& Upload(const std::shared_ptr<const Mesh>& source) {
    auto [it, fresh] = meshes.try_emplace(source->serial());
    UploadedMesh& m = it->second;
    if (!fresh) return m;
    m.source = source;
    m.count = static_cast<GLsizei>(source->vertices().size());
    std::vector<MeshVertex> reordered;
    m.pieces = CutIntoPieces(*source, reordered);
    const std::vector<MeshVertex>& vertices = m.pieces.empty() ? source->vertices() : reordered;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    SetVertexLayout({{3, offsetof(MeshVertex, position)},
                     {4, offsetof(MeshVertex, normal), kPackedNormal, GL_TRUE},
                     {4, offsetof(MeshVertex, color), kBytes, GL_TRUE}},
                    sizeof(MeshVertex));
    return m;
  }

  const UploadedSkin& Upload(const std::shared_ptr<const SkinnedMesh>& source) {
    auto [it, fresh] = skins.try_emplace(source->serial());
    UploadedSkin& m = it->second;
    if (!fresh) return m;
    m.source = source;
    m.count = static_cast<GLsizei>(source->indices().size());
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(2, m.buffers);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(source->vertices().size() * sizeof(SkinnedVertex)),
                 source->vertices().data(), GL_STATIC_DRAW);
    SetVertexLayout({{3, offsetof(SkinnedVertex, position)},
                     {4, offsetof(SkinnedVertex, normal), kPackedNormal, GL_TRUE},
                     {4, offsetof(SkinnedVertex, color), kBytes, GL_TRUE},
                     {4, offsetof(SkinnedVertex, bones), kBytes},
                     {4, offsetof(SkinnedVertex, weights)}},
                    sizeof(SkinnedVertex));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(source->indices().size() * sizeof(uint16_t)),
                 source->indices().data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    return m;
  }

  // Meshes nobody holds any more give their buffers back now and then.
  void SweepMeshes() {
    if (++framesSinceSweep < 300) return;
    framesSinceSweep = 0;
    for (auto it = meshes.begin(); it != meshes.end();) {
      UploadedMesh& m = it->second;
      if (!m.source.expired()) {
        ++it;
        continue;
      }
      glDeleteVertexArrays(1, &m.vao);
      glDeleteBuffers(1, &m.vbo);
      it = meshes.erase(it);
    }
    for (auto it = skins.begin(); it != skins.end();) {
      if (!it->second.source.expired()) {
        ++it;
        continue;
      }
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(2, it->second.buffers);
      it = skins.erase(it);
    }
  }

  GLuint Texture(const Overlay& overlayLayer, uint32_t id) {
    const OverlayTexture* source = overlayLayer.texture(id);
    if (!source) source = overlayLayer.texture(0);
    if (!source) return 0;
    if (id >= textures.size()) textures.resize(id + 1);
    UploadedTexture& t = textures[id];
    if (t.id && t.version == source->version) return t.id;
    if (!t.id) glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The font's two bytes a texel go up as they are (red and green, as WebGL 2 has them too).
    const bool text = source->channels == 2;
    glTexImage2D(GL_TEXTURE_2D, 0, text ? GL_RG8 : GL_RGBA, source->width, source->height, 0, text ? GL_RG : GL_RGBA,
                 GL_UNSIGNED_BYTE, source->data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.version = source->version;
    return t.id;
  }
};

namespace {
// Draws an uploaded mesh placed by `model` as seen through `viewProjection`: whole, or the
// pieces of it in view, nearest `eye` first.
void DrawUploaded(GlRenderer::Gpu& gpu, const UploadedMesh& mesh, const glm::mat4& model, const glm::mat4& viewProjection,
                  const glm::vec3& eye) {
  glBindVertexArray(mesh.vao);
  if (mesh.pieces.empty()) {
    glDrawArrays(GL_TRIANGLES, 0, mesh.count);
    gpu.Drew(mesh.count / 3);
    return;
  }
  const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
  gpu.piecesInView.clear();
  for (const MeshPiece& piece : mesh.pieces) {
    const glm::vec3 center = glm::vec3(model * glm::vec4(piece.center, 1.0f));
    if (Visibility::SphereInFrustum(viewProjection, center, piece.radius * scale))
      gpu.piecesInView.push_back({glm::distance(center, eye), &piece});
  }
  std::sort(gpu.piecesInView.begin(), gpu.piecesInView.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [distance, piece] : gpu.piecesInView) {
    glDrawArrays(GL_TRIANGLES, piece->first, piece->count);
    gpu.Drew(piece->count / 3);
  }
}

const Atmosphere& SceneAtmosphere(const World& world) {
  static const Atmosphere fallback;  // plain daylight when a scene sets none
  for (const Atmosphere* a : world.FindAllByType<Atmosphere>())
    if (a->isActiveAndEnabled()) return *a;
  return fallback;
}

SceneLights GatherLights(const World& world, const glm::vec3& eye, int maxLamps) {
  SceneLights lights;
  float brightest = -1.0f;
  std::vector<const Light*> lamps;
  for (const Light* light : world.FindAllByType<Light>()) {
    if (!light->isActiveAndEnabled()) continue;
    if (light->type == LightType::Point) {
      lamps.push_back(light);
      continue;
    }
    if (light->intensity <= brightest) continue;
    brightest = light->intensity;
    lights.sunDirection = light->transform().forward();
    lights.sunColor = light->color * light->intensity;
  }
  // The lamps nearest the camera light the scene; far ones would not show anyway.
  std::sort(lamps.begin(), lamps.end(), [&](const Light* a, const Light* b) {
    return glm::distance(a->transform().position(), eye) < glm::distance(b->transform().position(), eye);
  });
  for (const Light* lamp : lamps) {
    if (lights.lampCount == maxLamps) break;
    lights.lampPosition[lights.lampCount] = {lamp->transform().position(), std::max(lamp->range, 0.01f)};
    lights.lampColor[lights.lampCount] = lamp->color * lamp->intensity;
    ++lights.lampCount;
  }
  return lights;
}

// A small rattle of the view while the device "vibrates" (desktops have no motor).
glm::mat4 Shaken(const glm::mat4& view, float amount) {
  if (amount <= 0.0f) return view;
  const float t = Time::realtimeSinceStartup() * 60.0f;
  const float degrees = 1.5f * amount;
  const glm::mat4 pitch = Portable::Rotate(glm::mat4(1.0f), glm::radians(Portable::Sin(t * 1.3f) * degrees), {1, 0, 0});
  const glm::mat4 yaw = Portable::Rotate(glm::mat4(1.0f), glm::radians(Portable::Sin(t * 1.7f + 1.0f) * degrees), {0, 1, 0});
  return pitch * yaw * view;
}

void AddQuad(std::vector<SoftVertex>& out, const glm::vec3 corners[4], const glm::vec4& color, float streak) {
  const glm::vec3 uv[4] = {{0, 0, streak}, {1, 0, streak}, {1, 1, streak}, {0, 1, streak}};
  for (const int i : {0, 1, 2, 0, 2, 3}) out.push_back({corners[i], uv[i], color});
}

// A camera-facing ribbon from a to b.
void AddStreak(std::vector<SoftVertex>& out, const glm::vec3& a, const glm::vec3& b, float width, const glm::vec4& color,
               const glm::vec3& eye) {
  const glm::vec3 along = b - a;
  glm::vec3 side = glm::cross(along, eye - a);
  const float length = glm::length(side);
  if (length < 1e-8f) return;
  side *= 0.5f * width / length;
  const glm::vec3 corners[4] = {a - side, b - side, b + side, a + side};
  AddQuad(out, corners, color, 1.0f);
}

void AddPuff(std::vector<SoftVertex>& out, const glm::vec3& center, float size, const glm::vec4& color, const glm::vec3& right,
             const glm::vec3& up) {
  const glm::vec3 r = right * (size * 0.5f), u = up * (size * 0.5f);
  const glm::vec3 corners[4] = {center - r - u, center + r - u, center + r + u, center - r + u};
  AddQuad(out, corners, color, 0.0f);
}
}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(Window& window, const PictureQuality& startQuality) {
  auto gpu = std::make_unique<Gpu>();
  if (!gpu->Build(startQuality)) return nullptr;
  Log::Info(std::string("Renderer: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
            reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return std::make_unique<GlRenderer>(window, std::move(gpu));
}

GlRenderer::GlRenderer(Window& window, std::unique_ptr<Gpu> gpu) : window_(window), gpu_(std::move(gpu)) {}
GlRenderer::~GlRenderer() = default;

bool GlRenderer::RequestScreenshot(const std::string& pngPath) {
  if (pngPath.empty()) {
    Log::Error("Screenshot: no file name given");
    return false;
  }
  pendingPng_ = pngPath;
  captureRequested_ = true;
  return true;
}

namespace {
struct CameraPass {
  const Camera& camera;
  uint64_t serial;  // counts every camera pass drawn, so a program knows whose uniforms it holds
  glm::mat4 view;
  glm::mat4 projection;
  glm::mat4 viewProjection;
  glm::vec3 eye;
  glm::vec3 right;
  glm::vec3 up;
};

void ClearFor(const CameraPass& pass) {
  switch (pass.camera.clearFlags) {
    case CameraClear::Nothing: return;
    case CameraClear::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); return;
    case CameraClear::SolidColor: {
      const glm::vec4 c = pass.camera.backgroundColor;
      glClearColor(c.r, c.g, c.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      return;
    }
    case CameraClear::Sky: glClear(GL_DEPTH_BUFFER_BIT); return;  // the sky is drawn after the opaque meshes
  }
}

// Behind everything: drawn once the opaque meshes are in, only on the pixels they left, so the
// sky's shading is paid for the sky alone.
void DrawSky(const CameraPass& pass, GlRenderer::Gpu& gpu, const Atmosphere& air, const SceneLights& lights) {
  if (pass.camera.clearFlags != CameraClear::Sky) return;
  glDepthMask(GL_FALSE);
  gpu.sky.Use();
  // The sky sees rotation only, so it never comes closer as the camera moves.
  glm::mat4 rotationOnly = pass.view;
  rotationOnly[3] = glm::vec4(0, 0, 0, 1);
  const glm::mat4 skyInverse = glm::inverse(pass.projection * rotationOnly);
  glUniformMatrix4fv(gpu.sky.Uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(skyInverse));
  glUniform3fv(gpu.sky.Uniform("uTop"), 1, glm::value_ptr(air.skyTop));
  glUniform3fv(gpu.sky.Uniform("uHorizon"), 1, glm::value_ptr(air.skyHorizon));
  glUniform3fv(gpu.sky.Uniform("uBottom"), 1, glm::value_ptr(air.skyBottom));
  glUniform3fv(gpu.sky.Uniform("uSunDirection"), 1, glm::value_ptr(lights.sunDirection));
  glUniform3fv(gpu.sky.Uniform("uSunColor"), 1, glm::value_ptr(lights.sunColor));
  glUniform1f(gpu.sky.Uniform("uSunGlow"), air.sunGlow);
  glBindVertexArray(gpu.emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  gpu.Drew(1);
  glDepthMask(GL_TRUE);
}

// The lamps (of those lighting this camera) whose reach touches a sphere, one bit each.
uint32_t LampsReaching(const SceneLights& lights, const glm::vec4& bounds) {
  uint32_t mask = 0;
  for (int i = 0; i < lights.lampCount; ++i) {
    const float reach = lights.lampPosition[i].w + bounds.w;
    const glm::vec3 apart = glm::vec3(lights.lampPosition[i]) - glm::vec3(bounds);
    if (glm::dot(apart, apart) < reach * reach) mask |= 1u << i;
  }
  return mask;
}

// Makes `program` current with this camera pass's uniforms (set once a pass per program).
const MeshUniforms& UseMeshProgram(MeshProgram& program, const CameraPass& pass, const Atmosphere& air,
                                   const SceneLights& lights) {
  program.program.Use();
  const MeshUniforms& u = program.u;
  if (program.passSet == pass.serial) return u;
  program.passSet = pass.serial;
  glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(pass.viewProjection));
  glUniform3fv(u.cameraPosition, 1, glm::value_ptr(pass.eye));
  glUniform3fv(u.sunDirection, 1, glm::value_ptr(lights.sunDirection));
  glUniform3fv(u.sunColor, 1, glm::value_ptr(lights.sunColor));
  glUniform3fv(u.ambientSky, 1, glm::value_ptr(air.ambientSky));
  glUniform3fv(u.ambientGround, 1, glm::value_ptr(air.ambientGround));
  glUniform3fv(u.fogColor, 1, glm::value_ptr(air.fogColor));
  glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(lights.shadowMatrix));
  glUniform1i(u.shadowMap, kShadowUnit);
  return u;
}

// The lamps of `lamps` (bits of the camera's lamp list) to the current program.
void SendLamps(const MeshUniforms& u, const SceneLights& lights, uint32_t lamps) {
  glm::vec4 position[kMaxLamps];
  glm::vec3 color[kMaxLamps];
  int count = 0;
  for (int i = 0; i < lights.lampCount; ++i) {
    if (!(lamps & (1u << i))) continue;
    position[count] = lights.lampPosition[i];
    color[count++] = lights.lampColor[i];
  }
  glUniform1i(u.lampCount, count);
  glUniform4fv(u.lampPosition, count, glm::value_ptr(position[0]));
  glUniform3fv(u.lampColor, count, glm::value_ptr(color[0]));
}

// The skinned figures, opaque, before the flat meshes: one draw each, its bones' matrices
// bending the shared mesh on the GPU.
int DrawFigures(const CameraPass& pass, GlRenderer::Gpu& gpu, World& world, const Atmosphere& air, const SceneLights& lights) {
  gpu.visibleFigures.clear();
  Visibility::CollectFigures(world, pass.camera, pass.viewProjection, gpu.visibleFigures);
  for (const SkinnedMeshRenderer* figure : gpu.visibleFigures) {
    const uint32_t lamps = LampsReaching(lights, figure->WorldBounds());
    MeshProgram* program = gpu.MeshProgramFor(kMeshSkinned | (lamps ? uint32_t{kMeshLamps} : 0u) |
                                              (lights.shadows ? uint32_t{kMeshShadows} : 0u));
    if (!program) continue;
    const MeshUniforms& u = UseMeshProgram(*program, pass, air, lights);
    if (lamps) SendLamps(u, lights, lamps);
    figure->SkinMatrices(gpu.boneMatrices);
    if (gpu.boneMatrices.empty()) continue;
    const auto bones = static_cast<GLsizei>(std::min<size_t>(gpu.boneMatrices.size(), SkinnedMesh::kMaxBones));
    glUniformMatrix4fv(u.bones, bones, GL_FALSE, glm::value_ptr(gpu.boneMatrices[0]));
    const Material& look = figure->material;
    glUniform4fv(u.tint, 1, glm::value_ptr(look.color));
    glUniform1f(u.emission, look.emission);
    glUniform1f(u.fogDensity, look.fog ? air.fogDensity : 0.0f);
    const UploadedSkin& uploaded = gpu.Upload(figure->mesh);
    glBindVertexArray(uploaded.vao);
    glDrawElements(GL_TRIANGLES, uploaded.count, GL_UNSIGNED_SHORT, nullptr);
    gpu.Drew(uploaded.count / 3);
  }
  return static_cast<int>(gpu.visibleFigures.size());
}

int DrawMeshes(const CameraPass& pass, GlRenderer::Gpu& gpu, World& world, const Atmosphere& air, const SceneLights& lights) {
  gpu.visible.clear();
  Visibility::CollectMeshes(world, pass.camera, pass.viewProjection, gpu.visible);
  if (gpu.visible.empty()) {
    DrawSky(pass, gpu, air, lights);
    return 0;
  }
  // Opaque first, nearest first, so the depth test turns away the hidden pixels before they
  // are shaded; see-through things after, farthest first, so they blend over what is behind.
  const auto firstClear = std::stable_partition(gpu.visible.begin(), gpu.visible.end(),
                                                [](const MeshRenderer* m) { return m->material.color.a >= 0.999f; });
  const auto distance = [&](const MeshRenderer* m) { return glm::distance(m->transform().position(), pass.eye); };
  std::stable_sort(gpu.visible.begin(), firstClear,
                   [&](const MeshRenderer* a, const MeshRenderer* b) { return distance(a) < distance(b); });
  std::sort(firstClear, gpu.visible.end(), [&](const MeshRenderer* a, const MeshRenderer* b) { return distance(a) > distance(b); });
  bool skyDrawn = false;
  bool blending = false;
  // The surfaces' detail sits on its own unit for the whole camera pass.
  const bool surfaces = gpu.textureDetail > 0;
  if (surfaces) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D_ARRAY, gpu.SurfacesAt(gpu.textureDetail >= 2 ? kFullSurface : kFullSurface / 2));
    glActiveTexture(GL_TEXTURE0);
  }
  MeshProgram* current = nullptr;
  uint32_t currentLamps = 0;
  for (const MeshRenderer* renderer : gpu.visible) {
    const Material& look = renderer->material;
    if (look.color.a < 0.999f && !blending) {
      DrawSky(pass, gpu, air, lights);
      skyDrawn = true;
      current = nullptr;
      blending = true;
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    }
    const uint32_t lamps = LampsReaching(lights, Visibility::WorldBounds(*renderer));
    const bool detailed = surfaces && look.surface != Surface::None;
    const uint32_t features = (lamps ? uint32_t{kMeshLamps} : 0u) | (detailed ? uint32_t{kMeshSurface} : 0u) |
                              (lights.shadows ? uint32_t{kMeshShadows} : 0u);
    MeshProgram* program = gpu.MeshProgramFor(features);
    if (!program) continue;
    const MeshUniforms& u = program->u;
    if (program != current) {
      UseMeshProgram(*program, pass, air, lights);
      if (detailed) glUniform1i(u.surfaces, 1);
      current = program;
      currentLamps = ~lamps;  // the lamps are sent again to a program just made current
    }
    if (lamps && lamps != currentLamps) {
      SendLamps(u, lights, lamps);
      currentLamps = lamps;
    }
    const glm::mat4 model = renderer->transform().localToWorld();
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(u.tint, 1, glm::value_ptr(look.color));
    glUniform1f(u.emission, look.emission);
    glUniform1f(u.fogDensity, look.fog ? air.fogDensity : 0.0f);
    if (detailed) {
      glUniform1f(u.surfaceLayer, static_cast<float>(static_cast<int>(look.surface) - 1));
      glUniform1f(u.surfaceTile, SurfaceTextures::TileMetres(look.surface));
    }
    DrawUploaded(gpu, gpu.Upload(renderer->mesh), model, pass.viewProjection, pass.eye);
  }
  if (blending) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  if (!skyDrawn) DrawSky(pass, gpu, air, lights);
  return static_cast<int>(gpu.visible.size());
}

void GatherSoft(const CameraPass& pass, GlRenderer::Gpu& gpu, World& world) {
  gpu.glowing.clear();
  gpu.covering.clear();
  for (const TracerLine* tracer : world.FindAllByType<TracerLine>()) {
    if (!tracer->isActiveAndEnabled() || !tracer->visible() || !pass.camera.DrawsLayer(tracer->gameObject().layer)) continue;
    glm::vec4 color = tracer->color;
    color.a *= tracer->fade();
    AddStreak(gpu.glowing, tracer->start, tracer->end, tracer->width, color, pass.eye);
  }
  for (const ParticleEmitter* emitter : world.FindAllByType<ParticleEmitter>()) {
    if (emitter->particles().empty() || !pass.camera.DrawsLayer(emitter->gameObject().layer)) continue;
    if (!emitter->gameObject().activeInHierarchy()) continue;
    const ParticleSettings& s = emitter->settings;
    auto& out = s.additive ? gpu.glowing : gpu.covering;
    for (const Particle& p : emitter->particles()) {
      const float size = emitter->SizeOf(p);
      const glm::vec4 color = emitter->ColorOf(p);
      if (s.stretch > 0.0f) {
        AddStreak(out, p.position - p.velocity * s.stretch, p.position, size, color, pass.eye);
      } else {
        AddPuff(out, p.position, size, color, pass.right, pass.up);
      }
    }
  }
}

void DrawSoft(const std::vector<SoftVertex>& vertices, GlRenderer::Gpu& gpu) {
  if (vertices.empty()) return;
  glBindVertexArray(gpu.softVao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.softVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SoftVertex)), vertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  gpu.Drew(static_cast<int>(vertices.size() / 3));
}

int DrawParticles(const CameraPass& pass, GlRenderer::Gpu& gpu, World& world) {
  GatherSoft(pass, gpu, world);
  if (gpu.glowing.empty() && gpu.covering.empty()) return 0;
  gpu.particles.Use();
  glUniformMatrix4fv(gpu.particles.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(pass.viewProjection));
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  DrawSoft(gpu.covering, gpu);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  DrawSoft(gpu.glowing, gpu);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  return static_cast<int>((gpu.glowing.size() + gpu.covering.size()) / 6);
}

// Draws the overlay from `cover` on (all of it without one); returns the triangles drawn.
int DrawOverlay(GlRenderer::Gpu& gpu, const Overlay& overlay, glm::ivec2 screen, const std::optional<OverlayCover>& cover,
                bool& uploaded) {
  uploaded = false;
  const std::span<const OverlayBatch> batches = overlay.batches().subspan(cover ? cover->batch : 0);
  if (batches.empty()) return 0;
  const size_t skipped = cover ? cover->vertex : 0;  // of the first batch
  // One upload for the whole layer, then a draw per batch from its range; a layer the same as
  // the last frame's (a menu standing still) is not sent again.
  gpu.overlayVertices.clear();
  for (const OverlayBatch& batch : batches)
    gpu.overlayVertices.insert(gpu.overlayVertices.end(), batch.vertices.begin() + (&batch == &batches.front() ? static_cast<std::ptrdiff_t>(skipped) : 0),
                               batch.vertices.end());
  if (gpu.overlayVertices.empty()) return 0;
  glViewport(0, 0, screen.x, screen.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const glm::vec2 size(screen);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(gpu.overlayVao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.overlayVbo);
  const size_t bytes = gpu.overlayVertices.size() * sizeof(OverlayVertex);
  if (gpu.overlayVertices.size() != gpu.uploadedOverlay.size() ||
      std::memcmp(gpu.overlayVertices.data(), gpu.uploadedOverlay.data(), bytes) != 0) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), gpu.overlayVertices.data(), GL_STREAM_DRAW);
    std::swap(gpu.overlayVertices, gpu.uploadedOverlay);
    uploaded = true;
  }
  GlProgram* current = nullptr;
  GLint first = 0;
  for (const OverlayBatch& batch : batches) {
    const size_t from = &batch == &batches.front() ? skipped : 0;
    if (batch.vertices.size() <= from) continue;
    const auto count = static_cast<GLsizei>(batch.vertices.size() - from);
    // Texture 0 is plain white: the colour alone is the same picture.
    const OverlayTexture* source = overlay.texture(batch.texture);
    GlProgram& program = batch.texture == 0 ? gpu.plainOverlay : source && source->channels == 2 ? gpu.text : gpu.overlay;
    if (&program != current) {
      program.Use();
      glUniform2f(program.Uniform("uScreen"), size.x, size.y);
      if (&program != &gpu.plainOverlay) glUniform1i(program.Uniform("uTexture"), 0);
      if (&program == &gpu.text) glUniform1f(program.Uniform("uReach"), OverlayTexture::kTextReach);
      current = &program;
    }
    if (&program != &gpu.plainOverlay) glBindTexture(GL_TEXTURE_2D, gpu.Texture(overlay, batch.texture));
    glDrawArrays(GL_TRIANGLES, first, count);
    first += count;
    gpu.Drew(count / 3);
  }
  glDisable(GL_BLEND);
  return first / 3;
}
}  // namespace

namespace {
// The sun's view of a square of ground in front of `eye`, as a view-projection. The square's
// centre moves in whole texels of the map, so the edges of still shadows hold still as the
// camera turns and walks.
glm::mat4 SunViewProjection(const glm::vec3& eye, const glm::vec3& forward, const glm::vec3& sunDirection, int mapSize) {
  const glm::vec3 along = glm::normalize(sunDirection);
  const glm::vec3 up = std::abs(along.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::mat4 turn = glm::lookAt(glm::vec3(0.0f), along, up);
  glm::vec3 flat{forward.x, 0.0f, forward.z};
  flat = glm::dot(flat, flat) > 1e-6f ? glm::normalize(flat) : glm::vec3(0.0f);
  glm::vec3 centre = glm::vec3(turn * glm::vec4(eye + flat * kShadowAhead, 1.0f));
  const float texel = 2.0f * kShadowReach / static_cast<float>(mapSize);
  centre.x = std::floor(centre.x / texel) * texel;
  centre.y = std::floor(centre.y / texel) * texel;
  const glm::mat4 projection = glm::ortho(centre.x - kShadowReach, centre.x + kShadowReach, centre.y - kShadowReach,
                                          centre.y + kShadowReach, -centre.z - kShadowDepth * 0.5f, -centre.z + kShadowDepth * 0.5f);
  return projection * turn;
}

// The shadow pass: what casts a shadow near `camera` into the sun's depth map, seen by the
// sun. Their back faces go in, so a lit face never shadows itself and flat ground casts
// nothing. Held things and glowing ones cast none. Gives the casters drawn.
int DrawShadowMap(GlRenderer::Gpu& gpu, World& world, const Camera& camera, const glm::vec3& eye, const glm::vec3& forward,
                  int mapSize, SceneLights& lights) {
  const glm::mat4 sun = SunViewProjection(eye, forward, lights.sunDirection, mapSize);
  gpu.casters.clear();
  gpu.casterFigures.clear();
  Visibility::CollectMeshes(world, camera, sun, gpu.casters);
  Visibility::CollectFigures(world, camera, sun, gpu.casterFigures);
  glBindFramebuffer(GL_FRAMEBUFFER, gpu.ShadowTarget(mapSize));
  glViewport(0, 0, mapSize, mapSize);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 4.0f);
  int drawn = 0;
  gpu.shadowCaster.Use();
  glUniformMatrix4fv(gpu.shadowCaster.Uniform("uLightViewProjection"), 1, GL_FALSE, glm::value_ptr(sun));
  const GLint model = gpu.shadowCaster.Uniform("uModel");
  for (const MeshRenderer* renderer : gpu.casters) {
    const Material& look = renderer->material;
    if (look.color.a < 0.999f || look.emission > 0.5f || !look.fog) continue;
    const glm::mat4 toWorld = renderer->transform().localToWorld();
    glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(toWorld));
    DrawUploaded(gpu, gpu.Upload(renderer->mesh), toWorld, sun, eye);
    ++drawn;
  }
  gpu.shadowCasterSkinned.Use();
  glUniformMatrix4fv(gpu.shadowCasterSkinned.Uniform("uLightViewProjection"), 1, GL_FALSE, glm::value_ptr(sun));
  const GLint bones = gpu.shadowCasterSkinned.Uniform("uBones");
  for (const SkinnedMeshRenderer* figure : gpu.casterFigures) {
    if (!figure->material.fog) continue;
    figure->SkinMatrices(gpu.boneMatrices);
    if (gpu.boneMatrices.empty()) continue;
    const auto count = static_cast<GLsizei>(std::min<size_t>(gpu.boneMatrices.size(), SkinnedMesh::kMaxBones));
    glUniformMatrix4fv(bones, count, GL_FALSE, glm::value_ptr(gpu.boneMatrices[0]));
    const UploadedSkin& uploaded = gpu.Upload(figure->mesh);
    glBindVertexArray(uploaded.vao);
    glDrawElements(GL_TRIANGLES, uploaded.count, GL_UNSIGNED_SHORT, nullptr);
    gpu.Drew(uploaded.count / 3);
    ++drawn;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glCullFace(GL_BACK);
  // From world to the map's texture coordinates (0 to 1) and depth.
  const glm::mat4 toTexture = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
  lights.shadows = true;
  lights.shadowMatrix = toTexture * sun;
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, gpu.shadowMap);
  glActiveTexture(GL_TEXTURE0);
  return drawn;
}

// A menu's backdrop moves slowly behind panels: half the resolution at most, every other frame.
constexpr float kBackdropScale = 0.5f;

// How far out a camera draws the world: where the fog has all but hidden it, nearer at the
// lower levels; the camera's own far clip when it is nearer still.
float FogReach(const Atmosphere& air, const PictureQuality& quality) {
  if (air.fogDensity <= 0.0f) return std::numeric_limits<float>::max();
  return Portable::Log(1.0f / quality.fogCut) / air.fogDensity;
}

// Lays the world target over the whole window in one draw.
void Upscale(GlRenderer::Gpu& gpu, glm::ivec2 window) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, window.x, window.y);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  gpu.upscale.Use();
  glUniform1i(gpu.upscale.Uniform("uWorld"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, gpu.worldTarget.color);
  glBindVertexArray(gpu.emptyVao);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  gpu.Drew(2);
}

// The cameras whose pictures show: a camera that fills the whole picture and paints every
// pixel of it (its sky or its colour behind what it draws) hides every camera drawn before it,
// so those are left out. The kill-shot replay's impact view, over the bullet's camera, is one.
std::vector<const Camera*> CamerasShown(const std::vector<Camera*>& cameras, glm::ivec2 size) {
  size_t first = 0;
  for (size_t i = cameras.size(); i-- > 0;) {
    const Camera& c = *cameras[i];
    const bool paintsAll = c.clearFlags == CameraClear::Sky || c.clearFlags == CameraClear::SolidColor;
    if (paintsAll && c.PixelRect(size) == glm::ivec4(0, 0, size.x, size.y)) {
      first = i;
      break;
    }
  }
  return {cameras.begin() + static_cast<std::ptrdiff_t>(first), cameras.end()};
}
}  // namespace

// Every camera in depth order into `target` (0 is the window), `size` pixels.
void GlRenderer::DrawWorld(World& world, const std::vector<Camera*>& cameras, GLuint target, glm::ivec2 size,
                           const PictureQuality& quality) {
  // One map a frame, from the first camera shown that looks out at the sky: the player's view;
  // the cameras over it (a bullet's, a close look) read the same map.
  const std::vector<const Camera*> shown = CamerasShown(cameras, size);
  SceneLights sunlight;
  if (quality.sunShadows() && gpu_->ShadowCastersReady()) {
    const auto viewer = std::find_if(shown.begin(), shown.end(), [](const Camera* c) { return c->clearFlags == CameraClear::Sky; });
    if (viewer != shown.end()) {
      const Transform& at = (*viewer)->transform();
      sunlight = GatherLights(world, at.position(), 0);
      if (glm::dot(sunlight.sunColor, sunlight.sunColor) > 0.0f && sunlight.sunDirection.y < -0.05f)
        stats_.shadowCasters = DrawShadowMap(*gpu_, world, **viewer, at.position(), at.forward(), quality.shadowMap, sunlight);
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, size.x, size.y);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const Atmosphere& air = SceneAtmosphere(world);
  const Device* device = world.system<Device>();
  const float shake = device ? device->shakeAmount() : 0.0f;
  const float reach = FogReach(air, quality);
  gpu_->textureDetail = quality.textureDetail;
  for (const Camera* camera : shown) {
    const glm::ivec4 r = camera->PixelRect(size);
    const float aspect = static_cast<float>(r.z) / static_cast<float>(r.w);
    const glm::mat4 view = Shaken(camera->viewMatrix(), shake);
    const glm::mat4 projection = camera->projectionMatrix(aspect, reach);
    const glm::mat4 toWorld = glm::inverse(view);
    const CameraPass pass{*camera, ++gpu_->passes, view, projection, projection * view, glm::vec3(toWorld[3]),
                          glm::vec3(toWorld[0]), glm::vec3(toWorld[1])};
    SceneLights lights = GatherLights(world, pass.eye, quality.lamps);
    lights.shadows = sunlight.shadows;
    lights.shadowMatrix = sunlight.shadowMatrix;
    // GL counts rows from the bottom; the camera's rect from the top.
    glViewport(r.x, size.y - r.y - r.w, r.z, r.w);
    glScissor(r.x, size.y - r.y - r.w, r.z, r.w);
    glEnable(GL_SCISSOR_TEST);
    ClearFor(pass);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    stats_.figures += DrawFigures(pass, *gpu_, world, air, lights);
    stats_.meshes += DrawMeshes(pass, *gpu_, world, air, lights);
    stats_.particles += DrawParticles(pass, *gpu_, world);
    glDisable(GL_SCISSOR_TEST);
    ++stats_.cameras;
  }
}

// The passes of a frame, in order:
//   world    every camera into the world's picture, at the quality's resolution;
//   upscale  that picture over the whole window, when it was drawn smaller or kept;
//   overlay  the interface on top at the window's own resolution, so text stays sharp.
void GlRenderer::DrawFrame(World& world) {
  const glm::ivec2 window = window_.drawableSize();
  stats_ = {};
  gpu_->drawCalls = gpu_->triangles = 0;
  const Device* device = world.system<Device>();
  const PictureQuality quality = PictureQuality::ForLevel(device ? device->qualityLevel() : 2);
  const std::vector<Camera*> cameras = Visibility::CamerasInDrawOrder(world);
  const bool backdrop =
      !cameras.empty() && std::all_of(cameras.begin(), cameras.end(), [](const Camera* c) { return c->backdrop; });
  const float scale = backdrop ? std::min(quality.renderScale, kBackdropScale) : quality.renderScale;
  const glm::ivec2 size = glm::max(glm::ivec2(glm::vec2(window) * scale + 0.5f), glm::ivec2(1));
  // A window without a depth buffer takes the world's picture from a target of its own even at
  // the window's size: one more pass, only at a level the window was not opened for.
  const bool offscreen = backdrop || size != window || !window_.hasDepth();
  WorldTarget& picture = gpu_->worldTarget;
  const GLuint target = offscreen ? gpu_->WorldTargetOf(size, window) : 0;
  Overlay* overlay = world.system<Overlay>();
  // Under a modal panel's stacked dimmers nothing beneath shows: the window is cleared to the
  // lowest of them instead of drawing the world and the screens behind.
  const std::optional<OverlayCover> cover = overlay ? overlay->Cover(glm::vec2(window)) : std::nullopt;
  if (cover) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window.x, window.y);
    glClearColor(cover->clear.r, cover->clear.g, cover->clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    picture.holdsPicture = false;
    stats_.covered = true;
  } else {
    // A backdrop drawn fresh in the frame just before is laid again; every other frame draws it.
    const bool keep = backdrop && picture.holdsPicture && picture.drawnInFrame + 1 == world.frameIndex();
    if (!keep) {
      DrawWorld(world, cameras, target, size, quality);
      picture.drawnInFrame = world.frameIndex();
      stats_.worldPixels = size.x * size.y;
    }
    picture.holdsPicture = backdrop;
    if (offscreen) Upscale(*gpu_, window);
  }
  if (overlay) {
    stats_.overlayTriangles = DrawOverlay(*gpu_, *overlay, window, cover, stats_.overlayUploaded);
    overlay->Clear();
    overlay->SetScreenSize(window);  // for the interface's layout of the next frame
  }
  stats_.drawCalls = gpu_->drawCalls;
  stats_.triangles = gpu_->triangles;
  gpu_->SweepMeshes();
  stats_.programsBuilt = gpu_->builtSinceRelease;
  if (gpu_->builtSinceRelease > 0) gpu_->ReleaseCompiler();
  stats_.compilerHeld = gpu_->builtSinceRelease > 0;
}

void GlRenderer::Capture() {
  const glm::ivec2 size = window_.drawableSize();
  ScreenImage image;
  image.width = size.x;
  image.height = size.y;
  image.rgba.resize(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
  std::vector<uint8_t> rows(image.rgba.size());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  const size_t stride = static_cast<size_t>(size.x) * 4;
  for (int y = 0; y < size.y; ++y)  // GL reads bottom up; pictures go top down
    std::copy_n(rows.data() + static_cast<size_t>(size.y - 1 - y) * stride, stride, image.rgba.data() + static_cast<size_t>(y) * stride);
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;  // the window is opaque
  lastCapture_ = std::move(image);
}

void GlRenderer::EndOfFrame(World& world) {
  if (drawOnlyCaptures_ && !captureRequested_) {
    if (Overlay* overlay = world.system<Overlay>()) overlay->Clear();
    return;
  }
  DrawFrame(world);
  if (captureRequested_) {
    captureRequested_ = false;
    Capture();
    if (!pendingPng_.empty()) ++(lastCapture_.SavePng(pendingPng_) ? screenshotsWritten_ : screenshotsFailed_);
    pendingPng_.clear();
  }
  window_.Present();
}
