/*
 * Draws the accounting queue: counter tiles, and one card for each queued item. The tile and the
 * cause block paint their own background, from values set in their constructors; only a tile's
 * selection changes later. A card is built once from its entry and nests a cause block when the
 * entry carries an error. Opening and retrying are handed back through the caller's callbacks, and
 * followActions then brings the retry button in line with whatever is running.
 */
#include "features/admin/widgets/admin_outbox_widgets.h"

#include "features/admin/widgets/admin_status_chip.h"
#include "features/admin/widgets/admin_status_displays.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/wrap_label.h"
#include "shared/layouts/flow_layout.h"
#include "shared/utils/rounded_drawing.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tavik::admin {

using namespace Qt::StringLiterals;

namespace {

// Holds both text rows that paintEvent places by hand: the count from 12 to 44 and the label from
// 46 to 70, which leaves 14 px below. Moving either row means checking this height again.
constexpr int kTileHeight = 84;

// Takes the colour by value, so a theme colour passed in keeps its own alpha.
QColor withAlpha(QColor color, double alpha) {
    color.setAlphaF(alpha);
    return color;
}

}  // namespace

// The day follows the machine's time zone as well as the hour: 23:30 UTC reads 00:30 on the next
// day where local time is one hour ahead.
QString outboxLocalDateTime(const QDateTime& instant) {
    const QDateTime local = instant.toLocalTime();
    return local.toString(u"dd/MM/yyyy"_s) + u" à "_s + local.toString(u"HH:mm"_s);
}

AdminOutboxCounterTile::AdminOutboxCounterTile(const QString& label, qint64 count,
                                               std::optional<QColor> color, const QString& statut,
                                               bool selected, std::function<void()> onTap, QWidget* parent)
    : TapArea(std::move(onTap), parent),
      label_(label),
      count_(count),
      color_(color),
      statut_(statut),
      selected_(selected) {
    setObjectName(u"adminOutboxTile"_s);
    setAccessibleName(label + u" : "_s + QString::number(count));
    // The count and label are painted rather than held in child labels, so nothing else exposes
    // them as text. The accessible name above and this property carry them, and both are filled
    // once, like the count itself.
    setProperty("shownTexts", QStringList{QString::number(count), label});
}

void AdminOutboxCounterTile::setSelected(bool selected) {
    if (selected != selected_) {
        selected_ = selected;
        update();
    }
}

QSize AdminOutboxCounterTile::sizeHint() const {
    return {160, kTileHeight};
}

// The label's width in the font paintEvent uses, plus the 16 px left free on each side: a 100 px
// label asks for 132 px. Keep the 32 here equal to the one in paintEvent, or labels get cut at the
// minimum width.
QSize AdminOutboxCounterTile::minimumSizeHint() const {
    const QFontMetrics fm(textStyles(this).bodyMedium.font());
    return {fm.horizontalAdvance(label_) + 32, kTileHeight};
}

void AdminOutboxCounterTile::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Half the pen's width keeps the stroke inside the widget: 0.75 for the tinted 1.5 px border,
    // 0.5 for the plain 1 px one.
    const qreal inset = selected_ && color_ ? 0.75 : 0.5;
    addRounded(path, QRectF(rect()).adjusted(inset, inset, -inset, -inset), radius::control);
    // A tile without a colour can be selected too; it then shows by a darker neutral surface and
    // border instead of a tint.
    if (selected_ && color_) {
        painter.fillPath(path, withAlpha(*color_, 0.10));
        painter.setPen(QPen(withAlpha(*color_, 0.45), 1.5));
    } else {
        painter.fillPath(path, selected_ ? c.surfaceSunken : c.surfaceMuted);
        painter.setPen(QPen(selected_ ? c.borderStrong : c.border, selected_ ? 1.5 : 1));
    }
    painter.drawPath(path);
    // A count of 0 stays grey even on a coloured tile, so the colour only shows up from the first
    // item on.
    const QColor countColor = color_ && count_ >= 1 ? *color_ : c.textTertiary;
    AppTextStyle countStyle = textStyles(this).headlineSmall.weight(800).withColor(countColor);
    countStyle.size = 24;
    painter.setFont(countStyle.font());
    painter.setPen(countColor);
    painter.drawText(QRect(16, 12, width() - 32, 32), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::number(count_));
    painter.setFont(textStyles(this).bodyMedium.font());
    painter.setPen(c.textTertiary);
    // The painter's metrics follow the font set just above, so the label must be cut after that
    // setFont, not with the larger font of the count.
    painter.drawText(QRect(16, 46, width() - 32, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(label_, Qt::ElideRight, width() - 32));
}

