// The tips client and its providers over the stand-in back-end: the paths, the payout body in the
// server's order, the raw CSV bytes, and one cached period per month until it is invalidated.

#include "core/offline/offline_test_session.h"
#include "features/staff/exploitation/pourboires/data/pourboires_reversement_api.h"
#include "features/staff/exploitation/pourboires/state/pourboires_providers.h"
#include "support/async_test.h"
#include "support/stand_in_backend.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

namespace tavik::pourboires {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

// Two JSON builders supply a month's situation and an accepted payout, and each test sets up its
// own back-end, session and provider container. Answers are registered by method and path first. A
// provider or the client is then run to completion with runTask, and the checks look at parsed
// results, request counts or the exact bytes of the last body. The container is declared after the
// back-end and the session it was built from, so it is destroyed before them.
QJsonObject periodeMars() {
    return QJsonObject{{"periode_annee", 2025},          {"periode_mois", 3},
                       {"periode_libelle", "mars 2025"}, {"periode_echue", true},
                       {"montant_collecte", "100.00"},   {"montant_a_reverser", "100.00"},
                       {"dette_restante", "100.00"}};
}

QJsonObject reversementRecu() {
    return QJsonObject{{"id", "rv1"},
                       {"periode_annee", 2025},
                       {"periode_mois", 3},
                       {"montant_total", "100.00"},
                       {"mode_reversement", "VIREMENT"},
                       {"cle_repartition", "MANUELLE"},
                       {"date_reversement", "2025-04-02"}};
}

TEST(PourboiresApi, ReadsAMonthAndCachesItPerMonthUntilInvalidated) {
    test::StandInBackend backend;
    test::OfflineTestSession session;
    backend.on("GET", "/pourboires/reversements/2025/3", StandInResponse::json(periodeMars()));
    ProviderContainer container(session.overrides(backend, u"r1"_s));
    const auto periode = test::runTask(container.scope().future(periodeReversementProvider({2025, 3})));
    EXPECT_EQ(periode.montantAReverser, u"100.00"_s);
    // The month is spelled here as an explicit MoisPourboires: equal values must reach the same
    // cache entry, so two reads still make one request.
    test::runTask(container.scope().future(periodeReversementProvider(MoisPourboires{2025, 3})));
    EXPECT_EQ(backend.count("GET", "/pourboires/reversements/2025/3"), 1);
    // Invalidating sends nothing that the test waits for; it is the read that follows which must
    // go back to the server and bring the count to 2.
    container.scope().invalidate(periodeReversementProvider({2025, 3}));
    test::runTask(container.scope().future(periodeReversementProvider({2025, 3})));
    EXPECT_EQ(backend.count("GET", "/pourboires/reversements/2025/3"), 2);
}

TEST(PourboiresApi, SelectedMonthStartsOnLastMonthOfTheClock) {
    test::StandInBackend backend;
    test::OfflineTestSession session;
    // Mid-January makes last month cross the year: stepping back from 2026-01 must give 2025-12,
    // not month 0 of 2026. The clock is set before the first read, because the initial selection
    // is derived from it.
    session.clock->setNow(QDateTime(QDate(2026, 1, 15), QTime(12, 0)));
    ProviderContainer container(session.overrides(backend, u"r1"_s));
    EXPECT_EQ(container.read(moisPourboiresSelectionneProvider), (MoisPourboires{2025, 12}));
}

TEST(PourboiresApi, PayoutBodiesKeepTheServerOrderAndSendAmountsOnlyWhenManual) {
    test::StandInBackend backend;
    test::OfflineTestSession session;
    backend.on("POST", "/pourboires/reversements", StandInResponse::json(reversementRecu(), 201));
    ProviderContainer container(session.overrides(backend, u"r1"_s));
    const auto api = container.read(pourboiresReversementApiProvider);

    // The two shares add up to the total, 60.00 + 40.00 = 100.00. The spaces around the comment
    // are there to be trimmed from the body.
    test::runTask(api->creerReversement(2025, 3, u"100.00"_s, u"VIREMENT"_s, u"MANUELLE"_s, u"2025-04-02"_s,
                                        {{u"u1"_s, u"60.00"_s}, {u"u2"_s, u"40.00"_s}},
                                        u"  paie d'avril "_s));
    // Comparing bytes rather than parsed JSON makes a change of key order fail. Amounts must also
    // stay strings with two decimals, since a JSON number would lose the trailing zeros.
    EXPECT_EQ(
        backend.lastRequest("POST", "/pourboires/reversements")->body,
        QByteArray(R"({"periode_annee":2025,"periode_mois":3,"montant_total":"100.00",)"
                   R"("mode_reversement":"VIREMENT","cle_repartition":"MANUELLE",)"
                   R"("date_reversement":"2025-04-02","beneficiaires":[{"id_user":"u1","montant":"60.00"},)"
                   R"({"id_user":"u2","montant":"40.00"}],"commentaire":"paie d'avril"})"));

    // With equal shares the person has no amount, and the comment is only spaces. Both keys must
    // disappear from the body instead of being sent as null or an empty string.
    test::runTask(api->creerReversement(2025, 3, u"100.00"_s, u"AVEC_LA_PAIE"_s, u"PARTS_EGALES"_s,
                                        u"2025-04-02"_s, {{u"u1"_s, std::nullopt}}, u"   "_s));
    EXPECT_EQ(backend.lastRequest("POST", "/pourboires/reversements")->body,
              QByteArray(R"({"periode_annee":2025,"periode_mois":3,"montant_total":"100.00",)"
                         R"("mode_reversement":"AVEC_LA_PAIE","cle_repartition":"PARTS_EGALES",)"
                         R"("date_reversement":"2025-04-02","beneficiaires":[{"id_user":"u1"}]})"));
}

TEST(PourboiresApi, ExportKeepsTheBytesAndCancellationSendsTheReason) {
    test::StandInBackend backend;
    test::OfflineTestSession session;
    // The literal is cut after \xa9 because a hex escape takes every hex digit that follows, so
    // the "a" of "Léa" would be read as part of it. The pair C3 A9 is the UTF-8 form of é.
    const QByteArray csv(
        "nom;montant\r\nL\xc3\xa9"
        "a;60.00\r\n");
    backend.on("GET", "/pourboires/reversements/2025/3/etat/export", StandInResponse::bytes(csv, "text/csv"));
    // April answers 200 without a body: the client must complete with an empty array rather than
    // fail.
    backend.on("GET", "/pourboires/reversements/2025/4/etat/export", StandInResponse::empty(200));
    backend.on("POST", "/pourboires/reversements/rv1/annuler",
               StandInResponse::json(QJsonObject{{"id_reversement", "rv1"},
                                                 {"periode_annee", 2025},
                                                 {"periode_mois", 3},
                                                 {"montant_total", "100.00"},
                                                 {"annule_le", "2025-04-03T09:00:00Z"},
                                                 {"motif_annulation", "Erreur de montant"}}));
    ProviderContainer container(session.overrides(backend, u"r1"_s));
    const auto api = container.read(pourboiresReversementApiProvider);
    EXPECT_EQ(test::runTask(api->exporterEtatMensuelCsv(2025, 3)), csv);
    EXPECT_TRUE(test::runTask(api->exporterEtatMensuelCsv(2025, 4)).isEmpty());
    const auto annulation = test::runTask(api->annulerReversement(u"rv1"_s, u"Erreur de montant"_s));
    EXPECT_EQ(annulation.idReversement, u"rv1"_s);
    // The payout's id travels in the path only, so the reason is the body's single key.
    EXPECT_EQ(backend.lastRequest("POST", "/pourboires/reversements/rv1/annuler")->body,
              QByteArray(R"({"motif":"Erreur de montant"})"));
}

}  // namespace
}  // namespace tavik::pourboires
