/*
 * Lists the stations for ticking and lets the user create, rename, switch or delete them in place.
 * Ticks stay in selected_ until "Valider" hands them back, whereas the other changes go to the
 * server at once and are not undone by cancelling. Those changes pass through run(), which lets
 * one through at a time and invalidates the list provider on success; the new list then returns by
 * showState() and fill() redraws the rows. The changes are coroutines that may outlive the sheet,
 * so they test a QPointer after a wait before touching it.
 */
#include "features/staff/etablissement/prep_stations/sheets/prep_stations_picker_sheet.h"

#include "core/api/app_exception.h"
#include "core/state/current_context_providers.h"
#include "features/staff/etablissement/prep_stations/data/prep_stations_api.h"
#include "features/staff/etablissement/prep_stations/sheets/prep_station_form_sheet.h"
#include "features/staff/etablissement/prep_stations/state/prep_stations_providers.h"
#include "features/staff/etablissement/prep_stations/utils/station_selection.h"
#include "features/staff/etablissement/widgets/etablissement_blocks.h"
#include "platform/async/launch.h"
#include "shared/actions/run_action.h"
#include "shared/components/catalogue_list_states.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "shared/components/universal_round_checkbox.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

namespace {

// A label that runs `onTap` when clicked.
class StationTapLabel : public QLabel {
  public:
    StationTapLabel(const QString& text, std::function<void()> onTap)
        : QLabel(text), onTap_(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
    }

  protected:
    // Checks the position at release: pressing on the name, sliding off it and letting go does
    // nothing.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            onTap_();
        }
    }

  private:
    std::function<void()> onTap_;
};

// Folds "no restaurant" and "empty id" into one absent value, so the callers have a single case to
// test before they build a request path.
std::optional<QString> currentStationResto(const Scope& scope) {
    const std::optional<QString> restoId = scope.read(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        return std::nullopt;
    }
    return restoId;
}

}  // namespace

// The sheet works on its own copy of the selection; the caller sees a difference only if "Valider"
// closes the sheet.
PrepStationsPickerSheet::PrepStationsPickerSheet(Scope scope, QStringList selected, QWidget* parent)
    : KitCard(Fill::card, kWidth, 20, parent), scope_(scope), selected_(std::move(selected)) {
    setObjectName(u"prepStationsPicker"_s);
    // The sheet's one rule: the grey pill of an inactive station.
    setStyleSheet(
        u"QLabel#prepStationInactif { background: %1; color: %2; border-radius: " TAVIK_SHEET_RADIUS(
            chip) "; padding: 2px 10px; }"_s.arg(sheetColor(colors(this).surfaceMuted),
                                                 sheetColor(colors(this).textSecondary)));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(space::s20, space::s20, space::s20, space::s16);
    column->setSpacing(space::s12);
    column->addWidget(
        etablissementLabel(u"Postes de préparation"_s,
                           textStyles(this).titleLarge.weight(700).withColor(colors(this).textPrimary),
                           content, u"prepStationsTitle"_s));
    column->addWidget(new KitDivider(content, &AppColors::border));
    slot_ = new CatalogueListSlot(content);
    column->addWidget(slot_, 1);
    // "Valider" stays enabled with nothing ticked: an empty list is a real answer here, meaning no
    // station, and differs from the absent value of a cancel.
    column->addWidget(new TavikSheetFooter({.primaryLabel = u"Valider"_s,
                                            .onPrimary = [this] { closeTavikModal(this, selected_); },
                                            .onCancel = [this] { closeTavikModal(this); }}));
    setContent(content);
    // Last for a reason: the immediate call to showState() needs slot_, and the content should be
    // in place before rows are drawn into it.
    scope_.listen(
        prepStationsListProvider, this,
        [this](const AsyncValue<QList<PrepStation>>& value) { showState(value); }, FireImmediately);
}

// A fixed size, whatever the number of stations. The shadow's room is added on both sides, so the
// card itself keeps its kWidth.
QSize PrepStationsPickerSheet::sizeHint() const {
    return {kWidth + 2 * kShadowRoom, kHeight};
}

void PrepStationsPickerSheet::showState(const AsyncValue<QList<PrepStation>>& value) {
    // After a change the provider loads again while still holding the old list. Returning here
    // keeps the rows visible until the new ones arrive, with no flash of the loading state.
    if (value.isLoading() && value.hasValue()) {
        return;
    }
    if (value.isLoading()) {
        slot_->show(catalogueListLoading());
        return;
    }
    if (value.hasError()) {
        slot_->show(new CatalogueListError(u"Impossible de charger les postes de préparation"_s,
                                           value.error(),
                                           [scope = scope_] { scope.invalidate(prepStationsListProvider); }));
        return;
    }
    // Replaces the list as a whole; handlers of the rows drawn before hold their own station
    // copies and do not point into it.
    stations_ = value.value();
    fill();
}

