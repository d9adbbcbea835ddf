/*
 * Checks the log's line forms against a fixture log: a separator for empty text, a time stamp only
 * for raw 0, error lines with and without a code, and appending to an existing file. It then
 * checks that a disabled log writes nothing but still yields.
 */
#include <gtest/gtest.h>

#include "app/AppVersion.h"
#include "app/RunHeader.h"
#include "support/FixedLog.h"

namespace qv::test {

// Disabled, the log writes nothing and still lets the window's events run.
TEST(ActivityLog, LineFormsSeparatorsAndErrorsAndWhatADisabledLogDoes) {
    LogFixture f;
    f.dir.Write("quorvane.log", "old line\r\n");  // appended to, never replaced
    f.log.WriteLog("", 1);                         // empty text: a separator whatever raw is
    f.log.WriteLog("abc", 0);
    // Any non-zero raw writes the bare text; raw 0 adds the time and five spaces.
    f.log.WriteLog("abc", -3);
    f.log.LogError("Globals", "WriteOptions");
    f.log.LogError("Globals", "LoadOptions", PendingError{53, "File not found", "Quorvane"});
    // Code 0 drops the message and gives a plain error line; the next call, with an empty
    // procedure, gives a separator.
    f.log.LogError("Globals", "LoadOptions", PendingError{0, "ignored"});
    f.log.LogError("Globals", "");
    const std::string separator(60, '_');
    EXPECT_EQ(f.Lines(), (std::vector<std::string>{
                             "old line", separator, f.Time() + "     abc", "abc",
                             f.Time() + " *** Globals WriteOptions Error",
                             f.Time() + " *** Globals LoadOptions Error 53: File not found (Quorvane)",
                             f.Time() + " *** Globals LoadOptions Error", separator}));
    // "old line" with its CRLF is 10 bytes, and the separator with its CRLF is 62, so the file
    // must begin with the old line followed by a CRLF-ended separator.
    EXPECT_EQ(f.dir.Read("quorvane.log").substr(0, 10 + 62), "old line\r\n" + separator + "\r\n");

    const std::string written = f.LogText();
    const int yields = f.yield.yields;
    f.log.SetEnabled(false);
    f.log.WriteLog("abc");
    f.log.LogError("Globals", "LoadOptions", PendingError{5, "x"});
    EXPECT_EQ(f.LogText(), written);
    // Each of the two calls on the disabled log still yields once.
    EXPECT_EQ(f.yield.yields, yields + 2);
}

TEST(RunHeader, WritesIdentityAddressScreenStartAndSeparatorWithoutTimeStamps) {
    LogFixture f;
    f.dir.Write("quorvane.log", "previous run\r\n");
    FixedHostInfo host;
    f.clock.now = 1079524800;  // noon UTC: the same day in every zone from -11 to +11 hours
    WriteRunHeader(f.log, host, 1024, 768, f.regional, f.clock);
    const std::string version = "Version 2.25.031704 Build " + std::to_string(app_version::Build);
    // Two blank lines set the header apart from the previous run, and only the start line carries
    // the time.
    EXPECT_EQ(f.Lines(), (std::vector<std::string>{"previous run", "", "", "Quorvane", version,
                                                   "Client IP: 10.0.0.5 (arcade)", "Screen Size: 1024 x 768",
                                                   "Started: 3/17/2004 " + f.Time(), std::string(60, '_')}));
    EXPECT_EQ(f.yield.yields, 7);
}

}  // namespace qv::test
