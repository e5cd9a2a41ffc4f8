/*
 * Shows the bill of the guest's table and lets the guest tick the lines to pay. The subscription
 * to additionDetailsProvider feeds showBill, which picks the body state and has buildContent
 * rebuild the list when the bill changed; refreshSelection then derives ticks, chips, totals and
 * the pay label from selection_. The pay button runs openPourboire, which leads to the tip sheet
 * or, for a free selection, to payOffert. onPageLoad handles a return from the hosted payment
 * page. Coroutines that use the page after a wait hold a QPointer to it, as it may be gone by
 * then.
 */
#include "features/client_web/pages/addition_page.h"

#include "core/api/app_exception.h"
#include "core/api/media_base_url_provider.h"
#include "core/conditions/conditions_api.h"
#include "core/customer_auth/customer_session_notifier.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/utils/money.h"
#include "features/client_web/conditions/widgets/conditions_accept_notice.h"
#include "features/client_web/loyalty/data/loyalty_api.h"
#include "features/client_web/loyalty/state/loyalty_providers.h"
#include "features/client_web/state/current_and_past_client_ids_notifier.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/state/customer_payment_providers.h"
#include "features/client_web/state/last_payment_session_id_notifier.h"
#include "features/client_web/state/payment_return.h"
#include "features/client_web/utils/addition_rules.h"
#include "features/client_web/utils/online_payment_rules.h"
#include "features/client_web/widgets/addition_blocks.h"
#include "features/client_web/widgets/ask_help_sheet.h"
#include "features/client_web/widgets/client_web_menu_actions.h"
#include "features/client_web/widgets/mes_tickets_sheet.h"
#include "features/client_web/widgets/panier_lines.h"
#include "features/client_web/widgets/payment_result_sheets.h"
#include "features/client_web/widgets/pourboires_sheet.h"
#include "l10n/app_localizations.h"
#include "platform/async/launch.h"
#include "platform/routing/route_state.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_primary_button.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_page_states.h"
#include "shared/widgets/kit_scroll_area.h"
#include "shared/widgets/lazy_column.h"
#include "shared/widgets/touch_scrolling.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/app_text_styles.h"
#include "theme/context_extensions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tavik::client_web {

namespace {

constexpr int kAdditionPadding = space::s16;
// Both the panel's top margin and the part of its height that placePanel leaves out of the list's
// reserve, so the two must stay one constant.
constexpr int kAdditionPanelFade = 36;

// The bottom panel: the pay button and what goes with it, over a fade into the page.
class AdditionPanel : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    // The gradient spans the panel's current height: transparent at the top edge, solid from the
    // middle down. A panel 200 px high is solid from 100 px on.
    void paintEvent(QPaintEvent*) override {
        const AppColors& c = colors(this);
        QLinearGradient fade(0, 0, 0, height());
        fade.setColorAt(0, withOpacity(c.background, 0));
        fade.setColorAt(0.5, c.background);
        fade.setColorAt(1, c.background);
        QPainter(this).fillRect(rect(), fade);
    }
};

QLabel* additionHeading(const QString& text, QWidget* parent) {
    auto* label = panierPageLabel(
        text, textStyles(parent).labelLarge.withColor(colors(parent).textSecondary).weight(700),
        QStringLiteral("additionHeading"), parent, true);
    // The font is changed on a copy and set back, because QWidget::font() gives read access only.
    QFont font = label->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    label->setFont(font);
    label->setContentsMargins(kAdditionPadding, space::s16, kAdditionPadding, space::s8);
    return label;
}

// Takes the session as it stands at the call. While it is loading, or after a failure without a
// value, callers get an empty session: no table, no order, no client id.
ClientInfosState additionSession(const Scope& scope) {
    return scope.read(currentClientStateProvider).valueOrNull().value_or(ClientInfosState{});
}

