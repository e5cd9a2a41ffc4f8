#pragma once

// A cash-in taken without network, kept on the device until the server has accepted it.

#include "core/utils/json.h"
#include "core/utils/json_reader.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavik {

enum class OfflineKind {
    newSale,      // a counter sale from the till
    settleOrder,  // the payment of lines of an order the server already knows
};

inline constexpr WireName<OfflineKind> kOfflineKindWire[] = {
    {OfflineKind::newSale, "NEW_SALE"},
    {OfflineKind::settleOrder, "SETTLE_ORDER"},
};

// Where an entry stands in the replay.
enum class OfflineEntryStatus {
    pending,   // waits to be sent
    syncing,   // being sent by the running pass
    sealed,    // accepted; sealedTicketNumero holds the definitive ticket number
    conflict,  // refused as a conflict; a person must arbitrate
    failed,    // refused otherwise, fewer than kOfflineMaxAttempts answered calls; retried
    dead,      // refused at the last allowed answered call; retried after a manual resync only
};

inline constexpr WireName<OfflineEntryStatus> kOfflineEntryStatusWire[] = {
    {OfflineEntryStatus::pending, "PENDING"}, {OfflineEntryStatus::syncing, "SYNCING"},
    {OfflineEntryStatus::sealed, "SEALED"},   {OfflineEntryStatus::conflict, "CONFLICT"},
    {OfflineEntryStatus::failed, "FAILED"},   {OfflineEntryStatus::dead, "DEAD"},
};

// Answered refusals after which an entry is given up ("dead").
inline constexpr int kOfflineMaxAttempts = 5;

// "OfflineKind.newSale", "OfflineEntryStatus.pending"...
QString toString(OfflineKind kind);
QString toString(OfflineEntryStatus status);

struct OfflineOutboxEntry {
    // A UUID made when the sale is taken: the entry's key and the server's guard against a double sale.
    QString idempotencyKey{};
    OfflineKind kind = OfflineKind::newSale;
    QString idResto{};
    // The till's payment method code ("ESPECES"...).
    QString typePaiement{};
    // When the sale was taken (device clock).
    QDateTime capturedAt{};
    QDateTime createdAt{};
    // The shared terminal the sale was taken on.
    std::optional<QString> idDevice{};
    // Euros.
    double pourboireMontant = 0.0;
    std::optional<QString> idTable{};
    // The lines of a counter sale, as the till's order request writes them.
    QList<Json> items{};
    QString displayLabel{};
    std::optional<QString> idCommande{};
    // The order lines a settlement pays; none (not empty) for a counter sale.
    std::optional<QStringList> lineIds{};
    OfflineEntryStatus status = OfflineEntryStatus::pending;
    // Replay calls that got an answer from the server (a network failure does not count).
    int attempts = 0;
    std::optional<QString> lastError{};
    std::optional<QString> sealedTicketNumero{};

    // The stored form: camelCase keys, every key written, instants in UTC ("...Z").
    Json toJson() const;
    // Reads the stored form; instants without a zone (written by older versions) are local time.
    // Throws JsonReadError for an unreadable entry.
    static OfflineOutboxEntry fromJson(JsonView json);

    // A copy with a new replay state, every other field kept.
    OfflineOutboxEntry withReplayState(OfflineEntryStatus newStatus, int newAttempts,
                                       std::optional<QString> newLastError,
                                       std::optional<QString> newSealedTicketNumero) const;

    // Counts as not yet accepted by the server.
    bool isUnsynced() const { return status != OfflineEntryStatus::sealed; }

    // "OfflineOutboxEntry(idempotencyKey: ..., kind: OfflineKind.newSale, ...)".
    QString toString() const;

    bool operator==(const OfflineOutboxEntry&) const = default;
};

size_t qHash(const OfflineOutboxEntry& entry, size_t seed = 0);

// The result of one replay pass.
struct OfflineDrainResult {
    int synced = 0;
    int conflicts = 0;
    // Entries moved to failed or dead.
    int failures = 0;
    // Another pass was running: nothing was done.
    bool alreadyRunning = false;

    bool operator==(const OfflineDrainResult&) const = default;
};

}  // namespace tavik
