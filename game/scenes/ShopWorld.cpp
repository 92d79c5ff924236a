/*
 * Turns the shop's JSON layout into a 3D scene and returns a ShopWorld full of handles for the
 * wiring that follows. The loader hands the parsed layout to WorldBuilder, which reads it through
 * Node; a bad or absent value is logged and replaced by a fallback, so a damaged layout still
 * gives a shop. While the groups are built, floors and obstacles pile up in one navigation input,
 * and the walkable mesh is made from it at the very end. Later groups use what earlier ones
 * stored, so the build order is fixed. The preview scene builds the same world and then poses
 * figures in it by hand.
 */
#include "game/scenes/ShopWorld.hpp"

#include <array>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorControllers.hpp"
#include "engine/anim/TweenAnimation.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/nav/CharacterController.hpp"
#include "engine/nav/NavMesh.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/platform/Settings.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CharacterRig.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Outlinable.hpp"
#include "engine/render/Skybox.hpp"
#include "engine/render/VirtualCamera.hpp"
#include "game/scenes/ShopWorldArt.hpp"
#include "game/shop/Content.hpp"
#include "game/shop/LayoutCheck.hpp"
#include "game/shop/ProductCatalog.hpp"

namespace Hearthline {

using Json = nlohmann::ordered_json;
using hearth::Rgb;
using hearth::SceneObject;
using hearth::Transform;

namespace {

// Layout problems are reported, but a file missing whole groups should not
// bury the log: after a few lines the rest are only counted.
struct LayoutLog {
    // Counts every report, including those not printed. With 15 problems it ends at 15, the first
    // 12 are logged and suppressed ends at 3.
    int reported = 0;
    int suppressed = 0;
    static constexpr int kLimit = 12;
    void Report(const std::string& line) {
        if (reported++ < kLimit)
            hearth::Log::Warning("Shop layout: {}", line);
        else
            ++suppressed;
    }
};

// One value of the layout with its dotted path, read with fallbacks.
class Node {
public:
    // Keeps raw pointers to the JSON and the log, so both must outlive the node and its children.
    // A null JSON pointer stands for a missing value.
    Node(const Json* json, std::string path, LayoutLog* log) : j_(json), path_(std::move(path)), log_(log) {}

    // A missing key, or a parent that is not an object, gives a node without a value but with its
    // full path. Lookups can therefore be chained through absent groups, and the problem is
    // reported only when a value is read, for example as 'kitchen.fridge.size'. The root's empty
    // path adds no leading dot.
    Node operator[](const std::string& key) const {
        const Json* child = j_ && j_->is_object() && j_->contains(key) ? &(*j_)[key] : nullptr;
        return Node(child, path_.empty() ? key : path_ + "." + key, log_);
    }
    // An explicit JSON null counts as missing.
    bool exists() const { return j_ && !j_->is_null(); }
    const std::string& path() const { return path_; }

    float AsNum(float fallback) const {
        if (exists() && j_->is_number()) return j_->get<float>();
        Problem("a number");
        return fallback;
    }
    // One wrong element discards the whole vector: [1, "a", 3] gives the fallback, never a mix of
    // the two.
    glm::vec3 AsVec3(glm::vec3 fallback) const {
        if (exists() && j_->is_array() && j_->size() == 3 && (*j_)[0].is_number() && (*j_)[1].is_number() &&
            (*j_)[2].is_number())
            return {(*j_)[0].get<float>(), (*j_)[1].get<float>(), (*j_)[2].get<float>()};
        Problem("[x, y, z]");
        return fallback;
    }
    glm::vec2 AsVec2(glm::vec2 fallback) const {
        if (exists() && j_->is_array() && j_->size() == 2 && (*j_)[0].is_number() && (*j_)[1].is_number())
            return {(*j_)[0].get<float>(), (*j_)[1].get<float>()};
        Problem("[a, b]");
        return fallback;
    }
    // "rrggbb" text.
    glm::vec4 AsColor(glm::vec4 fallback) const {
        if (exists() && j_->is_string()) {
            const std::string& s = j_->get_ref<const std::string&>();
            // The digit check comes before stoul, which would otherwise throw on text without
            // digits and accept signs, spaces or a 0x prefix. "ff8000" is read as 0xff8000, while
            // "#ff8000" has seven characters and gives the fallback.
            if (s.size() == 6 && s.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos)
                return Rgb(static_cast<uint32_t>(std::stoul(s, nullptr, 16)));
        }
        Problem("an \"rrggbb\" colour");
        return fallback;
    }
    std::string AsString(const std::string& fallback) const {
        if (exists() && j_->is_string()) return j_->get<std::string>();
        Problem("text");
        return fallback;
    }
    // A missing or wrong value gives an empty list after one report, so callers can loop without a
    // check. An empty array is accepted silently. Items get indexed paths such as
    // 'street.trees[2]'.
    std::vector<Node> Items() const {
        std::vector<Node> out;
        if (!exists() || !j_->is_array()) {
            Problem("a list");
            return out;
        }
        for (size_t i = 0; i < j_->size(); ++i)
            out.emplace_back(&(*j_)[i], path_ + "[" + std::to_string(i) + "]", log_);
        return out;
    }

    float Num(const std::string& key, float fallback) const { return (*this)[key].AsNum(fallback); }
    // For values that may be left out (a yaw of 0): only a wrong kind is reported.
    float OptionalNum(const std::string& key, float fallback) const {
        Node n = (*this)[key];
        return n.exists() ? n.AsNum(fallback) : fallback;
    }
    glm::vec3 Vec3(const std::string& key, glm::vec3 fallback = glm::vec3(0.0f)) const {
        return (*this)[key].AsVec3(fallback);
    }
    glm::vec2 Vec2(const std::string& key, glm::vec2 fallback) const { return (*this)[key].AsVec2(fallback); }
    glm::vec4 Color(const std::string& key, glm::vec4 fallback) const {
        return (*this)[key].AsColor(fallback);
    }
    std::vector<Node> Items(const std::string& key) const { return (*this)[key].Items(); }

private:
    // Words the report in one of two ways: "'counter.body.size' is missing, expected [x, y, z]"
    // when there is no value, or "... is not [x, y, z]" when it has the wrong kind.
    void Problem(const char* expected) const {
        if (log_) log_->Report("'" + path_ + "' is " + (exists() ? "not " : "missing, expected ") + expected);
    }
    const Json* j_;
    std::string path_;
    LayoutLog* log_;
};

// A spot in the shop: a position and a turn in degrees about the vertical axis.
struct Place {
    glm::vec3 pos{0.0f};
    float yaw = 0;
};

// A missing position is reported and becomes the origin; a missing yaw is silently 0.
Place ReadPlace(const Node& n) {
    return {n.Vec3("pos"), n.OptionalNum("yaw", 0.0f)};
}

glm::quat Yaw(float degrees) {
    return hearth::EulerDegrees({0.0f, degrees, 0.0f});
}

// Builds the shop group by group; the layout says where, shopart how it looks.
class WorldBuilder {
public:
    // The root node keeps the addresses of the layout and the log, so both must live until Build
    // returns.
    WorldBuilder(hearth::Scene& scene, const Json& layout, LayoutLog& log)
        : scene_(scene), parts_(scene), root_(&layout, "", &log) {}

    // The order carries dependencies: places_ must exist before any marker is placed, Kitchen sets
    // the group, machine positions and idle spot that MenuBoard and Chef read, Cameras aims at the
    // player, and Walkable needs the obstacles of all the groups before it.
    ShopWorld Build() {
        places_ = Group("Places");
        Environment();
        Street();
        Building();
        Doors();
        Sign();
        Counter();
        Queues();
        Kitchen();
        MenuBoard();
        Chef();
        Dining();
        Office();
        Player();
        Cameras();
        Templates();
        Walkable();
        // The result is moved out, so a builder serves for one Build call.
        return std::move(w_);
    }

private:
    // Groups sit at the origin, so a place's local position is its world position.
    Transform* Group(const std::string& name) { return scene_.CreateObject(name)->transform(); }

    // Floors and paving, which nothing stands under: merged on their own and
    // casting no shadow, which spares the shadow map a pass over their
    // undersides as large as the map itself.
    template <typename Build>
    void Ground(Transform* parent, Build build) {
        Transform* ground = parts_.Empty("Ground", parent, glm::vec3(0.0f), glm::vec3(0.0f))->transform();
        parts_.BeginBatch(ground);
        build(ground);
        // The merged object exists only once the batch has ended, so its flags are set here and
        // not while the pieces are built. EndBatch may give null, and then there is nothing to
        // mark.
        if (SceneObject* merged = parts_.EndBatch()) {
            std::vector<hearth::MeshRenderer*> renderers;
            merged->GetComponentsInChildren(renderers);
            for (auto* r : renderers) {
                r->castShadows = false;
                r->ground = true;
            }
        }
    }

