/*
 * Shows a restaurant's menu to a guest and keeps it in step with the session, the cart and the
 * search. The session gives a restaurant and table key; follow() listens to the menu of that key,
 * and showMenu() turns each value into the spinner, the error, the empty message or the list.
 * buildContent() makes the chips, sections and rows, after which the search only hides and shows
 * rows and the cart only changes their quantities. Typing goes through onFieldEdited(), a delayed
 * runSearch(), then applyFilter() and refreshSuggestions(). The constructor must build the widgets
 * before it listens, because its listener fires at once and may build the list right there.
 */
#include "features/client_web/pages/catalogue_page.h"

#include "core/api/app_exception.h"
#include "core/api/media_base_url_provider.h"
#include "core/models/media_upload.h"
#include "features/client_web/state/cart_notifier.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/state/google_review_prompt_notifier.h"
#include "features/client_web/widgets/catalogue_product_row.h"
#include "features/client_web/widgets/catalogue_search.h"
#include "features/client_web/widgets/client_web_header_buttons.h"
#include "features/client_web/widgets/client_web_menu_actions.h"
#include "features/client_web/widgets/customer_menu_sheet.h"
#include "features/client_web/widgets/customer_product_sheets.h"
#include "features/client_web/widgets/google_review_prompt_sheet.h"
#include "features/client_web/widgets/order_session_rules.h"
#include "features/client_web/widgets/tavik_brand_footer.h"
#include "l10n/app_localizations.h"
#include "platform/async/launch.h"
#include "platform/routing/router.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"
#include "platform/time/timer.h"
#include "router/route_names.h"
#include "shared/actions/run_action.h"
#include "shared/components/anchors/anchor_registry.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/pull_to_refresh.h"
#include "shared/components/spinner.h"
#include "shared/components/suggestion_list_panel.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_primary_button.h"
#include "shared/components/toast/toast.h"
#include "shared/utils/keyed_debouncer.h"
#include "shared/utils/mnemonic_text.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/kit_page_states.h"
#include "shared/widgets/kit_scroll_area.h"
#include "shared/widgets/touch_scrolling.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tavik::client_web {

using namespace std::chrono_literals;

namespace {

// Shared by the header, the search, the chips, the section titles, the footer and the cart bar, so
// that their edges line up. The search field's greatest width subtracts it twice for the same
// reason.
constexpr int kCataloguePadding = space::s16;
// The empty menu's message stands this far from the top and the foot.
constexpr int kCatalogueEmptyRoom = 120;
// Under the conditions, the brand's signature, then the end of the menu.
constexpr int kCatalogueAboveBrand = 80;
constexpr int kCatalogueUnderBrand = 90;
// On a wide window the search, the chips and the rows keep a phone-to-tablet width, centred, as
// the product sheets do: rows stretched across a desktop screen leave the price far from the
// picture.
constexpr int kCatalogueMaxWidth = 760;
// Below this height, on a window wider than tall (a phone turned sideways), the title, the search
// and the chips scroll away with the list, which keeps the height: held above it, they would leave
// it a strip.
constexpr int kCatalogueShortHeight = 500;
// The pause between an edit and the filtering of the rows. Suggestions do not wait for it: they
// are refreshed at the edit and once more when the search runs.
constexpr auto kCatalogueSearchDelay = 150ms;
// Five minutes, counted from the building of the page and not from the arrival of the menu.
constexpr auto kReviewInvitationDelay = 300s;
// While the guest is busy in a sheet (a set menu half chosen), the invitation waits this long again.
constexpr auto kReviewInvitationRetry = 15s;

// Plain text matters here because category names come from the menu data: left to guess, QLabel
// would render a name containing tags as rich text instead of showing it as written.
QLabel* catalogueLabel(const QString& text, const AppTextStyle& style, const QString& name, QWidget* parent,
                       bool wrap = false) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    style.applyTo(label);
    return label;
}

KitScrollArea* catalogueScrollArea(const QString& name, QWidget* parent) {
    auto* area = new KitScrollArea(parent);
    area->setObjectName(name);
    return area;
}

