#pragma once
// The store's link to an app's details page.

#include <string>

namespace StoreLink {

// The store app's deep link to the details page of the app with this package identifier,
// percent-encoded as the `id` query value; empty when the identifier is empty.
std::string AppDetails(const std::string& packageId);

// RFC 3986 percent-encoding of everything outside the unreserved characters.
std::string PercentEncode(const std::string& text);

}  // namespace StoreLink
