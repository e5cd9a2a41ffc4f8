#include "core/api/app_exception.h"
#include "core/observability/log_capture.h"
#include "core/offline/offline_test_session.h"
#include "features/client_web/data/cancel_request_api.h"
#include "features/client_web/data/customer_payment_api.h"
#include "features/client_web/data/service_request_api.h"
#include "features/client_web/data/shared_cart_api.h"
#include "features/client_web/loyalty/data/loyalty_api.h"
#include "features/client_web/loyalty/state/loyalty_providers.h"
#include "features/client_web/models/public_records.h"
#include "features/client_web/state/client_web_api_providers.h"
#include "features/client_web/state/current_and_past_client_ids_notifier.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/state/customer_payment_providers.h"
#include "support/async_test.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace tavik::client_web {
namespace {

using namespace Qt::StringLiterals;
using test::StandInBackend;
using test::StandInResponse;

class CustomerClientsTest : public ::testing::Test {
  protected:
    void SetUp() override { restart(); }
    // Only the container is replaced. The session and backend stay, so stored preferences and
    // recorded requests carry over, while provider state starts afresh.
    void restart() {
        container = std::make_unique<ProviderContainer>(session.overrides(backend, std::nullopt));
    }
    // Writes the client state as JSON under its preference key, then rebuilds the container, since
    // a provider already loaded in the old one would not have read it. The table is t4 in each
    // stored session; only the order and client ids vary.
    void storeSession(std::optional<QString> commande, std::optional<QString> client) {
        ClientInfosState state;
        state.idCommande = commande;
        state.idClient = client;
        state.table = restoTableFromScan(QrCodePublicResp{.idResto = u"r1"_s, .idTable = u"t4"_s});
        session.prefs->setString(u"ff_clientInfosState"_s, state.toJson().toText());
        restart();
    }
    template <class T>
    T settle(const FutureProvider<T>& provider) {
        // Held in a local so that the provider has a listener for the whole wait, not just when
        // the future is requested.
        auto sub = container->listen(provider, [](const auto&) {});
        return test::runTask(Scope(*container).future(provider));
    }

