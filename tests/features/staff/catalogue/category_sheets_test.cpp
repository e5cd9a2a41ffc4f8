// The category sheets as real widgets over the stand-in back-end: creating and editing a category,
// deleting it with the server's refusals, moving one in the management list, and the picker's
// "Créer".

#include "core/offline/offline_test_session.h"
#include "core/toast/toast_notifier.h"
#include "features/staff/catalogue/sheets/create_categorie_sheet.h"
#include "features/staff/catalogue/sheets/manage_categories_sheet.h"
#include "features/staff/catalogue/sheets/menu_manage_option_sheet.h"
#include "features/staff/catalogue/widgets/catalogue_category_picker_sheet.h"
#include "platform/async/launch.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_modal.h"
#include "shared/utils/widget_scope.h"
#include "support/async_test.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace tavik::catalogue {
namespace {

using test::StandInResponse;

// A missing description is written as an explicit null, so the key is present in either case.
// There is no items key, which the category reader takes as an empty list.
QJsonObject categoryJson(const char* id, const char* libelle, std::optional<const char*> description = {}) {
    QJsonObject c{{"id", id},
                  {"libelle", libelle},
                  {"created_at", "2025-01-01T00:00:00Z"},
                  {"updated_at", "2025-01-01T00:00:00Z"}};
    c["description"] = description ? QJsonValue(*description) : QJsonValue();
    return c;
}

// The array order is the display order. The move test relies on it: c1 is row 0, c4 is row 3, and
// 4 is the position after the last row.
const QJsonArray kFourCategories{categoryJson("c1", "Entrées"), categoryJson("c2", "Plats"),
                                 categoryJson("c3", "Desserts"), categoryJson("c4", "Boissons")};

// Goes through fromJson so the category is read as one from the server would be. Its id, c3, is
// what sends the edit and delete requests to /categories/c3.
CatalogueCategorie dessertsCategory() {
    return CatalogueCategorie::fromJson(
        Json::fromVariant(categoryJson("c3", "Desserts", "Maison").toVariantMap()));
}

// Here the code stands beside detail at the top level. The name conflict in the creation test
// nests its code inside detail instead, so both shapes get read.
StandInResponse refusal(const char* code, int status) {
    return StandInResponse::json(QJsonObject{{"detail", "refusé"}, {"code", code}}, status);
}

// Shared setup for the sheet tests. A test registers the back-end's answers, calls open(), shows a
// sheet from `anchor`, and then drives the topmost modal. The window, container and anchor do not
// exist before open(), so helpers that use them cannot be called earlier.
class CategorySheetsTest : public ::testing::Test {
  protected:
    void SetUp() override { applyAppTheme(AppTheme::light()); }
    void TearDown() override {
        // The window goes first because its widgets use the scope the container provides.
        // Resetting the container first would leave live widgets with a scope whose owner is gone.
        window.reset();
        container.reset();
    }
    // The default restaurant id, r1, is the id_resto expected later in the request bodies.
    void open(std::optional<QString> restoId = u"r1"_s, QSize size = {1280, 900}) {
        container = std::make_unique<ProviderContainer>(session.overrides(backend, std::move(restoId)));
        window = std::make_unique<QWidget>();
        window->resize(size);
        provideScope(window.get(), container->scope());
        // Owned by the window, so the pointer is good only from open() until TearDown() resets the
        // window.
        anchor = new QWidget(window.get());
        auto* column = new QVBoxLayout(window.get());
        column->addWidget(anchor);
        window->show();
        // Qt gives keyboard focus only to widgets in the active window, and show() alone does not
        // guarantee activation during a test.
        QApplication::setActiveWindow(window.get());
    }
    // Returns the content of the most recently opened modal, so with a question over a sheet it
    // gives the question. Content that still carries a graphics effect is not ready yet and is
    // waited for. The result is null if nothing becomes ready in time.
    QWidget* topModal() {
        QWidget* content = nullptr;
        const bool open = test::waitUntil([&] {
            const auto modals = TavikModalOverlay::openIn(window.get());
            content = modals.isEmpty() ? nullptr : modals.last()->content();
            return content != nullptr && content->graphicsEffect() == nullptr;
        });
        // After a timeout `content` may still point to a modal that never became ready, so the
        // outcome of the wait decides, not the pointer.
        return open ? content : nullptr;
    }
    int openModals() { return TavikModalOverlay::openIn(window.get()).size(); }
    QString lastToast() {
        // Toasts on display come first and waiting ones after, so the last entry is the newest
        // even when it has not been shown yet.
        const QList<ToastConfig> all =
            container->read(toastNotifierProvider) + container->notifier(toastNotifierProvider).waiting();
        // Joins title and description with a bar. A toast without a description keeps the
        // separator, which is why some expected texts end in " | ".
        return all.isEmpty() ? QString()
                             : all.last().title + u" | "_s + all.last().description.value_or(QString());
    }
    // Reads the latest matching request only. When none was sent it returns a default Json, so the
    // comparison fails instead of dereferencing a null pointer.
    Json sentBody(const QByteArray& method, const QString& path) {
        const auto* request = backend.lastRequest(method, path);
        return request ? Json::parse(request->body) : Json();
    }