// The view shown when the menu cannot be loaded, with its retry.
class CatalogueMenuErrorState : public QWidget {
  public:
    // The labels and the button are created without text, and retranslate() fills them as the last
    // step, so the wording is set in one place for the first display and for a change of language.
    CatalogueMenuErrorState(std::function<void()> retry, QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("catalogueMenuError"));
        const AppColors& c = colors(this);
        const AppTextStyles& t = textStyles(this);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
        column->setSpacing(space::s12);
        column->addStretch(1);
        auto* icon = new QLabel(this);
        icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 56, c.error));
        icon->setAlignment(Qt::AlignCenter);
        column->addWidget(icon);
        title_ = catalogueLabel(QString(), t.titleMedium.withColor(c.textPrimary).weight(600),
                                QStringLiteral("menuErrorTitle"), this, true);
        title_->setAlignment(Qt::AlignCenter);
        column->addWidget(title_);
        subtitle_ = catalogueLabel(QString(), t.bodyMedium.withColor(c.textSecondary),
                                   QStringLiteral("menuErrorSubtitle"), this, true);
        subtitle_->setAlignment(Qt::AlignCenter);
        column->addWidget(subtitle_);
        retry_ = new QPushButton(this);
        retry_->setObjectName(QStringLiteral("menuErrorRetry"));
        TavikButtonStyles::standard().applyTo(retry_, ButtonKind::filled);
        retry_->setCursor(Qt::PointingHandCursor);
        column->addWidget(retry_, 0, Qt::AlignHCenter);
        column->addStretch(1);
        connect(retry_, &QPushButton::clicked, this, [retry = std::move(retry)] { retry(); });
        retranslate();
    }

    void retranslate() {
        const AppLocalizations l10n = AppLocalizations::of(this);
        title_->setText(l10n.text("clientWebCatalogueMenuErrorTitle"));
        subtitle_->setText(l10n.text("clientWebCatalogueMenuErrorSubtitle"));
        retry_->setText(l10n.text("clientWebCatalogueRetry"));
    }

  private:
    QLabel* title_;
    QLabel* subtitle_;
    QPushButton* retry_;
};

// The bar over the bottom of the page: a gradient that reaches the page's background at half its
// height, holding "Mon panier".
class CatalogueCartBar : public QWidget {
  public:
    // The room above the button where the list still shows through. It is both the bar's top
    // margin and the part resizeEvent() leaves out of the list's foot reserve, so the two stay
    // equal when it changes.
    static constexpr int kFadeHeight = 28;

    explicit CatalogueCartBar(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("catalogueCartBar"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(kCataloguePadding, kFadeHeight, kCataloguePadding, kCataloguePadding);
        // The press handler is left empty on purpose of wiring: the page connects to the button's
        // clicked signal through button(), which spares the bar from holding the scope needed to
        // navigate.
        button_ =
            new TavikPrimaryButton({.label = AppLocalizations::of(this).text("clientWebCatalogueMyCart"),
                                    .onPressed = [] {},
                                    .icon = KitIcon::shoppingCart,
                                    .size = TavikPrimaryButtonSize::large,
                                    .fullWidth = true},
                                   this);
        button_->setObjectName(QStringLiteral("catalogueMyCart"));
        row->addWidget(button_);
    }

    TavikPrimaryButton* button() const { return button_; }

  protected:
    // The last two stops have the same colour, so the lower half is solid. On a bar 100 high the
    // list fades out between 0 and 50 and is fully covered from 50 down.
    void paintEvent(QPaintEvent*) override {
        const QColor background = colors(this).background;
        QLinearGradient fade(0, 0, 0, height());
        fade.setColorAt(0, withOpacity(background, 0));
        fade.setColorAt(0.5, background);
        fade.setColorAt(1, background);
        QPainter(this).fillRect(rect(), fade);
    }

  private:
    TavikPrimaryButton* button_;
};

}  // namespace

