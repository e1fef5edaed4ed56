#include "platform.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

// The fields are those the C library gives for one of the seconds around
// the call. Fields are compared, never turned back into a time: an hour
// repeated or skipped at a daylight-saving change has no single answer.
TEST(LocalTime, GivesTheFieldsOfTheLocalClock) {
    const std::time_t before = std::time(nullptr);
    const platform::LocalTime now = platform::localTimeNow();
    const std::time_t after = std::time(nullptr);

    bool found = false;
    for (std::time_t second = before; second <= after && !found; ++second) {
        const std::tm fields = *std::localtime(&second);
        found = fields.tm_year + 1900 == now.year && fields.tm_mon + 1 == now.month && fields.tm_mday == now.day &&
                fields.tm_hour == now.hour && fields.tm_min == now.minute && fields.tm_sec == now.second;
    }
    EXPECT_TRUE(found) << now.year << "-" << now.month << "-" << now.day << " " << now.hour << ":" << now.minute
                       << ":" << now.second;
    EXPECT_GE(now.year, 2020);
}

}  // namespace
