// The check of whose rows a call names reads the whole of what it is sent: a body under another
// label than its own, or too large or too deep for the check to read, is refused, never passed.

#include <gtest/gtest.h>

#include "backend/demo_backend.h"
#include "e2e/demo_http.h"
#include "support/async_test.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <vector>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using tavik::demo::DemoBackend;
using tavik::demo::DemoOptions;
using tavik::e2e::DemoHttp;

namespace row_check_bypass_test {

// The label and the body are separate arguments so that they can disagree. The result is 0 when no
// HTTP status was received, which is in none of the lists of accepted refusals.
int sendTyped(DemoBackend& backend, const QString& token, const QString& path, const QByteArray& type,
              const QByteArray& body) {
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(backend.baseUrl().toString() + path));
    request.setRawHeader("Content-Type", type);
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    QPointer<QNetworkReply> reply = network.post(request, body);
    EXPECT_TRUE(tavik::test::waitUntil([&] { return reply && reply->isFinished(); }, 20s));
    return reply ? reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}

// The client hands the answer back as raw bytes, so the token is parsed out here; a failed login
// yields an empty one.
QString tokenOf(DemoBackend& backend, const QString& email, const QString& password) {
    DemoHttp http(backend);
    const auto [status, body] = http.post(u"/auth/login"_s, {{u"email"_s, email}, {u"password"_s, password}});
    EXPECT_EQ(status, 200);
    return QJsonDocument::fromJson(body).object().value("access_token"_L1).toString();
}

// Margaux's booking on the Halles' tables 4 and 5.
QJsonObject booking(const QJsonValue& tables) {
    // The date is counted from today, so the booking stays in the future whenever the test runs.
    return {{u"date_reservation"_s, QDate::currentDate().addDays(3).toString(Qt::ISODate)},
            {u"heure_reservation"_s, u"20:00"_s},
            {u"nombre_personnes"_s, 6},
            {u"nom_client"_s, u"Lambert"_s},
            {u"table_ids"_s, tables}};
}

QByteArray compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// A multipart body of the fields given, whole.
QByteArray multipart(const QList<std::pair<QByteArray, QByteArray>>& fields, bool closed = true) {
    // The "limite" written here must match the boundary in the cases' content types. With closed =
    // false the final "--limite--" is left out, which is how a body cut short is made.
    QByteArray body;
    for (const auto& [name, value] : fields) {
        body += "--limite\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    }
    return closed ? body + "--limite--\r\n" : body;
}

// The cases fall into two groups: bodies that cannot be read whole, refused for their form, and
// bodies that can, refused because the Halles' tables are found in them.
TEST(DemoRowCheckBypass, ABodyTheCheckCannotReadWholeIsRefusedNeverPassed) {
    DemoBackend backend(DemoOptions{});
    const QString margaux = tokenOf(backend, u"margaux@table-margaux.fr"_s, u"Margaux2026!"_s);
    const QJsonArray halles{u"table-halles-4"_s, u"table-halles-5"_s};
    QJsonArray manyTexts;
    for (int i = 0; i < 600; ++i) {
        manyTexts.append(u"note-%1"_s.arg(i));
    }
    QJsonObject padded = booking(halles);
    // QJsonObject writes its keys in sorted order, so "a_notes" comes out ahead of "table_ids":
    // the check has to get through 600 texts before it meets the ids.
    padded.insert(u"a_notes"_s, manyTexts);
    QJsonArray tooMany;
    // Well past what the check agrees to read, unlike the 600 above: here the expected answer is
    // 413, a body too large, and not a refusal over the tables.
    for (int i = 0; i < 25'000; ++i) {
        tooMany.append(u"n%1"_s.arg(i));
    }
    QJsonObject flood = booking(halles);
    flood.insert(u"a_notes"_s, tooMany);
    QJsonValue deep = halles;
    // Each turn wraps the value in one more array, so the two ids end up inside 41 nested arrays,
    // the original one included.
    for (int i = 0; i < 40; ++i) {
        deep = QJsonArray{deep};
    }
    struct Case {
        const char* what;
        QByteArray type;
        QByteArray body;
        // The status tells why a body was refused: 415 for a form that does not fit its label, 413
        // for too many texts, 422 for too much depth, and 403 or 404 once the tables were read and
        // found to be another restaurant's.
        std::vector<int> refused;  // the statuses that refuse it
    };
    const std::vector<Case> cases{
        {"JSON labelled multipart", "multipart/form-data; boundary=limite", compact(booking(halles)), {415}},
        {"JSON labelled multipart without a boundary",
         "multipart/form-data",
         compact(booking(halles)),
         {415}},
        {"a multipart cut short",
         "multipart/form-data; boundary=limite",
         multipart({{"table_ids", "table-halles-4"}}, false),
         {415}},
        {"a multipart field naming the Halles' table",
         "multipart/form-data; boundary=limite",
         multipart({{"nom_client", "Lambert"}, {"table", "table-halles-4"}}),
         {403, 404}},
        {"600 texts before the ids", "application/json", compact(padded), {403, 404}},
        {"more texts than the check reads", "application/json", compact(flood), {413}},
        {"ids deeper than the check reads", "application/json", compact(booking(deep)), {422}},
    };
    // Counted before the first case and compared after the last, so a call that answers with a
    // refusal but still writes its booking fails the test.
    const qsizetype before = backend.store().rows(u"reservations"_s).size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int status = sendTyped(backend, margaux, u"/reservations"_s, c.type, c.body);
        EXPECT_NE(std::find(c.refused.begin(), c.refused.end(), status), c.refused.end()) << status;
    }
    EXPECT_EQ(backend.store().rows(u"reservations"_s).size(), before);
}

}  // namespace row_check_bypass_test
