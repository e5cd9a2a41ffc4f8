/*
 * Builds one row of the payment schedule and turns its clicks into callbacks. The constructor lays
 * the whole row out once from a copy of the payment, the two rights, and the busy and selected
 * flags, with no method to refresh it: another state needs a new tile. The "Confirmer" button and
 * the menu entries meet in choisir, which picks the matching callback from actions_, while the
 * check box and the invoice number have callbacks of their own.
 */
#include "features/staff/achats/factures/widgets/paiement/echeancier_paiement_tile.h"

#include "core/utils/money.h"
#include "features/staff/achats/factures/widgets/paiement/paiement_statut_badge.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/wrap_label.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/menu_under.h"
#include "shared/widgets/tap_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

// The status picks the wording and the dates pick the value. A PLANIFIE payment due on 3 May gives
// "Prévu le : " with that day; the same payment without datePrevue falls through to "Date : ",
// since the first test needs both.
QString EcheancierPaiementTile::ligneDate(const PaiementFournisseur& p) {
    const bool actionable = p.statut == u"PLANIFIE"_s || p.statut == u"A_CONFIRMER"_s;
    if (actionable && p.datePrevue) {
        return u"Prévu le : "_s + dateCourteFr(*p.datePrevue);
    }
    // The initiation time wins over the planned day when both are set. With neither, the line
    // falls back to the general wording below.
    if (p.statut == u"INITIE"_s && (p.pspInitiatedAt || p.datePrevue)) {
        return u"Initié le : "_s + dateCourteFr(p.pspInitiatedAt ? *p.pspInitiatedAt : *p.datePrevue);
    }
    // The first date present is taken, from what happened to what was planned. createdAt closes
    // the chain without a test, so there is a date to show in every case.
    const PreciseDateTime date = p.datePaiement ? *p.datePaiement
                                 : p.datePrevue ? *p.datePrevue
                                                : p.createdAt;
    return u"Date : "_s + dateCourteFr(date);
}

