/*
 * Lets the user pick a VAT regime and a rate from a reference loaded through a provider. The title
 * and the footer are built once, while display() rebuilds the scrolling middle part on each
 * provider update and each change of regime. A click on a rate is lighter and only updates the
 * existing chips. The state lies in regime_ and taux_, and peutValider() decides from them whether
 * the pair can be applied. The footer must exist before the subscription starts, as display() uses
 * it first.
 */
#include "features/staff/achats/factures/widgets/pickers/taux_tva_picker_sheet.h"

#include "features/staff/achats/factures/state/facture_detail_providers.h"
#include "features/staff/achats/factures/utils/montants_proclames.h"
#include "features/staff/achats/factures/widgets/pickers/saisie_choix_chip.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/wrap_label.h"
#include "shared/layouts/flow_layout.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/transparent_scroll_area.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::achats {

// Short label for a chip. There is no default case, so a compiler that checks switches can point
// out a regime added to the enum but not here. A value outside the enum gives an empty string.
QString regimeTvaChipLibelle(AchatRegimeTva regime) {
    switch (regime) {
        case AchatRegimeTva::standard:
            return u"Normal"_s;
        case AchatRegimeTva::aucune:
            return u"Aucune"_s;
        case AchatRegimeTva::intracom:
            return u"Intracom."_s;
        case AchatRegimeTva::extracom:
            return u"Extracom."_s;
        case AchatRegimeTva::autoliquidation:
            return u"Autoliq."_s;
    }
    return {};
}

// Longer sentence shown under the chips for the regime in force. A new regime needs an entry both
// here and in the chip labels.
QString regimeTvaDescription(AchatRegimeTva regime) {
    switch (regime) {
        case AchatRegimeTva::standard:
            return u"Le fournisseur vous facture la TVA : vous la déduisez."_s;
        case AchatRegimeTva::aucune:
            return u"Pas de TVA sur cette base (assurance, timbre, fournisseur en franchise…)."_s;
        case AchatRegimeTva::intracom:
            return u"Biens achetés dans un autre pays de l'UE : TVA autoliquidée, neutre en trésorerie."_s;
        case AchatRegimeTva::extracom:
            return u"Marchandises importées hors UE : la TVA import est gérée sur votre CA3."_s;
        case AchatRegimeTva::autoliquidation:
            return u"Prestation étrangère ou sous-traitance BTP : vous déclarez la TVA à la place du fournisseur."_s;
    }
    return {};
}

