#pragma once

// The aged balance as the server computes it. Amounts are decimal texts in euros ("1234.56"),
// kept as written: the client only formats them.

#include "core/utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::clients_pro {

// One unpaid invoice of a customer's line.
struct FactureImpayee {
    QString idFacture{};
    QString numeroFacture{};
    QDateTime dateEmission{};
    QDateTime dateEcheance{};
    QString montantTtc{};
    QString montantPaye{};
    QString montantRestant{};
    qint64 joursRetard = 0;
    QString tranche{};
    QString statut{};
    // Reminders suspended because the invoice is disputed.
    bool relancesDesactivees = false;

    static FactureImpayee fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const FactureImpayee&) const = default;
};

// One professional customer's line.
struct BalanceAgeeLigne {
    QString idClientPro{};
    QString raisonSociale{};
    std::optional<QString> siret{};
    std::optional<QString> email{};
    QString totalDu{};
    QString montantNonEchu{};
    QString montant030{};
    QString montant3160{};
    QString montant6190{};
    QString montant90Plus{};
    qint64 nbFacturesImpayees = 0;
    qint64 factureLaPlusAncienneJours = 0;
    QList<FactureImpayee> factures{};

    static BalanceAgeeLigne fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const BalanceAgeeLigne&) const = default;
};

// The aged balance of one establishment.
struct BalanceAgee {
    QString idResto{};
    QString calculeeAt{};  // ISO 8601, as received
    QString totalDuGlobal{};
    QString totalNonEchu{};
    QString total030{};
    QString total3160{};
    QString total6190{};
    QString total90Plus{};
    qint64 nbClientsProDebiteurs = 0;
    qint64 nbFacturesImpayeesTotal = 0;
    QList<BalanceAgeeLigne> lignes{};

    static BalanceAgee fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const BalanceAgee&) const = default;
};

size_t qHash(const FactureImpayee& facture, size_t seed = 0);
size_t qHash(const BalanceAgeeLigne& ligne, size_t seed = 0);
size_t qHash(const BalanceAgee& balance, size_t seed = 0);

}  // namespace tavik::clients_pro
