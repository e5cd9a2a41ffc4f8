#include "platform/os/toolkit_dialogs.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTranslator>
#include <QTreeView>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace tavik {
namespace {

// The width below which the file dialog drops its side list.
constexpr int kNarrowDialogWidth = 600;
// Room left around the dialog inside the window where the window allows it.
constexpr int kDialogMargin = 12;

// Qt's file dialog lays its parts on a grid of three columns: a caption beside each field and the
// buttons in a column of their own, wider than a phone. On a phone each part takes a row of its
// own, the buttons side by side at the bottom, so that the folder's path, the name and the type
// show whole.
void stackFileDialogParts(QFileDialog* dialog) {
    auto* grid = qobject_cast<QGridLayout*>(dialog->layout());
    if (grid == nullptr || dialog->property("tavikStacked").toBool()) {
        return;
    }
    dialog->setProperty("tavikStacked", true);
    const auto named = [dialog](const char* name) {
        return dialog->findChild<QWidget*>(QLatin1String(name));
    };
    QWidget* const lookInCombo = named("lookInCombo");
    // The grid's items, the row of the folder's list (a layout of its own) told by the list it holds.
    QList<QLayoutItem*> items;
    while (QLayoutItem* item = grid->takeAt(0)) {
        items << item;
    }
    const auto holds = [](QLayoutItem* item, QWidget* widget) {
        if (widget == nullptr) {
            return false;
        }
        if (item->widget() == widget) {
            return true;
        }
        QLayout* layout = item->layout();
        return layout != nullptr && layout->indexOf(widget) >= 0;
    };
    // The folder's list on a row of its own, the buttons that walk the folders under it.
    QLayoutItem* lookInCombo_ = nullptr;
    for (QLayoutItem* item : items) {
        if (QLayout* row = item->layout();
            row != nullptr && lookInCombo != nullptr && row->indexOf(lookInCombo) >= 0) {
            row->removeWidget(lookInCombo);
            lookInCombo_ = new QWidgetItem(lookInCombo);
        }
    }
    if (lookInCombo_ != nullptr) {
        items.prepend(lookInCombo_);
    }
    const QList<QWidget*> order{
        named("lookInLabel"),   lookInCombo,           named("backButton"),    named("splitter"),
        named("fileNameLabel"), named("fileNameEdit"), named("fileTypeLabel"), named("fileTypeCombo"),
        named("buttonBox")};
    int row = 0;
    for (QWidget* part : order) {
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (holds(items[i], part)) {
                grid->addItem(items.takeAt(i), row++, 0);
                break;
            }
        }
    }
    for (QLayoutItem* rest : items) {
        grid->addItem(rest, row++, 0);
    }
    for (int column = 0; column < 3; ++column) {
        grid->setColumnStretch(column, column == 0 ? 1 : 0);
        grid->setColumnMinimumWidth(column, 0);
    }
    grid->setRowStretch(3, 1);
    // The list of files in detail keeps its name and size: the type and the date would make it
    // scroll sideways.
    if (auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        header->setSectionResizeMode(1, QHeaderView::ResizeToContents);
        for (int section = 2; section < header->count(); ++section) {
            header->hideSection(section);
        }
    }
    if (auto* buttons = qobject_cast<QDialogButtonBox*>(named("buttonBox"))) {
        buttons->setOrientation(Qt::Horizontal);
    }
    if (lookInCombo != nullptr) {
        lookInCombo->setMinimumWidth(0);
        lookInCombo->setSizePolicy(QSizePolicy::Expanding, lookInCombo->sizePolicy().verticalPolicy());
        // A folder's path longer than a phone is wide is cut at its end rather than asking for
        // the width of the whole path, which a deep folder would take past the window's edge.
        if (auto* combo = qobject_cast<QComboBox*>(lookInCombo)) {
            combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            combo->setMinimumContentsLength(16);
        }
    }
}

// A grid's items taken out with the cells they stood in, in the grid's order.
struct GridCell {
    QLayoutItem* item;
    int row;
    int column;
};
QList<GridCell> takeGridCells(QGridLayout* grid) {
    QList<GridCell> cells;
    for (int index = grid->count() - 1; index >= 0; --index) {
        int row = 0;
        int column = 0;
        int rowSpan = 0;
        int columnSpan = 0;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        cells.prepend({grid->takeAt(index), row, column});
    }
    return cells;
}

// The row of `layout` (or of a layout inside it) that holds `widget`.
QBoxLayout* rowHolding(QLayout* layout, const QWidget* widget) {
    if (layout == nullptr) {
        return nullptr;
    }
    for (int index = 0; index < layout->count(); ++index) {
        QLayoutItem* item = layout->itemAt(index);
        if (item->widget() == widget) {
            return qobject_cast<QBoxLayout*>(layout);
        }
        if (QBoxLayout* inner = rowHolding(item->layout(), widget)) {
            return inner;
        }
    }
    return nullptr;
}

