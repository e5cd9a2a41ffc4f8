// A sale the till took without network is replayed once it is back: one whose capture the books
// can no longer take (ahead of the clock, before the till's last Z, in a closed fiscal year) or
// whose tip is no amount is refused with its reason, which the till shows on the sale it keeps,
// and nothing of it is recorded. A sale sent again under its key gets its first answer back; the
// same key with another sale is refused.

#include <gtest/gtest.h>

#include "backend/demo_backend.h"
#include "e2e/demo_http.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <vector>

using namespace Qt::StringLiterals;
using tavik::demo::DemoBackend;
using tavik::demo::DemoOptions;
using tavik::e2e::DemoHttp;

namespace offline_replay_checks_test {

QJsonObject objectOf(const QByteArray& body) {
    return QJsonDocument::fromJson(body).object();
}

QJsonObject offlineSale(const QString& key, const QDateTime& capturedAt, const QJsonValue& tip) {
    return {{u"idempotency_key"_s, key},
            {u"kind"_s, u"NEW_SALE"_s},
            {u"id_resto"_s, u"resto-bistrot-halles"_s},
            {u"type_paiement"_s, u"ESPECES"_s},
            {u"captured_at"_s, capturedAt.toUTC().toString(Qt::ISODateWithMs)},
            {u"pourboire_montant"_s, tip},
            {u"id_device"_s, u"device-caisse-comptoir"_s},
            {u"id_table"_s, u"comptoir-halles-bar"_s},
            {u"items"_s, QJsonArray{QJsonObject{
                             {u"kind"_s, u"simple"_s}, {u"id_produit"_s, u"prod-kir"_s}, {u"qty"_s, 1}}}}};
}

// The counter's till, its operator signed in.
void signInAtTheCounter(DemoHttp& till) {
    {
        const auto [status, device] =
            till.post(u"/auth/device/login"_s,
                      {{u"code"_s, u"CAISSE-HALLES"_s}, {u"device_secret"_s, u"comptoir-halles-2026"_s}});
        ASSERT_EQ(status, 200);
        till.setToken(objectOf(device).value("access_token"_L1).toString());
        const auto [pinStatus, session] =
            till.post(u"/auth/device/pin-login"_s, {{u"pin_code"_s, u"432100"_s}});
        ASSERT_EQ(pinStatus, 200);
        till.setToken(objectOf(session).value("access_token"_L1).toString());
    }
}

TEST(DemoOfflineReplayChecks, ACaptureTheBooksCannotTakeOrANegativeTipIsRefusedWithItsReason) {
    DemoBackend backend(DemoOptions{});
    DemoHttp till(backend);
    signInAtTheCounter(till);
    const QDateTime now = backend.now();
    // The till's last Z closed yesterday evening: the seed's day before today.
    struct Case {
        const char* what;
        QDateTime capturedAt;
        QJsonValue tip;
        int status;
        const char* code;
    };
    const std::vector<Case> cases{
        {"in 2031", QDateTime(QDate(2031, 3, 1), QTime(12, 0), Qt::UTC), 0.0, 422,
         "OFFLINE_CAPTURE_IN_FUTURE"},
        {"an hour ahead", now.addSecs(3600), 0.0, 422, "OFFLINE_CAPTURE_IN_FUTURE"},
        {"ten months back", now.addMonths(-10), 0.0, 422, nullptr},
        {"three years back", now.addYears(-3), 0.0, 422, "OFFLINE_CAPTURE_CLOSED_PERIOD"},
        {"before the till's last Z", now.addDays(-2), 0.0, 422, "OFFLINE_CAPTURE_BEFORE_Z"},
        {"a negative tip", now.addSecs(-60), -2.0, 422, "OFFLINE_TIP_INVALID"},
        {"a tip of a fraction of a cent", now.addSecs(-60), 0.001, 422, "OFFLINE_TIP_INVALID"},
        {"a minute ago with a tip", now.addSecs(-60), 1.5, 201, nullptr},
        {"the till's clock a minute ahead", now.addSecs(60), 0.0, 201, nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qsizetype payments = backend.store().rows(u"paiements"_s).size();
        const auto [status, body] = till.post(u"/pos/offline-encaissement"_s,
                                              offlineSale(u"hors-ligne-%1"_s.arg(++n), c.capturedAt, c.tip));
        EXPECT_EQ(status, c.status) << body.toStdString();
        if (c.status == 422) {
            EXPECT_EQ(backend.store().rows(u"paiements"_s).size(), payments) << "nothing recorded";
            // The reason, in words, for the person who looks at the sale the till kept.
            EXPECT_FALSE(objectOf(body).value("detail"_L1).toString().isEmpty()) << body.toStdString();
            if (c.code) {
                EXPECT_EQ(objectOf(body).value("code"_L1).toString(), QString::fromLatin1(c.code));
            }
        } else {
            EXPECT_EQ(backend.store().rows(u"paiements"_s).size(), payments + 1);
        }
    }
}

TEST(DemoOfflineReplayChecks, TheSameKeyWithAnotherSaleIsRefusedAndWithTheSameSaleAnswersAsFirst) {
    DemoBackend backend(DemoOptions{});
    DemoHttp till(backend);
    signInAtTheCounter(till);
    const QDateTime capturedAt = backend.now().addSecs(-120);
    const QJsonObject first = offlineSale(u"hors-ligne-rejoue"_s, capturedAt, 1.0);
    const auto [status, answer] = till.post(u"/pos/offline-encaissement"_s, first);
    ASSERT_EQ(status, 201) << answer.toStdString();
    const qsizetype payments = backend.store().rows(u"paiements"_s).size();
    const auto again = till.post(u"/pos/offline-encaissement"_s, first);
    EXPECT_EQ(again.first, 200);
    EXPECT_EQ(objectOf(again.second), objectOf(answer)) << "the first answer, nothing recorded twice";
    struct Case {
        const char* what;
        QJsonObject sale;
    };
    QJsonObject otherItem = first;
    otherItem.insert(
        u"items"_s,
        QJsonArray{QJsonObject{{u"kind"_s, u"simple"_s}, {u"id_produit"_s, u"prod-kir"_s}, {u"qty"_s, 2}}});
    QJsonObject otherMeans = first;
    otherMeans.insert(u"type_paiement"_s, u"CARTE_BANCAIRE"_s);
    const std::vector<Case> cases{
        {"another tip", offlineSale(u"hors-ligne-rejoue"_s, capturedAt, 5.0)},
        {"another capture", offlineSale(u"hors-ligne-rejoue"_s, capturedAt.addSecs(-60), 1.0)},
        {"another quantity", otherItem},
        {"another means of payment", otherMeans},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [reusedStatus, body] = till.post(u"/pos/offline-encaissement"_s, c.sale);
        EXPECT_EQ(reusedStatus, 409) << body.toStdString();
        EXPECT_EQ(objectOf(body).value("code"_L1).toString(), u"IDEMPOTENCY_KEY_REUSED"_s);
        EXPECT_EQ(backend.store().rows(u"paiements"_s).size(), payments) << "nothing recorded";
    }
}

}  // namespace offline_replay_checks_test
