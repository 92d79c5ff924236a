#pragma once
// A bare scene with the coin store, a clean preference store, a pinned wall
// clock and a seeded random source; everything global is put back after.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/DateTime.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "game/economy/CurrencyManager.hpp"

class FrontendTest : public ::testing::Test {
protected:
    void SetUp() override {
        hearth::PlayerPrefs::DeleteAll();
        hearth::Log::ClearCapture();
        hearth::Random::InitState(7);
        hearth::DateTime::FromParts(2026, 3, 10, 9, 0, 0, start_);
        hearth::DateTime::SetTestNow(start_);
        hearth::SceneManager::CreateEmptyScene("Frontend");
        Make<Hearthline::CurrencyManager>("CurrencyManager");
    }
    void TearDown() override {
        hearth::Engine::Reset();
        hearth::Time::timeScale = 1;
        hearth::SceneManager::ClearRegistry();
        hearth::PlayerPrefs::DeleteAll();
        hearth::DateTime::ClearTestNow();
        hearth::DateTime::ResetClockOffset();
    }

    static hearth::Scene& S() { return *hearth::SceneManager::GetActiveScene(); }
    static hearth::SceneObject* Obj(const std::string& name, hearth::Transform* parent = nullptr) {
        return S().CreateObject(name, parent);
    }
    // A component on a new inactive object, so fields can be set before it wakes.
    template <class T>
    static T* Make(const std::string& name, hearth::Transform* parent = nullptr, bool activate = true) {
        hearth::SceneObject* o = Obj(name, parent);
        o->SetActive(false);
        T* c = o->AddComponent<T>();
        if (activate) o->SetActive(true);
        return c;
    }
    void SetNow(double hoursFromStart) {
        hearth::DateTime::SetTestNow(start_.AddSeconds(hoursFromStart * 3600));
    }
    static int Coins() { return hearth::PlayerPrefs::GetInt("Coins", 0); }

    hearth::DateTime start_;
};
