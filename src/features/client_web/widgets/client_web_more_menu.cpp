/*
 * Shows a list of actions either in a modal bottom sheet or on an overlay covering the window, and
 * both forms build the same card of rows. A tapped plain row calls the card's chosen callback,
 * which closes the menu and queues the action on the event loop, while a switch row handles its
 * own position. In the floating form the coroutine waits on a one-shot that the overlay resolves
 * when it closes. The card must be sized and placed before its entrance plays, since the animation
 * ends on the geometry it finds.
 */
#include "features/client_web/widgets/client_web_more_menu.h"

#include "platform/async/one_shot.h"
#include "shared/components/elided_label.h"
#include "shared/components/glass/glass_card.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toggle_switch.h"
#include "shared/utils/reduce_motion.h"
#include "shared/utils/rounded_drawing.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace tavik::client_web {

namespace {

// Shared by the rows and by the height moreMenuCardPosition() works out.
constexpr int kMoreMenuEntryHeight = 52;
constexpr int kMoreMenuMargin = space::s12;
constexpr int kMoreMenuBelowAnchor = 8;
// The card's padding above and below its rows, 8 + 8; it has to match the padding given to
// GlassCard or the expected height is off.
constexpr int kMoreMenuVerticalInset = space::s16;
constexpr int kMoreMenuSheetCardWidth = 460;
constexpr int kMoreMenuEntranceMs = 150;

// One entry: the icon (20, accent) and the label on one line, cut with an ellipsis.
class MoreMenuRow : public QWidget {
  public:
    MoreMenuRow(const ClientWebMenuAction& action, QWidget* parent) : QWidget(parent), icon_(action.icon) {
        setObjectName(QStringLiteral("moreMenuEntry"));
        setFixedHeight(kMoreMenuEntryHeight);
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        // The left margin keeps the label clear of the icon, which paintEvent() draws from x 16 to
        // 36 instead of placing it in the layout.
        row->setContentsMargins(space::s48, 0, space::s14, 0);
        row->setSpacing(space::s10);
        label_ = new ElidedLabel(action.label, 1, this);
        label_->setObjectName(QStringLiteral("moreMenuLabel"));
        styleLabel();
        row->addWidget(label_, 1, Qt::AlignVCenter);
    }
    QHBoxLayout* row() const { return static_cast<QHBoxLayout*>(layout()); }
    std::function<void()> onTap;

  protected:
    // The menu stays open while its dark-mode switch flips the theme: its words take the new one,
    // once the theme has settled (the label holds colours of its own, which no change of the
    // window's reaches).
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
            QTimer::singleShot(0, this, [this] {
                styleLabel();
                update();
            });
        }
        QWidget::changeEvent(event);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (hovered_) {
            painter.fillRect(rect(), withOpacity(colors(this).primary, 0.08));
        }
        paintKitIcon(painter, icon_, QRectF(16, (height() - 20) / 2.0, 20, 20), colors(this).primary);
    }
    void enterEvent(QEnterEvent*) override {
        hovered_ = true;
        update();
    }
    void leaveEvent(QEvent*) override {
        hovered_ = false;
        update();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The release must land inside the row, so pressing and then dragging off cancels the tap.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap) {
            onTap();
        }
    }

  private:
    void styleLabel() {
        label_->setTextStyle(textStyles(this).bodyMedium.withColor(colors(this).textPrimary).weight(600));
    }

    KitIcon icon_;
    ElidedLabel* label_;
    bool hovered_ = false;
};

// The transparent layer over the window and the card on it.
class MoreMenuOverlay : public QWidget {
  public:
    MoreMenuOverlay(QWidget* window, OneShot<bool> closed) : QWidget(window), closed_(std::move(closed)) {
        setObjectName(QStringLiteral("clientWebMoreMenuOverlay"));
        setGeometry(window->rect());
        // A child widget isn't resized with its parent, so the overlay watches the window's resize
        // events to keep covering it.
        window->installEventFilter(this);
    }
    // The card hangs under `anchor`, placed again whenever the window changes size.
    void setCard(QWidget* card, QWidget* anchor, int entries) {
        card_ = card;
        anchor_ = anchor;
        entries_ = entries;
        place();
    }
    void place() {
        if (!card_ || !anchor_) {
            return;
        }
        // The overlay fills the window from its origin, so window coordinates serve as overlay
        // coordinates. mapTo() needs the window to be an ancestor of the anchor.
        const QRect anchorRect(anchor_->mapTo(parentWidget(), QPoint(0, 0)), anchor_->size());
        card_->move(moreMenuCardPosition(anchorRect, size(), entries_));
    }
    // Takes effect once, however many taps or keys ask for it. Deletion is deferred because the
    // call can come from a mouse handler of the overlay or of a row inside it, which must return
    // before its widget goes.
    void close() {
        if (closing_) {
            return;
        }
        closing_ = true;
        hide();
        deleteLater();
        closed_.resolve(true);
    }

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        // Presses that the card's children leave unhandled can travel up to the overlay, so one
        // within the card's bounds must not close the menu.
        if (!card_ || !card_->geometry().contains(event->position().toPoint())) {
            close();
        }
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            close();
            return;
        }
        QWidget::keyPressEvent(event);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parentWidget() && event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
            place();
        }
        return QWidget::eventFilter(watched, event);
    }

  private:
    OneShot<bool> closed_;
    QPointer<QWidget> card_;
    QPointer<QWidget> anchor_;
    int entries_ = 0;
    bool closing_ = false;
};

