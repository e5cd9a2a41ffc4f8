/*
 * Shows the proposed table pairs as tickable tiles and turns the ticked ones into combinations. A
 * listener on the suggestions provider stores each new state and rebuilds the whole list from it;
 * a tick changes the chosen positions, then rebuilds the list and the footer in the same way.
 * Submitting copies the chosen suggestions out of the current list, hands them to the combinations
 * controller and reports the counts that come back. The submitting flag spans that wait and locks
 * the checkboxes and the close button, so the selection cannot change through them under a running
 * request.
 */
#include "features/staff/reservations/config/sheets/reservation_combination_suggestions_sheet.h"

#include "core/api/app_exception.h"
#include "features/staff/reservations/config/state/reservation_combinations_controller.h"
#include "features/staff/reservations/config/utils/reservation_rules_texts.h"
#include "features/staff/reservations/config/widgets/reservation_rules_blocks.h"
#include "features/staff/reservations/state/reservation_error_message.h"
#include "platform/async/launch.h"
#include "shared/actions/run_action.h"
#include "shared/components/styled_label.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/skeleton_view.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::reservations {

using namespace Qt::StringLiterals;
using reservations::TableCombinationSuggestion;

namespace {

// A checkbox, the title in bold and the subtitle under it; the border highlighted when ticked.
class SuggestionTile : public QWidget {
  public:
    SuggestionTile(const QString& title, const QString& subtitle, bool ticked, bool enabled,
                   std::function<void(bool)> onChange, QWidget* parent)
        : QWidget(parent), ticked_(ticked) {
        const AppColors& c = colors(this);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
        row->setSpacing(space::s10);
        box_ = new QCheckBox(this);
        // Set before the signal is connected: connected first, building a ticked tile would emit
        // toggled, call setTicked and rebuild the list from inside its own rebuild.
        box_->setChecked(ticked);
        box_->setEnabled(enabled);
        connect(box_, &QCheckBox::toggled, this, [onChange = std::move(onChange)](bool on) { onChange(on); });
        row->addWidget(box_, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(space::s2);
        texts->addWidget(styledLabel(title, textStyles(this).titleSmall.weight(700), this,
                                     u"suggestionTitle"_s, StyledLabelWrap::words));
        texts->addWidget(styledLabel(subtitle, textStyles(this).bodySmall.withColor(c.textSecondary), this,
                                     u"suggestionSubtitle"_s, StyledLabelWrap::words));
        row->addLayout(texts, 1);
    }
    QCheckBox* box() const { return box_; }

  protected:
    void paintEvent(QPaintEvent*) override { paintRulesTile(this, ticked_); }

  private:
    // Fixed for the life of the tile. A tick is shown by building a new tile with the new value,
    // so nothing here has to follow the checkbox.
    bool ticked_;
    QCheckBox* box_;
};

}  // namespace

// The title gives only the upper party size; the lower one appears in the subtitle's range.
QString suggestionTitle(const TableCombinationSuggestion& suggestion) {
    return tableNumbersLabel(suggestion.numeros) + u" · "_s + QString::number(suggestion.capMaxProp) +
           u" pl."_s;
}

QString suggestionSubtitle(const TableCombinationSuggestion& suggestion) {
    return coversRangeLabel(suggestion.capMinProp, suggestion.capMaxProp);
}

ReservationCombinationSuggestionsSheet::ReservationCombinationSuggestionsSheet(Scope scope, QWidget* parent)
    : CombinationSheetFrame(
          u"Suggestions de combinaisons"_s,
          u"Tables proches sur votre plan de salle, combinables pour accueillir de plus grands "
          u"groupes. Cochez celles à créer."_s,
          parent),
      scope_(scope) {
    setObjectName(u"combinationSuggestionsSheet"_s);
    footer_ = new TavikSheetFooter(
        {.primaryLabel = u"Créer"_s, .onCancel = [this] { closeTavikModal(this); }}, this);
    setFooter(footer_);
    // FireImmediately runs the callback during construction, so the list is built here from
    // whatever state the provider already has. refreshFooter is called separately because the
    // listener touches only the list.
    scope_.listen(
        reservationCombinationSuggestionsProvider, this,
        [this](const AsyncValue<QList<TableCombinationSuggestion>>& value) { showSuggestions(value); },
        FireImmediately);
    refreshFooter();
}

void ReservationCombinationSuggestionsSheet::showSuggestions(
    const AsyncValue<QList<TableCombinationSuggestion>>& value) {
    suggestions_ = value;
    refreshList();
}

void ReservationCombinationSuggestionsSheet::refreshList() {
    // A rebuild can start inside the toggled signal of a checkbox that belongs to this very list,
    // so the old list must outlive the call: deleteLater postpones its deletion to the event loop.
    // It is hidden at once, otherwise the old and the new list would both show until then.
    if (list_) {
        list_->hide();
        list_->deleteLater();
    }
    list_ = new QWidget(this);
    auto* column = new QVBoxLayout(list_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s8);
    // The error shows only once loading has ended. While a retry runs, a state that still carries
    // the error falls through to the next branches: the skeleton if there is no value, the tiles
    // if an earlier value is kept. After a finished failure the error wins even over a kept value.
    if (suggestions_.hasError() && !suggestions_.isLoading()) {
        auto* icon = new QLabel(list_);
        icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 32, colors(this).error));
        column->addWidget(icon, 0, Qt::AlignHCenter);
        column->addWidget(
            styledLabel(reservations::reservationErrorMessage(suggestions_.error()),
                        textStyles(this).bodyMedium, list_, u"suggestionsError"_s, StyledLabelWrap::words),
            0, Qt::AlignHCenter);
        QPushButton* retry = rulesButton(u"Réessayer"_s, KitIcon::refresh, ButtonKind::outlined, list_);
        connect(retry, &QPushButton::clicked, this,
                [this] { scope_.invalidate(reservationCombinationSuggestionsProvider); });
        column->addWidget(retry, 0, Qt::AlignHCenter);
    } else if (!suggestions_.hasValue()) {
        auto* samples = new QWidget;
        auto* sampleColumn = new QVBoxLayout(samples);
        sampleColumn->setContentsMargins(0, 0, 0, 0);
        sampleColumn->setSpacing(space::s8);
        // Four disabled sample tiles with a callback that does nothing; they only give the
        // skeleton the shape of real rows.
        for (int i = 0; i < 4; ++i) {
            sampleColumn->addWidget(new SuggestionTile(
                u"T4 + T7 · 6 pl."_s, u"5 à 6 couverts"_s, false, false, [](bool) {}, samples));
        }
        column->addWidget(new SkeletonView(samples, list_));
    } else if (suggestions_.value().isEmpty()) {
        column->addWidget(
            new EmptyStateWidget(KitIcon::table, u"Aucune suggestion"_s,
                                 u"Aucune paire de tables proches à proposer. Vérifiez vos tables "
                                 u"réservables ou créez une combinaison manuellement."_s,
                                 list_));
    } else {
        const QList<TableCombinationSuggestion>& all = suggestions_.value();
        // The index is the identity of a tile: it is looked up in chosen_, captured by value for
        // the callback and used in the object names. It has a meaning only for the list shown at
        // that moment.
        for (int i = 0; i < all.size(); ++i) {
            auto* tile = new SuggestionTile(
                suggestionTitle(all[i]), suggestionSubtitle(all[i]), chosen_.contains(i), !submitting_,
                [this, i](bool on) { setTicked(i, on); }, list_);
            tile->setObjectName(u"suggestion_%1"_s.arg(i));
            tile->box()->setObjectName(u"suggestionBox_%1"_s.arg(i));
            column->addWidget(tile);
        }
    }
    body()->addWidget(list_);
    // Qt does not show a child by itself when it is added to a parent that is already visible,
    // which is the case on each rebuild after opening.
    list_->show();
    updateGeometry();
}

