/*
 * Builds the menu as a single content widget and replaces it whole when its entries or its form
 * change. User and permission changes go through refilter, width changes through resizeEvent(),
 * and both end in rebuild(). A location change is lighter: it only runs updateSelection() over the
 * existing entries. entries_ holds plain pointers to widgets owned by the current content, so it
 * must be emptied and refilled together with that content.
 */
#include "features/admin/shell/widgets/admin_sidebar.h"

#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "features/admin/shell/state/admin_sidebar_notifier.h"
#include "features/admin/shell/widgets/admin_sidebar_entry.h"
#include "features/admin/shell/widgets/admin_sidebar_footer.h"
#include "features/admin/shell/widgets/admin_sidebar_header.h"
#include "router/app_router.h"
#include "shared/components/kit_accessible.h"
#include "shared/components/kit_divider.h"
#include "shared/widgets/transparent_scroll_area.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::admin {

using namespace Qt::StringLiterals;

namespace {

// With no signed-in user the super-administrator flag is false; the attestation permission is read
// separately.
QList<AdminEntryDef> entriesFor(const Scope& scope) {
    const std::optional<UserModel> user = scope.read(currentUserProvider);
    return visibleAdminEntries(user && user->isSuperAdmin,
                               scope.read(hasPermissionProvider(PermissionCode::attestationsConfig)));
}

}  // namespace

AdminSidebar::AdminSidebar(Scope scope, bool inDrawer, std::function<void()> onNavigate, QWidget* parent)
    : QWidget(parent), scope_(scope), inDrawer_(inDrawer), onNavigate_(std::move(onNavigate)) {
    setObjectName(inDrawer_ ? u"adminSidebarDrawer"_s : u"adminSidebar"_s);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    // Built at once in the form the frame is about to give it.
    expandedForm_ = inDrawer_ || scope_.read(adminSidebarExpandedProvider);
    shown_ = entriesFor(scope_);
    rebuild();
    // Both lists are filtered from the same ordered table, so comparing them tells whether the
    // menu really changed. A user update that leaves the same entries costs no rebuild.
    const auto refilter = [this] {
        const QList<AdminEntryDef> next = entriesFor(scope_);
        if (next != shown_) {
            shown_ = next;
            rebuild();
        }
    };
    scope_.listen(currentUserProvider, this, [refilter](const std::optional<UserModel>&) { refilter(); });
    scope_.listen(hasPermissionProvider(PermissionCode::attestationsConfig), this,
                  [refilter](bool) { refilter(); });
    Router* router = &scope_.read(appRouterProvider)->router();
    connect(router, &Router::locationChanged, this, [this] { updateSelection(); });
}

// Replaces the content in the current form. The old widget is hidden at once because deleteLater()
// keeps it alive until the event loop runs, and it would otherwise share the layout with the new
// one. The delay also lets a handler still running inside the old content return before its widget
// is destroyed.
void AdminSidebar::rebuild() {
    entries_.clear();
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    const bool e = expandedForm_;
    auto* content = new QWidget(this);
    content->setObjectName(e ? u"adminSidebarExpanded"_s : u"adminSidebarRetracted"_s);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AdminSidebarHeader(scope_, e, !inDrawer_, content));
    column->addWidget(new KitDivider(content));
    column->addWidget(buildEntries(content), 1);
    column->addWidget(new KitDivider(content));
    column->addWidget(new AdminSidebarFooter(scope_, e, content));
    column->addSpacing(space::s16);
    layout_->addWidget(content);
    content_ = content;
    // New entries start unselected, so the selection has to be applied again after each rebuild.
    updateSelection();
}

// Returns the widget to place in the column: a scroll area around the list when expanded, the list
// itself when retracted. Both carry the same object name, so a lookup by name works in either
// form.
QWidget* AdminSidebar::buildEntries(QWidget* parent) {
    const bool e = expandedForm_;
    QWidget* list = nullptr;
    QWidget* result = nullptr;
    QScrollArea* scroll = nullptr;
    if (e) {
        scroll = framelessScrollArea(parent);
        scroll->setObjectName(u"adminSidebarEntries"_s);
        list = new QWidget(scroll);
        result = scroll;
    } else {
        list = new QWidget(parent);
        list->setObjectName(u"adminSidebarEntries"_s);
        result = list;
    }
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(e ? space::s16 : 0, e ? space::s8 : space::s12, e ? space::s16 : 0,
                               e ? space::s16 : space::s12);
    column->setSpacing(e ? 0 : space::s2);
    for (const AdminEntryDef& def : shown_) {
        auto* entry = new AdminSidebarEntry(scope_, def, e, onNavigate_, list);
        entries_.append(entry);
        column->addWidget(entry);
    }
    // Takes the leftover height, keeping the entries packed at the top.
    column->addStretch(1);
    // The callback looks through entries_ when it is called instead of capturing one entry, so it
    // follows later selection changes. It gives null when no visible entry is selected.
    makeOneTabStop(result, [this]() -> QWidget* {
        for (AdminSidebarEntry* entry : entries_) {
            if (entry->isSelected() && entry->isVisible()) {
                return entry;
            }
        }
        return nullptr;
    });
    if (scroll) {
        transparentScrollArea(list, scroll);
    }
    return result;
}

void AdminSidebar::updateSelection() {
    // Without a current route the location is empty, which matches no entry, so all of them end up
    // unselected.
    const RouteState* state = scope_.read(appRouterProvider)->router().currentState();
    const QString location = state ? state->matchedLocation : QString();
    for (AdminSidebarEntry* entry : entries_) {
        entry->setSelected(isAdminEntrySelected(entry->def().route, location));
    }
}

void AdminSidebar::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), colors(this).backgroundRaised);
}

void AdminSidebar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The form follows the real width, not the stored choice: 165 px is still retracted, 166 px is
    // expanded. Widening steadily from 60 to 270 px therefore rebuilds once, on crossing the
    // threshold. In the drawer the result is always true, so no resize rebuilds it.
    const bool expanded = inDrawer_ || width() > kExpandedThreshold;
    if (expanded != expandedForm_) {
        expandedForm_ = expanded;
        rebuild();
    }
}

}  // namespace tavik::admin
