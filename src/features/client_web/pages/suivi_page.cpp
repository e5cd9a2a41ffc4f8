#include "features/client_web/pages/suivi_page.h"

#include "core/api/media_base_url_provider.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/state/customer_payment_providers.h"
#include "features/client_web/widgets/client_web_menu_actions.h"
#include "features/client_web/widgets/create_cancel_req_sheet.h"
#include "features/client_web/widgets/panier_lines.h"
#include "features/client_web/widgets/suivi_parts.h"
#include "l10n/app_localizations.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/pull_to_refresh.h"
#include "shared/components/segmented_control.h"
#include "shared/components/spinner.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_page_states.h"
#include "shared/widgets/touch_scrolling.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/app_text_styles.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavik::client_web {

namespace {

constexpr int kSuiviPadding = space::s16;

QString suiviStyleSheet(const QWidget* context) {
    const AppColors& c = colors(context);
    const QString border = sheetColor(c.border);
    return QStringLiteral(
               "#suiviCard { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(panel) "; }"
               "#suiviMemberSection { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(sheet) "; }"
               "#suiviPickupBanner { background: %1; border: 1px solid %2; border-radius: %8px; }"
               "#suiviDetails { background: %3; color: %4; border: none; border-radius: " TAVIK_SHEET_RADIUS(control) ";"
               " padding: 0 14px; font-size: 12px; font-weight: 700; }"
               "#suiviCancelBanner { background: %5; color: %6; border: 1px solid %7; border-radius: " TAVIK_SHEET_RADIUS(card) ";"
               " padding: 8px 12px; text-align: left; font-weight: 600; }")
        .arg(sheetColor(c.surface), border, sheetColor(c.primaryWash), sheetColor(c.primary),
             sheetColor(c.errorSurface), sheetColor(c.errorText), sheetColor(c.errorBorder))
        .arg(pillRadius(pillHeight::banner));
}

QLabel* suiviLabel(const QString& text, const AppTextStyle& style, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    style.applyTo(label);
    return label;
}

}  // namespace

