// The consumers tab of an account and a consumer's detail sheet, as real widgets over the
// stand-in back-end: the skeleton, the list in the server's order, "Ajouter" reloading it, and the
// detail's uninvoiced consumption summed for that consumer alone.

#include "clients_pro_fixtures.h"
#include "features/staff/clients_pro/widgets/client_pro_detail_consommateurs_tab.h"
#include "features/staff/clients_pro/widgets/consommateur_detail_sheet.h"
#include "features/staff/clients_pro/widgets/consommateur_row_tile.h"
#include "shared/components/tavik_modal.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QJsonArray>
#include <QLineEdit>

namespace tavik::clients_pro {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

// Runs an account's consumers tab, and the sheets opened from it, against prepared HTTP answers.
// The tab gets the account's name from the overview and its tiles from a separate list request; a
// creation asks for that list again. Clicking a tile opens a detail sheet that loads the
// uninvoiced lines of the whole account and sums those of the one consumer. Answers are registered
// before open(), and each test waits for text or tiles before it touches the next widget.
QJsonObject overviewJson(const QString& id, const QString& raisonSociale) {
    QJsonObject o = fixtures::clientProJson(id, raisonSociale);
    o.remove("id_ligne_compte_411");
    // The figures carry no meaning here; the tests only look for the account's name.
    o["stats"] = QJsonObject{{"encours_total_eur", 0},
                             {"encours_retard_eur", 0},
                             {"nb_factures_impayees", 0},
                             {"nb_factures_en_retard", 0},
                             {"ca_emis_12_mois_eur", 0}};
    return o;
}

QJsonObject ligneJson(const QString& id, const QString& consommateur, double ttc, double ht,
                      const QString& date) {
    return {{"id", id},
            {"id_client_pro", "cp-1"},
            {"id_ticket_addition", QJsonValue::Null},
            {"id_consommateur_pro", consommateur},
            {"consommateur_prenom", QJsonValue::Null},
            {"consommateur_nom", QJsonValue::Null},
            {"date_consommation", date},
            {"montant_ht", ht},
            {"montant_tva", ttc - ht},
            {"montant_ttc", ttc},
            {"libelle", "Déjeuner"},
            {"id_facture_b2b", QJsonValue::Null},
            {"created_at", date}};
}

// The tab always stands for account "cp-1", so the stubbed paths and the fixtures' account id have
// to use that same id.
class ConsommateursTabTest : public test::StaffScreenTest {
  protected:
    void open(QSize size = {1280, 800}) {
        start({PermissionCode::relancesRead}, size, QDateTime(QDate(2026, 12, 17), QTime(10, 0), Qt::UTC));
        tab = place(new ClientProDetailConsommateursTab(scope(), u"cp-1"_s));
    }
    // Tiles come in the order they sit in the widget tree, and hidden ones are left out. The
    // skeleton is built from the same tile class, so callers wait for the tiles they expect, not
    // just for some tile to exist.
    QStringList tileNames() {
        QStringList names;
        for (ConsommateurRowTile* tile : tab->findChildren<ConsommateurRowTile*>()) {
            if (tile->isVisibleTo(w())) {
                names << test::shownText(test::findByName<QWidget>(tile, u"consommateurName"_s));
            }
        }
        return names;
    }
    // Null when no modal is open, so tests wait for a text of the sheet before they look inside
    // it.
    QWidget* modalContent() {
        TavikModalOverlay* modal = topModal();
        return modal ? modal->content() : nullptr;
    }

