/*
 * Draws a modal floor plan from two async sources, the table map and the slot's suggestions, and
 * hands the chosen table ids back to a waiting coroutine. The constructor builds the widgets once
 * and listens to both sources; a change in either, a click on a floor chip or a pick on the map
 * then leads to render(), which redoes the body and then the summary. The body fills tablesById_,
 * which the summary reads, so that order matters. selection_ and shownFloor_ outlive the redraws,
 * while the chips and the map's input are made anew. The size follows the window through an event
 * filter.
 */
#include "features/staff/reservations/widgets/table_select_map_overlay.h"

#include "features/staff/exploitation/state/table_map_providers.h"
#include "features/staff/exploitation/utils/transfert_table_rules.h"
#include "features/staff/exploitation/widgets/table_map_widget.h"
#include "platform/time/clock_provider.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_page_states.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace tavik::reservations {

using namespace Qt::StringLiterals;
using exploitation::EmplacementMapWorld;
using exploitation::EtageMapWorld;
using exploitation::TableMapWorld;

namespace {

// Left free on each side, so it is taken off twice from the window's width and height.
constexpr int kOverlayMargin = space::s16;

// The floors that hold at least one table, in the map's order.
QList<EtageMapWorld> floorsWithTables(const TableMapWorld& map) {
    QList<EtageMapWorld> floors;
    for (const EtageMapWorld& floor : map.allEmplacements) {
        if (!floor.emplacements.isEmpty()) {
            floors.append(floor);
        }
    }
    return floors;
}

}  // namespace

