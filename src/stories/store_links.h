#pragma once
// The store pages the menu and the player open (the links: engagement/store_link.h).

namespace StoreLinks {
void OpenAppDetails();
void OpenMoreApps();
}  // namespace StoreLinks
