#include "engine/render/CharacterRig.hpp"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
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

struct RigMeshes {
    MeshRef torso = Meshes::Share(Meshes::RoundedBox({0.46f, kTorsoHeight, 0.30f}, 0.11f, 2));
    MeshRef pelvis = Meshes::Share(Meshes::RoundedBox({0.40f, 0.20f, 0.28f}, 0.07f, 1));
    MeshRef head = Meshes::Share(Meshes::Sphere(0.21f, 14, 9));
    MeshRef hair = Meshes::Share(Meshes::Sphere(0.225f, 14, 9));
    MeshRef eye = Meshes::Share(Meshes::Sphere(0.028f, 8, 5));
    MeshRef nose = Meshes::Share(Meshes::Sphere(0.035f, 8, 5));
    MeshRef upperArm = Meshes::Share(Meshes::Capsule(0.068f, kUpperArm + 0.1f, 10, 3));
    MeshRef forearm = Meshes::Share(Meshes::Capsule(0.062f, kForearm + 0.08f, 10, 3));
    MeshRef hand = Meshes::Share(Meshes::Sphere(0.075f, 10, 6));
    MeshRef thigh = Meshes::Share(Meshes::Capsule(0.085f, kThigh + 0.12f, 10, 3));
    MeshRef shin = Meshes::Share(Meshes::Capsule(0.078f, kShin + 0.06f, 10, 3));
    MeshRef shoe = Meshes::Share(Meshes::RoundedBox({0.14f, 0.09f, 0.24f}, 0.04f, 1));
    MeshRef brim = Meshes::Share(Meshes::RoundedBox({0.26f, 0.03f, 0.16f}, 0.012f, 1));
    MeshRef chefHat = Meshes::Share(Meshes::Cylinder(0.17f, 0.2f, 14));
    MeshRef chefPuff = Meshes::Share(Meshes::Sphere(0.21f, 14, 8));
    MeshRef apron = Meshes::Share(Meshes::RoundedBox({0.32f, 0.46f, 0.03f}, 0.012f, 1));
};

