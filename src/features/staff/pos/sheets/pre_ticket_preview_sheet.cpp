/*
 * Previews the checkout's pre-bill as a receipt and lets the cashier share it as a PNG. The sheet
 * listens to posCheckoutProvider and passes each preTicket to setPreTicket, which switches between
 * a "not available" page and the receipt page, rebuilding the receipt when the data changes.
 * downloadTicket captures that same receipt widget, writes the image to the temporary folder and
 * hands the file to the system's sharing. It therefore needs the receipt to be on screen, and
 * ticket_ to point at the current one.
 */
#include "features/staff/pos/sheets/pre_ticket_preview_sheet.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/staff/pos/state/pos_checkout_notifier.h"
#include "platform/os/os_services.h"
#include "platform/os/os_services_provider.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/utils/safe_file_name.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_card.h"
#include "shared/widgets/receipt/receipt_ticket_widget.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace tavik::pos {

// Order number 57 proposes "ticket-57.png"; without a pre-bill the name is simply "ticket.png".
QString preTicketFileName(const std::optional<PreTicket>& preTicket) {
    if (!preTicket) {
        return QStringLiteral("ticket.png");
    }
    // The order number comes from the server: it may not name a folder or leave the temporary one.
    const QString name = QStringLiteral("ticket-") + preTicket->numeroCommande + QStringLiteral(".png");
    return safeBaseName(name, QStringLiteral("ticket.png"));
}

