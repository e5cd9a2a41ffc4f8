/*
 * Lists the guest's receipts and opens one as a ticket that can be saved as a picture or turned
 * into an invoice request. MesTicketsSheet listens to myTicketsProvider and show rebuilds its body
 * for the state that arrives: loading, error, empty or list. A click on a row opens
 * TicketViewSheet above the list with its own copy of the receipt. The saving runs as a coroutine
 * that can outlast the sheet, so it checks that the sheet still exists before touching it again.
 */
#include "features/client_web/widgets/mes_tickets_sheet.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/utils/date_format.h"
#include "core/utils/money.h"
#include "features/client_web/state/customer_payment_providers.h"
#include "features/client_web/widgets/client_web_glass_sheet_scaffold.h"
#include "features/client_web/widgets/customer_document_names.h"
#include "features/client_web/widgets/request_invoice_sheet.h"
#include "l10n/app_localizations.h"
#include "platform/async/launch.h"
#include "shared/components/kit_icon.h"
#include "shared/components/media/file_opener.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/receipt/receipt_ticket_widget.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/app_text_styles.h"
#include "theme/context_extensions.h"

#include <QBuffer>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace tavik::client_web {

namespace {

// The labels let mouse events through, so a click on a text inside a row reaches the row's button.
// Plain text keeps characters in the data from being read as markup.
QLabel* ticketsLabel(const QString& text, const AppTextStyle& style, const QString& name, QWidget* parent,
                     Qt::Alignment alignment = Qt::AlignLeft) {
    auto* label = new WrapLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(alignment);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    style.applyTo(label);
    return label;
}

// The share of the entrance that `from` to `to` of its time covers, eased.
double ticketsEntranceStep(double t, double from, double to, const QEasingCurve& curve) {
    // Clamped so the step rests at 0 before its part begins and at 1 after it ends. From 0.1 to
    // 0.8, a time of 0.45 is halfway: 0.5 before easing, 0.875 with OutCubic. `from` and `to` must
    // differ, or this divides by zero.
    return curve.valueForProgress(std::clamp((t - from) / (to - from), 0.0, 1.0));
}

// The 88 by 88 drawing of the empty list: a page with two lines and a folded corner.
void paintDocumentEmpty(QPainter& painter, const QColor& ink, double w, double h) {
    // Every tone is the one ink at another opacity, so the drawing follows the colour it is given.
    const auto at = [&ink](double opacity) { return withOpacity(ink, opacity); };
    painter.setRenderHint(QPainter::Antialiasing);
    // The page is 44 by 52, set 2 left of the centre and 4 below it: in the 88 square it covers 20
    // to 64 across and 22 to 74 down.
    const QRectF page(w / 2 - 2 - 22, h / 2 + 4 - 26, 44, 52);
    painter.setPen(QPen(at(0.5), 1.5));
    painter.setBrush(at(0.08));
    drawRounded(painter, page, radius::field);
    painter.setPen(Qt::NoPen);
    painter.setBrush(at(0.6));
    drawRounded(painter, QRectF(w / 2 - 16, h / 2, 32, 3.5), radius::mark);
    painter.setBrush(at(0.35));
    drawRounded(painter, QRectF(w / 2 - 16, h / 2 + 7, 20, 3.5), radius::mark);
    // The folded corner is a triangle. In the 88 square its points are (58, 26), (68, 36) and (58,
    // 36).
    const QPointF top(w / 2 + 14, h / 2 - 18);
    const QPointF right(w / 2 + 24, h / 2 - 8);
    const QPointF inner(w / 2 + 14, h / 2 - 8);
    painter.setBrush(at(0.3));
    painter.drawPolygon(QPolygonF({top, right, inner}));
    painter.setPen(QPen(at(0.4), 1.0));
    painter.setBrush(Qt::NoBrush);
    // Strokes the two straight sides and leaves the diagonal open; drawPolyline does not join the
    // last point to the first.
    painter.drawPolyline(QPolygonF({top, inner, right}));
}

// Keeps a pointer to the empty state and reads its animation at each paint, so the state must live
// as long as the drawing. It does, being the drawing's parent.
class TicketsDocumentDrawing : public QWidget {
  public:
    explicit TicketsDocumentDrawing(const MesTicketsEmptyState* state, QWidget* parent)
        : QWidget(parent), state_(state) {
        setFixedSize(88, 88);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        const double t = state_->entrance()->currentValue().toDouble();
        // Three overlapping parts of one clock. Over the 700 ms of the entrance the fade ends at
        // 420 ms, the slide runs from 70 to 560 ms and the growth ends at 490 ms.
        const double opacity = ticketsEntranceStep(t, 0, 0.6, QEasingCurve::OutQuad);
        // Runs from 1 down to 0 and scales an offset of 12% of the height: the drawing starts
        // about 10.6 below its place and rises into it.
        const double slide = 1 - ticketsEntranceStep(t, 0.1, 0.8, QEasingCurve::OutCubic);
        // OutBack passes beyond 1 before it settles, so the drawing grows from 0.92 to slightly
        // over full size and comes back to 1.
        const double scale = 0.92 + 0.08 * ticketsEntranceStep(t, 0, 0.7, QEasingCurve::OutBack);
        QPainter painter(this);
        painter.setOpacity(opacity);
        // The move to the centre, the scaling and the move back make the drawing grow around its
        // middle; without the pair it would grow from the upper left corner.
        painter.translate(width() / 2.0, height() / 2.0 + 0.12 * height() * slide);
        painter.scale(scale, scale);
        painter.translate(-width() / 2.0, -height() / 2.0);
        paintDocumentEmpty(painter, colors(this).textSecondary, width(), height());
        // The "0" badge at the page's upper right corner.
        const AppColors& c = colors(this);
        // Painted with the same opacity and transform still in force, so the badge fades and moves
        // together with the page.
        const QRectF badge(width() / 2 + 14, height() / 2 - 30, 16, 16);
        painter.setPen(Qt::NoPen);
        painter.setBrush(c.primary);
        painter.drawEllipse(badge);
        painter.setPen(c.white);
        QFont font = this->font();
        font.setPixelSize(10);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(badge, Qt::AlignCenter, QStringLiteral("0"));
    }

