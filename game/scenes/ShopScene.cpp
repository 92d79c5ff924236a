/*
 * Assembles the playable shop as a series of build steps that share one ShopSceneParts. Each step
 * holds a copy of the shared pointer, so the parts live until the last step is gone. The first
 * steps fill the world, the HUD and the managers, and the later ones read those fields to wire
 * customers, kitchen, office PC, days and tutorial. The steps must therefore keep their order: one
 * moved ahead of the step that fills its fields would read null pointers or empty lists.
 */
#include "game/scenes/ShopScene.hpp"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/nav/CharacterController.hpp"
#include "game/ads/InternetChecker.hpp"
#include "game/economy/CurrencyManager.hpp"
#include "game/scenes/CustomerWiring.hpp"
#include "game/scenes/DayWiring.hpp"
#include "game/scenes/KitchenWiring.hpp"
#include "game/scenes/LoadingPanel.hpp"
#include "game/scenes/TutorialHud.hpp"
#include "game/shop/CharacterHandler.hpp"
#include "game/settings/FocusAutomation.hpp"
#include "game/settings/PadKeys.hpp"
#include "game/shop/DesktopKeys.hpp"
#include "game/shop/GameManager.hpp"
#include "game/shop/GameSounds.hpp"
#include "game/shop/GameUIManager.hpp"
#include "game/shop/OpenDoor.hpp"
#include "game/shop/ShopAutomation.hpp"
#include "game/shop/SoundsManager.hpp"
#include "game/shop/ToogleSignBoard.hpp"

