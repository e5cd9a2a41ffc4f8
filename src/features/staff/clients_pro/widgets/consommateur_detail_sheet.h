#pragma once

// One consumer of an account, read only: name and active badge, e-mail, telephone, when it was
// added, and what it consumed that is not invoiced yet (from the account's uninvoiced lines).

#include "features/staff/clients_pro/models/client_pro_consommateur.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace tavik::clients_pro {

class ConsommateurDetailSheet : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWidth = 480;

    ConsommateurDetailSheet(Scope scope, QString clientProId, ClientProConsommateur consommateur,
                            QWidget* parent = nullptr);

  private:
    void showEncours(const QStringList& texts);

    Scope scope_;
    ClientProConsommateur consommateur_;
    QVBoxLayout* encours_ = nullptr;
    QList<QLabel*> encoursLines_;
};

// Opens the sheet as a centred dialog; completes when it closes.
QCoro::Task<> showConsommateurDetailSheet(QWidget* context, Scope scope, QString clientProId,
                                          ClientProConsommateur consommateur);

}  // namespace tavik::clients_pro
