/*
 * Asks the guest to confirm opening a session, then polls the request's status until it is
 * accepted or refused, or the sheet closes. It starts either at the question, where confirming
 * creates the request, or directly in the pending state with the id of an existing request. Both
 * paths meet in pollStatus(), which switches the visible widgets through setStatus() and stores
 * the accepted order id in the current client state. The coroutines can outlive the sheet, so they
 * check a guarded pointer and stillShown() after their waits before touching it.
 */
#include "features/client_web/widgets/confirmer_ouverture_session_sheet.h"

#include "core/api/app_exception.h"
#include "features/client_web/data/cart_api.h"
#include "features/client_web/state/client_web_api_providers.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/widgets/client_web_animations.h"
#include "l10n/app_localizations.h"
#include "platform/async/launch.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"
#include "shared/components/lottie_view.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tavik::client_web {

namespace {

constexpr int kOpeningCardWidth = 420;

}  // namespace

// `isRequest` picks the starting state: pending when true, the question otherwise. `idCmdOpenReq`
// is read just in the first case.
ConfirmerOuvertureSessionSheet::ConfirmerOuvertureSessionSheet(Scope scope, bool isRequest,
                                                               std::optional<QString> idCmdOpenReq,
                                                               QWidget* parent)
    : ClientWebMessageSheet(QStringLiteral("confirmerOuvertureSessionSheet"), kOpeningCardWidth, parent),
      scope_(scope),
      isRequest_(isRequest),
      idCmdOpenReq_(std::move(idCmdOpenReq)),
      status_(isRequest ? OuvertureStatus::pending : OuvertureStatus::unset) {
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    QVBoxLayout* col = column();
    QWidget* body = col->parentWidget();
    col->setSpacing(space::s24);
    const auto text = [&](const char* key, const AppTextStyle& style, const char* name) {
        QLabel* label = messageText(l10n.text(key), style, Qt::AlignHCenter, QString::fromLatin1(name), body);
        col->addWidget(label);
        return label;
    };
    titleText_ =
        text("clientWebConfirmOpenSessionTitle", t.titleMedium.withColor(c.textPrimary), "openSessionTitle");
    pendingText_ = text("clientWebConfirmOpenSessionPending", t.bodyMedium.withColor(c.textSecondary),
                        "openSessionPending");
    acceptedText_ = text("clientWebConfirmOpenSessionAccepted", t.titleMedium.withColor(c.textPrimary),
                         "openSessionAccepted");
    refusedText_ = text("clientWebConfirmOpenSessionRefused", t.bodyMedium.withColor(c.textPrimary),
                        "openSessionRefused");
    subtext_ = text("clientWebConfirmOpenSessionSubtext", t.bodyMedium.withColor(c.textSecondary),
                    "openSessionSubtext");

    questionButtons_ = new QWidget(body);
    auto* row = new QHBoxLayout(questionButtons_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(space::s24);
    QPushButton* cancel =
        messagePillButton(l10n.text("clientWebConfirmOpenSessionCancel"), ButtonKind::outlined,
                          QStringLiteral("openSessionCancel"), questionButtons_);
    confirm_ = messagePillButton(l10n.text("clientWebConfirmOpenSessionConfirm"), ButtonKind::filled,
                                 QStringLiteral("openSessionConfirm"), questionButtons_);
    // Equal stretch factors and the same expanding policy share the row's width between the two
    // buttons.
    for (QPushButton* button : {cancel, confirm_}) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setMinimumWidth(0);
        row->addWidget(button, 1);
    }
    col->addWidget(questionButtons_);
    connect(cancel, &QPushButton::clicked, this, [this] { close(); });
    connect(confirm_, &QPushButton::clicked, this, [this] { onConfirm(); });

    waiting_ = new LottieView(QString::fromLatin1(animations::kLoading), QSize(100, 100), body);
    waiting_->setObjectName(QStringLiteral("openSessionWaiting"));
    col->addWidget(waiting_, 0, Qt::AlignHCenter);
    success_ = new LottieView(QString::fromLatin1(animations::kSuccessCheck), QSize(100, 100), body);
    success_->setObjectName(QStringLiteral("openSessionSuccess"));
    success_->setPlaysOnce(true);
    success_->setFillColor(QStringLiteral("**"), c.success);
    success_->setStrokeColor(QStringLiteral("**"), c.white);
    col->addWidget(success_, 0, Qt::AlignHCenter);

    close_ = messagePillButton(l10n.text("clientWebConfirmOpenSessionClose"), ButtonKind::outlined,
                               QStringLiteral("openSessionClose"), body);
    col->addWidget(close_, 0, Qt::AlignHCenter);
    connect(close_, &QPushButton::clicked, this, [this] { close(); });
    // Comes last because setStatus() touches the widgets created above.
    setStatus(status_);
}

// All the states' widgets live in one column, and this shows those of one state and hides the
// rest. Refused, for example, leaves the refusal text and the close button; pending leaves its
// text and the waiting animation, with no button of this column.
void ConfirmerOuvertureSessionSheet::setStatus(OuvertureStatus status) {
    status_ = status;
    const bool unset = status == OuvertureStatus::unset;
    const bool pending = status == OuvertureStatus::pending;
    const bool accepted = status == OuvertureStatus::accepted;
    const bool refused = status == OuvertureStatus::refused;
    titleText_->setVisible(unset);
    pendingText_->setVisible(pending);
    acceptedText_->setVisible(accepted);
    refusedText_->setVisible(refused);
    subtext_->setVisible(unset);
    questionButtons_->setVisible(unset);
    waiting_->setVisible(pending);
    success_->setVisible(accepted);
    close_->setVisible(accepted || refused);
    updateGeometry();
}

