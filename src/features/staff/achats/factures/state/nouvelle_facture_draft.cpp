/*
 * Keeps the entry form consistent as the user edits it and turns it into a creation or a
 * correction request. Each change to the lines ends in syncHtAuto() when it can move the bases,
 * and the HT follows their sum until it is typed, stored or read from an electronic invoice. In a
 * correction, the stored ids stand in for the supplier, order and category until the user picks
 * others, and flags record which credit note fields were touched. The builders dereference the
 * parsed amounts, so validate() must have returned no error before either is called.
 */
#include "features/staff/achats/factures/state/nouvelle_facture_draft.h"

#include "features/staff/achats/factures/utils/montants_proclames.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tavik::achats {

namespace {

// The stored lines in the order they were entered.
QList<AchatLigneTva> lignesDansLOrdre(QList<AchatLigneTva> stockees) {
    // The list is taken by value, so the caller's invoice keeps its own order; lines with an equal
    // ordre stay as received.
    std::stable_sort(stockees.begin(), stockees.end(),
                     [](const AchatLigneTva& a, const AchatLigneTva& b) { return a.ordre < b.ordre; });
    return stockees;
}

std::optional<QString> tauxStocke(const AchatLigneTva& stockee) {
    return stockee.taux ? std::optional<QString>(formatTauxReferentiel(*stockee.taux)) : std::nullopt;
}

}  // namespace

// These defaults are set first because a correction overwrites them. A piece opened on 15 March is
// due on 14 April and has the period of 1 March.
NouvelleFactureDraft::NouvelleFactureDraft(AchatDocumentKind kind, QDate aujourdhui,
                                           const std::optional<Facture>& corrigee)
    : kind_(kind) {
    dateEmission_ = aujourdhui;
    dateEcheance_ = aujourdhui.addDays(30);
    moisReception_ = premierDuMois(aujourdhui);
    periodeTva_ = moisReception_;
    if (corrigee) {
        prefillFrom(*corrigee);
    } else {
        addLigne();
    }
}

// Only ids and labels are known for the stored supplier, order and category; the chosen objects
// stay empty until they are resolved or picked.
void NouvelleFactureDraft::prefillFrom(const Facture& f) {
    corrigeeId_ = f.id;
    corrigeeVentilee_ = !f.lignesTva.isEmpty();
    fournisseurIdEnregistre_ = f.fournisseurId;
    fournisseurNomEnregistre_ = f.fournisseurNom;
    bonCommandeIdEnregistre_ = f.bonCommandeId;
    numeroBonCommandeEnregistre_ = f.numeroBonCommande;
    ligneCompteIdEnregistre_ = f.idLigneCompte;
    numeroTexte_ = f.numeroFacture.value_or(QString());
    // The day is read in local time because the requests send the local start of day: 31 May 22:00
    // UTC is 1 June at UTC+2.
    dateEmission_ = f.dateHeure.moment().toLocalTime().date();
    if (f.dateEcheance) {
        dateEcheance_ = f.dateEcheance->moment().toLocalTime().date();
        echeanceSaisie_ = true;
    } else {
        dateEcheance_ = dateEmission_.addDays(30);
    }
    periodeTva_ = premierDuMois(f.periodeTva ? f.periodeTva->moment().toLocalTime().date() : dateEmission_);
    // On a corrected credit note, resetPeriodeTva() thus returns to the stored period and not to
    // the month in which the form was opened.
    moisReception_ = periodeTva_;
    // Marked as chosen, the stored period does not move when the issue date is changed.
    periodeChoisieManuellement_ = true;
    htTexte_ = formatMontantChamp(montantEnregistre(f.montantHt));
    // The stored HT counts as typed; otherwise the next syncHtAuto() would replace it with the sum
    // of the bases.
    htSaisiManuellement_ = true;
    ttcTexte_ = formatMontantChamp(montantEnregistre(f.montantTtc));
    avoirNetDeTaxe_ = f.avoirNetDeTaxe.value_or(false);
    tvaReversementMode_ = reversementModeFromWire(f.tvaReversementMode);
    if (f.achatOrigineId) {
        factureOrigine_ = FactureOrigineChoisie{*f.achatOrigineId, f.numeroAchatOrigine};
    }
    const QList<AchatLigneTva> stockees = lignesDansLOrdre(f.lignesTva);
    // A single line without VAT is how a piece without VAT is stored.
    tvaApplicable_ = !(stockees.size() == 1 && stockees.first().regime == AchatRegimeTva::aucune);
    // Lines with VAT come back with the padlock open, so a new base leaves the stored VAT amount
    // alone until the padlock is closed. Lines without VAT stay automatic, which keeps their
    // amount at "0,00".
    for (const AchatLigneTva& stockee : stockees) {
        const bool sansTva = stockee.regime == AchatRegimeTva::aucune;
        lignes_.append(
            newLigne(tauxStocke(stockee), {.autoCalcul = sansTva,
                                           .baseHt = formatMontantChamp(stockee.baseHt),
                                           .montantTva = formatMontantChamp(stockee.montantTva),
                                           .nature = stockee.nature,
                                           .regime = stockee.regime,
                                           .tvaSaisieManuellement = stockee.tvaSaisieManuellement}));
    }
    // A piece stored without any VAT line, such as one net of tax, still gets a line to type in.
    if (lignes_.isEmpty()) {
        addLigne();
    }
}

