/*
 * Lets the user pick 2 or 3 tables from the floor map and create a combination with a range of
 * covers. The selection is a list of place ids kept apart from the tiles, which are thrown away
 * and rebuilt on each change. A tap goes through toggle, which updates the selection, the proposed
 * covers, the tiles and the footer in that order. submit checks the input and create sends it,
 * with submitting_ locking the sheet in between.
 */
#include "features/staff/reservations/config/sheets/reservation_combination_create_sheet.h"

#include "features/staff/exploitation/state/table_map_providers.h"
#include "features/staff/reservations/config/state/reservation_combinations_controller.h"
#include "features/staff/reservations/config/utils/combination_table_choice.h"
#include "features/staff/reservations/config/widgets/reservation_rules_blocks.h"
#include "features/staff/reservations/state/reservation_error_message.h"
#include "platform/async/launch.h"
#include "shared/actions/run_action.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/spinner.h"
#include "shared/components/styled_label.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::reservations {

using namespace Qt::StringLiterals;

namespace {

// "Table 4" and "4 places", ticked when selected; a click toggles it when enabled.
class SelectableTableTile : public QWidget {
  public:
    // The ticked and enabled states are fixed at construction; there is no setter. To change
    // either, the sheet builds a new tile in refreshTables.
    SelectableTableTile(const exploitation::EmplacementMapWorld& place, bool selected, bool enabled,
                        std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), selected_(selected), onTap_(std::move(onTap)) {
        setObjectName(u"selectableTable_"_s + place.id);
        setEnabled(enabled);
        setCursor(Qt::PointingHandCursor);
        const AppColors& c = colors(this);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(space::s14, space::s10, space::s14, space::s10);
        row->setSpacing(space::s10);
        auto* mark = new QLabel(this);
        mark->setPixmap(kitIconPixmap(selected ? KitIcon::checkCircleFilled : KitIcon::emptyCircle, 20,
                                      selected ? c.primary : c.textTertiary));
        row->addWidget(mark);
        // A place without a number reads "Table —", and one without a seat count has no label on
        // the right.
        row->addWidget(styledLabel(u"Table "_s + (place.numero ? QString::number(*place.numero) : u"—"_s),
                                   textStyles(this).titleSmall.weight(600), this),
                       1);
        if (place.nbPlaces) {
            row->addWidget(styledLabel(QString::number(*place.nbPlaces) + u" places"_s,
                                       textStyles(this).bodySmall.withColor(c.textSecondary), this));
        }
    }

  protected:
    void paintEvent(QPaintEvent*) override { paintRulesTile(this, selected_); }
    // Acts on release inside the tile, so dragging off before letting go cancels the tap. The
    // callback comes last because it rebuilds the list and schedules this very tile for deletion.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && isEnabled() &&
            rect().contains(event->position().toPoint())) {
            onTap_();
        }
    }

  private:
    bool selected_;
    std::function<void()> onTap_;
};

