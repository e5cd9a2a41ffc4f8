#include "features/admin/editeur/widgets/editeur_feuille_liste.h"

#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"

#include "features/admin/widgets/admin_error_block.h"
#include "features/admin/widgets/admin_loading_block.h"
#include "platform/time/clock.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/list_search_field.h"
#include "shared/widgets/transparent_scroll_area.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLineEdit>

#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

// The list asks the server again once the typing pauses this long.
constexpr std::chrono::milliseconds kPauseRecherche{350};

}  // namespace

EditeurFeuilleListe::EditeurFeuilleListe(QWidget* parent) : QWidget(parent) {
    colonne_ = new QVBoxLayout(this);
    colonne_->setContentsMargins(space::s20, space::s20, space::s20, space::s20);
    colonne_->setSpacing(space::s10);
}

QLineEdit* EditeurFeuilleListe::buildHeader(const QString& titre, const QString& explication,
                                            const QString& indication, const QString& prefixeNoms,
                                            std::shared_ptr<Clock> clock,
                                            std::function<void(const QString&)> onRecherche) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* tete = new QHBoxLayout;
    auto* libelle = new WrapLabel(titre, this);
    libelle->setWordWrap(true);
    t.titleMedium.weight(600).withColor(c.textPrimary).applyTo(libelle);
    tete->addWidget(libelle, 1);
    auto* fermer = new IconButton(KitIcon::close, u"Fermer"_s, this);
    fermer->setObjectName(prefixeNoms + u"Fermer"_s);
    connect(fermer, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    tete->addWidget(fermer, 0, Qt::AlignTop);
    colonne_->addLayout(tete);
    auto* sousTitre = new WrapLabel(explication, this);
    sousTitre->setWordWrap(true);
    t.bodyMedium.withColor(c.textSecondary).applyTo(sousTitre);
    colonne_->addWidget(sousTitre);
    ListSearchOptions options;
    options.pause = kPauseRecherche;
    options.maxWidth = QWIDGETSIZE_MAX;
    recherche_ = new ListSearchField(
        indication, QString(), std::move(clock),
        [onRecherche](const QString& texte) { onRecherche(texte.trimmed()); }, nullptr, options, this);
    recherche_->edit()->setObjectName(prefixeNoms + u"Recherche"_s);
    colonne_->addWidget(recherche_);
    zoneListe_ = new QVBoxLayout;
    zoneListe_->setSpacing(0);
    colonne_->addLayout(zoneListe_, 1);
    return recherche_->edit();
}

void EditeurFeuilleListe::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (recherche_) {
        recherche_->edit()->setFocus();
    }
}

bool EditeurFeuilleListe::showPending(bool chargement, bool aValeur, bool aErreur,
                                      std::function<void()> reessayer) {
    if (chargement && (aValeur || aErreur)) {
        return true;
    }
    if (chargement) {
        setContenu(new admin::AdminLoadingBlock);
        return true;
    }
    if (aErreur) {
        setContenu(new admin::AdminErrorBlock(std::move(reessayer)));
        return true;
    }
    return false;
}

void EditeurFeuilleListe::setContenu(QWidget* contenu) {
    if (contenu_) {
        contenu_->hide();
        contenu_->deleteLater();
    }
    contenu->setParent(this);
    zoneListe_->addWidget(contenu, 1);
    contenu_ = contenu;
}

QVBoxLayout* EditeurFeuilleListe::nouvelleListe(const QString& nom) {
    auto* defilement = framelessScrollArea();
    defilement->setObjectName(nom);
    setContenu(defilement);
    auto* lignes = new QWidget;
    // The card's surface shows behind the rows.
    transparentScrollArea(lignes, defilement);
    auto* liste = new QVBoxLayout(lignes);
    liste->setContentsMargins(0, 0, 0, 0);
    liste->setSpacing(0);
    liste->addStretch(1);
    return liste;
}

void EditeurFeuilleListe::addRow(QVBoxLayout* liste, QWidget* rangee) {
    // The stretch stays last.
    const int position = liste->count() - 1;
    if (position > 0) {
        auto* separateur = new QWidget(liste->parentWidget());
        separateur->setFixedHeight(1);
        separateur->setAutoFillBackground(true);
        QPalette palette = separateur->palette();
        palette.setColor(QPalette::Window, colors(liste->parentWidget()).divider);
        separateur->setPalette(palette);
        liste->insertWidget(position, separateur);
    }
    liste->insertWidget(liste->count() - 1, rangee);
}

void EditeurFeuilleListe::paintEvent(QPaintEvent*) {
    paintSheetSurface(this);
}

}  // namespace tavik::editeur