std::shared_ptr<LigneTvaDraft> NouvelleFactureDraft::newLigne(std::optional<QString> taux,
                                                              LigneTvaDraft::Options options) {
    // The counter only grows, so an id is not reused: after ligne-1 to ligne-3, removing ligne-2
    // and adding a line gives ligne-4. An error keyed by a removed line cannot land on a new one.
    ++compteurLignes_;
    return std::make_shared<LigneTvaDraft>(u"ligne-"_s + QString::number(compteurLignes_), std::move(taux),
                                           std::move(options));
}

// ---- the piece ----

std::optional<QString> NouvelleFactureDraft::fournisseurId() const {
    if (fournisseur_) {
        return fournisseur_->id;
    }
    // An empty stored id counts as no supplier, which makes validate() ask for one.
    if (fournisseurIdEnregistre_ && !fournisseurIdEnregistre_->isEmpty()) {
        return fournisseurIdEnregistre_;
    }
    return std::nullopt;
}

std::optional<QString> NouvelleFactureDraft::fournisseurLibelle() const {
    return fournisseur_ ? std::optional<QString>(fournisseur_->nom) : fournisseurNomEnregistre_;
}

void NouvelleFactureDraft::applyFournisseur(const Fournisseur& choisi) {
    // The comparison has to come before the assignments below, since fournisseurId() reads the
    // fields they overwrite.
    const bool change = fournisseurId() != std::optional<QString>(choisi.id);
    fournisseur_ = choisi;
    fournisseurIdEnregistre_.reset();
    fournisseurNomEnregistre_.reset();
    if (change) {
        bonCommande_.reset();
        bonCommandeIdEnregistre_.reset();
        numeroBonCommandeEnregistre_.reset();
        factureOrigine_.reset();
        origineSuggeree_.reset();
        // The dropped link must be flagged, or the correction would leave the stored one in place;
        // buildCorrection() then sends an erasure.
        if (estEdition() && estAvoir()) {
            origineModifiee_ = true;
        }
    }
}

std::optional<QString> NouvelleFactureDraft::numeroFacture() const {
    const QString texte = numeroTexte_.trimmed();
    return texte.isEmpty() ? std::nullopt : std::optional<QString>(texte);
}

