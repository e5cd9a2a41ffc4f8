/*
 * Draws the discounts list and runs the actions started from it. Values of the list provider reach
 * show() through one listener, and render() replays the last one, which is also how a row changes
 * its look while its discount is being deleted. Creating and deleting do not edit the list in
 * place: they invalidate the list provider, and the fresh value comes back by the same listener.
 * Both wait on work during which the page can be closed, so they check a QPointer before touching
 * the page again. deletingId_ is the state shared by the rows and the deletion, and it allows one
 * deletion at a time.
 */
#include "features/staff/ventes/pages/remises_page.h"

#include "features/staff/ventes/data/ventes_api.h"
#include "features/staff/ventes/sheets/infos_remise_sheet.h"
#include "features/staff/ventes/state/sales_filter_notifiers.h"
#include "features/staff/ventes/state/sales_list_providers.h"
#include "features/staff/ventes/widgets/sales_page_parts.h"
#include "features/staff/ventes/widgets/sales_period_selector.h"
#include "features/staff/ventes/widgets/sales_rows.h"
#include "features/staff/ventes/widgets/ventes_other_area_screens.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "shared/actions/run_action.h"
#include "shared/components/kit_filter_chips.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QPointer>
#include <QVBoxLayout>

namespace tavik::ventes {

namespace {

// The usage filters, each with its count.
const char* const kUsageChips[][2] = {
    {"TOUS", "Tous"},
    {"UTILISEE", "Utilisées"},
    {"NON_UTILISEE", "Non utilisées"},
    {"PARTIELLEMENT_UTILISEE", "Partielles"},
};

// Maps the failure codes of a deletion to sentences. Two codes stand for each cause, so
// REMISE_ALREADY_USED and DISCOUNT_ALREADY_USED give the same text; a code not listed falls to the
// general message.
FailureText suppressionRemiseFailure() {
    const QString used = QStringLiteral("Cette remise a déjà été utilisée et ne peut plus être supprimée.");
    const QString denied = QStringLiteral("Vous n'avez pas la permission de supprimer une remise.");
    return {.title = QStringLiteral("Suppression impossible"),
            .codes = {{QStringLiteral("REMISE_ALREADY_USED"), used},
                      {QStringLiteral("DISCOUNT_ALREADY_USED"), used},
                      {QStringLiteral("FORBIDDEN"), denied},
                      {QStringLiteral("DISCOUNT_FORBIDDEN"), denied}},
            .other = unexpectedFailureMessage(),
            .where = QStringLiteral("_RemisesPageState._deleteRemise")};
}

// Reads the discount (one that is gone or cannot be read fails here, before anything is deleted),
// then deletes it, unless the page was closed in between.
QCoro::Task<> deleteReadableRemise(std::shared_ptr<VentesApi> api, QString id, QPointer<QWidget> page) {
    // The parameters are taken by value, so the coroutine owns its api pointer and id while
    // suspended here. If the read throws, the deletion below is not reached.
    co_await api->getRemise(id);
    if (!page) {
        co_return;
    }
    co_await api->deleteRemise(id);
}

}  // namespace

RemisesPage::RemisesPage(Scope scope, QWidget* parent) : SalesListPage(scope, parent) {
    setObjectName(QStringLiteral("remisesPage"));
    // The page's one style sheet.
    setStyleSheet(
        QStringLiteral("QToolButton#remiseCreate { border: 1px solid %1; border-radius: " TAVIK_SHEET_RADIUS(
                           control) "; }\n")
            .arg(sheetColor(colors(this).border)));
    auto* create = new IconButton(KitIcon::plus, QStringLiteral("Créer une remise"), this, 40, 20);
    create->setObjectName(QStringLiteral("remiseCreate"));
    connect(create, &QToolButton::clicked, this, [this] { openCreateRemise(); });
    column()->addWidget(new ListHeaderBar(QStringLiteral("Remises"), {remisesPeriodSelector(scope), create}));

    // Groups the search and the chips so that they are hidden and shown together: they stay hidden
    // until show() has data, and again during a loading or error view.
    dataParts_ = new QWidget(this);
    auto* parts = new QVBoxLayout(dataParts_);
    parts->setContentsMargins(space::s24, space::s24, space::s24, 0);
    parts->setSpacing(space::s16);
    auto& filter = scope.notifier(remisesFilterProvider);
    search_ = new ListSearchField(
        QStringLiteral("Recherchez un motif, un employé..."), scope.read(remisesFilterProvider).searchQuery,
        scope.read(clockProvider), [&filter](const QString& text) { filter.setQuery(text); },
        [&filter] { filter.clearQuery(); });
    parts->addWidget(search_);
    QList<KitFilterChipSpec> usages;
    // The status is plain ASCII and also ends the chip's object name, as in remiseChip_UTILISEE;
    // the label has accents and must be read as UTF-8.
    for (const auto& [status, label] : kUsageChips) {
        usages.append({QLatin1StringView(status), QString::fromUtf8(label),
                       QStringLiteral("remiseChip_") + QLatin1StringView(status)});
    }
    chips_ = new KitFilterChips(usages, dataParts_);
    chips_->setObjectName(QStringLiteral("remisesFilterChips"));
    // Only the filter is changed here; show() sets the current chip from the filter's state when
    // it draws data.
    chips_->onChosen([&filter](const QString& status) { filter.setUsageFilter(status); });
    chips_->setCurrent(kUsageTous);
    parts->addWidget(chips_, 0, Qt::AlignLeft);
    dataParts_->hide();
    column()->addWidget(dataParts_);
    addListPlace();

    // Must come last in the constructor: the first call may happen at once, and show() uses
    // dataParts_, chips_ and the list place.
    scope.listen(
        remisesListProvider, this,
        [this](const AsyncValue<RemiseListResponse>& value) {
            value_ = value;
            show(value, false);
            if (value.isData()) {
                // Back onto the last page when this one is past the end.
                scope_.notifier(remisesFilterProvider).recalerSurTotal(value.value().totalCount);
            }
        },
        FireImmediately);
}

// Does nothing before a first value has arrived. Passing true marks the call as a redraw of the
// same value, not a new result.
void RemisesPage::render() {
    if (value_) {
        show(*value_, true);
    }
}

void RemisesPage::show(const AsyncValue<RemiseListResponse>& value, bool relayout) {
    auto& filter = scope_.notifier(remisesFilterProvider);
    const bool isMobile = mobile();
    switch (listViewKind(value, relayout, OnNewChoice::keepShown)) {
        case ListViewKind::keep:
            return;
        case ListViewKind::loading: {
            dataParts_->hide();
            auto* spinner = new Spinner(32, 3.0);
            spinner->setColor(colors(this).accent);
            auto* box = new QWidget;
            auto* centre = new QVBoxLayout(box);
            centre->addWidget(spinner, 0, Qt::AlignCenter);
            showListView(box, false);
            return;
        }
        case ListViewKind::error:
            dataParts_->hide();
            showListView(new ListErrorView(QStringLiteral("Une erreur est survenue."),
                                           [scope = scope_] { scope.invalidate(remisesListProvider); }));
            return;
        case ListViewKind::data:
            break;
    }
    const RemiseListResponse& page = value.value();
    // Read once per drawing, so the current chip and the choice of empty message below come from
    // the same state.
    const RemisesFilterState state = scope_.read(remisesFilterProvider);
    chips_->setCurrent(state.usageFilter);
    for (const auto& [status, label] : kUsageChips) {
        // A status missing from the counts is shown as 0, so a chip does not keep the number of an
        // earlier answer.
        chips_->setCount(QLatin1StringView(status), page.countsParStatut.value(QLatin1StringView(status), 0));
    }
    dataParts_->show();

    const auto previous = [&filter] { filter.pagePrecedente(); };
    const auto next = [&filter, total = page.totalCount] { filter.pageSuivante(total); };
    // An offset above zero means the list has shrunk or the page is too far: with 50 discounts and
    // an offset of 50, the way back is offered instead of the "Aucune remise" message.
    if (page.items.isEmpty() && page.offset > 0) {
        showListView(buildPageVide(
            page.offset, page.totalCount,
            {QStringLiteral("Les %1 remises tiennent sur les pages précédentes.").arg(page.totalCount),
             QStringLiteral("Il n'y a plus aucune remise à afficher.")},
            [&filter] { filter.revenirPremierePage(); }, previous, next));
        return;
    }
    if (page.items.isEmpty()) {
        showListView(buildListEmptyState(!state.searchQuery.trimmed().isEmpty(), KitIcon::percent,
                                         QStringLiteral("Aucune remise"),
                                         QStringLiteral("Aucune remise enregistrée pour ce restaurant."),
                                         QStringLiteral("Aucune remise ne correspond à votre recherche.")));
        return;
    }
    auto* table = new SalesTable(remiseColumns(), isMobile);
    for (const Remise& remise : page.items) {
        // An empty deletingId_ equals no id, so no row is marked when nothing is being deleted.
        // The callbacks copy the discount because they outlive this loop and the value it reads.
        SalesRow* row =
            remiseRow(remise, isMobile, deletingId_ == remise.id, [this, remise] { deleteRemise(remise); });
        connect(row, &SalesRow::clicked, this, [this, remise] { openRemiseDetail(remise); });
        table->addRow(row);
    }
    showListView(scrollingSalesContent(
        {table, buildListPaginationBar(page.offset, page.items.size(), page.totalCount, previous, next)}));
}

// Only the id is passed on, so the sheet does not depend on the row's copy of the discount.
void RemisesPage::openRemiseDetail(const Remise& remise) {
    launch(this, [this, id = remise.id]() -> QCoro::Task<> {
        auto showing = showTavikModal(this, std::make_unique<InfosRemiseSheet>(scope_, id),
                                      {.variant = TavikModalVariant::centeredDialog});
        co_await showing;
    });
}

void RemisesPage::openCreateRemise() {
    launch(this, [this]() -> QCoro::Task<> {
        // The page can be destroyed while the creation is open. The scope is copied into the
        // coroutine beforehand, and the list is read again only if the page is still there,
        // whether or not a discount was created, since the opener returns no result.
        QPointer<RemisesPage> alive(this);
        const Scope scope = scope_;
        auto creating = scope.read(createRemiseOpenerProvider)(this, scope);
        co_await creating;
        if (alive) {
            scope.invalidate(remisesListProvider);
        }
    });
}

// A request made while another deletion runs is dropped, even for a different discount. The id is
// set before render(), which is what marks the row as being deleted.
void RemisesPage::deleteRemise(const Remise& remise) {
    if (deletingId_) {
        return;
    }
    deletingId_ = remise.id;
    render();
    launch(this, [this, remise]() -> QCoro::Task<> { co_await runDeletion(remise); });
}

// Takes its own copy of the discount, because a reference could end before the coroutine resumes.
// The scope and the api are also copied before the first wait.
QCoro::Task<> RemisesPage::runDeletion(Remise remise) {
    QPointer<RemisesPage> alive(this);
    const Scope scope = scope_;
    const std::shared_ptr<VentesApi> api = scope.read(ventesApiProvider);
    auto deletion =
        attemptAction(this, deleteReadableRemise(api, remise.id, this), suppressionRemiseFailure());
    // The list is read again only after a success; co_await binds tighter than &&, so the page is
    // checked once the deletion has ended.
    if (co_await deletion && alive) {
        scope.invalidate(remisesListProvider);
    }
    // Done after a failure as well as a success: if deletingId_ stayed set, deleteRemise() would
    // refuse every later request and the row would stay marked.
    if (alive) {
        deletingId_.reset();
        render();
    }
}

}  // namespace tavik::ventes
