/*
 * Lets staff put a booking on one or more tables and sends that choice to the reservations API.
 * The sheet redraws itself whole from two watched sources, the slot's suggestions and the table
 * map, plus its own selection and sending flag. A suggestion or the map overlay goes straight to
 * assignment, while taps in the list build a selection that a bar at the bottom submits. A busy
 * table is confirmed when tapped, and a conflict the API reports is confirmed afterwards, then
 * sent again as forced. Because the sheet can be closed during any wait, each coroutine checks a
 * guarded pointer before touching members again.
 */
#include "features/staff/reservations/widgets/assign_table_sheet.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/staff/exploitation/state/table_map_providers.h"
#include "features/staff/reservations/data/reservations_api.h"
#include "features/staff/reservations/state/reservation_error_message.h"
#include "features/staff/reservations/state/reservations_dashboard_providers.h"
#include "features/staff/reservations/widgets/reservation_buttons.h"
#include "features/staff/reservations/widgets/reservation_detail_parts.h"
#include "features/staff/reservations/widgets/table_select_map_overlay.h"
#include "platform/async/launch.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/kit_label.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/skeleton_view.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::reservations {

namespace {

QLabel* assignSectionLabel(const QString& text, QWidget* parent) {
    AppTextStyle style = textStyles(parent).labelSmall.weight(700).withColor(colors(parent).textSecondary);
    style.letterSpacing = 0.5;
    return kitLabel(text.toUpper(), style, parent, LabelWrap::oneLine);
}

// A clickable rounded tile (suggestion card or table), painted with its frame.
class AssignTile : public QWidget {
  public:
    AssignTile(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
    }
    // Callers set these four values right after construction, before the first paint. Assigning
    // them later does not schedule a repaint, which is why a change of state goes through a
    // rebuild that creates new tiles. `enabled` is the tile's own flag and gates only the tap, not
    // the painting.
    QColor fill;
    QColor outline;
    double outlineWidth = 1;
    bool enabled = true;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(outline);
        pen.setWidthF(outlineWidth);
        painter.setPen(pen);
        painter.setBrush(fill);
        // The pen is centred on the path, so half its width would fall outside the widget and be
        // clipped. An outline of 1.5 moves the rectangle in by 0.75 on each side and stays fully
        // visible.
        const double inset = outlineWidth / 2;
        drawRounded(painter, QRectF(rect()).adjusted(inset, inset, -inset, -inset), radius::card);
    }
    // Accepting the press makes this tile the mouse grabber, so a release over a child label still
    // reaches it.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            event->accept();
            return;
        }
        QWidget::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The tap counts on release and only inside the tile, so dragging off before letting go
        // cancels it. The callback may be empty, as it is for the loading samples. It may also
        // rebuild the sheet, so nothing here touches the tile after the call.
        if (enabled && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            onTap_) {
            onTap_();
        }
    }

  private:
    std::function<void()> onTap_;
};

// A missing counter flag is read as an ordinary table. Counters use their own number, and a
// missing number shows as a dash: "Comptoir 3", "Table 12" or "Table —".
QString assignTableTitle(const exploitation::EmplacementMapWorld& table) {
    if (table.isComptoir.value_or(false)) {
        return QStringLiteral("Comptoir ") +
               (table.numeroComptoir ? QString::number(*table.numeroComptoir) : QStringLiteral("—"));
    }
    return QStringLiteral("Table ") + (table.numero ? QString::number(*table.numero) : QStringLiteral("—"));
}

