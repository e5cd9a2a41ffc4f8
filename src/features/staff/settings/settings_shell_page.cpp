/*
 * Frames the settings pages: a title, a way to choose a page, a header for the page chosen and the
 * navigator that shows it. The choice is a rail on a desktop width and a tab bar on a narrower
 * one; both are kept up to date, whichever is visible. The router's location is the single source
 * of truth: a tap only asks the router to move, and the change of location it reports redraws
 * rail, tabs and header through sync. The same method runs when the visible tabs or groups change,
 * and leads the user off a settings page they may not see.
 */
#include "features/staff/settings/settings_shell_page.h"

#include "features/staff/settings/data/settings_tabs.h"
#include "features/staff/settings/state/settings_tab_access.h"
#include "features/staff/settings/widgets/settings_rail.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_divider.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/kit_tab_bar.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace tavik::settings {

using namespace Qt::StringLiterals;

namespace {}  // namespace

// Takes the navigator in as a child, so the page owns it from then on. The router and the
// providers are connected last, once the widgets that sync and fitWidth touch exist.
SettingsShellPage::SettingsShellPage(Scope scope, QWidget* navigator, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(u"SettingsShellPage"_s);
    setAutoFillBackground(true);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, c.background);
    setPalette(palette);
    // The page's one sheet: its tabs, lighter than the application's and underlined in the text's
    // colour when chosen, and the arrows of a bar too narrow for them a finger wide.
    setStyleSheet(
        u"QTabBar#settingsTabBar::tab { background: transparent; color: %1; padding: 10px 14px; border: "
        u"none; "
        u"font-weight: 500; } QTabBar#settingsTabBar::tab:selected { color: %2; font-weight: 600; "
        u"border-bottom: 2px solid %2; } QTabBar#settingsTabBar::scroller { width: 80px; }"_s.arg(
            sheetColor(c.textSecondary), sheetColor(c.textPrimary)));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    header_ = new QWidget(this);
    header_->setObjectName(u"settingsFullWidthHeader"_s);
    header_->setFixedHeight(62);
    auto* headerRow = new QHBoxLayout(header_);
    title_ = new ElidedLabel(u"Paramètres"_s, 1, header_);
    title_->setObjectName(u"settingsTitle"_s);
    t.headlineSmall.weight(700).withColor(c.textPrimary).applyTo(title_);
    headerRow->addWidget(title_, 1, Qt::AlignVCenter);
    column->addWidget(header_);
    column->addWidget(new KitDivider(this, &AppColors::border));

    tabRow_ = new QWidget(this);
    auto* tabLine = new QVBoxLayout(tabRow_);
    tabLine->setContentsMargins(space::s64, 0, 0, 0);
    tabLine->setSpacing(0);
    tabs_ = new KitTabBar(tabRow_);
    tabs_->setObjectName(u"settingsTabBar"_s);
    // Together these keep labels whole: tabs take their own width, are not cut short, and scroll
    // with arrows when the bar is too narrow.
    tabs_->setExpanding(false);
    tabs_->setUsesScrollButtons(true);
    tabs_->setDrawBase(false);
    tabs_->setElideMode(Qt::ElideNone);
    tabLine->addWidget(tabs_, 0, Qt::AlignLeft);
    column->addWidget(tabRow_);
    column->addWidget(new KitDivider(tabRow_, &AppColors::border));
    // The tab underlined is the page shown: a tap, or the arrow keys on the bar, go to its page
    // (the bar is set to the page shown without telling).
    const auto open = [this](int index) {
        // The list is read at the time of the tap, and the range test also stops the -1 that Qt
        // sends for a click beside the tabs or a bar left empty. A tab whose page is already shown
        // asks for nothing.
        const QList<SettingsTabDef> visible = scope_.read(visibleSettingsTabsProvider);
        if (index >= 0 && index < visible.size() &&
            !settingsLocationMatches(location(), visible.at(index).route)) {
            goTo(visible.at(index).route);
        }
    };
    // Both signals are needed. The arrow keys raise only currentChanged, while a tap on the tab
    // already current raises only tabBarClicked; that tap matters when sync has fallen back to the
    // first tab without its page being shown.
    connect(tabs_, &QTabBar::tabBarClicked, this, open);
    connect(tabs_, &QTabBar::currentChanged, this, open);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    rail_ = new SettingsRail([this](const QString& route) { goTo(route); }, this);
    body->addWidget(rail_);
    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    pageHeader_ = new QWidget(this);
    pageHeader_->setObjectName(u"settingsPageHeader"_s);
    auto* headerColumn = new QVBoxLayout(pageHeader_);
    headerColumn->setSpacing(space::s4);
    groupCaption_ = new QLabel(pageHeader_);
    groupCaption_->setObjectName(u"settingsPageGroup"_s);
    QFont caption = t.caption.weight(600).font();
    caption.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    groupCaption_->setFont(caption);
    QPalette secondary = groupCaption_->palette();
    secondary.setColor(QPalette::WindowText, c.textSecondary);
    groupCaption_->setPalette(secondary);
    headerColumn->addWidget(groupCaption_);
    tabLabel_ = new ElidedLabel(QString(), 1, pageHeader_);
    tabLabel_->setObjectName(u"settingsPageTitle"_s);
    t.titleLarge.weight(600).withColor(c.textPrimary).applyTo(tabLabel_);
    headerColumn->addWidget(tabLabel_);
    tabDescription_ = new WrapLabel(pageHeader_);
    tabDescription_->setWordWrap(true);
    tabDescription_->setWordWrap(true);
    tabDescription_->setObjectName(u"settingsPageDescription"_s);
    t.bodyMedium.withColor(c.textSecondary).applyTo(tabDescription_);
    headerColumn->addWidget(tabDescription_);
    right->addWidget(pageHeader_);
    navigator->setParent(this);
    right->addWidget(navigator, 1);
    body->addLayout(right, 1);
    column->addLayout(body, 1);

    Router* router = &scope_.read(appRouterProvider)->router();
    connect(router, &Router::locationChanged, this, [this] { sync(); });
    scope_.listen(visibleSettingsGroupsProvider, this, [this](const auto&) { sync(); });
    scope_.listen(visibleSettingsTabsProvider, this, [this](const auto&) { sync(); });
    // The first layout and contents are set by hand, without waiting for a resize or a
    // notification.
    fitWidth();
    sync();
}