// The route may be null, in which case no leave guard is set. Widgets come first, then the timers,
// then the texts, and the session listener last.
CataloguePage::CataloguePage(Scope scope, const RouteState* route, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(QStringLiteral("CataloguePage"));
    // One clock drives the search delay and both invitation timers, so whatever clock the provider
    // gives governs the three together.
    const std::shared_ptr<Clock> clock = scope_.read(clockProvider);
    debouncer_ = new KeyedDebouncer(clock, this);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    body_ = new KitPageStates(this);
    body_->setObjectName(QStringLiteral("catalogueBody"));
    grid->addWidget(body_, 0, 0);

    loading_ = new QWidget(body_);
    auto* loadingLayout = new QGridLayout(loading_);
    auto* spinner = new Spinner(50, 4, loading_);
    spinner->setObjectName(QStringLiteral("catalogueLoading"));
    spinner->setColor(c.primary);
    loadingLayout->addWidget(spinner, 0, 0, Qt::AlignCenter);
    body_->setLoading(loading_);

    // The retry only invalidates the menu; the answer comes back through the subscription made in
    // follow(). Until keyed_ is set, key_ names no menu that was asked for, hence the test.
    error_ = new CatalogueMenuErrorState(
        [this] {
            if (keyed_) {
                scope_.invalidate(menuProvider(key_));
            }
        },
        body_);
    body_->setError(error_);

    content_ = new QWidget(body_);
    content_->setObjectName(QStringLiteral("catalogueContent"));
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The title, the search and the chips: above the list, or at the head of what it scrolls on a
    // short window (placeTop).
    top_ = new QWidget(content_);
    top_->setObjectName(QStringLiteral("catalogueTop"));
    auto* topColumn = new QVBoxLayout(top_);
    topColumn->setContentsMargins(0, 0, 0, 0);
    topColumn->setSpacing(0);
    column->addWidget(top_);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(kCataloguePadding, space::s14, kCataloguePadding, space::s12);
    header->setSpacing(space::s12);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(space::s2);
    title_ = catalogueLabel(QString(), t.titleLarge.withColor(c.textPrimary).weight(700),
                            QStringLiteral("catalogueTitle"), content_, true);
    tableLine_ = catalogueLabel(QString(), t.bodyMedium.withColor(c.textSecondary),
                                QStringLiteral("catalogueTable"), content_, true);
    titles->addWidget(title_);
    titles->addWidget(tableLine_);
    header->addLayout(titles, 1);
    header->addWidget(new ClientWebMoreButton(scope_, content_), 0, Qt::AlignTop);
    topColumn->addLayout(header);
    topColumn->addWidget(new KitDivider(content_, &AppColors::border));

    auto* searchField = new KitTextField({.objectName = QStringLiteral("catalogueSearch"),
                                          .look = KitTextField::Look::standard,
                                          .bareEdit = true},
                                         content_);
    search_ = searchField->lineEdit();
    search_->setMaxLength(100);
    search_->setMinimumHeight(44);
    // A click or a tap gives the focus, the Tab key does not. Focus has consequences on this page:
    // it lets the suggestions show and it holds the head in place in placeTop().
    search_->setFocusPolicy(Qt::ClickFocus);
    search_->addAction(QIcon(kitIconPixmap(KitIcon::search, 20, c.textSecondary)),
                       QLineEdit::LeadingPosition);
    clearAction_ = search_->addAction(QIcon(kitIconPixmap(KitIcon::close, 22, c.textSecondary)),
                                      QLineEdit::TrailingPosition);
    clearAction_->setObjectName(QStringLiteral("catalogueSearchClear"));
    clearAction_->setVisible(false);
    // Lets eventFilter() see the field's focus and Escape key without a subclass of the line edit.
    search_->installEventFilter(this);
    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(kCataloguePadding, space::s12, kCataloguePadding, space::s8);
    search_->setMaximumWidth(kCatalogueMaxWidth - 2 * kCataloguePadding);
    searchRow->addStretch(1);
    // The stretches of 1, 1000 and 1 give a narrow window's width almost wholly to the field. Once
    // the field reaches its greatest width, the two outer stretches share what is left and centre
    // it. The chips below use the same arrangement: on a page 1160 wide they take 760, with about
    // 200 on each side.
    searchRow->addWidget(searchField, 1000);
    searchRow->addStretch(1);
    topColumn->addLayout(searchRow);
    // textEdited comes only from the guest's typing, while textChanged also comes from setText()
    // and clear(). The query hangs on the first, so a chosen suggestion can fill the field without
    // filtering the list by it; the clear button and the suggestions hang on the second, so they
    // follow whatever the field holds.
    connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) { onFieldEdited(text); });
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        clearAction_->setVisible(!text.isEmpty());
        refreshSuggestions();
    });
    connect(clearAction_, &QAction::triggered, this, [this] { clearSearch(); });

    auto* chipsArea = catalogueScrollArea(QStringLiteral("catalogueChips"), content_);
    enableTouchScrolling(chipsArea, Qt::Horizontal);
    chipsArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    chipsArea->setWidgetResizable(true);
    chipsArea->setFixedHeight(52);
    chipsArea->setMaximumWidth(kCatalogueMaxWidth);
    chips_ = new QWidget(chipsArea->viewport());
    chipsArea->setWidget(chips_);
    chipsRow_ = new QHBoxLayout(chips_);
    chipsRow_->setContentsMargins(kCataloguePadding, space::s6, kCataloguePadding, space::s8);
    chipsRow_->setSpacing(space::s8);
    chipsRow_->addStretch(1);
    auto* chipsRow = new QHBoxLayout;
    chipsRow->addStretch(1);
    chipsRow->addWidget(chipsArea, 1000);
    chipsRow->addStretch(1);
    topColumn->addLayout(chipsRow);

    list_ = catalogueScrollArea(QStringLiteral("catalogueList"), content_);
    list_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column->addWidget(list_, 1);
    listPull_ = new PullToRefresh(list_, [this] {
        launch(this, [this]() -> QCoro::Task<> {
            auto refreshing = pullToRefresh(listPull_);
            co_await refreshing;
        });
    });
    listPull_->indicator()->setObjectName(QStringLiteral("catalogueRefreshing"));
    body_->setContent(content_);

    bottomBar_ = new CatalogueCartBar(this);
    // The bar shares the grid cell of the page's states instead of taking a row under them, so the
    // list runs beneath its fade. Being created after body_, it is stacked above it.
    grid->addWidget(bottomBar_, 0, 0, Qt::AlignBottom);
    connect(static_cast<CatalogueCartBar*>(bottomBar_)->button(), &QAbstractButton::clicked, this,
            [this] { pushClientRoute(this, scope_, RouteNames::clientPanier); });

    suggestionPanel_ = new SuggestionListPanel(
        QStringLiteral("catalogueSuggestions"), QStringLiteral("catalogueSuggestion"),
        SuggestionListPanel::DetailPlacement::Below, [this](qsizetype index) { chooseSuggestion(index); },
        this);
    suggestionPanel_->hide();

    if (route && route->router) {
        // The system back action never leaves the menu; the page's own links still go.
        route->router->setLeaveGuard(
            *route, this, []() -> QCoro::Task<bool> { co_return false; }, LeaveGuardScope::backOnly);
    }

    reviewTimer_ = clock->createTimer(this, TimerMode::SingleShot, kReviewInvitationDelay, [this] {
        launch(this, [this]() -> QCoro::Task<> {
            auto inviting = maybeShowGoogleReviewPrompt();
            co_await inviting;
        });
    });
    reviewTimer_->start();
    // Created without being started: only maybeShowGoogleReviewPrompt() starts it, when it finds a
    // sheet open.
    reviewRetry_ = clock->createTimer(this, TimerMode::SingleShot, kReviewInvitationRetry, [this] {
        launch(this, [this]() -> QCoro::Task<> {
            auto inviting = maybeShowGoogleReviewPrompt();
            co_await inviting;
        });
    });

    body_->showLoading();
    retranslate();
    // Firing immediately runs refreshHeader() and follow() before the constructor returns, and
    // follow() can go on to showMenu() and buildContent(). Whatever those methods touch has to
    // exist above this line.
    scope_.listen(
        currentClientStateProvider, this,
        [this](const auto&) {
            refreshHeader();
            follow();
        },
        FireImmediately);
}