// An exception_ptr does not reveal its type, so the error is rethrown and caught by type. It must
// not be null, which showBill ensures by testing hasError() first.
bool additionIsForbidden(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const ForbiddenException&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

// The route may be null, which gives an empty address. Its location is copied here for onPageLoad,
// which runs later, so the route need not outlive the constructor.
AdditionPage::AdditionPage(Scope scope, const RouteState* route, QWidget* parent)
    : QWidget(parent), scope_(scope), address_(route ? QUrl(route->location) : QUrl()) {
    setObjectName(QStringLiteral("AdditionPage"));
    setStyleSheet(additionBlocksStyleSheet(this));
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);

    // Body, back button, refresh button and bottom panel all share cell (0, 0) of this grid: they
    // overlap, and their alignment places them. The buttons are children of the page and not of
    // the body, so they do not belong to any one of its states.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    body_ = new KitPageStates(this);
    body_->setObjectName(QStringLiteral("additionBody"));
    grid->addWidget(body_, 0, 0);

    loading_ = new QWidget(body_);
    auto* loadingLayout = new QGridLayout(loading_);
    auto* spinner = new Spinner(50, 4, loading_);
    spinner->setObjectName(QStringLiteral("additionLoading"));
    spinner->setColor(c.primary);
    loadingLayout->addWidget(spinner, 0, 0, Qt::AlignCenter);
    body_->setLoading(loading_);
    // The retry action of the error state is the same refresh as the button at the top right.
    error_ = additionErrorState([this] { refresh(); }, body_);
    body_->setError(error_);
    moved_ = additionMovedState(body_);
    body_->addState(moved_);

    content_ = new QWidget(body_);
    content_->setObjectName(QStringLiteral("additionContent"));
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* titles = new QVBoxLayout;
    titles->setContentsMargins(space::s56, space::s14, space::s56, space::s8);
    titles->setSpacing(space::s2);
    auto* title =
        panierPageLabel(l10n.text("clientWebBillTitle"), t.titleLarge.withColor(c.textPrimary).weight(700),
                        QStringLiteral("additionTitle"), content_);
    QFont titleFont = title->font();
    titleFont.setPixelSize(22);
    title->setFont(titleFont);
    titles->addWidget(title);
    tableLine_ = panierPageLabel(QString(), t.bodyMedium.withColor(c.textSecondary),
                                 QStringLiteral("additionTable"), content_, true);
    titles->addWidget(tableLine_);
    column->addLayout(titles);

    auto* chipsScroll = touchScrollArea(content_, Qt::Horizontal);
    chipsScroll->setObjectName(QStringLiteral("additionChips"));
    chipsScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* chips = new QWidget;
    chipsScroll->setWidget(chips);
    auto* chipRow = new QHBoxLayout(chips);
    chipRow->setContentsMargins(space::s12, space::s4, space::s12, space::s10);
    chipRow->setSpacing(space::s6);
    mineChip_ = new AdditionFilterChip(KitIcon::person, l10n.text("clientWebBillFilterMine"), chips);
    allChip_ = new AdditionFilterChip(KitIcon::listCheck, l10n.text("clientWebBillFilterAll"), chips);
    noneChip_ = new AdditionFilterChip(KitIcon::emptyCircle, l10n.text("clientWebBillFilterNone"), chips);
    for (AdditionFilterChip* chip : {mineChip_, allChip_, noneChip_}) {
        chipRow->addWidget(chip);
    }
    connect(mineChip_, &QAbstractButton::clicked, this, [this] { selectMesArticles(); });
    connect(allChip_, &QAbstractButton::clicked, this, [this] { selectAll(); });
    connect(noneChip_, &QAbstractButton::clicked, this, [this] { selectNone(); });
    tickets_ = new RowIconButton(KitIcon::receipt, l10n.text("clientWebCartMyTickets"), chips, 36, 20);
    tickets_->setObjectName(QStringLiteral("additionTickets"));
    chipRow->addWidget(tickets_);
    chipRow->addStretch(1);
    connect(tickets_, &QAbstractButton::clicked, this, [this] {
        launch(this, [this]() -> QCoro::Task<> {
            auto showing = showMesTicketsSheet(this, scope_);
            co_await showing;
        });
    });
    // The height is fixed from the row's size hint, so this has to come after the last button is
    // added; a taller button added later would be cut off.
    chipsScroll->setFixedHeight(chips->sizeHint().height());
    column->addWidget(chipsScroll);
    column->addWidget(new KitDivider(content_, &AppColors::border));

    list_ = new KitScrollArea(content_);
    enableTouchScrolling(list_);
    list_->setObjectName(QStringLiteral("additionList"));
    column->addWidget(list_, 1);
    body_->setContent(content_);

    auto* back = new RowIconButton(KitIcon::chevronLeft, l10n.text("clientWebLoyaltyBack"), this, 40, 22);
    back->setObjectName(QStringLiteral("additionBack"));
    grid->addWidget(back, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    connect(back, &QAbstractButton::clicked, this,
            [this] { goClientLocation(this, scope_, QStringLiteral("/client/panier")); });
    auto* reload = new RowIconButton(KitIcon::refresh, l10n.text("clientWebBillRefresh"), this, 40, 20);
    reload->setObjectName(QStringLiteral("additionRefresh"));
    grid->addWidget(reload, 0, 0, Qt::AlignTop | Qt::AlignRight);
    connect(reload, &QAbstractButton::clicked, this, [this] { refresh(); });

    panel_ = new AdditionPanel(this);
    panel_->setObjectName(QStringLiteral("additionPanel"));
    auto* panelColumn = new QVBoxLayout(panel_);
    panelColumn->setContentsMargins(space::s12, kAdditionPanelFade, space::s12, space::s12);
    panelColumn->setSpacing(space::s10);
    deposit_ = new DepositCreditBanner(panel_);
    panelColumn->addWidget(deposit_);
    // Built without a label: refreshSelection writes it with the selected total each time the
    // ticks change.
    pay_ = new TavikPrimaryButton({.onPressed =
                                       [this] {
                                           launch(this, [this]() -> QCoro::Task<> {
                                               auto paying = openPourboire();
                                               co_await paying;
                                           });
                                       },
                                   .icon = KitIcon::padlock,
                                   .size = TavikPrimaryButtonSize::large,
                                   .fullWidth = true},
                                  panel_);
    pay_->setObjectName(QStringLiteral("additionPay"));
    panelColumn->addWidget(pay_);
    notice_ = new ConditionsAcceptNotice(scope_, panel_);
    panelColumn->addWidget(notice_);
    callServer_ = additionSecondaryCtaButton(l10n.text("clientWebCartCallServer"), KitIcon::waveHand,
                                             QStringLiteral("additionCallServer"), panel_);
    panelColumn->addWidget(callServer_);
    connect(callServer_, &QPushButton::clicked, this, [this] {
        launch(this, [this]() -> QCoro::Task<> {
            auto asking = showAskHelpSheet(this, scope_, true);
            co_await asking;
        });
    });
    // Hidden until placePanel finds both an open order and a bill on screen.
    panel_->hide();
    grid->addWidget(panel_, 0, 0, Qt::AlignBottom);

    body_->showLoading();
    // The listeners come after all widgets are built, because those with FireImmediately run their
    // callback during this call, and the callbacks use the table line, the tickets button, the
    // notice, the body and the panel.
    scope_.listen(
        currentClientStateProvider, this,
        [this](const auto&) {
            refreshHeader();
            // The session's client id decides which section counts as the guest's own, so a new
            // session needs a rebuild even when the bill is the same. Before the first bill there
            // is nothing to rebuild.
            if (shownBill_ && listContent_) {
                buildContent(*shownBill_);
            }
        },
        FireImmediately);
    scope_.listen(
        currentAndPastClientIdsProvider, this, [this](const auto&) { refreshHeader(); }, FireImmediately);
    // Logging in or out changes whether the points preview is shown, and nothing else in the list,
    // so a refresh of the derived values is enough.
    scope_.listen(
        isCustomerLoggedInProvider, this, [this](const auto&) { refreshSelection(); }, FireOnChange);
    // FireImmediately makes a bill that is already loaded appear at once, in place of the spinner
    // set above.
    billSubscription_ = scope_.listen(
        additionDetailsProvider, [this](const AsyncValue<SharedCartResp>& value) { showBill(value); },
        FireImmediately);
    // After the first frame: a return from the hosted payment page lands here.
    QTimer::singleShot(0, this, [this] {
        launch(this, [this]() -> QCoro::Task<> {
            auto loading = onPageLoad();
            co_await loading;
        });
    });
}

QWidget* AdditionPage::shownBody() const {
    return body_->currentWidget();
}

// isVisibleTo asks whether the button would show if the page did, so the answer does not depend on
// the page itself being on screen. A hidden button is reported as null, as bottomPanel does for
// the panel.
QAbstractButton* AdditionPage::ticketsButton() const {
    return tickets_->isVisibleTo(this) ? tickets_ : nullptr;
}

QWidget* AdditionPage::bottomPanel() const {
    return panel_->isVisibleTo(this) ? panel_ : nullptr;
}

// myLines_ is null before the first bill and whenever the guest has no items of their own.
QList<AdditionLineTile*> AdditionPage::myTiles() const {
    return additionBuiltLines(myLines_);
}

// Searches the guest's own tiles first, then those of the other members, and gives null when no
// tile carries the id.
AdditionLineTile* AdditionPage::tileOf(const QString& ligneId) const {
    for (AdditionLineTile* tile : myTiles()) {
        if (tile->ligneId() == ligneId) {
            return tile;
        }
    }
    for (const AdditionMemberSection* section : memberSections_) {
        for (AdditionLineTile* tile : section->lines()) {
            if (tile->ligneId() == ligneId) {
                return tile;
            }
        }
    }
    return nullptr;
}

// Does not touch the ticks or the list itself: the new bill arrives through the subscription and
// showBill, and selection_ is kept across the reload.
void AdditionPage::refresh() {
    scope_.invalidate(additionDetailsProvider);
}

// Maps the provider's state to one of the body's states. placePanel follows each change of state,
// because the panel depends on which one is showing.
void AdditionPage::showBill(const AsyncValue<SharedCartResp>& value) {
    if (value.isLoading()) {
        // During a plain refresh the bill already drawn stays on screen. The spinner appears for a
        // first load, for a reload, and when no bill is held, as after an error.
        if (!value.isRefreshing() || value.isReloading() || !shownBill_) {
            body_->showLoading();
            placePanel();
        }
        return;
    }
    if (value.hasError()) {
        // A forbidden answer has a state of its own, without the retry offered by the general
        // error state.
        if (additionIsForbidden(value.error())) {
            body_->showState(moved_);
        } else {
            body_->showError();
        }
        // Forgetting the bill makes the next load show the spinner, and makes the next bill be
        // rebuilt even if it equals the one shown before the error.
        shownBill_.reset();
        placePanel();
        return;
    }
    // An equal bill keeps its widgets, so a refresh that brings nothing new does not rebuild the
    // list.
    if (!shownBill_ || *shownBill_ != value.value() || !listContent_) {
        shownBill_ = value.value();
        buildContent(*shownBill_);
    }
    body_->showContent();
    // Has to follow showContent: placePanel compares the body's current widget with content_ and
    // would otherwise still see the former state.
    placePanel();
}

void AdditionPage::refreshHeader() {
    const AppLocalizations l10n = AppLocalizations::of(this);
    const ClientInfosState session = additionSession(scope_);
    const QString numero =
        session.table && session.table->numero ? QString::number(*session.table->numero) : QString();
    // An id that is set but empty counts as no order, the same test as in placePanel.
    const bool hasOrder = session.idCommande && !session.idCommande->isEmpty();
    tableLine_->setText(hasOrder ? l10n.text("clientWebCatalogueTableWithOrder",
                                             {numero, session.numeroCommande.value_or(QString())})
                                 : l10n.text("clientWebCatalogueTableLabel", {numero}));
    const QStringList ids =
        scope_.read(currentAndPastClientIdsProvider).valueOrNull().value_or(QStringList{});
    // Blank ids do not count: a list holding just "" and " " hides the button, and one real id is
    // enough to show it.
    tickets_->setVisible(
        std::any_of(ids.cbegin(), ids.cend(), [](const QString& id) { return !id.trimmed().isEmpty(); }));
    const QString restoId = session.restoId();
    // Subscribes when the restaurant changes and not on each call; otherwise every session update
    // would add another pair of listeners. An empty id is skipped, as there is no restaurant to
    // ask about.
    if (restoId != restoId_ && !restoId.isEmpty()) {
        scope_.listen(
            loyaltyProgramActiveProvider(restoId), this, [this](const auto&) { refreshSelection(); },
            FireOnChange);
        // Loaded ahead: the free settlement takes the version in force when it runs.
        scope_.listen(
            activeConditionsProvider(restoId), this, [](const auto&) {}, FireImmediately);
    }
    restoId_ = restoId;
    notice_->setRestaurant(restoId, session.resto ? session.resto->nom : QString());
}

// Builds a fresh list widget for the bill and hands it to the scroll area, then lets
// refreshSelection fill in all that depends on the ticks. The order on screen is the guest's
// items, their subtotal, the other members' sections and the totals card.
void AdditionPage::buildContent(const SharedCartResp& bill) {
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const ClientInfosState session = additionSession(scope_);
    const QString myClientId = session.idClient.value_or(QString());
    const QString mediaBase = scope_.read(mediaBaseUrlProvider);
    // These pointers refer to elements of bill.sections and are used within this call alone, so
    // the bill must not change while it runs.
    const SharedCartSection* mine = nullptr;
    QList<const SharedCartSection*> others;
    for (const SharedCartSection& section : bill.sections) {
        // With sections A, B and C and the guest being B, mine is B and others holds A and C in
        // the bill's order.
        if (!mine && section.clientId == myClientId) {
            mine = &section;
        } else if (section.clientId != myClientId) {
            others.append(&section);
        }
    }

    // Cleared before the new content goes in, so that myTiles, tileOf and refreshSelection cannot
    // reach tiles of the former list.
    myLines_ = nullptr;
    memberSections_.clear();
    // The actions capture the page and read selection_ when they are called, not now, so a tile
    // that asks later gets the tick as it is then.
    const AdditionLineActions lineActions{
        .isSelected = [this](const QString& id) { return !selection_.isEmpty() && selection_.contains(id); },
        .toggle = [this](const QString& id) { toggleLine(id); },
        .details = [this](const Items& item) { launchCartLineDetails(this, item); }};
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("additionListContent"));
    list_->setWidget(inner);
    listContent_ = inner;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    column->addWidget(additionHeading(l10n.text("clientWebCartMyItems"), inner));
    // A guest without a section and one whose section is empty get the same empty state.
    if (!mine || mine->items.isEmpty()) {
        column->addWidget(new EmptyStateWidget(KitIcon::inbox, l10n.text("clientWebBillNothingToPayTitle"),
                                               l10n.text("clientWebBillNothingToPaySubtitle"), inner));
    } else {
        auto* tiles = new QVBoxLayout;
        tiles->setContentsMargins(space::s12, 0, space::s12, 0);
        myLines_ = additionLineColumn(mine->items, AdditionLineTile::Kind::mine, mediaBase, lineActions, 8,
                                      nullptr, inner);
        tiles->addWidget(myLines_);
        column->addLayout(tiles);
    }
    column->addSpacing(space::s12);
    auto* divider = new QHBoxLayout;
    divider->setContentsMargins(kAdditionPadding + kAdditionPadding, 0, kAdditionPadding, 0);
    divider->addWidget(new KitDivider(inner, &AppColors::border));
    column->addLayout(divider);
    auto* subtotal = new QHBoxLayout;
    subtotal->setContentsMargins(kAdditionPadding, space::s12, kAdditionPadding, space::s12);
    subtotal->addWidget(
        panierPageLabel(l10n.text("clientWebCartMySubtotal"), t.bodyLarge.withColor(c.textPrimary),
                        QStringLiteral("additionMySubtotalLabel"), inner),
        1);
    // Without a section of their own the guest sees a zero subtotal, passed through the same
    // formatter as a real one.
    subtotal->addWidget(panierPageLabel(
        formatPriceStringToFrench(mine ? mine->totalByClient : QStringLiteral("0,00")),
        t.bodyLarge.withColor(c.textPrimary).weight(700), QStringLiteral("additionMySubtotal"), inner));
    column->addLayout(subtotal);

    column->addWidget(additionHeading(l10n.text("clientWebCartTableItems"), inner));
    if (others.isEmpty()) {
        column->addWidget(new EmptyStateWidget(KitIcon::menuLines,
                                               l10n.text("clientWebCartNoOtherMemberTitle"),
                                               l10n.text("clientWebCartNoOtherMemberSubtitle"), inner));
    }
    auto* members = new QVBoxLayout;
    members->setContentsMargins(space::s12, 0, space::s12, 0);
    members->setSpacing(space::s12);
    // One store of row heights is shared by all the member sections of this build; the shared_ptr
    // lets it live on in them after this function returns.
    const auto memberLineHeights = std::make_shared<LazyRowHeights>();
    for (const SharedCartSection* section : others) {
        auto* block = new AdditionMemberSection(*section, mediaBase, lineActions, memberLineHeights, inner);
        members->addWidget(block);
        memberSections_.append(block);
    }
    column->addLayout(members);
    column->addSpacing(space::s16);
    auto* totalsRow = new QHBoxLayout;
    totalsRow->setContentsMargins(space::s12, 0, space::s12, 0);
    totals_ = new AdditionTotalsCard(inner);
    totalsRow->addWidget(totals_);
    column->addLayout(totalsRow);
    // Room so that the bottom panel never hides the card.
    column->addSpacing(space::pageEnd);
    column->addStretch(1);

    deposit_->setAmount(bill.depositCreditRemaining);
    // Comes last because it needs the new tiles, member sections and totals card. It also restores
    // the ticks on the rebuilt lines, since selection_ outlives the widgets.
    refreshSelection();
}

