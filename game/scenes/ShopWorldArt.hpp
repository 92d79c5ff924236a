#pragma once
// The look of the shop's props, used by the world builder: primitives put
// together into furniture, machines, food, characters and sign pictures.
// Placement comes from the layout; the shapes of the parts live here.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/CharacterRig.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshBatcher.hpp"

namespace hearth {
class Scene;
class SceneObject;
class Transform;
class TweenAnimation;
}  // namespace hearth

namespace Hearthline::shopart {

// Makes child objects carrying meshes; sizes and positions are local to the parent.
class Parts {
public:
    explicit Parts(hearth::Scene& scene) : scene_(scene) {}

    hearth::SceneObject* Empty(const std::string& name, hearth::Transform* parent,
                               glm::vec3 pos = glm::vec3(0.0f), glm::vec3 euler = glm::vec3(0.0f));
    hearth::SceneObject* Mesh(const std::string& name, hearth::Transform* parent, hearth::MeshRef mesh,
                              const hearth::Material& material, glm::vec3 pos,
                              glm::vec3 euler = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f));
    hearth::SceneObject* Box(const std::string& name, hearth::Transform* parent, glm::vec3 center,
                             glm::vec3 size, glm::vec4 color, glm::vec3 euler = glm::vec3(0.0f));
    hearth::SceneObject* Rounded(const std::string& name, hearth::Transform* parent, glm::vec3 center,
                                 glm::vec3 size, float radius, glm::vec4 color,
                                 glm::vec3 euler = glm::vec3(0.0f));
    // Upright cylinder of the given radius and height, centred on center.
    hearth::SceneObject* Cylinder(const std::string& name, hearth::Transform* parent, glm::vec3 center,
                                  float radius, float height, glm::vec4 color,
                                  glm::vec3 euler = glm::vec3(0.0f));
    hearth::SceneObject* Cone(const std::string& name, hearth::Transform* parent, glm::vec3 center,
                              float radius, float height, glm::vec4 color, glm::vec3 euler = glm::vec3(0.0f));
    hearth::SceneObject* Sphere(const std::string& name, hearth::Transform* parent, glm::vec3 center,
                                float radius, glm::vec4 color, glm::vec3 squash = glm::vec3(1.0f));
    // A lamp or screen: emissive, drawn in its own colour.
    hearth::SceneObject* Glow(const std::string& name, hearth::Transform* parent, hearth::MeshRef mesh,
                              glm::vec3 color, float strength, glm::vec3 pos, glm::vec3 scale,
                              glm::vec3 euler = glm::vec3(0.0f));

    // While a batch is open, plain opaque parts placed under its root are
    // merged into one mesh on the root (hearth::MeshBatcher has the rules),
    // and the part functions return nullptr for a merged part.
    void BeginBatch(hearth::Transform* root, bool directChildrenOnly = false);
    // Closes the innermost batch and adds its mesh as the root's child
    // "MergedMesh" (nullptr when nothing was merged into it; its renderers
    // are on it or, for a wide batch, on its "MergedCell" children).
    hearth::SceneObject* EndBatch();

    hearth::Scene& scene() { return scene_; }

private:
    hearth::Scene& scene_;
    hearth::MeshBatcher batcher_;
};

// Merges the parts made while it lives (see Parts::BeginBatch).
class Batch {
public:
    Batch(Parts& parts, hearth::Transform* root, bool directChildrenOnly = false) : parts_(parts) {
        parts_.BeginBatch(root, directChildrenOnly);
    }
    ~Batch() { parts_.EndBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

private:
    Parts& parts_;
};

// A flat rectangle facing +z with texture coordinates 0..1 across it.
hearth::MeshRef PictureQuad(glm::vec2 size);

// Pictures drawn into textures; 0 without a GL context (headless), when the
// material's colour has to tell the states apart.
unsigned SignOpenTexture();
unsigned SignClosedTexture();
unsigned NameSignTexture();
unsigned MenuTitleTexture();
// The face picture's pixels (RGBA, top row first): text centred on a rounded panel.
std::vector<uint8_t> DrawPanelPicture(int width, int height, glm::vec4 panel, glm::vec4 border, glm::vec4 ink,
                                      const std::string& title, const std::string& subtitle);

// What a machine's working animation uses.
struct MachineParts {
    std::vector<hearth::TweenAnimation*> moving;
    std::vector<hearth::SceneObject*> lights;
};
// Builds machine `equipment` (0 fryer … 5 griller) under root, front toward
// local +z, footprint size (width, height, depth).
MachineParts BuildMachine(Parts& p, hearth::Transform* root, int equipment, glm::vec3 size);
// The small menu entries of one machine, laid out around center on the board
// (local to it), inactive.
std::vector<hearth::SceneObject*> BuildMenuGroup(Parts& p, hearth::Transform* board, int equipment,
                                                 glm::vec3 center);
glm::vec4 MachineColor(int equipment);

// Food, origins at their bottom centre.
hearth::SceneObject* Burger(Parts& p, hearth::Transform* parent, glm::vec3 pos, float scale = 1.0f);
hearth::SceneObject* Fries(Parts& p, hearth::Transform* parent, glm::vec3 pos, float scale = 1.0f);
hearth::SceneObject* Drink(Parts& p, hearth::Transform* parent, glm::vec3 pos, float scale = 1.0f);
hearth::SceneObject* PaperBag(Parts& p, hearth::Transform* parent);
hearth::SceneObject* FoodTray(Parts& p, hearth::Transform* parent);
hearth::SceneObject* CreditCard(Parts& p, hearth::Transform* parent);

// Furniture and street props, origins on the floor.
void Table(Parts& p, hearth::Transform* root, glm::vec3 size);
void Chair(Parts& p, hearth::Transform* root);
void CounterBody(Parts& p, hearth::Transform* root, glm::vec3 size);
void Register(Parts& p, hearth::Transform* root);
void BillingScreen(Parts& p, hearth::Transform* root);
void Desk(Parts& p, hearth::Transform* root, glm::vec3 size);
void Computer(Parts& p, hearth::Transform* root);
void OfficeChair(Parts& p, hearth::Transform* root);
void Cabinet(Parts& p, hearth::Transform* root, glm::vec3 size);
void PrepTable(Parts& p, hearth::Transform* root, glm::vec3 size);
void Fridge(Parts& p, hearth::Transform* root, glm::vec3 size);
void Shelves(Parts& p, hearth::Transform* root, glm::vec3 size);
void SignStand(Parts& p, hearth::Transform* root, glm::vec2 faceSize);
void LampPost(Parts& p, hearth::Transform* root);
void Planter(Parts& p, hearth::Transform* root, glm::vec3 size);
void Bench(Parts& p, hearth::Transform* root);
void Tree(Parts& p, hearth::Transform* root, float scale);
void PottedPlant(Parts& p, hearth::Transform* root);
void WallLamp(Parts& p, hearth::Transform* root);
// About 0.8 x 1.45 x 0.55.
void Jukebox(Parts& p, hearth::Transform* root);
void Car(Parts& p, hearth::Transform* root, glm::vec4 body);
// A door leaf hanging from its hinge, reaching `width` along local +x (or -x when mirrored).
void DoorLeaf(Parts& p, hearth::Transform* hinge, float width, float height, float thickness, bool mirrored);

// Characters.
hearth::CharacterLook PlayerLook();
hearth::CharacterLook ChefLook();
std::vector<hearth::CharacterLook> CustomerLooks();

}  // namespace Hearthline::shopart
