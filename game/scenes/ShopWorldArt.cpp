/*
 * Builds the shop's props, machines, food, signs and people's looks out of boxes, cylinders,
 * cones, spheres and painted panels. Each builder hangs its pieces under a root it makes or is
 * given, and the pieces pass through Parts::Mesh, which merges a piece into the open batch or else
 * creates a scene object for it. Things that must move or be switched later hang under their own
 * empties or are made as lamps, and BuildMachine hands those back in a MachineParts. Sign pictures
 * take a separate path: painted in memory as floats, turned into bytes, flipped and uploaded once
 * per key. Unit meshes, rounded boxes and sign textures sit in function statics that last for the
 * whole run.
 */
#include "game/scenes/ShopWorldArt.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>

#include "engine/anim/TweenAnimation.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/FontFaces.hpp"

namespace Hearthline::shopart {

using hearth::Rgb;
using hearth::SceneObject;
using hearth::Transform;
using hearth::TweenAnimation;
using hearth::TweenAnimationType;

namespace {

// Palette: warm diner colours, a little desaturated so lamps and outlines pop.
constexpr glm::vec4 kChrome = Rgb(0xc9d0d6);
constexpr glm::vec4 kSteel = Rgb(0xaeb8c0);
constexpr glm::vec4 kDarkSteel = Rgb(0x4a525b);
constexpr glm::vec4 kCharcoal = Rgb(0x34383f);
constexpr glm::vec4 kWood = Rgb(0xc98f5a);
constexpr glm::vec4 kDarkWood = Rgb(0x8a5a3c);
constexpr glm::vec4 kCream = Rgb(0xfbf2df);
constexpr glm::vec4 kDinerRed = Rgb(0xd5503f);
constexpr glm::vec4 kLeaf = Rgb(0x6cbf5a);
constexpr glm::vec4 kLeafDark = Rgb(0x4f9a47);
constexpr glm::vec4 kBun = Rgb(0xe3a553);
constexpr glm::vec4 kPatty = Rgb(0x6e3d24);
constexpr glm::vec4 kCheese = Rgb(0xf7c948);
constexpr glm::vec4 kFry = Rgb(0xf6d15a);
// The alpha of 0.28 also decides shadows: Parts::Mesh lets a part cast one when its alpha is above
// 0.5, so glass in this colour throws none.
constexpr glm::vec4 kGlass = Rgb(0xbfe3f2, 0.28f);

// Made on the first call and shared from then on. Its diameter and height are both 1, so
// Parts::Cone can give any size by scaling with {2 * radius, height, 2 * radius}; a different unit
// size here would resize every cone built that way.
hearth::MeshRef UnitCone() {
    static hearth::MeshRef cone = hearth::Meshes::Share(hearth::Meshes::Cone(0.5f, 1.0f, 14));
    return cone;
}

// Ten sides: scoops and the like, under a fifth of a metre across, and lamps,
// which are drawn in their own flat colour so that only their outline shows
// their sides (a bulb or a headlight is small).
hearth::MeshRef SmallSphere() {
    static hearth::MeshRef sphere = hearth::Meshes::Share(hearth::Meshes::Sphere(0.5f, 10, 6));
    return sphere;
}

// Spheres by size: flowers, cherries and knobs under a dozen centimetres
// across take eight sides, bushes, hedges and leaves up to most of a metre
// twelve; the large ones keep sixteen.
hearth::MeshRef SphereFor(float radius) {
    static const hearth::MeshRef tiny = hearth::Meshes::Share(hearth::Meshes::Sphere(0.5f, 8, 5));
    static const hearth::MeshRef medium = hearth::Meshes::Share(hearth::Meshes::Sphere(0.5f, 12, 8));
    // The limits are strict and tested from small to large, so a radius of exactly 0.06 already
    // gets the ten-sided sphere and 0.4 the large one. The radius is the one asked for, before any
    // squash or parent scale: an icon enlarged twofold on the menu keeps the mesh of its small
    // radius.
    if (radius < 0.06f) return tiny;
    if (radius < 0.1f) return SmallSphere();
    if (radius < 0.4f) return medium;
    return hearth::Meshes::UnitSphere();
}

// Cylinders by girth: a chair leg, a straw or a handle a few centimetres across
// shows no more than eight sides from any of the game's cameras, a cup or a
// pole no more than twelve; the wide ones keep sixteen.
hearth::MeshRef CylinderFor(float radius) {
    static const hearth::MeshRef thin = hearth::Meshes::Share(hearth::Meshes::Cylinder(0.5f, 1.0f, 8));
    static const hearth::MeshRef slim = hearth::Meshes::Share(hearth::Meshes::Cylinder(0.5f, 1.0f, 12));
    // Unlike the sphere limits these include their end value: a radius of 0.03 is still thin and
    // 0.06 still slim. A cup of 0.045 gets twelve sides, a patty of 0.09 the full unit cylinder.
    if (radius <= 0.03f) return thin;
    if (radius <= 0.06f) return slim;
    return hearth::Meshes::UnitCylinder();
}

// A bevel of a few centimetres is a couple of pixels wide from the shop's
// cameras: one step per half of it draws the same picture as two. One of a few
// millimetres (a floor plate's, a rug's) is a pixel or less: a plain box. (A
// centimetre shows on the counter's stand, right in front of the counter view.)
int BevelSegments(float radius) {
    // Zero is a signal to RoundedMesh to make a plain box and not call RoundedBox at all.
    if (radius <= 0.008f) return 0;
    return radius <= 0.05f ? 1 : 2;
}

// Rounded boxes bevel in their own units, so each size gets its own mesh;
// the shop reuses a handful of sizes many times.
hearth::MeshRef RoundedMesh(glm::vec3 size, float radius) {
    // The key is the size and the radius in whole thousandths, so floats that differ by rounding
    // noise find the same entry. Sizes of 0.0251 and 0.0254 both become 25 and share whichever
    // mesh was made first. The radius in the key is the one asked for, not the clamped bevel, and
    // entries stay for the whole run.
    static std::map<std::tuple<int, int, int, int>, hearth::MeshRef> cache;
    auto q = [](float v) { return static_cast<int>(std::lround(v * 1000.0f)); };
    auto key = std::make_tuple(q(size.x), q(size.y), q(size.z), q(radius));
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    // The bevel a thin plate gets is its thickness's, whatever radius was asked for.
    const float bevel = std::min(radius, std::min({size.x, size.y, size.z}) * 0.5f);
    // The step count comes from the clamped bevel. A menu card 0.02 thick with a radius of 0.03
    // has a bevel of 0.01 and gets one step; the keyboard, 0.024 thick with a radius of 0.008,
    // gets none and becomes a plain box.
    const int steps = BevelSegments(bevel);
    auto mesh = hearth::Meshes::Share(steps == 0 ? hearth::Meshes::Box(size)
                                                 : hearth::Meshes::RoundedBox(size, radius, steps));
    cache.emplace(key, mesh);
    return mesh;
}

// Adds a stopped tween that swings an object between its present pose and a target. The target is
// an absolute local position or Euler angle, not an offset, which is why callers add their own
// localPosition to a movement. The defaults give a soft back-and-forth; only a full spin needs
// another loop type and ease.
TweenAnimation* Loop(SceneObject* o, TweenAnimationType type, glm::vec3 to, float seconds,
                     hearth::LoopType loop = hearth::LoopType::Yoyo,
                     hearth::Ease ease = hearth::Ease::InOutSine) {
    auto* t = o->AddComponent<TweenAnimation>();
    t->type = type;
    // The start is read from the transform at this moment, so the object must already stand in its
    // rest pose. Posing it after the call would leave the tween starting from the old place.
    t->from = type == TweenAnimationType::LocalMove ? o->transform()->localPosition
                                                    : o->transform()->localEulerAngles();
    t->to = to;
    t->duration = seconds;
    t->loops = -1;
    t->loopType = loop;
    t->ease = ease;
    // Nothing may move until the machine is put to work, so whoever holds the returned tween has
    // to start it.
    t->autoPlay = false;
    return t;
}

// Makes a glowing part, switches it off and records it in the machine's lights, so that one list
// is enough to light up the whole machine. It has to stay an object of its own: geometry merged
// into the body could not be switched separately.
SceneObject* Lamp(Parts& p, MachineParts& m, const std::string& name, Transform* parent, hearth::MeshRef mesh,
                  glm::vec3 color, glm::vec3 pos, glm::vec3 scale, glm::vec3 euler = glm::vec3(0.0f)) {
    SceneObject* o = p.Glow(name, parent, std::move(mesh), color, 2.2f, pos, scale, euler);
    o->SetActive(false);
    m.lights.push_back(o);
    return o;
}

}  // namespace

// ---------------------------------------------------------------------------
// Parts

SceneObject* Parts::Empty(const std::string& name, Transform* parent, glm::vec3 pos, glm::vec3 euler) {
    // Creates the object directly, whether or not a batch is open, so the pointer is fit for
    // posing, animating or hanging children on. Scale is left alone; callers that need one set it
    // on the result.
    SceneObject* o = scene_.CreateObject(name, parent);
    o->transform()->localPosition = pos;
    o->transform()->localRotation = hearth::EulerDegrees(euler);
    return o;
}

// Starts collecting parts below root. Batches nest: FoodTray holds one open while Burger, Fries
// and Drink open theirs on roots further down, so each Begin must be matched by its own End in
// reverse order.
void Parts::BeginBatch(Transform* root, bool directChildrenOnly) {
    batcher_.Begin(root, directChildrenOnly);
}

// Closes the batch and lets the batcher place the result in the scene. Merged parts got no object
// when they were made, so nothing of them can be seen until this has run.
SceneObject* Parts::EndBatch() {
    return batcher_.End(scene_);
}

// The one way in for visible geometry. An open batch is offered the part first; if it takes it, no
// object exists, the name is dropped and the result is null. A caller that needs the object must
// therefore use a part the batch will not take, or hang it outside the batch's reach. A null mesh
// skips the offer and still yields an object.
SceneObject* Parts::Mesh(const std::string& name, Transform* parent, hearth::MeshRef mesh,
                         const hearth::Material& material, glm::vec3 pos, glm::vec3 euler, glm::vec3 scale) {
    if (mesh) {
        // Translate, rotate, scale, in the same order as the transform of the separate object
        // further down, so a part lands in the same place whether it is merged or not. The matrix
        // is relative to parent, which is passed along with it.
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), pos) *
                                glm::mat4_cast(hearth::EulerDegrees(euler)) *
                                glm::scale(glm::mat4(1.0f), scale);
        if (batcher_.TryMerge(*mesh, material, parent, local)) return nullptr;
    }
    SceneObject* o = Empty(name, parent, pos, euler);
    o->transform()->localScale = scale;
    auto* r = o->AddComponent<hearth::MeshRenderer>(std::move(mesh), material);
    // Opaque colours have an alpha of 1 and cast shadows; see-through ones at or below 0.5 do not,
    // since a pane would otherwise throw a solid shadow.
    r->castShadows = material.color.a > 0.5f;
    return o;
}