// Blank or non-numeric text gives nullopt, not zero: " 4 " gives 4 and "" gives nothing. submit
// can thus tell a missing bound from a typed 0.
std::optional<int> typedCovers(const KitTextField* field) {
    bool ok = false;
    const int value = field->text().trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

ReservationCombinationCreateSheet::ReservationCombinationCreateSheet(Scope scope, QWidget* parent)
    : CombinationSheetFrame(
          u"Nouvelle combinaison"_s,
          u"Choisissez 2 à 3 tables voisines qui peuvent être rapprochées pour un même groupe."_s, parent),
      scope_(scope) {
    setObjectName(u"combinationCreateSheet"_s);
    auto* below = new QWidget(this);
    auto* belowColumn = new QVBoxLayout(below);
    belowColumn->setContentsMargins(0, 0, 0, 0);
    belowColumn->setSpacing(space::s12);
    auto* divider = new QFrame(below);
    divider->setFrameShape(QFrame::HLine);
    belowColumn->addWidget(divider);
    preview_ = styledLabel({}, textStyles(this).bodyMedium.weight(600), below, u"combinationPreview"_s,
                           StyledLabelWrap::words);
    belowColumn->addWidget(preview_);
    auto* fields = new QHBoxLayout;
    fields->setSpacing(space::s12);
    min_ = rulesDigitsField(u"Couverts min"_s, u"combinationCapMin"_s, below);
    max_ = rulesDigitsField(u"Couverts max"_s, u"combinationCapMax"_s, below);
    fields->addWidget(min_, 1);
    fields->addWidget(max_, 1);
    belowColumn->addLayout(fields);
    footer_ = new TavikSheetFooter(
        {.primaryLabel = u"Créer (2 tables min)"_s, .onCancel = [this] { closeTavikModal(this); }}, below);
    belowColumn->addWidget(footer_);
    setFooter(below);
    // Fires at once and builds the first list of tables through showMap.
    scope_.listen(
        exploitation::tableMapProvider, this,
        [this](const AsyncValue<exploitation::TableMapWorld>& value) { showMap(value); }, FireImmediately);
    // showMap rebuilds just the tables, so the label, the buttons and the preview need this first
    // pass of their own.
    refresh();
}

// The map is stored so that a tap can rebuild the tiles, the name and the covers without asking
// the provider again.
void ReservationCombinationCreateSheet::showMap(const AsyncValue<exploitation::TableMapWorld>& value) {
    map_ = value;
    refreshTables();
}

// Drops the old list and builds a new one from map_, selection_ and submitting_. This can run
// inside a click on one of the old tiles, hence deleteLater and not a direct delete; hiding keeps
// the old list from showing beside the new one.
void ReservationCombinationCreateSheet::refreshTables() {
    if (tables_) {
        tables_->hide();
        tables_->deleteLater();
    }
    tables_ = new QWidget(this);
    auto* column = new QVBoxLayout(tables_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s8);
    // An error that is being retried is not shown again: while loading, the spinner replaces it,
    // or the tables if the state still holds a value.
    if (map_.hasError() && !map_.isLoading()) {
        auto* error = new QWidget(tables_);
        auto* errorColumn = new QVBoxLayout(error);
        auto* icon = new QLabel(error);
        icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 32, colors(this).error));
        errorColumn->addWidget(icon, 0, Qt::AlignHCenter);
        errorColumn->addWidget(styledLabel(u"Impossible de charger les tables."_s,
                                           textStyles(this).bodyMedium, error, {}, StyledLabelWrap::words),
                               0, Qt::AlignHCenter);
        QPushButton* retry = rulesButton(u"Réessayer"_s, KitIcon::refresh, ButtonKind::outlined, error);
        connect(retry, &QPushButton::clicked, this,
                [this] { scope_.invalidate(exploitation::tableMapProvider); });
        errorColumn->addWidget(retry, 0, Qt::AlignHCenter);
        column->addWidget(error);
    } else if (!map_.hasValue()) {
        column->addWidget(new Spinner(32, 3.0, tables_), 0, Qt::AlignCenter);
    } else {
        const QList<SelectableFloor> floors = selectableCombinationFloors(map_.value());
        // With no floors the loop below has nothing to add, so the empty message stands alone.
        if (floors.isEmpty()) {
            column->addWidget(new EmptyStateWidget(
                KitIcon::table, u"Aucune table réservable"_s,
                u"Rendez des tables réservables (écran « Tables réservables ») pour pouvoir les combiner."_s,
                tables_));
        }
        for (const SelectableFloor& floor : floors) {
            column->addWidget(styledLabel(
                floor.etage ? u"Étage "_s + QString::number(*floor.etage) : u"Salle"_s,
                textStyles(this).labelLarge.weight(600).withColor(colors(this).textSecondary), tables_));
            for (const exploitation::EmplacementMapWorld& place : floor.places) {
                // Ticks are looked up by id, so the selection survives a rebuild and a new map.
                // The id is copied because place does not outlive this method.
                column->addWidget(new SelectableTableTile(
                    place, selection_.contains(place.id), !submitting_, [this, id = place.id] { toggle(id); },
                    tables_));
            }
        }
    }
    body()->addWidget(tables_);
    // A widget created under a parent that is already on screen starts hidden, so it is shown
    // explicitly; updateGeometry then reports the new size to the surrounding layout.
    tables_->show();
    updateGeometry();
}

