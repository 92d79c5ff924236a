#include "engine/render/Renderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/FacingGroups.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Outlinable.hpp"
#include "engine/render/PathLine.hpp"
#include "engine/render/Shaders.hpp"
#include "engine/render/Skybox.hpp"

namespace hearth {
namespace {

class Program {
public:
    // Sources without a #version line get one, followed by the defines.
    bool Build(const char* name, const char* vs, const char* fs, const char* defines = "") {
        GLuint v = Compile(name, GL_VERTEX_SHADER, vs, defines),
               f = Compile(name, GL_FRAGMENT_SHADER, fs, defines);
        if (!v || !f) return false;
        id_ = glCreateProgram();
        glAttachShader(id_, v);
        glAttachShader(id_, f);
        glLinkProgram(id_);
        glDeleteShader(v);
        glDeleteShader(f);
        GLint ok = 0;
        glGetProgramiv(id_, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[1024];
            glGetProgramInfoLog(id_, sizeof log, nullptr, log);
            Log::Error("Renderer: program {} did not link: {}", name, log);
            return false;
        }
        return true;
    }
    void Destroy() {
        if (id_) glDeleteProgram(id_);
        id_ = 0;
        locations_.clear();
    }
    void Use() const { glUseProgram(id_); }
    GLint U(const char* name) {
        auto it = locations_.find(name);
        if (it != locations_.end()) return it->second;
        GLint loc = glGetUniformLocation(id_, name);
        locations_.emplace(name, loc);
        return loc;
    }
    void Set(const char* n, const glm::mat4& m) { glUniformMatrix4fv(U(n), 1, GL_FALSE, glm::value_ptr(m)); }
    void Set(const char* n, const glm::mat3& m) { glUniformMatrix3fv(U(n), 1, GL_FALSE, glm::value_ptr(m)); }
    void Set(const char* n, glm::vec4 v) { glUniform4fv(U(n), 1, glm::value_ptr(v)); }
    void Set(const char* n, glm::vec3 v) { glUniform3fv(U(n), 1, glm::value_ptr(v)); }
    void Set(const char* n, glm::vec2 v) { glUniform2fv(U(n), 1, glm::value_ptr(v)); }
    void Set(const char* n, float v) { glUniform1f(U(n), v); }
    void Set(const char* n, int v) { glUniform1i(U(n), v); }

private:
    static GLuint Compile(const char* name, GLenum type, const char* src, const char* defines) {
        GLuint s = glCreateShader(type);
        bool versioned = std::string_view(src).starts_with("#version");
        const char* parts[] = {"#version 330 core\n", defines, src};
        if (versioned)
            glShaderSource(s, 1, &src, nullptr);
        else
            glShaderSource(s, 3, parts, nullptr);
        glCompileShader(s);
        GLint ok = 0;
        glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[1024];
            glGetShaderInfoLog(s, sizeof log, nullptr, log);
            Log::Error("Renderer: shader {} did not compile: {}", name, log);
            glDeleteShader(s);
            return 0;
        }
        return s;
    }
    GLuint id_ = 0;
    std::unordered_map<const char*, GLint> locations_;  // keyed by the literal's address
};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    std::weak_ptr<const Mesh> source;
    FacingGroups facing;  // how its index buffer is grouped (no indices kept here)
};

struct DrawItem {
    const Material* material;
    bool castShadows;
    const GpuMesh* gpu;
    glm::mat4 model;
    float depth;
    glm::vec4 sphere;      // world bounds: centre and radius
    bool ground = false;   // a floor or a flat surface: drawn after everything that stands on it
    float top = 0.0f;      // world height of its highest point
    bool settled = false;  // has stood still a while: its shadow is kept between light views
    uint64_t key = 0;      // who it is, for the settled layer's signature
};

// The six planes of a view volume, pointing inward (clip space -w..w on every axis).
struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& m) {
        glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]);
        glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]), r3(m[0][3], m[1][3], m[2][3], m[3][3]);
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }
    bool Sees(glm::vec4 sphere) const {
        for (const auto& p : planes)
            if (glm::dot(glm::vec3(p), glm::vec3(sphere)) + p.w < -sphere.w) return false;
        return true;
    }
};

glm::vec4 BoundingSphere(const Mesh& mesh, const glm::mat4& model) {
    glm::vec3 centre = glm::vec3(model * glm::vec4((mesh.boundsMin + mesh.boundsMax) * 0.5f, 1.0f));
    float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                            glm::length(glm::vec3(model[2]))});
    return {centre, glm::length(mesh.boundsMax - mesh.boundsMin) * 0.5f * scale};
}

struct PathVertex {
    glm::vec3 position;
    glm::vec2 uv;
};

// Static plain meshes merged into chunks: one per cell of the floor plan,
// whether they cast shadows and whether they are flat. Chunks let the camera
// and the light skip what they cannot see and let the opaque pass run front
// to back; rebuilt when the set of members changes.
struct StaticChunk {
    MeshRef mesh;  // in world space, with its bounds
    bool castShadows = false;
    bool flat = false;
};

