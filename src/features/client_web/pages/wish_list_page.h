#pragma once

// The guest's wish list ("/client/wishlist"): the lines kept for later at the table, each with
// details, remove and move back to the cart, and their subtotal. Its back button goes to the cart
// (replacing the location). Each visit loads the list afresh; a move or removal shows the wait
// until the new list arrives. A line taken down by that reload says nothing more.

#include "core/models/shared_cart.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"
#include "shared/widgets/kit_page_states.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QScrollArea>
#include <QWidget>

#include <optional>

class QLabel;

namespace tavik {
struct RouteState;
}

namespace tavik::client_web {

class WishListLine;

class WishListPage : public QWidget {
    Q_OBJECT
  public:
    explicit WishListPage(Scope scope, const RouteState* route = nullptr, QWidget* parent = nullptr);

    QList<WishListLine*> lines() const { return lines_; }
    WishListLine* lineOf(const QString& ligneId) const;
    QWidget* shownBody() const;
    QWidget* contentView() const;
    QWidget* errorView() const { return error_; }
    QWidget* loadingView() const { return loading_; }

    QCoro::Task<> moveToCart(QString ligneId);
    QCoro::Task<> removeLine(QString ligneId);

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    enum class WishChange { moveToCart, remove };

    void showList(const AsyncValue<SharedCartSection>& value);
    void buildContent(const SharedCartSection& section);
    void refreshHeader();
    QCoro::Task<> changeLine(QString ligneId, WishChange change);

    Scope scope_;
    ProviderSubscription listSubscription_;
    KitPageStates* body_;
    QWidget* loading_;
    QWidget* error_;
    QScrollArea* content_;
    QLabel* tableLine_;
    QList<WishListLine*> lines_;
};

}  // namespace tavik::client_web
