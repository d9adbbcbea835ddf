/*
 * Checks the POSIX host-information helpers in two ways. The first test feeds a table of inputs to
 * the text formatters DottedAddress and SocketErrorText. The second builds a live PosixHostInfo on
 * a ScriptedPrompt, whose recorded questions show whether the user was told anything. The host
 * name must equal what gethostname reports, and the address must be dotted IPv4 or else empty with
 * exactly one message.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <regex>

#include "platform/PosixHostInfo.h"
#include "support/ScriptedPrompt.h"

namespace qv::test {

TEST(PosixHostInfo, AddressAndErrorNumberTexts) {
    const unsigned char a[] = {10, 0, 0, 5};
    const unsigned char b[] = {255, 1, 100, 0};
    struct Row { const char* name; std::string got; const char* want; };
    const Row rows[] = {
        {"dotted, no leading zeros", DottedAddress(a, 4), "10.0.0.5"},
        {"largest and zero parts", DottedAddress(b, 4), "255.1.100.0"},
        {"no bytes", DottedAddress(b, 0), ""},
        {"space before a non-negative number", SocketErrorText(10093), " 10093"},
        {"space before zero", SocketErrorText(0), " 0"},
        {"no space before a negative number", SocketErrorText(-1), "-1"},
    };
    // Each row is checked on its own and named in the failure message, so one wrong formatter case
    // does not hide the others.
    for (const Row& row : rows) EXPECT_EQ(row.got, row.want) << row.name;
}

TEST(PosixHostInfo, HostNameMatchesSystemAndAddressIsDottedOrReported) {
    ScriptedPrompt prompt;
    PosixHostInfo info(&prompt);
    char expected[256] = {};
    // One byte less than the buffer is passed and the buffer starts zero-filled, so the text stays
    // terminated even if the name is cut at 255 characters.
    ASSERT_EQ(::gethostname(expected, sizeof expected - 1), 0);
    EXPECT_EQ(info.GetLocalHostName(), expected);

    const std::string address = info.GetLocalIP();
    if (address.empty()) {
        // This machine's name does not resolve to IPv4: the user is told why.
        ASSERT_EQ(prompt.asked.size(), 1u);
        EXPECT_EQ(prompt.asked[0].text, "Windows Sockets are not responding. Unable to successfully get Host Name.");
    } else {
        EXPECT_TRUE(prompt.asked.empty());
        // Four parts of 0-255, without leading zeros.
        const std::string part = "(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])";
        EXPECT_TRUE(std::regex_match(address, std::regex(part + "(\\." + part + "){3}"))) << address;
    }
}

}  // namespace qv::test
