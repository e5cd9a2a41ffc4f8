#pragma once

// The small pieces the entry form's blocks share: a section's title in small capitals, a help
// text that wraps, and a switch with its title and a subtitle that follows its state.

#include <QString>

class QLabel;
class QWidget;

namespace tavik {
class ToggleSwitch;
}

namespace tavik::achats {

QLabel* newSaisieTitreSection(QWidget* parent, const QString& titre);
QLabel* newSaisieAide(QWidget* parent, const QString& texte);
// The switch and the subtitle are returned through `interrupteur` and `sousTitre`.
QWidget* newSaisieInterrupteur(QWidget* parent, const QString& titre, ToggleSwitch** interrupteur,
                               QLabel** sousTitre);

}  // namespace tavik::achats
