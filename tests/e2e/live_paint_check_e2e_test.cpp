// The helpers that check the open panels as painted before they act, on the X server where the
// check runs: it waits on the events, and a field a part built again meanwhile took away is
// reported, never typed into.

#include "shared/components/tavik_modal.h"
#include "support/async_test.h"
#include "support/live_paint_check.h"
#include "support/widget_test.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace tavik::e2e {
namespace {

TEST(LivePaintCheckE2e, AFieldTakenAwayWhileTheOpenPanelIsCheckedIsNotTypedInto) {
    if (!test::LivePaintCheck::available()) {
        GTEST_SKIP() << "the panels' paint check runs on an X server only";
    }
    QWidget window;
    window.resize(600, 400);
    auto* column = new QVBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    column->addWidget(field);
    window.show();
    test::flushEvents();
    const test::LivePaintCheck check(&window);
    // A sheet opens: it is checked before the next key goes, which runs the events.
    auto content = std::make_unique<QLabel>(QStringLiteral("Une feuille ouverte"));
    auto* sheet = new TavikModalOverlay(&window, std::move(content), TavikModalOptions{},
                                        ModalPresentation::centeredDialog);
    sheet->show();
    // Meanwhile an answer builds the part again, without the field.
    const QPointer<QLineEdit> typedInto = field;
    QTimer::singleShot(0, &window, [typedInto] { delete typedInto.data(); });

    EXPECT_NONFATAL_FAILURE(test::typeText(field, QStringLiteral("12,50")), "went before");
    EXPECT_TRUE(typedInto.isNull());
    sheet->finish();
    (void)test::waitForAnimations(&window);
}

}  // namespace
}  // namespace tavik::e2e