struct StaticBatch {
    uint64_t signature = 0;
    std::vector<StaticChunk> chunks;
    Material material;  // white: the members' colours are baked into the vertices
};

// Thinner than this and a surface is flat: it can only hide what lies under it.
constexpr float kFlatHeight = 0.05f;

struct WorldBox {
    glm::vec3 min{0.0f}, max{0.0f};
};

WorldBox BoundsOf(const Mesh& mesh, const glm::mat4& model) {
    WorldBox b{glm::vec3(std::numeric_limits<float>::max()), glm::vec3(-std::numeric_limits<float>::max())};
    for (int corner = 0; corner < 8; ++corner) {
        glm::vec3 local((corner & 1) ? mesh.boundsMax.x : mesh.boundsMin.x,
                        (corner & 2) ? mesh.boundsMax.y : mesh.boundsMin.y,
                        (corner & 4) ? mesh.boundsMax.z : mesh.boundsMin.z);
        glm::vec3 world(model * glm::vec4(local, 1.0f));
        b.min = glm::min(b.min, world);
        b.max = glm::max(b.max, world);
    }
    return b;
}

bool Flat(const WorldBox& b) {
    return b.max.y - b.min.y < kFlatHeight;
}

bool Batchable(const MeshRenderer& r) {
    const Material& m = r.material;
    return r.isStatic && m.color.a >= 0.999f && m.texture == 0 && m.emissionStrength == 0.0f && !m.unlit;
}

void MergeInto(Mesh& out, const MeshRenderer& r) {
    glm::mat4 model = r.transform()->localToWorldMatrix();
    glm::mat3 normalMat = glm::inverseTranspose(glm::mat3(model));
    glm::vec3 tint(r.material.color);
    auto base = static_cast<uint32_t>(out.vertices.size());
    for (Vertex v : r.mesh->vertices) {
        v.position = glm::vec3(model * glm::vec4(v.position, 1.0f));
        v.normal = glm::normalize(normalMat * v.normal);
        v.color *= tint;
        out.vertices.push_back(v);
    }
    for (uint32_t i : r.mesh->indices) out.indices.push_back(base + i);
}

// A depth texture the sun's view is drawn into.
struct DepthLayer {
    GLuint fbo = 0, tex = 0;
};

// A renderer's placement and mesh as last seen, and for how many frames in a row.
struct Stillness {
    glm::mat4 model{1.0f};
    uint64_t mesh = 0;
    int frames = 0;
    uint64_t seen = 0;
};

// Frames a caster must stand still before its shadow joins the settled layer.
constexpr int kSettleFrames = 30;

struct State {
    bool ready = false;
    Program lit, litTextured, depth, sky, outline, path;
    GLuint emptyVao = 0;
    // The shadow map is two layers: what has stood still is drawn into
    // `settledLayer` only when the light's view or that set changes; each
    // shadow frame copies it into `shadowMap` and draws what moves over it.
    DepthLayer shadowMap, settledLayer;
    int shadowSize = 0;
    int shadowAge = -1;  // frames since the map was drawn; -1: not valid
    glm::mat4 shadowMatrix{1.0f};
    glm::vec3 shadowFocus{0.0f}, shadowSun{0.0f};  // what the held light view was made for
    uint64_t lightViews = 0;                       // counts the light views made
    uint64_t settledSignature = 0;                 // who is in the settled layer, and in which view
    bool movingDrawn = false;                      // the map holds moving casters over the settled layer
    std::unordered_map<int, Stillness> stillness;  // by renderer instance id
    GLuint pathVao = 0, pathVbo = 0;
    std::unordered_map<uint64_t, GpuMesh> meshes;
    StaticBatch batch;
    RenderStats stats;
    uint64_t frames = 0;
};

State& S() {
    static State s;
    return s;
}

// What the GPU keeps of a vertex: directions as 10-bit signed and colours as
// 8-bit unsigned normalised integers, 32 bytes instead of 56. The software
// rasteriser holds every buffer in memory and fetches every vertex through
// it, so the smaller copy saves both memory and time; the shaders read the
// same vec3s.
struct GpuVertex {
    glm::vec3 position;
    uint32_t normal;
    uint32_t outlineNormal;
    glm::vec2 uv;
    uint32_t color;
};
static_assert(sizeof(GpuVertex) == 32);

uint32_t PackDirection(glm::vec3 v) {
    auto q = [](float x) {
        const int i = static_cast<int>(std::lround(std::clamp(x, -1.0f, 1.0f) * 511.0f));
        return static_cast<uint32_t>(i) & 0x3FFu;
    };
    return q(v.x) | (q(v.y) << 10) | (q(v.z) << 20);
}

uint32_t PackColor(glm::vec3 c) {
    auto q = [](float x) { return static_cast<uint32_t>(std::lround(std::clamp(x, 0.0f, 1.0f) * 255.0f)); };
    return q(c.r) | (q(c.g) << 8) | (q(c.b) << 16) | (255u << 24);
}