  private:
    const MesTicketsEmptyState* state_;
};

// Throws the stored error again to sort it by type: a NetworkException gets its own message,
// anything else the general one. The pointer must not be null, which show ensures by calling this
// only in its error branch.
QString ticketsErrorKey(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const NetworkException&) {
        return QStringLiteral("clientWebCatalogueMenuErrorSubtitle");
    } catch (...) {
        return QStringLiteral("clientWebMyTicketsGenericError");
    }
}

// One receipt of the list: icon, order number, date, total and chevron.
class TicketsRow : public QAbstractButton {
  public:
    // Copies what it shows into labels and keeps no receipt; what a click does is wired up by
    // MesTicketsSheet::show.
    TicketsRow(const TicketAdditionPreview& receipt, QWidget* parent) : QAbstractButton(parent) {
        setObjectName(QStringLiteral("mesTicketsRow"));
        setCursor(Qt::PointingHandCursor);
        const AppColors& c = colors(this);
        const AppTextStyles& t = textStyles(this);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
        row->setSpacing(space::s12);
        auto* icon = new QLabel(this);
        icon->setPixmap(kitIconPixmap(KitIcon::receipt, 22, c.primary));
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(icon);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(space::s2);
        const AppLocalizations l10n = AppLocalizations::of(this);
        texts->addWidget(ticketsLabel(
            l10n.text("clientWebMyTicketsOrderNumber", {receipt.ticket.numeroCommande}),
            t.bodyLarge.withColor(c.textPrimary).weight(700), QStringLiteral("mesTicketsRowTitle"), this));
        texts->addWidget(
            ticketsLabel(formatFRDateHourMin(receipt.ticket.dateEdition.toString(Qt::ISODateWithMs)),
                         t.bodySmall.withColor(c.textSecondary), QStringLiteral("mesTicketsRowDate"), this));
        row->addLayout(texts, 1);
        auto* total = ticketsLabel(formatPriceDoubleToFrench(receipt.ticket.totalTtc),
                                   t.bodyLarge.withColor(c.textPrimary).weight(700),
                                   QStringLiteral("mesTicketsRowTotal"), this);
        // Undoes the wrapping that ticketsLabel turns on, so an amount is not broken over two
        // lines; the text column beside it takes the remaining width and wraps instead.
        total->setWordWrap(false);
        row->addWidget(total);
        auto* chevron = new QLabel(this);
        chevron->setPixmap(kitIconPixmap(KitIcon::chevronRight, 18, c.textSecondary));
        chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(chevron);
    }

    // Both sizes come from the layout set in the constructor and would fail without one.
    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }

  protected:
    // QAbstractButton draws nothing itself, so the row paints its own frame and fill. The inset of
    // 0.5 centres the 1 wide line on whole pixels, which keeps it sharp and inside the widget.
    void paintEvent(QPaintEvent*) override {
        const AppColors& c = colors(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(c.border, 1));
        painter.setBrush(underMouse() ? c.surfaceMuted : c.surface);
        drawRounded(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::control);
    }
};

}  // namespace

