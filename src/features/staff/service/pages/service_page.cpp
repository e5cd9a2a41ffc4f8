/*
 * Builds the service page: a header with a table filter, a switch between requests and dishes to
 * serve, and a stack holding both lists. Listeners on providers drive the display: they call
 * showDispatch, showInbox or showFilter, which read the providers again and add the page's own
 * selection, tab and busy keys. Actions go the other way, from view callbacks into coroutines that
 * call the server and mostly end in a toast. Such a coroutine can outlast the page, so it tests a
 * QPointer after waiting. The activity hook and the refresh start after construction and end in
 * the destructor.
 */
#include "features/staff/service/pages/service_page.h"

#include "core/api/error_texts.h"
#include "features/staff/exploitation/pages/addition_opener.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"

#include "core/api/app_exception.h"
#include "core/api/media_base_url_provider.h"
#include "core/api/services/encaissement_api.h"
#include "core/api/services/service_providers.h"
#include "core/auth/auth_providers.h"
#include "core/auth/session_liveness_controller.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/state/current_context_providers.h"
#include "core/ws/dispatch/ws_server_dispatch_handler.h"
#include "core/ws/dispatch/ws_service_dispatch_providers.h"
#include "core/ws/inbox/ws_service_inbox_handler.h"
#include "core/ws/inbox/ws_service_inbox_providers.h"
#include "core/ws/ws_activity_hook.h"
#include "features/staff/service/data/service_dispatch_api.h"
#include "features/staff/service/data/service_requests_api.h"
#include "features/staff/service/state/service_page_controller.h"
#include "features/staff/service/state/service_providers.h"
#include "features/staff/service/utils/encaisser_demande.h"
#include "features/staff/service/utils/service_dispatch_helpers.h"
#include "features/staff/service/utils/service_inbox_helpers.h"
#include "features/staff/service/utils/service_table_filter.h"
#include "features/staff/service/widgets/service_dispatch_view.h"
#include "features/staff/service/widgets/service_inbox_view.h"
#include "features/staff/service/widgets/service_raison_dialog.h"
#include "features/staff/service/widgets/service_table_filter_panel.h"
#include "features/staff/service/widgets/service_view_rules.h"
#include "platform/async/launch.h"
#include "platform/crash/crash_event.h"
#include "platform/time/clock_provider.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/button_height.h"
#include "shared/components/kit_accessible.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/layouts/page_inset.h"
#include "shared/utils/style_property.h"
#include "theme/app_breakpoints.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace tavik::service {
namespace {

// A segment of the "Demandes" / "À servir" switch: icon, label and count badge.
KitButton* servicePageSegment(KitIcon icon, const QString& label, QLabel** badge, QWidget* parent) {
    // The button's own text stays empty: icon, label and count are child labels in a layout set on
    // the button, so that each can be styled and updated apart. The caller gets the count's label
    // through badge.
    auto* button = new KitButton(QString(), parent);
    TavikButtonStyles::segment(parent, ButtonTone::kind).applyTo(button, ButtonKind::text);
    button->setFocusPolicy(Qt::TabFocus);  // reached by Tab; a tap leaves the focus where it was
    // The height of the track's rounded ends, which its count badge needs too.
    keepButtonHeight(button, 40);
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(space::s12, space::s6, space::s12, space::s6);
    row->setSpacing(space::s8);
    // This stretch and the one after the badge share the spare width, which keeps the three labels
    // centred when the segment grows.
    row->addStretch(1);
    auto* iconLabel = new QLabel(button);
    iconLabel->setObjectName(QStringLiteral("serviceSegmentIcon"));
    // The icon is kept as a number and not drawn here. showToggle reads it back and draws the
    // pixmap in the colour that fits the selection, so the label stays blank until that first
    // call.
    iconLabel->setProperty("kitIcon", int(icon));
    row->addWidget(iconLabel);
    auto* text = new QLabel(label, button);
    text->setObjectName(QStringLiteral("serviceSegmentLabel"));
    row->addWidget(text);
    *badge = new QLabel(QStringLiteral("0"), button);
    (*badge)->setObjectName(QStringLiteral("serviceSegmentBadge"));
    (*badge)->setAlignment(Qt::AlignCenter);
    (*badge)->setMinimumSize(22, 22);
    row->addWidget(*badge);
    row->addStretch(1);
    return button;
}

// The page's one sheet: the "Demandes" / "À servir" switch's track and its segments' labels and
// counts (a label's selection is its "selected" property, matched here), and the rules of the
// requests' view and of the table filter, whose pieces carry no sheet of their own (the runs' view
// holds its own).
QString servicePageSheet(const QWidget* page) {
    // The markers are numbered by the order of the arg() call: %1 text, %2 border, %3 muted
    // surface, %4 primary, %5 error, %6 text on error. arg() is applied before the two other rule
    // sets are appended, so a percent sign in those is left alone.
    const AppColors& c = colors(page);
    return QStringLiteral(
               "#serviceDemandesToggle { background: %3; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(pill) "; }\n"
               "QLabel#serviceSegmentLabel { color: %1; font-size: 13px; font-weight: 600; }\n"
               "QLabel#serviceSegmentLabel[selected=\"true\"] { color: %4; }\n"
               "QLabel#serviceSegmentBadge { background: %5; color: %6; border-radius: " TAVIK_SHEET_RADIUS(field) "; font-size: 12px; "
               "padding: 0 5px; font-weight: 800; }\n"
               "#serviceAServirSegment QLabel#serviceSegmentBadge { font-weight: 900; }\n")
               .arg(sheetColor(c.textPrimary), sheetColor(c.border), sheetColor(c.surfaceMuted),
                    sheetColor(c.primary), sheetColor(c.error), sheetColor(c.onDanger)) +
           serviceInboxViewRules(c) + serviceTableFilterPanelRules(c);
}