// Colours above 1 (a tint that brightens) do not fit in 8 bits: such meshes
// keep the full vertex.
bool Packable(const Mesh& mesh) {
    for (const Vertex& v : mesh.vertices)
        if (glm::any(glm::greaterThan(v.color, glm::vec3(1.0f)))) return false;
    return true;
}

void UploadVertices(const Mesh& mesh, bool packed) {
    auto attrib = [](GLuint index, int size, GLenum type, bool normalized, GLsizei stride, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, type, normalized ? GL_TRUE : GL_FALSE, stride,
                              reinterpret_cast<void*>(offset));
    };
    if (!packed) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        attrib(0, 3, GL_FLOAT, false, sizeof(Vertex), offsetof(Vertex, position));
        attrib(1, 3, GL_FLOAT, false, sizeof(Vertex), offsetof(Vertex, normal));
        attrib(2, 3, GL_FLOAT, false, sizeof(Vertex), offsetof(Vertex, outlineNormal));
        attrib(3, 2, GL_FLOAT, false, sizeof(Vertex), offsetof(Vertex, uv));
        attrib(4, 3, GL_FLOAT, false, sizeof(Vertex), offsetof(Vertex, color));
        return;
    }
    std::vector<GpuVertex> gpu;
    gpu.reserve(mesh.vertices.size());
    for (const Vertex& v : mesh.vertices)
        gpu.push_back(
            {v.position, PackDirection(v.normal), PackDirection(v.outlineNormal), v.uv, PackColor(v.color)});
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpu.size() * sizeof(GpuVertex)), gpu.data(),
                 GL_STATIC_DRAW);
    attrib(0, 3, GL_FLOAT, false, sizeof(GpuVertex), offsetof(GpuVertex, position));
    attrib(1, 4, GL_INT_2_10_10_10_REV, true, sizeof(GpuVertex), offsetof(GpuVertex, normal));
    attrib(2, 4, GL_INT_2_10_10_10_REV, true, sizeof(GpuVertex), offsetof(GpuVertex, outlineNormal));
    attrib(3, 2, GL_FLOAT, false, sizeof(GpuVertex), offsetof(GpuVertex, uv));
    attrib(4, 4, GL_UNSIGNED_BYTE, true, sizeof(GpuVertex), offsetof(GpuVertex, color));
}

