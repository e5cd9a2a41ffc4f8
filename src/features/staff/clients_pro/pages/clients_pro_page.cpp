/*
 * Lists the clients that filteredClientsProProvider yields, under a search field and status chips
 * that write to clientsProFilterProvider. Each new value reaches show, which picks between the
 * list and a skeleton, an error or an empty message. The list widget lives as long as the page and
 * is hidden while one of the others, held in state_, takes its place. stampOf numbers the records,
 * so that a refill can tell unchanged clients from changed ones. Once the creation route ends, the
 * page invalidates the list and the statistics.
 */
#include "features/staff/clients_pro/pages/clients_pro_page.h"

#include "features/staff/clients_pro/state/clients_pro_filter_notifier.h"
#include "features/staff/clients_pro/state/clients_pro_providers.h"
#include "features/staff/clients_pro/widgets/client_pro_card.h"
#include "features/staff/clients_pro/widgets/clients_pro_list_parts.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/kit_filter_chips.h"
#include "shared/components/kit_icon.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/lazy_column.h"
#include "shared/widgets/list_search_field.h"
#include "shared/widgets/page_header_bar.h"
#include "shared/widgets/skeleton_view.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"

#include <QBoxLayout>
#include <QPointer>
#include <QScrollArea>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

namespace {

constexpr int kCardSpacing = space::item;
constexpr int kListEndRoom = 160;
constexpr int kCardHeightEstimate = 96;

// The made-up account the skeleton's six cards show.
ClientPro placeholderClientPro(int i) {
    ClientPro c;
    c.id = u"placeholder-%1"_s.arg(i);
    c.codeCourt = u"EXMPL"_s;
    c.raisonSociale = u"Client exemple SARL"_s;
    c.adresseLigne1 = u"12 rue de la Paix"_s;
    c.codePostal = u"75001"_s;
    c.ville = u"Paris"_s;
    c.pays = u"France"_s;
    c.contactEmail = u"contact@exemple.fr"_s;
    c.contactTelephone = u"01 23 45 67 89"_s;
    c.statut = StatutClientPro::actif;
    c.frequenceFacturation = FrequenceFacturation::mensuelle;
    c.jourFacturation = 15;
    c.delaiPaiementJours = 30;
    c.moyenPaiementPrefere = MoyenPaiementB2BPref::virement;
    return c;
}

}  // namespace

