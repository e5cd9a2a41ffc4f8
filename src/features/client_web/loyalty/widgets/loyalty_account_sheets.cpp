/*
 * Shows two modal sheets and hands their outcome back to the page that awaits them. The show
 * functions build a sheet, open it and suspend until it closes. The export sheet only displays and
 * copies the text it is given. The deletion sheet runs confirm as a coroutine, started by its
 * button or by submitting the password field: it checks the input, locks the sheet, sends the
 * request, then closes or shows an error. The sheet may be destroyed during that request, so what
 * is needed right after it is copied into the coroutine first.
 */
#include "features/client_web/loyalty/widgets/loyalty_account_sheets.h"

#include "core/api/app_exception.h"
#include "core/customer_auth/customer_session_notifier.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/client_web/loyalty/data/loyalty_api.h"
#include "features/client_web/loyalty/state/loyalty_providers.h"
#include "features/client_web/loyalty/widgets/loyalty_form_parts.h"
#include "l10n/app_localizations.h"
#include "platform/async/launch.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/app_text_styles.h"
#include "theme/context_extensions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::client_web {

namespace {

ClientWebGlassSheetHeader exportHeader(const QWidget* context) {
    return {.icon = KitIcon::download,
            .title = AppLocalizations::of(context).text("clientWebLoyaltyExportTitle")};
}

ClientWebGlassSheetHeader deleteHeader(const QWidget* context) {
    return {.icon = KitIcon::trash,
            .title = AppLocalizations::of(context).text("clientWebLoyaltyDeleteTitle")};
}

}  // namespace

// The scaffold receives an empty widget, and the content is laid out in body() afterwards. Title
// and translations for the header come from parent, since this object does not exist yet when the
// base class is constructed.
LoyaltyExportDataSheet::LoyaltyExportDataSheet(const QString& text, QWidget* parent)
    : ClientWebGlassSheetScaffold(new QWidget, exportHeader(parent), 560, 0.80, kFormBodyPadding, parent) {
    setObjectName(QStringLiteral("loyaltyExportSheet"));
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s12);
    auto* textField = new KitTextField({.objectName = QStringLiteral("loyaltyExportText"),
                                        .maxLines = 2,
                                        .look = KitTextField::Look::panel,
                                        .bareEdit = true},
                                       body());
    text_ = textField->textEdit();
    text_->setReadOnly(true);
    // Set after setReadOnly, which replaces the interaction flags with its own. Keyboard selection
    // lets the guest select the text without a mouse.
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setPlainText(text);
    text_->setMinimumHeight(220);
    // Starts from the small body style to keep its size. The style hint guides Qt to another
    // fixed-width font when no family called "monospace" is found, so the indentation still lines
    // up.
    QFont mono = textStyles(this).bodySmall.font();
    mono.setStyleHint(QFont::Monospace);
    mono.setFamily(QStringLiteral("monospace"));
    text_->setFont(mono);
    column->addWidget(textField, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(space::s8);
    buttons->addStretch(1);
    auto* close = new QPushButton(l10n.text("clientWebLoyaltyExportClose"), body());
    close->setObjectName(QStringLiteral("loyaltyExportClose"));
    TavikButtonStyles::standard().applyTo(close, ButtonKind::text);
    connect(close, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    buttons->addWidget(close);
    auto* copyButton = new QPushButton(l10n.text("clientWebLoyaltyExportCopy"), body());
    copyButton->setObjectName(QStringLiteral("loyaltyExportCopy"));
    TavikButtonStyles::standard().applyTo(copyButton, ButtonKind::filled);
    copyButton->setIcon(QIcon(kitIconPixmap(KitIcon::copy, 18, c.white)));
    connect(copyButton, &QPushButton::clicked, this, [this] { copy(); });
    buttons->addWidget(copyButton);
    column->addLayout(buttons);
}

// Copies the whole text whatever is selected, then confirms with a toast. The sheet stays open.
void LoyaltyExportDataSheet::copy() {
    QGuiApplication::clipboard()->setText(text_->toPlainText());
    const AppLocalizations l10n = AppLocalizations::of(this);
    Toast::success(this, l10n.text("clientWebLoyaltyExportTitle"), l10n.text("clientWebLoyaltyExportCopied"));
}

LoyaltyDeleteAccountSheet::LoyaltyDeleteAccountSheet(Scope scope, QWidget* parent)
    : ClientWebGlassSheetScaffold(new QWidget, deleteHeader(parent), kMaxWidth, 0.82, kFormBodyPadding,
                                  parent),
      scope_(scope) {
    setObjectName(QStringLiteral("loyaltyDeleteSheet"));
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s14);
    auto* text = new QLabel(l10n.text("clientWebLoyaltyDeleteBody"), body());
    text->setObjectName(QStringLiteral("loyaltyDeleteBody"));
    text->setWordWrap(true);
    textStyles(this).bodyMedium.withColor(c.textSecondary).applyTo(text);
    column->addWidget(text);
    // Editing the password clears the previous error, and submitting the field does the same as
    // the confirm button. Both paths can fire close together; confirm ignores the second while the
    // first is running.
    password_ = newLoyaltyField(QStringLiteral("loyaltyDeletePassword"),
                                {.label = l10n.text("clientWebLoyaltyPasswordLabel"),
                                 .password = true,
                                 .onEdited = [this] { showError(std::nullopt); },
                                 .onSubmit = [this] { launch(this, confirm()); }},
                                body());
    column->addWidget(password_);
    confirm_ = new KitButton(l10n.text("clientWebLoyaltyDeleteConfirmCta"), body());
    confirm_->setObjectName(QStringLiteral("loyaltyDeleteConfirm"));
    TavikButtonStyles::sheetDanger(this).applyTo(confirm_, ButtonKind::filled);
    confirm_->setSpinnerStyle(18, c.white);
    connect(confirm_, &QPushButton::clicked, this, [this] { launch(this, confirm()); });
    column->addWidget(confirm_);
    cancel_ = new QPushButton(l10n.text("clientWebLoyaltyDeleteCancel"), body());
    cancel_->setObjectName(QStringLiteral("loyaltyDeleteCancel"));
    TavikButtonStyles::standard().applyTo(cancel_, ButtonKind::text);
    // Closes with an explicit false, the same answer that a dismissal without a result is turned
    // into later.
    connect(cancel_, &QPushButton::clicked, this, [this] { closeTavikModal(this, false); });
    column->addWidget(cancel_, 0, Qt::AlignHCenter);
}