SuiviPage::SuiviPage(Scope scope, const RouteState*, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(QStringLiteral("SuiviPage"));
    setStyleSheet(suiviStyleSheet(this));
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* titles = new QVBoxLayout;
    titles->setContentsMargins(space::s56, space::s14, kSuiviPadding, space::s12);
    titles->setSpacing(space::s2);
    title_ =
        suiviLabel(l10n.text("clientWebTrackingTitle"), t.titleLarge.withColor(c.textPrimary).weight(700),
                   QStringLiteral("suiviTitle"), page);
    titles->addWidget(title_);
    tableLine_ =
        suiviLabel(QString(), t.bodyMedium.withColor(c.textSecondary), QStringLiteral("suiviTable"), page);
    titles->addWidget(tableLine_);
    takeaway_ = new QWidget(page);
    takeaway_->setObjectName(QStringLiteral("suiviTakeaway"));
    auto* takeawayRow = new QHBoxLayout(takeaway_);
    takeawayRow->setContentsMargins(0, space::s4, 0, 0);
    takeawayRow->setSpacing(space::s6);
    auto* takeawayIcon = new QLabel(takeaway_);
    takeawayIcon->setPixmap(kitIconPixmap(KitIcon::takeout, 16, c.primary));
    takeawayRow->addWidget(takeawayIcon);
    takeawayRow->addWidget(
        suiviLabel(l10n.text("clientWebCcTakeawayLabel"), t.labelMedium.withColor(c.primary).weight(600),
                   QStringLiteral("suiviTakeawayLabel"), takeaway_),
        1);
    takeaway_->hide();
    titles->addWidget(takeaway_);
    column->addLayout(titles);
    column->addWidget(new KitDivider(page, &AppColors::border));

    switchRow_ = new QWidget(page);
    auto* switchLayout = new QHBoxLayout(switchRow_);
    switchLayout->setContentsMargins(kSuiviPadding, space::s12, kSuiviPadding, space::s4);
    switch_ = new SegmentedControl(
        {{.label = l10n.text("clientWebTrackingTabPrep"), .icon = KitIcon::hourglass},
         {.label = l10n.text("clientWebTrackingTabServed"), .icon = KitIcon::serviceBell}},
        0, false, switchRow_);
    switch_->setObjectName(QStringLiteral("suiviViewSwitch"));
    switch_->onChosen([this](int index) { setShowsPrepView(index == 0); });
    switchLayout->addWidget(switch_);
    column->addWidget(switchRow_);

    views_ = new QStackedWidget(page);
    column->addWidget(views_, 1);
    prep_ = buildViewStack(
        QStringLiteral("suiviPrep"), [this] { scope_.invalidate(prepDetailsProvider); }, views_);
    served_ = buildViewStack(
        QStringLiteral("suiviServed"), [this] { scope_.invalidate(counterPickupProvider); }, views_);
    views_->addWidget(prep_.stack);
    views_->addWidget(served_.stack);

    // The preparation list is built once and its cards follow the new answers in place.
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("suiviPrepInner"));
    prep_.content->setWidget(inner);
    auto* prepColumn = new QVBoxLayout(inner);
    prepColumn->setContentsMargins(kSuiviPadding, space::s16, kSuiviPadding, 0);
    prepColumn->setSpacing(0);
    prepColumn->addWidget(suiviSectionHeader(l10n.text("clientWebTrackingPrepSectionHeader"), inner));
    prepColumn->addSpacing(space::s4 + space::s8);
    prepEmpty_ = new EmptyStateWidget(KitIcon::hourglass, l10n.text("clientWebTrackingPrepEmptyTitle"),
                                      l10n.text("clientWebTrackingPrepEmptySubtitle"), inner);
    prepEmpty_->hide();
    prepColumn->addWidget(prepEmpty_);
    prepCardsLayout_ = new QVBoxLayout;
    prepCardsLayout_->setContentsMargins(0, 0, 0, 0);
    prepCardsLayout_->setSpacing(space::s12);
    prepColumn->addLayout(prepCardsLayout_);
    prepColumn->addSpacing(space::pageEnd);
    prepColumn->addStretch(1);

    prepPull_ = new PullToRefresh(prep_.content, [this] { pull(true); });
    prepPull_->indicator()->setObjectName(QStringLiteral("suiviPrepRefreshing"));
    servedPull_ = new PullToRefresh(served_.content, [this] { pull(false); });
    servedPull_->indicator()->setObjectName(QStringLiteral("suiviServedRefreshing"));
    auto* f5 = new QShortcut(QKeySequence::Refresh, this);
    connect(f5, &QShortcut::activated, this, [this] {
        if (showsPrep_ && prep_.stack->currentWidget() == prep_.content) {
            prepPull_->refresh();
        } else if (!showsPrep_ && served_.stack->currentWidget() == served_.content) {
            servedPull_->refresh();
        }
    });
    grid->addWidget(page, 0, 0);

    auto* back = new RowIconButton(KitIcon::chevronLeft, l10n.text("clientWebLoyaltyBack"), this, 40, 22);
    back->setObjectName(QStringLiteral("suiviBack"));
    grid->addWidget(back, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    connect(back, &QAbstractButton::clicked, this,
            [this] { goClientLocation(this, scope_, QStringLiteral("/client/panier")); });

    scope_.listen(
        currentClientStateProvider, this, [this](const auto&) { refreshSession(); }, FireImmediately);
    watchShownView();
}

SuiviPage::ViewStack SuiviPage::buildViewStack(const QString& name, std::function<void()> retry,
                                               QWidget* parent) {
    const AppLocalizations l10n = AppLocalizations::of(this);
    ViewStack view;
    view.stack = new KitPageStates(parent);
    view.stack->setObjectName(name);
    view.loading = new QWidget(view.stack);
    auto* loadingLayout = new QGridLayout(view.loading);
    auto* spinner = new Spinner(50, 4, view.loading);
    spinner->setObjectName(name + QStringLiteral("Loading"));
    spinner->setColor(colors(this).primary);
    loadingLayout->addWidget(spinner, 0, 0, Qt::AlignCenter);
    view.stack->setLoading(view.loading);
    view.error = panierPageErrorState(l10n.text("clientWebTrackingErrorTitle"),
                                      l10n.text("clientWebTrackingErrorSubtitle"),
                                      l10n.text("clientWebLoyaltyRetry"), name, std::move(retry), view.stack);
    view.stack->setError(view.error);
    view.content = touchScrollArea(view.stack);
    view.content->setObjectName(name + QStringLiteral("Content"));
    view.stack->setContent(view.content);
    view.stack->showLoading();
    return view;
}

