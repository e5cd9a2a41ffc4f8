// The three stock help sheets: each opens as a centred dialog at phone and desktop widths, holds
// its texts, and its close cross, "J'ai compris" and a click outside all close it and complete
// the opening function.

#include "shared/widgets/help/stock_help_sheets.h"

#include "platform/async/launch.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/kit_card.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tavik::stocks {
namespace {

struct StockHelpCase {
    const char* name;
    std::function<QCoro::Task<>(QWidget*)> open;
    QString title;
    QString lastBullet;
};

const QList<StockHelpCase>& stockHelpCases() {
    static const QList<StockHelpCase> cases{
        {"desactivation_auto", showInfoDesactivationAutoHelp,
         u"Désactivation automatique des produits épuisés"_s,
         u"Réservé au patron. Vous pouvez réactiver un article manuellement dans sa fiche à tout moment."_s},
        {"descente_cump", showInfoDescenteCumpHelp, u"Décompte et valorisation du stock"_s,
         u"Les sorties manuelles (casse, périmé, offert…) peuvent rendre le stock négatif ; la vente, non."_s},
        {"inventaire", showInfoInventaireHelp, u"Réaliser un inventaire"_s,
         u"Un article désactivé n'apparaît pas dans le comptage."_s},
    };
    return cases;
}

enum class HelpClosing { cross, understood, outside };

class StockHelpSheetsTest : public test::StaffScreenTest {
  protected:
    // Opens the sheet as its callers do; `done` turns true when the opening function completes.
    TavikModalOverlay* open(const StockHelpCase& help) {
        done = std::make_shared<bool>(false);
        launch(w(), [this, help, d = done]() -> QCoro::Task<> {
            auto opening = help.open(w());
            co_await opening;
            *d = true;
        });
        EXPECT_TRUE(test::waitForText(w(), help.title));
        return topModal();
    }
    std::shared_ptr<bool> done;
};

TEST_F(StockHelpSheetsTest, EachSheetIsACentredDialogAtEveryWidthAndEveryWayOutClosesIt) {
    int round = 0;
    for (const QSize size : {QSize(390, 844), QSize(1280, 800)}) {
        start({}, size, QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC));
        for (const StockHelpCase& help : stockHelpCases()) {
            // Each way out is taken by every sheet over the two widths.
            const auto closing = HelpClosing(round++ % 3);
            SCOPED_TRACE(std::string(help.name) + " at " + std::to_string(size.width()) + " closed by " +
                         std::to_string(int(closing)));
            const QPointer<TavikModalOverlay> overlay = open(help);
            ASSERT_NE(overlay, nullptr);
            EXPECT_EQ(overlay->presentation(), ModalPresentation::centeredDialog);
            // The card itself, without the room its shadow takes around it.
            EXPECT_LE(overlay->contentRect().width() - 2 * KitCard::kShadowRoom, 460);
            EXPECT_NE(test::findByText(w(), help.lastBullet), nullptr);
            test::saveSnapshot(w(), u"stock_help_%1_%2"_s.arg(QLatin1String(help.name)).arg(size.width()));
            EXPECT_TRUE(test::expectNothingClipped(w()));
            if (closing == HelpClosing::cross) {
                test::click(test::findByName<QWidget>(overlay, u"helpSheetClose"_s));
            } else if (closing == HelpClosing::understood) {
                test::click(test::findByText<QPushButton>(overlay, u"J'ai compris"_s));
            } else {
                ASSERT_TRUE(test::waitForAnimations(w()));
                QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(3, 3));
            }
            ASSERT_TRUE(test::waitUntil([&] { return *done; }));
            ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
        }
        stop();
    }
}

// The weighted-average-cost bullet leads with its label in semi-bold within one wrapped paragraph.
TEST_F(StockHelpSheetsTest, TheAverageCostBulletIsOneParagraphWithABoldLabel) {
    start({}, {390, 844}, QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC));
    TavikModalOverlay* overlay = open(stockHelpCases()[1]);
    ASSERT_NE(overlay, nullptr);
    QLabel* bullet = nullptr;
    for (QLabel* label : overlay->findChildren<QLabel*>()) {
        if (label->text().contains(u"Coût moyen (CUMP)"_s)) {
            bullet = label;
        }
    }
    ASSERT_NE(bullet, nullptr);
    EXPECT_TRUE(bullet->wordWrap());
    EXPECT_EQ(bullet->textFormat(), Qt::RichText);
    EXPECT_TRUE(bullet->text().contains(u"font-weight:600"_s));
    EXPECT_TRUE(test::shownText(bullet).startsWith(u"Coût moyen (CUMP) : se recalcule à chaque réception"_s))
        << test::shownText(bullet).toStdString();
}

}  // namespace
}  // namespace tavik::stocks
