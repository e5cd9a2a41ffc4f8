#pragma once

// The states of a page, a panel or a sheet that loads what it shows: one place holds them and
// shows one at a time. Loading, error (with its retry), empty and content are named; a page with a
// state of its own besides them (no establishment, access denied) adds it with `addState` and
// shows it with `showState`. Each state is the page's own widget, so a page keeps its look; the
// scaffold only knows which one is in front, so that a page reads "show the error", not "put
// widget 2 on top".
//
//   states_ = new KitPageStates(this);
//   states_->setLoading(spinnerColumn);
//   states_->setError(new RetryErrorState(message, [this] { reload(); }));
//   states_->setContent(scroll);
//   ...
//   states_->showLoading();

#include <QStackedWidget>

namespace tavik {

class KitPageStates : public QStackedWidget {
    Q_OBJECT
  public:
    enum class State { Loading, Error, Empty, Content, Other };

    explicit KitPageStates(QWidget* parent = nullptr);

    // Each takes `widget` as that state's (adding it when the scaffold does not hold it yet) and
    // returns it. A state set twice keeps the last widget; the first one stays held, hidden.
    QWidget* setLoading(QWidget* widget);
    QWidget* setError(QWidget* widget);
    QWidget* setEmpty(QWidget* widget);
    QWidget* setContent(QWidget* widget);
    // A state of the page's own; shown with showState.
    QWidget* addState(QWidget* widget);

    void showLoading() { bringToFront(loading_); }
    void showError() { bringToFront(error_); }
    void showEmpty() { bringToFront(empty_); }
    void showContent() { bringToFront(content_); }
    void showState(QWidget* widget) { bringToFront(widget); }
    // One of the named states (Other leaves the front as it is).
    void showState(State state);

    QWidget* loading() const { return loading_; }
    QWidget* error() const { return error_; }
    QWidget* empty() const { return empty_; }
    QWidget* content() const { return content_; }
    // The state in front.
    State state() const;

  private:
    QWidget* hold(QWidget* widget);
    void bringToFront(QWidget* widget);

    QWidget* loading_ = nullptr;
    QWidget* error_ = nullptr;
    QWidget* empty_ = nullptr;
    QWidget* content_ = nullptr;
};

}  // namespace tavik