EcheancierPaiementTile::EcheancierPaiementTile(PaiementFournisseur paiement, bool manage, bool execute,
                                               bool busy, bool selected,
                                               std::function<void(bool)> onSelection,
                                               EcheancierTileActions actions, QWidget* parent)
    : QWidget(parent), paiement_(std::move(paiement)), actions_(std::move(actions)) {
    setObjectName(u"echeancierPaiementTile"_s);
    setProperty("paiementId", paiement_.id);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // Reads go through the member: the parameter was moved from in the initialiser list and no
    // longer holds the payment.
    const PaiementFournisseur& p = paiement_;
    const bool annule = p.statut == u"ANNULE"_s;
    const bool actionable = p.statut == u"PLANIFIE"_s || p.statut == u"A_CONFIRMER"_s;
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(space::s14, space::s12, space::s12, space::s12);
    line->setSpacing(space::s10);
    // An empty onSelection means that the row cannot be picked. No box is built then and
    // selection() stays null, which callers must test.
    if (onSelection) {
        selection_ = new QCheckBox(this);
        selection_->setObjectName(u"echeancierSelection"_s);
        selection_->setAccessibleName(u"Sélectionner"_s);
        // Set before the signal is connected, so that building a row already selected does not
        // call onSelection.
        selection_->setChecked(selected);
        selection_->setEnabled(!busy);
        connect(selection_, &QCheckBox::stateChanged, this,
                [onSelection](int state) { onSelection(state == Qt::Checked); });
        line->addWidget(selection_, 0, Qt::AlignVCenter);
    }

    auto* description = new QVBoxLayout;
    description->setSpacing(space::lineGap);
    auto* entete = new QHBoxLayout;
    entete->setSpacing(space::s8);
    auto* nom = new ElidedLabel(p.fournisseurNom.value_or(u"Fournisseur inconnu"_s), 1, this);
    nom->setObjectName(u"echeancierFournisseur"_s);
    nom->setTextStyle(t.bodyMedium.weight(600).withColor(c.textPrimary));
    entete->addWidget(nom, 1);
    entete->addWidget(newPaiementStatutBadge(p.statut, this));
    // Anything but an explicit true raises the warning, and only for the two statuses whose
    // transfer is still to be made. A paid or cancelled row shows no triangle, whatever the IBAN.
    if (actionable && p.fournisseurIbanValide != true) {
        auto* alerte = new QLabel(this);
        alerte->setObjectName(u"echeancierIbanManquant"_s);
        alerte->setPixmap(kitIconPixmap(KitIcon::warningTriangle, 16, c.warning));
        alerte->setToolTip(u"IBAN fournisseur manquant — virement SEPA impossible."_s);
        entete->addWidget(alerte);
    }
    description->addLayout(entete);
    if (p.achatNumeroFacture) {
        auto* numero = new TapArea(
            [this] {
                // Tested at the time of the click: the number is shown as a link even when the
                // opener gave no openFacture, and the tap then does nothing.
                if (actions_.openFacture) {
                    actions_.openFacture();
                }
            },
            this);
        numero->setObjectName(u"echeancierFacture"_s);
        numero->setCursor(Qt::PointingHandCursor);
        auto* numeroLayout = new QHBoxLayout(numero);
        numeroLayout->setContentsMargins(0, 0, 0, 0);
        // Its words wrap at a phone's width, where the status badge and the amount leave it less.
        auto* numeroTexte =
            kitLabel(u"Facture n°"_s + *p.achatNumeroFacture, t.bodySmall.withColor(c.primary), numero);
        // The font is read back after the label has its style, so the underline adds to that
        // style's size and weight and does not replace them.
        QFont souligne = numeroTexte->font();
        souligne.setUnderline(true);
        numeroTexte->setFont(souligne);
        numeroLayout->addWidget(numeroTexte);
        description->addWidget(numero, 0, Qt::AlignLeft);
    }
    auto* date = new QLabel(ligneDate(p), this);
    date->setObjectName(u"echeancierDate"_s);
    t.bodySmall.withColor(c.textSecondary).applyTo(date);
    description->addWidget(date);
    if (p.statut == u"A_CONFIRMER"_s && p.pspStatusReason) {
        auto* raison = new WrapLabel(pspStatusReasonFr(p.pspStatusReason), this);
        raison->setObjectName(u"echeancierRaison"_s);
        raison->setWordWrap(true);
        t.bodySmall.withColor(c.warning).applyTo(raison);
        description->addWidget(raison);
    }
    line->addLayout(description, 1);

    // The amount above the row's actions, so that the row fits a phone's width.
    auto* droite = new QVBoxLayout;
    droite->setSpacing(space::s6);
    auto* montant = new QLabel(formatPriceDoubleToFrench(montantLu(p.montant)), this);
    montant->setObjectName(u"echeancierMontant"_s);
    // A cancelled amount stays readable but struck through. The strike-out must come after
    // applyTo, because it is added to the font which the label then has.
    if (annule) {
        t.bodyMedium.withColor(c.textSecondary).applyTo(montant);
        QFont f = montant->font();
        f.setStrikeOut(true);
        montant->setFont(f);
    } else {
        t.titleMedium.weight(800).withColor(c.textPrimary).applyTo(montant);
    }
    droite->addWidget(montant, 0, Qt::AlignRight);
    auto* actionsRow = new QHBoxLayout;
    actionsRow->setSpacing(space::s6);
    actionsRow->addStretch(1);
    droite->addLayout(actionsRow);
    line->addLayout(droite);

    // A busy row ends here, before any action is built: entrees_ stays empty and menu_ null, so
    // entrees() and menu() offer nothing until a new tile replaces this one.
    if (busy) {
        auto* spinner = new Spinner(18, 2.0, this);
        spinner->setObjectName(u"echeancierOccupe"_s);
        spinner->setColor(c.primary);
        actionsRow->addWidget(spinner);
        return;
    }
    // Confirming needs the execute right alone; manage plays no part. The button sends the same
    // value through choisir as a menu entry would.
    if (p.statut == u"A_CONFIRMER"_s && execute) {
        auto* confirmer = new QPushButton(u"Confirmer"_s, this);
        confirmer->setObjectName(u"echeancierConfirmer"_s);
        TavikButtonStyle style = TavikButtonStyles::small();
        style.background = withOpacity(c.primary, 0.15);
        style.foreground = c.primary;
        style.applyTo(confirmer, ButtonKind::filled);
        connect(confirmer, &QPushButton::clicked, this, [this] { choisir(u"confirmer"_s); });
        actionsRow->addWidget(confirmer);
    }
    entrees_ = entreesMenuPaiement(p.statut, manage, execute);
    // Without entries there is no menu button and menu_ stays null. The spacer takes the button's
    // place at the end of the actions row.
    if (entrees_.isEmpty()) {
        actionsRow->addSpacing(space::s40);
        return;
    }
    auto* bouton = new RowIconButton(KitIcon::moreVertical, u"Actions"_s, this, 36, 20);
    bouton->setObjectName(u"echeancierActions"_s);
    menu_ = new QMenu(this);
    menu_->setObjectName(u"echeancierMenu"_s);
    for (const EntreeMenuPaiement& entree : entrees_) {
        QAction* action = menu_->addAction(entree.libelle);
        action->setData(entree.valeur);
        // The value is copied into the lambda, since entree is only a reference inside the loop
        // while the click comes later.
        connect(action, &QAction::triggered, this, [this, valeur = entree.valeur] { choisir(valeur); });
    }
    connect(bouton, &QAbstractButton::clicked, this, [this, bouton] { popupMenuUnder(menu_, bouton); });
    actionsRow->addWidget(bouton);
}

// Maps a menu value to its callback by pointer, without copying the function. An unknown value
// leaves the pointer null, and a callback which the page did not supply is empty; the last test
// covers both, so either case does nothing.
void EcheancierPaiementTile::choisir(const QString& valeur) {
    const std::function<void()>* action = nullptr;
    if (valeur == u"replanifier"_s) {
        action = &actions_.replanifier;
    } else if (valeur == u"export"_s) {
        action = &actions_.exporter;
    } else if (valeur == u"confirmer"_s) {
        action = &actions_.confirmer;
    } else if (valeur == u"annuler"_s) {
        action = &actions_.annuler;
    } else if (valeur == u"contre-passer"_s) {
        action = &actions_.contrePasser;
    } else if (valeur == u"psp-reouvrir"_s) {
        action = &actions_.reouvrir;
    } else if (valeur == u"psp-abandonner"_s) {
        action = &actions_.abandonner;
    }
    if (action && *action) {
        (*action)();
    }
}

// The outline is pulled in by half a pixel so that the 1-pixel pen stays within the widget. On a
// row 300 wide the path runs from 0.5 to 299.5, and the stroke covers 0 to 300 without being
// clipped.
void EcheancierPaiementTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    QPainterPath path;
    addRounded(path, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::tile);
    painter.fillPath(path, c.surface);
    painter.setPen(QPen(c.border, 1));
    painter.drawPath(path);
}

}  // namespace tavik::achats
