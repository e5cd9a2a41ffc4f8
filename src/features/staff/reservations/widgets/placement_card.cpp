/*
 * Shows the table placement for a reservation slot and lets the user open a list of other units,
 * go to the map or drop the table. The owner supplies data through setInput and hears of choices
 * through the callbacks in actions_; the card never edits its input itself. Each change follows
 * one path: update the state, let resubscribe open or close the suggestions subscription, then let
 * render redraw from input_, listOpen_ and the provider's value. Resubscribing comes first because
 * render reads through subscribedKey_.
 */
#include "features/staff/reservations/widgets/placement_card.h"

#include "features/staff/reservations/utils/placement_texts.h"
#include "shared/components/button_height.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/layouts/flow_layout.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tavik::reservations {

using namespace Qt::StringLiterals;

namespace {

// Created without a parent: the layout it is added to takes it into the widget tree. Its
// background comes from the rule in placementCardRules that matches this object name.
QLabel* placementComboBadge(QWidget* context) {
    const AppColors& c = colors(context);
    auto* badge = new QLabel(u"⊞ combo"_s);
    badge->setObjectName(u"placementComboBadge"_s);
    textStyles(context).labelSmall.withColor(c.accent).applyTo(badge);
    return badge;
}

// One proposed unit of the list: its label, seats, combination mark and, when
// it is the current placement, a check, shown as the chosen one.
QPushButton* placementSuggestionTile(const ReservationUnit& unit, bool current, QWidget* context) {
    const AppColors& c = colors(context);
    const AppTextStyles& t = textStyles(context);
    auto* tile = new KitButton;
    tile->setObjectName(u"placementSuggestion"_s);
    TavikButtonStyles::row(context).applyTo(tile, ButtonKind::outlined);
    // Its two lines of text.
    keepButtonHeight(tile, 52);
    tile->setAccessibleName(unit.label);
    tile->setSelected(current);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(space::s12, space::s6, space::s12, space::s6);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s2);
    auto* titleRow = new QHBoxLayout;
    auto* label = new QLabel(unit.label);
    t.titleSmall.withColor(c.textPrimary).applyTo(label);
    // The labels lie on top of the button and would otherwise take the mouse events meant for it.
    // Any label added to the tile needs the same attribute.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    titleRow->addWidget(label);
    if (unit.isCombo) {
        QLabel* badge = placementComboBadge(context);
        badge->setAttribute(Qt::WA_TransparentForMouseEvents);
        titleRow->addWidget(badge);
    }
    titleRow->addStretch();
    texts->addLayout(titleRow);
    auto* capacity = new QLabel(placementCapacityLine(unit.capacity, unit.waste));
    capacity->setAttribute(Qt::WA_TransparentForMouseEvents);
    t.bodySmall.withColor(c.textSecondary).applyTo(capacity);
    texts->addWidget(capacity);
    row->addLayout(texts, 1);
    if (current) {
        auto* check = new QLabel;
        check->setObjectName(u"placementSuggestionCheck"_s);
        check->setPixmap(kitIconPixmap(KitIcon::checkCircleFilled, 20, c.primary));
        check->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(check);
    }
    return tile;
}

}  // namespace

// The selectors are object names set elsewhere in this code, so they must be renamed together. The
// first arg call fills %1 to %7 in one pass, and the second fills what remains, %8. A new colour
// in the first call therefore also means renumbering the radius.
QString placementCardRules(const AppColors& c) {
    return u"#placementCard { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(tile) "; }\n"
           "#placementNoFreeTable { background: %3; border: 1px solid %4; border-radius: " TAVIK_SHEET_RADIUS(chip) "; }\n"
           "QLabel#placementComboBadge { background: %5; border-radius: %8px; padding: 1px 8px; color: %6; }\n"
           "QFrame#placementPlaceholder { background: %7; border-radius: " TAVIK_SHEET_RADIUS(card) "; }\n"_s.arg(
               sheetColor(c.surfaceRaised), sheetColor(c.border), sheetColor(c.warningSurface),
               sheetColor(withAlpha(c.warningBorder, 255)), sheetColor(c.accentSoft), sheetColor(c.accent),
               sheetColor(c.skeletonBase))
        .arg(pillRadius(pillHeight::tag));
}