// A ground mesh's triangles, highest first: tiles laid on a slab hide it
// before it is shaded. Keeps the order of triangles at the same height.
std::vector<uint32_t> TopLayerFirst(const Mesh& mesh) {
    const size_t count = mesh.indices.size() / 3;
    std::vector<std::pair<float, size_t>> order(count);
    for (size_t t = 0; t < count; ++t) {
        float top = -std::numeric_limits<float>::max();
        for (size_t k = 0; k < 3; ++k) top = std::max(top, mesh.vertices[mesh.indices[t * 3 + k]].position.y);
        order[t] = {top, t};
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<uint32_t> indices;
    indices.reserve(count * 3);
    for (const auto& [top, t] : order)
        indices.insert(indices.end(), mesh.indices.begin() + static_cast<std::ptrdiff_t>(t * 3),
                       mesh.indices.begin() + static_cast<std::ptrdiff_t>(t * 3 + 3));
    return indices;
}

// The GPU copy of a mesh, made on first use; a ground mesh keeps the order it had then.
const GpuMesh* Upload(const MeshRef& mesh, bool ground = false) {
    auto& cache = S().meshes;
    auto it = cache.find(mesh->id());
    if (it != cache.end()) return &it->second;
    GpuMesh g;
    g.source = mesh;
    g.count = static_cast<GLsizei>(mesh->indices.size());
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    UploadVertices(*mesh, Packable(*mesh));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    // A ground mesh is flat and seen from above: its order (top layer first) matters more.
    std::vector<uint32_t> indices;
    if (ground) {
        indices = TopLayerFirst(*mesh);
    } else {
        g.facing = FacingGroups::Of(*mesh);
        indices = g.facing.TakeIndices();
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    return &cache.emplace(mesh->id(), g).first->second;
}

void FreeMesh(GpuMesh& g) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
}

// Meshes whose last owner is gone leave the GPU a little later, and
// renderers no longer drawn leave the stillness table.
void PurgeMeshes() {
    std::erase_if(S().stillness, [](const auto& entry) { return entry.second.seen + 1 < S().frames; });
    auto& cache = S().meshes;
    for (auto it = cache.begin(); it != cache.end();) {
        if (it->second.source.expired()) {
            FreeMesh(it->second);
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}

void FreeLayer(DepthLayer& layer) {
    if (layer.fbo) glDeleteFramebuffers(1, &layer.fbo);
    if (layer.tex) glDeleteTextures(1, &layer.tex);
    layer = {};
}

bool MakeLayer(DepthLayer& layer, int size) {
    glGenTextures(1, &layer.tex);
    glBindTexture(GL_TEXTURE_2D, layer.tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Off the map's sides the border's far depth leaves everything lit.
    const float far[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, far);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &layer.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, layer.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, layer.tex, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

bool EnsureShadowMap(int size) {
    State& s = S();
    if (s.shadowMap.fbo && s.shadowSize == size) return true;
    FreeLayer(s.shadowMap);
    FreeLayer(s.settledLayer);
    bool ok = MakeLayer(s.shadowMap, size) && MakeLayer(s.settledLayer, size);
    s.shadowSize = size;
    s.shadowAge = -1;
    if (!ok) {
        Log::Warning("Renderer: shadow map framebuffer incomplete; shadows off");
        FreeLayer(s.shadowMap);
        FreeLayer(s.settledLayer);
    }
    return ok;
}

struct Frame {
    CameraPose camera;
    glm::mat4 view{1.0f}, proj{1.0f}, viewProj{1.0f};
    glm::vec2 viewport{1.0f};
    glm::vec3 sunDir{0.0f, -1.0f, 0.0f};
    glm::vec3 sunColor{0.0f};
    bool sunCastsShadows = false;
    glm::vec3 top{0.0f}, horizon{0.0f}, ground{0.0f};
    glm::vec3 skyAmbient{0.0f}, groundAmbient{0.0f};
    glm::vec2 fog{30.0f, 90.0f};
    glm::mat4 lightViewProj{1.0f};
    bool shadows = false;
};

void SetupLighting(Frame& f) {
    SkyMaterial* sky = RenderSettings::skybox();
    Skybox* env = Skybox::Current();
    glm::vec3 tint = glm::vec3(sky->GetColor("_Tint"));
    f.top = glm::vec3(sky->GetColor("_TopColor")) * tint;
    f.horizon = glm::vec3(sky->GetColor("_HorizonColor")) * tint;
    f.ground = glm::vec3(sky->GetColor("_GroundColor")) * tint;
    float ambient = env ? env->ambientIntensity : 0.55f;
    if (env) f.fog = {env->fogStart, env->fogEnd};
    f.skyAmbient = glm::mix(f.top, f.horizon, 0.6f) * ambient;
    f.groundAmbient = glm::mix(f.ground, f.horizon, 0.3f) * ambient * 0.8f;
    if (Light* sun = Light::Sun()) {
        f.sunDir = sun->direction();
        // A sun at or below the horizon fades out instead of lighting from underneath.
        float elevation = glm::clamp(-f.sunDir.y / 0.2f, 0.0f, 1.0f);
        f.sunColor = glm::vec3(sun->color) * sun->intensity * elevation;
        f.sunCastsShadows = sun->shadows && elevation > 0.05f;
    }
}

// Where the camera looks on the floor: the middle of what needs shadows.
glm::vec3 ShadowFocus(const Frame& f) {
    glm::vec3 fwd = f.camera.forward();
    glm::vec3 focus = f.camera.position + fwd * 10.0f;
    if (fwd.y < -0.05f) {
        float t = std::clamp(-f.camera.position.y / fwd.y, 2.0f, 25.0f);
        focus = f.camera.position + fwd * t;
    }
    return focus;
}

glm::mat4 ShadowMatrix(glm::vec3 focus, glm::vec3 sunDir, int size) {
    const float radius = 13.0f;
    glm::vec3 up = std::abs(sunDir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 view = glm::lookAt(focus - sunDir * 40.0f, focus, up);
    glm::mat4 proj = glm::ortho(-radius, radius, -radius, radius, 1.0f, 90.0f);
    // Snap to whole texels so shadow edges do not crawl as the view is remade.
    glm::vec4 origin = proj * view * glm::vec4(0, 0, 0, 1) * (static_cast<float>(size) * 0.5f);
    glm::vec2 offset =
        (glm::round(glm::vec2(origin)) - glm::vec2(origin)) * (2.0f / static_cast<float>(size));
    proj[3][0] += offset.x;
    proj[3][1] += offset.y;
    return proj * view;
}

// How far the focus may wander and the sun may turn before the light's view
// is made again: a metre of the map's 13 m reach, and a step no shadow shows.
constexpr float kRefocusMetres = 1.0f;
const float kSunStepCos = std::cos(glm::radians(0.25f));

// Holds the light's view while the focus and the sun stay close to what it
// was made for, so the settled layer can be kept; remakes it otherwise.
void HoldLightView(const Frame& f) {
    State& s = S();
    const glm::vec3 focus = ShadowFocus(f);
    const bool valid = s.shadowAge >= 0;
    if (valid && glm::distance(focus, s.shadowFocus) <= kRefocusMetres &&
        glm::dot(f.sunDir, s.shadowSun) >= kSunStepCos)
        return;
    s.shadowFocus = focus;
    s.shadowSun = f.sunDir;
    s.shadowMatrix = ShadowMatrix(focus, f.sunDir, s.shadowSize);
    ++s.lightViews;
}

// Whether a renderer has kept its placement and mesh for kSettleFrames frames.
bool Settled(int id, uint64_t mesh, const glm::mat4& model) {
    State& s = S();
    Stillness& still = s.stillness[id];
    still.seen = s.frames;
    if (still.frames > 0 && still.mesh == mesh && still.model == model) {
        still.frames = std::min(still.frames + 1, kSettleFrames);
    } else {
        still.model = model;
        still.mesh = mesh;
        still.frames = 1;
    }
    return still.frames >= kSettleFrames;
}

void DrawGeometry(const GpuMesh& g) {
    glBindVertexArray(g.vao);
    glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
    S().stats.drawCalls++;
    S().stats.triangles += g.count / 3;
}

void DrawRanges(const GpuMesh& g, const FacingGroups::Ranges& ranges, int n) {
    if (n == 0) return;
    std::array<GLsizei, FacingGroups::kGroupCount> counts{};
    std::array<const void*, FacingGroups::kGroupCount> offsets{};
    for (int i = 0; i < n; ++i) {
        counts[i] = static_cast<GLsizei>(ranges[i].count);
        offsets[i] = reinterpret_cast<const void*>(static_cast<uintptr_t>(ranges[i].first) * sizeof(uint32_t));
        S().stats.triangles += ranges[i].count / 3;
    }
    glBindVertexArray(g.vao);
    glMultiDrawElements(GL_TRIANGLES, counts.data(), GL_UNSIGNED_INT, offsets.data(), n);
    S().stats.drawCalls++;
}

// A mirrored placement turns the winding over: such a mesh is drawn whole.
bool Groupable(const GpuMesh& g, const glm::mat4& model) {
    return g.facing.grouped() && glm::determinant(glm::mat3(model)) > 0.0f;
}

// Only the groups of faces that can face the eye. The normal matrix is the
// transposed inverse of the model's turn and scale: it takes the eye into the
// mesh's space without inverting the model again.
void DrawFacing(const GpuMesh& g, const glm::mat4& model, const glm::mat3& normalMat, glm::vec3 eye) {
    if (!Groupable(g, model)) return DrawGeometry(g);
    FacingGroups::Ranges ranges;
    DrawRanges(g, ranges, g.facing.Facing(glm::transpose(normalMat) * (eye - glm::vec3(model[3])), ranges));
}

// Only the groups of faces turned from a light along `toLight`: a shadow pass's casters.
void DrawAwayFrom(const GpuMesh& g, const glm::mat4& model, glm::vec3 toLight) {
    if (!Groupable(g, model)) return DrawGeometry(g);
    FacingGroups::Ranges ranges;
    DrawRanges(g, ranges, g.facing.AwayFrom(glm::inverse(glm::mat3(model)) * toLight, ranges));
}

// Into the framebuffer bound for drawing.
void DrawCasters(const std::vector<const DrawItem*>& casters, glm::vec3 toLight) {
    State& s = S();
    for (const DrawItem* item : casters) {
        s.depth.Set("uModel", item->model);
        DrawAwayFrom(*item->gpu, item->model, toLight);
    }
}

void ShadowPass(Frame& f, const std::vector<DrawItem>& items) {
    State& s = S();
    f.shadows = Renderer::shadowsEnabled && f.sunCastsShadows && EnsureShadowMap(Renderer::shadowMapSize);
    if (!f.shadows) {
        s.shadowAge = -1;
        return;
    }
    HoldLightView(f);
    f.lightViewProj = s.shadowMatrix;
    const bool due = s.shadowAge < 0 || ++s.shadowAge >= std::max(1, Renderer::shadowInterval);
    Frustum light(s.shadowMatrix);
    std::vector<const DrawItem*> settled, moving;
    uint64_t signature = 1469598103934665603ull;  // FNV-1a over the light view and the settled casters
    auto mix = [&signature](uint64_t v) { signature = (signature ^ v) * 1099511628211ull; };
    mix(s.lightViews);
    for (const DrawItem& item : items) {
        if (!item.castShadows || item.material->color.a < 0.5f || !light.Sees(item.sphere)) continue;
        if (item.settled) {
            settled.push_back(&item);
            mix(item.key);
        } else {
            moving.push_back(&item);
        }
    }
    const bool redrawSettled = signature != s.settledSignature;
    // Between shadow frames, and when nothing moves over the settled layer, the map stands.
    if (!redrawSettled && (!due || (moving.empty() && !s.movingDrawn))) return;
    s.shadowAge = 0;
    glViewport(0, 0, s.shadowSize, s.shadowSize);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);  // the light's matrices are right-handed
    glCullFace(GL_FRONT);
    s.depth.Use();
    s.depth.Set("uViewProj", f.lightViewProj);
    if (redrawSettled) {
        s.settledSignature = signature;
        glBindFramebuffer(GL_FRAMEBUFFER, s.settledLayer.fbo);
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawCasters(settled, -f.sunDir);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.settledLayer.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.shadowMap.fbo);
    glBlitFramebuffer(0, 0, s.shadowSize, s.shadowSize, 0, 0, s.shadowSize, s.shadowSize, GL_DEPTH_BUFFER_BIT,
                      GL_NEAREST);
    DrawCasters(moving, -f.sunDir);
    s.movingDrawn = !moving.empty();
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    s.stats.shadows = true;
}

void DrawSky(const Frame& f) {
    State& s = S();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    s.sky.Use();
    s.sky.Set("uInvViewProj", glm::inverse(f.viewProj));
    s.sky.Set("uCameraPos", f.camera.position);
    s.sky.Set("uTop", f.top);
    s.sky.Set("uHorizon", f.horizon);
    s.sky.Set("uGround", f.ground);
    s.sky.Set("uSunDir", f.sunDir);
    s.sky.Set("uSunColor", f.sunColor);
    glBindVertexArray(s.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    s.stats.drawCalls++;
}

void SetLighting(Program& p, const Frame& f) {
    p.Use();
    p.Set("uViewProj", f.viewProj);
    p.Set("uLightViewProj", f.lightViewProj);
    p.Set("uSunDir", f.sunDir);
    p.Set("uSunColor", f.sunColor);
    p.Set("uSkyAmbient", f.skyAmbient);
    p.Set("uGroundAmbient", f.groundAmbient);
    p.Set("uFogColor", f.horizon);
    p.Set("uFog", f.fog);
    p.Set("uCameraPos", f.camera.position);
    p.Set("uShadows", f.shadows ? 1 : 0);
    p.Set("uTexture", 0);
    p.Set("uShadowMap", 1);
}

void DrawLit(const Frame& f, const std::vector<DrawItem>& opaque, const std::vector<DrawItem>& blended) {
    State& s = S();
    SetLighting(s.litTextured, f);
    SetLighting(s.lit, f);
    Program* current = &s.lit;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, f.shadows ? s.shadowMap.tex : 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    auto draw = [&](const DrawItem& item) {
        const Material& m = *item.material;
        Program* p = m.texture ? &s.litTextured : &s.lit;
        if (p != current) {
            current = p;
            p->Use();
        }
        p->Set("uModel", item.model);
        const glm::mat3 normalMat = glm::inverseTranspose(glm::mat3(item.model));
        p->Set("uNormalMat", normalMat);
        p->Set("uColor", m.color);
        p->Set("uAlpha", m.color.a);
        p->Set("uEmission", m.emission());
        p->Set("uUnlit", m.unlit ? 1 : 0);
        if (m.texture) glBindTexture(GL_TEXTURE_2D, m.texture);
        DrawFacing(*item.gpu, item.model, normalMat, f.camera.position);
    };
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (auto& item : opaque) draw(item);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (auto& item : blended) draw(item);
    glDepthMask(GL_TRUE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Ribbon across the path in the floor plane, plus a ring at its end.
void BuildPath(const PathLine& line, std::vector<PathVertex>& out) {
    const auto& pts = line.points();
    float half = line.width * 0.5f;
    float along = 0.0f;
    auto flat = [](glm::vec3 v) {
        v.y = 0.0f;
        float l = glm::length(v);
        return l > 1e-5f ? v / l : glm::vec3(0, 0, 1);
    };
    std::vector<PathVertex> strip;
    for (size_t i = 0; i < pts.size(); ++i) {
        glm::vec3 dir = i + 1 < pts.size() ? flat(pts[i + 1] - pts[i]) : flat(pts[i] - pts[i - 1]);
        if (i > 0 && i + 1 < pts.size()) dir = flat(flat(pts[i] - pts[i - 1]) + flat(pts[i + 1] - pts[i]));
        if (i > 0) along += glm::distance(pts[i - 1], pts[i]);
        glm::vec3 side = glm::cross(glm::vec3(0, 1, 0), dir) * half;
        glm::vec3 p = pts[i] + glm::vec3(0, line.heightAboveFloor, 0);
        strip.push_back({p - side, {along, 0.0f}});
        strip.push_back({p + side, {along, 1.0f}});
    }
    for (size_t i = 0; i + 2 < strip.size(); i += 2) {
        out.insert(out.end(), {strip[i], strip[i + 1], strip[i + 3], strip[i], strip[i + 3], strip[i + 2]});
    }
    glm::vec3 end = pts.back() + glm::vec3(0, line.heightAboveFloor, 0);
    float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(Time::unscaledTime) * 4.0f);
    float r0 = 0.32f + 0.05f * pulse, r1 = r0 + line.width * 0.8f;
    const int segments = 24;
    for (int k = 0; k < segments; ++k) {
        float a0 = 6.2831853f * static_cast<float>(k) / segments,
              a1 = 6.2831853f * static_cast<float>(k + 1) / segments;
        glm::vec3 d0(std::sin(a0), 0, std::cos(a0)), d1(std::sin(a1), 0, std::cos(a1));
        PathVertex i0{end + d0 * r0, {-1.0f, 0.0f}}, o0{end + d0 * r1, {-1.0f, 1.0f}};
        PathVertex i1{end + d1 * r0, {-1.0f, 0.0f}}, o1{end + d1 * r1, {-1.0f, 1.0f}};
        out.insert(out.end(), {i0, o0, o1, i0, o1, i1});
    }
}

void DrawPaths(const Frame& f) {
    State& s = S();
    std::vector<PathVertex> verts;
    s.path.Use();
    s.path.Set("uViewProj", f.viewProj);
    s.path.Set("uTime", static_cast<float>(Time::unscaledTime));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(s.pathVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.pathVbo);
    for (PathLine* line : PathLine::All()) {
        if (!line->isActiveAndEnabled() || line->points().size() < 2) continue;
        verts.clear();
        BuildPath(*line, verts);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(PathVertex)),
                     verts.data(), GL_STREAM_DRAW);
        s.path.Set("uColor", line->color);
        s.path.Set("uSpeed", line->pulseSpeed);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
        s.stats.drawCalls++;
    }
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

void DrawOutlines(const Frame& f) {
    State& s = S();
    struct Outlined {
        const Outlinable* owner;
        std::vector<DrawItem> items;
    };
    std::vector<Outlined> sets;
    for (Outlinable* o : Outlinable::All()) {
        if (!o->isActiveAndEnabled()) continue;
        std::vector<MeshRenderer*> renderers;
        o->sceneObject()->GetComponentsInChildren(renderers);
        Outlined set{o, {}};
        for (auto* r : renderers) {
            if (!r->isActiveAndEnabled() || !r->mesh || r->mesh->indices.empty()) continue;
            glm::mat4 model = r->transform()->localToWorldMatrix();
            set.items.push_back(
                {&r->material, r->castShadows, Upload(r->mesh), model, 0.0f, glm::vec4(0.0f)});
        }
        if (!set.items.empty()) sets.push_back(std::move(set));
    }
    if (sets.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_STENCIL_TEST);
    int ref = 0;
    for (auto& set : sets) {
        // Silhouette into the stencil, then the widened shell only outside it. Each set
        // has its own stencil value, which spares a (slow, masked) stencil clear per set.
        ref = ref % 255 + 1;
        if (ref == 1 && &set != &sets.front()) glClear(GL_STENCIL_BUFFER_BIT);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glStencilFunc(GL_ALWAYS, ref, 0xff);
        glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
        s.depth.Use();
        s.depth.Set("uViewProj", f.viewProj);
        for (auto& item : set.items) {
            s.depth.Set("uModel", item.model);
            DrawGeometry(*item.gpu);
        }
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilFunc(GL_NOTEQUAL, ref, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glm::vec4 color = set.owner->color;
        if (set.owner->pulse)
            color.a *= 0.75f + 0.25f * std::sin(static_cast<float>(Time::unscaledTime) * 5.0f);
        s.outline.Use();
        s.outline.Set("uViewProj", f.viewProj);
        s.outline.Set("uViewport", f.viewport);
        s.outline.Set("uWidth", set.owner->widthPixels);
        s.outline.Set("uColor", color);
        for (auto& item : set.items) {
            s.outline.Set("uModel", item.model);
            s.outline.Set("uNormalMat", glm::inverseTranspose(glm::mat3(item.model)));
            DrawGeometry(*item.gpu);
        }
    }
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

void UpdateStaticBatch(const std::vector<const MeshRenderer*>& statics) {
    StaticBatch& b = S().batch;
    uint64_t sig = 1469598103934665603ull;  // FNV-1a over who is in the batch and with which mesh
    auto mix = [&sig](uint64_t v) { sig = (sig ^ v) * 1099511628211ull; };
    for (const MeshRenderer* r : statics) {
        mix(static_cast<uint64_t>(r->GetInstanceID()));
        mix(r->mesh->id());
        mix(r->castShadows ? 1 : 2);
    }
    mix(statics.size());
    if (sig == b.signature) return;
    b.signature = sig;
    // Merged by shadows and flatness, then cut into cells.
    Mesh groups[2][2];
    for (const MeshRenderer* r : statics) {
        const bool flat = Flat(BoundsOf(*r->mesh, r->transform()->localToWorldMatrix()));
        MergeInto(groups[r->castShadows][flat], *r);
    }
    b.chunks.clear();
    for (bool casts : {false, true})
        for (bool flat : {false, true})
            for (Mesh& cell : Meshes::SplitByCell(groups[casts][flat]))
                b.chunks.push_back({Meshes::Share(std::move(cell)), casts, flat});
}

// Upright things near to far, so the depth test rejects what they hide before
// it is shaded; then the flat surfaces they stand on, highest first (tiles
// before the slab under them), so a floor is shaded only where it shows.
void SortOpaque(std::vector<DrawItem>& opaque) {
    std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.ground != b.ground) return b.ground;
        if (a.ground && a.top != b.top) return a.top > b.top;
        return a.depth < b.depth;
    });
}

}  // namespace

bool Renderer::Init() {
    State& s = S();
    if (s.ready) return true;
    bool ok = s.lit.Build("lit", shaders::kLitVertex, shaders::kLitFragment) &&
              s.litTextured.Build("lit textured", shaders::kLitVertex, shaders::kLitFragment,
                                  "#define TEXTURED\n") &&
              s.depth.Build("depth", shaders::kDepthVertex, shaders::kDepthFragment) &&
              s.sky.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment) &&
              s.outline.Build("outline", shaders::kOutlineVertex, shaders::kOutlineFragment) &&
              s.path.Build("path", shaders::kPathVertex, shaders::kPathFragment);
    if (!ok) return false;
    glGenVertexArrays(1, &s.emptyVao);
    glGenVertexArrays(1, &s.pathVao);
    glGenBuffers(1, &s.pathVbo);
    glBindVertexArray(s.pathVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.pathVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PathVertex),
                          reinterpret_cast<void*>(offsetof(PathVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(PathVertex),
                          reinterpret_cast<void*>(offsetof(PathVertex, uv)));
    glBindVertexArray(0);
    s.ready = true;
    return true;
}

void Renderer::Shutdown() {
    State& s = S();
    if (!s.ready) return;
    for (auto& [id, g] : s.meshes) FreeMesh(g);
    s.meshes.clear();
    for (Program* p : {&s.lit, &s.litTextured, &s.depth, &s.sky, &s.outline, &s.path}) p->Destroy();
    glDeleteVertexArrays(1, &s.emptyVao);
    glDeleteVertexArrays(1, &s.pathVao);
    glDeleteBuffers(1, &s.pathVbo);
    FreeLayer(s.shadowMap);
    FreeLayer(s.settledLayer);
    s = State{};
}

bool Renderer::IsReady() {
    return S().ready;
}
const RenderStats& Renderer::lastFrame() {
    return S().stats;
}

void Renderer::Finish() {
    if (S().ready) glFinish();
}

void Renderer::RenderFrame(int width, int height) {
    State& s = S();
    if (!s.ready || width <= 0 || height <= 0) return;
    s.stats = RenderStats{};
    if (++s.frames % 120 == 0) PurgeMeshes();

    Frame f;
    f.camera = Camera::LivePose();
    Camera* cam = Camera::main();
    float nearClip = cam ? cam->nearClip : 0.1f, farClip = cam ? cam->farClip : 200.0f;
    f.viewport = {static_cast<float>(width), static_cast<float>(height)};
    f.view = f.camera.View();
    f.proj = f.camera.Projection(f.viewport.x / f.viewport.y, nearClip, farClip);
    f.viewProj = f.proj * f.view;
    SetupLighting(f);

    // Everything live goes to the shadow pass (casters off screen still shade what is on it);
    // only what the camera can see is drawn.
    std::vector<DrawItem> casters, opaque, blended;
    std::vector<const MeshRenderer*> statics;
    Frustum view(f.viewProj);
    for (MeshRenderer* r : MeshRenderer::All()) {
        if (!r->isActiveAndEnabled() || !r->mesh || r->mesh->indices.empty()) continue;
        if (Batchable(*r)) {
            statics.push_back(r);
            continue;
        }
        glm::mat4 model = r->transform()->localToWorldMatrix();
        // Depth at the bounds' centre: a merged group's origin says nothing of where it is.
        const glm::vec4 sphere = BoundingSphere(*r->mesh, model);
        float depth = glm::dot(glm::vec3(sphere) - f.camera.position, f.camera.forward());
        DrawItem item{&r->material,
                      r->castShadows,
                      Upload(r->mesh, r->ground),
                      model,
                      depth,
                      sphere,
                      r->ground,
                      r->ground ? BoundsOf(*r->mesh, model).max.y : 0.0f,  // only ground sorts by it
                      Settled(r->GetInstanceID(), r->mesh->id(), model),
                      static_cast<uint64_t>(static_cast<uint32_t>(r->GetInstanceID()))};
        bool seeThrough = r->material.color.a < 0.999f;
        if (!seeThrough) casters.push_back(item);
        if (view.Sees(item.sphere)) (seeThrough ? blended : opaque).push_back(item);
    }
    UpdateStaticBatch(statics);
    for (const StaticChunk& chunk : s.batch.chunks) {
        if (chunk.mesh->indices.empty()) continue;
        const glm::vec4 sphere = BoundingSphere(*chunk.mesh, glm::mat4(1.0f));
        float depth = glm::dot(glm::vec3(sphere) - f.camera.position, f.camera.forward());
        DrawItem item{&s.batch.material,
                      chunk.castShadows,
                      Upload(chunk.mesh, chunk.flat),
                      glm::mat4(1.0f),
                      depth,
                      sphere,
                      chunk.flat,
                      chunk.mesh->boundsMax.y,
                      true,
                      chunk.mesh->id()};
        casters.push_back(item);
        if (view.Sees(item.sphere)) opaque.push_back(item);
    }
    std::sort(blended.begin(), blended.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
    SortOpaque(opaque);

    ShadowPass(f, casters);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xff);
    glClearColor(f.horizon.r, f.horizon.g, f.horizon.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    DrawLit(f, opaque, {});
    // A software rasteriser starts on what it has been given while the rest is recorded.
    glFlush();
    DrawSky(f);
    DrawLit(f, {}, blended);
    DrawPaths(f);
    DrawOutlines(f);
    glBindVertexArray(0);
    glUseProgram(0);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

unsigned Textures::Create(int width, int height, const uint8_t* rgba, bool smooth) {
    if (!Renderer::IsReady() || width <= 0 || height <= 0 || !rgba) return 0;
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    return tex;
}

void Textures::Destroy(unsigned texture) {
    if (Renderer::IsReady() && texture) glDeleteTextures(1, &texture);
}

}  // namespace hearth
