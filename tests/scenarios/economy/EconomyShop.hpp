#pragma once
// The real shop for the office PC's tests: a continued game with chosen
// prefs, the player placed at the PC, and the delivery queue's file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/nav/CharacterController.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/platform/AppPaths.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "game/economy/DeliveryManager.hpp"
#include "game/economy/ProductDetails.hpp"
#include "game/economy/StoreManager.hpp"
#include "game/shop/GameManager.hpp"
#include "support/RealShop.hpp"

class EconomyShop : public RealShop {
protected:
    using Prefs = std::vector<std::pair<std::string, int>>;

    EconomyShop() : RealShop(7) {}

    void SetUp() override {
        RealShop::SetUp();
        for (const auto& f : std::filesystem::directory_iterator(hearth::AppPaths::persistentDataPath()))
            std::filesystem::remove_all(f.path());
    }

    static std::string FilePath() { return Hearthline::DeliveryManager::FilePath(); }
    static int Pref(const std::string& key) { return hearth::PlayerPrefs::GetInt(key, -1); }

    // A saved game with these prefs continues (coins 1000 unless given).
    void Continue(const Prefs& prefs) {
        hearth::PlayerPrefs::SetInt("TutorialPlayed", 1);
        hearth::PlayerPrefs::SetInt("firstTimeUpdate", 1);
        hearth::PlayerPrefs::SetInt("Coins", 1000);
        for (const auto& [key, value] : prefs) hearth::PlayerPrefs::SetInt(key, value);
        Load();
    }
    void Load() {
        ASSERT_TRUE(hearth::SceneManager::LoadScene(Hearthline::kShopSceneIndex));
        hearth::Engine::RunFrames(3);
        hearth::Engine::RunSeconds(0.6);  // the player gets control back
        game = Hearthline::GameManager::Instance;
        delivery = Hearthline::DeliveryManager::Instance;
        ASSERT_NE(game, nullptr);
        ASSERT_NE(delivery, nullptr);
    }
    void PlaceAt(glm::vec3 where) {
        game->crntPlayer->transform()->SetPosition({where.x, 0.0f, where.z});
        hearth::Engine::RunFrames(4);
    }
    // Walks up to the PC and uses it, as a player would.
    void OpenPc() {
        PlaceAt(Obj("PC")->GetComponent<hearth::Collider>()->worldShape().center);
        Tap("PcBtn");
        store = hearth::SceneManager::GetActiveScene()->FindObjectOfType<Hearthline::StoreManager>();
        ASSERT_NE(store, nullptr);
    }
    void ClosePc() {
        Tap("ClosePcBtn");
        PlaceAt(game->PlayerSpawnPoint->localPosition);
    }
    size_t Queued() const { return delivery->AllDeliveryDta.allData.size(); }
    static std::string Warning() { return TextOf("WarningTxt"); }
    // The product card of this type shows its lock.
    static bool Locked(int type) {
        auto* card = Obj("ProductCard" + std::to_string(type))->GetComponent<Hearthline::ProductDetails>();
        return card && card->LockedImg && card->LockedImg->activeInHierarchy();
    }

    Hearthline::GameManager* game = nullptr;
    Hearthline::DeliveryManager* delivery = nullptr;
    Hearthline::StoreManager* store = nullptr;
};
