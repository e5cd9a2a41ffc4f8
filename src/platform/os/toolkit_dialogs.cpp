#include "platform/os/toolkit_dialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTranslator>
#include <QTreeView>
#include <QWidget>

#include <algorithm>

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

// Qt's print dialog lays a caption beside each of its printer's fields, with "Propriétés" and "…"
// beside them: wider than a phone. On a phone each caption sits over its field.
void stackPrintDialogParts(QDialog* dialog) {
    auto* group = dialog->findChild<QWidget*>(QStringLiteral("printerGroup"));
    auto* grid = group != nullptr ? qobject_cast<QGridLayout*>(group->layout()) : nullptr;
    if (grid == nullptr || dialog->property("tavikStacked").toBool()) {
        return;
    }
    dialog->setProperty("tavikStacked", true);
    struct Placed {
        QLayoutItem* item;
        int row;
        int column;
    };
    QList<Placed> items;
    for (int index = grid->count() - 1; index >= 0; --index) {
        int row = 0;
        int column = 0;
        int rowSpan = 0;
        int columnSpan = 0;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        items.prepend({grid->takeAt(index), row, column});
    }
    int columns = 1;
    for (const Placed& placed : items) {
        columns = std::max(columns, placed.column);
    }
    // A row's text button ("Propriétés") under its field, which keeps the width for its text; an
    // icon's button ("…") stays beside it.
    for (const Placed& placed : items) {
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
    if (room.width() < kNarrowDialogWidth) {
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
    dialog->setMinimumSize(dialog->minimumSizeHint().boundedTo(room));
    const QSize wanted = dialog->sizeHint().expandedTo(QSize(std::min(room.width(), 720), 0));
    const QSize size = wanted.boundedTo(room).expandedTo(dialog->minimumSize());
    dialog->resize(size);
    dialog->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

}  // namespace tavik
