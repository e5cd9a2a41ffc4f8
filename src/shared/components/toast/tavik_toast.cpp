/*
 * Draws one toast's card and turns clicks and sideways swipes into a dismissal. The constructor
 * builds the icon, texts and buttons from a copy of the configuration, while paintEvent() draws
 * the background, stripe and border beneath them. The card neither moves nor removes itself: a
 * swipe updates swipeOffset_ and emits swipeMoved() for whoever places the card, and removal is
 * asked for through onDismiss_ with the toast's id. A swipe runs from press through move to
 * release, which either dismisses the card or slides it back.
 */
#include "shared/components/toast/tavik_toast.h"

#include "shared/utils/mnemonic_text.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"

#include <QAccessible>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

#include "shared/components/elided_label.h"
#include "shared/components/kit_accessible.h"
#include "shared/components/kit_icon.h"
#include "theme/context_extensions.h"

namespace tavik {

namespace {

constexpr int kToastCardRadius = 14;
// Serves both as the painted stripe's width and as the row's left margin, so the content starts
// just beside the stripe.
constexpr int kStripe = 3;
// More lines than any message of the application takes at a phone's width.
constexpr int kToastMaxLines = 12;

KitIcon iconOf(ToastVariant variant) {
    switch (variant) {
        case ToastVariant::success:
            return KitIcon::checkCircle;
        case ToastVariant::error:
            return KitIcon::errorCircle;
        case ToastVariant::warning:
            return KitIcon::warningTriangle;
        case ToastVariant::info:
            return KitIcon::infoCircle;
        case ToastVariant::neutral:
            // Neutral leaves the switch for the fallback below. With no default label, compilers
            // can warn when a new variant is not handled here.
            break;
    }
    return KitIcon::notificationBell;
}

}  // namespace

QString TavikToast::kindWord(ToastVariant variant) {
    switch (variant) {
        case ToastVariant::success:
            return QStringLiteral("Succès");
        case ToastVariant::error:
            return QStringLiteral("Erreur");
        case ToastVariant::warning:
            return QStringLiteral("Avertissement");
        case ToastVariant::info:
            return QStringLiteral("Information");
        case ToastVariant::neutral:
            break;
    }
    return QStringLiteral("Notification");
}

QString TavikToast::spokenLabel(const ToastConfig& toast) {
    // A title that is the kind's own word ("Succès") is said once.
    const QString kind = kindWord(toast.variant);
    // A success titled "Fichier enregistré" gives "Succès : Fichier enregistré", and a description
    // is added after ". ". The comparison ignores case, so the title "succès" is spoken alone, as
    // written.
    QString label = toast.title.compare(kind, Qt::CaseInsensitive) == 0
                        ? toast.title
                        : kind + QStringLiteral(" : ") + toast.title;
    if (toast.description && !toast.description->isEmpty()) {
        label += QStringLiteral(". ") + *toast.description;
    }
    return label;
}

QColor TavikToast::accentOf(ToastVariant variant, const QWidget* context) {
    const AppColors& c = colors(context);
    switch (variant) {
        case ToastVariant::success:
            return c.toastSuccess;
        case ToastVariant::error:
            return c.toastError;
        case ToastVariant::warning:
            return c.toastWarning;
        case ToastVariant::info:
            return c.toastInfo;
        case ToastVariant::neutral:
            break;
    }
    return c.toastNeutral;
}

TavikToast::TavikToast(const ToastConfig& toast, Dismiss onDismiss, QWidget* parent)
    : QWidget(parent), toast_(toast), onDismiss_(std::move(onDismiss)) {
    setObjectName(QStringLiteral("tavikToast"));
    setProperty("toastId", toast_.id);
    // One node that a screen reader speaks by itself as it shows: its name says the texts, which
    // are not read again beneath it; its buttons stay to be pressed.
    setAccessibleRole(this, QAccessible::Notification);
    setAccessibleTextsInName(this);
    setAccessibleName(spokenLabel(toast_));
    setAttribute(Qt::WA_Hover);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const QColor accent = accentOf(toast_.variant, this);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kStripe, 0, 0, 0);
    row->setSpacing(0);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(space::s16, space::s8, space::s16, space::s8);
    body->setSpacing(space::s8);
    auto* icon = new QLabel(this);
    icon->setPixmap(kitIconPixmap(iconOf(toast_.variant), 20, accent));
    icon->setFixedSize(20, 20);
    body->addWidget(icon, 0, Qt::AlignVCenter);

