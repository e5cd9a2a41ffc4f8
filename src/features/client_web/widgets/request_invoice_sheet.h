#pragma once

// The invoice of a paid order: the guest types who it is made out to (legal name, address, postal
// code, city, and optionally the VAT and SIRET numbers), "Générer" creates it on the server and
// hands its PDF over through the save dialog, and also has it e-mailed while the switch is on.
//
//   co_await showRequestInvoiceSheet(this, scope, clientId, commandeId);

#include "core/forms/field_spec.h"
#include "features/client_web/data/customer_invoice_api.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tavik {
class KitButton;
class KitTextField;
class ToggleSwitch;
}  // namespace tavik

namespace tavik::client_web {

class RequestInvoiceSheet : public QWidget {
    Q_OBJECT
  public:
    enum class Field { nom, adresse, cp, ville, tva, siret, email };

    RequestInvoiceSheet(Scope scope, QString clientId, QString commandeId, QWidget* parent = nullptr);

    QLineEdit* field(Field which) const;
    QPlainTextEdit* addressField() const;
    ToggleSwitch* emailSwitch() const { return sendByEmail_; }
    QPushButton* generateButton() const { return generate_; }
    QPushButton* cancelButton() const { return cancel_; }
    // The message under a field; empty while none shows.
    QString errorOf(Field which) const;
    bool isLoading() const { return loading_; }
    QCoro::Task<> onGenerate();

  private:
    bool validateFields();
    KitTextField* fieldOf(Field which) const;
    QString textOf(Field which) const;
    void setLoading(bool loading);

    Scope scope_;
    QString clientId_;
    QString commandeId_;
    bool loading_ = false;
    QList<FieldSpec<CustomerInvoiceDetails>> specs_;
    QMap<QString, KitTextField*> fields_;  // the details' fields by key
    KitTextField* email_ = nullptr;
    QWidget* emailRow_;
    ToggleSwitch* sendByEmail_;
    QWidget* info_;
    KitButton* generate_;
    QPushButton* cancel_;
};

QCoro::Task<> showRequestInvoiceSheet(QWidget* context, Scope scope, QString clientId, QString commandeId);

}  // namespace tavik::client_web