// Rebuilds the rows from stations_ and selected_. An id that was added to the selection before the
// reload, as create() does, therefore appears ticked in the new list.
void PrepStationsPickerSheet::fill() {
    if (!stations_) {
        return;
    }
    // Emptied before the new rows are made, so that toggle() does not walk over checkboxes of the
    // list being replaced.
    boxes_.clear();
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, space::s12, 0, 0);
    column->setSpacing(0);
    // The hint takes the place of the rows only; the "Ajouter un poste" line below is added in
    // both cases, so the first station can be created from here.
    if (stations_->isEmpty()) {
        column->addWidget(
            etablissementLabel(u"Aucun poste pour l'instant. Créez « Grill », « Friteuse »… pour "
                               u"dédier un écran de préparation à chaque équipement."_s,
                               t.bodyMedium.withColor(c.textSecondary), list, u"prepStationsHint"_s));
    }
    for (const PrepStation& station : *stations_) {
        auto* row = new QWidget(list);
        row->setObjectName(u"prepStationRow_"_s + station.id);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, space::s8, 0, space::s8);
        layout->setSpacing(space::s12);
        // The station is captured by value because a reload replaces stations_ while this row can
        // still be clicked. The copy also means the menu acts on the station as it was drawn.
        const auto toggleThis = [this, station]() -> QCoro::Task<> {
            toggle(station);
            co_return;
        };
        auto* box =
            new UniversalRoundCheckbox(selected_.contains(station.id), toggleThis, toggleThis, 18, row);
        box->setObjectName(u"prepStationCheck_"_s + station.id);
        boxes_.insert(station.id, box);
        layout->addWidget(box);
        auto* name = new StationTapLabel(station.nom, [this, station] { toggle(station); });
        name->setObjectName(u"prepStationName"_s);
        t.bodyLarge.withColor(c.textPrimary).applyTo(name);
        layout->addWidget(name, 1);
        if (!station.isActive) {
            auto* pill = new QLabel(u"Inactif"_s, row);
            pill->setObjectName(u"prepStationInactif"_s);
            layout->addWidget(pill);
        }
        auto* options = new IconButton(KitIcon::moreVertical, u"Options du poste"_s, row);
        options->setObjectName(u"prepStationOptions_"_s + station.id);
        // The button owns the menu, so both go away with the row.
        auto* menu = new QMenu(options);
        menu->addAction(u"Renommer"_s, this, [this, station] { rename(station); });
        menu->addAction(station.isActive ? u"Désactiver"_s : u"Activer"_s, this,
                        [this, station] { toggleActive(station); });
        menu->addAction(u"Supprimer"_s, this, [this, station] { remove(station); });
        // popup() returns at once, where exec() would run a nested event loop. The point (0,
        // height) is the button's lower left corner: for a button 32 pixels high the menu opens 32
        // pixels below its top.
        connect(options, &QToolButton::clicked, options,
                [options, menu] { menu->popup(options->mapToGlobal(QPoint(0, options->height()))); });
        layout->addWidget(options);
        column->addWidget(row);
        column->addWidget(new KitDivider(list, &AppColors::border));
    }
    QFrame* add = catalogueTapArea([this] { create(); });
    add->setObjectName(u"prepStationAdd"_s);
    auto* addRow = new QHBoxLayout(add);
    addRow->setContentsMargins(0, space::s12, 0, space::s12);
    auto* plus = new QLabel(add);
    plus->setPixmap(kitIconPixmap(KitIcon::plus, 20, c.primary));
    addRow->addWidget(plus);
    auto* addText = new QLabel(u"Ajouter un poste"_s, add);
    t.bodyLarge.weight(600).withColor(c.primary).applyTo(addText);
    addRow->addWidget(addText, 1);
    column->addWidget(add);
    column->addStretch();
    slot_->show(catalogueScrollArea(list));
}

// Every box is set again from selected_, so the ticks shown cannot drift from the list that
// "Valider" returns.
void PrepStationsPickerSheet::toggle(const PrepStation& station) {
    selected_ = toggledStationId(selected_, station.id);
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it) {
        it.value()->setValue(selected_.contains(it.key()));
    }
}

// Runs one server change and reloads the list if it succeeded. `change` is taken by value because
// its lambda is itself a coroutine: its captures live in the closure, which must last until the
// awaited task ends, and this frame keeps it.
QCoro::Task<> PrepStationsPickerSheet::run(std::function<QCoro::Task<>()> change) {
    // A second change asked for during the first is dropped without being called, not queued.
    if (busy_) {
        co_return;
    }
    // The sheet can be closed while the request is under way. The pointer tells whether it still
    // exists, and the scope is copied so that the code after the wait does not read a member of a
    // destroyed widget.
    QPointer<PrepStationsPickerSheet> alive(this);
    const Scope scope = scope_;
    // Set before change() is called, since a QCoro task starts running at the call and not at the
    // co_await.
    busy_ = true;
    auto running = attemptAction(this, change(),
                                 {.forbidden = u"Vous n'avez pas le droit de gérer les postes."_s,
                                  .titles = {{FailureKind::conflict, u"Nom déjà utilisé"_s},
                                             {FailureKind::forbidden, u"Accès non autorisé"_s}}});
    const bool changed = co_await running;
    // Done even if the sheet has gone, so that other readers of the provider get the new list too.
    // A failed change leaves the list as it is.
    if (changed) {
        scope.invalidate(prepStationsListProvider);
    }
    if (alive) {
        busy_ = false;
    }
}

