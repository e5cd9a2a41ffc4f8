// The permissions page over the stand-in back-end: the role matrix changed one cell at a time
// (shown at once, put back alone when refused), critical permissions confirmed first, the
// patron's lock, the employees' exceptions changed and removed, and the page refused to those
// who may not manage permissions.

#include "features/staff/settings/pages/permissions_tab_page.h"
#include "core/permissions/current_permissions.h"
#include "features/staff/settings/state/settings_permissions_providers.h"
#include "shared/components/segmented_control.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toggle_switch.h"
#include "support/achats/factures_fixture.h"
#include "support/async_test.h"
#include "support/settings/settings_screen.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QPushButton>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace tavik::settings {
namespace {

using test::StandInResponse;

// Three builders give the catalogue, the roles' rights and the employees' exceptions, and open()
// registers them before placing the page. The record test works on the matrix alone. The page
// tests find a switch through cell() or an object name, click it, then check both the switch and
// the recorded request, because the display changes before the back-end answers. Clicking runs the
// event loop, during which widgets may be replaced, so switches are held in QPointer and checked
// before they are used again.
QJsonObject permissionsCatalogJson() {
    return QJsonObject{
        {"modules",
         QJsonArray{QJsonObject{{"key", "caisse"},
                                {"libelle", "Caisse"},
                                {"permissions",
                                 QJsonArray{QJsonObject{{"code", "order.cancel"},
                                                        {"libelle", "Annuler une commande"},
                                                        {"description", "Annuler une commande déjà envoyée."},
                                                        {"is_critical", true}},
                                            QJsonObject{{"code", "discount.create"},
                                                        {"libelle", "Accorder une remise"},
                                                        {"description", ""}}}}},
                    QJsonObject{{"key", "stock"},
                                {"libelle", "Stocks"},
                                {"permissions",
                                 QJsonArray{QJsonObject{{"code", "stock.view"},
                                                        {"libelle", "Voir les stocks"},
                                                        {"description", "Consulter les articles."}}}}}}}};
}

// A code missing from a role's list counts as not granted: the manager has no line for stock.view,
// and the server none for order.cancel. The patron has no group at all here, yet the page still
// offers that role.
QJsonArray permissionsRolesJson() {
    return QJsonArray{
        QJsonObject{{"role", "MANAGER"},
                    {"permissions",
                     QJsonArray{QJsonObject{{"permission_code", "order.cancel"}, {"allowed", true}},
                                QJsonObject{{"permission_code", "discount.create"}, {"allowed", true}}}}},
        QJsonObject{{"role", "SERVEUR"},
                    {"permissions",
                     QJsonArray{QJsonObject{{"permission_code", "discount.create"}, {"allowed", false}}}}}};
}

// The first employee is allowed a discount their role refuses, and holds an exception for a code
// the catalogue doesn't know. The second has no name and is a patron, which exercises the
// replacement name and the lock together.
QJsonArray permissionsOverridesJson() {
    return QJsonArray{
        QJsonObject{
            {"user",
             QJsonObject{{"id", "u-lea"}, {"first_name", "Léa"}, {"last_name", "Roux"}, {"role", "SERVEUR"}}},
            {"permissions", QJsonArray{QJsonObject{{"permission_code", "discount.create"}, {"allowed", true}},
                                       QJsonObject{{"permission_code", "legacy.code"}, {"allowed", false}}}}},
        QJsonObject{
            {"user", QJsonObject{{"id", "u-cam"}, {"first_name", ""}, {"last_name", ""}, {"role", "PATRON"}}},
            {"permissions", QJsonArray{QJsonObject{{"permission_code", "stock.view"}, {"allowed", false}}}}}};
}

TEST(SettingsPermissionsRecords, MatrixReadingAndWithToggled) {
    // The list names "a" twice and refuses "b", so the matrix keeps a single "a". A role the
    // reader doesn't know becomes unknown but keeps its row, hence two rows.
    const RoleMatrix matrix = roleMatrixFromGroups(QList<RolePermissionGroup>{
        RolePermissionGroup::fromJson(Json::parse(
            R"({"role":"MANAGER","permissions":[{"permission_code":"a","allowed":true},
                                          {"permission_code":"b","allowed":false},{"permission_code":"a","allowed":true}]})")),
        RolePermissionGroup::fromJson(Json::parse(R"({"role":"WIZARD","permissions":[]})"))});
    ASSERT_EQ(matrix.size(), 2);
    EXPECT_EQ(matrix[0].second, QStringList{u"a"_s});
    EXPECT_EQ(matrix[1].first, UserRole::unknown);
    EXPECT_FALSE(roleGrants(matrix, UserRole::manager, u"b"_s));
    // A role with no row in the matrix grants nothing, and asking about it isn't an error.
    EXPECT_FALSE(roleGrants(matrix, UserRole::serveur, u"a"_s));
    struct ToggledCase {
        UserRole role;
        QString code;
        bool value;
        QStringList expected;
    };
    // Starting from a manager holding "a": adding "b" gives both, removing "a" leaves an empty
    // list, adding "a" again makes no duplicate, and adding "c" for the server, who has no row,
    // creates one.
    const QList<ToggledCase> cases{{UserRole::manager, u"b"_s, true, {u"a"_s, u"b"_s}},
                                   {UserRole::manager, u"a"_s, false, {}},
                                   {UserRole::manager, u"a"_s, true, {u"a"_s}},
                                   {UserRole::serveur, u"c"_s, true, {u"c"_s}}};
    for (const ToggledCase& c : cases) {
        const RoleMatrix toggled = withToggled(matrix, c.role, c.code, c.value);
        QStringList codes;
        for (const auto& [role, held] : toggled) {
            if (role == c.role) {
                codes = held;
            }
        }
        // A role not found in the result leaves the list empty, so a row that was never created
        // would fail the last case.
        EXPECT_EQ(codes, c.expected) << c.code.toStdString();
        EXPECT_EQ(matrix[0].second, QStringList{u"a"_s});  // untouched
    }
    // The server's new row is added to the two existing ones, the unknown role's included.
    EXPECT_EQ(withToggled(matrix, UserRole::serveur, u"c"_s, true).size(), 3);
    EXPECT_EQ(permissionsRoleLabel(UserRole::unknown), u"Autre"_s);
}

