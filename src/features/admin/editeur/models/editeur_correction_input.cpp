#include "features/admin/editeur/models/editeur_correction_input.h"

#include "features/admin/editeur/models/editeur_json.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

const QString kMotifObligatoire =
    u"Le motif est obligatoire : une correction sans motif n’est pas auditable."_s;

void setHeader(Json& corps, const char* famille, const QString& motif,
               const std::optional<QString>& baseJuridique) {
    corps.set("famille", famille);
    corps.set("motif", motif.trimmed());
    if (baseJuridique && !baseJuridique->trimmed().isEmpty()) {
        corps.set("base_juridique", *baseJuridique);
    }
}

void setCorrectionDate(Json& corps, std::string_view cle, const std::optional<QDate>& date) {
    if (date) {
        corps.set(cle, editeurDateNullableToJson(date));
    }
}

// A date that can be cleared: null when cleared, the date when set, left out otherwise.
void setClearableDate(Json& corps, std::string_view cle, const std::optional<QDate>& date, bool effacer) {
    if (effacer) {
        corps.set(cle, Json());
    } else {
        setCorrectionDate(corps, cle, date);
    }
}

void setCorrectionText(Json& corps, std::string_view cle, const std::optional<QString>& texte) {
    if (texte) {
        corps.set(cle, *texte);
    }
}

template <typename E>
void setCorrectionEnum(Json& corps, std::string_view cle, const std::optional<E>& valeur) {
    if (valeur) {
        corps.set(cle, editeurWire(*valeur));
    }
}

void setCorrectionBoolean(Json& corps, std::string_view cle, const std::optional<bool>& valeur) {
    if (valeur) {
        corps.set(cle, *valeur);
    }
}

bool estAutoliquideCorrection(const std::optional<EditeurMecanismeTva>& m) {
    return m == EditeurMecanismeTva::autoliqServiceEtranger || m == EditeurMecanismeTva::autoliqService259a ||
           m == EditeurMecanismeTva::aicBiens || m == EditeurMecanismeTva::importBiens;
}

}  // namespace

// ---- transcription ----

Json EditeurCorrectionLigneTranscriptionInput::toJson() const {
    Json corps = Json::object();
    corps.set("id", id);
    setCorrectionText(corps, "base_ht", baseHt);
    setCorrectionEnum(corps, "nature", nature);
    return corps;
}

Json EditeurCorrectionPaiementTranscriptionInput::toJson() const {
    Json corps = Json::object();
    corps.set("id", id);
    setCorrectionDate(corps, "date_paiement", datePaiement);
    setCorrectionText(corps, "montant", montant);
    setCorrectionEnum(corps, "moyen_paiement", moyenPaiement);
    setCorrectionText(corps, "reference", reference);
    return corps;
}

QList<EditeurCorrectionLigneTranscriptionInput> EditeurCorrectionTranscriptionInput::lignesUtiles() const {
    QList<EditeurCorrectionLigneTranscriptionInput> r;
    for (const auto& l : lignes) {
        if (l.estUtile()) {
            r.append(l);
        }
    }
    return r;
}

QList<EditeurCorrectionPaiementTranscriptionInput> EditeurCorrectionTranscriptionInput::paiementsUtiles()
    const {
    QList<EditeurCorrectionPaiementTranscriptionInput> r;
    for (const auto& p : paiements) {
        if (p.estUtile()) {
            r.append(p);
        }
    }
    return r;
}

bool EditeurCorrectionTranscriptionInput::estVide() const {
    const bool unFait = numero || fournisseurId || dateFacture || dateReception || dateFaitGenerateur ||
                        dateLivraison || dateImport || devise || montantHtDevise || tauxChange ||
                        dateTauxChange || sourceTaux || montantHtEur || montantTvaEur || montantTtcEur ||
                        nature || mentionOptionDebits || estFactureAcompte;
    const bool unEffacement = effacerDateFaitGenerateur || effacerDateLivraison || effacerDateImport;
    return !unFait && !unEffacement && lignesUtiles().isEmpty() && paiementsUtiles().isEmpty();
}

std::optional<QString> EditeurCorrectionTranscriptionInput::valider() const {
    static const QRegularExpression codeIso(u"^[A-Za-z]{3}$"_s);
    if (motif.trimmed().isEmpty()) {
        return kMotifObligatoire;
    }
    if (estVide()) {
        return u"Aucune modification à enregistrer : la correction doit porter au moins un fait du document."_s;
    }
    if (numero && numero->trimmed().isEmpty()) {
        return u"Le numéro d’une pièce validée ne peut pas être vide."_s;
    }
    if (devise && (devise->size() != 3 || !codeIso.match(*devise).hasMatch())) {
        return u"La devise doit être un code ISO 4217 de 3 lettres."_s;
    }
    if (effacerDateFaitGenerateur && dateFaitGenerateur) {
        return u"Choisissez un fait générateur, ou effacez-le — pas les deux."_s;
    }
    if (effacerDateLivraison && dateLivraison) {
        return u"Choisissez une date de livraison, ou effacez-la — pas les deux."_s;
    }
    if (effacerDateImport && dateImport) {
        return u"Choisissez une date de mise à la consommation, ou effacez-la — pas les deux."_s;
    }
    return std::nullopt;
}

