/*
 * Pins down how amounts and decimal numbers are rounded, read from text and written the French
 * way. Rounding comes first, because the price and cents cases rest on the same rule: ties go away
 * from zero, judged on the value the double really holds. The parsers come next, a strict one for
 * standard notation and a tolerant one for typed text. The last tests cover display formats,
 * including one whose text must read back as the same number.
 */
#include "core/utils/money.h"
#include "core/utils/decimal_text.h"
#include "core/utils/number_format.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>

using namespace tavik;
using namespace Qt::StringLiterals;

namespace {

// The expected text uses a point and plain ASCII, as this rounding step does not apply French
// notation.
struct FixedCase {
    double value;
    int decimals;
    const char* expected;
};

// Exact ties go away from zero; values a double holds just below or above a tie go the way
// their exact value says.
const FixedCase kFixedCases[] = {
    {0.125, 2, "0.13"},
    {-0.125, 2, "-0.13"},
    {0.375, 2, "0.38"},
    {1.005, 2, "1.00"},  // held as 1.00499999999999989...
    {2.675, 2, "2.67"},  // held as 2.67499999999999982...
    {1.015, 2, "1.01"},  // held as 1.01499999999999990...
    {0.5, 0, "1"},
    {1.5, 0, "2"},
    {2.5, 0, "3"},
    {-2.5, 0, "-3"},
    {99.995, 2, "100.00"},  // held as 99.99500000000000455..., carries into a new digit
    {999.5, 0, "1000"},
    {12.5, 2, "12.50"},
    {0.0, 2, "0.00"},
    {-0.0, 2, "0.00"},
    {-0.001, 2, "-0.00"},
    {1234567.891, 2, "1234567.89"},
    {1e22, 2, "10000000000000000000000.00"},
    {5e-324, 2, "0.00"},
    {0.1, 20, "0.10000000000000000555"},
    {1.25, -3, "1"},  // decimals clamped to 0
};

}  // namespace

TEST(Money, FixedRoundingTiesAwayFromZeroFromTheExactValue) {
    for (const auto& c : kFixedCases) {
        EXPECT_EQ(toFixedHalfAwayFromZero(c.value, c.decimals), QString::fromLatin1(c.expected))
            << c.value << " with " << c.decimals;
    }
    // Values that are not finite come out as words, without decimals.
    EXPECT_EQ(toFixedHalfAwayFromZero(std::numeric_limits<double>::quiet_NaN(), 2), u"nan"_s);
    EXPECT_EQ(toFixedHalfAwayFromZero(-std::numeric_limits<double>::infinity(), 2), u"-inf"_s);
}

// Away from exact ties every correct rounding agrees: std::to_chars rounds correctly (ties to
// even), so on values that are no exact tie it must give the same text.
TEST(Money, FixedRoundingAgreesWithCorrectRoundingOffTies) {
    // The fixed seed makes a failure repeatable from one run to the next.
    std::mt19937_64 random(20250305);
    // Whole thousandths divided by 1000 give values such as 1.005, which sit beside a two-decimal
    // tie without being one in binary.
    std::uniform_int_distribution<int> thousandths(-10'000'000, 10'000'000);
    std::uniform_real_distribution<double> wide(-1e7, 1e7);
    for (int i = 0; i < 200'000; ++i) {
        // Thousandths land next to the ties of two decimals; the wide values anywhere.
        const double value = i % 2 == 0 ? thousandths(random) / 1000.0 : wide(random);
        // The parity of i also chooses the kind of value, so thousandths are rounded to 0 or 2
        // decimals and wide values to 1 or 3.
        const int decimals = i % 4;
        std::array<char, 64> buffer{};
        // to_chars writes no terminating zero, so the length has to come from the returned
        // pointer. The longest text here, such as -9999999.999, fits easily in 64 characters.
        const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::fixed, decimals)
                             .ptr;
        const QString reference = QString::fromLatin1(buffer.data(), end - buffer.data());
        // A true tie scales exactly to a number ending in .5, for instance 0.125 to 12.5, so it is
        // recognised. A value that the multiplication merely rounds onto .5 is skipped as well,
        // which costs a comparison but never a false failure.
        const double scaled = std::fabs(value) * std::pow(10.0, decimals);
        const bool exactTie =
            scaled - std::floor(scaled) == 0.5 && std::ldexp(scaled, 1) == std::floor(2 * scaled);
        // The two functions differ on the sign of zero: to_chars keeps it for -0.0, whereas the
        // table above expects "0.00". The prefix test also drops results such as -0.25.
        if (!exactTie && reference != u"-0"_s && !reference.startsWith(u"-0."_s)) {
            // Stops at the first mismatch instead of printing up to 200,000 of them.
            ASSERT_EQ(toFixedHalfAwayFromZero(value, decimals), reference) << value << " with " << decimals;
        }
    }
}