ClientsProPage::ClientsProPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"clientsProPage"_s);
    // The page's one style sheet: its cards'.
    setStyleSheet(clientsProListPartsRules(colors(this)));
    // A tap outside a field takes the focus away from it.
    setFocusPolicy(Qt::ClickFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new PageHeaderBar(u"Clients pro"_s, this);
    auto* plus = new IconButton(KitIcon::plus, u"Nouveau client pro"_s, header, 40);
    plus->setObjectName(u"clientsProAdd"_s);
    connect(plus, &QToolButton::clicked, this, [this] { openCreation(); });
    header->addAction(plus);
    column->addWidget(header);

    auto* filters = new QWidget(this);
    filterRow_ = new QBoxLayout(QBoxLayout::LeftToRight, filters);
    filterRow_->setSpacing(space::s12);
    // The field shows the query kept from the last visit, which still filters the list.
    search_ = new ListSearchField(
        u"Recherchez un client, un siret..."_s, scope_.read(clientsProFilterProvider).searchQuery,
        scope_.read(clockProvider),
        [scope](const QString& text) { scope.notifier(clientsProFilterProvider).setSearch(text); },
        [scope] { scope.notifier(clientsProFilterProvider).setSearch(QString()); },
        {.maxLength = 100, .pause = std::chrono::milliseconds(150), .maxWidth = 600}, filters);
    search_->setObjectName(u"clientsProPageSearch"_s);
    filterRow_->addWidget(search_, 1);
    // The status part of the filter only, so that typing in the search leaves the chips alone. In
    // the order of ClientsProStatutFilter.
    chips_ = new KitFilterChips(
        {{u"0"_s, u"Tous"_s}, {u"1"_s, u"Activé"_s}, {u"2"_s, u"Désactivé"_s}, {u"3"_s, u"Bloqué"_s}},
        filters);
    chips_->setObjectName(u"clientsProStatutChips"_s);
    // The chip values are the filter enum's integers written as text, so the filter kept from
    // before shows at once: an enum value of 2 selects the chip "2", Désactivé.
    chips_->setCurrent(QString::number(int(scope_.read(clientsProFilterProvider).statutFilter)));
    // The way back: "2" becomes 2 and is cast to the enum. The numbers of ClientsProStatutFilter
    // and the chip values must therefore stay in step.
    chips_->onChosen([scope](const QString& value) {
        scope.notifier(clientsProFilterProvider)
            .setStatut(static_cast<ClientsProStatutFilter>(value.toInt()));
    });
    // Follows the filter state, so the chips are also right when something other than a tap on
    // them changes it.
    scope_.listen(clientsProFilterProvider, chips_, [chips = chips_](const ClientsProFilterState& state) {
        chips->setCurrent(QString::number(int(state.statutFilter)));
    });
    filterRow_->addWidget(chips_, 0, Qt::AlignVCenter);
    column->addWidget(filters);

    auto* bodyHost = new QWidget(this);
    body_ = new QVBoxLayout(bodyHost);
    body_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(bodyHost, 1);

    listScroll_ = verticalScrollArea(bodyHost);
    listScroll_->setObjectName(u"clientsProListScroll"_s);
    auto* content = new QWidget;
    listScroll_->setWidget(content);
    listColumn_ = new QVBoxLayout(content);
    listColumn_->setSpacing(0);
    list_ = new LazyColumn(content);
    list_->setObjectName(u"clientsProList"_s);
    list_->setSpacing(kCardSpacing);
    list_->setRowHeights(std::make_shared<LazyRowHeights>(), kCardHeightEstimate);
    listColumn_->addWidget(list_);
    listColumn_->addSpacing(kListEndRoom);
    listColumn_->addStretch(1);
    // Hidden until showList has clients to show; otherwise the empty list would share the body
    // with the skeleton.
    listScroll_->hide();
    body_->addWidget(listScroll_);

    widthWatcher_ = new WidthClassWatcher(this, [this](WidthClass) { applyWidthClass(); });
    // Sets the first direction and margins. It needs filterRow_ and listColumn_, so it cannot move
    // above their creation.
    applyWidthClass();
    // Comes last because FireImmediately calls show at once, and show uses body_, listScroll_ and
    // list_.
    scope_.listen(
        filteredClientsProProvider, this, [this](const AsyncValue<QList<ClientPro>>& value) { show(value); },
        FireImmediately);
}

