/*
 * Checks how server requests for the service inbox become uniform items, and how such an item is
 * written to JSON and read back. The normalizer is lenient: it takes numbers sent as text, lists
 * sent as JSON text and two spellings of some ids, and returns nothing when the event or the id
 * does not fit. The record reader is strict and throws on a wrong type. The current time is passed
 * in, so the fallback dates are fixed.
 */
#include <gtest/gtest.h>

#include "core/ws/inbox/service_inbox_normalizer.h"
#include "support/qt_printers.h"

#include <QByteArray>

using namespace tavik;

namespace {

// Stands in for the clock. It shows up in results only as the sort date of items without a
// readable creation date.
const QDateTime kNow = QDateTime(QDate(2025, 1, 6), QTime(9, 0), Qt::UTC);

// The check is not fatal, so a refused request is reported with its JSON and an empty item is
// returned, which avoids reading an empty optional.
WsServiceInboxItem normalized(const char* json) {
    const std::optional<WsServiceInboxItem> item = normalizeServiceInboxRequest(Json::parse(json), kNow);
    EXPECT_TRUE(item) << json;
    return item.value_or(WsServiceInboxItem{});
}

}  // namespace

TEST(ServiceInboxNormalizer, OpeningRequest) {
    const WsServiceInboxItem item = normalized(R"({"event":"commande_open_request_created",
        "commande_open_request_id":"o1","id_commande":"c1","id_table":"t1","numero_table":12.7,
        "numero_ticket":"33","table_label":"  ","table_ids":"[\"t1\",\"t2\"]",
        "created_at":"2025-01-06T08:00:00.123456Z","commande_id":"ignored","table_id":"ignored"})");
    EXPECT_EQ(item.kind, QStringLiteral("COMMANDE_OPEN_REQUEST"));
    EXPECT_EQ(item.id, QStringLiteral("o1"));
    EXPECT_EQ(item.event, QStringLiteral("commande_open_request_created"));
    // No status was sent, so the default for this kind of request applies.
    EXPECT_EQ(item.status, QStringLiteral("PENDING"));
    // A UTC date text is kept as sent, down to its microseconds.
    EXPECT_EQ(item.createdAt, QStringLiteral("2025-01-06T08:00:00.123456Z"));
    EXPECT_EQ(item.sortDate, item.createdAt);
    EXPECT_FALSE(item.updatedAt);
    // "id_commande" and "id_table" win over "commande_id" and "table_id" when both are present.
    EXPECT_EQ(item.commandeId, QStringLiteral("c1"));
    EXPECT_EQ(item.tableId, QStringLiteral("t1"));
    // The fraction is dropped for the number field, while the subtitle below still shows 12.7.
    EXPECT_EQ(item.numeroTable, 12);
    EXPECT_EQ(item.numeroTicket, 33);
    // A label made of spaces counts as missing.
    EXPECT_FALSE(item.tableLabel);
    // The list arrived as a JSON text and is decoded into its two ids.
    EXPECT_EQ(item.tableIds, QStringList({"t1", "t2"}));
    EXPECT_EQ(item.channel, QStringLiteral("SERVICE"));
    EXPECT_EQ(item.title, QStringLiteral("Ouverture de commande"));
    EXPECT_EQ(item.subtitle, QStringLiteral("Table 12.7"));  // the number as sent
    EXPECT_EQ(item.badge, QStringLiteral("A ouvrir"));
    EXPECT_EQ(item.commandeOpenRequestId, QStringLiteral("o1"));
    EXPECT_FALSE(item.handledByUserId || item.refusalReason || item.cancelRequestId || item.serviceRequestId);

    EXPECT_EQ(normalized(R"({"event":"commande_open_request_created","commande_open_request_id":"o",
                             "numero_table":"12"})")
                  .subtitle,
              QStringLiteral("Table 12"));
    const WsServiceInboxItem bare =
        normalized(R"({"event":"commande_open_request_created","commande_open_request_id":7,"status":""})");
    // A numeric id is accepted and turned into text.
    EXPECT_EQ(bare.id, QStringLiteral("7"));
    EXPECT_EQ(bare.status, QString());  // present, even empty
    // Without a table number the subtitle shows a dash instead of being empty.
    EXPECT_EQ(bare.subtitle, QStringLiteral("Table -"));
    EXPECT_TRUE(bare.tableIds.isEmpty());
}

