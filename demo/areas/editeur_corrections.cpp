/*
 * Applies a correction to a validated purchase piece and measures what it changes in the returns
 * already filed. corrigerPiece separates the request's control keys from the corrected fields,
 * applies these to a copy of the piece, then computes the share each period holds before and
 * after. Every frozen period touched gets a delta and a classification, with the possible ways to
 * regularise it. The correction is then stored with these results and the piece replaced, while
 * the filed periods are left as they are. The stored corrections are the sole source of the
 * history, which rebuilds the versions of each line from them.
 */
#include "areas/editeur_corrections.h"

#include <QJsonArray>

#include <map>

namespace tavik::demo::editeur {

namespace {

using namespace Qt::StringLiterals;

// The piece's fields a TRANSCRIPTION correction may change. Other keys of the request are ignored,
// so the attached period, which is not listed, cannot be moved this way.
const QStringList kChampsTranscription{u"numero"_s,
                                       u"fournisseur_id"_s,
                                       u"date_facture"_s,
                                       u"date_reception"_s,
                                       u"date_fait_generateur"_s,
                                       u"date_livraison"_s,
                                       u"date_import"_s,
                                       u"devise"_s,
                                       u"montant_ht_devise"_s,
                                       u"taux_change"_s,
                                       u"date_taux_change"_s,
                                       u"source_taux"_s,
                                       u"montant_ht_eur"_s,
                                       u"montant_tva_eur"_s,
                                       u"montant_ttc_eur"_s,
                                       u"nature"_s,
                                       u"mention_option_debits"_s,
                                       u"est_facture_acompte"_s};
// Fields that may change in a VAT line. The request calls the list "lignes", the piece
// "lignes_tva".
const QStringList kChampsLigneTranscription{u"base_ht"_s, u"nature"_s};
const QStringList kChampsPaiement{u"date_paiement"_s, u"montant"_s, u"moyen_paiement"_s, u"reference"_s};
// The fields of one VAT line that a QUALIFICATION correction may change; the two of the next list
// belong to the piece itself.
const QStringList kChampsQualification{u"mecanisme_tva"_s,
                                       u"categorie_service"_s,
                                       u"exonere"_s,
                                       u"motif_exoneration"_s,
                                       u"motif_exoneration_texte"_s,
                                       u"regime"_s,
                                       u"taux"_s,
                                       u"montant_tva"_s};
const QStringList kChampsPieceQualification{u"service_taxable_en_france"_s,
                                            u"immobilisation_est_un_service"_s};
// Fields compared as amounts in hundredths and not as JSON values. A new amount field must be
// added here too, or a mere difference of writing would count as a correction.
const QStringList kMontants{
    u"montant_ht_devise"_s, u"montant_ht_eur"_s, u"montant_tva_eur"_s, u"montant_ttc_eur"_s,
    u"base_ht"_s,           u"montant"_s,        u"montant_tva"_s,     u"taux"_s};

// Decides whether a requested value is a real change. Everything recorded as before and after
// depends on it: if it finds all values equal, the correction is refused as having no effect.
bool memeValeurCorrigee(const QString& cle, const QJsonValue& a, const QJsonValue& b) {
    const bool videA = a.isNull() || a.isUndefined();
    const bool videB = b.isNull() || b.isUndefined();
    // Null and absent are the same empty value. Empty against anything else is a change, so going
    // from null to "0.00" is recorded; this has to be settled before the amounts are converted.
    if (videA || videB) {
        return videA == videB;
    }
    if (kMontants.contains(cle)) {
        return centimes(a) == centimes(b);
    }
    // Going through a variant accepts a number or a text, so 1.08 and "1.0800" are the same rate.
    // It is kept apart from the amounts because hundredths would lose its further decimals.
    if (cle == u"taux_change") {
        return a.toVariant().toString().toDouble() == b.toVariant().toString().toDouble();
    }
    if (cle == u"devise") {
        return a.toString().toUpper() == b.toString().toUpper();
    }
    // Strict comparison, type included: the number 1 and the text "1" differ.
    return a == b;
}

// "50,00" for the server's French messages.
QString montantFr(qint64 centimes) {
    return depuisCentimes(centimes).replace(u'.', u',');
}

// Mechanisms where the customer declares the VAT itself. The prefix covers the whole AUTOLIQ
// family; the other two are named because they do not share it.
bool estAutoliquide(const QString& mecanisme) {
    return mecanisme.startsWith(u"AUTOLIQ"_s) || mecanisme == u"ACQUISITION_INTRACOM" ||
           mecanisme == u"IMPORT_BIENS";
}

// The share of the piece each period's return holds, in hundredths of HT and VAT: for services
// without the debits option, what each payment settled in its period; otherwise the whole piece in
// its attached period.
struct PartPeriode {
    qint64 ht = 0;
    qint64 tva = 0;
};

// Called on the piece before and after the change; the difference between the two maps is what
// moved in each period. A period missing from the map holds nothing of the piece.
std::map<QString, PartPeriode> partsParPeriode(DemoBackend& backend, const QJsonObject& achat) {
    std::map<QString, PartPeriode> parts;
    const qint64 ht = centimes(achat.value(u"montant_ht_eur"_s));
    const qint64 tva = centimes(achat.value(u"montant_tva_eur"_s));
    const qint64 ttc = centimes(achat.value(u"montant_ttc_eur"_s));
    const QJsonArray paiements = achat.value(u"paiements"_s).toArray();
    // All four conditions are needed to split by payment. Without payments there is nothing to
    // split, and a total of zero would make the division below fail; such pieces count whole in
    // their attached period.
    const bool alEncaissement = achat.value(u"nature"_s) == u"SERVICES"_s &&
                                !achat.value(u"mention_option_debits"_s).toBool() && !paiements.isEmpty() &&
                                ttc > 0;
    if (!alEncaissement) {
        const QString periode = achat.value(u"periode_rattachement_id"_s).toString();
        // A piece without an attached period gives an empty map, so no filed return is concerned.
        if (!periode.isEmpty()) {
            parts[periode] = {ht, tva};
        }
        return parts;
    }
    for (const QJsonValue& v : paiements) {
        const QJsonObject p = v.toObject();
        const std::optional<QJsonObject> periode =
            periodeCouvrant(backend, p.value(u"date_paiement"_s).toString());
        // A payment dated outside the known periods belongs to no return, and its share is left
        // out.
        if (!periode) {
            continue;
        }
        const qint64 montant = centimes(p.value(u"montant"_s));
        // operator[] starts a new period at zero, so several payments in the same period add up.
        PartPeriode& part = parts[periode->value(u"id"_s).toString()];
        // Multiplied before dividing, since montant / ttc in integers would be 0 for a partial
        // payment. With 1000.00 HT, 200.00 VAT and a payment of 600.00 out of 1200.00: 100000 ×
        // 60000 / 120000 = 50000, so 500.00 HT, and 100.00 VAT in the same way.
        part.ht += ht * montant / ttc;
        part.tva += tva * montant / ttc;
    }
    return parts;
}

// One line of the return as declared and as corrected. Amounts come in hundredths and leave as
// text; each delta is corrected minus declared, so a positive one means too little was declared.
QJsonObject ligneDeltaCa3(const QString& code, const QString& libelle, qint64 baseAvant, qint64 baseApres,
                          qint64 montantAvant, qint64 montantApres, const QString& sens) {
    return {{u"code_dgfip"_s, code},
            {u"numero_affiche"_s, code},
            {u"libelle"_s, libelle},
            {u"base_declaree"_s, depuisCentimes(baseAvant)},
            {u"base_corrigee"_s, depuisCentimes(baseApres)},
            {u"delta_base"_s, depuisCentimes(baseApres - baseAvant)},
            {u"montant_declare"_s, depuisCentimes(montantAvant)},
            {u"montant_corrige"_s, depuisCentimes(montantApres)},
            {u"delta_montant"_s, depuisCentimes(montantApres - montantAvant)},
            {u"sens"_s, sens}};
}

// One way to regularise a difference. ligne is null for the ways followed outside the software, as
// they fill no line of a later return.
QJsonObject voieDoctrinale(const QString& code, const QString& libelle, const QJsonValue& type,
                           const QJsonValue& ligne, const QString& reference, bool horsLogiciel,
                           const QString& conditions) {
    return {{u"code"_s, code},
            {u"libelle"_s, libelle},
            {u"cles_references"_s, QJsonArray{reference}},
            {u"reference_legale"_s, reference},
            {u"code_ligne_ca3"_s, ligne},
            {u"type_regularisation"_s, type},
            {u"cadre_correspondance_requis"_s, false},
            {u"hors_logiciel"_s, horsLogiciel},
            {u"conditions"_s, conditions}};
}

// The delta in one filed return and its classification.
struct EcartPeriode {
    // Also embedded in classification under the same key, so that a classification can be shown on
    // its own.
    QJsonObject delta;
    QJsonObject classification;
};

// The caller has already measured the difference, in hundredths, and named the kind of error. This
// turns both into the delta and the classification; typeErreur selects the texts and the ways
// offered, and is not checked against the amounts.
EcartPeriode ecartPourPeriode(const QJsonObject& periode, const QJsonObject& achat, const QJsonArray& lignes,
                              qint64 deltaBrute, qint64 deltaDeductible, qint64 baseAutoliquidee,
                              QString typeErreur) {
    // A period without this field counts as autonomous: only an explicit false marks the old
    // format.
    const bool autonome = periode.value(u"_snapshot_autonome"_s).toBool(true);
    QJsonObject origine{{u"id"_s, periode.value(u"id"_s)},
                        {u"libelle"_s, periode.value(u"libelle"_s)},
                        {u"statut"_s, periode.value(u"statut"_s)},
                        {u"date_debut"_s, periode.value(u"date_debut"_s)},
                        {u"date_fin"_s, periode.value(u"date_fin"_s)},
                        {u"deposee_le"_s, periode.value(u"filed_at"_s).toString().left(10)}};
    // VAT due minus VAT deductible. A deduction of 100.00 left out gives 0 - 100.00 = -100.00, in
    // the taxpayer's favour; a missed reverse charge of 200.00 on both sides gives 0.
    const qint64 nette = deltaBrute - deltaDeductible;
    const QJsonObject delta{{u"piece_id"_s, achat.value(u"id"_s)},
                            {u"periode_origine"_s, origine},
                            {u"date_exigibilite_origine"_s, achat.value(u"date_exigibilite"_s)},
                            {u"declare_autonome"_s, autonome},
                            {u"lignes"_s, autonome ? lignes : QJsonArray()},
                            {u"delta_base_autoliquidee"_s, depuisCentimes(baseAutoliquidee)},
                            {u"delta_base_recettes"_s, u"0.00"_s},
                            {u"delta_tva_brute"_s, depuisCentimes(deltaBrute)},
                            {u"delta_tva_deductible"_s, depuisCentimes(deltaDeductible)},
                            {u"delta_tva_nette"_s, depuisCentimes(nette)},
                            {u"est_nul"_s, deltaBrute == 0 && deltaDeductible == 0 && baseAutoliquidee == 0},
                            {u"corrige_est_bloquant"_s, false}};
    // Common base of all outcomes. The branches below add to it or overwrite type_erreur; the two
    // early returns leave composantes empty and add no "voies" key.
    QJsonObject k{{u"type_erreur"_s, typeErreur},
                  {u"delta"_s, delta},
                  {u"snapshot_autonome"_s, autonome},
                  {u"decision_automatique"_s, false},
                  {u"composantes"_s, QJsonArray()}};
    const QString reclamation = u"LPF, art. L190"_s;
    // Must come before the tests on the kind of error: without the declared treatment nothing can
    // be classified, so the caller's type is replaced whatever it was. The delta keeps its amounts
    // but has no lines.
    if (!autonome) {
        k.insert(u"type_erreur"_s, u"REGULARISATION_A_DETERMINER"_s);
        k.insert(u"statut"_s, u"REGULARISATION_A_DETERMINER"_s);
        k.insert(u"libelle"_s, u"Régularisation à déterminer"_s);
        k.insert(u"message"_s,
                 QString(u"La déclaration de "_s + periode.value(u"libelle"_s).toString() +
                         u" a été déposée dans l’ancien format : le traitement déclaré n’y est pas figé."_s));
        return {delta, k};
    }
    // Nothing moved in this return, so no way to regularise is offered.
    if (typeErreur == u"AUCUN_ECART") {
        k.insert(u"statut"_s, u"AUCUN_ECART_CALCULE"_s);
        k.insert(u"libelle"_s, u"Aucun écart calculé"_s);
        k.insert(u"message"_s, u"La correction ne déplace aucun montant de cette déclaration."_s);
        return {delta, k};
    }
    QJsonArray voies;
    QJsonArray composantes;
    // The amount is positive here: ecartTranscription picks this type when the deductible share
    // grew.
    if (typeErreur == u"DEDUCTIBLE_OMISE") {
        k.insert(u"libelle"_s, u"TVA déductible omise"_s);
        k.insert(u"message"_s, QString(u"Une TVA déductible de "_s + montantFr(deltaDeductible) +
                                       u" € n’a pas été déduite sur cette déclaration."_s));
        composantes.append(u"DEDUCTIBLE"_s);
        voies.append(voieDoctrinale(u"DEDUCTION_ULTERIEURE"_s,
                                    u"Déduire la TVA omise sur une déclaration ultérieure"_s,
                                    u"OMISSION_TVA_DEDUCTIBLE"_s, u"21"_s, u"CGI, ann. II, art. 208"_s, false,
                                    u"Jusqu’au 31 décembre de la deuxième année suivant l’omission."_s));
        // The two null values say that this way has neither a regularisation type nor a line in
        // the software.
        voies.append(voieDoctrinale(u"RECLAMATION"_s, u"Réclamation contentieuse"_s, QJsonValue(),
                                    QJsonValue(), reclamation, true, QString()));
    } else if (typeErreur == u"DEDUITE_A_TORT") {
        k.insert(u"libelle"_s, u"TVA déduite à tort"_s);
        // The delta is negative in this case, and the sign is turned for the message: -2500 reads
        // "25,00".
        k.insert(u"message"_s,
                 QString(u"Une TVA de "_s + montantFr(-deltaDeductible) +
                         u" € a été déduite sur cette déclaration alors qu’elle n’était pas exigible."_s));
        composantes.append(u"DEDUCTIBLE"_s);
        voies.append(voieDoctrinale(u"REVERSEMENT"_s, u"Reverser la TVA déduite à tort"_s,
                                    u"REVERSEMENT_TVA_DEDUITE"_s, u"15"_s, u"CGI, ann. II, art. 207"_s, false,
                                    QString()));
    } else if (typeErreur == u"AUTOLIQUIDATION_OMISE") {
        k.insert(u"libelle"_s, u"Autoliquidation omise"_s);
        k.insert(u"message"_s,
                 u"L’opération devait s’autoliquider : la TVA due et la TVA déductible n’ont pas été "
                 "déclarées."_s);
        // Both sides are listed because the same VAT is due and deductible: the net effect is
        // zero, yet both amounts were missing from the return.
        composantes.append(u"BRUTE"_s);
        composantes.append(u"DEDUCTIBLE"_s);
        voies.append(voieDoctrinale(u"AUTOLIQUIDATION"_s, u"Déclarer l’opération autoliquidée omise"_s,
                                    u"AUTOLIQUIDATION_OMISE"_s, u"A3"_s, u"CGI, art. 283-2"_s, false,
                                    u"Base et TVA déclarées ensemble sur la déclaration de rattrapage."_s));
        voies.append(voieDoctrinale(u"RECTIFICATIVE"_s, u"Déclaration rectificative"_s,
                                    u"AUTOLIQUIDATION_OMISE"_s, QJsonValue(), reclamation, true, QString()));
    } else if (typeErreur == u"COLLECTEE_OMISE_RECETTES") {
        k.insert(u"libelle"_s, u"TVA collectée omise sur recettes imposables"_s);
        k.insert(u"message"_s, QString(u"La TVA autoliquidée de "_s + montantFr(deltaBrute) +
                                       u" € n’a pas été portée en TVA brute."_s));
        // Only the VAT due is missing here, the deductible delta being 0, so the whole amount
        // remains to be paid.
        composantes.append(u"BRUTE"_s);
        voies.append(voieDoctrinale(u"INSUFFISANCE"_s, u"Déclarer l’insuffisance de TVA due"_s,
                                    u"INSUFFISANCE_TVA_DUE"_s, u"17"_s, u"CGI, art. 1727"_s, false,
                                    QString()));
        // The threshold is written twice, as the text 1000.00 and as 100000 hundredths, and both
        // must change together. The test is strict: 999.99 is under it, 1000.00 is not.
        k.insert(u"information_seuil"_s,
                 QJsonObject{{u"seuil"_s, u"1000.00"_s},
                             {u"droits"_s, depuisCentimes(deltaBrute)},
                             {u"sous_le_seuil"_s, deltaBrute < 100000},
                             {u"texte"_s,
                              u"Sous ce montant de droits, l’intérêt de retard d’une omission de "
                              "recettes corrigée spontanément peut être réduit."_s},
                             {u"reference_legale"_s, u"CGI, art. 1727, V"_s}});
    } else {
        // Reached by the callers' REGULARISATION_A_DETERMINER and by any type without a branch
        // above. No way is added.
        k.insert(u"type_erreur"_s, u"REGULARISATION_A_DETERMINER"_s);
        typeErreur = u"REGULARISATION_A_DETERMINER"_s;
        k.insert(u"libelle"_s, u"Régularisation à déterminer"_s);
        k.insert(u"message"_s, u"L’écart se régularise sur une déclaration ultérieure."_s);
    }
    // Follows from the branches above: each named error adds at least one way, the last branch
    // none.
    k.insert(u"statut"_s, voies.isEmpty() ? u"REGULARISATION_A_DETERMINER"_s : u"VOIES_PRESENTEES"_s);
    k.insert(u"voies"_s, voies);
    k.insert(u"composantes"_s, composantes);
    return {delta, k};
}

// What one change made of the piece: the fields before and after, and the piece once changed.
struct Changement {
    // Only changed fields go in avant and apres, and an empty apres means that the correction has
    // no effect. A field the piece did not have is absent from avant, because QJsonObject stores
    // nothing when given an undefined value.
    QJsonObject avant;
    QJsonObject apres;
    QJsonObject achat;
};

// The listed elements' changed fields ("lignes", "paiements"), applied to the piece's list.
void changerListe(Changement& ch, const QString& liste, const QJsonArray& demandes,
                  const QStringList& champs) {
    // Works on a copy of the list, put back at the end if something changed. Each requested
    // element is matched by id; an id the piece does not have is skipped without an error.
    QJsonArray elements = ch.achat.value(liste).toArray();
    QJsonArray avant;
    QJsonArray apres;
    for (const QJsonValue& d : demandes) {
        const QJsonObject demande = d.toObject();
        for (qsizetype i = 0; i < elements.size(); ++i) {
            QJsonObject e = elements[i].toObject();
            if (e.value(u"id"_s) != demande.value(u"id"_s)) {
                continue;
            }
            // Both records start with the id, so that the journal tells which element changed.
            // That is why the test below is size() > 1: a size of 1 means no field changed.
            QJsonObject a{{u"id"_s, e.value(u"id"_s)}};
            QJsonObject b{{u"id"_s, e.value(u"id"_s)}};
            for (const QString& champ : champs) {
                if (demande.contains(champ) &&
                    !memeValeurCorrigee(champ, e.value(champ), demande.value(champ))) {
                    a.insert(champ, e.value(champ));
                    b.insert(champ, demande.value(champ));
                    e.insert(champ, demande.value(champ));
                }
            }
            if (b.size() > 1) {
                avant.append(a);
                apres.append(b);
                // toObject() returned a copy, so the changed element has to be written back.
                elements[i] = e;
            }
        }
    }
    // Nothing is inserted when nothing changed; an empty list in apres would make a correction
    // without effect look like a real one.
    if (!apres.isEmpty()) {
        ch.avant.insert(liste, avant);
        ch.apres.insert(liste, apres);
        ch.achat.insert(liste, elements);
    }
}

Changement changerTranscription(const QJsonObject& achat, const QJsonObject& corps) {
    Changement ch{{}, {}, achat};
    // Each field is recorded and applied under the same condition, so the journal and the changed
    // piece stay in step.
    for (const QString& champ : kChampsTranscription) {
        if (corps.contains(champ) && !memeValeurCorrigee(champ, achat.value(champ), corps.value(champ))) {
            ch.avant.insert(champ, achat.value(champ));
            ch.apres.insert(champ, corps.value(champ));
            ch.achat.insert(champ, corps.value(champ));
        }
    }
    changerListe(ch, u"lignes_tva"_s, corps.value(u"lignes"_s).toArray(), kChampsLigneTranscription);
    changerListe(ch, u"paiements"_s, corps.value(u"paiements"_s).toArray(), kChampsPaiement);
    // The journal names the lines as the request does.
    if (ch.apres.contains(u"lignes_tva"_s)) {
        ch.avant.insert(u"lignes"_s, ch.avant.take(u"lignes_tva"_s));
        ch.apres.insert(u"lignes"_s, ch.apres.take(u"lignes_tva"_s));
    }
    return ch;
}

// A line's treatment after a correction: confirmed by the user ("Corriger et confirmer"), who
// decided it, or left to the engine to qualify again from the corrected facts.
Changement changerQualification(const QJsonObject& achat, const QJsonObject& corps, const QString& ligneId,
                                bool confirmee) {
    Changement ch{{}, {}, achat};
    // The lines are changed in this copy, and put back into the piece at the end.
    QJsonArray lignes = achat.value(u"lignes_tva"_s).toArray();
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        QJsonObject l = lignes[i].toObject();
        // Only the named line is touched. With an unknown id no line changes, but the piece's own
        // fields further down still can.
        if (l.value(u"id"_s).toString() != ligneId) {
            continue;
        }
        for (const QString& champ : kChampsQualification) {
            if (corps.contains(champ) && !memeValeurCorrigee(champ, l.value(champ), corps.value(champ))) {
                ch.avant.insert(champ, l.value(champ));
                ch.apres.insert(champ, corps.value(champ));
                l.insert(champ, corps.value(champ));
            }
        }
        const QString origine = confirmee ? u"CONFIRMEE_UTILISATEUR"_s : u"AUTOMATIQUE"_s;
        // Confirming is a change in itself when the line was not yet confirmed by the user, which
        // lets a request without any field through. Confirming again with the same values changes
        // nothing and is refused by corrigerPiece.
        if (confirmee && l.value(u"origine_decision"_s).toString() != origine) {
            ch.avant.insert(u"origine_decision"_s, l.value(u"origine_decision"_s));
            ch.apres.insert(u"origine_decision"_s, origine);
        }
        // At this point apres holds only this line's changes, because the piece's own fields are
        // handled after the loop. In the other order, a change to the piece alone would also mark
        // the line as requalified.
        if (!ch.apres.isEmpty()) {
            l.insert(u"origine_decision"_s, origine);
            l.insert(u"statut_qualification"_s, u"QUALIFIEE"_s);
            lignes[i] = l;
        }
    }
    for (const QString& champ : kChampsPieceQualification) {
        if (corps.contains(champ) && !memeValeurCorrigee(champ, achat.value(champ), corps.value(champ))) {
            ch.avant.insert(champ, achat.value(champ));
            ch.apres.insert(champ, corps.value(champ));
            ch.achat.insert(champ, corps.value(champ));
        }
    }
    ch.achat.insert(u"lignes_tva"_s, lignes);
    return ch;
}

// The delta a qualification change makes in a return that held `part` of the piece.
EcartPeriode ecartQualification(const QJsonObject& periode, const QJsonObject& achat, const Changement& ch,
                                const PartPeriode& part) {
    // Reverse-charged VAT is not on the invoice: it is the base at the normal rate.
    const PartPeriode autoliquidee{part.ht, part.tva > 0 ? part.tva : part.ht / 5};
    // avant holds the mechanism only if it changed; otherwise the piece's own is used, and apres
    // then falls back on avant. Both are thus filled even when the correction is about another
    // field.
    const QString avant = ch.avant.value(u"mecanisme_tva"_s).toString(achat.value(u"mecanisme"_s).toString());
    const QString apres = ch.apres.value(u"mecanisme_tva"_s).toString(avant);
    if (ch.apres.contains(u"mecanisme_tva"_s) && !estAutoliquide(avant) && estAutoliquide(apres)) {
        // The operation becomes reverse-charged: its base and VAT were declared nowhere, so the
        // declared side is 0. For a share of 1000.00 without VAT on the invoice, the VAT is 100000
        // / 5 = 20000, so 200.00, passed as both due and deductible.
        const QJsonArray lignes{
            ligneDeltaCa3(u"A3"_s, libelleCaseCa3(u"A3"_s), 0, autoliquidee.ht, 0, 0, u"BASE"_s),
            ligneDeltaCa3(u"08"_s, libelleCaseCa3(u"08"_s), 0, autoliquidee.ht, 0, autoliquidee.tva,
                          u"BRUTE"_s)};
        return ecartPourPeriode(periode, achat, lignes, autoliquidee.tva, autoliquidee.tva, autoliquidee.ht,
                                u"AUTOLIQUIDATION_OMISE"_s);
    }
    // The mechanism was already a reverse charge, or became one from another, and the line loses
    // its exemption. Only the VAT due is counted as missing, hence 0 for the deductible VAT and
    // for the base.
    if (ch.apres.contains(u"exonere"_s) && ch.avant.value(u"exonere"_s).toBool() &&
        !ch.apres.value(u"exonere"_s).toBool() && estAutoliquide(apres)) {
        const QJsonArray lignes{ligneDeltaCa3(u"08"_s, libelleCaseCa3(u"08"_s), 0, autoliquidee.ht, 0,
                                              autoliquidee.tva, u"BRUTE"_s)};
        return ecartPourPeriode(periode, achat, lignes, autoliquidee.tva, 0, 0,
                                u"COLLECTEE_OMISE_RECETTES"_s);
    }
    // Other changes of treatment are not put into figures: the delta is zero, without lines, and
    // the way to regularise is left to be determined.
    return ecartPourPeriode(periode, achat, QJsonArray(), 0, 0, 0, u"REGULARISATION_A_DETERMINER"_s);
}

// The delta a transcription change makes in a return, from its share before and after.
EcartPeriode ecartTranscription(const QJsonObject& periode, const QJsonObject& achat,
                                const PartPeriode& avant, const PartPeriode& apres) {
    // After minus before. A share of VAT going from 100.00 to 150.00 gives +50.00, a deduction
    // left out; from 150.00 to 100.00, a deduction of 50.00 too many.
    const qint64 deductible = apres.tva - avant.tva;
    const QJsonArray lignes{ligneDeltaCa3(u"20"_s, u"Autres biens et services"_s, avant.ht, apres.ht,
                                          avant.tva, apres.tva, u"DEDUCTIBLE"_s)};
    // The sign of the VAT decides first. The base is looked at only when the VAT is unchanged, to
    // tell a change of base alone from a return that is not affected.
    const QString type = deductible > 0         ? u"DEDUCTIBLE_OMISE"_s
                         : deductible < 0       ? u"DEDUITE_A_TORT"_s
                         : avant.ht != apres.ht ? u"REGULARISATION_A_DETERMINER"_s
                                                : u"AUCUN_ECART"_s;
    return ecartPourPeriode(periode, achat, lignes, 0, deductible, 0, type);
}

}  // namespace

