/*
 * Shows the balance from balanceAgeeProvider as a hero card with the totals above a table of
 * customers. Changes of the balance, the permissions or the width class all end in show, which
 * picks an error view, a skeleton or the loaded page and has showContent put it in the body. The
 * skeleton takes the same buildLoaded path as real data, with a made-up balance and a flag that
 * leaves out the row actions. rows_ stands for the rows of a real table, so it is null for the
 * skeleton, the error and an empty balance.
 */
#include "features/staff/clients_pro/pages/clients_pro_balance_agee_page.h"

#include "core/api/app_exception.h"
#include "core/permissions/current_permissions.h"
#include "core/utils/date_format.h"
#include "core/utils/money.h"
#include "features/staff/clients_pro/state/balance_agee_providers.h"
#include "features/staff/clients_pro/widgets/balance_agee_ligne_row.h"
#include "features/staff/clients_pro/widgets/clients_pro_list_parts.h"
#include "features/staff/clients_pro/widgets/relance_niveau_sheet.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/glass/glass_card.h"
#include "shared/components/gradients/feature_hero_background.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/lazy_column.h"
#include "shared/widgets/page_header_bar.h"
#include "shared/widgets/skeleton_view.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

namespace {

constexpr int kRowHeightEstimate = 64;

// What the skeleton shows while the balance loads for the first time.
BalanceAgee placeholderBalance() {
    BalanceAgee b;
    b.idResto = u"placeholder"_s;
    // calculeeAt is text, so the date is written in ISO form, here 2026-01-01T00:00:00, and the
    // hero formats it like a real one. A fixed date keeps the skeleton the same on each load.
    b.calculeeAt = QDateTime(QDate(2026, 1, 1), QTime(0, 0)).toString(Qt::ISODate);
    b.totalDuGlobal = u"12345.67"_s;
    // The chained assignment gives the five buckets the same text. Nothing on this page adds them
    // up or checks them against totalDuGlobal.
    b.totalNonEchu = b.total030 = b.total3160 = b.total6190 = b.total90Plus = u"2469.13"_s;
    for (int i = 0; i < 4; ++i) {
        BalanceAgeeLigne l;
        l.idClientPro = u"placeholder-%1"_s.arg(i);
        l.raisonSociale = u"Client exemple SARL"_s;
        l.email = u"contact@exemple.fr"_s;
        l.totalDu = u"1234.56"_s;
        l.montantNonEchu = l.montant030 = l.montant3160 = l.montant6190 = l.montant90Plus = u"246.91"_s;
        b.lignes.append(l);
    }
    return b;
}

}  // namespace

ClientsProBalanceAgeePage::ClientsProBalanceAgeePage(Scope scope, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(u"clientsProBalanceAgeePage"_s);
    // A tap outside a control takes the focus away.
    setFocusPolicy(Qt::ClickFocus);
    setStyleSheet(balanceAgeeTableStyleSheet(this));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new PageHeaderBar(u"Suivi clients pro"_s, this);
    header->setMinimumHeight(60);
    column->addWidget(header);
    auto* bodyHost = new QWidget(this);
    body_ = new QVBoxLayout(bodyHost);
    body_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(bodyHost, 1);

    widthWatcher_ = new WidthClassWatcher(this, [this](WidthClass) { rebuild(); });
    // FireImmediately runs show before the constructor returns, so body_ must already exist here.
    // Setting up the listener earlier would make show work on a null layout.
    scope_.listen(
        balanceAgeeProvider, this, [this](const AsyncValue<BalanceAgee>& value) { show(value); },
        FireImmediately);
    // The right to send reminders is read while the table is built, so a change of permissions
    // needs a rebuild. There is no FireImmediately, as the listener above has already shown the
    // current state.
    scope_.listen(currentPermissionsProvider, this, [this](const auto&) { rebuild(); });
}

// Passes the provider's present value through show again, so that a new width class or permission
// goes through the same choice between error, skeleton and table as new data does.
void ClientsProBalanceAgeePage::rebuild() {
    show(scope_.read(balanceAgeeProvider));
}

