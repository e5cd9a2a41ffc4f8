#pragma once

// The trial balance of a period as the server computes it: one line per account moved by
// validated entries, the period's totals and whether debits equal credits. Amounts come as JSON
// numbers or decimal texts; the page shows them and computes nothing from them.

#include "core/utils/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik::comptabilite {

struct BalanceLigne {
    QString compteNum;
    QString compteLibelle;
    int classe = 0;
    double totalDebit = 0;
    double totalCredit = 0;
    double soldeDebiteur = 0;
    double soldeCrediteur = 0;

    static BalanceLigne fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const BalanceLigne&) const = default;
};

struct BalanceComptable {
    QString idResto;
    QString dateDebut;
    QString dateFin;
    QString vue = QStringLiteral("GENERALE");
    QList<BalanceLigne> lignes;
    std::optional<double> totalDebit;
    std::optional<double> totalCredit;
    std::optional<bool> isEquilibre;
    QString disclaimer;

    static BalanceComptable fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const BalanceComptable&) const = default;
};

size_t qHash(const BalanceLigne& ligne, size_t seed = 0);
size_t qHash(const BalanceComptable& balance, size_t seed = 0);

}  // namespace tavik::comptabilite
