#include "platform/os/toolkit_dialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>

#include <algorithm>

namespace tavik {
namespace {

// The width below which the file dialog drops its side list.
constexpr int kNarrowDialogWidth = 600;
// Room left around the dialog inside the window where the window allows it.
constexpr int kDialogMargin = 12;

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
