/*
 * Builds the panel's content for one of its two forms and replaces it whole when the form or the
 * theme changes. rebuild reads expandedForm_, creates the pieces under a single content widget and
 * refills entries_ and adminEntries_, the lists through which later changes reach the entries.
 * Between rebuilds, a change of user only shows or hides the admin entry, and a change of location
 * only moves the highlight. The width picks the form in resizeEvent, while palette changes wait
 * for a timer.
 */
#include "features/staff/shell/widgets/staff_sidebar.h"

#include "core/state/current_context_providers.h"
#include "features/staff/shell/state/staff_sidebar_notifier.h"
#include "features/staff/shell/widgets/staff_resto_switcher.h"
#include "features/staff/shell/widgets/staff_sidebar_entry.h"
#include "features/staff/shell/widgets/staff_sidebar_footer.h"
#include "features/staff/shell/widgets/staff_sidebar_header.h"
#include "features/staff/shell/widgets/staff_sidebar_section.h"
#include "router/app_router.h"
#include "shared/components/kit_accessible.h"
#include "shared/components/kit_divider.h"
#include "shared/widgets/transparent_scroll_area.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace tavik::shell {

namespace {

// A theme change blends the two palettes over a few frames: rebuild once it has ended.
constexpr int kThemeRebuildDelayMs = 250;

}  // namespace

StaffSidebar::StaffSidebar(Scope scope, bool isMobileDrawer, std::function<void()> onNavigate,
                           QWidget* parent)
    : QWidget(parent),
      scope_(scope),
      isMobileDrawer_(isMobileDrawer),
      onNavigate_(std::move(onNavigate)),
      themeRebuild_(new QTimer(this)) {
    setObjectName(isMobileDrawer_ ? QStringLiteral("staffSidebarDrawer") : QStringLiteral("staffSidebar"));
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    // Each palette event starts the timer again, so a burst ends in one rebuild: with events at 0,
    // 100 and 200 ms, it comes at about 450 ms.
    themeRebuild_->setSingleShot(true);
    themeRebuild_->setInterval(kThemeRebuildDelayMs);
    connect(themeRebuild_, &QTimer::timeout, this, &StaffSidebar::rebuild);

    // Built at once in the form the frame is about to give it: deciding from the width would
    // build the narrow form first, then rebuild everything at the first layout.
    expandedForm_ = isMobileDrawer_ || scope_.read(staffSidebarExpandedProvider).isExpanded;
    // rebuild adds to layout_ and reads expandedForm_, so both must be set before this call. It
    // also applies the current user and location itself; the listeners below handle later changes.
    rebuild();
    scope_.listen(currentUserProvider, this, [this](const std::optional<UserModel>& user) {
        const bool staff = user && user->isTavikStaff;
        for (StaffSidebarEntry* entry : adminEntries_) {
            entry->setVisible(staff);
        }
    });
    Router* router = &scope_.read(appRouterProvider)->router();
    connect(router, &Router::locationChanged, this, [this] { updateActive(); });
}

QString StaffSidebar::currentPath() const {
    const RouteState* state = scope_.read(appRouterProvider)->router().currentState();
    return state ? state->matchedLocation : QString();
}

bool StaffSidebar::wantsExpanded() const {
    return isMobileDrawer_ || width() > kExpandedThreshold;
}