// initialSelection is copied into initialSelection_ before it is moved into selection_. Members
// are set in the order the class declares them, so swapping the two declarations would copy from
// an already moved list. The slot is turned to UTC once here, and the same key_ serves both to
// listen to the suggestions and to read them.
TableSelectMapOverlay::TableSelectMapOverlay(Scope scope, QStringList initialSelection, int partySize,
                                             QDateTime slotAt, std::optional<QString> excludeReservationId,
                                             QWidget* parent)
    : QWidget(parent),
      scope_(scope),
      key_{std::move(excludeReservationId), partySize, slotAt.toUTC()},
      initialSelection_(initialSelection),
      selection_(std::move(initialSelection)) {
    // The style sheet below selects the overlay by this name; changing only one of the two loses
    // the background and the rounded corners.
    setObjectName(u"tableSelectMapOverlay"_s);
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // Qt draw it.
    setAttribute(Qt::WA_StyledBackground);
    const AppColors& c = colors(this);
    // The overlay's one sheet: its box and its floors' strip.
    setStyleSheet(
        u"#tableSelectMapOverlay { background: %1; border-radius: " TAVIK_SHEET_RADIUS(panel) "; }\n"
        "#mapOverlayFloorScroll, #mapOverlayFloorScroll QScrollArea, #mapOverlayFloors { background: "
        "transparent; }\n"_s.arg(sheetColor(c.surfaceRaised)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    column->addWidget(new KitDivider(nullptr, &AppColors::border));

    body_ = new KitPageStates();

    loading_ = new QWidget;
    auto* loadingColumn = new QVBoxLayout(loading_);
    auto* spinner = new QProgressBar;
    // An equal minimum and maximum of 0 turns the bar into a busy indicator with no percentage.
    spinner->setRange(0, 0);
    spinner->setMaximumWidth(160);
    loadingColumn->addStretch();
    loadingColumn->addWidget(spinner, 0, Qt::AlignCenter);
    loadingColumn->addStretch();
    body_->setLoading(loading_);

    failed_ = new QWidget;
    auto* failedColumn = new QVBoxLayout(failed_);
    failedColumn->addStretch();
    auto* failedIcon = new QLabel;
    failedIcon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 48, c.error));
    failedColumn->addWidget(failedIcon, 0, Qt::AlignCenter);
    auto* failedText = new QLabel(u"Impossible de charger le plan de salle."_s);
    textStyles(this).bodyMedium.withColor(c.textPrimary).applyTo(failedText);
    failedColumn->addWidget(failedText, 0, Qt::AlignCenter);
    auto* retry = new QPushButton(u"Réessayer"_s);
    retry->setObjectName(u"mapOverlayRetry"_s);
    retry->setIcon(kitIconPixmap(KitIcon::refresh, 18, c.white));
    TavikButtonStyles::standard().applyTo(retry, ButtonKind::filled);
    // Only the table map is invalidated, not the suggestions. The handler does not redraw: that is
    // left to the listener set at the end of the constructor.
    connect(retry, &QPushButton::clicked, this,
            [this] { scope_.invalidate(exploitation::tableMapProvider); });
    failedColumn->addWidget(retry, 0, Qt::AlignCenter);
    failedColumn->addStretch();
    body_->setError(failed_);

    empty_ = new EmptyStateWidget(KitIcon::table, u"Aucune table placée"_s,
                                  u"Placez vos tables sur le plan de salle (Map "
                                  u"live) pour utiliser la sélection "
                                  u"visuelle."_s);
    body_->setEmpty(empty_);

    mapPage_ = new QWidget;
    auto* mapColumn = new QVBoxLayout(mapPage_);
    mapColumn->setContentsMargins(0, space::s8, 0, 0);
    mapColumn->setSpacing(space::s8);
    auto* floorScroll = framelessScrollArea();
    floorScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    floorScroll->setFixedHeight(44);
    floorScroll->setObjectName(u"mapOverlayFloorScroll"_s);
    floorSelector_ = floorScroll;
    auto* floorStrip = new QWidget;
    floorStrip->setObjectName(u"mapOverlayFloors"_s);
    floorChips_ = new QHBoxLayout(floorStrip);
    floorChips_->setContentsMargins(space::s16, 0, space::s16, 0);
    floorChips_->setSpacing(space::s8);
    floorScroll->setWidget(floorStrip);
    mapColumn->addWidget(floorScroll);
    suggestionsWarning_ = new QLabel(u"Disponibilités indisponibles — tables affichées sans état."_s);
    suggestionsWarning_->setObjectName(u"mapOverlaySuggestionsWarning"_s);
    suggestionsWarning_->setWordWrap(true);
    suggestionsWarning_->setContentsMargins(space::s16, 0, space::s16, 0);
    textStyles(this).bodySmall.withColor(c.warning).applyTo(suggestionsWarning_);
    mapColumn->addWidget(suggestionsWarning_);
    map_ = new exploitation::TableMapWidget(scope_.read(clockProvider));
    map_->setObjectName(u"mapOverlayCanvas"_s);
    // The canvas takes whatever height the overlay leaves it.
    map_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // With the Ignored policy the layout disregards the map's own size hint, so this minimum is
    // what keeps the canvas from being squeezed to nothing.
    map_->setMinimumSize(120, 120);
    mapColumn->addWidget(map_, 1);
    body_->setContent(mapPage_);

    column->addWidget(body_, 1);
    column->addWidget(new KitDivider(nullptr, &AppColors::border));
    column->addWidget(buildFooter());

    // Both listeners and the first render() come last because render() uses summary_, validate_,
    // body_, floorChips_ and map_ without null checks. The header and the footer must therefore be
    // built by now.
    scope_.listen(exploitation::tableMapProvider, this, [this](const auto&) { render(); });
    scope_.listen(slotSuggestionsProvider(key_), this, [this](const auto&) { render(); });
    render();
}

