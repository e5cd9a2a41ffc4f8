#pragma once

// The cash sessions closed without their Z ticket, each marked catchable when its Z ticket can
// still be issued here: Z tickets must stay in chronological order, so a session closed before
// the latest Z ticket's end can no longer be caught up from the till.

#include "core/models/session_caisse.h"
#include "features/staff/ventes/models/paiement_sans_ticket_z.h"
#include "platform/state/state.h"

#include <QDateTime>
#include <QList>

#include <optional>

namespace tavik::ventes {

struct SessionSansTicketZ {
    SessionCaisse session{};
    bool rattrapable = true;
    bool operator==(const SessionSansTicketZ&) const = default;
};

// True without a latest Z ticket or without a closing time; otherwise true unless the latest Z
// ticket ends strictly after the session closed.
bool estRattrapable(const SessionCaisse& session, const std::optional<QDateTime>& finDuDernierZ);

// The latest parsable Z ticket date among the texts (the first met of equal ones); none when none
// parses. A text without a zone is local time.
std::optional<QDateTime> finDuDernierZ(const QStringList& dates);

// The current restaurant's sessions without a Z ticket, in the server's order; empty without a
// restaurant or when the server cannot list them (logged).
extern const FutureProvider<QList<SessionSansTicketZ>> sessionsSansTicketZProvider;

// The current restaurant's sales that no register's Z holds; empty without a restaurant or when
// the server cannot list them (logged).
extern const FutureProvider<QList<PaiementSansTicketZ>> paiementsSansTicketZProvider;

// Issues the missing Z ticket of a session, one at a time. The state is the id of the session
// being caught up, none at rest.
class ReemissionTicketZNotifier : public Notifier<std::optional<QString>> {
  public:
    std::optional<QString> build(Ref& ref) override;
    // The new Z ticket's reference; reloads the banner's list and the Z tickets list. A second
    // call while one runs fails with ConflictException("Réémission déjà en cours") and sends
    // nothing.
    QCoro::Task<TicketZRef> reemettre(QString sessionId);
};

extern const NotifierProvider<ReemissionTicketZNotifier> reemissionTicketZProvider;

}  // namespace tavik::ventes
