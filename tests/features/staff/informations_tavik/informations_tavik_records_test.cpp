// The publisher information records as the server sends them, and the providers that read them
// against the stand-in back-end.

#include "core/offline/offline_test_session.h"
#include "features/staff/informations_tavik/state/informations_tavik_providers.h"
#include "platform/state/provider_container.h"
#include "support/async_test.h"
#include "support/stand_in_backend.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

namespace tavik::informations_tavik {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

// Wraps the literal in a byte array for Json::parse, so a test can spell out the exact text the
// server sends. That matters here because an absent key and an explicit null are checked
// separately.
Json parse(const char* text) {
    return Json::parse(QByteArray(text));
}

// Builds a complete attestation answer. The three revocation keys are present but null by default,
// so a call without arguments gives a valid, unrevoked attestation. Tests that need a key missing
// or malformed change the object they get back.
QJsonObject attestationJson(QJsonValue revoqueeAt = QJsonValue::Null, QJsonValue motif = QJsonValue::Null,
                            QJsonValue motifLibre = QJsonValue::Null) {
    return QJsonObject{{"id", "att-1"},
                       {"numero_attestation", "42"},
                       {"emise_at", "2025-01-31T23:30:00Z"},
                       {"emise_a_ville", "Paris"},
                       {"logiciel_version", "2.5.0"},
                       {"logiciel_nom_commercial", "Tavik"},
                       {"perimetre_couvert", "Encaissements"},
                       {"perimetre_non_couvert", ""},
                       {"editeur_raison_sociale", "Tavik SAS"},
                       {"editeur_forme_juridique", "SAS"},
                       {"editeur_siret", "91284533700019"},
                       {"pdf_sha256", "abc"},
                       {"signature_short", "MEU"},
                       {"revoquee_at", revoqueeAt},
                       {"motif_revocation", motif},
                       {"motif_revocation_libre", motifLibre}};
}

// Serializes the object and parses the text again, so the record is read through Json::parse as in
// parse() above and not from the QJsonObject itself.
Attestation286Cgi attestationFrom(const QJsonObject& object) {
    return Attestation286Cgi::fromJson(Json::parse(QJsonDocument(object).toJson()));
}

TEST(InformationsTavikRecordsTest, ThePublisherRecordToleratesMissingTextsButNeedsThePublisher) {
    // siren is null and hebergeur is absent, and both must read as an empty text. A null QString
    // equals an empty one, so the comparisons with QString() accept either.
    const TavikInfos bare =
        TavikInfos::fromJson(parse(R"({"editeur": {"raison_sociale": "Tavik SAS", "siren": null}})"));
    EXPECT_EQ(bare.editeur.raisonSociale, u"Tavik SAS"_s);
    EXPECT_EQ(bare.editeur.siren, QString());
    EXPECT_EQ(bare.editeur.hebergeur, QString());
    EXPECT_TRUE(bare.changelog.isEmpty());
    // An empty editeur object is enough: the key is required, its texts are not. A null change log
    // reads like a missing one.
    EXPECT_TRUE(TavikInfos::fromJson(parse(R"({"editeur": {}, "changelog": null})")).changelog.isEmpty());
    EXPECT_THROW(TavikInfos::fromJson(parse(R"({"changelog": []})")), JsonReadError);
    // The entry has the same four keys as the complete one below, so only the date "hier" can make
    // it fail.
    EXPECT_THROW(TavikInfos::fromJson(parse(R"({"editeur": {}, "changelog": [{"version": "1", "titre": "t",
                                                "description": "d", "date": "hier"}]})")),
                 JsonReadError);
    const TavikInfos full = TavikInfos::fromJson(parse(R"({"editeur": {"raison_sociale": "T", "siren": "1",
        "adresse": "A", "hebergeur": "H"}, "changelog": [{"date": "2024-01-10T08:00:00Z", "version": "2.0",
        "titre": "Titre", "description": "Texte"}]})"));
    ASSERT_EQ(full.changelog.size(), 1);
    EXPECT_EQ(full.changelog.first().version, u"2.0"_s);
    // Round trip: a text that toJson() dropped, or wrote in a form fromJson() reads differently,
    // would break the equality.
    EXPECT_EQ(TavikInfos::fromJson(full.toJson()), full);
    EXPECT_TRUE(full.toString().contains(u"Titre"_s));
}

