#include "engine/render/CharacterRig.hpp"

#include <cmath>
#include <cstring>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace hearth {
namespace {

// Figure measurements in metres at height 1.
constexpr float kHipHeight = 0.76f;
constexpr float kThigh = 0.36f;
constexpr float kShin = 0.36f;
constexpr float kUpperArm = 0.28f;
constexpr float kForearm = 0.25f;
constexpr float kTorsoHeight = 0.6f;
constexpr float kFigureHeight = 1.75f;

// The figure's parts come in two levels of detail: as modelled, and with fewer
// sides for a figure that is small on screen (from the shop's follow camera a
// limb is some eight pixels wide and an eye three; more sides there only cost
// triangles). The head and hair look the same at both: their facets show.
struct Detailed {
    MeshRef near;
    MeshRef far;
};

Detailed Pair(const Mesh& near, const Mesh& far) {
    return {Meshes::Share(near), Meshes::Share(far)};
}

struct RigMeshes {
    Detailed torso = Pair(Meshes::RoundedBox({0.46f, kTorsoHeight, 0.30f}, 0.11f, 2),
                          Meshes::RoundedBox({0.46f, kTorsoHeight, 0.30f}, 0.11f, 1));
    Detailed pelvis =
        Pair(Meshes::RoundedBox({0.40f, 0.20f, 0.28f}, 0.07f, 1), Meshes::Box({0.40f, 0.20f, 0.28f}));
    Detailed upperArm = Pair(Meshes::Capsule(0.068f, kUpperArm + 0.1f, 10, 3),
                             Meshes::Capsule(0.068f, kUpperArm + 0.1f, 8, 2));
    Detailed forearm = Pair(Meshes::Capsule(0.062f, kForearm + 0.08f, 10, 3),
                            Meshes::Capsule(0.062f, kForearm + 0.08f, 8, 2));
    Detailed hand = Pair(Meshes::Sphere(0.075f, 10, 6), Meshes::Sphere(0.075f, 8, 4));
    Detailed thigh =
        Pair(Meshes::Capsule(0.085f, kThigh + 0.12f, 10, 3), Meshes::Capsule(0.085f, kThigh + 0.12f, 8, 2));
    Detailed shin =
        Pair(Meshes::Capsule(0.078f, kShin + 0.06f, 10, 3), Meshes::Capsule(0.078f, kShin + 0.06f, 8, 2));
    Detailed shoe =
        Pair(Meshes::RoundedBox({0.14f, 0.09f, 0.24f}, 0.04f, 1), Meshes::Box({0.14f, 0.09f, 0.24f}));
    Detailed apron =
        Pair(Meshes::RoundedBox({0.32f, 0.46f, 0.03f}, 0.012f, 1), Meshes::Box({0.32f, 0.46f, 0.03f}));
};

const RigMeshes& Shapes() {
    static RigMeshes meshes;
    return meshes;
}

Mesh Placed(const Mesh& shape, glm::vec3 at, glm::vec3 scale = glm::vec3(1.0f)) {
    Mesh m;
    m.Append(shape, glm::translate(glm::mat4(1.0f), at) * glm::scale(glm::mat4(1.0f), scale));
    m.RecalculateBounds();
    return m;
}

// The head's parts, placed in the head's space, without the triangles another
// of its parts always covers (the top of the head under the hair, the back of
// the eyes inside it): they are rigid together, so those never show.
struct HeadMeshes {
    MeshRef face, hair, cap, brim, band, puff;
    Detailed eyeLeft, eyeRight, nose;
};

HeadMeshes MakeHead(bool hasHair, HatStyle hat) {
    const Mesh face = Placed(Meshes::Sphere(0.21f, 14, 9), {0.0f, 0.2f, 0.0f});
    const Mesh hairShape = Meshes::Sphere(0.225f, 14, 9);
    Mesh hair, cap, band, puff;
    // The large parts, each whole and convex, cover one another.
    std::vector<const Mesh*> covers{&face};
    if (hasHair) {
        hair = Placed(hairShape, {0.0f, 0.28f, -0.03f}, {1.0f, 0.75f, 0.97f});
        covers.push_back(&hair);
    }
    if (hat == HatStyle::Cap) {
        cap = Placed(hairShape, {0.0f, 0.31f, -0.02f}, {1.05f, 0.7f, 1.05f});
        covers.push_back(&cap);
    } else if (hat == HatStyle::ChefHat) {
        band = Placed(Meshes::Cylinder(0.17f, 0.2f, 14), {0.0f, 0.44f, 0.0f});
        puff = Placed(Meshes::Sphere(0.21f, 14, 8), {0.0f, 0.6f, 0.0f}, {1.0f, 0.75f, 1.0f});
        covers.push_back(&band);
        covers.push_back(&puff);
    }
    auto shown = [&](const Mesh& part) {
        Mesh m = part;
        for (const Mesh* cover : covers)
            if (cover != &part) m = Meshes::WithoutCovered(m, *cover, glm::mat4(1.0f));
        return Meshes::Share(std::move(m));
    };
    auto detailed = [&](const Mesh& near, const Mesh& far, glm::vec3 at, glm::vec3 scale) {
        return Detailed{shown(Placed(near, at, scale)), shown(Placed(far, at, scale))};
    };
    HeadMeshes h;
    h.face = shown(face);
    if (hasHair) h.hair = shown(hair);
    if (hat == HatStyle::Cap) {
        h.cap = shown(cap);
        h.brim = shown(Placed(Meshes::RoundedBox({0.26f, 0.03f, 0.16f}, 0.012f, 1), {0.0f, 0.31f, 0.19f}));
    } else if (hat == HatStyle::ChefHat) {
        h.band = shown(band);
        h.puff = shown(puff);
    }
    const Mesh eye = Meshes::Sphere(0.028f, 8, 5), smallEye = Meshes::Sphere(0.028f, 6, 3);
    h.eyeLeft = detailed(eye, smallEye, {-0.075f, 0.23f, 0.19f}, {1.0f, 1.3f, 1.0f});
    h.eyeRight = detailed(eye, smallEye, {0.075f, 0.23f, 0.19f}, {1.0f, 1.3f, 1.0f});
    h.nose = detailed(Meshes::Sphere(0.035f, 8, 5), Meshes::Sphere(0.035f, 6, 3), {0.0f, 0.17f, 0.21f},
                      glm::vec3(1.0f));
    return h;
}

const HeadMeshes& Head(bool hasHair, HatStyle hat) {
    static std::map<std::pair<bool, HatStyle>, HeadMeshes> heads;
    auto it = heads.find({hasHair, hat});
    if (it == heads.end()) it = heads.emplace(std::pair{hasHair, hat}, MakeHead(hasHair, hat)).first;
    return it->second;
}

// Every part that has two levels, so a rig can swap its renderers' meshes.
std::vector<Detailed> AllDetailed() {
    const RigMeshes& m = Shapes();
    std::vector<Detailed> all{m.torso, m.pelvis, m.shoe, m.upperArm, m.forearm,
                              m.hand,  m.thigh,  m.shin, m.apron};
    for (bool hair : {false, true})
        for (HatStyle hat : {HatStyle::None, HatStyle::Cap, HatStyle::ChefHat}) {
            const HeadMeshes& h = Head(hair, hat);
            all.insert(all.end(), {h.eyeLeft, h.eyeRight, h.nose});
        }
    return all;
}

Transform* Joint(Scene* scene, const char* name, Transform* parent, glm::vec3 at) {
    SceneObject* o = scene->CreateObject(name, parent);
    o->transform()->localPosition = at;
    return o->transform();
}

void Shape(Scene* scene, const char* name, Transform* parent, const MeshRef& mesh, glm::vec4 color,
           glm::vec3 at, glm::vec3 scale = glm::vec3(1.0f), bool shadows = true) {
    SceneObject* o = scene->CreateObject(name, parent);
    o->transform()->localPosition = at;
    o->transform()->localScale = scale;
    auto* r = o->AddComponent<MeshRenderer>(mesh, Material(color));
    r->castShadows = shadows;
}

glm::quat Pitch(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0));
}
glm::quat Roll(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
}

}  // namespace

