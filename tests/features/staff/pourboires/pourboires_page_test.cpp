// The staff tips page over the stand-in back-end: the month it opens on and its arrows, the
// situation of a payable month, a paid month's statement, its cancelled payouts and the
// cancellation of its payout with the reason sheet.

#include "features/staff/exploitation/pourboires/pages/pourboires_personnel_page.h"
#include "features/staff/exploitation/pourboires/sheets/motif_annulation_sheet.h"
#include "features/staff/exploitation/pourboires/sheets/reverser_pourboires_sheet.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace tavik::pourboires {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

// The staff tips page is driven through its widgets over three months of 2026: October already
// paid, November payable and December still running. The fixture's open() registers those months,
// sets the clock to 3 December and places the page. Each test then clicks and types, and waits for
// texts, toasts or request counts, because answers arrive while events run. POST answers are
// registered by the tests that need them, and a new answer for the same route takes over from the
// one before, which is how a refusal is followed by a success.
QJsonObject periode(int mois, const QString& libelle, const QJsonValue& reversement = {},
                    const QJsonArray& staff = {}) {
    // A month counts as paid when `reversement` is an object; the default argument is a null
    // value, so the month stays payable. The amount to pay is then 386.20 collected + 24.50
    // carried over = 410.70. A paid month has 0.00 left to pay and 12.00 carried forward. Either
    // way the month lists one cancelled payout, rv0.
    return QJsonObject{{"periode_annee", 2026},
                       {"periode_mois", mois},
                       {"periode_libelle", libelle},
                       {"periode_echue", true},
                       {"montant_collecte", "386.20"},
                       {"montant_a_reverser", reversement.isObject() ? "0.00" : "410.70"},
                       {"dette_restante", "410.70"},
                       {"reversement", reversement},
                       {"reliquat_anterieur", "24.50"},
                       {"reliquat_reporte", reversement.isObject() ? "12.00" : "0.00"},
                       {"annulations", QJsonArray{QJsonObject{{"id", "rv0"},
                                                              {"montant_total", "400.00"},
                                                              {"date_reversement", "2026-11-02"},
                                                              {"motif_annulation", "Erreur de montant"}}}},
                       {"beneficiaires_proposes", staff}};
}

// The id rv1 reappears in the cancellation path, and the date, 3 November, differs from the 2
// November of the cancelled rv0 so that the two can be told apart on screen.
QJsonObject reversementOctobre() {
    return QJsonObject{{"id", "rv1"},
                       {"periode_annee", 2026},
                       {"periode_mois", 10},
                       {"montant_total", "410.70"},
                       {"mode_reversement", "VIREMENT"},
                       {"cle_repartition", "MANUELLE"},
                       {"date_reversement", "2026-11-03"}};
}

// The figures agree with one another: 386.20 + 24.50 = 410.70 for the breakdown, and 210.70 +
// 200.00 = 410.70 for the lines. Keep both sums when changing an amount. The second line has no
// role, so the statement is also shown with that key absent.
QJsonObject etatOctobre() {
    return QJsonObject{
        {"etablissement", QJsonObject{{"nom", "Chez Tavik"}}},
        {"periode_annee", 2026},
        {"periode_mois", 10},
        {"periode_libelle", "octobre 2026"},
        {"reference_piece", "PB-2026-10-1"},
        {"montant_total", "410.70"},
        {"mode_reversement", "VIREMENT"},
        {"cle_repartition", "MANUELLE"},
        {"date_reversement", "2026-11-03"},
        {"genere_le", "2026-11-03T10:00:00Z"},
        {"decomposition",
         QJsonObject{{"montant_periode", "386.20"},
                     {"reliquat_anterieur", "24.50"},
                     {"explication", "Le reversement solde aussi septembre."},
                     {"origines", QJsonArray{QJsonObject{{"periode_annee", 2026},
                                                         {"periode_mois", 9},
                                                         {"periode_libelle", "septembre 2026"},
                                                         {"montant", "24.50"}}}}}},
        {"lignes", QJsonArray{QJsonObject{{"nom", "Léa Roux"}, {"role", "SERVEUR"}, {"montant", "210.70"}},
                              QJsonObject{{"nom", "Hugo Martin"}, {"montant", "200.00"}}}},
        {"exoneration", QJsonObject{{"en_vigueur", true},
                                    {"annee_debut", 2022},
                                    {"annee_fin", 2026},
                                    {"applicable_a_la_periode", true},
                                    {"condition", "Salaires sous 1,6 SMIC."},
                                    {"source", "Loi 2022-1158"},
                                    {"limite_tavik", "La paie vérifie le plafond."}}},
        {"mentions", QJsonArray{"Document établi depuis la comptabilité."}}};
}

