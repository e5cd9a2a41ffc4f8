/*
 * Shows the establishment's employees and devices in two tabs, built from one shared tab
 * description and told apart by index, 0 for employees and 1 for devices. A value from a list
 * provider goes through showUsers or showDevices, which picks the loading, error or content state,
 * then through fillUsers or fillDevices, which turns models into row specs for refillTable.
 * Refreshing or creating something does not touch the rows directly: it invalidates providers, and
 * the listeners set up in the constructor bring the new list back along the same path. The tabs
 * must be built before those listeners start. Row clicks and a created device lead to a detail
 * route through go.
 */
#include "features/staff/etablissement/pages/employes_terminaux_page.h"

#include "core/permissions/current_permissions.h"
#include "core/permissions/permission_code.h"
#include "features/staff/etablissement/sheets/create_device_sheet.h"
#include "features/staff/etablissement/sheets/create_user_sheet.h"
#include "features/staff/etablissement/sheets/employes_help_sheets.h"
#include "features/staff/etablissement/state/employes_terminaux_providers.h"
#include "features/staff/etablissement/utils/async_shown.h"
#include "features/staff/etablissement/utils/device_presence.h"
#include "features/staff/etablissement/widgets/employes_terminaux_tiles.h"
#include "features/staff/etablissement/widgets/etablissement_blocks.h"
#include "platform/async/launch.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/bare_retry_state.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/pull_to_refresh.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/gated_page.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_page_states.h"
#include "shared/widgets/kit_tab_bar.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

// State of one tab. The first six members are filled by position in the constructor, so reordering
// them means reordering both initializers; the widget pointers stay null until buildTab sets them.
struct EmployesTerminauxPage::Tab {
    QString title;
    QString section;
    KitIcon icon;
    QString emptyText;
    // Governs both the summary banner and the creation button of the tab.
    PermissionCode permission;
    QStringList columns;
    KitPageStates* stack = nullptr;
    QWidget* loading = nullptr;
    QWidget* error = nullptr;
    QScrollArea* scroll = nullptr;
    PullToRefresh* pull = nullptr;
    // Outer layout of `table`, holding either the bordered frame or the empty state. The rows
    // themselves sit one level deeper, in tableRows.
    QVBoxLayout* rows = nullptr;
    QWidget* table = nullptr;
    bool everShown = false;
    // The rows shown in the table, by key, with a stamp of what each shows: a refresh that brings
    // the same rows back rebuilds only those whose stamp changed.
    struct Row {
        // The model's id, compared position by position to tell whether a refresh brought the same
        // rows.
        QString key;
        size_t stamp = 0;
        // Not owned here: the Qt parent deletes it, so the entry must be replaced or dropped
        // whenever the widget is.
        QWidget* widget = nullptr;
    };
    // Kept in display order, without the header or the dividers.
    QList<Row> shownRows;
    // Layout inside the bordered frame, or null while no table is shown, which forces the next
    // fill to build one.
    QVBoxLayout* tableRows = nullptr;
};

namespace {

QPushButton* nouveauButton(KitIcon icon, QWidget* parent, const QString& objectName) {
    auto* button = new QPushButton(u"Nouveau"_s, parent);
    button->setObjectName(objectName);
    button->setIcon(QIcon(kitIconPixmap(icon, 18, colors(parent).white)));
    TavikButtonStyles::standard().applyTo(button, ButtonKind::filled);
    button->setFixedHeight(40);
    return button;
}

}  // namespace

