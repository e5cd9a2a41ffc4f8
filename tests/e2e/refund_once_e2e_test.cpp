// A ticket's line refunded once against the demo back-end: the refund sheet then offers only what
// is left of the ticket, line by line, and the server refuses the line a second time.

#include "e2e/demo_app.h"
#include "e2e/demo_http.h"
#include "e2e/demo_paid_ticket.h"
#include "features/staff/exploitation/sheets/create_remboursement_sheet.h"
#include "platform/async/launch.h"
#include "router/route_names.h"
#include "shared/components/toggle_switch.h"
#include "shared/components/universal_round_checkbox.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

class RefundOnceE2e : public ::testing::Test {
  protected:
    // The refund sheet of the ticket, once its form shows: on a loaded machine the form is built a
    // while before it shows, and what it says is read as a person reads it, once it shows.
    QWidget* openSheet(const QString& ticketId) {
        // A person's tap comes once the event loop has run what the last sheet's going posted: the
        // ticket it read is let go then, and the new sheet reads the ticket anew. Opened within the
        // same turn of the loop, it showed the ticket as it was before the refund just recorded.
        test::flushEvents();
        launch(&demo.app(), [this, ticketId]() -> QCoro::Task<> {
            auto showing =
                exploitation::showCreateRemboursementSheet(&demo.app(), demo.container().scope(), ticketId);
            co_await showing;
        });
        QPointer<QWidget> sheet;
        const bool shown = test::waitUntil(
            [&] {
                sheet = test::findByName<QWidget>(&demo.app(), u"createRemboursementSheet"_s);
                auto* montant = sheet ? test::findByName<QLineEdit>(sheet, u"montantRembourse"_s) : nullptr;
                return montant && montant->isVisible();
            },
            10s);
        return shown && test::waitForAnimations(&demo.app()) ? sheet.data() : nullptr;
    }
    // The lines as the sheet offers them, one line at a time ("Coca-Cola 33 cl | 3,50 € | offered").
    QStringList offered(QWidget* sheet) {
        QStringList rows;
        for (QLabel* amount : sheet->findChildren<QLabel*>(u"refundLineAmount"_s)) {
            QWidget* row = amount->parentWidget();
            const bool check = row->findChild<UniversalRoundCheckbox*>(u"refundLineCheck"_s) != nullptr;
            const bool refunded = row->findChild<QLabel*>(u"refundLineRefunded"_s) != nullptr;
            rows << amount->text() + (check ? u" | offered"_s : refunded ? u" | Remboursé"_s : u""_s);
        }
        return rows;
    }
    QString entry(QWidget* sheet) {
        return test::findByName<QLineEdit>(sheet, u"montantRembourse"_s)->text();
    }
    void closeSheet(QWidget* sheet) {
        ASSERT_TRUE(test::clickText(sheet, u"Annuler"_s));
        ASSERT_TRUE(test::waitUntil(
            [&] { return test::findByName<QWidget>(&demo.app(), u"createRemboursementSheet"_s) == nullptr; },
            10s));
    }
    // Chooses the card, types a reason and validates: the sheet closes on the refund recorded.
    void refundByCard(QWidget* sheet) {
        ASSERT_TRUE(test::clickText(sheet, u"Carte Bancaire"_s));
        test::typeText(test::findByName<QPlainTextEdit>(sheet, u"motifRemboursement"_s), u"Erreur"_s);
        ASSERT_TRUE(test::clickText(sheet, u"Valider"_s));
        ASSERT_TRUE(test::waitUntil(
            [&] { return test::findByName<QWidget>(&demo.app(), u"createRemboursementSheet"_s) == nullptr; },
            10s));
    }

    DemoApp demo{{1440, 900}};
};

TEST_F(RefundOnceE2e, ALineRefundedOnceIsNoLongerOfferedAndTheServerRefusesItAgain) {
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    DemoHttp guest(demo.backend());
    DemoHttp till(demo.backend(), u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    const DemoPaidTicket paid = payCocaAndWine(demo.backend(), guest, till, u"CARTE_BANCAIRE"_s);
    ASSERT_EQ(paid.lines.size(), 2);

    // The Coca, picked in the sheet: the amount is its price.
    QPointer<QWidget> sheet = openSheet(paid.ticketId);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(entry(sheet), u"8,50"_s);
    test::click(test::findByName<ToggleSwitch>(sheet, u"rembourserToutSwitch"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] { return offered(sheet).size() == 2 && offered(sheet)[0].endsWith(u"offered"); }));
    EXPECT_EQ(offered(sheet), (QStringList{u"3,50 € | offered"_s, u"5,00 € | offered"_s}));
    test::click(sheet->findChildren<UniversalRoundCheckbox*>(u"refundLineCheck"_s).first());
    EXPECT_EQ(entry(sheet), u"3,50"_s);
    refundByCard(sheet);

    // What the sheet offers once the Coca is given back: the wine, 5,00 €, and that only.
    sheet = openSheet(paid.ticketId);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(entry(sheet), u"5,00"_s) << "the whole ticket is what is left";
    EXPECT_NE(test::findByText(sheet, u"Reste à rembourser : 5,00 €"_s), nullptr);
    test::click(test::findByName<ToggleSwitch>(sheet, u"rembourserToutSwitch"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] { return sheet->findChildren<UniversalRoundCheckbox*>(u"refundLineCheck"_s).size() == 1; }));
    EXPECT_EQ(offered(sheet), (QStringList{u"3,50 € | Remboursé"_s, u"5,00 € | offered"_s}));
    demo.snapshotAtBothWidths(u"e2e_refund_sheet_after_a_line"_s);
    ASSERT_NE(sheet, nullptr);
    closeSheet(sheet);

    // The server refuses the Coca again, whatever the key.
    const auto [status, answer] =
        till.post(u"/remboursements/"_s, {{u"id_ticket_addition"_s, paid.ticketId},
                                          {u"ticket_ligne_id"_s, paid.lines[0]},
                                          {u"montant_rembourse"_s, 3.5},
                                          {u"moyen_remboursement"_s, u"CARTE_BANCAIRE"_s},
                                          {u"motif"_s, u"Encore"_s},
                                          {u"idempotency_key"_s, u"again"_s}});
    EXPECT_EQ(status, 409) << answer.toStdString();
    EXPECT_TRUE(answer.contains("REMBOURSEMENT_ALREADY_EXISTS")) << answer.toStdString();

    // The rest of the ticket given back from the sheet: nothing is left to offer.
    sheet = openSheet(paid.ticketId);
    ASSERT_NE(sheet, nullptr);
    refundByCard(sheet);
    sheet = openSheet(paid.ticketId);
    ASSERT_NE(sheet, nullptr);
    EXPECT_NE(test::findByText(sheet, u"Ce ticket a déjà été entièrement remboursé."_s), nullptr);
    EXPECT_EQ(offered(sheet), (QStringList{u"3,50 € | Remboursé"_s, u"5,00 € | Remboursé"_s}));
    EXPECT_EQ(demo.backend()
                  .store()
                  .where(u"ventes_remboursements"_s, u"id_ticket_addition"_s, paid.ticketId)
                  .size(),
              2);
}

}  // namespace
}  // namespace tavik::e2e