// Builds one suggestion card, used both for real suggestions and for the loading samples, which
// pass an empty callback and `enabled` false. The "Combo" mark takes its look from the sheet's
// style through its object name, so renaming one without the other drops the style.
QWidget* assignSuggestionCard(const ReservationUnitSuggestion& suggestion, std::function<void()> onTap,
                              bool enabled, QWidget* parent) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* card = new AssignTile(std::move(onTap), parent);
    card->setObjectName(QStringLiteral("assign-suggestion"));
    card->fill = c.surfaceRaised;
    card->outline = c.border;
    card->enabled = enabled;
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
    row->setSpacing(space::s10);
    auto* icon = new QLabel(card);
    icon->setPixmap(kitIconPixmap(suggestion.unit.isCombo ? KitIcon::split : KitIcon::table, 20, c.primary));
    row->addWidget(icon);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(space::s2);
    auto* label = new QLabel(suggestion.unit.label, card);
    t.bodyMedium.weight(600).applyTo(label);
    texts->addWidget(label);
    auto* explanation = new QLabel(suggestion.explanation, card);
    explanation->setWordWrap(true);
    t.bodySmall.withColor(c.textSecondary).applyTo(explanation);
    texts->addWidget(explanation);
    row->addLayout(texts, 1);
    if (suggestion.unit.isCombo) {
        auto* combo = new QLabel(QStringLiteral("⊞ Combo"), card);
        combo->setObjectName(QStringLiteral("assign-table-combo"));
        row->addWidget(combo);
    }
    auto* chevron = new QLabel(card);
    chevron->setPixmap(kitIconPixmap(KitIcon::chevronRight, 18, c.textSecondary));
    row->addWidget(chevron);
    return card;
}

}  // namespace

// The plural starts at two: 1 and 4 give "Assigner (1 table · 4 pl.)", 2 and 8 give "Assigner (2
// tables · 8 pl.)".
QString assignSelectionLabel(int tables, int seats) {
    return QStringLiteral("Assigner (") + QString::number(tables) + QStringLiteral(" table") +
           (tables >= 2 ? QStringLiteral("s") : QString()) + QStringLiteral(" · ") + QString::number(seats) +
           QStringLiteral(" pl.)");
}

// Turns a refused assignment into the question asked before forcing. The conflicting tables and
// the alternatives are added only when the error carries them, so tables 4 and 7 add " Tables en
// conflit : T4, T7." and an error without details yields just its own message followed by the
// question.
QString assignForceMessage(const AppException& error) {
    QString message = reservationErrorMessage(error);
    if (const auto details = reservationConflictDetails(error)) {
        if (!details->conflictingTableNumeros.isEmpty()) {
            QStringList tables;
            for (int numero : details->conflictingTableNumeros) {
                tables.append(u'T' + QString::number(numero));
            }
            message += QStringLiteral(" Tables en conflit : ") + tables.join(QStringLiteral(", ")) + u'.';
        }
        if (!details->alternatives.isEmpty()) {
            message +=
                QStringLiteral(" Essayez : ") + details->alternatives.join(QStringLiteral(", ")) + u'.';
        }
    }
    return message + QStringLiteral(" Forcer malgré tout (surbooking assumé) ?");
}

AssignTableSheet::AssignTableSheet(Scope scope, Reservation reservation, QWidget* parent)
    : QWidget(parent), scope_(scope), reservation_(std::move(reservation)) {
    setObjectName(QStringLiteral("assign-table-sheet"));
    // The sheet's one sheet: the combinations' mark on their cards.
    const AppColors& c = colors(this);
    setStyleSheet(QStringLiteral("QLabel#assign-table-combo{color:%1;font-weight:600;border:1px solid %2;"
                                 "border-radius:" TAVIK_SHEET_RADIUS(chip) ";padding:2px 8px;}")
                      .arg(sheetColor(c.accent), sheetColor(withOpacity(c.accent, 0.5))));
    // The outer layout lives as long as the sheet, while `content_` inside it is replaced at each
    // rebuild. It must exist before the first `rebuild()`, which adds to it.
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(space::s20, space::s20, space::s20, space::s16);
    column_->setSpacing(space::s12);
    // Both listeners ignore the value they receive, because the rebuild reads the current state of
    // the two providers itself. The explicit call after them draws the first content without
    // waiting for a change.
    scope_.listen(slotSuggestionsProvider(slotKey()), this, [this](const auto&) { rebuild(); });
    scope_.listen(exploitation::tableMapProvider, this, [this](const auto&) { rebuild(); });
    rebuild();
}

// Listening, reading and retrying all go through this key, so they reach the same provider member.
// The time is converted to UTC so that the key does not depend on the zone the booking's time is
// expressed in.
SlotSuggestionsKey AssignTableSheet::slotKey() const {
    return SlotSuggestionsKey{reservation_.id, reservation_.partySize, reservation_.reservedAt.toUTC()};
}