// The one place where the state of selection_ reaches the screen: whatever changes the ticks has
// to call it afterwards. It can be called at any time and does not change the selection.
void AdditionPage::refreshSelection() {
    // The login and loyalty listeners may fire before the first bill, or after an error has
    // dropped it; there is nothing to update then.
    if (!shownBill_ || !totals_) {
        return;
    }
    const SharedCartResp& bill = *shownBill_;
    for (AdditionLineTile* tile : myTiles()) {
        tile->setSelected(selection_.contains(tile->ligneId()));
    }
    for (AdditionMemberSection* section : memberSections_) {
        for (AdditionLineTile* tile : section->lines()) {
            tile->setSelected(selection_.contains(tile->ligneId()));
        }
    }
    const ClientInfosState session = additionSession(scope_);
    const QStringList mineIds = additionMyLineIds(bill.sections, session.idClient.value_or(QString()));
    mineChip_->setMarked(additionMineChipMarked(mineIds, selection_));
    // Unlike the other two chips, this one also depends on lastSelectAll_, the list of ids that
    // the last "all" press produced.
    allChip_->setMarked(additionAllChipMarked(lastSelectAll_, selection_));
    noneChip_->setMarked(selection_.isEmpty());

    // Counts bill lines, not quantities: sections with 2 and 3 items give 5, whatever quantity
    // each line holds.
    int articles = 0;
    for (const SharedCartSection& section : bill.sections) {
        articles += section.items.size();
    }
    const QString total = selectedTotal();
    // Stays unset unless the restaurant is known, its loyalty programme is active and the guest is
    // logged in. A programme state still loading counts as inactive; the listener set in
    // refreshHeader calls back here when it changes.
    std::optional<int> points;
    const QString restoId = session.restoId();
    if (!restoId.isEmpty() &&
        scope_.read(loyaltyProgramActiveProvider(restoId)).valueOrNull().value_or(false) &&
        scope_.read(isCustomerLoggedInProvider)) {
        points = additionPointsPreview(total);
    }
    totals_->setValues(articles, formatPriceStringToFrench(bill.total), selection_.size(), total, points);
    pay_->setLabel(AppLocalizations::of(this).text("clientWebCartPayOnline", {total}));
}

