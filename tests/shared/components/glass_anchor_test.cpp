#include "shared/components/anchors/anchor_registry.h"
#include "shared/components/glass/glass_card.h"
#include "shared/components/gradients/feature_hero_background.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "support/async_test.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

namespace tavik {
namespace {

TEST(GlassTest, StatCardsShowWhatTheyAreGiven) {
    applyAppTheme(AppTheme::light());
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    auto* hero = new HeroSummaryContainer(new QWidget, 24, QMargins(24, 24, 24, 24));
    auto* row = new QHBoxLayout(hero->findChild<QWidget*>());
    int taps = 0;
    GlassStatCard* plain = GlassStatCard::stat({.label = "CHIFFRE D'AFFAIRES", .value = "12 480,00 €"});
    GlassStatCard* linked = GlassStatCard::stat({.label = "À PAYER",
                                                 .value = "3",
                                                 .compactValue = true,
                                                 .subtitle = QStringLiteral("factures en retard"),
                                                 .linkLabel = QStringLiteral("Voir"),
                                                 .onLinkTap = [&] { ++taps; },
                                                 .onRichBackground = true});
    GlassStatCard* inert =
        GlassStatCard::stat({.label = "STOCK", .value = "42", .linkLabel = QStringLiteral("Détail")});
    row->addWidget(plain);
    row->addWidget(linked);
    row->addWidget(inert);
    column->addWidget(hero);
    page.resize(760, 220);
    page.show();
    EXPECT_EQ(test::shownTexts(plain), QStringList({"CHIFFRE D'AFFAIRES", "12 480,00 €"}));
    EXPECT_TRUE(linked->config().richBackground);
    EXPECT_FALSE(linked->config().showSheen);
    EXPECT_TRUE(plain->config().showSheen);
    test::clickText(linked, QStringLiteral("Voir"));
    EXPECT_EQ(taps, 1);
    test::clickText(inert, QStringLiteral("Détail"));  // no action: nothing happens
    QImage image(page.size(), QImage::Format_ARGB32);
    page.render(&image);
    // The header's light base at its top left, under the cards' translucent fill elsewhere.
    EXPECT_NE(image.pixelColor(3, 3), QColor(Qt::black));
    test::saveSnapshot(&page, QStringLiteral("glass_stat_cards"));
    // Three cards side by side, as this test lays them: a desktop row.
    test::expectNothingClipped(&page, {test::kDesktopScreen});
}

TEST(GlassTest, TheHeroGradientHasItsTwoVariants) {
    QImage light(200, 100, QImage::Format_ARGB32);
    QImage dark(200, 100, QImage::Format_ARGB32);
    light.fill(Qt::transparent);
    dark.fill(Qt::transparent);
    QPainter lp(&light);
    FeatureHeroBackground::paintLayers(lp, QRectF(0, 0, 200, 100), 0, false);
    lp.end();
    QPainter dp(&dark);
    FeatureHeroBackground::paintLayers(dp, QRectF(0, 0, 200, 100), 0, true);
    dp.end();
    EXPECT_GT(light.pixelColor(100, 50).lightness(), 150);
    EXPECT_LT(dark.pixelColor(100, 50).lightness(), 100);
}

TEST(AnchorTest, MarkersRegisterAfterATurnAndScrollBringsThemToTheTop) {
    EXPECT_NO_THROW(test::runTask(scrollToAnchor(QStringLiteral("jamais"))));
    { AnchorMarker fleeting(QStringLiteral("ephemere")); }
    test::flushEvents();
    EXPECT_EQ(AnchorRegistry::of(QStringLiteral("ephemere")), nullptr);

    QScrollArea area;
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    AnchorMarker* desserts = nullptr;
    for (const QString section : {"entrees", "plats", "desserts"}) {
        auto* marker = new AnchorMarker(QStringLiteral("cat-") + section, list);
        column->addWidget(marker);
        column->addWidget(new QLabel(section, list));
        auto* body = new QWidget(list);
        body->setFixedHeight(600);
        column->addWidget(body);
        if (section == u"desserts") {
            desserts = marker;
        }
    }
    column->addSpacing(800);
    area.setWidget(list);
    area.resize(300, 400);
    area.show();
    EXPECT_EQ(AnchorRegistry::of(QStringLiteral("cat-desserts")), nullptr);  // not before the next turn
    test::flushEvents();
    ASSERT_EQ(AnchorRegistry::of(QStringLiteral("cat-desserts")), desserts);
    test::runTask(scrollToAnchor(QStringLiteral("cat-desserts")));
    EXPECT_EQ(area.verticalScrollBar()->value(), desserts->mapTo(list, QPoint(0, 0)).y());
    // A section that went away does nothing.
    delete desserts;
    EXPECT_EQ(AnchorRegistry::of(QStringLiteral("cat-desserts")), nullptr);
    test::runTask(scrollToAnchor(QStringLiteral("cat-desserts")));
}

}  // namespace
}  // namespace tavik
