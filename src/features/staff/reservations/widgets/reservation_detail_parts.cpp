/*
 * Builds the small widgets and strings that the reservation detail sheet and its sections are put
 * together from. The row and notice builders take a parent and return a child of it, with colours
 * and text styles looked up from the parent in the row's case. The dialog card has no parent and
 * goes to the caller as a unique_ptr. Both text helpers share one date format, so a sentence with
 * an author starts with the same text as a bare date-time.
 */
#include "features/staff/reservations/widgets/reservation_detail_parts.h"

#include "core/utils/date_format.h"
#include "shared/components/confirm_dialog.h"
#include "shared/widgets/fitting_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::reservations {

ReservationDetailSection::ReservationDetailSection(const QString& title, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, space::s12);
    column->setSpacing(space::s8);
    auto* caption = new QLabel(title.toUpper(), this);
    AppTextStyle style = textStyles(this).labelSmall.weight(700).withColor(colors(this).textSecondary);
    style.letterSpacing = 0.5;
    style.applyTo(caption);
    column->addWidget(caption);
    // Has no parent until addLayout hands it to the outer column. Keeping the rows in a layout of
    // their own leaves the caption on top whatever callers do through rows().
    rows_ = new QVBoxLayout();
    rows_->setSpacing(space::s8);
    column->addLayout(rows_);
}

void ReservationDetailSection::add(QWidget* widget) {
    // Takes the widget over from any earlier parent, so it is destroyed with the section even if
    // it was built without one.
    widget->setParent(this);
    rows_->addWidget(widget);
}

QWidget* reservationInfoRow(KitIcon icon, const QString& label, const QString& value,
                            std::optional<QColor> valueColor, QWidget* parent) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(space::s8);
    auto* picture = new QLabel(row);
    picture->setPixmap(kitIconPixmap(icon, 16, c.textSecondary));
    picture->setFixedSize(16, 16);
    // Top alignment keeps the icon and the label beside the first line when a long value wraps.
    layout->addWidget(picture, 0, Qt::AlignTop);
    auto* caption = new QLabel(label, row);
    caption->setFixedWidth(90);
    caption->setWordWrap(true);
    t.labelSmall.withColor(c.textSecondary).applyTo(caption);
    layout->addWidget(caption, 0, Qt::AlignTop);
    auto* shown = new QLabel(value, row);
    shown->setWordWrap(true);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    t.bodyMedium.weight(500).withColor(valueColor.value_or(c.textPrimary)).applyTo(shown);
    layout->addWidget(shown, 1);
    return row;
}

KitNotice* reservationNotice(const QString& text, KitIcon icon, KitNotice::Kind kind, QWidget* parent) {
    auto* notice = new KitNotice({.kind = kind,
                                  .icon = icon,
                                  .text = text,
                                  .signalIcon = true,
                                  .margins = {12, 10, 12, 10},
                                  .objectName = QStringLiteral("reservation-notice")},
                                 parent);
    notice->textLabel()->setObjectName(QStringLiteral("reservation-notice-text"));
    return notice;
}

QScrollArea* reservationSheetScroll(QWidget* body, QWidget* parent) {
    // As tall as its body: a section that grows (a table placed) does not push the history out of
    // sight while the window has room for it.
    auto* scroll = new FittingScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setAutoFillBackground(false);
    // The viewport is a widget of its own with its own background flag, so clearing the flag on
    // the scroll area alone would not be enough.
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(body);
    // Taking the body turns its background filling on: off again, so the card shows behind it.
    body->setAutoFillBackground(false);
    return scroll;
}

std::unique_ptr<ConfirmDialogCard> reservationDialogCard(QWidget* content) {
    constexpr int kDialogWidth = 480;
    // The limit moves from the content to the card. The card's maximum includes its outer spacing
    // on both sides, which leaves 480 for the content.
    content->setMaximumWidth(QWIDGETSIZE_MAX);
    auto card = std::make_unique<ConfirmDialogCard>(content);
    card->setMaximumWidth(kDialogWidth + 2 * ConfirmDialogCard::kOuterSpacing);
    return card;
}

QString reservationDateTimeText(const QDateTime& moment) {
    // Converting to UTC first gives the formatter a text that ends in Z, so the instant is
    // unambiguous whatever time zone the moment was held in.
    return formatFRDateHourMin(moment.toUTC().toString(Qt::ISODateWithMs));
}

QString reservationAuthorSentence(const QDateTime& moment, const std::optional<QString>& userId,
                                  const std::optional<QList<UserModel>>& users) {
    QString sentence = reservationDateTimeText(moment);
    // An unknown id, a missing id or users not loaded yet all leave the date-time alone, with no
    // placeholder for the author.
    if (userId && users) {
        for (const UserModel& user : *users) {
            if (user.id == *userId) {
                sentence += QStringLiteral(" par ") + user.firstName + u' ' + user.lastName;
                break;
            }
        }
    }
    return sentence;
}

}  // namespace tavik::reservations
