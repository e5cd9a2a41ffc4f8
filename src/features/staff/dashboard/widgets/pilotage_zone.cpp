/*
 * Shows the period's key figures as cards, each with its change against the previous year. The
 * zone keeps the latest provider value and the comparison mode, and a change in either one
 * triggers a rebuild. build then picks a spinner, an error or the content, and buildContent
 * describes the figures as PilotageCardSpec values that pilotageCard turns into widgets. The
 * selector in the heading writes the mode to its provider, and the change returns through the
 * listener.
 */
#include "features/staff/dashboard/widgets/pilotage_zone.h"

#include "core/state/current_context_providers.h"
#include "core/utils/money.h"
#include "features/staff/dashboard/widgets/dashboard_blocks.h"
#include "router/route_names.h"
#include "shared/components/segmented_control.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/layouts/ends_wrap_layout.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace tavik::dashboard {

namespace {

// The colour depends on the direction alone. Equal and unavailable both fall through to the
// neutral grey, and leaving out a default branch lets the compiler warn when a new direction is
// not handled.
QColor variationColor(SensVariation sens) {
    const AppColors& c = colors();
    switch (sens) {
        case SensVariation::hausse:
            return c.success;
        case SensVariation::baisse:
            return c.danger;
        case SensVariation::egalite:
        case SensVariation::indisponible:
            break;
    }
    return c.textSecondary;
}

// The variation in its colour, then the year it compares with in smaller grey text.
QLabel* variationLabel(const LibelleVariation& variation) {
    // The texts are escaped because the label renders rich text, where a bare < or & would be read
    // as markup. Colour and text go into a single arg call, which replaces both places in one
    // pass, so a percent sign followed by a digit in the text is not taken for a placeholder.
    const AppColors& c = colors();
    QString html = QStringLiteral("<span style=\"font-size:13px; font-weight:600; color:%1;\">%2</span>")
                       .arg(sheetColor(variationColor(variation.sens)), variation.texte.toHtmlEscaped());
    if (variation.reference) {
        html += QStringLiteral(" <span style=\"font-size:12px; font-weight:500; color:%1;\">%2</span>")
                    .arg(sheetColor(c.textSecondary), variation.reference->toHtmlEscaped());
    }
    auto* label = new QLabel(html);
    label->setObjectName(QStringLiteral("dashboardVariation"));
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    return label;
}

// Position 0 stands for percentages and position 1 for amounts, both when choosing the initial
// segment and when reading the choice back; the two mappings must change together.
QWidget* modeComparaisonSelector(const Scope& scope, ModeComparaison mode) {
    auto* selector =
        new SegmentedControl({{QStringLiteral("%"), QStringLiteral("Afficher les écarts en pourcentage")},
                              {QStringLiteral("€"), QStringLiteral("Afficher les écarts en valeur")}},
                             mode == ModeComparaison::pourcentage ? 0 : 1, true);
    selector->setObjectName(QStringLiteral("dashboardModeComparaison"));
    // The scope is captured by value because the callback runs after this function has returned,
    // when the reference parameter may no longer be valid.
    selector->onChosen([scope](int index) {
        scope.update(modeComparaisonProvider,
                     index == 0 ? ModeComparaison::pourcentage : ModeComparaison::valeur);
    });
    return selector;
}

}  // namespace

QWidget* pilotageCard(const PilotageCardSpec& spec) {
    const AppColors& c = colors();
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(dashboardCardLabel(spec.label));
    column->addSpacing(space::s10);
    QLabel* value = dashboardText(spec.value, 30, 600, c.textPrimary);
    value->setObjectName(QStringLiteral("dashboardPilotageValue"));
    column->addWidget(value);
    column->addSpacing(space::s10);
    column->addWidget(variationLabel(spec.variation));
    if (spec.footnote) {
        column->addSpacing(space::s6);
        QLabel* footnote = dashboardText(*spec.footnote, 13, 600, c.textSecondary);
        footnote->setWordWrap(true);
        column->addWidget(footnote);
    }
    // The button needs both its text and its callback: a label alone would give a button that
    // calls an empty function, which throws.
    if (spec.actionLabel && spec.action) {
        column->addSpacing(space::s10);
        auto* action = new QPushButton(*spec.actionLabel);
        action->setObjectName(QStringLiteral("dashboardPilotageAction"));
        TavikButtonStyles::link(content, &AppColors::accent).applyTo(action, ButtonKind::text);
        // The callback is copied into the connection, since spec is a reference that may end
        // before the click. With the button as context, the connection goes away together with it.
        QObject::connect(action, &QPushButton::clicked, action, [run = spec.action] { run(); });
        column->addWidget(action, 0, Qt::AlignLeft);
    }
    QWidget* card = dashboardSurfaceCard(content);
    card->setObjectName(QStringLiteral("dashboardPilotageCard"));
    return card;
}

PilotageZone::PilotageZone(Scope scope, DashboardWidths widths, std::function<void(QString)> navigate,
                           QWidget* parent)
    : DashboardZone(widths, parent), scope_(std::move(scope)), navigate_(std::move(navigate)) {
    setObjectName(QStringLiteral("dashboardPilotageZone"));
    // Read before the first listener, which fires at once and rebuilds: the first content already
    // needs the mode. For the same reason the mode's own listener does not fire immediately.
    mode_ = scope_.read(modeComparaisonProvider);
    scope_.listen(
        dashboardPilotageProvider, this,
        [this](const AsyncValue<DashboardPilotage>& value) {
            value_ = value;
            rebuild();
        },
        FireImmediately);
    // A new mode words the same figures again, without a request.
    scope_.listen(modeComparaisonProvider, this, [this](const ModeComparaison& mode) {
        mode_ = mode;
        rebuild();
    });
}

