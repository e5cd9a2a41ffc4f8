#pragma once

// "Qui consomme ?": the consumers of one professional customer, searched, closing with the one
// tapped (or nothing when closed otherwise).

#include "features/staff/clients_pro/models/client_pro_consommateur.h"
#include "features/staff/clients_pro/widgets/clients_pro_picker_panel.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace tavik::clients_pro {

class ConsommateursListeSheet : public ClientsProPickerPanel {
    Q_OBJECT
  public:
    ConsommateursListeSheet(Scope scope, QString clientProId, QString raisonSociale,
                            QWidget* parent = nullptr);

  protected:
    void searchChanged(const QString& text) override;

  private:
    QWidget* header();
    void render();
    void addConsommateur();

    QString clientProId_;
    QString raisonSociale_;
    QString searchQuery_;  // as typed
};

QCoro::Task<std::optional<ClientProConsommateur>> showConsommateursListeSheet(QWidget* context, Scope scope,
                                                                              QString clientProId,
                                                                              QString raisonSociale);

}  // namespace tavik::clients_pro
