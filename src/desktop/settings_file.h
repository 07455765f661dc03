#pragma once

#include <string>

namespace desktop {

// Reads a JSON settings file into the settings: an object whose members are values (text,
// numbers, true/false) or objects, flattened to dotted keys ({"ads": {"fill_rate": 1}} sets
// "ads.fill_rate"). Returns an error naming the file and the key, or empty on success; on an
// error nothing is set.
std::string LoadSettingsFile(const std::string& path);

}  // namespace desktop