// Gives none both while the suggestions hold no value and when they don't mention the table.
// Callers treat none as "not known to be busy": the table can be chosen without a question, and a
// conflict then shows up only in the API's answer. The state is returned by value, so it outlives
// a refresh of the provider.
std::optional<ReservationTableState> AssignTableSheet::stateOf(const QString& tableId) const {
    const auto& suggestions = scope_.read(slotSuggestionsProvider(slotKey())).valueOrNull();
    if (!suggestions) {
        return std::nullopt;
    }
    for (const ReservationTableState& state : suggestions->tablesState) {
        if (state.tableId == tableId) {
            return state;
        }
    }
    return std::nullopt;
}

// Replaces the whole content instead of updating it, so every widget reflects the same moment of
// the providers, `selection_` and `submitting_`. Anything that changes one of those two members
// has to call this afterwards for the change to be seen.
void AssignTableSheet::rebuild() {
    if (content_) {
        column_->removeWidget(content_);
        // A rebuild is often started by a click on a widget inside the old content, such as a tile
        // or the "Effacer" button. Deleting at once would destroy that widget while its handler is
        // still running, so deletion waits for the event loop.
        content_->deleteLater();
    }
    content_ = new QWidget(this);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s12);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);

    auto* header = new QHBoxLayout();
    auto* titles = new QVBoxLayout();
    titles->setSpacing(space::s2);
    auto* title = new QLabel(QStringLiteral("Placer la réservation"), content_);
    t.titleLarge.weight(700).applyTo(title);
    titles->addWidget(title);
    // Shown in local time, unlike the UTC time of the provider key: a booking at 19:30 local for 4
    // reads "19h30 · 4 couvert(s)".
    auto* when = new QLabel(reservation_.reservedAt.toLocalTime().toString(QStringLiteral("HH'h'mm")) +
                                QStringLiteral(" · ") + QString::number(reservation_.partySize) +
                                QStringLiteral(" couvert(s)"),
                            content_);
    t.bodySmall.withColor(c.textSecondary).applyTo(when);
    titles->addWidget(when);
    header->addLayout(titles, 1);
    auto* close = new IconButton(KitIcon::close, QStringLiteral("Fermer"), content_);
    close->setEnabled(!submitting_);
    connect(close, &QAbstractButton::clicked, this, [this] {
        if (!submitting_) {
            closeTavikModal(this);
        }
    });
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);

    auto* body = new QWidget();
    auto* list = new QVBoxLayout(body);
    list->setContentsMargins(0, 0, space::s4, 0);
    list->setSpacing(space::s10);
    list->addWidget(assignSectionLabel(QStringLiteral("Suggestions"), body));
    list->addWidget(buildSuggestions(body));
    auto* map = reservationButton(QStringLiteral("Voir sur le plan"),
                                  {.kind = ButtonKind::outlined,
                                   .icon = KitIcon::locationSearch,
                                   .color = c.primary,
                                   .fullWidth = true},
                                  body);
    map->setEnabled(!submitting_);
    connect(map, &QPushButton::clicked, this, [this] { launch(this, openMapOverlay()); });
    list->addWidget(map);
    list->addWidget(assignSectionLabel(QStringLiteral("Toutes les tables"), body));
    list->addWidget(buildTables(body));
    list->addStretch();
    column->addWidget(reservationSheetScroll(body, content_), 1);
    // The bar exists only with at least one table chosen, so its submit button has something to
    // send when it is drawn.
    if (!selection_.isEmpty()) {
        column->addWidget(buildSelectionBar());
    }
    column_->addWidget(content_);
}