// Passing none also forgets the stored order. Without that, buildCorrection() would fall back to
// the stored id and the order could not be removed.
void NouvelleFactureDraft::chooseBonCommande(const std::optional<BonCommande>& choisi) {
    bonCommande_ = choisi;
    bonCommandeIdEnregistre_.reset();
    numeroBonCommandeEnregistre_.reset();
}

std::optional<QString> NouvelleFactureDraft::bonCommandeLibelle() const {
    if (bonCommande_) {
        return u"N° "_s + bonCommande_->numero;
    }
    return numeroBonCommandeEnregistre_;
}

void NouvelleFactureDraft::chooseCategorie(const std::optional<catalogue::LigneCompte>& choisie) {
    categorie_ = choisie;
    // Cleared for the same reason as the stored order: the correction falls back to this id when
    // no category is chosen.
    ligneCompteIdEnregistre_.reset();
}

// ---- dates and VAT period ----

void NouvelleFactureDraft::chooseDateEmission(QDate date) {
    dateEmission_ = date;
    // A credit note keeps its period on the month of receipt, whatever its issue date.
    if (!estAvoir() && !periodeChoisieManuellement_) {
        periodeTva_ = premierDuMois(date);
    }
}

void NouvelleFactureDraft::chooseDateEcheance(QDate date) {
    dateEcheance_ = date;
    echeanceSaisie_ = true;
}

void NouvelleFactureDraft::applyPeriodeTva(QDate periode) {
    periodeTva_ = premierDuMois(periode);
    periodeChoisieManuellement_ = true;
}

void NouvelleFactureDraft::resetPeriodeTva() {
    periodeChoisieManuellement_ = false;
    periodeTva_ = estAvoir() ? moisReception_ : premierDuMois(dateEmission_);
}

bool NouvelleFactureDraft::echeanceEnregistree() const {
    if (estAvoir()) {
        return false;
    }
    // For a corrected invoice stored without a due date, dateEcheance_ still holds issue date plus
    // 30 days, but that value is neither checked nor sent until the user chooses one.
    return !estEdition() || echeanceSaisie_;
}

std::optional<QDate> NouvelleFactureDraft::periodeTvaAEnvoyer(const Facture& facture) const {
    const QDate enregistree =
        premierDuMois(facture.periodeTva ? facture.periodeTva->moment().toLocalTime().date() : dateEmission_);
    // Only year and month count. With a stored period in March, a draft still on March sends
    // nothing, while one moved to April sends 1 April.
    if (enregistree.year() == periodeTva_.year() && enregistree.month() == periodeTva_.month()) {
        return std::nullopt;
    }
    return periodeTva_;
}

// ---- VAT lines and amounts ----

void NouvelleFactureDraft::addLigne() {
    std::optional<QString> taux;
    // Before the rates reference has arrived the line is left without a rate, and
    // applyReferentiel() fills it in later.
    if (referentiel_) {
        taux = referentiel_->tauxDefaut;
    }
    lignes_.append(newLigne(std::move(taux), {}));
}

bool NouvelleFactureDraft::removeLigne(const std::shared_ptr<LigneTvaDraft>& ligne) {
    // applyFacturxPreview() writes into the first line, so the last one is not removed.
    if (lignes_.size() <= 1) {
        return false;
    }
    lignes_.removeAll(ligne);
    syncHtAuto();
    return true;
}

bool NouvelleFactureDraft::lignesToutesVides() const {
    return std::all_of(lignes_.begin(), lignes_.end(), [](const auto& l) { return l->estVide(); });
}

void NouvelleFactureDraft::applyReferentiel(const TauxTvaReferentiel& referentiel) {
    referentiel_ = referentiel;
    for (const auto& ligne : lignes_) {
        // Lines without VAT have no rate on purpose and are skipped, and a rate already chosen is
        // kept. The bases do not change, so the HT needs no sync.
        if (ligne->regime != AchatRegimeTva::aucune && !ligne->taux) {
            ligne->taux = referentiel.tauxDefaut;
            ligne->refreshTvaAuto();
        }
    }
}

