// The QR codes linked to one table, opened from its summary, over the stand-in back-end.

#include "features/staff/qr_codes/sheets/link_qr_code_sheet.h"
#include "core/offline/offline_test_session.h"
#include "core/toast/toast_notifier.h"
#include "platform/async/launch.h"
#include "shared/components/tavik_modal.h"
#include "shared/utils/widget_scope.h"
#include "support/async_test.h"
#include "support/auth/sign_in_session.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace tavik::qr_codes {
namespace {

using test::StandInResponse;

QJsonObject linkedQrJson(const char* id, const QJsonValue& label) {
    return QJsonObject{{"id", id},
                       {"token", QString(u"tok-"_s + QString::fromLatin1(id))},
                       {"state", "ASSIGNED"},
                       {"id_resto", "r1"},
                       {"label", label},
                       {"current_table_id", "t4"},
                       {"current_table_num", 4}};
}

class LinkQRcodeSheetTest : public ::testing::Test {
  protected:
    void SetUp() override { applyAppTheme(AppTheme::light()); }
    void TearDown() override {
        window.reset();
        container.reset();
    }
    void open() {
        container = std::make_unique<ProviderContainer>(session.overrides(backend, u"r1"_s));
        window = std::make_unique<QWidget>();
        window->resize(900, 700);
        provideScope(window.get(), container->scope());
        window->show();
        QApplication::setActiveWindow(window.get());
        launch(window.get(), showLinkQRcodeSheet(window.get(), container->scope(), u"t4"_s, 4));
        ASSERT_TRUE(test::waitUntil([&] { return !TavikModalOverlay::openIn(window.get()).isEmpty(); }));
        test::runEventsFor(300ms);
    }
    QWidget* sheet() { return TavikModalOverlay::openIn(window.get()).first()->content(); }
    QWidget* confirmation() {
        const auto open = TavikModalOverlay::openIn(window.get());
        return open.size() > 1 ? open.last()->content() : nullptr;
    }

    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
};

TEST_F(LinkQRcodeSheetTest, ListsTheTablesCodesAndDetachesOneAfterAConfirmation) {
    backend.onSequence(
        "GET", "/qr-codes/by-table/t4",
        {StandInResponse::json(QJsonArray{linkedQrJson("q1", "Table-4"), linkedQrJson("q2", QJsonValue())}),
         StandInResponse::json(QJsonArray{linkedQrJson("q2", QJsonValue())})});
    backend.on("POST", "/qr-codes/unassign", StandInResponse::json(QJsonObject{}));
    open();
    ASSERT_TRUE(test::waitForText(sheet(), u"QR code Table n°4"_s));
    EXPECT_NE(test::findByText(sheet(), u"QR CODE(S) ASSOCIÉ(S)"_s), nullptr);
    EXPECT_NE(test::findByText(sheet(), u"Table-4"_s), nullptr);
    EXPECT_EQ(sheet()->findChildren<QWidget*>(u"linkQrRow"_s).size(), 2);
    test::saveSnapshot(window.get(), u"link_qr_code_sheet"_s);
    test::expectNothingClipped(window.get());

    // "Annuler" sends nothing.
    test::click(sheet()->findChildren<QWidget*>(u"linkQrDesassocier"_s).first());
    ASSERT_TRUE(test::waitUntil([&] { return confirmation() != nullptr; }));
    test::clickText(confirmation(), u"Annuler"_s);
    test::runEventsFor(300ms);
    EXPECT_EQ(backend.count("POST", "/qr-codes/unassign"), 0);

    test::click(sheet()->findChildren<QWidget*>(u"linkQrDesassocier"_s).first());
    ASSERT_TRUE(test::waitUntil([&] { return confirmation() != nullptr; }));
    EXPECT_NE(test::findByText(confirmation(), u"Êtes-vous sûr de supprimer ?"_s), nullptr);
    test::clickText(confirmation(), u"Confirmer"_s);
    ASSERT_TRUE(backend.waitForRequests("POST", "/qr-codes/unassign", 1));
    EXPECT_EQ(backend.lastRequest("POST", "/qr-codes/unassign")->jsonObject().value("qr_ids").toArray(),
              QJsonArray{"q1"});
    ASSERT_TRUE(test::waitUntil([&] { return sheet()->findChildren<QWidget*>(u"linkQrRow"_s).size() == 1; }));
    EXPECT_EQ(test::findByText(sheet(), u"Table-4"_s), nullptr);
}

TEST_F(LinkQRcodeSheetTest, AFailedLoadOffersARetryThatBringsTheTitleBack) {
    backend.onSequence("GET", "/qr-codes/by-table/t4",
                       {StandInResponse::json(test::errorJson("TABLE_NOT_FOUND", "introuvable"), 404),
                        StandInResponse::json(QJsonArray{})});
    open();
    ASSERT_TRUE(test::waitForText(sheet(), u"Impossible de charger les QR codes"_s));
    EXPECT_EQ(test::findByText(sheet(), u"QR code Table n°4"_s), nullptr);
    test::clickText(sheet(), u"Réessayer"_s);
    ASSERT_TRUE(test::waitForText(sheet(), u"QR code Table n°4"_s));
    EXPECT_TRUE(sheet()->findChildren<QWidget*>(u"linkQrRow"_s).isEmpty());
}

}  // namespace
}  // namespace tavik::qr_codes