// Shows one of three states: the suggestions, an error with a retry, or placeholder cards while
// loading. A plain refresh that still holds a value keeps the cards on screen, but a value
// accompanied by an error is not shown.
QWidget* AssignTableSheet::buildSuggestions(QWidget* parent) {
    const AppColors& c = colors(this);
    const AsyncValue<SlotSuggestions> value = scope_.read(slotSuggestionsProvider(slotKey()));
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s8);
    if (const auto& suggestions = value.valueOrNull(); suggestions && !value.hasError()) {
        if (suggestions->suggestions.isEmpty()) {
            auto* none =
                new QLabel(QStringLiteral("Aucune table libre pour ce créneau — choisissez dans la liste "
                                          "ci-dessous (le conflit pourra être forcé)."),
                           box);
            none->setWordWrap(true);
            textStyles(this).bodySmall.withColor(c.textSecondary).applyTo(none);
            column->addWidget(none);
        }
        // Tapping a card assigns all tables of its unit at once and leaves `selection_` out of it.
        // The ids are copied into the callback because the suggestion belongs to provider data
        // that may be replaced before the tap. The call is not forced, so a table taken meanwhile
        // still leads to the question.
        for (const ReservationUnitSuggestion& suggestion : suggestions->suggestions) {
            column->addWidget(assignSuggestionCard(
                suggestion, [this, ids = suggestion.unit.tableIds] { launch(this, assign(ids, false)); },
                !submitting_, box));
        }
        return box;
    }
    // An error that is being retried counts as loading, so pressing "Réessayer" swaps this row for
    // the placeholders below.
    if (value.hasError() && !value.isLoading()) {
        auto* row = new QHBoxLayout();
        auto* icon = new QLabel(box);
        icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 18, c.error));
        row->addWidget(icon);
        auto* text = new QLabel(QStringLiteral("Suggestions indisponibles."), box);
        textStyles(this).bodySmall.withColor(c.textSecondary).applyTo(text);
        row->addWidget(text, 1);
        auto* retry = reservationButton(QStringLiteral("Réessayer"),
                                        {.kind = ButtonKind::text, .minimumHeight = 32}, box);
        connect(retry, &QPushButton::clicked, this,
                [this] { scope_.invalidate(slotSuggestionsProvider(slotKey())); });
        row->addWidget(retry);
        column->addLayout(row);
        return box;
    }
    // The placeholders are real suggestion cards with sample text, so they take the layout of the
    // cards that replace them. They are disabled and have no callback.
    auto* samples = new QWidget();
    auto* sampleColumn = new QVBoxLayout(samples);
    sampleColumn->setContentsMargins(0, 0, 0, 0);
    sampleColumn->setSpacing(space::s8);
    ReservationUnitSuggestion sample;
    sample.unit.label = QStringLiteral("Table 12");
    sample.unit.capacity = 6;
    sample.explanation = QStringLiteral("6 places, aucune perdue");
    for (int i = 0; i < 3; ++i) {
        sampleColumn->addWidget(assignSuggestionCard(sample, {}, false, samples));
    }
    column->addWidget(new SkeletonView(samples, box));
    return box;
}