// The position is the middle of the box and size its full extent, so a box that stands on the
// floor needs half its height as y. The shared unit box is scaled, which keeps all boxes on one
// mesh.
SceneObject* Parts::Box(const std::string& name, Transform* parent, glm::vec3 center, glm::vec3 size,
                        glm::vec4 color, glm::vec3 euler) {
    return Mesh(name, parent, hearth::Meshes::UnitBox(), hearth::Material(color), center, euler, size);
}

SceneObject* Parts::Rounded(const std::string& name, Transform* parent, glm::vec3 center, glm::vec3 size,
                            float radius, glm::vec4 color, glm::vec3 euler) {
    // The size is already in the mesh, so no scale is passed. Scaling a unit box instead would
    // stretch the bevel differently along each axis.
    return Mesh(name, parent, RoundedMesh(size, radius), hearth::Material(color), center, euler);
}

// The axis runs along y until turned: {90, 0, 0} lays it along z, as for knobs and handles that
// point forward, and {0, 0, 90} along x, as for wheels and bars. Height is the full length,
// measured around the centre.
SceneObject* Parts::Cylinder(const std::string& name, Transform* parent, glm::vec3 center, float radius,
                             float height, glm::vec4 color, glm::vec3 euler) {
    return Mesh(name, parent, CylinderFor(radius), hearth::Material(color), center, euler,
                {radius * 2.0f, height, radius * 2.0f});
}

// Centred on its height like the cylinder. Ice cream wafers turn it by 180 degrees about x to
// bring the point to the bottom.
SceneObject* Parts::Cone(const std::string& name, Transform* parent, glm::vec3 center, float radius,
                         float height, glm::vec4 color, glm::vec3 euler) {
    return Mesh(name, parent, UnitCone(), hearth::Material(color), center, euler,
                {radius * 2.0f, height, radius * 2.0f});
}

// Squash multiplies the diameter on each axis. The bun top has a radius of 0.086 and a squash of
// 0.6 in y, so it is 0.172 wide and about 0.103 high.
SceneObject* Parts::Sphere(const std::string& name, Transform* parent, glm::vec3 center, float radius,
                           glm::vec4 color, glm::vec3 squash) {
    return Mesh(name, parent, SphereFor(radius), hearth::Material(color), center, glm::vec3(0.0f),
                squash * (radius * 2.0f));
}

SceneObject* Parts::Glow(const std::string& name, Transform* parent, hearth::MeshRef mesh, glm::vec3 color,
                         float strength, glm::vec3 pos, glm::vec3 scale, glm::vec3 euler) {
    hearth::Material m(glm::vec4(color, 1.0f), color, strength);
    SceneObject* o = Mesh(name, parent, std::move(mesh), m, pos, euler, scale);
    // The result of Mesh is used at once, so this relies on the batch turning glowing materials
    // down. Mesh switched shadows on because alpha is 1; a light source should not cast one, so
    // they go off again here.
    o->GetComponent<hearth::MeshRenderer>()->castShadows = false;
    return o;
}

hearth::MeshRef PictureQuad(glm::vec2 size) {
    // The quad is centred on its parent, lies in the z = 0 plane and faces +z. Its lower edge
    // carries v = 0, which matches the row order Upload produces. Each call makes a new mesh, so a
    // caller with several equal pictures does well to keep the result.
    hearth::Mesh m;
    glm::vec2 h = size * 0.5f;
    glm::vec3 n(0, 0, 1);
    // Seen from the front (+z) the view's right is local -x, so u runs from +x to -x.
    m.vertices = {{{-h.x, -h.y, 0}, n, n, {1, 0}, glm::vec3(1.0f)},
                  {{h.x, -h.y, 0}, n, n, {0, 0}, glm::vec3(1.0f)},
                  {{h.x, h.y, 0}, n, n, {0, 1}, glm::vec3(1.0f)},
                  {{-h.x, h.y, 0}, n, n, {1, 1}, glm::vec3(1.0f)}};
    m.indices = {0, 1, 2, 0, 2, 3};
    m.Finish();
    return hearth::Meshes::Share(std::move(m));
}

// ---------------------------------------------------------------------------
// Pictures

namespace {

// A painting surface in floats from 0 to 1, so that layers can be blended over each other without
// rounding at each step. It starts out empty and see-through; DrawPanelPicture turns the finished
// picture into bytes.
struct Picture {
    int width;
    int height;
    std::vector<float> rgba;  // top row first

    void Blend(int x, int y, glm::vec4 c, float coverage) {
        // Pixels outside are dropped, so text or shapes may run over the edge. Zero and negative
        // coverage is dropped too, which lets FillPanel pass a plain difference of distances.
        if (x < 0 || y < 0 || x >= width || y >= height || coverage <= 0) return;
        float* px = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        // Coverage above 1 counts as 1. A channel at 0.2 painted with 0.8 at a quarter coverage
        // becomes 0.2 * 0.75 + 0.8 * 0.25 = 0.35. Alpha is then set to 1, because the sign has to
        // end up opaque wherever it was painted.
        float a = std::clamp(coverage, 0.0f, 1.0f) * c.a;
        for (int k = 0; k < 3; ++k) px[k] = px[k] * (1 - a) + c[k] * a;
        px[3] = 1.0f;
    }
};

// Signed distance to a rounded rectangle centred in the picture.
float RoundedRectDistance(glm::vec2 p, glm::vec2 half, float radius) {
    // The result is negative inside, zero on the edge and positive outside. With half = (10, 5)
    // and radius 2, the point (10, 0) gives q = (2, -3) and 2 + 0 - 2 = 0, on the edge; the centre
    // gives q = (-8, -3) and 0 - 3 - 2 = -5; the bare corner (10, 5) gives about 0.83, just
    // outside the rounding.
    glm::vec2 q = glm::abs(p) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Paints the border colour over the whole picture and the panel on top, which leaves the border as
// a frame. Inset and corner radius follow the height alone, so a wide sign keeps even margins: a
// height of 100 gives an inset of 8 and a radius of 14.
void FillPanel(Picture& pic, glm::vec4 border, glm::vec4 panel) {
    float inset = static_cast<float>(pic.height) * 0.08f;
    glm::vec2 half = glm::vec2(pic.width, pic.height) * 0.5f - glm::vec2(inset);
    float radius = static_cast<float>(pic.height) * 0.14f;
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
            pic.Blend(x, y, border, 1.0f);
            // The half added to x and y measures from the middle of the pixel. Without it the
            // panel would sit half a pixel off centre.
            glm::vec2 p(static_cast<float>(x) + 0.5f - pic.width * 0.5f,
                        static_cast<float>(y) + 0.5f - pic.height * 0.5f);
            // This smooths the edge over one pixel: half a pixel inside, coverage is 1, on the
            // edge it is 0.5, and half a pixel outside it is 0.
            pic.Blend(x, y, panel, 0.5f - RoundedRectDistance(p, half, radius));
        }
}

// Writes one line centred across the picture at the given height, with 84 per cent of the width as
// its limit so that letters keep clear of the frame. The rasteriser hands back pixels with their
// coverage, and Blend lays them over the panel already painted.
void DrawText(Picture& pic, const std::string& text, float pixelHeight, float centerY, glm::vec4 ink) {
    const glm::vec2 centre(float(pic.width) * 0.5f, centerY);
    const bool drawn =
        hearth::ui::RasteriseLine(text, true, pixelHeight, centre, float(pic.width) * 0.84f,
                                  [&](int x, int y, float coverage) { pic.Blend(x, y, ink, coverage); });
    // The flag outlives the call, so a missing font is reported once and not for each line of each
    // sign.
    static bool told = false;
    if (!drawn && !told) {
        told = true;
        hearth::Log::Warning("Shop signs: the UI's bold font is not available; the signs show colour only");
    }
}

unsigned Upload(const std::vector<uint8_t>& topFirst, int width, int height) {
    // GL's first row is the bottom one.
    std::vector<uint8_t> flipped(topFirst.size());
    // A row is four bytes per pixel. In a picture three rows high, row 0 is copied to row 2, row 1
    // stays and row 2 goes to row 0. The input must hold exactly width * height * 4 bytes, since
    // the copy trusts the sizes it is given.
    size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(&topFirst[static_cast<size_t>(y) * row], row,
                    &flipped[static_cast<size_t>(height - 1 - y) * row]);
    return hearth::Textures::Create(width, height, flipped.data());
}

// Sign textures are made once per run, the first time a GL context is up.
unsigned Cached(const std::string& key, int width, int height, glm::vec4 panel, glm::vec4 border,
                glm::vec4 ink, const std::string& title, const std::string& subtitle) {
    // The key alone identifies a picture. Calling again with the same key but other colours or
    // words returns the first texture, so each design needs a key of its own.
    static std::map<std::string, unsigned> made;
    // Without a renderer the answer is 0 and nothing is stored, so a later call, once the renderer
    // is up, still makes the texture.
    if (!hearth::Renderer::IsReady()) return 0;
    auto it = made.find(key);
    if (it != made.end()) return it->second;
    unsigned tex =
        Upload(DrawPanelPicture(width, height, panel, border, ink, title, subtitle), width, height);
    made.emplace(key, tex);
    return tex;
}

}  // namespace