    StandInBackend backend;
    test::OfflineTestSession session;
    // Declared last so that it is destroyed first, while the session and backend it was built from
    // still exist.
    std::unique_ptr<ProviderContainer> container;
};

QJsonObject ticketJson() {
    return QJsonObject{
        {u"numero_commande"_s, u"1043"_s},
        {u"date_edition"_s, u"2026-12-17T12:30:00Z"_s},
        {u"resto_nom"_s, u"Bistrot"_s},
        {u"resto_adresse"_s, u"1 rue"_s},
        {u"resto_siret"_s, u"123"_s},
        {u"resto_telephone"_s, u"01"_s},
        {u"table_numero"_s, u"4"_s},
        {u"items"_s, QJsonArray{QJsonObject{{u"nom"_s, u"Kir"_s}}, QJsonObject{{u"nom"_s, u"Spritz"_s}}}},
        {u"tva_summary"_s, QJsonArray{}},
        {u"total_before_remise"_s, 14},
        {u"total_ttc"_s, 14.0},
        {u"total_ht"_s, 11.67},
        {u"total_tva"_s, 2.33},
        {u"remise_totale"_s, 0},
        {u"remise_ligne_totale"_s, 0},
        {u"remise_commande_totale"_s, 0}};
}

TEST_F(CustomerClientsTest, PaymentBodiesAndAnswers) {
    CustomerPaymentApi& api = *container->read(customerPaymentApiProvider);
    // The amount has a fraction and the currency is missing on purpose, to exercise the conversion
    // and the default checked below.
    backend.on("POST", u"/customer-payment/pay"_s,
               StandInResponse::json(QJsonObject{{u"checkout_url"_s, u"https://pay/x"_s},
                                                 {u"payment_session_id"_s, u"ps"_s},
                                                 {u"amount"_s, 12.9}}));
    const CustomerPaySession paid = test::runTask(
        api.pay(u"cl"_s, u"cmd"_s, u""_s, {u"b"_s, u"a"_s}, u"1.50"_s, u"https://app/#/client/addition"_s));
    // A fractional amount loses its decimals instead of being rounded: 12.9 gives 12. The missing
    // currency becomes eur.
    EXPECT_EQ(paid.amount, 12);
    EXPECT_EQ(paid.currency, u"eur"_s);
    // Whole objects are compared, so an unexpected key fails too. The empty third argument must
    // therefore leave no conditions_version_id behind, and line_ids must stay b, a as passed, not
    // sorted.
    EXPECT_EQ(backend.lastRequest()->jsonObject(),
              (QJsonObject{{u"client_id"_s, u"cl"_s},
                           {u"commande_id"_s, u"cmd"_s},
                           {u"line_ids"_s, QJsonArray{u"b"_s, u"a"_s}},
                           {u"return_url"_s, u"https://app/#/client/addition"_s},
                           {u"pourboire_montant"_s, u"1.50"_s}}));
    test::runTask(api.pay(u"cl"_s, u"cmd"_s, u"v3"_s, {u"a"_s}, u"0.00"_s, u"r"_s));
    EXPECT_EQ(backend.lastRequest()->jsonObject().value("conditions_version_id"_L1), QJsonValue(u"v3"_s));

    // Forgets the payment calls, so that the empty list checked below speaks for fetchMyTickets
    // alone.
    backend.clearRequests();
    EXPECT_TRUE(test::runTask(api.fetchMyTickets({})).isEmpty());
    EXPECT_TRUE(backend.requests().isEmpty()) << "no client id asks nothing";
    QJsonObject bare = ticketJson();
    QJsonObject full = ticketJson();
    // The second receipt has a deposit: 14 in total less 5 already credited leaves 9 to pay.
    full.insert(u"deposit_credit"_s, 5);
    full.insert(u"net_to_pay"_s, 9);
    backend.on("POST", u"/customer-payment/my-tickets"_s, StandInResponse::json(QJsonArray{bare, full}));
    const QList<TicketAdditionPreview> tickets = test::runTask(api.fetchMyTickets({u"cl"_s, u"old"_s}));
    ASSERT_EQ(tickets.size(), 2);
    // The two missing fields are treated differently: the credit falls back to 0, while the net
    // amount stays absent, and toJson leaves its key out. Writing a 0 there would turn "not given"
    // into "nothing to pay" and break the round trip at the end of this test.
    EXPECT_EQ(tickets[0].ticket.depositCredit, 0);
    EXPECT_FALSE(tickets[0].ticket.netToPay.has_value());
    EXPECT_FALSE(tickets[0].toJson().contains("net_to_pay"));
    EXPECT_EQ(tickets[1].ticket.netToPay, 9);
    EXPECT_EQ(backend.lastRequest()->jsonObject(),
              (QJsonObject{{u"client_ids"_s, QJsonArray{u"cl"_s, u"old"_s}}}));
    EXPECT_EQ(TicketAdditionPreview::fromJson(tickets[0].toJson()), tickets[0]);
}

// Receipts get no defaults for their main fields: a missing key or a wrong type throws instead of
// yielding a partly filled ticket.
TEST_F(CustomerClientsTest, ReceiptsAreReadStrictlyAndCompareInOrder) {
    const TicketAdditionPreview base =
        TicketAdditionPreview::fromJson(Json::fromVariant(ticketJson().toVariantMap()));
    for (const char* key :
         {"numero_commande", "date_edition", "items", "total_ttc", "remise_commande_totale"}) {
        SCOPED_TRACE(key);
        // A fresh copy for each key, so that exactly one is missing and the exception can only
        // come from that one.
        QJsonObject broken = ticketJson();
        broken.remove(QString::fromLatin1(key));
        EXPECT_THROW(TicketAdditionPreview::fromJson(Json::fromVariant(broken.toVariantMap())),
                     JsonReadError);
    }
    QJsonObject wrongType = ticketJson();
    // Text that looks like a number is still refused; nothing is converted from "14.00" to 14.
    wrongType.insert(u"total_ttc"_s, u"14.00"_s);
    EXPECT_THROW(TicketAdditionPreview::fromJson(Json::fromVariant(wrongType.toVariantMap())), JsonReadError);
    // Equality depends on item order: Kir, Spritz differs from Spritz, Kir although both hold the
    // same lines.
    TicketAdditionPreview swapped = base;
    std::swap(swapped.ticket.items[0], swapped.ticket.items[1]);
    EXPECT_NE(swapped, base);
    EXPECT_EQ(TicketAdditionPreview::fromJson(base.toJson()), base);
}

TEST_F(CustomerClientsTest, CounterPickupAndPreparationQueries) {
    SharedCartApi& api = *container->read(sharedCartApiProvider);
    const QJsonObject bill{{u"total"_s, u"0.00"_s}, {u"sections"_s, QJsonArray{}}};
    backend.on("GET", u"/contenir/shared-counter-pickup/"_s, StandInResponse::json(bill));
    backend.on("GET", u"/contenir/preparation-details/"_s, StandInResponse::json(bill));
    // Without client ids the pickup query falls back to the order id. With at least one, as in the
    // next call, client_ids replaces commande_id, and the two are not sent together.
    test::runTask(api.getSharedCounterPickup(QStringList{}, u"cmd"_s, u"r1"_s, u"t4"_s));
    EXPECT_EQ(backend.lastRequest()->query.toString(QUrl::FullyDecoded),
              u"id_resto=r1&id_table=t4&commande_id=cmd"_s);
    test::runTask(api.getSharedCounterPickup(QStringList{u"cl"_s}, u"cmd"_s, u"r1"_s, u"t4"_s));
    // The list travels as JSON text in a single parameter. Full decoding lets the comparison show
    // brackets and quotes instead of percent codes.
    EXPECT_EQ(backend.lastRequest()->query.toString(QUrl::FullyDecoded),
              u"id_resto=r1&id_table=t4&client_ids=[\"cl\"]"_s);
    // Preparation details have no order id to fall back on, so an empty list is sent as [] instead
    // of being dropped.
    test::runTask(api.getPreparationDetails({}, u"t4"_s));
    EXPECT_EQ(backend.lastRequest()->query.toString(QUrl::FullyDecoded), u"client_ids=[]&id_table=t4"_s);

    // Blank ids only: the order identifies the guest; a not-found answer is the empty bill.
    session.prefs->setStringList(u"ff_currentAndPastClientIds"_s, {u"  "_s});
    storeSession(u"cmd"_s, std::nullopt);
    // Both sources are loaded to the end first, so the pickup provider starts from restored state
    // and the requests cleared next include anything they sent.
    test::runTask(Scope(*container).future(currentClientStateProvider));
    test::runTask(Scope(*container).future(currentAndPastClientIdsProvider));
    backend.clearRequests();
    backend.on("GET", u"/contenir/shared-counter-pickup/"_s,
               StandInResponse::json(QJsonObject{{u"detail"_s, u"x"_s}}, 404));
    EXPECT_EQ(settle(counterPickupProvider), emptyAddition());
    // The blank id was filtered out, otherwise client_ids would appear here in place of
    // commande_id. An empty id_resto is sent as an empty value, not omitted.
    EXPECT_EQ(backend.lastRequest()->query.toString(QUrl::FullyDecoded),
              u"id_resto=&id_table=t4&commande_id=cmd"_s);
}

TEST_F(CustomerClientsTest, TheBillNeedsAnOrderAndACustomer) {
    // An order without a client is not enough: the provider answers with the empty bill itself,
    // and the backend sees no request at all.
    storeSession(u"cmd"_s, std::nullopt);
    EXPECT_EQ(settle(additionDetailsProvider), emptyAddition());
    EXPECT_TRUE(backend.requests().isEmpty());
    storeSession(u"cmd"_s, u"cl"_s);
    backend.on("GET", u"/contenir/shared-addition-details/"_s,
               StandInResponse::json(QJsonObject{{u"total"_s, u"9.00"_s}, {u"sections"_s, QJsonArray{}}}));
    EXPECT_EQ(settle(additionDetailsProvider).total, u"9.00"_s);
    // Both flags are written out even when false, and the order id goes along with the client id,
    // unlike in the pickup query.
    EXPECT_EQ(backend.lastRequest()->query.toString(QUrl::FullyDecoded),
              u"commande_id=cmd&id_resto=&id_table=t4&client_id=cl&for_remise=false&from_comptoir=false"_s);
}

TEST_F(CustomerClientsTest, RequestsToTheStaff) {
    // Both answers are a 201 without a body, so the two calls have to finish without anything to
    // parse.
    backend.on("POST", u"/service-requests/"_s, StandInResponse::empty(201));
    backend.on("POST", u"/cancel-requests/"_s, StandInResponse::empty(201));
    test::runTask(container->read(serviceRequestApiProvider)
                      ->createServiceRequest(u""_s, u"cl"_s, u"cmd"_s, u"r1"_s, u"t4"_s, u"NEED_WATER"_s));
    // The empty first argument ends up as custom_reason and is sent as an empty string, not left
    // out as the empty conditions version is in a payment.
    EXPECT_EQ(backend.lastRequest()->jsonObject(), (QJsonObject{{u"id_resto"_s, u"r1"_s},
                                                                {u"id_commande"_s, u"cmd"_s},
                                                                {u"id_table"_s, u"t4"_s},
                                                                {u"id_client"_s, u"cl"_s},
                                                                {u"request_type"_s, u"NEED_WATER"_s},
                                                                {u"custom_reason"_s, u""_s}}));
    test::runTask(container->read(cancelRequestApiProvider)
                      ->createCancelRequest(u"cl"_s, u"cmd"_s, u"l-1"_s, u"     "_s));
    // A reason made of five spaces goes out unchanged; this call neither trims it nor treats it as
    // missing.
    EXPECT_EQ(backend.lastRequest()->jsonObject(), (QJsonObject{{u"id_commande"_s, u"cmd"_s},
                                                                {u"id_contenir"_s, u"l-1"_s},
                                                                {u"requested_by_client_id"_s, u"cl"_s},
                                                                {u"reason"_s, u"     "_s}}));
}

TEST(LoyaltyRecordsTest, TolerantReaders) {
    // The target type is matched with its exact case: "Menu" is not a menu target, "menu" is. The
    // price keeps its decimals, whereas points further down are cut from 12.9 to 12.
    const LoyaltyReward menuWord =
        LoyaltyReward::fromJson(Json::parse(R"({"target_type": "Menu", "target_prix": 12.9})"));
    EXPECT_FALSE(menuWord.isMenuTarget());
    EXPECT_EQ(menuWord.targetPrix, 12.9);
    EXPECT_TRUE(LoyaltyReward::fromJson(Json::parse(R"({"target_type": "menu"})")).isMenuTarget());
    EXPECT_FALSE(LoyaltyReward::fromJson(Json::parse("{}")).isMenuTarget());

    const LoyaltyRewardsOverview rewards =
        LoyaltyRewardsOverview::fromJson(Json::parse(R"({"points": 12.9})"));
    EXPECT_EQ(rewards.points, 12);
    EXPECT_TRUE(rewards.rewards.isEmpty());
    EXPECT_EQ(rewards.restoNom, u""_s);

    // The bare 7 is skipped without failing the list. Three entries give two records, so index 1
    // is the third entry of the source.
    const LoyaltyOverview overview = LoyaltyOverview::fromJson(
        Json::parse(R"({"restos": [{"resto_nom": "A", "points": 3}, 7, {"visites": 2}]})"));
    ASSERT_EQ(overview.restos.size(), 2);
    EXPECT_EQ(overview.restos[1].visites, 2);
    EXPECT_EQ(LoyaltyOverview::fromJson(Json::parse("{}")), LoyaltyOverview{});
    EXPECT_EQ(LoyaltyOverview::fromJson(JsonView()), LoyaltyOverview{});

    // An unreadable date costs only the date, not its entry, and an entry without an id is kept as
    // well. The total is read from its own key, so it is 0 here despite two items.
    const LoyaltyTicketsPage page = LoyaltyTicketsPage::fromJson(Json::parse(
        R"({"items": [{"id": "t", "date_edition": "hier"}, {"date_edition": "2026-12-01T10:00:00Z"}]})"));
    ASSERT_EQ(page.items.size(), 2);
    EXPECT_FALSE(page.items[0].dateEdition.has_value());
    EXPECT_EQ(page.items[0].montantPaye, 0);
    EXPECT_TRUE(page.items[1].dateEdition.has_value());
    EXPECT_EQ(page.total, 0);
    EXPECT_EQ(LoyaltyRedeemResult::fromJson(Json::parse("{}")).nouveauSolde, 0);
    // Tolerance covers missing values, not wrong types: text for a number, or 1 for a boolean,
    // still throws.
    EXPECT_THROW(LoyaltyReward::fromJson(Json::parse(R"({"points_requis": "dix"})")), JsonReadError);
    EXPECT_THROW(LoyaltyReward::fromJson(Json::parse(R"({"atteignable": 1})")), JsonReadError);
}

// The status must end as inactive whenever it can't be confirmed: on server errors, on an answer
// without the flag and on an empty restaurant id. The rest of the test checks the bodies and
// paging of the other loyalty calls.
TEST_F(CustomerClientsTest, LoyaltyCallsAndTheFailClosedStatus) {
    LoyaltyApi& api = *container->read(loyaltyApiProvider);
    backend.on("GET", u"/loyalty/public/restaurants/r1/status"_s, StandInResponse::empty(500));
    {
        test::LogCapture logs;
        // The client's retries wait on the fake clock.
        auto outcome = std::make_shared<test::awaiting::TaskOutcome<bool>>();
        // Started without waiting, because the retries need the clock moved while the call is
        // pending. The outcome is shared with the running task and read by the loop below.
        auto runner = test::awaiting::awaitInto(api.getPublicStatus(u"r1"_s), outcome);
        ASSERT_TRUE(test::waitUntil([&] {
            // Each poll moves the fake clock one second, so retry delays elapse without real
            // waiting.
            session.clock->advance(std::chrono::seconds(1));
            return outcome->done;
        }));
        // After three attempts the error is swallowed: the caller gets a plain false, and the log
        // line is the only trace of the failure.
        EXPECT_EQ(outcome->value, false);
        EXPECT_EQ(backend.count("GET", u"/loyalty/public/restaurants/r1/status"_s), 3);
        EXPECT_TRUE(logs.text().contains(u"LoyaltyApi.getPublicStatus: echec (fail-closed -> false)"_s));
    }
    // A successful answer without the active key also counts as inactive; only an explicit true,
    // as in the next answer, turns the programme on.
    backend.on("GET", u"/loyalty/public/restaurants/r1/status"_s, StandInResponse::json(QJsonObject{}));
    EXPECT_FALSE(test::runTask(api.getPublicStatus(u"r1"_s)));
    backend.on("GET", u"/loyalty/public/restaurants/r1/status"_s,
               StandInResponse::json(QJsonObject{{u"active"_s, true}}));
    EXPECT_TRUE(test::runTask(api.getPublicStatus(u"r1"_s)));

    backend.clearRequests();
    // The empty id is settled inside the provider, which answers false without asking the backend.
    auto sub = container->listen(loyaltyProgramActiveProvider(u""_s), [](const auto&) {});
    EXPECT_FALSE(test::runTask(Scope(*container).future(loyaltyProgramActiveProvider(u""_s))));
    EXPECT_TRUE(backend.requests().isEmpty());

    backend.on("POST", u"/customer-payment/pay-offert"_s, StandInResponse::empty(204));
    // Repeated line ids are sent once, in order of first appearance: a, b, a becomes a, b. The
    // empty third argument again adds no key.
    test::runTask(api.payOffert(u"cl"_s, u"cmd"_s, u""_s, {u"a"_s, u"b"_s, u"a"_s}));
    EXPECT_EQ(backend.lastRequest()->jsonObject(),
              (QJsonObject{{u"commande_id"_s, u"cmd"_s},
                           {u"client_id"_s, u"cl"_s},
                           {u"line_ids"_s, QJsonArray{u"a"_s, u"b"_s}}}));
    backend.on("POST", u"/auth/customer/register"_s, StandInResponse::empty(201));
    // The email and last name are trimmed, while the password keeps its spaces because they may
    // belong to it. The third argument is blank once trimmed, so its key is missing from the body.
    test::runTask(api.registerAccount(u" l@x.fr "_s, u" Secret1! "_s, u"   "_s, u" Martin "_s, true, false));
    EXPECT_EQ(backend.lastRequest()->jsonObject(), (QJsonObject{{u"email"_s, u"l@x.fr"_s},
                                                                {u"password"_s, u" Secret1! "_s},
                                                                {u"consent_accepted"_s, true},
                                                                {u"marketing_opt_in"_s, false},
                                                                {u"last_name"_s, u"Martin"_s}}));
    backend.on("GET", u"/loyalty/customer/tickets"_s, StandInResponse::json(QJsonObject{{u"total"_s, 41}}));
    // The argument is the offset, and the page size is a fixed 20. The total of 41 is kept
    // although the answer carries no items.
    EXPECT_EQ(test::runTask(api.getTickets(20)).total, 41);
    EXPECT_EQ(backend.lastRequest()->query.toString(), u"limit=20&offset=20"_s);
}

TEST(EntryRecordsTest, ReadersOfTheEntryChain) {
    const QrCodePublicResp odd = QrCodePublicResp::fromJson(
        Json::parse(R"({"id_resto": "r", "id_table": "t", "table_numero": 12.0, "payment_mode": "CASH"})"));
    // A whole number written as 12.0 is accepted as an integer. An unrecognised payment mode
    // becomes unknown instead of throwing, which keeps it distinct from a missing one, left
    // without a value below.
    EXPECT_EQ(odd.tableNumero, 12);
    EXPECT_EQ(odd.paymentMode, PaymentMode::unknown);
    EXPECT_FALSE(
        QrCodePublicResp::fromJson(Json::parse(R"({"id_resto": "r", "id_table": "t"})")).paymentMode);
    EXPECT_THROW(QrCodePublicResp::fromJson(Json::parse(R"({"id_resto": "r"})")), JsonReadError);

    const CheckClientSessionResp bare =
        CheckClientSessionResp::fromJson(Json::parse(R"({"can_switch": true})"));
    EXPECT_TRUE(bare.deletedLineIds.isEmpty());
    EXPECT_FALSE(bare.sameSession);
    // Splices the raw text of the array into the JSON, so one helper can build ids in different
    // orders and also an id of the wrong type.
    const auto withIds = [](const char* ids) {
        return CheckClientSessionResp::fromJson(
            Json::parse(QByteArray(R"({"can_switch": false, "deleted_line_ids": )") + ids + "}"));
    };
    // The order of the deleted lines is part of equality. The hash check next covers the matching
    // rule that equal answers must hash alike.
    EXPECT_NE(withIds(R"(["a", "b"])"), withIds(R"(["b", "a"])"));
    EXPECT_EQ(qHash(withIds(R"(["a", "b"])")), qHash(withIds(R"(["a", "b"])")));
    EXPECT_THROW(withIds("[1]"), JsonReadError);
    EXPECT_TRUE(bare.toString().startsWith(u"CheckClientSessionResp(canSwitch: "_s))
        << bare.toString().toStdString();

    const RestoPublicResp resto = RestoPublicResp::fromJson(Json::parse(
        R"({"id": "r", "nom": "Bistrot", "adresse": "1 rue", "is_open": true, "client_cancel_requires_validation": false})"));
    // The flag missing from the input reads as false and is then written out explicitly. The
    // missing wifi_name also gets a key in the output, unlike the receipt's net_to_pay, which is
    // dropped.
    EXPECT_FALSE(resto.isEstimationForClientEnabled);
    EXPECT_EQ(resto.toJson()["is_estimation_for_client_enabled"].toBool(), false);
    EXPECT_TRUE(resto.toJson().contains("wifi_name"));
    // Only wifi_name is added to an otherwise valid restaurant, so the exception shows that an
    // optional field is still checked for its type once present.
    EXPECT_THROW(
        RestoPublicResp::fromJson(Json::parse(
            R"({"id": "r", "nom": "B", "adresse": "a", "is_open": true, "client_cancel_requires_validation": false, "wifi_name": 3})")),
        JsonReadError);
}

}  // namespace
}  // namespace tavik::client_web
