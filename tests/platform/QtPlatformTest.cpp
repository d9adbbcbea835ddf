#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>
#include <QTimer>

#include "platform/qt/QtEventYield.h"
#include "platform/qt/QtRegional.h"

namespace qv::test {

TEST(QtRegional, ClockWithoutTimeZoneAndGroupedNumbers) {
    const std::time_t evening = QDateTime(QDate(2004, 3, 17), QTime(21, 5, 12)).toSecsSinceEpoch();  // local time
    const QtRegional english(QLocale(QLocale::English, QLocale::UnitedStates));
    const QtRegional german(QLocale(QLocale::German, QLocale::Germany));
    const std::string time = english.LongTime(evening);
    // Qt may put a narrow space before PM; the digits and the marker are what matter.
    EXPECT_EQ(time.rfind("9:05:12", 0), 0u) << time;
    EXPECT_EQ(time.substr(time.size() - 2), "PM") << time;
    const std::string date = english.GeneralDate(evening);
    EXPECT_EQ(date.rfind("3/17/", 0), 0u) << date;
    EXPECT_NE(date.find(time), std::string::npos) << date;

    struct Row { const char* name; std::string got; const char* want; };
    const Row rows[] = {
        {"german clock", german.LongTime(evening), "21:05:12"},
        {"english thousands", english.FormatNumber(1234, 0), "1,234"},
        {"english millions with decimals", english.FormatNumber(1234567.5, 1), "1,234,567.5"},
        {"german separators", german.FormatNumber(1234.5, 1), "1.234,5"},
        {"negative decimals mean none", english.FormatNumber(1234.4, -1), "1,234"},
        {"booleans are not translated", german.BooleanText(true) + english.BooleanText(false), "TrueFalse"},
    };
    for (const Row& row : rows) EXPECT_EQ(row.got, row.want) << row.name;
}

TEST(QtEventYield, RunsPendingEvents) {
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    QtEventYield yield;
    yield.Yield();
    EXPECT_TRUE(ran);
}

}  // namespace qv::test