// Sets a piece's selection and, when it changes, matches the sheet's rules again.
void setSelected(QWidget* widget, bool selected) {
    setStyleProperty(widget, "selected", selected);
}

}  // namespace

const QStringList& ServicePage::activityEvents() {
    // Built on the first call and shared by every page after that, so the returned reference stays
    // valid when a page is gone.
    static const QStringList events{
        QStringLiteral("server_dispatch_and_eta"),
        QStringLiteral("commande_lines_served_patch"),
        QStringLiteral("commande_open_request_created"),
        QStringLiteral("commande_open_request_accepted"),
        QStringLiteral("commande_open_request_refused"),
        QStringLiteral("cancel_request_created_for_service"),
        QStringLiteral("cancel_request_accepted"),
        QStringLiteral("cancel_request_refused"),
        QStringLiteral("cancel_request_forwarded_to_preparation"),
        QStringLiteral("service_request_created"),
        QStringLiteral("service_request_handled"),
        QStringLiteral("service_request_cancelled"),
    };
    return events;
}

// The order matters. The two handlers are read first, then the widgets are built, and the
// listeners come last, because those with FireImmediately run showDispatch and showInbox from
// inside this constructor, and these use the badges, the stack and both views.
ServicePage::ServicePage(Scope scope, QWidget* parent)
    : QWidget(parent),
      scope_(scope),
      clock_(scope.read(clockProvider)),
      onglet_(QString::fromLatin1(kOngletToutes)) {
    setObjectName(QStringLiteral("servicePage"));
    setStyleSheet(servicePageSheet(this));
    // Creating them registers the handlers that keep the dispatch and the inbox current.
    scope_.read(wsServerDispatchHandlerProvider);
    scope_.read(wsServiceInboxHandlerProvider);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    column->addWidget(buildToggle());
    body_ = new QStackedWidget(this);
    // The views' and the panel's callbacks hold this pointer rather than the page itself. It turns
    // null when the page is destroyed, and a late call then does nothing.
    QPointer<ServicePage> self(this);
    dispatchView_ = new ServiceDispatchView(
        clock_, scope_.read(mediaBaseUrlProvider),
        {.setMode =
             [self](const QString& mode) {
                 if (self) {
                     // Nothing is redrawn here: the mode goes to the controller, and the page
                     // follows when wsServiceViewModeProvider reports a change.
                     self->scope_.read(servicePageControllerProvider)->setViewMode(mode);
                 }
             },
         .markServi =
             [self](const QString& commandeId, const QStringList& ids) {
                 if (self) {
                     self->markServi(commandeId, ids);
                 }
             }},
        body_);
    inboxView_ = new ServiceInboxView(clock_,
                                      {.selectOnglet =
                                           [self](const QString& onglet) {
                                               if (self) {
                                                   // The page owns the chosen tab. It must be stored
                                                   // before showInbox, which passes it back to the view
                                                   // along with the items.
                                                   self->onglet_ = onglet;
                                                   self->showInbox();
                                               }
                                           },
                                       .refuse =
                                           [self](const WsServiceInboxItem& item) {
                                               if (self) {
                                                   self->onRefuse(item);
                                               }
                                           },
                                       .primary =
                                           [self](const WsServiceInboxItem& item) {
                                               if (self) {
                                                   self->onPrimary(item);
                                               }
                                           },
                                       .encaisser =
                                           [self](const WsServiceInboxItem& item) {
                                               if (self) {
                                                   self->encaisserDepuisDemande(item);
                                               }
                                           }},
                                      body_);
    body_->addWidget(dispatchView_);
    body_->addWidget(inboxView_);
    column->addWidget(body_, 1);

    // The scrim belongs to no layout, so placeFilter sizes it by hand over the whole page. The
    // panel is its child and is therefore shown and hidden with it.
    filterScrim_ = new QWidget(this);
    filterScrim_->setObjectName(QStringLiteral("serviceFilterScrim"));
    // Lets the page's eventFilter see presses on the scrim, which is how a tap beside the panel
    // closes it.
    filterScrim_->installEventFilter(this);
    filterScrim_->hide();
    filterPanel_ = new ServiceTableFilterPanel({.refresh =
                                                    [self] {
                                                        if (self)
                                                            self->refreshTables();
                                                    },
                                                .selectAll =
                                                    [self] {
                                                        if (self)
                                                            self->selectAllTables();
                                                    },
                                                .selectMine =
                                                    [self] {
                                                        if (self)
                                                            self->selectMesTables();
                                                    },
                                                .toggle =
                                                    [self](const Table& table) {
                                                        if (self)
                                                            self->toggleTable(table);
                                                    },
                                                .save =
                                                    [self] {
                                                        if (self)
                                                            self->saveMesTables();
                                                    }},
                                               filterScrim_);

    scope_.listen(
        wsServiceDispatchViewProvider, this,
        [this](const std::optional<WsServiceDispatch>&) { showDispatch(); }, FireImmediately);
    // No immediate call is needed, since the listener above has already run showDispatch, which
    // reads the view mode as well.
    scope_.listen(wsServiceViewModeProvider, this, [this](const QString&) { showDispatch(); });
    scope_.listen(
        wsServiceInboxProvider, this, [this](const QList<WsServiceInboxItem>&) { showInbox(); },
        FireImmediately);
    // The inbox depends on the user too: the role decides whether payment may be taken, so a
    // change of user redraws it.
    scope_.listen(currentUserProvider, this, [this](const std::optional<UserModel>&) { showInbox(); });
    // Both filter listeners may run while the panel is closed. showFilter then just keeps the
    // scrim hidden.
    scope_.listen(mesTablesServiceProvider, this, [this](const QList<Table>&) { showFilter(); });
    scope_.listen(mesTablesIdsProvider, this, [this](const QStringList&) { showFilter(); });
    showToggle();
    // A zero timer runs once control is back in the event loop, after the constructor has
    // finished. With the page as its context object, the call is dropped if the page is destroyed
    // first.
    QTimer::singleShot(0, this, [this] { afterFirstFrame(); });
}

