#include "engine/core/Engine.hpp"
#include "engine/core/SceneManager.hpp"

int main() {
    hearth::SceneManager::CreateEmptyScene("Placeholder");
    hearth::Engine::RunFrames(120);
    hearth::Engine::Reset();
    return 0;
}