// Form first, then restaurant, then request. A cancelled form, a closed sheet or a missing
// restaurant ends it before anything is sent.
void PrepStationsPickerSheet::create() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<PrepStationsPickerSheet> alive(this);
        auto asking = showPrepStationForm(this, std::nullopt);
        const std::optional<PrepStationFormResult> result = co_await asking;
        if (!result || !alive) {
            co_return;
        }
        // Read once the form has closed, so the station goes to the restaurant current at that
        // moment, and after the `alive` test because scope_ is a member.
        const std::optional<QString> restoId = currentStationResto(scope_);
        if (!restoId) {
            co_return;
        }
        auto running = run([this, alive, restoId, result]() -> QCoro::Task<> {
            auto creating =
                scope_.read(prepStationsApiProvider)->create(*restoId, result->isActive, result->nom);
            const PrepStation created = co_await creating;
            // The station exists on the server even if the sheet is gone by now; the test guards
            // the tick and the toast alone.
            if (alive) {
                // A new station is ticked straight away, at the end of the selection. This happens
                // inside the change, thus before run() invalidates the list, so the redrawn row
                // finds its id in selected_.
                selected_.append(created.id);
                Toast::success(this, u"Poste de préparation créé"_s);
            }
        });
        co_await running;
    });
}

// Opens the full form on the station, so the active flag can change along with the name. The sort
// order is not in the form and goes back as it was, because the update sends it each time.
void PrepStationsPickerSheet::rename(const PrepStation& station) {
    launch(this, [this, station]() -> QCoro::Task<> {
        QPointer<PrepStationsPickerSheet> alive(this);
        auto asking = showPrepStationForm(this, station);
        const std::optional<PrepStationFormResult> result = co_await asking;
        if (!result || !alive) {
            co_return;
        }
        const std::optional<QString> restoId = currentStationResto(scope_);
        if (!restoId) {
            co_return;
        }
        auto running = run([this, alive, restoId, station, result]() -> QCoro::Task<> {
            auto updating =
                scope_.read(prepStationsApiProvider)
                    ->update(*restoId, station.id, result->isActive, result->nom, station.sortOrder);
            co_await updating;
            if (alive) {
                Toast::success(this, u"Poste de préparation mis à jour"_s);
            }
        });
        co_await running;
    });
}

// No dialog comes first, so the restaurant is checked before a coroutine is launched. The name and
// sort order are sent back unchanged next to the flipped flag.
void PrepStationsPickerSheet::toggleActive(const PrepStation& station) {
    const std::optional<QString> restoId = currentStationResto(scope_);
    if (!restoId) {
        return;
    }
    launch(this, [this, station, restoId]() -> QCoro::Task<> {
        QPointer<PrepStationsPickerSheet> alive(this);
        auto running = run([this, alive, restoId, station]() -> QCoro::Task<> {
            auto updating =
                scope_.read(prepStationsApiProvider)
                    ->update(*restoId, station.id, !station.isActive, station.nom, station.sortOrder);
            co_await updating;
            if (alive) {
                // The captured station still holds the flag from before the change: true means
                // that false was just sent, hence "Poste désactivé".
                Toast::success(this, station.isActive ? u"Poste désactivé"_s : u"Poste activé"_s);
            }
        });
        co_await running;
    });
}

// Nothing is sent until the question is answered with yes. A refused or failed deletion throws at
// the co_await, which skips the lines after it and keeps the station ticked.
void PrepStationsPickerSheet::remove(const PrepStation& station) {
    launch(this, [this, station]() -> QCoro::Task<> {
        QPointer<PrepStationsPickerSheet> alive(this);
        auto asking = confirmPrepStationDelete(this, station.nom);
        const bool yes = co_await asking;
        if (!yes || !alive) {
            co_return;
        }
        const std::optional<QString> restoId = currentStationResto(scope_);
        if (!restoId) {
            co_return;
        }
        auto running = run([this, alive, restoId, station]() -> QCoro::Task<> {
            auto deleting = scope_.read(prepStationsApiProvider)->deleteStation(*restoId, station.id);
            co_await deleting;
            if (alive) {
                // Takes the id out before the list reloads; otherwise "Valider" would return a
                // station that no longer exists and has no row left to untick.
                selected_.removeAll(station.id);
                Toast::success(this, u"Poste supprimé"_s);
            }
        });
        co_await running;
    });
}

// The scope and the selection are by value, as the caller may be gone while the dialog is open.
// Absent means cancelled, and the caller should keep its previous selection; an empty list means
// that all were unticked.
QCoro::Task<std::optional<QStringList>> showPrepStationsPicker(QWidget* context, Scope scope,
                                                               QStringList selected) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    options.isScrollControlled = true;
    auto shown = showTavikModal<QStringList>(
        context, std::make_unique<PrepStationsPickerSheet>(scope, std::move(selected)), options);
    co_return co_await shown;
}

}  // namespace tavik::etablissement