// The print dialog's options ("Options >>") set two boxes side by side in each tab, the range and
// the copies, the two-sided printing and the colour: on a phone one stands under the other, and
// the page set's caption over its list; on a wider window they go back side by side.
// Shows the output file's row as its name is enabled or disabled.
class OutputFileFollower : public QObject {
  public:
    explicit OutputFileFollower(QDialog* dialog) : QObject(dialog), dialog_(dialog) {}

    static void follow(QDialog* dialog) {
        auto* name = dialog->findChild<QWidget*>(QStringLiteral("filename"));
        const bool toFile = name != nullptr && name->isEnabled();
        for (const char* part : {"filename", "lOutput", "fileBrowser"}) {
            if (auto* widget = dialog->findChild<QWidget*>(QLatin1StringView(part))) {
                widget->setVisible(toFile);
            }
        }
    }

  protected:
    // After Qt's own handling: its dialog shows the row again as it shows.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange || (watched == dialog_ && event->type() == QEvent::Show)) {
            QMetaObject::invokeMethod(
                this, [this] { follow(dialog_); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QDialog* dialog_;
};

// The output file is a printer's only when it prints to a file: for a real printer Qt keeps the
// row, greyed, with a path of the machine's in it. It shows with the file printer alone.
void showOutputFileWithTheFilePrinterOnly(QDialog* dialog) {
    constexpr char kFollowed[] = "tavikOutputFileFollowed";
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    auto* file = dialog->findChild<QWidget*>(QStringLiteral("filename"));
    if (printers == nullptr || file == nullptr || dialog->property(kFollowed).toBool()) {
        return;
    }
    dialog->setProperty(kFollowed, true);
    // Qt enables the file name for the file printer and disables it for any other.
    auto* follower = new OutputFileFollower(dialog);
    file->installEventFilter(follower);
    dialog->installEventFilter(follower);
    OutputFileFollower::follow(dialog);
}

void placePrintOptions(QDialog* dialog, bool narrow) {
    showOutputFileWithTheFilePrinterOnly(dialog);
    // The sizes Qt keeps of each part up to the dialog are read again, so that the dialog is
    // given the height of the parts as they now stand.
    const auto replaced = [dialog](QWidget* part) {
        for (QWidget* at = part; at != nullptr && at != dialog; at = at->parentWidget()) {
            at->updateGeometry();
        }
    };
    const QBoxLayout::Direction direction = narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    if (auto* copies = dialog->findChild<QWidget*>(QStringLiteral("copiesTab"))) {
        if (auto* row = qobject_cast<QBoxLayout*>(copies->layout()); row && row->direction() != direction) {
            row->setDirection(direction);
            replaced(copies);
        }
    }
    auto* range = dialog->findChild<QWidget*>(QStringLiteral("gbPrintRange"));
    auto* pageSet = dialog->findChild<QWidget*>(QStringLiteral("pageSetLabel"));
    if (range != nullptr && pageSet != nullptr) {
        if (QBoxLayout* row = rowHolding(range->layout(), pageSet); row && row->direction() != direction) {
            row->setDirection(direction);
            replaced(range);
        }
    }
    auto* options = dialog->findChild<QWidget*>(QStringLiteral("optionsTab"));
    auto* grid = options != nullptr ? qobject_cast<QGridLayout*>(options->layout()) : nullptr;
    if (grid == nullptr) {
        return;
    }
    replaced(options);
    // Each box remembers the cell Qt gave it, where a wide window puts it back.
    constexpr char kCell[] = "tavikWideCell";
    QList<std::pair<QPoint, QLayoutItem*>> boxes;
    for (const GridCell& taken : takeGridCells(grid)) {
        QPoint cell(taken.column, taken.row);
        if (QWidget* box = taken.item->widget()) {
            if (!box->property(kCell).isValid()) {
                box->setProperty(kCell, cell);
            }
            cell = box->property(kCell).toPoint();
        }
        boxes.append({cell, taken.item});
    }
    std::sort(boxes.begin(), boxes.end(), [](const auto& a, const auto& b) {
        return std::pair(a.first.y(), a.first.x()) < std::pair(b.first.y(), b.first.x());
    });
    int stacked = 0;
    for (const auto& [cell, item] : boxes) {
        if (narrow) {
            grid->addItem(item, stacked++, 0);
        } else {
            grid->addItem(item, cell.y(), cell.x());
        }
    }
}

// Qt's print dialog lays a caption beside each of its printer's fields, with "Propriétés" and "…"
// beside them: wider than a phone. On a phone each caption sits over its field.
void stackPrintDialogParts(QDialog* dialog) {
    auto* group = dialog->findChild<QWidget*>(QStringLiteral("printerGroup"));
    auto* grid = group != nullptr ? qobject_cast<QGridLayout*>(group->layout()) : nullptr;
    if (grid == nullptr || dialog->property("tavikStacked").toBool()) {
        return;
    }
    dialog->setProperty("tavikStacked", true);
    const QList<GridCell> items = takeGridCells(grid);
    int columns = 1;
    for (const GridCell& placed : items) {
        columns = std::max(columns, placed.column);
    }
    // A row's text button ("Propriétés") under its field, which keeps the width for its text; an
    // icon's button ("…") stays beside it.
    for (const GridCell& placed : items) {
        const bool textButton = qobject_cast<QPushButton*>(placed.item->widget()) != nullptr;
        if (placed.column == 0) {
            grid->addItem(placed.item, 3 * placed.row, 0, 1, columns);
        } else if (textButton) {
            grid->addItem(placed.item, 3 * placed.row + 2, 0, 1, 1, Qt::AlignLeft);
        } else {
            grid->addItem(placed.item, 3 * placed.row + 1, placed.column - 1);
        }
    }
    for (int column = 0; column < columns; ++column) {
        grid->setColumnStretch(column, column == 0 ? 1 : 0);
        grid->setColumnMinimumWidth(column, 0);
    }
    grid->setVerticalSpacing(4);
}

ToolkitDialogPresenter& presenter() {
    static ToolkitDialogPresenter installed;
    return installed;
}

}  // namespace

void setToolkitDialogPresenter(ToolkitDialogPresenter given) {
    presenter() = std::move(given);
}

bool toolkitDialogsAreFramed() {
    return static_cast<bool>(presenter());
}

void presentToolkitDialog(QDialog* dialog, QWidget* window) {
    if (dialog == nullptr) {
        return;
    }
    if (window != nullptr && presenter()) {
        presenter()(dialog, window);
        return;
    }
    if (window != nullptr) {
        fitDialogToWindow(dialog, window);
    }
    if (!dialog->isVisible()) {
        dialog->open();
    }
}

void installToolkitTranslations() {
    static const bool installed = [] {
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (!translator->load(QStringLiteral("qtbase_fr"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            delete translator;
            return false;
        }
        QCoreApplication::installTranslator(translator);
        return true;
    }();
    (void)installed;
}

void fitDialogToWindow(QDialog* dialog, const QWidget* window) {
    if (dialog == nullptr || window == nullptr) {
        return;
    }
    const QWidget* top = window->window();
    const QRect area(top->mapToGlobal(QPoint(0, 0)), top->size());
    const int margin = area.width() > 2 * kDialogMargin + 320 ? kDialogMargin : 0;
    const QSize room = area.size() - QSize(2 * margin, 2 * margin);
    const bool narrow = room.width() < kNarrowDialogWidth;
    if (dialog->inherits("QPrintDialog")) {
        placePrintOptions(dialog, narrow);
    }
    if (narrow) {
        if (auto* places = dialog->findChild<QWidget*>(QStringLiteral("sidebar"))) {
            places->hide();
        }
        if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
            stackFileDialogParts(files);
        } else if (dialog->inherits("QPrintDialog")) {
            stackPrintDialogParts(dialog);
        }
    } else if (auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        // Qt keeps the list's columns from one dialog to the next (its settings): a phone's
        // narrowed list is not a desktop's.
        QHeaderView* header = details->header();
        header->setStretchLastSection(true);
        for (int section = 0; section < header->count(); ++section) {
            header->setSectionResizeMode(section, QHeaderView::Interactive);
            header->showSection(section);
        }
    }
    // A Qt dialog asks for more than a phone's width by default; its parts give way down to their
    // own minimum, which the window's width bounds.
    QSize least = dialog->minimumSizeHint().boundedTo(room);
    if (toolkitDialogsAreFramed() && dialog->inherits("QPrintDialog")) {
        // The frame scrolls a print dialog taller than the window: it keeps the height its parts
        // need, folded or with its options unfolded (no fixed least height, the parts' own).
        least.setHeight(0);
    }
    dialog->setMinimumSize(least);
    const QSize wanted = dialog->sizeHint().expandedTo(QSize(std::min(room.width(), 720), 0));
    const QSize size = wanted.boundedTo(room).expandedTo(dialog->minimumSize());
    dialog->resize(size);
    dialog->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

}  // namespace tavik