QWidget* TableSelectMapOverlay::buildHeader() {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(space::s20, space::s16, space::s12, space::s12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s2);
    auto* title = new QLabel(u"Choisir les tables"_s);
    t.titleLarge.weight(700).withColor(c.textPrimary).applyTo(title);
    texts->addWidget(title);
    // The key holds UTC, so the time goes back to the machine's zone for display. With a zone two
    // hours ahead, 17:05 UTC and a party of 4 read "19h05 · 4 couvert(s)"; the width of 2 and the
    // '0' fill keep the leading zeros.
    const QTime local = key_.slotAtUtc.toLocalTime().time();
    auto* slot = new QLabel(u"%1h%2 · %3 couvert(s)"_s.arg(local.hour(), 2, 10, QLatin1Char('0'))
                                .arg(local.minute(), 2, 10, QLatin1Char('0'))
                                .arg(key_.partySize));
    t.bodySmall.withColor(c.textSecondary).applyTo(slot);
    texts->addWidget(slot);
    summary_ = new QLabel;
    summary_->setObjectName(u"mapOverlaySummary"_s);
    texts->addWidget(summary_);
    row->addLayout(texts, 1);
    auto* close = new IconButton(KitIcon::close, u"Fermer"_s, header);
    close->setObjectName(u"mapOverlayClose"_s);
    // Closing without a value is what gives the caller an empty optional; "Annuler" does the same.
    connect(close, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    row->addWidget(close, 0, Qt::AlignTop);
    return header;
}

QWidget* TableSelectMapOverlay::buildFooter() {
    auto* footer = new QWidget;
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
    row->setSpacing(space::s12);
    auto* cancel = new QPushButton(u"Annuler"_s);
    cancel->setObjectName(u"mapOverlayCancel"_s);
    TavikButtonStyles::sheetCancel(this).applyTo(cancel, ButtonKind::outlined);
    connect(cancel, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    validate_ = new QPushButton(u"Valider"_s);
    validate_->setObjectName(u"mapOverlayValidate"_s);
    TavikButtonStyles::sheetConfirm(this).applyTo(validate_, ButtonKind::filled);
    connect(validate_, &QPushButton::clicked, this, [this] {
        // renderSummary() already disables the button for an empty selection; this test keeps the
        // promise that a returned list is never empty even if the two get out of step.
        if (!selection_.isEmpty()) {
            closeTavikModal(this, QStringList(selection_));
        }
    });
    row->addWidget(cancel, 1);
    row->addWidget(validate_, 2);
    return footer;
}

void TableSelectMapOverlay::render() {
    // The body goes first: it refills tablesById_, from which the summary works out the label and
    // the seats.
    renderBody();
    renderSummary();
}

void TableSelectMapOverlay::renderBody() {
    const AsyncValue<TableMapWorld> map = scope_.read(exploitation::tableMapProvider);
    // Cleared before the early returns, so no table of an earlier map stays in the index when the
    // current one has no value.
    tablesById_.clear();
    // A map that is reloading but still has its last value falls through and stays drawn, so a
    // refresh does not blank the plan. Without a value, a finished failure shows the error page,
    // and a retry under way shows the spinner even if the old error is still set.
    if (!map.hasValue() || map.isLoading()) {
        if (map.hasError() && !map.isLoading()) {
            body_->showError();
        } else if (!map.hasValue()) {
            body_->showLoading();
        }
        if (!map.hasValue()) {
            return;
        }
    }
    const TableMapWorld& world = *map.valueOrNull();
    // The index takes the tables of every floor, placed or not, because the selection can span
    // floors while only one is drawn.
    for (const EtageMapWorld& floor : world.allEmplacements) {
        for (const EmplacementMapWorld& table : floor.emplacements) {
            tablesById_.insert(table.id, table);
        }
    }
    const QList<EtageMapWorld> floors = floorsWithTables(world);
    if (floors.isEmpty()) {
        body_->showEmpty();
        return;
    }
    // Must run before shownFloor_ is read below: it makes sure that the value matches one of these
    // floors.
    settleFloor(floors);

    QList<EmplacementMapWorld> shownTables;
    for (const EtageMapWorld& floor : floors) {
        if (floor.etage == shownFloor_) {
            for (const EmplacementMapWorld& table : floor.emplacements) {
                // A table that is not placed is left off the canvas but stays in tablesById_, so
                // it can still count in the summary when preselected.
                if (exploitation::isPlaced(table)) {
                    shownTables.append(table);
                }
            }
            break;
        }
    }

    const AsyncValue<SlotSuggestions> suggestions = scope_.read(slotSuggestionsProvider(key_));
    QHash<QString, QString> states;
    QHash<QString, QString> hints;
    // While the suggestions load or after they fail, both hashes stay empty and the tables are
    // drawn without state; picking is not blocked by that.
    if (suggestions.hasValue() && !suggestions.hasError()) {
        for (const ReservationTableState& table : suggestions.valueOrNull()->tablesState) {
            // Being taken outranks size, and a selected table gets no exception here: it turns to
            // "conflict" as well. The server's reason is used when there is one, else the general
            // text.
            if (!table.free) {
                states.insert(table.tableId, u"conflict"_s);
                hints.insert(table.tableId, table.reason.value_or(u"Indisponible sur ce créneau"_s));
            } else if (table.nbPlaces >= key_.partySize || selection_.contains(table.tableId)) {
                // A table already picked stays eligible even when it is too small alone, since
                // several tables can seat one party. For 6 guests, a table of 4 is "too_small"
                // with the hint "Trop petite (4 pl.)" until it is in the selection.
                states.insert(table.tableId, u"eligible"_s);
            } else {
                states.insert(table.tableId, u"too_small"_s);
                hints.insert(table.tableId,
                             u"Trop petite ("_s + QString::number(table.nbPlaces) + u" pl.)"_s);
            }
        }
    }

    // The floor chips.
    while (QLayoutItem* item = floorChips_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // render() can run from the click of one of these chips, so the chip must outlive its
            // own signal; deleteLater() waits for the event loop. The layout item is not a QObject
            // and belongs to the caller after takeAt(), hence the plain delete.
            w->deleteLater();
        }
        delete item;
    }
    for (const EtageMapWorld& floor : floors) {
        const bool shown = floor.etage == shownFloor_;
        // The test is on presence, not on value: floor 0 reads "Étage 0", and only a floor without
        // number reads "Salle".
        auto* chip = new KitButton(floor.etage ? u"Étage "_s + QString::number(*floor.etage) : u"Salle"_s);
        chip->setObjectName(u"mapOverlayFloor"_s);
        TavikButtonStyles::segment(this).applyTo(chip, ButtonKind::outlined);
        chip->setSelected(shown);
        // The chip's handler keeps its own copy of the floor number, as the floors list is local
        // to this call and gone by the time of a click.
        const std::optional<qint64> etage = floor.etage;
        connect(chip, &QPushButton::clicked, this, [this, etage] {
            shownFloor_ = etage;
            render();
        });
        floorChips_->addWidget(chip);
    }
    floorChips_->addStretch();
    // With a single floor there is nothing to switch to, so the strip is hidden although its chip
    // exists.
    floorSelector_->setVisible(floors.size() > 1);
    suggestionsWarning_->setVisible(suggestions.hasError() && !suggestions.isLoading());

    exploitation::TableMapInput input;
    input.tables = shownTables;
    input.backgroundColor = colors(this).floorCanvas;
    // The map input takes a plain int, so the floor without number is passed as 0, here and in the
    // floor plan lookup.
    input.etage = static_cast<int>(shownFloor_.value_or(0));
    input.selectionMode = true;
    input.selectedTableIds = QSet<QString>(selection_.begin(), selection_.end());
    input.selectionStates = states;
    input.selectionReasons = hints;
    input.editable = false;
    input.editLocked = true;
    input.canEditPlan = false;
    if (const auto plan = exploitation::floorPlanForEtage(world.floorPlans, shownFloor_.value_or(0))) {
        input.floorPlan = plan->geometry;
    }
    // A pick comes back through setSelection(), which renders again and gives the map a new input;
    // selection_ thus remains the one record of what is chosen.
    input.callbacks.onSelectionChanged = [this](const QSet<QString>& picked) { setSelection(picked); };
    map_->setInput(std::move(input));
    body_->showContent();
}

void TableSelectMapOverlay::settleFloor(const QList<EtageMapWorld>& floors) {
    // An empty shownFloor_ is a valid choice, the floor without number, so it cannot mean "not
    // chosen yet"; the flag says that instead. The first call opens on the first floor that holds
    // an initially selected table, else on the first floor: with floors 0, 1 and 2 and a booking
    // on floor 2, it opens on 2.
    if (!floorInitialized_) {
        floorInitialized_ = true;
        shownFloor_ = floors.first().etage;
        for (const EtageMapWorld& floor : floors) {
            const bool holdsInitial = std::any_of(
                floor.emplacements.begin(), floor.emplacements.end(),
                [this](const EmplacementMapWorld& table) { return initialSelection_.contains(table.id); });
            if (holdsInitial) {
                shownFloor_ = floor.etage;
                break;
            }
        }
        return;
    }
    // Later calls keep the user's floor as long as the map still has it with tables, and go back
    // to the first one otherwise. Calling first() is fine here because renderBody() returns before
    // this on an empty list.
    const bool stillThere = std::any_of(floors.begin(), floors.end(), [this](const EtageMapWorld& floor) {
        return floor.etage == shownFloor_;
    });
    if (!stillThere) {
        shownFloor_ = floors.first().etage;
    }
}

void TableSelectMapOverlay::setSelection(const QSet<QString>& picked) {
    // The map reports an unordered set, so the pick order is rebuilt: kept ids stay in their old
    // order and new ones go to the end. From [A, B], a picked set of {B, C} gives [B, C]. Several
    // ids added at once follow the set's own order, which is not fixed.
    QStringList next;
    for (const QString& id : selection_) {
        if (picked.contains(id)) {
            next << id;
        }
    }
    for (const QString& id : picked) {
        if (!next.contains(id)) {
            next << id;
        }
    }
    selection_ = next;
    render();
}

void TableSelectMapOverlay::renderSummary() {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    if (selection_.isEmpty()) {
        summary_->setText(u"Aucune table sélectionnée"_s);
        t.bodySmall.withColor(c.textSecondary).applyTo(summary_);
        validate_->setText(u"Valider"_s);
        validate_->setEnabled(false);
        return;
    }
    const auto [label, capacity] = exploitation::selectionLabelAndCapacity(selection_, tablesById_);
    summary_->setText(u"%1 · %2 pl. / %3 couvert(s)"_s.arg(label).arg(capacity).arg(key_.partySize));
    // Too few seats only changes the colour: for 5 guests, 4 seats show as a warning and 5 as a
    // success, and "Valider" stays enabled in both cases.
    t.bodySmall.weight(600).withColor(capacity < key_.partySize ? c.warning : c.success).applyTo(summary_);
    const qsizetype count = selection_.size();
    // Two tables with 6 seats together read "Valider (2 tables · 6 pl.)"; the plural starts at 2.
    validate_->setText(
        u"Valider (%1 table%2 · %3 pl.)"_s.arg(count).arg(count >= 2 ? u"s"_s : QString()).arg(capacity));
    validate_->setEnabled(true);
}

void TableSelectMapOverlay::fitToWindow() {
    // Before it has a parent the overlay has no window to fit, so nothing is done.
    QWidget* top = parentWidget() ? parentWidget()->window() : nullptr;
    if (!top) {
        return;
    }
    // The filter moves along when the overlay sits in another window. watchedWindow_ is a QPointer
    // and turns null if the old window is destroyed, so the filter is never removed from a dead
    // object.
    if (top != watchedWindow_) {
        if (watchedWindow_) {
            watchedWindow_->removeEventFilter(this);
        }
        watchedWindow_ = top;
        top->installEventFilter(this);
    }
    // A window too small for the margins still gives at least 300 by 300, the same as
    // minimumSizeHint().
    setFixedSize(std::max(300, top->width() - 2 * kOverlayMargin),
                 std::max(300, top->height() - 2 * kOverlayMargin));
}

QSize TableSelectMapOverlay::sizeHint() const {
    // The modal that holds the overlay covers the window.
    if (const QWidget* holder = parentWidget()) {
        // Measured on the direct parent, whereas fitToWindow() measures the top window.
        return QSize(std::max(300, holder->width() - 2 * kOverlayMargin),
                     std::max(300, holder->height() - 2 * kOverlayMargin));
    }
    return fitted_;
}

void TableSelectMapOverlay::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The overlay is created without parent by showTableSelectMapOverlay(), so the window is
    // looked up on showing and not in the constructor.
    fitToWindow();
}

bool TableSelectMapOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_ && event->type() == QEvent::Resize) {
        fitToWindow();
    }
    // The resize is only observed: it is passed on, so the window still handles it.
    return QWidget::eventFilter(watched, event);
}

QCoro::Task<std::optional<QStringList>> showTableSelectMapOverlay(
    QWidget* context, Scope scope, QStringList initialSelection, int partySize, QDateTime slotAt,
    std::optional<QString> excludeReservationId) {
    // The overlay is handed to the modal as a unique_ptr, so this coroutine keeps no pointer to it
    // and gets only the result given to closeTavikModal().
    auto overlay = std::make_unique<TableSelectMapOverlay>(
        scope, std::move(initialSelection), partySize, std::move(slotAt), std::move(excludeReservationId));
    auto opening = showTavikModal<QStringList>(
        context, std::move(overlay),
        {.isScrollControlled = true, .variant = TavikModalVariant::centeredDialog});
    co_return co_await opening;
}

}  // namespace tavik::reservations
