/*
 * Holds a payment received on an invoice and the summary that groups an invoice's payments with
 * its totals. Both are plain values compared field by field, and qHash is declared beside them so
 * that they can serve as keys in Qt's hash containers.
 */
#pragma once

#include "core/utils/json.h"
#include "features/staff/clients_pro/models/enums/facture_b2b_enums.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::clients_pro {

// One payment received on an invoice.
struct PaiementFactureB2B {
    QString id{};
    QString idFactureB2b{};
    MoyenPaiementB2BRecu moyenPaiementRecu = MoyenPaiementB2BRecu::virement;
    double montantPaye = 0;
    QDateTime datePaiement{};
    // Kept as text, not as an enumeration, so a source this code does not know still loads;
    // estAutomatique looks for one exact value.
    QString source{};
    QDateTime createdAt{};
    // None when the server sends no reference, which is not equal to an empty one.
    std::optional<QString> reference{};
    std::optional<QString> notes{};

    // Collected by the invoice's online payment link rather than recorded by hand.
    bool estAutomatique() const;

    static PaiementFactureB2B fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const PaiementFactureB2B&) const = default;
};

// The payment summary of one invoice.
struct FactureAvecPaiements {
    QString factureId{};
    QString numeroFacture{};
    StatutFactureB2B statut = StatutFactureB2B::emise;
    double montantTtc = 0;
    double montantPaye = 0;
    // The server's figure, not recomputed when montantPaye or paiements is changed on the record.
    double montantRestant = 0;
    QList<PaiementFactureB2B> paiements{};

    static FactureAvecPaiements fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const FactureAvecPaiements&) const = default;
};

size_t qHash(const PaiementFactureB2B& paiement, size_t seed = 0);
size_t qHash(const FactureAvecPaiements& resume, size_t seed = 0);

}  // namespace tavik::clients_pro
