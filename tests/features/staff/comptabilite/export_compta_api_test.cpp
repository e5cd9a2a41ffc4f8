// The accounting exports' client over the stand-in back-end: the query each read and download
// sends, the server's code recovered from a failed download's byte body, and the pack's long wait.

#include "features/staff/comptabilite/data/export_compta_api.h"
#include "features/staff/comptabilite/data/backend_code_bytes.h"
#include "features/staff/comptabilite/models/fec_export.h"
#include "features/staff/comptabilite/state/export_compta_providers.h"

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/api/app_exception.h"
#include "core/api/interceptor.h"
#include "core/offline/offline_test_session.h"
#include "support/async_test.h"
#include "support/comptabilite/export_compta_fixtures.h"
#include "support/stand_in_backend.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <map>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {
namespace {

using test::StandInResponse;

// Notes each request's receive time-out by path.
class ExportTimeoutRecorder : public Interceptor {
  public:
    // The map is borrowed, not owned: it has to be alive for as long as requests pass through the
    // client that holds this recorder.
    explicit ExportTimeoutRecorder(std::map<QString, std::optional<std::chrono::milliseconds>>* seen)
        : seen_(seen) {}
    // A later request to the same path replaces the earlier entry, and a request that sets no
    // time-out of its own is stored as an empty optional.
    void onRequest(ApiRequest& request) override { (*seen_)[request.path] = request.options.receiveTimeout; }

  private:
    std::map<QString, std::optional<std::chrono::milliseconds>>* seen_;
};

class ExportComptaApiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        container = std::make_unique<ProviderContainer>(session.overrides(backend, u"r1"_s));
        container->read(apiClientProvider)
            ->httpClient()
            .addInterceptor(std::make_unique<ExportTimeoutRecorder>(&timeouts));
    }
    ExportComptaApi& api() { return *container->read(exportComptaApiProvider); }
    PackComptableApi& pack() { return *container->read(packComptableApiProvider); }
    // Gives "key=value" strings in the order of the query, so comparing lists checks the order as
    // well as the values. A request to the path must have been sent first, since the lookup's
    // result is dereferenced directly.
    QStringList sent(const char* path) {
        QStringList keys;
        for (const auto& [key, value] : backend.lastRequest("GET", path)->query.queryItems()) {
            keys << key + u'=' + value;
        }
        return keys;
    }
    // Runs the task to its end and hands back a clone, because the caught exception ends with its
    // catch block. A task that succeeds marks the test as failed and gives null, hence the
    // ASSERT_NE before callers read the result. An exception of another type passes through.
    template <class T>
    std::unique_ptr<AppException> failureOf(QCoro::Task<T> task) {
        try {
            test::runTask(std::move(task));
        } catch (const AppException& e) {
            return e.clone();
        }
        ADD_FAILURE() << "no AppException";
        return nullptr;
    }

    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
    std::map<QString, std::optional<std::chrono::milliseconds>> timeouts;
};

TEST_F(ExportComptaApiTest, RecordsReadStrictlyAndRoundTrip) {
    const FecSummary summary = FecSummary::fromJson(Json::fromVariant(test::fecSummaryJson().toVariantMap()));
    EXPECT_EQ(summary.nbEcritures, 12);
    EXPECT_FALSE(summary.siren.has_value());
    EXPECT_EQ(FecSummary::fromJson(summary.toJson()), summary);
    EXPECT_TRUE(
        summary.toString().startsWith(u"FecSummary(idResto: r1, raisonSociale: Bistrot des Halles SAS"_s));
    EXPECT_TRUE(summary.toString().endsWith(u", siren: null)"_s));

    const FecExercice exercice = FecExercice::fromJson(Json::parse(
        R"({"id":"e1","date_debut":"2025-01-01","date_fin":"2025-12-31","statut":"OUVERT","libelle":null})"));
    EXPECT_EQ(
        exercice.toString(),
        u"FecExercice(id: e1, dateDebut: 2025-01-01, dateFin: 2025-12-31, statut: OUVERT, libelle: null)"_s);
    EXPECT_EQ(FecExercice::fromJson(exercice.toJson()), exercice);
    EXPECT_EQ(qHash(exercice), qHash(FecExercice::fromJson(exercice.toJson())));
    // The null libelle above was accepted, but a date_fin left out is an error rather than an
    // empty value.
    EXPECT_THROW(FecExercice::fromJson(Json::parse(R"({"id":"e1","date_debut":"2025-01-01","statut":"O"})")),
                 JsonReadError);
    EXPECT_THROW(FecSummary::fromJson(Json::parse(R"({"id_resto":"r1","nb_ecritures":"12"})")),
                 JsonReadError);
}

