#include "features/admin/editeur/widgets/editeur_fournisseur_picker_sheet.h"

#include "features/admin/editeur/state/editeur_fournisseurs_providers.h"
#include "features/admin/editeur/utils/editeur_pays.h"
#include "features/admin/editeur/widgets/editeur_chips.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "features/admin/widgets/admin_error_block.h"
#include "features/admin/widgets/admin_loading_block.h"
#include "platform/time/clock_provider.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/tap_area.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tavik::editeur {

EditeurFournisseurPickerSheet::EditeurFournisseurPickerSheet(Scope scope,
                                                             std::optional<QString> fournisseurIdSelectionne,
                                                             QWidget* parent)
    : QWidget(parent), scope_(scope), selectionne_(std::move(fournisseurIdSelectionne)) {
    setObjectName(u"editeurFournisseurPickerSheet"_s);
    setMaximumSize(kLargeurMax, kHauteurMax);
    filtre_.actif = true;
    filtre_.offset = 0;
    filtre_.limit = 50;
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(20, 20, 20, 20);
    colonne->setSpacing(10);
    auto* tete = new QHBoxLayout;
    auto* titre = new WrapLabel(u"Choisir un fournisseur"_s, this);
    titre->setWordWrap(true);
    t.titleMedium.weight(600).withColor(c.textPrimary).applyTo(titre);
    tete->addWidget(titre, 1);
    auto* fermer = new IconButton(KitIcon::close, u"Fermer"_s, this);
    fermer->setObjectName(u"editeurPickerFermer"_s);
    connect(fermer, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    tete->addWidget(fermer, 0, Qt::AlignTop);
    colonne->addLayout(tete);
    auto* sousTitre =
        new WrapLabel(u"La zone du fournisseur propose le mécanisme de TVA de la pièce."_s, this);
    sousTitre->setWordWrap(true);
    t.bodyMedium.withColor(c.textSecondary).applyTo(sousTitre);
    colonne->addWidget(sousTitre);
    recherche_ = new QLineEdit(this);
    recherche_->setObjectName(u"editeurPickerRecherche"_s);
    recherche_->setPlaceholderText(u"Rechercher (nom, SIRET, n° de TVA)"_s);
    recherche_->addAction(QIcon(kitIconPixmap(KitIcon::search, 18, c.textSecondary)),
                          QLineEdit::LeadingPosition);
    connect(recherche_, &QLineEdit::textChanged, this, [this](const QString& texte) { onRecherche(texte); });
    colonne->addWidget(recherche_);
    minuterie_ = scope_.read(clockProvider)->createTimer(this, TimerMode::SingleShot, 350ms, [this] {
        const QString texte = recherche_->text().trimmed();
        filtre_ = filtre_.copyWith(0, {.q = texte.isEmpty() ? std::nullopt : std::optional<QString>(texte)});
        suivre();
    });
    zoneListe_ = new QVBoxLayout;
    zoneListe_->setSpacing(0);
    colonne->addLayout(zoneListe_, 1);
    suivre();
}

void EditeurFournisseurPickerSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    recherche_->setFocus();
}

void EditeurFournisseurPickerSheet::onRecherche(const QString&) {
    minuterie_->start();
}

void EditeurFournisseurPickerSheet::suivre() {
    abonnement_ = scope_.listen(
        editeurFournisseursProvider(filtre_),
        [this](const AsyncValue<EditeurFournisseurListe>& v) { montrer(v); }, FireImmediately);
}

void EditeurFournisseurPickerSheet::montrer(const AsyncValue<EditeurFournisseurListe>& valeur) {
    if (valeur.isLoading() && (valeur.hasValue() || valeur.hasError())) {
        return;
    }
    if (valeur.isLoading()) {
        setContenu(new admin::AdminLoadingBlock);
        return;
    }
    if (valeur.hasError()) {
        setContenu(
            new admin::AdminErrorBlock([this] { scope_.invalidate(editeurFournisseursProvider(filtre_)); }));
        return;
    }
    const EditeurFournisseurListe& liste = valeur.value();
    if (liste.items.isEmpty()) {
        setContenu(
            new EmptyStateWidget(KitIcon::searchOff, u"Aucun fournisseur"_s,
                                 u"Créez-le depuis la page « Fournisseurs Tavik », puis revenez ici."_s));
        return;
    }
    auto* defilement = new QScrollArea;
    defilement->setObjectName(u"editeurPickerListe"_s);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setWidgetResizable(true);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defilement->viewport()->setAutoFillBackground(false);
    // The card's surface shows behind the rows.
    defilement->setStyleSheet(u"QScrollArea { background: transparent; }"_s);
    setContenu(defilement);
    auto* lignes = new QWidget;
    lignes->setAutoFillBackground(false);
    defilement->setWidget(lignes);
    auto* colonne = new QVBoxLayout(lignes);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    const QColor filet = colors(this).divider;
    for (qsizetype i = 0; i < liste.items.size(); ++i) {
        if (i > 0) {
            auto* separateur = new QWidget(lignes);
            separateur->setFixedHeight(1);
            separateur->setAutoFillBackground(true);
            QPalette palette = separateur->palette();
            palette.setColor(QPalette::Window, filet);
            separateur->setPalette(palette);
            colonne->addWidget(separateur);
        }
        colonne->addWidget(ligne(liste.items.at(i), lignes));
    }
    colonne->addStretch(1);
}

QWidget* EditeurFournisseurPickerSheet::ligne(const EditeurFournisseur& f, QWidget* parent) {
    const AppColors& c = colors(this);
    auto* zone = new TapArea([this, f] { closeTavikModal(this, f); }, parent);
    zone->setObjectName(u"editeurPickerLigne"_s);
    zone->setAccessibleName(f.nom);
    auto* rangee = new QHBoxLayout(zone);
    rangee->setContentsMargins(4, 10, 4, 10);
    rangee->setSpacing(10);
    auto* textes = new QVBoxLayout;
    textes->setSpacing(2);
    auto* nom = new ElidedLabel(f.nom, 1, zone);
    nom->setTextStyle(textStyles(this).bodyMedium.weight(600).withColor(c.textPrimary));
    textes->addWidget(nom);
    auto* detail = new ElidedLabel(
        libellePays(f.pays) + u" · "_s + editeurLibelle(f.natureDefaut) + u" par défaut"_s, 1, zone);
    detail->setTextStyle(textStyles(this).bodySmall.withColor(c.textSecondary));
    textes->addWidget(detail);
    rangee->addLayout(textes, 1);
    rangee->addWidget(chipZoneFournisseur(zone, f, false), 0, Qt::AlignVCenter);
    if (selectionne_ && f.id == *selectionne_) {
        auto* coche = new QLabel(zone);
        coche->setObjectName(u"editeurPickerCoche"_s);
        coche->setPixmap(kitIconPixmap(KitIcon::checkCircleFilled, 18, c.success));
        rangee->addWidget(coche, 0, Qt::AlignVCenter);
    }
    return zone;
}

void EditeurFournisseurPickerSheet::setContenu(QWidget* contenu) {
    if (contenu_) {
        contenu_->hide();
        contenu_->deleteLater();
    }
    contenu->setParent(this);
    zoneListe_->addWidget(contenu, 1);
    contenu_ = contenu;
}

void EditeurFournisseurPickerSheet::paintEvent(QPaintEvent*) {
    peindreSurfaceFeuille(this);
}

}  // namespace tavik::editeur
