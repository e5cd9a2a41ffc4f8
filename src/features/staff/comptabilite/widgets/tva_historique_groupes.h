#pragma once

// The VAT history as the vault explorer shows it: the closed periods (months, or quarters for a
// quarterly filer) and those the VAT documents name, grouped by year, newest first, each with
// its filing badge, its figures as far as the page knows them, the documents still expected and,
// for the establishment's manager, the documents filed. Documents without a period go to a view
// of their upload year ("2025-SANS-PERIODE"), for the manager only. Pure but for the moment
// `maintenant` that the caller reads from its clock.

#include "features/staff/comptabilite/models/ca3_declaration.h"
#include "features/staff/comptabilite/models/legacy_document.h"
#include "shared/widgets/coffre_vues.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace tavik::comptabilite {

struct Ca3Preview;

struct TvaPeriode {
    QString cle;      // "2025-03", "2025-T1"
    QString libelle;  // "Mars 2025", "T1 2025"
    QDate debut;
    QDate fin;  // the last calendar day
    bool close = false;
    bool operator==(const TvaPeriode&) const = default;
};

// Each figure already written for display.
struct TvaChiffresPeriode {
    QString tvaCollectee;
    QString tvaDeductible;
    QString tvaNette;
    std::optional<QString> credit;  // none when zero
    QList<CoffreChiffre> versChiffres() const;
    bool operator==(const TvaChiffresPeriode&) const = default;
};

struct TvaEtatChiffres {
    std::optional<TvaChiffresPeriode> chiffres;
    bool chargement = false;
    std::optional<QString> message;
    bool operator==(const TvaEtatChiffres&) const = default;
};

struct TvaHistoriqueCouleurs {
    QColor depose;
    QColor estimation;
    QColor manquant;
};

// The `nombre` periods before the current one, newest first.
QList<TvaPeriode> tvaPeriodesCloses(int nombre, bool trimestriel, const QDateTime& maintenant);
// The period of the document's start (else its end); none without either.
std::optional<TvaPeriode> tvaPeriodeDuDocument(const LegacyDocument& document, bool trimestriel,
                                               const QDateTime& maintenant);
// "Récapitulatif de TVA" and "Accusé de réception", done or missing.
QList<CoffreChecklistLigne> tvaChecklist(const QList<LegacyDocument>& documents);
CoffreDocumentVue tvaDocumentVue(const LegacyDocument& document);

QList<CoffreAnneeVue> buildAnneesHistoriqueTva(const TvaHistoriqueCouleurs& couleurs,
                                               const QMap<QString, Ca3DeclarationListItem>& declarations,
                                               const QList<LegacyDocument>& documents, bool responsable,
                                               const QMap<QString, TvaEtatChiffres>& etats,
                                               const QList<TvaPeriode>& periodesCloses, bool trimestriel,
                                               const QDateTime& maintenant);

TvaChiffresPeriode chiffresDepuisPreview(const Ca3Preview& preview);
TvaChiffresPeriode chiffresDepuisSnapshot(JsonView snapshot);

}  // namespace tavik::comptabilite
