#include "shared/components/toolkit_dialog_frame.h"

#include "platform/async/launch.h"
#include "platform/os/toolkit_dialogs.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toolkit_print_dialog.h"
#include "shared/widgets/fitting_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace tavik {

namespace {

constexpr int kToolkitCardRadius = 18;
constexpr int kToolkitCardPadding = 20;
// On a phone's width the dialog needs every pixel: the card takes the window's width, closer in.
constexpr int kToolkitNarrowWidth = 600;
constexpr int kToolkitNarrowPadding = 8;
// The width a file dialog is given where the window has the room: its list of files and its
// columns show whole.
constexpr int kToolkitDialogWidth = 720;
// Room left around the card inside the window.
constexpr int kToolkitWindowMargin = 24;

QString toolkitDialogTitle(const QDialog* dialog) {
    if (!dialog->windowTitle().trimmed().isEmpty()) {
        return dialog->windowTitle();
    }
    if (const auto* files = qobject_cast<const QFileDialog*>(dialog)) {
        return files->acceptMode() == QFileDialog::AcceptSave ? QStringLiteral("Enregistrer sous")
                                                              : QStringLiteral("Choisir un fichier");
    }
    return {};
}

void presentInFrame(QDialog* dialog, QWidget* window) {
    QWidget* host = window->window();
    dressToolkitDialogButtons(dialog);
    dressToolkitPrintDialog(dialog, host);
    // Laid out for the window first: the file dialog drops its side list on a narrow one.
    fitDialogToWindow(dialog, host);
    auto* card = new ToolkitDialogCard(dialog, host);
    const QPointer<ToolkitDialogCard> shown = card;
    // The dialog's own buttons close it, and the frame with it; the opener hears the dialog.
    QObject::connect(dialog, &QDialog::finished, card, [shown] {
        if (shown) {
            closeTavikModal(shown);
        }
    });
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    launch(host, [host, card, options]() -> QCoro::Task<> {
        // Closed from outside (a click beside it, Escape): the card goes with the dialog it holds,
        // which its opener hears as cancelled.
        co_await showTavikModalAny(host, std::unique_ptr<QWidget>(card), options);
    });
}

}  // namespace

void installToolkitDialogFrame() {
    setToolkitDialogPresenter(presentInFrame);
}

ToolkitDialogCard::ToolkitDialogCard(QDialog* dialog, const QWidget* window) : dialog_(dialog) {
    setObjectName(QStringLiteral("toolkitDialogCard"));
    dialog->hide();
    // No longer a window of its own: a part of the card, which the modal places.
    dialog->setParent(this, Qt::Widget);
    dialog->setSizeGripEnabled(false);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(space::s12);
    if (const QString title = toolkitDialogTitle(dialog); !title.isEmpty()) {
        auto* label = new QLabel(title, this);
        label->setObjectName(QStringLiteral("toolkitDialogTitle"));
        label->setWordWrap(true);
        textStyles(this).titleLarge.weight(700).withColor(colors(this).textPrimary).applyTo(label);
        column->addWidget(label);
    }
    if (dialog->inherits("QPrintDialog")) {
        // Its options unfolded ask for more height than a phone's window has: they scroll there
        // rather than squeeze a list or a field below its own height.
        auto* scroll = new FittingScrollArea(this);
        scroll->setObjectName(QStringLiteral("toolkitDialogScroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(dialog);
        // On the card's surface, as the dialogs the frame holds without scrolling.
        scroll->viewport()->setAutoFillBackground(false);
        dialog->setAutoFillBackground(false);
        column->addWidget(scroll, 1);
    } else {
        column->addWidget(dialog, 1);
    }
    fitToWindow(window);
    // A window made narrower or wider (a desktop's window resized) refits the card and its dialog.
    const_cast<QWidget*>(window)->installEventFilter(this);
    dialog->show();
}

bool ToolkitDialogCard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched->isWidgetType() && dialog_ != nullptr) {
        auto* window = static_cast<QWidget*>(watched);
        fitDialogToWindow(dialog_, window);
        fitToWindow(window);
    }
    return QWidget::eventFilter(watched, event);
}

void ToolkitDialogCard::fitToWindow(const QWidget* window) {
    const bool narrow = window->width() < kToolkitNarrowWidth;
    const int padding = narrow ? kToolkitNarrowPadding : kToolkitCardPadding;
    layout()->setContentsMargins(padding, narrow ? space::s16 : padding, padding, padding);
    const int margin = narrow ? 0 : kToolkitWindowMargin;
    const QSize room = window->size() - QSize(2 * margin, 2 * margin);
    setMinimumWidth(std::min(std::max(kToolkitDialogWidth, dialog_->minimumSizeHint().width()) + 2 * padding,
                             std::max(0, room.width())));
    setMaximumSize(window->size());
}

void ToolkitDialogCard::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kToolkitCardRadius,
                         kToolkitCardRadius);
    painter.fillPath(shape, c.surface);
    painter.setPen(QPen(c.border, 1));
    painter.drawPath(shape);
}

}  // namespace tavik