const RigMeshes& Shapes() {
    static RigMeshes meshes;
    return meshes;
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
    Shape(sc, "Pelvis", p.hips, m.pelvis, l.pants, {0.0f, 0.0f, 0.0f}, {l.girth, 1.0f, 1.0f});
    p.torso = Joint(sc, "Spine", p.hips, {0.0f, 0.02f, 0.0f});
    p.chest = Joint(sc, "Chest", p.torso, {0.0f, kTorsoHeight * 0.5f, 0.0f});
    Shape(sc, "Body", p.chest, m.torso, l.shirt, glm::vec3(0.0f), {l.girth, 1.0f, 1.0f});
    if (l.apron)
        Shape(sc, "Apron", p.chest, m.apron, l.apronColor, {0.0f, -0.1f, 0.155f}, {l.girth, 1.0f, 1.0f},
              false);

    p.head = Joint(sc, "Head", p.torso, {0.0f, kTorsoHeight, 0.0f});
    p.head->localScale = glm::vec3(1.12f);  // toy proportions: a big head reads well from far away
    Shape(sc, "Face", p.head, m.head, l.skin, {0.0f, 0.2f, 0.0f});
    Shape(sc, "EyeL", p.head, m.eye, {0.12f, 0.1f, 0.1f, 1.0f}, {-0.075f, 0.23f, 0.19f},
          glm::vec3(1.0f, 1.3f, 1.0f), false);
    Shape(sc, "EyeR", p.head, m.eye, {0.12f, 0.1f, 0.1f, 1.0f}, {0.075f, 0.23f, 0.19f},
          glm::vec3(1.0f, 1.3f, 1.0f), false);
    Shape(sc, "Nose", p.head, m.nose, l.skin * glm::vec4(0.95f, 0.85f, 0.8f, 1.0f), {0.0f, 0.17f, 0.21f},
          glm::vec3(1.0f), false);
    if (l.hasHair) Shape(sc, "Hair", p.head, m.hair, l.hair, {0.0f, 0.28f, -0.03f}, {1.0f, 0.75f, 0.97f});
    if (l.hatStyle == HatStyle::Cap) {
        Shape(sc, "Cap", p.head, m.hair, l.hat, {0.0f, 0.31f, -0.02f}, {1.05f, 0.7f, 1.05f});
        Shape(sc, "Brim", p.head, m.brim, l.hat, {0.0f, 0.31f, 0.19f});
    } else if (l.hatStyle == HatStyle::ChefHat) {
        Shape(sc, "HatBand", p.head, m.chefHat, l.hat, {0.0f, 0.44f, 0.0f});
        Shape(sc, "HatPuff", p.head, m.chefPuff, l.hat, {0.0f, 0.6f, 0.0f}, {1.0f, 0.75f, 1.0f});
    }

    auto arm = [&](const char* side, float x, Transform*& shoulder, Transform*& elbow, Transform*& hand) {
        std::string s(side);
        shoulder = Joint(sc, ("Shoulder" + s).c_str(), p.torso, {x * l.girth, kTorsoHeight - 0.08f, 0.0f});
        Shape(sc, ("UpperArm" + s).c_str(), shoulder, m.upperArm, l.shirt, {0.0f, -kUpperArm * 0.5f, 0.0f});
        elbow = Joint(sc, ("Elbow" + s).c_str(), shoulder, {0.0f, -kUpperArm, 0.0f});
        Shape(sc, ("Forearm" + s).c_str(), elbow, m.forearm, l.skin, {0.0f, -kForearm * 0.5f, 0.0f});
        hand = Joint(sc, ("Hand" + s).c_str(), elbow, {0.0f, -kForearm, 0.0f});
        Shape(sc, ("Fist" + s).c_str(), hand, m.hand, l.skin, glm::vec3(0.0f));
    };
    arm("L", -0.29f, p.shoulderLeft, p.elbowLeft, p.handLeft);
    arm("R", 0.29f, p.shoulderRight, p.elbowRight, p.handRight);

    auto leg = [&](const char* side, float x, Transform*& thigh, Transform*& knee) {
        std::string s(side);
        thigh = Joint(sc, ("Thigh" + s).c_str(), p.hips, {x, -0.04f, 0.0f});
        Shape(sc, ("UpperLeg" + s).c_str(), thigh, m.thigh, l.pants, {0.0f, -kThigh * 0.5f, 0.0f});
        knee = Joint(sc, ("Knee" + s).c_str(), thigh, {0.0f, -kThigh, 0.0f});
        Shape(sc, ("LowerLeg" + s).c_str(), knee, m.shin, l.pants, {0.0f, -kShin * 0.5f, 0.0f});
        Shape(sc, ("Shoe" + s).c_str(), knee, m.shoe, l.shoes, {0.0f, -kShin + 0.005f, 0.05f});
    };
    leg("L", -0.11f, p.thighLeft, p.kneeLeft);
    leg("R", 0.11f, p.thighRight, p.kneeRight);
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
}

void CharacterRig::Apply(const CharacterPose& pose) {
    pose_ = pose;
    Parts& p = parts_;
    p.hips->localPosition = {0.0f, kHipHeight + pose.hipsHeight, pose.hipsForward};
    p.torso->localRotation = EulerDegrees({pose.lean, pose.twist, pose.tilt});
    p.chest->localScale =
        glm::vec3(1.0f + 0.02f * pose.breathe, 1.0f + 0.012f * pose.breathe, 1.0f + 0.03f * pose.breathe);
    p.head->localRotation = EulerDegrees(pose.head) * Pitch(-pose.lean * 0.35f);
    float lift = pose.shoulderLift;
    p.shoulderLeft->localPosition.y = kTorsoHeight - 0.08f + lift;
    p.shoulderRight->localPosition.y = kTorsoHeight - 0.08f + lift;
    // Right arm and leg sit on +x; a positive roll there swings outward.
    p.shoulderLeft->localRotation = Pitch(-pose.armLeft.forward) * Roll(-pose.armLeft.out);
    p.shoulderRight->localRotation = Pitch(-pose.armRight.forward) * Roll(pose.armRight.out);
    p.elbowLeft->localRotation = Pitch(-pose.armLeft.elbow);
    p.elbowRight->localRotation = Pitch(-pose.armRight.elbow);
    p.thighLeft->localRotation = Pitch(-pose.legLeft.forward);
    p.thighRight->localRotation = Pitch(-pose.legRight.forward);
    p.kneeLeft->localRotation = Pitch(pose.legLeft.knee);
    p.kneeRight->localRotation = Pitch(pose.legRight.knee);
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
