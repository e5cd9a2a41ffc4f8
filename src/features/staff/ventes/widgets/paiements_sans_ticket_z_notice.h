#pragma once

// Where the Z tickets and the cash sessions are listed: the sales that no register's Z holds,
// each with its bill ticket, its time, its amount and the terminal that took it while no register
// was open. Nothing at all when there is none (or while the list loads or failed).

#include "platform/state/scope.h"

#include <QMargins>
#include <QWidget>

namespace tavik {
class KitNotice;
}

namespace tavik::ventes {

class PaiementsSansTicketZNotice : public QWidget {
    Q_OBJECT
  public:
    // `marges`: around the notice while it shows.
    PaiementsSansTicketZNotice(Scope scope, QMargins marges, QWidget* parent = nullptr);

  private:
    KitNotice* notice_ = nullptr;
    ProviderSubscription abonnement_;
};

}  // namespace tavik::ventes
