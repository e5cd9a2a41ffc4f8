/*
 * Builds the paged list of cash sessions and keeps it in step with two providers, the filter and
 * the list. A tap on a status chip writes to the filter notifier, and the filter's change brings
 * the chips up to date. Each list value is stored in value_ and handed to show, which picks one
 * view: placeholder rows, an error with a retry, an empty state or the table. render replays the
 * stored value, so the page can be drawn again without asking the provider. The constructor
 * creates the chip holder and the list place before it listens, because FireImmediately calls back
 * at once.
 */
#include "features/staff/ventes/pages/sessions_caisse_page.h"

#include "features/staff/ventes/sheets/sales_help_sheet.h"
#include "features/staff/ventes/state/sales_filter_notifiers.h"
#include "features/staff/ventes/state/sales_list_providers.h"
#include "features/staff/ventes/widgets/paiements_sans_ticket_z_notice.h"
#include "features/staff/ventes/widgets/sales_page_parts.h"
#include "features/staff/ventes/widgets/sales_period_selector.h"
#include "features/staff/ventes/widgets/sales_rows.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/part_rebuild.h"
#include "shared/widgets/skeleton_view.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::ventes {

namespace {

// Feeds the placeholder rows drawn while the list loads. Both names, the float and a zero
// difference are filled in so that the row has content to outline; its id is never opened, since
// show connects no click on these rows.
SessionCaisse sampleSessionCaisse() {
    SessionCaisse s;
    s.id = QStringLiteral("skeleton-id");
    s.deviceName = QStringLiteral("Caisse principale");
    s.userOuverturePrenom = s.userFermeturePrenom = QStringLiteral("Prénom");
    s.userOuvertureNom = s.userFermetureNom = QStringLiteral("Nom");
    s.statut = QStringLiteral("CLOTUREE");
    s.fondOuverture = 50;
    s.ecartFermeture = 0;
    s.ouverteAt = QDateTime(QDate(2026, 1, 1), QTime(8, 0));
    return s;
}

// An empty statut means that the filter lets sessions of every status through.
struct PastilleStatut {
    const char* label;
    std::optional<QString> statut;
};

// The style rules match the property choisie, not the checked flag. It is set before the chip is
// first styled, so chips are made anew when the choice changes rather than restyled in place.
QPushButton* pastilleFiltre(const QString& label, bool selected, QWidget* parent) {
    auto* chip = new QPushButton(label, parent);
    chip->setCheckable(true);
    chip->setChecked(selected);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setMinimumHeight(pillHeight::control);
    chip->setProperty("choisie", selected);
    return chip;
}

// The status chips' rules, the chosen one filled.
QString pastillesRules(const AppColors& c) {
    QString rules;
    for (const bool selected : {false, true}) {
        // The first arg call fills %1 to %5 together and the second fills the lowest marker left,
        // %6, so their order matters. On the pass where selected is true, the rule matches
        // choisie="true" and has weight 600.
        rules +=
            QStringLiteral(
                "QWidget#filtresStatut QPushButton[choisie=\"%5\"] { background: %1; border: 1px solid %2;"
                " border-radius: %6px; padding: 0 14px; color: %3; font-weight: %4; }\n")
                .arg(sheetColor((selected ? c.accentSoft : c.surfaceRaised)),
                     sheetColor((selected ? c.primaryBorder : c.border)),
                     sheetColor((selected ? c.textPrimary : c.textSecondary)),
                     selected ? QStringLiteral("600") : QStringLiteral("500"),
                     selected ? QStringLiteral("true") : QStringLiteral("false"))
                .arg(pillRadius(pillHeight::control));
    }
    return rules;
}

}  // namespace

SessionsCaissePage::SessionsCaissePage(Scope scope, QWidget* parent) : SalesListPage(scope, parent) {
    setObjectName(QStringLiteral("sessionsCaissePage"));
    // The page's one style sheet.
    setStyleSheet(pastillesRules(colors(this)) + salesPillRules(colors(this)));
    auto* help = new IconButton(KitIcon::helpCircle, QStringLiteral("Comment ça marche ?"), this, 36, 20);
    help->setObjectName(QStringLiteral("sessionsCaisseHelp"));
    connect(help, &QToolButton::clicked, this,
            [this] { launch(this, [this] { return showInfoSessionsCaisseHelp(this); }); });
    column()->addWidget(
        new ListHeaderBar(QStringLiteral("Sessions de caisse"), {help, sessionsCaissePeriodSelector(scope)}));
    // The sales a terminal took while no register was open, which no session's Z holds.
    column()->addWidget(
        new PaiementsSansTicketZNotice(scope, QMargins(space::s24, space::s20, space::s24, 0), this));
    auto* chips = new QWidget(this);
    chipsHolder_ = new QVBoxLayout(chips);
    chipsHolder_->setContentsMargins(space::s24, space::s20, space::s24, 0);
    column()->addWidget(chips);
    addListPlace();

    // The value passed in is ignored, as showStatusChips reads the current filter itself.
    scope.listen(
        sessionsCaisseFilterProvider, this, [this](const auto&) { showStatusChips(); }, FireImmediately);
    scope.listen(
        sessionsCaisseListProvider, this,
        [this](const AsyncValue<SessionCaisseListResponse>& value) {
            // Stored before it is drawn, so that render has the latest value to replay, be it
            // loading, an error or data.
            value_ = value;
            show(value, false);
        },
        FireImmediately);
}

