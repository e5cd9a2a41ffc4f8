#pragma once

// Moving codes onto a table or off it from the QR codes page. The outcome is the state (the page
// turns it into a toast), never an exception.

#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <optional>

namespace tavik::qr_codes {

enum class QrMutationKind { assigned, unassigned };

// Data none when idle; loading while a request runs; data with the kind after a success; the
// failure after an error.
using QrCodesActionsState = AsyncValue<std::optional<QrMutationKind>>;

class QrCodesActionsNotifier : public Notifier<QrCodesActionsState> {
  public:
    QrCodesActionsState build(Ref& ref) override;

    // On success the list and the counters are fetched again. Never throws.
    QCoro::Task<> assign(QStringList qrIds, QString tableId);
    QCoro::Task<> unassign(QStringList qrIds);

  private:
    QCoro::Task<> run(QrMutationKind kind, QStringList qrIds, QString tableId);
};

extern const NotifierProvider<QrCodesActionsNotifier> qrCodesActionsProvider;

}  // namespace tavik::qr_codes
