/*
 * Draws the refunds list from two providers: the filter, which the search field and the paging
 * buttons change, and the list, whose values arrive through one listener. The listener keeps each
 * value in value_ and passes it to show(), which chooses what fills the list place: placeholder
 * rows, an error with a retry, an empty message or the table. render() passes the kept value
 * again, so a redraw needs no new read. show() does not change the filter itself; it only hands
 * out callbacks that do.
 */
#include "features/staff/ventes/pages/remboursements_page.h"

#include "features/staff/ventes/state/sales_filter_notifiers.h"
#include "features/staff/ventes/state/sales_list_providers.h"
#include "features/staff/ventes/widgets/sales_page_parts.h"
#include "features/staff/ventes/widgets/sales_period_selector.h"
#include "features/staff/ventes/widgets/sales_rows.h"
#include "platform/time/clock_provider.h"
#include "shared/widgets/skeleton_view.h"
#include "theme/app_metrics.h"

#include <QVBoxLayout>

namespace tavik::ventes {

namespace {

// Feeds the loading placeholder only, so that its rows are built by the same code as real ones.
// The amounts agree with each other: 10.50 + 2.10 = 12.60.
Remboursement sampleRemboursement() {
    Remboursement r;
    r.id = QStringLiteral("skeleton-id");
    r.idResto = QStringLiteral("skeleton-resto");
    r.idTicketAddition = QStringLiteral("skeleton-ticket");
    r.numeroRemboursement = QStringLiteral("REMB-2026-0001");
    r.dateHeure = QStringLiteral("2026-01-01T12:00:00");
    r.moyenRemboursement = QStringLiteral("ESPECES");
    r.motif = QStringLiteral("Motif exemple");
    r.typeRemboursement = QStringLiteral("total");
    r.totalTtc = QStringLiteral("12.60");
    r.totalHt = QStringLiteral("10.50");
    r.totalTva = QStringLiteral("2.10");
    r.signature = QStringLiteral("skeleton-signature");
    r.hashPrevRemboursement = QStringLiteral("skeleton-hash");
    return r;
}

}  // namespace

RemboursementsPage::RemboursementsPage(Scope scope, QWidget* parent) : SalesListPage(scope, parent) {
    setObjectName(QStringLiteral("remboursementsPage"));
    column()->addWidget(
        new ListHeaderBar(QStringLiteral("Remboursements"), {remboursementsPeriodSelector(scope)}));
    auto& filter = scope.notifier(remboursementsFilterProvider);
    search_ = new ListSearchField(
        QStringLiteral("Recherchez un motif, un numéro..."),
        scope.read(remboursementsFilterProvider).searchQuery, scope.read(clockProvider),
        [&filter](const QString& text) { filter.setQuery(text); }, [&filter] { filter.clear(); });
    auto* searchRow = new QWidget(this);
    auto* searchLayout = new QVBoxLayout(searchRow);
    searchLayout->setContentsMargins(space::s24, space::s24, space::s24, 0);
    searchLayout->addWidget(search_);
    column()->addWidget(searchRow);
    // Placed after the search row in the column and before the listener below, which may already
    // fill the list place while the constructor runs.
    addListPlace();

    scope.listen(
        remboursementsListProvider, this,
        [this](const AsyncValue<RemboursementListResponse>& value) {
            value_ = value;
            show(value, false);
            if (value.isData()) {
                // Back onto the last page when this one is past the end.
                scope_.notifier(remboursementsFilterProvider).recalerSurTotal(value.value().totalCount);
            }
        },
        FireImmediately);
}

void RemboursementsPage::render() {
    if (value_) {
        show(*value_, true);
    }
}

void RemboursementsPage::show(const AsyncValue<RemboursementListResponse>& value, bool relayout) {
    auto& filter = scope_.notifier(remboursementsFilterProvider);
    const bool isMobile = mobile();
    // The kind depends on relayout as well as on the value; keep leaves the view already shown
    // untouched.
    switch (listViewKind(value, relayout, OnNewChoice::keepShown)) {
        case ListViewKind::keep:
            return;
        case ListViewKind::loading: {
            auto* table = new SalesTable(remboursementColumns(), isMobile);
            for (int i = 0; i < 8; ++i) {
                table->addRow(remboursementRow(sampleRemboursement(), isMobile));
            }
            showListView(scrollingSalesContent({new SkeletonView(table)}), false);
            return;
        }
        case ListViewKind::error:
            // The retry holds a copy of the scope rather than the page; the new result comes back
            // through the listener.
            showListView(new ListErrorView(QStringLiteral("Une erreur est survenue."), [scope = scope_] {
                scope.invalidate(remboursementsListProvider);
            }));
            return;
        case ListViewKind::data:
            break;
    }
    const RemboursementListResponse& page = value.value();
    const auto previous = [&filter] { filter.pagePrecedente(); };
    // The total is copied because page refers into the caller's value, which may be gone when the
    // button is pressed. The notifier is held by reference, so it must outlive the view.
    const auto next = [&filter, total = page.totalCount] { filter.pageSuivante(total); };
    // Tested before the plain empty case, since past the end there can be refunds, only not here:
    // with 50 refunds and an offset of 50, the text says that the 50 are on earlier pages.
    if (page.items.isEmpty() && page.offset > 0) {
        showListView(buildPageVide(
            page.offset, page.totalCount,
            {QStringLiteral("Les %1 remboursements tiennent sur les pages précédentes.").arg(page.totalCount),
             QStringLiteral("Il n'y a plus aucun remboursement à afficher.")},
            [&filter] { filter.revenirPremierePage(); }, previous, next));
        return;
    }
    if (page.items.isEmpty()) {
        // A search made only of spaces counts as none, so the message about the period is chosen.
        const bool searching = !scope_.read(remboursementsFilterProvider).searchQuery.trimmed().isEmpty();
        showListView(
            buildListEmptyState(searching, KitIcon::receipt, QStringLiteral("Aucun remboursement"),
                                QStringLiteral("Aucun remboursement sur cette période."),
                                QStringLiteral("Aucun remboursement ne correspond à votre recherche.")));
        return;
    }
    auto* table = new SalesTable(remboursementColumns(), isMobile);
    for (const Remboursement& r : page.items) {
        table->addRow(remboursementRow(r, isMobile));
    }
    showListView(scrollingSalesContent(
        {table, buildListPaginationBar(page.offset, page.items.size(), page.totalCount, previous, next)}));
}

}  // namespace tavik::ventes
