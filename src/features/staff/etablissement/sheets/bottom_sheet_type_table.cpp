/*
 * Offers the table or counter drawings in a grid whose column count follows the window's width.
 * The constructor builds the fixed parts, then showSegment sets the texts and toggles and has
 * fillGrid rebuild the cells. A resize refills the grid only when the column count changes.
 * Clicking a cell closes the modal with a path, which showBottomSheetTypeTable yields to its
 * caller; the close button gives no value.
 */
#include "features/staff/etablissement/sheets/bottom_sheet_type_table.h"

#include "core/models/table_shapes.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/table_drawing.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

namespace {

constexpr int kCellSpacing = space::s10;
constexpr int kDrawingSide = 120;

// One test splits the files, so each belongs to exactly one segment; the order of kTableShapeFiles
// is the order of the grid.
QStringList shapesOf(bool comptoir) {
    QStringList out;
    for (const QString& file : kTableShapeFiles) {
        if (isComptoirShape(file) == comptoir) {
            out << file;
        }
    }
    return out;
}

}  // namespace

BottomSheetTypeTable::BottomSheetTypeTable(bool comptoir, QWidget* parent)
    : KitCard(Fill::surface, kMaxSide, 20, parent), comptoirSegment_(comptoir) {
    setObjectName(u"bottomSheetTypeTable"_s);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    const AppColors& c = colors(this);
    // The sheet's one sheet: the line under its header and the grid scrolling over its ground.
    setStyleSheet(
        u"#typeTableDivider { color: %1; }\n"
        u"#typeTableScroll, #typeTableGrid { background: transparent; }\n"_s.arg(sheetColor(c.border)));
    const AppTextStyles& t = textStyles(this);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s20, space::s18, space::s20, 0);
    column->setSpacing(space::s12);

    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(space::s2);
    title_ = new QLabel;
    title_->setObjectName(u"typeTableTitle"_s);
    t.titleLarge.withColor(c.textPrimary).applyTo(title_);
    titles->addWidget(title_);
    subtitle_ = new QLabel;
    subtitle_->setWordWrap(true);
    t.bodySmall.withColor(c.textSecondary).applyTo(subtitle_);
    titles->addWidget(subtitle_);
    header->addLayout(titles, 1);
    auto* close = new IconButton(KitIcon::close, u"Fermer"_s, body);
    close->setObjectName(u"typeTableClose"_s);
    connect(close, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);

    auto* divider = new QFrame;
    divider->setObjectName(u"typeTableDivider"_s);
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);

    auto* toggles = new QHBoxLayout;
    toggles->setSpacing(space::s10);
    tablesToggle_ = new QPushButton(u"Tables"_s);
    tablesToggle_->setObjectName(u"segmentTables"_s);
    comptoirsToggle_ = new QPushButton(u"Comptoirs"_s);
    comptoirsToggle_->setObjectName(u"segmentComptoirs"_s);
    for (QPushButton* toggle : {tablesToggle_, comptoirsToggle_}) {
        toggle->setCheckable(true);
        toggles->addWidget(toggle, 1);
    }
    connect(tablesToggle_, &QPushButton::clicked, this, [this] { showSegment(false); });
    connect(comptoirsToggle_, &QPushButton::clicked, this, [this] { showSegment(true); });
    column->addLayout(toggles);

    auto* scroll = verticalScrollArea();
    scroll->setObjectName(u"typeTableScroll"_s);
    gridHost_ = new QWidget;
    gridHost_->setObjectName(u"typeTableGrid"_s);
    grid_ = new QGridLayout(gridHost_);
    grid_->setSpacing(kCellSpacing);
    // Free space under the last row.
    grid_->setContentsMargins(0, 0, 0, space::pageEndTall);
    scroll->setWidget(gridHost_);
    // The scroll area takes all the spare height, so the header and toggles stay in place while
    // the drawings scroll.
    column->addWidget(scroll, 1);
    setContent(body);
    // Runs last, as it writes to the labels, the toggles and the grid created above.
    showSegment(comptoirSegment_);
}