// The order of the tests matters. Loading wins over a value or an error still held, and a state
// with neither of them also shows the spinner. An error comes before the value, so buildContent
// runs just when there is a value to read.
QWidget* PilotageZone::build() {
    if (value_.isLoading() || (!value_.hasValue() && !value_.error())) {
        return dashboardZoneSpinner();
    }
    if (value_.error()) {
        return dashboardZoneError(value_.error());
    }
    return buildContent(value_.value());
}

QWidget* PilotageZone::buildContent(const DashboardPilotage& pilotage) {
    const DashboardPeriod& now = pilotage.courant;
    const std::optional<DashboardPeriod>& before = pilotage.n1;
    // The comparison year is taken from the local start date. A period starting at 23:00 UTC on 31
    // December 2024 begins on 1 January 2025 in Paris, which gives 2024; without the conversion it
    // would give 2023.
    const int year = now.period.dateFrom.toLocalTime().date().year() - 1;
    // Applies the same accessor to both periods, so the two figures compared cannot come from
    // different fields. With 1200 now and 1000 a year before, libelleVariation receives 1000 as
    // previous and 1200 as current; without an earlier period, previous is empty rather than zero.
    const auto variation = [&](auto figure, UniteIndicateur unite) {
        const std::optional<double> previous = before ? std::optional<double>(figure(*before)) : std::nullopt;
        return libelleVariation(year, mode_, previous, unite, figure(now));
    };
    const auto euros = [](double amount) { return formatPriceDoubleToFrench(amount); };

    // The user is read at build time, not listened to, so the role counts as it stands at each
    // rebuild. With no user, the tips card has no button.
    const std::optional<UserModel> user = scope_.read(currentUserProvider);
    const bool paysTips = user && (user->role == UserRole::patron || user->role == UserRole::admin);

    PilotageCardSpec tips{.label = QStringLiteral("POURBOIRES"),
                          .value = euros(now.pourboires.value),
                          .variation = variation([](const DashboardPeriod& p) { return p.pourboires.value; },
                                                 UniteIndicateur::montant)};
    if (paysTips) {
        tips.actionLabel = QStringLiteral("Reversement au personnel");
        // Captures a copy of the navigation function instead of this, so the button's callback
        // does not depend on the zone.
        tips.action = [navigate = navigate_] { navigate(RouteNames::staffVentesPourboires); };
    }
    // The order is significant, because the grids below pick the cards by index. The ticket count
    // arrives as a double and is cut to a whole number, 12.9 giving 12; the integer conversion
    // also keeps QString::number from writing 1234567 as 1.23457e+06.
    const QList<PilotageCardSpec> specs{
        {.label = QStringLiteral("CHIFFRE D'AFFAIRES TTC"),
         .value = euros(now.caTtc.value),
         .variation =
             variation([](const DashboardPeriod& p) { return p.caTtc.value; }, UniteIndicateur::montant)},
        {.label = QStringLiteral("NOMBRE DE TICKETS"),
         .value = QString::number(qint64(std::trunc(now.nbTickets.value))),
         .variation =
             variation([](const DashboardPeriod& p) { return p.nbTickets.value; }, UniteIndicateur::entier)},
        {.label = QStringLiteral("PANIER MOYEN TTC"),
         .value = euros(now.panierMoyen.value),
         .variation = variation([](const DashboardPeriod& p) { return p.panierMoyen.value; },
                                UniteIndicateur::montant)},
        tips,
        {.label = QStringLiteral("REMISES TTC"),
         .value = euros(now.remises.montant),
         .variation =
             variation([](const DashboardPeriod& p) { return p.remises.montant; }, UniteIndicateur::montant),
         .footnote = QStringLiteral("%1 remise(s) accordée(s)").arg(now.remises.count)},
        {.label = QStringLiteral("REMBOURSEMENTS TTC"),
         .value = euros(now.remboursements.montant),
         .variation = variation([](const DashboardPeriod& p) { return p.remboursements.montant; },
                                UniteIndicateur::montant),
         .footnote = QStringLiteral("%1 remboursement(s) accordé(s)").arg(now.remboursements.count)},
    };

    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(widths().gap);
    auto* heading = new QWidget(box);
    auto* headingRow = new EndsWrapLayout(heading, 12, 8);
    headingRow->setContentsMargins(0, 0, 0, 0);
    headingRow->addWidget(
        dashboardSectionHeader(QStringLiteral("PILOTAGE"), QStringLiteral("Les indicateurs clés")));
    headingRow->addWidget(modeComparaisonSelector(scope_, mode_));
    column->addWidget(heading);
    // The first two figures get a grid of their own and the other four share the next one, each
    // grid with its own column count from the widths. A seventh spec would not appear until it is
    // added to one of these lists.
    column->addWidget(
        dashboardGrid(widths().columnsOfTwo, widths().gap, {pilotageCard(specs[0]), pilotageCard(specs[1])}));
    column->addWidget(dashboardGrid(
        widths().columnsOfFour, widths().gap,
        {pilotageCard(specs[2]), pilotageCard(specs[3]), pilotageCard(specs[4]), pilotageCard(specs[5])}));
    return box;
}

}  // namespace tavik::dashboard