// The sheet form: a handle above the card, at most 460 wide, 16 from the sides and the bottom.
class MoreMenuSheet : public QWidget {
  public:
    explicit MoreMenuSheet(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("clientWebMoreMenuSheet"));
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(colors(this).textSecondary, 0.4));
        drawRounded(painter, QRectF((width() - 40) / 2.0, 6, 40, 4), radius::mark);
    }
};

// Queues the action for a later turn of the event loop, so the tap handler returns first. The
// timer is tied to the application and not to a row, because the row may be deleted before the
// action runs. An empty action is skipped.
void runLater(std::function<void()> action) {
    if (action) {
        QTimer::singleShot(0, qApp, std::move(action));
    }
}

}  // namespace

QPoint moreMenuCardPosition(const QRect& anchor, const QSize& layer, int entries) {
    // Lines the card's right edge up with the anchor's, then keeps it within the margins. With an
    // anchor at x 900, 40 wide, in a layer 1000 wide, 900 + 40 - 268 gives 672, under the limit of
    // 1000 - 268 - 12 = 720, so it stands. The inner max keeps the upper bound from falling below
    // the lower one in a narrow layer, which std::clamp does not allow.
    const int left =
        std::clamp(anchor.x() + anchor.width() - kMoreMenuCardWidth, kMoreMenuMargin,
                   std::max(kMoreMenuMargin, layer.width() - kMoreMenuCardWidth - kMoreMenuMargin));
    // Worked out from the entry count, not read from the card: five entries give 5 * 52 + 4
    // dividers + 16 = 280. In a layer 700 high the top can then be at most 700 - 280 - 12 = 408. A
    // layer too short for the card pins it to the top margin.
    const int expected = entries * kMoreMenuEntryHeight + (entries - 1) + kMoreMenuVerticalInset;
    const int top = std::clamp(anchor.y() + anchor.height() + kMoreMenuBelowAnchor, kMoreMenuMargin,
                               std::max(kMoreMenuMargin, layer.height() - expected - kMoreMenuMargin));
    return {left, top};
}

MoreMenuCard::MoreMenuCard(const QList<ClientWebMenuAction>& actions,
                           std::function<void(const ClientWebMenuAction&)> onChosen, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("clientWebMoreMenuCard"));
    auto* column = new QWidget;
    auto* card = new GlassCard(
        column, {.radius = 18, .padding = {0, 8, 0, 8}, .showSheen = true, .blurBackdrop = true}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    auto* rows = new QVBoxLayout(column);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (qsizetype i = 0; i < actions.size(); ++i) {
        if (i > 0) {
            auto* divider = new QFrame(column);
            divider->setObjectName(QStringLiteral("moreMenuDivider"));
            divider->setFixedHeight(1);
            divider->setFrameShape(QFrame::HLine);
            rows->addWidget(divider);
        }
        const ClientWebMenuAction action = actions[i];
        auto* row = new MoreMenuRow(action, column);
        if (action.isSwitch()) {
            row->setObjectName(QStringLiteral("moreMenuSwitchEntry"));
            auto* toggle = new ToggleSwitch(row);
            toggle->setObjectName(QStringLiteral("moreMenuSwitch"));
            toggle->setCheckable(true);
            toggle->setChecked(action.toggleValue.value_or(false));
            row->row()->addWidget(toggle, 0, Qt::AlignVCenter);
            // The `value` property holds the last position reported. A click on the switch changes
            // its checked state first and arrives here through toggled(); a tap on the row arrives
            // with the opposite of `value`. Either way the property and the switch end on the same
            // position, with one call to onToggle. Blocking the signals keeps setChecked() from
            // calling back into flip.
            const auto flip = [toggle, onToggle = action.onToggle](bool value) {
                if (value == toggle->property("value").toBool()) {
                    return;
                }
                toggle->setProperty("value", value);
                QSignalBlocker quiet(toggle);
                toggle->setChecked(value);
                if (onToggle) {
                    onToggle(value);
                }
            };
            // Must match the checked state before the first flip, or that flip could be taken for
            // no change. The switch was set before toggled() is connected, so the starting
            // position isn't reported.
            toggle->setProperty("value", toggle->isChecked());
            connect(toggle, &QAbstractButton::toggled, row, [flip](bool on) { flip(on); });
            row->onTap = [toggle, flip] { flip(!toggle->property("value").toBool()); };
        } else {
            row->onTap = [onChosen, action] { onChosen(action); };
        }
        rows->addWidget(row);
    }
}

