#pragma once

// The status chips of the accounts list: "Tous", "Activé", "Désactivé", "Bloqué" in one rounded
// bar, the chosen one filled. They follow the status part of the filter only, so typing in the
// search leaves them alone.

#include "features/staff/clients_pro/state/clients_pro_filter_notifier.h"
#include "platform/state/scope.h"

#include <QWidget>

namespace tavik {
class SegmentedControl;
}

namespace tavik::clients_pro {

class ClientsProStatutChips : public QWidget {
    Q_OBJECT
  public:
    explicit ClientsProStatutChips(Scope scope, QWidget* parent = nullptr);

    SegmentedControl* control() const { return control_; }

  private:
    Scope scope_;
    SegmentedControl* control_;
    ClientsProStatutFilter shown_ = ClientsProStatutFilter::tous;
};

}  // namespace tavik::clients_pro
