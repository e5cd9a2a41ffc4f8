// The table and counter creation sheet over the stand-in back-end.

#include "features/staff/etablissement/sheets/create_table_sheet.h"
#include "core/api/media_base_url_provider.h"
#include "core/offline/offline_test_session.h"
#include "core/toast/toast_notifier.h"
#include "features/staff/etablissement/state/create_table_form_notifier.h"
#include "platform/async/launch.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toggle_switch.h"
#include "shared/utils/widget_scope.h"
#include "shared/widgets/table_drawing.h"
#include "support/async_test.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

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
        QUrl media = backend.rootUrl();
        media.setPath(u"/media"_s);
        container = std::make_unique<ProviderContainer>(session.overrides(
            backend, std::move(restoId), {mediaBaseUrlProvider.overrideWithValue(media.toString())}));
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
    QList<TavikModalOverlay*> modals() { return TavikModalOverlay::openIn(window.get()); }
    TableDrawingPreview* preview() { return named<TableDrawingPreview>(u"tablePicturePreview"_s); }
    template <class W>
    W* named(const QString& name) {
        return test::findByName<W>(sheet(), name);
    }
    QCheckBox* box(const QString& text) { return test::findByText<QCheckBox>(sheet(), text); }
    // The kit field whose edit is named `name`.
    KitTextField* field(const QString& name) {
        for (KitTextField* f : sheet()->findChildren<KitTextField*>()) {
            if (f->lineEdit()->objectName() == name) {
                return f;
            }
        }
        return nullptr;
    }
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
    backend.on("POST", "/happy-hours/r1/link-tables", StandInResponse::empty());
    open();
    test::saveSnapshot(window.get(), u"create_table_sheet"_s);
    test::expectNothingClipped(window.get());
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
    // The happy-hour switch, on by default, took effect.
    ASSERT_EQ(backend.count("POST", u"/happy-hours/r1/link-tables"_s), 1);
    EXPECT_EQ(backend.lastRequest("POST", u"/happy-hours/r1/link-tables"_s)->jsonObject(),
              (QJsonObject{{"table_ids", QJsonArray{"t-42"}}}));
}

TEST_F(CreateTableSheetTest, ARefusedHappyHourLinkKeepsTheNewLocation) {
    backend.on("POST", "/tables/", StandInResponse::json(QJsonObject{{"id", "t-43"}}, 201));
    backend.on("POST", "/happy-hours/r1/link-tables",
               StandInResponse::json(
                   QJsonObject{{"detail", QJsonObject{{"code", "FORBIDDEN"}, {"message", "non"}}}}, 403));
    open();
    create();
    ASSERT_TRUE(test::waitUntil([&] { return result->has_value(); }));
    EXPECT_EQ(std::any_cast<QString>(**result), u"t-43"_s);
    EXPECT_EQ(toasts(), QStringList{u"Permission refusée | "_s});
}

