#pragma once
// An on/off setting of the app (a per-build value): declared with its default on first use, so
// the settings file, the environment and the script driver's `set` all reach it.

#include <string>

// Makes the switch known with its default (idempotent), for a service that reads it later.
void DeclareSwitch(const std::string& key, bool defaultValue);

// The switch's value; a value that is not true/false is reported with the setting's name and the
// default is used.
bool SettingSwitch(const std::string& key, bool defaultValue);
