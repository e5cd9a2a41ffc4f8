#include "shared/components/tavik_modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

#include "platform/async/logging.h"
#include "shared/components/kit_accessible.h"
#include "shared/utils/reduce_motion.h"
#include "theme/app_breakpoints.h"
#include "theme/context_extensions.h"
#include "theme/keyboard_focus.h"

namespace tavik {

namespace {

// The content's own way out, shown and enabled: its close button ("Fermer", by its text or its
// name), else its "Annuler".
QAbstractButton* closeButtonOf(QWidget* content) {
    for (const QString& word : {QStringLiteral("Fermer"), QStringLiteral("Annuler")}) {
        for (QAbstractButton* button : content->findChildren<QAbstractButton*>()) {
            const bool named = button->accessibleName() == word || button->text() == word;
            if (named && button->isVisibleTo(content) && button->isEnabled()) {
                return button;
            }
        }
    }
    return nullptr;
}

constexpr int kOpenMs = 250;
constexpr int kCloseMs = 200;
constexpr int kSheetRadius = 28;
constexpr int kSidePanelRadius = 20;
// A side panel leaves at least this much of the window beside it.
constexpr int kSidePanelMargin = 48;
constexpr int kDialogMinWidth = 280;
// The scrim: black at 54 %, the toolkit's standard barrier.
constexpr int kScrimAlpha = 138;

bool isInside(const QWidget* widget, const QWidget* ancestor) {
    return ancestor != nullptr && widget != nullptr && (widget == ancestor || ancestor->isAncestorOf(widget));
}

// The direct child of `window` that holds `widget`, or null.
QWidget* topChildOf(QWidget* widget, const QWidget* window) {
    while (widget != nullptr && widget->parentWidget() != window) {
        widget = widget->parentWidget();
    }
    return widget;
}

// Qt draws a widget with an effect of its own (a dimmed control, a faded row) inside another
// effect with no painter of its own: it goes missing from those frames and Qt warns. Content
// holding one opens and closes without the fade; its movement, where it has one, is kept.
bool holdsItsOwnEffect(const QWidget* content) {
    const QList<QWidget*> inside = content->findChildren<QWidget*>();
    return std::any_of(inside.begin(), inside.end(),
                       [](const QWidget* w) { return w->graphicsEffect() != nullptr; });
}

}  // namespace

QString toString(TavikModalVariant variant) {
    switch (variant) {
        case TavikModalVariant::adaptive:
            return QStringLiteral("TavikModalVariant.adaptive");
        case TavikModalVariant::sidePanel:
            return QStringLiteral("TavikModalVariant.sidePanel");
        case TavikModalVariant::centeredDialog:
            break;
    }
    return QStringLiteral("TavikModalVariant.centeredDialog");
}

TavikModalOverlay::TavikModalOverlay(QWidget* window, std::unique_ptr<QWidget> content,
                                     TavikModalOptions options, ModalPresentation presentation)
    : QWidget(window),
      window_(window),
      content_(content.release()),
      options_(options),
      presentation_(presentation),
      progress_(new QVariantAnimation(this)) {
    setObjectName(presentation_ == ModalPresentation::bottomSheet ? QStringLiteral("tavikModalSheet")
                  : presentation_ == ModalPresentation::sidePanel ? QStringLiteral("tavikModalSidePanel")
                                                                  : QStringLiteral("tavikModalDialog"));
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    content_->setParent(this);
    content_->installEventFilter(this);
    window_->installEventFilter(this);
    setGeometry(window_->rect());

    progress_->setStartValue(0.0);
    progress_->setEndValue(1.0);
    progress_->setDuration(kOpenMs);
    progress_->setEasingCurve(QEasingCurve::OutCubic);
    connect(progress_, &QVariantAnimation::valueChanged, this, [this] {
        layOutContent();
        update();
    });
    if ((presentation_ == ModalPresentation::centeredDialog || reduceMotion()) &&
        !holdsItsOwnEffect(content_)) {
        // A dialog (and a sheet when motion is reduced) fades in at its place.
        auto* fade = new QGraphicsOpacityEffect(content_);
        fade->setOpacity(0.0);
        content_->setGraphicsEffect(fade);
        connect(progress_, &QVariantAnimation::valueChanged, fade,
                [fade](const QVariant& value) { fade->setOpacity(value.toDouble()); });
        connect(progress_, &QVariantAnimation::finished, content_, [this] {
            if (!closing_) {
                content_->setGraphicsEffect(nullptr);
            }
        });
    }
    // The tap that opened the modal is the only one it receives until it has shown: a quick
    // second tap on the opener lands on what is coming up (a button, a list of the content), which
    // the user has not seen yet. The overlay takes such taps and does nothing with them.
    content_->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(progress_, &QVariantAnimation::finished, content_, [this] {
        if (!closing_) {
            content_->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        }
    });
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this,
                          [this](QWidget*, QWidget* now) { keepFocusInside(now); });