// Reads a stored correction: the attached period comes first, then the frozen periods, each id
// once. The two can differ, since a piece settled by payments may count in periods other than its
// attached one.
QStringList periodesConcerneesParCorrection(const QJsonObject& correction) {
    QStringList ids;
    if (!correction.value(u"periode_id"_s).toString().isEmpty()) {
        ids.append(correction.value(u"periode_id"_s).toString());
    }
    for (const QJsonValue& c : correction.value(u"contributions_figees"_s).toArray()) {
        const QString id = c.toObject().value(u"periode_id"_s).toString();
        if (!id.isEmpty() && !ids.contains(id)) {
            ids.append(id);
        }
    }
    return ids;
}

// All refusals come before the first write, so a refused correction leaves the store unchanged.
// achat stays as it was before the correction throughout; the changed piece is built apart.
local_http::HttpAnswer corrigerPiece(DemoBackend& backend, const DemoCall& call, QJsonObject achat) {
    if (achat.value(u"statut_saisie"_s) != u"VALIDEE"_s) {
        return refus(409, u"EDITEUR_CORRECTION_PIECE_NON_VALIDEE"_s, u"Pièce en brouillon."_s);
    }
    // The control keys are taken out of this copy one after the other, so that what remains is the
    // fields to correct. A new control key must be taken out as well, or the test for an empty
    // request would count it as a field.
    QJsonObject corps = call.body();
    const QString motif = corps.take(u"motif"_s).toString().trimmed();
    if (motif.isEmpty()) {
        return refus(422, u"EDITEUR_CORRECTION_MOTIF_REQUIS"_s, u"Motif requis."_s);
    }
    const QString famille = corps.take(u"famille"_s).toString();
    if (famille != u"QUALIFICATION" && famille != u"TRANSCRIPTION") {
        return refus(422, u"EDITEUR_CORRECTION_DEMANDE_INVALIDE"_s, u"Famille inconnue."_s);
    }
    const QJsonValue baseJuridique = corps.take(u"base_juridique"_s);
    QString ligneId = corps.take(u"ligne_id"_s).toString();
    // take() stands first so that the key leaves the body for both families. With the operands
    // swapped, a TRANSCRIPTION request would keep it and pass for one that has a field.
    const bool confirmee = corps.take(u"confirmee_par_utilisateur"_s).toBool() && famille == u"QUALIFICATION";
    // A confirmation without any field is a valid request: the user approves the treatment as it
    // stands.
    if (corps.isEmpty() && !confirmee) {
        return refus(422, u"EDITEUR_CORRECTION_AUCUN_CHAMP"_s, u"Aucun champ."_s);
    }
    const QJsonArray lignesPiece = achat.value(u"lignes_tva"_s).toArray();
    if (famille == u"QUALIFICATION" && ligneId.isEmpty()) {
        // The line may be left out when the piece has exactly one. With none or several there is
        // no way to choose.
        if (lignesPiece.size() != 1) {
            return refus(422, u"EDITEUR_CORRECTION_LIGNE_REQUISE"_s, u"Ligne requise."_s);
        }
        ligneId = lignesPiece.first().toObject().value(u"id"_s).toString();
    }
    const Changement ch = famille == u"TRANSCRIPTION"
                              ? changerTranscription(achat, corps)
                              : changerQualification(achat, corps, ligneId, confirmee);
    // Reached when the values sent equal the current ones, or when no key belongs to the chosen
    // family's fields.
    if (ch.apres.isEmpty()) {
        return refus(422, u"EDITEUR_CORRECTION_SANS_EFFET"_s, u"La correction ne change rien."_s);
    }

    // The filed returns the piece fed, before or after the change, in the order of time.
    const std::map<QString, PartPeriode> partsAvant = partsParPeriode(backend, achat);
    // Recomputed once, and used both to measure the new shares and as the row finally stored, so
    // the recorded delta matches the piece that is kept.
    const QJsonObject corrigee = recalculerPiece(ch.achat);
    const std::map<QString, PartPeriode> partsApres = partsParPeriode(backend, corrigee);
    // Keyed by id, so a period present before and after the change is handled once.
    std::map<QString, QJsonObject> figees;
    for (const auto* parts : {&partsAvant, &partsApres}) {
        for (const auto& [id, part] : *parts) {
            const std::optional<QJsonObject> p = backend.store().find(kPeriodes, id);
            // Periods that are not frozen get no delta, as their return can still take the
            // correction into account.
            if (p && p->value(u"est_figee"_s).toBool()) {
                figees[id] = *p;
            }
        }
    }
    QJsonArray contributions;
    QJsonArray parPeriode;
    for (const auto& [id, periode] : figees) {
        // A period found on one side only has a zero share on the other. Moving a payment with
        // 100.00 of VAT from one filed period to another gives -100.00 in the first and +100.00 in
        // the second.
        const PartPeriode avant = partsAvant.count(id) ? partsAvant.at(id) : PartPeriode{};
        const PartPeriode apres = partsApres.count(id) ? partsApres.at(id) : PartPeriode{};
        // A transcription compares the two shares. A qualification is measured on the share held
        // before, together with the fields changed.
        const EcartPeriode e = famille == u"TRANSCRIPTION" ? ecartTranscription(periode, achat, avant, apres)
                                                           : ecartQualification(periode, achat, ch, avant);
        contributions.append(QJsonObject{{u"periode_id"_s, id},
                                         {u"libelle"_s, periode.value(u"libelle"_s)},
                                         {u"statut"_s, periode.value(u"statut"_s)},
                                         {u"part_ht"_s, depuisCentimes(avant.ht)},
                                         {u"part_tva"_s, depuisCentimes(avant.tva)},
                                         {u"delta"_s, e.delta},
                                         {u"type_erreur"_s, e.classification.value(u"type_erreur"_s)},
                                         {u"classification_statut"_s, e.classification.value(u"statut"_s)}});
        parPeriode.append(e.classification);
    }
    // Decides everything that follows from a filed return: the recorded type and status, the
    // waiting state, the critical warning and the classification in the answer.
    const bool requise = !figees.empty();
    const std::optional<QJsonObject> rattachement =
        backend.store().find(kPeriodes, achat.value(u"periode_rattachement_id"_s).toString());
    // The uncorrected piece is version 1. The highest version_apres is carried on, so the first
    // correction goes from 1 to 2 and the next from 2 to 3, in whatever order the rows come.
    int version = 1;
    for (const QJsonObject& c : backend.store().where(kCorrections, u"achat_id"_s, achat.value(u"id"_s))) {
        version = std::max(version, c.value(u"version_apres"_s).toInt());
    }
    QJsonObject classification;
    // With one return, its classification becomes that of the correction. par_periode is filled
    // here too, so a client can read the same list whatever the number of returns.
    if (parPeriode.size() == 1) {
        classification = parPeriode.first().toObject();
        classification.insert(u"par_periode"_s, parPeriode);
    } else if (parPeriode.size() > 1) {
        // With several returns there is no common type, delta or way to regularise: this heading
        // has none, and the details of each return are in par_periode.
        classification = QJsonObject{
            {u"type_erreur"_s, u"COMBINAISON"_s},
            {u"statut"_s, u"REGULARISATION_A_DETERMINER"_s},
            {u"libelle"_s, u"Plusieurs déclarations déposées"_s},
            {u"message"_s,
             QString(u"La pièce a contribué à "_s + QString::number(parPeriode.size()) +
                     u" déclarations déposées : chacune a son écart, à régulariser séparément."_s)},
            {u"snapshot_autonome"_s, true},
            {u"decision_automatique"_s, false},
            {u"voies"_s, QJsonArray()},
            {u"composantes"_s, QJsonArray()},
            {u"par_periode"_s, parPeriode}};
    }
    // delta is set only when exactly one return is concerned; with several, each one is in
    // contributions_figees. EN_ATTENTE is the value historiqueCorrectionsDe counts as still to be
    // treated.
    QJsonObject correction{
        {u"achat_id"_s, achat.value(u"id"_s)},
        {u"ligne_id"_s, famille == u"QUALIFICATION" ? QJsonValue(ligneId) : QJsonValue()},
        {u"famille"_s, famille},
        {u"type_erreur"_s, requise ? classification.value(u"type_erreur"_s) : QJsonValue(u"AUCUN_ECART"_s)},
        {u"classification_statut"_s, requise ? classification.value(u"statut"_s) : QJsonValue()},
        {u"version_avant"_s, version},
        {u"version_apres"_s, version + 1},
        {u"avant"_s, ch.avant},
        {u"apres"_s, ch.apres},
        {u"motif"_s, motif},
        {u"base_juridique"_s, baseJuridique.isString() ? baseJuridique : QJsonValue()},
        {u"auteur_user_id"_s, call.who.userId},
        {u"corrige_le"_s, area::isoTime(backend.now())},
        {u"periode_id"_s, rattachement ? rattachement->value(u"id"_s) : QJsonValue()},
        {u"periode_libelle"_s, rattachement ? rattachement->value(u"libelle"_s) : QJsonValue()},
        {u"statut_periode"_s, rattachement ? rattachement->value(u"statut"_s) : QJsonValue()},
        {u"contributions_figees"_s, contributions},
        {u"delta"_s, parPeriode.size() == 1 ? classification.value(u"delta"_s) : QJsonValue()},
        {u"regularisation_requise"_s, requise},
        {u"regularisation_id"_s, QJsonValue()},
        {u"statut_traitement"_s, requise ? u"EN_ATTENTE"_s : u"SANS_OBJET"_s}};
    // The row is taken back from the store, and it is this one that the answer carries.
    correction = backend.store().insert(kCorrections, correction);
    // The piece keeps its date and attached period; only its facts or treatment change.
    backend.store().replace(kAchats, corrigee);

    QJsonArray avertissements;
    if (requise) {
        avertissements.append(QJsonObject{{u"code"_s, u"EDITEUR_CORRECTION_PERIODE_DEPOSEE"_s},
                                          {u"message"_s,
                                           u"La déclaration déposée n’est pas modifiée : l’écart "
                                           "se traite sur une déclaration ultérieure."_s},
                                          {u"severite"_s, u"CRITIQUE"_s}});
    } else if (rattachement && rattachement->value(u"statut"_s) == u"PREPAREE"_s) {
        // Given only when no filed return is concerned: the prepared return can be reopened, so a
        // warning is enough.
        avertissements.append(QJsonObject{
            {u"code"_s, u"EDITEUR_CORRECTION_APRES_PREPARATION"_s},
            {u"message"_s,
             QString(u"La CA3 de "_s + rattachement->value(u"libelle"_s).toString() +
                     u" était préparée : rouvrez-la pour qu’elle tienne compte de la correction."_s)},
            {u"severite"_s, u"AVERTISSEMENT"_s}});
    }
    QJsonObject resultat{
        {u"correction"_s, correction},
        {u"message"_s, requise ? u"Correction enregistrée : une déclaration déposée est concernée."_s
                               : u"Correction enregistrée dans l’historique de la pièce."_s},
        {u"avertissements"_s, avertissements}};
    if (requise) {
        // Left out otherwise, because classification is then an empty object.
        resultat.insert(u"classification"_s, classification);
    }
    return reply::json(resultat, 201);
}

