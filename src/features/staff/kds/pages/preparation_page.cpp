/*
 * Draws the kitchen display and sends the cook's actions. Taps on the chips and cards write to the
 * dispatch or selection notifier, whose listeners call showState(), which redraws pills, footer,
 * panes and cards from what the notifiers hold. The constructor builds the widgets before it
 * listens, because the first notification already draws into them. Requests run as coroutines that
 * keep a QPointer to the page and a copy of its scope, since the page can be destroyed while they
 * wait. What is registered once the event loop first runs is given back in the destructor.
 */
#include "features/staff/kds/pages/preparation_page.h"

#include "core/auth/auth_providers.h"
#include "core/auth/session_liveness_controller.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/offline/offline_providers.h"
#include "core/permissions/current_permissions.h"
#include "core/ws/ws_activity_hook.h"
#include "core/ws/ws_connection_status_notifier.h"
#include "features/staff/kds/data/kds_api.h"
#include "features/staff/kds/sheets/avertissement_annuler_lignes_sheet.h"
#include "features/staff/kds/state/kds_selection_notifier.h"
#include "features/staff/kds/state/ws_order_dispatch_notifier.h"
#include "features/staff/kds/state/ws_order_handler_provider.h"
#include "features/staff/kds/widgets/kds_card_strip.h"
#include "features/staff/kds/widgets/kds_carte_en_tete.h"
#include "features/staff/kds/widgets/kds_other_area_screens.h"
#include "features/staff/kds/widgets/prep_station_filter_bar.h"
#include "platform/async/launch.h"
#include "platform/crash/crash_event.h"
#include "platform/time/clock_provider.h"
#include "shared/components/kit_accessible.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_chip.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/pin/pin_user_login_sheet.h"
#include "shared/components/set_raison_sheet.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_primary_button.h"
#include "shared/components/toast/toast.h"
#include "shared/components/toggle_switch.h"
#include "shared/layouts/page_inset.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/kit_page_states.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace tavik::kds {
namespace {

// The key under which registerPageRefresh() files this page's reload in the page refresh registry.
const QString kPreparationRefreshKey = QStringLiteral("mainPreparation");
// How often the cards' ages are counted again: a minute's change shows within a quarter of it.
constexpr std::chrono::seconds kAgeRefresh{15};

// The page's one sheet: the dot of the "Tout" pill, the stations' bar and the strip of cards.
QString preparationPageSheet(const AppColors& c) {
    // The rules match by object name: "kdsAllDot" must stay the name buildHeader() gives the dot,
    // or the dot loses its colour and its size.
    return QStringLiteral(
               "QLabel#kdsAllDot { color: %1; font-size: 9px; }\n"
               "QScrollArea#kdsCardStrip { background: transparent; }\n")
               .arg(sheetColor(c.accent)) +
           prepStationFilterBarRules(c);
}

// Takes the scope and not the page, so that a coroutine can pass the copy it holds after a wait.
void kdsToastFailure(const Scope& scope) {
    Toast::show(scope,
                ToastConfig::error(QStringLiteral("Impossible"), QStringLiteral("Une erreur est survenue")));
}

}  // namespace

// registerWsActivityHook() and the destructor both walk this list, so it must give the same events
// each time: an event missing at the second call would keep the hook of a destroyed page. Table
// transfers are taken out and so do not reach the hook.
QStringList PreparationPage::activityEvents() {
    QStringList events = kdsDispatchEvents();
    events.removeAll(QStringLiteral("commande_table_transferred"));
    return events;
}

