#pragma once

// What the till's closing and cash movements sheets read: the terminal and restaurant of the
// closing, the terminal's open session, the cash payments waiting to be deposited, and the
// theoretical cash in the drawer.

#include "core/models/session_caisse.h"
#include "platform/state/future_provider.h"
#include "platform/state/provider.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::pos {

struct ClotureCaisseContext {
    // The shared terminal's id; empty on a personal account.
    QString deviceId{};
    QString idResto{};

    bool operator==(const ClotureCaisseContext&) const = default;
};

// A reading of the theoretical cash in the drawer.
struct SoldeTiroirReleve {
    // Euros.
    double solde = 0;
    // Local time of the reading.
    QDateTime releveA{};

    bool operator==(const SoldeTiroirReleve&) const = default;
};

// A terminal's own id and the current restaurant (else the terminal's); no terminal id on a
// personal account.
extern const Provider<ClotureCaisseContext> clotureCaisseContextProvider;
// The restaurant's cash payments waiting for a deposit; empty without a restaurant.
extern const FutureProvider<QList<CashPendingPayment>> clotureCashPendingProvider;
// The terminal's open session; none without a terminal and a restaurant, or when none is open.
extern const FutureProvider<std::optional<SessionCaisse>> clotureSessionRecapProvider;
// The open session's theoretical balance, read now; none without one.
extern const FutureProvider<std::optional<SoldeTiroirReleve>> soldeTiroirReleveProvider;

}  // namespace tavik::pos
