#include "features/admin/pages/admin_restos_page.h"

#include "features/admin/state/admin_providers.h"
#include "features/admin/widgets/admin_page_body.h"
#include "features/admin/widgets/admin_page_header.h"
#include "features/admin/widgets/admin_pagination_footer.h"
#include "features/admin/widgets/admin_panel_card.h"
#include "features/admin/widgets/admin_restos_views.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/widgets/list_search_field.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"

#include <QVBoxLayout>

namespace tavik::admin {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

AdminRestosPage::AdminRestosPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"AdminRestosPage"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new AdminPageHeader(u"Restos clients"_s, nullptr, this));
    QWidget* body = nullptr;
    QVBoxLayout* column = adminScrollBody(this, layout, body, Qt::ScrollBarAsNeeded);
    auto* filters = new AdminPanelCard(body, 16);
    ListSearchOptions options;
    options.pause = 350ms;
    options.maxWidth = QWIDGETSIZE_MAX;
    search_ = new ListSearchField(
        u"Nom, SIRET…"_s, QString(), scope_.read(clockProvider),
        [this](const QString& text) { setFilter(filter_.withSearch(text)); },
        [this] { setFilter(filter_.withSearch(QString())); }, options, filters);
    search_->setObjectName(u"adminRestosSearch"_s);
    filters->column()->addWidget(search_);
    column->addWidget(filters);
    column->addSpacing(space::s18);
    result_.place(this, column);
    watch();
}

void AdminRestosPage::setFilter(AdminRestosFilter filter) {
    if (filter == filter_) {
        return;
    }
    filter_ = std::move(filter);
    watch();
}

void AdminRestosPage::watch() {
    shown_.reset();
    subscription_ = scope_.listen(
        adminRestosProvider(filter_),
        [this](const AsyncValue<AdminRestoListResponse>& value) { show(value); }, FireImmediately);
}

void AdminRestosPage::show(const AsyncValue<AdminRestoListResponse>& value) {
    // A reload of the same filter keeps what shows until it answers.
    if (!result_.showWaiting(value, shown_, [this] { scope_.invalidate(adminRestosProvider(filter_)); })) {
        showRows(value.value());
    }
}

void AdminRestosPage::showRows(const AdminRestoListResponse& page) {
    shown_ = page;
    shownDesktop_ = isDesktop(this);
    if (page.items.isEmpty()) {
        result_.replace(adminEmptyResult(KitIcon::storefront, u"Aucun resto"_s,
                                         filter_.hasActiveFilters()
                                             ? u"Aucun resto ne correspond aux filtres."_s
                                             : u"Aucun resto client pour le moment."_s));
        return;
    }
    QWidget* content = nullptr;
    QVBoxLayout* column = adminResultColumn(u"adminRestosResult"_s, content);
    const auto onOpen = [this](const QString& id) { open(id); };
    column->addWidget(shownDesktop_ ? buildAdminRestosTable(page.items, onOpen, content)
                                    : buildAdminRestosCards(page.items, onOpen, content));
    column->addWidget(new AdminPaginationFooter(
        filter_.offset, filter_.limit, page.totalCount,
        [this] { setFilter(filter_.withOffset(std::max(0, filter_.offset - filter_.limit))); },
        [this] { setFilter(filter_.withOffset(filter_.offset + filter_.limit)); }, content));
    result_.replace(content);
}

void AdminRestosPage::open(const QString& id) {
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    launch(this, router->router().push(RouteNames::adminRestoDetailFor(id)));
}

void AdminRestosPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (shown_ && isDesktop(this) != shownDesktop_) {
        const AdminRestoListResponse page = *shown_;
        showRows(page);
    }
}

}  // namespace tavik::admin
