#pragma once
#include <string>
#include <string_view>

#include "catalogue/KeyedCollection.h"

namespace qv {

// What reading updates.txt found.
struct UpdatesTxtResult {
    int htmlLines = 0;  // lines starting "<html>" (any case): each gets the bad-address message
    int applied = 0;    // entries that set a latest version
};

// Reads updates.txt into the update list: each "file name,version" entry (exactly one comma)
// whose file name in lower case is a key of the list sets that item's latest version
// (MameVersion) to the version trimmed of spaces. Lines end in CR LF; a line with bare line
// feeds inside is split at them. Everything else is ignored.
UpdatesTxtResult ApplyUpdatesTxt(std::string_view content, KeyedCollection& updateList);

}  // namespace qv