void StaffSidebar::rebuild() {
    built_ = true;
    // The lists hold plain pointers into the old content, so they are emptied before it goes;
    // otherwise updateActive would reach deleted entries.
    entries_.clear();
    adminEntries_.clear();
    // Deletion waits for the event loop, in case one of the old widgets is still handling an
    // event. Hiding the old content first takes it out of the layout at once, so the two contents
    // do not share the panel meanwhile.
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    const bool e = expandedForm_;
    auto* content = new QWidget(this);
    content->setObjectName(e ? QStringLiteral("sidebarExpandedContent")
                             : QStringLiteral("sidebarRetractedContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new StaffSidebarHeader(scope_, e, !isMobileDrawer_, content));
    column->addWidget(new KitDivider(content, &AppColors::border));
    column->addWidget(new StaffRestoSwitcher(scope_, e, onNavigate_, content));
    column->addWidget(e ? buildExpandedNavigation(content) : buildRetractedNavigation(content), 1);
    column->addWidget(new KitDivider(content, &AppColors::border));
    column->addWidget(new StaffSidebarFooter(scope_, e, content));
    column->addSpacing(space::s16);
    layout_->addWidget(content);
    content_ = content;
    const std::optional<UserModel> user = scope_.read(currentUserProvider);
    for (StaffSidebarEntry* entry : adminEntries_) {
        entry->setVisible(user && user->isTavikStaff);
    }
    updateActive();
}

// Records the entry in entries_, which is what lets updateActive and activeEntry find it; placing
// it in a layout is left to the caller.
StaffSidebarEntry* StaffSidebar::addEntry(const EntryDef& entry, bool expanded, QWidget* parent) {
    auto* widget = new StaffSidebarEntry(scope_, entry, expanded, onNavigate_, parent);
    entries_.append(widget);
    return widget;
}

QWidget* StaffSidebar::buildExpandedNavigation(QWidget* parent) {
    auto* scroll = framelessScrollArea(parent);
    scroll->setObjectName(QStringLiteral("sidebarNavigation"));
    auto* list = new QWidget(scroll);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(space::s16, space::s8, space::s16, space::s24);
    column->setSpacing(0);
    StaffSidebarEntry* admin = addEntry(kTavikAdminEntry(), true, list);
    admin->setObjectName(QStringLiteral("tavikAdminEntry"));
    adminEntries_.append(admin);
    column->addWidget(admin);
    for (const SidebarSection& section : kSidebarSections()) {
        auto* widget = new StaffSidebarSection(scope_, section, onNavigate_, list);
        // A section creates its own entries without addEntry, so they are added to the list here;
        // otherwise they would not be highlighted.
        entries_ += widget->allEntries();
        column->addWidget(widget);
    }
    column->addStretch(1);
    // Passed as a function because no entry is active yet while the navigation is being built:
    // rebuild calls updateActive only at its end.
    makeOneTabStop(scroll, [this] { return activeEntry(); });
    // The panel's own colour shows through.
    return transparentScrollArea(list, scroll);
}

QWidget* StaffSidebar::buildRetractedNavigation(QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("sidebarNavigation"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(space::s10, space::s12, space::s10, space::s12);
    column->setSpacing(space::s2);
    StaffSidebarEntry* admin = addEntry(kTavikAdminEntry(), false, box);
    admin->setObjectName(QStringLiteral("tavikAdminEntry"));
    adminEntries_.append(admin);
    column->addWidget(admin);
    const QList<EntryDef>& quick = kRetractedEntries();
    // The stretch pushes the entries from index kRetractedUpperCount on to the bottom, and the
    // last one gets a gap of its own. With 6 entries and an upper count of 4, entries 0 to 3 stay
    // at the top, the stretch comes before 4 and the extra gap before 5.
    for (int i = 0; i < quick.size(); ++i) {
        if (i == kRetractedUpperCount) {
            column->addStretch(1);
            column->addSpacing(space::listGap);
        }
        if (i == quick.size() - 1) {
            column->addSpacing(space::listGap);
        }
        column->addWidget(addEntry(quick.at(i), false, box));
    }
    makeOneTabStop(box, [this] { return activeEntry(); });
    return box;
}

StaffSidebarEntry* StaffSidebar::activeEntry() const {
    for (StaffSidebarEntry* entry : entries_) {
        // isVisibleTo tells whether the entry would show once the panel does, so an entry inside a
        // hidden parent is passed over, while a panel not yet on screen still finds its entry.
        if (entry->isActive() && entry->isVisibleTo(const_cast<StaffSidebar*>(this))) {
            return entry;
        }
    }
    return nullptr;
}

void StaffSidebar::updateActive() {
    const QString current = currentPath();
    for (StaffSidebarEntry* entry : entries_) {
        // "Tavik Admin" is never highlighted.
        const bool admin = adminEntries_.contains(entry);
        entry->setActive(!admin && isSidebarEntryActive(entry->entry().routePath, current));
    }
}

void StaffSidebar::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), colors(this).backgroundRaised);
}

void StaffSidebar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool expanded = wantsExpanded();
    // Rebuilds only when the threshold is crossed: a width animated from 100 to 270 px rebuilds
    // once, at the first width above 165, since 165 itself is still retracted. The drawer wants
    // the expanded form at every width, so resizing it rebuilds nothing.
    if (expanded != expandedForm_) {
        expandedForm_ = expanded;
        rebuild();
    }
}

void StaffSidebar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange) {
        themeRebuild_->start();
    }
}

}  // namespace tavik::shell
