#pragma once

// How much the customer owes now and how it splits: the consumption to invoice (from its current
// account) and the invoices not yet paid (from its line of the aged balance), against its ceiling.

#include "features/staff/clients_pro/models/compte_courant_client_pro.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QWidget>

class QVBoxLayout;

namespace tavik::clients_pro {

class ClientProCompteCourantCard : public QWidget {
    Q_OBJECT
  public:
    ClientProCompteCourantCard(Scope scope, QString clientProId, QWidget* parent = nullptr);

  private:
    void refresh();
    QWidget* buildContent(const CompteCourantClientPro& compte);

    Scope scope_;
    QString clientProId_;
    std::optional<QString> restoId_;
    QVBoxLayout* frame_ = nullptr;
    QWidget* content_ = nullptr;
};

}  // namespace tavik::clients_pro
