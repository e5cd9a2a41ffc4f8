#include "shared/components/forgot_password_sheet.h"

#include "core/auth/forgot_password_form_notifier.h"
#include "platform/async/launch.h"
#include "shared/components/auth_buttons.h"
#include "shared/components/auth_field.h"
#include "shared/components/kit_button.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/forms/field_errors.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik {

using namespace Qt::StringLiterals;

ForgotPasswordSheet::ForgotPasswordSheet(Scope scope, std::function<void()> onSuccess, QWidget* parent)
    : QWidget(parent), scope_(scope), onSuccess_(std::move(onSuccess)) {
    setObjectName(u"forgotPasswordSheet"_s);
    setAttribute(Qt::WA_StyledBackground);
    setMaximumWidth(520);
    setMinimumWidth(320);
    const AppColors& c = colors(this);
    setStyleSheet(u"#forgotPasswordSheet { background: %1; border-radius: " TAVIK_SHEET_RADIUS(
                      sheet) "; }"_s.arg(sheetColor(c.surface)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s20);
    column->setSpacing(space::s14);
    auto* title = new QLabel(u"Réinitialisation du mot de passe"_s, this);
    title->setWordWrap(true);
    textStyles(this).titleLarge.weight(800).applyTo(title);
    column->addWidget(title);
    auto* explanation = new QLabel(
        u"Entrez votre email. Si un compte est associé, un mot de passe temporaire vous est "
        u"envoyé. Votre mot de passe actuel reste valable tant que cet email n'est pas parti."_s,
        this);
    explanation->setWordWrap(true);
    textStyles(this).bodyMedium.withColor(c.textSecondary).applyTo(explanation);
    column->addWidget(explanation);
    email_ = newAuthField({.label = u"Email"_s,
                           .objectName = u"forgotEmail"_s,
                           .hints = Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase},
                          this);
    column->addWidget(email_);
    column->addSpacing(space::s4);
    confirm_ = authPrimaryButton(u"Confirmer"_s, u"forgotConfirm"_s, this);
    column->addWidget(confirm_);
    cancel_ = authTextButton(u"Annuler"_s, u"forgotCancel"_s, c.textSecondary, this);
    column->addWidget(cancel_);

    auto& form = scope_.notifier(forgotPasswordFormNotifierProvider);
    email_->onChanged([&form](const QString&) { form.clearErrors(); });
    email_->onSubmitted([this] { submit(); });
    connect(confirm_, &QPushButton::clicked, this, [this] { submit(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    scope_.listen(
        forgotPasswordFormNotifierProvider, this,
        [this](const ForgotPasswordFormState& state) {
            showFieldErrors({{u"email"_s, email_}}, state.fieldErrors);
            email_->setEditable(!state.isSubmitting);
            confirm_->setBusy(state.isSubmitting);
            confirm_->setEnabled(!state.isSubmitting);
            cancel_->setEnabled(!state.isSubmitting);
        },
        FireImmediately);
}

void ForgotPasswordSheet::submit() {
    if (scope_.read(forgotPasswordFormNotifierProvider).isSubmitting) {
        return;
    }
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<ForgotPasswordSheet> guard(this);
        const Scope scope = scope_;
        auto request = scope.notifier(forgotPasswordFormNotifierProvider).submit(email_->text());
        co_await request;
        if (!guard) {
            co_return;
        }
        const ForgotPasswordFormState state = scope.read(forgotPasswordFormNotifierProvider);
        if (state.isSuccess) {
            const std::function<void()> onSuccess = onSuccess_;
            closeTavikModal(this);
            if (onSuccess) {
                onSuccess();
            }
            co_return;
        }
        if (state.globalError) {
            const QString title =
                *state.globalError == u"Réessayez dans une heure."_s ? u"Trop de demandes"_s : u"Erreur"_s;
            Toast::error(this, title, *state.globalError);
        }
    });
}

}  // namespace tavik
