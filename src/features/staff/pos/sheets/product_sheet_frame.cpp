#include "features/staff/pos/sheets/product_sheet_frame.h"

#include "shared/components/kit_icon.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_card.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::pos {

QVBoxLayout* ProductSheetFrame::build(QWidget* sheet, QWidget* header, std::function<void()> onClose,
                                      std::function<void()> onAllergenes) {
    const AppColors& c = colors(sheet);
    sheet->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* body = new QWidget;
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(0);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(12, 12, 12, 4);
    auto* close = new IconButton(KitIcon::close, QStringLiteral("Fermer"), body, 48, 22);
    close->setObjectName(QStringLiteral("productSheetClose"));
    QObject::connect(close, &QToolButton::clicked, sheet, [onClose = std::move(onClose)] { onClose(); });
    top->addWidget(close);
    top->addStretch();
    if (onAllergenes) {
        auto* allergenes = new QPushButton(QStringLiteral("Allergènes"), body);
        allergenes->setObjectName(QStringLiteral("productSheetAllergenes"));
        allergenes->setIcon(kitIconForButton(KitIcon::warningTriangle, 16, c.warningText, c.textTertiary));
        allergenes->setCursor(Qt::PointingHandCursor);
        allergenes->setMinimumHeight(36);
        allergenes->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 12px;"
                           " color: %3; padding: 0 12px; font-weight: 600; }")
                .arg(c.warningSurface.name(QColor::HexArgb), c.warningBorder.name(QColor::HexArgb),
                     c.warningText.name(QColor::HexArgb)));
        QObject::connect(allergenes, &QPushButton::clicked, sheet,
                         [onAllergenes = std::move(onAllergenes)] { onAllergenes(); });
        top->addWidget(allergenes);
    }
    if (header) {
        bodyColumn->addWidget(header);
    }
    bodyColumn->addLayout(top);

    auto* scroll = new QScrollArea(body);
    scroll->setObjectName(QStringLiteral("productSheetScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 4, 20, 20);
    column->setSpacing(12);
    scroll->setWidget(content);
    bodyColumn->addWidget(scroll, 1);

    auto* card = new KitCard(body, KitCard::Fill::card, kSide, 20, sheet);
    auto* outer = new QVBoxLayout(sheet);
    // The card's shadow room keeps it off the window's edges.
    outer->setContentsMargins(0, 0, 0, 0);
    sheet->setMaximumWidth(kSide + 2 * KitCard::kShadowRoom);
    outer->addWidget(card);
    return column;
}

QSize ProductSheetFrame::sizeIn(const QWidget* sheet) {
    const QWidget* window = sheet->window() != sheet ? sheet->window() : nullptr;
    const int side = kSide + 2 * KitCard::kShadowRoom;
    const QSize room = window ? window->size() : QSize(side, side);
    return {std::min(side, room.width()), std::min(side, room.height())};
}

}  // namespace tavik::pos
