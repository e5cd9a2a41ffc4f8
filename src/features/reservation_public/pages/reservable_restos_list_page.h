#pragma once

// The public entry of online booking ("/client/reservation"), open without an account: the
// restaurants that take bookings online, searched by name 300 ms after the last keystroke, each
// opening its booking wizard. Loading shows three sample cards under a skeleton; a failure, an
// empty answer and the list each have their view, and pulling the list down asks again.

#include "features/reservation_public/models/reservation_public_records.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QBoxLayout;
class QVBoxLayout;

class QGridLayout;

namespace tavik {
class CenteredScrollColumn;
class IconButton;
class ListSearchField;
class PullToRefresh;
}  // namespace tavik

namespace tavik::reservation_public {

class RestoReservableCard;

class ReservableRestosListPage : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kSearchPauseMs = 300;

    explicit ReservableRestosListPage(Scope scope, QWidget* parent = nullptr);
    ~ReservableRestosListPage() override;

    // The query the list shows (none: every restaurant).
    const std::optional<QString>& query() const { return query_; }
    ListSearchField* searchField() const { return search_; }
    QList<RestoReservableCard*> cards() const;
    void refresh();

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void onSearchChanged(const QString& text);
    void watchQuery();
    void showValue(const AsyncValue<QList<RestoReservable>>& value);
    void clearBody();
    void showLoading();
    void showError();
    void showEmpty();
    void showRestos(const QList<RestoReservable>& restos);
    // Places the cards in as many columns as the width holds, in the server's order, row by row.
    void flowCards();
    void open(const QString& restoId);

    Scope scope_;
    std::optional<QString> query_;
    std::optional<ProviderSubscription> watch_;
    QBoxLayout* headerRow_;
    IconButton* back_;
    ListSearchField* search_;
    CenteredScrollColumn* body_;
    PullToRefresh* pull_;
    QString mediaBase_;
    // The cards shown now (those of an earlier answer wait for their deletion).
    QList<RestoReservableCard*> cards_;
    QGridLayout* cardsGrid_ = nullptr;
    int cardColumns_ = 0;
};

}  // namespace tavik::reservation_public