// Computed from the bill shown and the current ticks at each call and not stored, so the label,
// the totals card and the payment agree. Without a bill it works on an empty list of sections.
QString AdditionPage::selectedTotal() const {
    return additionSelectedTotal(shownBill_ ? shownBill_->sections : QList<SharedCartSection>{}, selection_);
}

// Keeps each id at most once and in the order of ticking: from [a, b], toggling a gives [b], and
// toggling it again gives [b, a].
void AdditionPage::toggleLine(const QString& ligneId) {
    if (selection_.contains(ligneId)) {
        selection_.removeAll(ligneId);
    } else {
        selection_.append(ligneId);
    }
    refreshSelection();
}

void AdditionPage::selectMesArticles() {
    if (!shownBill_) {
        return;
    }
    // Replaces the whole selection, so ticks on other members' lines are dropped.
    selection_ =
        additionMyLineIds(shownBill_->sections, additionSession(scope_).idClient.value_or(QString()));
    refreshSelection();
}

void AdditionPage::selectAll() {
    if (!shownBill_) {
        return;
    }
    selection_ = additionAllLineIds(shownBill_->sections);
    // Remembered so that refreshSelection can compare later ticks with what "all" stood for.
    lastSelectAll_ = selection_;
    refreshSelection();
}

void AdditionPage::selectNone() {
    selection_.clear();
    refreshSelection();
}

