#include "shared/components/toast/toast_overlay.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QVariantAnimation>

#include <algorithm>
#include <limits>
#include <optional>

#include "core/toast/toast_notifier.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/tavik_toast.h"
#include "shared/utils/box_shadow.h"
#include "shared/utils/reduce_motion.h"
#include "shared/utils/widget_scope.h"
#include "theme/app_breakpoints.h"
#include "theme/context_extensions.h"

namespace tavik {

namespace {

constexpr int kToastMaxWidth = 380;
constexpr int kToastGap = 8;
// The column's distance to the window's top (or bottom) edge.
constexpr int kToastEdge = 24;
constexpr int kToastAnimationMs = 250;
constexpr int kOverlayToastRadius = 14;

QList<QPointer<QWidget>>& keptClearWidgets() {
    static QList<QPointer<QWidget>> widgets;
    return widgets;
}

// What takes the user's input: a toast kept off it never hides what they are about to use. A
// scroll bar is left out (the column may cover the page's own, along the window's edge).
bool isControl(const QWidget* widget) {
    if (!widget->isEnabled()) {
        return false;
    }
    if (qobject_cast<const QAbstractButton*>(widget) != nullptr ||
        qobject_cast<const QLineEdit*>(widget) != nullptr ||
        qobject_cast<const QComboBox*>(widget) != nullptr ||
        qobject_cast<const QAbstractSpinBox*>(widget) != nullptr ||
        qobject_cast<const QTabBar*>(widget) != nullptr ||
        qobject_cast<const QTextEdit*>(widget) != nullptr ||
        qobject_cast<const QPlainTextEdit*>(widget) != nullptr) {
        return true;
    }
    // A control of the page's own (a picker's row, a switch, a tappable card): what takes the
    // focus from a click. A scrolling area takes it too, but it is the page, not a control on it.
    return (widget->focusPolicy() & Qt::ClickFocus) != 0 &&
           qobject_cast<const QAbstractScrollArea*>(widget) == nullptr;
}

bool insideToast(const QWidget* widget) {
    for (const QWidget* up = widget; up != nullptr; up = up->parentWidget()) {
        if (qobject_cast<const TavikToast*>(up) != nullptr) {
            return true;
        }
    }
    return false;
}

QList<QPointer<ToastOverlay>>& liveToastOverlays() {
    static QList<QPointer<ToastOverlay>> overlays;
    return overlays;
}

// Tells the overlays when a widget they keep clear of shows, goes or moves.
class KeptClearWatch final : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::Move:
            case QEvent::Resize:
                for (const QPointer<ToastOverlay>& overlay : std::as_const(liveToastOverlays())) {
                    if (overlay && overlay->isVisible()) {
                        QMetaObject::invokeMethod(overlay, &ToastOverlay::followKeptClear,
                                                  Qt::QueuedConnection);
                    }
                }
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void keepToastsClearOf(QWidget* widget) {
    if (widget == nullptr || widget->property("keepToastsClear").toBool()) {
        return;
    }
    static KeptClearWatch* watch = new KeptClearWatch;
    widget->setProperty("keepToastsClear", true);
    QList<QPointer<QWidget>>& widgets = keptClearWidgets();
    widgets.removeAll(nullptr);
    widgets.append(widget);
    widget->installEventFilter(watch);
}

ToastOverlay::ToastOverlay(QWidget* host, Dismiss dismiss)
    : QWidget(host), host_(host), dismiss_(std::move(dismiss)) {
    setObjectName(QStringLiteral("toastOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(host_->rect());
    host_->installEventFilter(this);
    liveToastOverlays().removeAll(nullptr);
    liveToastOverlays().append(this);
    hide();
}

ToastOverlay::ToastOverlay(const Scope& scope, QWidget* host)
    : ToastOverlay(host, [scope](const QString& id) { scope.notifier(toastNotifierProvider).dismiss(id); }) {
    provideScope(host, scope);
    scope.listen(
        toastNotifierProvider, this, [this](const QList<ToastConfig>& visible) { setToasts(visible); },
        FireImmediately);
}

bool ToastOverlay::mobile() const {
    return isMobile(host_->width());
}

int ToastOverlay::columnWidth() const {
    return mobile() ? std::max(0, host_->width() - 32)
                    : std::min(kToastMaxWidth, std::max(0, host_->width() - 48));
}

int ToastOverlay::columnHeight(int width) const {
    int height = 0;
    for (const ToastConfig& toast : toasts_) {
        if (TavikToast* card = cardFor(toast.id)) {
            height += card->heightForWidth(width) + kToastGap;
        }
    }
    return std::max(0, height - kToastGap);
}

int ToastOverlay::columnTop(int x, int width, int height) const {
    // What the column keeps clear of: the banners named for it, and every control the user may
    // reach for while a toast is up (a header's "+", a period picker), in the front-most modal
    // when one is open (the page behind it takes no clicks then).
    QList<QRect> inTheWay;
    const auto addShown = [&](QWidget* widget) {
        // What shows of it: a banner scrolled out of its page is not in the way.
        const QRect shown = widget->visibleRegion().boundingRect();
        if (!shown.isEmpty()) {
            inTheWay.append(QRect(widget->mapTo(host_, shown.topLeft()), shown.size()));
        }
    };
    for (const QPointer<QWidget>& widget : std::as_const(keptClearWidgets())) {
        if (widget && widget->isVisible() && host_->isAncestorOf(widget)) {
            addShown(widget);
        }
    }
    const QList<TavikModalOverlay*> modals = TavikModalOverlay::openIn(host_);
    QWidget* front = modals.isEmpty() ? host_ : modals.last()->content();
    const QRect band(x, 0, width, host_->height());
    for (QWidget* control : front->findChildren<QWidget*>()) {
        if (!isControl(control) || !control->isVisible() || insideToast(control)) {
            continue;
        }
        // A cheap test first: most controls lie outside the column's band.
        if (!QRect(control->mapTo(host_, QPoint(0, 0)), control->size()).intersects(band)) {
            continue;
        }
        addShown(control);
    }
    const auto settle = [&](int start, bool downwards) {
        int top = start;
        // A column moved past one may meet another: a few passes settle it.
        for (int pass = 0; pass < 8; ++pass) {
            bool moved = false;
            for (const QRect& area : std::as_const(inTheWay)) {
                if (area.intersects(QRect(x, top, width, std::max(1, height)))) {
                    top = downwards ? area.bottom() + 1 + kToastGap : area.top() - kToastGap - height;
                    moved = true;
                }
            }
            if (!moved) {
                return std::optional<int>(top);
            }
        }
        return std::optional<int>();
    };
    const int lowest = host_->height() - kToastEdge - height;
    // From the top down, else from the bottom up.
    if (const std::optional<int> top = settle(kToastEdge, true); top && *top <= lowest) {
        return *top;
    }
    if (const std::optional<int> top = settle(lowest, false); top && *top >= kToastEdge) {
        return *top;
    }
    // The window has no free place (a form of fields down its whole height): where it covers the
    // fewest controls, and never the one the user is typing in or last touched.
    QRect inUse;
    if (QWidget* focus = QApplication::focusWidget();
        focus && host_->isAncestorOf(focus) && focus->isVisible()) {
        inUse = QRect(focus->mapTo(host_, QPoint(0, 0)), focus->size());
    }
    QList<int> candidates{kToastEdge, std::max(kToastEdge, lowest)};
    for (const QRect& area : std::as_const(inTheWay)) {
        candidates << area.bottom() + 1 + kToastGap << area.top() - kToastGap - height;
    }
    int best = kToastEdge;
    qsizetype bestCost = std::numeric_limits<qsizetype>::max();
    for (const int top : std::as_const(candidates)) {
        if (top < kToastEdge || top > std::max(kToastEdge, lowest)) {
            continue;
        }
        const QRect column(x, top, width, std::max(1, height));
        qsizetype cost = inUse.intersects(column) ? 10000 : 0;
        for (const QRect& area : std::as_const(inTheWay)) {
            cost += area.intersects(column) ? 1 : 0;
        }
        if (cost < bestCost || (cost == bestCost && top < best)) {
            best = top;
            bestCost = cost;
        }
    }
    return best;
}

QRect ToastOverlay::columnRect() const {
    const int width = columnWidth();
    const int x = mobile() ? 16 : host_->width() - 24 - width;
    const int height = columnHeight(width);
    return {x, columnTop(x, width, height), width, height};
}

void ToastOverlay::followKeptClear() {
    if (!toasts_.isEmpty()) {
        relayout(true);
    }
}

QList<TavikToast*> ToastOverlay::cards() const {
    QList<TavikToast*> out;
    for (const ToastConfig& toast : toasts_) {
        if (TavikToast* card = cardFor(toast.id)) {
            out.append(card);
        }
    }
    return out;
}

TavikToast* ToastOverlay::cardFor(const QString& id) const {
    const auto it = slots_.constFind(id);
    return it == slots_.cend() ? nullptr : it->card.data();
}

void ToastOverlay::setToasts(const QList<ToastConfig>& visible) {
    // A dismissed toast leaves at once; the column closes the gap with its movement.
    QSet<QString> keep;
    for (const ToastConfig& toast : visible) {
        keep.insert(toast.id);
    }
    for (auto it = slots_.begin(); it != slots_.end();) {
        if (!keep.contains(it.key())) {
            if (it->card) {
                it->card->hide();
                it->card->deleteLater();
            }
            it = slots_.erase(it);
        } else {
            ++it;
        }
    }
    toasts_ = visible;
    for (const ToastConfig& toast : toasts_) {
        if (slots_.contains(toast.id)) {
            continue;
        }
        auto* card = new TavikToast(
            toast,
            [this](const QString& id) {
                if (dismiss_) {
                    dismiss_(id);
                }
            },
            host_);
        card->setSwipeEnabled(mobile());
        connect(card, &TavikToast::swipeMoved, this, &ToastOverlay::place);
        Slot slot;
        slot.card = card;
        slot.y = -1;  // placed directly at its place
        slot.entry = 0;
        slots_.insert(toast.id, slot);
        // The entry: a slide (none when motion is reduced) and a fade over 250 ms.
        auto* fade = new QGraphicsOpacityEffect(card);
        fade->setOpacity(0);
        card->setGraphicsEffect(fade);
        card->setOpacity(0);
        auto* entry = new QVariantAnimation(card);
        entry->setStartValue(0.0);
        entry->setEndValue(1.0);
        entry->setDuration(kToastAnimationMs);
        const QString id = toast.id;
        connect(entry, &QVariantAnimation::valueChanged, this, [this, id, card, fade](const QVariant& value) {
            const qreal t = value.toDouble();
            const qreal opacity = QEasingCurve(QEasingCurve::InQuad).valueForProgress(t);
            fade->setOpacity(opacity);
            card->setOpacity(opacity);
            if (auto it = slots_.find(id); it != slots_.end()) {
                it->entry = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t);
            }
            place();
        });
        connect(entry, &QVariantAnimation::finished, card, [card] {
            card->setGraphicsEffect(nullptr);
            card->setOpacity(1);
        });
        card->show();
        entry->start(QAbstractAnimation::DeleteWhenStopped);
        QAccessibleEvent shown(card, QAccessible::Alert);
        QAccessible::updateAccessibility(&shown);
    }
    setVisible(!toasts_.isEmpty());
    relayout(true);
    raiseAll();
}

void ToastOverlay::relayout(bool animate) {
    const int width = columnWidth();
    for (const ToastConfig& toast : toasts_) {
        if (TavikToast* card = cardFor(toast.id)) {
            card->resize(width, card->heightForWidth(width));
        }
    }
    qreal top = columnTop(mobile() ? 16 : host_->width() - 24 - width, width, columnHeight(width));
    for (const ToastConfig& toast : toasts_) {
        auto it = slots_.find(toast.id);
        if (it == slots_.end() || !it->card) {
            continue;
        }
        TavikToast* card = it->card;
        card->setSwipeEnabled(mobile());
        const int height = card->heightForWidth(width);
        card->resize(width, height);
        const qreal target = top;
        if (it->y < 0 || !animate || reduceMotion()) {
            it->y = target;
        } else if (!qFuzzyCompare(it->y + 1, target + 1)) {
            // The column's height changes move the cards below over 250 ms.
            if (it->move) {
                it->move->stop();
                it->move->deleteLater();
            }
            auto* move = new QVariantAnimation(this);
            move->setStartValue(it->y);
            move->setEndValue(target);
            move->setDuration(kToastAnimationMs);
            move->setEasingCurve(QEasingCurve::OutCubic);
            const QString id = toast.id;
            connect(move, &QVariantAnimation::valueChanged, this, [this, id](const QVariant& value) {
                if (auto slot = slots_.find(id); slot != slots_.end()) {
                    slot->y = value.toDouble();
                    place();
                }
            });
            it->move = move;
            move->start(QAbstractAnimation::DeleteWhenStopped);
        }
        top += height + kToastGap;
    }
    place();
}

void ToastOverlay::place() {
    const int width = columnWidth();
    const int x = mobile() ? 16 : host_->width() - 24 - width;
    for (const Slot& slot : std::as_const(slots_)) {
        if (!slot.card) {
            continue;
        }
        TavikToast* card = slot.card;
        // Coming in: from one card width to the right, or one card height above on a phone.
        const qreal remaining = reduceMotion() ? 0.0 : 1.0 - slot.entry;
        const qreal dx = mobile() ? 0.0 : remaining * card->width();
        const qreal dy = mobile() ? -remaining * (card->height() + 24) : 0.0;
        card->move(int(x + dx + card->swipeOffset()), int(slot.y + dy));
    }
    update();
}

void ToastOverlay::raiseAll() {
    raise();
    for (TavikToast* card : cards()) {
        card->raise();
    }
}

void ToastOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const AppShadow shadow = shadows(this).large;
    for (TavikToast* card : cards()) {
        painter.setOpacity(card->opacity());
        paintBoxShadow(painter, QRectF(card->geometry()), kOverlayToastRadius, shadow);
    }
}

bool ToastOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == host_) {
        if (event->type() == QEvent::Resize) {
            setGeometry(host_->rect());
            relayout(false);
        } else if (event->type() == QEvent::ChildAdded) {
            // A modal or another overlay just came: the toasts stay above it.
            QMetaObject::invokeMethod(this, &ToastOverlay::raiseAll, Qt::QueuedConnection);
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tavik
