/*
 * Collects a reason for cancelling one ordered line and sends it as a request. The constructor
 * fills the column that form() returns and wires validate() into a ReasonSheet, which holds the
 * typed text. onConfirm() then goes through the checks in order (reason, ids, sending state)
 * before runAction() launches the API call. Success ends in showSent(), while a failure clears the
 * sending state so that the guest can try again. showCreateCancelReqSheet() is the entry point
 * that puts the sheet in a modal.
 */
#include "features/client_web/widgets/create_cancel_req_sheet.h"

#include "core/api/app_exception.h"
#include "features/client_web/data/cancel_request_api.h"
#include "features/client_web/state/client_web_api_providers.h"
#include "features/client_web/widgets/client_web_animations.h"
#include "features/client_web/widgets/session_message_sheets.h"
#include "l10n/app_localizations.h"
#include "platform/async/launch.h"
#include "shared/actions/run_action.h"
#include "shared/components/kit_icon.h"
#include "shared/components/lottie_view.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/forms/reason_sheet.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace tavik::client_web {

namespace {

// Compared with QString::size(), which counts UTF-16 units: four letters fail, five pass, and a
// character outside the basic plane counts for two.
constexpr int kMinReasonLength = 5;

}  // namespace

// The tests go from shortest to longest, so an empty reason gets the "required" key and not the
// "invalid" one. Length 0 gives required, 4 gives invalid, 5 and 150 pass, 151 is too long. The
// result points to a string literal, so it stays valid for as long as a caller keeps it.
std::optional<const char*> CreateCancelReqSheet::validate(const QString& reason) {
    if (reason.isEmpty()) {
        return "clientWebCancelReqMotifRequired";
    }
    if (reason.size() < kMinReasonLength) {
        return "clientWebCancelReqMotifInvalid";
    }
    if (reason.size() > kMaxReasonLength) {
        return "clientWebCancelReqMotifTooLong";
    }
    return std::nullopt;
}

// The ids come in the order line, order, client, the reverse of showCreateCancelReqSheet(). All
// are QString, so a swapped pair compiles without a word. produitNom only fills the confirmation
// text and is not kept.
CreateCancelReqSheet::CreateCancelReqSheet(Scope scope, QString ligneId, QString commandeId, QString clientId,
                                           QString produitNom, QWidget* parent)
    : ClientWebRequestSheet(QStringLiteral("createCancelReqSheet"), "clientWebCancelReqCancel",
                            "clientWebCancelReqValidate", "clientWebCancelReqClose",
                            "clientWebCancelReqSentMessage", parent),
      scope_(scope),
      ligneId_(std::move(ligneId)),
      commandeId_(std::move(commandeId)),
      clientId_(std::move(clientId)) {
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // The widget that carries the form's layout; the children are created on it directly, so they
    // need no reparenting when added.
    QWidget* host = form()->parentWidget();
    auto* cross = new LottieView(QString::fromLatin1(animations::kCancelCross), QSize(88, 88), host);
    cross->setObjectName(QStringLiteral("cancelReqAnimation"));
    cross->setPlaysOnce(true);
    form()->addWidget(cross, 0, Qt::AlignHCenter);
    form()->addWidget(messageText(l10n.text("clientWebCancelReqTitle"),
                                  t.titleMedium.withColor(c.textPrimary), Qt::AlignHCenter,
                                  QStringLiteral("cancelReqTitle"), host));
    form()->addWidget(messageText(l10n.text("clientWebCancelReqConfirmText", {produitNom}),
                                  t.bodyMedium.withColor(c.textPrimary), Qt::AlignLeft,
                                  QStringLiteral("cancelReqConfirmText"), host));
    form()->addWidget(messageText(l10n.text("clientWebCancelReqExplanation"),
                                  t.bodySmall.withColor(c.textSecondary), Qt::AlignLeft,
                                  QStringLiteral("cancelReqExplanation"), host));

    auto* box = new QFrame(host);
    box->setObjectName(QStringLiteral("cancelReqReasonBox"));
    box->setFrameShape(QFrame::StyledPanel);
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
    boxColumn->setSpacing(space::s8);
    auto* header = new QLabel(l10n.text("clientWebCancelReqMotifLabel"), box);
    header->setObjectName(QStringLiteral("cancelReqMotifLabel"));
    t.labelLarge.withColor(c.textPrimary).applyTo(header);
    boxColumn->addWidget(header);
    auto* line = new QFrame(box);
    line->setFrameShape(QFrame::HLine);
    boxColumn->addWidget(line);
    // The reason goes as typed (blanks count): the sheet keeps it, checks it on "Confirmer" and
    // counts it under its field.
    reason_ = new ReasonSheet({.reason = {.key = QStringLiteral("reason"),
                                          .check = [l10n](const QString& reason) -> std::optional<QString> {
                                              // validate() returns a key and this lambda turns it
                                              // into displayed text; no value means the reason
                                              // passes. l10n is captured by copy because the check
                                              // runs long after the constructor's local has gone.
                                              if (const std::optional<const char*> wrong = validate(reason)) {
                                                  return l10n.text(*wrong);
                                              }
                                              return std::nullopt;
                                          },
                                          .input = {.hint = l10n.text("clientWebCancelReqInputLabel"),
                                                    .maxLength = kMaxReasonLength,
                                                    .maxLines = 4}},
                               .field = {.objectName = QStringLiteral("cancelReqReason"),
                                         .look = KitTextField::Look::standard,
                                         .spacing = space::s8,
                                         .fixedLinesMargin = 16},
                               .trimmed = false,
                               .focusOnShow = false},
                              box);
    // The layout is installed on the ReasonSheet itself before placeReasonField() fills it. Its
    // margins are zero because the surrounding box already pads the content.
    auto* reasonColumn = new QVBoxLayout(reason_);
    reasonColumn->setContentsMargins(0, 0, 0, 0);
    // The visible label is a separate QLabel with no buddy link to the editor, so the same text is
    // given to the editor for screen readers.
    reason_->placeReasonField(reasonColumn)
        ->edit()
        ->setAccessibleName(l10n.text("clientWebCancelReqMotifLabel"));
    boxColumn->addWidget(reason_);
    form()->addWidget(box);
}