class PermissionsPageTest : public test::SettingsScreenTest {
  protected:
    // The page is returned without waiting for its data, so callers go on with cell() or a wait of
    // their own. With no permission set given, the fixture's own rights apply.
    PermissionsTabPage* open(QSize size = {1280, 900},
                             std::optional<PermissionSet> permissions = std::nullopt) {
        backend.on("GET", "/permissions/catalog", StandInResponse::json(permissionsCatalogJson()));
        backend.on("GET", "/permissions/roles", StandInResponse::json(permissionsRolesJson()));
        backend.on("GET", "/permissions/users-overrides", StandInResponse::json(permissionsOverridesJson()));
        startSettings(size, std::nullopt, permissions, {test::signedInOwnerOverride()});
        return place(new PermissionsTabPage(scope()));
    }
    template <class W = QWidget>
    W* named(const QString& name) {
        for (W* found : w()->findChildren<W*>(name)) {
            if (found->isVisibleTo(w())) {
                return found;
            }
        }
        return nullptr;
    }
    // Waits for the matrix to be loaded and the switch built. If that never happens, the check
    // fails and null comes back, so the caller has to keep the result in a QPointer before running
    // more events.
    ToggleSwitch* cell(PermissionsTabPage* page, const char* code) {
        QPointer<ToggleSwitch> toggle;
        EXPECT_TRUE(test::waitUntil(
            [&] { return (toggle = page->roleSwitch(QString::fromLatin1(code))) != nullptr; }));
        return toggle;
    }
    // With no recorded request this gives an empty object, so a comparison fails with a readable
    // message instead of reading through null.
    QJsonObject lastPut(const QString& path) {
        const auto* request = backend.lastRequest("PUT", path);
        return request ? QJsonDocument::fromJson(request->body).object() : QJsonObject();
    }
};