TEST(ServiceInboxNormalizer, CancelRequestSubtitles) {
    struct Row {
        const char* extra;
        const char* subtitle;
    };
    // "Demande client" needs the type to be exactly CLIENT, and then it wins over the name. Lower
    // case or a leading space does not match, so the name is used if there is one, otherwise the
    // table alone. Unlike opening requests, 12.7 is shown here as 12.
    const Row rows[] = {
        {R"("requested_by_type":"CLIENT","requested_by_user_name":"Léa","numero_table":12.7)",
         "Demande client · Table 12"},
        {R"("requested_by_type":"client","requested_by_user_name":"Léa","numero_table":"4")",
         "Léa · Table 4"},
        {R"("requested_by_type":"STAFF")", "Table -"},
        {R"("requested_by_type":" CLIENT","numero_table":3)", "Table 3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.extra);
        // The fixed part ends with a comma, so `extra` must hold at least one key. The named
        // variable keeps the bytes alive while constData() is in use.
        const QByteArray json =
            QByteArray(R"({"event":"cancel_request_created_for_service","cancel_request_id":"x",)") +
            row.extra + "}";
        EXPECT_EQ(normalized(json.constData()).subtitle, QString::fromUtf8(row.subtitle));
    }

    const WsServiceInboxItem item = normalized(R"({"event":"cancel_request_created_for_service",
        "cancel_request_id":"k1","commande_id":"c1","table_id":"t1","target_channel":"CUISINE",
        "produit_nom":"Burger","requested_by_user_id":"u","reason":"","requires_service_validation":"yes"})");
    EXPECT_EQ(item.kind, QStringLiteral("CANCEL_REQUEST"));
    EXPECT_EQ(item.status, QStringLiteral("PENDING_SERVICE"));
    EXPECT_EQ(item.title, QStringLiteral("Demande d’annulation"));
    // The badge repeats the target channel, so staff see where the cancelled item belongs.
    EXPECT_EQ(item.badge, QStringLiteral("CUISINE"));
    EXPECT_EQ(item.targetChannel, QStringLiteral("CUISINE"));
    EXPECT_EQ(item.cancelRequestId, QStringLiteral("k1"));
    // The unit id falls back to empty text, whereas an empty "reason" further down becomes unset.
    EXPECT_EQ(item.contenirId, QString());  // empty text, not null
    EXPECT_EQ(item.commandeId, QStringLiteral("c1"));
    EXPECT_EQ(item.tableId, QStringLiteral("t1"));
    EXPECT_EQ(item.produitNom, QStringLiteral("Burger"));
    EXPECT_EQ(item.requestedByUserId, QStringLiteral("u"));
    EXPECT_FALSE(item.reason);
    EXPECT_FALSE(item.requestedByType);
    // The flag is read loosely: the text "yes" and the number 1 both count as true, and a missing
    // key counts as false.
    EXPECT_EQ(item.requiresServiceValidation, true);
    EXPECT_FALSE(item.reviewedAt || item.forwardedAt || item.commandeOpenRequestId);
    EXPECT_EQ(normalized(R"({"event":"cancel_request_created_for_service","cancel_request_id":"k",
                             "requires_service_validation":1})")
                  .requiresServiceValidation,
              true);
    EXPECT_EQ(normalized(R"({"event":"cancel_request_created_for_service","cancel_request_id":"k"})")
                  .requiresServiceValidation,
              false);
}