CataloguePage::~CataloguePage() {
    // No search runs after the page is gone.
    debouncer_->cancel(kSearchTag);
}

// Moves the menu subscription to the session's restaurant and table. A session change that leaves
// both alone, such as a new order number, stops at the comparison and keeps the list as it is.
// Without a session value, the key is made from a default one.
void CataloguePage::follow() {
    const ClientInfosState session =
        scope_.read(currentClientStateProvider).valueOrNull().value_or(ClientInfosState{});
    const MenuKey key{.restoId = session.restoId(), .tableId = session.tableId()};
    if (keyed_ && key == key_) {
        return;
    }
    // The key is stored before listening because the listener fires at once, and because the retry
    // and the pull both read key_ to know which menu to ask for again.
    key_ = key;
    keyed_ = true;
    // With no menu remembered, the next value is built even if it equals the one shown for the
    // previous table.
    shownMenu_.reset();
    menuSubscription_ = scope_.listen(
        menuProvider(key_), [this](const AsyncValue<QList<MenuCategory>>& value) { showMenu(value); },
        FireImmediately);
}

// Loading is tested first, then failure, and only then is the value read. Each branch that leaves
// the list also forgets shownMenu_ or replaces it, so that the comparison further down speaks of
// what is really on screen.
void CataloguePage::showMenu(const AsyncValue<QList<MenuCategory>>& value) {
    if (value.isLoading()) {
        // A retry or a pull keeps what shows; a first load, another table or language shows the spinner.
        if (!value.isRefreshing() || value.isReloading()) {
            body_->showLoading();
            shownMenu_.reset();
        }
        return;
    }
    if (value.hasError()) {
        body_->showError();
        shownMenu_.reset();
        return;
    }
    const QList<MenuCategory>& categories = value.value();
    // The names are brought up to date before the empty case returns, so the search does not keep
    // names from the menu that was there before.
    syncCatalogueProductNames(productNames_, catalogueProductNames(categories));
    if (categories.isEmpty()) {
        // The empty view is built once and used again; later empty menus only switch to it.
        if (!empty_) {
            buildEmpty();
        }
        body_->showEmpty();
        shownMenu_ = categories;
        return;
    }
    // A refresh that brings back an equal menu keeps the rows already built, and with them the
    // guest's place in the list. Only a menu that differs pays for a new build.
    if (!shownMenu_ || *shownMenu_ != categories) {
        buildContent(categories);
        shownMenu_ = categories;
    }
    body_->showContent();
    // Listening to the cart starts with the first menu that has something to show, and goes on
    // across later ones. Rows built later get their quantities from the end of buildContent(),
    // since this subscription does not fire again for them.
    if (!cartSubscription_.isActive()) {
        cartSubscription_ = scope_.listen(
            cartProvider, [this](const AsyncValue<QList<CartItemQty>>& v) { showQuantities(v); },
            FireImmediately);
    }
}

void CataloguePage::buildEmpty() {
    const AppLocalizations l10n = AppLocalizations::of(this);
    auto* area = catalogueScrollArea(QStringLiteral("catalogueEmpty"), body_);
    auto* inner = new QWidget(area->viewport());
    area->setWidget(inner);
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(kCataloguePadding, kCatalogueEmptyRoom, kCataloguePadding,
                               kCatalogueEmptyRoom);
    column->addWidget(new EmptyStateWidget(KitIcon::menuBook, l10n.text("clientWebCatalogueEmptyTitle"),
                                           l10n.text("clientWebCatalogueEmptySubtitle"), inner));
    column->addStretch(1);
    // The empty message has a scroll area of its own, so it needs its own pull control; each one
    // hands itself to pullToRefresh(), which must finish the indicator that was pulled.
    emptyPull_ = new PullToRefresh(area, [this] {
        launch(this, [this]() -> QCoro::Task<> {
            auto refreshing = pullToRefresh(emptyPull_);
            co_await refreshing;
        });
    });
    emptyPull_->indicator()->setObjectName(QStringLiteral("catalogueEmptyRefreshing"));
    empty_ = body_->setEmpty(area);
}

