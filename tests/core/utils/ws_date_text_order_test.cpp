#include "core/utils/ws_date_text.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

TEST(WsDateTextOrder, InstantsWithAndWithoutMicrosecondsCompareByTime) {
    struct Row {
        const char* earlier;
        const char* later;
    };
    const Row rows[] = {
        {"2025-01-06T11:00:00.123Z", "2025-01-06T11:00:00.123456Z"},  // ".123Z" counts as ".123000Z"
        {"2025-01-06T11:00:00.123456Z", "2025-01-06T11:00:00.124Z"},
        {"2025-01-06T11:00:00.999Z", "2025-01-06T11:00:01.000001Z"},
        {"2025-01-06T11:00:00.000001Z", "2025-01-06T11:00:00.000002Z"},
        {"", "2025-01-06T11:00:00.000Z"},  // absent dates come first
        {"", "2025-01-06T11:00:00.000001Z"},
    };
    for (const Row& row : rows) {
        const QString a = QString::fromLatin1(row.earlier);
        const QString b = QString::fromLatin1(row.later);
        EXPECT_TRUE(wsDateTextLess(a, b)) << row.earlier << " < " << row.later;
        EXPECT_FALSE(wsDateTextLess(b, a)) << row.later << " < " << row.earlier;
    }
    const QString same = QStringLiteral("2025-01-06T11:00:00.123Z");
    EXPECT_FALSE(wsDateTextLess(same, same));
    EXPECT_FALSE(wsDateTextLess(same, QStringLiteral("2025-01-06T11:00:00.123000Z")));
    EXPECT_FALSE(wsDateTextLess(QStringLiteral("2025-01-06T11:00:00.123000Z"), same));
}

}  // namespace
}  // namespace tavik
