#pragma once

// The top of the stock dashboard: how many articles are below their reorder threshold, for how
// many suppliers, the first five of them, and the generation of one draft purchase order per
// supplier by the server.

#include "features/staff/stocks/dashboard_stock/models/stock_alert.h"
#include "platform/state/scope.h"

#include <QWidget>

namespace tavik::stocks {

// "1 bon de commande créé.", "3 bons de commande créés.".
QString bonsCommandeCreesText(qint64 count);

// One article below its threshold: label (with its deficit from 811 px), gauge, "2/5kg", and a
// chevron from 479 px; a tap opens the article.
class StockAlertItemRow : public QWidget {
    Q_OBJECT
  public:
    StockAlertItemRow(Scope scope, const StockAlertItem& item, int windowWidth, QWidget* parent = nullptr);

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    // The article's page, as a tap or the keyboard opens it.
    void openArticle();

    Scope scope_;
    QString itemId_;
};

// The banner's width for a row by window width: 500, 600, 650 or 1000.
int alertRowWidth(int windowWidth);

// The loaded banner.
QWidget* alertsBanner(Scope scope, const StockAlertSummary& summary, int windowWidth);

// Opens the confirmation with the summary; on a number, reloads the orders in progress, shows the
// toast and opens the purchase orders list.
void openGenerateBc(QWidget* context, Scope scope, const StockAlertSummary& summary);

}  // namespace tavik::stocks
