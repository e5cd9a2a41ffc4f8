#pragma once

// The current establishment's exceptional closures, by first day then last day. Loaded once and
// kept while the application runs; loaded again when the current establishment changes or the
// provider is invalidated. Each write is followed by a fresh reading of the whole list: the list
// shows what the server computed (status, impact), never a locally patched record.

#include "features/staff/settings/models/resto_closure.h"
#include "features/staff/settings/state/no_resto_selected_error.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>

namespace tavik::settings {

class NoRestoSelectedForClosuresException : public NoRestoSelectedError {};

class RestoClosuresController : public AsyncNotifier<QList<RestoClosure>> {
  public:
    QCoro::Task<QList<RestoClosure>> build(Ref& ref) override;

    // The write, then the list read again. A refused write (or no establishment, or an answer
    // without its closure) reaches the caller and keeps the list; a failed re-reading becomes the
    // state's error without being raised. Once another establishment is current, the answer is
    // handed back but neither it nor a re-reading touches the new establishment's list.
    QCoro::Task<RestoClosure> create(Json body);
    QCoro::Task<RestoClosure> replace(QString closureId, Json body);
    QCoro::Task<> remove(QString closureId);

  private:
    QString restoIdOrThrow() const;
    QCoro::Task<> reload(QString restoId);
};

extern const AsyncNotifierProvider<RestoClosuresController> restoClosuresControllerProvider;

}  // namespace tavik::settings