ServicePage::~ServicePage() {
    // The hook leaves the dispatcher's lists, then the refresh ends.
    activity_.clear();
    // Left to themselves, the members would be destroyed in the reverse order of their
    // declaration. Ending both here keeps the order independent of how the header lists them.
    refresh_.reset();
}

// The header is kept in header_ because two methods need it later: resizeEvent renews its left
// margin, and placeFilter hangs the panel below its bottom edge.
QWidget* ServicePage::buildHeader() {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    header_ = new QWidget(this);
    auto* row = new QHBoxLayout(header_);
    row->setContentsMargins(pageTitleInset(this), space::s12, space::s16, space::s8);
    row->setSpacing(space::s12);
    auto* titles = new QVBoxLayout();
    titles->setSpacing(0);
    auto* title = new QLabel(QStringLiteral("Service"), header_);
    t.headlineSmall.weight(800).withColor(c.textPrimary).applyTo(title);
    auto* live = new QLabel(QStringLiteral("En direct"), header_);
    t.bodyMedium.withColor(c.textSecondary).applyTo(live);
    titles->addWidget(title);
    titles->addWidget(live);
    // The titles take all the spare width, which pushes the filter button to the right, above the
    // place where the panel opens.
    row->addLayout(titles, 1);
    // Room at its end for the arrow drawn over it.
    auto* filter = new KitButton(QStringLiteral("Filtrer par table   "), header_);
    filter->setObjectName(QStringLiteral("serviceFilterButton"));
    TavikButtonStyles::standard().applyTo(filter, ButtonKind::outlined);
    filter->setFocusPolicy(Qt::TabFocus);  // reached by Tab; a tap leaves the focus where it was
    filter->setIcon(kitIconForButton(KitIcon::sliders, 16, c.primary, c.textTertiary));
    auto* arrow = new QLabel(filter);
    arrow->setPixmap(kitIconPixmap(KitIcon::chevronDown, 14, c.primary));
    // The layout is set on the button itself, so the arrow lies over the button's own text and
    // icon. The stretch holds it at the right end, over the spaces that close the text.
    auto* arrowRow = new QHBoxLayout(filter);
    arrowRow->setContentsMargins(0, 0, space::s10, 0);
    arrowRow->addStretch(1);
    arrowRow->addWidget(arrow);
    connect(filter, &QPushButton::clicked, this, [this] { openFilter(); });
    row->addWidget(filter, 0, Qt::AlignVCenter);
    return header_;
}

