/*
 * Lends out scene objects by kind and takes them back for reuse. SpawnCus finds the kind's pool,
 * takes a free object or clones one, then places and activates it; ReturnObjToPool moves it back
 * under the pooler, and FreeObj deactivates and lists it. Awake has to run first: it gives each
 * pool its link to the pooler, which cloning uses for the parent and for the list of customers.
 * The pools also count what is lent out, and Awake registers a function that reports these counts.
 */
#include "game/customers/Alpha_ObjectPooler.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "game/customers/CustomerMovement.hpp"

namespace Hearthline {

using hearth::Log;
using hearth::SceneObject;

const char* ObjTypeName(Alpha_ObjectPooler::ObjTypes s) {
    switch (s) {
        case Alpha_ObjectPooler::ObjTypes::Customer:
            return "Customer";
        case Alpha_ObjectPooler::ObjTypes::Bag:
            return "Bag";
        case Alpha_ObjectPooler::ObjTypes::Tray:
            return "Tray";
        case Alpha_ObjectPooler::ObjTypes::None:
            return "None";
    }
    // Reached for a value outside the enum, which PoolOf may pass when it logs a bad kind.
    return "None";
}

SceneObject* Alpha_ObjectPooler::obj::Clone(SceneObject* tmpl) {
    if (!tmpl) {
        Log::Error("Alpha_ObjectPooler: the {} pool has no template to clone", ObjTypeName(objType));
        return nullptr;
    }
    // Cloned under the pooler so that the copy lands in the pooler's scene.
    SceneObject* copy = hearth::Instantiate(tmpl, pooler_ ? pooler_->transform() : nullptr);
    // Copies start inactive, like returned objects; SpawnCus activates them once they are placed.
    copy->SetActive(false);
    return copy;
}

// Adds one copy of each template behind any objects already listed as free, so templates A, B and
// C are first handed out in that order. A missing template is logged and skipped.
void Alpha_ObjectPooler::obj::instantiateAll() {
    for (SceneObject* tmpl : Templates) {
        SceneObject* copy = Clone(tmpl);
        if (!copy) continue;
        if (auto* customer = copy->GetComponent<CustomerMovement>(); customer && pooler_)
            pooler_->TotalCustomers.push_back(customer);
        FreeObjs.push_back(copy);
    }
}

SceneObject* Alpha_ObjectPooler::obj::UseObj() {
    SceneObject* go = FreeObjs.empty() ? SpawnNewObj() : GetFreeObj();
    // Counts only a real object: with no free object and no template the result is null and the
    // count stays.
    if (go) ++inUse_;
    return go;
}

SceneObject* Alpha_ObjectPooler::obj::GetFreeObj() {
    if (FreeObjs.empty()) return nullptr;
    // Taken from the front while returns go to the back, so the object that has rested longest is
    // used next.
    SceneObject* go = FreeObjs.front();
    FreeObjs.erase(FreeObjs.begin());
    return go;
}

SceneObject* Alpha_ObjectPooler::obj::SpawnNewObj() {
    // On demand only the first template is cloned; an empty list passes null, which Clone logs.
    SceneObject* copy = Clone(Templates.empty() ? nullptr : Templates.front());
    if (copy && objType == ObjTypes::Customer && pooler_)
        if (auto* customer = copy->GetComponent<CustomerMovement>())
            pooler_->TotalCustomers.push_back(customer);
    return copy;
}

void Alpha_ObjectPooler::obj::FreeObj(SceneObject* GO) {
    if (!GO) {
        Log::Warning("Alpha_ObjectPooler: nothing to return to the {} pool", ObjTypeName(objType));
        return;
    }
    if (std::find(FreeObjs.begin(), FreeObjs.end(), GO) != FreeObjs.end()) {
        Log::Warning("Alpha_ObjectPooler: '{}' is already free in the {} pool; returned again and ignored",
                     GO->name, ObjTypeName(objType));
        return;
    }
    FreeObjs.push_back(GO);
    GO->SetActive(false);
    // An object that was never lent out can be returned too, so the count is kept from going below
    // zero.
    if (inUse_ > 0) --inUse_;
}

Alpha_ObjectPooler::obj* Alpha_ObjectPooler::PoolOf(ObjTypes s) {
    auto index = static_cast<size_t>(s);
    // None is refused by name because its value, 3, would be a valid index if Objects had a fourth
    // entry. A negative value turns into a huge index and fails the size check.
    if (s == ObjTypes::None || index >= Objects.size()) {
        Log::Error("Alpha_ObjectPooler: no pool for {} (kind {})", ObjTypeName(s), static_cast<int>(s));
        return nullptr;
    }
    return &Objects[index];
}

void Alpha_ObjectPooler::Awake() {
    Publish();
    for (size_t i = 0; i < Objects.size(); ++i) {
        obj& pool = Objects[i];
        // Must be set before instantiateAll, since Clone and the customer list go through it.
        pool.pooler_ = this;
        if (static_cast<size_t>(pool.objType) != i)
            Log::Warning("Alpha_ObjectPooler: pool {} serves {} but sits at the index of another kind", i,
                         ObjTypeName(pool.objType));
        if (pool.instantiateAtStart()) pool.instantiateAll();
    }
    // The function reads the pools when it is called, so the report shows the counts of that
    // moment.
    state_.Set([this](nlohmann::ordered_json& state) {
        nlohmann::ordered_json free = nlohmann::ordered_json::object();
        nlohmann::ordered_json inUse = nlohmann::ordered_json::object();
        for (const obj& pool : Objects) {
            free[ObjTypeName(pool.objType)] = pool.FreeObjs.size();
            inUse[ObjTypeName(pool.objType)] = pool.inUseCount();
        }
        state["Alpha_ObjectPooler.free"] = std::move(free);
        state["Alpha_ObjectPooler.inUse"] = std::move(inUse);
        state["Alpha_ObjectPooler.TotalCustomers"] = TotalCustomers.size();
    });
}

void Alpha_ObjectPooler::OnDestroy() {
    Unpublish();
}

SceneObject* Alpha_ObjectPooler::SpawnCus(ObjTypes s, glm::vec3 Localpos, glm::vec3 Localrot,
                                          hearth::Transform* parent) {
    obj* pool = PoolOf(s);
    if (!pool) return nullptr;
    SceneObject* go = pool->UseObj();
    if (!go) return nullptr;
    hearth::Transform* t = go->transform();
    // The parent comes first because the position and rotation below are relative to it.
    // Activation comes last, so the object does not appear at its old place.
    t->SetParent(parent);
    t->localPosition = Localpos;
    t->localRotation = hearth::EulerDegrees(Localrot);
    go->SetActive(true);
    return go;
}

void Alpha_ObjectPooler::ReturnObjToPool(ObjTypes s, SceneObject* GO) {
    obj* pool = PoolOf(s);
    if (!pool) return;
    // A null object skips only the move; FreeObj still gets it and logs the warning.
    if (GO) GO->transform()->SetParent(transform());
    pool->FreeObj(GO);
}

void Alpha_ObjectPooler::RemapReferences(const hearth::CloneMap& map) {
    for (obj& pool : Objects) {
        map.FixAll(pool.Templates);
        map.FixAll(pool.FreeObjs);
    }
}

}  // namespace Hearthline
