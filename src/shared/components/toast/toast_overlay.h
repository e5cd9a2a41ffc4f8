#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include "core/toast/toast_config.h"
#include "platform/state/scope.h"

class QVariantAnimation;

namespace tavik {

class TavikToast;

// Shows the visible toasts over a window (or any host widget): a column at the top right, at most
// 380 wide (top centre across the width on a phone-width window), oldest at the top. The cards
// are children of the host stacked above everything else, modals included; elsewhere clicks reach
// the page below. This widget itself only paints the cards' shadows and takes no clicks.
//
// Mount it once on the root window; built with a scope it follows toastNotifierProvider and also
// provides the scope to the widgets of the window (so Toast::success(this, ...) works anywhere).
class ToastOverlay : public QWidget {
    Q_OBJECT
  public:
    using Dismiss = std::function<void(const QString& id)>;

    ToastOverlay(const Scope& scope, QWidget* host);
    // Fed by hand (setToasts) and dismissing through `dismiss`.
    ToastOverlay(QWidget* host, Dismiss dismiss);

    // The visible toasts, oldest first.
    void setToasts(const QList<ToastConfig>& visible);

    QList<TavikToast*> cards() const;
    TavikToast* cardFor(const QString& id) const;
    // Where the column of cards rests, in host coordinates.
    QRect columnRect() const;
    // Places the cards again (a widget the toasts keep clear of moved, showed or went).
    void followKeptClear();

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Slot {
        QPointer<TavikToast> card;
        qreal y = 0;      // current top, animated towards the card's place
        qreal entry = 0;  // 0 ... 1 while it comes in
        QPointer<QVariantAnimation> move;
    };

    void relayout(bool animate);
    void place();
    void raiseAll();
    int columnWidth() const;
    int columnHeight(int width) const;
    // The column's top: 24, or just below what it would cover of the widgets kept clear.
    int columnTop(int x, int width, int height) const;
    bool mobile() const;

    QWidget* host_;
    Dismiss dismiss_;
    QList<ToastConfig> toasts_;
    QHash<QString, Slot> slots_;
};

// The toasts never cover `widget` while it shows (a banner whose action the user may need while a
// toast is up, as a warning's "Voir"): the column moves down below it.
void keepToastsClearOf(QWidget* widget);

}  // namespace tavik
