/*
 * Groups VAT periods, their declarations, figures and documents into the year views of the
 * history. Closed periods and the periods deduced from documents are merged under a common text
 * key, which also finds each period's declaration and figures. Each period then becomes a view
 * added to its year, where missing pieces and documents are counted, and the years come out newest
 * first. The figures from a live preview and from a stored snapshot go through the same
 * formatting, so both read alike.
 */
#include "features/staff/comptabilite/widgets/tva_historique_groupes.h"

#include "features/staff/comptabilite/models/ca3_preview.h"
#include "features/staff/comptabilite/utils/ca3_periode_options.h"
#include "features/staff/comptabilite/utils/legacy_document_format.h"
#include "features/staff/comptabilite/utils/montant_tva_format.h"

#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

// Follows the year in the key of a group of undated documents, as in "2024-SANS-PERIODE", so each
// year's group has its own key.
const QString kSansPeriode = u"-SANS-PERIODE"_s;

// The length comes from the calendar, so February 2024 ends on the 29th.
QDate finDeMois(int annee, int mois) {
    const QDate premier(annee, mois, 1);
    return QDate(annee, mois, premier.daysInMonth());
}

QString dateCourteFr(const QDate& jour) {
    return jour.toString(u"dd/MM/yyyy"_s);
}

TvaPeriode periodeMois(int annee, int mois) {
    return {.cle = ca3PeriodeValue(annee, mois),
            .libelle = ca3LibelleMois(annee, mois),
            .debut = QDate(annee, mois, 1),
            .fin = finDeMois(annee, mois),
            .close = true};
}

// `trimestre` runs from 1 to 4. For 3 the first month is (3 - 1) * 3 + 1 = 7 and the last 3 * 3 =
// 9, hence 1 July to 30 September.
TvaPeriode periodeTrimestre(int annee, int trimestre) {
    return {.cle = ca3TrimestreValue(annee, trimestre),
            .libelle = u"T%1 %2"_s.arg(trimestre).arg(annee),
            .debut = QDate(annee, (trimestre - 1) * 3 + 1, 1),
            .fin = finDeMois(annee, trimestre * 3),
            .close = true};
}

// Reads an amount stored either as a plain value or as an object holding it under
// "decimal_precis". A section that is not an object counts as zero, so an incomplete snapshot
// still gives figures.
QString montantDuSnapshot(JsonView section, std::string_view cle) {
    if (!section.isObject()) {
        return u"0.00"_s;
    }
    JsonView valeur = section[cle];
    if (valeur.isObject()) {
        valeur = valeur["decimal_precis"];
    }
    return ca3MontantBrut(valeur);
}

// Takes raw amounts and formats them for display. A zero credit becomes nullopt, which makes
// versChiffres() leave its line out.
TvaChiffresPeriode chiffres(const QString& collectee, const QString& deductible, const QString& nette,
                            const QString& credit) {
    return {.tvaCollectee = formatMontantTvaFr(collectee),
            .tvaDeductible = formatMontantTvaFr(deductible),
            .tvaNette = formatMontantTvaFr(nette),
            .credit = montantTvaEstNul(credit) ? std::nullopt : std::optional(formatMontantTvaFr(credit))};
}

// What a year gathers while its periods are visited; the summary and the badge are written from it
// at the end.
struct AnneeEnCours {
    QList<CoffrePeriodeVue> periodes;
    int manquants = 0;
    int documents = 0;
};

}  // namespace

QList<CoffreChiffre> TvaChiffresPeriode::versChiffres() const {
    QList<CoffreChiffre> out{
        {u"TVA collectée"_s, tvaCollectee}, {u"TVA déductible"_s, tvaDeductible}, {u"TVA nette"_s, tvaNette}};
    if (credit) {
        out.append({u"Crédit"_s, *credit});
    }
    return out;
}

// Returns the `nombre` periods before the current one, newest first; the current one is never
// included. A quarterly call in May 2024 starts with T1 2024, then T4 2023. A count of zero gives
// an empty list.
QList<TvaPeriode> tvaPeriodesCloses(int nombre, bool trimestriel, const QDateTime& maintenant) {
    const QDate aujourdHui = maintenant.toLocalTime().date();
    int annee = aujourdHui.year();
    QList<TvaPeriode> periodes;
    if (trimestriel) {
        int trimestre = (aujourdHui.month() - 1) / 3 + 1;
        for (int i = 0; i < nombre; ++i) {
            // Stepping back from the first quarter lands on the fourth of the year before.
            if (trimestre == 1) {
                trimestre = 4;
                --annee;
            } else {
                --trimestre;
            }
            periodes.append(periodeTrimestre(annee, trimestre));
        }
        return periodes;
    }
    // Counting from the first of the month keeps addMonths() from having to shorten a day such as
    // the 31st. From January 2024, the first step gives December 2023.
    const QDate premier(annee, aujourdHui.month(), 1);
    for (int i = 1; i <= nombre; ++i) {
        const QDate mois = premier.addMonths(-i);
        periodes.append(periodeMois(mois.year(), mois.month()));
    }
    return periodes;
}