// Replaces the chips and the list together. What the guest typed is not touched: the filter and
// the quantities are applied to the new rows as the last steps.
void CataloguePage::buildContent(const QList<MenuCategory>& categories) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const QString mediaBase = scope_.read(mediaBaseUrlProvider);

    // The chips: one per category, never filtered.
    while (QLayoutItem* item = chipsRow_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const MenuCategory& category : categories) {
        // A way to a section of the menu, among the others.
        auto* chip = new KitButton(category.libelle, chips_);
        chip->setObjectName(QStringLiteral("categoryChip"));
        TavikButtonStyles::segment(chips_).applyTo(chip, ButtonKind::outlined);
        const QString id = category.id;
        connect(chip, &QPushButton::clicked, this, [this, id] {
            // The marker is put back in the registry before the scroll starts, because the scroll
            // is given only the id and not the section.
            reclaimAnchor(id);
            launch(this, [id]() -> QCoro::Task<> {
                auto scrolling = scrollToAnchor(id);
                co_await scrolling;
            });
        });
        chipsRow_->addWidget(chip);
    }
    chipsRow_->addStretch(1);

    // The list, built whole so that every category's anchor is there as soon as it shows.
    sections_.clear();
    rows_.clear();
    rowById_.clear();
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("catalogueListContent"));
    inner->setMaximumWidth(kCatalogueMaxWidth);
    // The head leaves the list it scrolled with, which goes: placed again at the end.
    placeTop(false, true);
    list_->setWidget(inner);
    listContent_ = inner;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const AppTextStyle sectionStyle = t.titleSmall.withColor(c.textPrimary).weight(700);
    for (const MenuCategory& category : categories) {
        CategorySection section;
        section.id = category.id;
        section.box = new QWidget(inner);
        section.box->setObjectName(QStringLiteral("catalogueSection"));
        section.box->setProperty("categoryId", category.id);
        column->addWidget(section.box);
        section.column = new QVBoxLayout(section.box);
        section.column->setContentsMargins(0, 0, 0, 0);
        section.column->setSpacing(0);
        section.anchor = new AnchorMarker(category.id, section.box);
        // The marker comes first in the section, above the title, so a chip leads to the heading
        // and not to the first dish.
        section.column->addWidget(section.anchor);
        auto* title = catalogueLabel(category.libelle.toUpper(), sectionStyle,
                                     QStringLiteral("catalogueSectionTitle"), section.box, true);
        title->setContentsMargins(kCataloguePadding, space::s18, kCataloguePadding, space::s10);
        section.column->addWidget(title);
        for (const MenuItem& item : category.items) {
            // The handlers hold their own copy of the item, or of its id, so a tap does not depend
            // on the list of categories this loop reads.
            auto* row = new CatalogueProductRow(item, resolveMediaUrl(item.pathImage, mediaBase),
                                                {.onTap = [this, item] { onTap(item); },
                                                 .onAdd = [this, item] { onAdd(item); },
                                                 .onRemove =
                                                     [this, id = item.id] {
                                                         launch(this, [this, id]() -> QCoro::Task<> {
                                                             auto removing = removeFromCart(id);
                                                             co_await removing;
                                                         });
                                                     }},
                                                section.box);
            section.column->addWidget(row);
            section.rows.append(row);
            rows_.append(row);
            // A product listed in two categories has two rows. The first one is what rowOf()
            // returns; both are in rows_, so both show the quantity.
            if (!rowById_.contains(item.id)) {
                rowById_.insert(item.id, row);
            }
        }
        section.column->addWidget(new KitDivider(section.box, &AppColors::border, 4));
        sections_.append(section);
    }
    // A search that keeps no dish says so, rather than leaving the list blank.
    const AppLocalizations l10n = AppLocalizations::of(this);
    noResults_ = new EmptyStateWidget(KitIcon::search, l10n.text("clientWebCatalogueSearchNoResultsTitle"),
                                      l10n.text("clientWebCatalogueSearchNoResults"), inner);
    noResults_->setObjectName(QStringLiteral("catalogueNoResults"));
    noResults_->hide();
    column->addWidget(noResults_);
    auto* footer = new QWidget(inner);
    auto* footerColumn = new QVBoxLayout(footer);
    footerColumn->setContentsMargins(kCataloguePadding, space::s20, kCataloguePadding, 0);
    footerColumn->setSpacing(0);
    footerLine_ = catalogueLabel(AppLocalizations::of(this).text("conditionsInfoLine"),
                                 t.bodySmall.withColor(c.textSecondary),
                                 QStringLiteral("catalogueConditions"), footer, true);
    footerColumn->addWidget(footerLine_);
    footerColumn->addSpacing(kCatalogueAboveBrand);
    footerColumn->addWidget(new TavikBrandFooter(footer), 0, Qt::AlignHCenter);
    footerColumn->addSpacing(kCatalogueUnderBrand);
    column->addWidget(footer);
    column->addStretch(1);
    // When the menu arrives during construction the page does not have its real size yet, and the
    // head may go to the wrong place. The resizeEvent() that follows decides again.
    placeTop(scrollsTop());

    // A query typed before a refresh still holds, and the new rows know nothing of it until this
    // call.
    applyFilter();
    showQuantities(scope_.read(cartProvider));
}

