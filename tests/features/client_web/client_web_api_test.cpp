#include "core/api/app_exception.h"
#include "core/observability/log_capture.h"
#include "core/offline/offline_test_session.h"
#include "features/client_web/data/cart_api.h"
#include "features/client_web/data/client_web_format_error.h"
#include "features/client_web/data/client_web_public_api.h"
#include "features/client_web/data/menu_api.h"
#include "features/client_web/state/cart_notifier.h"
#include "features/client_web/state/client_locale_notifier.h"
#include "features/client_web/state/client_web_api_providers.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/state/menu_providers.h"
#include "features/client_web/widgets/client_web_menu_actions.h"
#include "features/client_web/widgets/tavik_brand_footer.h"
#include "platform/net/path_segment.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "shared/utils/widget_scope.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

#include <gtest/gtest.h>

namespace tavik::client_web {
namespace {

using namespace Qt::StringLiterals;
using test::RecordedRequest;
using test::StandInBackend;
using test::StandInResponse;

class ClientWebApiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        container = std::make_unique<ProviderContainer>(session.overrides(backend, std::nullopt));
    }
    CartApi& cart() { return *container->read(cartApiProvider); }

    // A session with a customer (or not) at table t4 of r1.
    void storeSession(std::optional<QString> clientId, std::optional<QString> tableId = u"t4"_s) {
        ClientInfosState state;
        state.idClient = clientId;
        if (tableId) {
            state.table = restoTableFromScan(QrCodePublicResp{.idResto = u"r1"_s, .idTable = *tableId});
        }
        session.prefs->setString(u"ff_clientInfosState"_s, state.toJson().toText());
        container = std::make_unique<ProviderContainer>(session.overrides(backend, std::nullopt));
    }

    StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(ClientWebApiTest, CanAddToCartSendsOnlyTheIdsItHas) {
    backend.on(
        "GET", u"/customer-session/can-add-to-cart"_s,
        StandInResponse::json(QJsonObject{{u"is_resto_valid"_s, true}, {u"should_reset_cache"_s, false}}));
    test::runTask(cart().canAddToCart(u""_s, std::nullopt, u"t4"_s));
    const RecordedRequest* sent = backend.lastRequest("GET", u"/customer-session/can-add-to-cart"_s);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->query.toString(), u"table_id=t4"_s);
    test::runTask(cart().canAddToCart(u"cl"_s, u"cmd"_s, u"t4"_s));
    EXPECT_EQ(backend.lastRequest()->query.toString(), u"table_id=t4&client_id=cl&commande_id=cmd"_s);
}

TEST_F(ClientWebApiTest, OrderAndPreparationBodiesCarryOnlyWhatIsSet) {
    backend.on("POST", u"/commandes/"_s,
               StandInResponse::json(QJsonObject{{u"id_commande"_s, u"c"_s}, {u"is_request"_s, false}}, 201));
    backend.on("PATCH", u"/contenir/preparation"_s, StandInResponse::empty());
    test::runTask(cart().postCommande(u"t4"_s, false));
    EXPECT_EQ(backend.lastRequest()->jsonObject(), (QJsonObject{{u"id_table"_s, u"t4"_s}}));
    test::runTask(cart().postCommande(u"t4"_s, true));
    EXPECT_EQ(backend.lastRequest()->jsonObject().value("is_emporter"_L1), QJsonValue(true));

    test::runTask(cart().sendContenirsToPreparation(u""_s, u"cmd"_s, u""_s, u"COMMAND_ALL_PANIER"_s));
    EXPECT_EQ(backend.lastRequest()->jsonObject(),
              (QJsonObject{{u"commande_id"_s, u"cmd"_s}, {u"scope"_s, u"COMMAND_ALL_PANIER"_s}}));
    test::runTask(cart().sendContenirsToPreparation(u"cl"_s, u"cmd"_s, u"v2"_s, u"COMMAND_CLIENT_PANIER"_s));
    EXPECT_EQ(backend.lastRequest()->jsonObject().value("conditions_version_id"_L1), QJsonValue(u"v2"_s));
    EXPECT_EQ(backend.lastRequest()->jsonObject().value("client_id"_L1), QJsonValue(u"cl"_s));
}

TEST_F(ClientWebApiTest, CreatedLineIdsMustBeUsableTexts) {
    const QByteArray answers[] = {R"({"id": 42})", R"({"id": ""})", R"({})", "null"};
    for (const QByteArray& answer : answers) {
        SCOPED_TRACE(answer.toStdString());
        backend.on("POST", u"/contenir/"_s, StandInResponse::jsonText(answer, 201));
        EXPECT_THROW(test::runTask(cart().postContenir(u"cl"_s, u"cl"_s, u"p"_s, false, std::nullopt)),
                     ClientWebFormatError);
    }
    backend.on("POST", u"/contenir/"_s, StandInResponse::jsonText(R"({"id": "l-1"})", 201));
    EXPECT_EQ(test::runTask(cart().postContenir(u"cl"_s, u"cl"_s, u"p"_s, true, u"sans sel"_s)), u"l-1"_s);
    const QJsonObject body = backend.lastRequest()->jsonObject();
    EXPECT_TRUE(body.contains("id_contenir_menu"_L1) && body.value("id_contenir_menu"_L1).isNull());
    EXPECT_EQ(body.value("id_client_payeur"_L1), QJsonValue(u"cl"_s));
}

