/*
 * Models what follows when a purchase piece is corrected: the correction itself, its effect on
 * periods already frozen, the ways to regularise it, and the history of the piece. JSON enters
 * through the fromJson methods, which build nested records from the inside out, and leaves through
 * toJson under the same keys. Amounts, deltas and classifications arrive already computed; the
 * code here filters, orders, merges duplicates and picks labels for display. The queries are const
 * and return new values, so a caller can alter a result without touching the record it came from.
 */
#include "features/admin/editeur/models/editeur_correction.h"

#include "core/utils/json_reader.h"
#include "features/admin/editeur/models/editeur_achat.h"
#include "features/admin/editeur/models/editeur_json.h"

namespace tavik::editeur {

namespace {

// Turns an absent object into an empty one, so readers of avant, apres and etat need no null case.
// The difference is lost on the way back: toJson writes an empty object where the key was absent.
Json objetOuVide(const JsonReader& r, std::string_view key) {
    return r.optJsonObject(key).value_or(Json::object());
}

// Serialises a std::vector element by element through toJson; an empty vector gives an empty
// array. Its one use is parPeriode, while the QList members are handed to Json::object directly.
template <typename T>
Json listeJson(const std::vector<T>& valeurs) {
    Json a = Json::array();
    for (const T& v : valeurs) {
        a.append(v.toJson());
    }
    return a;
}

}  // namespace

// ---- frozen period, line versions, CA3 line deltas ----

EditeurPeriodeFigee EditeurPeriodeFigee::fromJson(JsonView json) {
    const JsonReader r(json);
    // Only the id is required. A period sent without a status is taken as DEPOSEE, and the label
    // and dates may be missing.
    return {r.string("id"),
            r.stringOr("libelle"),
            r.stringOr("statut", QStringLiteral("DEPOSEE")),
            editeurDateOptionnelle(r, "date_debut"),
            editeurDateOptionnelle(r, "date_fin"),
            editeurDateOptionnelle(r, "deposee_le")};
}

Json EditeurPeriodeFigee::toJson() const {
    return Json::object({{"id", id},
                         {"libelle", libelle},
                         {"statut", statut},
                         {"date_debut", editeurDateNullableToJson(dateDebut)},
                         {"date_fin", editeurDateNullableToJson(dateFin)},
                         {"deposee_le", editeurDateNullableToJson(deposeeLe)}});
}

EditeurVersionLigne EditeurVersionLigne::fromJson(JsonView json) {
    const JsonReader r(json);
    // A line without a version number counts as version 1, and one without an id is kept with an
    // empty ligneId.
    return {r.optString("ligne_id"), r.integerOr("qualification_version", 1)};
}

Json EditeurVersionLigne::toJson() const {
    return Json::object({{"ligne_id", ligneId}, {"qualification_version", qualificationVersion}});
}

// Builds the text from up to three parts. Number "12", code "0999" and label "Exemple" give "12
// (0999) — Exemple"; without a number it is "0999 — Exemple", and without a label either, just
// "0999".
QString EditeurDeltaLigneCa3::libelleAffiche() const {
    // Trimming comes before the emptiness tests, so a missing value and one made of blanks are
    // treated alike and leave no empty brackets or dangling dash. The code itself is used
    // untrimmed.
    const QString numero = numeroAffiche.value_or(QString()).trimmed();
    const QString texte = libelle.value_or(QString()).trimmed();
    const QString tete = numero.isEmpty() ? codeDgfip : numero + QStringLiteral(" (") + codeDgfip + u')';
    return texte.isEmpty() ? tete : tete + QStringLiteral(" — ") + texte;
}

EditeurDeltaLigneCa3 EditeurDeltaLigneCa3::fromJson(JsonView json) {
    const JsonReader r(json);
    // Filled by position: six amounts follow one another, in the order declared, corrected, delta,
    // first for the base and then for the tax amount. Swapping two of them would compile and show
    // wrong figures.
    return {r.string("code_dgfip"),
            r.optString("numero_affiche"),
            r.optString("libelle"),
            editeurMontant(r, "base_declaree"),
            editeurMontant(r, "base_corrigee"),
            editeurMontant(r, "delta_base"),
            editeurMontant(r, "montant_declare"),
            editeurMontant(r, "montant_corrige"),
            editeurMontant(r, "delta_montant"),
            r.optString("sens")};
}

Json EditeurDeltaLigneCa3::toJson() const {
    return Json::object({{"code_dgfip", codeDgfip},
                         {"numero_affiche", numeroAffiche},
                         {"libelle", libelle},
                         {"base_declaree", baseDeclaree},
                         {"base_corrigee", baseCorrigee},
                         {"delta_base", deltaBase},
                         {"montant_declare", montantDeclare},
                         {"montant_corrige", montantCorrige},
                         {"delta_montant", deltaMontant},
                         {"sens", sens}});
}

// ---- EditeurDeltaRegularisation ----

QList<EditeurDeltaLigneCa3> EditeurDeltaRegularisation::lignesAvecEcart() const {
    QList<EditeurDeltaLigneCa3> r;
    for (const EditeurDeltaLigneCa3& l : lignes) {
        // Either delta is enough to keep a line. A base delta of 100 with an amount delta of 0
        // stays, since the declared base still changes; only a line with both at zero is dropped.
        if (!montantEstNul(l.deltaBase) || !montantEstNul(l.deltaMontant)) {
            r.append(l);
        }
    }
    return r;
}

EditeurDeltaRegularisation EditeurDeltaRegularisation::fromJson(JsonView json) {
    const JsonReader r(json);
    EditeurDeltaRegularisation d;
    d.pieceId = r.string("piece_id");
    // The period of origin is a required record, unlike the date of exigibility below, which may
    // be absent.
    d.periodeOrigine = r.record("periode_origine", &EditeurPeriodeFigee::fromJson);
    d.versionsDeclarees = r.listOrEmpty("versions_declarees", &EditeurVersionLigne::fromJson);
    d.versionsCorrigees = r.listOrEmpty("versions_corrigees", &EditeurVersionLigne::fromJson);
    d.dateExigibiliteOrigine = editeurDateOptionnelle(r, "date_exigibilite_origine");
    // This flag defaults to true when absent, while the two flags at the end default to false.
    // Aligning the defaults would change the meaning of payloads that omit it.
    d.declareAutonome = r.boolOr("declare_autonome", true);
    d.lignes = r.listOrEmpty("lignes", &EditeurDeltaLigneCa3::fromJson);
    d.deltaBaseAutoliquidee = editeurMontant(r, "delta_base_autoliquidee");
    d.deltaBaseRecettes = editeurMontant(r, "delta_base_recettes");
    d.deltaTvaBrute = editeurMontant(r, "delta_tva_brute");
    d.deltaTvaDeductible = editeurMontant(r, "delta_tva_deductible");
    d.deltaTvaNette = editeurMontant(r, "delta_tva_nette");
    // Taken from the server and not derived from the lines, so it is a separate source from
    // lignesAvecEcart; changing lignes locally does not update it.
    d.estNul = r.boolOr("est_nul", false);
    d.corrigeEstBloquant = r.boolOr("corrige_est_bloquant", false);
    return d;
}

Json EditeurDeltaRegularisation::toJson() const {
    return Json::object({{"piece_id", pieceId},
                         {"periode_origine", periodeOrigine},
                         {"versions_declarees", versionsDeclarees},
                         {"versions_corrigees", versionsCorrigees},
                         {"date_exigibilite_origine", editeurDateNullableToJson(dateExigibiliteOrigine)},
                         {"declare_autonome", declareAutonome},
                         {"lignes", lignes},
                         {"delta_base_autoliquidee", deltaBaseAutoliquidee},
                         {"delta_base_recettes", deltaBaseRecettes},
                         {"delta_tva_brute", deltaTvaBrute},
                         {"delta_tva_deductible", deltaTvaDeductible},
                         {"delta_tva_nette", deltaTvaNette},
                         {"est_nul", estNul},
                         {"corrige_est_bloquant", corrigeEstBloquant}});
}

EditeurContributionFigee EditeurContributionFigee::fromJson(JsonView json) {
    const JsonReader r(json);
    // The list runs by position, two values to a row, so read it left to right, then down. The
    // delta is optional, and its presence decides whether periodesFigeesAvecDelta keeps the
    // contribution.
    return {r.string("periode_id"),        r.stringOr("libelle"),
            r.stringOr("statut"),          editeurMontant(r, "part_ht"),
            editeurMontant(r, "part_tva"), r.optRecord("delta", &EditeurDeltaRegularisation::fromJson),
            r.optString("type_erreur"),    r.optString("classification_statut")};
}

Json EditeurContributionFigee::toJson() const {
    return Json::object({{"periode_id", periodeId},
                         {"libelle", libelle},
                         {"statut", statut},
                         {"part_ht", partHt},
                         {"part_tva", partTva},
                         {"delta", delta},
                         {"type_erreur", typeErreur},
                         {"classification_statut", classificationStatut}});
}

// ---- EditeurCorrection ----

QList<EditeurContributionFigee> EditeurCorrection::periodesFigeesAvecDelta() const {
    QList<EditeurContributionFigee> r;
    // Runs parallel to r: both grow together in the same branch, so the index of an id here is the
    // index of its contribution there.
    QStringList ids;
    for (const EditeurContributionFigee& c : contributionsFigees) {
        // A contribution without a delta has nothing to regularise from, and one without a period
        // id could not be matched with others, so both are left out.
        if (!c.delta || c.periodeId.isEmpty()) {
            continue;
        }
        const qsizetype place = ids.indexOf(c.periodeId);
        if (place >= 0) {
            // The last contribution for a period replaces the earlier one but keeps its place.
            // With P1 (first), P2, P1 (second), the result is P1 (second), P2.
            r[place] = c;
        } else {
            ids.append(c.periodeId);
            r.append(c);
        }
    }
    return r;
}

// Puts the correction's own period first, then the frozen ones in order of appearance, each once:
// own period P2 with contributions P1, P2, P3 gives P2, P1, P3. Unlike periodesFigeesAvecDelta, a
// contribution counts here even without a delta.
QStringList EditeurCorrection::periodesConcernees() const {
    QStringList ids;
    if (periodeId && !periodeId->isEmpty()) {
        ids.append(*periodeId);
    }
    for (const EditeurContributionFigee& c : contributionsFigees) {
        if (!c.periodeId.isEmpty() && !ids.contains(c.periodeId)) {
            ids.append(c.periodeId);
        }
    }
    return ids;
}

QString EditeurCorrection::statutTraitementEffectif() const {
    // A status from the server wins over anything deduced below. An empty string is treated like a
    // missing one, so the deduction still runs.
    if (statutTraitement && !statutTraitement->isEmpty()) {
        return *statutTraitement;
    }
    // Tested before the two traces of treatment, so a correction that needs no regularisation is
    // SANS_OBJET even if it carries a regularisation id or an acknowledgement date.
    if (!regularisationRequise) {
        return QStringLiteral("SANS_OBJET");
    }
    // The order settles the case where both are set: a correction with a regularisation id and an
    // acquitteLe date is REGULARISEE. With neither, it is EN_ATTENTE.
    if (regularisationId) {
        return QStringLiteral("REGULARISEE");
    }
    return acquitteLe ? QStringLiteral("ACQUITTEE") : QStringLiteral("EN_ATTENTE");
}

EditeurCorrection EditeurCorrection::fromJson(JsonView json) {
    const JsonReader r(json);
    EditeurCorrection c;
    c.id = r.string("id");
    c.achatId = r.string("achat_id");
    c.ligneId = r.optString("ligne_id");
    // The family is required, as transcriptions() sorts corrections by it. The period status
    // further down is optional, because a correction may have no period attached.
    c.famille = editeurEnumRequis<EditeurFamilleCorrection>(r, "famille");
    c.typeErreur = r.optString("type_erreur");
    c.classificationStatut = r.optString("classification_statut");
    c.versionAvant = r.integer("version_avant");
    c.versionApres = r.integer("version_apres");
    // Both states are kept as raw JSON objects instead of typed fields, so keys unknown to this
    // code survive a read and a write.
    c.avant = objetOuVide(r, "avant");
    c.apres = objetOuVide(r, "apres");
    c.motif = r.string("motif");
    c.baseJuridique = r.optString("base_juridique");
    c.baseJuridiqueLibelle = r.optString("base_juridique_libelle");
    c.auteurUserId = r.optString("auteur_user_id");
    // The time of the correction is required, while acquitte_le below is optional: its absence is
    // what leads statutTraitementEffectif to EN_ATTENTE when no regularisation exists either.
    c.corrigeLe = r.dateTime("corrige_le");
    c.periodeId = r.optString("periode_id");
    c.periodeLibelle = r.optString("periode_libelle");
    c.statutPeriode = editeurEnumOptionnel<EditeurStatutPeriodeTva>(r, "statut_periode");
    // These per-period contributions each carry their own optional delta, distinct from the single
    // delta read next for the correction as a whole. The period queries above use the
    // contributions and never look at that one.
    c.contributionsFigees = r.listOrEmpty("contributions_figees", &EditeurContributionFigee::fromJson);
    c.delta = r.optRecord("delta", &EditeurDeltaRegularisation::fromJson);
    c.regularisationRequise = r.boolOr("regularisation_requise", false);
    c.regularisationId = r.optString("regularisation_id");
    c.acquittementMotif = r.optString("acquittement_motif");
    c.acquitteLe = r.optDateTime("acquitte_le");
    c.acquitteParUserId = r.optString("acquitte_par_user_id");
    c.statutTraitement = r.optString("statut_traitement");
    return c;
}

// Writes statutTraitement as stored, not the value deduced by statutTraitementEffectif, so reading
// the result back does not turn a deduction into a server status. The period status is unwrapped
// by hand because editeurWire is applied to the enum value, and an absent one becomes a null Json.
Json EditeurCorrection::toJson() const {
    return Json::object({{"id", id},
                         {"achat_id", achatId},
                         {"ligne_id", ligneId},
                         {"famille", editeurWire(famille)},
                         {"type_erreur", typeErreur},
                         {"classification_statut", classificationStatut},
                         {"version_avant", versionAvant},
                         {"version_apres", versionApres},
                         {"avant", avant},
                         {"apres", apres},
                         {"motif", motif},
                         {"base_juridique", baseJuridique},
                         {"base_juridique_libelle", baseJuridiqueLibelle},
                         {"auteur_user_id", auteurUserId},
                         {"corrige_le", corrigeLe},
                         {"periode_id", periodeId},
                         {"periode_libelle", periodeLibelle},
                         {"statut_periode", statutPeriode ? Json(editeurWire(*statutPeriode)) : Json()},
                         {"contributions_figees", contributionsFigees},
                         {"delta", delta},
                         {"regularisation_requise", regularisationRequise},
                         {"regularisation_id", regularisationId},
                         {"acquittement_motif", acquittementMotif},
                         {"acquitte_le", acquitteLe},
                         {"acquitte_par_user_id", acquitteParUserId},
                         {"statut_traitement", statutTraitement}});
}

// ---- classification ----

EditeurVoieDoctrinale EditeurVoieDoctrinale::fromJson(JsonView json) {
    const JsonReader r(json);
    // The regularisation type may come out empty, with std::nullopt as its fallback; such a route
    // stays in the list for display, but typesAdmis offers no type for it. The two flags default
    // to false, so a route is handled within the software unless the payload says otherwise.
    return {r.string("code"),
            r.string("libelle"),
            r.stringListOrEmpty("cles_references"),
            r.optString("reference_legale"),
            r.optString("code_ligne_ca3"),
            editeurEnumOptionnelOuRepli<EditeurTypeRegularisation>(r, "type_regularisation", std::nullopt),
            r.boolOr("cadre_correspondance_requis", false),
            r.boolOr("hors_logiciel", false),
            r.optString("conditions")};
}

Json EditeurVoieDoctrinale::toJson() const {
    return Json::object(
        {{"code", code},
         {"libelle", libelle},
         {"cles_references", clesReferences},
         {"reference_legale", referenceLegale},
         {"code_ligne_ca3", codeLigneCa3},
         {"type_regularisation", typeRegularisation ? Json(editeurWire(*typeRegularisation)) : Json()},
         {"cadre_correspondance_requis", cadreCorrespondanceRequis},
         {"hors_logiciel", horsLogiciel},
         {"conditions", conditions}});
}

EditeurInformationSeuil EditeurInformationSeuil::fromJson(JsonView json) {
    const JsonReader r(json);
    // Whether the duties fall under the threshold is a required flag from the server; it is not
    // worked out here from the two amounts beside it.
    return {editeurMontant(r, "seuil"), editeurMontant(r, "droits"), r.boolean("sous_le_seuil"),
            r.string("texte"), r.stringOr("reference_legale")};
}

Json EditeurInformationSeuil::toJson() const {
    return Json::object({{"seuil", seuil},
                         {"droits", droits},
                         {"sous_le_seuil", sousLeSeuil},
                         {"texte", texte},
                         {"reference_legale", referenceLegale}});
}

// Lists the types a user may choose, each once and in the order of the routes. Routes with types
// A, B (horsLogiciel), A and C give A, C. The result is empty when voiesPresentees() is false,
// even if routes were sent.
QList<EditeurTypeRegularisation> EditeurClassificationDelta::typesAdmis() const {
    QList<EditeurTypeRegularisation> r;
    if (!voiesPresentees()) {
        return r;
    }
    for (const EditeurVoieDoctrinale& v : voies) {
        // The emptiness test must stay before contains, which dereferences the optional; the
        // short-circuit is what keeps an untyped route from being read.
        if (v.horsLogiciel || !v.typeRegularisation || r.contains(*v.typeRegularisation)) {
            continue;
        }
        r.append(*v.typeRegularisation);
    }
    return r;
}

// The threshold information is shown for this one error type. For any other it is withheld even
// when the server sent it, and for this type the result can still be empty.
std::optional<EditeurInformationSeuil> EditeurClassificationDelta::seuilAffichable() const {
    return typeErreur == u"COLLECTEE_OMISE_RECETTES" ? informationSeuil : std::nullopt;
}

// Compares field by field, so a new member must be added here, otherwise two classifications
// differing only by it would count as equal. Comparing parPeriode comes back to this operator for
// each element, since the type contains itself.
bool EditeurClassificationDelta::operator==(const EditeurClassificationDelta& o) const {
    return typeErreur == o.typeErreur && statut == o.statut && libelle == o.libelle && message == o.message &&
           delta == o.delta && voies == o.voies && composantes == o.composantes &&
           snapshotAutonome == o.snapshotAutonome && informationSeuil == o.informationSeuil &&
           decisionAutomatique == o.decisionAutomatique && parPeriode == o.parPeriode;
}

EditeurClassificationDelta EditeurClassificationDelta::fromJson(JsonView json) {
    const JsonReader r(json);
    EditeurClassificationDelta c;
    c.typeErreur = r.string("type_erreur");
    c.statut = r.string("statut");
    c.libelle = r.string("libelle");
    c.message = r.string("message");
    c.delta = r.optRecord("delta", &EditeurDeltaRegularisation::fromJson);
    c.voies = r.listOrEmpty("voies", &EditeurVoieDoctrinale::fromJson);
    c.composantes = r.stringListOrEmpty("composantes");
    c.snapshotAutonome = r.boolOr("snapshot_autonome", false);
    c.informationSeuil = r.optRecord("information_seuil", &EditeurInformationSeuil::fromJson);
    c.decisionAutomatique = r.boolOr("decision_automatique", false);
    // Recursive: each period's entry is a full classification read by this same function. It ends
    // at entries without par_periode, for which the list is empty. The entries are copied from the
    // returned list into parPeriode, keeping their order.
    for (const EditeurClassificationDelta& p :
         r.listOrEmpty("par_periode", &EditeurClassificationDelta::fromJson)) {
        c.parPeriode.push_back(p);
    }
    return c;
}

// Mirrors the recursion of fromJson: listeJson calls this method for each period's entry, and an
// entry without any writes an empty array.
Json EditeurClassificationDelta::toJson() const {
    return Json::object({{"type_erreur", typeErreur},
                         {"statut", statut},
                         {"libelle", libelle},
                         {"message", message},
                         {"delta", delta},
                         {"voies", voies},
                         {"composantes", composantes},
                         {"snapshot_autonome", snapshotAutonome},
                         {"information_seuil", informationSeuil},
                         {"decision_automatique", decisionAutomatique},
                         {"par_periode", listeJson(parPeriode)}});
}

// ---- result ----

QList<EditeurAvertissement> EditeurCorrectionResultat::signalements() const {
    // Two buckets move the critical warnings to the front while keeping the server's order inside
    // each group. INFO a, CRITIQUE b, AVERTISSEMENT c comes out as b, a, c; nothing is dropped.
    QList<EditeurAvertissement> critiques;
    QList<EditeurAvertissement> autres;
    for (const EditeurAvertissement& a : avertissements) {
        (a.estCritique() ? critiques : autres).append(a);
    }
    return critiques + autres;
}

// Stops at the first critical warning and gives false for an empty list. When it is true, the
// first element of signalements() is a critical one.
bool EditeurCorrectionResultat::aUnSignalementCritique() const {
    return std::any_of(avertissements.begin(), avertissements.end(),
                       [](const EditeurAvertissement& a) { return a.estCritique(); });
}

EditeurCorrectionResultat EditeurCorrectionResultat::fromJson(JsonView json) {
    const JsonReader r(json);
    // The correction and the message are required. The classification is optional, so callers must
    // test it before asking for its types or threshold.
    return {r.record("correction", &EditeurCorrection::fromJson), r.string("message"),
            r.optRecord("classification", &EditeurClassificationDelta::fromJson),
            r.listOrEmpty("avertissements", &EditeurAvertissement::fromJson)};
}

Json EditeurCorrectionResultat::toJson() const {
    return Json::object({{"correction", correction},
                         {"message", message},
                         {"classification", classification},
                         {"avertissements", avertissements}});
}

// ---- a period's corrections, a piece's history ----

EditeurCorrectionsPeriode EditeurCorrectionsPeriode::fromJson(JsonView json) {
    const JsonReader r(json);
    // Both counts come from the server and fall back to 0 independently of the list, so neither is
    // tied to corrections.size(): a payload with two corrections and no nb_total gives 0.
    return {r.string("periode_id"),
            r.stringOr("libelle"),
            editeurEnumRequis<EditeurStatutPeriodeTva>(r, "statut"),
            r.integerOr("nb_en_attente", 0),
            r.integerOr("nb_total", 0),
            r.listOrEmpty("corrections", &EditeurCorrection::fromJson)};
}

Json EditeurCorrectionsPeriode::toJson() const {
    return Json::object({{"periode_id", periodeId},
                         {"libelle", libelle},
                         {"statut", editeurWire(statut)},
                         {"nb_en_attente", nbEnAttente},
                         {"nb_total", nbTotal},
                         {"corrections", corrections}});
}

EditeurVersionQualification EditeurVersionQualification::fromJson(JsonView json) {
    const JsonReader r(json);
    // By position again, with two dates side by side and then a run of optional strings that a
    // wrong order would mix without a compile error. The number and the active flag are required;
    // correction_id may be absent, which aEteCorrigee relies on.
    return {r.integer("numero_version"),
            objetOuVide(r, "etat"),
            r.boolean("active"),
            r.optString("correction_id"),
            r.optDateTime("corrigee_le"),
            r.optDateTime("remplacee_le"),
            r.optString("auteur_user_id"),
            r.optString("motif"),
            r.optString("base_juridique"),
            r.optString("base_juridique_libelle"),
            r.boolOr("regularisation_requise", false),
            r.optString("statut_traitement")};
}

Json EditeurVersionQualification::toJson() const {
    return Json::object({{"numero_version", numeroVersion},
                         {"etat", etat},
                         {"active", active},
                         {"correction_id", correctionId},
                         {"corrigee_le", corrigeeLe},
                         {"remplacee_le", remplaceeLe},
                         {"auteur_user_id", auteurUserId},
                         {"motif", motif},
                         {"base_juridique", baseJuridique},
                         {"base_juridique_libelle", baseJuridiqueLibelle},
                         {"regularisation_requise", regularisationRequise},
                         {"statut_traitement", statutTraitement}});
}

// A line counts as corrected when some version names the correction that produced it. Neither the
// number of versions nor qualificationVersion is consulted, and a line without versions gives
// false.
bool EditeurHistoriqueLigne::aEteCorrigee() const {
    return std::any_of(versions.begin(), versions.end(),
                       [](const EditeurVersionQualification& v) { return v.correctionId.has_value(); });
}

EditeurHistoriqueLigne EditeurHistoriqueLigne::fromJson(JsonView json) {
    const JsonReader r(json);
    // The current version number is required here, while EditeurVersionLigne falls back to 1 for
    // the same key.
    return {r.string("ligne_id"), r.string("achat_id"), r.integer("qualification_version"),
            r.listOrEmpty("versions", &EditeurVersionQualification::fromJson)};
}

Json EditeurHistoriqueLigne::toJson() const {
    return Json::object({{"ligne_id", ligneId},
                         {"achat_id", achatId},
                         {"qualification_version", qualificationVersion},
                         {"versions", versions}});
}

std::optional<EditeurCorrection> EditeurHistoriquePiece::correction(
    const std::optional<QString>& correctionId) const {
    // Accepts an optional so that a version's correctionId can be passed as it is: no id gives no
    // correction, just like an id not found in the list. The first match is returned as a copy,
    // which stays valid after this history is replaced.
    if (correctionId) {
        for (const EditeurCorrection& c : corrections) {
            if (c.id == *correctionId) {
                return c;
            }
        }
    }
    return std::nullopt;
}

// Keeps the corrections of the transcription family, in the order of the list. The others remain
// reachable through corrections or by id.
QList<EditeurCorrection> EditeurHistoriquePiece::transcriptions() const {
    QList<EditeurCorrection> r;
    for (const EditeurCorrection& c : corrections) {
        if (c.famille == EditeurFamilleCorrection::transcription) {
            r.append(c);
        }
    }
    return r;
}

EditeurHistoriquePiece EditeurHistoriquePiece::fromJson(JsonView json) {
    const JsonReader r(json);
    // A piece without a transcription version is taken as version 1. The pending count is the
    // server's and is not recounted from the corrections.
    return {r.string("achat_id"), r.integerOr("transcription_version", 1),
            r.listOrEmpty("corrections", &EditeurCorrection::fromJson),
            r.listOrEmpty("lignes", &EditeurHistoriqueLigne::fromJson), r.integerOr("nb_en_attente", 0)};
}

Json EditeurHistoriquePiece::toJson() const {
    return Json::object({{"achat_id", achatId},
                         {"transcription_version", transcriptionVersion},
                         {"corrections", corrections},
                         {"lignes", lignes},
                         {"nb_en_attente", nbEnAttente}});
}

// Gives the French label for an error type. A missing code shows a dash, and an unknown one is
// shown as received, so a code added on the server stays visible until it gets a label here.
QString libelleTypeErreurCorrection(const std::optional<QString>& code) {
    if (!code) {
        return QStringLiteral("—");
    }
    static const QHash<QString, QString> kLibelles = {
        {QStringLiteral("DEDUCTIBLE_OMISE"), QStringLiteral("TVA déductible omise")},
        {QStringLiteral("AUTOLIQUIDATION_OMISE"), QStringLiteral("Autoliquidation omise")},
        {QStringLiteral("COLLECTEE_OMISE_RECETTES"),
         QStringLiteral("TVA collectée omise sur recettes imposables")},
        {QStringLiteral("DEDUITE_A_TORT"), QStringLiteral("TVA déduite à tort")},
        {QStringLiteral("EXCEDENT_COLLECTEE"), QStringLiteral("Excédent de TVA collectée déclaré")},
        {QStringLiteral("ERREUR_TAUX"), QStringLiteral("Erreur de taux")},
        {QStringLiteral("COMBINAISON"),
         QStringLiteral("Combinaison de mouvements — régularisation à déterminer")},
        {QStringLiteral("AUCUN_ECART"),
         QStringLiteral("Aucun écart calculé sur les lignes de la déclaration")},
        {QStringLiteral("REGULARISATION_A_DETERMINER"), QStringLiteral("Régularisation à déterminer")},
    };
    // The code serves as its own default: "AUTRE" would come out as "AUTRE", and an empty code as
    // empty text, not as the dash kept for a missing one.
    return kLibelles.value(*code, *code);
}

// Unlike the error type, the status is a plain string, so there is no dash for a missing value; an
// unknown status is returned unchanged.
QString libelleStatutClassification(const QString& statut) {
    if (statut == u"VOIES_PRESENTEES") {
        return QStringLiteral("Voies présentées");
    }
    // The same word also exists as an error type in the table above. The two labels are separate
    // literals, so a change of wording has to be made in both places.
    if (statut == u"REGULARISATION_A_DETERMINER") {
        return QStringLiteral("Régularisation à déterminer");
    }
    if (statut == u"AUCUN_ECART_CALCULE") {
        return QStringLiteral("Aucun écart calculé");
    }
    return statut;
}

}  // namespace tavik::editeur