// Paints a sign and returns RGBA bytes, top row first. It touches no GL state itself, so it also
// works before the renderer is ready; Upload does the flipping GL needs.
std::vector<uint8_t> DrawPanelPicture(int width, int height, glm::vec4 panel, glm::vec4 border, glm::vec4 ink,
                                      const std::string& title, const std::string& subtitle) {
    Picture pic{width, height, std::vector<float>(static_cast<size_t>(width * height) * 4, 0.0f)};
    FillPanel(pic, border, panel);
    float h = static_cast<float>(height);
    // A lone title gets 62 per cent of the height and sits in the middle. With a second line it
    // shrinks to make room: at a height of 210 the title is 105 pixels high around row 88 and the
    // subtitle about 36 around row 160, in the same ink darkened by a fifth.
    if (subtitle.empty()) {
        DrawText(pic, title, h * 0.62f, h * 0.5f, ink);
    } else {
        DrawText(pic, title, h * 0.5f, h * 0.42f, ink);
        DrawText(pic, subtitle, h * 0.17f, h * 0.76f, ink * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
    }
    std::vector<uint8_t> out(pic.rgba.size());
    // Rounding, not cutting off, matters here: a colour that came from a byte may be a hair under
    // its whole value after the trip through floats, and a plain cast would make it one too low.
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<uint8_t>(std::lround(std::clamp(pic.rgba[i], 0.0f, 1.0f) * 255.0f));
    return out;
}

unsigned SignOpenTexture() {
    return Cached("open", 320, 210, Rgb(0xfff6e0), Rgb(0x2f9e55), Rgb(0x23864a), "OPEN", "come on in!");
}
unsigned SignClosedTexture() {
    return Cached("closed", 320, 210, Rgb(0xfde7df), Rgb(0xcc3b31), Rgb(0xb8322a), "CLOSED", "see you soon");
}
unsigned NameSignTexture() {
    return Cached("name", 640, 100, Rgb(0xc8402f), Rgb(0xf7e7c6), Rgb(0xfff3d6), "HEARTHLINE DINER", "");
}
unsigned MenuTitleTexture() {
    return Cached("menu", 256, 72, Rgb(0x2f4a3c), Rgb(0xc98f5a), Rgb(0xfff3d6), "MENU", "");
}

// ---------------------------------------------------------------------------
// Food

SceneObject* Burger(Parts& p, Transform* parent, glm::vec3 pos, float scale) {
    SceneObject* root = p.Empty("Burger", parent, pos);
    // The scale sits on the root, so the measurements below can stay in life size for the tray and
    // the menu icon alike.
    root->transform()->localScale = glm::vec3(scale);
    Transform* t = root->transform();
    Batch batch(p, t);
    // The layers overlap by about a millimetre so that no gap shows: the lower bun ends at 0.036
    // and the patty starts at 0.035. The cheese is turned by 45 degrees, which pushes its corners
    // out to about 0.106, past the patty's 0.09.
    p.Cylinder("BunBottom", t, {0, 0.018f, 0}, 0.085f, 0.036f, kBun);
    p.Cylinder("Patty", t, {0, 0.05f, 0}, 0.09f, 0.03f, kPatty);
    p.Box("Cheese", t, {0, 0.068f, 0}, {0.15f, 0.008f, 0.15f}, kCheese, {0, 45, 0});
    p.Cylinder("Lettuce", t, {0, 0.076f, 0}, 0.094f, 0.01f, kLeaf);
    p.Sphere("BunTop", t, {0, 0.085f, 0}, 0.086f, kBun, {1.0f, 0.6f, 1.0f});
    return root;
}

SceneObject* Fries(Parts& p, Transform* parent, glm::vec3 pos, float scale) {
    SceneObject* root = p.Empty("Fries", parent, pos);
    root->transform()->localScale = glm::vec3(scale);
    Transform* t = root->transform();
    Batch batch(p, t);
    p.Box("Carton", t, {0, 0.05f, 0}, {0.1f, 0.1f, 0.06f}, kDinerRed);
    const float xs[] = {-0.032f, -0.012f, 0.008f, 0.026f, -0.02f, 0.016f};
    // The remainders give an uneven bundle without random numbers, so every carton looks the same
    // on each run. Heights cycle through 0.115, 0.125 and 0.135, odd and even sticks take two
    // rows, and the tilt goes from -15 to 20 degrees.
    for (int i = 0; i < 6; ++i)
        p.Box("Fry", t, {xs[i], 0.115f + 0.01f * static_cast<float>(i % 3), (i % 2 ? 0.01f : -0.01f)},
              {0.013f, 0.09f, 0.013f}, kFry, {0, 0, static_cast<float>(i * 7 - 15)});
    return root;
}

SceneObject* Drink(Parts& p, Transform* parent, glm::vec3 pos, float scale) {
    SceneObject* root = p.Empty("Drink", parent, pos);
    root->transform()->localScale = glm::vec3(scale);
    Transform* t = root->transform();
    Batch batch(p, t);
    p.Cylinder("Cup", t, {0, 0.07f, 0}, 0.045f, 0.14f, kCream);
    // The band is 1.5 millimetres wider than the cup in radius. At the same radius the two
    // surfaces would coincide and flicker.
    p.Cylinder("Band", t, {0, 0.075f, 0}, 0.0465f, 0.04f, kDinerRed);
    p.Cylinder("Lid", t, {0, 0.145f, 0}, 0.048f, 0.012f, Rgb(0xf2f2f2));
    p.Cylinder("Straw", t, {0.01f, 0.19f, 0}, 0.006f, 0.1f, Rgb(0xe8574a), {0, 0, -8});
    return root;
}

// The drink and the fries start inside the paper, which is one solid box. Their lower parts are
// hidden in it, and what shows above the fold at 0.315 is mainly the straw and the tips of the
// fries. Lowering either item makes it vanish into the bag.
SceneObject* PaperBag(Parts& p, Transform* parent) {
    SceneObject* root = p.Empty("Bag", parent);
    Transform* t = root->transform();
    Batch batch(p, t);
    p.Box("Paper", t, {0, 0.15f, 0}, {0.26f, 0.3f, 0.17f}, Rgb(0xcf9d66));
    p.Box("Fold", t, {0, 0.305f, 0}, {0.265f, 0.02f, 0.175f}, Rgb(0xe0b47f));
    p.Box("Logo", t, {0, 0.17f, 0.086f}, {0.12f, 0.08f, 0.004f}, kDinerRed);
    Drink(p, t, {0.06f, 0.18f, 0.0f}, 0.9f);
    Fries(p, t, {-0.07f, 0.2f, 0.0f}, 0.9f);
    return root;
}

// The origin is the underside of the tray, so it can be set on a surface or a hand as it is. The
// liner ends at 0.029 and the food stands at 0.03, just clear of it.
SceneObject* FoodTray(Parts& p, Transform* parent) {
    SceneObject* root = p.Empty("Tray", parent);
    Transform* t = root->transform();
    Batch batch(p, t);
    p.Rounded("TrayBase", t, {0, 0.0125f, 0}, {0.46f, 0.025f, 0.34f}, 0.01f, Rgb(0xd9534a));
    p.Box("Liner", t, {0, 0.027f, 0}, {0.4f, 0.004f, 0.28f}, Rgb(0xfff4dc));
    Burger(p, t, {-0.09f, 0.03f, 0.02f}, 1.0f);
    Fries(p, t, {0.08f, 0.03f, 0.06f}, 1.0f);
    Drink(p, t, {0.14f, 0.03f, -0.07f}, 1.0f);
    return root;
}

SceneObject* CreditCard(Parts& p, Transform* parent) {
    SceneObject* root = p.Empty("CreditCard", parent);
    Transform* t = root->transform();
    Batch batch(p, t);
    // The card lies flat with y as its thickness. Its top is at 0.003, and the chip and stripe
    // reach about a millimetre higher so that they show on it.
    p.Box("Card", t, {0, 0.0015f, 0}, {0.086f, 0.003f, 0.054f}, Rgb(0x3a6fd8));
    p.Box("Chip", t, {-0.022f, 0.0035f, 0.004f}, {0.016f, 0.002f, 0.012f}, Rgb(0xf0c75e));
    p.Box("Stripe", t, {0, 0.0033f, -0.016f}, {0.086f, 0.0015f, 0.008f}, Rgb(0x22365f));
    return root;
}

// ---------------------------------------------------------------------------
// Kitchen machines

glm::vec4 MachineColor(int equipment) {
    static const glm::vec4 colors[] = {Rgb(0xf08a3c), Rgb(0xd8433b), Rgb(0x3b3f46),
                                       Rgb(0xc8643c), Rgb(0x8fd8c4), Rgb(0xf2c14e)};
    // Numbers outside 0 to 5 take the nearest colour: -1 gives the fryer's, 9 the griller's.
    return colors[std::clamp(equipment, 0, 5)];
}

namespace {

// As with the other machines, r is the middle of the footprint at floor level, s the full width,
// height and depth, and +z the front where the controls are. Most measures are shares of s, but
// vats, baskets and knobs keep fixed sizes, so a much narrower machine would make them overlap.
void Fryer(Parts& p, Transform* r, glm::vec3 s, MachineParts& m) {
    p.Rounded("Body", r, {0, s.y * 0.45f, 0}, {s.x, s.y * 0.9f, s.z}, 0.05f, kSteel);
    p.Box("Stripe", r, {0, s.y * 0.62f, s.z * 0.5f + 0.004f}, {s.x * 0.96f, 0.08f, 0.01f}, MachineColor(0));
    p.Box("Backsplash", r, {0, s.y * 1.05f, -s.z * 0.45f}, {s.x, s.y * 0.3f, 0.06f}, kSteel);
    for (float x : {-0.27f, 0.27f}) {
        // The vats are laid out for a width of 1.2 and spread with it: at 1.2 they sit at -0.27
        // and 0.27, at 1.8 at about -0.405 and 0.405. The glow and basket repeat the same term and
        // have to change together with it.
        p.Box("Vat", r, {x * s.x / 1.2f, s.y * 0.9f, 0}, {0.44f, 0.02f, 0.56f}, Rgb(0x5b3a1a));
        Lamp(p, m, "OilGlow", r, hearth::Meshes::UnitBox(), {1.0f, 0.55f, 0.15f},
             {x * s.x / 1.2f, s.y * 0.905f, 0}, {0.42f, 0.012f, 0.54f});
        // The basket has its own empty so that the body's batch leaves it out and the tween can
        // carry wire and handle together. It rests 0.1 above the machine's height and dips by
        // 0.13.
        SceneObject* basket = p.Empty("Basket", r, {x * s.x / 1.2f, s.y + 0.1f, 0.02f});
        p.Box("Wire", basket->transform(), {0, 0, 0}, {0.34f, 0.16f, 0.4f}, Rgb(0x8d959c));
        p.Box("Handle", basket->transform(), {0, 0.04f, 0.3f}, {0.04f, 0.04f, 0.24f}, Rgb(0x2b2b2b));
        m.moving.push_back(Loop(basket, TweenAnimationType::LocalMove,
                                basket->transform()->localPosition - glm::vec3(0, 0.13f, 0), 0.7f));
    }
    for (float x : {-0.3f, 0.0f, 0.3f})
        p.Cylinder("Knob", r, {x, s.y * 0.4f, s.z * 0.5f + 0.02f}, 0.035f, 0.04f, kCharcoal, {90, 0, 0});
    Lamp(p, m, "PowerLamp", r, SmallSphere(), {1.0f, 0.3f, 0.1f},
         {0.45f * s.x, s.y * 0.75f, s.z * 0.5f + 0.01f}, glm::vec3(0.05f));
}

void SoftDrink(Parts& p, Transform* r, glm::vec3 s, MachineParts& m) {
    p.Rounded("Cabinet", r, {0, s.y * 0.5f, 0}, s, 0.07f, MachineColor(1));
    p.Box("Recess", r, {0, s.y * 0.42f, s.z * 0.5f - 0.08f}, {s.x * 0.78f, s.y * 0.28f, 0.2f}, Rgb(0x2a2a30));
    p.Box("DripTray", r, {0, s.y * 0.29f, s.z * 0.5f - 0.02f}, {s.x * 0.8f, 0.03f, 0.22f}, kChrome);
    p.Rounded("LogoPanel", r, {0, s.y * 0.82f, s.z * 0.5f}, {s.x * 0.8f, s.y * 0.22f, 0.04f}, 0.03f,
              Rgb(0xf7ead2));
    Lamp(p, m, "LogoGlow", r, hearth::Meshes::UnitBox(), {1.0f, 0.85f, 0.6f},
         {0, s.y * 0.82f, s.z * 0.5f + 0.022f}, {s.x * 0.7f, s.y * 0.16f, 0.01f});
    const glm::vec3 flavours[] = {{0.55f, 0.3f, 0.15f}, {1.0f, 0.6f, 0.1f}, {0.4f, 0.85f, 0.3f}};
    for (int i = 0; i < 3; ++i) {
        float x = (static_cast<float>(i) - 1.0f) * s.x * 0.24f;
        p.Cylinder("Nozzle", r, {x, s.y * 0.53f, s.z * 0.5f - 0.02f}, 0.025f, 0.06f, kChrome);
        // The button is painted at 70 per cent of its flavour's colour, and the glow in full
        // colour sits slightly in front of it. Switching on the lamp thus covers the dull button
        // and makes it look lit.
        p.Box("Button", r, {x, s.y * 0.64f, s.z * 0.5f + 0.005f}, {0.14f, 0.07f, 0.02f},
              glm::vec4(flavours[i] * 0.7f, 1.0f));
        Lamp(p, m, "ButtonGlow", r, hearth::Meshes::UnitBox(), flavours[i],
             {x, s.y * 0.64f, s.z * 0.5f + 0.017f}, {0.12f, 0.055f, 0.006f});
        // The falling drink is treated as a lamp, so it appears and disappears with the machine's
        // lights. The scale is given directly: 0.014 is twice the radius used to choose the mesh.
        Lamp(p, m, "Stream", r, CylinderFor(0.007f), flavours[i], {x, s.y * 0.43f, s.z * 0.5f - 0.02f},
             {0.014f, s.y * 0.16f, 0.014f});
    }
    // The cup starts under the left nozzle at -0.24 of the width and travels 0.48 of it, ending
    // under the right one at +0.24. These numbers depend on the nozzle spacing in the loop before.
    SceneObject* cup = p.Empty("CupSlide", r, {-s.x * 0.24f, s.y * 0.3f, s.z * 0.5f - 0.02f});
    Drink(p, cup->transform(), glm::vec3(0.0f), 0.9f);
    m.moving.push_back(Loop(cup, TweenAnimationType::LocalMove,
                            cup->transform()->localPosition + glm::vec3(s.x * 0.48f, 0, 0), 1.6f));
}

void Stove(Parts& p, Transform* r, glm::vec3 s, MachineParts& m) {
    p.Rounded("Body", r, {0, s.y * 0.47f, 0}, {s.x, s.y * 0.94f, s.z}, 0.04f, MachineColor(2));
    p.Box("Cooktop", r, {0, s.y * 0.95f, 0}, {s.x * 1.01f, 0.03f, s.z * 1.01f}, kSteel);
    p.Box("OvenDoor", r, {0, s.y * 0.42f, s.z * 0.5f + 0.01f}, {s.x * 0.8f, s.y * 0.5f, 0.02f},
          Rgb(0x23262b));
    p.Box("Window", r, {0, s.y * 0.45f, s.z * 0.5f + 0.022f}, {s.x * 0.5f, s.y * 0.22f, 0.005f},
          Rgb(0x5b4636));
    p.Cylinder("Handle", r, {0, s.y * 0.72f, s.z * 0.5f + 0.05f}, 0.018f, s.x * 0.7f, kChrome, {0, 0, 90});
    const glm::vec2 burners[] = {{-0.3f, 0.18f}, {0.3f, 0.18f}, {-0.3f, -0.2f}, {0.3f, -0.2f}};
    for (glm::vec2 b : burners) {
        // Only x stretches with the machine, from a layout 1.3 wide; the depth of the burners is
        // fixed. The pan and the pot repeat the first and last burner's coordinates, so moving a
        // burner means moving what stands on it.
        glm::vec3 at(b.x * s.x / 1.3f, s.y * 0.97f, b.y);
        p.Cylinder("Burner", r, at, 0.13f, 0.02f, Rgb(0x1f1f22));
        Lamp(p, m, "Flame", r, hearth::Meshes::UnitCylinder(), {0.35f, 0.6f, 1.0f},
             at + glm::vec3(0, 0.015f, 0), {0.22f, 0.012f, 0.22f});
    }
    SceneObject* pan = p.Empty("Pan", r, {-0.3f * s.x / 1.3f, s.y * 1.0f, 0.18f});
    p.Cylinder("PanBase", pan->transform(), {0, 0.02f, 0}, 0.16f, 0.04f, kCharcoal);
    p.Cylinder("PanHandle", pan->transform(), {0, 0.03f, 0.26f}, 0.016f, 0.22f, kCharcoal, {90, 0, 0});
    p.Cylinder("Patty", pan->transform(), {0.02f, 0.05f, 0}, 0.07f, 0.025f, kPatty);
    // Tilts the pan by 7 degrees about z and back, 0.22 seconds each way, for a quick shake. The
    // patty and the handle are its children and go along.
    m.moving.push_back(Loop(pan, TweenAnimationType::LocalRotate, {0, 0, 7}, 0.22f));
    SceneObject* pot = p.Empty("Pot", r, {0.3f * s.x / 1.3f, s.y * 1.0f, -0.2f});
    p.Cylinder("PotBody", pot->transform(), {0, 0.09f, 0}, 0.14f, 0.18f, kChrome);
    // The lid hangs under the pot, so its target further down is in the pot's space: from 0.19 to
    // 0.22, a rattle of three centimetres.
    SceneObject* lid = p.Empty("Lid", pot->transform(), {0, 0.19f, 0});
    p.Cylinder("LidTop", lid->transform(), glm::vec3(0.0f), 0.145f, 0.015f, kSteel);
    p.Sphere("LidKnob", lid->transform(), {0, 0.02f, 0}, 0.025f, kCharcoal);
    m.moving.push_back(Loop(lid, TweenAnimationType::LocalMove, {0, 0.22f, 0}, 0.18f));
}

void Oven(Parts& p, Transform* r, glm::vec3 s, MachineParts& m) {
    glm::vec4 brick = MachineColor(3);
    p.Box("Stand", r, {0, s.y * 0.25f, 0}, {s.x, s.y * 0.5f, s.z}, Rgb(0x7a4a33));
    p.Box("Hearth", r, {0, s.y * 0.52f, 0}, {s.x * 1.04f, 0.06f, s.z * 1.04f}, Rgb(0xd8c3a5));
    // The centre of the dome lies just above the hearth, so its lower half disappears in the stand
    // and only the upper half is seen.
    p.Sphere("Dome", r, {0, s.y * 0.55f, -0.02f}, s.x * 0.46f, brick, {1.0f, 0.78f, 0.92f});
    p.Box("Arch", r, {0, s.y * 0.62f, s.z * 0.36f}, {s.x * 0.5f, s.y * 0.16f, 0.2f}, brick);
    p.Box("Mouth", r, {0, s.y * 0.61f, s.z * 0.44f}, {s.x * 0.34f, s.y * 0.11f, 0.06f}, Rgb(0x1c1410));
    Lamp(p, m, "FireGlow", r, hearth::Meshes::UnitBox(), {1.0f, 0.45f, 0.1f}, {0, s.y * 0.6f, s.z * 0.41f},
         {s.x * 0.3f, s.y * 0.08f, 0.04f});
    Lamp(p, m, "Embers", r, SmallSphere(), {1.0f, 0.3f, 0.05f}, {0, s.y * 0.58f, s.z * 0.1f},
         {0.4f, 0.1f, 0.3f});
    p.Cylinder("Chimney", r, {0.0f, s.y * 0.97f, -s.z * 0.2f}, 0.09f, s.y * 0.32f, Rgb(0x5a5f66));
    p.Cylinder("ChimneyCap", r, {0.0f, s.y * 1.14f, -s.z * 0.2f}, 0.12f, 0.04f, kCharcoal);
    SceneObject* peel = p.Empty("Peel", r, {0.0f, s.y * 0.56f, s.z * 0.62f});
    p.Box("Paddle", peel->transform(), {0, 0, 0}, {0.36f, 0.015f, 0.32f}, kWood);
    p.Cylinder("PeelHandle", peel->transform(), {0, 0, 0.42f}, 0.018f, 0.55f, kDarkWood, {90, 0, 0});
    p.Cylinder("Pizza", peel->transform(), {0, 0.014f, 0}, 0.14f, 0.014f, Rgb(0xe8b25a));
    p.Cylinder("Sauce", peel->transform(), {0, 0.022f, 0}, 0.12f, 0.004f, Rgb(0xd2452e));
    // Pushes the peel 0.22 towards the oven and draws it back. The pizza hangs under the peel and
    // needs no tween of its own.
    m.moving.push_back(Loop(peel, TweenAnimationType::LocalMove,
                            peel->transform()->localPosition + glm::vec3(0, 0, -0.22f), 1.1f));
}

void IceCream(Parts& p, Transform* r, glm::vec3 s, MachineParts& m) {
    p.Rounded("Cabinet", r, {0, s.y * 0.3f, 0}, {s.x, s.y * 0.6f, s.z}, 0.06f, MachineColor(4));
    p.Rounded("Head", r, {0, s.y * 0.8f, -s.z * 0.1f}, {s.x * 0.8f, s.y * 0.4f, s.z * 0.7f}, 0.08f,
              Rgb(0xf5a3c0));
    for (float x : {-0.2f, 0.2f}) {
        p.Cylinder("Hopper", r, {x * s.x, s.y * 1.05f, -s.z * 0.12f}, 0.13f, 0.16f, kCream);
        p.Cylinder("HopperLid", r, {x * s.x, s.y * 1.14f, -s.z * 0.12f}, 0.14f, 0.025f, Rgb(0xe27fa5));
    }
    p.Cylinder("Nozzle", r, {0, s.y * 0.6f, s.z * 0.28f}, 0.03f, 0.08f, kChrome);
    Lamp(p, m, "Display", r, hearth::Meshes::UnitBox(), {0.4f, 0.8f, 1.0f},
         {0, s.y * 0.86f, s.z * 0.25f + 0.005f}, {s.x * 0.4f, 0.09f, 0.01f});
    Lamp(p, m, "TopStrip", r, hearth::Meshes::UnitBox(), {1.0f, 0.6f, 0.85f}, {0, s.y * 0.99f, s.z * 0.25f},
         {s.x * 0.7f, 0.03f, 0.02f});
    SceneObject* swirl = p.Empty("Swirl", r, {0, s.y * 0.62f - 0.02f, s.z * 0.42f});
    Transform* t = swirl->transform();
    p.Cone("Cone", t, {0, -0.08f, 0}, 0.05f, 0.14f, Rgb(0xd9a05b), {180, 0, 0});
    p.Sphere("Scoop", t, {0, 0.0f, 0}, 0.06f, kCream, {1.0f, 0.8f, 1.0f});
    p.Sphere("Scoop2", t, {0.008f, 0.045f, 0}, 0.045f, kCream, {1.0f, 0.8f, 1.0f});
    p.Cone("Tip", t, {0.01f, 0.085f, 0}, 0.03f, 0.05f, kCream);
    // A full turn at an even pace that jumps back to 0 looks endless, since 0 and 360 are the same
    // pose. Going back and forth would reverse the spin, and a soft ease would halt it at each
    // turn. The slightly off-centre scoops make the turning visible.
    m.moving.push_back(Loop(swirl, TweenAnimationType::LocalRotate, {0, 360, 0}, 1.4f,
                            hearth::LoopType::Restart, hearth::Ease::Linear));
}

void Griller(Parts& p, Transform* r, glm::vec3 s, MachineParts& m) {
    p.Rounded("Cabinet", r, {0, s.y * 0.38f, 0}, {s.x, s.y * 0.76f, s.z}, 0.05f, MachineColor(5));
    p.Box("Plate", r, {0, s.y * 0.8f, 0.02f}, {s.x * 0.86f, 0.06f, s.z * 0.8f}, kCharcoal);
    for (int i = 0; i < 5; ++i)
        p.Box("Ridge", r, {0, s.y * 0.835f, -0.28f + 0.14f * static_cast<float>(i)},
              {s.x * 0.84f, 0.01f, 0.025f}, Rgb(0x1b1b1e));
    for (int i = 0; i < 3; ++i) {
        float x = (static_cast<float>(i) - 1.0f) * 0.3f;
        p.Cylinder("Sausage", r, {x, s.y * 0.86f, 0.04f}, 0.035f, 0.34f, Rgb(0xb5553a), {90, 0, 0});
        Lamp(p, m, "Heat", r, hearth::Meshes::UnitBox(), {1.0f, 0.2f, 0.08f},
             {x, s.y * 0.76f, s.z * 0.5f + 0.005f}, {0.2f, 0.04f, 0.01f});
    }
    // The empty sits at the rear edge and the lid is shifted forward from it, so turning the empty
    // swings the lid about its back edge and not about its middle.
    SceneObject* hinge = p.Empty("LidHinge", r, {0, s.y * 0.84f, -s.z * 0.42f});
    p.Box("Lid", hinge->transform(), {0, 0.03f, s.z * 0.42f}, {s.x * 0.88f, 0.05f, s.z * 0.82f},
          Rgb(0x5a5f66));
    p.Cylinder("LidHandle", hinge->transform(), {0, 0.07f, s.z * 0.82f}, 0.02f, s.x * 0.6f, kChrome,
               {0, 0, 90});
    // This has to come before Loop, which reads the start angle from the transform. The lid then
    // swings between -60 and -8 degrees; set afterwards, it would start from 0.
    hinge->transform()->localRotation = hearth::EulerDegrees({-60, 0, 0});
    m.moving.push_back(Loop(hinge, TweenAnimationType::LocalRotate, {-8, 0, 0}, 0.9f));
    Lamp(p, m, "PowerLamp", r, SmallSphere(), {0.3f, 1.0f, 0.4f},
         {s.x * 0.38f, s.y * 0.6f, s.z * 0.5f + 0.01f}, glm::vec3(0.05f));
}

}  // namespace

// Fills root with one machine and returns the stopped tweens and the dark lamps that make it work.
// The pointers refer to objects in the scene, so they last as long as those do. Numbers 0 to 4
// choose a machine, and any other value, negative ones included, gives the griller.
MachineParts BuildMachine(Parts& p, Transform* root, int equipment, glm::vec3 size) {
    MachineParts m;
    // Moving parts hang under their own empties, so only the direct children merge.
    Batch batch(p, root, true);
    switch (equipment) {
        case 0:
            Fryer(p, root, size, m);
            break;
        case 1:
            SoftDrink(p, root, size, m);
            break;
        case 2:
            Stove(p, root, size, m);
            break;
        case 3:
            Oven(p, root, size, m);
            break;
        case 4:
            IceCream(p, root, size, m);
            break;
        default:
            Griller(p, root, size, m);
            break;
    }
    return m;
}

// ---------------------------------------------------------------------------
// Menu board

namespace {

void HotDog(Parts& p, Transform* t) {
    // The capsule gets a mesh of its own measurements, since scaling a unit one would flatten its
    // round ends.
    p.Mesh("Bun", t, hearth::Meshes::Share(hearth::Meshes::Capsule(0.04f, 0.22f, 10, 3)),
           hearth::Material(kBun), {0, 0.04f, 0}, {0, 0, 90});
    p.Mesh("Sausage", t, hearth::Meshes::Share(hearth::Meshes::Capsule(0.024f, 0.26f, 8, 3)),
           hearth::Material(Rgb(0xb5553a)), {0, 0.07f, 0.0f}, {0, 0, 90});
    p.Box("Mustard", t, {0, 0.095f, 0}, {0.18f, 0.008f, 0.012f}, kCheese);
}

void Sandwich(Parts& p, Transform* t) {
    p.Box("BreadLow", t, {0, 0.02f, 0}, {0.16f, 0.03f, 0.12f}, Rgb(0xf0d29a), {0, 0, 0});
    p.Box("Tomato", t, {0, 0.042f, 0}, {0.165f, 0.012f, 0.12f}, Rgb(0xe0483a));
    p.Box("Leaf", t, {0, 0.054f, 0}, {0.17f, 0.01f, 0.125f}, kLeaf);
    p.Box("BreadTop", t, {0, 0.072f, 0}, {0.16f, 0.03f, 0.12f}, Rgb(0xf0d29a));
}

void Pancakes(Parts& p, Transform* t) {
    // Each pancake is 0.024 thick and lies 0.026 above the last, with centres at 0.015, 0.041 and
    // 0.067, so the thin gaps keep them apart as layers.
    for (int i = 0; i < 3; ++i)
        p.Cylinder("Pancake", t, {0, 0.015f + 0.026f * static_cast<float>(i), 0}, 0.08f, 0.024f,
                   Rgb(0xe0a45a));
    p.Box("Butter", t, {0, 0.09f, 0}, {0.03f, 0.015f, 0.03f}, kCheese);
}

void Pizza(Parts& p, Transform* t) {
    // Turning the discs by 70 degrees tips the pizza up towards someone in front of the board;
    // lying flat it would be seen edge-on. The slices of pepperoni are placed in x and y for the
    // same reason.
    p.Cylinder("Crust", t, {0, 0.06f, 0}, 0.1f, 0.015f, Rgb(0xe8b25a), {70, 0, 0});
    p.Cylinder("Sauce", t, {0, 0.062f, 0.006f}, 0.085f, 0.006f, Rgb(0xd2452e), {70, 0, 0});
    for (glm::vec2 d : {glm::vec2(-0.03f, 0.03f), glm::vec2(0.035f, 0.0f), glm::vec2(-0.01f, -0.04f)})
        p.Cylinder("Pepperoni", t, {d.x, 0.06f + d.y, 0.012f}, 0.016f, 0.005f, Rgb(0x9e2a22), {70, 0, 0});
}

void Cone(Parts& p, Transform* t, glm::vec4 scoop) {
    p.Cone("Wafer", t, {0, 0.05f, 0}, 0.04f, 0.1f, Rgb(0xd9a05b), {180, 0, 0});
    p.Sphere("Scoop", t, {0, 0.115f, 0}, 0.048f, scoop);
}

void Shake(Parts& p, Transform* t) {
    p.Cylinder("Glass", t, {0, 0.06f, 0}, 0.04f, 0.12f, Rgb(0xf5a3c0));
    p.Sphere("Cream", t, {0, 0.125f, 0}, 0.042f, kCream, {1.0f, 0.7f, 1.0f});
    p.Sphere("Cherry", t, {0, 0.16f, 0}, 0.013f, Rgb(0xd2233a));
    p.Cylinder("Straw", t, {0.015f, 0.16f, 0}, 0.005f, 0.09f, Rgb(0xe8574a), {0, 0, -12});
}

void Skewer(Parts& p, Transform* t) {
    p.Cylinder("Stick", t, {0, 0.07f, 0}, 0.005f, 0.2f, kWood, {0, 0, 60});
    const glm::vec4 bits[] = {Rgb(0x9c4a2a), Rgb(0xe0483a), Rgb(0x9c4a2a), Rgb(0x7cc44f)};
    for (int i = 0; i < 4; ++i) {
        float k = (static_cast<float>(i) - 1.5f) * 0.04f;
        p.Box("Chunk", t, {k * 0.87f, 0.07f + k * 0.5f, 0}, glm::vec3(0.03f), bits[i], {0, 0, 60});
    }
}

void Steak(Parts& p, Transform* t) {
    p.Rounded("Meat", t, {0, 0.06f, 0}, {0.17f, 0.11f, 0.03f}, 0.012f, Rgb(0x8a4a2e));
    for (int i = 0; i < 3; ++i)
        p.Box("GrillMark", t, {0, 0.03f + 0.03f * static_cast<float>(i), 0.016f}, {0.15f, 0.008f, 0.003f},
              Rgb(0x3b2016), {0, 0, 20});
}

void GrilledSausage(Parts& p, Transform* t) {
    p.Mesh("Sausage", t, hearth::Meshes::Share(hearth::Meshes::Capsule(0.028f, 0.2f, 8, 3)),
           hearth::Material(Rgb(0xb5553a)), {0, 0.06f, 0}, {0, 0, 75});
    p.Box("Plate", t, {0, 0.005f, 0}, {0.18f, 0.01f, 0.06f}, kCream);
}

void MenuIcon(Parts& p, Transform* t, int equipment, int index) {
    // Machine and item are folded into one number with four slots per machine: the stove's four
    // dishes are 8 to 11, and the griller's start at 20. An index of 4 or more would run into the
    // next machine's slots. The griller's third item, 22, has no case and takes the default.
    switch (equipment * 4 + index) {
        case 0:
            Fries(p, t, {0, -0.02f, 0}, 1.2f);
            break;
        case 4:
            Drink(p, t, {0, -0.02f, 0}, 1.0f);
            break;
        case 8:
            Burger(p, t, {0, 0.0f, 0}, 1.1f);
            break;
        case 9:
            HotDog(p, t);
            break;
        case 10:
            Sandwich(p, t);
            break;
        case 11:
            Pancakes(p, t);
            break;
        case 12:
            Pizza(p, t);
            break;
        case 16:
            Cone(p, t, Rgb(0xf5a3c0));
            break;
        case 17:
            Cone(p, t, Rgb(0x9fe0b5));
            break;
        case 18:
            Shake(p, t);
            break;
        case 20:
            Skewer(p, t);
            break;
        case 21:
            GrilledSausage(p, t);
            break;
        default:
            Steak(p, t);
            break;
    }
}

}  // namespace

// Makes the menu cards of one machine around center, all inactive, in the order MenuIcon numbers
// them. The counts here and the cases there belong together: raising a count without adding a case
// would show a steak on the new card.
std::vector<SceneObject*> BuildMenuGroup(Parts& p, Transform* board, int equipment, glm::vec3 center) {
    static const int counts[] = {1, 1, 4, 1, 3, 3};
    static const char* names[] = {"FryerItem", "SoftDrinkItem", "StoveItem",
                                  "OvenItem",  "IceCreamItem",  "GrillerItem"};
    int e = std::clamp(equipment, 0, 5), n = counts[e];
    std::vector<SceneObject*> items;
    for (int i = 0; i < n; ++i) {
        glm::vec3 at = center;
        // Four cards form two rows of two, starting at the top left: item 0 at (-0.4, 0.2), item 3
        // at (0.4, -0.22). Three stand in a row 0.56 apart, and a single one stays at the centre.
        if (n == 4) at += glm::vec3(i % 2 ? 0.4f : -0.4f, i < 2 ? 0.2f : -0.22f, 0);
        if (n == 3) at += glm::vec3((static_cast<float>(i) - 1.0f) * 0.56f, 0, 0);
        SceneObject* item = p.Empty(names[e] + std::to_string(i), board, at);
        Transform* t = item->transform();
        Batch batch(p, t);
        // The card sizes follow from the spacing: 0.7 wide at a pitch of 0.8, or 0.5 at 0.56,
        // which leaves a narrow gap. Enlarging a card means moving its neighbours as well.
        glm::vec2 card = n == 4 ? glm::vec2(0.7f, 0.38f) : glm::vec2(0.5f, n == 1 ? 0.8f : 0.62f);
        p.Rounded("Card", t, {0, 0, 0.0f}, {card.x, card.y, 0.02f}, 0.03f, kCream);
        p.Box("PriceTag", t, {0, -card.y * 0.5f + 0.05f, 0.012f}, {card.x * 0.8f, 0.05f, 0.006f},
              MachineColor(e));
        SceneObject* icon = p.Empty("Icon", t, {0, -card.y * 0.25f + 0.02f, 0.05f});
        icon->transform()->localScale = glm::vec3(n == 4 ? 1.4f : 2.0f);
        MenuIcon(p, icon->transform(), e, i);
        // The card and its icon both hang under the item, so this one switch hides them and a
        // later one shows them together.
        item->SetActive(false);
        items.push_back(item);
    }
    return items;
}

// ---------------------------------------------------------------------------
// Furniture and props

void Table(Parts& p, Transform* r, glm::vec3 s) {
    Batch batch(p, r);
    // Everything is measured down from s.y, so the table top ends exactly at the height asked for,
    // and the stem takes up whatever is left below the trim.
    p.Rounded("Top", r, {0, s.y - 0.03f, 0}, {s.x, 0.06f, s.z}, 0.025f, kCream);
    p.Box("Trim", r, {0, s.y - 0.065f, 0}, {s.x + 0.03f, 0.03f, s.z + 0.03f}, kDinerRed);
    p.Cylinder("Stem", r, {0, (s.y - 0.08f) * 0.5f, 0}, 0.05f, s.y - 0.08f, kChrome);
    p.Cylinder("Foot", r, {0, 0.015f, 0}, 0.26f, 0.03f, kDarkSteel);
    p.Cylinder("Napkins", r, {s.x * 0.32f, s.y + 0.04f, 0}, 0.04f, 0.08f, Rgb(0xf2f2f2));
    p.Cylinder("Ketchup", r, {s.x * 0.32f - 0.09f, s.y + 0.06f, 0.02f}, 0.022f, 0.12f, Rgb(0xd2332a));
    p.Cylinder("Mustard", r, {s.x * 0.32f - 0.09f, s.y + 0.06f, -0.04f}, 0.022f, 0.12f, kCheese);
}

void Chair(Parts& p, Transform* r) {
    Batch batch(p, r);
    p.Rounded("Seat", r, {0, 0.43f, 0}, {0.44f, 0.09f, 0.42f}, 0.035f, kDinerRed);
    // The back rest is on the -z side, so someone on this chair looks along +z.
    p.Rounded("Back", r, {0, 0.72f, -0.2f}, {0.44f, 0.46f, 0.08f}, 0.035f, kDinerRed);
    p.Box("BackPiping", r, {0, 0.95f, -0.2f}, {0.42f, 0.03f, 0.085f}, kCream);
    for (glm::vec2 l : {glm::vec2(-0.18f, -0.17f), glm::vec2(0.18f, -0.17f), glm::vec2(-0.18f, 0.17f),
                        glm::vec2(0.18f, 0.17f)})
        p.Cylinder("Leg", r, {l.x, 0.2f, l.y}, 0.02f, 0.4f, kChrome);
}

void CounterBody(Parts& p, Transform* r, glm::vec3 s) {
    Batch batch(p, r);
    // Customers see the -z side, where the stripe and the grooves are. The body sinks into both
    // the kick board and the worktop, which hides the seams.
    p.Box("Front", r, {0, (s.y - 0.07f) * 0.5f + 0.05f, 0}, {s.x, s.y - 0.12f, s.z}, kDinerRed);
    p.Box("Kick", r, {0, 0.05f, 0}, {s.x - 0.04f, 0.1f, s.z - 0.06f}, Rgb(0x5b3a29));
    p.Rounded("Top", r, {0, s.y - 0.035f, 0}, {s.x + 0.1f, 0.07f, s.z + 0.14f}, 0.03f, kWood);
    p.Box("Stripe", r, {0, s.y * 0.68f, -s.z * 0.5f - 0.005f}, {s.x, 0.07f, 0.012f}, kCream);
    // One panel for each full 0.75 of width, and at least one. A counter 3 wide has four panels
    // and grooves at -0.75, 0 and 0.75; one narrower than 1.5 has a single panel and no groove.
    int panels = std::max(1, static_cast<int>(s.x / 0.75f));
    for (int i = 1; i < panels; ++i) {
        float x = -s.x * 0.5f + s.x * static_cast<float>(i) / static_cast<float>(panels);
        p.Box("Groove", r, {x, s.y * 0.38f, -s.z * 0.5f - 0.006f}, {0.03f, s.y * 0.5f, 0.012f},
              Rgb(0xb34234));
    }
    p.Box("Shelf", r, {0, s.y * 0.45f, s.z * 0.5f - 0.1f}, {s.x - 0.1f, 0.03f, 0.2f}, kDarkWood);
}

void Register(Parts& p, Transform* r) {
    Batch batch(p, r);
    p.Rounded("Base", r, {0, 0.05f, 0}, {0.42f, 0.1f, 0.38f}, 0.02f, Rgb(0x3f4a56));
    p.Rounded("Keys", r, {0, 0.13f, 0.04f}, {0.36f, 0.08f, 0.24f}, 0.02f, Rgb(0x55606c), {-12, 0, 0});
    // Column is i % 3 and row the whole part of i / 3, so the keys fill three rows of three. The
    // last one, at x 0.08 and z 0.1, is the green one.
    for (int i = 0; i < 9; ++i)
        p.Box("Key", r,
              {-0.08f + 0.08f * static_cast<float>(i % 3), 0.175f, 0.0f + 0.05f * static_cast<float>(i / 3)},
              {0.05f, 0.015f, 0.035f}, i == 8 ? Rgb(0x6ccf6a) : kCream, {-12, 0, 0});
    p.Box("Post", r, {0, 0.25f, -0.12f}, {0.05f, 0.2f, 0.05f}, Rgb(0x3f4a56));
    p.Box("Display", r, {0, 0.38f, -0.12f}, {0.26f, 0.13f, 0.04f}, Rgb(0x2a3038), {-10, 0, 0});
    // The glow has the same tilt as the display and sits half a centimetre proud at most, so it
    // stays parallel to the case and does not sink into it at one end.
    p.Glow("DisplayGlow", r, hearth::Meshes::UnitBox(), {0.45f, 0.95f, 0.55f}, 0.9f, {0, 0.38f, -0.098f},
           {0.22f, 0.09f, 0.005f}, {-10, 0, 0});
    p.Box("Drawer", r, {0, 0.04f, 0.2f}, {0.4f, 0.07f, 0.04f}, Rgb(0x2f363f));
}

void BillingScreen(Parts& p, Transform* r) {
    Batch batch(p, r);
    p.Cylinder("Stand", r, {0, 0.08f, 0}, 0.025f, 0.16f, kDarkSteel);
    p.Box("StandFoot", r, {0, 0.01f, 0}, {0.18f, 0.02f, 0.14f}, kDarkSteel);
    p.Rounded("Frame", r, {0, 0.28f, 0}, {0.44f, 0.3f, 0.035f}, 0.012f, Rgb(0x23272d), {-8, 0, 0});
    p.Glow("Screen", r, hearth::Meshes::UnitBox(), {0.55f, 0.8f, 1.0f}, 0.8f, {0, 0.28f, 0.019f},
           {0.4f, 0.26f, 0.004f}, {-8, 0, 0});
    // The lines lie a few millimetres in front of the lit screen, which in turn lies in front of
    // the frame. Each layer needs that step, or the surfaces would fight for the same depth.
    for (int i = 0; i < 3; ++i)
        p.Glow("Line", r, hearth::Meshes::UnitBox(), {1.0f, 1.0f, 1.0f}, 1.0f,
               {-0.05f, 0.34f - 0.05f * static_cast<float>(i), 0.023f}, {0.22f, 0.018f, 0.002f}, {-8, 0, 0});
}

void Desk(Parts& p, Transform* r, glm::vec3 s) {
    Batch batch(p, r);
    p.Rounded("Top", r, {0, s.y - 0.025f, 0}, {s.x, 0.05f, s.z}, 0.015f, Rgb(0xb9804f));
    p.Box("SideL", r, {-s.x * 0.5f + 0.03f, (s.y - 0.05f) * 0.5f, 0}, {0.05f, s.y - 0.05f, s.z - 0.06f},
          kDarkWood);
    p.Box("Drawers", r, {s.x * 0.5f - 0.25f, (s.y - 0.05f) * 0.5f, 0}, {0.45f, s.y - 0.05f, s.z - 0.06f},
          kDarkWood);
    // The pulls are at fixed heights of 0.15, 0.37 and 0.59, whatever the height of the desk, so a
    // desk much lower than usual would have the top one in its worktop.
    for (int i = 0; i < 3; ++i)
        p.Box("DrawerPull", r,
              {s.x * 0.5f - 0.25f, 0.15f + 0.22f * static_cast<float>(i), s.z * 0.5f - 0.02f},
              {0.12f, 0.02f, 0.02f}, kChrome);
    p.Box("Modesty", r, {0, s.y * 0.55f, -s.z * 0.5f + 0.04f}, {s.x - 0.1f, s.y * 0.5f, 0.03f}, kDarkWood);
}

void Computer(Parts& p, Transform* r) {
    Batch batch(p, r);
    p.Box("MonitorFoot", r, {0, 0.008f, 0.02f}, {0.24f, 0.016f, 0.16f}, kCharcoal);
    p.Box("MonitorNeck", r, {0, 0.13f, -0.02f}, {0.05f, 0.24f, 0.03f}, kCharcoal);
    p.Rounded("Monitor", r, {0, 0.38f, 0}, {0.62f, 0.38f, 0.035f}, 0.012f, Rgb(0x23272d));
    // Screen, window and title bar are stacked forward in steps of one to three millimetres, so
    // the later ones are drawn on top of the earlier.
    p.Glow("Screen", r, hearth::Meshes::UnitBox(), {0.4f, 0.7f, 1.0f}, 0.8f, {0, 0.385f, 0.019f},
           {0.57f, 0.33f, 0.004f});
    p.Glow("Window", r, hearth::Meshes::UnitBox(), {1.0f, 0.95f, 0.85f}, 1.0f, {-0.08f, 0.39f, 0.022f},
           {0.3f, 0.2f, 0.003f});
    p.Glow("TitleBar", r, hearth::Meshes::UnitBox(), {1.0f, 0.5f, 0.35f}, 1.0f, {-0.08f, 0.48f, 0.023f},
           {0.3f, 0.025f, 0.003f});
    p.Rounded("Keyboard", r, {0, 0.012f, 0.26f}, {0.46f, 0.024f, 0.15f}, 0.008f, Rgb(0x3a3f46));
    for (int row = 0; row < 3; ++row)
        p.Box("KeyRow", r, {0, 0.026f, 0.21f + 0.04f * static_cast<float>(row)}, {0.4f, 0.006f, 0.025f},
              Rgb(0xd9dde2));
    // Local -x is the user's right hand.
    p.Sphere("Mouse", r, {-0.32f, 0.015f, 0.26f}, 0.035f, Rgb(0x3a3f46), {0.8f, 0.5f, 1.2f});
    p.Cylinder("Mug", r, {0.4f, 0.05f, 0.15f}, 0.04f, 0.1f, kDinerRed);
}

void OfficeChair(Parts& p, Transform* r) {
    Batch batch(p, r);
    for (int i = 0; i < 5; ++i)
        p.Box("Spoke", r, {0, 0.04f, 0}, {0.04f, 0.03f, 0.55f}, kCharcoal,
              {0, 72.0f * static_cast<float>(i), 0});
    p.Cylinder("Gas", r, {0, 0.25f, 0}, 0.03f, 0.38f, kDarkSteel);
    p.Rounded("Seat", r, {0, 0.47f, 0}, {0.48f, 0.08f, 0.46f}, 0.03f, Rgb(0x3f6fa8));
    p.Rounded("Back", r, {0, 0.8f, -0.22f}, {0.44f, 0.5f, 0.07f}, 0.03f, Rgb(0x3f6fa8), {-6, 0, 0});
}

void Cabinet(Parts& p, Transform* r, glm::vec3 s) {
    Batch batch(p, r);
    p.Rounded("Body", r, {0, s.y * 0.5f, 0}, s, 0.02f, Rgb(0x8e9aa6));
    for (int i = 0; i < 3; ++i) {
        // The pulls sit at 0.2, 0.5 and 0.8 of the height, and each drawer's line lies 0.14 of the
        // height above its pull.
        float y = s.y * (0.2f + 0.3f * static_cast<float>(i));
        p.Box("DrawerLine", r, {0, y + s.y * 0.14f, s.z * 0.5f + 0.002f}, {s.x * 0.94f, 0.01f, 0.004f},
              kDarkSteel);
        p.Box("Pull", r, {0, y, s.z * 0.5f + 0.015f}, {0.16f, 0.025f, 0.02f}, kChrome);
    }
    p.Box("Files", r, {-0.1f, s.y + 0.12f, 0}, {0.08f, 0.24f, 0.28f}, Rgb(0xe3b23c));
    p.Box("Files2", r, {0.0f, s.y + 0.11f, 0}, {0.08f, 0.22f, 0.28f}, Rgb(0x4f8fd6));
}

void PrepTable(Parts& p, Transform* r, glm::vec3 s) {
    Batch batch(p, r);
    p.Box("Top", r, {0, s.y - 0.025f, 0}, {s.x, 0.05f, s.z}, Rgb(0xd5dde2));
    p.Box("Shelf", r, {0, 0.22f, 0}, {s.x - 0.1f, 0.03f, s.z - 0.1f}, kSteel);
    // The pairs are just signs that choose a corner; the half size less five centimetres sets the
    // leg in from the edge.
    for (glm::vec2 l : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(1, 1)})
        p.Box("Leg", r, {l.x * (s.x * 0.5f - 0.05f), (s.y - 0.05f) * 0.5f, l.y * (s.z * 0.5f - 0.05f)},
              {0.04f, s.y - 0.05f, 0.04f}, kSteel);
    p.Box("Board", r, {-s.x * 0.2f, s.y + 0.015f, 0}, {0.5f, 0.03f, 0.34f}, kWood);
    p.Sphere("Tomato", r, {-s.x * 0.2f + 0.1f, s.y + 0.07f, 0.05f}, 0.045f, Rgb(0xe0483a));
    p.Sphere("Tomato2", r, {-s.x * 0.2f - 0.05f, s.y + 0.07f, -0.06f}, 0.045f, Rgb(0xe0483a));
    p.Sphere("Lettuce", r, {s.x * 0.1f, s.y + 0.08f, 0.05f}, 0.09f, kLeaf, {1.0f, 0.8f, 1.0f});
    p.Cylinder("Bowl", r, {s.x * 0.32f, s.y + 0.05f, 0}, 0.13f, 0.1f, kCream);
    p.Box("Buns", r, {s.x * 0.32f, 0.3f, 0}, {0.5f, 0.12f, 0.35f}, kBun);
}

