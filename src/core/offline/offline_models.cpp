/*
 * Turns outbox entries into their stored JSON and back, and gives them a debug text and a hash. An
 * entry is written by toJson, read by fromJson, and moved through the replay by copies from
 * withReplayState. A new field must be added by hand to toJson, fromJson, toString and qHash; the
 * defaulted comparison takes it up by itself.
 */
#include "core/offline/offline_models.h"

#include <QHash>

namespace tavik {
namespace {

// For display only: a missing value and the text "null" look the same here, so the result must not
// be read back.
QString textOrNull(const std::optional<QString>& value) {
    return value ? *value : QStringLiteral("null");
}

}  // namespace

QString toString(OfflineKind kind) {
    return kind == OfflineKind::newSale ? QStringLiteral("OfflineKind.newSale")
                                        : QStringLiteral("OfflineKind.settleOrder");
}

QString toString(OfflineEntryStatus status) {
    switch (status) {
        case OfflineEntryStatus::pending:
            return QStringLiteral("OfflineEntryStatus.pending");
        case OfflineEntryStatus::syncing:
            return QStringLiteral("OfflineEntryStatus.syncing");
        case OfflineEntryStatus::sealed:
            return QStringLiteral("OfflineEntryStatus.sealed");
        case OfflineEntryStatus::conflict:
            return QStringLiteral("OfflineEntryStatus.conflict");
        case OfflineEntryStatus::failed:
            return QStringLiteral("OfflineEntryStatus.failed");
        // Leaves the switch for the return below, which also gives the function a result on every
        // path. With no default label, compilers can warn when a new status has no case.
        case OfflineEntryStatus::dead:
            break;
    }
    return QStringLiteral("OfflineEntryStatus.dead");
}

// The keys must stay those fromJson reads, since entries stored on a device outlive the running
// program. An absent lineIds is written as JSON null, not as an empty list, so that the difference
// survives the round trip.
Json OfflineOutboxEntry::toJson() const {
    return Json::object({
        {"idempotencyKey", idempotencyKey},
        {"kind", enumWireText(kOfflineKindWire, kind)},
        {"idResto", idResto},
        {"typePaiement", typePaiement},
        // Written in UTC with its zone: a local time without zone would move with the device's zone.
        {"capturedAt", capturedAt},
        {"createdAt", createdAt},
        {"idDevice", idDevice},
        {"pourboireMontant", pourboireMontant},
        {"idTable", idTable},
        {"items", items},
        {"displayLabel", displayLabel},
        {"idCommande", idCommande},
        {"lineIds", lineIds ? Json(*lineIds) : Json()},
        {"status", enumWireText(kOfflineEntryStatusWire, status)},
        {"attempts", attempts},
        {"lastError", lastError},
        {"sealedTicketNumero", sealedTicketNumero},
    });
}

OfflineOutboxEntry OfflineOutboxEntry::fromJson(JsonView json) {
    const JsonReader r(json);
    OfflineOutboxEntry e;
    // The identity, kind, restaurant, payment method and both instants are read without a
    // fallback, because an entry cannot be replayed faithfully on invented values. The fields
    // below them either stay empty or take a default.
    e.idempotencyKey = r.string("idempotencyKey");
    e.kind = r.enumValue("kind", kOfflineKindWire);
    e.idResto = r.string("idResto");
    e.typePaiement = r.string("typePaiement");
    e.capturedAt = r.dateTime("capturedAt");
    e.createdAt = r.dateTime("createdAt");
    e.idDevice = r.optString("idDevice");
    e.pourboireMontant = r.numberOr("pourboireMontant", 0.0);
    e.idTable = r.optString("idTable");
    e.items = r.objectListOrEmpty("items");
    e.displayLabel = r.stringOr("displayLabel");
    e.idCommande = r.optString("idCommande");
    // Keeps none and empty apart: null leaves lineIds unset as for a counter sale, while [] gives
    // a list with no lines. Reading without this check would turn the first into the second, and
    // the entry would no longer equal the one that was stored.
    if (!r.isAbsent("lineIds")) {
        e.lineIds = r.stringListOrEmpty("lineIds");
    }
    // An entry without a status counts as waiting to be sent, so it is still taken for unsynced. A
    // stored SYNCING comes back as syncing; nothing is reset here.
    e.status = r.optEnum("status", kOfflineEntryStatusWire).value_or(OfflineEntryStatus::pending);
    e.attempts = static_cast<int>(r.integerOr("attempts", 0));
    e.lastError = r.optString("lastError");
    e.sealedTicketNumero = r.optString("sealedTicketNumero");
    return e;
}

// Replaces all four replay fields, so a caller must pass again whatever it wants to keep. Going
// from failed with 2 attempts and an error text to sealed, 3, none and a ticket number clears the
// error. The original entry is left unchanged.
OfflineOutboxEntry OfflineOutboxEntry::withReplayState(OfflineEntryStatus newStatus, int newAttempts,
                                                       std::optional<QString> newLastError,
                                                       std::optional<QString> newSealedTicketNumero) const {
    OfflineOutboxEntry copy = *this;
    copy.status = newStatus;
    copy.attempts = newAttempts;
    copy.lastError = std::move(newLastError);
    copy.sealedTicketNumero = std::move(newSealedTicketNumero);
    return copy;
}

QString OfflineOutboxEntry::toString() const {
    QStringList itemTexts;
    for (const Json& item : items) {
        itemTexts << item.toText();
    }
    const QString lines =
        lineIds ? QStringLiteral("[") + lineIds->join(QStringLiteral(", ")) + QStringLiteral("]")
                : QStringLiteral("null");
    // The qualified calls are needed: inside this member, a plain toString would find the member,
    // which takes no argument, and hide the functions for the two enums.
    return QStringLiteral("OfflineOutboxEntry(idempotencyKey: ") + idempotencyKey +
           QStringLiteral(", kind: ") + tavik::toString(kind) + QStringLiteral(", idResto: ") + idResto +
           QStringLiteral(", typePaiement: ") + typePaiement + QStringLiteral(", capturedAt: ") +
           capturedAt.toString(Qt::ISODateWithMs) + QStringLiteral(", createdAt: ") +
           createdAt.toString(Qt::ISODateWithMs) + QStringLiteral(", idDevice: ") + textOrNull(idDevice) +
           QStringLiteral(", pourboireMontant: ") + QString::number(pourboireMontant) +
           QStringLiteral(", idTable: ") + textOrNull(idTable) + QStringLiteral(", items: [") +
           itemTexts.join(QStringLiteral(", ")) + QStringLiteral("], displayLabel: ") + displayLabel +
           QStringLiteral(", idCommande: ") + textOrNull(idCommande) + QStringLiteral(", lineIds: ") + lines +
           QStringLiteral(", status: ") + tavik::toString(status) + QStringLiteral(", attempts: ") +
           QString::number(attempts) + QStringLiteral(", lastError: ") + textOrNull(lastError) +
           QStringLiteral(", sealedTicketNumero: ") + textOrNull(sealedTicketNumero) + QStringLiteral(")");
}

size_t qHash(const OfflineOutboxEntry& e, size_t seed) {
    // Items compare as JSON values (key order aside), so only their number enters the hash.
    return qHashMulti(seed, e.idempotencyKey, int(e.kind), e.idResto, e.typePaiement, e.capturedAt,
                      e.createdAt, e.idDevice.value_or(QString()), e.idDevice.has_value(), e.pourboireMontant,
                      e.idTable.value_or(QString()), e.idTable.has_value(), e.items.size(), e.displayLabel,
                      e.idCommande.value_or(QString()), e.idCommande.has_value(),
                      e.lineIds.value_or(QStringList()), e.lineIds.has_value(), int(e.status), e.attempts,
                      e.lastError.value_or(QString()), e.lastError.has_value(),
                      e.sealedTicketNumero.value_or(QString()), e.sealedTicketNumero.has_value());
}

}  // namespace tavik