// Builds both pages up front; the listener then only chooses between them and fills the scroll
// area.
PreTicketPreviewSheet::PreTicketPreviewSheet(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(QStringLiteral("preTicketPreviewSheet"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMaximumWidth(ReceiptTicketWidget::kMaxWidth + 80);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* body = new QWidget;
    auto* outer = new QVBoxLayout(body);
    outer->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
    stack_ = new QStackedWidget(body);
    outer->addWidget(stack_);

    auto* missing = new QWidget(stack_);
    auto* missingColumn = new QVBoxLayout(missing);
    auto* missingText = new QLabel(QStringLiteral("Pré-ticket non disponible"), missing);
    missingText->setAlignment(Qt::AlignCenter);
    t.bodyLarge.withColor(c.textPrimary).applyTo(missingText);
    missingColumn->addWidget(missingText);
    auto* fermer = new QPushButton(QStringLiteral("Fermer"), missing);
    fermer->setObjectName(QStringLiteral("preTicketFermer"));
    TavikButtonStyles::sheetConfirm(missing).applyTo(fermer, ButtonKind::filled);
    connect(fermer, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    missingColumn->addWidget(fermer);
    // Added first, so it has index 0 and is what the stack shows until a pre-bill arrives.
    // setPreTicket relies on this order: 0 for the message, 1 for the receipt.
    stack_->addWidget(missing);

    auto* shown = new QWidget(stack_);
    auto* column = new QVBoxLayout(shown);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s12);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Aperçu du ticket"), shown);
    t.titleMedium.withColor(c.textPrimary).weight(700).applyTo(title);
    header->addWidget(title, 1);
    auto* close = new IconButton(KitIcon::close, QStringLiteral("Fermer"), shown);
    close->setObjectName(QStringLiteral("preTicketClose"));
    connect(close, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    header->addWidget(close);
    column->addLayout(header);
    ticketScroll_ = verticalScrollArea(shown);
    column->addWidget(ticketScroll_, 1);
    auto* download = new KitButton(QStringLiteral("Télécharger le ticket"), shown);
    // Kept in a plainer button type but built as a KitButton, which the static_cast in
    // setDownloading relies on.
    download_ = download;
    download_->setObjectName(QStringLiteral("preTicketDownload"));
    download_->setIcon(kitIconForButton(KitIcon::download, 18, c.white, c.textTertiary));
    TavikButtonStyles::sheetConfirm(shown).applyTo(download_, ButtonKind::filled);
    connect(download_, &QPushButton::clicked, this, [this] { downloadTicket(); });
    column->addWidget(download_);
    stack_->addWidget(shown);

    auto* card = new KitCard(body, KitCard::Fill::card, 0, 20, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
    // Comes last because it calls setPreTicket at once, which needs stack_ and ticketScroll_.
    // Later refreshes of the pre-bill take the same path while the sheet is open.
    scope_.listen(
        posCheckoutProvider, this, [this](const PosCheckoutState& state) { setPreTicket(state.preTicket); },
        FireImmediately);
}

// With a pre-bill, asks for 85% of the window's height, or 700 while the sheet is not inside
// another window; the message page needs just 220. The product comes before the division to keep
// the integer result right: 1000 gives 85000 / 100 = 850, whereas 85 / 100 alone would be 0.
QSize PreTicketPreviewSheet::sizeHint() const {
    const QWidget* window = this->window() != this ? this->window() : nullptr;
    const int height = window ? window->height() * 85 / 100 : 700;
    return {ReceiptTicketWidget::kMaxWidth + 80, preTicket_ ? height : 220};
}

void PreTicketPreviewSheet::setPreTicket(const std::optional<PreTicket>& preTicket) {
    // The checkout notifies for changes unrelated to the pre-bill; the receipt is then left as it
    // is, without a rebuild. The second half also requires that a receipt exists exactly when
    // there is a pre-bill, so a pre-bill without its widget is still built.
    if (preTicket == preTicket_ && (preTicket_.has_value() == (ticket_ != nullptr))) {
        return;
    }
    preTicket_ = preTicket;
    if (!preTicket) {
        stack_->setCurrentIndex(0);
        return;
    }
    auto* holder = new QWidget;
    auto* centred = new QHBoxLayout(holder);
    centred->addStretch();
    // ticket_ moves to the new receipt before the old one is deleted below, so it never points at
    // a destroyed widget.
    ticket_ = new ReceiptTicketWidget(*preTicket, holder);
    ticket_->setObjectName(QStringLiteral("preTicketReceipt"));
    centred->addWidget(ticket_);
    centred->addStretch();
    // takeWidget gives up ownership of the previous holder, and deleting it removes the old
    // receipt with it. The first time it returns null, and deleting null does nothing.
    delete ticketScroll_->takeWidget();
    ticketScroll_->setWidget(holder);
    stack_->setCurrentIndex(1);
    // sizeHint depends on whether there is a pre-bill, so the layout is told to ask for it again.
    updateGeometry();
}

// Keeps the flag, the busy look, the label and the enabled state in step. downloading_ is what
// downloadTicket tests, so it must not be set without going through here.
void PreTicketPreviewSheet::setDownloading(bool downloading) {
    downloading_ = downloading;
    auto* button = static_cast<KitButton*>(download_);
    button->setBusy(downloading);
    button->setFullText(downloading ? QStringLiteral("Téléchargement…")
                                    : QStringLiteral("Télécharger le ticket"));
    download_->setEnabled(!downloading);
}

// Each step that fails throws, so that one handler logs the error and shows one message whatever
// went wrong.
void PreTicketPreviewSheet::downloadTicket() {
    if (downloading_) {
        return;
    }
    setDownloading(true);
    // Tells, once the sharing is over, whether the sheet still exists; the toasts and the button's
    // reset need it.
    QPointer<PreTicketPreviewSheet> self(this);
    try {
        // isVisible is false when the receipt's page is not the current one, so a receipt left
        // behind on the hidden page is refused as well as a missing one.
        if (!ticket_ || !ticket_->isVisible()) {
            throw std::runtime_error("Ticket boundary context not available");
        }
        const QImage image = ticket_->captureImage(3.0);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // Encoded in memory first, so a failed capture or encoding leaves no file behind.
        if (image.isNull() || !image.save(&buffer, "PNG") || bytes.isEmpty()) {
            throw std::runtime_error("Failed to encode ticket image as PNG");
        }
        const std::shared_ptr<OsServices> os = scope_.read(osServicesProvider);
        // Named after the pre-bill as it is now, which may have been refreshed meanwhile.
        const QString path = QDir(os->temporaryFolder())
                                 .filePath(preTicketFileName(scope_.read(posCheckoutProvider).preTicket));
        QFile file(path);
        // A partial write counts as a failure. Opening with WriteOnly truncates, so downloading
        // the same order again replaces its earlier image.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            throw std::runtime_error("Failed to write the ticket image");
        }
        // Closing flushes what QFile still buffers, so it has to come before the file is handed
        // over for sharing.
        file.close();
        // Only Failed is treated as an error; any other result goes on to the success toast.
        if (os->shareFile(path) == ShareResult::Failed) {
            throw std::runtime_error("Sharing the ticket image failed");
        }
        if (self) {
            Toast::success(self, QStringLiteral("Ticket téléchargé"));
        }
    } catch (const std::exception&) {
        // current_exception is valid only inside this handler, so the error is logged here, and
        // before the toast, even if the sheet is gone.
        ErrorReporter::log(QStringLiteral("Ticket download failed"), log_names::kPos,
                           std::current_exception());
        if (self) {
            Toast::error(self, QStringLiteral("Échec du téléchargement"),
                         QStringLiteral("Réessaie ou prends une capture d'écran"));
        }
    }
    // Reached after success and after a handled failure alike, so the button becomes usable again
    // in both cases.
    if (self) {
        setDownloading(false);
    }
}

// Finishes when the modal closes and gives no result: the sheet only displays and shares.
QCoro::Task<> showPreTicketPreviewSheet(QWidget* context, Scope scope) {
    TavikModalOptions options;
    options.isScrollControlled = true;
    co_await showTavikModalAny(context, std::make_unique<PreTicketPreviewSheet>(scope), options);
}

}  // namespace tavik::pos