void NouvelleFactureDraft::changeBase(const std::shared_ptr<LigneTvaDraft>& ligne, const QString& texte) {
    ligne->baseTexte = texte;
    ligne->refreshTvaAuto();
    syncHtAuto();
}

// The VAT amount is not part of the HT, so nothing else is recomputed.
void NouvelleFactureDraft::typeTva(const std::shared_ptr<LigneTvaDraft>& ligne, const QString& texte) {
    ligne->tvaTexte = texte;
    ligne->tvaSaisieManuellement = true;
}

void NouvelleFactureDraft::toggleCadenas(const std::shared_ptr<LigneTvaDraft>& ligne) {
    ligne->setAutoCalcul(!ligne->autoCalcul());
    // Closing the padlock replaces a typed VAT at once; opening it changes nothing here, because
    // the refresh returns early and the amount stays as a starting point.
    ligne->refreshTvaAuto();
}

void NouvelleFactureDraft::applyTaux(const std::shared_ptr<LigneTvaDraft>& ligne, AchatRegimeTva regime,
                                     const std::optional<QString>& taux) {
    ligne->regime = regime;
    ligne->taux = taux;
    if (regime == AchatRegimeTva::aucune) {
        // The padlock has to be closed before the refresh, which would otherwise leave the old VAT
        // amount, and valider() refuses any amount but 0 for this regime.
        ligne->setAutoCalcul(true);
    }
    ligne->refreshTvaAuto();
    syncHtAuto();
}

bool NouvelleFactureDraft::copyVentilation(const Facture& derniere) {
    lignes_.clear();
    for (const AchatLigneTva& stockee : lignesDansLOrdre(derniere.lignesTva)) {
        // The options leave out the amounts and keep automatic calculation on, so the VAT appears
        // as soon as a base is typed. The refresh below gives "0,00" to lines without VAT and
        // leaves the others empty.
        lignes_.append(newLigne(tauxStocke(stockee), {.nature = stockee.nature, .regime = stockee.regime}));
        lignes_.last()->refreshTvaAuto();
    }
    bool echeanceReprise = false;
    if (!estAvoir() && !echeanceSaisie_ && derniere.dateEcheance) {
        const qint64 jours =
            derniere.dateHeure.moment().date().daysTo(derniere.dateEcheance->moment().date());
        // A delay outside this range is ignored and the current due date stays. An invoice of 1
        // March due on 31 March gives 30 days, so a new one issued on 10 April becomes due on 10
        // May.
        if (jours >= 1 && jours <= 365) {
            dateEcheance_ = dateEmission_.addDays(jours);
            echeanceReprise = true;
        }
    }
    syncHtAuto();
    return echeanceReprise;
}

void NouvelleFactureDraft::setTvaApplicable(bool valeur) {
    tvaApplicable_ = valeur;
    syncHtAuto();
}

bool NouvelleFactureDraft::netDeTaxeVerrouille() const {
    return estAvoir() && estEdition() && !avoirNetDeTaxe_ && corrigeeVentilee_;
}

// The VAT lines are kept while the credit note is net of tax, only left out of totals and
// requests, so switching back finds them as they were. The TTC copied from the HT also stays until
// it is edited.
void NouvelleFactureDraft::toggleNetDeTaxe(bool valeur) {
    avoirNetDeTaxe_ = valeur;
    netDeTaxeModifie_ = true;
    if (valeur) {
        // Nothing to hand back to the Treasury.
        tvaReversementMode_.reset();
        // Flagged so that a correction erases the stored mode.
        reversementModifie_ = true;
        syncTtcNetDeTaxe();
    } else {
        syncHtAuto();
    }
}

void NouvelleFactureDraft::chooseReversementMode(const std::optional<AchatTvaReversementMode>& mode) {
    tvaReversementMode_ = mode;
    reversementModifie_ = true;
}

