#pragma once
// `lexibo --help-settings`: every setting of the catalogue as `name  default  purpose`, with what
// it may be, in columns.

#include <string>

namespace desktop {

std::string SettingsHelp();

}  // namespace desktop