PlacementCard::PlacementCard(Scope scope, PlacementCardActions actions, QWidget* parent)
    : QWidget(parent), scope_(scope), actions_(std::move(actions)) {
    setObjectName(u"placementCard"_s);
    // A plain QWidget subclass does not paint a style sheet background without this attribute, so
    // the card's fill and border would be missing.
    setAttribute(Qt::WA_StyledBackground);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s16, space::s14, space::s16, space::s14);
    column->setSpacing(space::s10);

    auto* caption = new QLabel(u"PLACEMENT PROPOSÉ"_s);
    AppTextStyle captionStyle = t.labelSmall.withColor(c.textSecondary);
    captionStyle.letterSpacing = 1.0;
    captionStyle.applyTo(caption);
    column->addWidget(caption);

    auto* head = new QHBoxLayout;
    head->setSpacing(space::s10);
    icon_ = new QLabel;
    icon_->setFixedSize(24, 24);
    head->addWidget(icon_, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s2);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(space::s8);
    auto* title = new ElidedLabel;
    title->setObjectName(u"placementTitle"_s);
    title->setTextStyle(t.titleMedium.weight(700).withColor(c.textPrimary));
    title_ = title;
    titleRow->addWidget(title_, 1);
    comboBadge_ = placementComboBadge(this);
    titleRow->addWidget(comboBadge_);
    texts->addLayout(titleRow);
    // The detail line and the warning of a slot without a free table never show together: they
    // share one place, as tall as the taller of them, so that a slot picked in the sheet leaves
    // what lies under the card where the hand saw it.
    auto* detailPlace = new QWidget;
    detailPlace->setObjectName(u"placementDetailPlace"_s);
    detailStates_ = new QStackedLayout(detailPlace);
    detail_ = new QLabel;
    detail_->setObjectName(u"placementDetail"_s);
    detail_->setWordWrap(true);
    detail_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    t.bodySmall.withColor(c.textSecondary).applyTo(detail_);
    // The order of adding fixes the indexes that render uses: 0 for the detail, 1 for the warning.
    detailStates_->addWidget(detail_);
    texts->addWidget(detailPlace);
    head->addLayout(texts, 1);
    column->addLayout(head);

    warning_ = new QFrame;
    warning_->setObjectName(u"placementNoFreeTable"_s);
    auto* warningRow = new QHBoxLayout(warning_);
    warningRow->setContentsMargins(space::s10, space::s8, space::s10, space::s8);
    auto* warningIcon = new QLabel;
    warningIcon->setPixmap(kitIconPixmap(KitIcon::warningTriangle, 18, c.warning));
    warningRow->addWidget(warningIcon, 0, Qt::AlignTop);
    auto* warningText =
        new QLabel(u"Aucune table libre — la réservation sera créée à placer (surbooking possible)."_s);
    warningText->setWordWrap(true);
    t.bodySmall.withColor(c.warningText).applyTo(warningText);
    warningRow->addWidget(warningText, 1);
    auto* warningPlace = new QWidget;
    auto* warningColumn = new QVBoxLayout(warningPlace);
    warningColumn->setContentsMargins(0, 0, 0, 0);
    warningColumn->addWidget(warning_);
    // When the detail is the taller of the two, the stretch takes the extra height and the warning
    // box keeps its own.
    warningColumn->addStretch();
    detailStates_->addWidget(warningPlace);

    auto* actionsHost = new QWidget;
    auto* actionsFlow = new FlowLayout(actionsHost, 8, 8);
    actionsFlow->setContentsMargins(0, 0, 0, 0);
    const TavikButtonStyle small = TavikButtonStyles::small();
    change_ = new QPushButton(u"Changer"_s);
    change_->setObjectName(u"placementChange"_s);
    map_ = new QPushButton(u"Voir sur le plan"_s);
    map_->setObjectName(u"placementMap"_s);
    clear_ = new QPushButton(u"Sans table"_s);
    clear_->setObjectName(u"placementClear"_s);
    for (QPushButton* button : {change_, map_, clear_}) {
        small.applyTo(button, ButtonKind::outlined);
        actionsFlow->addWidget(button);
    }
    // The button both opens and closes the list. Opening it may need a subscription that the card
    // did not have, so that is settled before drawing.
    connect(change_, &QPushButton::clicked, this, [this] {
        listOpen_ = !listOpen_;
        resubscribe();
        render();
    });
    connect(map_, &QPushButton::clicked, this, [this] {
        if (actions_.onOpenMap) {
            actions_.onOpenMap();
        }
    });
    // The placement on screen stays until the owner answers with a new input.
    connect(clear_, &QPushButton::clicked, this, [this] {
        if (actions_.onClearPlacement) {
            actions_.onClearPlacement();
        }
    });
    column->addWidget(actionsHost);

    list_ = new QWidget;
    list_->setObjectName(u"placementSuggestions"_s);
    listColumn_ = new QVBoxLayout(list_);
    listColumn_->setContentsMargins(0, 0, 0, 0);
    listColumn_->setSpacing(space::s8);
    column->addWidget(list_);
    // Last, because it touches every widget created above.
    render();
}

