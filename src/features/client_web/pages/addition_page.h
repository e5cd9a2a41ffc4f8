#pragma once

// The table's shared bill ("/client/addition"): the guest's own lines and every other member's,
// the guest ticks what they pay ("Mes articles", "Tout payer", "Aucun" or line by line), sees the
// table and selection totals, and pays online with a tip, or settles for free lines made free by
// loyalty rewards. On arrival it finishes a payment that came back from the hosted payment page.
// A toggle repaints the line, the chips and the totals; only a new bill builds the list again, and
// then only the lines near the view: the others as they come near it.

#include "core/models/shared_cart.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"
#include "shared/widgets/kit_page_states.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QLabel;
class QPushButton;

namespace tavik {
class KitScrollArea;
class LazyColumn;
struct RouteState;
class TavikPrimaryButton;
class RowIconButton;
}  // namespace tavik

namespace tavik::client_web {

class AdditionFilterChip;
class AdditionLineTile;
class AdditionMemberSection;
class AdditionTotalsCard;
class ConditionsAcceptNotice;
class DepositCreditBanner;

class AdditionPage : public QWidget {
    Q_OBJECT
  public:
    explicit AdditionPage(Scope scope, const RouteState* route = nullptr, QWidget* parent = nullptr);

    const QStringList& selection() const { return selection_; }
    QWidget* shownBody() const;
    QWidget* contentView() const { return content_; }
    QWidget* errorView() const { return error_; }
    QWidget* movedView() const { return moved_; }
    // The guest's lines built so far: a line is built as it comes near the view.
    QList<AdditionLineTile*> myTiles() const;
    const QList<AdditionMemberSection*>& memberSections() const { return memberSections_; }
    AdditionLineTile* tileOf(const QString& ligneId) const;
    AdditionFilterChip* mineChip() const { return mineChip_; }
    AdditionFilterChip* allChip() const { return allChip_; }
    AdditionFilterChip* noneChip() const { return noneChip_; }
    QAbstractButton* ticketsButton() const;
    AdditionTotalsCard* totalsCard() const { return totals_; }
    // Null without an order.
    QWidget* bottomPanel() const;
    TavikPrimaryButton* payButton() const { return pay_; }
    QPushButton* callServerButton() const { return callServer_; }
    DepositCreditBanner* depositBanner() const { return deposit_; }

    void toggleLine(const QString& ligneId);
    void selectMesArticles();
    void selectAll();
    void selectNone();
    QString selectedTotal() const;
    // The pay button: the tip sheet, or the free settlement of a selection that costs nothing.
    QCoro::Task<> openPourboire();
    QCoro::Task<> payOffert();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void showBill(const AsyncValue<SharedCartResp>& value);
    void buildContent(const SharedCartResp& bill);
    void refreshHeader();
    void refreshSelection();
    void placePanel();
    void refresh();
    QCoro::Task<> onPageLoad();
    QCoro::Task<> showResult(QString status, std::optional<QString> commandeId,
                             std::optional<QString> clientId);

    Scope scope_;
    QUrl address_;
    ProviderSubscription billSubscription_;
    std::optional<SharedCartResp> shownBill_;
    QStringList selection_;
    QStringList lastSelectAll_;
    bool payOffertBusy_ = false;
    QString restoId_;

    KitPageStates* body_;
    QWidget* loading_;
    QWidget* error_;
    QWidget* moved_;
    QWidget* content_;
    QLabel* tableLine_;
    AdditionFilterChip* mineChip_;
    AdditionFilterChip* allChip_;
    AdditionFilterChip* noneChip_;
    RowIconButton* tickets_;
    KitScrollArea* list_;
    QWidget* listContent_ = nullptr;
    AdditionTotalsCard* totals_ = nullptr;
    LazyColumn* myLines_ = nullptr;
    QList<AdditionMemberSection*> memberSections_;
    QWidget* panel_;
    DepositCreditBanner* deposit_;
    TavikPrimaryButton* pay_;
    ConditionsAcceptNotice* notice_;
    QPushButton* callServer_;
};

}  // namespace tavik::client_web