// Adds the three months, the payout sheet and the arrows to the general staff screen fixture,
// which provides the back-end, the window, the provider scope, the toasts and the top modal.
class PourboiresPageTest : public test::StaffScreenTest {
  protected:
    // Call it first in a test: the routes must be known before the page is placed and starts
    // loading. The staff list only reaches November, the month that can be paid. A failed ASSERT
    // in here leaves this helper but not the calling test, so the tests still assert on a text of
    // their own before going on.
    void open(QSize size, const QJsonArray& staff = {}) {
        backend.on("GET", "/pourboires/reversements/2026/11",
                   StandInResponse::json(periode(11, u"novembre 2026"_s, {}, staff)));
        backend.on("GET", "/pourboires/reversements/2026/10",
                   StandInResponse::json(periode(10, u"octobre 2026"_s, reversementOctobre())));
        backend.on("GET", "/pourboires/reversements/2026/10/etat", StandInResponse::json(etatOctobre()));
        // The current month, encashing as it goes.
        QJsonObject decembre = periode(12, u"décembre 2026"_s);
        // December is not over, so it must not be payable even though its amount is above zero.
        decembre.insert("periode_echue", false);
        decembre.insert("montant_collecte", "187.60");
        decembre.insert("montant_a_reverser", "187.60");
        // What is owed in all includes November's unpaid sum: 410.70 + 187.60 = 598.30.
        decembre.insert("dette_restante", "598.30");
        decembre.insert("reliquat_anterieur", "0.00");
        decembre.insert("annulations", QJsonArray{});
        backend.on("GET", "/pourboires/reversements/2026/12", StandInResponse::json(decembre));
        // In December the page opens on November. Noon keeps the conversion to UTC on the same
        // date for any offset under twelve hours.
        start({}, size, QDateTime(QDate(2026, 12, 3), QTime(12, 0)).toUTC());
        place(new PourboiresPersonnelPage(scope()));
        ASSERT_TRUE(test::waitForText(w(), u"novembre 2026"_s));
    }
    // Returns null when the click opened no modal, so callers must check the result before using
    // it. They keep it in a QPointer, because the sheet can be destroyed while events run.
    ReverserPourboiresSheet* openPayoutSheet() {
        test::click(test::findByName<QPushButton>(w(), u"pourboires-reverser-ouvrir"_s));
        if (!topModal()) {
            return nullptr;
        }
        return test::findByName<ReverserPourboiresSheet>(w(), u"pourboires-reverser"_s);
    }
    // Looked up again at each call, so no pointer is kept across a change of month, which may
    // rebuild the buttons.
    QAbstractButton* arrow(const QString& name) { return test::findByName<QAbstractButton>(w(), name); }
};

