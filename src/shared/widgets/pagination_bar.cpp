/*
 * Keeps a list's position (offset, rows shown, total, page size) and derives the text, the button
 * states and the bar's visibility from it. Each setter stores its values and calls refresh, where
 * all three are brought up to date. Clicks are only passed on as signals: the position stays as it
 * is until setPosition is called again.
 */
#include "shared/widgets/pagination_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

#include "shared/widgets/icon_button.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

namespace tavik {

QString libellePaginationDetaille(qint64 pageSize, qint64 shownCount, qint64 offset, qint64 total) {
    // Covers a page past the end as well as an empty list: offset 100, no row shown and a total of
    // 90 give "0 sur 90".
    if (total < 1 || shownCount < 1) {
        return QStringLiteral("0 sur %1").arg(total);
    }
    const QString range = QStringLiteral("%1–%2 sur %3").arg(offset + 1).arg(offset + shownCount).arg(total);
    // Rounds up: 230 rows by 50 is (230 + 49) / 50 = 5 pages. A page size of 0 or less gives 0
    // pages, and the return below then keeps the later division by `pageSize` from being reached.
    const qint64 pages = total > 0 && pageSize > 0 ? (total + pageSize - 1) / pageSize : 0;
    if (pages <= 1) {
        return range;
    }
    // Offsets count from 0 and pages from 1: offset 50 by 50 is page 2.
    return range + QStringLiteral(" · Page %1/%2").arg(offset / pageSize + 1).arg(pages);
}

// The page size is not needed here, but the parameter stays so that the signature matches
// TextFormat and the function can be given to setTextFormat.
QString libellePaginationPlage(qint64, qint64 shownCount, qint64 offset, qint64 total) {
    const qint64 first = total == 0 ? 0 : offset + 1;
    return QString::number(first) + QStringLiteral("–") + QString::number(offset + shownCount) +
           QStringLiteral(" sur ") + QString::number(total);
}

PaginationBar::PaginationBar(QWidget* parent) : PaginationBar(0, 0, 0, 50, parent) {}

PaginationBar::PaginationBar(qint64 offset, qint64 shownCount, qint64 total, qint64 pageSize, QWidget* parent)
    : QWidget(parent),
      label_(new QLabel(this)),
      previous_(new IconButton(KitIcon::chevronLeft, QStringLiteral("Page précédente"), this)),
      next_(new IconButton(KitIcon::chevronRight, QStringLiteral("Page suivante"), this)) {
    setObjectName(QStringLiteral("paginationBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, space::s12, 0, 0);  // set apart from the list above
    row->setSpacing(space::s4);
    label_->setObjectName(QStringLiteral("paginationText"));
    row->addWidget(label_, 1);
    previous_->setObjectName(QStringLiteral("paginationPrevious"));
    next_->setObjectName(QStringLiteral("paginationNext"));
    row->addWidget(previous_);
    row->addWidget(next_);
    connect(previous_, &QToolButton::clicked, this, &PaginationBar::previousRequested);
    connect(next_, &QToolButton::clicked, this, &PaginationBar::nextRequested);
    // Runs refresh too, so the text, buttons and visibility are set before the constructor
    // returns.
    setPosition(offset, shownCount, total, pageSize);
}

void PaginationBar::setPosition(qint64 offset, qint64 shownCount, qint64 total, qint64 pageSize) {
    offset_ = offset;
    shownCount_ = shownCount;
    total_ = total;
    pageSize_ = pageSize;
    refresh();
}

QString PaginationBar::text() const {
    return format_(pageSize_, shownCount_, offset_, total_);
}

void PaginationBar::setTextFormat(TextFormat format) {
    format_ = format;
    refresh();
}

void PaginationBar::setAlwaysShown(bool alwaysShown) {
    alwaysShown_ = alwaysShown;
    refresh();
}

void PaginationBar::refresh() {
    const AppColors& c = colors(this);
    textStyles(this).bodySmall.withColor(c.textSecondary).applyTo(label_);
    label_->setText(text());
    previous_->setEnabled(hasPrevious());
    next_->setEnabled(hasNext());
    // Shown only once placed: a widget shown without a parent would open a window of its own.
    const bool wanted = alwaysShown_ || hasPrevious() || hasNext();
    // Hiding is fine without a parent; only showing waits. When the bar is given a parent,
    // changeEvent calls refresh again and a wanted bar appears.
    if (parentWidget() || !wanted) {
        setVisible(wanted);
    }
}

void PaginationBar::changeEvent(QEvent* event) {
    // A new palette calls for the label's colour to be read again, and a new parent for the
    // showing that refresh had put off.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) {
        refresh();
    }
    QWidget::changeEvent(event);
}

}  // namespace tavik