void ClientsProBalanceAgeePage::show(const AsyncValue<BalanceAgee>& value) {
    // A refresh keeps the figures on screen; a load for another restaurant shows the placeholders,
    // so that no "Relancer" acts on the previous restaurant's customers.
    if (value.isLoading() && !value.showsLoading()) {
        return;
    }
    // An error is shown once nothing is loading. While a retry runs, showsLoading decides: if
    // false, the return above leaves the error view in place; if true, the skeleton below replaces
    // it.
    if (value.hasError() && !value.isLoading()) {
        // Cleared so that rows() does not hand out a list that is leaving the page.
        rows_ = nullptr;
        // The retry button invalidates the provider, and the listener then brings the outcome back
        // to show. The action holds a copy of the scope, not the page.
        auto* error = new ClientsProErrorView(value.error(),
                                              [scope = scope_] { scope.invalidate(balanceAgeeProvider); });
        error->setObjectName(u"balanceAgeeError"_s);
        showContent(error);
        return;
    }
    // The hasValue test also protects value.value() at the end of the method, which is reached
    // only when there is a value.
    if (value.showsLoading() || !value.hasValue()) {
        QWidget* placeholder = buildLoaded(placeholderBalance(), true);
        // buildTable does not touch rows_ for a placeholder that has rows, so the pointer to the
        // previous table is dropped here.
        rows_ = nullptr;
        auto* skeleton = new SkeletonView(placeholder);
        skeleton->setObjectName(u"balanceAgeeSkeleton"_s);
        showContent(skeleton);
        return;
    }
    // By the time the old content is swapped out, buildLoaded has pointed rows_ at the new rows,
    // or set it to null for an empty balance.
    showContent(buildLoaded(value.value(), false));
}

void ClientsProBalanceAgeePage::showContent(QWidget* content) {
    swapBodyContent(body_, content_, content);
}

QWidget* ClientsProBalanceAgeePage::buildLoaded(const BalanceAgee& balance, bool placeholder) {
    auto* scroll = verticalScrollArea();
    scroll->setObjectName(placeholder ? u"balanceAgeeSkeletonScroll"_s : u"balanceAgeeScroll"_s);
    auto* inner = new QWidget;
    scroll->setWidget(inner);
    auto* column = new QVBoxLayout(inner);
    // buildHero uses the same 16 and 24 to work out the width of its cards, so the two places must
    // change together.
    const int side = isMobile(this) ? 16 : 24;
    column->setContentsMargins(side, space::s24, side, 0);
    column->setSpacing(space::s24);
    column->addWidget(buildHero(balance, inner));
    column->addWidget(buildTable(balance, placeholder, inner));
    column->addSpacing(space::pageEnd);
    column->addStretch(1);
    return scroll;
}

QWidget* ClientsProBalanceAgeePage::buildHero(const BalanceAgee& balance, QWidget* parent) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* inside = new QWidget;
    auto* column = new QVBoxLayout(inside);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s8);
    AppTextStyle caption = t.labelMedium.weight(700);
    caption.letterSpacing = 0.5;
    column->addWidget(
        kitLabel(u"ENCOURS GLOBAL"_s, caption.withColor(c.textSecondary), inside, LabelWrap::oneLine));
    AppTextStyle figure = t.displayLarge.weight(700);
    figure.size = 46;
    // The amount goes from the model to the formatter as text, with no conversion to floating
    // point on this page.
    auto* total = kitLabel(formatPriceStringToFrench(balance.totalDuGlobal), figure.withColor(c.textPrimary),
                           inside, LabelWrap::oneLine);
    total->setObjectName(u"balanceAgeeTotalGlobal"_s);
    column->addWidget(total);
    auto* refreshed = kitLabel(u"Actualisé "_s + formatFRDateHourMin(balance.calculeeAt),
                               t.bodySmall.withColor(c.textSecondary), inside, LabelWrap::oneLine);
    refreshed->setObjectName(u"balanceAgeeCalculeeAt"_s);
    column->addWidget(refreshed);
    column->addSpacing(space::s8);

    auto* cards = new QWidget(inside);
    auto* flow = new FlowLayout(cards, 12, 8);
    const std::pair<QString, QString> buckets[] = {
        {u"NON ÉCHUS"_s, balance.totalNonEchu},         {u"0 à 30 JOURS RETARD"_s, balance.total030},
        {u"31 à 60 JOURS RETARD"_s, balance.total3160}, {u"61 à 90 JOURS RETARD"_s, balance.total6190},
        {u"+91 JOURS RETARD"_s, balance.total90Plus},
    };
    // Each card's width is the page's, less both side margins and 48, which equals the hero's own
    // 24 on the left and right, held between 200 and 300. With the mobile margins, a page 360 wide
    // gives 360 - 32 - 48 = 280, and one 240 wide gives 160, raised to 200. With the wider
    // margins, 1200 - 48 - 48 = 1104 is cut to 300.
    for (const auto& [label, montant] : buckets) {
        // On a phone a card takes the width it has.
        const int width = std::min(300, std::max(200, this->width() - 2 * (isMobile(this) ? 16 : 24) - 48));
        GlassStatCard* card = GlassStatCard::stat({.label = label,
                                                   .value = formatPriceStringToFrench(montant),
                                                   .onRichBackground = true,
                                                   .width = width},
                                                  cards);
        flow->addWidget(card);
    }
    column->addWidget(cards);
    auto* hero = new HeroSummaryContainer(inside, 24, QMargins(24, 24, 24, 24), parent);
    hero->setObjectName(u"balanceAgeeHero"_s);
    hero->setMaximumHeight(750);
    return hero;
}