QWidget* SuiviPage::shownPrepBody() const {
    return prep_.stack->currentWidget();
}

QWidget* SuiviPage::shownServedBody() const {
    return served_.stack->currentWidget();
}

QWidget* SuiviPage::prepContent() const {
    return prep_.content;
}

QWidget* SuiviPage::servedContent() const {
    return served_.content;
}

void SuiviPage::setShowsPrepView(bool prep) {
    if (prep == showsPrep_) {
        return;
    }
    showsPrep_ = prep;
    switch_->setSelected(prep ? 0 : 1);
    watchShownView();
}

void SuiviPage::watchShownView() {
    // Only the view shown watches its list: the other one is asked again when it comes back.
    const bool prep = showsPrep_ || facts_.tableService;
    views_->setCurrentWidget(prep ? prep_.stack : served_.stack);
    if (prep && !prepSubscription_.isActive()) {
        servedSubscription_.close();
        served_.stack->showLoading();
        prepSubscription_ = scope_.listen(
            prepDetailsProvider, [this](const AsyncValue<SharedCartResp>& value) { showPrep(value); },
            FireImmediately);
    } else if (!prep && !servedSubscription_.isActive()) {
        prepSubscription_.close();
        prep_.stack->showLoading();
        servedSubscription_ = scope_.listen(
            counterPickupProvider, [this](const AsyncValue<SharedCartResp>& value) { showServed(value); },
            FireImmediately);
    }
}

void SuiviPage::refreshSession() {
    const AppLocalizations l10n = AppLocalizations::of(this);
    facts_ = suiviSessionFacts(scope_.read(currentClientStateProvider).valueOrNull());
    if (facts_.commandeId.isEmpty()) {
        tableLine_->setText(l10n.text("clientWebTrackingTableLabel", {facts_.tableNumero}));
    } else {
        tableLine_->setText(
            l10n.text("clientWebTrackingTableWithOrder", {facts_.tableNumero, facts_.numeroCommande}));
    }
    takeaway_->setVisible(facts_.clickAndCollect);
    switchRow_->setVisible(!facts_.tableService);
    watchShownView();
    reapplyPrepOptions();
}

void SuiviPage::showPrep(const AsyncValue<SharedCartResp>& value) {
    if (value.isLoading()) {
        // A pull keeps the list in view; a first load or another session waits.
        if (!value.isRefreshing() || value.isReloading() || !shownPrep_) {
            prep_.stack->showLoading();
        }
        return;
    }
    if (value.hasError()) {
        prep_.stack->showError();
        return;
    }
    fillPrep(value.value());
    prep_.stack->showContent();
}

void SuiviPage::fillPrep(const SharedCartResp& cart) {
    shownPrep_ = cart;
    const QList<Items> items = allPrepItems(cart);
    while (prepCards_.size() > items.size()) {
        delete prepCards_.takeLast();
    }
    const std::shared_ptr<Clock> clock = scope_.read(clockProvider);
    const QString mediaBase = scope_.read(mediaBaseUrlProvider);
    QWidget* inner = prep_.content->widget();
    while (prepCards_.size() < items.size()) {
        auto* card = new SuiviPrepCard(clock, mediaBase, inner);
        prepCardsLayout_->addWidget(card);
        prepCards_.append(card);
    }
    prepEmpty_->setVisible(items.isEmpty());
    for (int i = 0; i < items.size(); ++i) {
        SuiviPrepCard::Options options{.showsEstimate = facts_.showsEstimates,
                                       .showsCancel = !facts_.payBeforeOrder,
                                       .onDetails = [this](const Items& line) { openDetails(line); },
                                       .onCancel = [this](const Items& line) { askCancellation(line); }};
        prepCards_.at(i)->setLine(items.at(i), options);
    }
}