TEST(Money, CentsRoundTheProductHalfAwayFromZero) {
    struct Case {
        double amount;
        qint64 cents;
    };
    // 0.125 gives 12.5 and so 13 cents, while 1.005 is held slightly below the tie and gives 100.
    const Case cases[] = {
        {10.004, 1000}, {10.0, 1000}, {0.125, 13},  {-0.125, -13}, {1.005, 100},
        {55.5, 5550},   {0.1, 10},    {-3.2, -320}, {0.0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(centsHalfAwayFromZero(c.amount), c.cents) << c.amount;
    }
    // NaN counts as 0, and amounts too large for 64 bits stop at the nearest limit instead of
    // wrapping.
    EXPECT_EQ(centsHalfAwayFromZero(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(centsHalfAwayFromZero(1e300), std::numeric_limits<qint64>::max());
    EXPECT_EQ(centsHalfAwayFromZero(-std::numeric_limits<double>::infinity()),
              std::numeric_limits<qint64>::min());
}

TEST(Money, PricesFromNumbers) {
    struct Case {
        std::optional<double> amount;
        bool avecDevise;
        const char* expected;
    };
    // A missing amount is written as zero, and thousands are not grouped: 1234.5 gives "1234,50
    // €".
    const Case cases[] = {
        {12.5, true, "12,50 €"},       {1234.5, true, "1234,50 €"}, {std::nullopt, true, "0,00 €"},
        {-3.2, true, "-3,20 €"},       {12.5, false, "12,50"},      {0.125, true, "0,13 €"},
        {1.005, true, "1,00 €"},       {-0.125, true, "-0,13 €"},   {1234567.891, true, "1234567,89 €"},
        {std::nullopt, false, "0,00"},
    };
    for (const auto& c : cases) {
        // The expected text is decoded as UTF-8 because the euro sign does not exist in Latin-1.
        EXPECT_EQ(formatPriceDoubleToFrench(c.amount, c.avecDevise), QString::fromUtf8(c.expected));
    }
    EXPECT_EQ(formatPriceDoubleToFrench(2.0), u"2,00 €"_s);  // the currency by default
    // One ordinary space, then the euro sign.
    EXPECT_EQ(formatPriceDoubleToFrench(1.0).right(2), QString(u' ') + QChar(0x20AC));
    EXPECT_EQ(formatPriceFr(12.5), u"12,50"_s);
    EXPECT_EQ(formatPriceFr(-0.005), u"-0,01"_s);  // held as -0.005000000000000000104...
}

TEST(Money, PricesFromText) {
    struct Case {
        QString amount;
        const char* expected;
    };
    // Unreadable text becomes zero instead of an error. That includes "1 234,50", since a blank
    // inside the number is not accepted as a thousands separator.
    const Case cases[] = {
        {u"12,5"_s, "12,50 €"}, {u"  7.25 "_s, "7,25 €"}, {u"abc"_s, "0,00 €"},      {QString(), "0,00 €"},
        {u""_s, "0,00 €"},      {u"   "_s, "0,00 €"},     {u"1 234,50"_s, "0,00 €"}, {u"-3,2"_s, "-3,20 €"},
        {u"0.125"_s, "0,13 €"}, {u"1.005"_s, "1,00 €"},   {u"1,2,3"_s, "0,00 €"},    {u"\t42\n"_s, "42,00 €"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatPriceStringToFrench(c.amount), QString::fromUtf8(c.expected))
            << c.amount.toStdString();
    }
}

// A text and the number it reads as, if any.
struct DecimalCase {
    QString text;
    // Empty when the text is not a number, which keeps a refusal distinct from a zero.
    std::optional<double> expected;
};

TEST(DecimalText, ReadsStandardNotationOnly) {
    // Edges worth keeping: a single final line feed is accepted, but not a carriage return or a
    // second line feed. Results that overflow (1e400) or vanish to zero (1e-400) are refused,
    // while the tiny 1e-320 is kept. Digits from other scripts and the typographic minus are
    // refused.
    const DecimalCase cases[] = {
        {u"12"_s, 12.0},
        {u"-12.5"_s, -12.5},
        {u"+3"_s, 3.0},
        {u".5"_s, 0.5},
        {u"5."_s, 5.0},
        {u"1e3"_s, 1000.0},
        {u"1E-2"_s, 0.01},
        {u"007"_s, 7.0},
        {u""_s, std::nullopt},
        {u"."_s, std::nullopt},
        {u"1.2.3"_s, std::nullopt},
        {u"1,5"_s, std::nullopt},
        {u" 1"_s, std::nullopt},
        {u"nan"_s, std::nullopt},
        {u"inf"_s, std::nullopt},
        {u"1e400"_s, std::nullopt},
        {u"0x10"_s, std::nullopt},
        {u"1 000"_s, std::nullopt},
        {u"e5"_s, std::nullopt},
        {u"-"_s, std::nullopt},
        {u"+.5"_s, 0.5},
        {u"1.e5"_s, 100000.0},
        {u"1.5E+2"_s, 150.0},
        {u"-0"_s, -0.0},
        {u"1e00000000000000000000001"_s, 10.0},
        {u"1e-320"_s, 1e-320},
        {u"1.7976931348623157e308"_s, 1.7976931348623157e308},
        {QString(100, u'9'), 1e100},
        {u"12\n"_s, 12.0},
        {u"+-1"_s, std::nullopt},
        {u"1e"_s, std::nullopt},
        {u"1e-"_s, std::nullopt},
        {u".e1"_s, std::nullopt},
        {u"1e5.5"_s, std::nullopt},
        {u"-inf"_s, std::nullopt},
        {u"1.8e308"_s, std::nullopt},
        {u"1e-400"_s, std::nullopt},
        {u"12\r"_s, std::nullopt},
        {u"12\n\n"_s, std::nullopt},
        {u"\n12"_s, std::nullopt},
        {u"1_000"_s, std::nullopt},
        {u"\u22123"_s, std::nullopt},
        {u"\uff11\uff12"_s, std::nullopt},
        {u"\u0663"_s, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<double> read = parseDecimalText(c.text);
        EXPECT_EQ(read, c.expected) << c.text.toStdString();
        if (read && c.expected) {
            // -0.0 equals 0.0, so the comparison above cannot tell whether the sign of "-0" was
            // kept.
            EXPECT_EQ(std::signbit(*read), std::signbit(*c.expected)) << c.text.toStdString();
        }
    }
}

// What a person types: blanks around, a comma or a point, nothing grouped.
TEST(DecimalText, ReadsTypedNumbers) {
    // Either separator is accepted, but not both in one number: "1.234,5" is refused, not read as
    // 1234.5. In the case with 80 ones the added half is lost in the double's precision, so what
    // it checks is that long text is read at all.
    const DecimalCase cases[] = {
        {u"12,50"_s, 12.5},
        {u" 7,25 "_s, 7.25},
        {u"\t42\n"_s, 42.0},
        {u"18.5"_s, 18.5},
        {u"-3,2"_s, -3.2},
        {u",5"_s, 0.5},
        {u"5,"_s, 5.0},
        {u"-,5"_s, -0.5},
        {u"1,5e2"_s, 150.0},
        {u"12\r\n"_s, 12.0},
        {QString(80, u'1') + u",5"_s, QString(80, u'1').toDouble() + 0.5},
        {u""_s, std::nullopt},
        {u"   "_s, std::nullopt},
        {u","_s, std::nullopt},
        {u"abc"_s, std::nullopt},
        {u"1 234,50"_s, std::nullopt},
        {u"1\u00a0234,5"_s, std::nullopt},
        {u"1\u202f234,5"_s, std::nullopt},
        {u"1.234,5"_s, std::nullopt},
        {u"1,234.5"_s, std::nullopt},
        {u"1,2,3"_s, std::nullopt},
        {u"\u2212"
         u"3,5"_s,
         std::nullopt},
        {u"NaN"_s, std::nullopt},
        {u"Infinity"_s, std::nullopt},
        {u"1e400"_s, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseTypedDecimal(c.text), c.expected) << c.text.toStdString();
    }
}

TEST(NumberFormat, ShortestFrenchNumber) {
    struct Case {
        double value;
        int maxDecimales;
        const char* expected;
    };
    // The limit is a maximum: trailing zeros go, so 3.0 gives "3". A negative value that rounds to
    // zero loses its sign, unlike toFixedHalfAwayFromZero, which writes -0.001 as "-0.00".
    const Case cases[] = {
        {2.5, 3, "2,5"},         {3.0, 3, "3"},        {0.12345, 3, "0,123"}, {1234.5, 3, "1234,5"},
        {-0.0001, 3, "0"},       {0.125, 2, "0,13"},   {-2.5, 3, "-2,5"},     {100.0, 3, "100"},
        {1234567, 0, "1234567"}, {0.0005, 3, "0,001"}, {-0.0004, 3, "0"},     {10.10, 1, "10,1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatNombreFr(c.value, c.maxDecimales), QString::fromLatin1(c.expected)) << c.value;
    }
    EXPECT_EQ(formatNombreFr(2.5), u"2,5"_s);
    EXPECT_EQ(formatNombreFr(std::numeric_limits<double>::quiet_NaN()), u"nan"_s);
}

// A stored number put back into a field reads back as the same number, never rounded to three
// decimals as a display would, and the way a French user types it.
TEST(NumberFormat, ExactFrenchNumberForAField) {
    // Large values are written out in full, without an exponent, and negative zero becomes a plain
    // "0".
    const std::pair<double, const char*> cases[] = {
        {7.5, "7,5"},       {6.0, "6"},           {0.125, "0,125"},
        {0.0001, "0,0001"}, {-1.5, "-1,5"},       {-0.0, "0"},
        {18.5, "18,5"},     {2788.89, "2788,89"}, {1e20, "100000000000000000000"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(formatNombreExactFr(value), QString::fromLatin1(expected)) << value;
        // 1e20 is left out of the reading-back check. For -0.0 the check passes because the two
        // zeros compare equal.
        if (std::abs(value) < 1e15) {
            EXPECT_EQ(parseTypedDecimal(formatNombreExactFr(value)), value) << value;
        }
    }
}

TEST(NumberFormat, Percentages) {
    struct Case {
        QString (*format)(const QString&);
        // This pointer type selects the text overload of formatTauxPourcentFr, which also accepts
        // a number, as the end of the test shows.
        QString text;
        const char* expected;
    };
    // The first formatter rounds to two decimals and drops trailing zeros, so "20.00" gives "20
    // %". The second keeps the digits it receives, giving "20,00 %", and removes only the sign of
    // a zero. Text that is not a number is kept, followed by the percent sign.
    const Case cases[] = {
        {formatTauxPourcentFr, u"20.00"_s, "20 %"},       {formatTauxPourcentFr, u"5,50"_s, "5,5 %"},
        {formatTauxPourcentFr, u"n/a"_s, "n/a %"},        {formatTauxPourcentFr, u" 5.5 "_s, "5,5 %"},
        {formatTauxPourcentFr, u" x "_s, " x  %"},        {formatTauxPourcentFr, u"2.125"_s, "2,13 %"},
        {formatPourcentServeurFr, u"20.00"_s, "20,00 %"}, {formatPourcentServeurFr, u"-0.00"_s, "0,00 %"},
        {formatPourcentServeurFr, u"-5.50"_s, "-5,50 %"}, {formatPourcentServeurFr, u" 7.5 "_s, "7,5 %"},
        {formatPourcentServeurFr, u"-0"_s, "0 %"},        {formatPourcentServeurFr, u"abc"_s, "abc %"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.format(c.text), QString::fromUtf8(c.expected)) << c.text.toStdString();
    }  // A rate held as a number reads the same as its text.
    // Naming std::pair in the first entry is enough for the type of the whole list to be deduced.
    for (const auto& [rate, expected] :
         {std::pair{5.5, "5,5 %"}, {20.0, "20 %"}, {2.125, "2,13 %"}, {-0.001, "0 %"}}) {
        EXPECT_EQ(formatTauxPourcentFr(rate), QString::fromUtf8(expected)) << rate;
    }
}
