#pragma once

// The key figures, the last movements and the stock flow chart of the stock dashboard.

#include "core/models/inventory_item.h"
#include "features/staff/achats/bc/models/bon_commande.h"
#include "features/staff/achats/factures/models/facture.h"
#include "features/staff/stocks/models/stock_movement.h"
#include "platform/state/scope.h"
#include "shared/components/kit_icon.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

namespace tavik::stocks {

// What a key-figure card shows.
struct KpiCardLayout {
    QString tag;
    QColor tagBackground;
    QColor tagColor;
    std::optional<int> tagMaxLines;
    QString label;
    std::optional<int> labelMaxLines;
    QString value;
    std::optional<QString> subtitle;
    QColor subtitleColor;
    QColor iconBackground;
    KitIcon icon;
    QString actionLabel = QStringLiteral("Détails");
    QColor actionColor;
    std::function<void()> onAction;
};

// A glass card 188 high: the tag, label, value and subtitle on the left; the icon tile and
// "Détails" on the right.
QWidget* buildKpiCard(const KpiCardLayout& layout, QWidget* parent = nullptr);

QWidget* catalogueKpiCard(Scope scope, const QList<InventoryItem>& items);
QWidget* approKpiCard(Scope scope, const QList<achats::BonCommande>& orders);
QWidget* comptaKpiCard(Scope scope, const QList<achats::Facture>& unpaid);

// The whole amounts including tax of the kept invoices; an unreadable amount adds 0.
double totalFacturesTtc(const QList<achats::Facture>& factures);
// "1234,50 € à régler".
QString aReglerText(double total);

// "Derniers mouvements": one tile per movement; from 811 px the tiles show their icon and time.
QWidget* derniersMouvementsSection(Scope scope, const QList<StockMovement>& movements, int windowWidth);
// One movement of that list.
QWidget* movementTile(const StockMovement& movement, int windowWidth, QWidget* parent = nullptr);

// "#RRGGBB" in upper case, the opacity dropped.
QString colorToHex(const QColor& color);

// "Flux stock 7 jours glissants": the entries and exits badges and the grouped bars.
QWidget* fluxChartSection(const StockWeeklyConsumption& chart);

}  // namespace tavik::stocks