    ClientProDetailConsommateursTab* tab = nullptr;
};

TEST_F(ConsommateursTabTest, ListsTheConsumersInTheServersOrderAndAddsOne) {
    // Captured by reference in the handler below, so it has to outlive the requests the tab can
    // send.
    int lists = 0;
    backend.on("GET", "/clients-pro/cp-1/overview",
               StandInResponse::json(overviewJson(u"cp-1"_s, u"Atelier"_s)));
    // A function rather than a fixed answer, because the reload must see the consumer that the
    // POST created.
    backend.on("GET", "/clients-pro/cp-1/consommateurs", [&lists](const test::RecordedRequest&) {
        QJsonArray rows{fixtures::consommateurJson(u"c1"_s, u"cp-1"_s, u"Ozanne"_s, u"Zoé"_s),
                        fixtures::consommateurJson(u"c2"_s, u"cp-1"_s, u"Benali"_s, u"Karim"_s, false)};
        // Incremented before the test, so the current request is counted: the first gets two rows,
        // the second gets Durand as well.
        if (++lists > 1) {
            rows.append(fixtures::consommateurJson(u"c3"_s, u"cp-1"_s, u"Durand"_s, QJsonValue::Null));
        }
        StandInResponse answer = StandInResponse::json(rows);
        // Only the first answer is held, to keep the skeleton on screen; the reload is answered at
        // once.
        return lists == 1 ? answer.heldUntilReleased() : answer;
    });
    backend.on("POST", "/clients-pro/consommateurs",
               StandInResponse::json(
                   fixtures::consommateurJson(u"c3"_s, u"cp-1"_s, u"Durand"_s, QJsonValue::Null), 201));
    open();
    ASSERT_TRUE(backend.waitForHeld(1));
    ASSERT_TRUE(
        test::waitUntil([&] { return test::findByName<QWidget>(tab, u"consommateursTabSkeleton"_s); }));
    EXPECT_EQ(tab->findChildren<ConsommateurRowTile*>().size(), 3);
    test::saveSnapshot(w(), u"consommateurs_tab_skeleton"_s);
    test::expectNothingClipped(w());
    backend.releaseHeld();
    // The tab neither searches nor sorts.
    ASSERT_TRUE(test::waitUntil([&] {
        // Ozanne and Zoé come before Benali and Karim in the answer, so sorting by either name
        // would swap the tiles and fail here. The deactivated consumer stays in the list.
        return tileNames() == QStringList{u"Zoé Ozanne"_s, u"Karim Benali"_s};
    }));
    EXPECT_TRUE(test::findByText(tab, u"Désactivé"_s));
    test::saveSnapshot(w(), u"consommateurs_tab"_s);
    test::expectNothingClipped(w());

    ASSERT_TRUE(test::clickText(tab, u"Ajouter"_s));
    // The sheet names the account it will attach the consumer to, so this waits both for the modal
    // and for the overview's answer.
    ASSERT_TRUE(test::waitForText(w(), u"Sera rattaché à Atelier"_s));
    auto* nom = test::findByName<QLineEdit>(modalContent(), u"consommateurNom"_s);
    nom->setFocus();
    test::typeText(nom, u"Durand"_s);
    ASSERT_TRUE(test::clickText(modalContent(), u"Créer consommateur"_s));
    ASSERT_TRUE(test::waitUntil([&] { return tileNames().size() == 3; }));
    // The tile puts a space between first and last name; with no first name that space stays at
    // the front.
    EXPECT_EQ(tileNames().last(), u" Durand"_s);
    // One request on opening and one after the creation: the new tile comes from the server's
    // list.
    EXPECT_EQ(backend.count("GET", "/clients-pro/cp-1/consommateurs"), 2);
}

TEST_F(ConsommateursTabTest, AnEmptyListSaysSoAndAFailureRetries) {
    backend.on("GET", "/clients-pro/cp-1/overview",
               StandInResponse::json(overviewJson(u"cp-1"_s, u"Atelier"_s)));
    backend.on("GET", "/clients-pro/cp-1/consommateurs",
               StandInResponse::json(QJsonObject{{"detail", "Compte introuvable."}}, 404));
    open({390, 844});
    ASSERT_TRUE(test::waitForText(tab, u"Compte introuvable."_s));
    test::expectNothingClipped(w());
    // Replaces the failure before the click, so that "Réessayer" gets an empty list.
    backend.on("GET", "/clients-pro/cp-1/consommateurs", StandInResponse::json(QJsonArray{}));
    ASSERT_TRUE(test::clickText(tab, u"Réessayer"_s));
    ASSERT_TRUE(test::waitForText(tab, u"Aucun consommateur"_s));
    EXPECT_TRUE(test::findByText(tab, u"Ce client pro n'a aucun consommateur rattaché."_s));
    test::saveSnapshot(w(), u"consommateurs_tab_vide"_s);
    test::expectNothingClipped(w());
}

TEST_F(ConsommateursTabTest, TheDetailSumsTheConsumersOwnUninvoicedLines) {
    // The second consumer gathers the odd values the detail has to handle: no first name, an
    // e-mail of spaces only and a telephone with spaces around it, which is shown trimmed.
    QJsonObject sansPrenom = fixtures::consommateurJson(u"c2"_s, u"cp-1"_s, u"Benali"_s, QJsonValue::Null);
    sansPrenom["email"] = "  ";
    sansPrenom["telephone"] = " 06 11 22 33 44 ";
    // Late in the evening in UTC, when it is already 00:30 on 3 March in Paris. Expecting
    // 02/03/2026 further down proves the date is not shifted to local time.
    sansPrenom["created_at"] = "2026-03-02T23:30:00Z";
    backend.on("GET", "/clients-pro/cp-1/overview",
               StandInResponse::json(overviewJson(u"cp-1"_s, u"Atelier"_s)));
    backend.on("GET", "/clients-pro/cp-1/consommateurs",
               StandInResponse::json(QJsonArray{
                   fixtures::consommateurJson(u"c1"_s, u"cp-1"_s, u"Fontaine"_s, u"Claire"_s), sansPrenom}));
    // The lines cover the whole account and "c3" is not the consumer opened. Counting its line
    // would show 52,00 € instead of 12,00 €, and its later date of 12 December as the last one.
    // The answer is held so that "Calcul en cours…" can be seen.
    backend.on(
        "GET", "/clients-pro/cp-1/lignes-encours",
        StandInResponse::json(QJsonArray{ligneJson(u"l1"_s, u"c1"_s, 12.0, 10.0, u"2026-12-10T12:45:00Z"_s),
                                         ligneJson(u"l2"_s, u"c3"_s, 40.0, 36.36, u"2026-12-12T12:45:00Z"_s)})
            .heldUntilReleased());
    open();
    ASSERT_TRUE(test::waitUntil([&] { return tileNames().size() == 2; }));
    // Taking the first tile is valid only because two names were waited for just above;
    // constFirst() needs a list that is not empty.
    test::click(tab->findChildren<ConsommateurRowTile*>().constFirst());
    ASSERT_TRUE(test::waitForText(w(), u"CONSOMMATIONS NON FACTURÉES"_s));
    EXPECT_TRUE(test::waitForText(w(), u"Calcul en cours…"_s));
    ASSERT_TRUE(backend.waitForHeld(1));
    backend.releaseHeld();
    ASSERT_TRUE(test::waitForText(w(), u"12,00 € TTC"_s));
    EXPECT_TRUE(test::findByText(w(), u"soit 10,00 € HT"_s));
    EXPECT_TRUE(test::findByText(w(), u"1 consommation, la dernière le 10/12/2026"_s));
    EXPECT_TRUE(test::findByText(w(), u"Claire Fontaine"_s));
    test::saveSnapshot(w(), u"consommateur_detail"_s);
    test::expectNothingClipped(w());
    test::click(test::findByName<QWidget>(modalContent(), u"consommateurDetailClose"_s));
    // The first sheet must be gone before the next tile is clicked, or modalContent() could still
    // hand back Claire's.
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));

    // Without a first name: the last name alone; a blank e-mail is not given; the date as received.
    test::click(tab->findChildren<ConsommateurRowTile*>().constLast());
    // Neither line belongs to "c2", so the sheet shows a sentence in place of a total of zero.
    ASSERT_TRUE(test::waitForText(w(), u"Aucune consommation en attente de facturation."_s));
    EXPECT_EQ(test::shownText(test::findByName<QWidget>(modalContent(), u"consommateurDetailName"_s)),
              u"Benali"_s);
    EXPECT_EQ(test::shownText(test::findByName<QWidget>(modalContent(), u"consommateurDetailEmail"_s)),
              u"Non renseigné"_s);
    EXPECT_EQ(test::shownText(test::findByName<QWidget>(modalContent(), u"consommateurDetailTelephone"_s)),
              u"06 11 22 33 44"_s);
    EXPECT_EQ(test::shownText(test::findByName<QWidget>(modalContent(), u"consommateurDetailCreated"_s)),
              u"02/03/2026"_s);
    test::expectNothingClipped(w());
}

}  // namespace
}  // namespace tavik::clients_pro
