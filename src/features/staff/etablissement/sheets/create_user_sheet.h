#pragma once

// "Créer utilisateur": an employee's identity, role, hire date, channels and internal note; after a
// confirmation the account is created and its temporary password and PIN are shown once. Closes
// without a result; the page reloads its lists whatever happened.

#include "core/state/form_state.h"
#include "features/staff/etablissement/widgets/etablissement_sheet.h"

#include <QDate>

#include <optional>

class QLabel;
class QPushButton;

namespace tavik {
class KitForm;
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
    // The messages of a try (local or the server's), each under its field.
    void showErrors(const FormFieldErrors& errors);
    void setRoleError(const std::optional<QString>& message);
    void pickHireDate();
    void showHireDate();
    QCoro::Task<> create();

    KitForm* form_;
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
