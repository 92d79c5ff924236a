/*
 * Checks that store links are built from a configurable host and that ids are percent-encoded into
 * the query. The test first runs on the defaults, then overrides host, package and developer and
 * expects the links to follow.
 */
#include <gtest/gtest.h>

#include "engine/platform/OpenURL.hpp"
#include "engine/platform/Settings.hpp"

using namespace hearth;

namespace {

TEST(StoreLinks, BuildOnTheConfiguredStoreAndKeepIdsInsideTheQuery) {
    // Clears overrides left by earlier tests, since the first half expects defaults.
    Settings::Reset();
    EXPECT_EQ(StoreAppURL("com.hearthline.noodles"),
              "https://play.google.com/store/apps/details?id=com.hearthline.noodles");
    EXPECT_EQ(StorePackageId(), "com.hearthline.diner");
    EXPECT_EQ(StoreDeveloperURL(StoreDeveloperId()),
              "https://play.google.com/store/apps/dev?id=Hearthline%20Games");
    // An id from data cannot add a query key, a fragment or a second argument.
    EXPECT_EQ(StoreAppURL("a&b=c#d e"), "https://play.google.com/store/apps/details?id=a%26b%3Dc%23d%20e");

    // The host ends in a slash, yet the links below have a single one before store.
    Settings::SetString("store.host", "http://127.0.0.1:9/");
    Settings::SetString("store.packageId", "org.example.diner");
    Settings::SetString("store.developerId", "Example");
    EXPECT_EQ(StoreAppURL(StorePackageId()), "http://127.0.0.1:9/store/apps/details?id=org.example.diner");
    EXPECT_EQ(StoreDeveloperURL(StoreDeveloperId()), "http://127.0.0.1:9/store/apps/dev?id=Example");
    Settings::Reset();
}

}  // namespace