TEST_F(ClientWebApiTest, MenuLinesKeepTheUsableIdsInOrder) {
    backend.on("POST", u"/contenir/add_menu_with_components/"_s,
               StandInResponse::jsonText(R"([{"id": "a"}, {"nope": 1}, 7, {"id": ""}, {"id": "b"}])", 201));
    EXPECT_EQ(test::runTask(cart().addMenuWithComponents(u"cl"_s, u"cl"_s, u"m"_s, u"t4"_s, {})),
              (QStringList{u"a"_s, u"b"_s}));
    for (const QByteArray& answer : {QByteArray("[]"), QByteArray("null")}) {
        backend.on("POST", u"/contenir/add_menu_with_components/"_s, StandInResponse::jsonText(answer, 201));
        EXPECT_THROW(test::runTask(cart().addMenuWithComponents(u"cl"_s, u"cl"_s, u"m"_s, u"t4"_s, {})),
                     ClientWebFormatError);
    }
}

TEST_F(ClientWebApiTest, NullBodies) {
    backend.on("GET", u"/commandes/tables/t4/last"_s, StandInResponse::empty(200));
    EXPECT_FALSE(test::runTask(cart().getLastOpenCommandeByTable(u"t4"_s)).has_value());
    backend.on("GET", u"/contenir/quantites-panier/"_s, StandInResponse::jsonText("null"));
    EXPECT_TRUE(test::runTask(cart().getQuantitesPanier(u"cl"_s)).isEmpty());
    backend.on("POST", u"/clients/"_s, StandInResponse::empty(201));
    EXPECT_THROW(test::runTask(cart().postClient(u"cmd"_s, u"Léa"_s)), JsonReadError);
}

TEST_F(ClientWebApiTest, IdentifiersFromALinkStayOneSegment) {
    ClientWebPublicApi& api = *container->read(clientWebPublicApiProvider);
    try {
        test::runTask(api.resolveQrCodesPublic(u"ab/../../admin?x=1"_s));
    } catch (const AppException&) {
        // Unknown to the stand-in: only the address sent matters here.
    }
    const RecordedRequest* sent = backend.lastRequest();
    ASSERT_TRUE(sent);
    EXPECT_TRUE(sent->target.endsWith("/qr-codes/scan/ab%2F..%2F..%2Fadmin%3Fx%3D1"))
        << sent->target.toStdString();
    EXPECT_FALSE(sent->query.hasQueryItem(u"x"_s));
    const qsizetype before = backend.requests().size();
    EXPECT_THROW(test::runTask(api.resolveQrCodesPublic(u""_s)), InvalidPathSegment);
    EXPECT_EQ(backend.requests().size(), before) << "an empty token sends nothing";
}

TEST_F(ClientWebApiTest, MenuRequestsCarryTheLanguageButFrench) {
    backend.on("GET", u"/produits/categories-with-products-dispo/r1/t4"_s,
               StandInResponse::json(QJsonArray{}));
    MenuApi& menu = *container->read(menuApiProvider);
    for (const QString& lang : {u""_s, u"fr"_s}) {
        test::runTask(menu.getCatalogueDispo(lang, u"r1"_s, u"t4"_s));
        EXPECT_EQ(backend.lastRequest()->query.toString(), u"hydrate_all=false"_s);
    }
    test::runTask(menu.getCatalogueDispo(u"en"_s, u"r1"_s, u"t4"_s, true));
    EXPECT_EQ(backend.lastRequest()->query.toString(), u"hydrate_all=true&lang=en"_s);

    backend.on("GET", u"/produits/sections-with-choices/p1"_s, StandInResponse::empty(200));
    EXPECT_THROW(test::runTask(menu.getSectionsWithChoices(u"de"_s, u"p1"_s, u"r1"_s, u"t4"_s)),
                 JsonReadError);
    EXPECT_EQ(backend.lastRequest()->query.toString(), u"resto_id=r1&table_id=t4&lang=de"_s);
}

TEST_F(ClientWebApiTest, SwitchingLanguageReloadsTheOpenMenu) {
    backend.on("GET", u"/produits/categories-with-products-dispo/r1/t4"_s,
               StandInResponse::json(QJsonArray{}));
    const MenuKey key{u"r1"_s, u"t4"_s};
    auto listening = container->listen(menuProvider(key), [](const auto&) {});
    test::runTask(container->future(menuProvider(key)));
    container->notifier(localeProvider).setLocale(u"de"_s);
    ASSERT_TRUE(test::waitUntil([&] { return backend.lastRequest()->queryItem(u"lang"_s) == u"de"_s; }));
}

