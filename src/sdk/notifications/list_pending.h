#pragma once
// `lexibo notifications`: the notifications still to come in a data folder's preference
// database, one a line: local time, title, body and channel, separated by tabs.

#include <iostream>
#include <ostream>
#include <string>

namespace sdk {

// False, with the reason written to `errors`, when the database exists but cannot be read. A
// folder without one has nothing pending.
bool ListPendingNotifications(const std::string& dataFolder, std::ostream& out,
                              std::ostream& errors = std::cerr);

}  // namespace sdk