// Shows the panel when there is an open order and the bill is the current state, and reserves
// matching room at the foot of the list. It has to be called again after a change of body state or
// width.
void AdditionPage::placePanel() {
    const ClientInfosState session = additionSession(scope_);
    const bool hasOrder = session.idCommande && !session.idCommande->isEmpty();
    const bool shows = hasOrder && body_->currentWidget() == content_;
    panel_->setVisible(shows);
    // The panel's height at the page's width: its wrapped texts take fewer lines on a wide window
    // than its size hint assumes, which left an empty band above it.
    const int panelHeight = panel_->hasHeightForWidth() ? panel_->heightForWidth(width()) : -1;
    // The faded top is left out of the reserve, so the list may run under it: a panel 180 px high
    // reserves 144 px. Without a usable height for the width the size hint serves instead, and a
    // hidden panel reserves nothing.
    list_->setFootReserve(
        shows ? (panelHeight > 0 ? panelHeight : panel_->sizeHint().height()) - kAdditionPanelFade : 0);
    if (shows) {
        // Puts the panel above the siblings that share its grid cell.
        panel_->raise();
    }
}

// Three outcomes for a press on the pay button: a message when nothing is ticked, the tip sheet
// when there is something to pay, and the free settlement otherwise.
QCoro::Task<> AdditionPage::openPourboire() {
    // Nothing ticked: the guest is told at once, on the bill, rather than offered a tip on 0,00 €
    // and told only once "Pay" has started a payment.
    if (selection_.isEmpty()) {
        auto telling =
            showErrorCreatePaySessionSheet(this, AppLocalizations::of(this).text("clientWebTipSheetNoLines"));
        co_await telling;
        co_return;
    }
    const QString total = selectedTotal();
    if (!additionPaysForFree(selection_, total)) {
        // The sheet can stay open for long and the page may be destroyed meanwhile, so the page is
        // watched through self and the scope is copied into the coroutine's frame.
        QPointer<AdditionPage> self(this);
        const Scope scope = scope_;
        auto asking = showWebBottomSheetPourboiresSheet(this, scope, selection_, total,
                                                        QStringLiteral("/client/addition"));
        const std::optional<double> closed = co_await asking;
        // Just 1.0 clears the ticks and reloads the bill. A sheet closed without a value compares
        // unequal, as does any other number, and then the selection stays for another try.
        if (self && closed == 1.0) {
            selection_.clear();
            refreshSelection();
            scope.invalidate(additionDetailsProvider);
        }
        co_return;
    }
    auto settling = payOffert();
    co_await settling;
}