void NouvelleFactureDraft::editHt(const QString& texte) {
    htTexte_ = texte;
    // Emptying the field does not refill it at once: the text stays empty until the next
    // syncHtAuto(), and meanwhile montantHtEffectif() counts the sum of the bases.
    htSaisiManuellement_ = !texte.trimmed().isEmpty();
    syncTtcNetDeTaxe();
}

void NouvelleFactureDraft::resetHt() {
    htSaisiManuellement_ = false;
    syncHtAuto();
}

void NouvelleFactureDraft::syncHtAuto() {
    // When VAT does not apply, the lines come from htTexte_ itself, so the code below only
    // rewrites that amount in the field's format.
    if (netDeTaxe() || htSaisiManuellement_) {
        return;
    }
    const QList<AchatLigneTvaRequest> lignes = lignesPourCalcul();
    htTexte_ = lignes.isEmpty() ? QString() : formatMontantChamp(totalBasesHt(lignes));
}

void NouvelleFactureDraft::syncTtcNetDeTaxe() {
    if (netDeTaxe()) {
        ttcTexte_ = htTexte_;
    }
}

QList<AchatLigneTvaRequest> NouvelleFactureDraft::lignesPourCalcul() const {
    QList<AchatLigneTvaRequest> out;
    if (netDeTaxe()) {
        return out;
    }
    if (tvaApplicable_) {
        for (const auto& ligne : lignes_) {
            // A line whose base cannot be read is left out, since toRequest() would turn it into a
            // line of 0. With bases "100" and "", the totals use one line.
            if (ligne->baseHt()) {
                out << ligne->toRequest();
            }
        }
        return out;
    }
    if (const std::optional<double> ht = parseMontantSaisi(htTexte_)) {
        out << AchatLigneTvaRequest{.baseHt = *ht, .montantTva = 0.0, .regime = AchatRegimeTva::aucune};
    }
    return out;
}

// The HT text wins over the lines, even when it differs from their sum. If it is empty, bases of
// 100 and 50 give 150.
std::optional<double> NouvelleFactureDraft::montantHtEffectif() const {
    if (const std::optional<double> ht = parseMontantSaisi(htTexte_)) {
        return ht;
    }
    const QList<AchatLigneTvaRequest> lignes = lignesPourCalcul();
    if (!lignes.isEmpty()) {
        return totalBasesHt(lignes);
    }
    return std::nullopt;
}

// Unlike lignesPourCalcul(), this keeps each line, readable or not, and relies on validate()
// having refused unreadable bases.
QList<AchatLigneTvaRequest> NouvelleFactureDraft::lignesPourEnvoi(double ht) const {
    QList<AchatLigneTvaRequest> out;
    if (netDeTaxe()) {
        return out;
    }
    if (tvaApplicable_) {
        for (const auto& ligne : lignes_) {
            out << ligne->toRequest();
        }
        return out;
    }
    // A piece without VAT goes out as a single line carrying the whole HT, the form prefillFrom()
    // recognises when it is reopened.
    out << AchatLigneTvaRequest{.baseHt = ht, .montantTva = 0.0, .regime = AchatRegimeTva::aucune};
    return out;
}

double NouvelleFactureDraft::totalTva() const {
    return totalTvaAffichee(lignesPourCalcul());
}

std::optional<QString> NouvelleFactureDraft::avertissementCoherence() const {
    if (netDeTaxe()) {
        return std::nullopt;
    }
    const std::optional<double> ttc = parseMontantSaisi(ttcTexte_);
    const std::optional<double> ht = montantHtEffectif();
    if (!ttc || !ht) {
        return std::nullopt;
    }
    return coherenceWarningClient(lignesPourCalcul(), *ht, *ttc);
}

// ---- the credit note's corrected invoice ----

