#pragma once

// The first tab of an account's page: its four figures, the current account card and the profile
// form (identifiers read-only, the status with its own action, "Enregistrer" for the rest). The
// form (its fields declared by `clientProProfileSpecs`) is filled from the overview once; later
// reloads leave what was typed.

#include "features/staff/clients_pro/models/client_pro_overview.h"
#include "features/staff/clients_pro/state/client_pro_form_notifier.h"
#include "features/staff/clients_pro/utils/client_pro_fields.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QVBoxLayout;

namespace tavik {
class KitDropDown;
}  // namespace tavik

namespace tavik {
class KitButton;
class KitForm;
class KitTextField;
}  // namespace tavik

namespace tavik::clients_pro {

class ClientProDetailGeneralTab : public QWidget {
    Q_OBJECT
  public:
    ClientProDetailGeneralTab(Scope scope, QString clientProId, QWidget* parent = nullptr);

    // Null until the form shows.
    KitTextField* field(const QString& key) const;
    KitDropDown* frequenceList() const { return frequence_; }
    KitDropDown* jourList() const { return jour_; }
    KitDropDown* moyenList() const { return moyen_; }
    KitButton* enregistrer() const { return enregistrer_; }

  private:
    void show(const AsyncValue<ClientProOverview>& value);
    QWidget* buildData(const ClientProOverview& overview, bool placeholder);
    // The text fields of one part of the form, in the rows' order.
    void addTexts(KitForm* form, QWidget* parent, ClientProProfilePlace place);
    void addText(KitForm* form, QWidget* parent, const ClientProField& row);
    void addInfo(QWidget* parent, const QString& caption, const std::optional<QString>& value, int width);
    void fillJours(KitForm* form);
    void prefill(const ClientProOverview& overview);
    void render(const UpdateClientProFormState& state);
    void enregistrerProfil();

    Scope scope_;
    QString clientProId_;
    bool prefilled_ = false;
    // What is typed and picked, kept across rebuilds of the view; none until the overview came.
    KitForm* form_ = nullptr;
    // The form the loading placeholder is drawn with.
    KitForm* placeholderForm_ = nullptr;
    KitDropDown* frequence_ = nullptr;
    KitDropDown* jour_ = nullptr;
    QWidget* jourBox_ = nullptr;
    KitDropDown* moyen_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    KitButton* enregistrer_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QWidget* content_ = nullptr;
};

}  // namespace tavik::clients_pro
