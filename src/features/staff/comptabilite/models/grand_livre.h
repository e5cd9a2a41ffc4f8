#pragma once

// One page of an account's general ledger as the server sends it (at most 100 lines): the
// balance before the period, the lines with the balance after each, the period's totals and the
// closing balance, with the number of lines of the whole period for paging.

#include "core/utils/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik::comptabilite {

struct GrandLivreLigne {
    QString ecritureId;
    QString dateEcriture;
    QString journalCode;
    QString libelle;
    std::optional<QString> pieceReference;
    std::optional<QString> numeroPiece;
    double debit = 0;
    double credit = 0;
    double soldeApres = 0;
    // The supplier or customer of a line of a collective account (401, 411), and the letter the
    // line shares with those that settle it, once they balance.
    std::optional<QString> compteAuxNum;
    std::optional<QString> compteAuxLibelle;
    std::optional<QString> lettrage;
    std::optional<QString> dateLettrage;

    // The piece shown under the label: the number when there is one (an empty number hides the
    // reference), else the reference; nothing when that is absent or empty.
    std::optional<QString> piece() const;

    static GrandLivreLigne fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const GrandLivreLigne&) const = default;
};

// A supplier or customer the account's lines name in the period, which the page filters on.
struct GrandLivreTiers {
    QString compteAuxNum;
    QString compteAuxLibelle;
    bool operator==(const GrandLivreTiers&) const = default;
};

struct GrandLivre {
    QString compteNum;
    QString compteLibelle;
    QString dateDebut;
    QString dateFin;
    double soldeInitial = 0;
    QList<GrandLivreLigne> lignes;
    double totalDebit = 0;
    double totalCredit = 0;
    double soldeFinal = 0;
    qint64 totalCount = 0;
    qint64 offset = 0;
    qint64 limit = 100;
    // The one supplier or customer the lines are of, when asked; all those of the period.
    std::optional<QString> compteAuxNum;
    QList<GrandLivreTiers> tiers;

    static GrandLivre fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const GrandLivre&) const = default;
};

size_t qHash(const GrandLivreLigne& ligne, size_t seed = 0);
size_t qHash(const GrandLivre& livre, size_t seed = 0);

}  // namespace tavik::comptabilite
