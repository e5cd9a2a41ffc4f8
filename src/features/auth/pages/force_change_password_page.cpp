#include "features/auth/pages/force_change_password_page.h"

#include "core/api/services/auth_api.h"
#include "core/api/services/service_providers.h"
#include "core/auth/auth_providers.h"
#include "core/state/current_context_providers.h"
#include "features/auth/state/account_password_notifier.h"
#include "platform/async/launch.h"
#include "shared/components/auth_buttons.h"
#include "shared/components/auth_field.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/forms/field_errors.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace tavik::auth {

using namespace Qt::StringLiterals;

ForceChangePasswordPage::ForceChangePasswordPage(Scope scope, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(u"ForceChangePasswordPage"_s);
    setAttribute(Qt::WA_StyledBackground);
    const AppColors& c = colors(this);
    setStyleSheet(
        u"#ForceChangePasswordPage, #forcePasswordContent { background: %1; }"
        u"QScrollArea#forcePasswordScroll { background: transparent; }"
        u"#forcePasswordCard { background: %2; border: 1px solid %3; border-radius: " TAVIK_SHEET_RADIUS(sheet) "; }"
        u"#forcePasswordIcon { background: %4; border-radius: " TAVIK_SHEET_RADIUS(tile) "; border: none; }"_s.arg(
            sheetColor(c.background), sheetColor(c.surface), sheetColor(c.border), sheetColor(c.accentSoft)));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = framelessScrollArea(this);
    scroll->setObjectName(u"forcePasswordScroll"_s);
    auto* content = new QWidget;
    content->setObjectName(u"forcePasswordContent"_s);
    auto* centre = new QVBoxLayout(content);
    centre->setContentsMargins(space::s16, space::s32, space::s16, space::s32);
    centre->addStretch(1);

    auto* card = new QFrame(content);
    card->setObjectName(u"forcePasswordCard"_s);
    card->setMaximumWidth(480);
    card->setGraphicsEffect(shadows(this).large.makeEffect(card));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(space::s28, space::s28, space::s28, space::s22);
    column->setSpacing(space::s14);

    auto* icon = new QLabel(card);
    icon->setObjectName(u"forcePasswordIcon"_s);
    icon->setFixedSize(52, 52);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(kitIconPixmap(KitIcon::lockReset, 28, c.accent));
    column->addWidget(icon);
    auto* title = new QLabel(u"Choisissez votre mot de passe"_s, card);
    title->setWordWrap(true);
    textStyles(this).headlineSmall.weight(800).applyTo(title);
    column->addWidget(title);
    explanation_ = new QLabel(card);
    explanation_->setObjectName(u"forcePasswordExplanation"_s);
    explanation_->setWordWrap(true);
    textStyles(this).bodyMedium.withColor(c.textSecondary).applyTo(explanation_);
    column->addWidget(explanation_);
    column->addSpacing(space::s4);

    current_ = newAuthField(
        {.label = u"MOT DE PASSE TEMPORAIRE (reçu par e-mail ou communiqué par votre responsable)"_s,
         .objectName = u"currentPassword"_s,
         .maskable = true},
        card);
    next_ = newAuthField({.label = u"NOUVEAU MOT DE PASSE (8 à 128 caractères)"_s,
                          .objectName = u"newPassword"_s,
                          .maskable = true},
                         card);
    confirm_ = newAuthField(
        {.label = u"CONFIRMER LE NOUVEAU MOT DE PASSE"_s, .objectName = u"confirm"_s, .maskable = true},
        card);
    auto& form = scope_.notifier(accountPasswordNotifierProvider);
    for (KitTextField* field : {current_, next_, confirm_}) {
        field->edit()->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                                           Qt::ImhNoAutoUppercase);
        field->onChanged([&form](const QString&) { form.clearErrors(); });
        field->onToggleMask([field] { field->setMasked(!field->isMasked()); });
        column->addWidget(field);
    }
    confirm_->onSubmitted([this] { submit(); });

    globalError_ = new QLabel(card);
    globalError_->setObjectName(u"forcePasswordGlobalError"_s);
    globalError_->setWordWrap(true);
    textStyles(this).bodySmall.withColor(c.error).applyTo(globalError_);
    globalError_->hide();
    column->addWidget(globalError_);

    validate_ = authPrimaryButton(u"Valider mon mot de passe"_s, u"validatePassword"_s, card);
    column->addWidget(validate_);
    logout_ = authTextButton(u"Se déconnecter"_s, u"logout"_s, c.textSecondary, card);
    column->addWidget(logout_);

    // Centred by stretches rather than an alignment: an aligned widget gets its preferred height, not
    // the one its wrapped texts need at the width it gets.
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* middle = new QHBoxLayout;
    middle->addStretch(1);
    middle->addWidget(card, 100);
    middle->addStretch(1);
    centre->addLayout(middle);
    centre->addStretch(2);
    scroll->setWidget(content);
    outer->addWidget(scroll);

    connect(validate_, &QPushButton::clicked, this, [this] { submit(); });
    connect(logout_, &QPushButton::clicked, this,
            [this] { launch(this, scope_.notifier(authNotifierProvider).logout()); });

    scope_.listen(
        currentUserProvider, this,
        [this](const std::optional<UserModel>& user) {
            const QString email = user && user->email ? user->email->trimmed() : QString();
            explanation_->setText(
                email.isEmpty()
                    ? u"Un mot de passe temporaire a été généré pour votre compte. Choisissez maintenant votre mot de passe."_s
                    : u"Un mot de passe temporaire a été généré pour le compte "_s + email +
                          u". Choisissez maintenant votre mot de passe."_s);
        },
        FireImmediately);
    scope_.listen(
        accountPasswordNotifierProvider, this,
        [this](const AccountPasswordState& state) {
            showFieldErrors(
                {{u"currentPassword"_s, current_}, {u"newPassword"_s, next_}, {u"confirm"_s, confirm_}},
                state.fieldErrors);
            globalError_->setText(state.globalError.value_or(QString()));
            globalError_->setVisible(state.globalError.has_value());
            validate_->setBusy(state.isSubmitting);
            validate_->setEnabled(!state.isSubmitting);
            logout_->setEnabled(!state.isSubmitting);
        },
        FireImmediately);
}

void ForceChangePasswordPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!started_) {
        started_ = true;
        // The form is shared with the account settings: start without their old messages.
        QTimer::singleShot(0, this,
                           [this] { scope_.notifier(accountPasswordNotifierProvider).clearErrors(); });
    }
}

void ForceChangePasswordPage::submit() {
    if (scope_.read(accountPasswordNotifierProvider).isSubmitting) {
        return;
    }
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<ForceChangePasswordPage> guard(this);
        const Scope scope = scope_;
        auto change = scope.notifier(accountPasswordNotifierProvider)
                          .submit(confirm_->text(), current_->text(), next_->text());
        const bool changed = co_await change;
        if (!changed || !guard) {
            co_return;
        }
        AuthNotifier& auth = scope.notifier(authNotifierProvider);
        bool reloaded = false;
        try {
            auto me = scope.read(authApiProvider)->me();
            const UserModel user = co_await me;
            auth.refreshUserProfile(user);
            reloaded = true;
        } catch (const std::exception&) {
        }
        if (!guard) {
            co_return;
        }
        if (reloaded) {
            Toast::success(
                this, u"Mot de passe modifié"_s,
                u"Vos autres navigateurs ont été déconnectés. Une caisse ouverte avec un code de caisse "
                u"n'est pas touchée."_s);
            co_return;
        }
        Toast::success(this, u"Mot de passe modifié"_s,
                       u"Reconnectez-vous avec votre nouveau mot de passe."_s);
        auto logout = auth.logout();
        co_await logout;
    });
}

}  // namespace tavik::auth