// Files a document under the single period that holds its start, or its end when it has no start.
// A document covering several periods therefore appears only in the first. Without either bound
// there is no period, and the caller groups it by upload year.
std::optional<TvaPeriode> tvaPeriodeDuDocument(const LegacyDocument& document, bool trimestriel,
                                               const QDateTime& maintenant) {
    const std::optional<QDateTime>& borne =
        document.periodeDebut ? document.periodeDebut : document.periodeFin;
    if (!borne) {
        return std::nullopt;
    }
    // The local day decides the period: a bound of 31 December 23:00 UTC falls in January where
    // the clock is one hour ahead.
    const QDate reference = borne->toLocalTime().date();
    TvaPeriode periode = trimestriel ? periodeTrimestre(reference.year(), (reference.month() - 1) / 3 + 1)
                                     : periodeMois(reference.year(), reference.month());
    // Closed from the first moment of its last day.
    periode.close = periode.fin.startOfDay() < maintenant;
    return periode;
}

// The first line is met by either a recapitulative or a declaration, so a period lacks two pieces
// at most.
QList<CoffreChecklistLigne> tvaChecklist(const QList<LegacyDocument>& documents) {
    QSet<LegacyDocumentType> types;
    for (const LegacyDocument& d : documents) {
        types.insert(d.type);
    }
    return {{u"Récapitulatif de TVA"_s,
             types.contains(LegacyDocumentType::ca3Recapitulatif) ||
                 types.contains(LegacyDocumentType::ca3Declaration),
             u"Récapitulatif manquant"_s},
            {u"Accusé de réception"_s, types.contains(LegacyDocumentType::ca3AccuseReception),
             u"Accusé de réception manquant"_s}};
}

// The fingerprint is cut to its first 16 characters for display, so it cannot serve to compare
// files in full. An empty one gives no fingerprint line.
CoffreDocumentVue tvaDocumentVue(const LegacyDocument& document) {
    return {.id = document.id,
            .titre = document.titre,
            .detail = libelle(document.type) + u" · "_s + formatBytes(document.sizeBytes) +
                      u" · déposé le "_s + dateCourteFr(document.uploadedAt.toLocalTime().date()),
            .empreinte = document.sha256.isEmpty()
                             ? std::nullopt
                             : std::optional<QString>(u"SHA-256 "_s + document.sha256.left(16) + u"…"_s)};
}