void CharacterRig::Awake() {
    if (!animator) animator = GetComponent<Animator>();
    if (!animator) animator = sceneObject()->GetComponentInParent<Animator>();
    if (!animator) animator = sceneObject()->GetComponentInChildren<Animator>(true);
}

// Built at Start rather than Awake, so that a rig added to a live scene can
// have its look set first.
void CharacterRig::Start() {
    if (!isBuilt()) Build();
}

void CharacterRig::Build() {
    if (isBuilt()) return;
    Scene* sc = scene();
    const RigMeshes& m = Shapes();
    const CharacterLook& l = look;
    Parts& p = parts_;
    p.root = Joint(sc, "Rig", transform(), glm::vec3(0.0f));
    p.root->localScale = glm::vec3(l.height);

    p.hips = Joint(sc, "Hips", p.root, {0.0f, kHipHeight, 0.0f});
    Shape(sc, "Pelvis", p.hips, m.pelvis.near, l.pants, {0.0f, 0.0f, 0.0f}, {l.girth, 1.0f, 1.0f});
    p.torso = Joint(sc, "Spine", p.hips, {0.0f, 0.02f, 0.0f});
    p.chest = Joint(sc, "Chest", p.torso, {0.0f, kTorsoHeight * 0.5f, 0.0f});
    Shape(sc, "Body", p.chest, m.torso.near, l.shirt, glm::vec3(0.0f), {l.girth, 1.0f, 1.0f});
    if (l.apron)
        Shape(sc, "Apron", p.chest, m.apron.near, l.apronColor, {0.0f, -0.1f, 0.155f}, {l.girth, 1.0f, 1.0f},
              false);

    p.head = Joint(sc, "Head", p.torso, {0.0f, kTorsoHeight, 0.0f});
    p.head->localScale = glm::vec3(1.12f);  // toy proportions: a big head reads well from far away
    // The head's meshes are placed in its space already.
    const HeadMeshes& h = Head(l.hasHair, l.hatStyle);
    const glm::vec3 o(0.0f);
    const glm::vec4 eyes{0.12f, 0.1f, 0.1f, 1.0f};
    Shape(sc, "Face", p.head, h.face, l.skin, o);
    Shape(sc, "EyeL", p.head, h.eyeLeft.near, eyes, o, glm::vec3(1.0f), false);
    Shape(sc, "EyeR", p.head, h.eyeRight.near, eyes, o, glm::vec3(1.0f), false);
    Shape(sc, "Nose", p.head, h.nose.near, l.skin * glm::vec4(0.95f, 0.85f, 0.8f, 1.0f), o, glm::vec3(1.0f),
          false);
    if (l.hasHair) Shape(sc, "Hair", p.head, h.hair, l.hair, o);
    if (l.hatStyle == HatStyle::Cap) {
        Shape(sc, "Cap", p.head, h.cap, l.hat, o);
        Shape(sc, "Brim", p.head, h.brim, l.hat, o);
    } else if (l.hatStyle == HatStyle::ChefHat) {
        Shape(sc, "HatBand", p.head, h.band, l.hat, o);
        Shape(sc, "HatPuff", p.head, h.puff, l.hat, o);
    }

    auto arm = [&](const char* side, float x, Transform*& shoulder, Transform*& elbow, Transform*& hand) {
        std::string s(side);
        shoulder = Joint(sc, ("Shoulder" + s).c_str(), p.torso, {x * l.girth, kTorsoHeight - 0.08f, 0.0f});
        Shape(sc, ("UpperArm" + s).c_str(), shoulder, m.upperArm.near, l.shirt,
              {0.0f, -kUpperArm * 0.5f, 0.0f});
        elbow = Joint(sc, ("Elbow" + s).c_str(), shoulder, {0.0f, -kUpperArm, 0.0f});
        Shape(sc, ("Forearm" + s).c_str(), elbow, m.forearm.near, l.skin, {0.0f, -kForearm * 0.5f, 0.0f});
        hand = Joint(sc, ("Hand" + s).c_str(), elbow, {0.0f, -kForearm, 0.0f});
        Shape(sc, ("Fist" + s).c_str(), hand, m.hand.near, l.skin, glm::vec3(0.0f));
    };
    arm("L", -0.29f, p.shoulderLeft, p.elbowLeft, p.handLeft);
    arm("R", 0.29f, p.shoulderRight, p.elbowRight, p.handRight);

    auto leg = [&](const char* side, float x, Transform*& thigh, Transform*& knee) {
        std::string s(side);
        thigh = Joint(sc, ("Thigh" + s).c_str(), p.hips, {x, -0.04f, 0.0f});
        Shape(sc, ("UpperLeg" + s).c_str(), thigh, m.thigh.near, l.pants, {0.0f, -kThigh * 0.5f, 0.0f});
        knee = Joint(sc, ("Knee" + s).c_str(), thigh, {0.0f, -kThigh, 0.0f});
        Shape(sc, ("LowerLeg" + s).c_str(), knee, m.shin.near, l.pants, {0.0f, -kShin * 0.5f, 0.0f});
        Shape(sc, ("Shoe" + s).c_str(), knee, m.shoe.near, l.shoes, {0.0f, -kShin + 0.005f, 0.05f});
    };
    leg("L", -0.11f, p.thighLeft, p.kneeLeft);
    leg("R", 0.11f, p.thighRight, p.kneeRight);
    UpdateDetail();
    Apply(PoseFor("Idle", 0.0f, 0.0f, 0.0f));
}

