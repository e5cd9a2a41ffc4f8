#pragma once

// Behind the till's sheet that closes a cash session: the closing with the counted cash (the
// server issues the Z ticket in the same request), a Z ticket asked for again when it failed,
// and the drawer kicked on demand.

#include "core/models/session_caisse.h"
#include "core/state/form_notifier.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace tavik::pos {

// Busy while a closing or a reissue runs; their refusals are raised to the sheet, which words them
// itself, so the messages stay empty.
struct ClotureCaisseState : FormState<> {
    // "ClotureCaisseState(isSubmitting: false)".
    QString toString() const;
    bool operator==(const ClotureCaisseState&) const = default;
};

size_t qHash(const ClotureCaisseState& state, size_t seed = 0);

class ClotureCaisseNotifier : public FormNotifier<ClotureCaisseState> {
  public:
    // Closes the session and clears the terminal's current one. A closing or reissue already
    // under way raises ConflictException "Clôture déjà en cours"; a failure is raised unchanged
    // and leaves the current session in place. The answer may carry a Z ticket error: the caller
    // then offers reemettreTicketZ.
    QCoro::Task<CloseSessionCaisseResponse> close(std::optional<QString> commentaire, QString sessionId,
                                                  double comptageFermeture);
    // Asks again for the Z ticket of a closed session; raises as close does ("Réémission déjà en
    // cours").
    QCoro::Task<TicketZRef> reemettreTicketZ(QString sessionId);
    // Kicks the drawer of the terminal, best effort: never raises, failures are logged.
    QCoro::Task<> openDrawer(QString deviceId);
};

extern const NotifierProvider<ClotureCaisseNotifier> clotureCaisseNotifierProvider;

}  // namespace tavik::pos
