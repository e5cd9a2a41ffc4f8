/*
 * Merges the statuses sent for an e-invoice and the lifecycle events received about it into a
 * single history, newest first. Both sources are first turned into the same kind of entry, with a
 * French label, a parsed date and the raw date text. A list of positions is then sorted and the
 * entries are moved out in that order, with undated ones at the end.
 */
#include "features/staff/achats/factures/utils/historique_einvoice.h"

#include "core/utils/date_format.h"
#include "features/staff/achats/factures/utils/einvoice_messages.h"

#include <QStringList>

#include <algorithm>
#include <numeric>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

// Absent or blank text counts as no date. The caller keeps the raw text in dateBrute as well, so
// an entry without a parsed date does not lose what was received.
std::optional<QDateTime> momentHistorique(const std::optional<QString>& texte) {
    if (!texte || texte->trimmed().isEmpty()) {
        return std::nullopt;
    }
    return parseIsoMoment(texte->trimmed());
}

// Absent and blank texts both become empty, so callers need a single isEmpty test.
QString texteOuVide(const std::optional<QString>& texte) {
    return texte ? texte->trimmed() : QString();
}

}  // namespace

QString libelleAckEmisFr(const std::optional<QString>& targetStatus) {
    if (!targetStatus) {
        return u"Statut de cycle de vie"_s;
    }
    const QString& s = *targetStatus;
    if (s == u"IN_HAND"_s) {
        return u"Prise en charge annoncée au fournisseur (204)"_s;
    }
    if (s == u"APPROVED"_s) {
        return u"Facture approuvée (205)"_s;
    }
    if (s == u"DISPUTED"_s) {
        return u"Facture contestée — en litige (207)"_s;
    }
    if (s == u"REFUSED"_s) {
        return u"Facture refusée (210)"_s;
    }
    if (s == u"PAYMENT_SENT"_s) {
        return u"Paiement transmis (211)"_s;
    }
    if (s == u"PENDING"_s) {
        return u"Aucun statut encore émis"_s;
    }
    // A status not listed above is quoted as received, so a new one still shows up in the history:
    // "ABC" gives "Statut « ABC »".
    return u"Statut « "_s + s + u" »"_s;
}

QString libelleEvenementEinvoiceFr(const std::optional<QString>& eventType) {
    if (!eventType) {
        return u"Événement reçu de la Plateforme Agréée"_s;
    }
    if (*eventType == u"PAYMENT_RECEIVED"_s) {
        return u"Paiement encaissé signalé par le fournisseur (212)"_s;
    }
    if (*eventType == u"RECEIVED"_s) {
        return u"Réception confirmée par la Plateforme Agréée"_s;
    }
    // Same fallback as for statuses: an unlisted type is quoted, while an absent one gets the
    // general label above.
    return u"Événement « "_s + *eventType + u" »"_s;
}

QList<HistoriqueEinvoiceEntree> fusionnerHistoriqueEinvoice(const QList<EinvoiceAckHistoryEntry>& statuts,
                                                            const QList<EinvoiceLifecycleEvent>& evenements) {
    QList<HistoriqueEinvoiceEntree> entrees;
    entrees.reserve(statuts.size() + evenements.size());
    for (const EinvoiceAckHistoryEntry& ack : statuts) {
        const QString raison = texteOuVide(ack.reason);
        const QString echec = texteOuVide(ack.error);
        QStringList parties;
        if (ack.reasonCode) {
            const RefuseReasonCode motif = refuseReasonCodeFromWire(*ack.reasonCode);
            // An unrecognised code is left out instead of being shown as "Motif inconnu"; the
            // free-text reason below can still explain the refusal.
            if (motif != RefuseReasonCode::unknown) {
                parties.append(u"Motif : "_s + label(motif));
            }
        }
        if (!raison.isEmpty()) {
            parties.append(raison);
        }
        if (!ack.success) {
            parties.append(echec.isEmpty() ? u"L'envoi n'a pas abouti — il reste rejouable."_s
                                           : u"L'envoi n'a pas abouti : "_s + echec);
        }
        HistoriqueEinvoiceEntree entree;
        entree.libelle = libelleAckEmisFr(ack.targetStatus);
        entree.emise = true;
        entree.succes = ack.success;
        entree.date = momentHistorique(ack.attemptedAt);
        entree.dateBrute = ack.attemptedAt;
        // The detail stays unset when there is nothing to tell. A failed send with code DOUBLON,
        // reason "déjà payée" and no error text gives "Motif : Doublon (facture déjà reçue) · déjà
        // payée · L'envoi n'a pas abouti — il reste rejouable."
        if (!parties.isEmpty()) {
            entree.detail = parties.join(u" · "_s);
        }
        entrees.append(std::move(entree));
    }
    for (const EinvoiceLifecycleEvent& evenement : evenements) {
        // A received event has no send result, so emise, succes and detail keep their default
        // values.
        HistoriqueEinvoiceEntree entree;
        entree.libelle = libelleEvenementEinvoiceFr(evenement.eventType);
        entree.date = momentHistorique(evenement.receivedAt);
        entree.dateBrute = evenement.receivedAt;
        entrees.append(std::move(entree));
    }
    // The instants once, then a stable sort on them: equal moments and undated entries keep the
    // order statuses-before-events and, within a source, the server's.
    QList<qint64> instants(entrees.size());
    for (qsizetype i = 0; i < entrees.size(); ++i) {
        // The 0 for an undated entry is only a filler: the sort checks that both dates exist
        // before comparing instants, so it is never mistaken for a real moment.
        instants[i] = entrees[i].date ? entrees[i].date->toMSecsSinceEpoch() : 0;
    }
    QList<qsizetype> ordre(entrees.size());
    // Positions are sorted instead of the entries, which keeps `instants` and `entrees` aligned
    // during the sort.
    std::iota(ordre.begin(), ordre.end(), 0);
    std::stable_sort(ordre.begin(), ordre.end(), [&](qsizetype a, qsizetype b) {
        const bool da = entrees[a].date.has_value();
        const bool db = entrees[b].date.has_value();
        if (da && db) {
            // The comparison must stay strict, as std::stable_sort requires: with >=, two equal
            // moments would each come before the other.
            return instants[a] > instants[b];
        }
        // A dated entry goes before an undated one, and two undated ones are equivalent. Entries
        // at 10:00, undated and 12:00 come out in the order 2, 0, 1.
        return da && !db;
    });
    QList<HistoriqueEinvoiceEntree> triees;
    triees.reserve(entrees.size());
    for (qsizetype i : ordre) {
        // Each position occurs once in `ordre`, so no entry is moved twice; `entrees` must not be
        // read after this loop.
        triees.append(std::move(entrees[i]));
    }
    return triees;
}

}  // namespace tavik::achats
