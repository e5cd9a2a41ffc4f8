// The VAT return page over the stand-in back-end: the regime read first, the period by month or
// quarter, the return laid out like the form, the regimes without a return, and the errors with
// one toast per failure.

#include "features/staff/comptabilite/pages/tva_calcul_page.h"
#include "features/staff/comptabilite/state/ca3_providers.h"

#include "core/state/current_context_providers.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/kit_drop_down.h"
#include "support/async_test.h"
#include "support/comptabilite/ca3_fixtures.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QComboBox>
#include <QJsonObject>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {
namespace {

using test::StandInResponse;

// Each test drives the real page against a recorded back-end: it registers JSON answers by method
// and path, starts the screen at a fixed size and clock, places the page, then waits for text or
// requests before checking them. The clock matters because the page derives its default period
// from it. This provider stands for the signed-in user: startAt makes currentUserProvider watch
// it, so updating it in the middle of a test reaches the page like a change of user. Request
// counts and toasts are the evidence for what was asked of the server and how often.
inline const StateProvider<std::optional<UserModel>> tvaUserProvider{
    "tvaUserProvider", [](Ref&) -> std::optional<UserModel> {
        return UserModel{.id = u"u1"_s, .firstName = u"Camille"_s, .role = UserRole::manager};
    }};

StandInResponse parametres(const QString& regime) {
    return StandInResponse::json(test::parametresFiscauxJson(regime));
}

// The message is a dummy on purpose: the toasts expected below contain wording that "non" could
// not supply, so the page's text has to come from the code.
StandInResponse erreur(const QString& code, int status) {
    return StandInResponse::json(QJsonObject{{"detail", QJsonObject{{"code", code}, {"message", "non"}}}},
                                 status);
}

class TvaCalculPageTest : public test::StaffScreenTest {
  protected:
    // The default clock, 15 March 2026, makes February 2026 the last complete month. The
    // permission set is a parameter so that a test can pass an empty one and see the page refuse
    // access.
    void startAt(QSize size, const QDateTime& now = QDateTime(QDate(2026, 3, 15), QTime(10, 0)),
                 PermissionSet permissions = {PermissionCode::ca3Read}) {
        start(permissions, size, now,
              {currentUserProvider.overrideWith([](Ref& ref) { return ref.watch(tvaUserProvider); })});
    }
    TvaCalculPage* open() { return place(new TvaCalculPage(scope())); }
    // Before the first preview request this gives an empty string instead of failing, so it can be
    // polled inside waitUntil.
    QString periodeDemandee() {
        const auto* sent = backend.lastRequest("GET", "/ca3/preview");
        return sent ? sent->queryItem(u"periode"_s) : QString();
    }
};

TEST_F(TvaCalculPageTest, AMonthlyRegimeShowsLastMonthsReturnLikeTheForm) {
    backend.on("GET", "/parametres-fiscaux/by-resto/r1", parametres(u"REEL_NORMAL_MENSUEL"_s));
    // The answer echoes the requested period, so choosing another month brings back a matching
    // preview without a new registration.
    backend.on("GET", "/ca3/preview", [](const test::RecordedRequest& request) {
        return StandInResponse::json(test::ca3PreviewJson(request.queryItem(u"periode"_s)));
    });
    startAt({1280, 900});
    auto* page = open();
    ASSERT_TRUE(test::waitForText(w(), u"1 234 567,89 €"_s));
    EXPECT_EQ(periodeDemandee(), u"2026-02"_s);
    EXPECT_EQ(page->periodeCourante(), u"2026-02"_s);
    EXPECT_EQ(backend.lastRequest("GET", "/ca3/preview")->queryItem(u"id_resto"_s), u"r1"_s);
    for (const QString& texte :
         {u"TVA — CA3"_s, u"Régime mensuel"_s, u"PÉRIODE (MOIS)"_s, u"TVA À PAYER"_s,
          u"CADRE A — OPÉRATIONS RÉALISÉES"_s, u"CADRE B-1 — TVA BRUTE (COLLECTÉE)"_s,
          u"CADRE B-2 —  TVA DÉDUCTIBLE"_s, u"CADRE B-3 — RÉSULTAT"_s, u"CADRE LÉGAL"_s, u"12 345 678,90 €"_s,
          u"1 100 000,00 €"_s, u"5,5 %"_s, u"-134 257,89 €"_s, u"16 • Total TVA brute"_s, u"1 100 310,00 €"_s,
          u"Voir l'historique"_s}) {
        EXPECT_NE(test::findByText(w(), texte), nullptr) << texte.toStdString();
    }
    auto* liste = test::findByName<QComboBox>(w(), u"tvaPeriode"_s);
    ASSERT_NE(liste, nullptr);
    // February 2026 comes first and the list runs backwards: index 0 is February 2026, index 1
    // January 2026 and index 2 December 2025, the one picked further down.
    EXPECT_EQ(liste->count(), 12);
    EXPECT_EQ(liste->currentText(), u"Février 2026"_s);
    test::saveSnapshot(w(), u"tva_ca3"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    // Another month asks for its own preview (the page was laid out again at each width).
    liste = test::findByName<QComboBox>(w(), u"tvaPeriode"_s);
    ASSERT_NE(liste, nullptr);
    liste->setCurrentIndex(2);
    // In Qt, setCurrentIndex does not emit activated, which is kept for a choice made by the user.
    // The test therefore emits it by hand to act as that user.
    Q_EMIT liste->activated(2);
    ASSERT_TRUE(test::waitUntil([&] { return periodeDemandee() == u"2025-12"_s; }));
    ASSERT_TRUE(test::waitForText(w(), u"Décembre 2025"_s));
    EXPECT_EQ(page->periodeCourante(), u"2025-12"_s);

    // "Recalculer" asks the server again for the same period.
    const int avant = backend.requests("GET", "/ca3/preview").size();
    test::click(test::findByName<QWidget>(w(), u"tvaRecalculer"_s));
    // The period stays the same here, so only the number of requests can show that the server was
    // asked again.
    ASSERT_TRUE(test::waitUntil([&] { return backend.requests("GET", "/ca3/preview").size() == avant + 1; }));
    EXPECT_EQ(periodeDemandee(), u"2025-12"_s);

    // The help opens over the page and closes.
    test::click(test::findByName<QWidget>(w(), u"tvaAide"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Comprendre votre TVA (CA3)"_s));
    ASSERT_NE(topModal(), nullptr);
    test::saveSnapshot(w(), u"tva_aide"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    test::click(test::findByText<QPushButton>(w(), u"J'ai compris"_s));
    // Closing is waited for rather than checked straight after the click, since the modal need not
    // be gone by the time the click returns.
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
}

// On 10 January 2026 the first quarter is still running, so the last complete one belongs to the
// previous year: T4 2025, October to December.
TEST_F(TvaCalculPageTest, AQuarterlyRegimeInJanuaryOpensOnLastYearsFourthQuarter) {
    backend.on("GET", "/parametres-fiscaux/by-resto/r1", parametres(u"REEL_NORMAL_TRIMESTRIEL"_s));
    // This answer is fixed whatever period is asked for, so the query string checked below is what
    // proves that the page chose 2025-T4 itself.
    backend.on("GET", "/ca3/preview",
               StandInResponse::json(test::ca3PreviewJson(u"2025-T4"_s, u"TRIMESTRIELLE"_s)));
    startAt({390, 844}, QDateTime(QDate(2026, 1, 10), QTime(9, 0)));
    open();
    ASSERT_TRUE(test::waitForText(w(), u"Régime trimestriel"_s));
    EXPECT_EQ(periodeDemandee(), u"2025-T4"_s);
    EXPECT_NE(test::findByText(w(), u"PÉRIODE (TRIMESTRE)"_s), nullptr);
    EXPECT_EQ(test::findByName<QComboBox>(w(), u"tvaPeriode"_s)->currentText(), u"T4 2025 (oct. – déc.)"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

// The two sources disagree on purpose: the settings say monthly and the preview says quarterly.
// The regime label must then read "trimestriel", while the period title stays "MOIS" and the
// request uses the month 2025-12 rather than a quarter.
TEST_F(TvaCalculPageTest, TheRegimeLabelFollowsThePreviewWhileThePeriodsFollowTheSettings) {
    backend.on("GET", "/parametres-fiscaux/by-resto/r1", parametres(u"REEL_NORMAL_MENSUEL"_s));
    backend.on("GET", "/ca3/preview",
               StandInResponse::json(test::ca3PreviewJson(u"2025-12"_s, u"TRIMESTRIELLE"_s)));
    startAt({1280, 900}, QDateTime(QDate(2026, 1, 15), QTime(9, 0)));
    open();
    ASSERT_TRUE(test::waitForText(w(), u"Régime trimestriel"_s));
    EXPECT_EQ(periodeDemandee(), u"2025-12"_s);
    EXPECT_NE(test::findByText(w(), u"PÉRIODE (MOIS)"_s), nullptr);
}

// No preview answer is registered, and the request log is checked once after both cases, so a
// preview asked for by either page would fail the test.
TEST_F(TvaCalculPageTest, RegimesWithoutAReturnAskForNoPreview) {
    startAt({390, 844});
    const struct {
        const char* regime;
        const char* titre;
        bool editeur;
    } cases[] = {
        {"FRANCHISE_BASE", "Aucune déclaration de TVA à déposer", false},
        {"REEL_SIMPLIFIE", "Réel simplifié : déclaration annuelle CA12", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.regime);
        backend.on("GET", "/parametres-fiscaux/by-resto/r1", parametres(QString::fromLatin1(c.regime)));
        // editeur plays two parts: it sets isTavikStaff on the user and says what to expect, the
        // edit button when true and the fixed-regime notice when false. The role is patron in both
        // cases, so it cannot explain the difference.
        scope().update(tvaUserProvider,
                       std::optional<UserModel>(
                           UserModel{.id = u"u1"_s, .role = UserRole::patron, .isTavikStaff = c.editeur}));
        auto* page = open();
        ASSERT_TRUE(test::waitForText(w(), QString::fromUtf8(c.titre)));
        EXPECT_EQ(test::findByText(w(), u"Modifier le régime de TVA"_s) != nullptr, c.editeur);
        EXPECT_EQ(test::findByName<QWidget>(w(), u"tvaRegimeFixe"_s) != nullptr, !c.editeur);
        if (!c.editeur) {
            test::saveSnapshot(w(), u"tva_franchise_base"_s);
        }
        EXPECT_TRUE(test::expectNothingClipped(w()));
        // The page goes away and pending events run before the next case, because lookups search
        // the whole window and a leftover "tvaRegimeFixe" from the first case could be found in
        // the second.
        delete page;
        test::flushEvents();
    }
    EXPECT_TRUE(backend.requests("GET", "/ca3/preview").isEmpty());
}

TEST_F(TvaCalculPageTest, AFailureToastsOnceHoweverOftenThePageRebuilds) {
    backend.on("GET", "/parametres-fiscaux/by-resto/r1", parametres(u"REEL_NORMAL_MENSUEL"_s));
    backend.on("GET", "/ca3/preview", erreur(u"EXERCICE_INTROUVABLE"_s, 422));
    startAt({1280, 900});
    open();
    ASSERT_TRUE(test::waitForText(w(), u"Calcul indisponible"_s));
    EXPECT_NE(test::findByText(w(), u"Le calcul de la TVA n'a pas pu être effectué pour cette période."_s),
              nullptr);
    // Alone: neither the title bar nor the period list.
    EXPECT_EQ(test::findByName<QWidget>(w(), u"tvaPeriode"_s), nullptr);
    const QString toast = u"Erreur | Aucun exercice comptable ne couvre cette période."_s;
    ASSERT_TRUE(test::waitUntil([&] { return toasts().contains(toast); }));
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // Three changes of user, u2 to u4, follow the initial u1. Each is a new value, so whatever
    // watches the user is notified while the preview error stays the same.
    for (int i = 2; i <= 4; ++i) {
        scope().update(tvaUserProvider,
                       std::optional<UserModel>(UserModel{.id = u"u%1"_s.arg(i), .role = UserRole::manager}));
        ASSERT_TRUE(test::waitForText(w(), u"Calcul indisponible"_s));
    }
    // The error text is already on screen, so the waits in the loop can return at once. Events are
    // flushed so that a late second toast would be counted.
    test::flushEvents();
    EXPECT_EQ(toasts().count(toast), 1);

    // "Réessayer" reads the regime again, then the preview: a new failure, a new toast.
    const int parametresLus = backend.requests("GET", "/parametres-fiscaux/by-resto/r1").size();
    test::click(test::findByName<QPushButton>(w(), u"etatsRetry"_s));
    ASSERT_TRUE(test::waitUntil([&] { return toasts().count(toast) == 2; }))
        << toasts().join(u", "_s).toStdString();
    EXPECT_EQ(backend.requests("GET", "/parametres-fiscaux/by-resto/r1").size(), parametresLus + 1);
}

TEST_F(TvaCalculPageTest, TheRegimeThatCannotBeReadSaysSoAndRetries) {
    backend.on("GET", "/parametres-fiscaux/by-resto/r1", erreur(u"FORBIDDEN"_s, 403));
    startAt({390, 844});
    open();
    ASSERT_TRUE(test::waitForText(w(), u"Régime de TVA indisponible"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(u"Erreur | Vous n'avez pas accès à la comptabilité de cet établissement."_s);
    }));
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // The new answer must be in place before the click, or the retry would meet the 403 again.
    // FRANCHISE_BASE needs no preview, so none has to be registered here.
    backend.on("GET", "/parametres-fiscaux/by-resto/r1", parametres(u"FRANCHISE_BASE"_s));
    test::click(test::findByName<QPushButton>(w(), u"etatsRetry"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Aucune déclaration de TVA à déposer"_s));
}

TEST_F(TvaCalculPageTest, WithoutTheRightNothingIsAsked) {
    startAt({1280, 900}, QDateTime(QDate(2026, 3, 15), QTime(10, 0)), {});
    open();
    ASSERT_TRUE(test::waitForText(w(), u"Accès non autorisé"_s));
    // Other requests may have gone out; what must not appear is a read of the regime. The test
    // passes with an empty log or with one that lacks that path.
    EXPECT_TRUE(backend.requests().isEmpty() ||
                backend.requests("GET", "/parametres-fiscaux/by-resto/r1").isEmpty());
    EXPECT_TRUE(backend.requests("GET", "/ca3/preview").isEmpty());
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

}  // namespace
}  // namespace tavik::comptabilite
