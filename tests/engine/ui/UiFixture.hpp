/*
 * Base for the widget tests, which resets the engine, the pointer and the screen size around each
 * test because that state lives outside the fixture. SetUp has to run before the helpers, since
 * they build into the scene it creates, so a derived SetUp calls this one first. An object placed
 * at an offset from the canvas centre sits at 960,540 plus that offset on screen, which is how
 * tests choose their pointer positions.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiPointer.hpp"

// A fresh scene on a 1920x1080 screen (canvas scale 1) with helpers that
// build widgets the way scene builders do.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        hearth::Engine::Reset();
        hearth::ui::ResetPointer();
        SetScreen(1920, 1080);
        scene = &hearth::SceneManager::CreateEmptyScene("ui");
    }
    void TearDown() override {
        // From here the scene pointer must not be used; the next test gets a new fixture and a new
        // scene.
        hearth::Engine::Reset();
        hearth::ui::ResetPointer();
        SetScreen(1280, 720);
    }

    static void SetScreen(int w, int h) {
        hearth::Screen::width = w;
        hearth::Screen::height = h;
    }

    hearth::SceneObject* Canvas(const std::string& name = "Canvas", int sortOrder = 0) {
        auto* o = scene->CreateObject(name);
        o->AddComponent<hearth::ui::Canvas>()->sortOrder = sortOrder;
        return o;
    }

    // A fixed-size rect centred on pos (canvas units from the parent's centre).
    hearth::SceneObject* Rect(const std::string& name, hearth::SceneObject* parent, glm::vec2 pos,
                              glm::vec2 size) {
        auto* o = scene->CreateObject(name, parent->transform());
        o->AddComponent<hearth::ui::RectTransform>()->Place(glm::vec2(0.5f), pos, size);
        return o;
    }

    hearth::SceneObject* Panel(const std::string& name, hearth::SceneObject* parent) {
        auto* o = scene->CreateObject(name, parent->transform());
        // Fills the parent, so a panel added after its siblings covers them.
        o->AddComponent<hearth::ui::RectTransform>()->Stretch();
        o->AddComponent<hearth::ui::Image>();
        return o;
    }

    hearth::ui::Button* Button(const std::string& name, hearth::SceneObject* parent, glm::vec2 pos,
                               int* clicks, glm::vec2 size = {200, 100}) {
        auto* o = Rect(name, parent, pos, size);
        o->AddComponent<hearth::ui::Image>();
        auto* b = o->AddComponent<hearth::ui::Button>();
        // The listener keeps the pointer, so the counter must outlive any click on this button.
        // Null adds no listener.
        if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    static glm::vec2 CentreOf(hearth::SceneObject* o) {
        // Gives screen pixels, the same units the pointer calls take.
        return o->GetComponent<hearth::ui::RectTransform>()->ScreenRect().center();
    }

    hearth::Scene* scene = nullptr;
};
