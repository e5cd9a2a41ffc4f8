/*
 * Runs the record types through two tables: samples that must come back as the same JSON text, and
 * broken samples that must fail at a stated path. Family hides the concrete type behind two
 * functions, so one loop can serve all the records. The first test walks samplesTable() and checks
 * both the written text and equality after a second read; the next walks failuresTable() and
 * compares the path held by the JsonReadError. A last test gives readers a top-level value of the
 * wrong kind. Covering a new record mostly means adding rows.
 */
#include <gtest/gtest.h>

#include "core/models/auth_records.h"
#include "core/models/bill_overview.h"
#include "core/models/component.h"
#include "core/models/media_upload.h"
#include "core/models/parametres_fiscaux.h"
#include "core/models/payment_responses.h"
#include "core/models/pre_ticket.h"
#include "core/models/resto_model.h"
#include "core/models/resto_table.h"
#include "core/models/session_caisse.h"
#include "core/models/shared_cart.h"
#include "core/models/terminal_records.h"
#include "core/utils/json_reader.h"
#include "record_samples.h"

#include <functional>

using namespace tavik;
namespace s = tavik::samples;

namespace {

// Glues fragments and samples into one document, with no separators added and no check of the
// result. The parts are views that own nothing: a temporary such as the result of replaced() lives
// until the end of the full expression, which is long enough because the bytes are copied here.
QByteArray join(std::initializer_list<QByteArrayView> parts) {
    QByteArray out;
    for (QByteArrayView p : parts) {
        out += p;
    }
    return out;
}

// A record family seen through its JSON: read then write, and read what was written.
struct Family {
    const char* name;
    // Gives back JSON and not the record, since the type is no longer known to the caller.
    std::function<Json(JsonView)> readWrite;
    // The comparison needs the concrete type, so it happens inside the function and only its
    // result comes out.
    std::function<bool(JsonView)> rereadsEqual;
};

// Builds the two functions for one record type, which must offer a static fromJson(), a toJson()
// and an equality operator. The lambdas capture nothing, so a Family can be copied freely into
// table rows. The name is a bare pointer and is meant to be a string literal.
template <typename T>
Family family(const char* name) {
    return {name, [](JsonView v) { return T::fromJson(v).toJson(); },
            [](JsonView v) {
                const T first = T::fromJson(v);
                // Goes through bytes and a new parse, so a value that changes when it is turned
                // into text, such as a date or a decimal, makes the two records unequal.
                return T::fromJson(Json::parse(first.toJson().toBytes())) == first;
            }};
}

// The JSON has to be in the form the record itself writes: all its keys, in its order, with nulls
// spelled out and decimals such as 0.0 kept. A sample relying on a default for a missing key
// belongs in record_edge_cases_test.cpp, because the written text would gain that key.
struct Sample {
    Family family;
    QByteArray json;
};

const QList<Sample>& samplesTable() {
    // Built once, on the first call, then shared read-only. Free-form parts are included
    // deliberately in the rows: the agent payload mixes an object, an integer, a decimal and a
    // null, and all of it has to come back unchanged.
    static const QList<Sample> all = {
        {family<UserModel>("UserModel"), s::kUser},
        {family<DeviceModel>("DeviceModel"), s::kDevice},
        {family<DeviceOperatorSession>("DeviceOperatorSession"), s::kOperatorSession},
        {family<CurrentDeviceOperator>("CurrentDeviceOperator"),
         join({R"({"has_active_operator":true,"user":)", s::kUser, R"(,"session":)", s::kOperatorSession,
               "}"})},
        {family<PinLoginResponse>("PinLoginResponse"),
         join({R"({"access_token":"a","token_type":"bearer","user":)", s::kUser, R"(,"session":)",
               s::kOperatorSession, "}"})},
        {family<TokenPair>("TokenPair"), R"({"access_token":"a","refresh_token":"r"})"},
        {family<DeviceTokenResponse>("DeviceTokenResponse"),
         join({R"({"access_token":"a","token_type":"bearer","device":)", s::kDevice, "}"})},
        {family<RestoModel>("RestoModel"), s::kResto},
        {family<ParametresFiscaux>("ParametresFiscaux"), s::kParametresFiscaux},
        {family<MouvementCaisse>("MouvementCaisse"), s::kMouvement},
        {family<SessionCaisse>("SessionCaisse"), s::kSession},
        {family<CloseSessionCaisseResponse>("CloseSessionCaisseResponse"),
         join({R"({"session":)", s::kSession, R"(,"ticket_z":{"id":"z1"},"ticket_z_error":null})"})},
        {family<SessionCaisseListResponse>("SessionCaisseListResponse"),
         join({R"({"items":[)", s::kSession, R"(],"total_count":12,"offset":0,"limit":50})"})},
        {family<CashPendingPayment>("CashPendingPayment"), s::kCashPending},
        {family<PaymentSessionResp>("PaymentSessionResp"),
         R"({"id":"ps1","id_commande":"c1","id_table":""})"},
        {family<CreatePaiementResp>("CreatePaiementResp"), R"({"id_paiement":"pay1"})"},
        {family<PosPrintTicketResp>("PosPrintTicketResp"),
         R"({"status":"OK","request_id":"rq","agent_payload":{"printer":{"ip":"1.2.3.4"},"ticket":[1,2.5,null]}})"},
        {family<PosOpenDrawerResp>("PosOpenDrawerResp"),
         R"({"status":"OK","device_id":"d1","reason":"APPORT","request_id":"rq","agent_payload":null})"},
        {family<BillOverviewResp>("BillOverviewResp"), s::kBillOverview},
        {family<PreTicket>("PreTicket"), s::kPreTicket},
        {family<TerminalSettingsResp>("TerminalSettingsResp"),
         R"({"tap_to_pay_enabled":true,"onboarding_completed":true,"location_created":false,"stripe_test_mode":true})"},
        {family<TerminalPaymentIntentResp>("TerminalPaymentIntentResp"),
         R"({"payment_session_id":"ps1","payment_intent_id":"pi_1","client_secret":"pi_1_secret","amount":1250,)"
         R"("currency":"eur"})"},
        {family<RestoTable>("RestoTable"), s::kRestoTable},
        {family<Items>("Items"), s::kCartItem},
        {family<SharedCartResp>("SharedCartResp"),
         join({R"({"total":"21.00","sections":[{"client_id":"c1","client_nom":"Léa","items":[)", s::kCartItem,
               R"(],"total_by_client":"21.00","is_employee":true}],"deposit_credit_remaining":0.0})"})},
        {family<Component>("Component"),
         R"({"section":"Sauces","ingredients":[{"ingredient":"Mayo","quantite":1},{"ingredient":null,"quantite":null}]})"},
        {family<MediaUpload>("MediaUpload"),
         R"({"url":"https://m/x.png","path":"x.png","filename":"x.png","size":2048})"},
    };
    return all;
}

// A sample with one change, and the path the read must fail at.
struct Failure {
    Family family;
    // Still well-formed JSON: the fault has to be met while reading the record, not while parsing
    // the text.
    QByteArray json;
    // Keys are joined by dots and list positions, counted from 0, stand in brackets, as in
    // sections[0].items[0].sections[0].min_choix. The path starts at the record being read and
    // uses JSON keys, so the field amountCents is reported as "amount".
    const char* path;
};

// Changes the first occurrence only. That matters for keys found several times in a sample, since
// the expected path names one precise element. An empty replacement removes the text, and then the
// comma has to be part of it.
QByteArray replaced(const char* sample, const char* from, const char* to) {
    QByteArray out(sample);
    const qsizetype at = out.indexOf(from);
    // The rows are built while a test is running, so a pattern that is no longer in its sample is
    // reported as a failure of that test, with the pattern shown.
    EXPECT_GE(at, 0) << from;
    return out.replace(at, qsizetype(qstrlen(from)), to);
}

// Covers missing keys, nulls, wrong types, unknown codes and unreadable dates. Some codes are
// strict: "USB" as a connection mode fails, whereas an unknown role is accepted. Integers differ
// too: 10.5 is refused for a depreciation period, while service_tps_estimation cuts its fraction
// off.
const QList<Failure>& failuresTable() {
    // Some edits are shaped to keep the JSON valid. Turning "drawer":{ into "drawer":[],"x":{
    // moves the old content under another key, so only the list is at fault. In
    // "components":[{},"x"] the empty object is accepted and the error falls on index 1, while
    // "choix":[7,{ puts the bad element at index 0.
    static const QList<Failure> all = {
        {family<UserModel>("UserModel"), replaced(s::kUser, R"("role":"RESP_SALLE",)", ""), "role"},
        {family<UserModel>("UserModel"), replaced(s::kUser, R"("RESP_SALLE")", "null"), "role"},
        {family<UserModel>("UserModel"), replaced(s::kUser, R"("is_active":true)", R"("is_active":1)"),
         "is_active"},
        {family<UserModel>("UserModel"), replaced(s::kUser, R"("phone":null)", R"("phone":33)"), "phone"},
        {family<UserModel>("UserModel"), replaced(s::kUser, R"(["SERVICE","BAR"])", R"(["SERVICE",2])"),
         "allowed_channels[1]"},
        {family<UserModel>("UserModel"), replaced(s::kUser, "2024-01-02T03:04:05.006Z", "janvier"),
         "created_at"},
        {family<DeviceModel>("DeviceModel"), replaced(s::kDevice, R"("NETWORK")", R"("USB")"),
         "printer_config.connection_mode"},
        {family<DeviceModel>("DeviceModel"), replaced(s::kDevice, R"("drawer":{)", R"("drawer":[],"x":{)"),
         "printer_config.drawer"},
        {family<DeviceModel>("DeviceModel"), replaced(s::kDevice, R"("requires_user_pin":true,)", ""),
         "requires_user_pin"},
        {family<DeviceOperatorSession>("DeviceOperatorSession"),
         replaced(s::kOperatorSession, R"("expires_at":"2024-05-01T09:10:00.000Z",)", ""), "expires_at"},
        {family<PinLoginResponse>("PinLoginResponse"),
         join({R"({"access_token":"a","token_type":"bearer","user":)",
               replaced(s::kUser, R"("last_name":"Martin",)", ""), R"(,"session":)", s::kOperatorSession,
               "}"}),
         "user.last_name"},
        {family<DeviceTokenResponse>("DeviceTokenResponse"), R"({"access_token":"a","token_type":"bearer"})",
         "device"},
        {family<TokenPair>("TokenPair"), R"({"access_token":"a","refresh_token":null})", "refresh_token"},
        {family<RestoModel>("RestoModel"), replaced(s::kResto, R"("is_open":true)", R"("is_open":"true")"),
         "is_open"},
        {family<ParametresFiscaux>("ParametresFiscaux"),
         replaced(s::kParametresFiscaux, "REEL_NORMAL_MENSUEL", "REEL_AUTRE"), "regime_tva"},
        {family<ParametresFiscaux>("ParametresFiscaux"),
         replaced(s::kParametresFiscaux,
                  R"("duree_amortissement_par_categorie":{"informatique":3,"mobilier":10},)", ""),
         "duree_amortissement_par_categorie"},
        {family<ParametresFiscaux>("ParametresFiscaux"),
         replaced(s::kParametresFiscaux, R"("mobilier":10)", R"("mobilier":10.5)"),
         "duree_amortissement_par_categorie.mobilier"},
        {family<ParametresFiscaux>("ParametresFiscaux"),
         replaced(s::kParametresFiscaux, R"("taux_tva_par_defaut":5.5)", R"("taux_tva_par_defaut":"5.5")"),
         "taux_tva_par_defaut"},
        {family<SessionCaisse>("SessionCaisse"),
         replaced(s::kSession, R"("montant":20.5)", R"("montant":"20.5")"), "mouvements[0].montant"},
        {family<SessionCaisse>("SessionCaisse"),
         replaced(s::kSession, R"("ecart_fermeture":-0.5)", R"("ecart_fermeture":"-0.5")"),
         "ecart_fermeture"},
        {family<SessionCaisseListResponse>("SessionCaisseListResponse"),
         R"({"total_count":0,"offset":0,"limit":50})", "items"},
        {family<CloseSessionCaisseResponse>("CloseSessionCaisseResponse"),
         R"({"session":[],"ticket_z":null})", "session"},
        {family<CashPendingPayment>("CashPendingPayment"),
         replaced(s::kCashPending, R"(,"id_resto":"r1")", ""), "id_resto"},
        {family<CreatePaiementResp>("CreatePaiementResp"), R"({"id_paiement":12})", "id_paiement"},
        {family<PaymentSessionResp>("PaymentSessionResp"), R"({"id":7})", "id"},
        {family<PosPrintTicketResp>("PosPrintTicketResp"), R"({"agent_payload":"print"})", "agent_payload"},
        {family<BillOverviewResp>("BillOverviewResp"),
         replaced(s::kBillOverview, R"("components":[])", R"("components":[{},"x"])"),
         "sections_to_pay[0].items[0].components[1]"},
        {family<BillOverviewResp>("BillOverviewResp"), R"({"total_to_pay":10})", "total_to_pay"},
        {family<PreTicket>("PreTicket"), replaced(s::kPreTicket, R"("resto_siret":"123",)", ""),
         "resto_siret"},
        {family<PreTicket>("PreTicket"),
         replaced(s::kPreTicket, R"("net_to_pay":4.0)", R"("net_to_pay":"4")"), "net_to_pay"},
        {family<TerminalSettingsResp>("TerminalSettingsResp"),
         R"({"tap_to_pay_enabled":true,"onboarding_completed":true,"location_created":false})",
         "stripe_test_mode"},
        {family<TerminalPaymentIntentResp>("TerminalPaymentIntentResp"),
         R"({"payment_session_id":"ps1","payment_intent_id":"pi_1","client_secret":"s","amount":"12","currency":"eur"})",
         "amount"},
        {family<RestoTable>("RestoTable"), replaced(s::kRestoTable, R"("PAY_BEFORE_ORDER")", "null"),
         "payment_mode"},
        {family<RestoTable>("RestoTable"),
         replaced(s::kRestoTable, R"("happyHour":true)", R"("happy_hour":true)"), "happyHour"},
        {family<RestoTable>("RestoTable"),
         replaced(s::kRestoTable, "2024-01-02T00:00:00.000Z", "2024-01-02 0h"), "updated_at"},
        {family<SharedCartResp>("SharedCartResp"), R"({"total":21})", "total"},
        {family<SharedCartResp>("SharedCartResp"),
         join({R"({"sections":[{"items":[)", replaced(s::kCartItem, R"("min_choix":1)", R"("min_choix":"1")"),
               "]}]}"}),
         "sections[0].items[0].sections[0].min_choix"},
        {family<Items>("Items"), replaced(s::kCartItem, R"("choix":[{)", R"("choix":[7,{)"),
         "sections[0].choix[0]"},
        {family<Items>("Items"), replaced(s::kCartItem, R"("total_extra":2.0)", R"("total_extra":"2")"),
         "sections[0].choix[0].extras.total_extra"},
        {family<Component>("Component"), R"({"ingredients":{}})", "ingredients"},
        {family<MediaUpload>("MediaUpload"), R"({"url":"u","path":"p","filename":"f"})", "size"},
    };
    return all;
}

}  // namespace

TEST(RecordJson, ReadingThenWritingGivesTheSameText) {
    for (const Sample& sample : samplesTable()) {
        // The loop covers many records in one test, so the trace adds the record's name to each
        // failure message.
        SCOPED_TRACE(sample.family.name);
        const Json doc = Json::parse(sample.json);
        try {
            // Both sides are written by the same serialiser, so spacing in the sample does not
            // count, but a key that is lost, added or moved does.
            EXPECT_EQ(sample.family.readWrite(doc).toBytes(), doc.toBytes());
            EXPECT_TRUE(sample.family.rereadsEqual(doc));
        } catch (const JsonError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST(RecordJson, BrokenKeysFailTheWholeReadAtTheirPath) {
    for (const Failure& f : failuresTable()) {
        // Several rows share a record name, so the first 120 bytes of the JSON are added to help
        // tell them apart.
        SCOPED_TRACE(std::string(f.family.name) + " " + f.json.left(120).toStdString());
        try {
            const Json written = f.family.readWrite(Json::parse(f.json));
            // Reached only when nothing was thrown, which means the broken sample was accepted.
            // The first 200 bytes of what was written show what the reader made of it.
            ADD_FAILURE() << "read: " << written.toBytes().left(200).constData();
        } catch (const JsonReadError& e) {
            // A throw is not enough: the path must match exactly, so an error raised at the parent
            // object or at another key fails the row.
            EXPECT_EQ(e.path(), QString::fromLatin1(f.path)) << e.what();
        }
    }
}

TEST(RecordJson, ReadersRefuseSomethingOtherThanAnObject) {
    const Json notAnObject = Json::parse("[]");
    EXPECT_THROW(UserModel::fromJson(notAnObject), JsonReadError);
    EXPECT_THROW(SharedCartResp::fromJson(notAnObject), JsonReadError);
    // An overview with no keys at all is readable, but a default-built Json value is not an object
    // and must be refused, not taken for an empty one.
    EXPECT_THROW(BillOverviewResp::fromJson(Json()), JsonReadError);
    // The reverse case: a list reader given a single object must not treat it as a list of one.
    EXPECT_THROW(json::decodeList<RestoTable>(R"({"id":"t1"})"), JsonReadError);
}
