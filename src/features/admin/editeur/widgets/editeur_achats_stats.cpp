#include "features/admin/editeur/widgets/editeur_achats_stats.h"

#include "features/admin/editeur/state/editeur_achats_providers.h"
#include "features/admin/editeur/utils/editeur_panorama_achats.h"
#include "shared/components/glass/glass_card.h"
#include "shared/layouts/flow_layout.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

constexpr int kLargeurCarteStat = 300;
constexpr int kBlancChargement = 8;

}  // namespace

EditeurAchatsStats::EditeurAchatsStats(Scope scope, bool avoirs, QWidget* parent)
    : QWidget(parent), scope_(scope), avoirs_(avoirs) {
    setObjectName(u"editeurAchatsStats"_s);
    colonne_ = new QVBoxLayout(this);
    colonne_->setContentsMargins(0, 0, 0, 0);
    setFixedHeight(kBlancChargement);
}

void EditeurAchatsStats::setFiltre(const EditeurAchatsFiltre& filtre) {
    const EditeurAchatsFiltre cle = filtre.clePanorama();
    if (cle_ == cle) {
        return;
    }
    cle_ = cle;
    abonnement_ = scope_.listen(
        editeurAchatsPanoramaProvider(cle), [this](const AsyncValue<EditeurAchatListe>& v) { montrer(v); },
        FireImmediately);
}

void EditeurAchatsStats::montrer(const AsyncValue<EditeurAchatListe>& valeur) {
    if (valeur.isLoading() && !valeur.hasValue()) {
        // A new filter keeps the figures shown until its own arrive.
        if (!montree_ && !echec_) {
            return;
        }
        if (echec_) {
            echec_ = false;
            montree_.reset();
            construire();
        }
        return;
    }
    if (valeur.hasError() && !valeur.isLoading()) {
        echec_ = true;
        montree_.reset();
        construire();
        return;
    }
    if (valeur.hasValue()) {
        echec_ = false;
        montree_ = valeur.value();
        construire();
    }
}

void EditeurAchatsStats::construire() {
    if (contenu_) {
        contenu_->hide();
        contenu_->deleteLater();
        contenu_ = nullptr;
    }
    if (!montree_) {
        setFixedHeight(echec_ ? 0 : kBlancChargement);
        return;
    }
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    montreeLarge_ = isDesktop(this);
    contenu_ = new QWidget(this);
    contenu_->setObjectName(u"editeurAchatsChiffres"_s);
    QLayout* disposition = nullptr;
    if (montreeLarge_) {
        auto* flux = new FlowLayout(contenu_, 12, 12);
        flux->setEqualLineHeights(true);
        disposition = flux;
    } else {
        auto* pile = new QVBoxLayout(contenu_);
        pile->setSpacing(space::s12);
        disposition = pile;
    }
    disposition->setContentsMargins(0, 0, 0, 0);
    for (const EditeurChiffreAchats& chiffre : panoramaAchats(*montree_, avoirs_)) {
        GlassStatCard::Stat stat;
        stat.label = chiffre.libelle;
        stat.value = chiffre.valeur;
        stat.subtitle = chiffre.sousTitre;
        auto* carte = GlassStatCard::stat(stat, contenu_);
        if (montreeLarge_) {
            carte->setFixedWidth(kLargeurCarteStat);
        }
        disposition->addWidget(carte);
    }
    colonne_->addWidget(contenu_);
}

void EditeurAchatsStats::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (montree_ && isDesktop(this) != montreeLarge_) {
        construire();
    }
}

}  // namespace tavik::editeur
