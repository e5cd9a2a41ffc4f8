/*
 * Builds the pieces of a chat view: an empty-conversation hint, a row that sizes its bubble, the
 * painted bubble frame and the time text. The row measures its bubble once when it is built, then
 * turns that width and its own width into limits for the bubble at each resize. The frame paints
 * only its background and border; the content comes from whatever is laid out in it.
 */
#include "shared/widgets/chat/help_chat_pieces.h"

#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <algorithm>
#include <cmath>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QTextDocument>
#include <QVBoxLayout>

namespace tavik {

using namespace Qt::StringLiterals;

QWidget* helpCenteredHint(KitIcon icon, const QString& title, const QString& text, QWidget* parent) {
    auto* hint = new QWidget(parent);
    hint->setObjectName(u"helpCenteredHint"_s);
    const AppColors& c = colors(parent);
    auto* column = new QVBoxLayout(hint);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(space::s10);
    // This stretch and the equal one after the body share the spare height, which keeps the block
    // vertically centred.
    column->addStretch(1);
    auto* disc = new QLabel(hint);
    disc->setFixedSize(64, 64);
    disc->setAlignment(Qt::AlignCenter);
    disc->setPixmap(kitIconPixmap(icon, 32, c.accent));
    disc->setObjectName(u"helpHintDisc"_s);
    column->addWidget(disc, 0, Qt::AlignHCenter);
    auto* heading = new QLabel(title, hint);
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);
    textStyles(parent).titleMedium.weight(600).withColor(c.textPrimary).applyTo(heading);
    column->addWidget(heading);
    auto* body = new QLabel(text, hint);
    body->setAlignment(Qt::AlignCenter);
    body->setWordWrap(true);
    textStyles(parent).bodyMedium.withColor(c.textTertiary).applyTo(body);
    column->addWidget(body);
    column->addStretch(1);
    return hint;
}

int helpBubbleNaturalWidth(QWidget* bubble) {
    int widest = 0;
    // The search goes through nested children too. The widest label decides, as if the labels were
    // stacked: labels placed side by side are not added up.
    for (const QLabel* label : bubble->findChildren<QLabel*>()) {
        QTextDocument document;
        document.setDocumentMargin(0);
        document.setDefaultFont(label->font());
        // The text is measured in the format the label declares, so that markup characters do not
        // count as visible width.
        if (label->textFormat() == Qt::RichText) {
            document.setHtml(label->text());
        } else if (label->textFormat() == Qt::MarkdownText) {
            document.setMarkdown(label->text());
        } else {
            document.setPlainText(label->text());
        }
        // Rounded up, since a width even a fraction too small would wrap the last word: 120.2
        // becomes 121.
        widest = std::max(widest, static_cast<int>(std::ceil(document.idealWidth())));
    }
    const QMargins margins = bubble->layout() ? bubble->layout()->contentsMargins() : QMargins();
    return widest + margins.left() + margins.right() + 2;
}

// The bubble's labels, fonts and margins must be in place before this call, because naturalWidth_
// is not measured again afterwards.
HelpBubbleRow::HelpBubbleRow(QWidget* bubble, bool alignRight, QWidget* parent)
    : QWidget(parent), bubble_(bubble), naturalWidth_(helpBubbleNaturalWidth(bubble)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    bubble->setParent(this);
    if (alignRight) {
        row->addStretch(1);
        row->addWidget(bubble);
    } else {
        row->addWidget(bubble);
        row->addStretch(1);
    }
}

void HelpBubbleRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // In a row 400 wide the limit is 280: a bubble with a natural width of 120 gets a minimum of
    // 120, one of 350 is held at 280 and wraps. Below a row width of about 115 the floor of 80
    // takes over, and the bubble may exceed 70 %.
    const int widest = std::max(80, event->size().width() * 7 / 10);
    if (bubble_->maximumWidth() != widest) {
        bubble_->setMaximumWidth(widest);
    }
    const int wanted = std::min(widest, naturalWidth_);
    if (bubble_->minimumWidth() != wanted) {
        bubble_->setMinimumWidth(wanted);
    }
}

HelpBubbleFrame::HelpBubbleFrame(const QColor& fill, const QColor& border, bool authorOnRight,
                                 QWidget* parent)
    : QWidget(parent), fill_(fill), border_(border), authorOnRight_(authorOnRight) {
    setAttribute(Qt::WA_StyledBackground, false);
}

void HelpBubbleFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1 px border on whole pixels, so it stays sharp and inside
    // the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    constexpr qreal big = 16;
    constexpr qreal small = 4;
    const qreal bottomLeft = authorOnRight_ ? big : small;
    const qreal bottomRight = authorOnRight_ ? small : big;
    QPainterPath path;
    // The outline runs clockwise from the top edge. Each corner is a curve whose control point is
    // the corner of the box itself, so a radius only moves the points where the curve starts and
    // ends.
    path.moveTo(box.left() + big, box.top());
    path.lineTo(box.right() - big, box.top());
    path.quadTo(box.right(), box.top(), box.right(), box.top() + big);
    path.lineTo(box.right(), box.bottom() - bottomRight);
    path.quadTo(box.right(), box.bottom(), box.right() - bottomRight, box.bottom());
    path.lineTo(box.left() + bottomLeft, box.bottom());
    path.quadTo(box.left(), box.bottom(), box.left(), box.bottom() - bottomLeft);
    path.lineTo(box.left(), box.top() + big);
    path.quadTo(box.left(), box.top(), box.left() + big, box.top());
    painter.fillPath(path, fill_);
    // An invalid or fully transparent border colour means a bubble with fill only.
    if (border_.isValid() && border_.alpha() > 0) {
        painter.setPen(QPen(border_, 1));
        painter.drawPath(path);
    }
}

// An invalid moment gives an empty string.
QString helpMessageTime(const QDateTime& moment) {
    return moment.toLocalTime().toString(u"HH:mm"_s);
}

}  // namespace tavik
