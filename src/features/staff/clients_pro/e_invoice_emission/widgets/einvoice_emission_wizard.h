#pragma once

// Sends one issued invoice to the e-invoicing platform in three steps: the recap, the sending
// (nothing closes the dialog meanwhile), then the confirmation with the transmission's status. A
// refused sending shows a toast and goes back to the recap.

#include "features/staff/clients_pro/e_invoice_emission/models/einvoice_emission.h"
#include "features/staff/clients_pro/models/facture_b2b.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class QPushButton;
class QAbstractButton;
class QVBoxLayout;

namespace tavik {
class AppException;
class IconButton;
}  // namespace tavik

namespace tavik::clients_pro {

// The toast description of a refused sending, by the failure's kind.
QString describeEmitError(const AppException& error);

class EInvoiceEmissionWizard : public QWidget {
    Q_OBJECT
  public:
    enum class Step { recap, sending, confirmation };

    EInvoiceEmissionWizard(Scope scope, FactureB2B facture, QWidget* parent = nullptr);

    Step step() const { return step_; }
    bool isSubmitting() const { return submitting_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void showStep(Step step);
    QWidget* buildRecap();
    QWidget* buildSending();
    QWidget* buildConfirmation();
    void emitFacture();

    Scope scope_;
    FactureB2B facture_;
    Step step_ = Step::recap;
    bool submitting_ = false;
    std::optional<EInvoiceEmission> emission_;
    IconButton* close_ = nullptr;
    QWidget* closeRoom_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QWidget* stepWidget_ = nullptr;
};

// Opens the wizard as a centred dialog that a click outside does not close; completes when it
// closes.
QCoro::Task<> showEmitEInvoiceWizard(QWidget* context, Scope scope, FactureB2B facture);

// The row button of an invoice: a lightning bolt that opens the wizard for an issued invoice, an
// empty space of the same width for any other.
class EInvoiceEmitButton : public QWidget {
    Q_OBJECT
  public:
    EInvoiceEmitButton(Scope scope, FactureB2B facture, QWidget* parent = nullptr);

    // Null for an invoice that is not issued.
    QAbstractButton* button() const { return button_; }

  private:
    QAbstractButton* button_ = nullptr;
};

}  // namespace tavik::clients_pro