AdminOutboxCauseBlock::AdminOutboxCauseBlock(const QString& error, bool failedForGood, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"adminOutboxCause"_s);
    const AppColors& c = colors(this);
    // Picked once, then shared by the heading and by paintEvent, which derives the fill and the
    // border from it at 8% and 30% opacity.
    tint_ = failedForGood ? c.danger : c.warning;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s12, space::s12, space::s12, space::s12);
    column->setSpacing(space::s6);
    auto* heading =
        new WrapLabel(failedForGood ? u"Échec — Tavik a renoncé. Corrigez la cause, puis relancez :"_s
                                    : u"Dernier échec — une nouvelle tentative est prévue :"_s,
                      this);
    heading->setWordWrap(true);
    textStyles(this).bodyMedium.weight(600).withColor(tint_).applyTo(heading);
    column->addWidget(heading);
    auto* text = new WrapLabel(error, this);
    text->setObjectName(u"adminOutboxCauseText"_s);
    text->setWordWrap(true);
    // Lets the user select the error and copy it.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    textStyles(this).bodyMedium.withColor(c.textPrimary).applyTo(text);
    column->addWidget(text);
}

void AdminOutboxCauseBlock::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    addRounded(path, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::card);
    painter.fillPath(path, withAlpha(tint_, 0.08));
    painter.setPen(QPen(withAlpha(tint_, 0.30), 1));
    painter.drawPath(path);
}

// Everything that describes the item goes inside the tap area, while the retry button goes into
// the card's own column under it. A click on the button therefore does not open the sheet as well.
AdminOutboxEntryCard::AdminOutboxEntryCard(const AdminOutboxEntry& entry, std::function<void()> onOpen,
                                           std::function<void()> onRetry, QWidget* parent)
    : AdminPanelCard(parent, 16), id_(entry.id) {
    setObjectName(u"adminOutboxCard"_s);
    const AppColors& c = colors(this);
    auto* tap = new TapArea(std::move(onOpen), this);
    tap->setAccessibleName(libelleSourceOutbox(entry.sourceType));
    auto* inner = new QVBoxLayout(tap);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(space::s12);
    auto* head = new QHBoxLayout;
    head->setSpacing(space::s12);
    auto* names = new QVBoxLayout;
    names->setSpacing(space::s2);
    auto* source = new WrapLabel(libelleSourceOutbox(entry.sourceType), tap);
    textStyles(this).bodyLarge.weight(700).withColor(c.textPrimary).applyTo(source);
    names->addWidget(source);
    auto* resto = new WrapLabel(entry.restoNom.value_or(u"Établissement inconnu"_s), tap);
    textStyles(this).bodyMedium.withColor(c.textTertiary).applyTo(resto);
    names->addWidget(resto);
    // The names take the spare width; the chip keeps its own size and stays level with the first
    // line when the names wrap.
    head->addLayout(names, 1);
    const AdminStatusDisplay display = outboxStatutDisplay(this, entry.status);
    head->addWidget(new AdminStatusChip(display.label, display.color, tap), 0, Qt::AlignTop);
    inner->addLayout(head);
    if (entry.lastError) {
        // Only the exact status FAILED selects the given-up wording and the danger colour; any
        // other status with an error gets the warning version.
        inner->addWidget(new AdminOutboxCauseBlock(*entry.lastError, entry.status == u"FAILED", tap));
    }
    auto* meta = new QWidget(tap);
    auto* flow = new FlowLayout(meta, 18, 4);
    flow->setContentsMargins(0, 0, 0, 0);
    // The two numbers fill the placeholders in order: 2 retries out of a maximum of 5 gives "2
    // tentative(s) sur 5".
    QStringList metas{u"Demandée le "_s + outboxLocalDateTime(entry.createdAt),
                      u"%1 tentative(s) sur %2"_s.arg(entry.retryCount).arg(entry.maxRetries)};
    if (entry.doneAt) {
        metas.append(u"Générée le "_s + outboxLocalDateTime(*entry.doneAt));
    }
    AppTextStyle metaStyle = textStyles(this).bodySmall.withColor(c.textTertiary);
    metaStyle.size = 12;
    for (const QString& text : metas) {
        auto* label = new QLabel(text, meta);
        metaStyle.applyTo(label);
        flow->addWidget(label);
    }
    inner->addWidget(meta);
    column()->addWidget(tap);
    // For a done item retry_ stays null, which is why followActions tests it first and
    // retryButton() may return null.
    if (!entry.isDone()) {
        retry_ = new KitButton(u"Relancer"_s, this);
        retry_->setObjectName(u"adminOutboxRetry"_s);
        TavikButtonStyle style = TavikButtonStyles::small();
        style.applyTo(retry_, ButtonKind::text);
        retry_->setIcon(kitIconForButton(KitIcon::refresh, 16, c.primary, c.textTertiary));
        retry_->setSpinnerStyle(16, c.primary);
        // The callback is moved into the connection and called unchecked, so an empty function
        // would throw on the first click.
        connect(retry_, &QPushButton::clicked, this, [onRetry = std::move(onRetry)] { onRetry(); });
        column()->addWidget(retry_, 0, Qt::AlignRight);
    }
}

void AdminOutboxEntryCard::followActions(bool idle, bool retryingThis) {
    if (retry_) {
        // The focus test has to come before setEnabled: once disabled, the button no longer has
        // the focus and there would be nothing left to detect.
        if (!idle && retry_->hasFocus()) {
            // A focused button that goes disabled hands the focus on to the next card's, which
            // goes disabled too, and the page scrolled down after the focus: it stays on this card.
            setFocus(Qt::OtherFocusReason);
        }
        retry_->setEnabled(idle);
        retry_->setBusy(retryingThis);
    }
}

}  // namespace tavik::admin
