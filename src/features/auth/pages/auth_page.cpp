#include "features/auth/pages/auth_page.h"

#include "core/auth/forgot_password_form_notifier.h"
#include "features/auth/state/demo_start_marker.h"
#include "features/auth/widgets/auth_backdrop.h"
#include "features/auth/widgets/mode_selector.h"
#include "platform/async/launch.h"
#include "shared/components/auth_buttons.h"
#include "shared/components/auth_field.h"
#include "shared/components/forgot_password_sheet.h"
#include "shared/components/kit_button.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/forms/field_errors.h"
#include "shared/utils/reduce_motion.h"
#include "shared/utils/style_property.h"
#include "shared/widgets/tavik_logo.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QCoreApplication>
#include <QEasingCurve>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace tavik::auth {

using namespace Qt::StringLiterals;

namespace {

constexpr int kCardMaxWidth = 600;
constexpr int kLogoHeight = 280;

// The page's one sheet: the scroller shows the backdrop through it, the title's short bar, and the
// card, full width and square on a phone, a raised rounded card elsewhere.
QString authPageSheet(const AppColors& c) {
    return u"QScrollArea#authScroll, QScrollArea#authScroll > QWidget > QWidget#authContent"
           u" { background: transparent; }"
           u"#connexionTitleBar { background: %1; border-radius: " TAVIK_SHEET_RADIUS(mark) "; }"
           u"#connexionCard[mobile=\"false\"] { background: %2; border: 1px solid %3; border-radius: " TAVIK_SHEET_RADIUS(hero) "; }"
           u"#connexionCard[mobile=\"true\"] { background: %2; border: none; border-radius: 0; }"_s.arg(
               sheetColor(c.primary), sheetColor(c.surface), sheetColor(c.border));
}

}  // namespace

AuthPage::AuthPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"AuthPage"_s);
    const AppColors& c = colors(this);
    setStyleSheet(authPageSheet(c));

    backdrop_ = new AuthBackdrop(this);
    backdrop_->lower();

    scroll_ = framelessScrollArea(this);
    scroll_->setObjectName(u"authScroll"_s);
    scroll_->viewport()->setAutoFillBackground(false);
    content_ = new QWidget;
    content_->setObjectName(u"authContent"_s);
    content_->setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, space::s24, 0, space::s32);
    column->setSpacing(0);
    column->addStretch(1);
    logo_ = new TavikLogo(kLogoHeight, c.primary, content_);
    column->addWidget(logo_, 0, Qt::AlignHCenter);

    card_ = new QFrame(content_);
    card_->setObjectName(u"connexionCard"_s);
    auto* cardColumn = new QVBoxLayout(card_);
    cardColumn->setContentsMargins(space::s32, space::s28, space::s32, space::s24);
    cardColumn->setSpacing(space::s18);

    // Header: the title underlined by a short bar, the mode button on the right.
    auto* header = new QHBoxLayout;
    auto* titleColumn = new QVBoxLayout;
    titleColumn->setSpacing(space::s8);
    auto* title = new QLabel(u"Connexion"_s, card_);
    title->setObjectName(u"connexionTitle"_s);
    textStyles(this).headlineSmall.weight(800).applyTo(title);
    auto* bar = new QFrame(card_);
    bar->setObjectName(u"connexionTitleBar"_s);
    bar->setFixedSize(36, 4);
    titleColumn->addWidget(title);
    titleColumn->addWidget(bar);
    header->addLayout(titleColumn);
    header->addStretch(1);
    modeButton_ = new ModeSelectorButton(card_);
    header->addWidget(modeButton_, 0, Qt::AlignTop);
    cardColumn->addLayout(header);
    cardColumn->addSpacing(space::s2);

    email_ = newAuthField({.label = u"Email"_s,
                           .objectName = u"email"_s,
                           .hints = Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase,
                           .placeholder = u"vous@restaurant.fr"_s},
                          card_);
    password_ =
        newAuthField({.label = u"Mot de passe"_s, .objectName = u"password"_s, .maskable = true}, card_);
    code_ = newAuthField({.label = u"Code terminal (Ex: TERMINAL1)"_s, .objectName = u"code"_s}, card_);
    secret_ = newAuthField({.label = u"Secret"_s, .objectName = u"device_secret"_s, .maskable = true}, card_);
    for (KitTextField* field : {email_, password_, code_, secret_}) {
        cardColumn->addWidget(field);
    }
    cardColumn->addSpacing(space::s4);

    // Started by scripts/run-app on a fresh clone, the window shows before the demo back-end is
    // built: "Se connecter" says it waits for the server rather than failing a sign-in.
    demoStart_ = new DemoStartMarker(DemoStartMarker::pathFromEnvironment(), this);
    connect(demoStart_, &DemoStartMarker::stageChanged, this, [this] {
        showForm(scope_.read(loginFormNotifierProvider));
        showDemoStart();
    });

    submit_ = authPrimaryButton(u"Se connecter"_s, u"submit"_s, card_);
    cardColumn->addWidget(submit_);
    forgot_ = authTextButton(u"Mot de passe personnel oublié"_s, u"forgotPassword"_s, c.accentStrong, card_);
    cardColumn->addWidget(forgot_);

    column->addWidget(card_, 0, Qt::AlignHCenter);
    column->addStretch(2);
    scroll_->setWidget(content_);

    // Wiring: every change of a field drops the form's errors; the second field submits.
    LoginFormNotifier& form = scope_.notifier(loginFormNotifierProvider);
    for (KitTextField* field : {email_, password_, code_, secret_}) {
        field->onChanged([&form](const QString&) { form.clearErrors(); });
    }
    password_->onSubmitted([this] { submit(); });
    secret_->onSubmitted([this] { submit(); });
    password_->onToggleMask([this] { password_->setMasked(!password_->isMasked()); });
    secret_->onToggleMask([this] { secret_->setMasked(!secret_->isMasked()); });
    connect(submit_, &QPushButton::clicked, this, [this] { submit(); });
    connect(forgot_, &QPushButton::clicked, this, [this] { openForgotPassword(); });
    connect(modeButton_, &QPushButton::clicked, this, [this] { openModeSelector(); });

    // A page shown again after a logout finds the form idle (the notifier returns it to idle when
    // nobody is signed in); a stale signed-in state with no request running is dropped here too.
    if (!form.isRequestRunning() && scope_.read(loginFormNotifierProvider).isSubmitting) {
        form.reset();
    }
    scope_.listen(
        loginModeNotifierProvider, this, [this](LoginMode mode) { showMode(mode); }, FireImmediately);
    scope_.listen(
        loginFormNotifierProvider, this, [this](const LoginFormState& state) { showForm(state); },
        FireImmediately);
    applyWidth();
}

