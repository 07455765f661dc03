#pragma once
// Reading the stand-ins' switches: a value that does not read as its type is reported with the
// setting's name and the catalogued default is used instead.

#include <string>

namespace sdk {

// Declares the key with its catalogued default unless someone already did.
void DeclareSetting(const std::string& key);
double NumberSetting(const std::string& key);
bool BoolSetting(const std::string& key);
std::string TextSetting(const std::string& key);

}  // namespace sdk
