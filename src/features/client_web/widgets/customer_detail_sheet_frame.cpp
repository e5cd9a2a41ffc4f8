/*
 * Draws a rounded card that holds either a spinner or one content widget, under a floating close
 * button. The two states are pages of a QStackedLayout, switched by showProgress() and
 * showContent(). The band and the button sit outside the layouts, so resizeEvent() places them and
 * raise() keeps the button on top. With showScrollingColumn(), the scroll position also decides
 * when the band is visible.
 */
#include "features/client_web/widgets/customer_detail_sheet_frame.h"

#include "l10n/app_localizations.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/touch_scrolling.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QAbstractButton>
#include <QFrame>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tavik::client_web {

namespace {

constexpr int kDetailSheetRadius = radius::sheet;
constexpr int kCloseButtonInset = space::s12;

// The band of the content's background behind the close button once the content is scrolled: what
// slides under the button goes under the band, so no choice shows half-covered by the button.
// A tap on it goes to the sheet, never to what lies beneath.
class DetailSheetTopBand : public QWidget {
  public:
    explicit DetailSheetTopBand(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("detailSheetTopBand"));
        hide();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        const AppColors& c = colors(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath band;
        // The shape extends one radius below the widget and the clip cuts it there, so only the
        // top corners come out rounded, matching those of the card.
        band.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, kDetailSheetRadius), kDetailSheetRadius,
                            kDetailSheetRadius);
        painter.setClipRect(rect());
        painter.fillPath(band, c.background);
        painter.fillRect(QRectF(0, height() - 1, width(), 1), c.border);
    }
};

}  // namespace

CustomerSheetCloseButton::CustomerSheetCloseButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("detailSheetClose"));
    setFixedSize(48, 48);
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint when the pointer enters or leaves; without it the underMouse() colour in
    // paintEvent() could stay stale.
    setAttribute(Qt::WA_Hover);
    retranslate();
}

void CustomerSheetCloseButton::retranslate() {
    const QString label = AppLocalizations::of(this).text("clientWebTableReservedClose");
    setToolTip(label);
    setAccessibleName(label);
}

void CustomerSheetCloseButton::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    // The label is looked up through the widget, so it is read again after a move to another
    // parent as well as after a language change.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange) {
        retranslate();
    }
}

void CustomerSheetCloseButton::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(c.border, 1));
    painter.setBrush(underMouse() ? c.surfaceRaised : c.surface);
    painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    // The 22-pixel icon is centred in the 48-pixel button: 13 + 22 + 13 = 48.
    paintKitIcon(painter, KitIcon::close, QRectF(13, 13, 22, 22), c.textPrimary);
}

CustomerDetailSheetFrame::CustomerDetailSheetFrame(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("customerDetailSheet"));
    // Leaves the corners outside the painted card transparent instead of filling the whole
    // rectangle.
    setAttribute(Qt::WA_TranslucentBackground);
    setMaximumWidth(kMaxWidth);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* holder = new QWidget(this);
    stack_ = new QStackedLayout(holder);
    stack_->setContentsMargins(0, 0, 0, 0);
    auto* waiting = new QWidget(holder);
    auto* centre = new QGridLayout(waiting);
    spinner_ = new Spinner(50, 4, waiting);
    spinner_->setObjectName(QStringLiteral("detailSheetProgress"));
    spinner_->setColor(colors(this).primary);
    centre->addWidget(spinner_, 0, 0, Qt::AlignCenter);
    // Added first, so the spinner page has index 0, which showProgress() relies on. Content is
    // appended after it and never shifts it.
    stack_->addWidget(waiting);
    auto* outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(holder, 0, 0);

    // Created after the holder and kept out of the layout, so the band and the button lie above
    // the content instead of taking space from it.
    topBand_ = new DetailSheetTopBand(this);
    close_ = new CustomerSheetCloseButton(this);
    connect(close_, &QAbstractButton::clicked, this, [this] {
        // The callback is optional and runs before the modal is asked to close, so it still finds
        // the sheet open.
        if (onClose_) {
            onClose_();
        }
        closeTavikModal(this);
    });
}

// The content stays in the stack behind the spinner and is only removed by the next showContent().
void CustomerDetailSheetFrame::showProgress() {
    stack_->setCurrentIndex(0);
    topBand_->hide();
}

// Takes ownership, since adding to the stack reparents the widget. Pass a new, non-null widget
// each time: the one shown before is scheduled for deletion, so passing it again would destroy
// what is on screen.
void CustomerDetailSheetFrame::showContent(QWidget* content) {
    if (content_) {
        stack_->removeWidget(content_);
        // Deletion waits for the event loop, so the content can be replaced from a handler of one
        // of its own signals.
        content_->deleteLater();
    }
    content_ = content;
    stack_->addWidget(content_);
    stack_->setCurrentWidget(content_);
    topBand_->hide();
    close_->raise();
}

// Returns an empty column for the caller to fill. The scroll area is already the shown content by
// then, replacing the previous one.
QVBoxLayout* CustomerDetailSheetFrame::showScrollingColumn(const QString& scrollName) {
    auto* scroll = touchScrollArea();
    scroll->setObjectName(scrollName);
    showContent(scroll);
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, topBand_, [this, scroll](int value) {
        // A replaced scroll area lives on until its deferred deletion, and its late signals must
        // not show the band over the new content.
        if (content_ != scroll) {
            return;
        }
        topBand_->setVisible(value > 0);
        // The order matters: the band rises above the content first, then the button above the
        // band, which would otherwise cover it.
        topBand_->raise();
        close_->raise();
    });
    auto* page = new QWidget(scroll->viewport());
    page->setAutoFillBackground(false);
    scroll->setWidget(page);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

// False while the spinner is up, even if earlier content is still in the stack.
bool CustomerDetailSheetFrame::showsContent() const {
    return content_ && stack_->currentWidget() == content_;
}

QSize CustomerDetailSheetFrame::sizeHint() const {
    // The window's share, whatever holds the frame (the sheet, inside the modal's overlay).
    const QWidget* host = window();
    // A frame that is its own window has no host to take a share of, so it falls back to 700. The
    // max() below keeps the hint at one pixel or more when the host has almost no height.
    const int height = host && host != this ? int(host->height() * kHeightFactor) : 700;
    return {kMaxWidth, std::max(height, 1)};
}

void CustomerDetailSheetFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    const QRectF box = rect();
    // Extended below the bottom edge by one radius, so the lower corners fall outside the widget
    // and the card ends square.
    card.addRoundedRect(box.adjusted(0, 0, 0, kDetailSheetRadius), kDetailSheetRadius, kDetailSheetRadius);
    painter.fillPath(card, colors(this).surface);
}

void CustomerDetailSheetFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    close_->move(width() - close_->width() - kCloseButtonInset, kCloseButtonInset);
    // The band spans the full width and leaves the same inset below the button as above it.
    topBand_->setGeometry(0, 0, width(), close_->height() + 2 * kCloseButtonInset);
    close_->raise();
}

void CustomerDetailSheetFrame::mousePressEvent(QMouseEvent* event) {
    // A tap outside a field closes the keyboard.
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    // An accepted press does not propagate to the parent widget, so a tap on the card's empty
    // areas stays with the sheet.
    event->accept();
}

}  // namespace tavik::client_web