// The versions are not stored but rebuilt from the corrections, numbered in the order the store
// returns them; the numbering and the active version therefore rely on the oldest coming first.
QJsonObject historiqueCorrectionsDe(DemoBackend& backend, const QJsonObject& achat) {
    QJsonArray corrections;
    int transcriptions = 0;
    int attente = 0;
    std::map<QString, QJsonArray> versions;
    for (const QJsonObject& c : backend.store().where(kCorrections, u"achat_id"_s, achat.value(u"id"_s))) {
        corrections.append(c);
        transcriptions += c.value(u"famille"_s) == u"TRANSCRIPTION"_s ? 1 : 0;
        attente += c.value(u"statut_traitement"_s) == u"EN_ATTENTE"_s ? 1 : 0;
        const QString ligne = c.value(u"ligne_id"_s).toString();
        // Only corrections of a line's treatment make versions of that line; transcriptions are
        // merely counted, for the piece as a whole.
        if (c.value(u"famille"_s) == u"QUALIFICATION"_s && !ligne.isEmpty()) {
            QJsonArray& v = versions[ligne];
            // No correction describes the initial state, so version 1 is taken from what the first
            // correction replaced. Each state holds the fields that correction changed, not the
            // whole line.
            if (v.isEmpty()) {
                v.append(QJsonObject{
                    {u"numero_version"_s, 1}, {u"etat"_s, c.value(u"avant"_s)}, {u"active"_s, false}});
            }
            // size() is read before the append: with version 1 alone in the list, the new entry
            // gets number 2.
            v.append(QJsonObject{{u"numero_version"_s, v.size() + 1},
                                 {u"etat"_s, c.value(u"apres"_s)},
                                 {u"active"_s, true},
                                 {u"correction_id"_s, c.value(u"id"_s)},
                                 {u"corrigee_le"_s, c.value(u"corrige_le"_s)},
                                 {u"auteur_user_id"_s, c.value(u"auteur_user_id"_s)},
                                 {u"motif"_s, c.value(u"motif"_s)},
                                 {u"base_juridique"_s, c.value(u"base_juridique"_s)},
                                 {u"regularisation_requise"_s, c.value(u"regularisation_requise"_s)},
                                 {u"statut_traitement"_s, c.value(u"statut_traitement"_s)}});
        }
    }
    QJsonArray lignes;
    for (auto& [ligne, v] : versions) {
        // Stops before the last entry, which stays active. Each earlier one is closed with the
        // date of the version after it: two corrections give three versions, and only the third is
        // active.
        for (qsizetype i = 0; i + 1 < v.size(); ++i) {
            QJsonObject ancienne = v[i].toObject();
            ancienne.insert(u"active"_s, false);
            ancienne.insert(u"remplacee_le"_s, v[i + 1].toObject().value(u"corrigee_le"_s));
            v[i] = ancienne;
        }
        lignes.append(QJsonObject{{u"ligne_id"_s, ligne},
                                  {u"achat_id"_s, achat.value(u"id"_s)},
                                  {u"qualification_version"_s, v.size()},
                                  {u"versions"_s, v}});
    }
    // transcription_version starts at 1 for a piece never corrected and grows by one with each
    // TRANSCRIPTION, independently of the line versions.
    return QJsonObject{{u"achat_id"_s, achat.value(u"id"_s)},
                       {u"transcription_version"_s, 1 + transcriptions},
                       {u"corrections"_s, corrections},
                       {u"lignes"_s, lignes},
                       {u"nb_en_attente"_s, attente}};
}

}  // namespace tavik::demo::editeur
