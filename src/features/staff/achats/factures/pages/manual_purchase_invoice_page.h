#pragma once

// The older entry point of a till receipt: it opens, once, the document import of an invoice and
// hands the stored document to the entry form, or goes back to the invoices.

#include "platform/state/scope.h"

#include <QCoro/QCoroTask>

#include <QWidget>

namespace tavik::achats {

class ManualPurchaseInvoicePage : public QWidget {
    Q_OBJECT
  public:
    explicit ManualPurchaseInvoicePage(Scope scope, QWidget* parent = nullptr);

    bool fluxOuvert() const { return fluxOuvert_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QCoro::Task<> openNouveauFlux();

    Scope scope_;
    bool fluxOuvert_ = false;
};

}  // namespace tavik::achats