// Adjusts the existing layouts and rebuilds nothing, so the text in the search field and the cards
// of the list survive a change of width class.
void ClientsProPage::applyWidthClass() {
    const bool mobile = isMobile(this);
    const int side = mobile ? 16 : 24;
    // On a phone the chips go under the field.
    filterRow_->setDirection(mobile ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    filterRow_->setContentsMargins(side, space::s16, side, space::s12);
    listColumn_->setContentsMargins(side, space::s4, side, 0);
}

// The order of the tests matters: value.value() is read only after the cases of a first load, a
// refresh and an error have returned.
void ClientsProPage::show(const AsyncValue<QList<ClientPro>>& value) {
    // First load, or another establishment's list: the skeleton. A reload keeps what shows.
    if (value.isLoading() && (!value.hasValue() || value.isReloading()) && !value.hasError()) {
        showState(buildSkeleton());
        return;
    }
    // Whatever is on screen, list or message, stays until the provider reports the end of the
    // refresh.
    if (value.isRefreshing()) {
        return;
    }
    // Tested after the refresh case, so an error still held during a refresh does not build a
    // second error view.
    if (value.hasError()) {
        auto* error = new ClientsProErrorView(value.error(),
                                              [scope = scope_] { scope.invalidate(clientsProListProvider); });
        error->setObjectName(u"clientsProError"_s);
        showState(error);
        return;
    }
    const QList<ClientPro>& clients = value.value();
    if (clients.isEmpty()) {
        // An empty list has two meanings: the filter hides all the clients, or there are none yet.
        // narrows tells them apart, so the advice to add a first client does not appear because of
        // a search.
        const bool narrowed = scope_.read(clientsProFilterProvider).narrows();
        auto* empty = narrowed
                          ? new EmptyStateWidget(KitIcon::searchOff, u"Aucun résultat"_s,
                                                 u"Aucun client pro ne correspond à votre recherche."_s)
                          : new EmptyStateWidget(KitIcon::business, u"Aucun client pro"_s,
                                                 u"Ajoutez votre premier client pro avec le bouton +."_s);
        empty->setObjectName(u"clientsProEmpty"_s);
        showState(empty);
        return;
    }
    showList(clients);
}

// Takes over the widget it is given and retires the previous one. Taking the old one out of its
// parent also removes it from the layout, and deleteLater puts off its destruction, since the call
// may come from a button inside it, such as the retry of the error view.
void ClientsProPage::showState(QWidget* state) {
    if (state_) {
        state_->hide();
        state_->setParent(nullptr);
        state_->deleteLater();
    }
    state_ = state;
    listScroll_->hide();
    body_->addWidget(state_, 1);
}

// Removes any message, then refills the one list_ instead of making a new one.
void ClientsProPage::showList(const QList<ClientPro>& clients) {
    if (state_) {
        state_->hide();
        state_->setParent(nullptr);
        state_->deleteLater();
        // The page goes on using this pointer, so it must not be left on a widget that is about to
        // be deleted.
        state_ = nullptr;
    }
    QList<LazyColumn::Entry> entries;
    entries.reserve(clients.size());
    for (const ClientPro& client : clients) {
        // The card may be built long after this loop, so the lambda keeps its own copy of the
        // client. The key says which client the entry is for, the stamp whether its record has
        // changed.
        entries.append({.key = client.id, .stamp = stampOf(client), .build = [this, client](QWidget* parent) {
                            return new ClientProCard(
                                client, [this, id = client.id] { openDetail(id); }, parent);
                        }});
    }
    list_->setEntries(std::move(entries));
    listScroll_->show();
}

// Gives back the number stored for the id if the stored copy still equals the record, and a new
// number if not.
size_t ClientsProPage::stampOf(const ClientPro& client) {
    // A record's own hash writes it out whole; a keystroke refills the list with the same records.
    const auto known = stamps_.constFind(client.id);
    if (known != stamps_.cend() && known->client == client) {
        return known->stamp;
    }
    // The counter only goes up, so a changed record cannot get a number already in use. Clients A
    // and B first get 1 and 2; a refill with A unchanged and B edited gives 1 and 3.
    const size_t stamp = ++lastStamp_;
    // Replaces the stored copy for this id. Clients that a search hides keep theirs, so they get
    // their old numbers back when the search is cleared.
    stamps_.insert(client.id, {client, stamp});
    return stamp;
}

QWidget* ClientsProPage::buildSkeleton() {
    auto* cards = new QWidget;
    auto* column = new QVBoxLayout(cards);
    // The margins and spacing match those of the real list, so the cards do not shift when the
    // list replaces the skeleton.
    const int side = isMobile(this) ? 16 : 24;
    column->setContentsMargins(side, space::s4, side, 0);
    column->setSpacing(kCardSpacing);
    for (int i = 0; i < 6; ++i) {
        // The placeholder cards do nothing when tapped.
        column->addWidget(new ClientProCard(placeholderClientPro(i), {}, cards));
    }
    column->addStretch(1);
    auto* skeleton = new SkeletonView(cards);
    skeleton->setObjectName(u"clientsProSkeleton"_s);
    return skeleton;
}

void ClientsProPage::openCreation() {
    launch(this, [this]() -> QCoro::Task<> {
        // The page can be destroyed while the creation route is open; the QPointer then turns
        // null, and scope_ is not touched after the wait.
        QPointer<ClientsProPage> self(this);
        const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
        auto opening = router->router().push(RouteNames::staffClientsProCreate);
        co_await opening;
        if (self) {
            // Runs however the route ended, since its result is not looked at: a cancelled
            // creation reloads too.
            scope_.invalidate(clientsProListProvider);
            scope_.invalidate(clientsProStatsProvider);
        }
    });
}

// Unlike openCreation, nothing happens here after the route ends, so the page does not wait for
// it.
void ClientsProPage::openDetail(const QString& id) {
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    launch(router.get(), router->router().push(RouteNames::staffClientsProDetailFor(id)));
}

}  // namespace tavik::clients_pro
