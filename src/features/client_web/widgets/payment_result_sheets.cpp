/*
 * Shows the guest the outcome of a payment as a modal sheet, and an error message when a pay
 * session could not be created. The result sheet takes its whole form from a status string when it
 * is built: success offers follow-up buttons, cancellation a close button, and any other value
 * counts as still in progress. The coroutine that opens the result sheet waits for it to end, then
 * may stop the listener for the hosted page's return. That step and the function closing
 * in-progress sheets both look through the overlays open in a window, so the open sheets
 * themselves are the shared state.
 */
#include "features/client_web/widgets/payment_result_sheets.h"

#include "core/hosted_return/hosted_page_return_listener.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/widgets/mes_tickets_sheet.h"
#include "features/client_web/widgets/request_invoice_sheet.h"
#include "features/client_web/widgets/session_message_sheets.h"
#include "l10n/app_localizations.h"
#include "platform/async/launch.h"
#include "shared/components/kit_icon.h"
#include "shared/components/lottie_view.h"
#include "shared/components/media/file_opener.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/app_text_styles.h"
#include "theme/context_extensions.h"

#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tavik::client_web {

namespace {

// The result card's side is a minimum, so longer texts or more buttons can make it grow.
constexpr int kPaymentResultCardSide = 300;
constexpr int kPayErrorCardWidth = 500;

// Waiting is defined by exclusion: an empty or unknown status counts as in progress too. Null
// content or another kind of sheet fails the cast and gives false. The constructor and
// showProcessPaymentMsgSheet compare with the same two strings, so a new final status has to be
// added in all three places.
bool paymentResultWaits(const QObject* content) {
    const auto* sheet = qobject_cast<const ProcessPaymentMsgSheet*>(content);
    return sheet && sheet->status() != u"SUCCEED" && sheet->status() != u"CANCELLED";
}

bool paymentInProgressShown(const QWidget* window) {
    const QList<TavikModalOverlay*> open = TavikModalOverlay::openIn(window);
    return std::any_of(open.cbegin(), open.cend(), [](const TavikModalOverlay* overlay) {
        return paymentResultWaits(overlay->content());
    });
}

// Judges the theme by the lightness of its background color, from 0 to 1: 0.1 is dark, 0.5 already
// counts as light.
bool paymentResultIsDark(const QWidget* context) {
    return colors(context).background.lightnessF() < 0.5;
}

}  // namespace

