/*
 * Reads a page of journal entries from JSON, the page building its entries and each entry its
 * lines. Amounts stay text in the models and are converted to cents only when a total is compared
 * or subtracted. The balance checks rest on each entry's own totals, and the page counts the
 * entries that fail them.
 */
#include "features/staff/comptabilite/socle_compta/models/ecriture_journal.h"

#include "core/utils/json_reader.h"
#include "core/utils/money.h"
#include "features/staff/comptabilite/socle_compta/utils/socle_compta_format.h"

#include <algorithm>

namespace tavik::comptabilite {

LigneEcriture LigneEcriture::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .compteNum = r.string("compte_num"),
        .debit = montantBrut(r["debit"]),
        .credit = montantBrut(r["credit"]),
        .libelleLigne = r.optString("libelle_ligne"),
    };
}

// Converted from the text at each call, with nothing cached, so the result follows any change to
// `totalDebit`.
qint64 EcritureJournal::totalDebitCentimes() const {
    return montantEnCentimes(totalDebit);
}
qint64 EcritureJournal::totalCreditCentimes() const {
    return montantEnCentimes(totalCredit);
}
// Comparing cents rather than texts lets two spellings of the same amount balance.
bool EcritureJournal::estEquilibree() const {
    return totalDebitCentimes() == totalCreditCentimes();
}
// Debits of 10000 cents against credits of 9950 give 50; a negative result means the credits are
// larger. Zero is the same condition as `estEquilibree`.
qint64 EcritureJournal::ecartCentimes() const {
    return totalDebitCentimes() - totalCreditCentimes();
}

EcritureJournal EcritureJournal::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .dateEcriture = r.dateTime("date_ecriture"),
        .libelle = r.string("libelle"),
        .statut = statutEcritureDepuisJson(r["statut"]),
        .sourceType = texteDepuisJson(r["source_type"]),
        .journalCode = r.string("journal_code"),
        .journalLibelle = r.string("journal_libelle"),
        .lignes = r.listOrEmpty("lignes", &LigneEcriture::fromJson),
        .totalDebit = montantBrut(r["total_debit"]),
        .totalCredit = montantBrut(r["total_credit"]),
        .pieceReference = r.optString("piece_reference"),
        .numeroPiece = r.optString("numero_piece"),
        .numeroEcriture = r.optString("numero_ecriture"),
        .pieceDate = r.optDateTime("piece_date"),
    };
}

// Covers only the entries loaded in this page: with 25 of 80 entries present, the other 55 are not
// counted.
int JournalEcrituresPage::nbDesequilibrees() const {
    return static_cast<int>(std::count_if(ecritures.begin(), ecritures.end(),
                                          [](const EcritureJournal& e) { return !e.estEquilibree(); }));
}

// `isEquilibre` is the server's own verdict, not derived from the totals here, and stays empty
// when absent rather than reading as false. Missing paging numbers become 0, so `limit` can be 0
// and must be checked before dividing by it.
JournalEcrituresPage JournalEcrituresPage::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .idJournal = r.string("id_journal"),
        .journalCode = r.string("journal_code"),
        .journalLibelle = r.string("journal_libelle"),
        .ecritures = r.listOrEmpty("ecritures", &EcritureJournal::fromJson),
        .totalDebit = montantBrut(r["total_debit"]),
        .totalCredit = montantBrut(r["total_credit"]),
        .isEquilibre = r.optBool("is_equilibre"),
        .totalCount = r.integerOr("total_count", 0),
        .offset = r.integerOr("offset", 0),
        .limit = r.integerOr("limit", 0),
    };
}

}  // namespace tavik::comptabilite
