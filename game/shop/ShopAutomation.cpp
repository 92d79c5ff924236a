#include "game/shop/ShopAutomation.hpp"

#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/automation/ScriptRunner.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/nav/CharacterController.hpp"
#include "engine/nav/NavMesh.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/days/DayNightCycle.hpp"
#include "game/shop/GameManager.hpp"
#include "game/shop/TriggerTags.hpp"

namespace Hearthline {
namespace {

using hearth::automation::CommandArgs;
using hearth::automation::CommandStep;
using hearth::automation::StepResult;

constexpr double kDefaultTimeout = 20.0;
constexpr float kNearEnough = 0.5f;
// Corners closer than this count as reached, so the walk never aims at its own feet.
constexpr float kCornerReached = 0.15f;

hearth::SceneObject* FindPlayer(hearth::Scene& scene) {
    if (GameManager::Instance && GameManager::Instance->crntPlayer)
        return GameManager::Instance->crntPlayer->sceneObject();
    for (auto& o : scene.objects())
        if (!o->isDestroyed() && o->activeInHierarchy() && o->CompareTag(TriggerTags::Player)) return o.get();
    return nullptr;
}

hearth::Collider* TriggerOf(const hearth::SceneObject& goal) {
    for (auto* c : goal.GetComponents<hearth::Collider>())
        if (c->isTrigger && c->isActiveAndEnabled()) return c;
    return nullptr;
}

float Flat(glm::vec3 v) {
    return glm::length(glm::vec2(v.x, v.z));
}

// The stick deflection (x right, y forward as the camera sees it) that walks toward a world direction.
glm::vec2 StickToward(glm::vec3 direction) {
    float yaw = glm::radians(hearth::CharacterController::viewYawDegrees);
    glm::vec3 forward(std::sin(yaw), 0.0f, std::cos(yaw));
    glm::vec3 right(std::cos(yaw), 0.0f, -std::sin(yaw));
    glm::vec2 axis(glm::dot(direction, right), glm::dot(direction, forward));
    float len = glm::length(axis);
    return len > 1e-4f ? axis / len : glm::vec2(0.0f);
}

class WalkTo {
public:
    WalkTo(std::string name, double timeout) : name_(std::move(name)), timeout_(timeout) {}

    StepResult Poll() {
        if (deadline_ < 0) deadline_ = hearth::Time::time + timeout_;
        hearth::Scene* scene = hearth::SceneManager::GetActiveScene();
        if (!scene) return Stop(StepResult::Fail("there is no scene"));
        hearth::SceneObject* player = FindPlayer(*scene);
        if (!player) return Stop(StepResult::Fail("there is no player to walk"));
        hearth::SceneObject* goal = scene->Find(name_);
        if (!goal) return Stop(StepResult::Fail(fmt::format("there is no active object named '{}'", name_)));
        hearth::Collider* trigger = TriggerOf(*goal);
        glm::vec3 from = player->transform()->position();
        glm::vec3 to = trigger ? trigger->worldShape().center : goal->transform()->position();
        if (Arrived(*scene, *player, trigger, from, to)) return Stop(StepResult::Done());
        if (hearth::Time::time >= deadline_)
            return Stop(StepResult::Fail(fmt::format("did not reach '{}' within {} s", name_, timeout_)));
        hearth::Input::virtualAxis = StickToward(NextCorner(*scene, from, to) - from);
        return StepResult::Running();
    }

private:
    static StepResult Stop(StepResult result) {
        hearth::Input::virtualAxis = glm::vec2(0.0f);
        return result;
    }

    static bool Arrived(hearth::Scene& scene, const hearth::SceneObject& player,
                        const hearth::Collider* trigger, glm::vec3 from, glm::vec3 to) {
        if (!trigger) return Flat(to - from) <= kNearEnough;
        auto* world = scene.FindSystem<hearth::PhysicsWorld>();
        if (!world) return false;
        for (auto* body : player.GetComponents<hearth::Collider>())
            if (world->IsOverlapping(body, trigger)) return true;
        return false;
    }