// Message sheet with one text and a close button. An empty message is replaced by the localized
// default, so the sheet never opens blank.
class ErrorCreatePaySessionSheet : public ClientWebMessageSheet {
  public:
    explicit ErrorCreatePaySessionSheet(const QString& message)
        : ClientWebMessageSheet(QStringLiteral("errorCreatePaySessionSheet"), kPayErrorCardWidth) {
        const AppLocalizations l10n = AppLocalizations::of(this);
        auto* body = column()->parentWidget();
        column()->addWidget(
            messageText(message.isEmpty() ? l10n.text("clientWebPaySessionErrorEmptyDefault") : message,
                        textStyles(this).bodyLarge.withColor(colors(this).textPrimary), Qt::AlignLeft,
                        QStringLiteral("payErrorMessage"), body));
        QPushButton* close = messagePillButton(l10n.text("clientWebTableReservedClose"), ButtonKind::outlined,
                                               QStringLiteral("payErrorClose"), body);
        close->setMinimumHeight(40);
        column()->addWidget(close, 0, Qt::AlignRight);
        connect(close, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    }
};

ProcessPaymentMsgSheet::ProcessPaymentMsgSheet(Scope scope, QString status, std::optional<QString> commandeId,
                                               std::optional<QString> clientId, QWidget* parent)
    : QWidget(parent), scope_(scope), status_(std::move(status)) {
    setObjectName(QStringLiteral("processPaymentMsgSheet"));
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    // The rule targets the card by object name, so the sheet around it and the card's children do
    // not pick up the border and background.
    setStyleSheet(
        QStringLiteral(
            "#processPaymentCard { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(
                sheet) "; }")
            .arg(sheetColor(c.card), sheetColor(c.border)));
    const AppTextStyles& t = textStyles(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("processPaymentCard"));
    // A plain child QWidget needs this attribute to paint the background and border of its style
    // sheet.
    card->setAttribute(Qt::WA_StyledBackground);
    card->setMinimumSize(kPaymentResultCardSide, kPaymentResultCardSide);
    outer->addWidget(card, 0, Qt::AlignCenter);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(space::s20, space::s16, space::s20, space::s16);
    column->setSpacing(space::s8);
    // Has to be set before the first addButton call, which uses it both as parent and to reach the
    // layout.
    column_ = card;
    const bool succeeded = status_ == u"SUCCEED";
    const bool cancelled = status_ == u"CANCELLED";
    // Only the in-progress animation depends on the theme; the two final ones are the same in
    // light and dark.
    const QString asset = succeeded   ? QStringLiteral(":/assets/jsons/Success_Check1_(1).json")
                          : cancelled ? QStringLiteral(":/assets/jsons/Failed_(1).json")
                          : paymentResultIsDark(this) ? QStringLiteral(":/assets/jsons/CosmosWhite.json")
                                                      : QStringLiteral(":/assets/jsons/Cosmos.json");
    auto* animation = new LottieView(asset, QSize(130, succeeded ? 120 : 150), card);
    animation->setObjectName(QStringLiteral("processPaymentAnimation"));
    // A final result plays its animation a single time; the in-progress one is not limited to one
    // run.
    animation->setPlaysOnce(succeeded || cancelled);
    column->addWidget(animation, 0, Qt::AlignHCenter);
    const char* messageKey = succeeded   ? "clientWebPaymentResultSuccessMessage"
                             : cancelled ? "clientWebPaymentResultFailedMessage"
                                         : "clientWebPaymentResultProcessingMessage";
    column->addWidget(messageText(l10n.text(messageKey), t.titleSmall.withColor(c.textPrimary).weight(700),
                                  Qt::AlignHCenter, QStringLiteral("processPaymentMessage"), card));
    if (succeeded) {
        QPushButton* ticket = addButton(l10n.text("clientWebPaymentResultTicketButton"),
                                        QStringLiteral("processPaymentTicket"), true);
        ticket->setIcon(QIcon(kitIconPixmap(KitIcon::receipt, 18, c.textPrimary)));
        connect(ticket, &QPushButton::clicked, this, [this] {
            launch(this, [this]() -> QCoro::Task<> {
                auto showing = showMesTicketsSheet(this, scope_);
                co_await showing;
            });
        });
        const QString order = commandeId.value_or(QString());
        const QString client = clientId.value_or(QString());
        // The invoice request needs both ids. Missing and empty are treated alike: an order "A12"
        // without a client gives no invoice button.
        if (!order.isEmpty() && !client.isEmpty()) {
            QPushButton* invoice = addButton(l10n.text("clientWebTicketViewRequestInvoice"),
                                             QStringLiteral("processPaymentInvoice"), true);
            invoice->setIcon(QIcon(kitIconPixmap(KitIcon::document, 18, c.textPrimary)));
            // The ids are captured by value because the constructor's locals are gone when the
            // click comes.
            connect(invoice, &QPushButton::clicked, this, [this, order, client] {
                launch(this, [this, order, client]() -> QCoro::Task<> {
                    auto showing = showRequestInvoiceSheet(this, scope_, client, order);
                    co_await showing;
                });
            });
        }
        // Read once while the sheet is built: a client state without a value falls back to a
        // default one, and a later change does not add or remove the review button.
        const ClientInfosState session =
            scope_.read(currentClientStateProvider).valueOrNull().value_or(ClientInfosState{});
        const QString review = session.resto ? session.resto->googleReviewUrl.value_or(QString()) : QString();
        if (!review.isEmpty()) {
            QPushButton* leave = addButton(l10n.text("clientWebMenuLeaveReview"),
                                           QStringLiteral("processPaymentReview"), false);
            leave->setIcon(QIcon(kitIconPixmap(KitIcon::starOutline, 18, c.white)));
            connect(leave, &QPushButton::clicked, this, [this, review] {
                // Only an https page leaves the application.
                if (!FileOpener::openFromUrl(scope_, review)) {
                    ErrorReporter::log(
                        QStringLiteral("_GoogleReviewButton._onPressed: ouverture du lien echouee"),
                        log_names::kTavik);
                }
            });
        }
        QPushButton* close = messagePillButton(l10n.text("clientWebTableReservedClose"), ButtonKind::text,
                                               QStringLiteral("processPaymentClose"), card);
        column->addWidget(close, 0, Qt::AlignHCenter);
        buttons_.append(close);
        connect(close, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    } else if (cancelled) {
        QPushButton* close = messagePillButton(l10n.text("clientWebTableReservedClose"), ButtonKind::outlined,
                                               QStringLiteral("processPaymentClose"), card);
        close->setMinimumWidth(240);
        column->addWidget(close, 0, Qt::AlignHCenter);
        buttons_.append(close);
        connect(close, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    }
    // Takes up the spare height of the card, keeping the content at the top when it is shorter
    // than the minimum side.
    column->addStretch(1);
}

void ProcessPaymentMsgSheet::mousePressEvent(QMouseEvent* event) {
    // The sheet is transparent around its card: a tap there is a tap outside.
    if (!column_->geometry().contains(event->position().toPoint())) {
        event->accept();
        closeTavikModal(this);
        return;
    }
    QWidget::mousePressEvent(event);
}

// Adds a button below what the card already holds, so the order of calls is the order on screen.
// The cast relies on the card's layout being the QVBoxLayout made in the constructor.
QPushButton* ProcessPaymentMsgSheet::addButton(const QString& text, const QString& name, bool outlined) {
    QPushButton* button =
        messagePillButton(text, outlined ? ButtonKind::outlined : ButtonKind::filled, name, column_);
    button->setMinimumSize(260, 48);
    button->setIconSize({18, 18});
    static_cast<QVBoxLayout*>(column_->layout())->addWidget(button, 0, Qt::AlignHCenter);
    buttons_.append(button);
    return button;
}

QCoro::Task<> showProcessPaymentMsgSheet(QWidget* context, Scope scope, QString status,
                                         std::optional<QString> commandeId, std::optional<QString> clientId) {
    const bool waits = status != u"SUCCEED" && status != u"CANCELLED";
    // The window can be destroyed while the sheet is open; the QPointer then turns null, whereas
    // the raw context pointer is not used after the wait.
    const QPointer<QWidget> window = context->window();
    auto sheet = std::make_unique<ProcessPaymentMsgSheet>(scope, status, commandeId, clientId);
    // Unlike the session's message sheets, this one is left with a tap beside its card or Escape
    // (never dragged): the "in progress" form has no button, and a start that failed or a hosted
    // page given up leaves it to the guest to dismiss.
    co_await openDismissibleCardSheet(context, std::move(sheet));
    // Nobody waits for the hosted page any more, unless a newer payment shows its progress.
    if (waits && window && !paymentInProgressShown(window)) {
        // The provider can yield a null pointer, in which case there is nothing to stop.
        if (const std::shared_ptr<HostedPageReturnListener> listener =
                scope.read(hostedPageReturnListenerProvider)) {
            listener->stop();
        }
    }
}

QCoro::Task<> showErrorCreatePaySessionSheet(QWidget* context, QString message) {
    co_await openMessageSheet(context, std::make_unique<ErrorCreatePaySessionSheet>(message));
}

// Ends only the sheets still in progress; a success or cancellation already on screen stays until
// the guest closes it.
void closeProcessingPaymentSheets(QWidget* window) {
    for (TavikModalOverlay* overlay : TavikModalOverlay::openIn(window)) {
        if (paymentResultWaits(overlay->content())) {
            overlay->finish();
        }
    }
}

}  // namespace tavik::client_web
