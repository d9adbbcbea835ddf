#include <gtest/gtest.h>

#include "library/ElementLine.h"

namespace qv {
namespace {

// Which lines the library build may pass over without expat: a line read as a tag it is not
// would hide a fault, one not read as the tag it is only costs time.
TEST(ElementLine, OnlyLinesThatAreSurelyOneTag) {
    using Kind = ElementLine::Kind;
    const struct { const char* line; Kind kind; const char* name; } rows[] = {
        {"\t\t<rom name=\"a.bin\" size=\"4096\" crc=\"0f\" sha1=\"1-2\"/>\n", Kind::Empty, "rom"},
        {"<device_ref name=\"z80\"/>\r\n", Kind::Empty, "device_ref"},
        {"\t<chip/>  \n", Kind::Empty, "chip"},
        {"\t\t<dipswitch name=\"Lives\" tag=\":DSW\" mask=\"3\">\n", Kind::Start, "dipswitch"},
        {"\t\t</dipswitch>\n", Kind::End, "dipswitch"},
        {"\t</port >\n", Kind::End, "port"},
        {"\t<rom name=\"a\"/>", Kind::Other, ""},                    // no line end yet
        {"\t<rom name=\"a\"/>\r\r\n", Kind::Other, ""},
        {"\t<rom name=\"a\" name=\"b\"/>\n", Kind::Other, ""},        // twice
        {"\t<rom name=\"a\"size=\"1\"/>\n", Kind::Other, ""},         // no space between
        {"\t<rom name='a'/>\n", Kind::Other, ""},
        {"\t<rom name = \"a\"/>\n", Kind::Other, ""},
        {"\t<rom name=\"a&amp;b\"/>\n", Kind::Other, ""},
        {"\t<rom name=\"a>b\"/>\n", Kind::Other, ""},
        {"\t<rom name=\"a--b\"/>\n", Kind::Other, ""},
        {"\t<rom name=\"a\xc3\xa9\"/>\n", Kind::Other, ""},
        {"\t<rom name=\"a\tb\"/>\n", Kind::Other, ""},
        {"\t<rom name=\"a/>\n", Kind::Other, ""},
        {"\t<rom name=\"a\"/><rom name=\"b\"/>\n", Kind::Other, ""},
        {"\t<rom name=\"a\" / >\n", Kind::Other, ""},
        {"\t<year>1980</year>\n", Kind::Other, ""},
        {"\t<!-- <rom/> -->\n", Kind::Other, ""},
        {"\t<1rom/>\n", Kind::Other, ""},
        {"\trom/>\n", Kind::Other, ""},
        {"\t</port x=\"1\">\n", Kind::Other, ""},
    };
    for (const auto& row : rows) {
        const ElementLine got = ReadElementLine(row.line);
        EXPECT_EQ(got.kind, row.kind) << row.line;
        EXPECT_EQ(got.name, row.name) << row.line;
    }
}

}  // namespace
}  // namespace qv