// Locks everything that could change or close the sheet during the request: the field, the cancel
// button and a tap outside. The busy_ flag also guards confirm itself. Each call with true needs a
// matching false unless the sheet closes.
void LoyaltyDeleteAccountSheet::setBusy(bool busy) {
    busy_ = busy;
    confirm_->setBusy(busy);
    password_->setEnabled(!busy);
    cancel_->setEnabled(!busy);
    // No overlay is found when the sheet is not shown in a modal, so that step is skipped.
    if (TavikModalOverlay* modal = TavikModalOverlay::of(this)) {
        modal->setBarrierDismissible(!busy);
    }
}

// The copy into error_ comes first, because the value is then moved into the field. Passing
// nullopt clears both.
void LoyaltyDeleteAccountSheet::showError(std::optional<QString> error) {
    error_ = error;
    password_->setError(std::move(error));
}

// Control runs through one exit: the try block only records what happened in failure and
// sessionGone, and the sheet is touched again after the check on self.
QCoro::Task<> LoyaltyDeleteAccountSheet::confirm() {
    if (busy_) {
        co_return;
    }
    const AppLocalizations l10n = AppLocalizations::of(this);
    // As typed: a password may begin or end with a blank.
    const QString password = password_->text();
    // An empty password is answered with the wrong-password message, without a request and without
    // locking the sheet.
    if (password.isEmpty()) {
        showError(l10n.text("clientWebLoyaltyDeleteWrongPassword"));
        co_return;
    }
    // The sheet can be destroyed while the request is suspended. The QPointer then becomes null,
    // and the copied scope stays usable in the catch block, which runs before self is checked and
    // so must not use scope_.
    QPointer<LoyaltyDeleteAccountSheet> self(this);
    const Scope scope = scope_;
    const std::shared_ptr<LoyaltyApi> api = scope.read(loyaltyApiProvider);
    showError(std::nullopt);
    setBusy(true);
    // Null means success; otherwise it holds a translation key, looked up only if the sheet is
    // still there to show it.
    const char* failure = nullptr;
    bool sessionGone = false;
    try {
        auto deleting = api->deleteAccount(password);
        co_await deleting;
    } catch (const AppException& e) {
        // With a wrong password and a live session, sessionGone stays false and the guest can try
        // again in the open sheet. If the session is gone as well, the sheet closes instead, since
        // another try could not succeed.
        if (dynamic_cast<const UnauthorizedException*>(&e) || e.code() == u"CUSTOMER_CREDENTIALS_INVALID") {
            // A failed token renewal has already cleared the session: nothing is left to delete from.
            sessionGone = !scope.read(isCustomerLoggedInProvider);
            failure = "clientWebLoyaltyDeleteWrongPassword";
        } else if (dynamic_cast<const NetworkException*>(&e)) {
            failure = "clientWebLoyaltyErrorNetwork";
        } else {
            failure = "clientWebLoyaltyErrorGeneric";
        }
    } catch (...) {
        ErrorReporter::log(QStringLiteral("_DeleteAccountSheet._confirm: exception inattendue"),
                           log_names::kTavik, std::current_exception());
        failure = "clientWebLoyaltyErrorGeneric";
    }
    if (!self) {
        co_return;
    }
    // On success the sheet closes while still busy, so no control becomes usable again in between.
    if (!failure) {
        closeTavikModal(this, true);
        co_return;
    }
    // Unlocks before either outcome below. When the session is gone the sheet closes with false
    // and shows no message of its own.
    setBusy(false);
    if (sessionGone) {
        closeTavikModal(this, false);
        co_return;
    }
    showError(l10n.text(failure));
}

// The text is taken by value, so the coroutine owns it for as long as the sheet is open. The
// window is the sheet's parent, or none when context is null.
QCoro::Task<> showLoyaltyExportDataSheet(QWidget* context, QString text) {
    TavikModalOptions options;
    options.isScrollControlled = true;
    options.transparentSheet = true;
    options.bottomSheetAtEveryWidth = true;
    co_await showTavikModalAny(
        context, std::make_unique<LoyaltyExportDataSheet>(text, context ? context->window() : nullptr),
        options);
}

QCoro::Task<bool> showLoyaltyDeleteAccountSheet(QWidget* context, Scope scope) {
    TavikModalOptions options;
    options.isScrollControlled = true;
    options.transparentSheet = true;
    options.bottomSheetAtEveryWidth = true;
    const std::optional<bool> deleted = co_await showTavikModal<bool>(
        context, std::make_unique<LoyaltyDeleteAccountSheet>(scope, context ? context->window() : nullptr),
        options);
    // A sheet dismissed without a result, for example by a tap outside, gives nullopt and counts
    // as not deleted.
    co_return deleted.value_or(false);
}

}  // namespace tavik::client_web
