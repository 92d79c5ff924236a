/*
 * Follows crowd agents through their whole life: joining the mesh, planning, walking, arriving,
 * resting, being moved by hand and being disabled. SetDestination only files a request; the path
 * is planned when the engine runs a frame, so tests alternate between giving orders and running
 * frames. Arrival is judged by the same test throughout, a remaining distance within
 * stoppingDistance and no path pending. The later tests cover agents at rest, which must still be
 * avoided, pushed aside and sent on like any other agent.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NavFixture.hpp"
#include "engine/core/Time.hpp"

using namespace hearth;

namespace {
using Agents = NavScene;
}

TEST_F(Agents, ReachesItsTargetAndStopsWithinStoppingDistance) {
    for (float stopping : {0.0f, 1.0f}) {
        SCOPED_TRACE(stopping);
        // gtest calls SetUp once per test, so each pass resets the engine and calls it again to
        // get a scene of its own.
        Engine::Reset();
        SetUp();
        Build();
        auto* a = Agent("customer", {-4, 0, -4});
        a->stoppingDistance = stopping;
        const glm::vec3 target{4, 0, 3};
        ASSERT_TRUE(a->SetDestination(target));
        ASSERT_TRUE(WalkUntilArrived(a, 10));
        EXPECT_FALSE(a->hasPath());
        EXPECT_LE(a->remainingDistance(), stopping);

        // The path is dropped on arrival while the agent may still be moving, so it gets a second
        // to come to rest before its position and velocity are checked.
        Engine::RunSeconds(1.0);
        glm::vec3 p = a->transform()->position();
        EXPECT_LE(Flat(p, target), stopping + 0.1f);
        EXPECT_LE(glm::dot(a->velocity(), a->velocity()), 0.01f) << "it has come to rest";
        EXPECT_LE(a->remainingDistance(), stopping) << "arrival holds while it rests";
        // Going from (-4, -4) to (4, 3) is a displacement of (8, 7). A dot product above 0.8 means
        // facing within about 37 degrees of it.
        glm::vec3 f = a->transform()->forward();
        EXPECT_GT(glm::dot(glm::normalize(glm::vec2(f.x, f.z)), glm::normalize(glm::vec2(8, 7))), 0.8f)
            << "turned toward where it walked";
    }
}

TEST_F(Agents, PathIsPendingUntilTheCrowdHasPlannedIt) {
    Build();
    auto* a = Agent("customer", {-4, 0, 0});
    EXPECT_FALSE(a->pathPending());
    EXPECT_EQ(a->remainingDistance(), 0) << "no destination";
    ASSERT_TRUE(a->SetDestination({4, 0, 0}));
    EXPECT_TRUE(a->pathPending());
    // An infinite distance keeps a pending agent from looking as if it had arrived. With no
    // destination at all the distance is 0, which does count as arrived.
    EXPECT_TRUE(std::isinf(a->remainingDistance()));
    EXPECT_FALSE(a->hasPath());

    Time::timeScale = 0;  // a frozen crowd plans nothing
    Engine::RunFrames(3);
    EXPECT_TRUE(a->pathPending());
    Time::timeScale = 1;
    Engine::RunFrames(1);
    EXPECT_FALSE(a->pathPending());
    EXPECT_TRUE(a->hasPath());
    // The straight way is 8 m, and the tolerance covers what was walked in the one frame that
    // planned it.
    EXPECT_NEAR(a->remainingDistance(), 8, 0.3);
    EXPECT_GT(glm::length(a->velocity()), 0);
}

TEST_F(Agents, AskingForTheSameDestinationKeepsThePlan) {
    Build();
    auto* a = Agent("customer", {-4, 0, 0});
    const glm::vec3 target{4, 0, 1};
    ASSERT_TRUE(a->SetDestination(target));
    // The customer renews its destination every frame until it arrives.
    for (int i = 0; i < 600 && !(!a->pathPending() && a->remainingDistance() <= a->stoppingDistance); ++i) {
        // The target is off by 4 mm, so a request that is merely close to the current destination
        // must also leave the plan alone.
        ASSERT_TRUE(a->SetDestination(target + glm::vec3(0.004f, 0, 0)));
        Engine::RunFrames(1);
    }
    EXPECT_EQ(a->planCount(), 1);
    EXPECT_TRUE(a->SetDestination(target));
    EXPECT_EQ(a->planCount(), 1) << "nor after arriving";
    EXPECT_TRUE(a->SetDestination({-4, 0, 0}));
    // The count goes up as soon as a new destination is accepted, before the path has been
    // planned.
    EXPECT_EQ(a->planCount(), 2);
    EXPECT_TRUE(a->pathPending());
}

TEST_F(Agents, WalksRoundAStaticObstacle) {
    AddObstacle({0, 0.5f, 0}, {2, 1, 3});
    Build();
    auto* a = Agent("customer", {-4, 0, 0.2f});
    ASSERT_TRUE(a->SetDestination({4, 0, 0}));
    float closest = 1e9f;
    bool arrived = false;
    for (int i = 0; i < 900 && !arrived; ++i) {
        Engine::RunFrames(1);
        glm::vec3 p = a->transform()->position();
        // How far the agent's centre is outside the box, whose half sizes are 1 and 1.5; it is
        // negative inside. At (0, 1.8), for example, the larger of -1 and 0.3 gives 0.3.
        float outside = std::max(std::abs(p.x) - 1.0f, std::abs(p.z) - 1.5f);
        closest = std::min(closest, outside);
        arrived = !a->pathPending() && a->remainingDistance() <= a->stoppingDistance;
    }
    EXPECT_TRUE(arrived);
    EXPECT_GT(closest, 0.2f) << "kept about its radius away from the obstacle";
}

TEST_F(Agents, UnreachableOrOffMeshRequestsFailWithALogLine) {
    Build();
    auto* a = Agent("customer", {-4, 0, 0});
    EXPECT_FALSE(a->SetDestination({40, 0, 0}));
    EXPECT_TRUE(Log::Contains("no navigation mesh near the destination"));
    // A refused request leaves nothing pending, so a caller is not left waiting for a path that
    // will not come.
    EXPECT_FALSE(a->pathPending());

    // A pooled customer enabled off the mesh, then placed at its spawn point
    // and sent off in the same frame.
    auto* pooled = Agent("pooled", {40, 0, 0});
    EXPECT_FALSE(pooled->isOnNavMesh());
    pooled->transform()->localPosition = {1, 0, 1};
    // No frame has run since the object was moved, so SetDestination itself has to notice the new
    // position and bring the agent onto the mesh.
    EXPECT_TRUE(pooled->SetDestination({0, 0, -3}));
    EXPECT_EQ(pooled->planCount(), 1);
    ASSERT_TRUE(WalkUntilArrived(pooled, 5));

    pooled->transform()->localPosition = {40, 0, 0};  // put away off the mesh while enabled
    Engine::RunFrames(2);
    EXPECT_FALSE(pooled->isOnNavMesh());
    EXPECT_EQ(pooled->transform()->position(), glm::vec3(40, 0, 0)) << "the crowd does not pull it back";
}

TEST_F(Agents, DisabledAgentLeavesTheCrowdWhereItStands) {
    Build();
    auto* a = Agent("customer", {-4, 0, 0});
    ASSERT_TRUE(a->SetDestination({4, 0, 0}));
    Engine::RunSeconds(0.5);
    a->SetEnabled(false);
    // Taken after disabling, to be compared exactly later: once out of the crowd, the agent must
    // not drift at all.
    glm::vec3 stopped = a->transform()->position();
    EXPECT_GT(stopped.x, -3.8f);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(a->SetDestination({4, 0, 0}));
    EXPECT_EQ(Log::Count("SetDestination needs an enabled agent"), 1) << "asked every frame, logged once";
    EXPECT_EQ(a->velocity(), glm::vec3(0.0f));
    Engine::RunSeconds(0.5);
    EXPECT_EQ(a->transform()->position(), stopped);

    a->transform()->localPosition = {0, 0, 3};  // seated elsewhere meanwhile
    a->SetEnabled(true);
    // The destination from before it was disabled is forgotten, and the agent has to rejoin from
    // where its transform is now, not from where it left the crowd.
    EXPECT_FALSE(a->hasPath()) << "comes back with no path";
    ASSERT_TRUE(a->SetDestination({0, 0, -3}));
    ASSERT_TRUE(WalkUntilArrived(a, 5));
    EXPECT_LT(Flat(a->transform()->position(), {0, 0, -3}), 0.1f);
}

TEST_F(Agents, PlacingTheObjectMovesTheAgentAndWarpDropsThePath) {
    Build();
    auto* a = Agent("customer", {-4, 0, -4});
    ASSERT_TRUE(a->SetDestination({4, 0, -4}));
    Engine::RunFrames(5);
    // Moving the transform keeps the destination, and the agent walks to it from the new place.
    // Warp, further down, is the call that also ends the walk.
    a->transform()->SetPosition({-4, 0, 4});  // a spawner puts it elsewhere
    ASSERT_TRUE(WalkUntilArrived(a, 10));
    EXPECT_LT(Flat(a->transform()->position(), {4, 0, -4}), 0.1f) << "still heading for its destination";

    ASSERT_TRUE(a->SetDestination({-4, 0, -4}));
    Engine::RunFrames(5);
    EXPECT_TRUE(a->Warp({0, 1, 0}));
    EXPECT_LT(Flat(a->transform()->position(), {0, 0, 0}), 0.05f);
    EXPECT_NEAR(a->transform()->position().y, 0, 0.1) << "put on the mesh";
    EXPECT_FALSE(a->hasPath());
    // Half a second more shows that no leftover velocity or old path carries it away from the warp
    // point.
    Engine::RunSeconds(0.5);
    EXPECT_LT(Flat(a->transform()->position(), {0, 0, 0}), 0.05f);
}

TEST_F(Agents, AgentsWaitingForTheMeshJoinWhenItIsBuiltAndRebuildsKeepThem) {
    auto* a = Agent("early", {-4, 0, 0});
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->SetDestination({4, 0, 0}));
    Build();
    // No frame has run since Build, so building the mesh takes in the waiting agents by itself.
    EXPECT_TRUE(a->isOnNavMesh());
    ASSERT_TRUE(a->SetDestination({4, 0, 0}));
    Engine::RunSeconds(0.5);
    Build();  // the same level again: the walk goes on
    // The destination is not given again, so it has to survive the replacement of the mesh.
    ASSERT_TRUE(WalkUntilArrived(a, 10));
    EXPECT_LT(Flat(a->transform()->position(), {4, 0, 0}), 0.1f);
}

TEST_F(Agents, ManyAgentsGrowTheCrowdAndKeepApart) {
    Build();
    // Seventy agents in a grid, 1 m apart in x and 0.8 m in z. All are sent off by the same
    // offset, so their targets are as far apart as their starts and everyone can arrive.
    std::vector<NavMeshAgent*> all;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 7; ++j) all.push_back(Agent("a", {-5 + i * 1.0f, 0, -5 + j * 0.8f}));
    for (auto* a : all) {
        ASSERT_TRUE(a->isOnNavMesh());
        ASSERT_TRUE(a->SetDestination(a->transform()->position() + glm::vec3(0.5f, 0, 5)));
    }
    Engine::RunSeconds(8);
    float closest = 1e9f;
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_LE(all[i]->remainingDistance(), all[i]->stoppingDistance) << "agent " << i;
        for (size_t j = i + 1; j < all.size(); ++j)
            closest =
                std::min(closest, Flat(all[i]->transform()->position(), all[j]->transform()->position()));
    }
    // Two such agents touch at 0.6 m, so 0.45 leaves room for some squeezing.
    EXPECT_GT(closest, 0.45f) << "agents of radius 0.3 do not stand inside each other";
}

// The walls at x = -3 and 3 reach from z = -6 to 3 and the middle one from -3 to 6. The gaps
// therefore alternate between the far and the near side, and the agent has to weave through them.
TEST_F(Agents, TheDistanceCheckAgreesWithTheDistanceAllTheWayThroughAWindingPath) {
    // Walls from alternate sides: more turns than the crowd looks ahead.
    for (float x : {-3.0f, 0.0f, 3.0f}) AddObstacle({x, 0.5f, x == 0.0f ? 1.5f : -1.5f}, {0.4f, 1, 9});
    Build();
    auto* a = Agent("customer", {-5, 0, -5});
    a->stoppingDistance = 0.1f;
    EXPECT_TRUE(a->RemainingDistanceAtMost(0)) << "no destination";
    ASSERT_TRUE(a->SetDestination({5, 0, 5}));
    // Even a huge limit is refused while the path is pending, in step with the infinite distance
    // reported then.
    EXPECT_FALSE(a->RemainingDistanceAtMost(1e6f)) << "pending";
    int checked = 0;
    bool arrived = false;
    for (int frame = 0; frame < 60 * 30 && !arrived; ++frame) {
        Engine::RunFrames(1);
        if (a->pathPending()) continue;
        // The limits are spread out so that the answers change at different points of the walk.
        // The first equals stoppingDistance, which lets within[0] double as the arrival test
        // below.
        const float limits[] = {0.1f, 1.0f, 4.0f, 12.0f, 40.0f};
        bool within[5];
        for (int i = 0; i < 5; ++i)
            within[i] = a->RemainingDistanceAtMost(limits[i]);  // before the distance is known
        const float left = a->remainingDistance();
        // Exact agreement is required, also right at a limit: callers may swap one call for the
        // other.
        for (int i = 0; i < 5; ++i) ASSERT_EQ(within[i], left <= limits[i]) << left << " vs " << limits[i];
        ++checked;
        arrived = within[0];
    }
    EXPECT_TRUE(arrived);
    // Guards against passing on hardly any comparisons: 300 frames are five seconds of walking.
    EXPECT_GT(checked, 300);
}

TEST_F(Agents, AnAgentAtRestIsStillSeenAndWalksAgainWhenSentOn) {
    Build();
    auto* standing = Agent("standing", {-1, 0, 0});
    ASSERT_TRUE(standing->SetDestination({0, 0, 0}));
    ASSERT_TRUE(WalkUntilArrived(standing, 5));
    Engine::RunSeconds(1.0);
    ASSERT_TRUE(standing->isResting()) << "stands still with nothing to do";
    const glm::vec3 stood = standing->transform()->position();

    // A walker whose straight way runs through it goes round it or pushes it aside.
    auto* walker = Agent("walker", {-4, 0, 0});
    ASSERT_TRUE(walker->SetDestination({4, 0, 0}));
    float closest = 1e9f;
    // No separate check for a pending path is needed, since the distance is infinite until the
    // path is planned.
    for (int i = 0; i < 60 * 8 && !(walker->remainingDistance() <= walker->stoppingDistance); ++i) {
        Engine::RunFrames(1);
        closest = std::min(closest, Flat(walker->transform()->position(), standing->transform()->position()));
    }
    EXPECT_LE(walker->remainingDistance(), walker->stoppingDistance);
    EXPECT_GT(closest, 0.45f) << "agents of radius 0.3 do not walk through each other";
    Engine::RunSeconds(1.0);
    EXPECT_TRUE(standing->isResting()) << "back at rest once the walker has gone";
    // The resting agent may be nudged aside by the walker, but not carried along with it.
    EXPECT_LT(Flat(standing->transform()->position(), stood), 0.6f);

    // Sent on from rest, and from a place it was put in while resting.
    for (glm::vec3 to : {glm::vec3(0, 0, 4), glm::vec3(-3, 0, -3)}) {
        SCOPED_TRACE(to.z);
        ASSERT_TRUE(standing->SetDestination(to));
        ASSERT_TRUE(WalkUntilArrived(standing, 8));
        EXPECT_LT(Flat(standing->transform()->position(), to), 0.1f);
        Engine::RunSeconds(1.0);
        ASSERT_TRUE(standing->isResting());
        // Put elsewhere while at rest, so the second leg starts from here. An agent that missed
        // the move would set off from its old place.
        standing->transform()->SetPosition({3, 0, 3});
    }
}

TEST_F(Agents, AWalkerSentToWhereAnotherRestsPushesItAside) {
    // Alone, and among many resting bystanders and other walkers (a large crowd finds
    // whom to wake another way).
    for (int bystanders : {0, 80}) {
        SCOPED_TRACE(bystanders);
        Engine::Reset();
        SetUp();
        Build();
        for (int i = 0; i < bystanders; ++i)
            Agent("bystander", {-5.0f + float(i % 10), 0, -5.0f + 0.7f * float(i / 10)});
        // Four walkers cross 10 m at half a metre a second. That takes 20 seconds, longer than the
        // rest of this pass can last.
        for (int i = 0; i < bystanders / 20; ++i) {  // slow, to be on their way throughout
            auto* other = Agent("other", {-5, 0, 5.0f - 0.7f * float(i)});
            other->speed = 0.5f;
            ASSERT_TRUE(other->SetDestination({5, 0, 5.0f - 0.7f * float(i)}));
        }
        auto* standing = Agent("standing", {0, 0, 2});
        Engine::RunSeconds(0.5);
        ASSERT_TRUE(standing->isResting());
        // Starts 5 cm to one side, so the two are not exactly in line when they meet.
        auto* walker = Agent("walker", {-3, 0, 2.05f});
        ASSERT_TRUE(walker->SetDestination({0, 0, 2}));
        ASSERT_TRUE(WalkUntilArrived(walker, 10));
        // Both cannot stand on the same spot, so the walker can arrive only if the resting agent
        // is woken and gives way.
        EXPECT_GT(Flat(standing->transform()->position(), {0, 0, 2}), 0.4f)
            << "made room, as any agent would";
    }
}

TEST_F(Agents, RestingChangesNothingInTheWalkOfAJostlingCrowd) {
    // Every position, every frame, as when nobody rests: rows nearly shoulder
    // to shoulder with walkers pushing through them, and agents stopped
    // mid-walk (which go on avoiding as they stand) with walkers passing by.
    for (bool rows : {true, false}) {
        SCOPED_TRACE(rows ? "rows" : "stopped");
        // Plays the whole scene from scratch with resting switched on or off and returns the
        // recorded positions and the number of agents at rest in the end. Nothing else differs
        // between two calls, so a difference in the positions comes from resting.
        auto run = [&](bool rest) {
            Engine::Reset();
            SetUp();
            Build();
            mesh().restIdleAgents = rest;
            std::vector<NavMeshAgent*> all, stopped;
            for (int i = 0; i < 12; ++i)
                for (int j = 0; j < 4; ++j) {
                    // Columns are 0.62 m apart, which leaves agents of radius 0.3 a gap of 2 cm.
                    // The rows case uses the same spacing in z; the other case leaves 1.2 m for
                    // walkers to pass between.
                    auto* a = Agent("a", {-4.0f + 0.62f * float(i), 0,
                                          (rows ? -1.0f + 0.62f * float(j) : 0.8f + 1.2f * float(j))});
                    if (!rows) a->SetDestination(a->transform()->position() + glm::vec3(0, 0, 3));
                    (rows ? all : stopped).push_back(a);
                }
            std::vector<glm::vec3> track;
            for (int frame = 0; frame < 60 * 6; ++frame) {
                // A third of a second in, the agents are still on their way. In the rows case this
                // list is empty and nothing happens.
                if (frame == 20)
                    for (auto* a : stopped) a->ResetPath();
                if (frame % 60 == 0) {
                    // One new walker a second, six in all, with start lines cycling through z =
                    // -0.2, 0.1 and 0.4.
                    auto* w = Agent("walker", {-5.5f, 0, -0.2f + 0.3f * float(frame / 60 % 3)});
                    w->SetDestination({5.5f, 0, 0.4f});
                    all.push_back(w);
                }
                Engine::RunFrames(1);
                // Both runs append in the same order, walkers included as they join, so an index
                // stands for the same agent on the same frame in either track.
                for (auto* a : all) track.push_back(a->transform()->position());
                for (auto* a : stopped) track.push_back(a->transform()->position());
            }
            int resting = 0;
            for (auto* a : all) resting += a->isResting();
            for (auto* a : stopped) resting += a->isResting();
            return std::pair{track, resting};
        };
        auto [withRest, rested] = run(true);
        auto [without, none] = run(false);
        // Confirms that the second run really is the baseline in which nobody rests. The next
        // check makes sure that the first one did have agents resting, or equal tracks would prove
        // nothing.
        EXPECT_EQ(none, 0);
        EXPECT_GT(rested, 20) << "most of them rest in the end";
        ASSERT_EQ(withRest.size(), without.size());
        size_t differ = 0;
        // Compared without a tolerance: a tiny deviation would grow as agents push one another.
        for (size_t i = 0; i < withRest.size(); ++i) differ += withRest[i] != without[i];
        EXPECT_EQ(differ, 0u);
    }
}