    // Where the focus was: it goes back there as the modal closes (see finish).
    opener_ = window_->focusWidget();
    if (lastInputWasKey()) {
        keyboardReturn_ = opener_;
    }
    layOutContent();
    raise();
    show();
    content_->show();
    // A dialog named by its title; the page behind it leaves the window's tree while it is open.
    setAccessibleRole(this, QAccessible::Dialog);
    setAccessibleName(accessibleDialogTitle(content_));
    focusContent();
    progress_->start();
}

TavikModalOverlay::~TavikModalOverlay() {
    // The content goes after this body, and its focus with it: the application then tells of a
    // focus change, which must not reach an overlay that is no longer one.
    QObject::disconnect(focusWatch_);
    // A modal that goes with its window still answers its opener.
    if (!result_.isResolved()) {
        OneShot<std::any> pending = result_;
        QMetaObject::invokeMethod(
            qApp, [pending] { pending.resolve(std::any{}); }, Qt::QueuedConnection);
    }
}

QRect TavikModalOverlay::restingRect() const {
    const QSize area = size();
    if (presentation_ == ModalPresentation::bottomSheet) {
        const int width = std::min(area.width(), content_->maximumWidth());
        // A content taller than its maximum scrolls inside itself: the sheet stops at that height.
        const int cap = std::min(options_.isScrollControlled ? area.height() : area.height() * 9 / 16,
                                 content_->maximumHeight());
        int height = content_->hasHeightForWidth() ? content_->heightForWidth(width) : -1;
        if (height < 0) {
            height = content_->sizeHint().height();
        }
        height = std::clamp(height, std::min(leastContentHeight(), cap), cap);
        return {(area.width() - width) / 2, area.height() - height, width, height};
    }
    if (presentation_ == ModalPresentation::sidePanel) {
        const int width =
            std::max(0, std::min(content_->sizeHint().width(), area.width() - kSidePanelMargin));
        return {area.width() - width, 0, width, area.height()};
    }
    const QSizePolicy policy = content_->sizePolicy();
    int width = (policy.horizontalPolicy() & QSizePolicy::ExpandFlag)
                    ? std::min(content_->maximumWidth(), area.width())
                    : std::min(content_->sizeHint().width(), area.width());
    // As the toolkit's dialogs, at least 280 wide when the window allows.
    width =
        std::max({width, std::min(content_->minimumSizeHint().width(), area.width()),
                  std::min(content_->minimumWidth(), area.width()), std::min(kDialogMinWidth, area.width())});
    // The content is given no more than its maximum (it would take no more), so that it rests where
    // it is centred.
    width = std::min(width, content_->maximumWidth());
    int height = content_->hasHeightForWidth() ? content_->heightForWidth(width) : -1;
    if (height < 0) {
        height = content_->sizeHint().height();
    }
    height = std::min({std::max(height, leastContentHeight()), area.height(), content_->maximumHeight()});
    return {(area.width() - width) / 2, (area.height() - height) / 2, width, height};
}

int TavikModalOverlay::leastContentHeight() const {
    // The height the content's layout needs, or the one it set itself (a panel fitted to a share
    // of the window): Qt would give it that height anyway, and a place reckoned at less would be
    // centred too high and run past the window's foot.
    return std::max(content_->minimumSizeHint().height(), content_->minimumHeight());
}

QRect TavikModalOverlay::contentRect() const {
    return restingRect();
}

