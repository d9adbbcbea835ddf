#pragma once
#include <cstddef>
#include <expat.h>
#include <optional>
#include <string>

namespace qv {

// Feeds the bytes to the parser in pieces that fit expat's int lengths; last marks the end of
// the document. Returns expat's error and its line ("... at line N") when the bytes did not
// parse (a handler's stop included), or nothing. linesBefore: lines of the document that were
// not given to the parser, all before these bytes, added to its line number.
std::optional<std::string> FeedXml(XML_Parser parser, const char* data, std::size_t size,
                                   bool last, long linesBefore = 0);

}  // namespace qv