// Empty while the router has no current state; sync then matches no settings prefix and moves
// nowhere.
QString SettingsShellPage::location() const {
    const RouteState* state = scope_.read(appRouterProvider)->router().currentState();
    return state ? state->matchedLocation : QString();
}

// The navigation is launched with the router as its context rather than this page, which the move
// itself may take off the screen.
void SettingsShellPage::goTo(const QString& route) {
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    launch(router.get(), router->router().go(route));
}

// Brings header, rail and tabs in line with the location and the visible tabs. Several sources
// call it, sometimes in a row, so each part is rebuilt only when what it depends on has changed.
void SettingsShellPage::sync() {
    const QString here = location();
    const QList<SettingsTabDef> visible = scope_.read(visibleSettingsTabsProvider);
    const QList<SettingsGroupDef> groups = scope_.read(visibleSettingsGroupsProvider);

    // Resolved from the location alone, so the header does not depend on which tabs the user may
    // see.
    const SettingsActiveTab active = resolveActiveSettingsTab(here);
    groupCaption_->setText(active.group.title);
    tabLabel_->setText(active.tab.label);
    tabDescription_->setText(active.tab.description);

    // Sums up what the rail shows: with tabs "/a" and "/b" and the location "/a", the key is
    // "/a|/b|/a". The rail is rebuilt only when this text differs from the last one.
    QString key;
    for (const SettingsTabDef& tab : visible) {
        key += tab.route + u'|';
    }
    if (key + here != railKey_) {
        railKey_ = key + here;
        rail_->showTabs(groups, here);
    }
    // The first matching tab wins; with no match the first tab is underlined.
    int selected = 0;
    for (int i = 0; i < visible.size(); ++i) {
        if (settingsLocationMatches(here, visible.at(i).route)) {
            selected = i;
            break;
        }
    }
    QList<QString> routes;
    for (const SettingsTabDef& tab : visible) {
        routes.append(tab.route);
    }
    // Rebuilt only when the routes or their order change, so plain navigation leaves the tabs and
    // their scrolling in place.
    if (routes != shownRoutes_) {
        shownRoutes_ = routes;
        // Removing and adding tabs changes the current index, and without the blocker each change
        // would reach the handler above and navigate.
        const QSignalBlocker quiet(tabs_);
        while (tabs_->count() > 0) {
            tabs_->removeTab(0);
        }
        for (const SettingsTabDef& tab : visible) {
            // "&" would read as a shortcut mark.
            tabs_->addTab(QString(tab.label).replace(u'&', u"&&"_s));
        }
    }
    // Also run after a rebuild, which leaves the index wherever Qt put it. With three tabs and the
    // location on the third, selected is 2. Blocked for the same reason: the bar follows the page
    // here, not the reverse.
    if (!visible.isEmpty() && tabs_->currentIndex() != selected) {
        const QSignalBlocker quiet(tabs_);
        tabs_->setCurrentIndex(selected);
    }

    // A tab the user may not see: on to their first visible one, once this frame is done.
    const bool onVisibleTab = std::any_of(visible.begin(), visible.end(), [&](const SettingsTabDef& tab) {
        return settingsLocationMatches(here, tab.route);
    });
    // The flag allows one pending move at a time, however often sync runs before the timer fires.
    // The prefix test leaves locations outside the settings alone, and with no visible tab there
    // is nowhere to go.
    if (!onVisibleTab && !visible.isEmpty() && !moveScheduled_ && here.startsWith(u"/staff/parametres"_s)) {
        moveScheduled_ = true;
        // Having the page as context, the timer is dropped if the page is destroyed first.
        QTimer::singleShot(0, this, [this] {
            // Lowered before the move, so that the sync it causes can schedule another if need be.
            moveScheduled_ = false;
            // Location and tabs are read again, since either may have changed since the move was
            // scheduled; a user who has meanwhile reached a visible tab, or left the settings, is
            // not moved.
            const QString now = location();
            const QList<SettingsTabDef> tabs = scope_.read(visibleSettingsTabsProvider);
            const bool fine = std::any_of(tabs.begin(), tabs.end(), [&](const SettingsTabDef& tab) {
                return settingsLocationMatches(now, tab.route);
            });
            if (!fine && !tabs.isEmpty() && now.startsWith(u"/staff/parametres"_s)) {
                goTo(tabs.first().route);
            }
        });
    }
}

// Shows either the rail or the tab bar, never both, and sets the margins to suit.
void SettingsShellPage::fitWidth() {
    const bool desktop = isDesktop(this);
    rail_->setVisible(desktop);
    tabRow_->setVisible(!desktop);
    const int inset = desktop ? 24 : 64;
    header_->layout()->setContentsMargins(inset, 0, space::s24, 0);
    // Lines the page header up with the title above: 24 + 0 = 24 on a desktop width, 24 + 40 = 64
    // on a narrower one, the same two values as inset.
    pageHeader_->layout()->setContentsMargins(24 + (desktop ? 0 : 40), space::s24, space::s24, space::s24);
}

// Checked at each resize, as the window can cross the desktop width in either direction while the
// page is open.
void SettingsShellPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitWidth();
}

}  // namespace tavik::settings
