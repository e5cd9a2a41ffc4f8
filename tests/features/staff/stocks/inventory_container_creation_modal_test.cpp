// The container modal of a stock article and the preset pickers it opens, over the stand-in
// back-end.

#include "features/staff/stocks/sheets/inventory_container_creation_modal.h"
#include "features/staff/stocks/sheets/preset_lists_sheets.h"
#include "features/staff/stocks/state/inventory_container_types_provider.h"
#include "features/staff/stocks/widgets/picker_field.h"
#include "shared/components/labelled_field.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toggle_switch.h"
#include "stock_modal_fixture.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tavik::stocks {
namespace {

using test::StandInResponse;

InventoryItem farine() {
    InventoryItem item;
    item.id = u"a1"_s;
    item.libelle = u"Farine"_s;
    item.unite = u"kg"_s;
    item.idResto = u"r1"_s;
    return item;
}

// The identifiers, name and dates must stay equal to those of containerJson, because the record
// test compares the two with ==. Only the capacity and the default flag vary between tests.
InventoryContainerType sac(double contenance, bool isDefault) {
    return {.id = u"c1"_s,
            .nom = u"Sac"_s,
            .contenance = contenance,
            .isDefault = isDefault,
            .inventoryItemId = u"a1"_s,
            .idResto = u"r1"_s,
            .createdAt = QDateTime(QDate(2025, 3, 5), QTime(8, 0), Qt::UTC),
            .updatedAt = QDateTime(QDate(2025, 3, 5), QTime(8, 0), Qt::UTC)};
}

// Holds every key the record needs, since the record test removes them one at a time. The capacity
// is a whole number on purpose, to show that it is read as 25.0.
QJsonObject containerJson() {
    return QJsonObject{{"id", "c1"},
                       {"nom", "Sac"},
                       {"contenance", 25},
                       {"is_default", true},
                       {"inventory_item_id", "a1"},
                       {"id_resto", "r1"},
                       {"created_at", "2025-03-05T08:00:00Z"},
                       {"updated_at", "2025-03-05T08:00:00Z"}};
}

class ContainerModalTest : public test_support::StockModalFixture {
  protected:
    // Without an argument the modal creates a container, with one it edits it. The lambda captures
    // the optional by value, so the builder does not depend on this call's parameter.
    void openModal(std::optional<InventoryContainerType> editing = std::nullopt) {
        open([this, editing] {
            return std::make_unique<InventoryContainerCreationModal>(container->scope(), farine(), editing);
        });
    }
    // Works only while the modal is the topmost sheet. With the format list open, top() is the
    // list and the field is not found there.
    QLineEdit* contenance() { return test::findByName<QLineEdit>(top(), u"containerContenance"_s); }
    // The object name is on the inner line edit while the message belongs to the KitTextField
    // around it, hence the step to the parent. No error becomes an empty string, so callers can
    // compare with plain text.
    QString contenanceError() {
        auto* field = qobject_cast<KitTextField*>(contenance()->parentWidget());
        return field->error().value_or(QString());
    }
    // Opens the list, picks the name and returns once the list is gone and the field shows the
    // choice. A failed ASSERT_TRUE leaves this helper only, so the calling test goes on and may
    // report further failures after the first one.
    void chooseNom(const QString& nom) {
        test::click(test::findByName<PickerField>(top(), u"containerNom"_s));
        ASSERT_TRUE(test::waitUntil([&] { return openCount() == 2; }));
        test::runEventsFor(250ms);
        test::click(test::findByText<QPushButton>(top(), nom));
        ASSERT_TRUE(test::waitUntil([&] {
            return openCount() == 1 &&
                   test::findByName<PickerField>(top(), u"containerNom"_s)->shownValue() == nom;
        }));
    }
    // The label is a parameter because the same button reads Ajouter when creating and Modifier
    // when editing.
    void pressPrimary(const QString& label = u"Ajouter"_s) { test::clickText(top(), label); }
};

TEST_F(ContainerModalTest, AddsAContainerWithACommaCapacityThenClosesAndReloadsTheList) {
    start();
    backend.on("GET", "/inventory-container-types/by-item/a1", StandInResponse::json(QJsonArray{}));
    backend.on("POST", "/inventory-container-types/", StandInResponse::json(QJsonObject{}, 201));
    // Something shows the article's containers meanwhile.
    container->scope().listen(inventoryContainerTypesByItemProvider(u"a1"_s), window.get(),
                              [](const auto&) {});
    // Waiting for the first load here means that the second GET expected at the end can only come
    // after it, and not be the first one arriving late.
    ASSERT_TRUE(backend.waitForRequests("GET", "/inventory-container-types/by-item/a1", 1));
    openModal();
    EXPECT_TRUE(test::findByText<QLabel>(top(), u"Nouveau contenant pour : Farine"_s));
    EXPECT_TRUE(test::findByText<QLabel>(top(), u"Contenance (en kg)"_s));
    EXPECT_EQ(test::findByName<PickerField>(top(), u"containerNom"_s)->shownValue(), u"Sélectionnez"_s);
    EXPECT_TRUE(test::findByName<ToggleSwitch>(top(), u"containerIsDefault"_s)->isChecked());
    test::saveSnapshot(window.get(), u"stocks_container_modal"_s);
    test::expectNothingClipped(window.get());

    // The field's own checks, in order, before anything is sent.
    const QList<std::pair<QString, QString>> checks{
        {u""_s, u"Le champ « Contenance » est requis."_s},
        {u"   "_s, u"Le champ « Contenance » est requis."_s},
        {u"abc"_s, u"Doit être un nombre."_s},
        {u"0"_s, u"Doit être un nombre strictement positif."_s},
        {u"-1,5"_s, u"Doit être un nombre strictement positif."_s},
    };
    // Blank text is refused first, then text that is no number, then a number that is not above
    // zero. "-1,5" must reach the last message, which shows that the comma is understood before
    // the sign is judged.
    for (const auto& [text, message] : checks) {
        test::replaceText(contenance(), text);
        pressPrimary();
        EXPECT_EQ(contenanceError(), message) << text.toStdString();
    }
    test::replaceText(contenance(), u"0,75"_s);
    pressPrimary();
    EXPECT_EQ(contenanceError(), u""_s);
    // The list holds exactly one toast, so the five refused presses above raised none. The missing
    // name is reported only once the capacity is valid.
    EXPECT_EQ(toasts(), QStringList{u"Attention | Veuillez choisir un contenant"_s});

    chooseNom(u"Bouteille"_s);
    EXPECT_EQ(test::findByName<PickerField>(top(), u"containerNom"_s)->shownValue(), u"Bouteille"_s);
    pressPrimary();
    ASSERT_TRUE(test::waitUntil([&] { return *closed; }));
    // The typed "0,75" leaves as the JSON number 0.75, and the switch that was never touched sends
    // its initial true.
    EXPECT_EQ(
        backend.lastRequest("POST", "/inventory-container-types/")->body,
        R"({"nom":"Bouteille","contenance":0.75,"is_default":true,"inventory_item_id":"a1","id_resto":"r1"})");
    EXPECT_EQ(toasts().last(), u"Contenant ajouté | Le contenant a été ajouté au produit"_s);
    EXPECT_TRUE(backend.waitForRequests("GET", "/inventory-container-types/by-item/a1", 2));
}

TEST_F(ContainerModalTest, EditsAContainerFromItsValues) {
    start();
    backend.on("PUT", "/inventory-container-types/c1", StandInResponse::json(QJsonObject{}));
    openModal(sac(6, false));
    EXPECT_TRUE(test::findByText<QLabel>(top(), u"Modifier un contenant pour : Farine"_s));
    // The field shows 6 without decimals although the capacity is a double. The body below writes
    // the same value as 6.0.
    EXPECT_EQ(contenance()->text(), u"6"_s);
    EXPECT_EQ(test::findByName<PickerField>(top(), u"containerNom"_s)->shownValue(), u"Sac"_s);
    EXPECT_FALSE(test::findByName<ToggleSwitch>(top(), u"containerIsDefault"_s)->isChecked());
    // The container starts as not default, so one click must send is_default true while the name
    // and capacity go back unchanged.
    test::click(test::findByName<ToggleSwitch>(top(), u"containerIsDefault"_s));
    pressPrimary(u"Modifier"_s);
    ASSERT_TRUE(test::waitUntil([&] { return *closed; }));
    EXPECT_EQ(backend.lastRequest("PUT", "/inventory-container-types/c1")->body,
              R"({"nom":"Sac","contenance":6.0,"is_default":true,"inventory_item_id":"a1","id_resto":"r1"})");
    // The success toast has a title and no message, which is why the expected text ends right
    // after the separator.
    EXPECT_EQ(toasts(), QStringList{u"Enregistré | "_s});
}

TEST_F(ContainerModalTest, AFailedSaveKeepsTheModalOpenWithItsMessage) {
    struct Case {
        StandInResponse answer;
        QString toast;
    };
    // Two errors on the field the modal does know: only the first message, Trop grand, reaches the
    // toast.
    const QJsonObject twoMessages{
        {"detail", QJsonArray{QJsonObject{{"loc", QJsonArray{"body", "contenance"}}, {"msg", "Trop grand"}},
                              QJsonObject{{"loc", QJsonArray{"body", "contenance"}}, {"msg", "Arrondi"}}}}};
    // An error on the name is not quoted. The user gets the general sentence about invalid data
    // instead of the server's English text.
    const QJsonObject otherField{
        {"detail", QJsonArray{QJsonObject{{"loc", QJsonArray{"body", "nom"}}, {"msg", "Field required"}}}}};
    const QList<Case> cases{
        {StandInResponse::json(twoMessages, 422), u"Erreur | Trop grand"_s},
        {StandInResponse::json(otherField, 422),
         u"Erreur | Données invalides, veuillez vérifier votre saisie."_s},
        {StandInResponse::drop(), u"Erreur | Erreur de connexion, réessayez"_s},
        {StandInResponse::json(QJsonObject{{"detail", "Accès refusé au stock"}}, 403),
         u"Erreur | Accès refusé au stock"_s},
    };
    start();
    openModal(sac(6, true));
    // All the answers are played against one open modal, so each round also shows that the failure
    // before it left the form able to send again.
    for (const Case& c : cases) {
        backend.on("PUT", "/inventory-container-types/c1", c.answer);
        // Toasts add up over the rounds. The wait compares with the count taken before the press,
        // otherwise it would end at once on the toast of the previous round.
        const int before = int(toasts().size());
        pressPrimary(u"Modifier"_s);
        ASSERT_TRUE(test::waitUntil([&] { return toasts().size() > before; }));
        EXPECT_EQ(toasts().last(), c.toast);
        EXPECT_FALSE(*closed);
        // The footer is usable again.
        EXPECT_TRUE(test::findByText<QPushButton>(top(), u"Modifier"_s)->isEnabled());
    }
}

TEST_F(ContainerModalTest, WithoutARestaurantNothingIsSent) {
    // The session has no restaurant, while both the article and the container carry r1. The save
    // still stops, so the restaurant is taken from the session and not borrowed from the records.
    start(std::nullopt);
    openModal(sac(6, true));
    pressPrimary(u"Modifier"_s);
    ASSERT_TRUE(test::waitUntil([&] { return !toasts().isEmpty(); }));
    EXPECT_EQ(toasts(), QStringList{u"Erreur | Restaurant non sélectionné"_s});
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(ContainerModalTest, WhileSavingASecondTapAndATapOutsideDoNothing) {
    start();
    // The answer is held back, which keeps the modal in its saving state for as long as the
    // presses below need.
    backend.on("POST", "/inventory-container-types/",
               StandInResponse::json(QJsonObject{}, 201).heldUntilReleased());
    openModal();
    chooseNom(u"Fut"_s);
    test::replaceText(contenance(), u"30"_s);
    // QPointer becomes null if the button is destroyed, so no dangling pointer is kept while the
    // footer changes state.
    const QPointer<QPushButton> primary = test::findByText<QPushButton>(top(), u"Ajouter"_s);
    test::click(primary);
    ASSERT_TRUE(backend.waitForRequests("POST", "/inventory-container-types/", 1));
    // The footer is busy; pressing Enter in the field sends nothing more.
    EXPECT_TRUE(top()->findChild<TavikSheetFooter*>()->isSubmitting());
    test::click(primary);
    test::pressKey(contenance(), Qt::Key_Return);
    clickOutside();
    test::pressKey(contenance(), Qt::Key_Escape);
    // Gives a second request or an unwanted closing the time to appear. Without this pause the
    // next check could pass simply because nothing had been processed yet.
    test::runEventsFor(100ms);
    EXPECT_EQ(openCount(), 1);
    backend.releaseHeld();
    ASSERT_TRUE(test::waitUntil([&] { return *closed; }));
    // Counts the requests on every route, so neither the second click nor the Enter key sent
    // another POST.
    EXPECT_EQ(backend.requests().size(), 1);
}

TEST_F(ContainerModalTest, ThePresetSheetsGiveTheCodeOrNothing) {
    start();
    // The format list: Carton is in both sections and gives the same name.
    for (int section = 0; section < 2; ++section) {
        // Two levels of optional: the outer one is filled when the sheet has returned, the inner
        // one when something was chosen. A single level could not tell a sheet still open from one
        // closed without a choice.
        auto chosen = std::make_shared<std::optional<std::optional<QString>>>();
        launch(window.get(), [this, chosen]() -> QCoro::Task<> {
            auto picking = showListeContenantsSheet(window.get());
            *chosen = co_await picking;
        });
        ASSERT_TRUE(test::waitUntil([&] { return openCount() == 1; }));
        test::runEventsFor(250ms);
        const QList<QWidget*> cartons = test::findAllByText(top(), u"Carton"_s);
        // Must stop the test when it fails, because the list is indexed with section just below.
        ASSERT_EQ(cartons.size(), 2);
        if (section == 0) {
            test::saveSnapshot(window.get(), u"stocks_contenants_sheet"_s);
            test::expectNothingClipped(window.get());
        }
        test::click(cartons[section]);
        ASSERT_TRUE(test::waitUntil([&] { return chosen->has_value(); }));
        EXPECT_EQ(**chosen, u"Carton"_s);
    }
    // The unit list: the piece chip reads more than its code; a tap outside gives nothing.
    for (const bool pick : {true, false}) {
        auto chosen = std::make_shared<std::optional<std::optional<QString>>>();
        launch(window.get(), [this, chosen]() -> QCoro::Task<> {
            auto picking = showUnitesListeSheet(window.get());
            *chosen = co_await picking;
        });
        ASSERT_TRUE(test::waitUntil([&] { return openCount() == 1; }));
        ASSERT_TRUE(test::waitForAnimations(window.get()));
        if (pick) {
            test::saveSnapshot(window.get(), u"stocks_unites_sheet"_s);
            test::expectNothingClipped(window.get());
            test::clickText(top(), u"u (pièce/unité)"_s);
        } else {
            clickOutside();
        }
        ASSERT_TRUE(test::waitUntil([&] { return chosen->has_value(); }));
        // The chip reads "u (pièce/unité)" but the sheet returns the code u. Closing from outside
        // returns an inner nullopt, not an empty string.
        EXPECT_EQ(**chosen, pick ? std::optional(u"u"_s) : std::nullopt);
    }
}

TEST_F(ContainerModalTest, ClosingTheFormatListWithoutAChoiceKeepsTheName) {
    start();
    openModal(sac(6, true));
    test::click(test::findByName<PickerField>(top(), u"containerNom"_s));
    ASSERT_TRUE(test::waitUntil([&] { return openCount() == 2; }));
    ASSERT_TRUE(test::waitForAnimations(window.get()));
    clickOutside();
    ASSERT_TRUE(test::waitUntil([&] { return openCount() == 1; }));
    // The name comes from the edited container, so a list that returned nothing must not put the
    // placeholder back.
    EXPECT_EQ(test::findByName<PickerField>(top(), u"containerNom"_s)->shownValue(), u"Sac"_s);
}

TEST(InventoryContainerTypeRecord, EveryKeyIsRequiredAndWrittenBack) {
    const Json json = Json::parse(QJsonDocument(containerJson()).toJson());
    const InventoryContainerType read = InventoryContainerType::fromJson(json);
    EXPECT_EQ(read, sac(25, true));
    // Guards toJson as well as fromJson: a key left out or misspelt when writing would make the
    // second reading throw or differ.
    EXPECT_EQ(InventoryContainerType::fromJson(read.toJson()), read);
    EXPECT_TRUE(read.toString().startsWith(u"InventoryContainerType(id: c1, nom: Sac, contenance: 25.0"_s))
        << read.toString().toStdString();
    for (const QString& key : containerJson().keys()) {
        // A fresh copy for every key, so exactly one is missing each time and the failure message
        // can name it.
        QJsonObject missing = containerJson();
        missing.remove(key);
        EXPECT_THROW(InventoryContainerType::fromJson(Json::parse(QJsonDocument(missing).toJson())),
                     JsonReadError)
            << key.toStdString();
    }
}

}  // namespace
}  // namespace tavik::stocks