// The order matters: the pills, the count label and the panes must exist before the first listen()
// below, because showState() uses them without testing for null.
PreparationPage::PreparationPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(QStringLiteral("preparationPage"));
    setStyleSheet(preparationPageSheet(colors(this)));
    // Read for its effect alone: the result is dropped, and the read comes before the page starts
    // to listen to the dispatch state.
    scope_.read(wsOrderHandlerProvider);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    offline_ = new KdsOfflineBanner(this);
    column->addWidget(offline_);
    column->addWidget(buildHeader());
    column->addWidget(buildToolbar());
    column->addWidget(new PrepStationFilterBar(scope_, this));
    column->addWidget(new KitDivider(this));

    body_ = new KitPageStates(this);
    spinnerPane_ = new QWidget(body_);
    auto* spinnerLayout = new QVBoxLayout(spinnerPane_);
    spinnerLayout->addWidget(new Spinner(28, 3, spinnerPane_), 0, Qt::AlignCenter);
    failedPane_ = new EmptyStateWidget(
        KitIcon::cloudOff, QStringLiteral("Connexion interrompue"),
        QStringLiteral("Impossible de charger les commandes. Réessayez plus tard."), body_);
    emptyPane_ = new EmptyStateWidget(KitIcon::inbox, QStringLiteral("Aucune commande"), std::nullopt, body_);
    strip_ = new KdsCardStrip(scope_, body_);
    // The four panes share one place; showState() picks the one to show from the cards, loading_
    // and loadFailed_.
    body_->setLoading(spinnerPane_);
    body_->setError(failedPane_);
    body_->setEmpty(emptyPane_);
    body_->setContent(strip_);
    column->addWidget(body_, 1);
    column->addWidget(new KitDivider(this));
    column->addWidget(buildFooter());

    // FireImmediately makes this the first drawing of the page, with the selection already read in
    // it. The selection's own listener below therefore does not need to fire at once.
    scope_.listen(
        wsOrderDispatchNotifierProvider, this, [this](const WsOrderDispatchState&) { showState(); },
        FireImmediately);
    scope_.listen(kdsSelectionProvider, this, [this](const QStringList&) { showState(); });
    scope_.listen(
        offlineStatusProvider, this, [this](bool offline) { offline_->setVisible(offline); },
        FireImmediately);
    // The cards' dates are short on a phone width: draw them again when the window crosses it.
    new WidthClassWatcher(this, [this](WidthClass) { showState(); });
    // Every card's age follows the clock, not only those an event just touched.
    scope_.read(clockProvider)
        ->createTimer(this, TimerMode::Repeating, kAgeRefresh, [this] { strip_->followClock(); })
        ->start();
    // A zero timer runs when control is back in the event loop, so the registrations and the first
    // replay stay out of the constructor. With the page as context, the call is dropped if the
    // page is destroyed before that.
    QTimer::singleShot(0, this, [this] { afterFirstFrame(); });
}

// The hook is null when the page goes before afterFirstFrame() ran; there is then nothing to take
// off the dispatcher. Otherwise the same hook object is handed back for each event it was
// registered under.
PreparationPage::~PreparationPage() {
    if (wsActivityHook_) {
        const auto dispatcher = scope_.read(wsDispatcherProvider);
        for (const QString& event : activityEvents()) {
            dispatcher->unregisterHandler(event, wsActivityHook_);
        }
        wsActivityHook_.reset();
    }
    refresh_.reset();
}

