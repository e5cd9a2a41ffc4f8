/*
 * Builds the list page from fixed parts (header bar, banner, notice, search field) and one
 * swappable area below them. The search field and the period selector don't touch the rows
 * directly: typed text goes into the filter notifier, and the rows come back through the filtered
 * provider the page listens to. Each value received is stored, then turned into a skeleton, an
 * error, an empty state or a table. The stored value also lets the page redraw itself without a
 * new notification.
 */
#include "features/staff/ventes/pages/tickets_z_page.h"

#include "features/staff/ventes/sheets/sales_help_sheet.h"
#include "features/staff/ventes/state/sales_filter_notifiers.h"
#include "features/staff/ventes/state/sales_list_providers.h"
#include "features/staff/ventes/widgets/paiements_sans_ticket_z_notice.h"
#include "features/staff/ventes/widgets/sales_page_parts.h"
#include "features/staff/ventes/widgets/sales_period_selector.h"
#include "features/staff/ventes/widgets/sales_rows.h"
#include "features/staff/ventes/widgets/sessions_sans_ticket_z_banner.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/skeleton_view.h"
#include "theme/app_metrics.h"

#include <QVBoxLayout>

namespace tavik::ventes {

namespace {

// Placeholder row for the loading skeleton. The values only give the cells realistic widths; these
// rows get no click handler, so the id never reaches the router.
TicketZListItem sampleTicketZ() {
    return TicketZListItem{.id = QStringLiteral("skeleton-id"),
                           .numeroTicketZ = QStringLiteral("Z-2026-0001"),
                           .date = QStringLiteral("2026-01-01T22:30:00"),
                           .plageHoraire = QStringLiteral("08h00 - 22h30"),
                           .totalTtc = QStringLiteral("1234.56"),
                           .ecartEspeces = QStringLiteral("0.00"),
                           .operateurNom = QStringLiteral("Opérateur exemple"),
                           .deviceName = QStringLiteral("Caisse principale")};
}

}  // namespace

TicketsZPage::TicketsZPage(Scope scope, QWidget* parent) : SalesListPage(scope, parent) {
    setObjectName(QStringLiteral("ticketsZPage"));
    auto* help = new IconButton(KitIcon::helpCircle, QStringLiteral("Comment ça marche ?"), this, 36, 20);
    help->setObjectName(QStringLiteral("ticketsZHelp"));
    connect(help, &QToolButton::clicked, this,
            [this] { launch(this, [this] { return showInfoTicketZHelp(this); }); });
    column()->addWidget(
        new ListHeaderBar(QStringLiteral("Tickets Z - Caisse"), {help, ticketZPeriodSelector(scope)}));

    auto* top = new QWidget(this);
    auto* parts = new QVBoxLayout(top);
    parts->setContentsMargins(space::s24, space::s24, space::s24, 0);
    parts->setSpacing(space::s16);
    parts->addWidget(new SessionsSansTicketZBanner(scope, top));
    parts->addWidget(new PaiementsSansTicketZNotice(scope, {}, top));
    // Both callbacks hold a reference to this notifier, so it has to live at least as long as the
    // search field.
    auto& filter = scope.notifier(ticketsZFilterProvider);
    search_ = new ListSearchField(
        QStringLiteral("Recherchez un opérateur, un numéro..."),
        scope.read(ticketsZFilterProvider).searchQuery, scope.read(clockProvider),
        [&filter](const QString& text) { filter.setQuery(text); }, [&filter] { filter.clear(); });
    parts->addWidget(search_);
    column()->addWidget(top);
    // The list area has to exist before the listener below: with FireImmediately the first value
    // goes to show() while the constructor is still running.
    addListPlace();

    scope.listen(
        filteredTicketsZProvider, this,
        [this](const AsyncValue<QList<TicketZListItem>>& value) {
            // Stored before drawing so that render() can repeat the same value later.
            value_ = value;
            show(value, false);
        },
        FireImmediately);
}

// Redraws the last value with relayout set. Nothing is drawn while no value has arrived yet.
void TicketsZPage::render() {
    if (value_) {
        show(*value_, true);
    }
}

// Chooses the view for a value. Loading, error and empty data each return early, so the row loop
// at the end only sees a non-empty list.
void TicketsZPage::show(const AsyncValue<QList<TicketZListItem>>& value, bool relayout) {
    // Read once so that the columns and all the rows of a table are built for the same layout.
    const bool isMobile = mobile();
    switch (listViewKind(value, relayout, OnNewChoice::showLoading)) {
        case ListViewKind::keep:
            // The view on screen stays as it is; no widget has been created at this point.
            return;
        case ListViewKind::loading: {
            auto* table = new SalesTable(ticketZColumns(), isMobile);
            for (int i = 0; i < 8; ++i) {
                table->addRow(ticketZRow(sampleTicketZ(), isMobile));
            }
            showListView(scrollingSalesContent({new SkeletonView(table)}), false);
            return;
        }
        case ListViewKind::error:
            // Retry invalidates the source list rather than the filtered one the page listens to.
            // The callback owns a copy of the scope, so it doesn't reach back into the page.
            showListView(new ListErrorView(listErrorMessage(value.error()),
                                           [scope = scope_] { scope.invalidate(ticketsZListProvider); }));
            return;
        case ListViewKind::data:
            break;
    }
    const QList<TicketZListItem>& items = value.value();
    if (items.isEmpty()) {
        // The flag separates a search without a match from a period without closings. The query is
        // trimmed first, so one made of three spaces counts as no search.
        showListView(buildListEmptyState(!scope_.read(ticketsZFilterProvider).searchQuery.trimmed().isEmpty(),
                                         KitIcon::receipt, QStringLiteral("Aucun ticket Z"),
                                         QStringLiteral("Aucune clôture de caisse sur cette période."),
                                         QStringLiteral("Aucun ticket Z ne correspond à votre recherche.")));
        return;
    }
    auto* table = new SalesTable(ticketZColumns(), isMobile);
    for (const TicketZListItem& item : items) {
        SalesRow* row = ticketZRow(item, isMobile);
        // The id is copied into the handler because `item` refers to a list element that may be
        // gone when the row is clicked.
        connect(row, &SalesRow::clicked, this, [this, id = item.id] { openTicketZ(id); });
        table->addRow(row);
    }
    showListView(scrollingSalesContent({table}));
}

void TicketsZPage::openTicketZ(const QString& id) {
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    // The navigation is launched on the router rather than on this page, unlike the help dialog,
    // which is tied to the page.
    launch(router.get(), router->router().push(RouteNames::staffVentesTicketZDetailFor(id)));
}

}  // namespace tavik::ventes