// Lists the tables floor by floor, taking their identity from the map and their availability from
// the suggestions. The two load separately: the list appears as soon as the map has a value, first
// without busy or size notes, and the suggestions' listener redraws it with them. A map already
// loaded stays visible even if a later refresh fails.
QWidget* AssignTableSheet::buildTables(QWidget* parent) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const AsyncValue<exploitation::TableMapWorld> map = scope_.read(exploitation::tableMapProvider);
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s8);
    if (!map.hasValue()) {
        if (map.hasError() && !map.isLoading()) {
            auto* text = new QLabel(QStringLiteral("Impossible de charger les tables."), box);
            text->setAlignment(Qt::AlignCenter);
            column->addWidget(text);
            auto* retry = reservationButton(QStringLiteral("Réessayer"),
                                            {.kind = ButtonKind::filled, .icon = KitIcon::refresh}, box);
            connect(retry, &QPushButton::clicked, this,
                    [this] { scope_.invalidate(exploitation::tableMapProvider); });
            column->addWidget(retry, 0, Qt::AlignHCenter);
        } else {
            column->addWidget(new Spinner(24, 2.5, box), 0, Qt::AlignHCenter);
        }
        return box;
    }
    // Floors without tables get no heading. This stays false when every floor is skipped or there
    // are none, which brings the empty message at the end.
    bool any = false;
    for (const exploitation::EtageMapWorld& floor : map.valueOrNull()->allEmplacements) {
        if (floor.emplacements.isEmpty()) {
            continue;
        }
        any = true;
        auto* heading = new QLabel(
            floor.etage ? QStringLiteral("Étage ") + QString::number(*floor.etage) : QStringLiteral("Salle"),
            box);
        AppTextStyle headingStyle = t.labelMedium.weight(700).withColor(c.textSecondary);
        headingStyle.letterSpacing = 0.4;
        headingStyle.applyTo(heading);
        column->addWidget(heading);
        for (const exploitation::EmplacementMapWorld& table : floor.emplacements) {
            const auto state = stateOf(table.id);
            // Busy takes precedence over too small, so a table shows one note at most. A free
            // table with 4 seats for a party of 6 shows "Trop petite (4 pl.)" and can still be
            // tapped. Without a known state, both are false.
            const bool busy = state && !state->free;
            const bool tooSmall = state && state->free && state->nbPlaces < reservation_.partySize;
            const bool selected = selection_.contains(table.id);
            auto* tile = new AssignTile([this, id = table.id] { onTableTap(id); }, box);
            tile->setObjectName(QStringLiteral("assign-table-") + table.id);
            tile->enabled = !submitting_;
            tile->fill = selected ? withOpacity(c.primary, 0.08) : c.surfaceRaised;
            tile->outline = selected ? c.primary : c.border;
            tile->outlineWidth = selected ? 1.5 : 1;
            auto* row = new QHBoxLayout(tile);
            row->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
            row->setSpacing(space::s10);
            // A busy table not chosen shows its content faded; its frame stays.
            const double contentOpacity = busy && !selected ? 0.55 : 1.0;
            // Scales the colour's own alpha rather than replacing it: for a busy, unchosen table
            // an alpha of 0.8 becomes 0.44, and otherwise it is unchanged. Choosing the table
            // brings its content back to full strength, with the reason still shown.
            const auto faded = [contentOpacity](const QColor& color) {
                return withOpacity(color, color.alphaF() * contentOpacity);
            };
            const QColor iconColor = selected ? c.primary : c.textSecondary;
            auto* icon = new QLabel(tile);
            icon->setPixmap(kitIconPixmap(table.isComptoir.value_or(false) ? KitIcon::glass : KitIcon::table,
                                          20, faded(iconColor)));
            row->addWidget(icon);
            auto* texts = new QVBoxLayout();
            texts->setSpacing(space::s2);
            auto* name = new QLabel(assignTableTitle(table), tile);
            t.bodyMedium.weight(600).withColor(faded(c.textPrimary)).applyTo(name);
            texts->addWidget(name);
            if (busy) {
                auto* why =
                    new QLabel(state->reason.value_or(QStringLiteral("Occupée sur ce créneau")), tile);
                why->setWordWrap(true);
                t.bodySmall.weight(600).withColor(faded(c.error)).applyTo(why);
                texts->addWidget(why);
            } else if (tooSmall) {
                auto* why = new QLabel(QStringLiteral("Trop petite (") + QString::number(state->nbPlaces) +
                                           QStringLiteral(" pl.)"),
                                       tile);
                t.bodySmall.weight(600).withColor(c.warning).applyTo(why);
                texts->addWidget(why);
            }
            row->addLayout(texts, 1);
            // This count comes from the map, whereas the "Trop petite" note uses the one in the
            // suggestions' state. Without a count, the label is left out.
            if (table.nbPlaces) {
                auto* seats = new QLabel(*table.nbPlaces == 1
                                             ? QStringLiteral("1 place")
                                             : QString::number(*table.nbPlaces) + QStringLiteral(" places"),
                                         tile);
                t.bodySmall.withColor(faded(c.textSecondary)).applyTo(seats);
                row->addWidget(seats);
            }
            auto* mark = new QLabel(tile);
            mark->setPixmap(selected ? kitIconPixmap(KitIcon::checkCircleFilled, 20, c.primary)
                                     : kitIconPixmap(KitIcon::emptyCircle, 20, faded(c.textTertiary)));
            row->addWidget(mark);
            column->addWidget(tile);
        }
    }
    if (!any) {
        column->addWidget(new EmptyStateWidget(
            KitIcon::table, QStringLiteral("Aucune table"),
            QStringLiteral("Aucune table configurée dans la salle pour le moment."), box));
    }
    return box;
}