void SuiviPage::reapplyPrepOptions() {
    for (SuiviPrepCard* card : prepCards_) {
        SuiviPrepCard::Options options{.showsEstimate = facts_.showsEstimates,
                                       .showsCancel = !facts_.payBeforeOrder,
                                       .onDetails = [this](const Items& line) { openDetails(line); },
                                       .onCancel = [this](const Items& line) { askCancellation(line); }};
        card->setLine(card->line(), options);
    }
}

void SuiviPage::showServed(const AsyncValue<SharedCartResp>& value) {
    if (value.isLoading()) {
        if (!value.isRefreshing() || value.isReloading() || !served_.content->widget()) {
            served_.stack->showLoading();
        }
        return;
    }
    if (value.hasError()) {
        served_.stack->showError();
        return;
    }
    fillServed(value.value());
    served_.stack->showContent();
}

void SuiviPage::fillServed(const SharedCartResp& cart) {
    const AppLocalizations l10n = AppLocalizations::of(this);
    const QString mediaBase = scope_.read(mediaBaseUrlProvider);
    if (QWidget* old = served_.content->takeWidget()) {
        old->deleteLater();
    }
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("suiviServedInner"));
    served_.content->setWidget(inner);
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(kSuiviPadding, space::s16, kSuiviPadding, 0);
    column->setSpacing(space::s12);
    column->addWidget(suiviSectionHeader(l10n.text("clientWebTrackingServedSectionHeader"), inner));
    const QList<Items> mine = myPickupItems(cart, facts_.clientId);
    if (mine.isEmpty()) {
        column->addWidget(new EmptyStateWidget(KitIcon::bellOff,
                                               l10n.text("clientWebTrackingServedEmptyTitle"),
                                               l10n.text("clientWebTrackingServedEmptySubtitle"), inner));
    }
    for (int i = 0; i < mine.size(); ++i) {
        if (startsPickupGroup(mine, i)) {
            column->addWidget(new KitDivider(inner, &AppColors::border));
            column->addWidget(suiviPickupBanner(mine.at(i).pickupCode, facts_.numeroCommande, inner));
        }
        const Items item = mine.at(i);
        column->addWidget(suiviServedCard(
            item, mediaBase, [this, item] { openDetails(item); }, inner));
    }
    if (!facts_.payBeforeOrder) {
        column->addSpacing(space::s8);
        column->addWidget(suiviSectionHeader(l10n.text("clientWebTrackingTableSectionHeader"), inner));
        const QList<SharedCartSection> others = otherPickupSections(cart, facts_.clientId);
        if (others.isEmpty()) {
            column->addWidget(new EmptyStateWidget(KitIcon::listCheck,
                                                   l10n.text("clientWebTrackingServedEmptyTitle"),
                                                   l10n.text("clientWebTrackingTableEmptySubtitle"), inner));
        }
        for (const SharedCartSection& section : others) {
            column->addWidget(new SuiviMemberSection(section, mediaBase, inner));
        }
    }
    column->addSpacing(space::pageEnd);
    column->addStretch(1);
}

void SuiviPage::pull(bool prep) {
    launch(this, [this, prep]() -> QCoro::Task<> {
        QPointer<SuiviPage> self(this);
        const Scope scope = scope_;
        const FutureProvider<SharedCartResp>& provider = prep ? prepDetailsProvider : counterPickupProvider;
        scope.invalidate(provider);
        try {
            auto waiting = scope.future(provider);
            co_await waiting;
        } catch (...) {
            // The error view says it.
        }
        if (self) {
            (prep ? prepPull_ : servedPull_)->finish();
        }
    });
}

void SuiviPage::openDetails(const Items& line) {
    launch(this, [this, line]() -> QCoro::Task<> {
        auto showing = openCartLineDetails(this, line);
        co_await showing;
    });
}

void SuiviPage::askCancellation(const Items& line) {
    const ClientInfosState session =
        scope_.read(currentClientStateProvider).valueOrNull().value_or(ClientInfosState{});
    launch(this, [this, line, session]() -> QCoro::Task<> {
        auto asking =
            showCreateCancelReqSheet(this, scope_, session.idClient.value_or(QString()),
                                     session.idCommande.value_or(QString()), line.ligneId, line.produitNom);
        co_await asking;
    });
}

void SuiviPage::mousePressEvent(QMouseEvent* event) {
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    QWidget::mousePressEvent(event);
}

}  // namespace tavik::client_web
