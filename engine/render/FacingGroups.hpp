#pragma once
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "engine/render/Mesh.hpp"

namespace hearth {

// A mesh's triangles regrouped by the axis their face looks along, so that a
// group whose every face is turned away from the eye is not sent at all. On a
// software rasteriser the vertex stage runs on one thread for every triangle
// sent, culled or not; boxes and caps, most of a prop's faces, look straight
// along an axis, and from any one eye a third to a half of them face away.
// Triangles not straight along an axis stay in one group that is always sent
// (the usual back-face culling still applies to all of them).
//
// Faces are outward where their corners run counter-clockwise about the
// normal (cross(b - a, c - a)), as the renderer culls them; a triangle whose
// stated normal disagrees with its winding is kept with the rest.
class FacingGroups {
public:
    // In index-buffer order: those seen from most eyes first, so what is sent
    // joins up into few ranges.
    enum Group { kRest, kUp, kPosX, kNegX, kPosZ, kNegZ, kDown, kGroupCount };

    struct Range {
        uint32_t first = 0, count = 0;  // in indices
    };
    using Ranges = std::array<Range, kGroupCount>;

    static FacingGroups Of(const Mesh& mesh);

    // The mesh's indices, group after group, each group in the mesh's order
    // (coplanar faces share a group, so their drawing order is unchanged).
    const std::vector<uint32_t>& indices() const { return indices_; }
    // Hands the indices over (to a GPU buffer); the groups stay usable.
    std::vector<uint32_t> TakeIndices() { return std::move(indices_); }
    // Whether any face looks straight along an axis: otherwise there is
    // nothing to skip and one range is all there is.
    bool grouped() const { return spans_[kRest].count < total_; }

    // What can face an eye at `eye` (in the mesh's own space) with
    // perspective; returns the number of ranges filled, adjacent ones joined.
    int Facing(glm::vec3 eye, Ranges& out) const;
    // What can face away from a light along `toLight` (the direction toward
    // it, mesh space, parallel rays): the faces a shadow pass draws.
    int AwayFrom(glm::vec3 toLight, Ranges& out) const;

private:
    struct Span {
        uint32_t first = 0, count = 0;
        // The nearest face plane to the eyes that see the group, as a distance
        // along the group's axis: an eye short of it sees none of the group.
        float plane = 0.0f;
        // How far its faces lean off the axis (the sine), and a sphere round
        // them: an eye short of the plane by less than the lean can make up
        // over that distance may still see a face.
        float lean = 0.0f;
        float upright = 1.0f;  // the cosine that goes with the lean
        glm::vec3 centre{0.0f};
        float radius = 0.0f;
    };
    template <class Keep>
    int Collect(Keep keep, Ranges& out) const;

    std::vector<uint32_t> indices_;
    std::array<Span, kGroupCount> spans_{};
    uint32_t total_ = 0;
};

}  // namespace hearth