QWidget* AssignTableSheet::buildSelectionBar() {
    const AppColors& c = colors(this);
    auto* bar = new QWidget(content_);
    bar->setObjectName(QStringLiteral("assign-selection-bar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, space::s10, 0, 0);
    row->setSpacing(space::s12);
    auto* clear = reservationButton(QStringLiteral("Effacer"),
                                    {.kind = ButtonKind::text, .color = c.textSecondary}, bar);
    clear->setEnabled(!submitting_);
    connect(clear, &QPushButton::clicked, this, [this] {
        selection_.clear();
        rebuild();
    });
    row->addWidget(clear);
    // Adds up the seats of the chosen tables found on the map, a missing count adding 0. Two
    // chosen tables, one with 4 seats and one without a count, read "2 tables · 4 pl.".
    int seats = 0;
    if (const auto& map = scope_.read(exploitation::tableMapProvider).valueOrNull()) {
        for (const auto& floor : map->allEmplacements) {
            for (const auto& table : floor.emplacements) {
                if (selection_.contains(table.id)) {
                    seats += int(table.nbPlaces.value_or(0));
                }
            }
        }
    }
    auto* submit = reservationButton(
        submitting_ ? QStringLiteral("…") : assignSelectionLabel(int(selection_.size()), seats),
        {.kind = ButtonKind::filled, .minimumHeight = 48}, bar);
    submit->setObjectName(QStringLiteral("assign-submit"));
    submit->setEnabled(!submitting_);
    // One busy table forces the whole set: with one free and one busy table the request goes out
    // forced, without another question here. A table that is too small or of unknown state does
    // not force, so a refusal by the API is handled by the question in `assign`.
    connect(submit, &QPushButton::clicked, this, [this] {
        bool force = false;
        for (const QString& id : selection_) {
            if (const auto state = stateOf(id); state && !state->free) {
                force = true;
            }
        }
        launch(this, assign(selection_, force));
    });
    row->addWidget(submit, 1);
    return bar;
}

void AssignTableSheet::onTableTap(const QString& tableId) {
    launch(this, tableTap(tableId));
}

// The id is taken by value because the coroutine can wait on a dialog while a rebuild destroys the
// tile whose callback held it.
QCoro::Task<> AssignTableSheet::tableTap(QString tableId) {
    if (submitting_) {
        co_return;
    }
    QPointer<AssignTableSheet> self(this);
    const auto state = stateOf(tableId);
    const bool selected = selection_.contains(tableId);
    // Only adding a busy table needs a confirmation; removing one goes directly to the toggle
    // below.
    if (state && !state->free && !selected) {
        auto asked =
            confirmForce(state->reason.value_or(QStringLiteral("Cette table est occupée sur ce créneau")) +
                         QStringLiteral(". Vous pouvez tout de même la choisir (surbooking assumé)."));
        const bool yes = co_await asked;
        // The sheet may have been destroyed while the dialog was open, so this test must come
        // before any use of a member.
        if (!self || !yes) {
            co_return;
        }
        // A confirmed busy table with nothing else chosen is assigned right away as forced. If
        // others are already chosen, it joins them instead, and the submit button works out the
        // force flag for the set.
        if (selection_.isEmpty()) {
            auto assigning = assign(QStringList{tableId}, true);
            co_await assigning;
            co_return;
        }
        selection_.append(tableId);
        rebuild();
        co_return;
    }
    if (selected) {
        selection_.removeAll(tableId);
    } else {
        selection_.append(tableId);
    }
    rebuild();
}

QCoro::Task<bool> AssignTableSheet::confirmForce(QString message) {
    ConfirmQuestion question;
    question.title = QStringLiteral("Forcer malgré le conflit ?");
    question.message = message;
    question.confirmLabel = QStringLiteral("Forcer");
    question.cancelLabel = QStringLiteral("Annuler");
    question.isDestructive = true;
    auto asked = showConfirmDialog(this, question, false);
    co_return co_await asked;
}

// Sends the assignment and handles its three outcomes: success closes the sheet, a conflict or
// size refusal asks whether to force, and any other failure shows a toast. The ids are taken by
// value since they must survive the waits and are needed again for the forced attempt. A call made
// while another is being sent, or without tables, does nothing.
QCoro::Task<> AssignTableSheet::assign(QStringList tableIds, bool force) {
    if (submitting_ || tableIds.isEmpty()) {
        co_return;
    }
    QPointer<AssignTableSheet> self(this);
    // A copy of the scope lets the refreshes below run even after the sheet, and its `scope_`, are
    // gone.
    const Scope scope = scope_;
    submitting_ = true;
    rebuild();
    // C++ does not allow `co_await` inside a catch handler, so the handlers only note what
    // happened and the dialog is opened after them.
    std::optional<QString> forceQuestion;
    std::optional<QString> failure;
    try {
        const auto api = scope.read(reservationsApiProvider);
        co_await api->assign(reservation_.id, tableIds, force);
        // The refreshes come before the test on the sheet because the assignment has succeeded
        // whether or not the sheet is still open. Suggestions are refreshed for every key, since
        // the tables just taken can change what other bookings are offered.
        invalidateReservationLists(scope);
        invalidateEveryMember(scope, slotSuggestionsProvider);
        if (!self) {
            co_return;
        }
        Toast::success(this, tableIds.size() == 1 ? QStringLiteral("Table assignée")
                                                  : QStringLiteral("Tables assignées"));
        submitting_ = false;
        closeTavikModal(this);
        co_return;
    } catch (const AppException& error) {
        const QString code = error.code().value_or(QString());
        // Only an unforced request may lead to the question. If the forced attempt is refused with
        // the same code, it ends as an ordinary failure, so the question cannot repeat endlessly.
        if (!force && (code == QStringLiteral("RESERVATION_TABLE_CONFLICT") ||
                       code == QStringLiteral("RESERVATION_TABLE_TOO_SMALL"))) {
            forceQuestion = assignForceMessage(error);
        } else {
            failure = reservationErrorMessage(error);
        }
    } catch (...) {
        ErrorReporter::log(QStringLiteral("Unhandled exception in AssignTableSheet._assign"),
                           log_names::kTavik, std::current_exception());
        failure = QStringLiteral("Une erreur est survenue, réessayez");
    }
    if (!self) {
        co_return;
    }
    // Must be cleared before the question: the forced attempt calls this same method, which
    // returns at once while the flag is set. The rebuild enables the controls again.
    submitting_ = false;
    rebuild();
    if (forceQuestion) {
        auto asked = confirmForce(*forceQuestion);
        const bool yes = co_await asked;
        // Runs after either answer, even if the sheet has closed, because the refusal suggests
        // that the availability on screen is out of date.
        invalidateEveryMember(scope, slotSuggestionsProvider);
        if (self && yes) {
            auto again = assign(tableIds, true);
            co_await again;
        }
        co_return;
    }
    // Reached only without a question, so nothing has been awaited since the sheet was last
    // checked and `this` is still valid.
    Toast::error(this, QStringLiteral("Échec de l'assignation"), failure);
    invalidateEveryMember(scope, slotSuggestionsProvider);
}

QCoro::Task<> AssignTableSheet::openMapOverlay() {
    QPointer<AssignTableSheet> self(this);
    QStringList initial = selection_;
    // The current selection opens the plan; when it is empty, the tables the booking already has
    // are used. A booking on one table with nothing tapped therefore opens with that table chosen.
    if (initial.isEmpty()) {
        for (const ReservationTableRef& table : reservation_.tables) {
            initial.append(table.id);
        }
    }
    auto asked = showTableSelectMapOverlay(this, scope_, initial, reservation_.partySize,
                                           reservation_.reservedAt.toUTC(), reservation_.id);
    const std::optional<QStringList> chosen = co_await asked;
    // No answer and an empty choice both leave the booking as it is. Otherwise the tables chosen
    // on the plan are assigned directly, without being merged into `selection_`, and unforced so
    // that a conflict still asks.
    if (self && chosen && !chosen->isEmpty()) {
        auto assigning = assign(*chosen, false);
        co_await assigning;
    }
}

// The sheet is created without a parent and wrapped in a card that is handed to the modal. Nothing
// is returned to the caller: a successful assignment becomes visible through the providers that
// `assign` refreshes.
QCoro::Task<> showAssignTableSheet(QWidget* context, Scope scope, Reservation reservation) {
    auto* sheet = new AssignTableSheet(scope, std::move(reservation));
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    options.isScrollControlled = true;
    auto shown = showTavikModalAny(context, std::make_unique<ConfirmDialogCard>(sheet), options);
    co_await shown;
}

}  // namespace tavik::reservations
