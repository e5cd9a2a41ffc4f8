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

// A notice whose headline follows its data gains its title when first told one, above its text and
// in the kind's text colour, and later titles replace it in place.
TEST(KitNoticeTest, ATitleSetLaterStandsAboveTheTextAndFollowsItsData) {
    applyAppTheme(AppTheme::light());
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    auto* notice = new KitNotice({.kind = KitNotice::Kind::warning,
                                  .icon = KitIcon::warningTriangle,
                                  .text = u"3 article(s) sous seuil"_s,
                                  .objectName = u"alertes"_s},
                                 &page);
    column->addWidget(notice);
    int taps = 0;
    notice->setAction(u"Ajouter"_s, [&taps] { ++taps; });
    page.resize(390, 200);
    page.show();
    test::flushEvents();
    EXPECT_EQ(notice->titleLabel(), nullptr);
    EXPECT_TRUE(notice->title().isEmpty());

    notice->setTitle(u"Pré-remplir avec les alertes stock"_s);
    QLabel* title = notice->titleLabel();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->objectName(), u"alertesTitre"_s);
    EXPECT_TRUE(test::waitUntil(
        [&] { return title->isVisible() && title->geometry().bottom() < notice->textLabel()->y(); }));
    EXPECT_EQ(title->palette().color(QPalette::WindowText), colors().warningText);
    // The action keeps its place at the right of the texts.
    EXPECT_GT(notice->action()->x(), title->geometry().right());

    notice->setTitle(u"Alertes stock ajoutées automatiquement"_s);
    EXPECT_EQ(notice->titleLabel(), title);
    EXPECT_EQ(notice->title(), u"Alertes stock ajoutées automatiquement"_s);
    test::click(notice->action());
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace tavik