// Plays a single entrance from 0 to 1 that the drawing reads through entrance(). The texts stand
// still from the start; the drawing alone is animated.
MesTicketsEmptyState::MesTicketsEmptyState(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("mesTicketsEmpty"));
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    entrance_ = new QVariantAnimation(this);
    entrance_->setDuration(700);
    entrance_->setStartValue(0.0);
    entrance_->setEndValue(1.0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, space::s16, 0, space::s16);
    column->setSpacing(space::s10);
    drawing_ = new TicketsDocumentDrawing(this, this);
    column->addWidget(drawing_, 0, Qt::AlignHCenter);
    column->addWidget(ticketsLabel(l10n.text("clientWebMyTicketsEmptyTitle"),
                                   t.titleSmall.withColor(c.textPrimary).weight(700),
                                   QStringLiteral("mesTicketsEmptyTitle"), this, Qt::AlignHCenter));
    column->addWidget(ticketsLabel(l10n.text("clientWebMyTicketsEmptySubtitle"),
                                   t.bodyMedium.withColor(c.textSecondary),
                                   QStringLiteral("mesTicketsEmptySubtitle"), this, Qt::AlignHCenter));
    // Each new value asks for a repaint of the drawing and nothing else. It is connected before
    // the start, so the first values are not missed.
    connect(entrance_, &QVariantAnimation::valueChanged, drawing_, [this] { drawing_->update(); });
    entrance_->start();
}

void MesTicketsEmptyState::paintEvent(QPaintEvent*) {}

