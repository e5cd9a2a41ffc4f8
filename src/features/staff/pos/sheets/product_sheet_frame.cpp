/*
 * Assembles the card shared by the product sheets and works out the size it may take in its
 * window. build stacks a header area over a scroll area, wires the caller's callbacks to the
 * buttons, and returns the empty column that the caller fills. The width limit set in build and
 * the size given by sizeIn both count the card's shadow on top of its 800-pixel side.
 */
#include "features/staff/pos/sheets/product_sheet_frame.h"

#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/kit_card.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavik::pos {

namespace {

// The sheets' close button: a 48-pixel rounded square, outlined, on the card's colour so that it
// reads over a picture too.
class SquareCloseButton : public QToolButton {
  public:
    // The side used here is this class's own 48, not the frame's 800.
    explicit SquareCloseButton(QWidget* parent) : QToolButton(parent) {
        setObjectName(QStringLiteral("productSheetClose"));
        setToolTip(QStringLiteral("Fermer"));
        setAccessibleName(QStringLiteral("Fermer"));
        setCursor(Qt::PointingHandCursor);
        setFixedSize(kSide, kSide);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColors& c = colors(this);
        // Half a pixel in on each side lets a 1-pixel outline fall on whole pixels: the box runs
        // from 0.5 to 47.5 and its line covers 0 to 48.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(hasFocus() ? c.focusBorder : c.outlineButtonBorder, hasFocus() ? 1.5 : 1.0));
        painter.setBrush(underMouse() || isDown() ? c.surfaceMuted : c.card);
        drawRounded(painter, box, radius::card);
        // Centres the 22-pixel icon: (48 - 22) / 2 leaves 13 pixels on each side.
        paintKitIcon(painter, KitIcon::close, QRectF((width() - 22) / 2.0, (height() - 22) / 2.0, 22, 22),
                     c.textPrimary);
    }

  private:
    static constexpr int kSide = 48;
};

}  // namespace

// The header may be null and onAllergenes may be empty, but onClose is called without a test and
// must hold a function. The sheet must not have a layout yet, since one is installed on it here.
QVBoxLayout* ProductSheetFrame::build(QWidget* sheet, QWidget* header, std::function<void()> onClose,
                                      std::function<void()> onAllergenes, ClosePlace closePlace) {
    const AppColors& c = colors(sheet);
    sheet->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* body = new QWidget;
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(0);

    // The picture and, laid over its top, the close and allergens row.
    auto* headerArea = new QWidget(body);
    auto* stack = new QGridLayout(headerArea);
    stack->setContentsMargins(0, 0, 0, 0);
    // Adding the header to the layout also makes headerArea its parent. This has to come before
    // the top row is created, because later siblings are drawn above earlier ones.
    if (header) {
        stack->addWidget(header, 0, 0);
    }
    auto* topRow = new QWidget(headerArea);
    topRow->setObjectName(QStringLiteral("productSheetTopRow"));
    auto* top = new QHBoxLayout(topRow);
    top->setContentsMargins(space::s12, space::s12, space::s12, header ? 0 : space::s4);
    auto* close = new SquareCloseButton(topRow);
    // With the sheet as context, the connection ends when the sheet is destroyed, so the callback
    // cannot run on a sheet that is gone.
    QObject::connect(close, &QToolButton::clicked, sheet, [onClose = std::move(onClose)] { onClose(); });
    // The stretch goes before the button for the right and after it for the left. On the left it
    // also pushes the allergens button to the far end; on the right that button, if asked for,
    // would follow the cross.
    if (closePlace == ClosePlace::right) {
        top->addStretch();
    }
    top->addWidget(close);
    if (closePlace == ClosePlace::left) {
        top->addStretch();
    }
    if (onAllergenes) {
        // In the warning colour: what the product holds may harm a guest.
        auto* allergenes = new KitButton(QStringLiteral("Allergènes"), topRow);
        allergenes->setObjectName(QStringLiteral("productSheetAllergenes"));
        TavikButtonStyles::smallWarning(topRow).applyTo(allergenes, ButtonKind::filled);
        allergenes->setIcon(kitIconForButton(KitIcon::warningTriangle, 16, c.white, c.textTertiary));
        QObject::connect(allergenes, &QPushButton::clicked, sheet,
                         [onAllergenes = std::move(onAllergenes)] { onAllergenes(); });
        top->addWidget(allergenes);
    }
    // Shares cell 0,0 with the header, which is what overlays the two. The top alignment keeps the
    // row at its own height instead of filling the whole picture.
    stack->addWidget(topRow, 0, 0, Qt::AlignTop);
    bodyColumn->addWidget(headerArea);

    auto* scroll = verticalScrollArea(body);
    scroll->setObjectName(QStringLiteral("productSheetScroll"));
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(space::s20, space::s4, space::s20, space::s20);
    column->setSpacing(space::s12);
    scroll->setWidget(content);
    // The stretch of 1 gives the scroll area the height left by the header, so long content
    // scrolls while the buttons stay in view.
    bodyColumn->addWidget(scroll, 1);

    auto* card = new KitCard(body, KitCard::Fill::card, kSide, 20, sheet);
    auto* outer = new QVBoxLayout(sheet);
    // The card's shadow room keeps it off the window's edges.
    outer->setContentsMargins(0, 0, 0, 0);
    // Counts the shadow room on both sides, so that the card itself can still reach 800.
    sheet->setMaximumWidth(kSide + 2 * KitCard::kShadowRoom);
    outer->addWidget(card);
    return column;
}

// A sheet that is its own window has nothing to fit into and gets the full side. Otherwise width
// and height are limited separately: a window of 600 × 500 gives 600 × 500.
QSize ProductSheetFrame::sizeIn(const QWidget* sheet) {
    const QWidget* window = sheet->window() != sheet ? sheet->window() : nullptr;
    const int side = kSide + 2 * KitCard::kShadowRoom;
    const QSize room = window ? window->size() : QSize(side, side);
    return {std::min(side, room.width()), std::min(side, room.height())};
}

}  // namespace tavik::pos