void SessionsCaissePage::showStatusChips() {
    const std::optional<QString> current = scope_.read(sessionsCaisseFilterProvider).statut;
    // Built again when the status chosen changed only (the filter's page moves too), the chip tapped
    // going later (it may be the one that asked for this), and the keyboard kept on the chip chosen.
    PartRebuild::refill(chipsHolder_, {current.value_or(QStringLiteral("TOUTES"))}, [this, &current] {
        auto* strip = new QWidget;
        strip->setObjectName(QStringLiteral("filtresStatut"));
        auto* flow = new FlowLayout(strip, 8, 8);
        flow->setContentsMargins(0, 0, 0, 0);
        // The order here is the order on screen. FERMEE is shown as the sessions without a Z
        // ticket, a status apart from CLOTUREE.
        const PastilleStatut pastilles[] = {{"Toutes", std::nullopt},
                                            {"En cours", QStringLiteral("OUVERTE")},
                                            {"Sans ticket Z", QStringLiteral("FERMEE")},
                                            {"Clôturées", QStringLiteral("CLOTUREE")}};
        for (const PastilleStatut& p : pastilles) {
            // Two empty optionals compare equal, so the first chip is the chosen one when the
            // filter has no status.
            QPushButton* chip = pastilleFiltre(QString::fromUtf8(p.label), current == p.statut, strip);
            chip->setObjectName(QStringLiteral("pastilleFiltre_") +
                                p.statut.value_or(QStringLiteral("TOUTES")));
            // The status is copied because p refers to an array that is gone once the chips are
            // built.
            connect(chip, &QPushButton::clicked, this, [scope = scope_, statut = p.statut] {
                scope.notifier(sessionsCaisseFilterProvider).setStatut(statut);
            });
            flow->addWidget(chip);
        }
        chipsHolder_->addWidget(strip);
    });
}

void SessionsCaissePage::render() {
    // Empty until the list provider has reported once; a render before that draws no list.
    if (value_) {
        show(*value_, true);
    }
}

// relayout is false for a value just sent by the provider and true when the same value is drawn
// again. listViewKind uses it to decide whether the view on screen is kept.
void SessionsCaissePage::show(const AsyncValue<SessionCaisseListResponse>& value, bool relayout) {
    // The paging handlers below hold this reference after show returns, so the notifier has to
    // outlive the view built here.
    auto& filter = scope_.notifier(sessionsCaisseFilterProvider);
    const bool isMobile = mobile();
    const bool desktop = isDesktop(this);
    switch (listViewKind(value, relayout, OnNewChoice::showLoading)) {
        case ListViewKind::keep:
            return;
        case ListViewKind::loading: {
            auto* table = new SalesTable(sessionCaisseColumns(), isMobile);
            for (int i = 0; i < 8; ++i) {
                table->addRow(sessionCaisseRow(sampleSessionCaisse(), isMobile, desktop));
            }
            showListView(scrollingSalesContent({new SkeletonView(table)}), false);
            return;
        }
        case ListViewKind::error:
            showListView(new ListErrorView(listErrorMessage(value.error()), [scope = scope_] {
                scope.invalidate(sessionsCaisseListProvider);
            }));
            return;
        case ListViewKind::data:
            break;
    }
    const SessionCaisseListResponse& page = value.value();
    const auto previous = [&filter] { filter.pagePrecedente(); };
    // The total is copied because page refers into value, which may be gone when the pager calls
    // next.
    const auto next = [&filter, total = page.totalCount] { filter.pageSuivante(total); };
    // No items with a total above zero means that the page asked for lies past the end: with fifty
    // to a page, offset 50 and a total fallen from 51 to 50. This is tested before the plain empty
    // case, which would wrongly say that there is no session.
    if (page.items.isEmpty() && page.totalCount > 0) {
        showListView(buildPageVide(
            page.offset, page.totalCount,
            {QStringLiteral("Les %1 sessions tiennent sur les pages précédentes.").arg(page.totalCount),
             QString()},
            [&filter] { filter.revenirPremierePage(); }, previous, next));
        return;
    }
    if (page.items.isEmpty()) {
        // A chosen status changes the wording, since sessions of another status may exist in the
        // same period.
        const bool filtered = scope_.read(sessionsCaisseFilterProvider).statut.has_value();
        showListView(
            buildListEmptyState(false, KitIcon::till, QStringLiteral("Aucune session de caisse"),
                                filtered ? QStringLiteral("Aucune session de ce type sur cette période.")
                                         : QStringLiteral("Aucune ouverture de caisse sur cette période."),
                                QString()));
        return;
    }
    auto* table = new SalesTable(sessionCaisseColumns(), isMobile);
    for (const SessionCaisse& session : page.items) {
        SalesRow* row = sessionCaisseRow(session, isMobile, desktop);
        // The id is copied, as the list value that holds session may be replaced before the click.
        connect(row, &SalesRow::clicked, this, [this, id = session.id] { openSession(id); });
        table->addRow(row);
    }
    showListView(scrollingSalesContent(
        {table, buildListPaginationBar(page.offset, page.items.size(), page.totalCount, previous, next)}));
}

void SessionsCaissePage::openSession(const QString& id) {
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    launch(router.get(), router->router().push(RouteNames::staffVentesSessionCaisseDetailFor(id)));
}

}  // namespace tavik::ventes
