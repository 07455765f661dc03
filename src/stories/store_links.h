#pragma once
// The store pages the menu and the player open. The links are per-build values:
//   store.app_details_link  the app-details deep link up to its id value ("market://details?id=")
//   store.more_apps_link    the page of the maker's apps

namespace StoreLinks {
// Declares the two settings so the driver's `set` knows them.
void Declare();
void OpenAppDetails();
void OpenMoreApps();
}  // namespace StoreLinks