TEST_F(PourboiresPageTest, OpensOnLastMonthAndGoesForwardAsFarAsTheCurrentMonth) {
    open({1280, 800});
    ASSERT_TRUE(test::waitForText(w(), u"Ce que la loi demande"_s));
    // The server's "410.70" is shown in French form, with a decimal comma. The next line singles
    // out the 24.50 of it that comes from an earlier month.
    EXPECT_NE(test::findByText(w(), u"410,70 €"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"Dont 24,50 € reportés d'un mois précédent"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"Motif : Erreur de montant"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"annulé"_s), nullptr);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    test::saveSnapshot(w(), u"pourboires_payable"_s);

    test::click(arrow(u"pourboires-mois-precedent"_s));
    ASSERT_TRUE(test::waitForText(w(), u"octobre 2026"_s));
    EXPECT_TRUE(arrow(u"pourboires-mois-suivant"_s)->isEnabled());
    EXPECT_EQ(arrow(u"pourboires-mois-suivant"_s)->toolTip(), u"Mois suivant"_s);

    // Forward to the month under way: what it has encashed and what is still owed, not payable
    // yet; no further.
    test::click(arrow(u"pourboires-mois-suivant"_s));
    ASSERT_TRUE(test::waitForText(w(), u"novembre 2026"_s));
    // An ASSERT, because the next step depends on it: from November the arrow must still lead to
    // the running month.
    ASSERT_TRUE(arrow(u"pourboires-mois-suivant"_s)->isEnabled());
    test::click(arrow(u"pourboires-mois-suivant"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Ce mois n'est pas terminé"_s));
    // The texts are read once, after the wait, and contains() on the list compares whole entries,
    // so each expected text must be a complete one and not a fragment.
    const QStringList shown = test::shownTexts(w());
    for (const QString& text : {u"décembre 2026"_s, u"187,60 €"_s, u"598,30 €"_s}) {
        EXPECT_TRUE(shown.contains(text)) << text.toStdString();
    }
    // The payout button's label must be absent here, despite the 187.60 collected so far.
    EXPECT_FALSE(shown.contains(u"J'ai reversé ces pourboires"_s));
    EXPECT_FALSE(arrow(u"pourboires-mois-suivant"_s)->isEnabled());
    EXPECT_EQ(arrow(u"pourboires-mois-suivant"_s)->toolTip(), u"Le mois suivant n'est pas terminé"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

TEST_F(PourboiresPageTest, APaidMonthShowsItsStatementAndItsPayoutIsCancelledWithAReason) {
    open({390, 844});
    test::click(arrow(u"pourboires-mois-precedent"_s));
    ASSERT_TRUE(test::waitForText(w(), u"État du reversement — octobre 2026"_s));
    // This origin comes from the statement's breakdown, which puts the 24.50 down to September.
    EXPECT_NE(test::findByText(w(), u"Reliquat de septembre 2026"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"en cours de génération"_s), nullptr);
    // The role code SERVEUR must be turned into a readable label.
    EXPECT_NE(test::findByText(w(), u"Serveur"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"Des pourboires sont arrivés après le reversement"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"Document établi depuis la comptabilité."_s), nullptr);
    // This is the date of the cancelled rv0, not of the current payout, which is dated the 3rd. It
    // sits inside a longer text, hence the partial match.
    EXPECT_NE(test::findByText(w(), u"02/11/2026"_s, test::TextMatch::Contains), nullptr);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    test::saveSnapshot(w(), u"pourboires_etat"_s);

    // Registered before the sheet is confirmed, so that the answer is ready when the request
    // leaves.
    backend.on("POST", "/pourboires/reversements/rv1/annuler",
               StandInResponse::json(QJsonObject{{"id_reversement", "rv1"},
                                                 {"periode_annee", 2026},
                                                 {"periode_mois", 10},
                                                 {"montant_total", "410.70"},
                                                 {"annule_le", "2026-12-03T12:00:00Z"},
                                                 {"motif_annulation", "Erreur de banque"}}));
    test::click(test::findByName<QPushButton>(w(), u"pourboires-annuler"_s));
    ASSERT_NE(topModal(), nullptr);
    const QPointer sheet = test::findByName<MotifAnnulationSheet>(w(), u"pourboires-motif-annulation"_s);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    test::saveSnapshot(w(), u"pourboires_motif"_s);
    // Four characters are typed but only two remain once trimmed, so the reason is refused as too
    // short. The sheet must decide this itself: no request may have left.
    test::typeText(test::findByName<QPlainTextEdit>(sheet, u"pourboires-motif"_s), u" ab "_s);
    test::click(test::findByName<QPushButton>(sheet, u"sheetFooterPrimary"_s));
    EXPECT_TRUE(test::waitForText(sheet, MotifAnnulationSheet::kMotifTropCourt));
    EXPECT_EQ(backend.count("POST", "/pourboires/reversements/rv1/annuler"), 0);
    test::replaceText(test::findByName<QPlainTextEdit>(sheet, u"pourboires-motif"_s),
                      u" Erreur de banque "_s);
    test::click(test::findByName<QPushButton>(sheet, u"sheetFooterPrimary"_s));
    // The request leaves while events run, so its arrival is awaited before lastRequest() is
    // dereferenced. The body shows the reason without its outer spaces.
    ASSERT_TRUE(
        test::waitUntil([&] { return backend.count("POST", "/pourboires/reversements/rv1/annuler") == 1; }));
    EXPECT_EQ(backend.lastRequest("POST", "/pourboires/reversements/rv1/annuler")->body,
              QByteArray(R"({"motif":"Erreur de banque"})"));
    ASSERT_TRUE(test::waitUntil([&] { return toasts().join(u'\n').contains(u"Reversement annulé"_s); }));
    EXPECT_TRUE(
        test::waitUntil([&] { return backend.count("GET", "/pourboires/reversements/2026/10") == 2; }));
}

// Two people are in contact with customers and the cook is not: that flag decides who is ticked
// when the sheet opens.
QJsonArray staffJson() {
    auto person = [](const char* id, const char* nom, const char* role, bool contact) {
        return QJsonObject{{"id_user", id}, {"nom", nom}, {"role", role}, {"contact_clientele", contact}};
    };
    return QJsonArray{person("u1", "Léa Roux", "SERVEUR", true), person("u2", "Hugo Martin", "BARMAN", true),
                      person("u3", "Nadia Benali", "CUISINIER", false)};
}

TEST_F(PourboiresPageTest, AManualPayoutIsRefusedBeyondTheTotalThenSentInTheServerOrder) {
    open({390, 844}, staffJson());
    ASSERT_TRUE(test::waitForText(w(), u"Ce que la loi demande"_s));
    const QPointer<ReverserPourboiresSheet> sheet = openPayoutSheet();
    ASSERT_NE(sheet, nullptr);
    // u1 starts ticked and u3 does not, following contact_clientele. The payment date starts on
    // the clock's today, written day first.
    EXPECT_TRUE(test::findByName<QCheckBox>(sheet, u"pourboires-coche-u1"_s)->isChecked());
    EXPECT_FALSE(test::findByName<QCheckBox>(sheet, u"pourboires-coche-u3"_s)->isChecked());
    EXPECT_NE(test::findByText(sheet, u"03/12/2026"_s), nullptr);

    // The picker offers the days from the end of November to today.
    test::click(test::findByName<QPushButton>(sheet, u"pourboires-date"_s));
    QPointer<QCalendarWidget> calendar;
    // The predicate stores the calendar as it finds it. The wait runs events that may destroy it
    // again, so the QPointer is checked once more before use.
    ASSERT_TRUE(test::waitUntil([&] { return (calendar = w()->findChild<QCalendarWidget*>()) != nullptr; }));
    ASSERT_TRUE(calendar) << "calendar went while the events ran";
    // November ends on the 30th, so the first day offered is 1 December. With today on the 3rd,
    // that leaves three days.
    EXPECT_EQ(calendar->minimumDate(), QDate(2026, 12, 1));
    EXPECT_EQ(calendar->maximumDate(), QDate(2026, 12, 3));
    test::pressKey(calendar, Qt::Key_Escape);
    // The popup must be gone before the test goes back to the sheet's fields.
    ASSERT_TRUE(test::waitUntil([&] { return w()->findChild<QCalendarWidget*>() == nullptr; }));

    test::click(test::findByName<QRadioButton>(sheet, u"pourboires-cle-MANUELLE"_s));
    test::typeText(test::findByName<QLineEdit>(sheet, u"pourboires-montant-u1"_s), u"60"_s);
    // Twenty nines exceed even an unsigned 64-bit integer, whose maximum is about 1.8 × 10^19.
    // Such an amount must be refused as beyond the total, not wrap round to a small or negative
    // value that would pass. Only the start of the message is compared, leaving the displayed
    // excess open.
    test::typeText(test::findByName<QLineEdit>(sheet, u"pourboires-montant-u2"_s), u"99999999999999999999"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    test::saveSnapshot(w(), u"pourboires_reverser"_s);
    test::click(test::findByName<QPushButton>(sheet, u"sheetFooterPrimary"_s));
    EXPECT_TRUE(test::waitForText(sheet, u"La répartition dépasse le montant à reverser de"_s,
                                  test::TextMatch::Contains));
    // 60 + 360,70 = 420,70, which is 10,00 above the 410,70 to pay, and the message must give that
    // exact excess.
    test::replaceText(test::findByName<QLineEdit>(sheet, u"pourboires-montant-u2"_s), u"360,70"_s);
    test::click(test::findByName<QPushButton>(sheet, u"sheetFooterPrimary"_s));
    EXPECT_TRUE(test::waitForText(sheet, u"La répartition dépasse le montant à reverser de 10,00 €."_s));
    // Both refusals came from the sheet alone, before anything was sent.
    EXPECT_EQ(backend.count("POST", "/pourboires/reversements"), 0);

    // The conflict is recognised by its code: the sheet must show its own sentence for it, not the
    // server's detail "périmé".
    backend.on(
        "POST", "/pourboires/reversements",
        StandInResponse::json(QJsonObject{{"code", "POURBOIRE_MONTANT_PERIME"}, {"detail", "périmé"}}, 409));
    // 370,70 + 40.00 = 410.70, so nothing is left to share out. One amount uses a comma and the
    // other a point: both are accepted, and both leave in the body with a point and two decimals.
    test::replaceText(test::findByName<QLineEdit>(sheet, u"pourboires-montant-u1"_s), u"370,70"_s);
    test::replaceText(test::findByName<QLineEdit>(sheet, u"pourboires-montant-u2"_s), u"40.00"_s);
    EXPECT_NE(test::findByText(sheet, u"Tout est réparti"_s), nullptr);
    test::click(test::findByName<QPushButton>(sheet, u"sheetFooterPrimary"_s));
    EXPECT_TRUE(test::waitForText(
        sheet, u"Le montant à reverser a changé depuis l'affichage. Rechargez l'écran avant de valider."_s));
    // The mode was never touched, so AVEC_LA_PAIE is the sheet's initial choice. u3 is left out
    // because she is not ticked, and there is no comment key because none was typed.
    EXPECT_EQ(
        backend.lastRequest("POST", "/pourboires/reversements")->body,
        QByteArray(R"({"periode_annee":2026,"periode_mois":11,"montant_total":"410.70",)"
                   R"("mode_reversement":"AVEC_LA_PAIE","cle_repartition":"MANUELLE",)"
                   R"("date_reversement":"2026-12-03","beneficiaires":[{"id_user":"u1","montant":"370.70"},)"
                   R"({"id_user":"u2","montant":"40.00"}]})"));

    // The same route now accepts. The sheet stayed open with its amounts after the refusal, so a
    // second click is enough to send the payout again.
    backend.on("POST", "/pourboires/reversements",
               StandInResponse::json(QJsonObject{{"id", "rv2"},
                                                 {"periode_annee", 2026},
                                                 {"periode_mois", 11},
                                                 {"montant_total", "410.70"},
                                                 {"mode_reversement", "AVEC_LA_PAIE"},
                                                 {"cle_repartition", "MANUELLE"},
                                                 {"date_reversement", "2026-12-03"}},
                                     201));
    test::click(test::findByName<QPushButton>(sheet, u"sheetFooterPrimary"_s));
    ASSERT_TRUE(test::waitUntil([&] { return toasts().join(u'\n').contains(u"Reversement enregistré"_s); }));
    // Showing November made the first GET; the second is the reload after the payout is recorded.
    EXPECT_TRUE(
        test::waitUntil([&] { return backend.count("GET", "/pourboires/reversements/2026/11") == 2; }));
}

TEST_F(PourboiresPageTest, WithoutProposedStaffTheSheetSaysSoAndRefusesToSave) {
    // No staff is passed, so November proposes an empty list of people.
    open({1280, 800});
    ASSERT_TRUE(test::waitForText(w(), u"Ce que la loi demande"_s));
    const QPointer<ReverserPourboiresSheet> sheet = openPayoutSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_NE(test::findByName<QWidget>(sheet, u"pourboires-aucun-personnel"_s), nullptr);
    // With nobody to tick, saving must stop at the missing selection and send no payout, as the
    // count at the end confirms.
    test::click(test::findByName<QPushButton>(sheet, u"sheetFooterPrimary"_s));
    EXPECT_TRUE(test::waitForText(sheet, ReverserPourboiresSheet::kAucuneCoche));
    EXPECT_TRUE(test::expectNothingClipped(w()));
    EXPECT_EQ(backend.count("POST", "/pourboires/reversements"), 0);
}

}  // namespace
}  // namespace tavik::pourboires
