#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/core/Sequence.hpp"

namespace hearth {

// Collects a scene builder's steps; loading runs one step a frame so that
// progress is real.
class SceneBuild {
public:
    explicit SceneBuild(Scene& scene) : scene(scene) {}
    Scene& scene;
    void Step(std::function<void(Scene&)> step) { steps.push_back(std::move(step)); }
    std::vector<std::function<void(Scene&)>> steps;
};

using SceneBuilder = std::function<void(SceneBuild&)>;

struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    // While false, loading holds at 0.9 and the old scene stays.
    bool allowSceneActivation = true;
};
using AsyncOperationRef = std::shared_ptr<AsyncOperation>;
WaitUntil operator co_await(const AsyncOperationRef& op);

class SceneManager {
public:
    static void RegisterScene(int index, std::string name, SceneBuilder builder);
    static bool HasScene(int index);
    static void ClearRegistry();

    // Builds at once; the new scene becomes active at the start of the next frame.
    static bool LoadScene(int index);
    static AsyncOperationRef LoadSceneAsync(int index);

    static Scene* GetActiveScene();
    static Scene& PersistentScene();
    // A new, empty, activated scene as the active one (fixtures, placeholder).
    static Scene& CreateEmptyScene(std::string name, int index = -1);
    // Runs loading steps and pending activation; called by the engine each frame.
    static void Tick();
    // Ends every scene, the persistent one included.
    static void UnloadAll();
};

}  // namespace hearth
