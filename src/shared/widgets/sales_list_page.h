#pragma once

// What the sales list pages share: a column over the page's background, the header bar on top,
// a place that shows one view at a time for the list (loading, error, rows, empty), a tap outside
// the fields that takes the focus away, and a new layout when the window crosses a width class.

#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QPointer>
#include <QWidget>

class QBoxLayout;
class QVBoxLayout;

namespace tavik {

class SalesListPage : public QWidget {
    Q_OBJECT
  public:
    // The view the list shows now.
    QWidget* listView() const { return listView_; }

  protected:
    SalesListPage(Scope scope, QWidget* parent);

    // Lays the list out again from what it holds (rows differ between phone and wider windows).
    virtual void render() = 0;

    // The page's column; the header and fixed parts go on top of the list's place.
    QVBoxLayout* column() const { return column_; }
    // Puts the list's place at the end of the column, stretched, or into the given layout (a page
    // that scrolls as a whole).
    void addListPlace(QBoxLayout* into = nullptr);
    // Replaces the view of the list's place; `isResult` for rows, an empty state or an error.
    void showListView(QWidget* view, bool isResult = true);
    bool hasShownResult() const { return resultShown_; }

    // Which view a list's value calls for. While a refresh of the same list is awaited after a
    // result was shown, the list keeps it (`keep`), unless the layout must change (`relayout`),
    // when the previous value or error is laid out again. While a list for another choice
    // (restaurant, period, filter, page) is awaited, a page either keeps the rows of the previous
    // choice or shows the loading view, as each list's own rule says.
    enum class ListViewKind { keep, loading, error, data };
    enum class OnNewChoice { keepShown, showLoading };
    template <class T>
    ListViewKind listViewKind(const AsyncValue<T>& value, bool relayout, OnNewChoice onNewChoice) const {
        const bool stale = value.isReloading() && onNewChoice == OnNewChoice::showLoading;
        return listViewKind(value.isLoading(), stale, value.hasValue(), value.hasError(), relayout);
    }
    bool mobile() const;

    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    Scope scope_;

  private:
    ListViewKind listViewKind(bool loading, bool stale, bool hasValue, bool hasError, bool relayout) const;

    QVBoxLayout* column_;
    QWidget* listPlace_ = nullptr;
    QPointer<QWidget> listView_;
    bool resultShown_ = false;
};

}  // namespace tavik