    auto* text = new QVBoxLayout;
    text->setContentsMargins(0, 0, 0, 0);
    text->setSpacing(space::s4);
    // The whole message shows, wrapped: a cut one hides what the toast was there to say (where a
    // file went, why a step failed).
    auto* title = new ElidedLabel(toast_.title, kToastMaxLines, this);
    title->setObjectName(QStringLiteral("toastTitle"));
    title->setTextStyle(t.titleSmall.withColor(c.textPrimary));
    text->addWidget(title);
    if (toast_.description && !toast_.description->isEmpty()) {
        auto* description = new ElidedLabel(*toast_.description, kToastMaxLines, this);
        description->setObjectName(QStringLiteral("toastDescription"));
        description->setTextStyle(t.bodySmall.withColor(c.textSecondary));
        text->addWidget(description);
    }
    // action_ stays null when the toast has no action, so callers of actionButton() must check it.
    if (toast_.action) {
        action_ = new QPushButton(escapeMnemonic(toast_.action->label()), this);
        action_->setObjectName(QStringLiteral("toastAction"));
        action_->setCursor(Qt::PointingHandCursor);
        action_->setFont(t.labelMedium.weight(600).font());
        action_->setStyleSheet(
            QStringLiteral("QPushButton { min-height: 0px; padding: 0px 8px; border: none; "
                           "background: transparent; color: %1; font-size: 12px; "
                           "font-weight: 600; }"
                           "QPushButton:hover { text-decoration: underline; }")
                .arg(sheetColor(c.accent)));
        text->addWidget(action_, 0, Qt::AlignRight);
        // The action first, then the toast goes at once (its timer with it).
        connect(action_, &QPushButton::clicked, this, [this] {
            // Everything needed is copied to locals first: the action may cause this toast to be
            // destroyed, and with it toast_ and onDismiss_. After press() only the locals may be
            // used.
            const ToastAction action = *toast_.action;
            const QString id = toast_.id;
            const Dismiss dismiss = onDismiss_;
            action.press();
            if (dismiss) {
                dismiss(id);
            }
        });
    }
    body->addLayout(text, 1);
    row->addLayout(body, 1);

    close_ = new QPushButton(this);
    close_->setObjectName(QStringLiteral("toastClose"));
    close_->setAccessibleName(QStringLiteral("Fermer la notification"));
    close_->setToolTip(QStringLiteral("Fermer la notification"));
    close_->setCursor(Qt::PointingHandCursor);
    close_->setIcon(QIcon(kitIconPixmap(KitIcon::close, 16, c.textSecondary)));
    close_->setIconSize(QSize(16, 16));
    // Expanding vertically lets the close button fill the height of the card, so its hover
    // background and its click area do too.
    close_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    close_->setStyleSheet(QStringLiteral("QPushButton { min-height: 0px; padding: 8px 16px; border: none; "
                                         "background: transparent; border-radius: 0px; }"
                                         "QPushButton:hover { background: %1; }")
                              .arg(sheetColor(withOpacity(c.textPrimary, 0.05))));
    row->addWidget(close_);
    connect(close_, &QPushButton::clicked, this, [this] {
        if (onDismiss_) {
            onDismiss_(toast_.id);
        }
    });
}

// Only stores the value, with no repaint; paintEvent() below does not use it. Whoever runs the
// fade reads it back through opacity().
void TavikToast::setOpacity(qreal opacity) {
    opacity_ = opacity;
}

void TavikToast::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    // The half-pixel inset puts the 1-pixel border on whole pixels: on a card 300 wide the line is
    // centred at 0.5 and 299.5, covering 0 to 1 and 299 to 300. Without it, the outer half would
    // fall outside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, kToastCardRadius, kToastCardRadius);
    painter.fillPath(shape, c.toastBackground);
    painter.save();
    // The clip makes the straight stripe follow the rounded corners. It has to be lifted before
    // the border is drawn, or the outer half of that line would be cut away.
    painter.setClipPath(shape);
    painter.fillRect(QRectF(0, 0, kStripe, height()), accentOf(toast_.variant, this));
    painter.restore();
    painter.setPen(QPen(c.toastBorder, 1));
    painter.drawPath(shape);
}

void TavikToast::mousePressEvent(QMouseEvent* event) {
    if (swipeEnabled_ && event->button() == Qt::LeftButton) {
        // Global coordinates are needed because the card itself moves with the swipe: a position
        // relative to the card would shift under the pointer. A filled pressX_ is what marks a
        // swipe as in progress.
        pressX_ = event->globalPosition().x();
    }
    event->accept();
}

void TavikToast::mouseMoveEvent(QMouseEvent* event) {
    if (pressX_) {
        // Negative when swiped to the left; the offset is always taken from the press point, so
        // steps do not add up errors.
        swipeOffset_ = event->globalPosition().x() - *pressX_;
        Q_EMIT swipeMoved();
    }
    event->accept();
}

void TavikToast::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (!pressX_) {
        return;
    }
    // Ends the swipe before anything else, so later moves no longer change the offset. On a card
    // 360 wide the limit is 144: released at 150 or -150 it is dismissed, at 140 it slides back. A
    // dismissed card keeps its offset and does not jump back first.
    pressX_.reset();
    // Swiped past 40 % of its width: gone; otherwise it slides back.
    if (std::abs(swipeOffset_) > width() * 0.4) {
        if (onDismiss_) {
            onDismiss_(toast_.id);
        }
        return;
    }
    settleSwipe();
}

// Brings the offset back to zero in 200 ms, emitting swipeMoved() at each step just as a drag
// does, so the same listener moves the card. The animation is a child of the toast and cannot
// outlive it; otherwise it deletes itself when it stops.
void TavikToast::settleSwipe() {
    auto* back = new QVariantAnimation(this);
    back->setStartValue(swipeOffset_);
    // Must be a double like the start value: QVariantAnimation interpolates only between two
    // values of the same type.
    back->setEndValue(0.0);
    back->setDuration(200);
    back->setEasingCurve(QEasingCurve::OutCubic);
    connect(back, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        swipeOffset_ = value.toDouble();
        Q_EMIT swipeMoved();
    });
    back->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace tavik