// The button comes in the look of a segment; a caller that wants another look applies its style
// after this call, as buildFooter() does for "Annuler".
KitButton* PreparationPage::pill(const QString& label, const QString& objectName,
                                 std::function<void()> onTap) {
    // A segment of the header's or the toolbar's choices, the chosen one selected.
    auto* button = new KitButton(label, this);
    button->setObjectName(objectName);
    TavikButtonStyles::segment(this).applyTo(button, ButtonKind::outlined);
    button->setFocusPolicy(Qt::TabFocus);  // reached by Tab; a tap leaves the focus where it was
    // The lambda takes no argument, so the checked flag of clicked() is dropped. The page is the
    // receiver, which ends the connection with it.
    connect(button, &QPushButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
    return button;
}

// A tap does not select the chip here. For "Bar", it sets the filter to "BAR" in the notifier, the
// listener calls showState(), and showPills() then marks the chip, so the chips show the state and
// not the last tap.
KitChip* PreparationPage::choiceChip(const QString& label, KitIcon icon, const QString& objectName,
                                     std::function<void()> onTap) {
    auto* chip = new KitChip(label, KitChip::Shape::compactPill, this);
    chip->setObjectName(objectName);
    chip->setFocusPolicy(Qt::TabFocus);  // reached by Tab; a tap leaves the focus where it was
    const AppColors& c = colors(this);
    // The colours of an unselected chip; showPills() swaps the icon when the selection changes.
    chip->setIcon(kitIconForButton(icon, 16, c.textPrimary, c.textTertiary));
    connect(chip, &QPushButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
    return chip;
}

// Besides the widget it returns, it fills headerRow_, titleColumn_, channelPills_ and allDot_,
// which resizeEvent() and showPills() use later.
QWidget* PreparationPage::buildHeader() {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* header = new QWidget(this);
    // A QBoxLayout rather than a QHBoxLayout, because resizeEvent() turns its direction on narrow
    // widths. The toolbar's and the footer's rows are made the same way.
    auto* row = new QBoxLayout(QBoxLayout::LeftToRight, header);
    headerRow_ = row;
    row->setContentsMargins(space::s16, space::s12, space::s16, space::s8);
    row->setSpacing(space::s8);
    auto* titles = new QVBoxLayout();
    titleColumn_ = titles;
    titles->setSpacing(0);
    auto* title = new QLabel(QStringLiteral("Commandes"), header);
    t.headlineSmall.weight(800).withColor(c.textPrimary).applyTo(title);
    auto* live = new QLabel(QStringLiteral("En direct"), header);
    t.bodySmall.withColor(c.success).applyTo(live);
    titles->addWidget(title);
    titles->addWidget(live);
    row->addLayout(titles, 1);
    auto* pills = new QHBoxLayout();
    pills->setSpacing(space::s8);
    row->addLayout(pills);
    const std::tuple<QString, QString, KitIcon> channels[] = {
        {QStringLiteral("Tout"), kFilterAll, KitIcon::fastfood},
        {QStringLiteral("Cuisine"), kPosteCuisine, KitIcon::serviceBell},
        {QStringLiteral("Bar"), kPosteBar, KitIcon::glass},
    };
    for (const auto& [label, value, icon] : channels) {
        // The value is copied into the lambda: the loop's binding refers to an element of a local
        // array that is gone once the function returns, long before a tap.
        KitChip* button = choiceChip(label, icon, QStringLiteral("kdsChannelPill"), [this, value = value] {
            scope_.notifier(wsOrderDispatchNotifierProvider).setChannelFilter(value);
        });
        channelPills_.append({value, button, icon});
        // Only "Tout" carries the dot. The two sit in a row of their own without spacing, so that
        // the dot touches its pill while the pills keep their gap.
        if (value == kFilterAll) {
            auto* withDot = new QHBoxLayout();
            withDot->setSpacing(0);
            withDot->addWidget(button);
            allDot_ = new QLabel(QStringLiteral("●"), header);
            allDot_->setObjectName(QStringLiteral("kdsAllDot"));
            withDot->addWidget(allDot_, 0, Qt::AlignTop);
            pills->addLayout(withDot);
        } else {
            pills->addWidget(button);
        }
    }
    // When the header is stacked, this row has the full width; the stretch takes what is left and
    // keeps the pills together at the start.
    pills->addStretch();
    return header;
}

// Fills toolbarRow_, timing_ and modePills_. The timing switch is the one choice here kept in the
// page itself, in timingHelp_; the mode goes to the notifier.
QWidget* PreparationPage::buildToolbar() {
    const AppColors& c = colors(this);
    auto* toolbar = new QWidget(this);
    auto* row = new QBoxLayout(QBoxLayout::LeftToRight, toolbar);
    toolbarRow_ = row;
    row->setContentsMargins(space::s16, 0, space::s16, space::s8);
    row->setSpacing(space::s8);
    auto* timingRow = new QHBoxLayout();
    timingRow->setSpacing(space::s8);
    // The switch's group takes the room, so that the mode pills stand at the end as the channel
    // pills of the header do.
    row->addLayout(timingRow, 1);
    auto* label = new QLabel(QStringLiteral("Aide timing"), toolbar);
    textStyles(this).bodyMedium.withColor(c.textPrimary).applyTo(label);
    timingRow->addWidget(label);
    timing_ = new ToggleSwitch(toolbar);
    timing_->setObjectName(QStringLiteral("kdsTimingHelp"));
    timing_->setAccessibleName(label->text());
    timing_->setCheckable(true);
    // Checked before the signal is connected. The other way round, this call would run showState()
    // while the constructor has not yet built the body and the footer.
    timing_->setChecked(true);
    connect(timing_, &QAbstractButton::toggled, this, [this](bool on) {
        timingHelp_ = on;
        showState();
    });
    timingRow->addWidget(timing_);
    timingRow->addStretch();
    auto* modeRow = new QHBoxLayout();
    modeRow->setSpacing(space::s8);
    row->addLayout(modeRow);
    const std::tuple<QString, QString, KitIcon> modes[] = {
        {QStringLiteral("Tournées"), kViewModeTournee, KitIcon::menuLines},
        {QStringLiteral("Commandes"), kViewModeCommande, KitIcon::table},
    };
    for (const auto& [text, value, icon] : modes) {
        KitChip* button = choiceChip(text, icon, QStringLiteral("kdsViewModePill"), [this, value = value] {
            scope_.notifier(wsOrderDispatchNotifierProvider).setViewMode(value);
        });
        modePills_.append({value, button, icon});
        modeRow->addWidget(button);
    }
    modeRow->addStretch();
    return toolbar;
}

// Fills footerRow_ and count_. The two buttons act on the whole selection, through onAnnuler() and
// onPrets().
QWidget* PreparationPage::buildFooter() {
    auto* footer = new QWidget(this);
    auto* row = new QBoxLayout(QBoxLayout::LeftToRight, footer);
    footerRow_ = row;
    row->setContentsMargins(space::s16, space::s10, space::s16, space::s10);
    row->setSpacing(space::s10);
    // Left without text on purpose: showFooter() takes an empty label as the sign of its first
    // call.
    count_ = new QLabel(footer);
    count_->setObjectName(QStringLiteral("kdsSelectionCount"));
    setAccessibleRole(count_, QAccessible::StatusBar);
    textStyles(this).titleSmall.withColor(colors(this).textPrimary).applyTo(count_);
    row->addWidget(count_, 1);
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(space::s10);
    buttons->addStretch();
    row->addLayout(buttons);
    QPushButton* cancel =
        pill(QStringLiteral("Annuler"), QStringLiteral("kdsAnnuler"), [this] { onAnnuler(); });
    // Applied over the segment style that pill() has set, so it has to come after it.
    TavikButtonStyles::cancel(this).applyTo(cancel, ButtonKind::outlined);
    cancel->setIcon(
        kitIconForButton(KitIcon::close, 16, colors(this).textPrimary, colors(this).textTertiary));
    buttons->addWidget(cancel);
    auto* ready = new TavikPrimaryButton({.label = QStringLiteral("Prêt à servir"),
                                          .onPressed = [this] { onPrets(); },
                                          .icon = KitIcon::listCheck,
                                          .size = TavikPrimaryButtonSize::large},
                                         footer);
    ready->setObjectName(QStringLiteral("kdsPrets"));
    // Holds the button at the width its label and icon ask for, so that the footer's layout cannot
    // squeeze it.
    ready->setMinimumWidth(ready->sizeHint().width());
    buttons->addWidget(ready);
    return footer;
}

// Brings the chips in line with the notifier's state. It runs at each showState(), also when the
// cards stay as they are, so it has to cost little when nothing changed.
void PreparationPage::showPills() {
    const WsOrderDispatchState& state = scope_.read(wsOrderDispatchNotifierProvider);
    const AppColors& c = colors(this);
    const auto style = [&c](ChoiceChip& choice, bool on) {
        // Every kitchen event comes here: the sheet's rules are matched again only for a chip that
        // changes; its icon takes the colour of its text.
        setAccessibleOneOfASet(choice.chip, on);
        if (choice.shownSelected == on) {
            return;
        }
        choice.shownSelected = on;
        choice.chip->setSelected(on);
        choice.chip->setIcon(
            kitIconForButton(choice.icon, 16, on ? c.onPrimary : c.textPrimary, c.textTertiary));
    };
    for (ChoiceChip& choice : channelPills_) {
        // Compared as exact text, with the same constants the chips write. A filter that is none
        // of them leaves the three chips unselected.
        style(choice, state.channelFilter == choice.value);
    }
    for (ChoiceChip& choice : modePills_) {
        style(choice, state.viewMode == choice.value);
    }
    // The dot follows the cards of the view, so after the filters: with open runs that the current
    // filter hides, it is hidden too.
    allDot_->setVisible(!state.view.tournees.isEmpty());
}

// Writes the count and has it spoken only when the text changes. Replacing one selected unit by
// another leaves "1 produit sélectionné" as it is, and nothing is announced.
void PreparationPage::showFooter() {
    const qsizetype n = scope_.read(kdsSelectionProvider).size();
    // French keeps the singular for zero: 0 gives "0 produit sélectionné", 1 "1 produit
    // sélectionné", 2 "2 produits sélectionnés".
    const QString count = QString::number(n) + (n <= 1 ? QStringLiteral(" produit sélectionné")
                                                       : QStringLiteral(" produits sélectionnés"));
    if (count_->text() == count) {
        return;
    }
    const bool first = count_->text().isEmpty();
    count_->setText(count);
    // Spoken as it changes, wherever the keyboard is (on the line the cook just selected).
    count_->setAccessibleName(count);
    // The first text is the page's starting count and not a change made by the cook, so it is not
    // announced.
    if (!first) {
        announceAccessibly(count_);
    }
}

// The one place where the page is drawn from its state. The listeners, the timing switch, the
// width watcher and the replay call it freely, as it compares with what was last shown before it
// touches the cards.
void PreparationPage::showState() {
    const WsOrderDispatchState& state = scope_.read(wsOrderDispatchNotifierProvider);
    const QStringList& selection = scope_.read(kdsSelectionProvider);
    // Pills and footer come before the early return below, because their changes may not touch the
    // cards. Going from "ALL" to "BAR" while no card is shown leaves the view equal, yet another
    // pill must be selected.
    showPills();
    showFooter();
    // Spinner and error only show while there is no card. A replay that runs or fails with cards
    // on screen leaves them there.
    if (state.view.tournees.isEmpty()) {
        if (loading_) {
            body_->showLoading();
        } else if (loadFailed_) {
            body_->showError();
        } else {
            body_->showEmpty();
        }
    } else {
        body_->showContent();
    }
    // The source changes first and the cards after: only a change of what shows is drawn.
    const bool same = shownOnce_ && state.view == shownView_ && selection == shownSelection_ &&
                      state.viewMode == shownMode_ && state.cancelRequests == shownRequests_ &&
                      timingHelp_ == shownTiming_ && isMobile(this) == shownCompact_;
    // Whatever the cards are drawn from has to be in this comparison: a new field of the context
    // left out of it would stay stale until something else changed. The cards' ages are not part
    // of it, since the timer renews them through followClock().
    if (same) {
        return;
    }
    // What is kept here must be exactly what is passed to setCards() below, as the next call
    // compares against it.
    shownOnce_ = true;
    shownView_ = state.view;
    shownSelection_ = selection;
    shownMode_ = state.viewMode;
    shownRequests_ = state.cancelRequests;
    shownTiming_ = timingHelp_;
    shownCompact_ = isMobile(this);
    // The callbacks handed to the cards hold this pointer instead of the page, and do nothing once
    // the page is gone.
    QPointer<PreparationPage> self(this);
    KdsCardContext context;
    context.viewMode = state.viewMode;
    context.timingHelp = timingHelp_;
    context.compact = shownCompact_;
    context.cancelRequests = state.cancelRequests;
    context.toggleCard = [self](const QList<WsOrderItem>& items) {
        if (self) {
            self->scope_.notifier(kdsSelectionProvider).toggleCard(items);
        }
    };
    context.toggleTournee = [self](const QList<WsOrderItem>& items, const QString& id) {
        if (self) {
            self->scope_.notifier(kdsSelectionProvider).toggleTournee(items, id);
        }
    };
    context.toggleItem = [self](const QStringList& ids) {
        if (self) {
            self->scope_.notifier(kdsSelectionProvider).toggleItem(ids);
        }
    };
    context.launch = [self](const QString& commandeId, const QStringList& ids) {
        if (self) {
            self->launchCuisson(commandeId, ids);
        }
    };
    context.accept = [self](const WsOrderCancelRequest& r) {
        if (self) {
            self->acceptCancelRequest(r);
        }
    };
    context.refuse = [self](const WsOrderCancelRequest& r) {
        if (self) {
            self->refuseCancelRequest(r);
        }
    };
    strip_->setCards(state.view.tournees, selection, context);
}

// The page lays itself out again by its own width: at 639 the two groups of each row are stacked,
// at 640 they stand side by side.
void PreparationPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // On a phone the header, the toolbar and the footer stack their two groups.
    const QBoxLayout::Direction direction = width() < 640 ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    // The direction is set only when it differs, so that a resize on the same side of the limit
    // does not invalidate the three layouts.
    for (QBoxLayout* row : {headerRow_, toolbarRow_, footerRow_}) {
        if (row->direction() != direction) {
            row->setDirection(direction);
        }
    }
    // The title starts where every page's title does: beside the shell's menu button below desktop
    // width. The row's own margin is part of it.
    const int titleInset = std::max(0, pageTitleInset(this) - headerRow_->contentsMargins().left());
    // The inset counts from the page's edge, so the row's margin is taken off: an inset of 72 over
    // a margin of 16 leaves 56. An inset smaller than the margin gives 0 and never a negative
    // margin.
    if (titleColumn_->contentsMargins().left() != titleInset) {
        titleColumn_->setContentsMargins(titleInset, 0, 0, 0);
    }
}

// Receives the presses that no child widget has taken, such as one on an empty part of the page.
// They take the keyboard focus off the control that had it.
void PreparationPage::mousePressEvent(QMouseEvent* event) {
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    QWidget::mousePressEvent(event);
}

// The replay that registerPageRefresh() may launch and the restoring of the station filter both
// run on their own; neither is waited for here.
void PreparationPage::afterFirstFrame() {
    registerPageRefresh();
    registerWsActivityHook();
    launch(this, restoreKdsPrepStationFilter(scope_, QPointer<QObject>(this)));
}

// Registers the reload for the bar and kitchen channels, and launches a first one if the socket is
// already connected and the session has at least one of the two. If not, nothing is loaded here
// and the registered callback remains the way in.
void PreparationPage::registerPageRefresh() {
    QPointer<PreparationPage> self(this);
    refresh_ = PageRefreshRegistration(scope_.read(pageRefreshRegistryProvider), kPreparationRefreshKey,
                                       {kPosteBar, kPosteCuisine}, [self]() -> QCoro::Task<> {
                                           if (self) {
                                               co_await self->refreshPreparationPage();
                                           }
                                       });
    const ChannelSet channels = PageRefreshRegistry::effectiveChannels(scope_.read(authNotifierProvider));
    if (scope_.read(wsConnectionStateProvider) == WsConnectionStatus::connected &&
        (channels.contains(kPosteBar) || channels.contains(kPosteCuisine))) {
        launch(this, refreshPreparationPage());
    }
}

// Replays the open work into the dispatch notifier. The cards do not come back as a result: they
// arrive through the notifier's listener, and this method only handles the loading and failure
// flags around it.
QCoro::Task<> PreparationPage::refreshPreparationPage() {
    QPointer<PreparationPage> self(this);
    const Scope scope = scope_;
    // The body may start later than the call, so it captures the guarded pointer and tests it
    // first. The channels are read inside for the same reason: they are those of the session when
    // the replay really runs.
    auto queued = replays_.run([self, scope]() -> QCoro::Task<> {
        if (!self) {
            co_return;
        }
        const QStringList channels =
            kdsReplayChannels(PageRefreshRegistry::effectiveChannels(scope.read(authNotifierProvider)));
        // Nothing to replay for this session: the flags stay as they are and no spinner appears.
        if (channels.isEmpty()) {
            co_return;
        }
        // Clearing the old failure together with setting loading_ lets a retry after an error show
        // the spinner on an empty page.
        self->loading_ = true;
        self->loadFailed_ = false;
        self->showState();
        bool failed = false;
        try {
            auto replay = replayKdsOpenWork(scope.read(kdsApiProvider),
                                            scope.notifier(wsOrderDispatchNotifierProvider), channels);
            co_await replay;
        } catch (const AppException& e) {
            ErrorReporter::reportCaughtError(
                std::current_exception(), log_names::kKds,
                QStringLiteral("[PageRefresh] KDS replay failed: ") + e.code().value_or(QString()));
            // Neither handler throws again: the failure is reported, remembered in the local flag,
            // and the code below still clears loading_. Otherwise the spinner would stay on an
            // empty page.
            failed = true;
        } catch (...) {
            ErrorReporter::reportCaughtError(std::current_exception(), CrashStackTrace::current(),
                                             log_names::kKds,
                                             QStringLiteral("[PageRefresh] KDS replay error"));
            failed = true;
        }
        // The page may have been destroyed during the replay. The result is kept in a local until
        // this test, so nothing is written to a page that is gone.
        if (self) {
            self->loading_ = false;
            self->loadFailed_ = failed;
            self->showState();
        }
    });
    co_await queued;
}

// One hook object serves the whole list of events and is kept in wsActivityHook_, because the
// destructor must name the same object to unregister it.
void PreparationPage::registerWsActivityHook() {
    wsActivityHook_ = makeWsActivityHook(scope_.read(sessionLivenessControllerProvider));
    const auto dispatcher = scope_.read(wsDispatcherProvider);
    for (const QString& event : activityEvents()) {
        dispatcher->registerHandler(event, wsActivityHook_);
    }
}

// Gives the device's id for a session on a device, with an operator signed in or still pending,
// and an empty string for the other session states. launchCuisson() uses the empty result to tell
// that this is not a shared terminal.
QString PreparationPage::currentDeviceId() const {
    const AuthState state = scope_.read(authNotifierProvider);
    if (const auto* op = std::get_if<AuthStateAuthenticatedDeviceOperator>(&state)) {
        return op->device.id;
    }
    if (const auto* pending = std::get_if<AuthStateAuthenticatedDevicePending>(&state)) {
        return pending->device.id;
    }
    return {};
}

// Marks the selected units as ready through the selection notifier, which also holds the
// submitting flag, and tells the outcome in a toast.
void PreparationPage::onPrets() {
    auto& selection = scope_.notifier(kdsSelectionProvider);
    if (selection.submitting()) {
        return;  // the first press is still being sent
    }
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<PreparationPage> self(this);
        const Scope scope = scope_;
        auto sent = scope.notifier(kdsSelectionProvider).submit(KdsSubmitAction::prets);
        const bool ok = co_await sent;
        // After the wait, only self and the local scope are used. If the page is gone the
        // submission has still been made, but no toast follows.
        if (!self) {
            co_return;
        }
        if (ok) {
            Toast::show(scope, ToastConfig::success(QStringLiteral("Succès"),
                                                    QStringLiteral("Marqué(s) prêt(s) à servir")));
        } else {
            kdsToastFailure(scope);
        }
    });
}

