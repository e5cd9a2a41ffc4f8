/*
 * Maps one page of an account's ledger between JSON and structs, and picks the piece text to show
 * for a line. GrandLivre::fromJson reads the page and hands each entry of "lignes" to
 * GrandLivreLigne::fromJson; toJson goes the other way, and both toString methods wrap its output.
 * Balances and totals are taken as received: nothing here adds up the lines or checks them against
 * the totals. Hashing a page chains the hashes of its lines.
 */
#include "features/staff/comptabilite/models/grand_livre.h"

#include "core/utils/json_reader.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

std::optional<QString> GrandLivreLigne::piece() const {
    // The choice looks only at whether a number is present; emptiness is tested afterwards. With
    // numeroPiece "" and pieceReference "F-12", the empty number is chosen and the result is
    // nothing; with numeroPiece absent, the result is "F-12".
    const std::optional<QString>& valeur = numeroPiece ? numeroPiece : pieceReference;
    if (!valeur || valeur->isEmpty()) {
        return std::nullopt;
    }
    return valeur;
}

// Amounts may arrive as JSON numbers or as decimal text and become doubles. An absent amount
// becomes 0, after which it can no longer be told from a real zero.
GrandLivreLigne GrandLivreLigne::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .ecritureId = r.string("ecriture_id"),
        .dateEcriture = r.string("date_ecriture"),
        .journalCode = r.stringOr("journal_code"),
        .libelle = r.stringOr("libelle"),
        .pieceReference = r.optString("piece_reference"),
        .numeroPiece = r.optString("numero_piece"),
        .debit = r.optNumberOrDecimalText("debit").value_or(0),
        .credit = r.optNumberOrDecimalText("credit").value_or(0),
        .soldeApres = r.optNumberOrDecimalText("solde_apres").value_or(0),
        .compteAuxNum = r.optString("compte_aux_num"),
        .compteAuxLibelle = r.optString("compte_aux_libelle"),
        .lettrage = r.optString("lettrage"),
        .dateLettrage = r.optString("date_lettrage"),
    };
}

// Amounts are written from the doubles, so one that arrived as text does not go back in its
// original form.
Json GrandLivreLigne::toJson() const {
    return Json::object({{"ecriture_id", ecritureId},
                         {"date_ecriture", dateEcriture},
                         {"journal_code", journalCode},
                         {"libelle", libelle},
                         {"piece_reference", pieceReference},
                         {"numero_piece", numeroPiece},
                         {"debit", debit},
                         {"credit", credit},
                         {"solde_apres", soldeApres},
                         {"compte_aux_num", compteAuxNum},
                         {"compte_aux_libelle", compteAuxLibelle},
                         {"lettrage", lettrage},
                         {"date_lettrage", dateLettrage}});
}

QString GrandLivreLigne::toString() const {
    // A single arg() call fills the pattern, so a "%1" inside a label is kept as it is.
    return u"GrandLivreLigne(%1)"_s.arg(toJson().toText());
}

// The account and the period dates use the plain readers, while amounts, lists and paging have
// fallbacks. A page without paging keys is read as offset 0 and limit 100, the same defaults as in
// the struct.
GrandLivre GrandLivre::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .compteNum = r.string("compte_num"),
        .compteLibelle = r.string("compte_libelle"),
        .dateDebut = r.string("date_debut"),
        .dateFin = r.string("date_fin"),
        .soldeInitial = r.optNumberOrDecimalText("solde_initial").value_or(0),
        .lignes = r.listOrEmpty("lignes", &GrandLivreLigne::fromJson),
        .totalDebit = r.optNumberOrDecimalText("total_debit").value_or(0),
        .totalCredit = r.optNumberOrDecimalText("total_credit").value_or(0),
        .soldeFinal = r.optNumberOrDecimalText("solde_final").value_or(0),
        .totalCount = r.integerOr("total_count", 0),
        .offset = r.integerOr("offset", 0),
        .limit = r.integerOr("limit", 100),
        .compteAuxNum = r.optString("compte_aux_num"),
        .tiers = r.listOrEmpty("tiers",
                               [](JsonView t) {
                                   // GrandLivreTiers has no fromJson of its own, so its two keys
                                   // are read here; a change to them must also be made in toJson
                                   // below.
                                   const JsonReader lu(t);
                                   return GrandLivreTiers{
                                       .compteAuxNum = lu.string("compte_aux_num"),
                                       .compteAuxLibelle = lu.stringOr("compte_aux_libelle")};
                               }),
    };
}

Json GrandLivre::toJson() const {
    return Json::object({{"compte_num", compteNum},
                         {"compte_libelle", compteLibelle},
                         {"date_debut", dateDebut},
                         {"date_fin", dateFin},
                         {"solde_initial", soldeInitial},
                         {"lignes", lignes},
                         {"total_debit", totalDebit},
                         {"total_credit", totalCredit},
                         {"solde_final", soldeFinal},
                         {"total_count", totalCount},
                         {"offset", offset},
                         {"limit", limit},
                         {"compte_aux_num", compteAuxNum},
                         {"tiers", [this] {
                              // The lambda is called on the spot to build the array inside the
                              // initializer list, because GrandLivreTiers has no toJson. An empty
                              // list of third parties gives an empty array.
                              QList<Json> out;
                              for (const GrandLivreTiers& t : tiers) {
                                  out.append(Json::object({{"compte_aux_num", t.compteAuxNum},
                                                           {"compte_aux_libelle", t.compteAuxLibelle}}));
                              }
                              return Json(out);
                          }()}});
}

QString GrandLivre::toString() const {
    return u"GrandLivre(%1)"_s.arg(toJson().toText());
}

// compteAuxLibelle and dateLettrage are left out, and an absent text hashes like an empty one.
// Such lines may share a hash, which is allowed: equal lines still hash alike, and operator==
// separates the rest.
size_t qHash(const GrandLivreLigne& ligne, size_t seed) {
    return qHashMulti(seed, ligne.ecritureId, ligne.dateEcriture, ligne.journalCode, ligne.libelle,
                      ligne.pieceReference.value_or(QString()), ligne.numeroPiece.value_or(QString()),
                      ligne.debit, ligne.credit, ligne.soldeApres, ligne.compteAuxNum.value_or(QString()),
                      ligne.lettrage.value_or(QString()));
}

size_t qHash(const GrandLivre& livre, size_t seed) {
    size_t h =
        qHashMulti(seed, livre.compteNum, livre.compteLibelle, livre.dateDebut, livre.dateFin,
                   livre.soldeInitial, livre.totalDebit, livre.totalCredit, livre.soldeFinal,
                   livre.totalCount, livre.offset, livre.limit, livre.compteAuxNum.value_or(QString()));
    for (const GrandLivreLigne& ligne : livre.lignes) {
        // Each line is seeded with the hash so far, so the order of the lines matters. The tiers
        // list is not hashed; pages that differ only there collide and are told apart by equality.
        h = qHash(ligne, h);
    }
    return h;
}

}  // namespace tavik::comptabilite