TEST_F(ClientWebApiTest, CartWithoutCustomerAsksNothing) {
    storeSession(std::nullopt);
    EXPECT_TRUE(test::runTask(container->future(cartProvider)).isEmpty());
    CartNotifier& notifier = container->notifier(cartProvider);
    try {
        test::runTask(notifier.postItemAndRefresh(u"p"_s, false, std::nullopt));
        ADD_FAILURE() << "posted without a customer";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(QString::fromStdString(e.what()), u"Aucun client établi — ajout panier impossible."_s);
    }
    test::runTask(notifier.removeByProduct(u"p"_s));
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(ClientWebApiTest, AFailedDeleteKeepsTheQuantities) {
    storeSession(u"cl"_s);
    backend.on("GET", u"/contenir/quantites-panier/"_s,
               StandInResponse::json(QJsonArray{QJsonObject{{u"id_produit"_s, u"p"_s}, {u"quantite"_s, 2}}}));
    const QList<CartItemQty> before = test::runTask(container->future(cartProvider));
    ASSERT_EQ(before.size(), 1);
    backend.on("DELETE", u"/contenir/delete-by-product/"_s,
               StandInResponse::json(QJsonObject{{u"detail"_s, u"Erreur"_s}}, 500));
    EXPECT_THROW(test::runTask(container->notifier(cartProvider).removeByProduct(u"p"_s)), ServerException);
    EXPECT_EQ(container->read(cartProvider).valueOrNull(), before);
    qsizetype gets = 0;
    for (const RecordedRequest& r : backend.requests()) {
        gets += r.method == "GET" ? 1 : 0;
    }
    EXPECT_EQ(gets, 1) << "no refresh after a failed delete";
    const RecordedRequest* sent = backend.lastRequest("DELETE", u"/contenir/delete-by-product/"_s);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->query.toString(), u"id_produit=p&id_client=cl&id_table=t4"_s);
}

TEST_F(ClientWebApiTest, APostRefreshesAndInvalidatingFetchesAgain) {
    storeSession(u"cl"_s);
    backend.on("GET", u"/contenir/quantites-panier/"_s, StandInResponse::json(QJsonArray{}));
    backend.on("POST", u"/contenir/"_s, StandInResponse::json(QJsonObject{{u"id"_s, u"l-9"_s}}, 201));
    test::runTask(container->future(cartProvider));
    EXPECT_EQ(
        test::runTask(container->notifier(cartProvider).postItemAndRefresh(u"p"_s, false, std::nullopt)),
        u"l-9"_s);
    container->invalidate(cartProvider);
    test::runTask(container->future(cartProvider));
    int gets = 0;
    for (const RecordedRequest& r : backend.requests()) {
        gets += r.method == "GET" ? 1 : 0;
    }
    EXPECT_EQ(gets, 3);
}

TEST(ClientWebReviewTest, TheServersReviewAddressOpensOnlyWhenSecure) {
    auto os = std::make_shared<RecordingOsServices>();
    ProviderContainer container({osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os))});
    test::LogCapture logs;
    openGoogleReview(container, u"https://g.page/r/bistrot/review"_s);
    ASSERT_EQ(os->callNames(), QStringList{u"openUrl"_s});
    EXPECT_EQ(os->calls()[0].arguments.value(0), u"https://g.page/r/bistrot/review"_s);
    EXPECT_FALSE(logs.all().contains(u"launchUrl avis Google echoue"_s));

    for (const QString& address :
         {u"http://g.page/r/bistrot/review"_s, u"javascript:alert(1)"_s, u"file:///etc/passwd"_s}) {
        os->clearCalls();
        openGoogleReview(container, address);
        EXPECT_TRUE(os->calls().isEmpty()) << address.toStdString();
    }
    EXPECT_EQ(logs.all().count(u"ClientWebMoreMenu: launchUrl avis Google echoue"_s), 3);
    os->clearCalls();
    openGoogleReview(container, QString());
    EXPECT_TRUE(os->calls().isEmpty());
}

TEST(TavikBrandFooterTest, ATapOpensThePublishersSiteOutsideAndAFailureIsOnlyLogged) {
    auto os = std::make_shared<RecordingOsServices>();
    ProviderContainer container({osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os))});
    QWidget page;
    provideScope(&page, container);
    auto* footer = new TavikBrandFooter(&page);
    page.resize(390, 60);
    footer->resize(390, 40);
    page.show();
    EXPECT_TRUE(test::findByText<QWidget>(&page, u"Logiciel Tavik"_s));
    test::LogCapture logs;
    test::click(footer);
    ASSERT_EQ(os->callNames(), QStringList{u"openUrl"_s});
    EXPECT_TRUE(os->calls()[0].arguments.value(0).startsWith(u"https://"_s));
    EXPECT_FALSE(logs.all().contains(u"TavikBrandFooter"_s));

    os->setOpenSucceeds(false);
    test::click(footer);
    EXPECT_TRUE(logs.all().contains(u"TavikBrandFooter: impossible d'ouvrir https://"_s));
    EXPECT_TRUE(footer->isVisible());
}

}  // namespace
}  // namespace tavik::client_web
