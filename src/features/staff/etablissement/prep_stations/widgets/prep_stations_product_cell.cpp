/*
 * Shows a product's stations in one row and opens the picker on a left click. The text depends on
 * two inputs, the ids given to setSelection and the station list followed through the provider,
 * and render joins them again when either changes. pick hands its result to onChosen_ without
 * storing it in ids_, so the row shows a new choice only once setSelection receives it.
 */
#include "features/staff/etablissement/prep_stations/widgets/prep_stations_product_cell.h"

#include "features/staff/etablissement/prep_stations/sheets/prep_stations_picker_sheet.h"
#include "features/staff/etablissement/prep_stations/state/prep_stations_providers.h"
#include "features/staff/etablissement/prep_stations/utils/station_selection.h"
#include "platform/async/launch.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

QString prepStationsProductCellRules(const AppColors& c) {
    // The selector is the object name set in the constructor; the two must change together.
    return u"#produitPostesPrep { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(
               card) "; }\n"_s.arg(sheetColor(c.surface), sheetColor(c.border));
}

PrepStationsProductCell::PrepStationsProductCell(Scope scope, QWidget* help,
                                                 std::function<void(QStringList)> onChosen, QWidget* parent)
    : QFrame(parent), scope_(scope), onChosen_(std::move(onChosen)) {
    setObjectName(u"produitPostesPrep"_s);
    setMinimumHeight(55);
    setCursor(Qt::PointingHandCursor);
    const AppColors& c = colors(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(space::s16, 0, space::s12, 0);
    row->setSpacing(space::s6);
    auto* title = new QLabel(u"Postes de préparation"_s, this);
    title->setWordWrap(true);
    textStyles(this).bodyLarge.withColor(c.textPrimary).applyTo(title);
    row->addWidget(title);
    if (help) {
        row->addWidget(help);
    }
    names_ = new ElidedLabel(QString(), 1, this);
    names_->setObjectName(u"produitPostesPrepNames"_s);
    names_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Its lines are drawn from its top: centred in the row by its layout, at the height they take.
    row->addWidget(names_, 1, Qt::AlignVCenter);
    auto* arrow = new QLabel(this);
    arrow->setPixmap(kitIconPixmap(KitIcon::chevronDown, 18, c.textSecondary));
    row->addWidget(arrow);
    // Comes after names_ is built: FireImmediately runs the callback during construction, and
    // render writes to that label.
    scope_.listen(
        prepStationsListProvider, this,
        [this](const AsyncValue<QList<PrepStation>>& value) {
            // A value that isn't data empties the known stations, so the row reads "Aucun" while
            // ids_ keeps its ids.
            stations_ = value.isData() ? value.value() : QList<PrepStation>();
            render();
        },
        FireImmediately);
}

void PrepStationsProductCell::setSelection(const QStringList& ids) {
    // Order counts: going from [a, b] to [b, a] redraws, because the names follow the ids.
    if (ids != ids_) {
        ids_ = ids;
        render();
    }
}

QString PrepStationsProductCell::shownText() const {
    const QString names = stationNamesText(ids_, stations_);
    return names.isEmpty() ? u"Aucun"_s : names;
}

void PrepStationsProductCell::render() {
    // Tested on the joined names and not on the shown text, so a station really called "Aucun"
    // keeps the primary colour.
    const bool none = stationNamesText(ids_, stations_).isEmpty();
    const QString text = shownText();
    names_->setToolTip(text);
    names_->setText(text);
    names_->setTextStyle(
        textStyles(this).bodyLarge.withColor(none ? colors(this).textSecondary : colors(this).textPrimary));
}

void PrepStationsProductCell::mouseReleaseEvent(QMouseEvent* event) {
    // Qt sends the release to the widget that was pressed, even with the pointer elsewhere;
    // letting go outside the row cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        pick();
    }
}

void PrepStationsProductCell::pick() {
    launch(this, [this]() -> QCoro::Task<> {
        // Turns null if the cell is destroyed while the dialog is open, so it is tested after a
        // wait before any member is used.
        QPointer<PrepStationsProductCell> alive(this);
        const Scope scope = scope_;
        auto picking = showPrepStationsPicker(this, scope, ids_);
        const std::optional<QStringList> picked = co_await picking;
        if (!alive) {
            co_return;
        }
        // A cancelled picker falls back to the current ids and still goes on, because stations may
        // have been deleted in it. With [a, b] and b deleted, closing without "Valider" gives [a].
        QStringList chosen = picked.value_or(ids_);
        // Stations deleted meanwhile leave the product.
        if (!chosen.isEmpty()) {
            // chosen is assigned only once the list has arrived; a failed reading leaves the
            // choice unfiltered.
            try {
                auto reading = scope.future(prepStationsListProvider);
                chosen = stationIdsStillListed(chosen, co_await reading);
            } catch (const std::exception&) {
            }
        }
        // Tested again, since the cell may also go away during the second wait.
        if (alive) {
            onChosen_(chosen);
        }
    });
}

}  // namespace tavik::etablissement
