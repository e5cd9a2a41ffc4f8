/*
 * Builds the avatar disc, the attachment chip and the message bubble from plain records. A bubble
 * takes its texts and colours once, in its constructor, so a changed message needs a new bubble;
 * the avatar keeps only initials and a colour index and looks its colours up at each paint. The
 * constructor stacks the lines in an inner frame, measures that frame's natural width, then places
 * it in the row. From then on each resize turns the row's width and that stored measure into
 * limits on the frame.
 */
#include "features/admin/chat/widgets/chat_views.h"

#include "features/admin/chat/utils/chat_formats.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_badge.h"
#include "shared/components/kit_icon.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/chat/help_chat_pieces.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace tavik::admin {

using namespace Qt::StringLiterals;

namespace {

constexpr int kAttachmentMaxWidth = 160;

// `index` must be 0 to 5, as it picks straight from the six colours; ChatAvatar passes what
// chatAvatarColorIndex gave for its seed.
QColor chatAvatarColor(const AppColors& c, int index) {
    const QColor palette[] = {c.avatar1, c.avatar2, c.avatar3, c.avatar4, c.avatar5, c.avatar6};
    return palette[index];
}

}  // namespace

ChatAvatar::ChatAvatar(const QString& firstName, const QString& lastName, const QString& seed, int size,
                       QWidget* parent)
    : QWidget(parent), initials_(chatInitials(firstName, lastName)), colorIndex_(chatAvatarColorIndex(seed)) {
    setObjectName(u"chatAvatar"_s);
    setFixedSize(size, size);
    // The initials are painted and no child label holds them, so this property exposes them as
    // text.
    setProperty("shownTexts", QStringList{initials_});
}

void ChatAvatar::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(chatAvatarColor(c, colorIndex_));
    painter.drawEllipse(rect());
    QFont font = textStyles(this).labelLarge.font();
    font.setBold(true);
    // Two fifths of the disc's width, cut to a whole pixel and never under 8: a disc of 40 gives
    // 16, a disc of 16 gives 6 and so takes 8.
    font.setPixelSize(qMax(8, int(width() * 0.4)));
    painter.setFont(font);
    // The disc was drawn with no pen to avoid an outline; text is drawn with the pen, so without
    // this line the initials would not show.
    painter.setPen(c.onAvatar);
    painter.drawText(rect(), Qt::AlignCenter, initials_);
}

QWidget* chatAttachmentBadge(const QString& fileName, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* badge = new KitBadgeFrame({.fill = c.surface, .border = c.border, .radius = radius::field}, parent);
    badge->setObjectName(u"chatAttachmentChip"_s);
    badge->setMaximumWidth(kAttachmentMaxWidth);
    auto* row = new QHBoxLayout(badge);
    row->setContentsMargins(space::s8, space::s4, space::s8, space::s4);
    row->setSpacing(space::s4);
    auto* clip = new QLabel(badge);
    clip->setPixmap(kitIconPixmap(KitIcon::link, 13, c.textSecondary));
    row->addWidget(clip);
    auto* name = new ElidedLabel(fileName, 1, badge);
    name->setTextStyle(textStyles(badge).bodySmall.withColor(c.textPrimary));
    // The stretch gives the name all the width the paper-clip leaves, and the name is elided once
    // the chip reaches its maximum.
    row->addWidget(name, 1);
    return badge;
}

