#include "features/reservation_public/pages/reservable_restos_list_page.h"

#include "core/api/media_base_url_provider.h"
#include "features/reservation_public/state/reservation_public_providers.h"
#include "features/reservation_public/widgets/resto_reservable_card.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/elided_label.h"
#include "shared/components/pull_to_refresh.h"
#include "shared/components/tavik_primary_button.h"
#include "shared/widgets/centered_scroll_column.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/list_search_field.h"
#include "shared/widgets/skeleton_view.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLayoutItem>
#include <QPointer>
#include <QVBoxLayout>

namespace tavik::reservation_public {

using namespace Qt::StringLiterals;

namespace {

constexpr int kRestosColumnWidth = 720;
constexpr int kRestoCardGap = space::item;
constexpr int kRestoCardMinWidth = 320;

// What the skeleton is drawn from while the list loads.
const QList<RestoReservable>& sampleRestos() {
    static const QList<RestoReservable> samples{
        {u"sample-1"_s, u"Le Restaurant du Coin"_s, u"12 rue de la Paix"_s, u"75002"_s, u"Paris"_s, {}, true},
        {u"sample-2"_s,
         u"La Brasserie du Marché"_s,
         u"8 place du Marché"_s,
         u"75011"_s,
         u"Paris"_s,
         {},
         true},
        {u"sample-3"_s, u"Le Petit Jardin"_s, u"3 avenue des Tilleuls"_s, u"75016"_s, u"Paris"_s, {}, false}};
    return samples;
}

QWidget* centredBlock(QWidget* parent) {
    auto* block = new QWidget(parent);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, space::s48, 0, 0);
    column->setSpacing(space::s16);
    return block;
}

}  // namespace

ReservableRestosListPage::ReservableRestosListPage(Scope scope, QWidget* parent)
    : QWidget(parent), scope_(scope), mediaBase_(scope.read(mediaBaseUrlProvider)) {
    setObjectName(u"reservableRestosListPage"_s);
    setStyleSheet(restoReservableCardStyleSheet(this));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* header = new QWidget(this);
    header->setFixedHeight(62);
    headerRow_ = new QHBoxLayout(header);
    headerRow_->setContentsMargins(space::s64, 0, space::s16, 0);
    headerRow_->setSpacing(space::s8);
    back_ = new IconButton(KitIcon::arrowBack, u"Retour"_s, header);
    back_->setObjectName(u"restosListBack"_s);
    back_->hide();
    connect(back_, &QToolButton::clicked, this, [this] {
        const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
        if (router && router->router().canPop()) {
            launch(this, [router]() -> QCoro::Task<> { co_await router->router().pop(); });
        }
    });
    headerRow_->addWidget(back_, 0, Qt::AlignVCenter);
    auto* title = new ElidedLabel(u"Réserver une table"_s, 1, header);
    title->setTextStyle(textStyles(this).titleLarge.weight(700));
    headerRow_->addWidget(title, 1, Qt::AlignVCenter);
    root->addWidget(header);

    auto* searchRow = new QWidget(this);
    auto* searchLayout = new QHBoxLayout(searchRow);
    searchLayout->setContentsMargins(space::s16, 0, space::s16, space::s8);
    search_ = new ListSearchField(
        u"Rechercher un restaurant…"_s, {}, scope.read(clockProvider),
        [this](const QString& text) { onSearchChanged(text); }, [this] { onSearchChanged({}); },
        ListSearchOptions{.pause = std::chrono::milliseconds(kSearchPauseMs), .maxWidth = kRestosColumnWidth},
        searchRow);
    search_->setObjectName(u"restosSearch"_s);
    searchLayout->addWidget(search_);
    root->addWidget(searchRow);

    body_ = new CenteredScrollColumn(kRestosColumnWidth, this);
    body_->setObjectName(u"restosListBody"_s);
    // The columns follow the list's own width, which the window's layout sets after the page's.
    body_->viewport()->installEventFilter(this);
    body_->column()->setSpacing(space::s12);
    // The pull gesture works in every state: the area always scrolls.
    body_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    root->addWidget(body_, 1);
    pull_ = new PullToRefresh(body_, [this] {
        refresh();
        pull_->finish();
    });
    watchQuery();
}

ReservableRestosListPage::~ReservableRestosListPage() = default;

QList<RestoReservableCard*> ReservableRestosListPage::cards() const {
    return cards_;
}

void ReservableRestosListPage::refresh() {
    scope_.invalidate(reservableRestosProvider(query_));
}

void ReservableRestosListPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    back_->setVisible(router && router->router().canPop());
}

void ReservableRestosListPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int lead = isDesktop(width()) ? 24 : 64;
    if (headerRow_->contentsMargins().left() != lead) {
        headerRow_->setContentsMargins(lead, 0, space::s16, 0);
    }
}

bool ReservableRestosListPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == body_->viewport() && event->type() == QEvent::Resize) {
        flowCards();
    }
    return QWidget::eventFilter(watched, event);
}