QPlainTextEdit* CreateCancelReqSheet::reasonField() const {
    return reason_->reasonField()->textEdit();
}

// Nothing is marked as sending until the checks have passed, so a refused press leaves the form as
// it was.
void CreateCancelReqSheet::onConfirm() {
    const AppLocalizations l10n = AppLocalizations::of(this);
    if (!reason_->checkReason()) {
        return;
    }
    const QString reason = reason_->reason();
    // isEmpty() is also true for a null QString. One absent id is enough to show the toast and
    // stop before any request leaves.
    if (commandeId_.isEmpty() || clientId_.isEmpty() || ligneId_.isEmpty()) {
        Toast::error(this, l10n.text("clientWebCancelReqImpossibleTitle"),
                     l10n.text("clientWebCancelReqImpossibleDescription"));
        return;
    }
    // A second press while the first request is in flight stops here, since setSending(true) runs
    // before the action is launched.
    if (isSending()) {
        return;
    }
    setSending(true);
    // The texts are read once, up front; the same pair serves both the ordinary failure options
    // and the fault options below.
    const QString title = l10n.text("clientWebCancelReqErrorTitle");
    const QString description = l10n.text("clientWebCancelReqErrorDescription");
    runAction(this,
              [this, reason]() -> QCoro::Task<> {
                  // The sheet can be destroyed while the request is awaited. This pointer then
                  // becomes null, and it is what decides after the co_await whether showSent() may
                  // be called.
                  QPointer<CreateCancelReqSheet> self(this);
                  // The local shared_ptr keeps the API object alive across the suspension, even if
                  // the provider lets go of its own reference meanwhile.
                  const std::shared_ptr<CancelRequestApi> api = scope_.read(cancelRequestApiProvider);
                  auto sending = api->createCancelRequest(clientId_, commandeId_, ligneId_, reason);
                  co_await sending;
                  if (self) {
                      self->showSent();
                  }
              },
              {.title = title,
               .other = description,
               .fault = description,
               .faultTitle = title,
               .afterFailure = [this] { setSending(false); }});
}

// Takes the ids as client, order, line and hands them to the constructor in its own order. The
// returned task finishes when the awaited modal call does.
QCoro::Task<> showCreateCancelReqSheet(QWidget* context, Scope scope, QString clientId, QString commandeId,
                                       QString ligneId, QString produitNom) {
    TavikModalOptions options;
    options.isScrollControlled = true;
    options.enableDrag = false;
    options.bottomSheetAtEveryWidth = true;
    options.transparentSheet = true;
    // Ownership of the sheet passes to the modal through the unique_ptr. Its initial parent is the
    // window of the context, or none when the context is null.
    co_await showTavikModalAny(context,
                               std::make_unique<CreateCancelReqSheet>(
                                   scope, std::move(ligneId), std::move(commandeId), std::move(clientId),
                                   std::move(produitNom), context ? context->window() : nullptr),
                               options);
}

}  // namespace tavik::client_web
