#pragma once

// "/staff/etablissement/employes-terminaux/employe/:id": one employee, with the tabs "Général"
// (identity, role, channels, hire date, note; save, (de)activation, PIN and password resets),
// "Permissions", "Activité" and "Accès". The fields are filled from the first employee loaded
// and never again, so a reload keeps what is being edited.
//
//   new DetailsEmployePage(scope, id)

#include "core/models/user_model.h"
#include "features/staff/etablissement/state/details_employe_providers.h"
#include "platform/state/state.h"

#include <QMap>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;

namespace tavik {
class KitForm;
class KitTextField;
}  // namespace tavik

namespace tavik {
class KitDropDown;
}  // namespace tavik

namespace tavik::etablissement {

class EtablissementDetailStack;
class AccesEmployeSection;
class ChannelChecks;

class DetailsEmployePage : public QWidget {
    Q_OBJECT

  public:
    DetailsEmployePage(Scope scope, QString id, QWidget* parent = nullptr);
    ~DetailsEmployePage() override;

    QTabBar* tabBar() const { return tabs_; }
    bool isSaving() const { return saving_; }
    QMap<QString, QString> fieldErrors() const;
    const std::optional<QString>& storedHireDate() const { return storedHireDate_; }

    void save();
    void pickHireDate();
    void pickActivityRange();
    // Updates the account with the loaded values and the active flag; never raises.
    QCoro::Task<> applyActive(bool active);

  private:
    // The whole page, header included, filled by refreshFromEmployee.
    QWidget* seed(const UserModel& user);
    void refreshFromEmployee(const UserModel& user);
    QWidget* buildGeneralTab();
    QWidget* buildPermissionsTab();
    QWidget* buildActivityTab();
    void showActivity(const UserActivityDateRange& range);
    void showPermissions(bool allowed);
    void setFieldErrors(const QMap<QString, QString>& errors);
    void toastForError(const std::exception_ptr& error);
    void askActive(bool active);

    Scope scope_;
    QString id_;
    bool saving_ = false;
    std::optional<UserModel> loaded_;
    std::optional<QString> storedHireDate_;
    EtablissementDetailStack* stack_;
    QWidget* content_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QStackedWidget* tabPages_ = nullptr;
    QLabel* avatar_ = nullptr;
    QLabel* fullName_ = nullptr;
    QLabel* email_ = nullptr;
    QLabel* phone_ = nullptr;
    QLabel* role_ = nullptr;
    KitForm* form_ = nullptr;
    KitTextField* hireDateField_ = nullptr;
    KitDropDown* roleField_ = nullptr;
    ChannelChecks* channels_ = nullptr;
    QPushButton* deactivate_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* reactivate_ = nullptr;
    QLabel* createdAt_ = nullptr;
    QLabel* updatedAt_ = nullptr;
    QVBoxLayout* permissionsHost_ = nullptr;
    QWidget* permissionsShown_ = nullptr;
    bool permissionsWatched_ = false;
    QVBoxLayout* activityHost_ = nullptr;
    QWidget* activityShown_ = nullptr;
    QLabel* activityPeriod_ = nullptr;
    std::optional<UserActivityKey> activityKey_;
    AccesEmployeSection* acces_ = nullptr;
};

}  // namespace tavik::etablissement
