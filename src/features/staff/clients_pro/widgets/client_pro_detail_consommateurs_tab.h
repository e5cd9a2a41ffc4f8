#pragma once

// The consumers of one account, on its page: the whole list in the server's order, an "Ajouter"
// button that opens the new consumer sheet and reloads the list, and each consumer's detail on a
// tap. A skeleton of three made-up consumers while the list first loads.

#include "features/staff/clients_pro/models/client_pro_consommateur.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace tavik::clients_pro {

class ClientProDetailConsommateursTab : public QWidget {
    Q_OBJECT
  public:
    ClientProDetailConsommateursTab(Scope scope, QString clientProId, QWidget* parent = nullptr);

  private:
    void show(const AsyncValue<QList<ClientProConsommateur>>& value);
    void showBody(QWidget* body);
    QWidget* buildList(const QList<ClientProConsommateur>& consommateurs, bool placeholders);
    void addConsommateur();
    void openDetail(const ClientProConsommateur& consommateur);

    Scope scope_;
    QString clientProId_;
    QString raisonSociale_;  // empty until the overview has loaded
    QVBoxLayout* column_ = nullptr;
    QWidget* body_ = nullptr;
};

}  // namespace tavik::clients_pro
