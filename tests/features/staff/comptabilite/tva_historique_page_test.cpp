// The VAT history page over the stand-in back-end: quarters or months by the regime, the figures
// of a period asked once while they succeed (frozen at filing, or today's estimate), no request
// for a regime without a CA3, the manager's documents and the cashier's view without them.

#include "features/staff/comptabilite/pages/tva_historique_page.h"

#include "core/state/current_context_providers.h"
#include "features/staff/comptabilite/sheets/legacy_disclaimer_modal.h"
#include "features/staff/comptabilite/sheets/legacy_document_upload_sheet.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "support/async_test.h"
#include "support/comptabilite/ca3_fixtures.h"
#include "support/comptabilite/legacy_documents_fixtures.h"
#include "support/comptabilite/tva_historique_fixtures.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QJsonArray>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tavik::comptabilite {
namespace {

using test::StandInResponse;

// Runs the VAT history page against scripted HTTP answers and checks both what it shows and which
// requests it sends. A test scripts the routes it needs, starts the screen with a regime and a
// role under a fixed clock, then places the page. The page loads on its own after that, so tests
// wait for explorateur() to exist before using it. They then read the years and periods it holds,
// call basculerPeriode() on one of them, and count the requests the back-end recorded.
class TvaHistoriquePageTest : public test::StaffScreenTest {
  protected:
    // The clock stands at 15 March 2026, so the newest finished quarter is 2025-T4 and the newest
    // finished month is 2026-02; the period keys in the tests depend on this date. The settings
    // route must be scripted before start(), because the page takes its regime from it.
    void startAt(QSize size, const QString& regime, UserRole role = UserRole::patron) {
        backend.on("GET", "/parametres-fiscaux/by-resto/r1",
                   StandInResponse::json(test::parametresFiscauxJson(regime)));
        // Manager and cashier get the same single right, ca3Read. What differs between their views
        // therefore comes from the role alone.
        start({PermissionCode::ca3Read}, size, QDateTime(QDate(2026, 3, 15), QTime(10, 0)),
              {currentUserProvider.overrideWith([role](Ref&) -> std::optional<UserModel> {
                  return UserModel{.id = u"u1"_s, .firstName = u"Camille"_s, .role = role};
              })});
    }
    // Returns before the page's requests are answered, so explorateur() can still be null at this
    // point.
    TvaHistoriquePage* open() { return place(new TvaHistoriquePage(scope())); }
    // Needs a non-null explorateur(). Periods are grouped by year, so the counts are summed: 24
    // months ending in February 2026 split into 2 + 12 + 10.
    int periodes(TvaHistoriquePage* page) {
        int n = 0;
        for (const CoffreAnneeVue& a : page->explorateur()->annees()) {
            n += static_cast<int>(a.periodes.size());
        }
        return n;
    }
    // Finds a period by its key, such as 2025-T4, 2026-02 or 2026-SANS-PERIODE. The result is a
    // copy: it doesn't follow later changes, so a test must call again to see new figures.
    std::optional<CoffrePeriodeVue> periode(TvaHistoriquePage* page, const QString& cle) {
        // Lets a polling condition call this before the page has loaded; an unknown key gives the
        // same empty result.
        if (page->explorateur() == nullptr) {
            return std::nullopt;
        }
        for (const CoffreAnneeVue& a : page->explorateur()->annees()) {
            for (const CoffrePeriodeVue& p : a.periodes) {
                if (p.cle == cle) {
                    return p;
                }
            }
        }
        return std::nullopt;
    }
    // The total is the count of the items sent, so the answer describes a complete list.
    void declarations(const QJsonArray& items) {
        backend.on("GET", "/ca3/list",
                   StandInResponse::json(QJsonObject{{"items", items}, {"total", items.size()}}));
    }
    // Gives one list whatever the query says. The page asks by document type, so a test that needs
    // a document under one type only must script its own handler.
    void documents(const QJsonArray& items) {
        backend.on("GET", "/legacy-documents/", StandInResponse::json(test::legacyListJson(items)));
    }
};

TEST_F(TvaHistoriquePageTest, AQuarterlyManagerSeesEightQuartersFiledFiguresAndDocuments) {
    // The list names the filing and its id, c4; the amounts come from a second route built on that
    // id.
    declarations({test::ca3DeclarationItemJson(u"c4"_s, u"2025-T4"_s, u"2026-01-20T09:00:00Z"_s)});
    // Amounts travel as decimal text. The one-decimal 900.5 must be shown as 900,50, and 4200.00 -
    // 900.5 gives the net 3299.50.
    backend.on("GET", "/ca3/c4",
               StandInResponse::json(test::ca3DeclarationDetailJson(u"c4"_s, u"2025-T4"_s, u"4200.00"_s,
                                                                    u"900.5"_s, u"3299.50"_s, u"0"_s)));
    // Scripted to succeed from the start, so finding no preview request later on means the page
    // chose not to ask.
    backend.on("GET", "/ca3/preview", [](const test::RecordedRequest& r) {
        return StandInResponse::json(test::ca3PreviewJson(r.queryItem(u"periode"_s), u"TRIMESTRIELLE"_s));
    });
    // Only the acknowledgement type gets a document. Sent for the two other types as well, it
    // would arrive three times. Its dates, 1 July to 30 September 2025, place it in 2025-T3.
    backend.on("GET", "/legacy-documents/", [](const test::RecordedRequest& r) {
        QJsonArray items;
        if (r.queryItem(u"type"_s) == u"CA3_ACCUSE_RECEPTION"_s) {
            items.append(test::tvaDocumentJson(u"d1"_s, u"CA3_ACCUSE_RECEPTION"_s, u"2025-07-01T00:00:00Z"_s,
                                               u"2025-09-30T00:00:00Z"_s));
        }
        return StandInResponse::json(test::legacyListJson(items));
    });
    startAt({1280, 900}, u"REEL_NORMAL_TRIMESTRIEL"_s);
    auto* page = open();
    ASSERT_TRUE(test::waitUntil([&] { return page->explorateur() != nullptr; }));
    EXPECT_EQ(periodes(page), 8);
    // The three VAT kinds of the vault, 200 each, asked side by side (they reach the server in any order).
    QStringList types;
    for (const auto& r : backend.requests("GET", "/legacy-documents/")) {
        types << r.queryItem(u"type"_s) + u'/' + r.queryItem(u"limit"_s);
    }
    // Sorting puts the types in the alphabetical order of the expected list.
    types.sort();
    EXPECT_EQ(types, (QStringList{u"CA3_ACCUSE_RECEPTION/200"_s, u"CA3_DECLARATION/200"_s,
                                  u"CA3_RECAPITULATIF/200"_s}));
    EXPECT_EQ(backend.lastRequest("GET", "/ca3/list")->queryItem(u"limit"_s), u"100"_s);
    EXPECT_TRUE(test::waitForText(w(), u"1 pièce(s) rangée(s)"_s));

    // The newest period, filed, has its frozen figures asked once the page is drawn.
    ASSERT_TRUE(test::waitUntil([&] {
        // The period can be present while its amounts are still loading, so both conditions are
        // polled.
        const auto t4 = periode(page, u"2025-T4"_s);
        return t4 && !t4->chiffres.isEmpty();
    }));
    const CoffrePeriodeVue t4 = *periode(page, u"2025-T4"_s);
    EXPECT_EQ(t4.badges.first().texte, u"Déposé le 20/01/2026"_s);
    // Exactly three rows: the last amount given to the fixture, "0", adds none.
    EXPECT_EQ(t4.chiffres, (QList<CoffreChiffre>{{u"TVA collectée"_s, u"4 200,00 €"_s},
                                                 {u"TVA déductible"_s, u"900,50 €"_s},
                                                 {u"TVA nette"_s, u"3 299,50 €"_s}}));
    // The other quarters have no filing and would need an estimate; none is fetched before its
    // period is opened.
    EXPECT_TRUE(backend.requests("GET", "/ca3/preview").isEmpty());
    // Opened again: nothing more is asked.
    page->explorateur()->basculerPeriode(u"2025-T4"_s);
    // Counted since the start of the test, so the single request is the one made when the page was
    // drawn.
    EXPECT_EQ(backend.requests("GET", "/ca3/c4").size(), 1);

    // A period without a filing shows today's estimate.
    page->explorateur()->basculerPeriode(u"2025-T3"_s);
    ASSERT_TRUE(test::waitUntil([&] { return !periode(page, u"2025-T3"_s)->chiffres.isEmpty(); }));
    EXPECT_EQ(backend.lastRequest("GET", "/ca3/preview")->queryItem(u"periode"_s), u"2025-T3"_s);
    const CoffrePeriodeVue t3 = *periode(page, u"2025-T3"_s);
    EXPECT_EQ(t3.badges.first().texte, u"Estimation à ce jour"_s);
    EXPECT_EQ(t3.documents.size(), 1);
    // Stops the test here if the size differs, because the next check reads the entry at index 1.
    ASSERT_EQ(t3.checklist.size(), 2);
    EXPECT_TRUE(t3.checklist[1].fait);
    // The model can be filled before the labels are; the picture is taken once the amounts are on
    // screen.
    ASSERT_TRUE(test::waitForText(w(), u"TVA collectée"_s));
    test::saveSnapshot(w(), u"tva_historique_gerant"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

TEST_F(TvaHistoriquePageTest, FailedFiguresAreAskedAgainAndAMonthlyFilerHasTwentyFourMonths) {
    declarations({});
    documents({});
    int demandes = 0;
    bool horsLigne = true;
    // Both variables are held by reference, so the test changes the outcome through horsLigne
    // without scripting the route again.
    backend.on("GET", "/ca3/preview", [&demandes, &horsLigne](const test::RecordedRequest& r) {
        ++demandes;
        // The newest month fails on the network until the test puts it back.
        if (r.queryItem(u"periode"_s) == u"2026-02"_s && horsLigne) {
            // A dropped connection, not an HTTP error: the message expected later speaks of the
            // connection.
            return StandInResponse::drop();
        }
        return StandInResponse::json(test::ca3PreviewJson(r.queryItem(u"periode"_s)));
    });
    startAt({390, 844}, u"REEL_NORMAL_MENSUEL"_s);
    auto* page = open();
    ASSERT_TRUE(test::waitUntil([&] { return page->explorateur() != nullptr; }));
    // 24 months cover the same two years as the 8 quarters of a quarterly filer.
    EXPECT_EQ(periodes(page), 24);
    EXPECT_TRUE(
        test::waitForText(w(),
                          u"Aucune déclaration n'a encore été enregistrée comme déposée : les montants "
                          u"affichés sont des estimations calculées à ce jour, pas les chiffres transmis à "
                          u"l'administration."_s));
    // The client retries on its (fake) clock, then the period says so.
    const bool echoue = test::waitUntil([&] {
        // Advancing at each poll lets the waits between attempts run out without the test knowing
        // how many attempts there are or how long they wait.
        session.clock->advance(2s);
        const auto fevrier = periode(page, u"2026-02"_s);
        return fevrier && fevrier->messageChiffres.has_value();
    });
    // The extra output helps tell a request that was never sent from one still loading: the number
    // of attempts, the number of periods with a state, and the loading flag of February.
    ASSERT_TRUE(echoue) << demandes << " " << page->etatsChiffres().size() << " "
                        << page->etatsChiffres().value(u"2026-02"_s).chargement;
    EXPECT_EQ(periode(page, u"2026-02"_s)->messageChiffres,
              u"Connexion impossible : montants non chargés."_s);
    // Opening it again asks again.
    const int avant = demandes;
    // Must change before the period is opened, or the new request would be dropped too.
    horsLigne = false;
    page->explorateur()->basculerPeriode(u"2026-02"_s);
    ASSERT_TRUE(test::waitUntil([&] { return !periode(page, u"2026-02"_s)->chiffres.isEmpty(); }));
    // Exactly one more: the first answer succeeds, so nothing is retried.
    EXPECT_EQ(demandes, avant + 1);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

TEST_F(TvaHistoriquePageTest, ARegimeWithoutCa3AsksNoFigures) {
    declarations({});
    documents({});
    // A working preview is on offer, so the absence of requests checked at the end is the page's
    // own decision.
    backend.on("GET", "/ca3/preview", StandInResponse::json(test::ca3PreviewJson(u"2026-02"_s)));
    startAt({1280, 900}, u"REEL_SIMPLIFIE"_s);
    auto* page = open();
    // February gets its message with no call to basculerPeriode(): the newest period is handled as
    // soon as the page is drawn, even under this regime.
    ASSERT_TRUE(test::waitUntil([&] {
        const auto fevrier = page->explorateur() ? periode(page, u"2026-02"_s) : std::nullopt;
        return fevrier && fevrier->messageChiffres.has_value();
    }));
    EXPECT_EQ(periodes(page), 24);
    // An older month opened by hand takes the same path and must also end in a message, not a
    // request.
    page->explorateur()->basculerPeriode(u"2025-06"_s);
    ASSERT_TRUE(test::waitUntil([&] { return periode(page, u"2025-06"_s)->messageChiffres.has_value(); }));
    EXPECT_EQ(periode(page, u"2025-06"_s)->messageChiffres,
              u"Votre régime de TVA ne donne pas lieu à une déclaration CA3."_s);
    EXPECT_TRUE(backend.requests("GET", "/ca3/preview").isEmpty());
    EXPECT_TRUE(backend.requests("GET", "/ca3/c1").isEmpty());
}

TEST_F(TvaHistoriquePageTest, ACashierSeesFiguresButNoDocumentAndCannotFile) {
    declarations({test::ca3DeclarationItemJson(u"c2"_s, u"2026-02"_s, u"2026-03-10T09:00:00Z"_s)});
    // Small whole amounts, 10 - 2 = 8, reach the cashier through the same detail route as the
    // manager's.
    backend.on("GET", "/ca3/c2",
               StandInResponse::json(
                   test::ca3DeclarationDetailJson(u"c2"_s, u"2026-02"_s, u"10"_s, u"2"_s, u"8"_s, u"0"_s)));
    startAt({390, 844}, u"REEL_NORMAL_MENSUEL"_s, UserRole::caissier);
    auto* page = open();
    ASSERT_TRUE(test::waitUntil([&] {
        const auto fevrier = page->explorateur() ? periode(page, u"2026-02"_s) : std::nullopt;
        return fevrier && !fevrier->chiffres.isEmpty();
    }));
    EXPECT_TRUE(backend.requests("GET", "/legacy-documents/").isEmpty());
    // Here the read-only state comes from the role and lasts; for a manager it is only held while
    // a filing is in progress.
    EXPECT_TRUE(page->explorateur()->lectureSeule());
    const CoffrePeriodeVue fevrier = *periode(page, u"2026-02"_s);
    // A manager gets two entries for a quarter, a cashier none.
    EXPECT_TRUE(fevrier.checklist.isEmpty());
    EXPECT_EQ(fevrier.badges.first().texte, u"Déposé le 10/03/2026"_s);
    EXPECT_TRUE(test::waitForText(w(), u"Historique de vos déclarations de TVA"_s));
    page->explorateur()->basculerPeriode(u"2026-02"_s);
    ASSERT_TRUE(test::waitForText(w(), u"TVA nette"_s));
    // The figures loaded when the page was drawn are reused when the period is opened.
    EXPECT_EQ(backend.requests("GET", "/ca3/c2").size(), 1);
    test::saveSnapshot(w(), u"tva_historique_caissier"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

TEST_F(TvaHistoriquePageTest, SettingsFailingOfferARetry) {
    // Scripted here in place of startAt(), which would make the settings succeed. The 403 leads to
    // the error without the clock being moved.
    backend.on("GET", "/parametres-fiscaux/by-resto/r1", StandInResponse::json(QJsonObject{}, 403));
    start({PermissionCode::ca3Read}, {1280, 900}, QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
    open();
    ASSERT_TRUE(test::waitForText(w(), u"Régime de TVA non chargé"_s));
    // The filings wait for the regime: as long as it is unknown, the list is not requested.
    EXPECT_TRUE(backend.requests("GET", "/ca3/list").isEmpty());
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // The good answers must be in place before the click, since the retry asks straight away.
    backend.on("GET", "/parametres-fiscaux/by-resto/r1",
               StandInResponse::json(test::parametresFiscauxJson(u"REEL_NORMAL_MENSUEL"_s)));
    declarations({});
    ASSERT_TRUE(test::clickText(w(), u"Réessayer"_s));
    // A request for the filings proves that the retry read the regime and went on to the next
    // step.
    ASSERT_TRUE(test::waitUntil([&] { return !backend.requests("GET", "/ca3/list").isEmpty(); }));
}

TEST_F(TvaHistoriquePageTest, FilingGoesThroughTheTermsAndPresetsTheUploadToThePeriod) {
    declarations({});
    // The document has no period bounds. It is reached further down under 2026-SANS-PERIODE, whose
    // year agrees with its only date, 5 January 2026.
    documents(
        {test::tvaDocumentJson(u"libre"_s, u"CA3_DECLARATION"_s, u""_s, u""_s, u"2026-01-05T09:00:00Z"_s)});
    backend.on("GET", "/ca3/preview", StandInResponse::json(test::ca3PreviewJson(u"2026-02"_s)));
    // The terms are not accepted yet, so asking to add a document must first open them.
    backend.on("GET", "/legacy-documents/disclaimer-status",
               StandInResponse::json(test::legacyDisclaimerJson(false)));
    startAt({1280, 900}, u"REEL_NORMAL_MENSUEL"_s);
    auto* page = open();
    ASSERT_TRUE(test::waitUntil([&] { return page->explorateur() != nullptr; }));

    // The terms refused: no upload sheet, no toast, the buttons back.
    page->explorateur()->basculerPeriode(u"2026-01"_s);
    ASSERT_TRUE(test::waitForText(w(), u"Ajouter une pièce"_s));
    ASSERT_TRUE(test::clickText(w(), u"Ajouter une pièce"_s));
    // The modal opens after an answer from the back-end; the null check comes first because
    // polling starts before there is one.
    ASSERT_TRUE(test::waitUntil(
        [&] { return topModal() && qobject_cast<LegacyDisclaimerModal*>(topModal()->content()); }));
    // The filing counts as in progress from the terms on, and the explorer is read-only meanwhile,
    // so a second filing can't start from it.
    EXPECT_TRUE(page->depotEnCours());
    EXPECT_TRUE(page->explorateur()->lectureSeule());
    test::click(qobject_cast<LegacyDisclaimerModal*>(topModal()->content())->pied()->cancelButton());
    // Cancelling ends the filing a little later, so the flag is polled, not read at once.
    ASSERT_TRUE(test::waitUntil([&] { return !page->depotEnCours(); }));
    EXPECT_FALSE(page->explorateur()->lectureSeule());
    EXPECT_TRUE(toasts().isEmpty());

    // Terms accepted: the sheet opens on the acknowledgement of January.
    backend.on("GET", "/legacy-documents/disclaimer-status",
               StandInResponse::json(test::legacyDisclaimerJson(true)));
    // January is still open from the first attempt, so this button belongs to it and the sheet
    // must take its dates.
    ASSERT_TRUE(test::waitForText(w(), u"Ajouter une pièce"_s));
    ASSERT_TRUE(test::clickText(w(), u"Ajouter une pièce"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] { return topModal() && qobject_cast<LegacyDocumentUploadSheet*>(topModal()->content()); }));
    auto* feuille = qobject_cast<LegacyDocumentUploadSheet*>(topModal()->content());
    EXPECT_EQ(feuille->type(), LegacyDocumentType::ca3AccuseReception);
    // The key 2026-01 becomes its first and last day, both included: 1 to 31 January.
    EXPECT_EQ(feuille->periodeDebut(), QDate(2026, 1, 1));
    EXPECT_EQ(feuille->periodeFin(), QDate(2026, 1, 31));
    // Closed without sending anything, which must end quietly like the refusal above.
    closeTavikModal(feuille);
    ASSERT_TRUE(test::waitUntil([&] { return !page->depotEnCours(); }));
    EXPECT_TRUE(toasts().isEmpty());

    // A link that does not come: one toast.
    backend.on("GET", "/legacy-documents/libre/download-url", StandInResponse::json(QJsonObject{}, 403));
    page->explorateur()->basculerPeriode(u"2026-SANS-PERIODE"_s);
    // The download button is looked for only after its group is opened, and may take a moment to
    // appear.
    ASSERT_TRUE(
        test::waitUntil([&] { return test::findByName<QWidget>(w(), u"coffreTelecharger"_s) != nullptr; }));
    test::click(test::findByName<QWidget>(w(), u"coffreTelecharger"_s));
    // A toast is compared as its title and its message joined by " | ".
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(u"Téléchargement | Le téléchargement a échoué. Réessayez plus tard."_s);
    }));
}

}  // namespace
}  // namespace tavik::comptabilite
