/*
 * Pins down how a published instance pointer changes hands: by default the latest Publish wins,
 * with StandsAside the current holder keeps the slot, and an Unpublish from an instance that is
 * not the holder leaves the pointer alone.
 */
#include "engine/core/Published.hpp"

#include <gtest/gtest.h>

namespace {

struct Newest : hearth::Published<Newest> {
    void Wake() { Publish(); }
    void Go() { Unpublish(); }
};

struct First : hearth::Published<First, hearth::SecondInstance::StandsAside> {
    bool Wake() { return Publish(); }
    void Go() { Unpublish(); }
};

}  // namespace

TEST(Published, TheNewestTakesOverAndTheOldOneGoingLeavesItPublished) {
    Newest a, b;
    a.Wake();
    b.Wake();
    EXPECT_EQ(Newest::Get(), &b);
    a.Go();
    EXPECT_EQ(Newest::Instance, &b);
    b.Go();
    EXPECT_EQ(Newest::Instance, nullptr);
}

TEST(Published, AStandAsideSecondInstanceLeavesTheFirstPublished) {
    First a, b;
    EXPECT_TRUE(a.Wake());
    EXPECT_FALSE(b.Wake());
    EXPECT_EQ(First::Get(), &a);
    b.Go();
    EXPECT_EQ(First::Instance, &a);
    a.Go();
    EXPECT_EQ(First::Instance, nullptr);
    // The slot is empty again, so the instance refused earlier can now take it.
    EXPECT_TRUE(b.Wake());
    b.Go();
}