    // Where to head now: the first corner of the mesh path not yet reached;
    // straight at the goal once the path has nothing left (the goal stands
    // in something the mesh keeps clear of, such as a desk).
    static glm::vec3 NextCorner(hearth::Scene& scene, glm::vec3 from, glm::vec3 to) {
        auto* mesh = scene.FindSystem<hearth::NavMesh>();
        if (!mesh || !mesh->IsBuilt()) return to;
        for (glm::vec3 corner : mesh->FindPath(from, to))
            if (Flat(corner - from) > kCornerReached) return corner;
        return to;
    }

    std::string name_;
    double timeout_;
    double deadline_ = -1;
};

// Checked when the script loads, as every built-in value is.
std::string CheckWalk(const CommandArgs& args) {
    double timeout = 0;
    if (args.size() > 1 && (!hearth::automation::ParseNumber(args[1], timeout) || timeout < 0))
        return fmt::format("timeout '{}' is not a number of seconds", args[1]);
    return {};
}

CommandStep StartWalk(const CommandArgs& args, std::string& why) {
    double timeout = kDefaultTimeout;
    if (std::string problem = CheckWalk(args); !problem.empty()) {
        why = problem;
        return {};
    }
    if (args.size() > 1) hearth::automation::ParseNumber(args[1], timeout);
    auto walk = std::make_shared<WalkTo>(args[0], timeout);
    return [walk] { return walk->Poll(); };
}

// Checked when the script loads: a time of day from 07:00 AM (0) to 07:00 PM (180).
std::string CheckDayTime(const CommandArgs& args) {
    double t = 0;
    if (!hearth::automation::ParseNumber(args[0], t) || t < 0 || t > DayNightCycle::kDayEnd)
        return fmt::format("time of day '{}' is not a number from 0 to {}", args[0], DayNightCycle::kDayEnd);
    return {};
}

// Sets the clock; the day clock moves the sun and ends the day from there.
CommandStep SetDayTime(const CommandArgs& args, std::string& why) {
    if (std::string problem = CheckDayTime(args); !problem.empty()) {
        why = problem;
        return {};
    }
    double t = 0;
    hearth::automation::ParseNumber(args[0], t);
    return [t] {
        DayNightCycle* day = GameManager::Instance ? GameManager::Instance->daynightCycle : nullptr;
        if (!day) return StepResult::Fail("there is no day clock in this scene");
        day->timeOfDay = static_cast<float>(t);
        day->UpdateLighting();
        day->UpdateClock();
        return StepResult::Done();
    };
}

// Waits until the player walks: its controller is on and the game runs.
CommandStep StartWaitControl(const CommandArgs& args, std::string& why) {
    if (std::string problem = CheckWalk({"", args.empty() ? "0" : args[0]}); !problem.empty()) {
        why = problem;
        return {};
    }
    double timeout = kDefaultTimeout;
    if (!args.empty()) hearth::automation::ParseNumber(args[0], timeout);
    auto deadline = std::make_shared<double>(-1.0);
    return [timeout, deadline] {
        // Not in the first frame: a scene that has just loaded takes the
        // player's control away when it starts, after this step's first look.
        if (*deadline < 0) {
            *deadline = hearth::Time::unscaledTime + timeout;
            return StepResult::Running();
        }
        const GameManager* game = GameManager::Instance;
        if (game && game->crntPlayer && game->crntPlayer->enabled() && hearth::Time::timeScale > 0)
            return StepResult::Done();
        if (hearth::Time::unscaledTime < *deadline) return StepResult::Running();
        return StepResult::Fail(fmt::format("the player has no control after {} s", timeout));
    };
}

}  // namespace

void RegisterShopCommands() {
    hearth::automation::UnregisterCommand("walk-to");
    hearth::automation::RegisterCommand("walk-to", StartWalk, 1, 2, CheckWalk);
    hearth::automation::UnregisterCommand("day-time");
    hearth::automation::RegisterCommand("day-time", SetDayTime, 1, 1, CheckDayTime);
    hearth::automation::UnregisterCommand("wait-control");
    hearth::automation::RegisterCommand("wait-control", StartWaitControl, 0, 1, [](const CommandArgs& args) {
        return args.empty() ? std::string() : CheckWalk({"", args[0]});
    });
}

}  // namespace Hearthline