void TavikModalOverlay::layOutContent() {
    QRect target = restingRect();
    if (presentation_ == ModalPresentation::bottomSheet) {
        const qreal t = reduceMotion() ? 1.0 : progress_->currentValue().toDouble();
        const int hidden = int(std::lround((1.0 - t) * target.height()));
        target.translate(0, hidden + int(std::lround(dragOffset_)));
    } else if (presentation_ == ModalPresentation::sidePanel && !reduceMotion()) {
        // In from one window width to the end of its place.
        const qreal t = progress_->currentValue().toDouble();
        target.translate(int(std::lround((1.0 - t) * width())), 0);
    }
    if (content_->geometry() != target) {
        content_->setGeometry(target);
    }
}

void TavikModalOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal t = progress_->currentValue().toDouble();
    QColor scrim = colors(this).black;
    scrim.setAlpha(int(kScrimAlpha * t));
    painter.fillRect(rect(), scrim);
    if (presentation_ == ModalPresentation::bottomSheet && !options_.transparentSheet) {
        const QRectF sheet = QRectF(content_->geometry()).adjusted(0, 0, 0, kSheetRadius);
        QPainterPath path;
        path.addRoundedRect(sheet, kSheetRadius, kSheetRadius);
        painter.fillPath(path, colors(this).surface);
    } else if (presentation_ == ModalPresentation::sidePanel) {
        // Rounded on its start side only.
        const QRectF panel = QRectF(content_->geometry()).adjusted(0, 0, kSidePanelRadius, 0);
        QPainterPath path;
        path.addRoundedRect(panel, kSidePanelRadius, kSidePanelRadius);
        painter.fillPath(path, colors(this).surface);
    }
}

void TavikModalOverlay::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (closing_) {
        return;
    }
    if (!content_->geometry().contains(event->position().toPoint())) {
        // The second tap of a quick double tap on the button that opened this modal lands on the
        // scrim that has just come up: while the modal is still appearing, that tap closes nothing.
        if (options_.barrierDismissible && !stillOpening()) {
            dismiss();
        }
        return;
    }
    if (presentation_ == ModalPresentation::bottomSheet && options_.enableDrag && !stillOpening()) {
        dragStart_ = event->globalPosition();
        dragStartedAt_ = event->timestamp();
    }
}

bool TavikModalOverlay::stillOpening() const {
    return progress_->state() == QAbstractAnimation::Running && !closing_;
}

void TavikModalOverlay::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (dragStart_ && !closing_) {
        dragOffset_ = std::max(0.0, event->globalPosition().y() - dragStart_->y());
        layOutContent();
        update();
    }
}

void TavikModalOverlay::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (!dragStart_) {
        return;
    }
    const qreal distance = dragOffset_;
    // By the moments the platform stamped on the press and the lift, not by when they were
    // handled: a flick a busy machine handles late is still a flick, and a slow drag whose events
    // come in a row is still slow.
    const qint64 elapsed = std::max<qint64>(1, qint64(event->timestamp()) - qint64(dragStartedAt_));
    dragStart_.reset();
    // Dragged past half its height, or flung down: the sheet closes; otherwise it settles back.
    const bool flung = distance > 24 && distance * 1000.0 / elapsed > 700.0;
    const bool dismissed = !held_ && (distance > restingRect().height() / 2.0 || flung);
    if (dismissed && !dismissHandler_) {
        finish();
        return;
    }
    // A content that asks first stays in place while it asks.
    settleDrag();
    if (dismissed && options_.barrierDismissible) {
        dismissHandler_();
    }
}

void TavikModalOverlay::dismiss() {
    if (dismissHandler_) {
        dismissHandler_();
    } else {
        finish();
    }
}

void TavikModalOverlay::settleDrag() {
    auto* back = new QVariantAnimation(this);
    back->setStartValue(dragOffset_);
    back->setEndValue(0.0);
    back->setDuration(kCloseMs);
    back->setEasingCurve(QEasingCurve::OutCubic);
    connect(back, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        dragOffset_ = value.toDouble();
        layOutContent();
        update();
    });
    back->start(QAbstractAnimation::DeleteWhenStopped);
}

void TavikModalOverlay::keyPressEvent(QKeyEvent* event) {
    // Escape is the back action: it closes what a click outside would close.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        if (closing_) {
            return;
        }
        if (options_.barrierDismissible) {
            dismiss();
        } else if (!held_) {
            // A sheet that a click outside leaves open still closes from the keyboard, as its
            // close button does (whatever that button keeps or asks first).
            if (QAbstractButton* close = closeButtonOf(content_)) {
                close->click();
            }
        }
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TavikModalOverlay::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) {
        // The content's own least or greatest size changed (it fitted itself to the window as it
        // showed): it is placed again at its new height.
        layOutContent();
    }
    return QWidget::event(event);
}