    SceneObject* Object(const std::string& name, Transform* parent, Place p) {
        return parts_.Empty(name, parent, p.pos, {0.0f, p.yaw, 0.0f});
    }

    Transform* PlaceObject(const std::string& name, Place p) { return Object(name, places_, p)->transform(); }

    // A named, tagged trigger volume; the box is in the object's space.
    SceneObject* Trigger(const std::string& name, Transform* parent, const Node& box,
                         glm::vec3 pos = glm::vec3(0.0f)) {
        // The name doubles as the tag, so renaming a volume also changes the tag it is recognised
        // by. A missing box is reported and becomes a unit cube around the object's origin.
        SceneObject* o = parts_.Empty(name, parent, pos);
        o->tag = name;
        auto* c = o->AddComponent<hearth::BoxCollider>();
        c->isTrigger = true;
        c->center = box.Vec3("center");
        c->size = box.Vec3("size", glm::vec3(1.0f));
        return o;
    }

    // Takes the middle of the box, not its foot. The box is only recorded here and takes effect
    // when Walkable builds the mesh.
    void Obstacle(glm::vec3 center, glm::vec3 size, float yaw = 0) {
        nav_.obstacles.push_back({center, size, Yaw(yaw)});
    }
    // Furniture stands on its place: the box rises from it.
    void FloorObstacle(Place p, glm::vec3 size) {
        // Raises the centre by half the height: a place at y 0 with a box 1.0 high gives a centre
        // at y 0.5.
        Obstacle(p.pos + glm::vec3(0, size.y * 0.5f, 0), size, p.yaw);
    }

    void Environment();
    void Street();
    void StreetProps(const Node& street, Transform* g);
    void NameSign(const Node& sign, Transform* g);
    void Building();
    void Walls(const Node& building, Transform* g);
    void FrontGlass(const Node& building, Transform* g);
    void Decor(const Node& building, Transform* g);
    void Doors();
    void Sign();
    void Counter();
    void CounterPassage(const Node& passage, hearth::Transform* g);
    void Queues();
    void Kitchen();
    void MenuBoard();
    void Chef();
    void Dining();
    void Office();
    void Player();
    void Cameras();
    void Templates();
    ShopCustomer Customer(Transform* parent, const std::string& name, const hearth::CharacterLook& look);
    void Walkable();

