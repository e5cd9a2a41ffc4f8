#pragma once

// "Créer utilisateur": an employee's identity, role, hire date, channels and internal note; after a
// confirmation the account is created and its temporary password and PIN are shown once. Closes
// without a result; the page reloads its lists whatever happened.

#include "features/staff/etablissement/widgets/etablissement_sheet.h"

#include <QDate>

#include <optional>

class QLabel;
class QPushButton;

namespace tavik {
class KitTextField;
}  // namespace tavik

namespace tavik {
class KitDropDown;
}  // namespace tavik

namespace tavik::etablissement {

class ChannelChecks;

class CreateUserSheet : public EtablissementSheet {
    Q_OBJECT
  public:
    explicit CreateUserSheet(Scope scope, QWidget* parent = nullptr);
    bool isBusy() const { return busy_; }

  protected:
    void onPrimary() override;

  private:
    bool validate();
    void setRoleError(const std::optional<QString>& message);
    void pickHireDate();
    void showHireDate();
    QCoro::Task<> create();

    KitTextField* firstName_;
    KitTextField* lastName_;
    KitTextField* email_;
    KitTextField* phone_;
    KitTextField* notes_;
    QPushButton* hireDate_;
    KitDropDown* role_;
    QLabel* roleError_;
    ChannelChecks* channels_;
    std::optional<QDate> chosenHireDate_;
    bool busy_ = false;
};

// "Enregistrer un nouvel employé ?": true only on "Confirmer".
QCoro::Task<bool> showConfirmerCreateUserSheet(QWidget* context);

}  // namespace tavik::etablissement