namespace Hearthline {
namespace {

using hearth::Scene;
using hearth::SceneObject;
using Id = GameSounds::Id;

// The source keeps a pointer to the clip, not a copy, so the sound must stay loaded for as long as
// the speaker lives.
hearth::AudioSource* Speaker(Scene& s, SceneObject* board, const char* name, Id clip) {
    auto* source = s.CreateObject(name, board->transform())->AddComponent<hearth::AudioSource>();
    source->clip = &GameSounds::Get(clip);
    return source;
}

SoundsManager* BuildSoundBoard(Scene& s) {
    SceneObject* obj = s.CreateObject("SoundsManager");
    auto* board = obj->AddComponent<SoundsManager>();
    board->BtnClickSound = Speaker(s, obj, "BtnClickSound", Id::ButtonClick);
    board->KeyBoardBtnClick = Speaker(s, obj, "KeyBoardBtnClick", Id::KeyClick);
    board->CheckPointSound = Speaker(s, obj, "CheckPointSound", Id::CheckPoint);
    board->PurchaseSound = Speaker(s, obj, "PurchaseSound", Id::Purchase);
    board->TaskUpdateSound = Speaker(s, obj, "TaskUpdateSound", Id::TaskUpdate);
    board->WarningSound = Speaker(s, obj, "WarningSound", Id::Warning);
    board->ScanProductSound = Speaker(s, obj, "ScanProductSound", Id::ProductScan);
    board->TurnAlert = Speaker(s, obj, "TurnAlert", Id::TurnAlert);
    board->CardAttack = Speaker(s, obj, "CardAttack", Id::Card);
    board->WinSound = Speaker(s, obj, "WinSound", Id::Win);
    board->LooseSound = Speaker(s, obj, "LooseSound", Id::Lose);
    board->ScanClip = &GameSounds::Get(Id::ProductScan);
    board->DayBg = &GameSounds::Get(Id::DayMusic);
    board->NightBg = &GameSounds::Get(Id::NightMusic);
    // The day track plays from the start; the day clock switches tracks later.
    board->GamePlayBgMusic = Speaker(s, obj, "GamePlayBgMusic", Id::DayMusic);
    board->GamePlayBgMusic->isMusic = true;
    board->GamePlayBgMusic->loop = true;
    board->GamePlayBgMusic->volume = 0.6f;
    board->GamePlayBgMusic->playOnAwake = true;
    return board;
}

// The component goes on the doorway object, which carries the trigger box, while boxCol is the
// blocker on an object of its own. Without a doorway the result is null, and the game manager's
// _OfficeDoors is then null too.
OpenDoor* BuildDoors(const ShopWorld& w) {
    if (!w.Doorway) return nullptr;
    auto* doors = w.Doorway->AddComponent<OpenDoor>();
    doors->DoorLeft = w.DoorLeft;
    doors->DoorRight = w.DoorRight;
    doors->boxCol = w.boxCol;
    return doors;
}

// BoardMat points at the material inside the sign face's renderer, so a write through it changes
// the face on show; Open and Close are the two materials prepared for it.
ToogleSignBoard* BuildSign(const ShopWorld& w) {
    if (!w.SignBoard) return nullptr;
    auto* sign = w.SignBoard->AddComponent<ToogleSignBoard>();
    sign->BoardMat = w.BoardMat;
    sign->Open = w.SignOpen;
    sign->Close = w.SignClose;
    sign->TriggerCol = w.TriggerCol;
    return sign;
}

// Needs p.game set and p.world filled. It also adds the door and sign components, so it must run
// once per world or they would be added twice.
void WireGameManager(Scene& s, ShopSceneParts& p) {
    GameManager& g = *p.game;
    const ShopWorld& w = p.world;
    g.crntPlayer = w.crntPlayer;
    g.PcCamera = w.PcCamera;
    g.KitchenEquips = w.KitchenEquips;
    g.Chef = w.Chef;
    g._OfficeDoors = BuildDoors(w);
    g.SignBoard = BuildSign(w);
    g.PlayerSpawnPoint = w.PlayerSpawnPoint;
    g.PcOutiline = w.PcOutiline;
    g.CheckoutOutline = w.CheckoutOutline;
    g.SignBoardOutline = w.SignBoardOutline;
    // The daily quests' driver joins this object.
    g.questManager = s.CreateObject("QuestManager");
    if (w.Player) w.Player->AddComponent<CharacterHandler>();
}

// The order matters: the UI and game managers must be stored in p before the two wiring calls,
// which dereference them.
void BuildGame(Scene& s, ShopSceneParts& p) {
    if (!CurrencyManager::instance) s.CreateObject("CurrencyManager")->AddComponent<CurrencyManager>();
    p.sounds = BuildSoundBoard(s);
    p.ui = s.CreateObject("GameUIManager")->AddComponent<GameUIManager>();
    p.ui->LoadingScreen = BuildLoadingPanel(s);
    p.game = s.CreateObject("GameManager")->AddComponent<GameManager>();
    WireGameManager(s, p);
    WireShopHud(p.hud, *p.ui, *p.game);
    s.CreateObject("DesktopKeys")->AddComponent<DesktopKeys>();
    PadKeys::Build(s);
    // Over the loading panel too: going home offline still says why.
    InternetChecker::Build(s, AboveLoadingCanvas(s, "GateCanvas"));
}

}  // namespace

void BuildShopScene(hearth::SceneBuild& build) {
    auto parts = std::make_shared<ShopSceneParts>();
    // Sounds load in the first step because the sound board, built in the third, takes the
    // addresses of the clips.
    build.Step([parts](Scene& s) {
        GameSounds::Preload();
        parts->world = BuildShopWorld(s, LoadShopLayout());
    });
    build.Step([parts](Scene& s) { parts->hud = BuildShopHud(s); });
    build.Step([parts](Scene& s) { BuildGame(s, *parts); });
    // Customers, their queues and the checkout.
    build.Step(
        [parts](Scene& s) { parts->customers = WireCustomers(s, parts->world, parts->hud, parts->game); });
    // The kitchen, its HUD panel and the payment at the counter.
    build.Step([parts](Scene& s) { WireKitchen(s, *parts); });
    // The office PC's store, the licences and the stock deliveries.
    build.Step([parts](Scene& s) {
        // The result is stored before the wiring call, so the PC's HUD can also be reached through
        // the shared parts.
        parts->pc = BuildPcHud(s, parts->hud);
        WirePcHud(s, parts->pc, *parts);
    });
    // The day clock, the quests and the end-of-day report.
    build.Step([parts](Scene& s) { WireDays(s, *parts); });
    // The first day's guide, over everything above.
    build.Step([parts](Scene& s) {
        // Unlike hud and pc, this struct is a local that ends with the step, so nothing built
        // later can read it from the parts.
        TutorialHud tutorial = BuildTutorialHud(s, *parts);
        WireTutorial(tutorial, *parts);
    });
}

// Only registers the builder function under its index; no object is created until the scene is
// loaded.
void RegisterShopScene() {
    hearth::SceneManager::RegisterScene(kShopSceneIndex, "Shop", BuildShopScene);
    RegisterShopCommands();
    RegisterFocusCommands();
}

}  // namespace Hearthline
