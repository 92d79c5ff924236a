#pragma once
// The real shop scene, headless: a clean store, the silent audio device and a
// seeded random source and the connection check off before each test, and
// every global put back after it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/platform/Settings.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiClick.hpp"
#include "game/scenes/ShopScene.hpp"

class RealShop : public ::testing::Test {
protected:
    explicit RealShop(uint32_t seed = 0) : seed_(seed) {}

    void SetUp() override {
        hearth::PlayerPrefs::DeleteAll();
        hearth::Log::ClearCapture();
        hearth::AudioSystem::Start(false);
        // No scenario stops behind the no-internet panel; the gate's own tests turn it on.
        hearth::Settings::SetBool("net.requireConnection", false);
        hearth::SceneManager::ClearRegistry();
        if (seed_) hearth::Random::InitState(seed_);
        Hearthline::RegisterShopScene();
    }
    void TearDown() override {
        hearth::Input::virtualAxis = glm::vec2(0.0f);
        hearth::Engine::Reset();
        hearth::Time::timeScale = 1;
        hearth::SceneManager::ClearRegistry();
        hearth::PlayerPrefs::DeleteAll();
        hearth::AudioSystem::Shutdown();
    }

    // Runs frames until pred holds; false after `seconds` of game time.
    static bool RunUntil(const std::function<bool()>& pred, double seconds = 40.0) {
        for (int frames = int(seconds * 60); frames > 0; --frames) {
            if (pred()) return true;
            hearth::Engine::RunFrames(1);
        }
        return pred();
    }
    static hearth::SceneObject* Obj(const std::string& name) {
        hearth::SceneObject* o = hearth::SceneManager::GetActiveScene()->Find(name, true);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    static bool Shown(const std::string& name) { return Obj(name)->activeInHierarchy(); }
    static std::string TextOf(const std::string& name) {
        return Obj(name)->GetComponent<hearth::ui::Text>()->text;
    }
    // Presses a button as a player would, then lets one frame run.
    static void Tap(const std::string& name) {
        std::string why;
        EXPECT_TRUE(hearth::ui::Click(name, &why)) << name << ": " << why;
        hearth::Engine::RunFrames(1);
    }

private:
    uint32_t seed_;
};
