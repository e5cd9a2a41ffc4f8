/*
 * Builds the widgets of the online-ordering page from the locations they are given. The tile and
 * the grouped bar read their data once, in the constructor, and send clicks out through callbacks
 * without changing a location themselves, so new data needs new widgets. The banner differs: it
 * stays subscribed to the current restaurant and shows or hides itself. The notes on the tiles and
 * the banner share one helper, which gives them the same shape.
 */
#include "features/staff/etablissement/tables_comptoirs/widgets/commande_en_ligne_tiles.h"

#include "core/models/resto_model.h"
#include "core/state/current_context_providers.h"
#include "features/staff/etablissement/tables_comptoirs/utils/commande_en_ligne_texts.h"
#include "features/staff/etablissement/widgets/etablissement_blocks.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_notice.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toggle_switch.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

namespace {

// A full-width rounded note of the kit: its icon, then its text, which wraps.
KitNotice* commandeEnLigneMention(KitIcon icon, const QString& text, KitNotice::Kind kind, QWidget* parent) {
    return new KitNotice({.kind = kind,
                          .icon = icon,
                          .text = text,
                          .iconSize = 16,
                          .radius = 10,
                          .margins = {10, 8, 10, 8},
                          .spacing = 8,
                          .objectName = u"commandeEnLigneMention"_s},
                         parent);
}

}  // namespace

QString commandeEnLigneTileRules(const AppColors& c) {
    // The radius macro stands between string pieces, so it must expand to a literal: the pieces
    // join into one string before arg fills in the two colours. The selector has to match the
    // object name set by the tile's constructor.
    return u"#commandeEnLigneTile { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(
               card) "; }\n"_s.arg(sheetColor(c.surface), sheetColor(c.border));
}

CommandeEnLigneTableTile::CommandeEnLigneTableTile(const RestoTable& table,
                                                   std::function<void(bool)> onChanged, bool enabled,
                                                   QWidget* parent)
    : QFrame(parent) {
    setObjectName(u"commandeEnLigneTile"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s14, space::s10, space::s14, space::s10);
    column->setSpacing(space::s8);
    auto* top = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s2);
    auto* label = new QLabel(labelEmplacement(table), this);
    label->setObjectName(u"commandeEnLigneLabel"_s);
    t.bodyLarge.weight(600).withColor(c.textPrimary).applyTo(label);
    texts->addWidget(label);
    // A location without a seat count gets no second line, so its label stands alone beside the
    // switch.
    if (table.nbPlaces) {
        auto* seats = new QLabel(QString::number(*table.nbPlaces) + u" couverts"_s, this);
        t.bodySmall.withColor(c.textSecondary).applyTo(seats);
        texts->addWidget(seats);
    }
    top->addLayout(texts, 1);
    toggle_ = new ToggleSwitch(this);
    toggle_->setObjectName(u"commandeEnLigneSwitch_"_s + table.id);
    // The state is set before the click is connected, so showing the current value cannot reach
    // `onChanged`.
    toggle_->setChecked(table.orderingEnabled);
    toggle_->setEnabled(enabled);
    connect(toggle_, &ToggleSwitch::clicked, this, [this, onChanged = std::move(onChanged)](bool wanted) {
        // The click has already asked for the new state, so the switch is put back first: from on,
        // `wanted` is false, the switch returns to on, then onChanged(false) runs. Reverting
        // before the call keeps this line from overwriting anything the callback does to the
        // switch. `onChanged` is called without a test, so it must hold a function.
        toggle_->setChecked(!wanted);
        onChanged(wanted);
    });
    top->addWidget(toggle_, 0, Qt::AlignVCenter);
    column->addLayout(top);
    // This note and the two below are tested separately, not as alternatives, so a tile can stack
    // several of them, in this order.
    if (coupeeParReservation(table)) {
        column->addWidget(commandeEnLigneMention(KitIcon::clock,
                                                 u"Coupée automatiquement pour une réservation"_s,
                                                 KitNotice::Kind::warning, this));
    }
    if (table.isClickCollectComptoir) {
        column->addWidget(commandeEnLigneMention(
            KitIcon::shoppingCart,
            u"Comptoir du Click & Collect : le couper éteint le Click & Collect de tout l’établissement"_s,
            KitNotice::Kind::warning, this));
    }
    // The group's label is put in brackets when there is one: "A" gives "Rassemblée (A) : la
    // commande en ligne suit…"; without it the sentence drops the brackets.
    if (estSecondaireDUnGroupe(table)) {
        column->addWidget(commandeEnLigneMention(
            KitIcon::link,
            table.linkLabel ? u"Rassemblée ("_s + *table.linkLabel +
                                  u") : la commande en ligne suit la table principale du groupe"_s
                            : u"Rassemblée : la commande en ligne suit la table principale du groupe"_s,
            KitNotice::Kind::information, this));
    }
}

// The summary is worked out once from `tables`, and `enabled` applies to both buttons together.
// `onLot` receives the state wanted for the whole lot: true to reopen, false to cut.
CommandeEnLigneBarreGroupee::CommandeEnLigneBarreGroupee(const QList<RestoTable>& tables, bool enabled,
                                                         std::function<void(bool)> onLot, QWidget* parent)
    : QFrame(parent) {
    setObjectName(u"commandeEnLigneBarre"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s10);
    column->addWidget(etablissementLabel(resumeCoupures(tables),
                                         textStyles(this).bodyMedium.withColor(colors(this).textPrimary),
                                         this, u"commandeEnLigneResume"_s));
    auto* buttons = new QHBoxLayout;
    // This helper captures by reference because it runs only inside the constructor. The click
    // handler it connects outlives the constructor, so that one takes its own copies of `onLot`
    // and `target`.
    const auto button = [&](const QString& text, KitIcon icon, bool target) {
        auto* b = new QPushButton(text, this);
        const AppColors& c = colors(this);
        b->setIcon(kitIconForButton(icon, 18, c.textPrimary, c.textTertiary));
        TavikButtonStyles::standard().applyTo(b, ButtonKind::outlined);
        b->setFixedHeight(40);
        b->setEnabled(enabled);
        connect(b, &QPushButton::clicked, this, [onLot, target] { onLot(target); });
        // Equal stretch gives both buttons the same share of the row, whatever the length of their
        // text.
        buttons->addWidget(b, 1);
    };
    button(u"Tout rouvrir"_s, KitIcon::checkCircle, true);
    button(u"Tout couper"_s, KitIcon::errorCircle, false);
    column->addLayout(buttons);
}

CommandeEnLigneBandeau::CommandeEnLigneBandeau(Scope scope, QWidget* parent) : QFrame(parent) {
    setObjectName(u"commandeEnLigneBandeau"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(commandeEnLigneMention(
        KitIcon::infoCircle,
        u"La commande en ligne est coupée pour tout l’établissement. Ces réglages par table ne "
        u"s’appliqueront "
        u"qu’une fois la commande en ligne rouverte, depuis la carte « Commande en ligne » du Catalogue."_s,
        KitNotice::Kind::warning, this));
    // Hidden before the subscription starts: from then on the listener alone decides, and hiding
    // afterwards could undo what its first call had shown.
    hide();
    scope.listen(
        currentRestoInfoProvider, this,
        [this](const AsyncValue<std::optional<RestoModel>>& value) {
            // The tests run left to right, so the record is read only when there is data and it
            // holds a restaurant. A value without data, or with no restaurant, hides the banner,
            // even if it was visible before.
            setVisible(value.isData() && value.value() && !value.value()->onlineOrderingEnabled);
        },
        FireImmediately);
}

}  // namespace tavik::etablissement