AuthPage::~AuthPage() = default;

void AuthPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!started_) {
        started_ = true;
        // After the first frame: read the stored mode and play the entrance.
        QTimer::singleShot(0, this, [this] { start(); });
    }
}

void AuthPage::start() {
    showDemoStart();
    launch(this, scope_.notifier(loginModeNotifierProvider).loadFromPrefs());
    if (reduceMotion()) {
        return;
    }
    auto* fade = new QGraphicsOpacityEffect(content_);
    fade->setOpacity(0.0);
    content_->setGraphicsEffect(fade);
    auto* entrance = new QVariantAnimation(this);
    entrance->setStartValue(0.0);
    entrance->setEndValue(1.0);
    entrance->setDuration(400);
    entrance->setEasingCurve(QEasingCurve::OutCubic);
    const QMargins base = content_->layout()->contentsMargins();
    connect(entrance, &QVariantAnimation::valueChanged, this, [this, fade, base](const QVariant& value) {
        const double t = value.toDouble();
        fade->setOpacity(t);
        // Slides up from 8 % of the content's height below its place.
        const int shift = int((1.0 - t) * 0.08 * card_->height());
        content_->layout()->setContentsMargins(base.left(), base.top() + shift, base.right(),
                                               std::max(0, base.bottom() - shift));
    });
    connect(entrance, &QVariantAnimation::finished, this, [this, base] {
        content_->setGraphicsEffect(nullptr);
        content_->layout()->setContentsMargins(base);
    });
    entrance->start(QAbstractAnimation::DeleteWhenStopped);
}

void AuthPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    backdrop_->setGeometry(rect());
    scroll_->setGeometry(rect());
    applyWidth();
}

void AuthPage::applyWidth() {
    const AppColors& c = colors(this);
    mobile_ = isMobile(width());
    auto* column = static_cast<QVBoxLayout*>(content_->layout());
    if (const QVariant was = card_->property("mobile"); !was.isValid() || was.toBool() != mobile_) {
        card_->setProperty("mobile", mobile_);
        restyle(card_);
    }
    if (mobile_) {
        // The card fills the width, square corners, no shadow.
        card_->setMaximumWidth(QWIDGETSIZE_MAX);
        card_->setMinimumWidth(0);
        column->setAlignment(card_, Qt::Alignment());
        card_->setGraphicsEffect(nullptr);
        card_->layout()->setContentsMargins(space::s20, space::s24, space::s20, space::s20);
        logo_->setFixedHeight(kLogoHeight / 2);
        column->setStretch(column->count() - 1, 0);
        column->setContentsMargins(0, space::s24, 0, 0);
    } else {
        card_->setMaximumWidth(kCardMaxWidth);
        card_->setMinimumWidth(std::min(kCardMaxWidth, width() - 48));
        column->setAlignment(card_, Qt::AlignHCenter);
        if (!card_->graphicsEffect()) {
            card_->setGraphicsEffect(shadows(this).large.makeEffect(card_));
        }
        card_->layout()->setContentsMargins(space::s36, space::s32, space::s36, space::s24);
        logo_->setFixedHeight(height() < 820 ? kLogoHeight / 2 : kLogoHeight);
        column->setStretch(column->count() - 1, 2);
        column->setContentsMargins(0, space::s24, 0, space::s32);
    }
    logo_->setColor(c.white);
}

