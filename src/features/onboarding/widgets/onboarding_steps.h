#pragma once

// The set-up steps of an owner's first run, each on the common scaffold.

#include "platform/state/state.h"

#include <QWidget>

namespace tavik::onboarding {

class OnboardingCtaButton;

QWidget* buildEtablissementStep(Scope scope);
QWidget* buildEinvoiceStep();
QWidget* buildComptoirStep(Scope scope);
QWidget* buildTableStep(Scope scope);
QWidget* buildArticleStep(Scope scope);
QWidget* buildContenantStep(Scope scope);
QWidget* buildProduitStep(Scope scope);
QWidget* buildQrStep(Scope scope);

// The card-payment step: the account's state, or the button that opens the provider's sign-up
// page in the browser (only an https address is opened).
class StripeStep : public QWidget {
    Q_OBJECT
  public:
    explicit StripeStep(Scope scope, QWidget* parent = nullptr);

  private:
    void connectStripe();
    void setBusy(bool busy);

    Scope scope_;
    bool busy_ = false;
    QWidget* chip_;
    OnboardingCtaButton* button_;
};

}  // namespace tavik::onboarding
