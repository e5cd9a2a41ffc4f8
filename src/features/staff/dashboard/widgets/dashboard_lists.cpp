/*
 * Turns lists of products and staff into ranking cards. Both card functions go over their list
 * twice: the first pass collects the counts that give the bars a common reference, the second
 * builds one row per entry with dashboardTopListRow. topListCard then stacks the title, the rows
 * and optional footer lines on a surface card. Nothing is stored between calls, so new data means
 * building a new card.
 */
#include "features/staff/dashboard/widgets/dashboard_lists.h"

#include "core/utils/money.h"
#include "features/staff/dashboard/utils/dashboard_view_texts.h"
#include "features/staff/dashboard/widgets/dashboard_blocks.h"
#include "shared/components/elided_label.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavik::dashboard {

namespace {

AppTextStyle listTextStyle(double size, int weight, const QColor& color) {
    AppTextStyle style = textStyles().bodyMedium;
    style.size = size;
    style.fontWeight = weight;
    return style.withColor(color);
}

// The rows arrive without a parent; adding them to the column makes them children of the content
// widget, which then owns them. An empty footer adds neither lines nor spacing.
QWidget* topListCard(const QString& title, const QList<QWidget*>& rows, const QStringList& footer) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(dashboardCardLabel(title));
    for (QWidget* row : rows) {
        column->addSpacing(space::s16);
        column->addWidget(row);
    }
    for (int i = 0; i < footer.size(); ++i) {
        // The first footer line is set apart from the rows by the larger gap, and the following
        // ones stay close together as one block. Their object names count from 1, so two lines are
        // dashboardTipsLine1 and dashboardTipsLine2.
        column->addSpacing(i == 0 ? space::s16 : space::s4);
        QLabel* line = dashboardText(footer[i], 12, 500, colors().textSecondary);
        line->setWordWrap(true);
        line->setObjectName(QStringLiteral("dashboardTipsLine%1").arg(i + 1));
        column->addWidget(line);
    }
    return dashboardSurfaceCard(content);
}

}  // namespace

QWidget* dashboardTopListRow(const TopListRowSpec& spec) {
    const AppColors& c = colors();
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("dashboardTopListRow"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* cells = new QHBoxLayout;
    cells->setSpacing(space::s8);
    auto* label = new ElidedLabel(spec.label, 2);
    label->setTextStyle(listTextStyle(14, 600, c.textPrimary));
    // The three cells stretch 3:1:1: with 500 px left after the gaps, the label gets 300 and the
    // two figures 100 each, unless a minimum width forces more. The same shares in all rows keep
    // the columns aligned down the card.
    cells->addWidget(label, 3);
    QLabel* middle = dashboardText(spec.middle, 12, 600, c.accent);
    middle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    middle->setWordWrap(true);
    cells->addWidget(middle, 1);
    QLabel* right = dashboardText(spec.right, 14, 700, c.textPrimary);
    right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    right->setWordWrap(true);
    cells->addWidget(right, 1);
    column->addLayout(cells);
    // Without a sub-line its spacing is left out too, so the row is simply shorter.
    if (spec.subLine) {
        column->addSpacing(space::s2);
        QLabel* sub = dashboardText(*spec.subLine, 12, 600, c.textSecondary);
        sub->setAlignment(Qt::AlignRight);
        sub->setWordWrap(true);
        column->addWidget(sub);
    }
    column->addSpacing(space::s4);
    column->addWidget(new PercentBar(spec.fraction));
    return box;
}

// Shows the products in the order received, neither sorting nor cutting the list, so the ranking
// and the number of rows are the caller's to decide.
QWidget* topProductsCard(const QList<DashboardTopProduct>& products) {
    QList<qint64> quantities;
    for (const DashboardTopProduct& product : products) {
        quantities.append(product.quantiteTotale);
    }
    // Needs the quantities of the whole list, so it has to be known before the first row is built.
    const qint64 reference = referenceCount(quantities);
    QList<QWidget*> rows;
    for (const DashboardTopProduct& product : products) {
        rows.append(dashboardTopListRow(
            {.label = product.libelle,
             .middle = ventesText(product.quantiteTotale),
             .right = formatPriceDoubleToFrench(product.caGenere),
             .fraction = barFraction(double(product.quantiteTotale), double(reference))}));
    }
    QWidget* card = topListCard(QStringLiteral("TOP 10 PRODUITS"), rows, {});
    card->setObjectName(QStringLiteral("dashboardTopProducts"));
    return card;
}

// The bars follow the number of payments, not the takings shown on the right. listedTips adds up
// the tips of the listed staff alone: with 30 and 12.50 it is 42.50, which the footer sets against
// periodTips, the total for the period.
QWidget* topServersCard(const QList<DashboardTopServer>& servers, double periodTips) {
    QList<qint64> payments;
    double listedTips = 0;
    for (const DashboardTopServer& server : servers) {
        payments.append(server.nbPaiements);
        listedTips += server.pourboires;
    }
    const qint64 reference = referenceCount(payments);
    QList<QWidget*> rows;
    for (const DashboardTopServer& server : servers) {
        TopListRowSpec spec{.label = topServerLabel(server),
                            .middle = QStringLiteral("%1 paiements").arg(server.nbPaiements),
                            .right = formatPriceDoubleToFrench(server.caEncaisse),
                            .fraction = barFraction(double(server.nbPaiements), double(reference))};
        // Someone without tips gets no sub-line rather than a line showing zero.
        if (server.pourboires > 0) {
            spec.subLine =
                QStringLiteral("+ %1 de pourboires").arg(formatPriceDoubleToFrench(server.pourboires));
        }
        rows.append(dashboardTopListRow(spec));
    }
    QWidget* card =
        topListCard(QStringLiteral("TOP SERVEURS"), rows, tipsReconciliationLines(listedTips, periodTips));
    card->setObjectName(QStringLiteral("dashboardTopServers"));
    return card;
}

}  // namespace tavik::dashboard
