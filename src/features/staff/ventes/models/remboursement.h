#pragma once

// The refunds of a restaurant as the server issues them. A refund is numbered, signed and chained
// to the previous one by the server; these records only carry what it sent. Amounts, rates and
// quantities stay the decimal texts the server wrote.

#include "core/utils/json.h"

#include <QList>
#include <QString>

namespace tavik::ventes {

// The refund's VAT at one rate.
struct RemboursementTvaLine {
    QString taux{};
    QString baseHt{};
    QString montantTva{};
    QString montantTtc{};

    static RemboursementTvaLine fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const RemboursementTvaLine&) const = default;
};

// One refunded line of a bill ticket.
struct RemboursementItem {
    QString ticketLigneId{};
    QString idContenir{};
    QString libelle{};
    QString tvaTaux{};
    QString quantiteRemb{};
    QString puTtc{};
    QString totalTtc{};
    QString totalHt{};
    QString totalTva{};

    static RemboursementItem fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const RemboursementItem&) const = default;
};

struct Remboursement {
    QString id{};
    QString idResto{};
    QString idTicketAddition{};
    QString numeroRemboursement{};
    QString dateHeure{};
    // "ESPECES", "CARTE_BANCAIRE", "CHEQUE", "VIREMENT", "AUTRE", "STRIPE"...
    QString moyenRemboursement{};
    QString motif{};
    QString typeRemboursement{};
    QString totalTtc{};
    QString totalHt{};
    QString totalTva{};
    QList<RemboursementTvaLine> tvaSummary{};
    QList<RemboursementItem> items{};
    QString signature{};
    QString hashPrevRemboursement{};

    static Remboursement fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const Remboursement&) const = default;
};

// One page of refunds.
struct RemboursementListResponse {
    QList<Remboursement> items{};
    qint64 totalCount = 0;
    qint64 offset = 0;
    qint64 limit = 0;

    static RemboursementListResponse fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const RemboursementListResponse&) const = default;
};

size_t qHash(const RemboursementTvaLine& value, size_t seed = 0);
size_t qHash(const RemboursementItem& value, size_t seed = 0);
size_t qHash(const Remboursement& value, size_t seed = 0);
size_t qHash(const RemboursementListResponse& value, size_t seed = 0);

}  // namespace tavik::ventes