TEST_F(CreateTableSheetTest, ASwitchedOffHappyHourLinksNothing) {
    backend.on("POST", "/tables/", StandInResponse::json(QJsonObject{{"id", "t-44"}}, 201));
    open();
    test::click(named<ToggleSwitch>(u"tableHappyHour"_s));
    backend.clearRequests();
    create();
    ASSERT_TRUE(test::waitUntil([&] { return result->has_value(); }));
    EXPECT_EQ(backend.count("POST", u"/happy-hours/r1/link-tables"_s), 0);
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
    test::expectNothingClipped(window.get());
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

TEST_F(CreateTableSheetTest, ARefusalLeavesTheSheetOpenWithAFrenchToastAndMarksTheFieldItIsAbout) {
    struct Case {
        QJsonObject body;
        int status;
        QString toast;
        std::optional<QString> numero, places;  // the messages under the number and the seats
    };
    const QList<Case> cases{
        {QJsonObject{{"detail", QJsonObject{{"code", "TABLE_NUMERO_ALREADY_EXISTS"}, {"message", "x"}}}}, 422,
         u"Valeurs invalides | Vérifiez le numéro, l'étage et le nombre de places saisis (le nombre de "
         u"places doit "
         u"être d'au moins 1)."_s},
        {QJsonObject{{"detail", QJsonArray{QJsonObject{{"loc", QJsonArray{"body", "nb_places"}},
                                                       {"msg", "Le nombre de places doit être d'au moins 1."},
                                                       {"type", "value_error"}}}}},
         422,
         u"Valeurs invalides | Vérifiez le numéro, l'étage et le nombre de places saisis (le nombre de "
         u"places doit être d'au moins 1)."_s,
         std::nullopt, u"Le nombre de places doit être d'au moins 1."_s},
        {QJsonObject{{"detail", QJsonObject{{"code", "TABLE_NUMERO_ALREADY_EXISTS"}, {"message", "x"}}}}, 409,
         u"Numéro déjà utilisé | Un emplacement porte déjà ce numéro."_s,
         u"Un emplacement porte déjà ce numéro."_s},
        {QJsonObject{{"detail", "boom"}}, 500,
         u"Impossible | Veuillez vérifier les informations puis réessayez."_s},
    };
    open();
    test::typeText(named<QLineEdit>(u"tableNumero"_s), u"5"_s);
    // Nothing is marked before a try.
    EXPECT_EQ(field(u"tableNumero"_s)->error(), std::nullopt);
    for (qsizetype i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].toast.toStdString());
        // The toasts shown so far go, so that this one is counted alone.
        session.clock->advance(10s);
        ASSERT_TRUE(test::waitUntil([&] { return toasts().isEmpty(); }));
        backend.on("POST", "/tables/", StandInResponse::json(cases[i].body, cases[i].status));
        test::clickText(sheet(), u"Créer"_s);
        ASSERT_TRUE(test::waitUntil([&] { return !toasts().isEmpty(); }));
        test::runEventsFor(100ms);
        EXPECT_EQ(toasts(), QStringList{cases[i].toast});
        EXPECT_TRUE(overlay());
        EXPECT_EQ(named<QLineEdit>(u"tableNumero"_s)->text(), u"5"_s);
        EXPECT_EQ(field(u"tableNumero"_s)->error(), cases[i].numero);
        EXPECT_EQ(field(u"tablePlaces"_s)->error(), cases[i].places);
        EXPECT_EQ(field(u"tableEtage"_s)->error(), std::nullopt);
        ASSERT_TRUE(
            test::waitUntil([&] { return test::findByText<QPushButton>(sheet(), u"Créer"_s)->isEnabled(); }));
        if (cases[i].numero) {
            test::saveSnapshot(window.get(), u"create_table_sheet_numero_taken"_s);
            test::expectNothingClipped(window.get());
        }
    }
    // A taken number, then mended: its message goes at the first key, the toast stays one.
    session.clock->advance(10s);
    ASSERT_TRUE(test::waitUntil([&] { return toasts().isEmpty(); }));
    backend.on("POST", "/tables/", StandInResponse::json(cases[2].body, cases[2].status));
    test::clickText(sheet(), u"Créer"_s);
    ASSERT_TRUE(test::waitUntil([&] { return !toasts().isEmpty(); }));
    ASSERT_EQ(field(u"tableNumero"_s)->error(), u"Un emplacement porte déjà ce numéro."_s);
    test::click(named<QLineEdit>(u"tableNumero"_s));
    test::pressKey(named<QLineEdit>(u"tableNumero"_s), Qt::Key_Backspace);
    EXPECT_EQ(field(u"tableNumero"_s)->error(), std::nullopt);
    EXPECT_EQ(toasts().size(), 1);
}

// Each caption's information icon opens its help dialog, which its button closes.
TEST_F(CreateTableSheetTest, TheCaptionsOpenTheirHelpDialogs) {
    open();
    const struct {
        QString icon, title, closeText, snapshot;
    } cases[] = {
        {u"infoTypeEmplacement"_s, u"Type d'emplacement"_s, u"J'ai compris"_s, u"table_help_type"_s},
        {u"infoModesPaiement"_s, u"Modes de paiement"_s, u"Fermer"_s, u"table_help_paiement"_s},
        {u"infoModesService"_s, u"Modes de service"_s, u"Fermer"_s, u"table_help_service"_s},
    };
    for (const auto& c : cases) {
        test::click(named<QAbstractButton>(c.icon));
        ASSERT_TRUE(test::waitUntil([&] { return modals().size() == 2; })) << c.icon.toStdString();
        const QPointer<QWidget> help = modals().value(1)->content();
        EXPECT_TRUE(test::findByText<QLabel>(help, c.title)) << c.title.toStdString();
        test::saveSnapshot(window.get(), c.snapshot);
        test::expectNothingClipped(window.get());
        test::clickText(help, c.closeText);
        ASSERT_TRUE(test::waitUntil([&] { return modals().size() == 1; }));
    }
    // The type help has a close icon too; the payment text keeps its line breaks.
    test::click(named<QAbstractButton>(u"infoTypeEmplacement"_s));
    ASSERT_TRUE(test::waitUntil([&] { return modals().size() == 2; }));
    EXPECT_TRUE(test::findByText<QLabel>(modals().value(1)->content(),
                                         u"Le type est défini à la création de l'emplacement : pour en "
                                         u"changer, créez un nouvel emplacement."_s,
                                         test::TextMatch::Contains));
    test::click(
        test::findByName<QAbstractButton>(modals().value(1)->content(), u"infoTypeEmplacementClose"_s));
    ASSERT_TRUE(test::waitUntil([&] { return modals().size() == 1; }));
    EXPECT_FALSE(result->has_value());  // the sheet stays open
}