void Fridge(Parts& p, Transform* r, glm::vec3 s) {
    Batch batch(p, r);
    p.Rounded("Body", r, {0, s.y * 0.5f, 0}, s, 0.04f, Rgb(0xdfe5ea));
    p.Box("Split", r, {0, s.y * 0.5f, s.z * 0.5f + 0.002f}, {0.015f, s.y * 0.94f, 0.004f}, kDarkSteel);
    for (float x : {-0.06f, 0.06f})
        p.Box("Handle", r, {x, s.y * 0.55f, s.z * 0.5f + 0.03f}, {0.025f, s.y * 0.35f, 0.03f}, kChrome);
    p.Glow("Thermo", r, hearth::Meshes::UnitBox(), {0.4f, 0.9f, 1.0f}, 1.0f,
           {s.x * 0.3f, s.y * 0.88f, s.z * 0.5f + 0.004f}, {0.14f, 0.06f, 0.004f});
}

void Shelves(Parts& p, Transform* r, glm::vec3 s) {
    Batch batch(p, r);
    for (float x : {-s.x * 0.5f + 0.03f, s.x * 0.5f - 0.03f})
        p.Box("Upright", r, {x, s.y * 0.5f, 0}, {0.05f, s.y, s.z}, kDarkWood);
    const glm::vec4 jars[] = {Rgb(0xe0483a), Rgb(0xf2c14e), Rgb(0x6cbf5a), Rgb(0xf08a3c), Rgb(0xf7ead2)};
    for (int level = 0; level < 4; ++level) {
        // Four boards are spread evenly from 0.1 up to 0.05 below s.y: at a height of 2 they are
        // at about 0.1, 0.72, 1.33 and 1.95. The bottom one stays empty.
        float y = 0.1f + (s.y - 0.15f) * static_cast<float>(level) / 3.0f;
        p.Box("Board", r, {0, y, 0}, {s.x - 0.05f, 0.03f, s.z}, kWood);
        if (level == 0) continue;
        // A jar's underside meets the board's upper face exactly. Adding the level to the colour
        // index shifts the colours by one per shelf, so no column repeats a colour. The jars on
        // the top board reach about 0.135 above s.y, which matters for what hangs above.
        for (int i = 0; i < 5; ++i)
            p.Cylinder("Jar", r, {-s.x * 0.38f + s.x * 0.19f * static_cast<float>(i), y + 0.1f, 0}, 0.07f,
                       0.17f, jars[(i + level) % 5]);
    }
}

