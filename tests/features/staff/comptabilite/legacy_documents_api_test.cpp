// The vault's client over the stand-in back-end: the list's keys, the upload's form, the content
// and the download link.

#include "features/staff/comptabilite/data/legacy_documents_api.h"
#include "features/staff/comptabilite/state/legacy_documents_providers.h"

#include "core/api/app_exception.h"
#include "core/offline/offline_test_session.h"
#include "support/async_test.h"
#include "support/comptabilite/legacy_documents_fixtures.h"
#include "support/stand_in_backend.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tavik::comptabilite {
namespace {

using test::StandInResponse;

class LegacyDocumentsApiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // gtest makes a new fixture object for each test, so no provider state carries over. api()
        // dereferences the container and is usable only after this line.
        container = std::make_unique<ProviderContainer>(session.overrides(backend, u"r1"_s));
    }
    LegacyDocumentsApi& api() { return *container->read(legacyDocumentsApiProvider); }
    // Call it only after a request to that path, since the recorded request is dereferenced
    // directly. The items stay in the order the query holds them, so the comparisons check the
    // order of the keys as well as their presence.
    QStringList queryKeys(const char* method, const char* path) {
        QStringList keys;
        for (const auto& [key, value] : backend.lastRequest(method, path)->query.queryItems()) {
            keys << key + u'=' + value;
        }
        return keys;
    }

    test::StandInBackend backend;
    test::OfflineTestSession session;
    // Declared last so that it is destroyed first, while the session and back-end its providers
    // were built on still exist.
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(LegacyDocumentsApiTest, ListSendsOnlyTheKeysItIsGiven) {
    backend.on("GET", "/legacy-documents/",
               StandInResponse::json(test::legacyListJson(QJsonArray{test::legacyDocumentJson(u"d1"_s)})));
    const LegacyDocumentList list = test::runTask(api().list(u"r1"_s));
    EXPECT_EQ(list.items.size(), 1);
    // Only the id was passed, so offset=0 and limit=50 are the client's defaults. They are sent
    // explicitly, whereas an absent search or type adds no key.
    EXPECT_EQ(queryKeys("GET", "/legacy-documents/"),
              (QStringList{u"id_resto=r1"_s, u"offset=0"_s, u"limit=50"_s}));

    // An empty search text counts as no search: the key is dropped instead of going out as "q=".
    test::runTask(api().list(u"r1"_s, u""_s));
    EXPECT_EQ(queryKeys("GET", "/legacy-documents/"),
              (QStringList{u"id_resto=r1"_s, u"offset=0"_s, u"limit=50"_s}));

    // The last argument is the limit, not the offset: 200 comes out under limit while offset stays
    // 0. The type travels as its server code, not as the enumerator's name.
    test::runTask(api().list(u"r1"_s, u"fec 2019"_s, LegacyDocumentType::ca3AccuseReception, 200));
    EXPECT_EQ(queryKeys("GET", "/legacy-documents/"),
              (QStringList{u"id_resto=r1"_s, u"q=fec 2019"_s, u"type=CA3_ACCUSE_RECEPTION"_s, u"offset=0"_s,
                           u"limit=200"_s}));

    // The provider asks for one search text's first 50.
    test::runTask(
        container->scope().future(legacyDocumentsListProvider(LegacyDocumentsListKey{u"bilan"_s, u"r1"_s})));
    // The key holds the search text first and the id second, so "bilan" must land under q and "r1"
    // under id_resto.
    EXPECT_EQ(queryKeys("GET", "/legacy-documents/"),
              (QStringList{u"id_resto=r1"_s, u"q=bilan"_s, u"offset=0"_s, u"limit=50"_s}));
}

