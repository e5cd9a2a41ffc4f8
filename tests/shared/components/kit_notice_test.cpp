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

// With its actions below, a notice on a phone keeps its text as wide as the box and lines its two
// ways out up under it at the right, each answering its own click.
TEST(KitNoticeTest, ActionsBelowLeaveTheTextItsWidthAndEachAnswersItsClick) {
    applyAppTheme(AppTheme::light());
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    auto* notice = new KitNotice({.kind = KitNotice::Kind::warning,
                                  .icon = KitIcon::warningTriangle,
                                  .text = u"Le montant dépasse ce qui reste à payer sur cette facture."_s,
                                  .actionsBelow = true,
                                  .objectName = u"n"_s},
                                 &page);
    column->addWidget(notice);
    QStringList taps;
    QPushButton* first =
        notice->addAction(u"Ajuster au montant engageable"_s, [&taps] { taps << u"ajuster"_s; });
    QPushButton* second =
        notice->addAction(u"Payer le paiement déjà programmé"_s, [&taps] { taps << u"reprendre"_s; });
    EXPECT_EQ(notice->action(), first);
    EXPECT_NE(second, first);
    page.resize(390, 300);
    page.show();
    ASSERT_TRUE(test::waitUntil([&] { return second->isVisible(); }));
    QLabel* text = notice->textLabel();
    EXPECT_GT(first->y(), text->geometry().bottom());
    EXPECT_EQ(first->y(), second->y());
    EXPECT_GT(second->x(), first->geometry().right());
    EXPECT_GE(second->geometry().right(), text->geometry().right() - 1);
    EXPECT_GT(text->width(), notice->width() - 80);
    test::click(second);
    test::click(first);
    EXPECT_EQ(taps, (QStringList{u"reprendre"_s, u"ajuster"_s}));
}

}  // namespace
}  // namespace tavik