// Removal is tested before the limit, so with 3 tables chosen a ticked one can still be taken off.
// A fourth tap warns and returns early, leaving the selection and the covers as they were.
void ReservationCombinationCreateSheet::toggle(const QString& placeId) {
    if (submitting_) {
        return;
    }
    if (selection_.contains(placeId)) {
        selection_.removeAll(placeId);
    } else if (selection_.size() < 3) {
        selection_.append(placeId);
    } else {
        Toast::warning(this, u"3 tables maximum"_s, u"Une combinaison regroupe 2 à 3 tables."_s);
        return;
    }
    // The covers are proposed anew after each accepted tap, which replaces any numbers typed
    // before it.
    recomputeCaps();
    refreshTables();
    refresh();
}

// Without a map nothing can be computed and the fields keep their text. With a map but no range
// for the selection, both are blanked.
void ReservationCombinationCreateSheet::recomputeCaps() {
    if (!map_.hasValue()) {
        return;
    }
    const std::optional<CoversRange> covers = combinationCoversOf(map_.value(), selection_);
    min_->setText(covers ? QString::number(covers->min) : QString());
    max_->setText(covers ? QString::number(covers->max) : QString());
}

// Brings everything outside the table list in line with the selection and with submitting_.
void ReservationCombinationCreateSheet::refresh() {
    const QString preview = map_.hasValue() ? combinationNamePreview(map_.value(), selection_) : QString();
    preview_->setText(u"Combinaison : "_s + preview);
    preview_->setVisible(!preview.isEmpty());
    const bool enough = selection_.size() >= 2;
    footer_->setPrimaryLabel(enough ? u"Créer la combinaison"_s : u"Créer (2 tables min)"_s);
    // The button has an action for 2 or 3 tables and an empty one otherwise: with 1 table it reads
    // "Créer (2 tables min)" and has nothing to run.
    footer_->setOnPrimary(enough && selection_.size() <= 3 ? TavikSheetFooter::Action([this] { submit(); })
                                                           : TavikSheetFooter::Action());
    footer_->setSubmitting(submitting_);
    min_->setEnabled(!submitting_);
    max_->setEnabled(!submitting_);
    closeButton()->setEnabled(!submitting_);
}

// Both passes are needed: tiles take their enabled state when built, while the footer, the fields
// and the close button are updated in place.
void ReservationCombinationCreateSheet::setSubmitting(bool submitting) {
    submitting_ = submitting;
    refreshTables();
    refresh();
}

void ReservationCombinationCreateSheet::submit() {
    if (selection_.size() < 2 || submitting_) {
        return;
    }
    const std::optional<int> capMin = typedCovers(min_);
    const std::optional<int> capMax = typedCovers(max_);
    // Compared when both bounds are typed: 6 to 4 is refused, 4 to 4 passes, and a blank bound
    // skips the test and goes out as nullopt.
    if (capMin && capMax && *capMax < *capMin) {
        Toast::error(this, u"Capacité invalide"_s,
                     u"Le minimum de couverts doit être inférieur ou égal au maximum."_s);
        return;
    }
    // The selection is copied, so the request keeps the ids as they stood at the click.
    launch(this, [this, capMax, capMin, ids = selection_]() { return create(capMax, capMin, ids); });
}

// The maximum comes before the minimum, here and in createManual. Both have the same type, so
// swapping them would compile without a warning.
QCoro::Task<> ReservationCombinationCreateSheet::create(std::optional<int> capMax, std::optional<int> capMin,
                                                        QStringList tableIds) {
    QPointer<ReservationCombinationCreateSheet> alive(this);
    const Scope scope = scope_;
    // Locks the sheet before the request: the tiles, fields and close button are disabled, and
    // toggle and submit return early.
    setSubmitting(true);
    auto creating = attemptAction(
        this,
        scope.notifier(reservationCombinationsControllerProvider).createManual(capMax, capMin, tableIds),
        reservations::reservationFailureText(u"Création impossible"_s,
                                             u"ReservationCombinationCreateSheet._submit"_s));
    const bool created = co_await creating;
    // The sheet closes after a success; after a failure it stays open with the selection and the
    // covers, ready for another try.
    if (alive && created) {
        Toast::success(this, u"Combinaison créée"_s);
        closeTavikModal(this);
    }
    // alive is tested again because closing the modal may already have destroyed the sheet.
    if (alive) {
        setSubmitting(false);
    }
}

}  // namespace tavik::reservations
