#pragma once

// "/staff/parametres/permissions": the permissions of each staff role as switches by module, and
// the employees' individual exceptions. Only a user who may manage permissions sees them.

#include "core/models/enums/user_role.h"
#include "core/permissions/permission_catalog.h"
#include "platform/state/state.h"
#include "shared/widgets/kit_page_states.h"

#include <QHash>
#include <QSet>
#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace tavik {
class AppException;
class SegmentedControl;
class ToggleSwitch;
}  // namespace tavik

namespace tavik::settings {

// The role's label on this page ("Autre" for a role this client does not know).
QString permissionsRoleLabel(UserRole role);

class PermissionsTabPage : public QWidget {
    Q_OBJECT
  public:
    explicit PermissionsTabPage(Scope scope, QWidget* parent = nullptr);

    UserRole selectedRole() const { return role_; }
    void selectRole(UserRole role);
    void showByUser(bool byUser);
    // The switch of a permission in the by-role view.
    ToggleSwitch* roleSwitch(const QString& code) const { return switches_.value(code); }

    static void toastErreur(const QWidget* context, const AppException& error);

  private:
    void showAccess();
    void showByRole();
    void buildCatalogue(const PermissionCatalog& catalog);
    void refreshSwitches();
    void onToggle(const PermissionCatalogItem& item, bool value);
    void showOverrides();

    Scope scope_;
    UserRole role_ = UserRole::manager;
    bool byUser_ = false;
    KitPageStates* stack_;
    QWidget* loading_;
    QWidget* denied_;
    QWidget* content_;
    SegmentedControl* selector_;
    QStackedWidget* views_;
    KitPageStates* roleStates_;
    QWidget* roleSpinner_;
    QWidget* roleRetry_ = nullptr;
    QWidget* roleEmpty_;
    QWidget* roleScroll_;
    QVBoxLayout* modulesColumn_ = nullptr;
    QWidget* patronBanner_ = nullptr;
    QHash<UserRole, QPushButton*> chips_;
    QHash<QString, ToggleSwitch*> switches_;
    // The switches whose change is on its way (asked, then sent), by role or employee and code: a
    // second tap before the answer sends nothing more (a role's switch waits greyed for it).
    QSet<QString> sending_;
    std::optional<PermissionCatalog> builtCatalog_;
    std::vector<ProviderSubscription> watching_;
    QStackedWidget* userStates_;
    QWidget* userList_;
};

}  // namespace tavik::settings
