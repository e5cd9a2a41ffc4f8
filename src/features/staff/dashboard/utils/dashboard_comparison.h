#pragma once

// The year-earlier range the dashboard compares a period with, and the wording of a figure's
// variation against it.

#include "core/utils/business_day.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik::dashboard {

enum class ModeComparaison { pourcentage, valeur };
enum class UniteIndicateur { entier, montant };
enum class SensVariation { hausse, baisse, egalite, indisponible };
enum class FormePaiement { camembert, detail, evolution };

// "SensVariation.hausse", "ModeComparaison.valeur"...
QString toString(ModeComparaison value);
QString toString(UniteIndicateur value);
QString toString(SensVariation value);
QString toString(FormePaiement value);

struct LibelleVariation {
    QString texte;                     // never empty
    std::optional<QString> reference;  // "par rapport à 2024"
    SensVariation sens = SensVariation::indisponible;

    QString texteComplet() const;
    QString toString() const;
    bool operator==(const LibelleVariation&) const = default;
};

// The same calendar day a year earlier; 29 February gives 28 February in a common year.
QDate moinsUnAn(const QDate& day);
// The range a year earlier to compare with: the end brought back to today's business day, nothing
// for a range wholly in the future or one whose year-earlier range would overlap it.
std::optional<PlageJours> plageN1(const PlageJours& range, const QDateTime& now);
// The value rounded to `decimals` through its fixed-point text, halves away from zero; never -0.
double arrondiDashboard(int decimals, double value);
// "↑ 25,0%", "↓ -3,20 €", "= 0", or "—" when there is nothing to compare with.
LibelleVariation libelleVariation(int annee, ModeComparaison mode, std::optional<double> previous,
                                  UniteIndicateur unite, double current);

}  // namespace tavik::dashboard