// Both tabs start as empty objects and are filled in the body, since buildTab reads their titles,
// permissions and sections.
EmployesTerminauxPage::EmployesTerminauxPage(Scope scope, QWidget* parent)
    : QWidget(parent),
      scope_(scope),
      employes_(std::make_unique<Tab>()),
      appareils_(std::make_unique<Tab>()) {
    setObjectName(u"employesTerminauxPage"_s);
    // The page's one sheet: the list's table, the summaries' badges and the devices' presence dots.
    setStyleSheet(
        u"QFrame#employesTable { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(
            card) "; }\n"_s.arg(sheetColor(colors(this).surface), sheetColor(colors(this).border)) +
        statBadgeRules(colors(this)));
    // A child widget does not paint its palette background by itself; without this flag the Window
    // colour set below would have no effect.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, colors(this).background);
    setPalette(p);

    *employes_ = Tab{u"Employés"_s,
                     u"EMPLOYÉS"_s,
                     KitIcon::person,
                     u"Aucun employé"_s,
                     PermissionCode::usersManage,
                     {u"Informations"_s, u"Rôle"_s, u"Statut"_s}};
    *appareils_ = Tab{u"Appareils"_s,
                      u"APPAREILS"_s,
                      KitIcon::tablet,
                      u"Aucun appareil"_s,
                      PermissionCode::devicesManage,
                      {u"Informations"_s, u"Statut"_s}};

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QWidget(this);
    header->setFixedHeight(62);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, space::s16, 0);
    headerRow->addWidget(etablissementLabel(u"Gestion des comptes"_s, textStyles(this).titleLarge.weight(600),
                                            header, u"pageTitle"_s));
    followEtablissementHeader(header, headerRow);
    column->addWidget(header);

    tabs_ = new KitTabBar(this);
    tabs_->setObjectName(u"employesTerminauxTabs"_s);
    tabs_->addTab(employes_->title);
    tabs_->addTab(appareils_->title);
    tabs_->setExpanding(false);
    textStyles(this).titleSmall.applyTo(tabs_);
    column->addWidget(tabs_);
    column->addWidget(new KitDivider(this, &AppColors::border));
    pages_ = new QStackedWidget(this);
    column->addWidget(pages_, 1);
    // The build order must match the order of addTab above: the tab bar's index is handed
    // unchanged to the stacked widget, and buildTab appends its page at the end.
    buildTab(*employes_, 0);
    buildTab(*appareils_, 1);
    connect(tabs_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);

    // The platform's refresh key acts on the visible tab alone, through the same object as the
    // pull gesture.
    auto* refresh = new QShortcut(QKeySequence::Refresh, this);
    connect(refresh, &QShortcut::activated, this,
            [this] { (tabs_->currentIndex() == 0 ? employes_ : appareils_)->pull->refresh(); });

    // Listening comes last because FireImmediately may deliver a value right here, and showUsers
    // and showDevices use the `pull` and `stack` that buildTab creates.
    scope_.listen(
        etablissementUsersProvider, this, [this](const auto& value) { showUsers(value); }, FireImmediately);
    scope_.listen(
        etablissementDevicesProvider, this, [this](const auto& value) { showDevices(value); },
        FireImmediately);
}

// Defined here, where Tab is a complete type: unique_ptr needs its full definition to delete it.
EmployesTerminauxPage::~EmployesTerminauxPage() = default;

