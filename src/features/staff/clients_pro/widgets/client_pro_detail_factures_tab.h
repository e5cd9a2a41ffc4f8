#pragma once

// An account's issued invoices and credit notes, as a table: number and issue date, due date,
// status with its reminders, amounts (negated for a credit note), and each row's actions (the
// e-invoice and credit note buttons on wide screens, the actions menu everywhere).

#include "features/staff/clients_pro/models/facture_b2b.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace tavik::clients_pro {

class ClientProDetailFacturesTab : public QWidget {
    Q_OBJECT
  public:
    ClientProDetailFacturesTab(Scope scope, QString clientProId, QWidget* parent = nullptr);

  private:
    void show(const AsyncValue<QList<FactureB2B>>& value);
    QWidget* buildTable(const QList<FactureB2B>& factures, bool placeholder);
    QWidget* buildRow(const FactureB2B& facture, bool placeholder, QWidget* parent);

    Scope scope_;
    QString clientProId_;
    std::optional<QString> restoId_;
    QVBoxLayout* body_ = nullptr;
    QWidget* content_ = nullptr;
};

}  // namespace tavik::clients_pro