void SignStand(Parts& p, Transform* r, glm::vec2 face) {
    Batch batch(p, r);
    // The legs stand outside the face, so they do not cover it. The face itself is left to the
    // caller: the frame's front is at z = 0.015, and a picture placed at y 1.05 must be further
    // forward than that to be seen.
    for (float x : {-face.x * 0.5f - 0.06f, face.x * 0.5f + 0.06f}) {
        p.Box("Leg", r, {x, 0.75f, 0}, {0.06f, 1.5f, 0.06f}, kDarkWood);
        p.Box("Foot", r, {x, 0.03f, 0}, {0.1f, 0.06f, 0.45f}, kDarkWood);
    }
    p.Rounded("Frame", r, {0, 1.05f, -0.01f}, {face.x + 0.1f, face.y + 0.1f, 0.05f}, 0.02f, kDarkWood);
    p.Box("Crown", r, {0, 1.05f + face.y * 0.5f + 0.1f, 0}, {face.x + 0.22f, 0.07f, 0.09f}, Rgb(0x2f9e55));
}

void LampPost(Parts& p, Transform* r) {
    Batch batch(p, r);
    glm::vec4 green = Rgb(0x2f4f46);
    p.Cylinder("Base", r, {0, 0.15f, 0}, 0.14f, 0.3f, green);
    // Kept short: seen from above, tall poles lean across the picture.
    p.Cylinder("Pole", r, {0, 1.35f, 0}, 0.05f, 2.3f, green);
    p.Cone("Cap", r, {0, 2.75f, 0}, 0.26f, 0.2f, green);
    // The top of the bulb reaches into the cap, so no gap shows between them. This light is an
    // ordinary part that is on from the start, not one of the machine lamps.
    p.Glow("Bulb", r, SmallSphere(), {1.0f, 0.92f, 0.7f}, 1.1f, {0, 2.55f, 0}, glm::vec3(0.32f));
}