QSize BottomSheetTypeTable::sizeHint() const {
    return {kMaxSide, kMaxSide};
}

// Measures the window, not the sheet. A sheet that has no parent yet is its own window, so the
// count made during construction may differ from the final one; resizeEvent corrects it. The
// bounds are exclusive: a width of 766 gives 3 columns, 767 gives 4 and 991 gives 5.
int BottomSheetTypeTable::columnCount() const {
    const QWidget* top = window();
    const int width = top ? top->width() : kMaxSide;
    if (width < kTabletMinWidth) {
        return 2;
    }
    if (width < 767) {
        return 3;
    }
    return width < 991 ? 4 : 5;
}

void BottomSheetTypeTable::showSegment(bool comptoir) {
    // Remembered because a resize calls fillGrid without saying which segment is shown.
    comptoirSegment_ = comptoir;
    title_->setText(comptoir ? u"Image comptoir"_s : u"Image table"_s);
    subtitle_->setText(comptoir ? u"Sélectionnez la forme de comptoir qui sera affichée sur le plan"_s
                                : u"Sélectionnez le type de table qui sera affiché sur le plan"_s);
    const TavikButtonStyle style = TavikButtonStyles::standard();
    style.applyTo(tablesToggle_, comptoir ? ButtonKind::outlined : ButtonKind::filled);
    style.applyTo(comptoirsToggle_, comptoir ? ButtonKind::filled : ButtonKind::outlined);
    // A click on a checkable button flips its state before the handler runs. Setting both here
    // keeps exactly one checked, even when the selected segment is clicked again.
    tablesToggle_->setChecked(!comptoir);
    comptoirsToggle_->setChecked(comptoir);
    fillGrid();
}

void BottomSheetTypeTable::fillGrid() {
    // takeAt hands over the layout item but leaves its widget a child of gridHost_, so both are
    // deleted. The deletion is immediate, which suits the callers, the toggles and the resize; a
    // cell's own click handler must not call this.
    while (QLayoutItem* item = grid_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Kept for resizeEvent to compare with, and used below to place the cells, so both rely on the
    // same count.
    shownColumns_ = columnCount();
    const AppColors& c = colors(this);
    const QStringList files = shapesOf(comptoirSegment_);
    for (qsizetype i = 0; i < files.size(); ++i) {
        // A copy, because the click handler needs the name long after the files list is gone.
        const QString file = files[i];
        auto* cell = new QToolButton(gridHost_);
        cell->setObjectName(u"shape_"_s + file);
        cell->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        cell->setAutoRaise(true);
        cell->setCursor(Qt::PointingHandCursor);
        cell->setIconSize({kDrawingSide, kDrawingSide});
        cell->setIcon(tableDrawingPixmap(file, kDrawingSide, this));
        // A shape without a label gets an empty text under its drawing.
        cell->setText(libellePlacesDeLaForme(file).value_or(QString()));
        cell->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        textStyles(this).bodySmall.withColor(c.textSecondary).applyTo(cell);
        connect(cell, &QToolButton::clicked, this,
                [this, file] { closeTavikModal(this, QString(u"common/tables/"_s + file)); });
        // Fills row by row: with 3 columns, index 7 lands in row 2, column 1, both counted from 0.
        grid_->addWidget(cell, int(i / shownColumns_), int(i % shownColumns_));
    }
}

void BottomSheetTypeTable::resizeEvent(QResizeEvent* event) {
    KitCard::resizeEvent(event);
    // Rebuilding recreates every button and drawing, so it is kept for the moment a width bound is
    // crossed, not done at each step of a resize.
    if (columnCount() != shownColumns_) {
        fillGrid();
    }
}

QCoro::Task<std::optional<QString>> showBottomSheetTypeTable(QWidget* context, bool comptoir) {
    auto picker = std::make_unique<BottomSheetTypeTable>(comptoir);
    // The modal takes ownership of the picker. Its QString type has to match the value a cell
    // passes to closeTavikModal.
    auto shown = showTavikModal<QString>(context, std::move(picker), {.isScrollControlled = true});
    co_return co_await shown;
}

}  // namespace tavik::etablissement