// The picker starts on the location's kind; the chosen drawing is previewed and sent.
TEST_F(CreateTableSheetTest, APictureIsPickedAmongTheDrawingsAndSent) {
    backend.on("POST", "/tables/", StandInResponse::json(QJsonObject{{"id", "c-1"}}, 201));
    open();
    EXPECT_EQ(preview()->shown(), TableDrawingPreview::Shown::placeholder);
    test::click(named<QPushButton>(u"typeComptoir"_s));
    test::click(named<QPushButton>(u"tablePictureChange"_s));
    ASSERT_TRUE(test::waitUntil([&] { return modals().size() == 2; }));
    const QPointer<QWidget> picker = modals().value(1)->content();
    EXPECT_TRUE(test::findByText<QLabel>(picker, u"Image comptoir"_s));
    EXPECT_EQ(picker->findChildren<QToolButton*>(QRegularExpression(u"^shape_"_s)).size(), 6);
    EXPECT_TRUE(test::findByText<QToolButton>(picker, u"10 tabourets"_s));
    test::click(test::findByName<QPushButton>(picker, u"segmentTables"_s));
    EXPECT_TRUE(test::findByText<QLabel>(picker, u"Image table"_s));
    ASSERT_TRUE(picker) << "picker went while the events ran";
    EXPECT_EQ(picker->findChildren<QToolButton*>(QRegularExpression(u"^shape_"_s)).size(), 18);
    test::runEventsFor(300ms);
    test::saveSnapshot(window.get(), u"table_shape_picker"_s);
    test::expectNothingClipped(window.get());
    test::click(test::findByName<QToolButton>(picker, u"shape_rond4.png"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] { return container->read(createTableFormNotifierProvider).urlPhoto.has_value(); }));
    EXPECT_EQ(create().value("photo_url"), u"common/tables/rond4.png"_s);
}

// A picture that is no drawing loads from the media address; one that does not load shows the
// placeholder. Closing the picker keeps the picture.
TEST_F(CreateTableSheetTest, AStoredPictureIsLoadedFromTheMediaAddress) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    backend.on("GET", "/media/uploads/t1.png", StandInResponse::bytes(png, "image/png"));
    backend.on("GET", "/media/uploads/missing.png", StandInResponse::json(QJsonObject{{"detail", "x"}}, 404));
    open();
    auto& form = container->scope().notifier(createTableFormNotifierProvider);
    form.setPhoto(u"/uploads/t1.png"_s);
    ASSERT_TRUE(test::waitUntil([&] { return preview()->shown() == TableDrawingPreview::Shown::media; }));
    form.setPhoto(u"uploads/missing.png"_s);
    ASSERT_TRUE(backend.waitForRequests("GET", "/media/uploads/missing.png", 1));
    test::runEventsFor(100ms);
    EXPECT_EQ(preview()->shown(), TableDrawingPreview::Shown::placeholder);

    test::click(named<QPushButton>(u"tablePictureChange"_s));
    ASSERT_TRUE(test::waitUntil([&] { return modals().size() == 2; }));
    test::click(test::findByName<QAbstractButton>(modals().value(1)->content(), u"typeTableClose"_s));
    ASSERT_TRUE(test::waitUntil([&] { return modals().size() == 1; }));
    EXPECT_EQ(container->read(createTableFormNotifierProvider).urlPhoto, u"uploads/missing.png"_s);
}

// Closed while its request runs, the sheet drops the answer: no toast, no value.
TEST_F(CreateTableSheetTest, ClosingDuringTheRequestDropsItsAnswer) {
    backend.on("POST", "/tables/",
               StandInResponse::json(QJsonObject{{"detail", "boom"}}, 500).heldUntilReleased());
    open();
    test::click(named<ToggleSwitch>(u"tableHappyHour"_s));
    EXPECT_FALSE(container->read(createTableFormNotifierProvider).happyHour);
    test::clickText(sheet(), u"Créer"_s);
    ASSERT_TRUE(backend.waitForRequests("POST", "/tables/", 1));
    EXPECT_FALSE(test::findByText<QPushButton>(sheet(), u"Annuler"_s)->isEnabled());
    test::click(named<QAbstractButton>(u"createTableClose"_s));
    ASSERT_TRUE(test::waitUntil([&] { return result->has_value(); }));
    EXPECT_FALSE((*result)->has_value());
    backend.releaseHeld();
    test::runEventsFor(200ms);
    EXPECT_TRUE(toasts().isEmpty());
}

}  // namespace
}  // namespace tavik::etablissement
