/*
 * Reads the CA3 return of a VAT period from JSON, writes it back under the same keys, and answers
 * a few questions about it. EditeurCa3::fromJson builds the nested lines and warnings through
 * their own fromJson, and each line builds its contributors in turn. The totals, the counts and
 * the blocking flag are taken as sent; nothing here recomputes them from the lines. The queries
 * work on the loaded lists without changing them, so they can be called in any order once the
 * object is filled.
 */
#include "features/admin/editeur/models/editeur_ca3.h"

#include "core/utils/json_reader.h"
#include "features/admin/editeur/models/editeur_achat.h"
#include "features/admin/editeur/models/editeur_json.h"

#include <QSet>

namespace tavik::editeur {

EditeurContributeurCa3 EditeurContributeurCa3::fromJson(JsonView json) {
    const JsonReader r(json);
    return {r.string("id"), r.string("nature")};
}

Json EditeurContributeurCa3::toJson() const {
    return Json::object({{"id", id}, {"nature", nature}});
}

// Chooses one list or the other and never merges them: with contributors A and B and bare pieces
// C, the result is A, B. Order and repeats are kept; removing repeats is left to
// nbElementsContributeurs.
QStringList EditeurLigneCa3::identifiantsContributeurs() const {
    if (contributeurs.isEmpty()) {
        return piecesContributrices;
    }
    QStringList ids;
    for (const EditeurContributeurCa3& c : contributeurs) {
        ids.append(c.id);
    }
    return ids;
}

EditeurLigneCa3 EditeurLigneCa3::fromJson(JsonView json) {
    const JsonReader r(json);
    // The values fill the members by position, so this order must follow the declaration in the
    // struct. Several neighbours share a type, and swapping two of them would still compile while
    // mixing up the code, the displayed number and the label.
    return {r.string("code_dgfip"),
            r.string("numero_affiche"),
            r.string("libelle"),
            editeurMontantNullable(r, "base_ht"),
            editeurMontantNullable(r, "montant"),
            r.listOrEmpty("contributeurs", &EditeurContributeurCa3::fromJson),
            r.stringListOrEmpty("pieces_contributrices")};
}

Json EditeurLigneCa3::toJson() const {
    return Json::object({{"code_dgfip", codeDgfip},
                         {"numero_affiche", numeroAffiche},
                         {"libelle", libelle},
                         {"base_ht", baseHt},
                         {"montant", montant},
                         {"contributeurs", contributeurs},
                         {"pieces_contributrices", piecesContributrices}});
}

EditeurAvertissementCa3 EditeurAvertissementCa3::fromJson(JsonView json) {
    const JsonReader r(json);
    // The severity is required here, whereas EditeurAvertissement falls back to a default. A
    // missing est_bloquant reads as not blocking.
    return {r.string("code"),
            r.string("severite"),
            r.string("message"),
            r.stringOr("reference_legale"),
            r.stringListOrEmpty("pieces"),
            r.boolOr("est_bloquant", false)};
}

Json EditeurAvertissementCa3::toJson() const {
    return Json::object({{"code", code},
                         {"severite", severite},
                         {"message", message},
                         {"reference_legale", referenceLegale},
                         {"pieces", pieces},
                         {"est_bloquant", estBloquant}});
}

// Selects on the severity alone and keeps the server's order. A warning with estBloquant set but
// another severity is not returned, so this list cannot stand in for estBloquante.
QList<EditeurAvertissementCa3> EditeurCa3::critiques() const {
    QList<EditeurAvertissementCa3> r;
    for (const EditeurAvertissementCa3& a : avertissements) {
        if (a.estCritique()) {
            r.append(a);
        }
    }
    return r;
}

// The set spans all the lines, so a line with A and B and another with B and C give 3, not 4. Each
// line picks its own source of ids, so contributor ids and bare piece ids can meet in the same
// set.
qsizetype EditeurCa3::nbElementsContributeurs() const {
    QSet<QString> ids;
    for (const EditeurLigneCa3& l : lignes) {
        for (const QString& id : l.identifiantsContributeurs()) {
            ids.insert(id);
        }
    }
    return ids.size();
}

EditeurCa3 EditeurCa3::fromJson(JsonView json) {
    const JsonReader r(json);
    // Members are assigned by name here, so the order of these reads can change without moving a
    // value into the wrong field, unlike the brace lists above.
    EditeurCa3 c;
    c.periodeId = r.string("periode_id");
    c.libelle = r.string("libelle");
    c.dateDebut = editeurDateRequise(r, "date_debut");
    c.dateFin = editeurDateRequise(r, "date_fin");
    c.statut = editeurEnumRequis<EditeurStatutPeriodeTva>(r, "statut");
    c.source = r.string("source");
    c.millesimeCa3 = r.integer("millesime_ca3");
    c.versionMoteur = r.string("version_moteur");
    // Amounts stay as text from reading to writing, so no decimal digit is lost to binary floating
    // point. Arithmetic on them needs a conversion first.
    c.totalBrut = editeurMontant(r, "total_brut");
    c.totalDeductible = editeurMontant(r, "total_deductible");
    c.netDu = editeurMontant(r, "net_du");
    c.credit = editeurMontant(r, "credit");
    c.estBloquante = r.boolean("est_bloquante");
    c.declarationNeant = r.boolean("declaration_neant");
    c.reportCreditAnterieur = editeurMontant(r, "report_credit_anterieur");
    c.remboursementDemande = editeurMontant(r, "remboursement_demande");
    c.nbPiecesAchat = r.integer("nb_pieces_achat");
    c.nbVentes = r.integer("nb_ventes");
    c.nbRegularisations = r.integer("nb_regularisations");
    // A missing list is read as empty, and nbElementsContributeurs then gives 0 whatever the piece
    // and sale counts above say.
    c.lignes = r.listOrEmpty("lignes", &EditeurLigneCa3::fromJson);
    c.avertissements = r.listOrEmpty("avertissements", &EditeurAvertissementCa3::fromJson);
    c.divergencesExigibilite = r.stringListOrEmpty("divergences_exigibilite");
    c.anomalieReportCredit = r.optString("anomalie_report_credit");
    c.hashSnapshot = r.optString("hash_snapshot");
    return c;
}

// The dates go through the nullable writer because a default-constructed EditeurCa3 holds null
// dates, even though fromJson requires both.
Json EditeurCa3::toJson() const {
    return Json::object({{"periode_id", periodeId},
                         {"libelle", libelle},
                         {"date_debut", editeurDateNullableToJson(dateDebut)},
                         {"date_fin", editeurDateNullableToJson(dateFin)},
                         {"statut", editeurWire(statut)},
                         {"source", source},
                         {"millesime_ca3", millesimeCa3},
                         {"version_moteur", versionMoteur},
                         {"total_brut", totalBrut},
                         {"total_deductible", totalDeductible},
                         {"net_du", netDu},
                         {"credit", credit},
                         {"est_bloquante", estBloquante},
                         {"declaration_neant", declarationNeant},
                         {"report_credit_anterieur", reportCreditAnterieur},
                         {"remboursement_demande", remboursementDemande},
                         {"nb_pieces_achat", nbPiecesAchat},
                         {"nb_ventes", nbVentes},
                         {"nb_regularisations", nbRegularisations},
                         {"lignes", lignes},
                         {"avertissements", avertissements},
                         {"divergences_exigibilite", divergencesExigibilite},
                         {"anomalie_report_credit", anomalieReportCredit},
                         {"hash_snapshot", hashSnapshot}});
}

// Decides on the exact code, ignoring severity and the pieces list, so true does not mean there is
// a piece to open. A code absent from this list gives false: a new warning about purchase pieces
// must be added here before its pieces can be opened. The list is built once, on the first call.
bool EditeurAvertissementCa3::piecesOuvrablesCommeAchats() const {
    static const QStringList codes{QStringLiteral("PIECE_SANS_DATE_EXIGIBILITE"),
                                   QStringLiteral("PIECE_SANS_EFFET_CA3"),
                                   QStringLiteral("INCOHERENCE_ENTETE_LIGNES"),
                                   QStringLiteral("RELIQUAT_NON_EXIGIBLE"),
                                   QStringLiteral("EDITEUR_PIECE_ASPIREE_APRES_FIGEAGE"),
                                   QStringLiteral("EDITEUR_PIECE_REDATEE_APRES_FIGEAGE"),
                                   QStringLiteral("EDITEUR_CORRECTIONS_EN_ATTENTE"),
                                   QStringLiteral("EDITEUR_CORRECTION_APRES_PREPARATION")};
    return codes.contains(code);
}

}  // namespace tavik::editeur