void CharacterRig::LateUpdate() {
    if (!isBuilt()) return;
    std::string_view state = "Idle";
    float t = static_cast<float>(Time::time), speed = 0.0f;
    if (animator && !animator->state().empty()) {
        state = animator->state();
        t = animator->stateTime();
        speed = animator->GetFloat("Speed");
    }
    // The walk keeps its own phase so a change of speed never makes the legs jump.
    float dt = animator && animator->unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    walkPhase_ = std::fmod(walkPhase_ + dt * glm::two_pi<float>() * WalkCyclesPerSecond(speed),
                           glm::two_pi<float>() * 64.0f);
    CharacterPose target = PoseFor(state, t, speed, walkPhase_);
    if (animator && animator->IsInTransition()) {
        CharacterPose from =
            PoseFor(animator->previousState(), animator->previousStateTime(), speed, walkPhase_);
        float w = animator->blendWeight();
        target = Mix(from, target, w * w * (3.0f - 2.0f * w));
    }
    Apply(target);
    UpdateDetail();
}

// Where the rig's root stands. It sits at its object's origin, and an object
// at the top of the scene is where its local position says: no matrix needed.
glm::vec3 CharacterRig::FeetPosition() const {
    const Transform* self = transform();
    const Transform* root = parts_.root;
    if (!self->parent() && root->parent() == self && root->localPosition == glm::vec3(0.0f))
        return self->localPosition;
    return root->position();
}

