/*
 * Checks text::readDecimal against a table of inputs. Leading blanks and one sign are accepted
 * before the digits. Reading stops at the first non-digit. Values beyond the int32 range are
 * clamped to the nearer end, with outOfRange set.
 */
#include "platform.h"
#include "text.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// One expected reading: hasDigits is false when no digit follows the optional sign, and value is
// then 0.
struct DecimalCase {
    const char* text;
    std::int32_t value;
    bool hasDigits;
    bool outOfRange;
};

TEST(ReadDecimal, FollowsTheSharedRule) {
    const DecimalCase cases[] = {
        {"42", 42, true, false},
        {"007", 7, true, false},
        {"+3", 3, true, false},
        {"-17x", -17, true, false},
        {"3x4", 3, true, false},
        {" \t\n\v\f\r 8", 8, true, false},
        {"", 0, false, false},
        {"abc", 0, false, false},
        {"-", 0, false, false},
        {"- 5", 0, false, false},  // no blank between sign and digits
        {"+-5", 0, false, false},
        {"2147483647", 2147483647, true, false},
        {"2147483648", 2147483647, true, true},
        {"-2147483648", INT32_MIN, true, false},
        {"-2147483649", INT32_MIN, true, true},
        {"99999999999999999999999999999", 2147483647, true, true},
        {"-99999999999999999999999999999", INT32_MIN, true, true},
        {"00000000000000000000000000012", 12, true, false},
    };
    // For example, "2147483648" is one past INT32_MAX, so it reads as 2147483647 with outOfRange
    // true. Leading zeros, as in the 29-digit "…012", never count toward overflow.
    for (const DecimalCase& c : cases) {
        text::DecimalReading reading = text::readDecimal(c.text);
        EXPECT_EQ(reading.value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(reading.hasDigits, c.hasDigits) << '"' << c.text << '"';
        EXPECT_EQ(reading.outOfRange, c.outOfRange) << '"' << c.text << '"';
    }
}

}  // namespace