TauxTvaPickerSheet::TauxTvaPickerSheet(Scope scope, AchatRegimeTva regime, std::optional<QString> taux,
                                       QWidget* parent)
    : QWidget(parent), scope_(scope), regime_(regime), taux_(std::move(taux)) {
    setObjectName(u"tauxTvaPickerSheet"_s);
    setMaximumSize(520, 620);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    const AppColors& c = colors(this);
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(space::s20, space::s16, space::s20, space::s20);
    colonne->setSpacing(space::s12);
    auto* tete = new QHBoxLayout;
    auto* titre = new QLabel(u"Taux de TVA"_s, this);
    textStyles(this).titleMedium.weight(700).withColor(c.textPrimary).applyTo(titre);
    tete->addWidget(titre, 1);
    auto* fermer = new IconButton(KitIcon::close, u"Fermer"_s, this);
    connect(fermer, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    tete->addWidget(fermer);
    colonne->addLayout(tete);
    // An empty slot between title and footer, which takes the spare height. display() puts its
    // scroll area in it, so the footer stays visible whatever the length of the list.
    zone_ = new QVBoxLayout;
    colonne->addLayout(zone_, 1);
    footer_ = new TavikSheetFooter({.primaryLabel = u"Appliquer"_s,
                                    .onPrimary =
                                        [this] {
                                            // The condition is tested again on the action itself,
                                            // and does not rely only on the button having been
                                            // disabled by the last redraw.
                                            if (peutValider()) {
                                                closeTavikModal(this, TauxTvaSelection{regime_, taux_});
                                            }
                                        },
                                    .onCancel = [this] { closeTavikModal(this); }},
                                   this);
    colonne->addWidget(footer_);
    // Must stay last in the constructor: the first notification may arrive at once, and display()
    // needs both zone_ and footer_.
    scope_.listen(
        tauxTvaReferentielProvider, this,
        [this](const AsyncValue<TauxTvaReferentiel>& valeur) {
            referentiel_ = valeur;
            display();
        },
        FireImmediately);
}

// "Aucune" is complete without a rate, while the other regimes need a rate that is not empty. So
// aucune with no rate passes, standard with "20" passes, and standard with an empty string or no
// rate does not.
bool TauxTvaPickerSheet::peutValider() const {
    return regime_ == AchatRegimeTva::aucune || (taux_ && !taux_->isEmpty());
}

// Keeps the rate consistent with the regime. From standard at "5.5", moving to intracom keeps
// "5.5"; moving to aucune drops it, and going back to standard then takes the default rate of the
// reference. A full redraw follows, because the description, the note and the rate section depend
// on the regime.
void TauxTvaPickerSheet::chooseRegime(AchatRegimeTva regime) {
    regime_ = regime;
    if (regime == AchatRegimeTva::aucune) {
        taux_.reset();
    } else if (!taux_ && referentiel_.hasValue()) {
        taux_ = referentiel_.value().tauxDefaut;
    }
    display();
}

void TauxTvaPickerSheet::display() {
    footer_->primaryButton()->setEnabled(peutValider());
    // The old content often holds the very chip or button whose click led here, so it is hidden
    // now and deleted later by the event loop. Deleting it on the spot would destroy the sender
    // during its own signal.
    if (contenu_) {
        contenu_->hide();
        contenu_->deleteLater();
    }
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* defilement = framelessScrollArea(this);
    contenu_ = defilement;
    zone_->addWidget(defilement, 1);
    auto* corps = new QWidget;
    // The card's surface shows behind the list.
    transparentScrollArea(corps, defilement);
    auto* colonne = new QVBoxLayout(corps);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(space::s10);
    // Appends a wrapped paragraph to the column, so the order of the calls is the order on screen.
    // The label is returned for the callers that need to name or restyle it.
    const auto texte = [&](const QString& s, const AppTextStyle& style) {
        auto* label = new WrapLabel(s, corps);
        label->setWordWrap(true);
        style.applyTo(label);
        colonne->addWidget(label);
        return label;
    };
    // A running reload hides the previous error. The early returns here and below leave the sheet
    // with its title and footer, so it can still be closed.
    if (referentiel_.hasError() && !referentiel_.isLoading()) {
        texte(u"Les taux de TVA n'ont pas pu être chargés."_s,
              t.bodyMedium.weight(600).withColor(c.textPrimary));
        texte(u"Aucun taux ne peut être saisi à la main : la liste vient du serveur."_s,
              t.bodySmall.withColor(c.textSecondary));
        auto* reessayer = new QPushButton(u"Réessayer"_s, corps);
        TavikButtonStyles::standard().applyTo(reessayer, ButtonKind::outlined);
        // Invalidating is enough: the subscription of the constructor receives the loading state,
        // then the result, and redraws each time.
        connect(reessayer, &QPushButton::clicked, this,
                [this] { scope_.invalidate(tauxTvaReferentielProvider); });
        colonne->addWidget(reessayer, 0, Qt::AlignLeft);
        colonne->addStretch(1);
        return;
    }
    if (!referentiel_.hasValue()) {
        auto* spinner = new Spinner(24, 2.0, corps);
        spinner->setColor(c.primary);
        colonne->addWidget(spinner, 0, Qt::AlignCenter);
        return;
    }
    const TauxTvaReferentiel& ref = referentiel_.value();
    texte(u"Régime"_s, t.labelLarge.weight(700).withColor(c.textPrimary));
    auto* regimes = new QWidget(corps);
    auto* flotRegimes = new FlowLayout(regimes);
    for (const QString& code : ref.regimes) {
        // The codes come from the reference. One that this program does not know gives no value
        // and is skipped, so a regime added on the server does not break the sheet.
        const std::optional<AchatRegimeTva> regime = achatRegimeTvaFromWire(code);
        if (!regime) {
            continue;
        }
        auto* chip = newSaisieChoixChip(regimeTvaChipLibelle(*regime), regimes);
        chip->setObjectName(u"regime_"_s + code);
        chip->setChecked(*regime == regime_);
        // The regime is copied into the handler, since the local optional ends with this turn of
        // the loop. The click leads to a full redraw, which sets the checked state of the new
        // chips from regime_.
        connect(chip, &QAbstractButton::clicked, this, [this, r = *regime] { chooseRegime(r); });
        flotRegimes->addWidget(chip);
    }
    colonne->addWidget(regimes);
    texte(regimeTvaDescription(regime_), t.bodySmall.withColor(c.textSecondary));
    if (regime_ == AchatRegimeTva::extracom) {
        auto* note = texte(
            u"TVA import préremplie par la DGFiP sur votre CA3 (I1-I6) : vérifiez le pré-remplissage."_s,
            t.bodySmall.withColor(c.warningText));
        note->setObjectName(u"noteExtracom"_s);
        note->setContentsMargins(space::s10, space::s8, space::s10, space::s8);
        // A plain child widget does not paint its palette background by itself; without this flag
        // the warning color set below would not show.
        note->setAutoFillBackground(true);
        QPalette palette = note->palette();
        palette.setColor(QPalette::Window, c.warningSurface);
        note->setPalette(palette);
    }
    auto* filet = new QWidget(corps);
    filet->setFixedHeight(1);
    filet->setAutoFillBackground(true);
    QPalette palette = filet->palette();
    palette.setColor(QPalette::Window, c.divider);
    filet->setPalette(palette);
    colonne->addWidget(filet);
    // With this regime the rates are not offered at all, in line with chooseRegime(), which has
    // cleared the rate.
    if (regime_ == AchatRegimeTva::aucune) {
        texte(u"Aucun taux à choisir : la base est enregistrée sans TVA."_s,
              t.bodyMedium.withColor(c.textSecondary));
    } else {
        texte(u"Taux"_s, t.labelLarge.weight(700).withColor(c.textPrimary));
        // Rates are grouped by territory, but the selection holds the rate alone. If two
        // territories publish the same rate, both chips appear checked, here as well as after a
        // click.
        for (const TauxTvaTerritoire& territoire : ref.territoires) {
            auto* nom = texte(territoire.nom.toUpper(), t.labelSmall.weight(600).withColor(c.textSecondary));
            nom->setObjectName(u"territoire"_s);
            auto* groupe = new QWidget(corps);
            auto* flot = new FlowLayout(groupe);
            for (const QString& taux : territoire.taux) {
                auto* chip = newSaisieChoixChip(libelleTaux(taux), groupe);
                chip->setObjectName(u"taux_"_s + taux);
                chip->setChecked(taux_ && *taux_ == taux);
                // The rate is copied into the handler because the list it comes from can be
                // replaced by a later provider update.
                connect(chip, &QAbstractButton::clicked, this, [this, taux] {
                    taux_ = taux;
                    // The chips follow the rate in place: the list stays where the user was.
                    footer_->primaryButton()->setEnabled(peutValider());
                    // Every rate chip is set again, the clicked one included, so clicking the
                    // chosen rate cannot leave it unchecked. The search covers all groups; the
                    // name prefix keeps the regime chips out of it.
                    for (KitChoicePill* autre : contenu_->findChildren<KitChoicePill*>()) {
                        if (autre->objectName().startsWith(u"taux_"_s)) {
                            autre->setChecked(autre->objectName() == u"taux_"_s + taux);
                        }
                    }
                });
                flot->addWidget(chip);
            }
            colonne->addWidget(groupe);
        }
    }
    colonne->addStretch(1);
}

void TauxTvaPickerSheet::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath forme;
    // The half-pixel inset centers the 1-pixel border on whole pixels. For a width of 520 the
    // outline runs from 0.5 to 519.5, so the stroke covers 0 to 1 and 519 to 520 and is not
    // clipped at the edges.
    addRounded(forme, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::panel);
    painter.fillPath(forme, c.surfaceRaised);
    painter.setPen(QPen(c.border, 1));
    painter.drawPath(forme);
}

QCoro::Task<std::optional<TauxTvaSelection>> chooseTauxTva(QWidget* context, Scope scope,
                                                           AchatRegimeTva regime,
                                                           std::optional<QString> taux) {
    // The sheet works on its own copy of the regime and rate. Until "Appliquer" is used nothing
    // reaches the caller, and a dismissal gives an empty result.
    auto asking = showTavikModal<TauxTvaSelection>(
        context, std::make_unique<TauxTvaPickerSheet>(scope, regime, std::move(taux)),
        {.isScrollControlled = true, .variant = TavikModalVariant::adaptive});
    co_return co_await asking;
}

}  // namespace tavik::achats
