#pragma once

// The texts of the VAT cards: labels and descriptions of the regimes, due moments and deposit
// rates, and the rate chosen among the allowed ones.

#include "core/models/enums/regime_tva.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavik::settings {

struct VatChoiceText {
    QString label;
    QString description;
};

// The regimes in the order the options are shown.
const QList<RegimeTva>& regimesTvaShown();
VatChoiceText regimeTvaText(RegimeTva regime);
// The sentence the confirmation adds for the chosen regime (it starts with a space).
QString regimeTvaConfirmationSentence(RegimeTva regime);

VatChoiceText exigibiliteTvaText(ExigibiliteTva exigibilite);

// "5.5" reads "5,5 %".
QString libelleTaux(const QString& rateText);
// The description of four known rates ("20", "10", "5.5", "2.1"), none for another.
std::optional<QString> descriptionTaux(const QString& rateText);
// The first allowed rate that reads as a number within 0.0001 of `current`; none when none does.
std::optional<QString> tauxSelectionne(const QStringList& allowed, double current);
// The stored rate when the server allows none: whole without decimals, else one decimal ("2,1 %").
QString libelleTauxEnregistre(double rate);

}  // namespace tavik::settings
