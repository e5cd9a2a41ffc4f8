#pragma once

// Asks before the server creates one draft purchase order per supplier for the articles below
// threshold; closes with the number of orders created, or nothing on "Annuler". A dialog closed
// while the request runs drops its answer.

#include "features/staff/stocks/dashboard_stock/models/stock_alert.h"
#include "platform/state/scope.h"
#include "shared/widgets/kit_card.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace tavik {
class TavikSheetFooter;
}  // namespace tavik

namespace tavik::stocks {

// "3 articles en alerte", "1 article en alerte".
QString articlesEnAlerteText(qint64 count);
// "2 fournisseurs concernés", "0 fournisseur concerné".
QString fournisseursConcernesText(qint64 count);

class GenerateBcConfirmSheet : public KitCard {
    Q_OBJECT
  public:
    GenerateBcConfirmSheet(Scope scope, StockAlertSummary summary, QWidget* parent = nullptr);

    TavikSheetFooter* footer() const { return footer_; }
    bool isGenerating() const { return generating_; }

  private:
    void submit();
    void setGenerating(bool generating);

    Scope scope_;
    StockAlertSummary summary_;
    TavikSheetFooter* footer_;
    bool generating_ = false;
};

QCoro::Task<std::optional<qint64>> showGenerateBcConfirmSheet(QWidget* context, Scope scope,
                                                              StockAlertSummary summary);

}  // namespace tavik::stocks