TEST_F(ExportComptaApiTest, AWholeYearIsAskedByItsIdAndAMonthByItsDays) {
    backend.on("GET", "/fec/summary", StandInResponse::json(test::fecSummaryJson()));
    // A 200 with no body reads as an empty list of fiscal years, whereas the journal download at
    // the end of this test treats the same answer as an error.
    backend.on("GET", "/fec/exercices", StandInResponse::empty(200));
    EXPECT_TRUE(test::runTask(api().fecExercices(u"r1"_s)).isEmpty());
    EXPECT_EQ(sent("/fec/exercices"), QStringList{u"id_resto=r1"_s});

    // Asked through the provider, whose key holds e1 before r1, while the query puts id_resto
    // first. Comparing the full list also proves that no dates are sent along with the id.
    test::runTask(
        container->scope().future(fecSummaryExerciceProvider(FecSummaryExerciceCle{u"e1"_s, u"r1"_s})));
    EXPECT_EQ(sent("/fec/summary"), (QStringList{u"id_resto=r1"_s, u"id_exercice=e1"_s}));
    // The same path asked by its days: the exact comparison would fail if id_exercice were still
    // sent.
    test::runTask(container->scope().future(
        fecSummaryProvider(FecSummaryCle{u"2025-03-01"_s, u"2025-03-31"_s, u"r1"_s})));
    EXPECT_EQ(sent("/fec/summary"),
              (QStringList{u"id_resto=r1"_s, u"date_debut=2025-03-01"_s, u"date_fin=2025-03-31"_s}));

    backend.on("GET", "/fec/export", StandInResponse::bytes("JournalCode|JournalLib\n"));
    EXPECT_EQ(test::runTask(api().downloadFecExerciceBytes(u"e1"_s, u"r1"_s)),
              QByteArray("JournalCode|JournalLib\n"));
    EXPECT_EQ(sent("/fec/export"), (QStringList{u"id_resto=r1"_s, u"id_exercice=e1"_s}));

    // A download without a body is not a file.
    backend.on("GET", "/comptabilite/export-journal-ventes", StandInResponse::empty(200));
    EXPECT_THROW(test::runTask(api().downloadJournalVentesBytes(u"2025-03-01"_s, u"2025-03-31"_s, u"r1"_s)),
                 JsonReadError);
    // The request did go out, so the exception comes from reading the answer and not from a check
    // made beforehand.
    EXPECT_EQ(sent("/comptabilite/export-journal-ventes"),
              (QStringList{u"id_resto=r1"_s, u"date_debut=2025-03-01"_s, u"date_fin=2025-03-31"_s}));
}

TEST_F(ExportComptaApiTest, AFailedDownloadCarriesTheCodeOfItsByteBody) {
    backend.on(
        "GET", "/comptabilite/export-ca3-partial",
        StandInResponse::json(
            QJsonObject{{"detail", QJsonObject{{"code", "PERIODE_NON_CIVILE"}, {"message", "période"}}}},
            422));
    const auto ca3 = failureOf(api().downloadCa3PartialBytes(u"2025-03-01"_s, u"2025-03-15"_s, u"r1"_s));
    ASSERT_NE(ca3, nullptr);
    EXPECT_EQ(ca3->kind(), AppErrorKind::validation);
    EXPECT_EQ(ca3->statusCode(), 422);
    EXPECT_EQ(ca3->code(), u"PERIODE_NON_CIVILE"_s);

    backend.on(
        "GET", "/pack-comptable/download",
        StandInResponse::json(QJsonObject{{"detail", QJsonObject{{"code", "RESTO_NON_AUTORISE"}}}}, 403));
    // This detail has a code and no message, which is enough for the code to be found. The status
    // 403 decides the kind.
    const auto refus = failureOf(pack().downloadZipBytes(u"2025-03"_s, u"r1"_s));
    ASSERT_NE(refus, nullptr);
    EXPECT_EQ(refus->kind(), AppErrorKind::forbidden);
    EXPECT_EQ(refus->code(), u"RESTO_NON_AUTORISE"_s);
    EXPECT_EQ(sent("/pack-comptable/download"), (QStringList{u"id_resto=r1"_s, u"mois=2025-03"_s}));
}