QWidget* ServicePage::buildToggle() {
    auto* box = new QWidget(this);
    auto* outer = new QHBoxLayout(box);
    outer->setContentsMargins(space::s16, space::s4, space::s16, space::s8);
    auto* pill = new QFrame(box);
    pill->setObjectName(QStringLiteral("serviceDemandesToggle"));
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(space::trackInset, space::trackInset, space::trackInset, space::trackInset);
    row->setSpacing(space::trackInset);
    demandesSegment_ =
        servicePageSegment(KitIcon::notificationBell, QStringLiteral("Demandes"), &demandesBadge_, pill);
    // Replaces nothing but the button's own name; the labels inside keep theirs, which the sheet
    // and showToggle rely on. The other segment's name also selects the heavier badge rule in the
    // sheet.
    demandesSegment_->setObjectName(QStringLiteral("serviceDemandesSegment"));
    aServirSegment_ =
        servicePageSegment(KitIcon::serviceBell, QStringLiteral("À servir"), &aServirBadge_, pill);
    aServirSegment_->setObjectName(QStringLiteral("serviceAServirSegment"));
    // The two read as radio buttons, the list shown checked.
    for (KitButton* segment : {demandesSegment_, aServirSegment_}) {
        segment->setCheckable(true);
        // Auto-exclusive buttons form a group with their siblings, so both must keep the same
        // parent, the track, for one to uncheck the other.
        segment->setAutoExclusive(true);
    }
    // A click, a key or a screen reader's toggle action checks a segment: each is a choice (the
    // segments are checked quietly when the page shows them).
    connect(demandesSegment_, &QAbstractButton::toggled, this, [this](bool on) {
        // One choice makes both segments emit toggled. Choosing "À servir" sends false from
        // "Demandes", ignored here, and true from the other segment, which sets showDemandes_ to
        // false.
        if (on) {
            setDemandesShown(true);
        }
    });
    connect(aServirSegment_, &QAbstractButton::toggled, this, [this](bool on) {
        if (on) {
            setDemandesShown(false);
        }
    });
    row->addWidget(demandesSegment_, 1);
    row->addWidget(aServirSegment_, 1);
    outer->addWidget(pill, 1);
    return box;
}

// Brings the whole switch in line with showDemandes_ and the current counts. showDispatch and
// showInbox both start with it, so a change in either list also renews the badges.
void ServicePage::showToggle() {
    const AppColors& c = colors(this);
    demandesBadge_->setText(QString::number(scope_.read(wsServiceInboxCountProvider)));
    // The count is taken from the whole dispatch and not from the tables selected in the filter,
    // so narrowing the filter leaves the badge as it is.
    aServirBadge_->setText(QString::number(aServirCount(scope_.read(wsServiceDispatchViewProvider))));
    // The segments show their label and count inside them: their names say both.
    demandesSegment_->setAccessibleName(QStringLiteral("Demandes, ") + demandesBadge_->text());
    aServirSegment_->setAccessibleName(QStringLiteral("À servir, ") + aServirBadge_->text());
    const std::pair<KitButton*, bool> segments[] = {{demandesSegment_, showDemandes_},
                                                    {aServirSegment_, !showDemandes_}};
    for (const auto& [segment, on] : segments) {
        // The icon is a pixmap, which a style sheet cannot recolour, so it is drawn again in the
        // ink of its state. The text label gets its colour from the sheet through its "selected"
        // property.
        const QColor ink = on ? c.primary : c.textPrimary;
        segment->setSelected(on);
        setAccessibleChosen(segment, on);
        // The search also returns the badge, which matches neither name and keeps the look the
        // sheet gives it.
        for (QLabel* label : segment->findChildren<QLabel*>()) {
            if (label->objectName() == u"serviceSegmentIcon") {
                label->setPixmap(kitIconPixmap(KitIcon(label->property("kitIcon").toInt()), 20, ink));
            } else if (label->objectName() == u"serviceSegmentLabel") {
                setSelected(label, on);
            }
        }
    }
    // The two views are of different classes, so one is cast to QWidget to give the conditional a
    // common type.
    body_->setCurrentWidget(showDemandes_ ? static_cast<QWidget*>(inboxView_) : dispatchView_);
}

// Switching fills neither list again: showDispatch and showInbox update their views even while
// these are hidden, so the one brought forward is already current.
void ServicePage::setDemandesShown(bool shown) {
    showDemandes_ = shown;
    showToggle();
}

// Draws the runs from the providers' present values and not from what the listener was given, so
// that listeners and filter actions can share it. The view receives the ids of the selected
// tables, not the Table values.
void ServicePage::showDispatch() {
    showToggle();
    dispatchView_->showDispatch(scope_.read(wsServiceDispatchViewProvider),
                                scope_.read(wsServiceViewModeProvider), tableIdsOf(selectedTables_));
}

