#include "web/stand_ins.h"

#include "sdk/install_all.h"

namespace web {

void InstallStandIns(bool scripted) { sdk::InstallAllStandIns(scripted); }

}  // namespace web