TEST_F(LegacyDocumentsApiTest, UploadSendsItsPartsInOrderOnceAndLeavesBlanksOut) {
    backend.on("POST", "/legacy-documents/upload",
               StandInResponse::json(test::legacyDocumentJson(u"d9"_s), 201));
    // Shows a part with a file name by that name and any other part by its text. It reads the
    // latest upload on each call, so it serves both uploads below.
    const auto partsSent = [this] {
        QStringList parts;
        for (const auto& part : backend.lastRequest("POST", "/legacy-documents/upload")->multipart()) {
            parts << part.name + u'=' +
                         (part.fileName.isEmpty() ? QString::fromUtf8(part.body) : part.fileName);
        }
        return parts;
    };
    // The initialisers follow the struct's order, where notes come before the period. The form has
    // its own order, with the notes last, and the check below fixes that one.
    const LegacyDocument cree = test::runTask(api().upload({.restoId = u"r1"_s,
                                                            .type = LegacyDocumentType::bilan,
                                                            .titre = u"Bilan 2021"_s,
                                                            .fileBytes = "%PDF-1.4 bilan",
                                                            .fileName = u"bilan.pdf"_s,
                                                            .editeurOrigine = u"Cabinet Martin"_s,
                                                            .notes = u"Transmis en avril"_s,
                                                            .periodeDebut = QDate(2021, 2, 1),
                                                            .periodeFin = QDate(2021, 12, 31)}));
    EXPECT_EQ(cree.id, u"d9"_s);
    // Dates go out as year-month-day with zero padding: QDate(2021, 2, 1) becomes 2021-02-01.
    EXPECT_EQ(partsSent(),
              (QStringList{u"file=bilan.pdf"_s, u"id_resto=r1"_s, u"type=BILAN"_s, u"titre=Bilan 2021"_s,
                           u"editeur_origine=Cabinet Martin"_s, u"periode_debut=2021-02-01"_s,
                           u"periode_fin=2021-12-31"_s, u"notes=Transmis en avril"_s}));
    const auto* sent = backend.lastRequest("POST", "/legacy-documents/upload");
    EXPECT_TRUE(sent->header("Content-Type").startsWith("multipart/form-data; boundary="));
    // partsSent shows only the file's name, so its bytes are checked here. Being first() also
    // proves that the file leads the form.
    EXPECT_EQ(sent->multipart().first().body, "%PDF-1.4 bilan");
    EXPECT_TRUE(sent->multipart().first().contentType.isEmpty());

    // Empty texts and unset dates must give no part at all, not an empty one: four of the eight
    // parts above remain.
    test::runTask(api().upload({.restoId = u"r1"_s,
                                .type = LegacyDocumentType::fec,
                                .titre = u"FEC"_s,
                                .fileBytes = "x",
                                .fileName = u"fec.txt"_s,
                                .editeurOrigine = u""_s,
                                .notes = u""_s}));
    EXPECT_EQ(partsSent(), (QStringList{u"file=fec.txt"_s, u"id_resto=r1"_s, u"type=FEC"_s, u"titre=FEC"_s}));

    // No answer within the client's time-out: failed, and never sent again.
    backend.clearRequests();
    // The held answer never arrives by itself, so only the time-out can end this upload. The
    // requests were cleared beforehand so that the final count covers this upload alone.
    backend.on("POST", "/legacy-documents/upload", StandInResponse::empty(201).heldUntilReleased());
    auto outcome = std::make_shared<test::awaiting::TaskOutcome<LegacyDocument>>();
    // runTask would wait for an answer that is being held, so the upload is started in the
    // background and its result is written to the shared outcome.
    QCoro::Task<void> running = test::awaiting::awaitInto(api().upload({.restoId = u"r1"_s,
                                                                        .type = LegacyDocumentType::fec,
                                                                        .titre = u"FEC"_s,
                                                                        .fileBytes = "x",
                                                                        .fileName = u"fec.txt"_s}),
                                                          outcome);
    // The clock may move only once the request has reached the back-end; advanced earlier, the
    // time would pass before there was a request to time out.
    ASSERT_TRUE(backend.waitForHeld(1));
    session.clock->advance(2h);
    ASSERT_TRUE(test::waitUntil([&] { return outcome->done; }));
    EXPECT_TRUE(outcome->error);
    // Gives a delayed retry an hour of test time and a turn of the event loop to show itself. The
    // count must still be 1, because sending an upload twice could store the document twice.
    session.clock->advance(1h);
    test::flushEvents();
    EXPECT_EQ(backend.count("POST", "/legacy-documents/upload"), 1);
    backend.releaseHeld();
}