// Gathers all that the inbox view needs into one value and hands it over whole. Any change to the
// tab, the user, the busy keys or the width must therefore come back through here to be seen.
void ServicePage::showInbox() {
    showToggle();
    const std::optional<UserModel> user = scope_.read(currentUserProvider);
    ServiceInboxShown shown;
    shown.items = scope_.read(wsServiceInboxProvider);
    shown.onglet = onglet_;
    // With no current user, an empty role is passed on, and peutEncaisser settles that case as
    // well.
    shown.mayCash = peutEncaisser(user ? std::optional<UserRole>(user->role) : std::nullopt);
    shown.busyKeys = encaissementsEnCours_;
    // This is the width of the whole window, not of the page, and it is a copy: resizeEvent calls
    // showInbox so that the view gets the new value.
    shown.windowWidth = window() ? window()->width() : width();
    inboxView_->showInbox(shown);
}

// Opens, refreshes or closes the panel according to filterOpen_, so callers set that flag first.
// When closed, it stops after hiding the scrim and reads no tables.
void ServicePage::showFilter() {
    filterScrim_->setVisible(filterOpen_);
    if (!filterOpen_) {
        return;
    }
    filterPanel_->showTables(scope_.read(mesTablesServiceProvider), selectedTables_,
                             scope_.read(mesTablesIdsProvider));
    // Placed after the tables are set, because the panel's size hint is read there and can change
    // with its content. Raising the scrim then puts it above the header and the lists.
    placeFilter();
    filterScrim_->raise();
}

// Puts the panel under the header, 16 pixels from the right edge. On a page of 1000 by 700 with
// the header's bottom at 59, top is 61; a hint of 320 by 800 is cut to 700 - 61 - 8 = 631 high and
// placed at x = 664. On a page 300 wide, x would be -36 and becomes 8.
void ServicePage::placeFilter() {
    filterScrim_->setGeometry(rect());
    const int top = header_->geometry().bottom() + 2;
    const QSize size = filterPanel_->sizeHint();
    // The room below the header is counted as at least 120, so a low window does not squeeze the
    // panel to nothing. A panel that needs less than the room keeps its own height.
    const int height = std::min(size.height(), std::max(120, this->height() - top - 8));
    filterPanel_->setGeometry(std::max(8, width() - size.width() - 16), top, size.width(), height);
}

void ServicePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only the left margin is computed again; the other three keep the values given in
    // buildHeader.
    QMargins inset = header_->layout()->contentsMargins();
    inset.setLeft(pageTitleInset(this));
    header_->layout()->setContentsMargins(inset);
    if (filterOpen_) {
        placeFilter();
    }
    showInbox();
}

void ServicePage::mousePressEvent(QMouseEvent* event) {
    // Reached by presses that no child widget has taken, such as one on an empty part of the page.
    // Such a tap takes the focus away from whatever holds it.
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    QWidget::mousePressEvent(event);
}

bool ServicePage::eventFilter(QObject* watched, QEvent* event) {
    // A tap outside the panel closes it; the panel's own taps do not reach the scrim.
    if (watched == filterScrim_ && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        // Both sides are in the scrim's coordinates: the press was delivered to the scrim, and the
        // panel's geometry is relative to the scrim as its parent. Returning true ends the
        // handling of the press, so it does not go on to the scrim.
        if (!filterPanel_->geometry().contains(press->position().toPoint())) {
            closeFilter();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The panel opens at once with the tables already held, while a new load runs. When the load
// changes the list, the listener on mesTablesServiceProvider redraws the panel, so nothing waits
// here.
void ServicePage::openFilter() {
    filterOpen_ = true;
    showFilter();
    launch(this, scope_.notifier(mesTablesServiceProvider).load());
}

// Only the panel goes away. selectedTables_ is kept, and the dispatch stays filtered.
void ServicePage::closeFilter() {
    filterOpen_ = false;
    showFilter();
}

void ServicePage::afterFirstFrame() {
    // The returned registration is held in refresh_ for as long as the page lives, and the
    // destructor lets it go.
    refresh_ = scope_.read(servicePageControllerProvider)->registerServicePageRefresh();
    registerWsActivityHook();
}

void ServicePage::registerWsActivityHook() {
    // A registration tied to the dispatcher must be in place before add() can attach the hook. One
    // hook serves all the events in the list, and clearing activity_ in the destructor takes it
    // out again.
    activity_ = WsHandlerRegistration(scope_.read(wsDispatcherProvider));
    activity_.add(activityEvents(), makeWsActivityHook(scope_.read(sessionLivenessControllerProvider)));
}

// ---- table filter ----

void ServicePage::refreshTables() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<ServicePage> self(this);
        // The scope is copied before the wait, so the toast uses the coroutine's own copy instead
        // of reaching through the page.
        const Scope scope = scope_;
        co_await scope.notifier(mesTablesServiceProvider).load();
        // The page may have been closed during the load; neither the toast nor the redraw is
        // wanted then. An exception from load() leaves the coroutine before this point, so the
        // success toast follows a completed load.
        if (!self) {
            co_return;
        }
        Toast::show(scope, ToastConfig::success(QStringLiteral("Tables rafraîchies"),
                                                QStringLiteral("La liste des tables a été mise à jour.")));
        self->showFilter();
    });
}

