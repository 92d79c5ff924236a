/*
 * Builds a small walkable room entirely in code, with props, three characters, navigation and an
 * on-screen interface, and registers it as a scene. The build runs as five steps sharing one Room:
 * early steps fill it with pointers and solid boxes, and later ones read them. Their order
 * therefore matters: the overview camera aims at the counter, so props come before characters, and
 * the navigation mesh is cut from the collected boxes, so it comes after all solid props. Two
 * coroutines then carry on by themselves, one walking the visitor round and one seating the guest.
 * The sun slider and the last build step share one function that sets the light.
 */
#include "game/scenes/SandboxScene.hpp"

#include <memory>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorControllers.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/nav/CharacterController.hpp"
#include "engine/nav/NavMesh.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/Billboard.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CharacterRig.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Outlinable.hpp"
#include "engine/render/PathLine.hpp"
#include "engine/render/Skybox.hpp"
#include "engine/render/VirtualCamera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Joystick.hpp"
#include "engine/ui/Outline.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

namespace Hearthline {
namespace {

using hearth::Material;
using hearth::Meshes;
using hearth::MeshRef;
using hearth::Rgb;
using hearth::Scene;
using hearth::SceneObject;

// What the builder steps share: the solid boxes feed both the navigation
// mesh and the colliders that block the player.
struct Room {
    // Centre, size and rotation of each box in world space. Anything solid has to be added before
    // BuildNavigation copies the list, or the visitor's route will run through it.
    std::vector<hearth::NavBox> solids;
    SceneObject* player = nullptr;
    SceneObject* visitor = nullptr;
    // Starts inactive; the Overview button switches it on and off.
    SceneObject* overview = nullptr;
    // Set by BuildProps and read by BuildCharacters as the point the overview camera looks at.
    SceneObject* counter = nullptr;
    hearth::PathLine* path = nullptr;
    hearth::Light* sun = nullptr;
    hearth::Skybox* sky = nullptr;
    SceneObject* guest = nullptr;
};

// The position is relative to the parent, or to the scene when the parent is null. A prop is only
// drawn: it neither blocks the player nor shapes the walkable floor. The object is returned so
// that callers can turn, scale or recolour it or hang children on it.
SceneObject* Prop(Scene& s, const char* name, MeshRef mesh, glm::vec4 color, glm::vec3 at,
                  hearth::Transform* parent = nullptr) {
    SceneObject* o = s.CreateObject(name, parent);
    o->transform()->localPosition = at;
    // Props stay put, so they can be merged into one draw; what moves says so.
    o->AddComponent<hearth::MeshRenderer>(std::move(mesh), Material(color))->isStatic = true;
    return o;
}

// A solid box: drawn, blocking the player and cut out of the walkable floor.
SceneObject* Block(Scene& s, Room& room, const char* name, MeshRef mesh, glm::vec4 color, glm::vec3 at,
                   glm::vec3 size, float yawDegrees = 0.0f) {
    // No parent is passed, so the position is also the world position and can go into the
    // navigation box unchanged.
    SceneObject* o = Prop(s, name, std::move(mesh), color, at);
    o->transform()->localRotation = hearth::EulerDegrees({0.0f, yawDegrees, 0.0f});
    auto* box = o->AddComponent<hearth::BoxCollider>();
    // The size is given apart from the mesh, so the box can differ from what is drawn. A stool's
    // seat is 0.09 thick at height 0.46, but its 0.9 high box spans 0.01 to 0.91 and so blocks
    // down to the floor.
    box->size = size;
    // The rotation goes along with the box, so a crate turned by 10 degrees is cut out of the
    // floor at the same angle at which it stands.
    room.solids.push_back({at, size, o->transform()->localRotation});
    return o;
}

// The floor is 18 by 18 centred on z = 2, so it spans x from -9 to 9 and z from -7 to 11. Walls
// stand on two sides only, with their inner faces on the floor's edges: 11.15 - 0.15 = 11 at the
// back and -9.15 + 0.15 = -9 at the side.
void BuildEnvironment(Scene& s, Room& room) {
    SceneObject* env = s.CreateObject("Environment");
    room.sky = env->AddComponent<hearth::Skybox>();
    room.sky->ambientIntensity = 0.62f;
    SceneObject* sun = s.CreateObject("Sun");
    // The last build step calls SetDaylight, which sets this angle and the colour below again; the
    // intensity stays as given here.
    sun->transform()->SetLocalEulerAngles({50.0f, -45.0f, 0.0f});
    room.sun = sun->AddComponent<hearth::Light>();
    room.sun->color = {1.0f, 0.93f, 0.82f, 1.0f};
    room.sun->intensity = 0.85f;

    // The slab and the walls would only shade what lies outside the room.
    Prop(s, "Slab", Meshes::Share(Meshes::Box({18.6f, 0.4f, 18.6f})), Rgb(0xc49a74), {0.0f, -0.201f, 2.0f})
        ->GetComponent<hearth::MeshRenderer>()
        ->castShadows = false;
    // The slab's top lies at -0.201 + 0.2 = -0.001, just under this plane, so the two surfaces
    // don't coincide and flicker.
    Prop(s, "Floor",
         Meshes::Share(Meshes::CheckerPlane({18.0f, 18.0f}, {9, 9}, {1, 1, 1}, {0.9f, 0.85f, 0.78f})),
         Rgb(0xe8d2b5), {0.0f, 0.0f, 2.0f});
    // Spans 0.001 to 0.021 in height, just clear of the floor, and is a plain prop so that
    // characters walk over it.
    Prop(s, "Rug", Meshes::Share(Meshes::RoundedBox({5.0f, 0.02f, 3.4f}, 0.01f, 1)), Rgb(0x8fc1d9),
         {-2.5f, 0.011f, -1.0f});

    for (SceneObject* wall : {Block(s, room, "BackWall", Meshes::Share(Meshes::Box({18.6f, 2.6f, 0.3f})),
                                    Rgb(0xa9dbc9), {0.0f, 1.3f, 11.15f}, {18.6f, 2.6f, 0.3f}),
                              Block(s, room, "SideWall", Meshes::Share(Meshes::Box({0.3f, 2.6f, 18.6f})),
                                    Rgb(0xfbdcc4), {-9.15f, 1.3f, 2.0f}, {0.3f, 2.6f, 18.6f})})
        wall->GetComponent<hearth::MeshRenderer>()->castShadows = false;
    // The trims are 0.36 thick against the wall's 0.3, so they stand out 0.03 on either face. They
    // need no box, as the wall behind already blocks.
    Prop(s, "BackTrim", Meshes::Share(Meshes::Box({18.6f, 0.5f, 0.36f})), Rgb(0x78b9a4),
         {0.0f, 0.25f, 11.15f});
    Prop(s, "SideTrim", Meshes::Share(Meshes::Box({0.36f, 0.5f, 18.6f})), Rgb(0xeab193),
         {-9.15f, 0.25f, 2.0f});
    MeshRef pane = Meshes::Share(Meshes::RoundedBox({2.2f, 1.1f, 0.06f}, 0.03f, 1));
    MeshRef frame = Meshes::Share(Meshes::RoundedBox({2.4f, 1.3f, 0.04f}, 0.05f, 1));
    // The frame's back touches the wall at z = 11 and its front is at 10.96; the pane reaches
    // 10.92, so it shows in front of the frame.
    for (float x : {-5.5f, 0.0f, 5.5f}) {
        Prop(s, "WindowFrame", frame, Rgb(0xfffaf2), {x, 1.55f, 10.98f});
        SceneObject* glass = Prop(s, "Window", pane, Rgb(0xcfe8ff), {x, 1.55f, 10.95f});
        glass->GetComponent<hearth::MeshRenderer>()->material =
            Material(Rgb(0xb9dcf2), {0.6f, 0.8f, 1.0f}, 0.15f);
    }
}

void BuildProps(Scene& s, Room& room) {
    // The counter, outlined as something to walk up to.
    room.counter = Block(s, room, "Counter", Meshes::Share(Meshes::RoundedBox({4.0f, 1.0f, 0.9f}, 0.08f, 2)),
                         Rgb(0xe8735e), {3.5f, 0.5f, 6.5f}, {4.0f, 1.0f, 0.9f});
    // Child positions count from the centre of the counter, which is at height 0.5. An offset of
    // 0.54 puts this 0.08 thick top at 1.00 to 1.08, and the till's 0.74 stands its 0.32 high body
    // on it from 1.08 up.
    Prop(s, "CounterTop", Meshes::Share(Meshes::RoundedBox({4.2f, 0.08f, 1.1f}, 0.03f, 1)), Rgb(0xfbf4ea),
         {0.0f, 0.54f, 0.0f}, room.counter->transform());
    SceneObject* till = Prop(s, "Till", Meshes::Share(Meshes::RoundedBox({0.55f, 0.32f, 0.42f}, 0.05f, 1)),
                             Rgb(0x4a4f5c), {1.1f, 0.74f, 0.0f}, room.counter->transform());
    // Parented to the till, whose front face is at -0.21; the screen fills -0.23 to -0.21, flush
    // against it.
    SceneObject* screen = Prop(s, "TillScreen", Meshes::Share(Meshes::Box({0.4f, 0.2f, 0.02f})),
                               Rgb(0x7ef0b0), {0.0f, 0.05f, -0.22f}, till->transform());
    screen->GetComponent<hearth::MeshRenderer>()->material =
        Material(Rgb(0x7ef0b0), {0.5f, 1.0f, 0.7f}, 0.8f);
    room.counter->AddComponent<hearth::Outlinable>();

    MeshRef crate = Meshes::Share(Meshes::RoundedBox({0.8f, 0.8f, 0.8f}, 0.05f, 1));
    Block(s, room, "Crate", crate, Rgb(0xdca56c), {-6.0f, 0.4f, 6.5f}, {0.8f, 0.8f, 0.8f}, 10.0f);
    Block(s, room, "Crate", crate, Rgb(0xd49a5e), {-6.95f, 0.4f, 6.8f}, {0.8f, 0.8f, 0.8f}, -15.0f);
    // Rests on the other two crates, with its underside at 1.2 - 0.4 = 0.8. It is a prop without a
    // box because the crates below already block the ground there.
    Prop(s, "Crate", crate, Rgb(0xe2b27c), {-6.4f, 1.2f, 6.6f})->transform()->SetLocalEulerAngles({0, 30, 0});

    // A round table with two stools.
    SceneObject* table = Block(s, room, "Table", Meshes::Share(Meshes::Cylinder(0.75f, 0.08f, 20)),
                               Rgb(0xfff3de), {-3.0f, 0.76f, -1.0f}, {1.3f, 1.5f, 1.3f});
    // The table's box reaches from 0.01 to 1.51, so it covers the leg and foot as well and they
    // can stay plain props.
    Prop(s, "TableLeg", Meshes::Share(Meshes::Cylinder(0.08f, 0.72f, 10)), Rgb(0x6e5b4b),
         {0.0f, -0.38f, 0.0f}, table->transform());
    Prop(s, "TableFoot", Meshes::Share(Meshes::Cylinder(0.35f, 0.05f, 16)), Rgb(0x6e5b4b),
         {0.0f, -0.74f, 0.0f}, table->transform());
    MeshRef seat = Meshes::Share(Meshes::Cylinder(0.26f, 0.09f, 14));
    MeshRef stem = Meshes::Share(Meshes::Cylinder(0.05f, 0.42f, 8));
    for (glm::vec3 at : {glm::vec3(-4.3f, 0.46f, -1.4f), glm::vec3(-1.7f, 0.46f, -0.5f)}) {
        SceneObject* stool = Block(s, room, "Stool", seat, Rgb(0x4fb3a9), at, {0.5f, 0.9f, 0.5f});
        Prop(s, "StoolLeg", stem, Rgb(0x5b6470), {0.0f, -0.24f, 0.0f}, stool->transform());
    }

    MeshRef pot = Meshes::Share(Meshes::Cylinder(0.32f, 0.5f, 14));
    MeshRef bush = Meshes::Share(Meshes::Sphere(0.55f, 12, 8));
    for (glm::vec3 at :
         {glm::vec3(-8.2f, 0.25f, 10.2f), glm::vec3(8.2f, 0.25f, 10.2f), glm::vec3(-8.2f, 0.25f, -2.5f)}) {
        // The 0.7 wide box fits the pot, which is 0.64 across, rather than the wider bush, so
        // characters can pass close by under the leaves' edge. Centred at 0.25, it reaches up to
        // 1.05.
        SceneObject* p = Block(s, room, "Planter", pot, Rgb(0xd97a4e), at, {0.7f, 1.6f, 0.7f});
        Prop(s, "Bush", bush, Rgb(0x7cc46c), {0.0f, 0.7f, 0.0f}, p->transform());
        Prop(s, "Bud", bush, Rgb(0x98d486), {0.18f, 1.1f, 0.1f}, p->transform())->transform()->localScale =
            glm::vec3(0.5f / 1.1f);  // the bush's shape, half a unit across
    }

    MeshRef cone = Meshes::Share(Meshes::Cone(0.28f, 0.7f, 14));
    MeshRef band = Meshes::Share(Meshes::Cylinder(0.17f, 0.1f, 14));
    for (glm::vec3 at :
         {glm::vec3(5.5f, 0.35f, 1.0f), glm::vec3(6.6f, 0.35f, 0.1f), glm::vec3(4.6f, 0.35f, -0.4f)}) {
        SceneObject* c = Block(s, room, "TrafficCone", cone, Rgb(0xff8c42), at, {0.5f, 0.7f, 0.5f});
        Prop(s, "ConeBand", band, Rgb(0xfffaf0), {0.0f, 0.05f, 0.0f}, c->transform());
    }
    MeshRef post = Meshes::Share(Meshes::Capsule(0.16f, 0.9f, 12, 3));
    // Posts 1.4 apart with boxes 0.35 wide leave gaps of 1.05, room enough for the player's
    // sphere, which is 0.6 across.
    for (float x : {-1.0f, 0.4f, 1.8f})
        Block(s, room, "Bollard", post, Rgb(0xf6c945), {x, 0.45f, 3.2f}, {0.35f, 0.9f, 0.35f});

    MeshRef ball = Meshes::Share(Meshes::Sphere(0.35f, 14, 9));
    Block(s, room, "Ball", ball, Rgb(0xf28bb0), {6.8f, 0.35f, -4.0f}, {0.6f, 0.7f, 0.6f});
    Block(s, room, "Ball", ball, Rgb(0x8cb8f2), {7.5f, 0.35f, -3.3f}, {0.6f, 0.7f, 0.6f});

    // A lamp post and a sign that always turns to the camera.
    SceneObject* lamp = Block(s, room, "LampPost", Meshes::Share(Meshes::Cylinder(0.07f, 2.4f, 10)),
                              Rgb(0x4d5560), {7.6f, 1.2f, 5.0f}, {0.3f, 2.4f, 0.3f});
    SceneObject* bulb = Prop(s, "Lamp", Meshes::Share(Meshes::Sphere(0.22f, 12, 8)), Rgb(0xfff3b8),
                             {0.0f, 1.3f, 0.0f}, lamp->transform());
    bulb->GetComponent<hearth::MeshRenderer>()->material = Material(Rgb(0xfff3b8), {1.0f, 0.9f, 0.6f}, 0.9f);
    bulb->GetComponent<hearth::MeshRenderer>()->castShadows = false;

    // An empty root on the floor carries the billboard, so the pole, board and stripe turn
    // together about the pole's axis.
    SceneObject* sign = s.CreateObject("Sign");
    sign->transform()->localPosition = {-1.2f, 0.0f, 8.2f};
    sign->AddComponent<hearth::Billboard>();
    Prop(s, "SignPole", Meshes::Share(Meshes::Cylinder(0.06f, 1.6f, 10)), Rgb(0x5b6470), {0.0f, 0.8f, 0.0f},
         sign->transform());
    Prop(s, "SignBoard", Meshes::Share(Meshes::RoundedBox({1.6f, 0.9f, 0.1f}, 0.08f, 2)), Rgb(0xfff1d6),
         {0.0f, 1.9f, 0.0f}, sign->transform());
    Prop(s, "SignStripe", Meshes::Share(Meshes::RoundedBox({1.3f, 0.22f, 0.12f}, 0.05f, 1)), Rgb(0xe8735e),
         {0.0f, 1.95f, 0.0f}, sign->transform());
    // Prop marks what it makes as static, and merged meshes would not follow the turning root, so
    // the flag is taken back for the whole sign.
    std::vector<hearth::MeshRenderer*> turning;
    sign->GetComponentsInChildren(turning, true);
    for (auto* r : turning) r->isStatic = false;  // the sign turns to the camera
    // The sign is not made by Block, so its navigation box is added by hand. It surrounds only the
    // pole and stays unrotated while the board turns.
    room.solids.push_back({{-1.2f, 0.8f, 8.2f}, {0.3f, 1.6f, 0.3f}, glm::quat(1, 0, 0, 0)});
}

// The root holds the position and whatever moves the character, while the child holds the looks.
// Animator and rig share the one Model object, and SeatGuest relies on that when it looks for the
// animator beside the rig.
SceneObject* Character(Scene& s, const char* name, glm::vec3 at, const hearth::CharacterLook& look,
                       std::shared_ptr<const hearth::AnimatorController> controller) {
    SceneObject* root = s.CreateObject(name);
    root->transform()->localPosition = at;
    SceneObject* model = s.CreateObject("Model", root->transform());
    model->AddComponent<hearth::Animator>()->controller = std::move(controller);
    model->AddComponent<hearth::CharacterRig>()->look = look;
    return root;
}

// Needs the counter from BuildProps, and leaves the visitor, the guest and the path line in the
// room for BuildNavigation.
void BuildCharacters(Scene& s, Room& room) {
    hearth::CharacterLook player;
    player.shirt = Rgb(0x3fa7d6);
    player.pants = Rgb(0x2f3e5c);
    player.hat = Rgb(0xe8735e);
    player.hatStyle = hearth::HatStyle::Cap;
    player.apron = true;
    room.player = Character(s, "Player", {0.0f, 0.0f, 0.0f}, player, hearth::AnimatorControllers::Player());
    room.player->transform()->SetLocalEulerAngles({0.0f, 155.0f, 0.0f});
    room.player->tag = "Player";
    room.player->AddComponent<hearth::Rigidbody>();
    auto* body = room.player->AddComponent<hearth::SphereCollider>();
    // With radius 0.3 the sphere spans heights 0.6 to 1.2, so it stays clear of the floor.
    body->center = {0.0f, 0.9f, 0.0f};
    body->radius = 0.3f;
    room.player->AddComponent<hearth::CharacterController>();

    hearth::CharacterLook visitor;
    visitor.shirt = Rgb(0xf2b33d);
    visitor.pants = Rgb(0x6a4c93);
    visitor.hair = Rgb(0x2b1d14);
    visitor.skin = Rgb(0xc98f65);
    visitor.girth = 1.1f;
    room.visitor =
        Character(s, "Visitor", {-5.0f, 0.0f, 2.0f}, visitor, hearth::AnimatorControllers::Customer());
    auto* agent = room.visitor->AddComponent<hearth::NavMeshAgent>();
    agent->speed = 1.6f;
    // Patrol reads this value back to decide when the visitor has arrived.
    agent->stoppingDistance = 0.2f;

    // A guest at the table, seated and eating.
    hearth::CharacterLook guest;
    guest.shirt = Rgb(0x8fcf7a);
    guest.pants = Rgb(0x5a4a42);
    guest.hair = Rgb(0xe0b35a);
    guest.skin = Rgb(0xf1c9a5);
    room.guest =
        Character(s, "Guest", {-1.85f, 0.0f, -0.56f}, guest, hearth::AnimatorControllers::Customer());
    // Faces the table: from the guest at (-1.85, -0.56) the table at (-3, -1) lies along (-1.15,
    // -0.44), which is a yaw of about -111 degrees.
    room.guest->transform()->SetLocalEulerAngles({0.0f, -111.0f, 0.0f});

    SceneObject* camObj = s.CreateObject("Main Camera");
    auto* cam = camObj->AddComponent<hearth::Camera>();
    cam->target = room.player->transform();
    cam->distance = 8.5f;
    cam->pitchDegrees = 35.0f;
    cam->fieldOfView = 50.0f;

    // A wide view of the room that takes over while its object is active.
    room.overview = s.CreateObject("OverviewCamera");
    room.overview->transform()->localPosition = {-9.5f, 9.0f, -8.0f};
    room.overview->AddComponent<hearth::VirtualCamera>()->priority = 20;
    room.overview->GetComponent<hearth::VirtualCamera>()->lookAt = room.counter->transform();
    room.overview->SetActive(false);

    SceneObject* pathObj = s.CreateObject("PathLine");
    room.path = pathObj->AddComponent<hearth::PathLine>();
    // Only the start is fixed here, and it follows the player; Patrol sets the far end for each
    // leg.
    room.path->from = room.player->transform();
}

// The visitor walks a loop of points; the path line shows the player the way
// to wherever the visitor is heading.
hearth::Sequence Patrol(hearth::Handle<hearth::NavMeshAgent> agent, hearth::Handle<hearth::PathLine> path) {
    const glm::vec3 points[] = {
        {-6.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 6.0f}, {6.0f, 0.0f, -2.5f}, {-1.0f, 0.0f, -4.5f}};
    co_await hearth::NextFrame{};
    // Has no end of its own: the index runs 0, 1, 2, 3 and back to 0 until the agent is gone.
    for (int i = 0;; i = (i + 1) % 4) {
        // The agent can disappear during a wait, so the handle is tested again after each one
        // before it is used.
        if (!agent) co_return;
        agent->SetDestination(points[i]);
        if (path) path->SetDestination(points[i]);
        // A plain pointer, used below only right after the agent has been tested, since both
        // belong to the same character.
        hearth::Animator* animator = agent->sceneObject()->GetComponentInChildren<hearth::Animator>();
        for (;;) {
            co_await hearth::WaitForSeconds(0.2);
            if (!agent) co_return;
            // Sampled five times a second, so the walking animation follows the agent's real speed
            // as it starts, slows and stops.
            if (animator) animator->SetFloat("Speed", glm::length(agent->velocity()));
            // While a path is still being worked out the remaining distance says nothing about the
            // new goal, and trusting it could skip a point. The extra 0.05 makes arrival count
            // from 0.2 + 0.05 = 0.25, so an agent that halts slightly short still moves on.
            if (!agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance + 0.05f) break;
        }
        // The last sample may be above zero, which would leave the visitor walking on the spot
        // through the pause.
        if (animator) animator->SetFloat("Speed", 0.0f);
        co_await hearth::WaitForSeconds(1.5);
    }
}

// Sits the guest down with a burger in hand once the rig stands built.
hearth::Sequence SeatGuest(hearth::Handle<hearth::CharacterRig> rig) {
    co_await hearth::NextFrame{};
    if (!rig) co_return;
    if (auto* animator = rig->sceneObject()->GetComponent<hearth::Animator>()) {
        animator->SetTrigger("Sit");
        animator->SetBool("Play", true);
    }
    // Without a hand the guest still sits, just without a burger. Parented to the hand, the burger
    // follows the animation.
    if (hearth::Transform* hand = rig->rightHand()) {
        Scene* s = rig->scene();
        SceneObject* burger = s->CreateObject("Burger", hand);
        burger->transform()->localPosition = {0.0f, -0.06f, 0.05f};
        // The sphere is squashed to 0.6 of its height to give a bun's shape.
        Prop(*s, "Bun", Meshes::Share(Meshes::Sphere(0.075f, 10, 6)), Rgb(0xe0a050), {0.0f, 0.02f, 0.0f},
             burger->transform())
            ->transform()
            ->localScale = {1.0f, 0.6f, 1.0f};
        Prop(*s, "Patty", Meshes::Share(Meshes::Cylinder(0.08f, 0.03f, 10)), Rgb(0x6b3a22),
             {0.0f, -0.02f, 0.0f}, burger->transform());
        std::vector<hearth::MeshRenderer*> parts;
        burger->GetComponentsInChildren(parts);
        for (auto* r : parts) r->isStatic = false;  // it moves with the hand
    }
}

// Run after all solid props exist, because the list is copied into the mesh input here and a box
// added later would not be cut out.
void BuildNavigation(Scene& s, Room& room) {
    hearth::NavBuildInput input;
    // The box's top is at -0.2 + 0.2 = 0, level with the drawn floor, and it has the same 18 by 18
    // extent.
    input.floors.push_back({{0.0f, -0.2f, 2.0f}, {18.0f, 0.4f, 18.0f}, glm::quat(1, 0, 0, 0)});
    input.obstacles = room.solids;
    s.GetSystem<hearth::NavMesh>().Build(input);
    // The coroutines get handles to components rather than the Room, which need not live as long
    // as they do.
    s.sequences().Start(nullptr, Patrol(room.visitor->GetComponent<hearth::NavMeshAgent>(), room.path));
    s.sequences().Start(nullptr, SeatGuest(room.guest->GetComponentInChildren<hearth::CharacterRig>(true)));
}

namespace ui = hearth::ui;

// Starting value for both the slider and the light, kept in one place so that the two agree when
// the scene opens.
constexpr float kDaylight = 0.7f;

// The anchor also serves as the pivot, so the position is an inset from that same corner: {1, 1}
// with {-40, -36} puts the widget's top right corner 40 left of and 36 below the parent's.
ui::RectTransform* Widget(Scene& s, const char* name, hearth::Transform* parent, glm::vec2 anchor,
                          glm::vec2 position, glm::vec2 size) {
    SceneObject* o = s.CreateObject(name, parent);
    auto* rect = o->AddComponent<ui::RectTransform>();
    rect->Place(anchor, position, size, anchor);
    return rect;
}

// A radius of zero selects the circle sprite, used for the knob and the joystick. A radius of half
// the height gives round ends, as with 50 on the 100 high button.
ui::Image* Panel(SceneObject* o, glm::vec4 color, float radius) {
    auto* image = o->AddComponent<ui::Image>();
    image->sprite = radius > 0.0f ? ui::Sprite::RoundedRect(radius) : ui::Sprite::Circle();
    image->color = color;
    return image;
}

ui::Text* Label(Scene& s, const char* name, hearth::Transform* parent, const char* text, float size,
                bool bold, glm::vec4 color, ui::HorizontalAlign align = ui::HorizontalAlign::Center) {
    SceneObject* o = s.CreateObject(name, parent);
    // Fills the parent by default; callers that stack several labels in one panel call Stretch
    // again with insets.
    o->AddComponent<ui::RectTransform>()->Stretch();
    auto* label = o->AddComponent<ui::Text>();
    label->text = text;
    label->fontSize = size;
    label->bold = bold;
    label->color = color;
    // Text lies over its button or panel, so it must let presses through to what is beneath.
    label->raycastTarget = false;
    label->horizontalAlign = align;
    label->verticalAlign = ui::VerticalAlign::Middle;
    return label;
}

// The sun's height over the room, from low and golden to high and white.
void SetDaylight(hearth::Light* sun, hearth::Skybox* sky, float t) {
    // For t from 0 to 1 the sun climbs from 15 to 80 degrees; the starting 0.7 gives 15 + 45.5 =
    // 60.5. The heading stays at -45, so shadows change length but not direction.
    sun->transform()->SetLocalEulerAngles({15.0f + 65.0f * t, -45.0f, 0.0f});
    sun->color = glm::mix(glm::vec4(1.0f, 0.76f, 0.56f, 1.0f), glm::vec4(1.0f, 0.97f, 0.92f, 1.0f), t);
    sky->material.SetColor("_Tint", glm::mix(glm::vec4(1.0f, 0.86f, 0.8f, 1.0f), glm::vec4(1.0f), t));
}

void BuildInterface(Scene& s, Room& room) {
    SceneObject* canvasObj = s.CreateObject("SandboxCanvas");
    canvasObj->AddComponent<ui::Canvas>();
    canvasObj->AddComponent<ui::RectTransform>();
    hearth::Transform* root = canvasObj->transform();
    const glm::vec4 ink = Rgb(0x3b2f2a), cream = Rgb(0xfff7ec);

    ui::RectTransform* title = Widget(s, "TitlePanel", root, {0.0f, 1.0f}, {40.0f, -36.0f}, {560.0f, 150.0f});
    Panel(title->sceneObject(), Rgb(0xfff7ec, 0.92f), 28.0f)->raycastTarget = false;
    hearth::Transform* t = title->transform();
    ui::Text* heading = Label(s, "TitleText", t, "Hearthline Sandbox", 54.0f, true, Rgb(0xe8735e));
    // The insets divide the 150 high panel: the heading keeps 150 - 56 - 10 = 84 and the hint
    // below it 150 - 14 - 92 = 44.
    heading->sceneObject()->GetComponent<ui::RectTransform>()->Stretch(0.0f, 56.0f, 0.0f, 10.0f);
    heading->sceneObject()->AddComponent<ui::Outline>()->effectColor = {0.4f, 0.2f, 0.1f, 0.25f};
    ui::Text* hint = Label(s, "HintText", t, "Walk with WASD, the arrows or the stick", 28.0f, false, ink);
    hint->sceneObject()->GetComponent<ui::RectTransform>()->Stretch(0.0f, 14.0f, 0.0f, 92.0f);

    ui::RectTransform* button =
        Widget(s, "OverviewBtn", root, {1.0f, 1.0f}, {-40.0f, -36.0f}, {300.0f, 100.0f});
    Panel(button->sceneObject(), Rgb(0x3fa7d6), 50.0f);
    auto* press = button->sceneObject()->AddComponent<ui::Button>();
    Label(s, "OverviewText", button->transform(), "Overview", 40.0f, true, cream);
    // Copied out so that the listener holds the object itself and not a reference to the room,
    // which goes away after the build.
    SceneObject* overview = room.overview;
    press->onClick.AddPersistentListener([overview] { overview->SetActive(!overview->activeSelf()); });

    ui::RectTransform* sliderBox =
        Widget(s, "SunPanel", root, {1.0f, 0.0f}, {-40.0f, 40.0f}, {520.0f, 130.0f});
    Panel(sliderBox->sceneObject(), Rgb(0xfff7ec, 0.92f), 28.0f)->raycastTarget = false;
    Label(s, "SunText", sliderBox->transform(), "Sun", 30.0f, true, ink)
        ->sceneObject()
        ->GetComponent<ui::RectTransform>()
        ->Stretch(0.0f, 72.0f, 0.0f, 8.0f);
    ui::RectTransform* track =
        Widget(s, "SunSlider", sliderBox->transform(), {0.5f, 0.0f}, {0.0f, 30.0f}, {440.0f, 30.0f});
    track->pivot = {0.5f, 0.0f};
    Panel(track->sceneObject(), Rgb(0xe6d5c3), 15.0f);
    ui::RectTransform* fill = Widget(s, "Fill", track->transform(), {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    fill->Stretch();
    // Fill and knob ignore touches, so a press on either reaches the track, where the slider
    // component sits.
    Panel(fill->sceneObject(), Rgb(0xf6c945), 15.0f)->raycastTarget = false;
    ui::RectTransform* knob =
        Widget(s, "Handle", track->transform(), {0.0f, 0.5f}, {0.0f, 0.0f}, {54.0f, 54.0f});
    // Replaces the pivot Widget took from the anchor, so that the knob's centre, not its left
    // edge, sits at the slider's value.
    knob->pivot = {0.5f, 0.5f};
    Panel(knob->sceneObject(), Rgb(0xe8735e), 0.0f)->raycastTarget = false;
    auto* slider = track->sceneObject()->AddComponent<ui::Slider>();
    slider->fillRect = fill;
    slider->handleRect = knob;
    // The listener outlives the builder's shared state, so it keeps the two components themselves.
    hearth::Light* sun = room.sun;
    hearth::Skybox* sky = room.sky;
    slider->onValueChanged.AddPersistentListener([sun, sky](float v) { SetDaylight(sun, sky, v); });
    // Moves the knob without calling the listener, so the light is not changed here; the last
    // build step applies the same value itself.
    slider->SetValueWithoutNotify(kDaylight);

    ui::RectTransform* pad = Widget(s, "Joystick", root, {0.0f, 0.0f}, {70.0f, 70.0f}, {300.0f, 300.0f});
    Panel(pad->sceneObject(), glm::vec4(1.0f, 1.0f, 1.0f, 0.35f), 0.0f);
    ui::RectTransform* stick =
        Widget(s, "JoystickHandle", pad->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {130.0f, 130.0f});
    stick->pivot = {0.5f, 0.5f};
    // The stick lets touches through to the pad, which carries the joystick component and moves
    // the stick as its handle.
    Panel(stick->sceneObject(), Rgb(0xfff7ec, 0.95f), 0.0f)->raycastTarget = false;
    pad->sceneObject()->AddComponent<ui::Joystick>()->handle = stick;
}

}  // namespace

void BuildSandboxScene(hearth::SceneBuild& build) {
    // Each step's lambda holds a share of the room, so it lives until the last of them is
    // released, even after this function has returned.
    auto room = std::make_shared<Room>();
    build.Step([room](Scene& s) { BuildEnvironment(s, *room); });
    build.Step([room](Scene& s) { BuildProps(s, *room); });
    build.Step([room](Scene& s) { BuildCharacters(s, *room); });
    build.Step([room](Scene& s) { BuildNavigation(s, *room); });
    build.Step([room](Scene& s) {
        BuildInterface(s, *room);
        // Sets the opening light directly, because the slider was set silently.
        SetDaylight(room->sun, room->sky, kDaylight);
    });
}

void RegisterSandboxScene() {
    // Passes the builder itself without calling it, so registering creates no objects.
    hearth::SceneManager::RegisterScene(kSandboxSceneIndex, "Sandbox", BuildSandboxScene);
}

}  // namespace Hearthline
