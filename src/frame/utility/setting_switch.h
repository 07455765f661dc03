#pragma once
// An on/off setting of the app (a per-build value), with its default from the settings catalogue.

#include <string>

// Makes the switch known with its default (idempotent), for a service that reads it later.
void DeclareSwitch(const std::string& key);

// The switch's value; a value that is not true/false is reported with the setting's name and the
// default is used.
bool SettingSwitch(const std::string& key);
