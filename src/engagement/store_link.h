#pragma once
// The store pages the app opens, built from per-build values in one place, so the menu's "Rate",
// the player's and the rating popup's fallback all open the same page:
//   store.app_details_link  the app-details link up to its id value ("market://details?id=")
//   store.more_apps_link    the page of the maker's apps

#include <string>

namespace StoreLink {

// Declares the two settings so the driver's `set` knows them (idempotent).
void Declare();

// The configured app-details link followed by the package identifier, percent-encoded as the id
// value; empty when the setting or the identifier is empty.
std::string AppDetails(const std::string& packageId);

// The configured page of the maker's apps; empty when it is not set.
std::string MoreApps();

// RFC 3986 percent-encoding of everything outside the unreserved characters.
std::string PercentEncode(const std::string& text);

}  // namespace StoreLink