void ServicePage::selectAllTables() {
    // Takes the tables known at this moment. A table that a later load brings in is not part of
    // the selection until it is chosen again.
    selectedTables_ = scope_.read(mesTablesServiceProvider);
    closeFilter();
    showDispatch();
}

void ServicePage::selectMesTables() {
    const QStringList saved = scope_.read(mesTablesIdsProvider);
    // With nothing saved, the current selection is left alone and the panel stays open, so the
    // user can pick tables and save them straight away.
    if (saved.isEmpty()) {
        Toast::show(scope_,
                    ToastConfig::info(QStringLiteral("Aucune table enregistrée"),
                                      QStringLiteral("Sélectionne tes tables puis appuie sur Enregistrer.")));
        return;
    }
    // What is stored is a list of ids, so the selection is rebuilt by matching them with the
    // tables now loaded.
    selectedTables_ = mesTablesFrom(scope_.read(mesTablesServiceProvider), saved);
    closeFilter();
    showDispatch();
}

// Unlike the two bulk choices, this leaves the panel open for further taps. The panel is therefore
// redrawn for its marks, and the dispatch for the new selection.
void ServicePage::toggleTable(const Table& table) {
    selectedTables_ = toggleTableSelection(selectedTables_, table);
    showFilter();
    showDispatch();
}

void ServicePage::saveMesTables() {
    // Saves the ids of the current selection, the form selectMesTables reads back. The panel stays
    // open and the selection does not change.
    launch(this, scope_.notifier(mesTablesIdsProvider).save(tableIdsOf(selectedTables_)));
    Toast::show(scope_, ToastConfig::success(QStringLiteral("Tables enregistrées"),
                                             QStringLiteral("Vos tables ont été sauvegardées.")));
}

// ---- actions ----

void ServicePage::toastForError(const std::exception_ptr& error) {
    // The exception itself goes to the error reporter; the user sees a general message that does
    // not depend on it.
    ErrorReporter::reportCaughtError(error, log_names::kWs, QStringLiteral("ServicePage action en echec"));
    Toast::show(scope_, ToastConfig::error(QStringLiteral("Erreur"), unexpectedFailureMessage()));
}

void ServicePage::markServi(const QString& commandeId, const QStringList& ids) {
    // The lambda copies the id and the list, since the references belong to the caller and may be
    // gone when the coroutine resumes.
    launch(this, [this, commandeId, ids]() -> QCoro::Task<> {
        QPointer<ServicePage> self(this);
        const std::shared_ptr<ServiceDispatchApi> api = scope_.read(serviceDispatchApiProvider);
        std::exception_ptr failure;
        try {
            co_await api->markContenirsServi(commandeId, ids);
        } catch (const AppException&) {
            // The error is kept and dealt with after the handler, where the page is known to exist
            // or not. Other exception types are not caught here and leave the coroutine.
            failure = std::current_exception();
        }
        // Success shows no toast. The list changes when the dispatch provider reports new data.
        if (self && failure) {
            self->toastForError(failure);
        }
    });
}

// Gives the device's id when an operator is signed in on a device, and an empty string for every
// other sign-in state. The calls that refuse or forward a cancel request send it along.
QString ServicePage::reviewedFromDeviceId() const {
    const AuthState state = scope_.read(authNotifierProvider);
    if (const auto* op = std::get_if<AuthStateAuthenticatedDeviceOperator>(&state)) {
        return op->device.id;
    }
    return {};
}

// A service request is cancelled at once, without asking for a reason. Both other cases go through
// refuseWithReason, and an item without a kind is treated as a request to open a session, since
// its empty kind matches neither constant.
void ServicePage::onRefuse(const WsServiceInboxItem& item) {
    const QString kind = item.kind.value_or(QString());
    if (kind == QLatin1StringView(kInboxKindService)) {
        launch(this, [this, item]() -> QCoro::Task<> {
            QPointer<ServicePage> self(this);
            const Scope scope = scope_;
            std::exception_ptr failure;
            try {
                co_await scope.read(serviceRequestsApiProvider)
                    ->cancelServiceRequest(item.serviceRequestId.value_or(QString()));
            } catch (const AppException&) {
                failure = std::current_exception();
            }
            if (!self) {
                co_return;
            }
            if (failure) {
                self->toastForError(failure);
            } else {
                Toast::show(scope, ToastConfig::warning(QStringLiteral("Demande annulée"),
                                                        QStringLiteral("La demande a été annulée.")));
            }
        });
        return;
    }
    refuseWithReason(item, kind == QLatin1StringView(kInboxKindCancel));
}

