#pragma once
// Reading the stand-ins' switches: a value that does not read as its type is reported with the
// setting's name and the declared default is used instead.

#include <string>

namespace sdk {

// Declares the key with its default unless someone already did.
void DeclareSetting(const std::string& key, const std::string& defaultValue);
double NumberSetting(const std::string& key, double fallback);
bool BoolSetting(const std::string& key, bool fallback);
std::string TextSetting(const std::string& key, const std::string& fallback);

}  // namespace sdk
