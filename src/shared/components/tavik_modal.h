#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include "platform/async/one_shot.h"

class QVariantAnimation;

namespace tavik {

// How showTavikModal presents its content: adaptive is a bottom sheet on a phone-width window and a
// centred dialog elsewhere; centeredDialog is a centred dialog on every width; sidePanel is a bottom
// sheet on a phone-width window and elsewhere a panel the window's full height against its end edge
// (as wide as the content asks, at most the window less 48), sliding in from the end.
enum class TavikModalVariant { adaptive, centeredDialog, sidePanel };

// "TavikModalVariant.adaptive" / ".centeredDialog" / ".sidePanel".
QString toString(TavikModalVariant variant);

struct TavikModalOptions {
    bool barrierDismissible = true;   // a click outside the content (or Escape) closes it without a value
    bool enableDrag = true;           // the sheet can be dragged down to close it (sheet only)
    bool isScrollControlled = false;  // the sheet may take the full height (sheet only; else 9/16)
    TavikModalVariant variant = TavikModalVariant::adaptive;
    // A modal bottom sheet on every width, whatever the variant (a screen that asks for a sheet
    // rather than the adaptive form). On a wide window the sheet is as wide as its content allows
    // (its maximum width), centred.
    bool bottomSheetAtEveryWidth = false;
    // The sheet's content draws its own card: no surface is painted behind it (the customer
    // pages' sheets, transparent around their card).
    bool transparentSheet = false;
};

enum class ModalPresentation { bottomSheet, centeredDialog, sidePanel };

// One open modal: a scrim over the whole window that holds the caller's content, centred or as a
// sheet along the bottom edge. It is a child of the window (no nested event loop, no native
// dialog): the page below gets no clicks while it is open and the keyboard focus stays inside it.
// The dialog form adds no card of its own (the content draws it); the sheet form draws the sheet's
// surface behind the content.
class TavikModalOverlay : public QWidget {
    Q_OBJECT
  public:
    TavikModalOverlay(QWidget* window, std::unique_ptr<QWidget> content, TavikModalOptions options,
                      ModalPresentation presentation);
    ~TavikModalOverlay() override;

    ModalPresentation presentation() const { return presentation_; }
    const TavikModalOptions& options() const { return options_; }
    QWidget* content() const { return content_; }
    // The content's rectangle in the overlay, where it rests once opened.
    QRect contentRect() const;
    bool isClosing() const { return closing_; }
    // Whether a click outside and Escape close it; a content turns it off while it must not be
    // left (a request under way), and a drag down then settles back too.
    void setBarrierDismissible(bool dismissible) {
        options_.barrierDismissible = dismissible;
        held_ = !dismissible;
    }
    // A content that must ask before it is left (an entry not saved) takes the user's dismissals
    // (a click outside, Escape, a drag down) while they are allowed: `handler` runs instead of
    // closing, and the content closes itself (closeTavikModal) when it should. Null: they close.
    void setDismissHandler(std::function<void()> handler) { dismissHandler_ = std::move(handler); }

    // Closes the modal; its opener receives `result` (an empty value: closed without one). Only the
    // first call counts.
    void finish(std::any result = {});
    // What the opener awaits.
    OneShot<std::any> result() const { return result_; }

    // The modal that holds `widget`, or null.
    static TavikModalOverlay* of(const QWidget* widget);
    // The modals open in a window, the lowest first (closing ones left out).
    static QList<TavikModalOverlay*> openIn(const QWidget* window);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab from the last control goes round to the first, Shift+Tab from the first to the last:
    // the keyboard turns within the modal (and what lies above it, a toast).
    bool focusNextPrevChild(bool next) override;

  private:
    void layOutContent();
    QRect restingRect() const;
    // The least height the content takes: its layout's, or its own set minimum.
    int leastContentHeight() const;
    void focusContent();
    void keepFocusInside(QWidget* now);
    void settleDrag();
    void dismiss();
    bool stillOpening() const;

    QWidget* window_;
    QWidget* content_;
    TavikModalOptions options_;
    ModalPresentation presentation_;
    OneShot<std::any> result_;
    std::function<void()> dismissHandler_;
    // Turned off by the content at run time: nothing but the content itself closes it.
    bool held_ = false;
    QVariantAnimation* progress_;  // 0 closed ... 1 open
    qreal dragOffset_ = 0;
    std::optional<QPointF> dragStart_;
    quint64 dragStartedAt_ = 0;
    QPointer<QWidget> lastFocus_;
    // Where the keyboard was when a key opened the modal: it goes back there as the modal closes.
    QPointer<QWidget> keyboardReturn_;
    // Where the focus was when the modal opened, whatever opened it.
    QPointer<QWidget> opener_;
    QMetaObject::Connection focusWatch_;  // keeps the focus inside while open
    bool closing_ = false;
};

// Opens `content` over the window of `context` and completes with the value the content closes
// with (closeTavikModal), or an empty value when the modal closes otherwise (a click outside,
// Escape, a drag down, the window going away). The modal takes the content.
QCoro::Task<std::any> showTavikModalAny(QWidget* context, std::unique_ptr<QWidget> content,
                                        TavikModalOptions options = {});

// The same, for a result of type T: nothing when the modal closed without a value, or (with a
// warning) with a value of another type.
template <typename T = std::monostate>
QCoro::Task<std::optional<T>> showTavikModal(QWidget* context, std::unique_ptr<QWidget> content,
                                             TavikModalOptions options = {});

// `share` of the height of the window that holds `context` (a content's cap, such as "at most
// 85 % of the screen's height"), read at each call so that it follows the window; without a
// window, no cap.
int windowHeightShare(const QWidget* context, double share);

// Closes the modal that holds `from` with `result` (as a content closes its own route). False when
// `from` is in no modal.
bool closeTavikModal(const QWidget* from, std::any result = {});

namespace detail {
void warnUnexpectedModalResult(const std::any& result);
}

template <typename T>
QCoro::Task<std::optional<T>> showTavikModal(QWidget* context, std::unique_ptr<QWidget> content,
                                             TavikModalOptions options) {
    const std::any result = co_await showTavikModalAny(context, std::move(content), options);
    if (const T* value = std::any_cast<T>(&result)) {
        co_return *value;
    }
    if (result.has_value()) {
        detail::warnUnexpectedModalResult(result);
    }
    co_return std::nullopt;
}

}  // namespace tavik