void ServicePage::refuseWithReason(const WsServiceInboxItem& item, bool isCancelRequest) {
    launch(this, [this, item, isCancelRequest]() -> QCoro::Task<> {
        QPointer<ServicePage> self(this);
        const Scope scope = scope_;
        auto asked = showServiceRaisonSheet(this, scope, isCancelRequest);
        const std::optional<QString> reason = co_await asked;
        // No reason means the sheet gave no answer: nothing is sent and the item stays as it was.
        // The page is tested as well, because the sheet can stay open for a long time.
        if (!self || !reason) {
            co_return;
        }
        const std::shared_ptr<ServiceRequestsApi> api = scope.read(serviceRequestsApiProvider);
        std::exception_ptr failure;
        try {
            // The two requests carry their ids in different fields and use different calls. Only
            // the refused cancel request also sends the reviewing device.
            if (isCancelRequest) {
                co_await api->refuseCancelRequest(item.cancelRequestId.value_or(QString()), *reason,
                                                  self->reviewedFromDeviceId());
            } else {
                co_await api->declineCommandeOpenRequest(item.commandeOpenRequestId.value_or(QString()),
                                                         *reason);
            }
        } catch (const AppException&) {
            failure = std::current_exception();
        }
        // A second test is needed, because the page can also go away while the server answers,
        // after the first test has passed.
        if (!self) {
            co_return;
        }
        if (failure) {
            self->toastForError(failure);
        } else if (isCancelRequest) {
            Toast::show(scope,
                        ToastConfig::warning(QStringLiteral("Demande refusée"),
                                             QStringLiteral("La demande d'annulation a été refusée.")));
        } else {
            Toast::show(scope, ToastConfig::warning(QStringLiteral("Demande refusée"),
                                                    QStringLiteral("La session n'a pas été ouverte.")));
        }
    });
}

// One button covers three actions by kind: a service request is marked handled, a cancel request
// is forwarded, and anything else is approved as a request to open a session.
void ServicePage::onPrimary(const WsServiceInboxItem& item) {
    launch(this, [this, item]() -> QCoro::Task<> {
        QPointer<ServicePage> self(this);
        const Scope scope = scope_;
        const std::shared_ptr<ServiceRequestsApi> api = scope.read(serviceRequestsApiProvider);
        const QString kind = item.kind.value_or(QString());
        std::exception_ptr failure;
        // Starts with the text for an opened session, which is the last branch. The two other
        // branches replace it before their call, and it is shown only if no failure was recorded.
        ToastConfig success =
            ToastConfig::success(QStringLiteral("Succès"), QStringLiteral("Une session a été créée."));
        try {
            if (kind == QLatin1StringView(kInboxKindService)) {
                success = ToastConfig::success(QStringLiteral("Succès"),
                                               QStringLiteral("La demande a été traitée."));
                co_await api->handleServiceRequest(item.serviceRequestId.value_or(QString()));
            } else if (kind == QLatin1StringView(kInboxKindCancel)) {
                success = ToastConfig::success(QStringLiteral("Transférée"),
                                               QStringLiteral("La demande d'annulation a été transférée"));
                // The device id is read before the coroutine is suspended, so the page is still
                // there to answer.
                co_await api->forwardCancelRequest(item.cancelRequestId.value_or(QString()),
                                                   reviewedFromDeviceId());
            } else {
                co_await api->approveCommandeOpenRequest(item.commandeOpenRequestId.value_or(QString()));
            }
        } catch (const AppException&) {
            failure = std::current_exception();
        }
        if (!self) {
            co_return;
        }
        if (failure) {
            self->toastForError(failure);
        } else {
            Toast::show(scope, success);
        }
    });
}

// ---- payment demand ----