TEST_F(LegacyDocumentsApiTest, ContentLinkTermsAndRemoval) {
    // The byte 0x89 cannot begin a UTF-8 character, so this content would not survive being
    // decoded as text on the way.
    backend.on("GET", "/legacy-documents/d1/content", StandInResponse::bytes("\x89PNG data", "image/png"));
    EXPECT_EQ(test::runTask(api().contentBytes(u"d1"_s)), QByteArray("\x89PNG data"));
    backend.on("GET", "/legacy-documents/d2/content", StandInResponse::empty(200));
    // An empty 200 is a valid result at this level. The preview sheet is what turns it into a
    // failure.
    EXPECT_TRUE(test::runTask(api().contentBytes(u"d2"_s)).isEmpty());
    backend.on("GET", "/legacy-documents/d3/content",
               StandInResponse::json(test::legacyErrorJson(u"LEGACY_DOCUMENT_TROP_VOLUMINEUX"_s), 413));
    try {
        test::runTask(api().contentBytes(u"d3"_s));
        ADD_FAILURE() << "a 413 must fail";
    } catch (const AppException& e) {
        // The status comes from the HTTP answer and the code from its JSON body; callers need both
        // to survive in the exception.
        EXPECT_EQ(e.statusCode(), 413);
        EXPECT_EQ(e.code(), u"LEGACY_DOCUMENT_TROP_VOLUMINEUX"_s);
    }

    backend.on("GET", "/legacy-documents/d1/download-url",
               StandInResponse::json(QJsonObject{{"download_url", "https://stockage.example/d1"}}));
    EXPECT_EQ(test::runTask(api().downloadUrl(u"d1"_s)), u"https://stockage.example/d1"_s);
    // An empty link, an absent key and a null must all end in the same ServerException with the
    // same message, so a caller never receives an empty address.
    for (const QJsonObject& answer :
         {QJsonObject{{"download_url", ""}}, QJsonObject{}, QJsonObject{{"download_url", QJsonValue()}}}) {
        backend.on("GET", "/legacy-documents/d1/download-url", StandInResponse::json(answer));
        try {
            test::runTask(api().downloadUrl(u"d1"_s));
            ADD_FAILURE() << "a missing link must fail";
        } catch (const ServerException& e) {
            EXPECT_EQ(e.message(), u"Le stockage n'a pas fourni de lien pour ce document."_s);
        }
    }

    backend.on("GET", "/legacy-documents/disclaimer-status",
               StandInResponse::json(test::legacyDisclaimerJson(false)));
    EXPECT_FALSE(test::runTask(api().disclaimerStatus(u"r1"_s)).accepted);
    EXPECT_EQ(backend.lastRequest("GET", "/legacy-documents/disclaimer-status")->queryItem(u"id_resto"_s),
              u"r1"_s);
    backend.on("POST", "/legacy-documents/accept-disclaimer", StandInResponse::empty(204));
    test::runTask(api().acceptDisclaimer(u"r1"_s));
    const auto* accepte = backend.lastRequest("POST", "/legacy-documents/accept-disclaimer");
    EXPECT_EQ(accepte->queryItem(u"id_resto"_s), u"r1"_s);
    // The id travels in the query even for a POST, and the 204 answer without a body must complete
    // normally.
    EXPECT_TRUE(accepte->body.isEmpty());

    backend.on("DELETE", "/legacy-documents/d1",
               StandInResponse::json(test::legacyErrorJson(u"LEGACY_DOCUMENT_PERIODE_DECLAREE"_s), 409));
    try {
        test::runTask(api().remove(u"d1"_s));
        ADD_FAILURE() << "a 409 must fail";
    } catch (const AppException& e) {
        // The refusal code must also come through on a removal, so that the reason for the 409 can
        // be told to the user.
        EXPECT_EQ(e.code(), u"LEGACY_DOCUMENT_PERIODE_DECLAREE"_s);
    }
}

}  // namespace
}  // namespace tavik::comptabilite