void NouvelleFactureDraft::chooseFactureOrigine(const std::optional<FactureOrigineChoisie>& origine) {
    factureOrigine_ = origine;
    // Choosing none counts as a change too, so that a correction erases the stored link.
    origineModifiee_ = true;
    origineSuggeree_.reset();
}

bool NouvelleFactureDraft::linkOrigineSuggeree() {
    if (!origineSuggeree_) {
        return false;
    }
    factureOrigine_ = origineSuggeree_;
    origineSuggeree_.reset();
    origineModifiee_ = true;
    return true;
}

// ---- the purchase already entered ----

void NouvelleFactureDraft::applyExists(const AchatExists& reponse, const QString& numero) {
    // When a piece is corrected, the lookup can find that same piece under its own number, which
    // is not a duplicate.
    const bool meme = estEdition() && reponse.achatId == corrigeeId_;
    if (reponse.exists && !meme) {
        doublonAchatId_ = reponse.achatId;
        doublonNumero_ = reponse.numeroFacture ? reponse.numeroFacture : numero;
    } else {
        doublonAchatId_.reset();
        doublonNumero_.reset();
    }
    // Each answer replaces the earlier suggestion or clears it, so one made for a previous number
    // does not linger.
    if (reponse.factureOrigineSuggeree && !factureOrigine_) {
        origineSuggeree_ = FactureOrigineChoisie{reponse.factureOrigineSuggeree->achatId,
                                                 reponse.factureOrigineSuggeree->numeroFacture};
    } else {
        origineSuggeree_.reset();
    }
}

bool NouvelleFactureDraft::clearDoublon() {
    // Only what the number lookup gave is cleared. A purchase noted by noteAchatExistant()
    // remains, so doublonSignale() can still be true afterwards.
    if (!doublonAchatId_ && !origineSuggeree_) {
        return false;
    }
    doublonAchatId_.reset();
    doublonNumero_.reset();
    origineSuggeree_.reset();
    return true;
}

std::optional<QString> NouvelleFactureDraft::achatDoublonId() const {
    // A match on the number comes before the purchase made from the electronic invoice.
    return doublonAchatId_ ? doublonAchatId_ : facturxAchatExistantId_;
}

QString NouvelleFactureDraft::numeroDoublon() const {
    return doublonNumero_           ? *doublonNumero_
           : facturxNumeroExistant_ ? *facturxNumeroExistant_
                                    : numeroFacture().value_or(QString());
}

// ---- the electronic invoice ----

bool NouvelleFactureDraft::noteAchatExistant(const DocumentStock& document) {
    if (!document.facturxExistingAchatId || document.facturxExistingAchatId->isEmpty()) {
        return false;
    }
    facturxAchatExistantId_ = document.facturxExistingAchatId;
    // Without a preview there is no number to keep, and numeroDoublon() falls back to the one
    // typed.
    facturxNumeroExistant_ = document.facturxPreview
                                 ? std::optional<QString>(document.facturxPreview->numeroFacture)
                                 : std::nullopt;
    return true;
}

