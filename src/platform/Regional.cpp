/*
 * Formats and reads times, dates, numbers and truth values in a fixed English style, using the
 * local time zone: a 12-hour clock, month/day/year dates, comma-grouped numbers, and True/False.
 */
#include "platform/Regional.h"

#include <cmath>
#include <cstdio>

namespace qv {
namespace {

std::tm LocalParts(std::time_t when) {
    std::tm parts{};
    localtime_r(&when, &parts);
    return parts;
}

std::string TwelveHourTime(const std::tm& t) {
    // Hour 0 becomes 12 AM, and hour 13 becomes 1 PM.
    int hour = t.tm_hour % 12;
    if (hour == 0) hour = 12;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d %s", hour, t.tm_min, t.tm_sec,
                  t.tm_hour < 12 ? "AM" : "PM");
    return buffer;
}

}  // namespace

std::string EnglishRegional::LongTime(std::time_t when) const {
    return TwelveHourTime(LocalParts(when));
}

std::string EnglishRegional::GeneralDate(std::time_t when) const {
    const std::tm t = LocalParts(when);
    char date[32];
    std::snprintf(date, sizeof date, "%d/%d/%d ", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900);
    return date + TwelveHourTime(t);
}

std::optional<std::time_t> EnglishRegional::ReadGeneralDate(const std::string& text) const {
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    char half[3] = {};
    int used = 0;
    // All seven fields must match, and %n must reach the end of the text, so any trailing
    // characters reject it.
    if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d %2[APM]%n", &month, &day, &year, &hour,
                    &minute, &second, half, &used) != 7 ||
        static_cast<std::size_t>(used) != text.size())
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour < 1 || hour > 12 || minute > 59 ||
        second > 60 || year < 1900)
        return std::nullopt;
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    // For 12 AM, hour % 12 gives 0, so the hour is 0; for 12 PM it gives 0 plus 12.
    parts.tm_hour = hour % 12 + (half[0] == 'P' ? 12 : 0);
    parts.tm_min = minute;
    parts.tm_sec = second;
    parts.tm_isdst = -1;
    return std::mktime(&parts);
}

std::string EnglishRegional::FormatNumber(double value, int decimals) const {
    char raw[64];
    std::snprintf(raw, sizeof raw, "%.*f", decimals < 0 ? 0 : decimals, std::fabs(value));
    std::string digits = raw;
    std::string fraction;
    if (const auto dot = digits.find('.'); dot != std::string::npos) {
        fraction = digits.substr(dot);
        digits.erase(dot);
    }
    std::string grouped;
    const std::size_t lead = digits.size() % 3;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before each index where the remaining digit count is a multiple of three:
        // for 1234567, lead is 1, so commas fall before indexes 1 and 4, giving 1,234,567.
        if (i != 0 && (i + 3 - lead) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    // A value that rounds to all zeros, such as -0.004 with two decimals, gets no minus sign.
    const bool negative = value < 0 && grouped.find_first_not_of("0,") != std::string::npos;
    return (negative ? "-" : "") + grouped + fraction;
}

std::string EnglishRegional::BooleanText(bool value) const { return value ? "True" : "False"; }

}  // namespace qv
