#include "features/admin/pages/admin_restos_page.h"

#include "features/admin/state/admin_providers.h"
#include "features/admin/widgets/admin_error_block.h"
#include "features/admin/widgets/admin_loading_block.h"
#include "features/admin/widgets/admin_page_header.h"
#include "features/admin/widgets/admin_pagination_footer.h"
#include "features/admin/widgets/admin_panel_card.h"
#include "features/admin/widgets/admin_restos_views.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/list_search_field.h"
#include "theme/app_breakpoints.h"

#include <QScrollArea>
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
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll, 1);
    auto* body = new QWidget(scroll);
    scroll->setWidget(body);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(0);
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
    column->addSpacing(18);
    resultColumn_ = new QVBoxLayout;
    resultColumn_->setSpacing(0);
    column->addLayout(resultColumn_);
    column->addStretch(1);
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
    if (value.isLoading() && (value.hasValue() || value.hasError())) {
        return;
    }
    if (value.isLoading()) {
        shown_.reset();
        setResult(new AdminLoadingBlock);
        return;
    }
    if (value.hasError()) {
        shown_.reset();
        setResult(new AdminErrorBlock([this] { scope_.invalidate(adminRestosProvider(filter_)); }));
        return;
    }
    showRows(value.value());
}

void AdminRestosPage::showRows(const AdminRestoListResponse& page) {
    shown_ = page;
    shownDesktop_ = isDesktop(this);
    if (page.items.isEmpty()) {
        auto* empty = new QWidget;
        auto* column = new QVBoxLayout(empty);
        column->setContentsMargins(0, 24, 0, 24);
        column->addWidget(new EmptyStateWidget(KitIcon::storefront, u"Aucun resto"_s,
                                               filter_.hasActiveFilters()
                                                   ? u"Aucun resto ne correspond aux filtres."_s
                                                   : u"Aucun resto client pour le moment."_s,
                                               empty));
        setResult(empty);
        return;
    }
    auto* content = new QWidget;
    content->setObjectName(u"adminRestosResult"_s);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    const auto onOpen = [this](const QString& id) { open(id); };
    column->addWidget(shownDesktop_ ? buildAdminRestosTable(page.items, onOpen, content)
                                    : buildAdminRestosCards(page.items, onOpen, content));
    column->addWidget(new AdminPaginationFooter(
        filter_.offset, filter_.limit, page.totalCount,
        [this] { setFilter(filter_.withOffset(std::max(0, filter_.offset - filter_.limit))); },
        [this] { setFilter(filter_.withOffset(filter_.offset + filter_.limit)); }, content));
    setResult(content);
}

void AdminRestosPage::setResult(QWidget* content) {
    if (result_) {
        result_->hide();
        result_->deleteLater();
    }
    content->setParent(this);
    resultColumn_->addWidget(content);
    result_ = content;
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
