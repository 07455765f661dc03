#pragma once

#include <string>

namespace desktop {

// Reads a JSON settings file into the settings: an object whose members are values (text,
// numbers, true/false) or objects, flattened to dotted keys ({"ads": {"fill_rate": 1}} sets
// "ads.fill_rate"). Returns an error naming the file and the key, or empty on success; on an
// error nothing is set. Only a regular file of at most a megabyte, nested at most 16 deep, is read.
std::string LoadSettingsFile(const std::string& path);

// The same for the settings a content pack ships: a pack is outside input, so it may set only the
// per-build values (ad units, the SDK key, store links, the package identifier, the product name).
// A key that chooses a program to run, or any other switch, is an error naming it; those come
// only from the user's side (the --settings file, the environment, the script driver).
std::string LoadPackSettingsFile(const std::string& path);

// Every link setting (a key ending in "_link") checked against the schemes device.link_schemes
// allows, once every settings file is read (the user's file may widen the list for the pack's
// links). The problem names the link and the file (or environment variable) it came from.
std::string CheckLinkSettings();

// Whether a pack's settings file may set `key`.
bool IsPerBuildValue(const std::string& key);

}  // namespace desktop
