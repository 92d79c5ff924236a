#include "engine/render/FacingGroups.hpp"

#include <cmath>
#include <limits>

namespace hearth {
namespace {

constexpr float kStraight = 0.9999f;  // cosine to an axis for a face to count as looking along it
constexpr float kMargin = 1e-4f;      // an eye this near a group's plane sees it edge-on: sent

struct Axis {
    int index;  // x, y or z; -1 for the rest
    float sign;
};
constexpr std::array<Axis, FacingGroups::kGroupCount> kAxes{
    {{-1, 0.0f}, {1, 1.0f}, {0, 1.0f}, {0, -1.0f}, {2, 1.0f}, {2, -1.0f}, {1, -1.0f}}};

glm::vec3 Axis(int g) {
    glm::vec3 a(0.0f);
    a[kAxes[g].index] = kAxes[g].sign;
    return a;
}

// The group a triangle belongs to, and its lean off that group's axis.
std::pair<int, float> GroupOf(const Vertex& a, const Vertex& b, const Vertex& c) {
    glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    const float length = glm::length(n);
    const float stated = glm::length(a.normal);
    if (!(length > 0.0f) || !std::isfinite(length) || !(stated > 0.0f)) return {FacingGroups::kRest, 0.0f};
    n /= length;
    if (glm::dot(n, a.normal / stated) < kStraight) return {FacingGroups::kRest, 0.0f};
    for (int g = FacingGroups::kUp; g < FacingGroups::kGroupCount; ++g)
        if (glm::dot(n, Axis(g)) >= kStraight) return {g, glm::length(glm::cross(n, Axis(g)))};
    return {FacingGroups::kRest, 0.0f};
}

}  // namespace

FacingGroups FacingGroups::Of(const Mesh& mesh) {
    FacingGroups f;
    const size_t triangles = mesh.indices.size() / 3;
    std::vector<uint8_t> group(triangles, kRest);
    std::array<float, kGroupCount> planes, leans{};
    planes.fill(std::numeric_limits<float>::max());
    std::array<glm::vec3, kGroupCount> lows, highs;
    lows.fill(glm::vec3(std::numeric_limits<float>::max()));
    highs.fill(glm::vec3(-std::numeric_limits<float>::max()));
    for (size_t t = 0; t < triangles; ++t) {
        const uint32_t* i = &mesh.indices[t * 3];
        if (i[0] >= mesh.vertices.size() || i[1] >= mesh.vertices.size() || i[2] >= mesh.vertices.size())
            continue;
        const Vertex* v[3] = {&mesh.vertices[i[0]], &mesh.vertices[i[1]], &mesh.vertices[i[2]]};
        const auto [g, lean] = GroupOf(*v[0], *v[1], *v[2]);
        group[t] = static_cast<uint8_t>(g);
        if (g == kRest) continue;
        leans[g] = std::max(leans[g], lean);
        for (const Vertex* corner : v) {
            planes[g] = std::min(planes[g], glm::dot(corner->position, Axis(g)));
            lows[g] = glm::min(lows[g], corner->position);
            highs[g] = glm::max(highs[g], corner->position);
        }
    }
    std::array<uint32_t, kGroupCount> counts{};
    for (uint8_t g : group) counts[g] += 3;
    counts[kRest] += static_cast<uint32_t>(mesh.indices.size() % 3);  // a stray tail stays with the rest
    uint32_t first = 0;
    for (int g = 0; g < kGroupCount; ++g) {
        const glm::vec3 centre = (lows[g] + highs[g]) * 0.5f;
        const float radius = counts[g] && g != kRest ? glm::length(highs[g] - centre) : 0.0f;
        const float upright = std::sqrt(std::max(0.0f, 1.0f - leans[g] * leans[g]));
        f.spans_[g] = {first, counts[g], planes[g], leans[g], upright, centre, radius};
        first += counts[g];
    }
    f.total_ = static_cast<uint32_t>(mesh.indices.size());
    f.indices_.resize(mesh.indices.size());
    std::array<uint32_t, kGroupCount> next{};
    for (int g = 0; g < kGroupCount; ++g) next[g] = f.spans_[g].first;
    for (size_t t = 0; t < triangles; ++t)
        for (int k = 0; k < 3; ++k) f.indices_[next[group[t]]++] = mesh.indices[t * 3 + k];
    for (size_t k = triangles * 3; k < mesh.indices.size(); ++k) f.indices_[next[kRest]++] = mesh.indices[k];
    return f;
}

template <class Keep>
int FacingGroups::Collect(Keep keep, Ranges& out) const {
    int n = 0;
    for (int g = 0; g < kGroupCount; ++g) {
        const Span& span = spans_[g];
        if (span.count == 0 || (g != kRest && !keep(g, span))) continue;
        if (n > 0 && out[n - 1].first + out[n - 1].count == span.first)
            out[n - 1].count += span.count;
        else
            out[n++] = {span.first, span.count};
    }
    return n;
}

// A face n·(eye - p) > 0 sees the eye. Along the axis the eye is `short` of
// every face's plane; the lean can make up at most lean * |eye - p| of it.
int FacingGroups::Facing(glm::vec3 eye, Ranges& out) const {
    return Collect(
        [eye](int g, const Span& span) {
            const float shortBy = span.plane - glm::dot(eye, Axis(g));
            const float reach = span.lean * (glm::length(eye - span.centre) + span.radius);
            return shortBy * span.upright <= reach + kMargin;
        },
        out);
}

// A face n·toLight > 0 faces the light; skipped when every face of the group does.
int FacingGroups::AwayFrom(glm::vec3 toLight, Ranges& out) const {
    const float length = glm::length(toLight);
    return Collect(
        [toLight, length](int g, const Span& span) {
            return glm::dot(toLight, Axis(g)) * span.upright - span.lean * length <= kMargin * length;
        },
        out);
}

}  // namespace hearth