void ReservableRestosListPage::onSearchChanged(const QString& text) {
    const QString trimmed = text.trimmed();
    const std::optional<QString> next = trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
    if (next == query_ && watch_) {
        return;
    }
    query_ = next;
    watchQuery();
}

void ReservableRestosListPage::watchQuery() {
    // The former query's entry, no longer watched, is dropped.
    watch_.reset();
    watch_.emplace(scope_.listen(
        reservableRestosProvider(query_),
        [this](const AsyncValue<QList<RestoReservable>>& value) { showValue(value); }, FireImmediately));
}

void ReservableRestosListPage::showValue(const AsyncValue<QList<RestoReservable>>& value) {
    if (value.hasError() && !value.isLoading()) {
        showError();
    } else if (!value.hasValue()) {
        showLoading();
    } else if (value.valueOrNull()->isEmpty()) {
        showEmpty();
    } else {
        showRestos(*value.valueOrNull());
    }
}

void ReservableRestosListPage::clearBody() {
    cards_.clear();
    cardsGrid_ = nullptr;
    QVBoxLayout* column = body_->column();
    while (QLayoutItem* item = column->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

void ReservableRestosListPage::showLoading() {
    clearBody();
    auto* content = new QWidget();
    auto* skeleton = new SkeletonView(content, body_->column()->parentWidget());
    skeleton->setObjectName(u"restosLoading"_s);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s12);
    for (const RestoReservable& sample : sampleRestos()) {
        auto* card = new RestoReservableCard(sample, mediaBase_, {}, content);
        column->addWidget(card);
    }
    body_->column()->addWidget(skeleton);
    body_->column()->addStretch(1);
}

void ReservableRestosListPage::showError() {
    clearBody();
    QWidget* block = centredBlock(body_->column()->parentWidget());
    block->setObjectName(u"restosError"_s);
    auto* message = new EmptyStateWidget(KitIcon::cloudOff, u"Impossible de charger les restaurants"_s,
                                         u"Vérifie ta connexion et réessaie."_s, block);
    block->layout()->addWidget(message);
    auto* retry =
        new TavikPrimaryButton({.label = u"Réessayer"_s, .onPressed = [this] { refresh(); }}, block);
    static_cast<QVBoxLayout*>(block->layout())->addWidget(retry, 0, Qt::AlignHCenter);
    body_->column()->addWidget(block);
    body_->column()->addStretch(1);
}

void ReservableRestosListPage::showEmpty() {
    clearBody();
    QWidget* block = centredBlock(body_->column()->parentWidget());
    block->setObjectName(u"restosEmpty"_s);
    auto* message =
        query_ ? new EmptyStateWidget(KitIcon::calendar, u"Aucun résultat pour « "_s + *query_ + u" »"_s,
                                      u"Essaie un autre nom ou efface ta recherche."_s, block)
               : new EmptyStateWidget(
                     KitIcon::calendar, u"Aucun restaurant réservable"_s,
                     u"Aucun établissement ne propose la réservation en ligne pour le moment."_s, block);
    block->layout()->addWidget(message);
    body_->column()->addWidget(block);
    body_->column()->addStretch(1);
}

void ReservableRestosListPage::showRestos(const QList<RestoReservable>& restos) {
    clearBody();
    auto* holder = new QWidget(body_->column()->parentWidget());
    holder->setObjectName(u"restosCards"_s);
    cardsGrid_ = new QGridLayout(holder);
    cardsGrid_->setContentsMargins(0, 0, 0, 0);
    cardsGrid_->setSpacing(kRestoCardGap);
    for (const RestoReservable& resto : restos) {
        const QString id = resto.id;
        auto* card = new RestoReservableCard(
            resto, mediaBase_, [this, id] { open(id); }, holder);
        cards_.append(card);
    }
    cardColumns_ = 0;
    flowCards();
    body_->column()->addWidget(holder);
    body_->column()->addStretch(1);
}

void ReservableRestosListPage::flowCards() {
    if (!cardsGrid_) {
        return;
    }
    // A card no wider than a phone's: on a wide window the pictures stay sharp and several
    // restaurants show at once.
    const int room = std::min(body_->viewport()->width(), kRestosColumnWidth);
    const int columns = std::max(1, (room + kRestoCardGap) / (kRestoCardMinWidth + kRestoCardGap));
    if (columns == cardColumns_) {
        return;
    }
    cardColumns_ = columns;
    for (RestoReservableCard* card : std::as_const(cards_)) {
        cardsGrid_->removeWidget(card);
    }
    for (int i = 0; i < cards_.size(); ++i) {
        cardsGrid_->addWidget(cards_[i], i / columns, i % columns, Qt::AlignTop);
    }
    for (int c = 0; c < 4; ++c) {
        cardsGrid_->setColumnStretch(c, c < columns ? 1 : 0);
    }
}

void ReservableRestosListPage::open(const QString& restoId) {
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    if (!router) {
        return;
    }
    const QString location = RouteNames::reservationPublicWizardFor(restoId);
    launch(this, [router, location]() -> QCoro::Task<> { co_await router->router().push(location); });
}

}  // namespace tavik::reservation_public
