#include "features/admin/editeur/widgets/editeur_barre_filtres.h"

#include "features/admin/editeur/widgets/editeur_boutons.h"
#include "features/admin/widgets/admin_labeled_field.h"
#include "shared/widgets/kit_drop_down.h"
#include "theme/app_breakpoints.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

constexpr int kEcartFiltres = 12;
// What a row needs: the search field, then each drop-down wide enough for a month and its year
// ("Septembre 2026"); a longer choice shows cut with "…" and whole in the list.
constexpr int kLargeurRechercheLigne = 220;
constexpr int kLargeurListeLigne = 150;

void fill(KitDropDown* combo, const QList<EditeurChoixFiltre>& choix, const QVariant& valeur) {
    const QSignalBlocker bloque(combo);
    combo->clear();
    int courant = 0;
    for (int i = 0; i < choix.size(); ++i) {
        combo->addItem(choix[i].libelle, choix[i].valeur);
        if (valeur.isValid() && choix[i].valeur == valeur) {
            courant = i;
        }
    }
    combo->setCurrentIndex(courant);
}

}  // namespace

EditeurBarreFiltres::EditeurBarreFiltres(QWidget* recherche, QList<EditeurListeFiltre> listes,
                                         QWidget* parent)
    : AdminPanelCard(parent, 16), listes_(std::move(listes)) {
    setObjectName(u"editeurBarreFiltres"_s);
    column()->setSpacing(kEcartFiltres);
    auto* controles = new QWidget(this);
    ligne_ = new QBoxLayout(QBoxLayout::TopToBottom, controles);
    ligne_->setContentsMargins(0, 0, 0, 0);
    ligne_->setSpacing(kEcartFiltres);
    recherche->setParent(controles);
    ligne_->addWidget(recherche, 3, Qt::AlignBottom);
    champs_.append(recherche);
    for (int i = 0; i < listes_.size(); ++i) {
        auto* combo = new KitDropDown;
        combo->setObjectName(listes_[i].nom);
        // A long entry ("Prestation de l’article 259 A autoliquidée") never widens the bar.
        combo->setSizeAdjustPolicy(KitDropDown::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(8);
        fill(combo, listes_[i].choix, QVariant());
        connect(combo, &KitDropDown::activated, this, [this, i, combo](int index) {
            if (listes_[i].onChoix) {
                listes_[i].onChoix(combo->itemData(index));
            }
        });
        auto* champ = new admin::AdminLabeledField(listes_[i].libelle, combo, std::nullopt, controles);
        ligne_->addWidget(champ, 2);
        combos_.append(combo);
        champs_.append(champ);
    }
    column()->addWidget(controles);
    placer();
    // The row's minimum width would keep the bar from ever being narrowed: follow the window.
    new WindowWidthWatcher(
        this, [](int largeur) { return isDesktop(largeur) ? 1 : 0; }, [this](int) { placer(); });
}

void EditeurBarreFiltres::setChoix(int index, const QList<EditeurChoixFiltre>& choix,
                                   const QVariant& valeur) {
    if (KitDropDown* combo = liste(index)) {
        listes_[index].choix = choix;
        fill(combo, choix, valeur);
    }
}

void EditeurBarreFiltres::selectionner(int index, const QVariant& valeur) {
    if (KitDropDown* combo = liste(index)) {
        const QSignalBlocker bloque(combo);
        const int trouve = valeur.isValid() ? combo->findData(valeur) : -1;
        combo->setCurrentIndex(std::max(0, trouve));
    }
}

void EditeurBarreFiltres::setEffacer(std::function<void()> onEffacer) {
    onEffacer_ = std::move(onEffacer);
    if (!effacer_) {
        effacer_ = boutonEditeur(this, u"Effacer les filtres"_s, ButtonKind::text, KitIcon::searchOff,
                                 u"editeurEffacerFiltres"_s, [this] {
                                     if (onEffacer_) {
                                         onEffacer_();
                                     }
                                 });
        column()->addWidget(effacer_, 0, Qt::AlignRight);
    }
    effacer_->setVisible(static_cast<bool>(onEffacer_));
}

void EditeurBarreFiltres::placer() {
    // One row on a desktop-width window, when the bar itself has the room for it: stacked
    // otherwise.
    const int besoin =
        kLargeurRechercheLigne + static_cast<int>(combos_.size()) * (kLargeurListeLigne + kEcartFiltres);
    const bool enLigne = isDesktop(this) && width() >= besoin;
    if (enLigne == enLigne_ && ligne_->count() > 0 && placee_) {
        return;
    }
    enLigne_ = enLigne;
    placee_ = true;
    ligne_->setDirection(enLigne ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Side by side the fields share the width by weight; stacked, each takes the full width.
    for (int i = 0; i < champs_.size(); ++i) {
        ligne_->setStretch(i, enLigne ? (i == 0 ? 3 : listes_[i - 1].poids) : 0);
        ligne_->setAlignment(champs_[i], enLigne ? Qt::AlignBottom : Qt::Alignment());
        // In a row the weights alone share the width.
        QSizePolicy politique = champs_[i]->sizePolicy();
        politique.setHorizontalPolicy(enLigne ? QSizePolicy::Ignored : QSizePolicy::Preferred);
        champs_[i]->setSizePolicy(politique);
    }
}

void EditeurBarreFiltres::resizeEvent(QResizeEvent* event) {
    AdminPanelCard::resizeEvent(event);
    placer();
}

}  // namespace tavik::editeur