TEST_F(PermissionsPageTest, WithoutTheRightOnlyTheRefusalShows) {
    // The set holds one unrelated right, so the refusal comes from the missing right and not from
    // an empty set.
    open({1280, 900}, PermissionSet{PermissionCode::productsManage});
    EXPECT_TRUE(test::waitForText(w(), u"Accès non autorisé"_s));
    // The roles aren't even asked for: the right is checked before the data is loaded.
    EXPECT_EQ(backend.count("GET", "/permissions/roles"), 0);
}

TEST_F(PermissionsPageTest, ACriticalPermissionIsConfirmedFirstAndTheSwitchFollowsTheMatrix) {
    auto* page = open();
    EXPECT_EQ(page->selectedRole(), UserRole::manager);
    const QPointer<ToggleSwitch> cancel = cell(page, "order.cancel");
    EXPECT_TRUE(cancel->isChecked());
    test::saveSnapshot(w(), u"permissions_par_role"_s);
    test::expectNothingClipped(w());

    // Choosing another role changes what the existing switches show. order.cancel goes from on for
    // the manager to off for the server, who has no line for it.
    test::click(named(u"permissionsRole-SERVEUR"_s));
    ASSERT_TRUE(cancel) << "cancel went while the events ran";
    EXPECT_FALSE(cancel->isChecked());
    EXPECT_FALSE(page->roleSwitch(u"discount.create"_s)->isChecked());
    // Cancelled: nothing sent.
    test::click(cancel);
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    EXPECT_NE(test::findByText(topModal(), u"Activer une permission critique"_s), nullptr);
    ASSERT_TRUE(test::waitForAnimations(w()));
    // The search is limited to the dialog, since the page behind it has a permission whose label
    // starts with the same word.
    test::click(test::findByText(topModal(), u"Annuler"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
    ASSERT_TRUE(cancel) << "cancel went while the events ran";
    EXPECT_FALSE(cancel->isChecked());
    EXPECT_EQ(backend.count("PUT", "/permissions/roles"), 0);
    // Confirmed: on at once, then sent.
    backend.on("PUT", "/permissions/roles", StandInResponse::empty(204));
    test::click(cancel);
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::click(test::findByText(topModal(), u"Confirmer"_s));
    // The switch is checked before the request is waited for, as the change must show without the
    // back-end's answer.
    ASSERT_TRUE(test::waitUntil([&] { return cancel && cancel->isChecked(); }));
    ASSERT_TRUE(backend.waitForRequests("PUT", "/permissions/roles", 1));
    // A request carries one role, one permission and its new value, not the whole matrix.
    EXPECT_EQ(lastPut(u"/permissions/roles"_s),
              (QJsonObject{{"role", "SERVEUR"}, {"permission_code", "order.cancel"}, {"allowed", true}}));
    // Turning it off asks nothing, once the switch has taken the answer to its change.
    ASSERT_TRUE(test::waitUntil([&] { return cancel && cancel->isEnabled(); }));
    test::click(cancel);
    // The count covers the whole test, so 2 means the confirmed change plus this one. With the
    // request already gone, the missing dialog shows that none was asked for.
    ASSERT_TRUE(backend.waitForRequests("PUT", "/permissions/roles", 2));
    EXPECT_EQ(topModal(), nullptr);
    ASSERT_TRUE(cancel) << "cancel went while the events ran";
    EXPECT_FALSE(cancel->isChecked());
}

TEST_F(PermissionsPageTest, TwoTogglesInFlightTheFirstRefusedPutsBackItsOwnCellOnly) {
    auto* page = open();
    const QPointer<ToggleSwitch> remise = cell(page, "discount.create");
    const QPointer<ToggleSwitch> stock = cell(page, "stock.view");
    // The first call is refused after 300 ms and the second accepted at once, so the refusal comes
    // in when the other change is already settled. The counter is captured by reference and has to
    // outlive those calls.
    int call = 0;
    backend.on("PUT", "/permissions/roles", [&call](const test::RecordedRequest&) {
        return ++call == 1
                   ? StandInResponse::json(test::settingsCodeJson(u"FORBIDDEN"_s), 403).withDelay(300ms)
                   : StandInResponse::empty(204);
    });
    test::click(remise);  // on -> off, refused later
    test::click(stock);   // off -> on, accepted
    // Both switches have moved while the first answer is still on its way.
    EXPECT_FALSE(remise->isChecked());
    ASSERT_TRUE(stock) << "stock went while the events ran";
    EXPECT_TRUE(stock->isChecked());
    EXPECT_TRUE(waitToasts().value(0).startsWith(u"Action non autorisée | "_s));
    ASSERT_TRUE(remise) << "remise went while the events ran";
    // The refused cell goes back to on and the other stays on. Putting back the whole matrix as it
    // was before the first click would have turned stock.view off again, undoing an accepted
    // change.
    EXPECT_TRUE(remise->isChecked());
    EXPECT_TRUE(stock->isChecked());
    // The patron's rights are locked.
    test::click(named(u"permissionsRole-PATRON"_s));
    // The same switches are reused for the patron and are now disabled, whichever permission they
    // stand for.
    EXPECT_NE(named(u"permissionsPatronLock"_s), nullptr);
    ASSERT_TRUE(remise) << "remise went while the events ran";
    EXPECT_FALSE(remise->isEnabled());
    ASSERT_TRUE(stock) << "stock went while the events ran";
    EXPECT_FALSE(stock->isEnabled());
    EXPECT_FALSE(page->roleSwitch(u"order.cancel"_s)->isEnabled());
}

TEST_F(PermissionsPageTest, AnExceptionChangedThenRemovedReloadsTheList) {
    auto* page = open();
    page->showByUser(true);
    ASSERT_TRUE(test::waitUntil([&] { return named(u"permissionsEmploye-u-lea"_s) != nullptr; }));
    // The employees' cards show once the event loop has run their layout's queued show.
    EXPECT_TRUE(test::waitForText(w(), u"legacy.code"_s));
    EXPECT_TRUE(test::waitForText(w(), u"Accorder une remise"_s));
    // With both names empty, the card falls back to a general word.
    EXPECT_TRUE(test::waitForText(named(u"permissionsEmploye-u-cam"_s), u"Employé"_s));
    // The patron's lock covers exceptions as well: neither the switch nor the remove button
    // answers.
    EXPECT_FALSE(named<ToggleSwitch>(u"exception-u-cam-stock.view"_s)->isEnabled());
    EXPECT_FALSE(named<QPushButton>(u"retirer-u-cam-stock.view"_s)->isEnabled());
    test::saveSnapshot(w(), u"permissions_par_employe"_s);
    test::expectNothingClipped(w());

    backend.on("PUT", "/permissions/users", StandInResponse::empty(204));
    // Later counts are taken from this number, so the test doesn't depend on how many loads
    // opening the page took.
    const int loads = backend.count("GET", "/permissions/users-overrides");
    test::click(named(u"exception-u-lea-discount.create"_s));
    ASSERT_TRUE(backend.waitForRequests("PUT", "/permissions/users", 1));
    // The exception was granted, so the click sends the opposite value. The employee is named in
    // the body, where the DELETE below uses the query.
    EXPECT_EQ(
        lastPut(u"/permissions/users"_s),
        (QJsonObject{{"id_user", "u-lea"}, {"permission_code", "discount.create"}, {"allowed", false}}));
    ASSERT_TRUE(backend.waitForRequests("GET", "/permissions/users-overrides", loads + 1));
    backend.on("DELETE", "/permissions/users", StandInResponse::empty(204));
    // The list is being reloaded, which can replace the cards, so the button is looked up again
    // once it is visible.
    ASSERT_TRUE(test::waitUntil([&] { return named(u"retirer-u-lea-legacy.code"_s) != nullptr; }));
    test::click(named(u"retirer-u-lea-legacy.code"_s));
    ASSERT_TRUE(backend.waitForRequests("DELETE", "/permissions/users", 1));
    const auto* removed = backend.lastRequest("DELETE", "/permissions/users");
    EXPECT_EQ(removed->queryItem(u"id_user"_s), u"u-lea"_s);
    EXPECT_EQ(removed->queryItem(u"permission_code"_s), u"legacy.code"_s);
    EXPECT_TRUE(backend.waitForRequests("GET", "/permissions/users-overrides", loads + 2));
    // A refusal shows its toast and reloads nothing.
    backend.on(
        "DELETE", "/permissions/users",
        StandInResponse::json(test::settingsValidationJson({{u"permission_code"_s, u"inconnu"_s}}), 422));
    // The scripted list hasn't changed, so the removed exception comes back with the reload and
    // its button can be used a second time.
    ASSERT_TRUE(test::waitUntil([&] { return named(u"retirer-u-lea-legacy.code"_s) != nullptr; }));
    test::click(named(u"retirer-u-lea-legacy.code"_s));
    EXPECT_EQ(waitToasts().value(0), u"Données invalides | La permission demandée est invalide."_s);
    // The toast marks the end of the refused attempt, so the count is read after it: one reload
    // for the change, one for the removal, none for the refusal.
    EXPECT_EQ(backend.count("GET", "/permissions/users-overrides"), loads + 2);
}

TEST_F(PermissionsPageTest, LaysOutOnAPhone) {
    auto* page = open({390, 844});
    // Only the wait matters here: the snapshot must show the loaded matrix, not the page still
    // loading.
    cell(page, "order.cancel");
    test::saveSnapshot(w(), u"permissions_par_role_390"_s);
    test::expectNothingClipped(w());
}

// A very long name keeps the employee's card, its badge and its remove buttons within the window.
TEST_F(PermissionsPageTest, AVeryLongEmployeeNameKeepsTheCardWithinTheWindow) {
    for (const QSize size : {QSize(390, 844), QSize(1280, 900)}) {
        // A failure in the loop names the window's width, which tells the two passes apart.
        SCOPED_TRACE(size.width());
        const QJsonArray overrides{QJsonObject{
            {"user", QJsonObject{{"id", "u-long"},
                                 {"first_name", "Marie-Charlotte-Eugénie-Bernadette"},
                                 {"last_name", "de La Tour d'Auvergne-Lauraguais-Montmorency-Laval"},
                                 {"role", "RESP_SALLE"}}},
            {"permissions",
             QJsonArray{QJsonObject{{"permission_code", "discount.create"}, {"allowed", true}}}}}};
        auto* page = open(size);
        // open() registers the usual exceptions, so this answer has to come after it to take their
        // place.
        backend.on("GET", "/permissions/users-overrides", StandInResponse::json(overrides));
        page->showByUser(true);
        ASSERT_TRUE(test::waitUntil([&] { return named(u"retirer-u-long-discount.create"_s) != nullptr; }));
        EXPECT_TRUE(test::waitForText(w(), u"Accorder une remise"_s));
        for (QWidget* shown :
             {named(u"retirer-u-long-discount.create"_s), named(u"exception-u-long-discount.create"_s),
              named(u"permissionsEmploye-u-long"_s)}) {
            // The pointer is checked first because the message of the next line reads the widget's
            // name through it.
            ASSERT_NE(shown, nullptr);
            // The helper gives the reason a widget isn't wholly visible, and an empty text when it
            // is.
            EXPECT_EQ(test::whyNotShownWhole(shown), QString()) << shown->objectName().toStdString();
        }
        EXPECT_TRUE(test::expectNothingClipped(w()));
        // The screen is taken down at the end of the pass, since open() starts a new one at the
        // next size.
        stop();
    }
}

}  // namespace
}  // namespace tavik::settings