// Runs on each session change and on a change of language. Missing details become empty text:
// without a restaurant the title is blank, and without a table number the label is filled with an
// empty one. The order number appears only once the session has an order id that is not empty.
void CataloguePage::refreshHeader() {
    const AppLocalizations l10n = AppLocalizations::of(this);
    const ClientInfosState session =
        scope_.read(currentClientStateProvider).valueOrNull().value_or(ClientInfosState{});
    title_->setText(session.resto ? session.resto->nom : QString());
    const QString numero =
        session.table && session.table->numero ? QString::number(*session.table->numero) : QString();
    if (session.idCommande && !session.idCommande->isEmpty()) {
        tableLine_->setText(l10n.text("clientWebCatalogueTableWithOrder",
                                      {numero, session.numeroCommande.value_or(QString())}));
    } else {
        tableLine_->setText(l10n.text("clientWebCatalogueTableLabel", {numero}));
    }
}

void CataloguePage::retranslate() {
    const AppLocalizations l10n = AppLocalizations::of(this);
    search_->setPlaceholderText(l10n.text("clientWebCatalogueSearchHint"));
    // The constructor calls this before a menu has arrived, when there is no footer yet.
    if (footerLine_) {
        footerLine_->setText(l10n.text("conditionsInfoLine"));
    }
    // Both widgets are held under a base type because their classes are local to this source. The
    // casts hold only as long as the constructor creates exactly these two classes.
    static_cast<CatalogueMenuErrorState*>(error_)->retranslate();
    static_cast<CatalogueCartBar*>(bottomBar_)->button()->setLabel(l10n.text("clientWebCatalogueMyCart"));
    refreshHeader();
}

void CataloguePage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::Polish) {
        retranslate();
    }
}

// Filters by hiding and showing what buildContent() made, so clearing the search needs no rebuild.
// It can be called again at will: only rows and sections whose state differs are touched.
void CataloguePage::applyFilter() {
    bool anyShown = false;
    for (CategorySection& section : sections_) {
        bool any = false;
        for (CatalogueProductRow* row : std::as_const(section.rows)) {
            const bool shown = cataloguePassesFilter(row->nom(), query_, matchSet_);
            any = any || shown;
            // isHidden() tells the row's own state, whereas isVisible() would also be false
            // because a parent is hidden, for instance while the spinner shows. Being equal to the
            // wanted state means a mismatch: hidden and wanted, or showing and not wanted.
            if (row->isHidden() == shown) {
                row->setVisible(shown);
            }
        }
        // A category without any match leaves the page, its anchor with it.
        const bool kept = query_.isEmpty() || any;
        anyShown = anyShown || any;
        if (section.box->isHidden() == kept) {
            section.box->setVisible(kept);
        }
        // Deleting the marker also takes the category's entry out of the registry. A section that
        // comes back gets a new marker, inserted at index 0 so that it is above the title again.
        if (!kept && section.anchor) {
            delete section.anchor;
        } else if (kept && !section.anchor) {
            section.anchor = new AnchorMarker(section.id, section.box);
            section.column->insertWidget(0, section.anchor);
        }
    }
    if (noResults_) {
        const bool nothing = !query_.isEmpty() && !anyShown && !sections_.isEmpty();
        if (noResults_->isHidden() == nothing) {
            noResults_->setVisible(nothing);
        }
    }
}

void CataloguePage::reclaimAnchor(const QString& id) {
    // The registry keeps one marker per id and forgets it when any marker of that id goes. A menu
    // page this one replaced (back from the cart) leaves a turn after this one's markers entered,
    // taking their entries with it: the section still on the page enters its marker again.
    for (const CategorySection& section : std::as_const(sections_)) {
        if (section.id == id && section.anchor && AnchorRegistry::of(id) != section.anchor) {
            AnchorRegistry::registerAnchor(id, section.anchor);
        }
    }
}

// The query changes at once but the matches only after the delay. The suggestions computed here
// therefore start from the previous matches with the new text, and runSearch() corrects them.
void CataloguePage::onFieldEdited(const QString& text) {
    query_ = text;
    debouncer_->debounce(kSearchTag, kCatalogueSearchDelay, [this] { runSearch(); });
    refreshSuggestions();
}