// Only `periodesCloses` and the documents create periods: a declaration or figures whose key
// matches neither are not shown. The keys of both maps must therefore have the form
// ca3PeriodeValue() or ca3TrimestreValue() gives, according to `trimestriel`.
QList<CoffreAnneeVue> buildAnneesHistoriqueTva(const TvaHistoriqueCouleurs& couleurs,
                                               const QMap<QString, Ca3DeclarationListItem>& declarations,
                                               const QList<LegacyDocument>& documents, bool responsable,
                                               const QMap<QString, TvaEtatChiffres>& etats,
                                               const QList<TvaPeriode>& periodesCloses, bool trimestriel,
                                               const QDateTime& maintenant) {
    QHash<QString, TvaPeriode> periodes;
    for (const TvaPeriode& p : periodesCloses) {
        periodes.insert(p.cle, p);
    }
    QHash<QString, QList<LegacyDocument>> documentsParCle;
    QList<int> anneesSansPeriode;
    QHash<int, QList<LegacyDocument>> sansPeriode;
    for (const LegacyDocument& document : documents) {
        const std::optional<TvaPeriode> periode = tvaPeriodeDuDocument(document, trimestriel, maintenant);
        if (!periode) {
            const int annee = document.uploadedAt.toLocalTime().date().year();
            if (!sansPeriode.contains(annee)) {
                anneesSansPeriode.append(annee);
            }
            sansPeriode[annee].append(document);
            continue;
        }
        // A period already known from the closed list keeps its own entry, closed flag included;
        // the one deduced from the document serves only for new keys.
        if (!periodes.contains(periode->cle)) {
            periodes.insert(periode->cle, *periode);
        }
        documentsParCle[periode->cle].append(document);
    }

    QStringList cles = periodes.keys();
    // The keys are compared as text, in descending order. The periods of a year come out newest
    // first only as long as their keys sort like their dates.
    std::sort(cles.begin(), cles.end(), std::greater<QString>());
    QMap<int, AnneeEnCours> annees;
    for (const QString& cle : cles) {
        const TvaPeriode& periode = periodes[cle];
        const QList<LegacyDocument> siens = documentsParCle.value(cle);
        // A key without figures yields a default state, and the period is still listed.
        const TvaEtatChiffres etat = etats.value(cle);
        CoffrePeriodeVue vue{.cle = cle,
                             .titre = periode.libelle,
                             .sousTitre = dateCourteFr(periode.debut) + u" → "_s + dateCourteFr(periode.fin),
                             .chargementChiffres = etat.chargement,
                             .messageChiffres = etat.message};
        const auto declaration = declarations.constFind(cle);
        if (declaration != declarations.constEnd()) {
            vue.badges.append(
                {u"Déposé le "_s + dateCourteFr(declaration->finalizedAt.date()), couleurs.depose});
        } else {
            vue.badges.append({u"Estimation à ce jour"_s, couleurs.estimation});
        }
        if (etat.chiffres) {
            vue.chiffres = etat.chiffres->versChiffres();
        }
        AnneeEnCours& annee = annees[periode.debut.year()];
        // Only a closed period can lack pieces, and only a responsible user gets the checklist.
        // For anyone else the count stays at zero, so no year carries the badge. A closed period
        // without documents adds 2, one with just its recapitulative adds 1.
        if (periode.close && responsable) {
            vue.checklist = tvaChecklist(siens);
            annee.manquants +=
                static_cast<int>(std::count_if(vue.checklist.begin(), vue.checklist.end(),
                                               [](const CoffreChecklistLigne& l) { return !l.fait; }));
        }
        if (responsable) {
            for (const LegacyDocument& d : siens) {
                vue.documents.append(tvaDocumentVue(d));
            }
            vue.texteSansDocument = u"Aucun document déposé pour cette période."_s;
        } else {
            vue.texteSansDocument =
                u"Le dépôt et la consultation des pièces sont réservés au responsable de "
                u"l'établissement."_s;
        }
        annee.documents += static_cast<int>(siens.size());
        annee.periodes.append(vue);
    }
    // Undated groups are added after the dated periods, so they end their year's list, and they
    // create the year if no period did. They have no checklist and add nothing to the missing
    // count.
    if (responsable) {
        for (const int an : anneesSansPeriode) {
            CoffrePeriodeVue vue{.cle = QString::number(an) + kSansPeriode,
                                 .titre = u"Période non renseignée"_s,
                                 .sousTitre = u"Ces pièces ont été déposées sans borne de période."_s,
                                 .texteSansDocument = u"Aucun document déposé pour cette période."_s};
            for (const LegacyDocument& d : sansPeriode.value(an)) {
                vue.documents.append(tvaDocumentVue(d));
            }
            AnneeEnCours& annee = annees[an];
            annee.documents += static_cast<int>(vue.documents.size());
            annee.periodes.append(vue);
        }
    }

    QList<CoffreAnneeVue> out;
    // QMap sorts years upwards, so the walk goes backwards. The iterator steps before it is read
    // because constEnd() points past the last year; with no year the loop does not run.
    for (auto it = annees.constEnd(); it != annees.constBegin();) {
        --it;
        const int n = static_cast<int>(it->periodes.size());
        // "mois" is the same in the singular and the plural, so only the quarter needs two forms.
        const QString unite = trimestriel ? (n > 1 ? u"trimestres"_s : u"trimestre"_s) : u"mois"_s;
        CoffreAnneeVue vue{.annee = it.key(),
                           .periodes = it->periodes,
                           .resume = u"%1 %2 · %3 document(s)"_s.arg(n).arg(unite).arg(it->documents)};
        if (it->manquants > 0) {
            vue.badge = CoffreBadge{u"%1 document(s) manquant(s)"_s.arg(it->manquants), couleurs.manquant};
        }
        out.append(vue);
    }
    return out;
}

TvaChiffresPeriode chiffresDepuisPreview(const Ca3Preview& preview) {
    return chiffres(preview.cadreBTvaBrute.ligne16TotalTvaBrute.decimalPrecis,
                    preview.cadreBTvaDeductible.ligne23TotalTvaDeductible.decimalPrecis,
                    preview.resultat.case28TvaDue.decimalPrecis,
                    preview.resultat.case25CreditAReporter.decimalPrecis);
}

// The snapshot counterpart of chiffresDepuisPreview(): it reads the same four amounts, in the
// order chiffres() expects them. All four are strings, so swapping two would compile and show
// wrong figures.
TvaChiffresPeriode chiffresDepuisSnapshot(JsonView snapshot) {
    return chiffres(montantDuSnapshot(snapshot["cadre_b_tva_brute"], "ligne_16_total_tva_brute"),
                    montantDuSnapshot(snapshot["cadre_b_tva_deductible"], "ligne_23_total_tva_deductible"),
                    montantDuSnapshot(snapshot["resultat"], "case_28_tva_due"),
                    montantDuSnapshot(snapshot["resultat"], "case_25_credit_a_reporter"));
}

}  // namespace tavik::comptabilite