TEST(InformationsTavikRecordsTest, AnAttestationIsRevokedWithADateAndShowsItsFreeReasonFirst) {
    // The date alone decides whether an attestation is revoked. The first row carries both a code
    // and a free text but no date, so it is not revoked and shows no reason at all.
    const struct {
        const char* name;
        QJsonValue revoqueeAt;
        QJsonValue motif;
        QJsonValue motifLibre;
        bool revoked;
        // std::nullopt means there is no reason to show. With both given, the free text wins:
        // "Vente du fonds" over CESSION. An empty free text still takes the place of the code, so
        // that row expects nothing and not a fall back to CESSION.
        std::optional<QString> reason;
    } cases[] = {
        {"valid", QJsonValue::Null, "FRAUDE", "Erreur", false, std::nullopt},
        {"revoked, code only", "2025-03-01T10:00:00Z", "CESSION", QJsonValue::Null, true, u"CESSION"_s},
        {"revoked, both", "2025-03-01T10:00:00Z", "CESSION", "Vente du fonds", true, u"Vente du fonds"_s},
        {"revoked, none", "2025-03-01T10:00:00Z", QJsonValue::Null, QJsonValue::Null, true, std::nullopt},
        {"revoked, empty free text", "2025-03-01T10:00:00Z", "CESSION", "", true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Attestation286Cgi a = attestationFrom(attestationJson(c.revoqueeAt, c.motif, c.motifLibre));
        EXPECT_EQ(a.isRevoked(), c.revoked);
        EXPECT_EQ(a.shownRevocationReason(), c.reason);
        // The round trip runs for each row, so null reasons and the empty free text have to
        // survive it too.
        EXPECT_EQ(Attestation286Cgi::fromJson(a.toJson()), a);
    }
    // The key is removed, not set to null: a missing signature makes the whole record unreadable,
    // unlike the missing publisher texts above.
    QJsonObject missing = attestationJson();
    missing.remove("signature_short");
    EXPECT_THROW(attestationFrom(missing), JsonReadError);
    QJsonObject badDate = attestationJson();
    // The key is there but holds a day-first date where the helper's default is ISO 8601. It must
    // throw and not be read as some other date.
    badDate.insert("emise_at", "31/01/2025");
    EXPECT_THROW(attestationFrom(badDate), JsonReadError);
}

// The container is declared last and so destroyed first, while the back-end and the session its
// overrides were built from still exist. Keep that order when adding members.
class InformationsProvidersTest : public ::testing::Test {
  protected:
    // Must run before latest(), since the container is null until then. A second call builds a new
    // container and then destroys the old one, so nothing read earlier carries over. std::nullopt
    // stands for a user without an establishment.
    void start(std::optional<QString> restoId) {
        container = std::make_unique<ProviderContainer>(session.overrides(backend, std::move(restoId)));
    }
    // Runs the provider's future to its end and returns its value. A test that changes the
    // back-end's answer invalidates the provider before asking again.
    std::optional<Attestation286Cgi> latest() {
        return test::runTask(container->scope().future(attestationLatestProvider));
    }

    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(InformationsProvidersTest, TheLatestAttestationIsNoneWithoutEstablishmentOrWhenTheServerHasNone) {
    start(std::nullopt);
    EXPECT_EQ(latest(), std::nullopt);
    // No route has been registered yet, and the empty request list shows that the provider answers
    // without asking the server when there is no establishment to ask about.
    EXPECT_TRUE(backend.requests().isEmpty());

    start(u"r1"_s);
    // A 404 is the server's way of saying there is no attestation, so it gives an empty value. The
    // next test has the 500, which must stay an error.
    backend.on("GET", "/attestations-286-cgi/by-resto/r1/latest", StandInResponse::json(QJsonObject{}, 404));
    EXPECT_EQ(latest(), std::nullopt);
    backend.on("GET", "/attestations-286-cgi/by-resto/r1/latest", StandInResponse::json(attestationJson()));
    // The 404 has already been read as "none" in this container; the new answer is only asked for
    // once that result is dropped.
    container->scope().invalidate(attestationLatestProvider);
    // Fatal, because the next line dereferences the optional.
    ASSERT_TRUE(latest().has_value());
    EXPECT_EQ(latest()->numeroAttestation, u"42"_s);
    EXPECT_EQ(backend.lastRequest("GET", "/attestations-286-cgi/by-resto/r1/latest")->header("Authorization"),
              "Bearer staff-token");
}

TEST_F(InformationsProvidersTest, AServerFailureIsTheProvidersError) {
    start(u"r1"_s);
    backend.on("GET", "/attestations-286-cgi/by-resto/r1/latest", StandInResponse::json(QJsonObject{}, 500));
    // The callback is empty because the test polls with read(); the subscription is there to keep
    // the provider listened to while the retries go on.
    const ProviderSubscription attestation =
        container->scope().listen(attestationLatestProvider, [](const auto&) {});
    // The client retries a failed read after its back-off: let the time pass.
    ASSERT_TRUE(test::waitUntil([&] {
        // Moves the fake clock by 5 s at each poll, so several back-offs in a row can elapse
        // without real waiting. The loop ends once the provider is no longer loading.
        session.clock->advance(std::chrono::seconds(5));
        return !container->read(attestationLatestProvider).isLoading();
    }));
    EXPECT_TRUE(container->read(attestationLatestProvider).hasError());
}

TEST_F(InformationsProvidersTest, ThePublisherAnswerMayLackItsChangeLogButNotThePublisher) {
    start(u"r1"_s);
    const QJsonObject editeur{{"raison_sociale", "Tavik SAS"}};
    const struct {
        const char* name;
        QJsonObject answer;
        bool fails;
    } cases[] = {
        {"without change log", QJsonObject{{"editeur", editeur}}, false},
        {"null change log", QJsonObject{{"editeur", editeur}, {"changelog", QJsonValue::Null}}, false},
        {"without publisher", QJsonObject{{"changelog", QJsonArray{}}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("GET", "/tavik-infos", StandInResponse::json(c.answer));
        // The rows share one container, so without this the second row would find the first row's
        // answer again.
        container->scope().invalidate(tavikInfosProvider);
        const ProviderSubscription reading =
            container->scope().listen(tavikInfosProvider, [](const auto&) {});
        ASSERT_TRUE(test::waitUntil([&] { return !container->read(tavikInfosProvider).isLoading(); }));
        const AsyncValue<TavikInfos> read = container->read(tavikInfosProvider);
        // Fatal, since valueOrNull() is dereferenced just below and an error leaves no value to
        // read.
        ASSERT_EQ(read.hasError(), c.fails);
        if (!c.fails) {
            EXPECT_EQ(read.valueOrNull()->editeur.raisonSociale, u"Tavik SAS"_s);
            EXPECT_TRUE(read.valueOrNull()->changelog.isEmpty());
        }
    }
}

}  // namespace
}  // namespace tavik::informations_tavik