void Planter(Parts& p, Transform* r, glm::vec3 s) {
    Batch batch(p, r);
    p.Box("Box", r, {0, s.y * 0.5f, 0}, s, Rgb(0x9a6840));
    p.Box("Rim", r, {0, s.y, 0}, {s.x + 0.06f, 0.05f, s.z + 0.06f}, kDarkWood);
    p.Box("Soil", r, {0, s.y - 0.02f, 0}, {s.x - 0.06f, 0.03f, s.z - 0.06f}, Rgb(0x4a3222));
    const glm::vec4 flowers[] = {Rgb(0xf25c7a), Rgb(0xf7d154), Rgb(0xffffff), Rgb(0xb07cc6)};
    // One bush per full 0.35 of width, but at least two. A planter 1.5 wide gets four, centred at
    // about -0.56, -0.19, 0.19 and 0.56, each in the middle of its share of the length.
    int bushes = std::max(2, static_cast<int>(s.x / 0.35f));
    for (int i = 0; i < bushes; ++i) {
        float x = -s.x * 0.5f + s.x * (static_cast<float>(i) + 0.5f) / static_cast<float>(bushes);
        p.Sphere("Bush", r, {x, s.y + 0.12f, 0}, 0.2f, i % 2 ? kLeaf : kLeafDark);
        p.Sphere("Flower", r, {x + 0.06f, s.y + 0.27f, 0.08f}, 0.05f, flowers[i % 4]);
        // The second flower is two places further on in the list of four, so the two on one bush
        // differ in colour.
        p.Sphere("Flower", r, {x - 0.08f, s.y + 0.22f, -0.06f}, 0.045f, flowers[(i + 2) % 4]);
    }
}

