#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.hpp"
#include "engine/render/CharacterPose.hpp"

namespace hearth {

class Animator;

enum class HatStyle { None, Cap, ChefHat };

struct CharacterLook {
    glm::vec4 skin{0.96f, 0.80f, 0.66f, 1.0f};
    glm::vec4 shirt{0.93f, 0.42f, 0.35f, 1.0f};
    glm::vec4 pants{0.30f, 0.36f, 0.52f, 1.0f};
    glm::vec4 shoes{0.25f, 0.20f, 0.18f, 1.0f};
    glm::vec4 hair{0.36f, 0.24f, 0.16f, 1.0f};
    glm::vec4 hat{0.95f, 0.95f, 0.93f, 1.0f};
    bool hasHair = true;
    HatStyle hatStyle = HatStyle::None;
    bool apron = false;
    glm::vec4 apronColor{0.98f, 0.97f, 0.94f, 1.0f};
    float height = 1.0f;  // overall scale; 1 is about 1.75 m
    float girth = 1.0f;   // body width
};

// Builds a toy figure from primitives as child objects (body, head, arms,
// legs, optional hair, hat and apron) and poses it every frame from the
// Animator's state, cross-fading from the previous state as the animator
// reports it. Feet at the object's origin, facing +z.
class CharacterRig : public Behaviour<CharacterRig> {
public:
    CharacterRig() = default;
    CharacterRig(const CharacterRig&) = default;

    CharacterLook look;
    // Found on this object, a parent or a child when left empty.
    Animator* animator = nullptr;

    // Runs at Start; call it earlier to have the parts at once.
    void Build();
    bool isBuilt() const { return parts_.hips != nullptr; }
    const CharacterPose& currentPose() const { return pose_; }
    // The joints, for props held in a hand (a tray, a burger).
    Transform* rightHand() const { return parts_.handRight; }
    Transform* leftHand() const { return parts_.handLeft; }
    Transform* head() const { return parts_.head; }
    // Whether the figure is drawn with its lighter meshes: it stands small on
    // screen (under a quarter of the view's height; back above three tenths).
    bool usesFarDetail() const { return far_; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void RemapReferences(const CloneMap& map) override;

private:
    struct Parts {
        Transform* root = nullptr;
        Transform* hips = nullptr;
        Transform* torso = nullptr;
        Transform* chest = nullptr;
        Transform* head = nullptr;
        Transform* shoulderLeft = nullptr;
        Transform* shoulderRight = nullptr;
        Transform* elbowLeft = nullptr;
        Transform* elbowRight = nullptr;
        Transform* handLeft = nullptr;
        Transform* handRight = nullptr;
        Transform* thighLeft = nullptr;
        Transform* thighRight = nullptr;
        Transform* kneeLeft = nullptr;
        Transform* kneeRight = nullptr;
    };
    // A joint's rotation with the angles it was made from: a standing figure
    // holds most of its joints still, and their turns need not be made again.
    struct Turn {
        glm::vec4 angles{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        bool made = false;
        template <class F>
        const glm::quat& For(glm::vec4 a, F make);
    };
    struct Turns {
        Turn torso, head, shoulderLeft, shoulderRight, elbowLeft, elbowRight, thighLeft, thighRight,
            kneeLeft, kneeRight;
    };
    void Apply(const CharacterPose& pose);
    void UpdateDetail();
    glm::vec3 FeetPosition() const;
    void UseDetail(bool far);
    Parts parts_;
    Turns turns_;
    CharacterPose pose_;
    float walkPhase_ = 0.0f;
    bool far_ = false;
};

}  // namespace hearth