// How tall the figure stands on screen, as a share of the view's height, decides
// its level of detail; the gap between the two limits keeps a figure standing
// near one of them from switching back and forth.
void CharacterRig::UpdateDetail() {
    constexpr float kFarBelow = 0.25f, kNearFrom = 0.3f;
    const CameraPose view = Camera::LivePose();
    const float figure = kFigureHeight * parts_.root->lossyScale().y;
    const glm::vec3 middle = FeetPosition() + glm::vec3(0.0f, figure * 0.5f, 0.0f);
    const float depth = glm::dot(middle - view.position, view.forward());
    if (depth <= 0.0f) return;  // behind the camera: unseen, either will do
    // Every figure asks with the same view: its tangent is worked out once.
    static float fieldOfView = 0.0f, tangent = 0.0f;
    if (view.fieldOfView != fieldOfView) {
        fieldOfView = view.fieldOfView;
        tangent = std::tan(glm::radians(fieldOfView) * 0.5f);
    }
    const float share = figure / (2.0f * depth * tangent);
    const bool far = far_ ? share < kNearFrom : share < kFarBelow;
    if (far != far_) UseDetail(far);
}

// The angles are compared bit for bit: cheaper than four float compares, and
// exact (a turn by -0 is made again rather than taken for one by +0).
template <class F>
const glm::quat& CharacterRig::Turn::For(glm::vec4 a, F make) {
    if (!made || std::memcmp(&a, &angles, sizeof a) != 0) {
        rotation = make();
        angles = a;
        made = true;
    }
    return rotation;
}

