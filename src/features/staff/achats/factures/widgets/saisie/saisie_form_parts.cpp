/*
 * Builds the small pieces that the form's blocks share, so that titles, help texts and switches
 * look alike. Each function returns a widget owned by the given parent, and the caller adds it to
 * its own layout.
 */
#include "features/staff/achats/factures/widgets/saisie/saisie_form_parts.h"

#include "shared/components/toggle_switch.h"
#include "shared/components/wrap_label.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavik::achats {

QLabel* newSaisieTitreSection(QWidget* parent, const QString& titre) {
    auto* label = new QLabel(titre.toUpper(), parent);
    AppTextStyle style = textStyles(parent).labelSmall.weight(700).withColor(colors(parent).textSecondary);
    style.letterSpacing = 0.8;
    style.applyTo(label);
    return label;
}

QLabel* newSaisieAide(QWidget* parent, const QString& texte) {
    auto* label = new WrapLabel(texte, parent);
    label->setWordWrap(true);
    textStyles(parent).bodySmall.withColor(colors(parent).textSecondary).applyTo(label);
    return label;
}

// Returns the row and hands back the switch and the subtitle through the two pointers, which are
// written without a test and must not be null. The subtitle starts empty for the caller to fill;
// the row owns both.
QWidget* newSaisieInterrupteur(QWidget* parent, const QString& titre, ToggleSwitch** interrupteur,
                               QLabel** sousTitre) {
    auto* rangee = new QWidget(parent);
    auto* h = new QHBoxLayout(rangee);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(space::s12);
    auto* textes = new QVBoxLayout;
    textes->setSpacing(space::s2);
    auto* label = new QLabel(titre, rangee);
    textStyles(parent).bodyMedium.weight(600).withColor(colors(parent).textPrimary).applyTo(label);
    textes->addWidget(label);
    *sousTitre = newSaisieAide(rangee, QString());
    textes->addWidget(*sousTitre);
    // The stretch gives the texts all the spare width and keeps the switch at the right edge.
    h->addLayout(textes, 1);
    *interrupteur = new ToggleSwitch(rangee);
    (*interrupteur)->setAccessibleName(titre);
    h->addWidget(*interrupteur, 0, Qt::AlignVCenter);
    return rangee;
}

}  // namespace tavik::achats
