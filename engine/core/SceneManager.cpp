/*
 * Keeps one active scene, one persistent scene and at most one load in progress in a single shared
 * state. LoadSceneAsync runs the registered builder to collect steps; each Tick runs one step and,
 * once they are used up and activation is allowed, swaps the new scene in. LoadScene takes the
 * same path but runs the steps at once, leaving only the swap to a later Tick.
 */
#include "engine/core/SceneManager.hpp"

#include <map>

#include "engine/core/Log.hpp"

namespace hearth {
namespace {

struct Registered {
    std::string name;
    SceneBuilder builder;
};

struct Loading {
    std::unique_ptr<Scene> scene;
    std::vector<std::function<void(Scene&)>> steps;
    size_t next = 0;
    AsyncOperationRef op;
};

struct State {
    std::map<int, Registered> registry;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::unique_ptr<Loading> loading;
};

State& S() {
    static State s;
    return s;
}

void ActivateLoaded() {
    auto& s = S();
    // The load leaves the shared slot before any hook can run, so a load requested during the swap
    // lands in an empty slot and is kept.
    auto loading = std::move(s.loading);
    if (s.active) s.active->DestroyAll();
    // GetActiveScene must already return the new scene when its Awake hooks run, so the assignment
    // comes before Activate.
    s.active = std::move(loading->scene);
    s.active->Activate();
    loading->op->progress = 1;
    loading->op->isDone = true;
}

}  // namespace

WaitUntil operator co_await(const AsyncOperationRef& op) {
    // Capturing the shared pointer by value keeps the flag alive during the wait. A null
    // operation, as from an unregistered index, counts as finished.
    return WaitUntil([op] { return !op || op->isDone; });
}

void SceneManager::RegisterScene(int index, std::string name, SceneBuilder builder) {
    S().registry[index] = {std::move(name), std::move(builder)};
}

bool SceneManager::HasScene(int index) { return S().registry.count(index) > 0; }
void SceneManager::ClearRegistry() { S().registry.clear(); }

AsyncOperationRef SceneManager::LoadSceneAsync(int index) {
    auto& s = S();
    auto it = s.registry.find(index);
    if (it == s.registry.end()) {
        Log::Error("Scene with build index {} is not registered", index);
        return nullptr;
    }
    if (s.loading) {
        Log::Warning("Scene {} requested while another scene is loading; the earlier load is dropped",
                     it->second.name);
    }
    auto load = std::make_unique<Loading>();
    load->scene = std::make_unique<Scene>(index, it->second.name);
    load->op = std::make_shared<AsyncOperation>();
    SceneBuild build(*load->scene);
    it->second.builder(build);
    load->steps = std::move(build.steps);
    s.loading = std::move(load);
    return s.loading->op;
}

bool SceneManager::LoadScene(int index) {
    auto op = LoadSceneAsync(index);
    if (!op) return false;
    auto& l = *S().loading;
    while (l.next < l.steps.size()) l.steps[l.next++](*l.scene);
    l.op->progress = 0.9f;
    return true;
}

void SceneManager::Tick() {
    auto& s = S();
    if (!s.loading) return;
    auto& l = *s.loading;
    if (l.next < l.steps.size()) {
        l.steps[l.next++](*l.scene);
        // With four steps the progress goes 0.225, 0.45, 0.675, 0.9. Returning here puts
        // activation in a later call than the last step.
        l.op->progress = 0.9f * static_cast<float>(l.next) / static_cast<float>(l.steps.size());
        return;
    }
    l.op->progress = 0.9f;
    if (l.op->allowSceneActivation) ActivateLoaded();
}

Scene* SceneManager::GetActiveScene() { return S().active.get(); }

Scene& SceneManager::PersistentScene() {
    auto& s = S();
    if (!s.persistent) {
        s.persistent = std::make_unique<Scene>(-1, "DontDestroyOnLoad");
        s.persistent->Activate();
    }
    return *s.persistent;
}

Scene& SceneManager::CreateEmptyScene(std::string name, int index) {
    auto& s = S();
    // Dropping the pending load first stops a later Tick from replacing the scene made here.
    s.loading.reset();
    if (s.active) s.active->DestroyAll();
    s.active = std::make_unique<Scene>(index, std::move(name));
    s.active->Activate();
    return *s.active;
}

void SceneManager::UnloadAll() {
    auto& s = S();
    s.loading.reset();
    if (s.active) s.active->DestroyAll();
    s.active.reset();
    if (s.persistent) s.persistent->DestroyAll();
    s.persistent.reset();
}

}  // namespace hearth
