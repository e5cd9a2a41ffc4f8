#pragma once

#include "core/models/session_caisse.h"
#include "features/staff/ventes/widgets/sales_detail_page.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <functional>

class QHBoxLayout;

namespace tavik::ventes {

class CarteRegistre;

// The content of one cash session: who opened and closed it, its drawer from the opening float
// through each kind of movement to the theoretical and counted cash, and the register of every
// movement. The drawer's totals by kind are the only figures computed here.
// The Z ticket link calls `onVoirTicketZ` with the Z ticket's id.
QWidget* buildSessionCaisseContenu(const SessionCaisse& session,
                                   std::function<void(const QString&)> onVoirTicketZ);

// One cash session, read only, with its status badge, a way back to the list and to its Z ticket.
class SessionCaisseDetailPage : public SalesDetailPage {
    Q_OBJECT
  public:
    SessionCaisseDetailPage(Scope scope, QString sessionId, QWidget* parent = nullptr);

  private:
    void show(const AsyncValue<SessionCaisse>& value);
    void goBack();

    Scope scope_;
    QString id_;
    QHBoxLayout* badgeHolder_;
};

}  // namespace tavik::ventes
