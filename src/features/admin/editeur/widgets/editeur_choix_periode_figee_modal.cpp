#include "features/admin/editeur/widgets/editeur_choix_periode_figee_modal.h"

#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/utils/editeur_dates.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "features/admin/widgets/admin_status_chip.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/tap_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

EditeurCartePeriodeRadio::EditeurCartePeriodeRadio(std::function<void()> onTap, QWidget* parent)
    : TapArea(std::move(onTap), parent) {}

void EditeurCartePeriodeRadio::setChoisie(bool choisie) {
    choisie_ = choisie;
    if (radio_) {
        const AppColors& c = colors(this);
        radio_->setPixmap(kitIconPixmap(choisie ? KitIcon::checkCircleFilled : KitIcon::emptyCircle, 20,
                                        choisie ? c.primary : c.textSecondary));
        radio_->setProperty("choisie", choisie);
    }
    update();
}

QLabel* EditeurCartePeriodeRadio::radio() {
    if (!radio_) {
        radio_ = new QLabel(this);
        radio_->setObjectName(QStringLiteral("editeurCarteRadio"));
    }
    return radio_;
}

void EditeurCartePeriodeRadio::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    // Chosen: the card's own surface ringed with the primary colour; otherwise tinted, a divider round it.
    paintEditeurFrame(this, choisie_ ? c.card : c.surfaceMuted, choisie_ ? c.primary : c.divider,
                      choisie_ ? 1.5 : 1.0, 12);
}

QString montantSigneEditeur(const QString& montant) {
    const bool positif = !montantEstNul(montant) && !montantEstNegatif(montant);
    return (positif ? u"+"_s : QString()) + formaterMontantEur(montant);
}

EditeurChoixPeriodeFigeeModal::EditeurChoixPeriodeFigeeModal(EditeurCorrection correction, QString titre,
                                                             std::optional<QString> introduction,
                                                             QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"editeurChoixPeriodeFigeeModal"_s);
    setMaximumWidth(kLargeurMax);
    const AppColors& c = colors(this);
    QWidget* corps = nullptr;
    QVBoxLayout* colonne = colonneFeuilleDefilante(this, corps);
    auto* externe = static_cast<QVBoxLayout*>(layout());
    externe->setSpacing(0);
    colonne->setContentsMargins(space::s20, space::s20, space::s20, space::s12);
    colonne->addWidget(texteEditeur(titre, EditeurStyleTexte::titre, corps));
    colonne->addWidget(
        texteEditeur(introduction.value_or(
                         u"Cette correction concerne plusieurs déclarations déjà déposées. Aucune n’est "
                         "modifiée ; chacune se régularise séparément, sur une déclaration ultérieure."_s),
                     EditeurStyleTexte::corps, corps, true));
    for (const EditeurContributionFigee& f : correction.periodesFigeesAvecDelta()) {
        const QString id = f.periodeId;
        auto* carte = new EditeurCartePeriodeRadio([this, id] { choisir(id); }, corps);
        carte->setObjectName(u"editeurChoixPeriode-"_s + id);
        auto* rangee = new QHBoxLayout(carte);
        rangee->setContentsMargins(space::s14, space::s12, space::s14, space::s12);
        rangee->setSpacing(space::s10);
        rangee->addWidget(carte->radio(), 0, Qt::AlignTop);
        auto* textes = new QVBoxLayout;
        textes->setSpacing(space::s6);
        textes->addWidget(
            texteEditeur(f.libelle.isEmpty() ? f.periodeId : f.libelle, EditeurStyleTexte::grasCorps, carte));
        if (f.typeErreur || f.classificationStatut) {
            auto* puces = new QWidget(carte);
            auto* flux = new FlowLayout(puces, 6, 6);
            flux->setContentsMargins(0, 0, 0, 0);
            if (f.typeErreur) {
                flux->addWidget(
                    new admin::AdminStatusChip(libelleTypeErreurCorrection(f.typeErreur), c.warning, puces));
            }
            if (f.classificationStatut) {
                flux->addWidget(new admin::AdminStatusChip(
                    libelleStatutClassification(*f.classificationStatut), std::nullopt, puces));
            }
            textes->addWidget(puces);
        }
        if (f.delta) {
            textes->addWidget(
                texteEditeur(u"Écart — TVA brute "_s + montantSigneEditeur(f.delta->deltaTvaBrute) +
                                 u" · déductible "_s + montantSigneEditeur(f.delta->deltaTvaDeductible) +
                                 u" · nette "_s + montantSigneEditeur(f.delta->deltaTvaNette),
                             EditeurStyleTexte::petit, carte, true));
            if (f.delta->dateExigibiliteOrigine) {
                textes->addWidget(texteEditeur(u"Exigibilité d’origine "_s +
                                                   formaterDateFr(f.delta->dateExigibiliteOrigine) +
                                                   u", inchangée."_s,
                                               EditeurStyleTexte::petit, carte, true));
            }
        }
        rangee->addLayout(textes, 1);
        carte->setChoisie(false);
        cartes_.append({id, [carte](bool choisie) { carte->setChoisie(choisie); }});
        colonne->addWidget(carte);
    }
    erreur_ = texteEditeur(QString(), EditeurStyleTexte::grasCorps, corps, false, EditeurTon::erreur);
    erreur_->setObjectName(u"editeurChoixPeriodeErreur"_s);
    erreur_->hide();
    colonne->addWidget(erreur_);
    colonne->addStretch(1);
    footer_ = piedFeuilleEditeur(this, u"Continuer"_s, KitIcon::listCheck, [this] { confirmer(); });
    externe->addWidget(footer_);
}

void EditeurChoixPeriodeFigeeModal::choisir(const QString& periodeId) {
    choisie_ = periodeId;
    erreur_->hide();
    for (const auto& [id, marquer] : cartes_) {
        marquer(id == periodeId);
    }
}

void EditeurChoixPeriodeFigeeModal::confirmer() {
    if (!choisie_) {
        erreur_->setText(
            u"Désignez la déclaration déposée que cette régularisation traite : elle en traite une "
            "seule, et le logiciel ne choisit pas à votre place."_s);
        erreur_->show();
        return;
    }
    closeTavikModal(this, *choisie_);
}

void EditeurChoixPeriodeFigeeModal::paintEvent(QPaintEvent*) {
    paintSheetSurface(this);
}

}  // namespace tavik::editeur