void NouvelleFactureDraft::applyFacturxPreview(const FacturXUploadPreview& preview,
                                               const std::optional<TauxTvaReferentiel>& referentiel) {
    if (preview.doublonEinvoice) {
        doublonEinvoice_ = preview.doublonEinvoice;
    }
    prefillFacturx_ = true;
    facturxTypeDocument_ = preview.typeDocument;
    facturxTypeCode_ = preview.typeCode;
    numeroTexte_ = preview.numeroFacture;
    dateEmission_ = preview.dateFacture.moment().date();
    // echeanceSaisie_ is not set here, so copyVentilation() may still replace this date with the
    // supplier's usual delay.
    dateEcheance_ = dateEmission_.addDays(30);
    if (!estAvoir() && !periodeChoisieManuellement_) {
        periodeTva_ = premierDuMois(dateEmission_);
    }
    htTexte_ = formatMontantChamp(preview.montantHt);
    // Without this flag, the next change to a line would overwrite the invoice's HT with the sum
    // of the bases.
    htSaisiManuellement_ = true;
    ttcTexte_ = formatMontantChamp(preview.montantTtc);
    const std::shared_ptr<LigneTvaDraft>& premiere = lignes_.first();
    premiere->baseTexte = formatMontantChamp(preview.montantHt);
    premiere->tvaTexte = formatMontantChamp(preview.montantTva);
    // A VAT of 200 on an HT of 1000, for instance, fits a rate of 20. No refresh follows
    // setAutoCalcul(true), so the VAT text remains the invoice's own amount until the base or rate
    // changes.
    if (const std::optional<QString> taux =
            tauxImplicite(referentiel, preview.montantHt, preview.montantTva)) {
        premiere->taux = taux;
        premiere->setAutoCalcul(true);
    } else {
        // Several rates, probably: the user splits the lines; the VAT taken is the invoice's.
        premiere->taux.reset();
        // With the padlock closed and no rate, the next refresh would empty the VAT amount taken
        // from the invoice.
        premiere->setAutoCalcul(false);
        tauxNonDeduit_ = true;
    }
}

bool NouvelleFactureDraft::typeFacturxDiscordant() const {
    // Without an uploaded electronic invoice there is no type to compare, so nothing is reported.
    if (!facturxTypeDocument_) {
        return false;
    }
    return *facturxTypeDocument_ != (estAvoir() ? u"AVOIR"_s : u"FACTURE"_s);
}

// ---- checking and the requests ----

QHash<QString, QString> NouvelleFactureDraft::validate() const {
    QHash<QString, QString> erreurs;
    if (!fournisseurConnu()) {
        erreurs.insert(kSaisieFournisseurKey, u"Le fournisseur est requis."_s);
    }
    // A due date equal to the issue date is accepted.
    if (echeanceEnregistree() && dateEcheance_ < dateEmission_) {
        erreurs.insert(kSaisieDateEcheanceKey, u"L'échéance ne peut pas précéder la date d'émission."_s);
    }
    // Net of tax, the TTC is the HT and no VAT line is sent, so only the HT below is checked.
    if (!netDeTaxe()) {
        const std::optional<double> ttc = parseMontantSaisi(ttcTexte_);
        if (!ttc) {
            erreurs.insert(kSaisieTtcKey, u"Montant TTC manquant ou illisible."_s);
        } else if (!(*ttc > 0)) {
            erreurs.insert(kSaisieTtcKey, u"Le montant TTC doit être supérieur à 0."_s);
        }
        if (tvaApplicable_) {
            for (const auto& ligne : lignes_) {
                if (const std::optional<QString> probleme = ligne->valider()) {
                    // The id already starts with "ligne-", so the first line's key is
                    // "ligne-ligne-1"; a widget must build its key the same way.
                    erreurs.insert(u"ligne-"_s + ligne->id(), *probleme);
                }
            }
        }
    }
    const std::optional<double> ht = montantHtEffectif();
    if (!ht) {
        // The HT check applies to each kind of piece. The negated comparison below refuses zero,
        // negative amounts and NaN alike.
        erreurs.insert(kSaisieHtKey, u"Montant HT manquant ou illisible."_s);
    } else if (!(*ht > 0)) {
        erreurs.insert(kSaisieHtKey, u"Le montant HT doit être supérieur à 0."_s);
    }
    return erreurs;
}