void CharacterRig::Apply(const CharacterPose& pose) {
    pose_ = pose;
    Parts& p = parts_;
    Turns& k = turns_;
    p.hips->localPosition = {0.0f, kHipHeight + pose.hipsHeight, pose.hipsForward};
    p.torso->localRotation = k.torso.For({pose.lean, pose.twist, pose.tilt, 0.0f},
                                         [&] { return EulerDegrees({pose.lean, pose.twist, pose.tilt}); });
    p.chest->localScale =
        glm::vec3(1.0f + 0.02f * pose.breathe, 1.0f + 0.012f * pose.breathe, 1.0f + 0.03f * pose.breathe);
    p.head->localRotation = k.head.For(glm::vec4(pose.head, pose.lean),
                                       [&] {
                                           // Upright (no lean), the head's counter-pitch turns nothing.
                                           const glm::quat turn = EulerDegrees(pose.head);
                                           return pose.lean != 0.0f ? turn * Pitch(-pose.lean * 0.35f) : turn;
                                       });
    float lift = pose.shoulderLift;
    p.shoulderLeft->localPosition.y = kTorsoHeight - 0.08f + lift;
    p.shoulderRight->localPosition.y = kTorsoHeight - 0.08f + lift;
    // Right arm and leg sit on +x; a positive roll there swings outward.
    const ArmPose &al = pose.armLeft, &ar = pose.armRight;
    p.shoulderLeft->localRotation = k.shoulderLeft.For(
        {al.forward, al.out, 0.0f, 0.0f}, [&] { return Pitch(-al.forward) * Roll(-al.out); });
    p.shoulderRight->localRotation = k.shoulderRight.For(
        {ar.forward, ar.out, 0.0f, 0.0f}, [&] { return Pitch(-ar.forward) * Roll(ar.out); });
    auto pitch = [](Turn& turn, float degrees) -> const glm::quat& {
        return turn.For(glm::vec4(degrees, 0.0f, 0.0f, 0.0f), [degrees] { return Pitch(degrees); });
    };
    p.elbowLeft->localRotation = pitch(k.elbowLeft, -al.elbow);
    p.elbowRight->localRotation = pitch(k.elbowRight, -ar.elbow);
    p.thighLeft->localRotation = pitch(k.thighLeft, -pose.legLeft.forward);
    p.thighRight->localRotation = pitch(k.thighRight, -pose.legRight.forward);
    p.kneeLeft->localRotation = pitch(k.kneeLeft, pose.legLeft.knee);
    p.kneeRight->localRotation = pitch(k.kneeRight, pose.legRight.knee);
}

void CharacterRig::UseDetail(bool far) {
    far_ = far;
    static const std::vector<Detailed> all = AllDetailed();
    std::vector<MeshRenderer*> renderers;
    parts_.root->sceneObject()->GetComponentsInChildren(renderers, true);
    for (MeshRenderer* r : renderers) {
        for (const Detailed& d : all) {
            if (r->mesh != (far ? d.near : d.far)) continue;
            r->mesh = far ? d.far : d.near;
            break;
        }
    }
}

void CharacterRig::RemapReferences(const CloneMap& map) {
    animator = map.Fix(animator);
    Parts& p = parts_;
    for (Transform** t :
         {&p.root, &p.hips, &p.torso, &p.chest, &p.head, &p.shoulderLeft, &p.shoulderRight, &p.elbowLeft,
          &p.elbowRight, &p.handLeft, &p.handRight, &p.thighLeft, &p.thighRight, &p.kneeLeft, &p.kneeRight})
        *t = map.Fix(*t);
}

}  // namespace hearth