// clear() does not emit textEdited, so the query has to be emptied by hand. The waiting search is
// cancelled because the one run here already gives the final result.
void CataloguePage::clearSearch() {
    search_->clear();
    query_.clear();
    debouncer_->cancel(kSearchTag);
    runSearch();
}

void CataloguePage::runSearch() {
    // The matches are kept twice: as a list for the suggestions, and as a set for applyFilter(),
    // which looks up a name for each row.
    matches_ = catalogueSearchMatches(productNames_, query_);
    matchSet_ = QSet<QString>(matches_.cbegin(), matches_.cend());
    applyFilter();
    refreshSuggestions();
}

void CataloguePage::refreshSuggestions() {
    suggestions_ = catalogueSuggestions(matches_, search_->text());
    QList<SuggestionEntry> entries;
    entries.reserve(suggestions_.size());
    for (const QString& name : std::as_const(suggestions_)) {
        entries.append({name, std::nullopt});
    }
    suggestionPanel_->setEntries(entries);
    // The panel needs something to suggest, the focus in the field and the list on screen. The
    // last condition keeps it from floating over the spinner, the error or the empty message.
    const bool show = !suggestions_.isEmpty() && search_->hasFocus() && body_->currentWidget() == content_;
    suggestionPanel_->setVisible(show);
    if (show) {
        placeSuggestions();
        suggestionPanel_->raise();
    }
}

void CataloguePage::placeSuggestions() {
    // The panel is a child of the page while the field sits deeper, sometimes inside the scrolling
    // list, so its position is converted to the page's coordinates. A field at y 100 and 44 high
    // puts the panel at y 148; a panel that would like 300 of height gets 240.
    const QPoint under = search_->mapTo(this, QPoint(0, search_->height() + 4));
    suggestionPanel_->setGeometry(under.x(), under.y(), search_->width(),
                                  std::min(suggestionPanel_->sizeHint().height(), 240));
}

void CataloguePage::chooseSuggestion(qsizetype index) {
    if (index < 0 || index >= suggestions_.size()) {
        return;
    }
    // The field shows the name; the list keeps what was typed until the next edit. A copy: the
    // change of text computes the suggestions again.
    const QString name = suggestions_.at(index);
    search_->setText(name);
    // The order counts: setText() has just refreshed the suggestions while the field may still
    // have the focus, which can show the panel again. Dropping the focus and hiding the panel must
    // come after it.
    search_->clearFocus();
    suggestionPanel_->hide();
}