// An equal input is dropped, so owners may call this freely without rebuilding an open list.
// Losing the slot closes the list, since suggestions exist only for a slot, and the list does not
// reopen by itself when a slot returns.
void PlacementCard::setInput(const PlacementCardInput& input) {
    if (input == input_) {
        return;
    }
    input_ = input;
    if (!input_.slotAt.isValid()) {
        listOpen_ = false;
    }
    resubscribe();
    render();
}

// The time is put in UTC so that one instant gives one key: 14:00 at UTC+2 and 12:00 UTC ask for
// the same suggestions.
SlotSuggestionsKey PlacementCard::key() const {
    return {std::nullopt, input_.partySize, input_.slotAt.toUTC()};
}

// Besides the open list, suggestions are wanted when tables are selected but the input has no
// label for them, as the summary is then given the loaded suggestions to work with. Selected
// tables with a label and a closed list need no subscription.
bool PlacementCard::needsSuggestions() const {
    return input_.slotAt.isValid() &&
           (listOpen_ || (!input_.selectedTableIds.isEmpty() && !input_.unitLabel.has_value()));
}

// Brings the subscription in line with the current state and may be called at any time. Key and
// subscription are cleared together, so a set key means there is something to read.
void PlacementCard::resubscribe() {
    if (!needsSuggestions()) {
        subscribedKey_.reset();
        subscription_.close();
        return;
    }
    const SlotSuggestionsKey wanted = key();
    // Keeps a live subscription for the same key. Going from 4 to 5 guests changes the key and so
    // replaces it.
    if (subscribedKey_ == wanted && subscription_.isActive()) {
        return;
    }
    subscription_.close();
    // Stored before listening, so that a render triggered by the new subscription already reads
    // the new key.
    subscribedKey_ = wanted;
    subscription_ = scope_.listen(slotSuggestionsProvider(wanted), [this](const auto&) { render(); });
}

// Empty both without a subscription and while the provider has no value, so the summary has to
// cope with either.
std::optional<SlotSuggestions> PlacementCard::loadedSuggestions() const {
    if (!subscribedKey_) {
        return std::nullopt;
    }
    return scope_.read(slotSuggestionsProvider(*subscribedKey_)).valueOrNull();
}