    // Members are destroyed in reverse order, so the back-end and session declared here outlive
    // the container built from them.
    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
    QWidget* anchor = nullptr;
};

TEST_F(CategorySheetsTest, CreatingSendsTheTrimmedNameAndAnEmptyDescription) {
    backend.on("POST", "/categories/", StandInResponse::json(QJsonObject{}, 201));
    open();
    // The task stays pending while the sheet is open. The test keeps it, works the sheet through
    // its widgets, and collects the answer with runTask() once the sheet has closed.
    auto result = showCreateCategorieSheet(anchor);
    // Events run inside the helpers and may delete the sheet. QPointer then becomes null, so the
    // later checks fail cleanly instead of touching a deleted widget.
    const QPointer<QWidget> sheet = topModal();
    ASSERT_NE(sheet, nullptr);
    const QPointer create = static_cast<CreateCategorieSheet*>(sheet.data());
    EXPECT_TRUE(test::waitForText(sheet, u"Ajouter une catégorie"_s));
    ASSERT_TRUE(test::waitForAnimations(window.get()));
    test::saveSnapshot(window.get(), u"create_categorie_sheet"_s);
    test::expectNothingClipped(window.get());

    ASSERT_TRUE(create) << "create went while the events ran";
    // Three spaces are not an empty text, so the required-field message appears only if the name
    // is trimmed before it is checked.
    test::typeText(create->nomField()->edit(), u"   "_s);
    ASSERT_TRUE(test::clickText(sheet, u"Créer"_s));
    ASSERT_TRUE(create) << "create went while the events ran";
    EXPECT_EQ(create->nomField()->error(), std::optional<QString>(u"Le champ « Nom » est requis."_s));
    // Sending is asynchronous: counting at once would give 0 even if a request were on its way.
    // The pause gives a wrong one time to arrive.
    test::runEventsFor(50ms);
    EXPECT_EQ(backend.count("POST", "/categories/"), 0);

    ASSERT_TRUE(create) << "create went while the events ran";
    create->nomField()->setText(u"  Desserts  "_s);
    ASSERT_TRUE(test::clickText(sheet, u"Créer"_s));
    EXPECT_EQ(test::runTask(std::move(result)), std::optional<bool>(true));
    // Compared byte for byte, so key order counts too. The spaces typed around the name are gone,
    // and the untouched description is still sent.
    EXPECT_EQ(sentBody("POST", "/categories/").toBytes(),
              R"({"libelle":"Desserts","description":"","id_resto":"r1"})");
    EXPECT_EQ(lastToast(), u"Catégorie créée | "_s);
}

TEST_F(CategorySheetsTest, WithoutARestaurantNothingIsSentOrListed) {
    open(u""_s);
    auto result = showCreateCategorieSheet(anchor);
    const QPointer create = static_cast<CreateCategorieSheet*>(topModal());
    ASSERT_NE(create, nullptr);
    // The name is filled in so that the missing restaurant is the only thing left to stop the
    // creation.
    create->nomField()->setText(u"Desserts"_s);
    ASSERT_TRUE(test::clickText(create, u"Créer"_s));
    EXPECT_EQ(lastToast(), u"Restaurant non sélectionné | "_s);
    closeTavikModal(create);
    // Closing the sheet from outside gives no value, which keeps a dismissal distinct from the
    // true returned after a save.
    EXPECT_EQ(test::runTask(std::move(result)), std::nullopt);

    auto managing = showManageCategoriesSheet(anchor);
    const QPointer manage = static_cast<ManageCategoriesSheet*>(topModal());
    ASSERT_NE(manage, nullptr);
    // With no rows to wait for, the introductory text is the sign that the sheet has been built
    // and its list can be counted.
    ASSERT_TRUE(test::waitForText(manage,
                                  u"Modifier l'ordre d'affichage sur le menu, le nom, la description ou "
                                  u"supprimer une catégorie."_s));
    EXPECT_EQ(manage->list()->count(), 0);
    // Covers both sheets: neither the attempted creation nor the opening of the list may have
    // reached the back-end.
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(CategorySheetsTest, CreationRefusalsKeepTheSheetOpenWithTheirToast) {
    struct Case {
        const char* label;
        StandInResponse answer;
        const char* toast;
        const char* underName = nullptr;  // the message under the name, none when null
    };
    const Case cases[] = {
        {"forbidden", refusal("FORBIDDEN", 403),
         "Création impossible | Vous n'avez pas les droits pour créer une catégorie."},
        {"invalid", StandInResponse::json(QJsonObject{{"detail", QJsonArray{}}}, 422),
         "Création impossible | Données invalides, vérifiez les champs."},
        {"conflict",
         StandInResponse::json(
             QJsonObject{{"detail", QJsonObject{{"code", "CATEGORIE_DEJA_EXISTANTE"},
                                                {"message", "Une catégorie porte déjà ce nom."}}}},
             409),
         "Création impossible | Une erreur est survenue. Réessayez dans un moment.",
         "Une catégorie porte déjà ce nom."},
        {"network", StandInResponse::drop(), "Erreur réseau | Vérifiez votre connexion et réessayez."},
    };
    // One sheet serves the whole loop, so each case after the first also proves that the previous
    // refusal left it usable.
    open();
    // Editing: the fields start from the category, and the same refusals read "Création impossible".
    auto result = showCreateCategorieSheet(anchor, dessertsCategory());
    const QPointer sheet = static_cast<CreateCategorieSheet*>(topModal());
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(test::waitForText(sheet, u"Modifier \"Desserts\""_s));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    EXPECT_EQ(sheet->nomField()->text(), u"Desserts"_s);
    EXPECT_EQ(sheet->descriptionField()->text(), u"Maison"_s);
    int sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Registering the route again replaces the previous case's answer, so this must come
        // before the click.
        backend.on("PUT", "/categories/c3", c.answer);
        ASSERT_TRUE(test::clickText(sheet, u"Modifier"_s));
        // Waiting for the sheet to be idle would not be enough, as it may still be idle just after
        // the click. The four toasts differ, so matching the text shows that this case's answer,
        // not the last one's, has been handled.
        ASSERT_TRUE(test::waitUntil(
            [&] { return sheet && !sheet->isBusy() && lastToast() == QString::fromUtf8(c.toast); }));
        sent = backend.count("PUT", "/categories/c3");
        EXPECT_EQ(openModals(), 1);
        // A name another category holds is said under the name, until it is changed.
        ASSERT_TRUE(sheet) << "sheet went while the events ran";
        // Only the conflict puts its message under the name; the other refusals must leave the
        // field without an error.
        EXPECT_EQ(sheet->nomField()->error(),
                  c.underName ? std::optional(QString::fromUtf8(c.underName)) : std::nullopt);
        if (c.underName) {
            // A single space is enough of a change to clear the error. It does not reach the
            // server: the final PUT still sends "Desserts" because the name is trimmed.
            test::typeText(sheet->nomField()->lineEdit(), u" "_s);
            EXPECT_EQ(sheet->nomField()->error(), std::nullopt);
        }
    }
    // The count adds up over the loop, with at least one PUT per case. It is a lower bound, so a
    // request sent more than once does not fail the test.
    EXPECT_GE(sent, 4);
    backend.on("PUT", "/categories/c3", StandInResponse::json(QJsonObject{}));
    ASSERT_TRUE(test::clickText(sheet, u"Modifier"_s));
    EXPECT_EQ(test::runTask(std::move(result)), std::optional<bool>(true));
    // The category's id appears in the path only; the body has the same three keys as a creation.
    EXPECT_EQ(sentBody("PUT", "/categories/c3").toBytes(),
              R"({"libelle":"Desserts","description":"Maison","id_resto":"r1"})");
    EXPECT_EQ(lastToast(), u"Catégorie modifiée | "_s);
}

TEST_F(CategorySheetsTest, DeletingAsksFirstAndReadsTheServersRefusals) {
    open();
    auto result = showCreateCategorieSheet(anchor, dessertsCategory());
    const QPointer sheet = static_cast<CreateCategorieSheet*>(topModal());
    ASSERT_NE(sheet, nullptr);

    // The refusal is in place before the question is even asked, so the zero count after Annuler
    // shows that nothing was sent, not that no answer was ready.
    backend.on("DELETE", "/categories/c3", refusal("CATEGORIE_NOT_EMPTY", 403));
    ASSERT_TRUE(test::clickText(sheet, u"Supprimer la catégorie"_s));
    QPointer<QWidget> question = topModal();
    // Had the question not opened, topModal() would return the sheet itself, and the next clicks
    // would land on the wrong widget.
    ASSERT_NE(question, sheet);
    EXPECT_TRUE(test::waitForText(
        question,
        u"Voulez-vous vraiment supprimer la catégorie « Desserts » ? Cette action est irréversible."_s));
    ASSERT_TRUE(test::waitForAnimations(window.get()));
    test::expectNothingClipped(window.get());
    ASSERT_TRUE(test::clickText(question, u"Annuler"_s));
    // Leaves time for a deletion started by mistake to reach the back-end before it is counted.
    test::runEventsFor(100ms);
    EXPECT_EQ(backend.count("DELETE", "/categories/c3"), 0);

    ASSERT_TRUE(test::clickText(sheet, u"Supprimer la catégorie"_s));
    question = topModal();
    ASSERT_TRUE(test::clickText(question, u"Supprimer"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        return lastToast() ==
               u"Suppression impossible | Cette catégorie contient des produits ou des menus. "
               u"Déplacez-les d'abord."_s;
    }));
    // The toast and the end of the busy state are waited for separately, since the next click
    // needs a sheet that accepts input again.
    ASSERT_TRUE(test::waitUntil([&] { return sheet && !sheet->isBusy(); }));
    // The one modal left is the edit sheet: the question has closed, and the refusal has not
    // closed what lies under it.
    EXPECT_EQ(openModals(), 1);

