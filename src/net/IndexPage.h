#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/KeyedCollection.h"

namespace qv {

// The archive named by the first "....zip</a>" link of one piece of an index line, upper-cased
// and ending in ".ZIP"; empty when the piece has no such link. The name is the link text, not
// the link target, so a link text the server shortened is not seen.
std::string IndexLineArchive(std::string_view piece);

// A name that may be used as a file in the ROM folder: not empty, no folder separators, no
// "..", no control characters.
bool IsPlainFileName(std::string_view name);

// Every archive of an index page that the library knows, as library entries in page order,
// each once. Lines end in CR LF or bare LF; names that are not plain file names are dropped.
std::vector<const LibraryEntry*> ParseIndexPage(std::string_view page, const LibraryEntries& library);

}  // namespace qv