// The column must exist before the listening begins: FireImmediately makes show run inside this
// constructor, and show adds its body to that column.
MesTicketsSheet::MesTicketsSheet(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(QStringLiteral("mesTicketsSheet"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    subscription_ = scope_.listen(
        myTicketsProvider, [this](const AsyncValue<QList<TicketAdditionPreview>>& value) { show(value); },
        FireImmediately);
}

void MesTicketsSheet::show(const AsyncValue<QList<TicketAdditionPreview>>& value) {
    // A reload after an error or a list keeps what shows until the new answer.
    if (value.isLoading() && !state_.isEmpty() && state_ != u"loading") {
        return;
    }
    if (body_) {
        // The old body is hidden at once, so it takes no room beside the new one, but deleted
        // later: the retry button inside it may be the very one whose click led here.
        body_->hide();
        body_->deleteLater();
    }
    // The rows belong to the old body, so these pointers would dangle once it is deleted.
    rows_.clear();
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    body_ = new QWidget(this);
    auto* layout = new QVBoxLayout(body_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(space::s10);
    // The order of the branches matters: the list is read only after loading and error have been
    // ruled out.
    if (value.isLoading()) {
        state_ = QStringLiteral("loading");
        auto* spinner = new Spinner(32, 3, body_);
        spinner->setObjectName(QStringLiteral("mesTicketsLoading"));
        spinner->setColor(c.primary);
        layout->addWidget(spinner, 0, Qt::AlignCenter);
    } else if (value.hasError()) {
        state_ = QStringLiteral("error");
        auto* icon = new QLabel(body_);
        icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 40, c.error));
        layout->addWidget(icon, 0, Qt::AlignHCenter);
        layout->addWidget(ticketsLabel(l10n.text("clientWebMyTicketsLoadError"),
                                       t.titleSmall.withColor(c.textPrimary).weight(700),
                                       QStringLiteral("mesTicketsErrorTitle"), body_, Qt::AlignHCenter));
        layout->addWidget(ticketsLabel(l10n.text(ticketsErrorKey(value.error())),
                                       t.bodyMedium.withColor(c.textSecondary),
                                       QStringLiteral("mesTicketsErrorMessage"), body_, Qt::AlignHCenter));
        auto* retry = new QPushButton(l10n.text("clientWebCatalogueRetry"), body_);
        retry->setObjectName(QStringLiteral("mesTicketsRetry"));
        TavikButtonStyles::standard().applyTo(retry, ButtonKind::filled);
        // Makes the provider load again. The loading value that follows is skipped at the top of
        // show, so the error stays visible until the new answer.
        connect(retry, &QPushButton::clicked, this, [this] { scope_.invalidate(myTicketsProvider); });
        layout->addWidget(retry, 0, Qt::AlignHCenter);
    } else if (value.value().isEmpty()) {
        state_ = QStringLiteral("empty");
        layout->addWidget(new MesTicketsEmptyState(body_));
    } else {
        state_ = QStringLiteral("list");
        for (const TicketAdditionPreview& receipt : value.value()) {
            auto* row = new TicketsRow(receipt, body_);
            // The receipt is copied into the handler, because `value` is a reference that need not
            // outlive this call while the click comes much later.
            connect(row, &QAbstractButton::clicked, this, [this, receipt] {
                launch(this, [this, receipt]() -> QCoro::Task<> {
                    auto showing = showWebClientTicketViewSheet(this, scope_, receipt);
                    co_await showing;
                });
            });
            layout->addWidget(row);
            rows_.append(row);
        }
    }
    column_->addWidget(body_);
}

// The parameter is moved into receipt_ first, so the body must read receipt_; the parameter named
// receipt is spent by then.
TicketViewSheet::TicketViewSheet(Scope scope, TicketAdditionPreview receipt, QWidget* parent)
    : QWidget(parent), scope_(scope), receipt_(std::move(receipt)) {
    setObjectName(QStringLiteral("ticketViewSheet"));
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    setStyleSheet(
        QStringLiteral(
            "#ticketViewCard { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(
                block) "; }")
            .arg(sheetColor(c.card), sheetColor(c.border)));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
    card_ = new QWidget(this);
    card_->setObjectName(QStringLiteral("ticketViewCard"));
    card_->setAttribute(Qt::WA_StyledBackground);
    // The extra 32 is for the card's side margins, so the ticket can still reach its own full
    // width inside.
    card_->setMaximumWidth(ReceiptTicketWidget::kMaxWidth + 32);
    outer->addWidget(card_, 0, Qt::AlignHCenter);
    auto* column = new QVBoxLayout(card_);
    column->setContentsMargins(space::s16, space::s8, space::s16, space::s16);
    column->setSpacing(space::s12);
    auto* close = new RowIconButton(KitIcon::close, l10n.text("clientWebTableReservedClose"), card_, 36, 20);
    close->setObjectName(QStringLiteral("ticketViewClose"));
    connect(close, &QAbstractButton::clicked, this, [this] { closeTavikModal(this); });
    column->addWidget(close, 0, Qt::AlignLeft);
    ticket_ = new ReceiptTicketWidget(receipt_.ticket, card_);
    column->addWidget(ticket_);
    download_ = new QPushButton(l10n.text("clientWebTicketViewDownload"), card_);
    download_->setObjectName(QStringLiteral("ticketViewDownload"));
    // A local copy of the standard style, used for both buttons so that they share the full width
    // and differ in kind alone.
    TavikButtonStyle style = TavikButtonStyles::standard();
    style.fullWidth = true;
    style.applyTo(download_, ButtonKind::outlined);
    download_->setIcon(QIcon(kitIconPixmap(KitIcon::download, 18, c.textPrimary)));
    connect(download_, &QPushButton::clicked, this, [this] {
        launch(this, [this]() -> QCoro::Task<> {
            auto saving = downloadTicket();
            co_await saving;
        });
    });
    column->addWidget(download_);
    // A missing id and an empty one are treated alike. The invoice button is built only when both
    // are there: an order without a client gives a sheet with the download alone.
    const QString order = receipt_.commandeId.value_or(QString());
    const QString client = receipt_.clientId.value_or(QString());
    if (!order.isEmpty() && !client.isEmpty()) {
        invoice_ = new QPushButton(l10n.text("clientWebTicketViewRequestInvoice"), card_);
        invoice_->setObjectName(QStringLiteral("ticketViewInvoice"));
        style.applyTo(invoice_, ButtonKind::filled);
        invoice_->setIcon(QIcon(kitIconPixmap(KitIcon::receipt, 18, c.white)));
        connect(invoice_, &QPushButton::clicked, this, [this, order, client] {
            launch(this, [this, order, client]() -> QCoro::Task<> {
                // The client goes before the order in this call. Both are strings, so swapping
                // them would compile without a word.
                auto showing = showRequestInvoiceSheet(this, scope_, client, order);
                co_await showing;
            });
        });
        column->addWidget(invoice_);
    }
}