void ServicePage::encaisserDepuisDemande(const WsServiceInboxItem& item) {
    // The key stands for this demand in encaissementsEnCours_. While it is in the set, another tap
    // on the same demand does nothing, so two taps cannot open the bill twice.
    const QString key = cleDemande(item);
    if (encaissementsEnCours_.contains(key)) {
        return;
    }
    // Without arguments there is no order to open. The user is told so and the demand is not
    // marked busy, which leaves nothing to release.
    const std::optional<exploitation::AdditionRouteArgs> args = additionArgsDepuisDemande(item);
    if (!args) {
        Toast::show(scope_,
                    ToastConfig::warning(QStringLiteral("Aucune commande à encaisser"),
                                         QStringLiteral("Cette demande n'est rattachée à aucune commande "
                                                        "ouverte. Vérifiez la table sur le plan de salle.")));
        return;
    }
    // Inserted before showInbox, which copies the set into the view's busy keys; the other way
    // round, the demand would not appear busy.
    encaissementsEnCours_.insert(key);
    showInbox();
    launch(this, [this, item, key, args = *args]() -> QCoro::Task<> {
        QPointer<ServicePage> self(this);
        const Scope scope = scope_;
        // Every way out with the page still alive must run this, or the demand would stay busy and
        // ignore further taps. It does nothing when the page is gone, since the set went with it.
        const auto release = [self, key] {
            if (self) {
                self->encaissementsEnCours_.remove(key);
                self->showInbox();
            }
        };
        try {
            // Stays empty when the network fails, without setting notFound or failure, so the code
            // goes on to the verdict, which accepts a missing overview.
            std::optional<BillOverviewResp> overview;
            std::exception_ptr failure;
            bool notFound = false;
            try {
                const QString restoId = scope.read(currentRestoIdProvider).value_or(QString());
                const std::shared_ptr<EncaissementApi> bills = scope.read(encaissementApiProvider);
                overview = co_await bills->getBillOverview(args.commandeId, restoId, args.idTable);
            } catch (const NetworkException&) {
                // Offline: the bill opens from its own copy.
            } catch (const NotFoundException&) {
                notFound = true;
            } catch (const ForbiddenException&) {
                // A forbidden bill gets the same message as a missing one: the order is gone or
                // has moved to another table.
                notFound = true;
            } catch (const AppException&) {
                // Handlers are tried in order, so this one takes the application errors that the
                // three before it leave.
                failure = std::current_exception();
            }
            if (!self) {
                co_return;
            }
            if (notFound || failure) {
                if (notFound) {
                    Toast::show(scope, ToastConfig::warning(
                                           QStringLiteral("Commande introuvable"),
                                           QStringLiteral("La commande de cette table n'existe plus ou a "
                                                          "changé de table. Vérifiez la table sur le plan "
                                                          "de salle.")));
                } else {
                    self->toastForError(failure);
                }
                release();
                co_return;
            }
            const QString label = libellePastilleInboxService(item);
            // The verdict decides between telling the user and opening the bill. The two informing
            // cases leave the demand in place and send nothing to the server.
            switch (verdictEncaissementDemande(overview)) {
                case VerdictEncaissementDemande::paiementEnLigneEnCours:
                    Toast::show(scope, ToastConfig::info(
                                           QStringLiteral("Paiement en ligne en cours"),
                                           label + QStringLiteral(" : le client est en train de payer sur "
                                                                  "son téléphone.")));
                    break;
                case VerdictEncaissementDemande::rienAPayer:
                    Toast::show(scope, ToastConfig::info(QStringLiteral("Rien à encaisser"),
                                                         label + QStringLiteral(" : tout est déjà réglé.")));
                    break;
                case VerdictEncaissementDemande::ouvrir: {
                    // The demand is marked handled before the bill opens. A conflict leaves this
                    // true, because someone has already handled it and there is nothing to warn
                    // about.
                    bool handled = true;
                    try {
                        co_await scope.read(serviceRequestsApiProvider)
                            ->handleServiceRequest(item.serviceRequestId.value_or(QString()));
                    } catch (const ConflictException&) {
                        // Already handled.
                    } catch (const AppException&) {
                        ErrorReporter::reportCaughtError(
                            std::current_exception(), log_names::kWs,
                            QStringLiteral("ServicePage encaisser : validation de la demande"));
                        // A failure here does not stop the payment. It is reported, the warning
                        // below tells the user to handle the demand by hand, and the bill opens
                        // all the same.
                        handled = false;
                    }
                    // Nothing is released on this path: the busy keys belonged to the page.
                    if (!self) {
                        co_return;
                    }
                    if (!handled) {
                        Toast::show(scope, ToastConfig::warning(
                                               QStringLiteral("Demande non validée"),
                                               QStringLiteral("L'encaissement s'ouvre, mais la demande "
                                                              "reste dans la liste : touchez « Traiter » "
                                                              "ensuite.")));
                    }
                    self->openBill(args);
                    break;
                }
            }
            // All three verdicts leave the switch with a break and meet here, so the demand
            // becomes available again, also after the bill has been opened.
            release();
        } catch (...) {
            // Catches what the inner handlers let through, so that an unexpected exception does
            // not leave the demand busy. The exception then goes on to whoever runs the coroutine.
            release();
            throw;
        }
    });
}

void ServicePage::openBill(const exploitation::AdditionRouteArgs& args) {
    // The arguments were taken from the demand and not from the fetched overview, which is why the
    // bill can be opened even when that fetch failed offline.
    exploitation::pushAdditionForContext(scope_, args);
}

}  // namespace tavik::service
