#pragma once

// The entries of a journal and one page of them. Amounts are kept as the text the server sent
// and compared in integer cents, never as floating point.

#include "core/utils/json.h"
#include "features/staff/comptabilite/socle_compta/models/socle_compta_enums.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::comptabilite {

struct LigneEcriture {
    QString compteNum;
    QString debit;   // raw amount text
    QString credit;  // raw amount text
    std::optional<QString> libelleLigne;

    static LigneEcriture fromJson(JsonView json);
    bool operator==(const LigneEcriture&) const = default;
};

struct EcritureJournal {
    QString id;
    QDateTime dateEcriture;  // UTC
    QString libelle;
    StatutEcriture statut = StatutEcriture::inconnu;
    QString sourceType;
    QString journalCode;
    QString journalLibelle;
    QList<LigneEcriture> lignes;
    QString totalDebit;   // raw amount text
    QString totalCredit;  // raw amount text
    std::optional<QString> pieceReference;
    std::optional<QString> numeroPiece;
    std::optional<QString> numeroEcriture;
    std::optional<QDateTime> pieceDate;

    qint64 totalDebitCentimes() const;
    qint64 totalCreditCentimes() const;
    // The server's two totals, equal to the cent (the lines are not summed).
    bool estEquilibree() const;
    // Debit minus credit, in cents.
    qint64 ecartCentimes() const;

    static EcritureJournal fromJson(JsonView json);
    bool operator==(const EcritureJournal&) const = default;
};

struct JournalEcrituresPage {
    QString idJournal;
    QString journalCode;
    QString journalLibelle;
    QList<EcritureJournal> ecritures;
    QString totalDebit;   // raw amount text, over the entries returned
    QString totalCredit;  // raw amount text, over the entries returned
    std::optional<bool> isEquilibre;
    qint64 totalCount = 0;  // entries of the period matching the filters
    qint64 offset = 0;
    qint64 limit = 0;

    // Entries of this page whose totals differ.
    int nbDesequilibrees() const;

    static JournalEcrituresPage fromJson(JsonView json);
    bool operator==(const JournalEcrituresPage&) const = default;
};

}  // namespace tavik::comptabilite