void ReservationCombinationSuggestionsSheet::setTicked(int position, bool ticked) {
    // Removing first keeps a position in the list at most once, even if it is ticked twice.
    // Ticking again moves it to the end: with [0, 2], ticking 0 gives [2, 0], and the combinations
    // are then created in that order.
    chosen_.removeAll(position);
    if (ticked) {
        chosen_.append(position);
    }
    refreshList();
    refreshFooter();
}

void ReservationCombinationSuggestionsSheet::refreshFooter() {
    // With two positions ticked the button reads "Créer (2)"; with none it has no count and
    // receives an empty action.
    footer_->setPrimaryLabel(chosen_.isEmpty() ? u"Créer"_s
                                               : u"Créer ("_s + QString::number(chosen_.size()) + u")"_s);
    footer_->setOnPrimary(chosen_.isEmpty() ? TavikSheetFooter::Action()
                                            : TavikSheetFooter::Action([this] { submit(); }));
    footer_->setSubmitting(submitting_);
    closeButton()->setEnabled(!submitting_);
}

void ReservationCombinationSuggestionsSheet::submit() {
    // A second call during a creation returns here, as does a call made before any suggestions
    // have loaded.
    if (submitting_ || !suggestions_.hasValue()) {
        return;
    }
    QList<TableCombinationSuggestion> picked;
    for (const int position : std::as_const(chosen_)) {
        // Positions past the end of the present list are skipped: with [0, 5] chosen and three
        // suggestions, only the first is sent. If nothing is left, no request starts.
        if (position < suggestions_.value().size()) {
            picked << suggestions_.value()[position];
        }
    }
    if (picked.isEmpty()) {
        return;
    }
    // The suggestions travel by value, into the lambda and then into the coroutine's parameter, so
    // a list that changes during the wait does not affect what is being created.
    launch(this, [this, picked]() { return create(picked); });
}