// Creates the loading, error and content states of a tab and adds them to pages_ as one page. The
// callbacks capture the index rather than the tab, and use it to choose the provider, sheet or
// handler.
void EmployesTerminauxPage::buildTab(Tab& tab, int index) {
    tab.stack = new KitPageStates(pages_);
    tab.loading = new QWidget(tab.stack);
    auto* loadingColumn = new QVBoxLayout(tab.loading);
    loadingColumn->addWidget(new Spinner(50, 4.0, tab.loading), 0, Qt::AlignCenter);
    tab.stack->setLoading(tab.loading);

    tab.error = new BareRetryState(
        u"Une erreur est survenue lors du chargement."_s,
        [this, index] {
            // The two providers have different types, so both branches are cast to their common
            // base for the conditional to compile. A retry reloads the list alone; refreshTab also
            // reloads the figures.
            scope_.invalidate(index == 0 ? static_cast<const ProviderBase&>(etablissementUsersProvider)
                                         : static_cast<const ProviderBase&>(etablissementDevicesProvider));
        },
        tab.stack);
    tab.stack->setError(tab.error);

    tab.scroll = framelessScrollArea(tab.stack);
    // The callback just starts the reload. The gesture is ended by finish() in showUsers or
    // showDevices, once the value is no longer loading.
    tab.pull = new PullToRefresh(tab.scroll, [this, index] { refreshTab(index); });
    auto* content = new QWidget(tab.scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(space::s16, 0, space::s16, 0);
    column->setSpacing(space::s12);
    column->addWidget(new KitDivider(content, &AppColors::border));
    // The summary is asked only of those who may see it.
    auto* bannerHost = new QWidget(content);
    auto* bannerLayout = new QVBoxLayout(bannerHost);
    bannerLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(bannerHost);
    // The listener is tied to bannerHost. The banner is created on the first grant; if the
    // permission is withdrawn it is hidden, not destroyed, and the count() test keeps a second
    // grant from adding another one.
    scope_.listen(
        hasPermissionProvider(tab.permission), bannerHost,
        [this, bannerHost, bannerLayout, index](bool granted) {
            bannerHost->setVisible(granted);
            if (granted && bannerLayout->count() == 0) {
                bannerLayout->addWidget(
                    index == 0 ? static_cast<QWidget*>(new EmployesStatsBanner(scope_, bannerHost))
                               : static_cast<QWidget*>(new AppareilsStatsBanner(scope_, bannerHost)));
            }
        },
        FireImmediately);

    auto* sectionHeader = new QWidget(content);
    auto* sectionRow = new QHBoxLayout(sectionHeader);
    sectionRow->setContentsMargins(0, 0, 0, 0);
    sectionRow->addWidget(etablissementCaption(tab.section, sectionHeader));
    // The return type is spelled out because the two branches return pointers to different sheet
    // classes, which the compiler could not deduce as one type.
    sectionRow->addWidget(helpInfoButton(sectionHeader, index == 0 ? u"infoEmployes"_s : u"infoAppareils"_s,
                                         [index]() -> std::unique_ptr<QWidget> {
                                             if (index == 0) {
                                                 return std::make_unique<InfoEmployesSheet>();
                                             }
                                             return std::make_unique<InfoAppareilsSheet>();
                                         }));
    sectionRow->addStretch();
    auto* nouveau = nouveauButton(index == 0 ? KitIcon::person : KitIcon::tablet, sectionHeader,
                                  index == 0 ? u"nouvelEmploye"_s : u"nouvelAppareil"_s);
    connect(nouveau, &QPushButton::clicked, this, [this, index] {
        if (index == 0) {
            onNouvelEmploye();
        } else {
            onNouvelAppareil();
        }
    });
    sectionRow->addWidget(new PermissionGuard(scope_, tab.permission, nouveau, nullptr, sectionHeader));
    column->addWidget(sectionHeader);

    // This host lives as long as the page; refillTable swaps what is inside it, so the scroll
    // area's content widget is never replaced.
    tab.table = new QWidget(content);
    tab.rows = new QVBoxLayout(tab.table);
    tab.rows->setContentsMargins(0, 0, 0, 0);
    column->addWidget(tab.table);
    column->addSpacing(space::pageEndTall);
    column->addStretch();
    tab.scroll->setWidget(content);
    tab.stack->setContent(tab.scroll);
    pages_->addWidget(tab.stack);
}

// Invalidates the list together with its statistics, so that the summary is reloaded along with
// the rows it describes.
void EmployesTerminauxPage::refreshTab(int index) {
    if (index == 0) {
        scope_.invalidate(etablissementUsersProvider);
        scope_.invalidate(etablissementUsersStatsProvider);
    } else {
        scope_.invalidate(etablissementDevicesProvider);
        scope_.invalidate(etablissementDevicesStatsProvider);
    }
}

// Maps an async value to one of the stack's states. `fill` runs in the data case alone, where
// value() can be read.
template <typename T, typename Fill>
void showTabValue(KitPageStates* stack, const AsyncValue<T>& value, Fill&& fill) {
    switch (asyncShown(value)) {
        case AsyncShown::loading:
            stack->showLoading();
            break;
        // Leaves the current state and its rows untouched.
        case AsyncShown::keep:
            break;
        case AsyncShown::error:
            stack->showError();
            break;
        case AsyncShown::data:
            // Filled before being shown, so the content state does not appear with the previous
            // rows.
            fill(value.value());
            stack->showContent();
            break;
    }
}

// Runs for each change of the users provider. The pull gesture is finished before the state is
// chosen, so it ends on an error as well as on data, even when the shown state is kept.
void EmployesTerminauxPage::showUsers(const AsyncValue<QList<UserModel>>& value) {
    if (!value.isLoading()) {
        employes_->pull->finish();
    }
    showTabValue(employes_->stack, value, [this](const QList<UserModel>& users) { fillUsers(users); });
}

void EmployesTerminauxPage::showDevices(const AsyncValue<QList<DeviceModel>>& value) {
    if (!value.isLoading()) {
        appareils_->pull->finish();
    }
    showTabValue(appareils_->stack, value,
                 [this](const QList<DeviceModel>& devices) { fillDevices(devices); });
}

namespace {

// Empties a layout, whether it holds the frame or the empty state. takeAt passes ownership of the
// item to the caller, hence the delete, but not the widget, which is deleted later because the
// click being handled may come from inside it. The loop ends when takeAt returns null.
void clearTableRows(QVBoxLayout* rows) {
    while (QLayoutItem* item = rows->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->deleteLater();
        }
        delete item;
    }
}

// The bordered table: a 45-pixel header with the column labels, then the rows with dividers.
QWidget* tableFrame(const QStringList& columns, const QList<int>& flexes, QWidget* parent,
                    QVBoxLayout** rowsOut) {
    auto* frame = new QFrame(parent);
    // Must stay equal to the name in the page's style sheet, which gives the frame its background,
    // border and radius.
    frame->setObjectName(u"employesTable"_s);
    frame->setMaximumWidth(2500);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* head = new QWidget(frame);
    head->setFixedHeight(45);
    auto* headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(space::s16, 0, space::s16, 0);
    // `flexes` needs at least as many entries as `columns`. With {3, 1, 1} the first column gets
    // about three fifths of the width; it is aligned left and the others right.
    for (int i = 0; i < columns.size(); ++i) {
        auto* label = etablissementCaption(columns[i], head);
        label->setAlignment(i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
        headRow->addWidget(label, flexes[i]);
    }
    column->addWidget(head);
    *rowsOut = column;
    return frame;
}

}  // namespace

namespace {

// A row of a table to fill: its key, a stamp of what it shows and how to build it.
struct TableRowSpec {
    QString key;
    size_t stamp = 0;
    // Called while the table is being filled, and just for rows that need a widget: a row with an
    // unchanged stamp costs no construction.
    std::function<QWidget*(QWidget* parent)> build;
};

}  // namespace

// Fills the tab's table with `rows`. When the same rows come back (a refresh), only those whose
// stamp changed are built again, in place; otherwise the table is built afresh.
template <typename Tab, typename Spec>
void refillTable(Tab& tab, const QList<Spec>& rows, const QList<int>& flexes, const QString& emptyText,
                 KitIcon emptyIcon) {
    // Same rows means same keys in the same order. Going from a, b, c to a, c, b stops at index 1
    // and rebuilds the table, as does any added or removed row. If b merely gets a new stamp, b
    // alone is replaced. An empty list is excluded so that it reaches the empty state below.
    bool sameRows = tab.tableRows && tab.shownRows.size() == rows.size() && !rows.isEmpty();
    for (qsizetype i = 0; sameRows && i < rows.size(); ++i) {
        sameRows = tab.shownRows.at(i).key == rows.at(i).key;
    }
    if (sameRows) {
        for (qsizetype i = 0; i < rows.size(); ++i) {
            auto& shown = tab.shownRows[i];
            if (shown.stamp == rows.at(i).stamp) {
                continue;
            }
            // Built under the old row's own parent, the frame, so that it can take its place in
            // that layout.
            QWidget* fresh = rows.at(i).build(shown.widget->parentWidget());
            // replaceWidget hands back the layout item of the old row, which the caller must
            // delete; the old widget itself survives this and is dealt with next.
            delete tab.tableRows->replaceWidget(shown.widget, fresh);
            // The row may hold what was clicked: deleted later.
            shown.widget->hide();
            shown.widget->deleteLater();
            // `shown` refers to the entry in the list, so this records the new stamp and widget.
            // Without it the next refresh would compare with the old stamp and use a widget
            // already deleted.
            shown = {rows.at(i).key, rows.at(i).stamp, fresh};
        }
        return;
    }
    clearTableRows(tab.rows);
    // These entries point to widgets now awaiting deletion, so they are dropped along with
    // tableRows before the early return for an empty list.
    tab.shownRows.clear();
    tab.tableRows = nullptr;
    if (rows.isEmpty()) {
        tab.rows->addWidget(new EmptyStateWidget(emptyIcon, emptyText, std::nullopt, tab.table));
        return;
    }
    QVBoxLayout* column = nullptr;
    QWidget* frame = tableFrame(tab.columns, flexes, tab.table, &column);
    for (const Spec& spec : rows) {
        // A divider precedes each row, so the first one separates the header from the rows.
        // Dividers are not recorded, which is why in-place replacement finds a row by its widget
        // and not by its position in the layout.
        column->addWidget(new KitDivider(frame, &AppColors::border));
        QWidget* row = spec.build(frame);
        column->addWidget(row);
        tab.shownRows.append({spec.key, spec.stamp, row});
    }
    tab.tableRows = column;
    tab.rows->addWidget(frame);
}

// Turns the users into row specs, leaving administrators out. A list holding nothing but
// administrators therefore shows the empty state.
void EmployesTerminauxPage::fillUsers(const QList<UserModel>& users) {
    QList<TableRowSpec> rows;
    for (const UserModel& user : users) {
        if (user.role == UserRole::admin) {
            continue;
        }
        const QString path = RouteNames::staffEtablissementEmployeDetailFor(user.id);
        // The stamp decides whether a row is rebuilt, so a field newly shown by the tile must be
        // added to it, or a change to that field would stay invisible after a refresh. A missing
        // email counts the same as an empty one. User and path are captured by value because the
        // tile's click handler outlives this loop.
        rows.append({.key = user.id,
                     .stamp = qHashMulti(0, user.firstName, user.lastName, user.email.value_or(QString()),
                                         int(user.role), user.isActive),
                     .build = [this, user, path](QWidget* parent) -> QWidget* {
                         return new EmployeRowTile(
                             user, [this, path] { go(path); }, parent);
                     }});
    }
    refillTable(*employes_, rows, {3, 1, 1}, employes_->emptyText, KitIcon::person);
}

void EmployesTerminauxPage::fillDevices(const QList<DeviceModel>& devices) {
    // Read once, so that all the devices are judged against the same instant.
    const QDateTime now = scope_.read(clockProvider)->now();
    QList<TableRowSpec> rows;
    for (const DeviceModel& device : devices) {
        const QString path = RouteNames::staffEtablissementDeviceDetailFor(device.id);
        // The presence line reads the time: a row is built again when what it says changed.
        const DevicePresence presence = devicePresenceDepuis(device.lastSeenAt, now);
        // The stamp takes the presence state and label instead of `now`, which moves on between
        // refreshes and would make the rows rebuild each time. The tile receives the same `now`
        // that the stamp was computed from.
        rows.append({.key = device.id,
                     .stamp = qHashMulti(0, device.code, device.name, device.isActive, int(presence.etat),
                                         presence.label),
                     .build = [this, device, now, path](QWidget* parent) -> QWidget* {
                         return new DeviceRowTile(
                             device, now, [this, path] { go(path); }, parent);
                     }});
    }
    refillTable(*appareils_, rows, {3, 1}, appareils_->emptyText, KitIcon::tablet);
}

// Opens a route. A navigate_ callback, when set, takes over completely and the router is not even
// read.
void EmployesTerminauxPage::go(const QString& path) {
    if (navigate_) {
        navigate_(path);
        return;
    }
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    // The router is captured as a shared pointer, which keeps it alive while the push is awaited.
    launch(this, [router, path]() -> QCoro::Task<> {
        auto pushing = router->router().push(path);
        co_await pushing;
    });
}

void EmployesTerminauxPage::onNouvelAppareil() {
    launch(this, [this]() -> QCoro::Task<> {
        // The page can be destroyed while the dialog is open, so this pointer is tested after the
        // await, before scope_ or any other member is used.
        QPointer<EmployesTerminauxPage> alive(this);
        TavikModalOptions options;
        options.variant = TavikModalVariant::centeredDialog;
        options.barrierDismissible = false;
        auto shown = showTavikModal<DeviceModel>(this, std::make_unique<CreateDeviceSheet>(scope_), options);
        const std::optional<DeviceModel> created = co_await shown;
        // No device comes back when the dialog is closed without creating one; the list is then
        // left as it is.
        if (!alive || !created) {
            co_return;
        }
        // The list and its figures are invalidated before leaving for the new device's page, so
        // they are already being renewed when the user returns.
        scope_.invalidate(etablissementDevicesProvider);
        scope_.invalidate(etablissementDevicesStatsProvider);
        Toast::success(this, u"Créé"_s, u"Terminal créé avec succès"_s);
        go(RouteNames::staffEtablissementDeviceDetailFor(created->id));
    });
}

// Opens the creation sheet. Unlike the device dialog, its result is not examined: once the sheet
// closes, the list and the figures are reloaded even if it was cancelled, and this method shows no
// message and opens no page.
void EmployesTerminauxPage::onNouvelEmploye() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<EmployesTerminauxPage> alive(this);
        TavikModalOptions options;
        options.variant = TavikModalVariant::adaptive;
        options.barrierDismissible = false;
        options.isScrollControlled = true;
        auto shown = showTavikModalAny(this, std::make_unique<CreateUserSheet>(scope_), options);
        co_await shown;
        if (!alive) {
            co_return;
        }
        scope_.invalidate(etablissementUsersProvider);
        scope_.invalidate(etablissementUsersStatsProvider);
    });
}

}  // namespace tavik::etablissement