// Must follow the card's placement, as it takes the current geometry as the one to end on. With
// reduced motion the card simply stays as placed.
void MoreMenuCard::playEntrance() {
    if (reduceMotion()) {
        return;
    }
    auto* fade = new QGraphicsOpacityEffect(this);
    fade->setOpacity(0);
    setGraphicsEffect(fade);
    const QRect full = geometry();
    entrance_ = new QVariantAnimation(this);
    entrance_->setStartValue(0.0);
    entrance_->setEndValue(1.0);
    entrance_->setDuration(kMoreMenuEntranceMs);
    entrance_->setEasingCurve(QEasingCurve::OutCubic);
    // Grows from 96 % towards its top right corner, the one nearest the button.
    connect(entrance_, &QVariantAnimation::valueChanged, this, [this, fade, full](const QVariant& v) {
        const double t = v.toDouble();
        fade->setOpacity(t);
        const double scale = 0.96 + 0.04 * t;
        const int w = qRound(full.width() * scale);
        const int h = qRound(full.height() * scale);
        setGeometry(full.right() + 1 - w, full.top(), w, h);
    });
    connect(entrance_, &QVariantAnimation::finished, this, [this, full] {
        // Removing the effect also deletes `fade`, which the value handler holds; by now the
        // animation has sent its last value.
        setGeometry(full);
        setGraphicsEffect(nullptr);
    });
    entrance_->start();
}

QCoro::Task<> showClientWebMoreMenu(QWidget* context, QList<ClientWebMenuAction> actions, QWidget* anchor) {
    if (actions.isEmpty() || !context) {
        co_return;
    }
    QWidget* window = context->window();
    if (isMobile(window)) {
        auto sheet = std::make_unique<MoreMenuSheet>(window);
        MoreMenuSheet* sheetPtr = sheet.get();
        auto* column = new QVBoxLayout(sheetPtr);
        column->setContentsMargins(kMoreMenuMargin + space::s4, space::s18, kMoreMenuMargin + space::s4,
                                   kMoreMenuMargin + space::s4);
        auto* card = new MoreMenuCard(
            actions,
            [sheetPtr](const ClientWebMenuAction& chosen) {
                closeTavikModal(sheetPtr);
                runLater(chosen.onTap);
            },
            sheetPtr);
        card->setMaximumWidth(kMoreMenuSheetCardWidth);
        // As wide as the sheet allows, up to its maximum, centred.
        auto* across = new QHBoxLayout;
        across->addStretch(0);
        across->addWidget(card, 1);
        across->addStretch(0);
        column->addStretch(1);
        column->addLayout(across);
        TavikModalOptions options;
        options.isScrollControlled = true;
        options.bottomSheetAtEveryWidth = true;
        options.transparentSheet = true;
        co_await showTavikModalAny(context, std::move(sheet), options);
        co_return;
    }
    // The floating form needs a laid-out anchor to hang from; the sheet form above doesn't use it.
    if (!anchor || !anchor->isVisible() || anchor->width() <= 0 || !window) {
        co_return;
    }
    OneShot<bool> closed;
    auto* overlay = new MoreMenuOverlay(window, closed);
    QPointer<MoreMenuOverlay> layer(overlay);
    auto* card = new MoreMenuCard(
        actions,
        [layer](const ClientWebMenuAction& chosen) {
            if (layer) {
                layer->close();
            }
            runLater(chosen.onTap);
        },
        overlay);
    card->setFixedWidth(kMoreMenuCardWidth);
    // The overlay has no layout, so the card takes its height from its own contents here, before
    // it is placed.
    card->adjustSize();
    overlay->setCard(card, anchor, static_cast<int>(actions.size()));
    overlay->show();
    overlay->raise();
    // The overlay takes the focus so that Escape reaches its keyPressEvent().
    overlay->setFocusPolicy(Qt::StrongFocus);
    overlay->setFocus();
    card->playEntrance();
    co_await closed;
}

}  // namespace tavik::client_web