QCoro::Task<> ReservationCombinationSuggestionsSheet::create(QList<TableCombinationSuggestion> picked) {
    // The sheet can be destroyed while the request is pending. The pointer then becomes null, and
    // no member may be touched after the wait before it has been tested.
    QPointer<ReservationCombinationSuggestionsSheet> alive(this);
    const Scope scope = scope_;
    // Set before the first wait, and followed by both refreshes, because the tiles and the footer
    // read the flag only when they are rebuilt.
    submitting_ = true;
    refreshList();
    refreshFooter();
    auto creating = attemptAction(
        this, scope.notifier(reservationCombinationsControllerProvider).createFromSuggestions(picked),
        {.other = unexpectedFailureMessage(),
         .faultLine = u"Unhandled exception in ReservationCombinationSuggestionsSheet._submit"_s});
    const std::optional<CombinationsCreation> created = co_await creating;
    if (!alive) {
        co_return;
    }
    // Without a result the sheet stays open and is simply unlocked below, with the ticks kept.
    if (created) {
        const CombinationsCreation& result = *created;
        scope.invalidate(reservationCombinationSuggestionsProvider);
        if (result.failed == 0) {
            Toast::success(this, result.created < 2
                                     ? u"Combinaison créée"_s
                                     : QString::number(result.created) + u" combinaisons créées"_s);
            closeTavikModal(this);
        } else {
            // With 0 created and 2 failed the title is "Création impossible" and the sheet stays
            // open. With 2 created and 1 failed it is "2 créée(s), 1 en échec" and the sheet
            // closes.
            const QString title = result.created == 0 ? u"Création impossible"_s
                                                      : QString::number(result.created) + u" créée(s), "_s +
                                                            QString::number(result.failed) + u" en échec"_s;
            std::optional<QString> description;
            // Only the first failure is explained in the toast; the others are counted in its
            // title.
            if (result.firstError) {
                description = reservations::reservationErrorMessage(result.firstError);
            }
            Toast::error(this, title, description);
            if (result.created > 0) {
                closeTavikModal(this);
            }
        }
    }
    // Tested again because closing the modal above may have destroyed the sheet.
    if (alive) {
        submitting_ = false;
        refreshList();
        refreshFooter();
    }
}

}  // namespace tavik::reservations