// Cancels the selected units after a confirmation. A refusal because a unit is already paid gets
// its own message, with a way to the refund where there is one.
void PreparationPage::onAnnuler() {
    if (scope_.notifier(kdsSelectionProvider).submitting()) {
        return;
    }
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<PreparationPage> self(this);
        const Scope scope = scope_;
        auto asked = showAvertissementAnnulerLignesSheet(this);
        const std::optional<bool> confirmed = co_await asked;
        // A sheet closed without an answer gives no value and counts as a refusal, like an
        // explicit false: nothing is sent.
        if (!self || !confirmed.value_or(false)) {
            co_return;
        }
        auto& selection = scope.notifier(kdsSelectionProvider);
        auto sent = selection.submit(KdsSubmitAction::annule);
        const bool ok = co_await sent;
        if (!self) {
            co_return;
        }
        // submit() only answers true or false, so the reason for a failure is read from the
        // notifier afterwards, to tell a paid line from other errors.
        const std::shared_ptr<const AppException> error = scope.notifier(kdsSelectionProvider).lastError();
        if (ok) {
            Toast::show(scope, ToastConfig::success(QStringLiteral("Succès"),
                                                    QStringLiteral("Produit(s) annulé(s)")));
        } else if (error && error->code() == QStringLiteral("ANNULATION_LIGNE_PAYEE")) {
            self->signalerArticleDejaPaye(*error);
        } else {
            kdsToastFailure(scope);
        }
    });
}

