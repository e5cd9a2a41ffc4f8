#include "features/admin/editeur/widgets/editeur_selecteur.h"

#include "shared/components/wrap_label.h"
#include "shared/widgets/kit_drop_down.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

// The caption, the help and the error as the bookkeeping forms' text fields draw them.
QLabel* texteSous(const QString& nom, const QColor& couleur, QWidget* parent) {
    auto* label = new WrapLabel(QString(), parent);
    label->setObjectName(nom);
    label->setWordWrap(true);
    textStyles(parent).bodySmall.withColor(couleur).applyTo(label);
    label->hide();
    return label;
}

}  // namespace

EditeurSelecteur::EditeurSelecteur(const QString& libelle, const std::optional<QString>& aide,
                                   QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"editeurSelecteur"_s);
    const AppColors& c = colors(this);
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(space::s4);
    auto* legende = new WrapLabel(libelle, this);
    legende->setWordWrap(true);
    textStyles(this).labelMedium.withColor(c.textSecondary).applyTo(legende);
    colonne->addWidget(legende);
    liste_ = new KitDropDown(this);
    liste_->setAccessibleName(libelle);
    liste_->setSizeAdjustPolicy(KitDropDown::AdjustToMinimumContentsLengthWithIcon);
    liste_->setMinimumContentsLength(8);
    connect(liste_, &KitDropDown::activated, this,
            [this](int index) { Q_EMIT choisie(liste_->itemData(index)); });
    colonne->addWidget(liste_);
    if (aide) {
        aide_ = texteSous(u"editeurChampAide"_s, c.textPlaceholder, this);
        aide_->setText(*aide);
        aide_->show();
        colonne->addWidget(aide_);
    }
    erreurLabel_ = texteSous(u"editeurChampErreur"_s, c.error, this);
    colonne->addWidget(erreurLabel_);
}

void EditeurSelecteur::setEntrees(const QList<std::pair<QString, QVariant>>& entrees,
                                  const QVariant& courante) {
    const QSignalBlocker bloque(liste_);
    liste_->clear();
    for (const auto& [texte, valeur] : entrees) {
        liste_->addItem(texte, valeur);
    }
    liste_->setCurrentIndex(std::max(0, liste_->findData(courante)));
}

void EditeurSelecteur::setError(const std::optional<QString>& erreur) {
    erreurLabel_->setText(erreur.value_or(QString()));
    erreurLabel_->setVisible(erreur.has_value());
    if (aide_) {
        aide_->setVisible(!erreur);
    }
}

}  // namespace tavik::editeur
