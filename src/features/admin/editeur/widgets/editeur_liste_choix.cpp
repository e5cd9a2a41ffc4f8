#include "features/admin/editeur/widgets/editeur_liste_choix.h"

#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "shared/widgets/tap_area.h"
#include "theme/app_metrics.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tavik::editeur {

EditeurListeChoix::EditeurListeChoix(const QString& titre, const QList<std::pair<QString, QVariant>>& entrees,
                                     const std::optional<QString>& aide, QWidget* parent)
    : QWidget(parent) {
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(space::s6);
    colonne->addWidget(texteEditeur(titre, EditeurStyleTexte::grasCorps, this));
    groupe_ = new QButtonGroup(this);
    for (const auto& [libelle, valeur] : entrees) {
        const int position = static_cast<int>(valeurs_.size());
        valeurs_.append(valeur);
        auto* ligne = new TapArea(
            [this, position] {
                if (QAbstractButton* b = groupe_->button(position)) {
                    b->click();
                }
            },
            this);
        auto* disposition = new QHBoxLayout(ligne);
        disposition->setContentsMargins(0, 0, 0, 0);
        disposition->setSpacing(space::s8);
        auto* choix = new QRadioButton(ligne);
        choix->setAccessibleName(libelle);
        groupe_->addButton(choix, position);
        disposition->addWidget(choix, 0, Qt::AlignTop);
        disposition->addWidget(texteEditeur(libelle, EditeurStyleTexte::corps, ligne), 1);
        colonne->addWidget(ligne);
    }
    connect(groupe_, &QButtonGroup::idClicked, this, [this](int id) { Q_EMIT choisie(valeurs_.value(id)); });
    if (aide) {
        aide_ = texteEditeur(*aide, EditeurStyleTexte::petit, this, true);
        colonne->addWidget(aide_);
    }
    erreur_ = texteEditeur(QString(), EditeurStyleTexte::petit, this, false, EditeurTon::erreur);
    erreur_->hide();
    colonne->addWidget(erreur_);
}

void EditeurListeChoix::setValeur(const QVariant& valeur) {
    groupe_->setExclusive(false);
    for (QAbstractButton* b : groupe_->buttons()) {
        b->setChecked(false);
    }
    groupe_->setExclusive(true);
    const int position = static_cast<int>(valeurs_.indexOf(valeur));
    if (QAbstractButton* b = groupe_->button(position)) {
        b->setChecked(true);
    }
}

QVariant EditeurListeChoix::valeur() const {
    return valeurs_.value(groupe_->checkedId());
}

void EditeurListeChoix::setErreur(const std::optional<QString>& erreur) {
    erreur_->setText(erreur.value_or(QString()));
    erreur_->setVisible(erreur.has_value());
    if (aide_) {
        aide_->setVisible(!erreur.has_value());
    }
}

}  // namespace tavik::editeur
