#pragma once
#include <string>

namespace hearth {

// Opens an http(s) address in the user's browser (xdg-open, started with an
// argument vector, no shell). Anything else is refused with a log line.
// Returns whether the opener was started.
bool OpenURL(const std::string& url);

// App-store pages on the store of the "store.host" setting (default
// https://play.google.com). The id is percent-encoded into the query.
// The page of one app: /store/apps/details?id=PACKAGE.
std::string StoreAppURL(const std::string& packageId);
// The page of a developer's apps: /store/apps/dev?id=DEVELOPER.
std::string StoreDeveloperURL(const std::string& developerId);
// This app's package id ("store.packageId", default AppPaths::identifier())
// and the studio's developer id ("store.developerId").
std::string StorePackageId();
std::string StoreDeveloperId();

// The program OpenURL starts, looked up on PATH; tests point it elsewhere.
void SetURLOpener(const std::string& program);

}  // namespace hearth