// Settles a selection that costs nothing, without the tip sheet or the hosted page. Handlers note
// the outcome, and the page is updated after the request, once it is known to exist still.
QCoro::Task<> AdditionPage::payOffert() {
    // A second press while the request is running is ignored, so the same lines are not sent twice
    // from this page.
    if (payOffertBusy_) {
        co_return;
    }
    const ClientInfosState session = additionSession(scope_);
    const QString commandeId = session.idCommande.value_or(QString());
    const QString clientId = session.idClient.value_or(QString());
    // The request names both the order and the client; without either of them nothing is sent and
    // nothing is shown.
    if (commandeId.isEmpty() || clientId.isEmpty()) {
        co_return;
    }
    std::optional<QString> versionId;
    if (!session.restoId().isEmpty()) {
        // Two layers of optional: the outer one is empty while the conditions are not loaded, the
        // inner one when the provider's value holds no version. In both cases the request goes out
        // without a version id.
        const std::optional<std::optional<ConditionsVersion>> version =
            scope_.read(activeConditionsProvider(session.restoId())).valueOrNull();
        if (version && *version) {
            versionId = (*version)->id;
        }
    }
    QPointer<AdditionPage> self(this);
    const Scope scope = scope_;
    payOffertBusy_ = true;
    // Copied before the wait, so ticks changed while the request runs do not alter the lines it
    // was given.
    const QStringList lines = selection_;
    // Holds a translation key, and null means no error. The keys are string literals, so the
    // pointer stays valid across the wait.
    const char* failure = nullptr;
    bool nothingToPay = false;
    try {
        const std::shared_ptr<LoyaltyApi> api = scope.read(loyaltyApiProvider);
        auto settling = api->payOffert(clientId, commandeId, versionId, lines);
        co_await settling;
    } catch (const NetworkException&) {
        failure = "clientWebLoyaltyErrorNetwork";
    } catch (const AppException& error) {
        const QString code = error.code().value_or(QString());
        // These two answers are not treated as errors: the guest gets an informative toast and the
        // ticks are left as they were.
        if (code == u"LOYALTY_NO_REWARD_ON_LINES" || code == u"LOYALTY_DISABLED") {
            nothingToPay = true;
        } else if (code == u"LOYALTY_PAYMENT_NOT_FREE") {
            failure = "clientWebLoyaltyPayOffertNotFree";
        } else {
            failure = "clientWebLoyaltyPayOffertError";
        }
    } catch (...) {
        // Catches whatever the typed handlers above did not, so the busy flag below is still
        // reset; the cause goes to the log and the guest sees the general message.
        ErrorReporter::log(QStringLiteral("_AdditionPageState._payOffert: exception inattendue"),
                           log_names::kTavik, std::current_exception());
        failure = "clientWebLoyaltyPayOffertError";
    }
    // payOffertBusy_ and the toasts belong to the page, so none of them may be touched once it is
    // gone.
    if (!self) {
        co_return;
    }
    // Reset ahead of the early returns below, so that the button works again after a failure too.
    payOffertBusy_ = false;
    const AppLocalizations l10n = AppLocalizations::of(this);
    if (nothingToPay) {
        Toast::info(this, l10n.text("clientWebBillNothingToPayTitle"),
                    l10n.text("clientWebBillNothingToPaySubtitle"));
        co_return;
    }
    if (failure) {
        Toast::error(this, l10n.text("clientWebLoyaltyToastErrorTitle"), l10n.text(failure));
        co_return;
    }
    // Success: the ticks go first, as their lines are now settled, then the bill is reloaded and
    // the payment state is set before the result sheet opens.
    selection_.clear();
    refreshSelection();
    scope.invalidate(additionDetailsProvider);
    scope.notifier(paymentStripeStateProvider).set(QStringLiteral("SUCCEED"));
    // Passes the ids read before the request, which are those just settled, whatever the session
    // holds by now.
    auto showing = showResult(QStringLiteral("SUCCEED"), commandeId, clientId);
    co_await showing;
}

