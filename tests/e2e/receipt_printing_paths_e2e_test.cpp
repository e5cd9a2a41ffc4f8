// The papers printed from a table's summary, against the demo and its network printer: the
// pre-bill ("Pré-ticket") and the receipt of the paid run with its copy ("Ticket" under "Payés"),
// from the shared till that has a printer and from a personal account, which has none.

#include "backend/receipt_printer_stand_in.h"
#include "core/toast/toast_notifier.h"
#include "e2e/demo_app.h"
#include "features/staff/exploitation/pages/resume_table_page.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QPushButton>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

const QString kPrinterFailure = u"Erreur de connexion"_s;
const QString kNoPrinterWarning = u"Attention"_s;

// The table's summary as it shows now. Never kept across a wait: the waits run the events, and
// a summary built again in its place (the till locked and given back) frees the one shown before.
exploitation::ResumeTablePage* shownSummary(DemoApp& demo) {
    return qobject_cast<exploitation::ResumeTablePage*>(demo.app().currentPage());
}

bool openTableOne(DemoApp& demo) {
    launch(&demo.app(),
           demo.container()
               .read(appRouterProvider)
               ->router()
               .go(RouteNames::staffExploitationResumeTableFor(u"table-halles-1"_s, std::nullopt, false, 1)));
    const bool shown = test::waitUntil(
        [&] {
            exploitation::ResumeTablePage* page = shownSummary(demo);
            return page != nullptr && test::findByText(page, u"Pré-ticket"_s) != nullptr;
        },
        10s);
    EXPECT_TRUE(shown) << demo.location().toStdString();
    return shown;
}

bool toastListed(DemoApp& demo, const QString& title) {
    for (const ToastConfig& toast : demo.container().read(toastNotifierProvider)) {
        if (toast.title == title) {
            return true;
        }
    }
    return false;
}

// How many times the table's paid run was printed so far, as the server counts it.
qint64 printsOfThePaidRun(DemoApp& demo) {
    const QList<QJsonObject> paid =
        demo.backend().store().where(u"paiements"_s, u"id_commande"_s, u"cmd-halles-1042"_s);
    return paid.isEmpty() ? -1 : paid.first().value("ticket_print_count"_L1).toInteger();
}

TEST(ReceiptPrintingPathsE2e, EachPaperOfATablesSummaryReachesTheTillsPrinterAndAPersonalAccountIsTold) {
    enum class Paper { preBill, receipt, duplicate };
    struct Case {
        Paper paper;
        QString button;
        QStringList printed;  // what the paper reads; empty: nothing reaches the printer
    };
    // The order's dishes still to pay: the coffee, the beer and the tartare of the seed, at 10 and
    // 20 %; the paid run is the sparkling water.
    const QList<Case> fromTheTill = {
        {Paper::preBill,
         u"Pré-ticket"_s,
         {u"PRE-ADDITION"_s, u"Ne vaut pas ticket de caisse"_s, u"Tartare de saumon"_s, u"TVA"_s,
          u"TOTAL:"_s}},
        {Paper::receipt, u"Ticket"_s, {u"ORIGINALE ADDITION"_s, u"Carafe d'eau"_s, u"Ticket: TA-"_s}},
        {Paper::duplicate, u"Ticket"_s, {u"DUPLICATA N1 ADDITION"_s, u"Carafe d'eau"_s, u"Ticket: TA-"_s}},
    };
    for (const bool till : {true, false}) {
        SCOPED_TRACE(till ? "the shared till" : "a personal account");
        demo::ReceiptPrinterStandIn printer(QString{});
        DemoApp demo({1440, 900});
        demo.giveCounterRegisterAPrinter(printer.port());
        if (till) {
            ASSERT_TRUE(demo.unlockTerminal(u"CAISSE-HALLES"_s, u"comptoir-halles-2026"_s, u"241190"_s));
        } else {
            demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
            ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
        }
        ASSERT_TRUE(openTableOne(demo));
        if (QWidget* pin = DemoApp::topModal(&demo.app())) {
            ASSERT_TRUE(test::clickText(pin, u"Annuler"_s));
        }
        ASSERT_EQ(printsOfThePaidRun(demo), 0);
        for (const Case& c : fromTheTill) {
            SCOPED_TRACE(c.printed.first().toStdString());
            for (const ToastConfig& shown : demo.container().read(toastNotifierProvider)) {
                demo.container().notifier(toastNotifierProvider).dismiss(shown.id);
            }
            if (c.paper == Paper::receipt) {
                ASSERT_TRUE(test::clickText(shownSummary(demo), u"Payés (1)"_s));
                ASSERT_TRUE(test::waitForText(shownSummary(demo), u"Carafe d'eau pétillante"_s,
                                              test::TextMatch::Exact, 10s));
            }
            const qsizetype before = printer.jobs().size();
            ASSERT_TRUE(test::clickText(shownSummary(demo), c.button));
            if (till) {
                ASSERT_TRUE(test::waitUntil([&] { return printer.jobs().size() == before + 1; }, 10s));
                const QString paper = printer.jobs().last().text;
                for (const QString& text : c.printed) {
                    EXPECT_TRUE(paper.contains(text)) << text.toStdString() << "\n" << paper.toStdString();
                }
                if (c.paper == Paper::preBill) {
                    EXPECT_FALSE(paper.contains(u"Ticket:"_s)) << paper.toStdString();
                    EXPECT_FALSE(paper.contains(u"Paiement:"_s)) << paper.toStdString();
                    EXPECT_FALSE(paper.contains(u"Carafe d'eau"_s)) << "a paid line: " << paper.toStdString();
                }
                EXPECT_FALSE(toastListed(demo, kPrinterFailure));
                if (c.paper == Paper::preBill) {
                    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
                    test::saveSnapshotAsShown(&demo.app(), u"e2e_pre_bill_printed"_s);
                }
            } else {
                // The account warns that it has no printer, then the paper has nowhere to go.
                ASSERT_TRUE(demo.waitForToast(kPrinterFailure));
                EXPECT_TRUE(toastListed(demo, kNoPrinterWarning));
                if (c.paper == Paper::preBill) {
                    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
                    test::saveSnapshotAsShown(&demo.app(), u"e2e_pre_bill_personal_account"_s);
                }
                EXPECT_EQ(printer.jobs().size(), before);
            }
        }
        // Only papers that went to a printer count: the till's copy is its first duplicate, and a
        // personal account's attempts leave the original still to print.
        EXPECT_EQ(printsOfThePaidRun(demo), till ? 2 : 0);
    }
}

}  // namespace
}  // namespace tavik::e2e