// A widget can be shown more than once, so the flag keeps a second show from starting a second
// polling loop.
void ConfirmerOuvertureSessionSheet::showEvent(QShowEvent* event) {
    ClientWebMessageSheet::showEvent(event);
    if (started_) {
        return;
    }
    started_ = true;
    // After the first frame, as the sheet's own start.
    QTimer::singleShot(0, this, [this] { onFirstShown(); });
}

void ConfirmerOuvertureSessionSheet::onFirstShown() {
    if (!isRequest_ || !stillShown()) {
        return;
    }
    // A missing id and an empty one are treated alike: an error toast and no polling.
    const QString requestId = idCmdOpenReq_.value_or(QString());
    if (requestId.isEmpty()) {
        showError();
        return;
    }
    launch(this, [this, requestId]() -> QCoro::Task<> {
        QPointer<ConfirmerOuvertureSessionSheet> self(this);
        try {
            auto polling = pollStatus(requestId);
            co_await polling;
        } catch (const AppException&) {
            if (self && self->stillShown()) {
                self->showError();
            }
        }
    });
}

void ConfirmerOuvertureSessionSheet::onConfirm() {
    if (confirming_ || status_ != OuvertureStatus::unset) {
        return;
    }
    launch(this, [this]() -> QCoro::Task<> { co_await confirmAndPoll(); });
}

QCoro::Task<> ConfirmerOuvertureSessionSheet::confirmAndPoll() {
    QPointer<ConfirmerOuvertureSessionSheet> self(this);
    const ClientInfosState session = scope_.notifier(currentClientStateProvider).current();
    const QString tableId = session.table ? session.table->id : QString();
    const QString restoId = session.resto ? session.resto->id : QString();
    // Without both ids no request can be made. This returns before `confirming_` is set, so a
    // later tap tries again.
    if (tableId.isEmpty() || restoId.isEmpty()) {
        showError();
        co_return;
    }
    // Set before the first wait, so a tap arriving while the request is being created is turned
    // away by onConfirm().
    confirming_ = true;
    confirm_->setEnabled(false);
    try {
        const std::shared_ptr<CartApi> api = scope_.read(cartApiProvider);
        auto creating = api->createCommandeOpenRequest(restoId, tableId);
        const CommandeOpenRequestResp request = co_await creating;
        if (!self || !self->stillShown()) {
            co_return;
        }
        // Reached after the request exists. If creating it throws, the status is still unset, so
        // the question stays and can be confirmed again.
        setStatus(OuvertureStatus::pending);
        auto polling = pollStatus(request.id);
        co_await polling;
    } catch (const AppException&) {
        if (self && self->stillShown()) {
            self->showError();
        }
    }
    if (self) {
        self->confirming_ = false;
        self->confirm_->setEnabled(true);
    }
}

// Takes the id by value and copies the scope, the API and the clock into locals, so the coroutine
// doesn't need the sheet's members across its waits. There is no limit on the number of polls, and
// an AppException is left to the caller, which shows the error.
QCoro::Task<> ConfirmerOuvertureSessionSheet::pollStatus(QString requestId) {
    QPointer<ConfirmerOuvertureSessionSheet> self(this);
    const Scope scope = scope_;
    const std::shared_ptr<CartApi> api = scope.read(cartApiProvider);
    const std::shared_ptr<Clock> clock = scope.read(clockProvider);
    while (self && self->status_ != OuvertureStatus::accepted) {
        auto asking = api->getCommandeOpenRequestStatus(requestId);
        const CommandeOpenRequestStatusResp answer = co_await asking;
        if (!self || !self->stillShown()) {
            co_return;
        }
        if (answer.status == CommandeOpenRequestStatus::accepted) {
            self->setStatus(OuvertureStatus::accepted);
            // Uses the local scope and is the last step, so nothing here touches the sheet after
            // the client state changes.
            scope.notifier(currentClientStateProvider).applyCommandeId(answer.idCommande.value_or(QString()));
            co_return;
        }
        if (answer.status == CommandeOpenRequestStatus::refused) {
            self->setStatus(OuvertureStatus::refused);
            co_return;
        }
        // Any other status means asking again. The pause starts once the answer is in, so requests
        // of one loop don't overlap and the real period is the interval plus the answer's time.
        auto waiting = clock->delay(kPollInterval);
        co_await waiting;
        if (!self || !self->stillShown()) {
            co_return;
        }
    }
}

// `closing_` covers this sheet's own buttons and the overlay's flag covers a modal closed some
// other way. A sheet outside any modal overlay counts as shown until it closes itself.
bool ConfirmerOuvertureSessionSheet::stillShown() const {
    if (closing_) {
        return false;
    }
    const TavikModalOverlay* overlay = TavikModalOverlay::of(this);
    return !overlay || !overlay->isClosing();
}

void ConfirmerOuvertureSessionSheet::showError() {
    const AppLocalizations l10n = AppLocalizations::of(this);
    Toast::error(this, l10n.text("clientWebConfirmOpenSessionErrorTitle"),
                 l10n.text("clientWebConfirmOpenSessionErrorDescription"));
}

void ConfirmerOuvertureSessionSheet::close() {
    // Set before the modal starts closing, so a poll that resumes meanwhile stops without updating
    // the sheet.
    closing_ = true;
    closeTavikModal(this);
}

QCoro::Task<> showConfirmerOuvertureSessionSheet(QWidget* context, Scope scope, bool isRequest,
                                                 std::optional<QString> idCmdOpenReq) {
    co_await openMessageSheet(
        context, std::make_unique<ConfirmerOuvertureSessionSheet>(scope, isRequest, std::move(idCmdOpenReq)));
}

}  // namespace tavik::client_web