TEST_F(ExportComptaApiTest, BodyCodesAreReadOnlyFromADetailObject) {
    const auto failure = [](int status, QByteArray body) {
        HttpFailure f;
        f.kind = HttpFailureKind::badResponse;
        f.statusCode = status;
        f.body = std::move(body);
        return f;
    };
    // An empty expected code means the body yields none. A numeric code is turned into text (7
    // gives "7"). With a text detail, the "X" beside it is not used in its place. In the bad UTF-8
    // row, C3 opens a two-byte sequence that 28 cannot complete, so the body is refused instead of
    // giving a damaged code.
    const struct {
        const char* name;
        QByteArray body;
        std::optional<QString> code;
    } cases[] = {
        {"object detail", R"({"detail":{"code":"PLAGE_DATES_INVALIDE"}})", u"PLAGE_DATES_INVALIDE"_s},
        {"number code", R"({"detail":{"code":7}})", u"7"_s},
        {"text detail", R"({"detail":"PLAGE_DATES_INVALIDE","code":"X"})", std::nullopt},
        {"null code", R"({"detail":{"code":null}})", std::nullopt},
        {"bad utf-8", QByteArray("{\"detail\":{\"code\":\"\xC3\x28\"}}"), std::nullopt},
        {"not json", "<html>502</html>", std::nullopt},
        {"a list", "[1,2]", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HttpFailure f = failure(400, c.body);
        EXPECT_EQ(decodeBackendCode(&f), c.code);
    }
    EXPECT_EQ(decodeBackendCode(nullptr), std::nullopt);

    // Rebuilt with the code and its kind's status; session and network failures stay as they were.
    auto cause =
        std::make_shared<const HttpFailure>(failure(404, R"({"detail":{"code":"EXERCICE_INTROUVABLE"}})"));
    // It starts without a code. The exceptions below share this one cause, so differences between
    // their results come from the exception and not from the body.
    const NotFoundException sansCode(u"introuvable"_s, {.cause = cause});
    const auto enrichie = enrichWithBackendCode(sansCode);
    EXPECT_EQ(enrichie->kind(), AppErrorKind::notFound);
    EXPECT_EQ(enrichie->statusCode(), 404);
    EXPECT_EQ(enrichie->message(), u"introuvable"_s);
    EXPECT_EQ(enrichie->code(), u"EXERCICE_INTROUVABLE"_s);
    // The exception says 503 while its cause says 404: the exception's own status is the one kept.
    const ServerException serveur(u"panne"_s, 503, {.cause = cause});
    EXPECT_EQ(enrichWithBackendCode(serveur)->statusCode(), 503);
    EXPECT_EQ(enrichWithBackendCode(serveur)->code(), u"EXERCICE_INTROUVABLE"_s);
    EXPECT_FALSE(enrichWithBackendCode(UnauthorizedException(std::nullopt, {.cause = cause}))->code());
    EXPECT_FALSE(enrichWithBackendCode(NetworkException(std::nullopt, {.cause = cause}))->code());
    // A code already present wins over the one in the body: DEJA stays, although the cause carries
    // EXERCICE_INTROUVABLE.
    const ConflictException dejaCode(std::nullopt, {.code = u"DEJA"_s, .cause = cause});
    EXPECT_EQ(enrichWithBackendCode(dejaCode)->code(), u"DEJA"_s);
}

TEST_F(ExportComptaApiTest, OnlyThePackWaitsSixHundredSeconds) {
    backend.on("GET", "/pack-comptable/download", StandInResponse::bytes("PK\x03\x04"));
    backend.on("GET", "/comptabilite/export-recap-tva", StandInResponse::bytes("a;b\n"));
    backend.on("GET", "/fec/export", StandInResponse::bytes("JournalCode\n"));
    // The three downloads must run before the map is read: operator[] creates an empty entry for a
    // path that was not asked, which would compare equal to nullopt as well.
    test::runTask(pack().downloadZipBytes(u"2025-03"_s, u"r1"_s));
    test::runTask(api().downloadRecapTvaBytes(u"2025-03-01"_s, u"2025-03-31"_s, u"r1"_s));
    test::runTask(api().downloadFecBytes(u"2025-03-01"_s, u"2025-03-31"_s, u"r1"_s));
    // 600,000 ms is 600 s, or ten minutes, set on the request itself. The two other downloads
    // carry no receive time-out of their own.
    EXPECT_EQ(timeouts[u"/pack-comptable/download"_s], std::chrono::milliseconds(600'000));
    EXPECT_EQ(timeouts[u"/comptabilite/export-recap-tva"_s], std::nullopt);
    EXPECT_EQ(timeouts[u"/fec/export"_s], std::nullopt);
}

}  // namespace
}  // namespace tavik::comptabilite