CreationProclamee NouvelleFactureDraft::buildCreation(bool valider, const QString& restoId,
                                                      const std::optional<QString>& documentId) const {
    // Dereferencing an empty optional is undefined behaviour, and validate() is what guarantees
    // that the HT and, unless net of tax, the TTC can be read.
    const double ht = arrondiAuCentime(*montantHtEffectif());
    const double ttc = netDeTaxe() ? ht : arrondiAuCentime(*parseMontantSaisi(ttcTexte_));
    CreationProclamee creation{.type = achatType(kind_),
                               .statut = valider ? u"VALIDEE"_s : u"BROUILLON"_s,
                               .restoId = restoId,
                               .montantHt = ht,
                               .montantTtc = ttc,
                               .dateHeure = PreciseDateTime(dateEmission_.startOfDay()),
                               .periodeTva = periodeTva_,
                               .lignesTva = lignesPourEnvoi(ht),
                               .documentId = documentId,
                               .numeroFacture = numeroFacture()};
    if (echeanceEnregistree()) {
        creation.dateEcheance = PreciseDateTime(dateEcheance_.startOfDay());
    }
    creation.fournisseurId = fournisseurId();
    if (bonCommande_) {
        creation.bonCommandeId = bonCommande_->id;
    }
    if (categorie_) {
        creation.idLigneCompte = categorie_->id;
    }
    if (estAvoir()) {
        if (tvaReversementMode_) {
            creation.tvaReversementMode = wire(*tvaReversementMode_);
        }
        if (factureOrigine_) {
            creation.achatOrigineId = factureOrigine_->achatId;
        }
        if (avoirNetDeTaxe_) {
            creation.avoirNetDeTaxe = true;
        }
    }
    return creation;
}

// A field left unset here differs from one set to efface(): the first is not part of the change,
// the second asks for the stored value to be removed. The number, order and category are set each
// time, to a value or to an erasure.
CorrectionProclamee NouvelleFactureDraft::buildCorrection(const Facture& facture) const {
    const double ht = arrondiAuCentime(*montantHtEffectif());
    const double ttc = netDeTaxe() ? ht : arrondiAuCentime(*parseMontantSaisi(ttcTexte_));
    CorrectionProclamee correction{
        .montantHt = ht, .montantTtc = ttc, .dateHeure = PreciseDateTime(dateEmission_.startOfDay())};
    if (echeanceEnregistree()) {
        correction.dateEcheance = PreciseDateTime(dateEcheance_.startOfDay());
    }
    correction.fournisseurId = fournisseurId();
    correction.periodeTva = periodeTvaAEnvoyer(facture);
    const QList<AchatLigneTvaRequest> lignes = lignesPourEnvoi(ht);
    // Empty only when net of tax, in which case the correction carries no breakdown.
    if (!lignes.isEmpty()) {
        correction.lignesTva = lignes;
    }
    const std::optional<QString> numero = numeroFacture();
    correction.numeroFacture = numero ? LienCorrige::vers(*numero) : LienCorrige::efface();
    // The stored id is sent again while the user has not touched the order; leaving it out of this
    // choice would erase the link.
    const std::optional<QString> bc =
        bonCommande_ ? std::optional<QString>(bonCommande_->id) : bonCommandeIdEnregistre_;
    correction.bonCommandeId = bc ? LienCorrige::vers(*bc) : LienCorrige::efface();
    const std::optional<QString> compte =
        categorie_ ? std::optional<QString>(categorie_->id) : ligneCompteIdEnregistre_;
    correction.idLigneCompte = compte ? LienCorrige::vers(*compte) : LienCorrige::efface();
    if (estAvoir()) {
        // These three fields are sent only if touched during this edit, so an untouched one is
        // left out even when the draft holds a value for it.
        if (reversementModifie_) {
            correction.tvaReversementMode =
                tvaReversementMode_ ? LienCorrige::vers(wire(*tvaReversementMode_)) : LienCorrige::efface();
        }
        if (origineModifiee_) {
            correction.achatOrigineId =
                factureOrigine_ ? LienCorrige::vers(factureOrigine_->achatId) : LienCorrige::efface();
        }
        if (netDeTaxeModifie_) {
            correction.avoirNetDeTaxe = avoirNetDeTaxe_;
        }
    }
    return correction;
}

}  // namespace tavik::achats
