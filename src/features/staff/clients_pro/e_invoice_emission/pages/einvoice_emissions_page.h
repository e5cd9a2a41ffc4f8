#pragma once

// The establishment's transmissions of invoices to the e-invoicing platform: one card per
// transmission with its status and last error, and a button that asks the server to reconcile
// one status with the platform. Pulling the list down, F5 or "Rafraîchir" reloads it.

#include "features/staff/clients_pro/e_invoice_emission/models/einvoice_emission.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QWidget>

class QVBoxLayout;

namespace tavik {
class PullToRefresh;
}

namespace tavik::clients_pro {

// One transmission: its invoice number, status badge and refresh button, when it was deposited,
// and its last error.
class EInvoiceEmissionCard : public QWidget {
    Q_OBJECT
  public:
    EInvoiceEmissionCard(Scope scope, EInvoiceEmission emission, QWidget* parent = nullptr);

    bool isRefreshing() const { return refreshing_; }

  private:
    void refresh();
    void setRefreshing(bool refreshing);

    Scope scope_;
    EInvoiceEmission emission_;
    bool refreshing_ = false;
    QWidget* refreshButton_ = nullptr;
    QWidget* spinner_ = nullptr;
};

class EInvoiceEmissionsPage : public QWidget {
    Q_OBJECT
  public:
    explicit EInvoiceEmissionsPage(Scope scope, QWidget* parent = nullptr);

    void reload();

  private:
    void show(const AsyncValue<QList<EInvoiceEmission>>& value);
    void showContent(QWidget* content);

    Scope scope_;
    QVBoxLayout* body_ = nullptr;
    QWidget* content_ = nullptr;
    PullToRefresh* pull_ = nullptr;
};

}  // namespace tavik::clients_pro
