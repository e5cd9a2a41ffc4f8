// Bookkeeping amounts read from text into integer cents and written back the French way.

#include "core/utils/money.h"

#include <gtest/gtest.h>

using namespace tavik;
using namespace Qt::StringLiterals;

namespace {

struct CentsCase {
    QString text;
    qint64 cents;
};

TEST(MontantEnCentimes, ReadsTextWithoutFloatingPoint) {
    const CentsCase cases[] = {
        {u"1 234,56"_s, 123456},
        {u"-0,5"_s, -50},
        {u"12.345"_s, 1235},
        {u"12.344"_s, 1234},
        {u"0.0049"_s, 0},
        {u"1.999"_s, 200},
        {u"abc"_s, 0},
        {u""_s, 0},
        {u"1.2x"_s, 0},
        {u"1.234,56"_s, 123},  // a dot is never a thousands separator
        {u"+3"_s, 300},
        {u" 7 "_s, 700},
        {u"1,5"_s, 150},
        {u"-"_s, 0},
        {u"\u00A012\u202F345,6\u00A0"_s, 1234560},
        {u"-12.345"_s, -1235},  // half away from zero on the negative side too
        {u"1.23x"_s, 123},      // a third decimal that is not a digit is ignored
        {u".5"_s, 50},
        {u"100.005"_s, 10001},
        // Only digits are read: a second sign never turns into a figure.
        {u"--5"_s, 0},
        {u"+-5"_s, 0},
        {u"1.-5"_s, 0},
        {u"1.+5"_s, 0},
        // Beyond what 64-bit cents hold: 0, not a wrapped figure.
        {u"1234567890123456789012345"_s, 0},
        {u"92233720368547758"_s, 0},
        {u"92233720368547757"_s, 9223372036854775700},
    };
    for (const CentsCase& c : cases) {
        EXPECT_EQ(montantEnCentimes(c.text), c.cents) << c.text.toStdString();
    }
}

TEST(FormatCentimesEuros, GroupsEurosWithNarrowSpaces) {
    EXPECT_EQ(formatCentimesEuros(123456), u"1\u202F234,56"_s);
    EXPECT_EQ(formatCentimesEuros(-5), u"-0,05"_s);
    EXPECT_EQ(formatCentimesEuros(0), u"0,00"_s);
    EXPECT_EQ(formatCentimesEuros(0, true), u"—"_s);
    EXPECT_EQ(formatCentimesEuros(5, true), u"0,05"_s);
    EXPECT_EQ(formatCentimesEuros(-123456789), u"-1\u202F234\u202F567,89"_s);
    EXPECT_EQ(formatCentimesEuros(100000), u"1\u202F000,00"_s);
    EXPECT_EQ(formatCentimesEuros(std::numeric_limits<qint64>::min()),
              u"-92\u202F233\u202F720\u202F368\u202F547\u202F758,08"_s);
}

}  // namespace