    // Gone already: the sheet still closes with true so that its opener reloads.
    backend.on("DELETE", "/categories/c3",
               StandInResponse::json(QJsonObject{{"detail", "introuvable"}}, 404));
    ASSERT_TRUE(test::clickText(sheet, u"Supprimer la catégorie"_s));
    question = topModal();
    ASSERT_TRUE(test::clickText(question, u"Supprimer"_s));
    EXPECT_EQ(test::runTask(std::move(result)), std::optional<bool>(true));
    EXPECT_EQ(lastToast(), u"Suppression impossible | Cette catégorie n'existe plus."_s);
}

TEST_F(CategorySheetsTest, MovingACategorySendsWhereItLandsAndReloadsTheServersOrder) {
    backend.on("GET", "/categories/", StandInResponse::json(kFourCategories));
    // The wildcard covers any category id. Holding the answer keeps the first move in flight long
    // enough to try a second one.
    backend.on("PATCH", "/categories/*/order", StandInResponse::json(QJsonObject{}).heldUntilReleased());
    open();
    auto managing = showManageCategoriesSheet(anchor);
    const QPointer manage = static_cast<ManageCategoriesSheet*>(topModal());
    ASSERT_NE(manage, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return manage && manage->list()->count() == 4; }));
    ASSERT_TRUE(test::waitForAnimations(window.get()));
    test::saveSnapshot(window.get(), u"manage_categories_sheet"_s);
    test::expectNothingClipped(window.get());

    // First of four dragged to the end: the drop position goes unchanged.
    ASSERT_TRUE(manage) << "manage went while the events ran";
    // Position 4 counts the dragged row as still in place, so it means after the last of the four
    // rows. It is sent as 4, not corrected to the final index 3.
    manage->onReorder(0, 4);
    // Once the back-end holds the request the move is certainly under way, so the flag can be
    // checked without a race.
    ASSERT_TRUE(backend.waitForHeld(1));
    ASSERT_TRUE(manage) << "manage went while the events ran";
    EXPECT_TRUE(manage->isReordering());
    // A second drag while the first is sent is dropped.
    manage->onReorder(3, 0);
    // Released only after the second drag. Earlier, the first move might have finished and the
    // second would have been accepted.
    backend.releaseHeld();
    ASSERT_TRUE(test::waitUntil([&] { return manage && !manage->isReordering(); }));
    EXPECT_EQ(sentBody("PATCH", "/categories/c1/order").toBytes(), R"({"ordre":4})");
    // Checked once the first move has ended, so it also rules out that the second drag was queued
    // and sent afterwards.
    EXPECT_EQ(backend.count("PATCH", "/categories/c4/order"), 0);
    EXPECT_EQ(lastToast(), u"Enregistré | Le nouvel ordre a été enregistré"_s);
    // An accepted move fetches the list again. Waiting for that second GET here keeps it from
    // arriving late and confusing the count after the refusal.
    ASSERT_TRUE(backend.waitForRequests("GET", "/categories/", 2));

    // Last to the top; a refusal leaves the rows as they were.
    backend.on("PATCH", "/categories/*/order", refusal("FORBIDDEN", 403));
    ASSERT_TRUE(manage) << "manage went while the events ran";
    manage->onReorder(3, 0);
    // The previous toast begins with "Enregistré", so it cannot satisfy this wait; only the
    // refusal's own message can.
    ASSERT_TRUE(test::waitUntil(
        [&] { return manage && !manage->isReordering() && lastToast().startsWith(u"Erreur"_s); }));
    EXPECT_EQ(sentBody("PATCH", "/categories/c4/order").toBytes(), R"({"ordre":0})");
    EXPECT_EQ(lastToast(), u"Erreur | Vous n'avez pas les droits pour réordonner les catégories."_s);
    QStringList ids;
    ASSERT_TRUE(manage) << "manage went while the events ran";
    // The ids are read from the row widgets, where they are stored under Qt::UserRole, so this
    // checks what the list really shows.
    for (int i = 0; i < manage->list()->count(); ++i) {
        ids << manage->list()->item(i)->data(Qt::UserRole).toString();
    }
    EXPECT_EQ(ids, (QStringList{u"c1"_s, u"c2"_s, u"c3"_s, u"c4"_s}));
    // Still the first load and the reload after the accepted move; a refused move does not fetch
    // the list again.
    EXPECT_EQ(backend.count("GET", "/categories/"), 2);

    // Closing the edit sheet reloads the list whatever it gave.
    manage->onEdit(dessertsCategory());
    QWidget* edit = topModal();
    ASSERT_NE(edit, manage);
    ASSERT_TRUE(test::clickText(edit, u"Annuler"_s));
    // The third GET comes although the edit was cancelled, since the list reloads without looking
    // at the sheet's result.
    ASSERT_TRUE(backend.waitForRequests("GET", "/categories/", 3));
    test::click(test::findByName(manage, u"categoriesBack"_s));
    test::runTask(std::move(managing));
}

