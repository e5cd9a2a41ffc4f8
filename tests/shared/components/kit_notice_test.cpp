#include "shared/components/kit_notice.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "support/async_test.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"
#include "theme/context_extensions.h"
#include "theme/theme_switch.h"

namespace tavik {
namespace {

using namespace Qt::StringLiterals;

// Each kind paints its box and writes its text in its own roles of the palette, and the action it
// offers answers a click once, however often the caller asks for it.
TEST(KitNoticeTest, EachKindShowsInItsRolesAndItsActionAnswersAClick) {
    applyAppTheme(AppTheme::light());
    const AppColors& c = colors();
    const struct {
        KitNotice::Kind kind;
        QColor fill;
        QColor text;
    } cases[] = {
        {KitNotice::Kind::positive, c.successSurface, c.successText},
        {KitNotice::Kind::information, c.surfaceMuted, c.textPrimary},
        {KitNotice::Kind::warning, c.warningSurface, c.warningText},
        {KitNotice::Kind::error, c.errorSurface, c.errorText},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(int(k.kind));
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        auto* notice = new KitNotice({.kind = k.kind,
                                      .icon = KitIcon::infoCircle,
                                      .text = u"Facture déjà reçue"_s,
                                      .objectName = u"n"_s},
                                     &page);
        column->addWidget(notice);
        int taps = 0;
        QPushButton* action = notice->setAction(u"Ouvrir"_s, [&taps] { ++taps; });
        EXPECT_EQ(notice->setAction(u"Ouvrir"_s, [] {}), action);
        page.resize(360, 120);
        page.show();
        test::flushEvents();

        QImage face(notice->size(), QImage::Format_ARGB32);
        face.fill(Qt::transparent);
        notice->render(&face);
        EXPECT_EQ(face.pixelColor(notice->width() / 2, 2), k.fill);
        EXPECT_EQ(notice->textLabel()->palette().color(QPalette::WindowText), k.text);
        test::click(action);
        EXPECT_EQ(taps, 1);
    }
}

}  // namespace
}  // namespace tavik
