#pragma once

// The goods-receipt check: the lines of a purchase order or of an e-invoice's draft reception,
// checked one by one, then recorded as a stock entry. The page shows the check's state, forwards
// the user's actions to it, asks the confirmations validation needs, and after a recorded entry
// refreshes the lists that depend on stock and leaves. Every way back goes through `quitter`.

#include "features/staff/stocks/entree_stock/state/entree_stock_args.h"
#include "features/staff/stocks/entree_stock/state/entree_stock_state.h"
#include "platform/routing/route_state.h"
#include "platform/state/scope.h"
#include "shared/widgets/kit_page_states.h"

#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavik {
class IconButton;
class Spinner;
}  // namespace tavik

namespace tavik::stocks {

class PointageActionsCard;
class PointageContextCard;
class PointageLigneCard;
class PointageRecapCard;

// Where a check goes when it cannot simply close.
QString routeDeRepliEntreeStock(EntreeStockOrigine origine, const std::optional<QString>& bonCommandeId);

// After a recorded entry: the stock lists, the orders and the e-invoices that show what it changed
// load again when next read. Gives the names of what was invalidated, in order.
QStringList invaliderApresEntree(const Scope& scope, const std::optional<QString>& bonCommandeId);

class EntreeStockPointagePage : public QWidget {
    Q_OBJECT

  public:
    EntreeStockPointagePage(Scope scope, EntreeStockArgs args, EntreeStockOrigine origine,
                            const RouteState& route = {}, QWidget* parent = nullptr);

    const EntreeStockArgs& args() const { return args_; }
    EntreeStockOrigine origine() const { return origine_; }
    bool isEnregistree() const { return enregistree_; }
    QPushButton* validerButton() const { return valider_; }
    QList<PointageLigneCard*> cards() const { return cards_; }

    // The back button and every refused system back.
    void quitter();

  Q_SIGNALS:
    // The page leaves: `fallback` is where it goes when nothing is below it.
    void sortie(const QString& fallback);

  private:
    void render(const EntreeStockState& state);
    void renderLignes(const EntreeStockState& state);
    void confirmerPuisValider();
    void valider(bool confirmSurReception);
    void invaliderProviders();
    void sortir();
    const EntreeStockState& current() const;

    Scope scope_;
    EntreeStockArgs args_;
    EntreeStockOrigine origine_;
    RouteState route_;
    bool enregistree_ = false;
    bool leaving_ = false;

    IconButton* back_;
    QLabel* subtitle_;
    KitPageStates* body_;
    QWidget* loading_;
    QWidget* errorView_;
    QLabel* errorText_;
    QWidget* emptyView_;
    QWidget* listView_;
    PointageContextCard* context_;
    PointageActionsCard* actions_;
    QWidget* cardsHolder_;
    QVBoxLayout* cardsColumn_;
    PointageRecapCard* recap_;
    QWidget* footer_;
    QLabel* footerMessage_;
    QPushButton* valider_;
    Spinner* submitting_;
    QList<PointageLigneCard*> cards_;
};

}  // namespace tavik::stocks
