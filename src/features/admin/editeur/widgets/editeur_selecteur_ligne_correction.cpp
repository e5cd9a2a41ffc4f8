#include "features/admin/editeur/widgets/editeur_selecteur_ligne_correction.h"

#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/tap_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

// One line to choose: a rounded row with a chevron.
class RangeeLigneCorrection : public TapArea {
  public:
    using TapArea::TapArea;

  protected:
    void paintEvent(QPaintEvent*) override {
        const AppColors& c = colors(this);
        paintEditeurFrame(this, c.surfaceRaised, c.border, 1, 12);
    }
};

}  // namespace

EditeurSelecteurLigneCorrection::EditeurSelecteurLigneCorrection(const QList<EditeurAchatLigneTva>& lignes,
                                                                 EditeurMecanismeTva mecanismePiece,
                                                                 QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"editeurSelecteurLigneCorrection"_s);
    setMaximumWidth(kLargeurMax);
    const AppColors& c = colors(this);
    QWidget* corps = nullptr;
    QVBoxLayout* colonne = colonneFeuilleDefilante(this, corps);
    colonne->addWidget(texteEditeur(u"Quelle ligne corriger ?"_s, EditeurStyleTexte::titre, corps));
    colonne->addWidget(
        texteEditeur(u"La qualification TVA porte sur une ligne : chacune a son traitement, et "
                     "c’est vous qui désignez celle qui est fausse."_s,
                     EditeurStyleTexte::corps, corps, true));
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        const EditeurAchatLigneTva& ligne = lignes.at(i);
        const int index = int(i);
        auto* rangee = new RangeeLigneCorrection([this, index] { closeTavikModal(this, index); }, corps);
        rangee->setObjectName(u"editeurSelecteurLigne-"_s + QString::number(i + 1));
        auto* ligneRangee = new QHBoxLayout(rangee);
        ligneRangee->setContentsMargins(space::s14, space::s10, space::s10, space::s10);
        ligneRangee->setSpacing(space::s8);
        auto* textes = new QVBoxLayout;
        textes->setSpacing(space::s2);
        textes->addWidget(texteEditeur(
            u"Ligne "_s + QString::number(i + 1) + u" — "_s + formaterMontantEur(ligne.baseHt) + u" HT"_s,
            EditeurStyleTexte::grasCorps, rangee));
        textes->addWidget(texteEditeur(editeurLibelle(ligne.mecanismeTva.value_or(mecanismePiece)),
                                       EditeurStyleTexte::petit, rangee, true));
        ligneRangee->addLayout(textes, 1);
        ligneRangee->addWidget(iconeEditeur(KitIcon::chevronRight, 20, c.textSecondary, rangee), 0,
                               Qt::AlignVCenter);
        colonne->addWidget(rangee);
    }
    colonne->addStretch(1);
    // Both buttons close without a line.
    footer_ = piedFeuilleEditeur(this, u"Fermer"_s, KitIcon::close, [this] { closeTavikModal(this); });
    static_cast<QVBoxLayout*>(layout())->addWidget(footer_);
}

void EditeurSelecteurLigneCorrection::paintEvent(QPaintEvent*) {
    paintSheetSurface(this);
}

}  // namespace tavik::editeur
