#pragma once
#include <string_view>

#include "catalogue/LibraryFacts.h"
#include "library/ListXmlReader.h"

namespace qv {

// What kind of machine a listed machine is. A catver.ini category decides when there is one
// ("Slot Machine / Reels", "Computer / Home System", "Electromechanical / Pinball" ...; a
// genre is a game); otherwise the machine list does: mechanical machines, machines without a coin slot that
// have a keyboard (computers), take software or have no screen (other systems), and coin
// machines without a screen (fruit machines). Everything else is a game.
MachineKind DecideKind(const ListedMachine& machine, std::string_view category);

}  // namespace qv