TEST_F(CategorySheetsTest, ThePickerCreatesACategoryAndShowsItOnceCreated) {
    // Only the second answer contains "Glaces", so the name can appear in the picker only through
    // a reload after the creation.
    backend.onSequence(
        "GET", "/categories/",
        {StandInResponse::json(QJsonArray{categoryJson("c1", "Entrées")}),
         StandInResponse::json(QJsonArray{categoryJson("c1", "Entrées"), categoryJson("c9", "Glaces")})});
    backend.on("POST", "/categories/", StandInResponse::json(QJsonObject{}, 201));
    open();
    auto picking = showCatalogueCategoryPicker(anchor, container->scope());
    const QPointer<QWidget> picker = topModal();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(test::waitForText(picker, u"Entrées"_s));

    // Cancelled: no reload.
    ASSERT_TRUE(test::clickText(picker, u"Créer"_s));
    QWidget* create = topModal();
    ASSERT_NE(create, picker);
    ASSERT_TRUE(test::clickText(create, u"Annuler"_s));
    // Gives an unwanted reload time to show up; without the pause the count of 1 would prove
    // little.
    test::runEventsFor(150ms);
    EXPECT_EQ(backend.count("GET", "/categories/"), 1);

    ASSERT_TRUE(test::clickText(picker, u"Créer"_s));
    create = topModal();
    static_cast<CreateCategorieSheet*>(create)->nomField()->setText(u"Glaces"_s);
    ASSERT_TRUE(test::clickText(create, u"Créer"_s));
    // Looks in the picker, not in the create sheet where the same name was just typed.
    ASSERT_TRUE(test::waitForText(picker, u"Glaces"_s));
    EXPECT_EQ(backend.count("GET", "/categories/"), 2);
    ASSERT_TRUE(test::waitForAnimations(window.get()));
    test::expectNothingClipped(window.get());
    ASSERT_TRUE(test::clickText(picker, u"Annuler"_s));
    // Creating a category does not choose it: cancelling the picker afterwards still gives no
    // selection.
    EXPECT_EQ(test::runTask(std::move(picking)), std::nullopt);
}

TEST_F(CategorySheetsTest, TheAddMenuOpensTheCategoriesAndClosesWithThem) {
    backend.on("GET", "/categories/", StandInResponse::json(kFourCategories));
    open();
    auto shown = showTavikModalAny(anchor, std::make_unique<MenuManageOptionSheet>(container->scope()),
                                   {.variant = TavikModalVariant::centeredDialog});
    QWidget* options = topModal();
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(test::clickText(options, u"Gérer les catégories"_s));
    // The checked cast gives null if the top modal is still the options sheet, so the assertion
    // below also proves that the category list opened.
    const QPointer manage = qobject_cast<ManageCategoriesSheet*>(topModal());
    ASSERT_NE(manage, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return manage && manage->list()->count() == 4; }));
    test::click(test::findByName(manage, u"categoriesBack"_s));
    // Nothing here closes the options sheet directly. Its task can finish only because leaving the
    // category list closes it as well.
    test::runTask(std::move(shown));
    // The overlays may take a moment to go after the task has ended, so their number is waited for
    // instead of read once.
    EXPECT_TRUE(test::waitUntil([&] { return openModals() == 0; }));
}

}  // namespace
}  // namespace tavik::catalogue
