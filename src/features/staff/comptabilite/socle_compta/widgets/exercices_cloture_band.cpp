#include "features/staff/comptabilite/socle_compta/widgets/exercices_cloture_band.h"

#include "shared/components/kit_button.h"
#include "shared/components/kit_label.h"
#include "shared/components/kit_pill.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/layouts/flow_layout.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

int anneeDe(const ExerciceComptable& e) {
    return e.dateDebut.toLocalTime().date().year();
}

QColor couleurDuStatut(const AppColors& c, StatutExercice statut) {
    switch (statut) {
        case StatutExercice::ouvert:
            return c.success;
        case StatutExercice::enCloture:
            return c.warning;
        case StatutExercice::cloture:
        case StatutExercice::inconnu:
            break;
    }
    return c.textSecondary;
}

}  // namespace

ExercicesClotureBand::ExercicesClotureBand(std::function<void(const ExerciceComptable&)> onCloturer,
                                           QWidget* parent)
    : QWidget(parent), onCloturer_(std::move(onCloturer)) {
    setObjectName(u"exercicesCloture"_s);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    hide();
}

void ExercicesClotureBand::setExercices(const QList<ExerciceComptable>& exercices) {
    if (exercices == exercices_ && lignes_) {
        return;
    }
    exercices_ = exercices;
    rebuild();
}

void ExercicesClotureBand::setEnCours(std::optional<int> annee) {
    enCours_ = annee;
    for (const ExerciceComptable& e : std::as_const(exercices_)) {
        if (KitButton* bouton = boutonCloturer(anneeDe(e))) {
            bouton->setBusy(enCours_ == anneeDe(e));
        }
    }
}

KitButton* ExercicesClotureBand::boutonCloturer(int annee) const {
    return lignes_ ? lignes_->findChild<KitButton*>(u"cloturerExercice%1"_s.arg(annee)) : nullptr;
}

void ExercicesClotureBand::rebuild() {
    // Rebuilt from the list the page was given, never from a button's own press.
    if (lignes_) {
        lignes_->hide();
        lignes_->deleteLater();
        lignes_ = nullptr;
    }
    setVisible(!exercices_.isEmpty());
    if (exercices_.isEmpty()) {
        return;
    }
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    lignes_ = new QWidget(this);
    auto* lignes = new QVBoxLayout(lignes_);
    lignes->setContentsMargins(0, 0, 0, 0);
    lignes->setSpacing(space::s8);
    for (const ExerciceComptable& e : std::as_const(exercices_)) {
        const int annee = anneeDe(e);
        auto* ligne = new QWidget(lignes_);
        ligne->setObjectName(u"exerciceLigne%1"_s.arg(annee));
        auto* flow = new FlowLayout(ligne, space::s10, space::s6);
        flow->addWidget(
            kitLabel(u"Exercice %1"_s.arg(annee), t.bodyMedium.weight(600).withColor(c.textPrimary), ligne));
        flow->addWidget(new KitPill(libelle(e.statut), std::nullopt,
                                    KitPillLook{.color = couleurDuStatut(c, e.statut), .outlined = false},
                                    ligne));
        if (e.aNouveauxProvisoires) {
            flow->addWidget(
                kitLabel(u"À-nouveaux provisoires : l'exercice %1 n'est pas clôturé."_s.arg(annee - 1),
                         t.bodySmall.withColor(c.textSecondary), ligne, LabelWrap::wrap));
        }
        if (e.statut == StatutExercice::enCloture) {
            auto* bouton = new KitButton(u"Clôturer l'exercice %1"_s.arg(annee), ligne);
            bouton->setObjectName(u"cloturerExercice%1"_s.arg(annee));
            TavikButtonStyles::small().applyTo(bouton, ButtonKind::outlined);
            bouton->setBusy(enCours_ == annee);
            connect(bouton, &QPushButton::clicked, this, [this, e] { onCloturer_(e); });
            flow->addWidget(bouton);
        }
        lignes->addWidget(ligne);
    }
    column_->addWidget(lignes_);
}

}  // namespace tavik::comptabilite
