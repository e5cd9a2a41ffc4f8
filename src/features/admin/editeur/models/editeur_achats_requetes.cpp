#include "features/admin/editeur/models/editeur_achats_requetes.h"

#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/models/editeur_qualification.h"

#include <QHash>

namespace tavik::editeur {

namespace {

template <typename E>
size_t hashEnum(const std::optional<E>& valeur) {
    return valeur ? static_cast<size_t>(valeur.value()) + 1 : 0;
}

size_t hashTexte(const std::optional<QString>& texte, size_t seed) {
    return texte ? qHash(*texte, seed) + 1 : 0;
}

size_t hashDate(const std::optional<QDate>& date) {
    return date ? static_cast<size_t>(date->toJulianDay()) + 1 : 0;
}

// Cleared: null; given: the value; otherwise left out.
void setIfGiven(Json& body, std::string_view key, bool efface, const Json& valeur, bool donne) {
    if (efface) {
        body.set(key, Json());
    } else if (donne) {
        body.set(key, valeur);
    }
}

}  // namespace

// ---- EditeurAchatsFiltre ----

EditeurAchatsFiltre EditeurAchatsFiltre::pour(EditeurAchatType type, std::optional<QString> fournisseurId,
                                              qint64 offset, qint64 limit) {
    EditeurAchatsFiltre f;
    f.type = type;
    f.fournisseurId = std::move(fournisseurId);
    f.offset = offset;
    f.limit = limit;
    return f;
}

EditeurAchatsFiltre EditeurAchatsFiltre::copyWith(const Copie& c) const {
    EditeurAchatsFiltre f = *this;
    f.statutSaisie = c.statutSaisie.applyTo(statutSaisie);
    f.statutPaiement = c.statutPaiement.applyTo(statutPaiement);
    f.mecanisme = c.mecanisme.applyTo(mecanisme);
    f.periodeId = c.periodeId.applyTo(periodeId);
    f.q = c.q.applyTo(q);
    f.dateDebut = c.dateDebut.applyTo(dateDebut);
    f.dateFin = c.dateFin.applyTo(dateFin);
    f.offset = c.offset.value_or(offset);
    f.limit = c.limit.value_or(limit);
    return f;
}

bool EditeurAchatsFiltre::aUnFiltre() const {
    return (q && !q->trimmed().isEmpty()) || fournisseurId || statutSaisie || statutPaiement || mecanisme ||
           periodeId || dateDebut || dateFin;
}

EditeurAchatsFiltre EditeurAchatsFiltre::clePanorama() const {
    return copyWith({.offset = 0, .limit = 200});
}

size_t qHash(const EditeurAchatsFiltre& f, size_t seed) {
    return qHashMulti(seed, static_cast<int>(f.type), hashTexte(f.fournisseurId, seed),
                      hashEnum(f.statutSaisie), hashEnum(f.statutPaiement), hashEnum(f.mecanisme),
                      hashTexte(f.periodeId, seed), hashTexte(f.q, seed), hashDate(f.dateDebut),
                      hashDate(f.dateFin), f.offset, f.limit);
}

size_t qHash(const EditeurDoublonCle& cle, size_t seed) {
    return qHashMulti(seed, cle.numero, static_cast<int>(cle.type), hashTexte(cle.fournisseurId, seed),
                      cle.achatId);
}

// ---- EditeurLigneTvaInput ----

std::optional<QString> EditeurLigneTvaInput::validateQualification() const {
    return editeur::validateQualification(categorieService, exonere, mecanisme, motifExoneration,
                                          motifExonerationTexte, false);
}

Json EditeurLigneTvaInput::toJson() const {
    Json body = Json::object();
    if (taux) {
        body.set("taux", *taux);
    }
    body.set("base_ht", baseHt);
    body.set("montant_tva", montantTva);
    body.set("regime", editeurWire(regime));
    body.set("nature", editeurWire(nature));
    body.set("tva_saisie_manuellement", tvaSaisieManuellement);
    body.set("ordre", ordre);
    if (mecanisme) {
        body.set("mecanisme_tva", editeurWire(*mecanisme));
    }
    if (categorieService) {
        body.set("categorie_service", *categorieService);
    }
    body.set("exonere", exonere);
    if (exonere && motifExoneration) {
        body.set("motif_exoneration", *motifExoneration);
        if (motifExonerationTexte && !motifExonerationTexte->trimmed().isEmpty()) {
            body.set("motif_exoneration_texte", motifExonerationTexte->trimmed());
        }
    }
    if (confirmeeParUtilisateur) {
        body.set("confirmee_par_utilisateur", true);
    }
    return body;
}

// ---- EditeurPaiementInput ----

Json EditeurPaiementInput::toJson() const {
    Json body =
        Json::object({{"date_paiement", editeurDateNullableToJson(datePaiement)}, {Cles::montant, montant}});
    if (moyenPaiement) {
        body.set("moyen_paiement", editeurWire(*moyenPaiement));
    }
    // Sent as typed, once something is left after trimming.
    if (!reference.trimmed().isEmpty()) {
        body.set(Cles::reference, reference);
    }
    if (!notes.trimmed().isEmpty()) {
        body.set(Cles::notes, notes);
    }
    return body;
}

// ---- EditeurAchatModification ----

Json EditeurAchatModification::toJson() const {
    const auto texteOuNull = [](bool efface, const std::optional<QString>& t) {
        return efface || !t ? Json() : Json(*t);
    };
    Json body = Json::object({{"numero", numero}});
    setIfGiven(body, "fournisseur_id", effacerFournisseur, fournisseurId ? Json(*fournisseurId) : Json(),
               fournisseurId.has_value());
    setIfGiven(body, "achat_origine_id", effacerAchatOrigine, achatOrigineId ? Json(*achatOrigineId) : Json(),
               achatOrigineId.has_value());
    body.set("date_facture", editeurDateNullableToJson(dateFacture));
    setIfGiven(body, "date_reception", effacerDateReception, editeurDateNullableToJson(dateReception),
               dateReception.has_value());
    setIfGiven(body, "date_fait_generateur", effacerDateFaitGenerateur,
               editeurDateNullableToJson(dateFaitGenerateur), dateFaitGenerateur.has_value());
    setIfGiven(body, "date_livraison", effacerDateLivraison, editeurDateNullableToJson(dateLivraison),
               dateLivraison.has_value());
    setIfGiven(body, "date_import", effacerDateImport, editeurDateNullableToJson(dateImport),
               dateImport.has_value());
    body.set("est_facture_acompte", estFactureAcompte);
    body.set("immobilisation_est_un_service", immobilisationEstUnService);
    body.set("service_taxable_en_france", serviceTaxableEnFrance);
    body.set("motif_exoneration", texteOuNull(effacerMotifExoneration, motifExoneration));
    body.set("coefficient_assujettissement", coefficientAssujettissement);
    body.set("motif_assujettissement", texteOuNull(effacerMotifAssujettissement, motifAssujettissement));
    body.set("devise", devise);
    setIfGiven(body, "montant_ht_devise", effacerDevise, montantHtDevise ? Json(*montantHtDevise) : Json(),
               montantHtDevise.has_value());
    setIfGiven(body, "taux_change", effacerDevise, tauxChange ? Json(*tauxChange) : Json(),
               tauxChange.has_value());
    setIfGiven(body, "date_taux_change", effacerDevise, editeurDateNullableToJson(dateTauxChange),
               dateTauxChange.has_value());
    setIfGiven(body, "source_taux", effacerDevise, sourceTaux ? Json(editeurWire(*sourceTaux)) : Json(),
               sourceTaux.has_value());
    body.set("montant_ht_eur", montantHtEur);
    body.set("montant_tva_eur", montantTvaEur);
    body.set("montant_ttc_eur", montantTtcEur);
    if (mecanisme) {
        body.set("mecanisme", editeurWire(*mecanisme));
    }
    body.set("nature", editeurWire(nature));
    body.set("mention_option_debits", mentionOptionDebits);
    body.set("coefficient_admission", coefficientAdmission);
    body.set("motif_exclusion", texteOuNull(effacerMotifExclusion, motifExclusion));
    body.set("notes", texteOuNull(effacerNotes, notes));
    body.set("lignes_tva", Json(lignesTva));
    if (ignorerDoublon) {
        body.set("ignorer_doublon", true);
    }
    return body;
}

}  // namespace tavik::editeur
