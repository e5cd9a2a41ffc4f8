// The Z ticket and cash session pages over the stand-in back-end, and the cash sessions list.

#include "features/staff/ventes/pages/session_caisse_detail_page.h"
#include "features/staff/ventes/pages/sessions_caisse_page.h"
#include "features/staff/ventes/pages/ticket_z_detail_page.h"
#include "features/staff/ventes/state/sales_filter_notifiers.h"
#include "features/staff/ventes/state/sales_list_providers.h"
#include "features/staff/ventes/ventes_fixtures.h"
#include "features/staff/ventes/widgets/carte_registre.h"
#include "features/staff/ventes/widgets/z_ticket_table.h"
#include "router/app_router.h"
#include "shared/widgets/pagination_bar.h"
#include "theme/context_extensions.h"
#include "ventes_page_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>

namespace tavik::ventes::page_test {
namespace {

using namespace Qt::StringLiterals;
using namespace fixtures;
using test::StandInResponse;

QJsonObject fullTicketZ() {
    QJsonObject z = ticketZJson(u"z7"_s);
    z["ventilation_tva"] = QJsonArray{QJsonObject{{"taux", "10.00"},
                                                  {"taux_label", "10 %"},
                                                  {"base_ht", "1000.00"},
                                                  {"tva", "100.00"},
                                                  {"ttc", "1100.00"},
                                                  {"pct", "89.1"}},
                                      QJsonObject{{"taux", "20.00"},
                                                  {"taux_label", ""},
                                                  {"base_ht", "100.00"},
                                                  {"tva", "34.50"},
                                                  {"ttc", "134.50"},
                                                  {"pct", "10.9"}}};
    // Marks the breakdown as not exact, which is what brings up the note `zTvaNote` looked for in
    // the tests.
    z["ventilation_tva_exacte"] = false;
    z["acomptes_imputes"] = "12.50";
    z["operateur_nom"] = "Alice Martin";
    z["device_name"] = "Caisse comptoir";
    z["ventes_especes"] = "334.50";
    z["disclaimer"] = "Document de clôture scellé.";
    return z;
}

// Makes `count` cash sales with distinct ids, for tests where only the number of lines matters. A
// count of 0 gives an empty list.
QList<MouvementCaisse> mouvements(int count) {
    QList<MouvementCaisse> out;
    for (int i = 0; i < count; ++i) {
        out.append(MouvementCaisse{
            .id = u"m%1"_s.arg(i), .type = u"VENTE_ESPECES"_s, .montant = 1, .sens = u"IN"_s});
    }
    return out;
}

class DetailPagesTest : public VentesPageTest {};

TEST_F(DetailPagesTest, TheZTicketShowsItsRatesDepositsAndAnUnknownGapAsADash) {
    backend.on("GET", "/ticket-z/z7", StandInResponse::json(fullTicketZ()));
    open<TicketZDetailPage>([](Scope s) { return new TicketZDetailPage(s, u"z7"_s); });
    // The answer arrives asynchronously, so the ticket number is awaited first; the direct lookups
    // below would otherwise search a page still loading.
    ASSERT_TRUE(test::waitForText(w(), u"Z-2026-0007"_s));
    // A rate sent without its label is written the French way, as the labelled ones.
    EXPECT_NE(test::findByText(w(), u"20 %"_s), nullptr);
    // The raw rate must not appear next to its French form, or the fallback label would have been
    // added and not substituted.
    EXPECT_EQ(test::findByText(w(), u"20.00"_s), nullptr);
    EXPECT_NE(test::findByName<QWidget>(w(), u"zTvaNote"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"Acomptes déjà encaissés (imputés)"_s), nullptr);
    EXPECT_NE(test::findByName<QWidget>(w(), u"zAcomptesNote"_s), nullptr);
    // No gap was set on this ticket. The page must show a dash, because 0,00 € would claim that
    // the drawer had been counted and was right.
    EXPECT_EQ(test::shownText(test::findByName<QWidget>(w(), u"zEcartCaisse"_s)), u"—"_s);
    EXPECT_EQ(test::findByText(w(), u"Fermé par Alice Martin"_s) != nullptr, true);
    test::saveSnapshot(w(), u"ventes_ticket_z_detail"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

// Five columns of amounts do not fit a phone: each rate reads as its own block of lines, heading
// and figure, every figure whole on its line; back on a desk the columns come back.
TEST_F(DetailPagesTest, TheZTicketsTablesReadAsRowsOnAPhoneWithEveryFigureWhole) {
    backend.on("GET", "/ticket-z/z7", StandInResponse::json(fullTicketZ()));
    open<TicketZDetailPage>([](Scope s) { return new TicketZDetailPage(s, u"z7"_s); }, {390, 844});
    ASSERT_TRUE(test::waitForText(w(), u"Z-2026-0007"_s));
    test::flushEvents();
    // Sums up the form of all tables in one line of text, in the order they are found in the page,
    // so that a single comparison tells which one changed.
    const auto tables = [this] {
        QStringList forms;
        for (const ZTable* table : w()->findChildren<ZTable*>()) {
            forms << (table->readsAsRows() ? u"rows"_s : u"columns"_s);
        }
        return forms.join(u' ');
    };
    // The VAT, then the payment modes, the counts, refunds and discounts, the cash and the seal,
    // whose figures fit their columns.
    EXPECT_EQ(tables(), u"rows columns columns columns columns columns"_s);
    for (const QString& amount : {u"1000,00 €"_s, u"1100,00 €"_s, u"134,50 €"_s}) {
        QWidget* shown = test::findByText(w(), amount);
        ASSERT_NE(shown, nullptr) << amount.toStdString();
        // Compares the width given to the label with the width its text needs in its own font; a
        // narrower label would cut the figure.
        EXPECT_GE(shown->width(), shown->fontMetrics().horizontalAdvance(amount)) << amount.toStdString();
    }
    EXPECT_EQ(test::findByName<QWidget>(w(), u"zBandeau"_s)->isVisible(), false);
    test::saveSnapshot(w(), u"ventes_ticket_z_detail_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // The same page is resized to a desk and then to a phone: the VAT table must go to columns and
    // back to rows without being opened again.
    EXPECT_EQ(test::readAtSizes(w(), tables, {test::kDesktopScreen, test::kPhoneScreen}),
              QStringList({u"columns columns columns columns columns columns"_s,
                           u"rows columns columns columns columns columns"_s}));
}

TEST_F(DetailPagesTest, ThePreviousHashShowsWholeOnAPhone) {
    QJsonObject z = fullTicketZ();
    // One long run without a space, so ordinary word wrapping finds nowhere to break it.
    const QString hash = u"9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08"_s;
    z["hash_prev_ticket_z"] = hash;
    backend.on("GET", "/ticket-z/z7", StandInResponse::json(z));
    open<TicketZDetailPage>([](Scope s) { return new TicketZDetailPage(s, u"z7"_s); });
    ASSERT_TRUE(test::waitForText(w(), u"Z-2026-0007"_s));
    // The page is opened at its usual size and narrowed afterwards, so the hash has to wrap again
    // on resize and not only on first layout.
    w()->resize(390, 844);
    test::flushEvents();
    QWidget* shown = test::findByText(w(), hash);
    ASSERT_NE(shown, nullptr);
    // Broken over several lines, never cut.
    EXPECT_EQ(test::shownText(shown), hash);
    // More than two line spacings high means that the text really wrapped, and was not left on a
    // single line running past the edge.
    EXPECT_GT(shown->height(), 2 * shown->fontMetrics().lineSpacing());
    test::saveSnapshot(w(), u"ventes_ticket_z_hash_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

TEST_F(DetailPagesTest, TheZTicketWithoutBreakdownShowsTheThreeRatesAndItsErrorsCanBeRetried) {
    QJsonObject z = ticketZJson(u"z8"_s);
    // A negative gap is set here, so the amount takes the place of the dash seen on the other
    // ticket.
    z["ecart_especes"] = "-2.50";
    backend.on("GET", "/ticket-z/z8",
               StandInResponse::json(QJsonObject{{"detail", "Ticket Z introuvable."}}, 404));
    open<TicketZDetailPage>([](Scope s) { return new TicketZDetailPage(s, u"z8"_s); });
    ASSERT_TRUE(test::waitForText(w(), u"Réessayer"_s));
    // The good answer is registered before the click, since the retry sends its request at once
    // and would otherwise meet the 404 again.
    backend.on("GET", "/ticket-z/z8", StandInResponse::json(z));
    ASSERT_TRUE(test::clickText(w(), u"Réessayer"_s));
    // 5,5 % is not in the full ticket's breakdown: with no breakdown sent, the page falls back on
    // its three rates, and this text also shows that the retry has loaded.
    ASSERT_TRUE(test::waitForText(w(), u"5,5 %"_s));
    EXPECT_NE(test::findByText(w(), u"10 %"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"20 %"_s), nullptr);
    // The note about an inexact breakdown has no place when there is none.
    EXPECT_EQ(test::findByName<QWidget>(w(), u"zTvaNote"_s), nullptr);
    EXPECT_EQ(test::shownText(test::findByName<QWidget>(w(), u"zEcartCaisse"_s)), u"-2,50 €"_s);
    EXPECT_NE(test::findByText(w(), u"Aucun commentaire"_s), nullptr);
}

TEST_F(DetailPagesTest, TheSessionAddsUpItsDrawerByKindAndPagesItsRegister) {
    QJsonObject s = sessionJson(u"s1"_s, u"FERMEE"_s);
    s["ecart_fermeture"] = -0.01;
    s["theorique_fermeture"] = 250.0;
    // The drawer adds up by type, not by direction. The two `SORTIE` lines make 10 + 5.5 = 15.50;
    // the counting gap is also `OUT` but must stay out of that total. `POURBOIRE` stands for a
    // type without a label.
    s["mouvements"] = QJsonArray{mouvementJson(u"m1"_s, u"SORTIE"_s, 10, u"OUT"_s),
                                 mouvementJson(u"m2"_s, u"SORTIE"_s, 5.5, u"OUT"_s),
                                 mouvementJson(u"m3"_s, u"ECART_COMPTAGE"_s, 0.01, u"OUT"_s),
                                 mouvementJson(u"m4"_s, u"POURBOIRE"_s, 3, u"IN"_s)};
    backend.on("GET", "/caisse/sessions/s1", StandInResponse::json(s));
    // The router is attached to the scope before the page is built, so that the page finds it
    // ready.
    scope().read(appRouterProvider)->attach(scope());
    open<SessionCaisseDetailPage>([](Scope sc) { return new SessionCaisseDetailPage(sc, u"s1"_s); });
    // The number in the heading is the count of all movements, the gap and the unlabelled type
    // included.
    ASSERT_TRUE(test::waitForText(w(), u"LE REGISTRE (4)"_s));
    EXPECT_EQ(test::shownText(test::findByName<QWidget>(w(), u"tiroirSorties"_s)), u"- 15,50 €"_s);
    // A kind without any movement keeps its line, at zero.
    EXPECT_NE(test::findByText(w(), u"+ 0,00 €"_s), nullptr);
    // A gap of one cent must not be rounded away or lose its sign.
    EXPECT_EQ(test::shownText(test::findByName<QWidget>(w(), u"tiroirEcart"_s)), u"-0,01 €"_s);
    EXPECT_NE(test::findByText(w(), u"Fermée sans ticket Z"_s), nullptr);
    // A closed session with no Z ticket says so and offers no button to open one.
    EXPECT_EQ(test::findByName<QWidget>(w(), u"sessionVoirTicketZ"_s), nullptr);
    // A type without a label is shown as its raw code, so the movement does not vanish from the
    // register.
    EXPECT_NE(test::findByText(w(), u"POURBOIRE"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"Compté à la fermeture"_s), nullptr);
    test::saveSnapshot(w(), u"ventes_session_caisse_detail"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

TEST_F(DetailPagesTest, AnOpenSessionWithoutItsTheoreticalCashAsksToReload) {
    QJsonObject s = sessionJson(u"s2"_s, u"OUVERTE"_s, QJsonValue::Null);
    backend.on("GET", "/caisse/sessions/s2", StandInResponse::json(s));
    scope().read(appRouterProvider)->attach(scope());
    open<SessionCaisseDetailPage>([](Scope sc) { return new SessionCaisseDetailPage(sc, u"s2"_s); },
                                  {390, 844});
    ASSERT_TRUE(test::waitForText(w(), u"Espèces théoriques à cet instant"_s));
    // The missing amount is explained in words; a zero here would pass for a real figure.
    EXPECT_NE(
        test::findByText(w(), u"Montant indisponible pour le moment. Rechargez la page dans un instant."_s),
        nullptr);
    // Nothing has been counted while the session is open, so the closing line must be absent and
    // not shown empty.
    EXPECT_EQ(test::findByText(w(), u"Compté à la fermeture"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"En cours"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"LE REGISTRE"_s), nullptr);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

TEST(CarteRegistreTest, PagesByFiftyOnTheDevice) {
    const struct {
        int count;
        int nexts;
        qint64 offset;
        qint64 shown;
    } rows[] = {{50, 1, 0, 50}, {51, 1, 50, 1}, {120, 2, 100, 20}, {120, 5, 100, 20}, {0, 0, 0, 0}};
    // Pages hold 50 lines. A list of 50 fills one page, so a next leaves the offset at 0; with 51
    // the second page holds one line. For 120 the last page starts at 100 with 20 lines, and five
    // nexts stop there as two do.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.count);
        CarteRegistre card(mouvements(row.count));
        for (int i = 0; i < row.nexts; ++i) {
            // The bar is looked up again on each pass, so the loop does not depend on the same
            // object surviving a change of page.
            auto* bar = test::findByName<PaginationBar>(&card, u"listPagination"_s);
            ASSERT_NE(bar, nullptr);
            // Emits the signal itself instead of clicking, which goes past any disabled button:
            // the card has to refuse a page beyond the end by its own check.
            Q_EMIT bar->nextRequested();
            test::flushEvents();
        }
        EXPECT_EQ(card.offsetAffiche(), row.offset);
        EXPECT_EQ(card.lignesAffichees(), row.shown);
    }
    // On the third page of 120, a list of 60 shows the second page without any action.
    CarteRegistre card(mouvements(120));
    for (int i = 0; i < 2; ++i) {
        Q_EMIT test::findByName<PaginationBar>(&card, u"listPagination"_s)->nextRequested();
        test::flushEvents();
    }
    card.setMouvements(mouvements(60));
    // The offset of 100 lies past the end of 60 lines, so the card comes back to the last page
    // that has any: it starts at 50 and holds 10.
    EXPECT_EQ(card.offsetAffiche(), 50);
    EXPECT_EQ(card.lignesAffichees(), 10);
}

TEST_F(DetailPagesTest, TheSessionsListAsksByStatusAndColoursItsGaps) {
    // One surplus, one shortage and one session still open, so that the three ways of showing a
    // gap are in the same list.
    QJsonObject plus = sessionJson(u"s1"_s);
    plus["ecart_fermeture"] = 3.0;
    QJsonObject minus = sessionJson(u"s2"_s);
    minus["ecart_fermeture"] = -3.0;
    QJsonObject open = sessionJson(u"s3"_s, u"OUVERTE"_s, QJsonValue::Null);
    backend.on("GET", "/caisse/sessions/historique/by-resto/r1",
               StandInResponse::json(pageJson({plus, minus, open}, 3)));
    scope().read(appRouterProvider)->attach(scope());
    // `this->` is needed because the local `open`, a JSON object, hides the fixture's method of
    // that name.
    this->open<SessionsCaissePage>([](Scope s) { return new SessionsCaissePage(s); });
    ASSERT_TRUE(test::waitForText(w(), u"3,00 €"_s));
    const test::RecordedRequest* first =
        backend.lastRequest("GET", "/caisse/sessions/historique/by-resto/r1");
    // With no choice made, the status and the dates are left out of the query; the first page of
    // 50 is asked for explicitly.
    EXPECT_FALSE(first->hasQueryItem(u"statut"_s));
    EXPECT_FALSE(first->hasQueryItem(u"date_debut"_s));
    EXPECT_EQ(first->queryItem(u"offset"_s), u"0"_s);
    EXPECT_EQ(first->queryItem(u"limit"_s), u"50"_s);
    // Gives an invalid colour when the text is missing or is not a `QLabel`, so the comparison
    // fails without a null pointer being followed.
    const auto colourOf = [&](const QString& text) {
        auto* label = qobject_cast<QLabel*>(test::findByText(w(), text));
        return label ? label->palette().color(QPalette::WindowText) : QColor();
    };
    // Too much cash is a warning and too little is an error: the sign of the gap decides the
    // colour.
    EXPECT_EQ(colourOf(u"3,00 €"_s), colors().warning);
    EXPECT_EQ(colourOf(u"-3,00 €"_s), colors().error);
    EXPECT_NE(test::findByText(w(), u"En cours"_s), nullptr);
    test::saveSnapshot(w(), u"ventes_sessions_caisse_desktop"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // Beside a menu the opening column is narrower: the open session's time stays whole, its badge
    // under it.
    window->resize(1100, 800);
    test::flushEvents();
    QLabel* openedAt = nullptr;
    for (QWidget* badge : test::findAllByText(w(), u"En cours"_s)) {
        // The opening time has no name to search by, so it is found from the badge: a label under
        // the same parent whose text has " à " between date and hour.
        for (QLabel* label : badge->parentWidget()->findChildren<QLabel*>()) {
            if (label->text().contains(u" à "_s)) {
                openedAt = label;
            }
        }
    }
    ASSERT_NE(openedAt, nullptr);
    // A label at least as wide as its size hint shows its whole text.
    EXPECT_GE(openedAt->width(), openedAt->sizeHint().width()) << openedAt->text().toStdString();
    EXPECT_TRUE(test::expectNothingClipped(w()));
    window->resize(1280, 800);

    // Moves off the first page beforehand. Otherwise the offset of 0 checked below would hold even
    // if choosing a status did not reset it.
    scope().notifier(sessionsCaisseFilterProvider).pageSuivante(120);
    test::click(test::waitForShown(w(), u"pastilleFiltre_OUVERTE"_s));
    // The new request goes out after the click, so the last recorded one is polled until it
    // carries the chosen status.
    ASSERT_TRUE(test::waitUntil([&] {
        return backend.lastRequest("GET", "/caisse/sessions/historique/by-resto/r1")
                   ->queryItem(u"statut"_s) == u"OUVERTE";
    }));
    EXPECT_EQ(backend.lastRequest("GET", "/caisse/sessions/historique/by-resto/r1")->queryItem(u"offset"_s),
              u"0"_s);
    // A status chosen by the keyboard: the chips built again keep it on the one chosen.
    ASSERT_NE(test::tabUntil(w(), [](QWidget* f) { return f->objectName() == u"pastilleFiltre_FERMEE"_s; }),
              nullptr);
    test::pressKeyOnFocus(w(), Qt::Key_Space);
    ASSERT_TRUE(test::waitUntil([&] {
        return backend.lastRequest("GET", "/caisse/sessions/historique/by-resto/r1")
                   ->queryItem(u"statut"_s) == u"FERMEE";
    }));
    // Lets the pending rebuild of the chips finish, so that the focus is read on the new ones and
    // not on those about to go.
    test::flushEvents();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // The focus is compared by object name, because the chip pressed may have been replaced by a
    // new widget of the same name.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), u"pastilleFiltre_FERMEE"_s);
    EXPECT_TRUE(QApplication::focusWidget()->isVisible());

    window->resize(390, 844);
    // The disappearance of this text marks the phone layout; the snapshot has to wait for it.
    ASSERT_TRUE(test::waitUntil([&] { return test::findByText(w(), u"CAISSE"_s) == nullptr; }));
    test::saveSnapshot(w(), u"ventes_sessions_caisse_phone"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

// While the answer is held, the rows of the previous restaurant, period or status are gone.
TEST_F(DetailPagesTest, TheSessionsListShowsTheLoadingTableForEveryNewChoice) {
    QJsonObject plus = sessionJson(u"s1"_s);
    plus["ecart_fermeture"] = 3.0;
    backend.on("GET", "/caisse/sessions/historique/by-resto/r1", StandInResponse::json(pageJson({plus}, 1)));
    scope().read(appRouterProvider)->attach(scope());
    this->open<SessionsCaissePage>([](Scope s) { return new SessionsCaissePage(s); });
    ASSERT_TRUE(test::waitForText(w(), u"3,00 €"_s));
    // Each row gives a label, the action that causes a new request, the path it goes to and a
    // flag. Only the refresh has the flag set, as it asks again for the same choice; the other
    // three change the status, the period or the restaurant. The last one has its own path, since
    // the restaurant's id is part of it.
    expectWhileHeld(
        {
            {"refresh", [&] { scope().invalidate(sessionsCaisseListProvider); },
             "/caisse/sessions/historique/by-resto/r1", true},
            {"status", [&] { test::click(test::findByName<QWidget>(w(), u"pastilleFiltre_FERMEE"_s)); },
             "/caisse/sessions/historique/by-resto/r1", false},
            {"period",
             [&] {
                 scope()
                     .notifier(sessionsCaisseDateRangeProvider)
                     .setRange(QDate(2026, 1, 1), QDate(2026, 1, 31));
             },
             "/caisse/sessions/historique/by-resto/r1", false},
            {"restaurant", [&] { switchResto(u"r2"_s); }, "/caisse/sessions/historique/by-resto/r2", false},
        },
        StandInResponse::json(pageJson({plus}, 1)), u"3,00 €"_s);
}

}  // namespace
}  // namespace tavik::ventes::page_test
