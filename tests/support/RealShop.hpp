#pragma once
// The real shop scene, headless: a clean store, the silent audio device and a
// seeded random source before each test, and every global put back after it.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "game/scenes/ShopScene.hpp"

class RealShop : public ::testing::Test {
protected:
    explicit RealShop(uint32_t seed = 0) : seed_(seed) {}

    void SetUp() override {
        hearth::PlayerPrefs::DeleteAll();
        hearth::Log::ClearCapture();
        hearth::AudioSystem::Start(false);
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

private:
    uint32_t seed_;
};
