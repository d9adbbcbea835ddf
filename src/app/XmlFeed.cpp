/*
 * Passes a byte range to an expat parser in pieces of at most INT_MAX/2 bytes.
 */
#include "app/XmlFeed.h"

#include <algorithm>
#include <climits>

namespace qv {

std::optional<std::string> FeedXml(XML_Parser parser, const char* data, std::size_t size,
                                   bool last, long linesBefore) {
    do {
        const int chunk = static_cast<int>(std::min<std::size_t>(size, INT_MAX / 2));
        // Only the piece reaching the end is final, and only when last is set; size 0 still makes
        // one call, ending the document.
        const bool final = last && static_cast<std::size_t>(chunk) == size;
        if (XML_Parse(parser, data, chunk, final) == XML_STATUS_ERROR)
            return std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
                   std::to_string(XML_GetCurrentLineNumber(parser) + linesBefore);
        data += chunk;
        size -= static_cast<std::size_t>(chunk);
    } while (size > 0);
    return std::nullopt;
}

}  // namespace qv
