// The purchase lists' filters, periods and providers, the duplicate candidates of a purchase and
// the refreshes after an e-invoice action, over the stand-in back-end.

#include "features/staff/achats/e_invoices/state/e_invoices_providers.h"
#include "features/staff/achats/factures/state/facture_detail_providers.h"
#include "features/staff/achats/factures/state/factures_filters.h"
#include "features/staff/achats/factures/state/factures_list_providers.h"

#include "core/offline/offline_test_session.h"
#include "support/async_test.h"
#include "support/stand_in_backend.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tavik::achats {
namespace {

using test::StandInResponse;

QJsonObject achat(const QString& id, const QJsonObject& extra = {}) {
    QJsonObject json{{"id", id},
                     {"date_heure", "2025-03-03T10:00:00"},
                     {"moyen_achat", "VIREMENT"},
                     {"type", "FACTURE"},
                     {"statut", "VALIDEE"},
                     {"statut_paiement", "NON_PAYEE"},
                     {"id_resto", "r1"},
                     {"montant_ttc", "120.00"},
                     {"created_at", "2025-03-03T10:00:00Z"},
                     {"updated_at", "2025-03-03T10:00:00Z"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        // Indexing by key adds a missing entry and replaces an existing one, so `extra` can also
        // override a default.
        json[it.key()] = it.value();
    }
    return json;
}

// Its presence in a purchase is what makes the candidates provider look for duplicates at all.
const QJsonObject kSuspect{{"score", "PROBABLE"},
                           {"nb_matches", 1},
                           {"motif", "Même numéro"},
                           {"cible_kind", "ACHAT"},
                           {"cible_id", "a0"}};

// The einvoice has no fournisseur_siren unless it is passed in, which leaves a piece with nothing
// to search by. The candidates go beside the einvoice object, not inside it. The purchase id is
// fixed to a1, so routes have to use that id.
QJsonObject piece(const QJsonObject& einvoiceExtra, const QJsonArray& doublon = {}) {
    QJsonObject einvoice{{"id", "e1"},
                         {"provider", "pa"},
                         {"source", "PDP"},
                         {"statut", "ACHAT_CREE"},
                         {"numero_facture", "F1"},
                         {"date_facture", "2025-03-03"},
                         {"devise", "EUR"},
                         {"fournisseur_nom", "Métro"},
                         {"montant_ht", 100},
                         {"montant_tva", 20},
                         {"montant_ttc", 120},
                         {"received_at", "2025-03-03T08:00:00Z"},
                         {"ack_status", "SENT"},
                         {"created_at", "2025-03-03T08:00:00Z"},
                         {"updated_at", "2025-03-03T08:00:00Z"}};
    for (auto it = einvoiceExtra.begin(); it != einvoiceExtra.end(); ++it) {
        einvoice[it.key()] = it.value();
    }
    return QJsonObject{{"achat_id", "a1"}, {"einvoice", einvoice}, {"doublon", doublon}};
}

const QJsonObject kMatch{{"kind", "ACHAT"}, {"id", "a0"}, {"score", "CERTAIN"}, {"motif", "Même numéro"}};

// Gives each test a fresh back-end and a container for restaurant r1. Members are destroyed in
// reverse order, so the container goes first, while the session and the back-end it was built over
// still exist.
class AchatsStateTest : public ::testing::Test {
  protected:
    // Replaces the container and with it the state of its providers; the back-end keeps its routes
    // and its recorded requests. The new container is built before the old one is released.
    void open(std::optional<QString> restoId) {
        container = std::make_unique<ProviderContainer>(session.overrides(backend, std::move(restoId)));
    }
    void SetUp() override { open(u"r1"_s); }
    Scope scope() { return container->scope(); }
    template <class T>
    T valueOf(const ProviderOf<AsyncValue<T>>& provider) {
        // Held until runTask has returned, so the provider has a listener during the whole wait.
        const auto listening = scope().listen(provider, [](const auto&) {});
        return test::runTask(scope().future(provider));
    }
    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
};

// Moves the filter to `offset` (a page start) through its own operations.
void allerA(AchatsFilterNotifier& filtre, const Scope& scope, const ProviderOf<FacturesFilterState>& provider,
            qint64 offset) {
    // The loop below only moves forward, so it has to start from the first page.
    filtre.revenirPremierePage();
    // Pages are 50 long: offset 150 takes three steps. An offset that is not a multiple of 50
    // would end on the next page start.
    while (scope.read(provider).offset < offset) {
        // The total only has to lie well beyond the target. With a smaller one the step would be
        // refused at the last page and the loop would not end.
        filtre.pageSuivante(100000);
    }
}

TEST_F(AchatsStateTest, FilterOperationsAndPageArithmetic) {
    auto& filtre = scope().notifier(facturesFilterProvider);
    filtre.setStatut(u"A_PAYER"_s);
    EXPECT_EQ(scope().read(facturesFilterProvider).statut, u"A_PAYER"_s);
    // Choosing the active status a second time clears it, back to TOUS.
    filtre.setStatut(u"A_PAYER"_s);
    EXPECT_EQ(scope().read(facturesFilterProvider).statut, u"TOUS"_s);

    struct Case {
        const char* what;
        qint64 from;
        std::function<void(AchatsFilterNotifier&)> act;
        qint64 expected;
    };
    // With pages of 50, going on from 100 would start at 150, which is past a total of 120, so the
    // offset stays. For 101 records the last page starts at 100, so 150 comes back to it; for 100
    // records it starts at 50, which is kept. Changes of sort, search, kind or status return to 0,
    // because an old offset has no meaning in a new result.
    const Case cases[] = {
        {"next page beyond the total", 100, [](auto& n) { n.pageSuivante(120); }, 100},
        {"next page", 50, [](auto& n) { n.pageSuivante(120); }, 100},
        {"previous page", 50, [](auto& n) { n.pagePrecedente(); }, 0},
        {"realign on an empty list", 100, [](auto& n) { n.recalerSurTotal(0); }, 0},
        {"realign on 101", 150, [](auto& n) { n.recalerSurTotal(101); }, 100},
        {"realign within the total", 50, [](auto& n) { n.recalerSurTotal(100); }, 50},
        {"sort", 100, [](auto& n) { n.setTri(AchatSearchSort::montantTtcDesc); }, 0},
        {"search", 100, [](auto& n) { n.setSearch(u" x"_s); }, 0},
        {"e-invoices only", 100, [](auto& n) { n.setElectroniquesSeulement(true); }, 0},
        {"status", 100, [](auto& n) { n.setStatut(u"PAYEE"_s); }, 0},
    };
    auto& avoirs = scope().notifier(avoirsFilterProvider);
    for (const Case& c : cases) {
        // Only the offset is set again between cases. The sort, search and status chosen by
        // earlier cases stay on the shared notifier, which is why the search text can still be
        // checked after the loop.
        allerA(avoirs, scope(), avoirsFilterProvider, c.from);
        c.act(avoirs);
        EXPECT_EQ(scope().read(avoirsFilterProvider).offset, c.expected) << c.what;
    }
    // 30 - 50 would be negative, so the result is held at 0.
    EXPECT_EQ(offsetPagePrecedente(30), 0);
    EXPECT_EQ(scope().read(avoirsFilterProvider).searchQuery, u" x"_s);
    // The invoices' filter did not move with the credit notes'.
    EXPECT_EQ(scope().read(facturesFilterProvider).offset, 0);

    // Back to the first page from the first page makes no new state.
    int changes = 0;
    // The count must still be 0 after the next call, so this also relies on listen not reporting
    // the current value at once.
    const auto listening = scope().listen(avoirsFilterProvider, [&changes](const auto&) { ++changes; });
    avoirs.revenirPremierePage();
    EXPECT_EQ(changes, 0);
    allerA(avoirs, scope(), avoirsFilterProvider, 100);
    // The period lives in a provider of its own, yet setting it sends the credit notes' filter
    // from 100 back to 0.
    scope()
        .notifier(avoirDateRangeProvider)
        .setRange(QDateTime(QDate(2025, 3, 1), QTime(9, 0)), std::nullopt);
    EXPECT_EQ(scope().read(avoirsFilterProvider).offset, 0);
}

TEST_F(AchatsStateTest, APeriodBecomesCivilDayBounds) {
    // The start has a later hour than the end on the same day. Only the dates count, so the result
    // is still the whole day, from midnight to the last millisecond.
    const AchatsPeriode unJour{QDateTime(QDate(2025, 3, 3), QTime(15, 30), Qt::LocalTime),
                               QDateTime(QDate(2025, 3, 3), QTime(8, 0), Qt::LocalTime)};
    const auto [debut, fin] = bornesCivilesAchats(unJour);
    // Stops the test here if a bound is empty, since both are dereferenced next.
    ASSERT_TRUE(debut && fin);
    EXPECT_EQ(*debut, QDateTime(QDate(2025, 3, 3), QTime(0, 0), Qt::LocalTime));
    EXPECT_EQ(*fin, QDateTime(QDate(2025, 3, 3), QTime(23, 59, 59, 999), Qt::LocalTime));
    // An open end stays open and is not filled from the start.
    const auto [sansDebut, sansFin] = bornesCivilesAchats(AchatsPeriode{unJour.start, std::nullopt});
    EXPECT_TRUE(sansDebut);
    EXPECT_FALSE(sansFin);
    EXPECT_FALSE(bornesCivilesAchats(AchatsPeriode{}).first);
}

TEST_F(AchatsStateTest, WithoutARestaurantNothingIsAsked) {
    // Replaces the container that SetUp opened for r1; nothing had been read from that one, so it
    // sent no request.
    open(std::nullopt);
    EXPECT_EQ(valueOf(facturesCountsProvider), AchatCounts{});
    // The empty answers still carry their page size, 50 for the list and 200 for the panorama.
    EXPECT_EQ(valueOf(avoirsRechercheProvider).limit, 50);
    EXPECT_EQ(valueOf(facturesPanoramaProvider).limit, 200);
    EXPECT_EQ(valueOf(nbPiecesHorsCircuitProvider), 0);
    EXPECT_TRUE(valueOf(eInvoicesListProvider(QStringList{})).isEmpty());
    // Checked last, after the values above have been awaited, so it covers the requests any of
    // them could have made.
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(AchatsStateTest, TheListsAskWithTheirTypeAndASortChangeRefetchesOnlyThePage) {
    const QJsonObject page{{"items", QJsonArray{achat(u"a1"_s)}}, {"total", 1}, {"offset", 0}, {"limit", 50}};
    // The list and the panorama both ask this route, hence two requests before anything changes.
    backend.on("GET", "/achats/by-resto/r1/search", StandInResponse::json(page));
    backend.on("GET", "/achats/by-resto/r1/counts", StandInResponse::json(QJsonObject{{"total", 1}}));
    backend.on("GET", "/einvoice-inbox/inbox/by-resto/r1/counts",
               StandInResponse::json(QJsonObject{{"ignoree", 2}, {"refusee", 1}, {"en_attente", 5}}));
    // The three subscriptions stay open across the sort change, so a provider that depended on the
    // sort would ask again and show up in the counts.
    const auto counts = scope().listen(avoirsCountsProvider, [](const auto&) {});
    const auto recherche = scope().listen(avoirsRechercheProvider, [](const auto&) {});
    const auto panorama = scope().listen(avoirsPanoramaProvider, [](const auto&) {});
    ASSERT_TRUE(backend.waitForRequests("GET", "/achats/by-resto/r1/search", 2));
    ASSERT_TRUE(backend.waitForRequests("GET", "/achats/by-resto/r1/counts", 1));
    EXPECT_EQ(backend.lastRequest("GET", "/achats/by-resto/r1/counts")->queryItem(u"achat_types"_s),
              u"AVOIR"_s);
    scope().notifier(avoirsFilterProvider).setTri(AchatSearchSort::dateFactureDesc);
    ASSERT_TRUE(backend.waitForRequests("GET", "/achats/by-resto/r1/search", 3));
    EXPECT_EQ(backend.lastRequest("GET", "/achats/by-resto/r1/search")->queryItem(u"sort"_s),
              u"date_facture_desc"_s);
    // The wait shows that a third request came; the exact count shows there was no fourth, so
    // neither the panorama nor the counters were fetched again.
    EXPECT_EQ(backend.count("GET", "/achats/by-resto/r1/search"), 3);
    EXPECT_EQ(backend.count("GET", "/achats/by-resto/r1/counts"), 1);
    // Ignored and refused pieces add up, 2 + 1 = 3; the five waiting ones are left out.
    EXPECT_EQ(valueOf(nbPiecesHorsCircuitProvider), 3);
}

TEST_F(AchatsStateTest, DuplicateCandidatesComeFromThePieceOrTheDetection) {
    backend.on("GET", "/achats/detect-doublon",
               StandInResponse::json(QJsonObject{{"matches", QJsonArray{kMatch}}}));
    struct Case {
        const char* what;
        QJsonObject achat;
        std::optional<QJsonObject> piece;
        int detections;
        int candidates;
    };
    // Without a suspicion even a known supplier starts no detection. Candidates that come with the
    // piece are used as they are, with no request. Failing that, a supplier or a SIREN is needed
    // to search by, and an empty supplier id counts as none.
    const Case cases[] = {
        {"no suspicion", achat(u"a1"_s, {{"fournisseur_id", "f1"}}), std::nullopt, 0, 0},
        {"the piece's own candidates",
         achat(u"a1"_s, {{"doublon_suspect", kSuspect}, {"est_electronique", true}}),
         piece({}, QJsonArray{kMatch, kMatch}), 0, 2},
        {"nothing to search by",
         achat(u"a1"_s, {{"doublon_suspect", kSuspect}, {"est_electronique", true}, {"fournisseur_id", ""}}),
         piece({}), 0, 0},
        {"a SIREN alone searches",
         achat(u"a1"_s, {{"doublon_suspect", kSuspect}, {"est_electronique", true}}),
         piece({{"fournisseur_siren", "123456789"}}), 1, 1},
        {"a supplier searches", achat(u"a1"_s, {{"doublon_suspect", kSuspect}, {"fournisseur_id", "f1"}}),
         std::nullopt, 1, 1},
    };
    for (const Case& c : cases) {
        // A new container, so that the answers for a1 loaded by the previous case are not used
        // again.
        open(u"r1"_s);
        // Starts the request counts at zero for this case. The detection route set before the loop
        // stays in place, as the later cases are answered by it.
        backend.clearRequests();
        backend.on("GET", "/achats/a1", StandInResponse::json(c.achat));
        if (c.piece) {
            backend.on("GET", "/achats/a1/einvoice", StandInResponse::json(*c.piece));
        }
        // Has to come before the count below, because reading the provider is what sends the
        // requests.
        EXPECT_EQ(valueOf(doublonMatchesProvider(u"a1"_s)).size(), c.candidates) << c.what;
        EXPECT_EQ(backend.count("GET", "/achats/detect-doublon"), c.detections) << c.what;
    }
    // A failed detection gives no candidates; the request names the purchase to leave out. (A 5xx
    // answer is retried on the clock's back-off first, which this fake clock never reaches.)
    for (const int status : {404, 403}) {
        open(u"r1"_s);
        backend.on(
            "GET", "/achats/a1",
            StandInResponse::json(achat(u"a1"_s, {{"doublon_suspect", kSuspect}, {"fournisseur_id", "f1"}})));
        // Replaces the successful answer set at the top of the test. The purchase has both a
        // suspicion and a supplier, so the detection is certain to be asked.
        backend.on("GET", "/achats/detect-doublon", StandInResponse::json(QJsonObject{}, status));
        EXPECT_TRUE(valueOf(doublonMatchesProvider(u"a1"_s)).isEmpty()) << status;
        EXPECT_EQ(backend.lastRequest("GET", "/achats/detect-doublon")->queryItem(u"exclure_achat_id"_s),
                  u"a1"_s);
    }
    // A piece that is gone reads as none.
    backend.on("GET", "/achats/a1/einvoice", StandInResponse::json(QJsonObject{}, 404));
    EXPECT_FALSE(valueOf(pieceElectroniqueProvider(u"a1"_s)));
}

TEST_F(AchatsStateTest, AnEinvoiceActionRefreshesTheListsOfThePurchasesKind) {
    const QJsonObject page{{"items", QJsonArray{}}, {"total", 0}, {"offset", 0}, {"limit", 50}};
    backend.on("GET", "/achats/by-resto/r1/search", StandInResponse::json(page));
    backend.on("GET", "/achats/by-resto/r1/counts", StandInResponse::json(QJsonObject{}));
    backend.on("GET", "/einvoice-inbox/inbox/by-resto/r1", StandInResponse::json(QJsonArray{}));
    backend.on("GET", "/achats/a1", StandInResponse::json(achat(u"a1"_s)));
    // Both lists are listened to on the same search route, so a refresh of the wrong kind would
    // show as an extra request.
    const auto avoirs = scope().listen(avoirsRechercheProvider, [](const auto&) {});
    const auto factures = scope().listen(facturesRechercheProvider, [](const auto&) {});
    const auto inbox =
        scope().listen(eInvoicesListProvider(QStringList{u"IGNOREE"_s, u"REFUSEE"_s}), [](const auto&) {});
    const auto detail = scope().listen(factureDetailProvider(u"a1"_s), [](const auto&) {});
    // The first loads have to be in before the action. Otherwise a late one could be counted as a
    // refresh.
    ASSERT_TRUE(backend.waitForRequests("GET", "/achats/by-resto/r1/search", 2));
    ASSERT_TRUE(backend.waitForRequests("GET", "/einvoice-inbox/inbox/by-resto/r1", 1));
    ASSERT_TRUE(backend.waitForRequests("GET", "/achats/a1", 1));
    // A list of statuses is sent as one repeated key, in the order given, and not as a joined
    // text.
    EXPECT_EQ(backend.lastRequest("GET", "/einvoice-inbox/inbox/by-resto/r1")->query.toString(),
              u"statuts=IGNOREE&statuts=REFUSEE&offset=0&limit=50"_s);

    // The type AVOIR selects which purchase list is refreshed. With false as the last argument,
    // the detail is left as it is.
    invaliderApresActionEinvoice(scope(), u"a1"_s, u"AVOIR"_s, false);
    ASSERT_TRUE(backend.waitForRequests("GET", "/achats/by-resto/r1/search", 3));
    ASSERT_TRUE(backend.waitForRequests("GET", "/einvoice-inbox/inbox/by-resto/r1", 2));
    // Two first loads and one refresh make three; a fourth would mean that the invoices' list had
    // been asked again too.
    EXPECT_EQ(backend.count("GET", "/achats/by-resto/r1/search"), 3);
    EXPECT_EQ(backend.lastRequest("GET", "/achats/by-resto/r1/search")->queryItem(u"achat_types"_s),
              u"AVOIR"_s);
    // Still the first load only, although the detail has a listener.
    EXPECT_EQ(backend.count("GET", "/achats/a1"), 1);

    // Refreshes the detail by itself, and its open subscription makes the second request follow
    // without another read.
    invaliderDetailAchat(scope(), u"a1"_s);
    ASSERT_TRUE(backend.waitForRequests("GET", "/achats/a1", 2));
}

}  // namespace
}  // namespace tavik::achats