// Builds the message from the error's own data, the "lignes_payees" list. If the error has no such
// data, paid and tickets stay empty, the general plural message is shown and no refund is offered.
void PreparationPage::signalerArticleDejaPaye(const AppException& error) {
    QList<JsonView> paid;
    const JsonView lines = error.extra() ? (*error.extra())["lignes_payees"] : JsonView();
    // The array test is in the loop's condition, so a missing or differently typed value gives no
    // turn at all. Entries that are not objects are skipped.
    for (qsizetype i = 0; lines.isArray() && i < lines.size(); ++i) {
        if (lines.at(i).isObject()) {
            paid.append(lines.at(i));
        }
    }
    QStringList tickets;
    for (const JsonView& line : paid) {
        // The id is accepted as a string or as another JSON value, whose text is then used. Ids
        // are kept once: three lines on tickets "T1", "T1" and "T2" give two entries.
        const JsonView id = line["id_ticket_addition"];
        const QString text =
            id.isAbsent() ? QString() : (id.isString() ? id.toString() : id.toJson().toText());
        if (!text.isEmpty() && !tickets.contains(text)) {
            tickets.append(text);
        }
    }
    QString message;
    // The message with the product's name needs exactly one paid line that has one. A single line
    // without a product falls to the general text, and a missing ticket number is shown as "?".
    if (paid.size() == 1 && !paid.first()["produit"].isAbsent()) {
        const JsonView produit = paid.first()["produit"];
        const JsonView numero = paid.first()["numero_ticket"];
        message = QStringLiteral("« ") +
                  (produit.isString() ? produit.toString() : produit.toJson().toText()) +
                  QStringLiteral(" » (ticket ") +
                  (numero.isAbsent() ? QStringLiteral("?")
                                     : (numero.isString() ? numero.toString() : numero.toJson().toText())) +
                  QStringLiteral(
                      ") a déjà été payé par le client : l'annuler en cuisine garderait son argent. "
                      "Remboursez-le depuis son ticket : le client est remboursé et l'article quitte "
                      "l'écran.");
    } else {
        message = QStringLiteral(
            "Ces articles ont déjà été payés par le client : les annuler en cuisine garderait "
            "son argent. Remboursez-les depuis leur ticket : le client est remboursé et les "
            "articles quittent l'écran.");
    }
    // Only one ticket can be refunded from here: with several, the staff go to each ticket.
    std::optional<ToastAction> refund;
    // The count is that of distinct tickets, not lines: two paid lines on "T1" still offer the
    // refund, under the plural message. The user must also hold the refund permission; without the
    // button, the message is shown all the same.
    if (tickets.size() == 1 && readPermissionOptimistic(scope_, PermissionCode::refundCreate)) {
        QPointer<PreparationPage> self(this);
        // Copied, because the toast's action runs after this method has returned and its list is
        // gone.
        const QString ticketId = tickets.first();
        refund = ToastAction(QStringLiteral("Rembourser"), [self, ticketId] {
            if (self) {
                self->openRefundSheet(ticketId);
            }
        });
    }
    Toast::show(scope_, ToastConfig::error(QStringLiteral("Article déjà payé"), message, std::move(refund)));
}

