#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "core/printing/escpos/cp858.h"
#include "golden_file.h"

#include <QHash>

namespace tavik {
namespace {

// Every code point of the basic plane is checked against the published table: the 256 that
// the page has give their byte, every other one gives "?".
TEST(Cp858, WholeTableAgainstThePublishedPage) {
    QHash<char32_t, int> page;
    for (const QByteArray& row : printing_test::readGolden(QStringLiteral("cp858.txt")).split('\n')) {
        if (row.isEmpty() || row.startsWith('#')) {
            continue;
        }
        const QList<QByteArray> cols = row.split(' ');
        ASSERT_EQ(cols.size(), 2);
        page.insert(cols[1].toUInt(nullptr, 16), cols[0].toInt(nullptr, 16));
    }
    ASSERT_EQ(page.size(), 256);
    for (char32_t cp = 0; cp <= 0xFFFF; ++cp) {
        if (QChar::isSurrogate(cp)) {
            continue;
        }
        const QChar ch(static_cast<char16_t>(cp));
        const QByteArray out = encodeCp858(QStringView(&ch, 1));
        ASSERT_EQ(out.size(), 1) << std::hex << uint32_t(cp);
        const int expected = page.value(cp, '?');
        ASSERT_EQ(static_cast<unsigned char>(out[0]), expected) << std::hex << "U+" << uint32_t(cp);
    }
}

TEST(Cp858, NamedCharactersAndSurrogates) {
    EXPECT_EQ(encodeCp858(u"é"), QByteArray("\x82"));
    EXPECT_EQ(encodeCp858(u"€"), QByteArray("\xD5"));
    EXPECT_EQ(encodeCp858(u"œ"), QByteArray("?"));
    EXPECT_EQ(encodeCp858(u"…"), QByteArray("?"));
    EXPECT_EQ(encodeCp858(u"Caf\u00e9 \u20ac"), QByteArray("Caf\x82 \xD5"));
    // A surrogate pair is one code point, so one "?"; an unpaired surrogate is one "?" too.
    EXPECT_EQ(encodeCp858(u"a\U0001F600b"), QByteArray("a?b"));
    const char16_t lone[] = {u'a', 0xD800, u'b', 0xDC00};
    EXPECT_EQ(encodeCp858(QStringView(lone, 4)), QByteArray("a?b?"));
}

TEST(Cp858, ControlCharactersKeptOrReplaced) {
    const QString text = QStringLiteral("A\x1B\x70\x00\x19\xFA") + QChar(0x7F) + QChar(u'\n') + QChar(0x1D);
    EXPECT_EQ(encodeCp858(text), QByteArray("A\x1B\x70\x00\x19\xA3\x7F\n\x1D", 9));
    QByteArray safe;
    appendCp858(safe, text, Cp858Controls::Replace);
    EXPECT_EQ(safe, QByteArray("A?p??\xA3???"));
}

}  // namespace
}  // namespace tavik
