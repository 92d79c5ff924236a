#include "engine/core/Object.hpp"

#include <array>
#include <memory>
#include <vector>

namespace hearth {
namespace {

// Live objects by id: ids count up, so a table indexed by id finds one in a
// few loads (handles look up their object every time they are used). The
// table comes in blocks of ids; a block whose objects are all gone is freed,
// so a long run keeps only the blocks that still hold something.
constexpr int kBlockBits = 12;
constexpr int kBlockSize = 1 << kBlockBits;

struct Block {
    std::array<Object*, kBlockSize> objects{};
    int live = 0;
};

int g_nextId = 1;

// Constant-initialised, so it is there before any object and outlasts them all.
constinit std::vector<std::unique_ptr<Block>> g_blocks;

size_t BlockOf(int id) { return static_cast<size_t>(id) >> kBlockBits; }
size_t SlotOf(int id) { return static_cast<size_t>(id) & (kBlockSize - 1); }

void Enter(int id, Object* o) {
    auto& blocks = g_blocks;
    const size_t b = BlockOf(id);
    if (b >= blocks.size()) blocks.resize(b + 1);
    if (!blocks[b]) blocks[b] = std::make_unique<Block>();
    blocks[b]->objects[SlotOf(id)] = o;
    ++blocks[b]->live;
}

void Leave(int id) {
    auto& blocks = g_blocks;
    const size_t b = BlockOf(id);
    if (b >= blocks.size() || !blocks[b]) return;
    blocks[b]->objects[SlotOf(id)] = nullptr;
    // The block new ids come from stays, so that making and dropping one
    // object at a time does not allocate a block each time; it goes when its
    // last object does once ids have moved on past it.
    if (--blocks[b]->live == 0 && b != BlockOf(g_nextId)) blocks[b].reset();
}

}  // namespace

Object::Object() : instanceId_(g_nextId++) { Enter(instanceId_, this); }
Object::Object(const Object&) : Object() {}
Object::~Object() { Leave(instanceId_); }

Object* Object::FindByInstanceID(int id) {
    if (id <= 0) return nullptr;
    const auto& blocks = g_blocks;
    const size_t b = BlockOf(id);
    return b < blocks.size() && blocks[b] ? blocks[b]->objects[SlotOf(id)] : nullptr;
}

}  // namespace hearth
