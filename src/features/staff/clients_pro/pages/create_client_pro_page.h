#pragma once

// The new professional customer wizard: legal identity, contact and addresses, commercial terms.
// Moving between steps checks nothing; "Créer le client" checks the whole form, shows the step of
// the first fault, and sends one creation request. The form (its fields declared by
// `clientProCreationSpecs`) and the step live here; the busy flag and the messages in
// createClientProFormNotifierProvider.

#include "features/staff/clients_pro/state/client_pro_form_notifier.h"
#include "features/staff/clients_pro/utils/client_pro_fields.h"
#include "features/staff/clients_pro/utils/create_client_pro_checks.h"
#include "platform/state/scope.h"

#include <QList>
#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;

namespace tavik {
class KitDropDown;
}  // namespace tavik

namespace tavik {
class KitForm;
class KitTextField;
class TavikSheetFooter;
}  // namespace tavik

namespace tavik::clients_pro {

class ClientProStepTabs;

class CreateClientProPage : public QWidget {
    Q_OBJECT
  public:
    explicit CreateClientProPage(Scope scope, QWidget* parent = nullptr);

    int etape() const { return etape_; }
    // The text field of a request key ("raison_sociale"...), none for the lists and the note.
    KitTextField* field(const QString& key) const;

  private:
    QWidget* buildIdentite(QWidget* parent);
    QWidget* buildContact(QWidget* parent);
    QWidget* buildConditions(QWidget* parent);
    // The text fields of the form's rows shown in `place`, in the rows' order.
    void addFields(QWidget* parent, ClientProFieldPlace place);
    void goToEtape(int etape);
    void onRightButton();
    void onLeftButton();
    void submit();
    void render(const CreateClientProFormState& state);
    void chooseFrequence(int index);

    Scope scope_;
    int etape_ = 1;
    ClientProStepTabs* tabs_ = nullptr;
    QList<QWidget*> steps_;  // one card per step, the one shown visible
    KitForm* form_ = nullptr;
    QCheckBox* sameAddress_ = nullptr;
    QWidget* billingFields_ = nullptr;
    KitDropDown* moyen_ = nullptr;
    KitDropDown* frequence_ = nullptr;
    KitDropDown* jour_ = nullptr;
    QWidget* jourBox_ = nullptr;
    QPlainTextEdit* note_ = nullptr;
    QLabel* noteError_ = nullptr;
    TavikSheetFooter* footer_ = nullptr;
};

}  // namespace tavik::clients_pro
