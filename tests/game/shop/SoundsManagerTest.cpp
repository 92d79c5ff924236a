/*
 * Checks the shop's sound manager through the audio system's play history, which records which
 * source played which clip and whether it restarted. The fixture wires a manager with a music
 * source and two tracks, and the tests call its methods and compare the history and the state of
 * the sources.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/shop/SoundsManager.hpp"

using namespace Hearthline;
using hearth::AudioClip;
using hearth::AudioSource;
using hearth::AudioSystem;
using hearth::Engine;

namespace {

// A constant signal whose sample count sets its length: 0.5 seconds gives 22050 samples.
AudioClip Clip(const char* name, float seconds) {
    return AudioClip(name, std::vector<float>(static_cast<size_t>(seconds * 44100), 0.1f), 44100);
}

class SoundBoard : public ::testing::Test {
protected:
    void SetUp() override {
        AudioSystem::Start(false);
        // The tests count plays, so records left by earlier tests have to go first.
        AudioSystem::ClearHistory();
        scene = &hearth::SceneManager::CreateEmptyScene("Sounds");
        auto* obj = scene->CreateObject("SoundsManager");
        // Inactive until the music source and both tracks are assigned, so the manager wakes up
        // fully wired.
        obj->SetActive(false);
        board = obj->AddComponent<SoundsManager>();
        board->GamePlayBgMusic = Source("GamePlayBgMusic", nullptr);
        board->GamePlayBgMusic->loop = true;
        board->DayBg = &day;
        board->NightBg = &night;
        obj->SetActive(true);
    }
    void TearDown() override {
        // The scene with its sources goes before the audio system is shut down, and before the
        // clips they point to, which are members of this fixture.
        Engine::Reset();
        EXPECT_EQ(SoundsManager::Instance, nullptr);
        AudioSystem::Shutdown();
    }
    // The clip may be null, as for the music source, whose track the manager assigns itself.
    AudioSource* Source(const char* name, const AudioClip* clip) {
        auto* s = scene->CreateObject(name)->AddComponent<AudioSource>();
        s->clip = clip;
        return s;
    }
    // Matches by source name, so sources sharing a name are counted together, in the order they
    // were played.
    std::vector<hearth::PlayRecord> Played(const std::string& source) const {
        std::vector<hearth::PlayRecord> out;
        for (const auto& r : AudioSystem::History())
            if (r.source == source) out.push_back(r);
        return out;
    }

    AudioClip day = Clip("day", 2.0f), night = Clip("night", 2.0f), tone = Clip("tone", 0.5f);
    hearth::Scene* scene = nullptr;
    SoundsManager* board = nullptr;
};

}  // namespace

TEST_F(SoundBoard, PublishesItselfWhileItLives) {
    EXPECT_EQ(SoundsManager::Instance, board);
    hearth::Destroy(board->sceneObject());
    Engine::RunFrames(1);
    EXPECT_EQ(SoundsManager::Instance, nullptr);
}

TEST_F(SoundBoard, EachEffectPlaysItsOwnSource) {
    // The lambdas capture nothing, so they convert to plain function pointers.
    struct Case {
        AudioSource* SoundsManager::*field;
        void (*play)(SoundsManager&);
    };
    const Case cases[] = {
        {&SoundsManager::BtnClickSound, [](SoundsManager& b) { b.PlayBtnClick(); }},
        {&SoundsManager::KeyBoardBtnClick, [](SoundsManager& b) { b.PlayKeyBoardBtnClick(); }},
        {&SoundsManager::CheckPointSound, [](SoundsManager& b) { b.PlayCheckPSound(); }},
        {&SoundsManager::PurchaseSound, [](SoundsManager& b) { b.CashSound(); }},
        {&SoundsManager::WarningSound, [](SoundsManager& b) { b.warningSound(); }},
        {&SoundsManager::TaskUpdateSound, [](SoundsManager& b) { b.taskUpdateSound(); }},
        {&SoundsManager::TurnAlert, [](SoundsManager& b) { b.TurnAlertSound(); }},
        {&SoundsManager::CardAttack, [](SoundsManager& b) { b.CardAttackSound(); }},
        {&SoundsManager::WinSound, [](SoundsManager& b) { b.WinOrLooseSound(true); }},
        {&SoundsManager::LooseSound, [](SoundsManager& b) { b.WinOrLooseSound(false); }},
    };
    for (const auto& c : cases) {
        c.play(*board);  // a missing source is skipped
        board->*c.field = Source("Effect", &tone);
        c.play(*board);
        EXPECT_TRUE((board->*c.field)->isPlaying());
        (board->*c.field)->Stop();
    }
    // Earlier sources stay wired under the same name, so an effect that also started one of them
    // would push the total above one per case.
    EXPECT_EQ(Played("Effect").size(), std::size(cases));
}

TEST_F(SoundBoard, MusicSwitchesTracksAndRestartsTheSameOne) {
    board->GamebgSound(true);
    // Lets the track move well past the 0.05 seconds checked below, so a low position proves a
    // restart.
    Engine::RunSeconds(0.5);
    board->GamebgSound(true);
    auto music = Played("GamePlayBgMusic");
    ASSERT_EQ(music.size(), 2u);
    EXPECT_EQ(music[1].clip, "day");
    EXPECT_TRUE(music[1].restarted) << "the day track starts over";
    EXPECT_LT(board->GamePlayBgMusic->time(), 0.05f);

    board->GamebgSound(false);
    EXPECT_EQ(Played("GamePlayBgMusic").back().clip, "night");
    EXPECT_EQ(board->GamePlayBgMusic->clip, &night);
}