void PreparationPage::openRefundSheet(const QString& ticketId) {
    // The refunded units leave the screen through the kitchen's events: nothing to refresh here.
    launch(this, [this, ticketId]() -> QCoro::Task<> {
        auto showing = openTicketRefundSheet(this, scope_, ticketId);
        co_await showing;
    });
}

// Goes to the API directly and leaves the selection alone, as the units come from the card that
// was tapped. Success shows no toast.
void PreparationPage::launchCuisson(const QString& commandeId, const QStringList& ids) {
    launch(this, [this, commandeId, ids]() -> QCoro::Task<> {
        QPointer<PreparationPage> self(this);
        const Scope scope = scope_;
        // The code is carried out of the handler because C++ allows no co_await inside a catch
        // block, and the sign-in sheet below is awaited. A failure without a code is stored as an
        // empty string, which still counts as a failure.
        std::optional<QString> failedCode;
        try {
            auto sent = scope.read(kdsApiProvider)->markLaunched(commandeId, ids);
            co_await sent;
        } catch (const AppException& e) {
            failedCode = e.code().value_or(QString());
        }
        if (!failedCode || !self) {
            co_return;
        }
        // A shared terminal whose operator's session lapsed: the operator signs in again; the
        // launch is not repeated.
        if (!self->currentDeviceId().isEmpty() && (*failedCode == QStringLiteral("CREDENTIALS_INVALID") ||
                                                   *failedCode == QStringLiteral("CREDENTIALS_REQUIRED"))) {
            // The sheet's result is not used: whether or not the operator signs in, the method
            // ends here.
            auto pin = openPinUserLoginSheet(self.data(), false);
            co_await pin;
        } else {
            kdsToastFailure(scope);
        }
    });
}