void Bench(Parts& p, Transform* r) {
    Batch batch(p, r);
    for (int i = 0; i < 3; ++i)
        p.Box("Slat", r, {0, 0.45f, -0.14f + 0.14f * static_cast<float>(i)}, {1.6f, 0.04f, 0.11f}, kWood);
    for (int i = 0; i < 2; ++i)
        p.Box("BackSlat", r, {0, 0.65f + 0.16f * static_cast<float>(i), -0.24f}, {1.6f, 0.1f, 0.04f}, kWood,
              {-10, 0, 0});
    for (float x : {-0.7f, 0.7f}) {
        p.Box("Leg", r, {x, 0.22f, 0}, {0.06f, 0.44f, 0.4f}, kCharcoal);
        p.Box("BackLeg", r, {x, 0.65f, -0.26f}, {0.06f, 0.45f, 0.05f}, kCharcoal, {-10, 0, 0});
    }
}

void Tree(Parts& p, Transform* r, float scale) {
    Batch batch(p, r);
    // This overwrites any scale already on r. A caller who wants another size has to pass it in
    // scale and not set it on the transform beforehand.
    r->localScale = glm::vec3(scale);
    p.Cylinder("Trunk", r, {0, 0.7f, 0}, 0.16f, 1.4f, kDarkWood);
    p.Sphere("Crown", r, {0, 2.0f, 0}, 0.95f, kLeaf);
    p.Sphere("Crown2", r, {0.45f, 1.65f, 0.25f}, 0.6f, kLeafDark);
    p.Sphere("Crown3", r, {-0.4f, 2.5f, -0.15f}, 0.55f, Rgb(0x7fcf66));
}

