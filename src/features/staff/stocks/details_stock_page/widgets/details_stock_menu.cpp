/*
 * Builds a popup menu as a child widget stretched over the page's whole window, with a small card
 * placed relative to the page's top right corner. Construction does all the setup: it creates the
 * card and its two entries, wires them, hooks the window's events, positions everything and shows
 * itself. Window resizes come back through the event filter and rerun the placement. Presses that
 * reach the card or the layer itself lead to close(), which hides the menu and schedules its
 * deletion, so a menu object serves for a single opening.
 */
#include "features/staff/stocks/details_stock_page/widgets/details_stock_menu.h"

#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/utils/rounded_drawing.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

namespace {

constexpr int kMenuWidth = 280;

class MenuCard : public QWidget {
  public:
    // The callback is called without a null test, so it must hold a function. The menu passes its
    // own close().
    MenuCard(QWidget* parent, std::function<void()> onMissedEntry)
        : QWidget(parent), onMissedEntry_(std::move(onMissedEntry)) {}

  protected:
    // A press on the card that no enabled entry took (a disabled entry, the margins).
    void mousePressEvent(QMouseEvent*) override { onMissedEntry_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath frame;
        // The half-pixel inset puts the 1 px pen inside the widget: at a width of 280 the path
        // runs from 0.5 to 279.5 and the stroke covers 0 to 280. Without it the outer half of the
        // border would be clipped.
        addRounded(frame, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::control);
        painter.fillPath(frame, colors(this).card);
        painter.setPen(QPen(colors(this).border, 1));
        painter.drawPath(frame);
    }

  private:
    std::function<void()> onMissedEntry_;
};

// The red block of "Supprimer": the entry and its warning line, white on the error colour.
class SupprimerBlock : public QAbstractButton {
  public:
    explicit SupprimerBlock(QWidget* parent) : QAbstractButton(parent) {
        setObjectName(u"detailsStockSupprimer"_s);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(space::s14, space::s10, space::s14, space::s10);
        column->setSpacing(space::s2);
        const AppColors& c = colors(this);
        const AppTextStyles& t = textStyles(this);
        auto* title = new QLabel(u"Supprimer"_s, this);
        t.bodyMedium.weight(700).withColor(c.white).applyTo(title);
        column->addWidget(title);
        auto* line = new QLabel(
            u"La suppression est possible uniquement si le produit n'a jamais été consommé."_s, this);
        line->setWordWrap(true);
        t.bodySmall.withColor(c.white).applyTo(line);
        column->addWidget(line);
        for (QLabel* label : {title, line}) {
            // The labels cover much of the block; letting the mouse through them makes a click on
            // the text count as a click on the button.
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
    }
    // The warning line wraps, so the height depends on the width. The hint is worked out for 280 -
    // 12 = 268 px, and heightForWidth() gives the layout the real height when the card is
    // narrower.
    QSize sizeHint() const override { return {kMenuWidth - 12, layout()->heightForWidth(kMenuWidth - 12)}; }
    QSize minimumSizeHint() const override { return sizeHint(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return layout()->heightForWidth(width); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        addRounded(shape, QRectF(rect()), radius::chip);
        painter.fillPath(shape, colors(this).error);
    }
};

}  // namespace

DetailsStockMenu::DetailsStockMenu(QWidget* page, bool loaded, std::function<void()> onModifier,
                                   std::function<void()> onSupprimer)
    : QWidget(page->window()), page_(page) {
    setObjectName(u"detailsStockActions"_s);
    setAttribute(Qt::WA_NoSystemBackground);
    // The card is a child of the layer, so its geometry is in the layer's coordinates.
    card_ = new MenuCard(this, [this] { close(); });
    card_->setObjectName(u"detailsStockMenuCard"_s);
    auto* column = new QVBoxLayout(card_);
    column->setContentsMargins(space::s6, space::s6, space::s6, space::s6);
    column->setSpacing(space::s6);
    const AppColors& c = colors(this);
    modifier_ = new QPushButton(u"Modifier"_s, card_);
    modifier_->setObjectName(u"detailsStockModifier"_s);
    modifier_->setIcon(kitIconForButton(KitIcon::editNote, 18, c.textPrimary, c.textTertiary));
    TavikButtonStyles::small().applyTo(modifier_, ButtonKind::text);
    column->addWidget(modifier_);
    auto* divider = new QFrame(card_);
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette palette = divider->palette();
    palette.setColor(QPalette::Window, c.border);
    divider->setPalette(palette);
    column->addWidget(divider);
    supprimer_ = new SupprimerBlock(card_);
    column->addWidget(supprimer_);
    // close() runs first so the menu is hidden before the action opens anything. Its deletion is
    // deferred, which keeps this lambda and the captured callback alive while the action runs.
    connect(modifier_, &QPushButton::clicked, this, [this, onModifier] {
        close();
        onModifier();
    });
    connect(supprimer_, &QAbstractButton::clicked, this, [this, onSupprimer] {
        close();
        onSupprimer();
    });
    setLoaded(loaded);
    // The layer has no layout to follow its parent, so it watches the window for resizes. Qt drops
    // the filter when the menu is destroyed.
    window()->installEventFilter(this);
    place();
    show();
    raise();
}

void DetailsStockMenu::setLoaded(bool loaded) {
    modifier_->setEnabled(loaded);
}

void DetailsStockMenu::close() {
    hide();
    deleteLater();
}

// Works for the first display and for each window resize. The layer is resized even if the page
// has been destroyed; the card then keeps its last geometry.
void DetailsStockMenu::place() {
    setGeometry(parentWidget()->rect());
    if (!page_) {
        return;
    }
    // Leaves 12 px on either side of a narrow page: a page 260 wide gives a card of 236 at x = 12,
    // while a page 400 wide gives the full 280 at x = 108.
    const int width = std::min(kMenuWidth, std::max(0, page_->width() - 24));
    const QPoint topEnd = page_->mapTo(parentWidget(), QPoint(page_->width() - 12 - width, 56));
    const int height = card_->layout()->heightForWidth(width);
    card_->setGeometry(topEnd.x(), topEnd.y(), width, height > 0 ? height : card_->sizeHint().height());
}

bool DetailsStockMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        place();
    }
    // The resize is observed and not consumed, so the window still handles it.
    return QWidget::eventFilter(watched, event);
}

void DetailsStockMenu::mousePressEvent(QMouseEvent* event) {
    // Outside the card, or on a disabled entry: the menu closes.
    if (!card_->geometry().contains(event->position().toPoint())) {
        close();
    }
}

}  // namespace tavik::stocks