TEST(ServiceInboxNormalizer, ServiceRequest) {
    const WsServiceInboxItem plain =
        normalized(R"({"event":"service_request_created","service_request_id":"s1",
        "id_table":"t1","commande_id":"c1","numero_table":12.7,"id_client":"cl"})");
    EXPECT_EQ(plain.kind, QStringLiteral("SERVICE_REQUEST"));
    EXPECT_EQ(plain.title, QStringLiteral("Demande de service"));
    // The title above is a default. The label field itself stays unset, so the two cases can still
    // be told apart.
    EXPECT_FALSE(plain.displayLabel);
    EXPECT_EQ(plain.badge, QString());
    EXPECT_FALSE(plain.requestType);
    EXPECT_EQ(plain.subtitle, QStringLiteral("Table 12"));
    EXPECT_EQ(plain.tableId, QStringLiteral("t1"));
    EXPECT_EQ(plain.idClient, QStringLiteral("cl"));
    EXPECT_EQ(plain.serviceRequestId, QStringLiteral("s1"));

    const WsServiceInboxItem labelled =
        normalized(R"({"event":"service_request_created","service_request_id":"s2",
        "display_label":"L'addition","request_type":"BILL","custom_reason":"vite"})");
    // A label sent by the server replaces the default title, and the request type becomes the
    // badge.
    EXPECT_EQ(labelled.title, QStringLiteral("L'addition"));
    EXPECT_EQ(labelled.badge, QStringLiteral("BILL"));
    EXPECT_EQ(labelled.customReason, QStringLiteral("vite"));
}

TEST(ServiceInboxNormalizer, DatesAndMissingIds) {
    struct Row {
        const char* createdAt;
        std::optional<QString> created;
    };
    // The number 0 is a real date, the epoch, and not a missing one. An offset is converted to
    // UTC: 10:00 at +01:00 becomes 09:00Z. Unreadable text and null leave the date unset.
    const Row rows[] = {
        {"0", "1970-01-01T00:00:00.000Z"},
        {R"("2025-01-06T10:00:00+01:00")", "2025-01-06T09:00:00.000Z"},
        {R"("pas une date")", std::nullopt},
        {"null", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.createdAt);
        const QByteArray json =
            QByteArray(R"({"event":"service_request_created","service_request_id":"s","created_at":)") +
            row.createdAt + "}";
        const WsServiceInboxItem item = normalized(json.constData());
        EXPECT_EQ(item.createdAt, row.created);
        // Items without a creation date are still sortable, because they take the time passed in,
        // 09:00. The row with an offset gives the same instant, so for that row the check on
        // `createdAt` is the telling one.
        EXPECT_EQ(item.sortDate, row.created.value_or(QStringLiteral("2025-01-06T09:00:00.000Z")));
    }
    for (const char* json : {R"({"event":"service_request_created","service_request_id":""})",
                             R"({"event":"service_request_created","service_request_id":null})",
                             R"({"event":"cancel_request_created_for_service"})",
                             R"({"event":"service_request_handled","service_request_id":"s"})",
                             R"({"event":"autre","service_request_id":"s"})"}) {
        // An empty, null or missing id gives no item, and neither does an event that is not one of
        // the three creation events, even with a valid id.
        EXPECT_FALSE(normalizeServiceInboxRequest(Json::parse(json), kNow)) << json;
    }
}

TEST(ServiceInboxItemRecord, ReadsStrictlyAndWritesEveryKey) {
    const WsServiceInboxItem item = normalized(R"({"event":"cancel_request_created_for_service",
        "cancel_request_id":"k1","numero_table":4,"table_ids":["t4"],"created_at":"2025-01-06T08:00:00Z"})");
    const Json json = item.toJson();
    // Unset fields are written as null rather than left out, so the key count is the same for each
    // item. A field added to the record changes this number.
    EXPECT_EQ(json.size(), 45);
    EXPECT_TRUE(json["updated_at"].isNull());
    // Reading back the written form must give an equal item, including the fields that were null.
    EXPECT_EQ(WsServiceInboxItem::fromJson(json), item);

    EXPECT_EQ(WsServiceInboxItem::fromJson(Json::parse(R"({"numero_table":12.9,"numero_ticket":-3.5})"))
                  .numeroTable,
              12);
    // The fraction is cut toward zero: -3.5 gives -3, where rounding down would give -4.
    EXPECT_EQ(WsServiceInboxItem::fromJson(Json::parse(R"({"numero_ticket":-3.5})")).numeroTicket, -3);
    // Values the normalizer would accept, such as a number as text or a flag as text, are refused
    // here. One wrong element in a list is enough, and so is a document that is not an object.
    for (const char* bad : {R"({"kind":3})", R"({"numero_table":"12"})", R"({"table_ids":"t1"})",
                            R"({"table_ids":["t1",2]})", R"({"requires_service_validation":"true"})", "[]"}) {
        EXPECT_THROW(WsServiceInboxItem::fromJson(Json::parse(bad)), JsonReadError) << bad;
    }
}