void PottedPlant(Parts& p, Transform* r) {
    Batch batch(p, r);
    p.Cylinder("Pot", r, {0, 0.2f, 0}, 0.22f, 0.4f, Rgb(0xc8643c));
    p.Cylinder("PotRim", r, {0, 0.4f, 0}, 0.25f, 0.06f, Rgb(0xb4552f));
    p.Sphere("Leaves", r, {0, 0.75f, 0}, 0.36f, kLeaf);
    p.Sphere("Leaves2", r, {0.12f, 1.05f, 0.05f}, 0.24f, kLeafDark);
    p.Sphere("Leaves3", r, {-0.15f, 0.95f, -0.08f}, 0.22f, Rgb(0x7fcf66));
}

void WallLamp(Parts& p, Transform* r) {
    Batch batch(p, r);
    // The origin is the middle of the wall plate, not the floor, and the arm reaches out along +z.
    // The root therefore goes on the wall at lamp height, facing into the room.
    p.Box("Plate", r, {0, 0, 0}, {0.16f, 0.24f, 0.03f}, kDarkWood);
    p.Cylinder("Arm", r, {0, 0.0f, 0.09f}, 0.015f, 0.16f, kDarkSteel, {90, 0, 0});
    p.Glow("Globe", r, SmallSphere(), {1.0f, 0.85f, 0.55f}, 1.2f, {0, 0.02f, 0.18f}, glm::vec3(0.2f));
}

void Jukebox(Parts& p, Transform* r) {
    Batch batch(p, r);
    p.Rounded("Cabinet", r, {0, 0.55f, 0}, {0.8f, 1.1f, 0.55f}, 0.05f, Rgb(0x8a3b2f));
    // The cylinder lies along z with its axis at the cabinet's top edge, and its radius of 0.4 is
    // half the cabinet's width. Its upper half thus forms a round top flush with the sides, while
    // the lower half is hidden.
    p.Cylinder("Arch", r, {0, 1.1f, 0}, 0.4f, 0.55f, Rgb(0x8a3b2f), {90, 0, 0});
    p.Cylinder("ArchGlass", r, {0, 1.1f, 0.01f}, 0.32f, 0.56f, Rgb(0xf7d9a0), {90, 0, 0});
    const glm::vec3 tubes[] = {{1.0f, 0.35f, 0.3f}, {1.0f, 0.75f, 0.2f}, {0.35f, 0.85f, 1.0f}};
    for (int i = 0; i < 3; ++i) {
        float x = (static_cast<float>(i) - 1.0f) * 0.26f;
        p.Glow("Tube", r, hearth::Meshes::UnitBox(), tubes[i], 1.2f, {x, 0.55f, 0.28f}, {0.05f, 0.8f, 0.02f});
    }
    p.Box("RecordWindow", r, {0, 0.85f, 0.276f}, {0.46f, 0.22f, 0.01f}, Rgb(0x2a2a30));
    p.Cylinder("Record", r, {0, 0.85f, 0.283f}, 0.09f, 0.005f, Rgb(0x111114), {90, 0, 0});
    p.Box("Speaker", r, {0, 0.22f, 0.276f}, {0.6f, 0.26f, 0.01f}, Rgb(0xd9a066));
}

void Car(Parts& p, Transform* r, glm::vec4 body) {
    Batch batch(p, r);
    p.Rounded("Body", r, {0, 0.55f, 0}, {1.7f, 0.55f, 3.6f}, 0.18f, body);
    p.Rounded("Cabin", r, {0, 1.02f, -0.2f}, {1.5f, 0.5f, 1.9f}, 0.16f, body);
    // One box serves both side windows: it is two centimetres wider than the cabin, so a
    // centimetre shows on each side. It is shorter than the cabin and does not reach through at
    // front or back.
    p.Box("Windows", r, {0, 1.04f, -0.2f}, {1.52f, 0.34f, 1.7f}, Rgb(0x9fd0e8));
    for (glm::vec2 w : {glm::vec2(-0.82f, 1.15f), glm::vec2(0.82f, 1.15f), glm::vec2(-0.82f, -1.15f),
                        glm::vec2(0.82f, -1.15f)}) {
        // Radius and height of the axle are both 0.34, so the wheels touch the ground at y = 0.
        // The front of the car points along +z.
        p.Cylinder("Wheel", r, {w.x, 0.34f, w.y}, 0.34f, 0.26f, Rgb(0x25272b), {0, 0, 90});
        p.Cylinder("Hub", r, {w.x * 1.1f, 0.34f, w.y}, 0.14f, 0.05f, kChrome, {0, 0, 90});
    }
    for (float x : {-0.55f, 0.55f}) {
        p.Glow("Headlight", r, SmallSphere(), {1.0f, 0.97f, 0.85f}, 1.0f, {x, 0.62f, 1.8f},
               {0.26f, 0.16f, 0.06f});
        p.Glow("TailLight", r, hearth::Meshes::UnitBox(), {1.0f, 0.2f, 0.15f}, 1.0f, {x, 0.65f, -1.8f},
               {0.3f, 0.1f, 0.02f});
    }
    p.Box("BumperFront", r, {0, 0.35f, 1.82f}, {1.72f, 0.14f, 0.08f}, kChrome);
    p.Box("BumperBack", r, {0, 0.35f, -1.82f}, {1.72f, 0.14f, 0.08f}, kChrome);
}

void DoorLeaf(Parts& p, Transform* hinge, float width, float height, float thickness, bool mirrored) {
    // The leaf starts at the hinge and extends along +x, or along -x when mirrored; with a width
    // of 0.9 the lock stile is at 0.86 or -0.86. Changing the sign of the positions leaves the
    // meshes as they are, whereas a negative scale would turn their faces inside out.
    float s = mirrored ? -1.0f : 1.0f;
    glm::vec4 frame = Rgb(0x2f5d62);
    // The parts go under a leaf object and not straight onto the hinge, so turning the hinge
    // swings the whole door about its edge while the hinge stays free for other children.
    SceneObject* leaf = p.Empty("Leaf", hinge);
    Transform* t = leaf->transform();
    Batch batch(p, t);
    p.Box("HingeStile", t, {s * 0.04f, height * 0.5f, 0}, {0.08f, height, thickness}, frame);
    p.Box("LockStile", t, {s * (width - 0.04f), height * 0.5f, 0}, {0.08f, height, thickness}, frame);
    p.Box("TopRail", t, {s * width * 0.5f, height - 0.05f, 0}, {width, 0.1f, thickness}, frame);
    p.Box("KickPlate", t, {s * width * 0.5f, 0.15f, 0}, {width, 0.3f, thickness}, frame);
    p.Box("Glass", t, {s * width * 0.5f, height * 0.5f + 0.1f, 0},
          {width - 0.12f, height - 0.42f, thickness * 0.4f}, kGlass);
    // One bar on each face, three centimetres off the surface, since the door is used from both
    // sides.
    for (float z : {-1.0f, 1.0f})
        p.Box("PushBar", t, {s * (width - 0.16f), height * 0.48f, z * (thickness * 0.5f + 0.03f)},
              {0.03f, 0.5f, 0.03f}, kChrome);
}

// ---------------------------------------------------------------------------
// Characters

hearth::CharacterLook PlayerLook() {
    // Fields not set here, such as the skin colour, keep the defaults of CharacterLook.
    hearth::CharacterLook l;
    l.shirt = Rgb(0x2fa39a);
    l.pants = Rgb(0x34405c);
    l.shoes = Rgb(0x2a2522);
    l.hair = Rgb(0x4a2f1f);
    l.hatStyle = hearth::HatStyle::Cap;
    l.hat = Rgb(0x2fa39a);
    l.apron = true;
    l.apronColor = Rgb(0xfff4dc);
    return l;
}

hearth::CharacterLook ChefLook() {
    hearth::CharacterLook l;
    l.shirt = Rgb(0xf7f7f2);
    l.pants = Rgb(0x3a3a44);
    l.shoes = Rgb(0x222226);
    l.skin = Rgb(0xe8b48c);
    l.hatStyle = hearth::HatStyle::ChefHat;
    l.hat = Rgb(0xffffff);
    l.apron = true;
    l.apronColor = Rgb(0xdbe4ec);
    // A little broader than the standard figure, the height being left at its default.
    l.girth = 1.1f;
    return l;
}

// Returns one look per row of the table, in table order. A new kind of customer is a new row;
// nothing else in this function depends on how many there are.
std::vector<hearth::CharacterLook> CustomerLooks() {
    struct Variant {
        uint32_t skin, shirt, pants, hair;
        bool hasHair;
        hearth::HatStyle hat;
        uint32_t hatColor;
        float height, girth;
    };
    static const Variant variants[] = {
        {0xf5cfb0, 0x4f8fd6, 0x3b3f58, 0x5a3a22, true, hearth::HatStyle::None, 0, 1.0f, 1.0f},
        {0xd9a47a, 0x7cc36b, 0x6b4f3a, 0xe3c07a, true, hearth::HatStyle::None, 0, 0.92f, 1.05f},
        {0x9c6b48, 0xf2b33d, 0x2f3550, 0x1f1712, true, hearth::HatStyle::Cap, 0xd9463b, 1.05f, 0.95f},
        {0xf1c7a3, 0xb07cc6, 0x5a6270, 0xc4622d, true, hearth::HatStyle::None, 0, 0.97f, 1.12f},
        {0xb88060, 0xef8fa8, 0x3b4a6b, 0x2a1c14, false, hearth::HatStyle::Cap, 0x4f8fd6, 0.9f, 1.0f},
    };
    std::vector<hearth::CharacterLook> looks;
    for (const Variant& v : variants) {
        hearth::CharacterLook l;
        l.skin = Rgb(v.skin);
        l.shirt = Rgb(v.shirt);
        l.pants = Rgb(v.pants);
        l.hair = Rgb(v.hair);
        l.hasHair = v.hasHair;
        l.hatStyle = v.hat;
        // A hat colour of 0 means none was chosen, and the default stays. Pure black therefore
        // cannot be picked for a hat this way; a value such as 0x010101 would do.
        if (v.hatColor) l.hat = Rgb(v.hatColor);
        l.height = v.height;
        l.girth = v.girth;
        looks.push_back(l);
    }
    return looks;
}

}  // namespace Hearthline::shopart