ChatMessageBubble::ChatMessageBubble(const ChatMessage& message, std::function<void()> onDelete,
                                     QWidget* parent)
    : QWidget(parent), messageId_(message.id) {
    setObjectName(u"chatMessageBubble-"_s + message.id);
    const AppColors& c = colors(this);
    const bool staff = isStaffMessage(message);
    const Qt::Alignment side = staff ? Qt::AlignRight : Qt::AlignLeft;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(space::s4);
    // The bubble's minimum follows the row's width (resizeEvent): it must not hold the row wide.
    row->setSizeConstraint(QLayout::SetNoConstraint);

    auto* bubble = new HelpBubbleFrame(staff ? c.accentSoft : c.card, c.border, staff, this);
    bubble->setObjectName(u"chatBubble"_s);
    bubble->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(bubble);
    column->setContentsMargins(space::s14, space::s10, space::s14, space::s8);
    column->setSpacing(space::s4);
    // Shared by all text lines, so they align to the same side and stack in call order. It
    // captures by reference and must not outlive the constructor.
    const auto addLine = [&](const QString& text, const AppTextStyle& style, const QString& name) {
        auto* label = new QLabel(text, bubble);
        label->setObjectName(name);
        // QLabel detects rich text by default; plain text makes a body such as "<b>hi</b>" appear
        // exactly as typed.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(side);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        style.applyTo(label);
        column->addWidget(label);
        return label;
    };
    if (const std::optional<QString> sender = chatSenderLine(message)) {
        addLine(*sender, textStyles(this).bodySmall.weight(700).withColor(staff ? c.accent : c.textSecondary),
                u"chatBubbleSender"_s);
    }
    // A deleted message keeps its sender line and hour, but its body and attachments are never put
    // into widgets.
    const bool deleted = message.deletedAt.has_value();
    if (deleted) {
        QLabel* gone = addLine(u"Message supprimé"_s, textStyles(this).bodyMedium.withColor(c.textTertiary),
                               u"chatBubbleDeleted"_s);
        // The italic goes onto the font the label already has after addLine applied the style; set
        // earlier, the style could replace it.
        QFont italic = gone->font();
        italic.setItalic(true);
        gone->setFont(italic);
    } else {
        addLine(message.body, textStyles(this).bodyMedium.withColor(c.textPrimary), u"chatBubbleBody"_s);
        if (message.hasAttachments && !message.attachments.isEmpty()) {
            auto* chips = new QWidget(bubble);
            chips->setObjectName(u"chatBubbleAttachments"_s);
            auto* flow = new FlowLayout(chips, 6, 6);
            for (const ChatAttachment& attachment : message.attachments) {
                flow->addWidget(chatAttachmentBadge(attachment.filename, chips));
            }
            column->addWidget(chips);
        }
    }
    addLine(formatChatHourMinute(message.createdAt), textStyles(this).bodySmall.withColor(c.textTertiary),
            u"chatBubbleTime"_s);

    // An empty `onDelete` counts as false, so passing none gives a bubble without a button and
    // leaves `delete_` null, which the size code below checks.
    if (!deleted && onDelete) {
        delete_ = new RowIconButton(KitIcon::trash, u"Supprimer ce message"_s, this, 32, 18);
        delete_->setObjectName(u"chatBubbleDelete"_s);
        delete_->setAccessibleName(u"Supprimer ce message"_s);
        // The callback moves into the connection, so the parameter must not be used after this. A
        // click only calls it: the bubble neither removes nor changes itself.
        connect(delete_, &QAbstractButton::clicked, this, [onDelete = std::move(onDelete)] { onDelete(); });
    }
    bubble_ = bubble;
    // Measured once, after the last line is added; a line added later would not count in the
    // width.
    naturalWidth_ = helpBubbleNaturalWidth(bubble);
    // The two orders mirror each other: the stretch takes the free width and pushes the bubble to
    // its edge, with the button between them.
    if (staff) {
        row->addStretch(1);
        if (delete_) {
            row->addWidget(delete_, 0, Qt::AlignVCenter);
        }
        row->addWidget(bubble, 0);
    } else {
        row->addWidget(bubble, 0);
        if (delete_) {
            row->addWidget(delete_, 0, Qt::AlignVCenter);
        }
        row->addStretch(1);
    }
}

}  // namespace tavik::admin

namespace tavik::admin {

QSize ChatMessageBubble::minimumSizeHint() const {
    // The layout's own hint would include the minimum resizeEvent gave the bubble, so only its
    // height is kept. With a button 32 wide the width is 80 + 32 + 4 = 116, the 4 being the gap.
    return {kMinBubbleWidth + (delete_ ? delete_->width() + 4 : 0), QWidget::minimumSizeHint().height()};
}

void ChatMessageBubble::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // As wide as its longest line, at most 480 and what the row leaves beside the delete button.
    const int room = event->size().width() - (delete_ ? delete_->width() + 4 : 0);
    // A row of 400 with 36 for button and gap leaves 364, which is kept; a row of 1000 is cut to
    // 480, and a very narrow one still gives 80.
    const int widest = std::clamp(room, kMinBubbleWidth, kMaxBubbleWidth);
    if (bubble_->maximumWidth() != widest) {
        bubble_->setMaximumWidth(widest);
    }
    // Word-wrapped labels ask for less than their full line, so the minimum holds the bubble open.
    // With `widest` 364, a natural width of 200 sets 200, while 600 sets 364: both limits are then
    // equal and the text wraps.
    const int wanted = std::min(widest, naturalWidth_);
    if (bubble_->minimumWidth() != wanted) {
        bubble_->setMinimumWidth(wanted);
    }
}

}  // namespace tavik::admin