// Redraws everything from the current state and can run repeatedly. Without a valid slot it uses a
// fixed summary and disables the list and map buttons, while the clear button depends only on
// tables being selected.
void PlacementCard::render() {
    const AppColors& c = colors(this);
    const bool slotChosen = input_.slotAt.isValid();
    const PlacementSummary summary =
        slotChosen ? placementSummary(input_.selectedTableIds, input_.unitLabel, input_.bestUnit,
                                      loadedSuggestions(), input_.partySize, input_.noFreeTable)
                   : placementBeforeSlotSummary();
    const bool placed = !input_.selectedTableIds.isEmpty();
    icon_->setPixmap(kitIconPixmap(placed ? KitIcon::table : KitIcon::locationSearch, 22,
                                   placed ? c.accent : c.textSecondary));
    title_->setText(summary.title);
    comboBadge_->setVisible(summary.combination);
    detail_->setText(summary.detail.value_or(QString()));
    detailStates_->setCurrentIndex(input_.noFreeTable ? 1 : 0);
    change_->setText(listOpen_ ? u"Fermer"_s : u"Changer"_s);
    change_->setEnabled(slotChosen);
    map_->setEnabled(slotChosen);
    clear_->setEnabled(placed);
    list_->setVisible(listOpen_);
    // The key is tested because it is dereferenced next. A closed list is only hidden: its old
    // rows stay until the next opening rebuilds them.
    if (listOpen_ && subscribedKey_) {
        renderList(scope_.read(slotSuggestionsProvider(*subscribedKey_)));
    }
}

// Empties the list and fills it for one of three cases: loaded, failed, or otherwise waiting. Both
// of the first two require that nothing is loading, so a reload shows placeholders even when an
// earlier value or error is still held.
void PlacementCard::renderList(const AsyncValue<SlotSuggestions>& value) {
    while (QLayoutItem* item = listColumn_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Deletion waits for the event loop, so a button whose click is still being handled is
            // not destroyed in the middle of its own signal.
            w->deleteLater();
        }
        // takeAt hands the item over to the caller, and deleting the item does not delete its
        // widget, hence the two separate steps.
        delete item;
    }
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    if (value.hasValue() && !value.isLoading()) {
        const SlotSuggestions& loaded = *value.valueOrNull();
        // The loop below then has nothing to add, and this sentence is the whole list.
        if (loaded.suggestions.isEmpty()) {
            auto* none = new QLabel(u"Aucune table libre sur ce créneau."_s);
            t.bodySmall.withColor(c.textSecondary).applyTo(none);
            listColumn_->addWidget(none);
        }
        for (const ReservationUnitSuggestion& suggestion : loaded.suggestions) {
            const bool current = sameTableIds(suggestion.unit.tableIds, input_.selectedTableIds);
            QPushButton* tile = placementSuggestionTile(suggestion.unit, current, this);
            // Copied for the click handler, because the loaded list is only a reference and may be
            // gone by the time of a click.
            const ReservationUnit unit = suggestion.unit;
            connect(tile, &QPushButton::clicked, this, [this, unit] {
                // Closed before the callback runs, so that an owner who calls setInput from it
                // already gets the closed state. The calls after it cover an owner who changes
                // nothing, or does so later.
                listOpen_ = false;
                if (actions_.onUnitChosen) {
                    actions_.onUnitChosen(unit);
                }
                resubscribe();
                render();
            });
            listColumn_->addWidget(tile);
        }
        return;
    }
    if (value.hasError() && !value.isLoading()) {
        auto* failed = new QLabel(u"Impossible de charger les suggestions."_s);
        t.bodySmall.withColor(c.error).applyTo(failed);
        listColumn_->addWidget(failed);
        auto* retry = new QPushButton(u"Réessayer"_s);
        retry->setObjectName(u"placementSuggestionsRetry"_s);
        TavikButtonStyles::small().applyTo(retry, ButtonKind::text);
        connect(retry, &QPushButton::clicked, this, [this] {
            // Checked at the time of the click, and it retries the key in force then, which may
            // differ from the one this button was built for.
            if (subscribedKey_) {
                scope_.invalidate(slotSuggestionsProvider(*subscribedKey_));
            }
        });
        listColumn_->addWidget(retry, 0, Qt::AlignLeft);
        return;
    }
    // Same height as the tiles, 52, so the rows do not change size when the suggestions replace
    // them.
    for (int i = 0; i < 3; ++i) {
        auto* placeholder = new QFrame;
        placeholder->setFixedHeight(52);
        placeholder->setObjectName(u"placementPlaceholder"_s);
        listColumn_->addWidget(placeholder);
    }
}

}  // namespace tavik::reservations