// Only watches: the event always goes on to the base class, so the field still handles its keys
// and its focus. By the time FocusIn is delivered hasFocus() is already true, which
// refreshSuggestions() relies on.
bool CataloguePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == search_) {
        if (event->type() == QEvent::FocusIn) {
            refreshSuggestions();
        } else if (event->type() == QEvent::KeyPress &&
                   static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            suggestionPanel_->hide();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CataloguePage::mousePressEvent(QMouseEvent* event) {
    // A tap that no control takes closes the keyboard (and the suggestions).
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    suggestionPanel_->hide();
    QWidget::mousePressEvent(event);
}

// Both comparisons are strict. A page of 844 by 390 scrolls its head; 390 by 844 does not, being
// taller than wide, nor does 1000 by 500, which is not below the limit.
bool CataloguePage::scrollsTop() const {
    return height() < kCatalogueShortHeight && width() > height();
}

// Puts the head above the list or at the top of its content. Asking for the place it already has
// does nothing, so each resize can call it, and asking for the list before one is built leaves it
// where it is.
void CataloguePage::placeTop(bool inList, bool evenTyping) {
    auto* list = listContent_ ? static_cast<QVBoxLayout*>(listContent_->layout()) : nullptr;
    if (inList && !list) {
        return;
    }
    QWidget* target = inList ? listContent_ : content_;
    // Never from under a finger typing in the search: moved, the field would lose the keyboard.
    if (top_->parentWidget() == target || (search_->hasFocus() && !evenTyping)) {
        return;
    }
    top_->parentWidget()->layout()->removeWidget(top_);
    if (inList) {
        list->insertWidget(0, top_);
    } else {
        static_cast<QVBoxLayout*>(content_->layout())->insertWidget(0, top_);
    }
    // Changing a widget's parent hides it, so the head has to be shown again after the move.
    top_->show();
}

void CataloguePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeTop(scrollsTop());
    // The bar's fade lies over the list; its button does not: the list's end stops above it.
    list_->setFootReserve(bottomBar_->sizeHint().height() - CatalogueCartBar::kFadeHeight);
    // Done after placeTop(), since moving the head moves the field the panel hangs from.
    if (suggestionPanel_->isVisible()) {
        placeSuggestions();
    }
}

// A loading or failed cart that carries no value leaves the last known quantities on the rows. If
// a product has several entries, the first one counts. A product that has left the cart is not in
// the table, so its rows go back to 0.
void CataloguePage::showQuantities(const AsyncValue<QList<CartItemQty>>& value) {
    if (value.hasValue()) {
        quantities_ = *value.valueOrNull();
    }
    QHash<QString, int> byProduct;
    for (const CartItemQty& entry : std::as_const(quantities_)) {
        if (!byProduct.contains(entry.idProduit)) {
            byProduct.insert(entry.idProduit, int(entry.quantite));
        }
    }
    for (CatalogueProductRow* row : std::as_const(rows_)) {
        row->setQuantity(byProduct.value(row->produitId(), 0));
    }
}

CatalogueProductRow* CataloguePage::rowOf(const QString& produitId) const {
    return rowById_.value(produitId, nullptr);
}

void CataloguePage::onTap(const MenuItem& item) {
    openSheet(item);
}

// A set menu or a customisable dish asks for choices, so its add button opens the sheet just as a
// tap on the row does. Anything else goes straight to the cart.
void CataloguePage::onAdd(const MenuItem& item) {
    if (item.isMenu || item.estPersonnalisable) {
        openSheet(item);
        return;
    }
    const QString id = item.id;
    const bool isMenu = item.isMenu;
    launch(this, [this, id, isMenu]() -> QCoro::Task<> {
        auto adding = runAddNoCustomItemToCart(this, scope_, id, isMenu);
        co_await adding;
    });
}

void CataloguePage::openSheet(const MenuItem& item) {
    launch(this, [this, item]() -> QCoro::Task<> {
        // The set menu is tested first, so one that is also customisable still opens the menu's
        // sheet. The item is captured by copy because the sheet can outlast the call that opened
        // it.
        if (item.isMenu) {
            auto showing = showMenuDetailsSheet(this, scope_, item);
            co_await showing;
        } else if (item.estPersonnalisable) {
            auto showing = showProductDetailsSheet(this, scope_, false, item.id);
            co_await showing;
        } else {
            auto showing = showProductNoCustomDetailsSheet(this, scope_, false, item.id);
            co_await showing;
        }
    });
}

// The id is taken by value: a reference could be left dangling once the coroutine is suspended.
// Nothing is repainted here, as the row's quantity follows from the cart subscription.
QCoro::Task<> CataloguePage::removeFromCart(QString produitId) {
    const AppLocalizations l10n = AppLocalizations::of(this);
    const QString title = l10n.text("clientWebCatalogueRemoveErrorTitle");
    const QString generic = l10n.text("clientWebCatalogueGenericError");
    auto removing =
        attemptAction(this, scope_.notifier(cartProvider).removeByProduct(produitId),
                      {.title = title,
                       .network = l10n.text("clientWebCatalogueMenuErrorSubtitle"),
                       .notFound = l10n.text("clientWebCatalogueRemoveGone"),
                       .other = generic,
                       .fault = generic,
                       .faultTitle = title,
                       .faultLine = QStringLiteral("CataloguePage._removeFromCart: exception inattendue")});
    co_await removing;
}

// The key is copied so that the wait concerns the menu that was pulled, even if the session moves
// to another table meanwhile. Invalidating comes before asking for the future, which could
// otherwise answer with the menu already loaded.
QCoro::Task<> CataloguePage::pullToRefresh(PullToRefresh* pull) {
    QPointer<CataloguePage> self(this);
    QPointer<PullToRefresh> puller(pull);
    const Scope scope = scope_;
    const MenuKey key = key_;
    scope.invalidate(menuProvider(key));
    try {
        auto waiting = scope.future(menuProvider(key));
        co_await waiting;
    } catch (...) {
        // The error view says it.
    }
    // Reached after a failure as well as a success, so the indicator does not keep turning. The
    // page and the pull control may each have been deleted during the wait, hence both tests.
    if (self && puller) {
        puller->finish();
    }
}

// Called by either timer and checks everything afresh each time. A restaurant without a review
// address ends it with no further attempt.
QCoro::Task<> CataloguePage::maybeShowGoogleReviewPrompt() {
    QPointer<CataloguePage> self(this);
    const Scope scope = scope_;
    const std::optional<ClientInfosState> session = scope.read(currentClientStateProvider).valueOrNull();
    const QString url =
        session && session->resto ? session->resto->googleReviewUrl.value_or(QString()) : QString();
    if (url.isEmpty()) {
        co_return;
    }
    if (!scope.notifier(googleReviewPromptProvider).shouldShow() || !self) {
        co_return;
    }
    // Never over a sheet the guest is filling in: once it has closed.
    if (!TavikModalOverlay::openIn(window()).isEmpty()) {
        reviewRetry_->start();
        co_return;
    }
    auto inviting = showGoogleReviewPromptSheet(this, scope, url);
    co_await inviting;
    // Once the page has gone (the application closing with the invitation open) the state goes
    // with it: nothing is recorded.
    if (self) {
        scope.notifier(googleReviewPromptProvider).markShown();
    }
}

}  // namespace tavik::client_web
