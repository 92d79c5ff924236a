#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Published.hpp"

namespace hearth {
class SceneObject;
class Transform;
}  // namespace hearth

namespace Hearthline {

class CustomerMovement;

// Pools of customers, bags and trays: taking reuses the oldest free object
// or clones the pool's first template; returning parks the object, inactive,
// under the pooler. Pooled objects are never destroyed. The last pooler
// created is the published one.
class Alpha_ObjectPooler : public hearth::Behaviour<Alpha_ObjectPooler>,
                           public hearth::Published<Alpha_ObjectPooler> {
public:
    // Also the index of the kind's pool in Objects.
    enum class ObjTypes { Customer = 0, Bag = 1, Tray = 2, None = 3 };

    class obj {
    public:
        ObjTypes objType = ObjTypes::None;
        // Only the first is cloned on demand; all are cloned once at load when there are several.
        std::vector<hearth::SceneObject*> Templates;
        // Oldest first; may hold authored objects at load.
        std::vector<hearth::SceneObject*> FreeObjs;

        bool instantiateAtStart() const { return Templates.size() > 1; }
        void instantiateAll();
        hearth::SceneObject* UseObj();
        hearth::SceneObject* GetFreeObj();
        hearth::SceneObject* SpawnNewObj();
        // An object already free is left alone with a warning: listing it
        // twice would hand the same object to two users.
        void FreeObj(hearth::SceneObject* GO);

        int inUseCount() const { return inUse_; }

    private:
        friend class Alpha_ObjectPooler;
        hearth::SceneObject* Clone(hearth::SceneObject* tmpl);
        Alpha_ObjectPooler* pooler_ = nullptr;
        int inUse_ = 0;
    };

    // In ObjTypes order: customers at 0, bags at 1, trays at 2.
    std::vector<obj> Objects;
    // Every customer the pooler created, in creation order.
    std::vector<CustomerMovement*> TotalCustomers;

    // Localrot is Euler angles in degrees; parent nullptr means the scene root.
    // Returns nullptr (with an error line) for a kind that has no pool.
    hearth::SceneObject* SpawnCus(ObjTypes s, glm::vec3 Localpos, glm::vec3 Localrot,
                                  hearth::Transform* parent);
    void ReturnObjToPool(ObjTypes s, hearth::SceneObject* GO);

    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const hearth::CloneMap& map) override;

private:
    obj* PoolOf(ObjTypes s);
    hearth::automation::StateSlot state_;
};

const char* ObjTypeName(Alpha_ObjectPooler::ObjTypes s);

}  // namespace Hearthline
