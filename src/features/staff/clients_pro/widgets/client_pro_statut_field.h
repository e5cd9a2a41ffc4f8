#pragma once

// An account's status on its General tab, with its explanation and "Modifier", which opens the
// status dialog, asks before blocking or closing, sends the change and has the overview read
// again. The dialog itself: one card per status, the current one highlighted and not tappable.

#include "features/staff/clients_pro/models/enums/client_pro_enums.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <exception>
#include <optional>

class QPushButton;

namespace tavik::clients_pro {

// What each status lets the staff do.
QString statutExplication(StatutClientPro statut);
// The description of the error toast of a failed change.
QString statutFailureMessage(const std::exception_ptr& error);

class ClientProStatutSheet : public QWidget {
    Q_OBJECT
  public:
    explicit ClientProStatutSheet(StatutClientPro current, QWidget* parent = nullptr);
};

QCoro::Task<std::optional<StatutClientPro>> showClientProStatutSheet(QWidget* context,
                                                                     StatutClientPro current);

class ClientProStatutField : public QWidget {
    Q_OBJECT
  public:
    ClientProStatutField(Scope scope, QString clientProId, StatutClientPro statut, QWidget* parent = nullptr);

    QPushButton* modifierButton() const { return modifier_; }

  private:
    void modifier();

    Scope scope_;
    QString clientProId_;
    StatutClientPro statut_;
    QPushButton* modifier_;
};

}  // namespace tavik::clients_pro