// Turns the ticket into a PNG and passes it to saveToDevice, showing progress on the button.
// Errors end here as a log entry and a toast and do not travel on to the caller.
QCoro::Task<> TicketViewSheet::downloadTicket() {
    if (downloading_) {
        co_return;
    }
    // Set before the first suspension, so a second call that comes while a save is running returns
    // at the check above.
    downloading_ = true;
    const AppLocalizations l10n = AppLocalizations::of(this);
    download_->setEnabled(false);
    download_->setText(l10n.text("clientWebTicketViewDownloading"));
    // The sheet may be closed and destroyed while the save is awaited. This pointer turns null
    // then, whereas `this` would dangle unnoticed.
    QPointer<TicketViewSheet> self(this);
    const Scope scope = scope_;
    FileSaveOutcome outcome = FileSaveOutcome::failed;
    try {
        const QImage image = ticket_->captureImage(3.0);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The three ways to end up without a picture, a null image, a failed encoding and an empty
        // result, are made one exception, so they share the handling below with errors from the
        // save.
        if (image.isNull() || !image.save(&buffer, "PNG") || bytes.isEmpty()) {
            throw std::runtime_error("Failed to encode ticket image as PNG");
        }
        // The picture is handed over as base64 text, four characters for every three bytes; base64
        // is pure ASCII, so the Latin-1 conversion loses nothing.
        auto saving = saveToDevice(scope, QString::fromLatin1(bytes.toBase64()),
                                   receiptImageFileName(receipt_.ticket.numeroCommande), this);
        outcome = co_await saving;
    } catch (...) {
        ErrorReporter::log(QStringLiteral("Ticket download failed"), log_names::kClientWeb,
                           std::current_exception());
        outcome = FileSaveOutcome::failed;
    }
    // From here on members are used again, so a sheet that is gone ends the work: no toast, and no
    // button left to restore. A failure has already been logged by then.
    if (!self) {
        co_return;
    }
    // An outcome that is neither saved nor failed shows no toast; the button is restored below in
    // every case.
    if (outcome == FileSaveOutcome::saved) {
        Toast::success(this, l10n.text("clientWebTicketViewDownloadSuccess"));
    } else if (outcome == FileSaveOutcome::failed) {
        Toast::error(this, l10n.text("clientWebTicketViewDownloadErrorTitle"),
                     l10n.text("clientWebTicketViewDownloadErrorDescription"));
    }
    downloading_ = false;
    download_->setEnabled(true);
    download_->setText(l10n.text("clientWebTicketViewDownload"));
}

// Closes on a press beside the card. Both sides of the test use the sheet's coordinates, since the
// card is its direct child. After closing, the press is not passed on to the base.
void TicketViewSheet::mousePressEvent(QMouseEvent* event) {
    if (!card_->geometry().contains(event->position().toPoint())) {
        closeTavikModal(this);
        return;
    }
    QWidget::mousePressEvent(event);
}

// Puts the list in a glass scaffold whose header carries the close button. The button is made
// first, without a parent, because the header needs it when the scaffold is built.
QCoro::Task<> showMesTicketsSheet(QWidget* context, Scope scope) {
    const AppLocalizations l10n = AppLocalizations::of(context);
    auto* close =
        new RowIconButton(KitIcon::close, l10n.text("clientWebTableReservedClose"), nullptr, 36, 20);
    close->setObjectName(QStringLiteral("mesTicketsClose"));
    auto sheet = std::make_unique<ClientWebGlassSheetScaffold>(
        new MesTicketsSheet(scope),
        ClientWebGlassSheetHeader{
            .icon = KitIcon::receipt, .title = l10n.text("clientWebCartMyTickets"), .trailing = close},
        ClientWebGlassSheetScaffold::kMaxWidth, 0.82, ClientWebGlassSheetScaffold::kListBodyPadding);
    sheet->setObjectName(QStringLiteral("mesTicketsScaffold"));
    // Must stand before the sheet is moved away below, as sheet.get() would be null afterwards.
    // The scaffold is the context of the connection, and the button itself tells closeTavikModal
    // which modal to close.
    QObject::connect(close, &QAbstractButton::clicked, sheet.get(), [close] { closeTavikModal(close); });
    TavikModalOptions options;
    options.isScrollControlled = true;
    options.transparentSheet = true;
    co_await showTavikModalAny(context, std::move(sheet), options);
}

// Shown as a centred dialog, unlike the list. The sheet receives a copy of the receipt, so a
// reload of the list behind it does not change the open ticket.
QCoro::Task<> showWebClientTicketViewSheet(QWidget* context, Scope scope, TicketAdditionPreview receipt) {
    TavikModalOptions options;
    options.isScrollControlled = true;
    options.variant = TavikModalVariant::centeredDialog;
    co_await showTavikModalAny(context, std::make_unique<TicketViewSheet>(scope, receipt), options);
}

}  // namespace tavik::client_web
