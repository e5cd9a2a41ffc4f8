#pragma once

#include "core/utils/json.h"
#include "features/staff/clients_pro/models/enums/facture_b2b_enums.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::clients_pro {

// A reminder already sent on an invoice.
struct RelanceFactureMini {
    QDateTime dateRelance{};
    NiveauRelance niveau = NiveauRelance::relanceAmiable;

    static RelanceFactureMini fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const RelanceFactureMini&) const = default;
};

// One issued sales document of a professional customer (an invoice or a credit note). Every
// amount, status and date is the server's.
struct FactureB2B {
    QString id{};
    QString numeroFacture{};
    QString idClientPro{};
    StatutFactureB2B statut = StatutFactureB2B::emise;
    std::optional<QDateTime> dateEmission{};
    std::optional<QDateTime> dateEcheance{};
    std::optional<QDateTime> datePayee{};
    double montantHt = 0;
    double montantTva = 0;
    double montantTtc = 0;
    double montantPaye = 0;
    double montantRestant = 0;
    std::optional<qint64> delaiPaiementJours{};
    std::optional<QString> stripePaymentLinkUrl{};
    TypeFactureB2B type = TypeFactureB2B::facture;
    std::optional<QString> idFactureReferencee{};
    std::optional<QString> motifAvoir{};
    double montantAvoirsTotal = 0;
    QList<RelanceFactureMini> relances{};
    // The lines and the VAT breakdown as issued, kept as the server's objects.
    QList<Json> lignesSnapshot{};
    QList<Json> tvaSummary{};

    // Amounts must be JSON numbers; a missing or unknown status fails.
    static FactureB2B fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const FactureB2B&) const = default;
};

size_t qHash(const RelanceFactureMini& relance, size_t seed = 0);
size_t qHash(const FactureB2B& facture, size_t seed = 0);

}  // namespace tavik::clients_pro