QWidget* ClientsProBalanceAgeePage::buildTable(const BalanceAgee& balance, bool placeholder,
                                               QWidget* parent) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // Read once, so that the header and the rows, even those built later, are laid out for the
    // same width class. A change of class rebuilds the table through the watcher.
    const bool desktop = isDesktop(this);
    auto* table = new QFrame(parent);
    table->setObjectName(u"balanceAgeeTable"_s);
    table->setMaximumWidth(2500);
    auto* column = new QVBoxLayout(table);
    column->setContentsMargins(space::hairline, space::hairline, space::hairline, space::hairline);
    column->setSpacing(0);
    auto* title = kitLabel(u"Détails par client"_s, t.titleMedium.weight(600).withColor(c.textPrimary), table,
                           LabelWrap::oneLine);
    title->setContentsMargins(space::s16, space::s14, space::s16, space::s14);
    column->addWidget(title);
    auto divider = [&] {
        auto* line = new QFrame(table);
        line->setFixedHeight(1);
        // A plain widget does not paint its own background; with this flag Qt fills it with the
        // Window colour of its palette, which is set just below.
        line->setAutoFillBackground(true);
        QPalette p = line->palette();
        p.setColor(QPalette::Window, c.border);
        line->setPalette(p);
        column->addWidget(line);
    };
    divider();
    column->addWidget(balanceAgeeHeaderRow(desktop, table));
    divider();

    // The title and the column headings are already in place, so an empty balance keeps them above
    // its message.
    if (balance.lignes.isEmpty()) {
        auto* empty = new EmptyStateWidget(KitIcon::receipt, u"Aucune créance client"_s,
                                           u"Aucun client pro n'a de facture impayée."_s, table);
        empty->setObjectName(u"balanceAgeeEmpty"_s);
        column->addSpacing(space::s48);
        column->addWidget(empty);
        column->addSpacing(space::s48);
        rows_ = nullptr;
        return table;
    }
    // Evaluated once for the whole table: shown while the permissions load.
    const bool canSend = readPermissionOptimistic(scope_, PermissionCode::relancesSendManual);
    auto* rows = new LazyColumn(table);
    rows->setObjectName(placeholder ? u"balanceAgeeSkeletonRows"_s : u"balanceAgeeRows"_s);
    // Each new table gets a new LazyRowHeights, so no height recorded for an earlier table,
    // perhaps at another width class, is used for this one.
    rows->setRowHeights(std::make_shared<LazyRowHeights>(), kRowHeightEstimate);
    QList<LazyColumn::Entry> entries;
    entries.reserve(balance.lignes.size());
    size_t stamp = 0;
    for (const BalanceAgeeLigne& ligne : balance.lignes) {
        // Initialisers in braces run from left to right, so the key takes stamp before ++ raises
        // it: the first row has a key ending in #0 and stamp 1, the second #1 and stamp 2. The
        // number in the key keeps keys distinct even if two rows have the same customer id.
        entries.append({.key = ligne.idClientPro + u'#' + QString::number(stamp),
                        .stamp = ++stamp,
                        .build = [this, ligne, canSend, desktop, placeholder](QWidget* host) -> QWidget* {
                            // This can run after buildTable has returned, so the row and the flags
                            // are captured by value; a reference to balance could outlive it.
                            BalanceAgeeLigneRow::Config config{
                                .ligne = ligne, .canSendManual = canSend, .desktop = desktop};
                            // A skeleton row gets no onTap and no onRelancer, so the made-up ids
                            // never reach the router or the reminder flow. busy is set just for
                            // the skeleton; a live row keeps the default of its Config.
                            if (placeholder) {
                                config.busy = false;
                            } else {
                                config.onTap = [this, id = ligne.idClientPro] { openClient(id); };
                                config.onRelancer = [this, ligne] { relancer(ligne); };
                            }
                            return new BalanceAgeeLigneRow(scope_, std::move(config), host);
                        }});
    }
    rows->setEntries(std::move(entries));
    column->addWidget(rows);
    if (!placeholder) {
        rows_ = rows;
    }
    return table;
}

// The local shared_ptr keeps the router alive for the whole call, and launch receives the router
// as its context, not this page.
void ClientsProBalanceAgeePage::openClient(const QString& clientProId) {
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    launch(router.get(), router->router().push(RouteNames::staffClientsProDetailFor(clientProId)));
}

// Only the customer's id goes on to the reminder flow, so the amounts shown on the row play no
// part in it.
void ClientsProBalanceAgeePage::relancer(const BalanceAgeeLigne& ligne) {
    launch(this, relancerClientPro(this, scope_, ligne.idClientPro));
}

}  // namespace tavik::clients_pro
