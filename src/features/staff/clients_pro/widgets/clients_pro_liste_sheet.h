#pragma once

// The picker of a sale charged on account: the active accounts of the current establishment,
// searched; a tap on one asks which of its consumers consumes, and the picker closes with that
// consumer. Nothing comes back when it is closed without a choice.

#include "features/staff/clients_pro/models/client_pro.h"
#include "features/staff/clients_pro/models/client_pro_consommateur.h"
#include "features/staff/clients_pro/widgets/clients_pro_picker_panel.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace tavik::clients_pro {

class ClientsProListeSheet : public ClientsProPickerPanel {
    Q_OBJECT
  public:
    explicit ClientsProListeSheet(Scope scope, QWidget* parent = nullptr);

  protected:
    void searchChanged(const QString& text) override;

  private:
    QWidget* header();
    void render();
    void choose(const ClientPro& client);

    QString query_;  // trimmed and lowercased
};

QCoro::Task<std::optional<ClientProConsommateur>> showClientsProListeSheet(QWidget* context, Scope scope);

}  // namespace tavik::clients_pro