bool TavikModalOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Resize) {
        setGeometry(window_->rect());
        layOutContent();
    } else if (watched == content_ && event->type() == QEvent::LayoutRequest) {
        // The content grew or shrank (an error line appeared): place it again.
        QMetaObject::invokeMethod(this, &TavikModalOverlay::layOutContent, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void TavikModalOverlay::focusContent() {
    QWidget* target = nullptr;
    if (content_->focusPolicy() != Qt::NoFocus) {
        target = content_;
    } else {
        for (QWidget* child : content_->findChildren<QWidget*>()) {
            if ((child->focusPolicy() & Qt::TabFocus) && child->isEnabled() && child->isVisibleTo(content_)) {
                target = child;
                break;
            }
        }
    }
    // After a tap the overlay holds the focus: a button's focus ring would only say where the
    // keyboard is, and the keyboard is not in use. Tab from there reaches the first control.
    if (qobject_cast<QAbstractButton*>(target) != nullptr && !lastInputWasKey()) {
        target = nullptr;
    }
    (target != nullptr ? target : static_cast<QWidget*>(this))->setFocus(Qt::OtherFocusReason);
    lastFocus_ = target != nullptr ? target : this;
}

bool TavikModalOverlay::focusNextPrevChild(bool next) {
    if (closing_) {
        return QWidget::focusNextPrevChild(next);
    }
    // The Tab stops of the modal and of what lies above it, in the window's Tab order.
    const QObjectList& stack = window_->children();
    const qsizetype own = stack.indexOf(this);
    QList<QWidget*> ring;
    for (QWidget* w = window_->nextInFocusChain(); w != nullptr && w != window_; w = w->nextInFocusChain()) {
        const QWidget* holder = topChildOf(w, window_);
        if (holder != nullptr && stack.indexOf(holder) >= own && (w->focusPolicy() & Qt::TabFocus) &&
            w->isVisible() && w->isEnabled()) {
            ring.append(w);
        }
    }
    if (ring.isEmpty()) {
        return true;
    }
    const qsizetype at = ring.indexOf(window_->focusWidget());
    const qsizetype count = ring.size();
    const qsizetype to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    ring[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void TavikModalOverlay::keepFocusInside(QWidget* now) {
    if (closing_ || now == nullptr || now->window() != window_) {
        return;
    }
    if (isInside(now, this)) {
        lastFocus_ = now;
        return;
    }
    // Focus may go to what lies above this modal (a toast, another modal), never below it.
    const QWidget* holder = topChildOf(now, window_);
    const QObjectList& stack = window_->children();
    if (holder != nullptr && stack.indexOf(holder) > stack.indexOf(this)) {
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!closing_) {
                (lastFocus_ ? lastFocus_.data() : static_cast<QWidget*>(this))
                    ->setFocus(Qt::OtherFocusReason);
            }
        },
        Qt::QueuedConnection);
}

void TavikModalOverlay::finish(std::any result) {
    if (closing_) {
        return;
    }
    closing_ = true;
    // The taps that come while it goes (a quick second tap on the button that closed it) are the
    // overlay's, which takes them and does nothing: neither the content nor the page behind acts
    // on them.
    content_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Nor does the keyboard: its controls leave the Tab ring as it fades (it is not disabled, which
    // would grey it on its way out).
    setFocusPolicy(Qt::NoFocus);
    for (QWidget* child : content_->findChildren<QWidget*>()) {
        child->setFocusPolicy(Qt::NoFocus);
    }
    content_->setFocusPolicy(Qt::NoFocus);
    // The opener hears at once (from the event loop, not from inside the click that closed it); the
    // modal then animates out and goes.
    OneShot<std::any> pending = result_;
    QMetaObject::invokeMethod(
        qApp, [pending, result = std::move(result)]() mutable { pending.resolve(std::move(result)); },
        Qt::QueuedConnection);
    if (window_->focusWidget() != nullptr && isInside(window_->focusWidget(), this)) {
        window_->focusWidget()->clearFocus();
    }
    // A keyboard user goes on from where they opened the modal. Otherwise a modal opened over
    // another (a picker over its sheet) hands the keyboard to the one beneath, without a ring on
    // any of its controls: the next Escape closes that one as a click outside would.
    const auto canTakeFocus = [this](const QPointer<QWidget>& widget) {
        return widget && !isInside(widget, this) && widget->isVisible() && widget->isEnabled();
    };
    if (canTakeFocus(keyboardReturn_)) {
        keyboardReturn_->setFocus(Qt::OtherFocusReason);
    } else if (const QList<TavikModalOverlay*> beneath = openIn(window_); !beneath.isEmpty()) {
        beneath.last()->setFocus(Qt::OtherFocusReason);
    } else if (canTakeFocus(opener_)) {
        // Opened with a tap over the page: the page's control that opened it has the focus again,
        // so that the keyboard is not left nowhere.
        opener_->setFocus(Qt::OtherFocusReason);
    }
    progress_->stop();
    if ((reduceMotion() || presentation_ == ModalPresentation::centeredDialog) &&
        holdsItsOwnEffect(content_)) {
        // Shown faded in, then given a control with an effect of its own: it leaves without the
        // fade.
        content_->setGraphicsEffect(nullptr);
    } else if (reduceMotion() || presentation_ == ModalPresentation::centeredDialog) {
        auto* fade = qobject_cast<QGraphicsOpacityEffect*>(content_->graphicsEffect());
        if (fade == nullptr) {
            fade = new QGraphicsOpacityEffect(content_);
            content_->setGraphicsEffect(fade);
        }
        connect(progress_, &QVariantAnimation::valueChanged, fade,
                [fade](const QVariant& value) { fade->setOpacity(value.toDouble()); });
    }
    progress_->setStartValue(progress_->currentValue());
    progress_->setEndValue(0.0);
    progress_->setDuration(kCloseMs);
    progress_->setEasingCurve(QEasingCurve::InCubic);
    connect(progress_, &QVariantAnimation::finished, this, &QObject::deleteLater);
    progress_->start();
}

TavikModalOverlay* TavikModalOverlay::of(const QWidget* widget) {
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto* overlay = qobject_cast<TavikModalOverlay*>(const_cast<QWidget*>(w))) {
            return overlay;
        }
    }
    return nullptr;
}

QList<TavikModalOverlay*> TavikModalOverlay::openIn(const QWidget* window) {
    QList<TavikModalOverlay*> open;
    if (window == nullptr) {
        return open;
    }
    for (QObject* child : window->children()) {
        auto* overlay = qobject_cast<TavikModalOverlay*>(child);
        if (overlay != nullptr && !overlay->isClosing()) {
            open.append(overlay);
        }
    }
    return open;
}

QCoro::Task<std::any> showTavikModalAny(QWidget* context, std::unique_ptr<QWidget> content,
                                        TavikModalOptions options) {
    if (context == nullptr || content == nullptr) {
        co_return std::any{};
    }
    QWidget* window = context->window();
    ModalPresentation presentation = ModalPresentation::centeredDialog;
    if (options.bottomSheetAtEveryWidth ||
        (options.variant != TavikModalVariant::centeredDialog && isMobile(window))) {
        presentation = ModalPresentation::bottomSheet;
    } else if (options.variant == TavikModalVariant::sidePanel) {
        presentation = ModalPresentation::sidePanel;
    }
    auto* overlay = new TavikModalOverlay(window, std::move(content), options, presentation);
    const OneShot<std::any> result = overlay->result();
    co_return co_await result;
}

int windowHeightShare(const QWidget* context, double share) {
    const QWidget* window = context != nullptr ? context->window() : nullptr;
    if (window == nullptr || window == context) {
        return QWIDGETSIZE_MAX;
    }
    return int(std::lround(window->height() * share));
}

bool closeTavikModal(const QWidget* from, std::any result) {
    TavikModalOverlay* overlay = TavikModalOverlay::of(from);
    if (overlay == nullptr) {
        return false;
    }
    overlay->finish(std::move(result));
    return true;
}

namespace detail {

void warnUnexpectedModalResult(const std::any& result) {
    qCWarning(lcTavik) << "A modal closed with a result of an unexpected type:" << result.type().name();
}

}  // namespace detail

}  // namespace tavik