Json EditeurCorrectionTranscriptionInput::toJson() const {
    Json corps = Json::object();
    setHeader(corps, "TRANSCRIPTION", motif, baseJuridique);
    setCorrectionText(corps, "numero", numero);
    setCorrectionText(corps, "fournisseur_id", fournisseurId);
    setCorrectionDate(corps, "date_facture", dateFacture);
    setCorrectionDate(corps, "date_reception", dateReception);
    setClearableDate(corps, "date_fait_generateur", dateFaitGenerateur, effacerDateFaitGenerateur);
    setClearableDate(corps, "date_livraison", dateLivraison, effacerDateLivraison);
    setClearableDate(corps, "date_import", dateImport, effacerDateImport);
    if (devise) {
        corps.set("devise", devise->toUpper());
    }
    setCorrectionText(corps, "montant_ht_devise", montantHtDevise);
    setCorrectionText(corps, "taux_change", tauxChange);
    setCorrectionDate(corps, "date_taux_change", dateTauxChange);
    setCorrectionEnum(corps, "source_taux", sourceTaux);
    setCorrectionText(corps, "montant_ht_eur", montantHtEur);
    setCorrectionText(corps, "montant_tva_eur", montantTvaEur);
    setCorrectionText(corps, "montant_ttc_eur", montantTtcEur);
    setCorrectionEnum(corps, "nature", nature);
    setCorrectionBoolean(corps, "mention_option_debits", mentionOptionDebits);
    setCorrectionBoolean(corps, "est_facture_acompte", estFactureAcompte);
    if (const auto utiles = lignesUtiles(); !utiles.isEmpty()) {
        Json liste = Json::array();
        for (const auto& l : utiles) {
            liste.append(l.toJson());
        }
        corps.set("lignes", std::move(liste));
    }
    if (const auto utiles = paiementsUtiles(); !utiles.isEmpty()) {
        Json liste = Json::array();
        for (const auto& p : utiles) {
            liste.append(p.toJson());
        }
        corps.set("paiements", std::move(liste));
    }
    return corps;
}

// ---- qualification ----

EditeurLigneQualificationInput EditeurCorrectionQualificationInput::qualification() const {
    EditeurLigneQualificationInput q;
    q.mecanisme = mecanismeTva;
    q.categorieService = categorieService;
    q.exonere = exonere;
    q.motifExoneration = motifExoneration;
    q.motifExonerationTexte = motifExonerationTexte;
    q.confirmeeParUtilisateur = confirmeeParUtilisateur;
    q.retirerMecanisme = retirerMecanismeTva;
    q.retirerCategorie = retirerCategorieService;
    return q;
}

bool EditeurCorrectionQualificationInput::estVide() const {
    return qualification().estVide() && !regime && !taux && !montantTva && !serviceTaxableEnFrance &&
           !immobilisationEstUnService;
}

std::optional<QString> EditeurCorrectionQualificationInput::valider(
    std::optional<EditeurMecanismeTva> mecanismeRetenu) const {
    if (motif.trimmed().isEmpty()) {
        return kMotifObligatoire;
    }
    if (estVide()) {
        return u"Aucune modification à enregistrer : la correction doit porter au moins un champ de traitement."_s;
    }
    if ((taux || montantTva) && !estAutoliquideCorrection(mecanismeRetenu)) {
        return u"Le taux et la TVA ne se corrigent que sur un mécanisme autoliquidé : une TVA imprimée sur "
               u"une "
               "facture française est une donnée du document, elle se corrige par un avoir du fournisseur."_s;
    }
    const EditeurLigneQualificationInput ligne = qualification();
    if (ligne.estVide()) {
        return std::nullopt;
    }
    return ligne.valider();
}

Json EditeurCorrectionQualificationInput::toJson() const {
    Json corps = Json::object();
    setHeader(corps, "QUALIFICATION", motif, baseJuridique);
    corps.set("ligne_id", ligneId);
    const Json ligne = qualification().toJson();
    const JsonView membres = ligne.view();
    for (qsizetype i = 0; i < membres.size(); ++i) {
        corps.set(membres.keyUtf8At(i), membres.valueAt(i).toJson());
    }
    setCorrectionEnum(corps, "regime", regime);
    setCorrectionText(corps, "taux", taux);
    setCorrectionText(corps, "montant_tva", montantTva);
    setCorrectionBoolean(corps, "service_taxable_en_france", serviceTaxableEnFrance);
    setCorrectionBoolean(corps, "immobilisation_est_un_service", immobilisationEstUnService);
    return corps;
}

}  // namespace tavik::editeur