void AuthPage::showMode(LoginMode mode) {
    mode_ = mode;
    modeButton_->setMode(mode);
    const bool personal = mode == LoginMode::personal;
    email_->setVisible(personal);
    password_->setVisible(personal);
    forgot_->setVisible(personal);
    code_->setVisible(!personal);
    secret_->setVisible(!personal);
}

void AuthPage::showForm(const LoginFormState& state) {
    showFieldErrors({{login_fields::kEmail, email_},
                     {login_fields::kPassword, password_},
                     {login_fields::kCode, code_},
                     {login_fields::kDeviceSecret, secret_}},
                    state.fieldErrors);
    for (KitTextField* field : {email_, password_, code_, secret_}) {
        field->setEditable(!state.isSubmitting);
    }
    const bool demoBuilding = demoStart_->stage() == DemoStartMarker::Stage::building;
    submit_->setFullText(demoBuilding ? u"Serveur de démo en construction…"_s : u"Se connecter"_s);
    submit_->setBusy(state.isSubmitting);
    submit_->setEnabled(!state.isSubmitting && !demoBuilding);
    forgot_->setEnabled(!state.isSubmitting);
    showGlobalErrorIfNeeded(state.globalError);
}

void AuthPage::showDemoStart() {
    if (demoStart_->stage() == DemoStartMarker::Stage::failed) {
        Toast::error(this, u"Serveur de démonstration indisponible"_s,
                     u"Il n'a pas pu démarrer : le terminal qui a lancé l'application en donne la raison."_s);
    }
}

void AuthPage::showGlobalErrorIfNeeded(const std::optional<QString>& error) {
    if (!error) {
        lastGlobalError_.reset();
        return;
    }
    if (error == lastGlobalError_) {
        return;
    }
    lastGlobalError_ = error;
    QTimer::singleShot(0, this,
                       [this, message = *error] { Toast::error(this, u"Connexion impossible"_s, message); });
}

void AuthPage::submit() {
    if (scope_.read(loginFormNotifierProvider).isSubmitting) {
        return;
    }
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    LoginFormNotifier& form = scope_.notifier(loginFormNotifierProvider);
    if (mode_ == LoginMode::personal) {
        launch(this, form.submitPersonal(email_->text(), password_->text()));
    } else {
        launch(this, form.submitShared(code_->text(), secret_->text()));
    }
    // Refused by its own checks, again or for the first time: the keyboard goes on from the first
    // field in error rather than from nowhere.
    const QList<std::pair<QString, KitTextField*>> shown =
        mode_ == LoginMode::personal
            ? QList<std::pair<QString, KitTextField*>>{{login_fields::kEmail, email_},
                                                       {login_fields::kPassword, password_}}
            : QList<std::pair<QString, KitTextField*>>{{login_fields::kCode, code_},
                                                       {login_fields::kDeviceSecret, secret_}};
    const LoginFormState& state = scope_.read(loginFormNotifierProvider);
    for (const auto& [key, field] : shown) {
        if (formErrorFor(state.fieldErrors, key)) {
            focusFieldInError(field);
            break;
        }
    }
}

void AuthPage::openModeSelector() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<AuthPage> guard(this);
        const Scope scope = scope_;
        TavikModalOptions options;
        options.variant = TavikModalVariant::centeredDialog;
        options.enableDrag = false;
        auto closed = showTavikModal(this, std::make_unique<ModeSelectorSheet>(scope), options);
        co_await closed;
        if (guard) {
            scope.notifier(loginFormNotifierProvider).reset();
        }
    });
}

void AuthPage::openForgotPassword() {
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    const Scope scope = scope_;
    scope.notifier(forgotPasswordFormNotifierProvider).reset();
    QPointer<AuthPage> guard(this);
    auto onSuccess = [guard] {
        if (guard) {
            Toast::success(
                guard, u"Demande envoyée"_s,
                u"Si un compte existe, un e-mail contenant un mot de passe temporaire a été envoyé. Tant "
                u"que vous ne recevez rien, votre mot de passe actuel reste valable."_s);
        }
    };
    TavikModalOptions options;
    options.isScrollControlled = true;
    options.bottomSheetAtEveryWidth = true;
    launch(this, showTavikModal(this, std::make_unique<ForgotPasswordSheet>(scope, onSuccess), options));
}

}  // namespace tavik::auth