    hearth::Scene& scene_;
    shopart::Parts parts_;
    Node root_;
    ShopWorld w_;
    // Collects floors and obstacles while the groups are built; Walkable is its single reader.
    hearth::NavBuildInput nav_;
    Transform* places_ = nullptr;
    // Set by Kitchen and used as a parent by MenuBoard and Chef, so it is null until Kitchen has
    // run.
    Transform* kitchen_ = nullptr;
    // The x of each machine built, indexed by equipment number, so MenuBoard can line up its
    // columns.
    std::vector<float> machineX_;
};

// Most fallbacks are the values the new components already hold, so a missing entry keeps the
// engine's own look. The sun's angles and intensity and the sky's tint have fallbacks given here.
void WorldBuilder::Environment() {
    Node light = root_["lighting"];
    Node sun = light["sun"];
    SceneObject* s = scene_.CreateObject("Sun");
    s->transform()->localRotation = hearth::EulerDegrees(sun.Vec3("euler", {50.0f, 30.0f, 0.0f}));
    w_.Sun = s->AddComponent<hearth::Light>();
    w_.Sun->color = sun.Color("color", w_.Sun->color);
    w_.Sun->intensity = sun.Num("intensity", 1.0f);

    Node sky = light["sky"];
    SceneObject* k = scene_.CreateObject("Sky");
    w_.Sky = k->AddComponent<hearth::Skybox>();
    hearth::SkyMaterial& m = w_.Sky->material;
    m.SetColor("_Tint", sky.Color("tint", glm::vec4(1.0f)));
    m.SetColor("_TopColor", sky.Color("top", m.GetColor("_TopColor")));
    m.SetColor("_HorizonColor", sky.Color("horizon", m.GetColor("_HorizonColor")));
    m.SetColor("_GroundColor", sky.Color("ground", m.GetColor("_GroundColor")));
    w_.Sky->ambientIntensity = sky.Num("ambient", w_.Sky->ambientIntensity);
}

void WorldBuilder::Street() {
    Node st = root_["street"];
    Transform* g = Group("Street");
    Ground(g, [&](Transform* ground) {
        Node pav = st["pavement"];
        glm::vec3 pc = pav.Vec3("pos"), ps = pav.Vec3("size");
        parts_.Box("Pavement", ground, pc, ps, Rgb(0xb0a696));
        // The pavement and the building's floor slab are the two floors handed to the mesh. Road
        // and grass are drawn but never listed as floors.
        nav_.floors.push_back({pc, ps});
        // Paving joints, so the walkway reads as stone and not as a plain strip.
        for (float x = pc.x - ps.x * 0.5f + 1.5f; x < pc.x + ps.x * 0.5f; x += 1.5f)
            parts_.Box("PavingJoint", ground, {x, pc.y + ps.y * 0.5f + 0.002f, pc.z}, {0.04f, 0.004f, ps.z},
                       Rgb(0x958b7b));
        Node road = st["road"];
        glm::vec3 rc = road.Vec3("pos"), rs = road.Vec3("size");
        parts_.Box("Road", ground, rc, rs, Rgb(0x5b5e66));
        // Marks are 1.6 long and start every 3.0, leaving gaps of 1.4. On a road 12 long centred
        // on x 0 they are centred at -5, -2, 1 and 4. Each is 0.006 high and raised by 0.003, so
        // it rests on the road instead of sharing its surface, which would flicker.
        for (float x = rc.x - rs.x * 0.5f + 1.0f; x < rc.x + rs.x * 0.5f; x += 3.0f)
            parts_.Box("LaneMark", ground, {x, rc.y + rs.y * 0.5f + 0.003f, rc.z}, {1.6f, 0.006f, 0.16f},
                       Rgb(0xf3eedc));
        // The number of stripes is fixed and does not follow the road's width. Their centres lie
        // 0.8, 2.0 and so on up to 6.8 from the near edge, so the last one ends at 7.1, and a
        // narrower road would leave it hanging over.
        for (int i = 0; i < 6; ++i)
            parts_.Box("Crossing", ground,
                       {-0.0f, rc.y + rs.y * 0.5f + 0.003f,
                        rc.z - rs.z * 0.5f + 0.8f + 1.2f * static_cast<float>(i)},
                       {2.6f, 0.006f, 0.6f}, Rgb(0xf3eedc));
        Node grass = st["grass"];
        parts_.Box("Grass", ground, grass.Vec3("pos"), grass.Vec3("size"), Rgb(0x78b455));
    });
    // Opened after Ground has closed its own batch, so the paving stays separate. It remains open
    // until the function returns and so also spans the props built by StreetProps.
    shopart::Batch batch(parts_, g);
    Node curb = st["curb"];
    parts_.Box("Curb", g, curb.Vec3("pos"), curb.Vec3("size"), Rgb(0xa39a8c));

    int i = 0;
    for (const Node& sp : st.Items("spawnPoints"))
        w_.spawnPoints.push_back(PlaceObject("SpawnPoint" + std::to_string(i++), ReadPlace(sp)));
    // This is logged but does not stop the build; the world is returned with whatever spawn points
    // were found.
    if (w_.spawnPoints.size() < 2)
        hearth::Log::Error("Shop layout: customers need at least two spawn points, found {}",
                           w_.spawnPoints.size());
    StreetProps(st, g);
}

// Stationary props are drawn and then recorded as obstacles from the same place, so moving one in
// the layout moves both.
void WorldBuilder::StreetProps(const Node& st, Transform* g) {
    for (const Node& n : st.Items("lampPosts")) {
        glm::vec3 at = n.AsVec3(glm::vec3(0.0f));
        shopart::LampPost(parts_, parts_.Empty("LampPost", g, at)->transform());
        FloorObstacle({at, 0}, {0.3f, 1.0f, 0.3f});
    }
    for (const Node& n : st.Items("planters")) {
        Place p = ReadPlace(n);
        glm::vec3 size = n.Vec3("size", {1.0f, 0.5f, 0.5f});
        shopart::Planter(parts_, Object("Planter", g, p)->transform(), size);
        FloorObstacle(p, size);
    }
    for (const Node& n : st.Items("benches")) {
        Place p = ReadPlace(n);
        shopart::Bench(parts_, Object("Bench", g, p)->transform());
        FloorObstacle(p, {1.7f, 0.9f, 0.6f});
    }
    int k = 0;
    for (const Node& n : st.Items("trees")) {
        glm::vec3 at = n.AsVec3(glm::vec3(0.0f));
        // Trees alternate between 1.0 and 1.25, starting with 1.0. The obstacle below is the same
        // for both, since it stands for the trunk and not the crown.
        shopart::Tree(parts_, parts_.Empty("Tree", g, at)->transform(), k++ % 2 ? 1.25f : 1.0f);
        FloorObstacle({at, 0}, {0.5f, 1.0f, 0.5f});
    }
    // Cars record no obstacle, so one placed on the pavement would not be walked around.
    for (const Node& n : st.Items("cars")) {
        Place p = ReadPlace(n);
        shopart::Car(parts_, Object("Car", g, p)->transform(), n.Color("color", Rgb(0xe8574a)));
    }
    NameSign(st["nameSign"], g);
}

// A diner's pylon sign by the road: seen from the street, never in front of the shop.
void WorldBuilder::NameSign(const Node& sign, Transform* g) {
    Place p = ReadPlace(sign);
    glm::vec3 size = sign.Vec3("size", {3.6f, 0.95f, 0.14f});
    float height = sign.Num("height", 3.4f);
    Transform* t = Object("NameSign", g, p)->transform();
    // The poles stand 32% of the width to either side: for a sign 3.6 wide, at x -1.152 and 1.152.
    for (float x : {-size.x * 0.32f, size.x * 0.32f})
        parts_.Cylinder("Pole", t, {x, height * 0.5f, 0}, 0.07f, height, Rgb(0x2f5d62));
    parts_.Rounded("Frame", t, {0, height, 0}, size + glm::vec3(0.14f, 0.14f, 0.0f), 0.05f, Rgb(0x2f5d62));
    unsigned tex = shopart::NameSignTexture();
    // A texture of 0 means there is no picture. With one, the white base leaves its colours
    // unchanged; without one, the face is a plain coloured board. The shop sign and the menu title
    // use the same fallback.
    hearth::Material m(tex ? glm::vec4(1.0f) : Rgb(0xc8402f));
    m.texture = tex;
    m.emissionColor = {1.0f, 0.9f, 0.75f};
    m.emissionStrength = 0.12f;
    parts_.Mesh("Face", t, shopart::PictureQuad({size.x, size.y}), m, {0, height, size.z * 0.5f + 0.005f});
    // The box only has to cover the poles, as the board hangs overhead. At a width of 3.6 it is
    // 2.7 wide, enough for poles that reach 1.222 from the middle.
    FloorObstacle(p, {size.x * 0.75f, 1.0f, 0.3f});
}

void WorldBuilder::Building() {
    Node b = root_["building"];
    Transform* g = Group("Building");
    Ground(g, [&](Transform* ground) {
        Node floor = b["floor"];
        glm::vec3 fc = floor.Vec3("pos"), fs = floor.Vec3("size");
        // Without a tile count there is about one tile per unit of floor. The count is cut to
        // whole numbers, so a side of 7.5 gets 7 slightly larger tiles.
        glm::vec2 tiles = floor.Vec2("tiles", {fs.x, fs.z});
        parts_.Box("FloorSlab", ground, fc, fs, Rgb(0xb78d66));
        parts_.Mesh("FloorTiles", ground,
                    hearth::Meshes::Share(hearth::Meshes::CheckerPlane(
                        {fs.x, fs.z}, glm::ivec2(tiles), {0.96f, 0.9f, 0.79f}, {0.82f, 0.49f, 0.37f})),
                    hearth::Material(), fc + glm::vec3(0, fs.y * 0.5f + 0.001f, 0));
        nav_.floors.push_back({fc, fs});

        Node kf = b["kitchenFloor"];
        glm::vec3 ks = kf.Vec3("size", {1, 0, 1});
        // The height comes straight from the layout, with no lift added as for the main tiles, so
        // the layout must place this plane above them or they will cover it.
        parts_.Mesh("KitchenTiles", ground,
                    hearth::Meshes::Share(
                        hearth::Meshes::CheckerPlane({ks.x, ks.z}, glm::ivec2(kf.Vec2("tiles", {ks.x, ks.z})),
                                                     {0.93f, 0.95f, 0.95f}, {0.66f, 0.74f, 0.77f})),
                    hearth::Material(), kf.Vec3("pos"));
    });
    shopart::Batch batch(parts_, g);
    Node rug = b["officeRug"];
    glm::vec3 rp = rug.Vec3("pos"), rs = rug.Vec3("size");
    // The inner rug is 0.3 smaller on both axes and 0.002 higher, which leaves a border 0.15 wide
    // and keeps the two top faces apart.
    parts_.Rounded("OfficeRug", g, rp, rs, 0.004f, Rgb(0x6f8fb0));
    parts_.Rounded("OfficeRugInner", g, rp + glm::vec3(0, 0.002f, 0), rs - glm::vec3(0.3f, 0.0f, 0.3f),
                   0.004f, Rgb(0x8fb0cc));
    Walls(b, g);
    FrontGlass(b, g);
    Decor(b, g);
}

void WorldBuilder::Walls(const Node& b, Transform* g) {
    for (const Node& wall : b.Items("walls")) {
        std::string name = wall["name"].AsString("Wall");
        glm::vec3 c = wall.Vec3("pos"), s = wall.Vec3("size", glm::vec3(1.0f));
        // The name decides the kind: a wall whose name begins with FrontSill becomes a low sill,
        // and FrontGlass puts panes on the walls with that same prefix. Renaming one in the layout
        // gives it wainscot and takes its glass away.
        bool sill = name.rfind("FrontSill", 0) == 0;
        parts_.Box(name, g, c, s, sill ? Rgb(0xb5553a) : Rgb(0xf3dcb2));
        // Trim is measured from the wall's foot. A wall centred at y 1.5 and 3 high has its foot
        // at 0, so the wainscot covers 0 to 1, the rail 1.0 to 1.06 and the top strip 3.0 to 3.06.
        // Multiplying the size by (1, 0, 1) drops the wall's height, and the added vector then
        // supplies the strip's own height and a small overhang.
        float bottom = c.y - s.y * 0.5f;
        if (sill) {
            parts_.Box(name + "Cap", g, {c.x, bottom + s.y + 0.025f, c.z}, {s.x, 0.05f, s.z + 0.08f},
                       Rgb(0xc98f5a));
        } else {
            // Wainscot and a picture rail: the warm wood band of a diner.
            parts_.Box(name + "Wainscot", g, {c.x, bottom + 0.5f, c.z},
                       s * glm::vec3(1.0f, 0.0f, 1.0f) + glm::vec3(0.04f, 1.0f, 0.04f), Rgb(0xa8683f));
            parts_.Box(name + "Rail", g, {c.x, bottom + 1.03f, c.z},
                       s * glm::vec3(1.0f, 0.0f, 1.0f) + glm::vec3(0.07f, 0.06f, 0.07f), Rgb(0x7a4a2c));
            parts_.Box(name + "Top", g, {c.x, bottom + s.y + 0.03f, c.z},
                       s * glm::vec3(1.0f, 0.0f, 1.0f) + glm::vec3(0.06f, 0.06f, 0.06f), Rgb(0xd5503f));
        }
        // Recorded without a turn, because walls are boxes along the axes; a yaw given to a wall
        // in the layout would have no effect.
        Obstacle(c, s);
    }
    for (const Node& part : b.Items("partitions")) {
        std::string name = part["name"].AsString("Partition");
        glm::vec3 c = part.Vec3("pos"), s = part.Vec3("size", glm::vec3(1.0f));
        parts_.Box(name, g, c, s, Rgb(0xa8683f));
        parts_.Box(name + "Cap", g, {c.x, c.y + s.y * 0.5f + 0.03f, c.z}, {s.x + 0.06f, 0.06f, s.z + 0.1f},
                   Rgb(0xd9a066));
        // Hedge balls start 0.5 from the left end and stop short of the last 0.2. A partition 4
        // long centred on 0 gets four, at -1.5, -0.5, 0.5 and 1.5.
        for (float x = c.x - s.x * 0.5f + 0.5f; x < c.x + s.x * 0.5f - 0.2f; x += 1.0f)
            parts_.Sphere("Hedge", g, {x, c.y + s.y * 0.5f + 0.18f, c.z}, 0.22f,
                          x > 0 ? Rgb(0x6cbf5a) : Rgb(0x5aa84c));
        Obstacle(c, s);
    }
}

void WorldBuilder::FrontGlass(const Node& b, Transform* g) {
    Node fg = b["frontGlass"];
    // The top is a height in the world, not the height of a pane. With a sill top at 0.9 and a top
    // of 2.5, the glass is 1.6 high and centred at 1.7.
    float top = fg.Num("height", 2.5f), header = fg.Num("headerHeight", 0.25f),
          spacing = fg.Num("mullionSpacing", 2.2f);
    glm::vec4 frame = Rgb(0x2f5d62);
    // These gather the outer ends of all the sills so that one header can span them, including the
    // gap at the doors. Since both start at 0, the header always reaches x 0. The last sill's z is
    // used for it, so the sills must stand in one line.
    float minX = 0, maxX = 0, z = 0;
    for (const Node& wall : b.Items("walls")) {
        if (wall["name"].AsString("").rfind("FrontSill", 0) != 0) continue;
        glm::vec3 c = wall.Vec3("pos"), s = wall.Vec3("size", glm::vec3(1.0f));
        float sillTop = c.y + s.y * 0.5f, x0 = c.x - s.x * 0.5f, x1 = c.x + s.x * 0.5f;
        minX = std::min(minX, x0);
        maxX = std::max(maxX, x1);
        z = c.z;
        parts_.Box("Glass", g, {c.x, (sillTop + top) * 0.5f, c.z}, {s.x, top - sillTop, 0.04f},
                   Rgb(0xbfe3f2, 0.22f));
        // The layout's spacing is rounded to whole panes: 7.5 / 2.2 is about 3.4, so 3 panes and 4
        // mullions, 2.5 apart. Keeping at least one pane avoids a division by zero for a very
        // short sill.
        int panes = std::max(1, static_cast<int>(std::round(s.x / spacing)));
        for (int i = 0; i <= panes; ++i) {
            float x = x0 + s.x * static_cast<float>(i) / static_cast<float>(panes);
            parts_.Box("Mullion", g, {x, (sillTop + top) * 0.5f, c.z}, {0.1f, top - sillTop, 0.12f}, frame);
        }
    }
    parts_.Box("Header", g, {(minX + maxX) * 0.5f, top + header * 0.5f, z}, {maxX - minX, header, 0.22f},
               frame);
}

void WorldBuilder::Decor(const Node& b, Transform* g) {
    for (const Node& n : b.Items("wallLamps")) {
        glm::vec3 at = n.AsVec3(glm::vec3(0.0f));
        // Lamps face away from the wall they hang on.
        float yaw = at.x < -9.0f ? 90.0f : at.x > 9.0f ? -90.0f : 180.0f;
        // The choice of yaw above rests on the fixed limits -9 and 9: a lamp at x -9.5 turns 90
        // degrees, one at 9.5 turns -90, and any between them faces -z. If the side walls move in
        // the layout, these limits have to follow.
        shopart::WallLamp(parts_, parts_.Empty("WallLamp", g, at, {0, yaw, 0})->transform());
    }
    Node jb = b["jukebox"];
    Place jp = ReadPlace(jb);
    shopart::Jukebox(parts_, Object("Jukebox", g, jp)->transform());
    FloorObstacle(jp, {0.8f, 1.45f, 0.55f});
    for (const Node& n : b.Items("plants")) {
        glm::vec3 at = n.AsVec3(glm::vec3(0.0f));
        shopart::PottedPlant(parts_, parts_.Empty("PottedPlant", g, at)->transform());
        FloorObstacle({at, 0}, {0.5f, 1.0f, 0.5f});
    }
}

void WorldBuilder::Doors() {
    Node d = root_["doors"];
    Node dw = d["doorway"];
    Transform* g = Group("Entrance");
    glm::vec3 at = dw.Vec3("pos");
    float width = dw.Num("width", 2.6f), height = dw.Num("height", 2.3f),
          thick = dw.Num("leafThickness", 0.06f);
    float half = width * 0.5f;
    // Each leaf's object sits at its outer edge, so turning the object swings the door like a
    // hinge. For a width of 2.6 the left hinge is at -1.28 and the leaf 1.27 wide, which ends 0.01
    // short of the middle; the right leaf mirrors it.
    w_.DoorLeft = parts_.Empty("DoorLeft", g, at + glm::vec3(-half + 0.02f, 0, 0));
    shopart::DoorLeaf(parts_, w_.DoorLeft->transform(), half - 0.03f, height, thick, false);
    w_.DoorRight = parts_.Empty("DoorRight", g, at + glm::vec3(half - 0.02f, 0, 0));
    shopart::DoorLeaf(parts_, w_.DoorRight->transform(), half - 0.03f, height, thick, true);
    // The mat's top is at 0.012 and its larger border's at 0.008, so the border shows only around
    // the edge.
    parts_.Box("Doormat", g, at + glm::vec3(0, 0.006f, 0.9f), {width * 0.7f, 0.012f, 0.9f}, Rgb(0x8a3b2f));
    parts_.Box("DoormatBorder", g, at + glm::vec3(0, 0.004f, 0.9f), {width * 0.7f + 0.1f, 0.008f, 1.0f},
               Rgb(0x4a2a22));

    w_.Doorway = parts_.Empty("Doorway", g, at);
    w_.DoorwayTrigger = w_.Doorway->AddComponent<hearth::BoxCollider>();
    w_.DoorwayTrigger->isTrigger = true;
    w_.DoorwayTrigger->center = d["trigger"].Vec3("center", {0, 1, 0});
    w_.DoorwayTrigger->size = d["trigger"].Vec3("size", {width, 2.0f, 3.0f});

    // The solid box has its own object, apart from the doorway's trigger, so the way can be opened
    // by disabling this collider alone, as StagePreview does.
    SceneObject* blocker = parts_.Empty("DoorBlocker", g, at);
    w_.boxCol = blocker->AddComponent<hearth::BoxCollider>();
    w_.boxCol->center = d["blocker"].Vec3("center", {0, 1, 0});
    w_.boxCol->size = d["blocker"].Vec3("size", {width, height, 0.2f});
}

void WorldBuilder::Sign() {
    Node s = root_["sign"];
    Place p{s.Vec3("pos"), s.Num("yaw", 180.0f)};
    glm::vec2 face = s.Vec2("faceSize", {1.1f, 0.72f});
    w_.SignBoard = Object("SignBoard", Group("SignArea"), p);
    Transform* t = w_.SignBoard->transform();
    shopart::SignStand(parts_, t, face);

    unsigned open = shopart::SignOpenTexture(), closed = shopart::SignClosedTexture();
    w_.SignOpen = hearth::Material(open ? glm::vec4(1.0f) : Rgb(0x3fbf6a));
    w_.SignOpen.texture = open;
    w_.SignClose = hearth::Material(closed ? glm::vec4(1.0f) : Rgb(0xd84a3c));
    w_.SignClose.texture = closed;
    // The sign starts with its closed face.
    SceneObject* faceObj =
        parts_.Mesh("SignFace", t, shopart::PictureQuad(face), w_.SignClose, {0, 1.05f, 0.018f});
    // Points into the renderer's own material, not at SignOpen or SignClose, and is valid only
    // while the face object exists.
    w_.BoardMat = &faceObj->GetComponent<hearth::MeshRenderer>()->material;

    w_.SignBoardOutline = w_.SignBoard->AddComponent<hearth::Outlinable>();
    w_.SignBoardOutline->SetEnabled(false);
    // The volume is a child of the sign, so its box turns with the sign: at a yaw of 180, a centre
    // with positive z lies towards the world's -z.
    w_.OfficeDoors = Trigger("OfficeDoors", t, s["trigger"]);
    w_.TriggerCol = w_.OfficeDoors->GetComponent<hearth::BoxCollider>();
    FloorObstacle(p, {face.x + 0.3f, 1.5f, 0.5f});
}

void WorldBuilder::Counter() {
    Node c = root_["counter"];
    Transform* g = Group("CounterArea");
    Node body = c["body"];
    Place bp = ReadPlace(body);
    glm::vec3 size = body.Vec3("size", {4.0f, 1.0f, 0.9f});
    w_.Counter = Object("Counter", g, bp);
    shopart::Batch batch(parts_, w_.Counter->transform());
    shopart::CounterBody(parts_, w_.Counter->transform(), size);
    FloorObstacle(bp, size);
    w_.CheckoutOutline = w_.Counter->AddComponent<hearth::Outlinable>();
    w_.CheckoutOutline->SetEnabled(false);
    Transform* top = w_.Counter->transform();
    // Items on the counter are placed from its size, so they follow a change in the layout. On a
    // counter 4.0 wide the jar stands at x 1.65, and half its height of 0.16 is added to the
    // counter's height so that it rests on the top.
    parts_.Cylinder("TipJar", top, {size.x * 0.5f - 0.35f, size.y + 0.08f, -0.15f}, 0.06f, 0.16f,
                    Rgb(0xbfe3f2, 0.5f));
    parts_.Box("NapkinBox", top, {-size.x * 0.5f + 1.2f, size.y + 0.05f, -0.2f}, {0.14f, 0.1f, 0.1f},
               Rgb(0xf2f2f2));
    parts_.Rounded("MenuStand", top, {-0.3f, size.y + 0.12f, -0.25f}, {0.22f, 0.24f, 0.02f}, 0.01f,
                   Rgb(0xf7ead2), {-12, 0, 0});

    w_.Register = Object("Register", g, ReadPlace(c["register"]));
    shopart::Register(parts_, w_.Register->transform());
    w_.FakeBillingScreen = Object("FakeBillingScreen", g, ReadPlace(c["billingScreen"]));
    shopart::BillingScreen(parts_, w_.FakeBillingScreen->transform());

    w_.playerStandPos = PlaceObject("PlayerStandPosition", ReadPlace(c["playerStand"]));
    w_.CreditCardPos1 = PlaceObject("CreditCardPos1", ReadPlace(c["creditCard1"]));
    w_.CreditCardPos2 = PlaceObject("CreditCardPos2", ReadPlace(c["creditCard2"]));
    w_.ShopingBagPos = PlaceObject("ShopingBagPos", ReadPlace(c["bagPlace"]));
    w_.deliveryPosition = PlaceObject("ChefDeliveryPosition", ReadPlace(c["chefDelivery"]));
    // The parent group sits at the origin, so this box is given in world coordinates, unlike the
    // sign's. The Kitchen and PC volumes work the same way.
    w_.CashCounter = Trigger("CashCounter", g, c["trigger"]);
    CounterPassage(c["passage"], g);
}

// The way behind the counter is marked on the floor, so a newcomer sees where to walk through.
void WorldBuilder::CounterPassage(const Node& passage, Transform* g) {
    // The passage is optional, so a layout without one is not reported.
    if (!passage.exists()) return;
    const glm::vec3 at = passage.Vec3("pos"), size = passage.Vec3("size", {2.0f, 0.0f, 1.6f});
    shopart::Batch marks(parts_, g, true);
    // The three layers are stacked so that no two tops coincide: the border ends at 0.012, the
    // plate at 0.017 and the arrows at 0.026. The plate is 0.14 smaller, leaving 0.07 of border on
    // each side.
    parts_.Rounded("PassageBorder", g, at + glm::vec3(0, 0.006f, 0), {size.x, 0.012f, size.z}, 0.05f,
                   Rgb(0xf2c14e));
    parts_.Rounded("Passage", g, at + glm::vec3(0, 0.01f, 0), {size.x - 0.14f, 0.014f, size.z - 0.14f}, 0.04f,
                   Rgb(0x3a8f87));
    // Two chevrons pointing behind the counter.
    for (float dz : {-0.3f, 0.25f})
        for (float side : {-1.0f, 1.0f})
            parts_.Box("PassageArrow", g, at + glm::vec3(side * 0.2f, 0.02f, dz), {0.56f, 0.012f, 0.12f},
                       Rgb(0xfff3d6), {0.0f, side * 35.0f, 0.0f});
}

// The order in the layout is the order of the line: entry 0 is the head of the queue, where the
// preview puts its paying customer.
void WorldBuilder::Queues() {
    Node q = root_["queues"];
    int i = 0;
    for (const Node& n : q.Items("checkout"))
        w_.queuePositions.push_back(PlaceObject("CheckoutQueue" + std::to_string(i++), ReadPlace(n)));
    i = 0;
    for (const Node& n : q.Items("second"))
        w_.secondQueuePositions.push_back(PlaceObject("SecondQueue" + std::to_string(i++), ReadPlace(n)));
    // The spawner needs a place per customer it allows in each queue.
    if (w_.queuePositions.size() < 8 || w_.secondQueuePositions.size() < 8)
        hearth::Log::Warning(
            "Shop layout: {} checkout and {} second-queue places; the shop expects at least 8 of each",
            w_.queuePositions.size(), w_.secondQueuePositions.size());
}

// Fills KitchenEquips, machines, MachinePositions and machineX_ in step, one entry per machine
// built, so the same equipment number indexes all four. Anything that skips an entry in one must
// skip it in the others.
void WorldBuilder::Kitchen() {
    Node k = root_["kitchen"];
    kitchen_ = Group("KitchenArea");
    std::vector<Node> machines = k.Items("machines");
    const size_t machineCount = ProductCatalog::kMachineCount;
    // A wrong count is logged and the build continues: surplus entries are ignored, and missing
    // ones simply leave fewer machines.
    if (machines.size() != machineCount)
        hearth::Log::Error("Shop layout: the kitchen lists {} machines, the shop has {}", machines.size(),
                           machineCount);
    for (size_t i = 0; i < machines.size() && i < machineCount; ++i) {
        const Node& n = machines[i];
        const std::string name = ProductCatalog::Get().MachineName(int(i));
        // The kind is only a check on the order and never selects what is built. If it is missing,
        // the fallback equals the expected name, so the second warning does not appear as well.
        std::string kind = n["kind"].AsString(name);
        if (kind != name)
            hearth::Log::Warning(
                "Shop layout: machine {} is '{}'; machines go in equipment order, so it is built as {}", i,
                kind, name);
        Place p = ReadPlace(n);
        glm::vec3 size = n.Vec3("size", {1.2f, 1.0f, 0.9f});
        ShopMachine m;
        m.root = Object(name, kitchen_, p);
        m.animator = m.root->AddComponent<hearth::Animator>();
        m.animator->controller = hearth::AnimatorControllers::Machine();
        shopart::MachineParts art =
            shopart::BuildMachine(parts_, m.root->transform(), static_cast<int>(i), size);
        // The moving parts and lights are handed over by move, so art must not be used for them
        // after this.
        m.AnimObjects = std::move(art.moving);
        m.Lights = std::move(art.lights);
        FloorObstacle(p, size);
        w_.KitchenEquips.push_back(m.root);
        w_.machines.push_back(std::move(m));
        w_.MachinePositions.push_back(PlaceObject("ChefSpot" + name, ReadPlace(n["chefSpot"])));
        machineX_.push_back(p.pos.x);
    }
    {
        // Marked floor plates show where machines go while their licences are still to buy.
        shopart::Batch batch(parts_, kitchen_, true);
        // KitchenEquips is never longer than the list read above, so machines[i] exists for each
        // entry. The plates are children of the kitchen and not of the machine, so they stay
        // visible while the machine is hidden.
        for (size_t i = 0; i < w_.KitchenEquips.size(); ++i) {
            Transform* m = w_.KitchenEquips[i]->transform();
            glm::vec3 size = machines[i].Vec3("size", {1.2f, 1.0f, 0.9f});
            glm::vec3 euler(0, m->localEulerAngles().y, 0);
            parts_.Rounded("MachineSlotBorder", kitchen_, m->localPosition + glm::vec3(0, 0.008f, 0),
                           {size.x + 0.3f, 0.016f, size.z + 0.3f}, 0.006f, Rgb(0xf2c14e), euler);
            // The grey plate ends at 0.022 and its border at 0.016; being 0.16 smaller, it leaves
            // a strip of 0.08 all round.
            parts_.Rounded("MachineSlot", kitchen_, m->localPosition + glm::vec3(0, 0.012f, 0),
                           {size.x + 0.14f, 0.02f, size.z + 0.14f}, 0.008f, Rgb(0x8e989f), euler);
        }
    }
    w_.ChefIdlePos = PlaceObject("ChefIdlePosition", ReadPlace(k["chefIdle"]));

    Node prep = k["prepTable"];
    glm::vec3 ps = prep.Vec3("size", {2.0f, 0.9f, 0.8f});
    shopart::PrepTable(parts_, Object("PrepTable", kitchen_, ReadPlace(prep))->transform(), ps);
    FloorObstacle(ReadPlace(prep), ps);
    Node fridge = k["fridge"];
    glm::vec3 fs = fridge.Vec3("size", {1.2f, 2.0f, 0.8f});
    shopart::Fridge(parts_, Object("Fridge", kitchen_, ReadPlace(fridge))->transform(), fs);
    FloorObstacle(ReadPlace(fridge), fs);
    Node shelves = k["shelves"];
    glm::vec3 ss = shelves.Vec3("size", {2.0f, 1.8f, 0.45f});
    shopart::Shelves(parts_, Object("Shelves", kitchen_, ReadPlace(shelves))->transform(), ss);
    FloorObstacle(ReadPlace(shelves), ss);

    w_.Kitchen = Trigger("Kitchen", kitchen_, k["trigger"]);
}

void WorldBuilder::MenuBoard() {
    Node mb = root_["kitchen"]["menuBoard"];
    glm::vec3 c = mb.Vec3("pos"), s = mb.Vec3("size", {8.0f, 1.0f, 0.06f});
    // The board faces the room (-z); its local x therefore runs the other way.
    w_.MenuBoard = parts_.Empty("MenuBoard", kitchen_, c, {0, 180, 0});
    Transform* t = w_.MenuBoard->transform();
    // Each machine's column sits above the machine.
    auto column = [&](int e) {
        // A machine that was not built has no x, so its column falls back to an even share of the
        // board. On a board 8 wide centred on 0, column 0 lands at -3.33 and the next one 1.33
        // further on.
        float x = e < static_cast<int>(machineX_.size())
                      ? machineX_[static_cast<size_t>(e)]
                      : c.x - s.x * 0.5f + s.x * (static_cast<float>(e) + 0.5f) / 6.0f;
        // Subtracting from the board's centre converts world x to the turned board's local x: with
        // the board at x 1, a machine at x 3 gives -2.
        return glm::vec3(c.x - x, -0.02f, s.z * 0.5f + 0.02f);
    };
    {
        // Only the board itself merges: the entries are shown one by one.
        shopart::Batch batch(parts_, t, true);
        parts_.Rounded("BoardFrame", t, {0, 0, -0.01f}, s + glm::vec3(0.14f, 0.14f, 0.0f), 0.03f,
                       Rgb(0xa8683f));
        parts_.Box("Chalkboard", t, {0, 0, 0.01f}, {s.x, s.y, s.z}, Rgb(0x2f4a3c));
        for (int e = 0; e < 6; ++e)
            parts_.Box("ColumnHeader", t, column(e) + glm::vec3(0, s.y * 0.5f - 0.03f, 0),
                       {1.5f, 0.04f, 0.01f}, shopart::MachineColor(e));
    }
    unsigned tex = shopart::MenuTitleTexture();
    // Without a title picture the plate takes the chalkboard's colour and reads as an empty part
    // of the board.
    hearth::Material title(tex ? glm::vec4(1.0f) : Rgb(0x2f4a3c));
    title.texture = tex;
    SceneObject* plate = parts_.Empty("MenuTitle", t, {0, s.y * 0.5f + 0.2f, 0});
    parts_.Rounded("TitleFrame", plate->transform(), {0, 0, -0.01f}, {1.02f, 0.3f, 0.04f}, 0.02f,
                   Rgb(0xa8683f));
    parts_.Mesh("TitleFace", plate->transform(), shopart::PictureQuad({0.9f, 0.25f}), title, {0, 0, 0.012f});

    // The position in this array is the equipment number used for the columns and the menu groups,
    // so the order must match the machines'. The pointers let the loop below write straight into
    // the world's lists.
    std::vector<hearth::SceneObject*>* groups[] = {&w_.FryerItems, &w_.SoftDrinksItems,    &w_.StoveItems,
                                                   &w_.OvenItems,  &w_.iceCreamShakeItems, &w_.GrillerItems};
    for (int e = 0; e < 6; ++e) *groups[e] = shopart::BuildMenuGroup(parts_, t, e, column(e));
}

void WorldBuilder::Chef() {
    // Local values can stand in for world ones here, because both the Places group and the kitchen
    // group sit at the origin.
    Place idle{w_.ChefIdlePos->localPosition, w_.ChefIdlePos->localEulerAngles().y};
    w_.Chef = Object("Chef", kitchen_, idle);
    w_.chefAnimator = w_.Chef->AddComponent<hearth::Animator>();
    w_.chefAnimator->controller = hearth::AnimatorControllers::Chef();
    // The look and the animator are assigned before Build, and the hand is asked for only
    // afterwards. The customers' and the player's rigs keep the same order.
    auto* rig = w_.Chef->AddComponent<hearth::CharacterRig>();
    rig->look = shopart::ChefLook();
    rig->animator = w_.chefAnimator;
    rig->Build();
    w_.chefAgent = w_.Chef->AddComponent<hearth::NavMeshAgent>();
    w_.chefAgent->speed = 2.4f;
    w_.chefAgent->stoppingDistance = 0.1f;
    w_.HandTransform = parts_.Empty("ChefHandHolder", rig->rightHand(), {0, -0.33f, 0.03f})->transform();
    // The tray hangs from the body and not from a hand, so it does not swing with the arms. Its
    // height scales with the figure's.
    w_.TrayHolder =
        parts_.Empty("ChefTrayHolder", w_.Chef->transform(), {0, 1.0f * rig->look.height, 0.4f})->transform();
}

void WorldBuilder::Dining() {
    Transform* g = Group("DiningArea");
    shopart::Batch batch(parts_, g);
    // The chair counter runs on across tables, so a seat's number is its index in both
    // SittingPositions and TrayPositions. After a first table with four chairs, the second table
    // begins at 4.
    int t = 0, chair = 0;
    for (const Node& table : root_.Items("tables")) {
        Place p = ReadPlace(table);
        glm::vec3 size = table.Vec3("size", {0.8f, 0.76f, 0.8f});
        shopart::Table(parts_, Object("Table" + std::to_string(t++), g, p)->transform(), size);
        // The table is an obstacle but its chairs are not, so the mesh is not cut out around the
        // chairs themselves.
        FloorObstacle(p, size);
        for (const Node& c : table.Items("chairs")) {
            Place seat{c.Vec3("seat"), c.Num("yaw", 0.0f)};
            std::string n = std::to_string(chair++);
            w_.SittingPositions.push_back(PlaceObject("SittingPosition" + n, seat));
            w_.TrayPositions.push_back(PlaceObject("TrayPosition" + n, {c.Vec3("tray"), seat.yaw}));
            // A seated figure's hips sit a little behind its feet, so the chair does too.
            glm::vec3 back = Yaw(seat.yaw) * glm::vec3(0, 0, -0.12f);
            // The seat's height is dropped, since the marker gives the sitting position while the
            // chair stands on the floor at y 0.
            shopart::Chair(parts_,
                           Object("Chair" + n, g, {glm::vec3(seat.pos.x, 0.0f, seat.pos.z) + back, seat.yaw})
                               ->transform());
        }
    }
}

void WorldBuilder::Office() {
    Node o = root_["office"];
    Transform* g = Group("OfficeArea");
    Node desk = o["desk"];
    Place dp = ReadPlace(desk);
    glm::vec3 ds = desk.Vec3("size", {1.6f, 0.78f, 0.8f});
    SceneObject* deskObj = Object("Desk", g, dp);
    shopart::Desk(parts_, deskObj->transform(), ds);
    // The desk and the cabinet are recorded as obstacles; the chair, the computer and the pinboard
    // are not.
    FloorObstacle(dp, ds);
    // A pinboard on the wall behind the desk.
    SceneObject* pin = parts_.Empty("Pinboard", deskObj->transform(), {0, 1.7f, -ds.z * 0.5f - 0.58f});
    parts_.Box("Cork", pin->transform(), {0, 0, 0}, {1.2f, 0.75f, 0.03f}, Rgb(0xc9995e));
    const glm::vec4 notes[] = {Rgb(0xfff27a), Rgb(0x9fe0cf), Rgb(0xf5a3c0), Rgb(0xffffff)};
    // Spreads the four notes at x -0.4, -0.13, 0.14 and 0.41, alternately low and high, tilted by
    // -7, -2, 3 and 8 degrees so that they look pinned by hand.
    for (int i = 0; i < 4; ++i)
        parts_.Box("Note", pin->transform(),
                   {-0.4f + 0.27f * static_cast<float>(i), (i % 2) ? 0.12f : -0.1f, 0.02f},
                   {0.2f, 0.2f, 0.005f}, notes[i], {0, 0, static_cast<float>(i * 5 - 7)});

    w_.Pc = Object("Computer", g, ReadPlace(o["pc"]));
    shopart::Computer(parts_, w_.Pc->transform());
    w_.PcOutiline = w_.Pc->AddComponent<hearth::Outlinable>();
    w_.PcOutiline->SetEnabled(false);
    shopart::OfficeChair(parts_, Object("OfficeChair", g, ReadPlace(o["officeChair"]))->transform());
    Node cab = o["cabinet"];
    glm::vec3 cs = cab.Vec3("size", {0.7f, 1.3f, 0.6f});
    shopart::Cabinet(parts_, Object("FilingCabinet", g, ReadPlace(cab))->transform(), cs);
    FloorObstacle(ReadPlace(cab), cs);
    w_.PcTrigger = Trigger("PC", g, o["trigger"]);
}

void WorldBuilder::Player() {
    Node pl = root_["player"];
    Place spawn = ReadPlace(pl["spawn"]);
    w_.PlayerSpawnPoint = PlaceObject("PlayerSpawnPoint", spawn);
    // The player is created at the top of the scene and copies the spawn point's position and
    // turn, so moving the player leaves the marker where it is.
    w_.Player = scene_.CreateObject("Player");
    w_.Player->tag = "Player";
    w_.Player->transform()->localPosition = spawn.pos;
    w_.Player->transform()->localRotation = Yaw(spawn.yaw);
    w_.crntPlayer = w_.Player->AddComponent<hearth::CharacterController>();
    w_.crntPlayer->speed = pl.Num("speed", 3.5f);
    w_.Player->AddComponent<hearth::Rigidbody>();
    auto* body = w_.Player->AddComponent<hearth::BoxCollider>();
    // A trigger: it meets the trigger volumes without blocking customers or the chef.
    body->isTrigger = true;
    body->center = pl["collider"].Vec3("center", {0, 0.85f, 0});
    body->size = pl["collider"].Vec3("size", {0.5f, 1.7f, 0.5f});
    w_.crntPlayer->body = body;

    // The figure is a child of the player: the controller and the collider belong to the root,
    // while the animator and the rig pose the model beneath it.
    SceneObject* model = scene_.CreateObject("PlayerModel", w_.Player->transform());
    w_.playerAnimator = model->AddComponent<hearth::Animator>();
    w_.playerAnimator->controller = hearth::AnimatorControllers::Player();
    auto* rig = model->AddComponent<hearth::CharacterRig>();
    rig->look = shopart::PlayerLook();
    rig->animator = w_.playerAnimator;
    rig->Build();
    w_.crntPlayer->animator = w_.playerAnimator;
}

// Needs the player first, because the follow camera reads its position straight away.
void WorldBuilder::Cameras() {
    Node cams = root_["cameras"];
    Node f = cams["follow"];
    SceneObject* camObj = scene_.CreateObject("FollowCamera");
    w_.FollowCamera = camObj->AddComponent<hearth::Camera>();
    hearth::Camera* cam = w_.FollowCamera;
    cam->target = w_.Player->transform();
    cam->distance = f.Num("distance", cam->distance);
    cam->pitchDegrees = f.Num("pitch", cam->pitchDegrees);
    cam->yawDegrees = f.Num("yaw", cam->yawDegrees);
    cam->fieldOfView = f.Num("fov", cam->fieldOfView);
    cam->targetOffset = f.Vec3("targetOffset", cam->targetOffset);
    cam->followSharpness = f.Num("sharpness", cam->followSharpness);
    // The rotation has to be set before the position, which is worked out from forward(). The
    // camera starts where it will follow from, the given distance behind the target, instead of at
    // the scene's origin.
    camObj->transform()->localRotation = hearth::EulerDegrees({cam->pitchDegrees, cam->yawDegrees, 0.0f});
    camObj->transform()->localPosition =
        cam->target->position() + cam->targetOffset - camObj->transform()->forward() * cam->distance;

    auto fixed = [&](const std::string& name, const Node& n) {
        SceneObject* o = scene_.CreateObject(name);
        // The position comes first, because LookAt aims from where the object stands at that
        // moment.
        o->transform()->localPosition = n.Vec3("pos");
        o->transform()->LookAt(n.Vec3("lookAt", {0, 0, 1}));
        auto* v = o->AddComponent<hearth::VirtualCamera>();
        v->priority = static_cast<int>(n.Num("priority", 20.0f));
        v->fieldOfView = n.Num("fov", 50.0f);
        // Fixed views start inactive, and a view is shown by activating its object. The checkout
        // view is therefore kept as an object, while the PC's is kept as a component.
        o->SetActive(false);
        return v;
    };
    w_.PcCamera = fixed("PcCamera", cams["pc"]);
    w_.CheckOutCamera = fixed("CheckOutCamera", cams["checkout"])->sceneObject();
}

// Builds one complete but inactive customer to be copied. Whoever makes a copy has to activate it.
ShopCustomer WorldBuilder::Customer(Transform* parent, const std::string& name,
                                    const hearth::CharacterLook& look) {
    ShopCustomer c;
    c.root = scene_.CreateObject(name, parent);
    c.root->tag = "Customer";
    c.animator = c.root->AddComponent<hearth::Animator>();
    c.animator->controller = hearth::AnimatorControllers::Customer();
    auto* rig = c.root->AddComponent<hearth::CharacterRig>();
    rig->look = look;
    rig->animator = c.animator;
    rig->Build();
    c.navAgent = c.root->AddComponent<hearth::NavMeshAgent>();
    c.navAgent->speed = 2.2f;
    c.navAgent->stoppingDistance = 0.1f;
    // The agent and the collider scale with the look's height. At 0.9 the agent is 1.62 high and
    // the box 1.53, centred at 0.765, so its lower face stays at the feet.
    c.navAgent->height = 1.8f * look.height;
    c.root->AddComponent<hearth::Rigidbody>();
    auto* body = c.root->AddComponent<hearth::BoxCollider>();
    body->isTrigger = true;
    body->center = {0, 0.85f * look.height, 0};
    body->size = {0.5f, 1.7f * look.height, 0.5f};

    // These object names matter: a copy does not come with this struct, and StagePreview finds the
    // holders in its copies by name.
    c.HandTransform = parts_.Empty("HandTransform", rig->rightHand(), {0, -0.06f, 0.04f})->transform();
    c.CreditCardTransform =
        parts_.Empty("CreditCardTransform", rig->rightHand(), {0, -0.08f, 0.05f}, {-70, 0, 0})->transform();
    c.CreditCard = shopart::CreditCard(parts_, c.CreditCardTransform);
    c.CreditCard->SetActive(false);
    c.BagTransform = parts_.Empty("BagTransform", rig->leftHand(), {0, -0.34f, 0.02f})->transform();
    c.TrayTransform =
        parts_.Empty("TrayTransform", c.root->transform(), {0, 1.0f * look.height, 0.38f})->transform();
    c.HandBurger = shopart::Burger(parts_, rig->rightHand(), {0, -0.03f, 0.07f}, 1.0f);
    c.HandBurger->name = "HandBurger";
    c.HandBurger->SetActive(false);
    // Switched off last, once the parts are attached. The card and the burger are switched off on
    // their own as well, so they stay hidden when a copy is activated.
    c.root->SetActive(false);
    return c;
}

void WorldBuilder::Templates() {
    Transform* g = Group("PoolTemplates");
    std::vector<hearth::CharacterLook> looks = shopart::CustomerLooks();
    // The names run CustomerA, CustomerB and so on in the order of the looks.
    for (size_t i = 0; i < looks.size(); ++i)
        w_.customerTemplates.push_back(
            Customer(g, std::string("Customer") + static_cast<char>('A' + i), looks[i]));
    w_.BagTemplate = shopart::PaperBag(parts_, g);
    w_.BagTemplate->SetActive(false);
    w_.TrayTemplate = shopart::FoodTray(parts_, g);
    w_.TrayTemplate->SetActive(false);
}

// Must stay the last group: a floor or an obstacle recorded after this call would not be in the
// mesh.
void WorldBuilder::Walkable() {
    Node n = root_["nav"];
    nav_.agentRadius = n.Num("agentRadius", nav_.agentRadius);
    nav_.agentHeight = n.Num("agentHeight", nav_.agentHeight);
    nav_.cellSize = n.Num("cellSize", nav_.cellSize);
    // The outcome is kept in the world as well as logged, and the shop is still returned when the
    // mesh fails.
    w_.navMeshBuilt = scene_.GetSystem<hearth::NavMesh>().Build(nav_);
    if (!w_.navMeshBuilt)
        hearth::Log::Error("Shop: the walkable mesh could not be built; nobody can walk the shop");
}

// The preview puts a few people and dishes in place so the picture shows a shop at work.
void StagePreview(hearth::Scene& scene, const ShopWorld& w) {
    // Settings "preview.cameraDistance" / "preview.cameraPitch" pull the view back for overview pictures.
    if (w.FollowCamera) {
        // The current value is the default, so without the setting the layout's distance stays.
        // The pitch works the same way.
        w.FollowCamera->distance =
            hearth::Settings::GetFloat("preview.cameraDistance", w.FollowCamera->distance);
        w.FollowCamera->pitchDegrees =
            hearth::Settings::GetFloat("preview.cameraPitch", w.FollowCamera->pitchDegrees);
    }
    // "preview.view" = "pc" or "checkout" shows that fixed view instead.
    std::string view = hearth::Settings::GetString("preview.view", "");
    if (view == "pc" && w.PcCamera) w.PcCamera->sceneObject()->SetActive(true);
    // The player is also moved to the stand behind the counter, so the picture has somebody
    // serving.
    if (view == "checkout" && w.CheckOutCamera && w.Player) {
        w.CheckOutCamera->SetActive(true);
        w.Player->transform()->localPosition = w.playerStandPos->position();
        w.Player->transform()->localRotation = w.playerStandPos->rotation();
    }
    for (auto* group : {&w.FryerItems, &w.SoftDrinksItems, &w.StoveItems, &w.OvenItems, &w.iceCreamShakeItems,
                        &w.GrillerItems})
        for (SceneObject* item : *group) item->SetActive(true);
    // No door component here: the doors stand open so the player can walk out to the street.
    if (w.DoorLeft && w.DoorRight && w.boxCol) {
        w.DoorLeft->transform()->SetLocalEulerAngles({0, 140, 0});
        w.DoorRight->transform()->SetLocalEulerAngles({0, -140, 0});
        w.boxCol->SetEnabled(false);
    }
    // Runs machines 0 and 2, skipping either one if the layout did not provide it.
    for (size_t m : {size_t{0}, size_t{2}}) {
        if (m >= w.machines.size()) continue;
        for (auto* t : w.machines[m].AnimObjects) t->DORestart();
        for (auto* l : w.machines[m].Lights) l->SetActive(true);
    }
    if (w.customerTemplates.empty()) return;
    // Templates are dealt out in turn and start again when they run out: with four of them, the
    // fifth person looks like the first.
    size_t next = 0;
    Transform* people = scene.CreateObject("PreviewPeople")->transform();
    auto person = [&](Transform* at, glm::vec3 offset) {
        const ShopCustomer& tmpl = w.customerTemplates[next++ % w.customerTemplates.size()];
        SceneObject* c = hearth::Instantiate(tmpl.root, people);
        c->transform()->SetPosition(at->position() + offset);
        c->transform()->SetRotation(at->rotation());
        // The agent is disabled before the copy becomes active, so it cannot steer a figure that
        // is posed by hand, such as one lowered into a seat.
        c->GetComponent<hearth::NavMeshAgent>()->SetEnabled(false);
        c->SetActive(true);
        return c;
    };
    auto hold = [](SceneObject* c, const char* holder, SceneObject* thing) {
        // A holder that is not found, or a missing thing, leaves the hands empty without a
        // message.
        Transform* at = c->transform()->Find(holder);
        if (!at || !thing) return;
        SceneObject* copy = hearth::Instantiate(thing, at);
        copy->transform()->localPosition = glm::vec3(0.0f);
        copy->transform()->localRotation = glm::quat(1, 0, 0, 0);
        copy->SetActive(true);
    };
    for (size_t i = 0; i < 3 && i < w.queuePositions.size(); ++i) {
        SceneObject* c = person(w.queuePositions[i], glm::vec3(0.0f));
        // Three people stand in line, but only the head of the queue holds out a card.
        if (i != 0) continue;
        c->transform()->Find("CreditCard")->sceneObject()->SetActive(true);
        c->GetComponent<hearth::Animator>()->SetTrigger("Give");
    }
    if (w.secondQueuePositions.size() >= 2) {
        hold(person(w.secondQueuePositions[0], glm::vec3(0.0f)), "BagTransform", w.BagTemplate);
        SceneObject* c = person(w.secondQueuePositions[1], glm::vec3(0.0f));
        hold(c, "TrayTransform", w.TrayTemplate);
        c->GetComponent<hearth::Animator>()->SetTrigger("IdleTray");
    }
    // The chef works at machine 2, one of the two set running above.
    if (w.Chef && w.MachinePositions.size() > 2) {
        w.Chef->transform()->localPosition = w.MachinePositions[2]->position();
        w.Chef->transform()->localRotation = w.MachinePositions[2]->rotation();
        w.chefAnimator->SetTrigger("Push");
    }
    for (size_t i : {size_t{1}, size_t{4}, size_t{6}}) {
        // TrayPositions grows together with SittingPositions, so one index check covers both.
        if (i >= w.SittingPositions.size() || !w.TrayTemplate) continue;
        // The figure's root is lowered by 0.6 from the seat marker, because the marker is at
        // sitting height and the root is not.
        SceneObject* c = person(w.SittingPositions[i], {0, -0.6f, 0});
        auto* a = c->GetComponent<hearth::Animator>();
        a->SetTrigger("Sit");
        // The guest at seat 4 gets false and the other two get true, so the three do not all sit
        // alike.
        a->SetBool("Play", i != 4);
        SceneObject* tray = hearth::Instantiate(w.TrayTemplate, w.TrayPositions[i]);
        tray->transform()->localPosition = glm::vec3(0.0f);
        tray->transform()->localRotation = glm::quat(1, 0, 0, 0);
        tray->SetActive(true);
    }
}

}  // namespace

// Every failure is logged and gives an empty object, so callers always receive an object and the
// builder's fallbacks do the rest. An empty file takes the same way out, because parsing an empty
// text throws.
Json LoadShopLayout(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        hearth::Log::Error("Shop layout {} could not be opened; the shop is built bare", path);
        return Json::object();
    }
    std::stringstream text;
    text << in.rdbuf();
    Json layout;
    try {
        layout = Json::parse(text.str());
    } catch (const Json::exception& e) {
        hearth::Log::Error("Shop layout {} is not valid JSON ({}); the shop is built bare", path, e.what());
        return Json::object();
    }
    if (!layout.is_object()) {
        hearth::Log::Error("Shop layout {} is not a JSON object; the shop is built bare", path);
        return Json::object();
    }
    // Runs only once the layout is known to be an object. Its result is not used here, so the
    // check does not prevent the shop from being built.
    CheckShopLayout(layout, path);
    return layout;
}

Json LoadShopLayout() {
    return LoadShopLayout(ContentPath("shop_layout.json"));
}

// The log and the layout must outlive the builder, whose nodes point into both. The static empty
// object gives those nodes something to point at when the layout is not an object.
ShopWorld BuildShopWorld(hearth::Scene& scene, const Json& layout) {
    LayoutLog log;
    static const Json empty = Json::object();
    ShopWorld world = WorldBuilder(scene, layout.is_object() ? layout : empty, log).Build();
    // With 30 problems, 12 have been printed by now and this line accounts for the other 18.
    if (log.suppressed > 0)
        hearth::Log::Warning("Shop layout: {} further problems not listed", log.suppressed);
    return world;
}

void RegisterShopPreviewScene() {
    hearth::SceneManager::RegisterScene(kShopPreviewScene, "ShopPreview", [](hearth::SceneBuild& build) {
        // The temporary layout lives until the whole expression ends, which is long enough because
        // the builder has finished by then. No managers are created here, so StagePreview sets by
        // hand what they would control.
        build.Step(
            [](hearth::Scene& scene) { StagePreview(scene, BuildShopWorld(scene, LoadShopLayout())); });
    });
}

}  // namespace Hearthline