// The request is captured by value, since the card's reference may not outlive the call. The new
// state of the line is not written here; only the toast is.
void PreparationPage::acceptCancelRequest(const WsOrderCancelRequest& request) {
    launch(this, [this, request]() -> QCoro::Task<> {
        QPointer<PreparationPage> self(this);
        const Scope scope = scope_;
        try {
            auto sent =
                scope.read(kdsApiProvider)->acceptCancelRequest(request.cancelRequestId, currentDeviceId());
            co_await sent;
            if (self) {
                Toast::show(scope,
                            ToastConfig::success(QStringLiteral("Demande acceptée"),
                                                 QStringLiteral("La préparation du produit a été annulée.")));
            }
        } catch (const AppException& e) {
            if (!self) {
                co_return;
            }
            // Can be handled inside the catch block, as signalerArticleDejaPaye() waits for
            // nothing and has read the error by the time it returns.
            if (e.code() == QStringLiteral("ANNULATION_LIGNE_PAYEE")) {
                self->signalerArticleDejaPaye(e);
            } else {
                kdsToastFailure(scope);
            }
        }
    });
}

// Asks for a reason first, then sends the refusal with it; request is captured by value because
// the sheet may stay open long after this call returned.
void PreparationPage::refuseCancelRequest(const WsOrderCancelRequest& request) {
    launch(this, [this, request]() -> QCoro::Task<> {
        QPointer<PreparationPage> self(this);
        const Scope scope = scope_;
        auto asked = showSetRaisonSheet(this, scope);
        const std::optional<QString> reason = co_await asked;
        // No reason, an empty one or a page closed meanwhile ends it here: the request stays
        // pending and no toast is shown.
        if (!self || !reason || reason->isEmpty()) {
            co_return;
        }
        // The device id is read after the sheet has closed, so it is that of the session at the
        // time of sending.
        try {
            auto sent = scope.read(kdsApiProvider)
                            ->refuseCancelRequest(request.cancelRequestId, *reason, self->currentDeviceId());
            co_await sent;
            if (self) {
                Toast::show(scope,
                            ToastConfig::success(QStringLiteral("Demande refusée"),
                                                 QStringLiteral("La préparation du produit a été refusée.")));
            }
        } catch (const AppException&) {
            if (self) {
                kdsToastFailure(scope);
            }
        }
    });
}

}  // namespace tavik::kds
