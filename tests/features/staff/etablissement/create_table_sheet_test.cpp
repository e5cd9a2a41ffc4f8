// The table and counter creation sheet over the stand-in back-end.

#include "features/staff/etablissement/sheets/create_table_sheet.h"
#include "core/offline/offline_test_session.h"
#include "platform/async/launch.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast_notifier.h"
#include "shared/utils/widget_scope.h"
#include "support/async_test.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>

#include <any>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace tavik::etablissement {
namespace {

using test::StandInResponse;

class CreateTableSheetTest : public ::testing::Test {
  protected:
    void SetUp() override { applyAppTheme(AppTheme::light()); }
    void TearDown() override {
        window.reset();
        container.reset();
    }

    void open(std::optional<QString> restoId = u"r1"_s) {
        container = std::make_unique<ProviderContainer>(session.overrides(backend, std::move(restoId)));
        window = std::make_unique<QWidget>();
        window->resize(900, 900);
        provideScope(window.get(), container->scope());
        window->show();
        QApplication::setActiveWindow(window.get());
        auto sheet = std::make_unique<CreateTableSheet>(container->scope());
        result = std::make_shared<std::optional<std::any>>();
        launch(window.get(), [w = window.get(), s = std::move(sheet), r = result]() mutable -> QCoro::Task<> {
            auto shown = showTavikModalAny(w, std::move(s), {.isScrollControlled = true});
            *r = co_await shown;
        });
        ASSERT_TRUE(test::waitUntil([&] { return overlay() != nullptr; }));
        test::runEventsFor(300ms);
    }
    TavikModalOverlay* overlay() { return TavikModalOverlay::openIn(window.get()).value(0); }
    QWidget* sheet() { return overlay()->content(); }
    template <class W>
    W* named(const QString& name) {
        return test::findByName<W>(sheet(), name);
    }
    QCheckBox* box(const QString& text) { return test::findByText<QCheckBox>(sheet(), text); }
    QJsonObject create() {
        test::clickText(sheet(), u"Créer"_s);
        EXPECT_TRUE(backend.waitForRequests("POST", "/tables/", 1));
        const auto* request = backend.lastRequest("POST", "/tables/");
        return request ? request->jsonObject() : QJsonObject();
    }
    QStringList toasts() {
        QStringList out;
        for (const ToastConfig& t : container->read(toastNotifierProvider)) {
            out << t.title + u" | "_s + t.description.value_or(QString());
        }
        return out;
    }

    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
    std::shared_ptr<std::optional<std::any>> result;
};

TEST_F(CreateTableSheetTest, ATableIsCreatedWithItsFieldsAndTheSheetClosesWithItsId) {
    backend.on("POST", "/tables/", StandInResponse::json(QJsonObject{{"id", "t-42"}}, 201));
    open();
    test::saveSnapshot(window.get(), u"create_table_sheet"_s);
    test::typeText(named<QLineEdit>(u"tableNumero"_s), u"12"_s);
    test::typeText(named<QLineEdit>(u"tableEtage"_s), u"1"_s);
    test::typeText(named<QLineEdit>(u"tablePlaces"_s), u"4"_s);
    // Paying at the end unticks paying before.
    test::click(box(u"Payer à la fin, après avoir consommé"_s));
    EXPECT_FALSE(box(u"Payer avant de commander"_s)->isChecked());
    EXPECT_EQ(create(), (QJsonObject{{"numero", 12},
                                     {"nb_places", 4},
                                     {"photo_url", QJsonValue::Null},
                                     {"payment_mode", "PAY_AT_END"},
                                     {"is_table_service", true},
                                     {"etage", 1},
                                     {"id_resto", "r1"},
                                     {"is_comptoir", false},
                                     {"numero_comptoir", 12}}));
    ASSERT_TRUE(test::waitUntil([&] { return result->has_value(); }));
    EXPECT_EQ(std::any_cast<QString>(**result), u"t-42"_s);
}

TEST_F(CreateTableSheetTest, ACounterLocksItsModesAndBadNumbersGoAsNull) {
    backend.on("POST", "/tables/", StandInResponse::json(QJsonObject{{"id", ""}}, 201));
    open(std::nullopt);
    test::click(box(u"Service au comptoir"_s));
    test::click(named<QPushButton>(u"typeComptoir"_s));
    EXPECT_TRUE(box(u"Payer avant de commander"_s)->isChecked());
    EXPECT_TRUE(box(u"Service au comptoir"_s)->isChecked());
    EXPECT_FALSE(box(u"Service à table"_s)->isChecked());
    EXPECT_FALSE(box(u"Payer à la fin, après avoir consommé"_s)->isEnabled());
    test::saveSnapshot(window.get(), u"create_table_sheet_counter"_s);
    // Back to a table: unlocked, the counter's choices kept.
    test::click(named<QPushButton>(u"typeTable"_s));
    EXPECT_TRUE(box(u"Service à table"_s)->isEnabled());
    EXPECT_TRUE(box(u"Service au comptoir"_s)->isChecked());
    test::click(named<QPushButton>(u"typeComptoir"_s));
    test::typeText(named<QLineEdit>(u"tableNumero"_s), u"-3"_s);
    test::typeText(named<QLineEdit>(u"tableEtage"_s), u"-1"_s);
    test::typeText(named<QLineEdit>(u"tablePlaces"_s), u"0"_s);
    const QJsonObject body = create();
    EXPECT_EQ(body.value("numero"), QJsonValue(QJsonValue::Null));
    EXPECT_EQ(body.value("numero_comptoir"), QJsonValue(QJsonValue::Null));
    EXPECT_EQ(body.value("nb_places"), QJsonValue(QJsonValue::Null));
    EXPECT_EQ(body.value("etage"), 0);
    EXPECT_EQ(body.value("id_resto"), u""_s);
    EXPECT_EQ(body.value("is_comptoir"), true);
    EXPECT_EQ(body.value("is_table_service"), false);
    EXPECT_EQ(body.value("payment_mode"), u"PAY_BEFORE_ORDER"_s);
    // An empty id closes without a value.
    ASSERT_TRUE(test::waitUntil([&] { return overlay() == nullptr; }));
    ASSERT_TRUE(test::waitUntil([&] { return result->has_value(); }));
    EXPECT_FALSE((*result)->has_value());
}

TEST_F(CreateTableSheetTest, ARefusalLeavesTheSheetOpenWithAFrenchToast) {
    struct Case {
        QJsonObject body;
        int status;
        QString toast;
    };
    const QList<Case> cases{
        {QJsonObject{{"detail", QJsonObject{{"code", "TABLE_NUMERO_ALREADY_EXISTS"}, {"message", "x"}}}}, 422,
         u"Valeurs invalides | Vérifiez le numéro, l'étage et le nombre de places saisis (le nombre de "
         u"places doit "
         u"être d'au moins 1)."_s},
        {QJsonObject{{"detail", QJsonObject{{"code", "TABLE_NUMERO_ALREADY_EXISTS"}, {"message", "x"}}}}, 409,
         u"Numéro déjà utilisé | Un emplacement porte déjà ce numéro."_s},
        {QJsonObject{{"detail", "boom"}}, 500,
         u"Impossible | Veuillez vérifier les informations puis réessayez."_s},
    };
    open();
    test::typeText(named<QLineEdit>(u"tableNumero"_s), u"5"_s);
    for (qsizetype i = 0; i < cases.size(); ++i) {
        backend.on("POST", "/tables/", StandInResponse::json(cases[i].body, cases[i].status));
        test::clickText(sheet(), u"Créer"_s);
        ASSERT_TRUE(test::waitUntil([&] { return toasts().size() == i + 1; }));
        EXPECT_EQ(toasts().value(i), cases[i].toast);
        EXPECT_TRUE(overlay());
        EXPECT_EQ(named<QLineEdit>(u"tableNumero"_s)->text(), u"5"_s);
        ASSERT_TRUE(
            test::waitUntil([&] { return test::findByText<QPushButton>(sheet(), u"Créer"_s)->isEnabled(); }));
    }
}

}  // namespace
}  // namespace tavik::etablissement
