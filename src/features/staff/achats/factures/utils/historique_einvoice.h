#pragma once

// The life of a received e-invoice on the e-invoicing platform as one list, newest first: the
// lifecycle statuses the restaurant sent to the supplier (each with its outcome) and the events
// the platform reported back, with their French labels.

#include "features/staff/achats/factures/models/piece_electronique.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::achats {

// One entry of the merged list; two entries with the same content stay two entries.
struct HistoriqueEinvoiceEntree {
    QString libelle;
    bool emise = false;  // a status sent by the restaurant, not an event received
    bool succes = true;  // whether the sending succeeded; always true for an event
    std::optional<QDateTime> date;
    std::optional<QString> dateBrute;  // the date text as received
    std::optional<QString> detail;     // motive, reason, failure
};

// The label of a status sent, by its target status (none: "Statut de cycle de vie").
QString libelleAckEmisFr(const std::optional<QString>& targetStatus);
// The label of an event received, by its type (none: "Événement reçu de la Plateforme Agréée").
QString libelleEvenementEinvoiceFr(const std::optional<QString>& eventType);

// Statuses then events, sorted newest first; equal moments keep that order, undated entries go
// last in that order. Moments with and without a zone are compared as instants.
QList<HistoriqueEinvoiceEntree> fusionnerHistoriqueEinvoice(const QList<EinvoiceAckHistoryEntry>& statuts,
                                                            const QList<EinvoiceLifecycleEvent>& evenements);

}  // namespace tavik::achats
