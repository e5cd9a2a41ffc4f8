#pragma once

// The table's shared cart ("/client/panier"): the title and table line, the guest's name with its
// edit button, the guest's own lines ("MES ARTICLES") with remove, move to the wish list and
// details, their subtotal, and at a table that pays at the end the other members' cards
// ("ARTICLES DE LA TABLE"). While the session has an order the action bar sits at the foot. Each
// visit loads the cart afresh; a change shows the wait until the new cart arrives.

#include "core/models/shared_cart.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"
#include "shared/widgets/kit_page_states.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QUrl>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace tavik {
class KitScrollArea;
struct RouteState;
}  // namespace tavik

namespace tavik::client_web {

class PanierCtaBar;
class PanierMemberSection;
class PanierMyCartLine;

class PanierPage : public QWidget {
    Q_OBJECT
  public:
    explicit PanierPage(Scope scope, const RouteState* route = nullptr, QWidget* parent = nullptr);

    QList<PanierMyCartLine*> myLines() const { return myLines_; }
    PanierMyCartLine* lineOf(const QString& ligneId) const;
    QList<PanierMemberSection*> memberSections() const { return memberSections_; }
    // Null without an order.
    PanierCtaBar* ctaBar() const;
    QWidget* shownBody() const;
    QWidget* contentView() const { return content_; }
    QWidget* errorView() const { return error_; }
    QWidget* loadingView() const { return loading_; }

    QCoro::Task<> removeLine(QString ligneId);
    QCoro::Task<> moveToWishlist(QString ligneId);
    QCoro::Task<> editName();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    enum class LineChange { remove, move };

    void showCart(const AsyncValue<SharedCartResp>& value);
    void buildContent(const SharedCartResp& cart);
    void refreshHeader();
    void placeBar();
    QCoro::Task<> changeLine(QString ligneId, LineChange change);
    QCoro::Task<> onPageLoad();

    Scope scope_;
    QUrl address_;
    ProviderSubscription cartSubscription_;
    std::optional<SharedCartResp> shownCart_;
    QSet<QString> expandedMembers_;

    KitPageStates* body_;
    QWidget* loading_;
    QWidget* error_;
    QWidget* content_;
    QLabel* tableLine_;
    QWidget* takeawayBanner_;
    QWidget* nameRow_;
    QLabel* nameChip_;
    KitScrollArea* list_;
    QWidget* listContent_ = nullptr;
    QList<PanierMyCartLine*> myLines_;
    QList<PanierMemberSection*> memberSections_;
    PanierCtaBar* bar_;
};

}  // namespace tavik::client_web