// Runs once, from the constructor's timer. It asks checkPaymentReturn whether the address reports
// a payment, then shows the result sheet if the status is one to keep.
QCoro::Task<> AdditionPage::onPageLoad() {
    QPointer<AdditionPage> self(this);
    const Scope scope = scope_;
    // The callback fills these two by reference. They live in this coroutine's frame, which stays
    // in place while it awaits the check. If the callback is not run, both stay unset.
    std::optional<QString> paidCommande;
    std::optional<QString> paidClient;
    auto checking =
        checkPaymentReturn(scope, address_, [scope, &paidCommande, &paidClient]() -> QCoro::Task<> {
            // Read at the moment of the callback, so that the result sheet gets the order and the
            // client as they were then.
            const ClientInfosState session = additionSession(scope);
            paidCommande = session.idCommande;
            paidClient = session.idClient;
            // The bill read before leaving for the hosted page still holds the lines just paid.
            scope.invalidate(additionDetailsProvider);
            co_return;
        });
    const QString status = co_await checking;
    if (!self) {
        co_return;
    }
    // A status that is not kept ends here, without a sheet.
    if (!keepPaymentReturnStatus(scope, status)) {
        co_return;
    }
    // The sheet is given the status held by the provider and not the local one, so it shows what
    // the rest of the customer pages read there.
    auto showing = showResult(scope.read(paymentStripeStateProvider), paidCommande, paidClient);
    co_await showing;
}

// The parameters are taken by value because a coroutine may outlive its caller's variables; the
// copies stay in its frame while the sheet is open.
QCoro::Task<> AdditionPage::showResult(QString status, std::optional<QString> commandeId,
                                       std::optional<QString> clientId) {
    auto showing = showProcessPaymentMsgSheet(this, scope_, status, commandeId, clientId);
    co_await showing;
}

// A press that reaches the page itself takes the focus away from whichever child has it, then goes
// through the normal handling.
void AdditionPage::mousePressEvent(QMouseEvent* event) {
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    QWidget::mousePressEvent(event);
}

// A new width can wrap the panel's texts differently and so change its height, which calls for a
// new reserve in the list.
void AdditionPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placePanel();
}

}  // namespace tavik::client_web
