// A quick double tap on a button that opens a sheet, across the staff areas of the demo: the sheet
// takes the first tap only. The second tap, falling as the sheet comes up, neither closes it nor
// reaches what it holds (a list, a button), at the desktop's width and at a phone's.

#include "core/utils/business_day.h"
#include "e2e/demo_app.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/tavik_modal.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPointer>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

struct SheetOpener {
    QString page;         // where the button shows
    QStringList buttons;  // the object name of the button that opens the sheet, on a desktop then a phone
};

// Closes every sheet left open, as its close button would, and waits until none shows.
bool closeEverySheet(QWidget* window) {
    for (int i = 0; i < 5; ++i) {
        QWidget* top = DemoApp::topModal(window);
        if (!top) {
            break;
        }
        closeTavikModal(top);
        (void)test::waitUntil([&] { return DemoApp::topModal(window) != top; }, 3s);
    }
    return test::waitUntil([&] { return DemoApp::topModal(window) == nullptr; }, 3s);
}

// The buttons that open a sheet on the staff pages the owner reaches: the till, the tables, the
// reservations, the catalogue, the QR codes, the stocks, the purchases, the books, the discounts and
// the settings.
const SheetOpener kOpeners[] = {
    {u"/staff/pos"_s, {u"posPastOrdersButton"_s, u"commandesChip"_s}},
    {u"/staff/pos"_s, {u"cartLocationChip"_s, u"tableChip"_s}},
    {u"/staff/exploitation/reservations"_s, {u"reservations-create"_s}},
    {u"/staff/exploitation/reservations"_s, {u"reservations-day"_s}},
    {u"/staff/etablissement/catalogue"_s, {u"catalogueAdd"_s}},
    {u"/staff/etablissement/qr-codes"_s, {u"qrCodesPrint"_s}},
    {u"/staff/stocks/mouvements"_s, {u"mouvementsAdd"_s}},
    {u"/staff/stocks/inventaires"_s, {u"inventairesHelp"_s}},
    {u"/staff/stocks/inventaires"_s, {u"inventairesCreate"_s}},
    {u"/staff/achats/fournisseurs"_s, {u"fournisseursAdd"_s}},
    {u"/staff/achats/bons-commande"_s, {u"bonsCommandeHelp"_s}},
    {u"/staff/achats/factures/achats"_s, {u"piecesHorsCircuitButton"_s}},
    {u"/staff/achats/factures/achats"_s, {u"factureTicketButton"_s}},
    {u"/staff/achats/factures/achats"_s, {u"factureNouvelleButton"_s}},
    {u"/staff/comptabilite/journaux-ecritures"_s, {u"journauxPeriode"_s}},
    {u"/staff/comptabilite/journaux-ecritures"_s, {u"ecritureContrePasser"_s}},
    {u"/staff/ventes/remises"_s, {u"remiseCreate"_s}},
    {u"/staff/parametres/informations"_s, {u"horaireOpen"_s}},
};

TEST(SheetOpenersE2e, ADoubleTapOnEveryButtonThatOpensASheetOpensItOnce) {
    for (const QSize size : {QSize(1280, 800), QSize(390, 844)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        DemoApp demo(size);
        demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
        ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
        QStringList faults;
        // The journals page opens on this month's sales: in the night that opens a month (its
        // business day still the last of the month before) it has no entry to reverse yet.
        const bool monthOpened =
            jourReference(QDateTime::currentDateTime(), ConventionJournee::commerciale6h).month() ==
            QDate::currentDate().month();
        for (const SheetOpener& opener : kOpeners) {
            if (!monthOpened && opener.buttons.contains(u"ecritureContrePasser"_s)) {
                continue;
            }
            SCOPED_TRACE(QString(opener.page + u" › "_s + opener.buttons.join(u" / "_s)).toStdString());
            // By its address, as a link reaches it (a phone's till has an address of its own).
            launch(&demo.app(), demo.app().appRouter().router().go(opener.page));
            ASSERT_TRUE(test::waitUntil([&] { return demo.location().startsWith(opener.page); }, 10s))
                << demo.location().toStdString();
            QPointer<QAbstractButton> button;
            const auto find = [&] {
                for (const QString& name : opener.buttons) {
                    for (auto* candidate : demo.app().findChildren<QAbstractButton*>(name)) {
                        if (candidate->isVisible() && candidate->isEnabled()) {
                            button = candidate;
                            return true;
                        }
                    }
                }
                return false;
            };
            // Once the page has what it reads: a part built again from its answer replaces its buttons.
            (void)test::waitUntil(find, 10s);
            test::runEventsFor(500ms);
            if (!find()) {
                faults << QStringLiteral("%1: no button %2 shows")
                              .arg(opener.page, opener.buttons.join(u" / "_s));
                continue;
            }
            test::scrollIntoView(button);
            ASSERT_TRUE(test::waitForAnimations(&demo.app()));
            // Scrolling and the animations run the events: a part built again meanwhile holds the
            // button that shows now.
            if (!button && !test::waitUntil(find, 10s)) {
                faults << QStringLiteral("%1: the button %2 went while it was scrolled into view")
                              .arg(opener.page, opener.buttons.join(u" / "_s));
                continue;
            }
            faults << test::doubleTapFaults(button);
            EXPECT_TRUE(closeEverySheet(&demo.app()));
        }
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u"\n"_s).toStdString();
    }
}

}  // namespace
}  // namespace tavik::e2e
