#pragma once

#include "features/admin/resto_creation/state/resto_creation_controller.h"
#include "platform/state/scope.h"

#include <QHash>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace tavik {
class KitTextField;
class TavikPrimaryButton;
}  // namespace tavik

namespace tavik::admin {

class RestoCredentialRow;
class RestoStepIndicator;

// Creates a client restaurant and its first owner: the restaurant step, the owner step, then the
// owner's login e-mail and temporary password, shown once. The typed values stay in their fields
// on every failure; leaving the page forgets the wizard and the password.
class RestoCreationPage : public QWidget {
    Q_OBJECT
  public:
    explicit RestoCreationPage(Scope scope, QWidget* parent = nullptr);

    KitTextField* field(const QString& key) const { return fields_.value(key); }
    // "Suivant" on the first step, "Créer le resto" on the second.
    TavikPrimaryButton* primaryButton() const;
    QPushButton* previousButton() const { return previous_; }

  private:
    QWidget* buildWizard();
    QWidget* buildResult();
    QWidget* buildCard(const QString& title, const QString& objectName, QWidget* parent);
    KitTextField* addField(QWidget* card, const QString& key, const QString& label, const QString& hint,
                           int maxLength);
    void follow(const RestoCreationState& state);
    WizardRestoInput restoInput() const;
    WizardPatronInput patronInput() const;
    void nextFromResto();
    void submit();
    void resetAll();
    void copyValue(const QString& value, const QString& copyName, bool secret);
    void showPassword();

    Scope scope_;
    RestoCreationController* controller_ = nullptr;
    QHash<QString, KitTextField*> fields_;
    QStackedWidget* stack_;
    RestoStepIndicator* steps_;
    QWidget* inlineError_;
    QLabel* inlineErrorText_;
    QWidget* restoCard_;
    QWidget* patronCard_;
    QPushButton* previous_;
    TavikPrimaryButton* next_;
    TavikPrimaryButton* create_;
    RestoCredentialRow* emailRow_;
    RestoCredentialRow* passwordRow_;
    bool passwordRevealed_ = false;
};

}  // namespace tavik::admin
