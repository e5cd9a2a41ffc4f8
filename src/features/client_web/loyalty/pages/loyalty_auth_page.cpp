/*
 * Runs sign-in, registration, forgotten password and the registration's confirmation as four views
 * of one page. build() creates the widgets of all views once; refresh() then decides from view_,
 * busy_, errors_ and forgotSent_ what is visible, enabled or marked wrong. User actions change
 * that state and call refresh() rather than touching the widgets' visibility themselves. A submit
 * method checks the input locally, sets the page busy, waits for the server and then shows the
 * errors, the next view or the next page. After a wait the page may be gone, so a QPointer is
 * tested before members are used.
 */
#include "features/client_web/loyalty/pages/loyalty_auth_page.h"

#include "core/api/app_exception.h"
#include "core/customer_auth/customer_session_notifier.h"
#include "core/observability/build_settings.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/client_web/loyalty/data/loyalty_api.h"
#include "features/client_web/loyalty/state/loyalty_auth_rules.h"
#include "features/client_web/loyalty/state/loyalty_providers.h"
#include "features/client_web/loyalty/widgets/loyalty_form_parts.h"
#include "features/client_web/widgets/client_web_menu_actions.h"
#include "l10n/app_localizations.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/glass/glass_card.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/media/file_opener.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_primary_button.h"
#include "shared/components/toast/toast.h"
#include "shared/forms/field_errors.h"
#include "shared/utils/style_property.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/touch_scrolling.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/app_text_styles.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace tavik::client_web {

namespace {

QPushButton* authTextLink(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    TavikButtonStyles::small().applyTo(button, ButtonKind::text);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLabel* authText(const QString& text, const AppTextStyle& style, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // Shown as plain text, so that markup characters are not interpreted; one of these labels
    // receives the address the guest typed.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    style.applyTo(label);
    return label;
}

// The box that says the reset link is sent.
QString loyaltyAuthPageSheet(const QWidget* context) {
    const AppColors& c = colors(context);
    // Selected by object name, so the style reaches the one frame and not its neighbours. The
    // radius macro must give a string literal, as it is joined to the pieces around it at compile
    // time.
    return QStringLiteral(
               "#loyaltyForgotSent { background: %1; border: 1px solid %2; "
               "border-radius: " TAVIK_SHEET_RADIUS(card) "; }")
        .arg(sheetColor(c.successSurface), sheetColor(c.successBorder));
}

}  // namespace

LoyaltyAuthPage::LoyaltyAuthPage(Scope scope, QString redirect, QWidget* parent)
    : QWidget(parent), scope_(scope), redirect_(std::move(redirect)) {
    setObjectName(QStringLiteral("LoyaltyAuthPage"));
    setStyleSheet(loyaltyAuthPageSheet(this));
    // Must precede refresh(), which writes to nearly all the widgets created here without testing
    // them for null.
    build();
    refresh();
}

// The order of the addWidget() calls is the order on screen for all views, with hidden widgets
// leaving no hole. email_, password_ and submit_ are shared between views, so an address typed for
// the sign-in is still there in the forgotten password view.
void LoyaltyAuthPage::build() {
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* scroll = touchScrollArea(this);
    scroll->setObjectName(QStringLiteral("loyaltyAuthScroll"));
    grid->addWidget(scroll, 0, 0);
    auto* outer = new QWidget;
    scroll->setWidget(outer);
    auto* centring = new QHBoxLayout(outer);
    // The large top margin keeps the card clear of the back button, which lies over the scroll
    // area in the same grid cell.
    centring->setContentsMargins(space::s16, space::s56, space::s16, space::s24);
    auto* content = new QWidget(outer);
    content->setMaximumWidth(460);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s14);
    auto* card = new GlassCard(content, {.radius = 20, .padding = {18, 18, 18, 18}}, outer);
    card->setObjectName(QStringLiteral("loyaltyAuthCard"));
    card->setMaximumWidth(460);
    centring->addStretch(0);
    // The card carries the stretch and grows up to its maximum of 460; in a wider window the
    // stretches on both sides take the rest and keep it centred.
    centring->addWidget(card, 1, Qt::AlignTop);
    centring->addStretch(0);

    column->addWidget(loyaltyCardHeader(KitIcon::loyaltyTag, l10n.text("clientWebLoyaltyAuthTitle"),
                                        l10n.text("clientWebLoyaltyAuthSubtitle"), content));

    toggle_ = new QWidget(content);
    auto* tabs = new QHBoxLayout(toggle_);
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(space::s8);
    loginTab_ = new KitButton(l10n.text("clientWebLoyaltyTabLogin"), toggle_);
    loginTab_->setObjectName(QStringLiteral("loyaltyTabLogin"));
    registerTab_ = new KitButton(l10n.text("clientWebLoyaltyTabRegister"), toggle_);
    registerTab_->setObjectName(QStringLiteral("loyaltyTabRegister"));
    for (KitButton* tab : {loginTab_, registerTab_}) {
        TavikButtonStyles::segment(this).applyTo(tab, ButtonKind::outlined);
        tabs->addWidget(tab, 1);
    }
    connect(loginTab_, &QPushButton::clicked, this, [this] { switchView(View::login); });
    connect(registerTab_, &QPushButton::clicked, this, [this] { switchView(View::registerForm); });
    column->addWidget(toggle_);

    forgotHead_ = new QWidget(content);
    auto* forgotColumn = new QVBoxLayout(forgotHead_);
    forgotColumn->setContentsMargins(0, 0, 0, 0);
    forgotColumn->setSpacing(space::s6);
    forgotColumn->addWidget(authText(l10n.text("clientWebLoyaltyForgotTitle"),
                                     t.titleSmall.withColor(c.textPrimary).weight(700),
                                     QStringLiteral("loyaltyForgotTitle"), forgotHead_));
    forgotColumn->addWidget(authText(l10n.text("clientWebLoyaltyForgotSubtitle"),
                                     t.bodySmall.withColor(c.textSecondary),
                                     QStringLiteral("loyaltyForgotSubtitle"), forgotHead_));
    column->addWidget(forgotHead_);
    forgotSentBox_ = new QFrame(content);
    forgotSentBox_->setObjectName(QStringLiteral("loyaltyForgotSent"));
    auto* sentRow = new QVBoxLayout(forgotSentBox_);
    sentRow->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
    sentRow->addWidget(authText(l10n.text("clientWebLoyaltyForgotSent"), t.bodySmall.withColor(c.successText),
                                QStringLiteral("loyaltyForgotSentText"), forgotSentBox_));
    column->addWidget(forgotSentBox_);

    // Shared by the three fields that can show an error. The name fields are not validated, so
    // they have no such callback.
    const auto clearing = [this] { clearErrorsOnEdit(); };
    email_ = newLoyaltyField(QStringLiteral("loyaltyEmail"),
                             {.label = l10n.text("clientWebLoyaltyEmailLabel"),
                              .email = true,
                              .onEdited = clearing,
                              .onSubmit =
                                  [this] {
                                      // Return submits from this field just in the forgotten
                                      // password view, where it is the sole input. In the sign-in
                                      // view the password still follows, and there Return submits
                                      // from the password field instead.
                                      if (view_ == View::forgot) {
                                          launch(this, submitForgot());
                                      }
                                  }},
                             content);
    column->addWidget(email_);
    password_ = newLoyaltyField(QStringLiteral("loyaltyPassword"),
                                {.label = l10n.text("clientWebLoyaltyPasswordLabel"),
                                 .password = true,
                                 .onEdited = clearing,
                                 .onSubmit =
                                     [this] {
                                         // The registration shares this field but has more inputs
                                         // below it, so Return does not submit there; that form is
                                         // sent with the button.
                                         if (view_ == View::login) {
                                             launch(this, submitLogin());
                                         }
                                     }},
                                content);
    column->addWidget(password_);
    confirm_ = newLoyaltyField(
        QStringLiteral("loyaltyPasswordConfirm"),
        {.label = l10n.text("clientWebLoyaltyPasswordConfirmLabel"), .password = true, .onEdited = clearing},
        content);
    column->addWidget(confirm_);
    firstName_ = newLoyaltyField(QStringLiteral("loyaltyFirstName"),
                                 {.label = l10n.text("clientWebLoyaltyFirstNameLabel")}, content);
    column->addWidget(firstName_);
    lastName_ = newLoyaltyField(QStringLiteral("loyaltyLastName"),
                                {.label = l10n.text("clientWebLoyaltyLastNameLabel")}, content);
    column->addWidget(lastName_);
    consent_ = new LoyaltyConsentTile(
        l10n.text("clientWebLoyaltyConsentText"),
        [this](bool) {
            // The tick itself does not matter here: a change removes the messages on display.
            // Without errors there is nothing to redraw.
            if (!errors_.isEmpty()) {
                setErrors({});
            }
        },
        content);
    consent_->setObjectName(QStringLiteral("loyaltyConsent"));
    column->addWidget(consent_);
    privacyLink_ =
        authTextLink(l10n.text("clientWebLoyaltyConsentLink"), QStringLiteral("loyaltyPrivacyLink"), content);
    privacyLink_->setIcon(QIcon(kitIconPixmap(KitIcon::openInNew, 16, c.primary)));
    connect(privacyLink_, &QPushButton::clicked, this, [this] { openPrivacy(); });
    column->addWidget(privacyLink_, 0, Qt::AlignLeft);
    // Optional, unlike the consent above: it has no callback and no error, and its state is merely
    // sent along with the registration.
    marketing_ = new LoyaltyConsentTile(l10n.text("clientWebLoyaltyMarketingOptIn"), {}, content);
    marketing_->setObjectName(QStringLiteral("loyaltyMarketing"));
    column->addWidget(marketing_);

    done_ = new QWidget(content);
    auto* doneColumn = new QVBoxLayout(done_);
    doneColumn->setContentsMargins(0, 0, 0, 0);
    doneColumn->setSpacing(space::s10);
    auto* mailIcon = new QLabel(done_);
    mailIcon->setPixmap(kitIconPixmap(KitIcon::mail, 56, c.primary));
    doneColumn->addWidget(mailIcon, 0, Qt::AlignHCenter);
    QLabel* doneTitle = authText(l10n.text("clientWebLoyaltyRegisterDoneTitle"),
                                 t.titleMedium.withColor(c.textPrimary).weight(700),
                                 QStringLiteral("loyaltyDoneTitle"), done_);
    doneTitle->setAlignment(Qt::AlignHCenter);
    doneColumn->addWidget(doneTitle);
    // Empty for now; submitRegister() fills in the text with the address that was registered
    // before this view appears.
    doneBody_ = authText(QString(), t.bodyMedium.withColor(c.textSecondary),
                         QStringLiteral("loyaltyDoneBody"), done_);
    doneBody_->setAlignment(Qt::AlignHCenter);
    doneColumn->addWidget(doneBody_);
    doneButton_ = new QPushButton(l10n.text("clientWebLoyaltyRegisterDoneCta"), done_);
    doneButton_->setObjectName(QStringLiteral("loyaltyDoneCta"));
    TavikButtonStyle doneStyle = TavikButtonStyles::standard();
    doneStyle.fullWidth = true;
    doneStyle.applyTo(doneButton_, ButtonKind::outlined);
    connect(doneButton_, &QPushButton::clicked, this, [this] {
        // The passwords are emptied but the address stays, so after registering the guest has just
        // the password to type to sign in.
        password_->setText(QString());
        confirm_->setText(QString());
        switchView(View::login);
    });
    doneColumn->addWidget(doneButton_);
    column->addWidget(done_);

    submit_ = new TavikPrimaryButton({.size = TavikPrimaryButtonSize::large, .fullWidth = true}, content);
    submit_->setObjectName(QStringLiteral("loyaltySubmit"));
    submit_->setOnPressed([this] {
        // One button serves three views, so its action is chosen at the moment of the press. The
        // confirmation view has no branch because the button is hidden there.
        if (view_ == View::login) {
            launch(this, submitLogin());
        } else if (view_ == View::registerForm) {
            launch(this, submitRegister());
        } else if (view_ == View::forgot) {
            launch(this, submitForgot());
        }
    });
    column->addWidget(submit_);
    forgotLink_ = authTextLink(l10n.text("clientWebLoyaltyForgotPasswordLink"),
                               QStringLiteral("loyaltyForgotLink"), content);
    connect(forgotLink_, &QPushButton::clicked, this, [this] { switchView(View::forgot); });
    column->addWidget(forgotLink_, 0, Qt::AlignHCenter);
    backToLogin_ =
        authTextLink(l10n.text("clientWebLoyaltyBackToLogin"), QStringLiteral("loyaltyBackToLogin"), content);
    connect(backToLogin_, &QPushButton::clicked, this, [this] { switchView(View::login); });
    column->addWidget(backToLogin_, 0, Qt::AlignHCenter);

    auto* back = new RowIconButton(KitIcon::chevronLeft, l10n.text("clientWebLoyaltyBack"), this, 40, 22);
    back->setObjectName(QStringLiteral("loyaltyAuthBack"));
    // Added to the cell the scroll area already fills, and created after it, so it lies on top and
    // stays put while the form scrolls.
    grid->addWidget(back, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    connect(back, &QAbstractButton::clicked, this, [this] { loyaltyGoBack(this, scope_); });
}

// Sets the widgets from the state alone and can be called as often as needed. A new widget that
// belongs to certain views needs its visibility set here, and one that must rest during a request
// belongs in the list further down.
void LoyaltyAuthPage::refresh() {
    const AppLocalizations l10n = AppLocalizations::of(this);
    const bool login = view_ == View::login;
    const bool reg = view_ == View::registerForm;
    const bool forgot = view_ == View::forgot;
    const bool done = view_ == View::registerDone;
    toggle_->setVisible(login || reg);
    loginTab_->setSelected(login);
    registerTab_->setSelected(reg);
    forgotHead_->setVisible(forgot);
    forgotSentBox_->setVisible(forgot && forgotSent_);
    // Once the link is sent, the field and the button go and the confirmation box takes their
    // place, leaving the way back to the sign-in.
    email_->setVisible(login || reg || (forgot && !forgotSent_));
    password_->setVisible(login || reg);
    // The password rules are shown where a password is being chosen; at the sign-in the help is
    // emptied again, since the field is the same one.
    password_->setHelp(reg ? l10n.text("clientWebLoyaltyErrorPasswordPolicy") : QString());
    password_->edit()->setProperty("autofillHint",
                                   reg ? QStringLiteral("newPassword") : QStringLiteral("password"));
    for (QWidget* w : std::initializer_list<QWidget*>{confirm_, firstName_, lastName_, consent_, privacyLink_,
                                                      marketing_}) {
        w->setVisible(reg);
    }
    done_->setVisible(done);
    submit_->setVisible(login || reg || (forgot && !forgotSent_));
    // The last label also falls to the confirmation view, where it does not matter because the
    // button is hidden.
    submit_->setLabel(l10n.text(login ? "clientWebLoyaltyLoginCta"
                                : reg ? "clientWebLoyaltyRegisterCta"
                                      : "clientWebLoyaltyForgotCta"));
    forgotLink_->setVisible(login);
    backToLogin_->setVisible(forgot);

    // These keys are the contract with the submit methods: an error stored under another name
    // would not be shown here. The consent is not a text field, so its message is set separately
    // below.
    showFieldErrors({{QStringLiteral("email"), email_},
                     {QStringLiteral("password"), password_},
                     {QStringLiteral("password_confirm"), confirm_}},
                    errors_);
    consent_->setError(errors_.contains(QStringLiteral("consent"))
                           ? std::optional(errors_.value(QStringLiteral("consent")))
                           : std::nullopt);

    // The back button is not in this list, so the guest can leave while a request runs. That is
    // one way for the page to vanish during a wait.
    for (QWidget* w : std::initializer_list<QWidget*>{loginTab_, registerTab_, email_, password_, confirm_,
                                                      firstName_, lastName_, consent_, marketing_,
                                                      forgotLink_, backToLogin_, doneButton_, privacyLink_}) {
        w->setEnabled(!busy_);
    }
    submit_->setLoading(busy_);
}

void LoyaltyAuthPage::switchView(View view) {
    // A running request will write its result into the view that started it, so the view must not
    // change under it.
    if (busy_) {
        return;
    }
    view_ = view;
    // Messages and the sent notice belong to the view being left. What was typed is kept.
    errors_.clear();
    forgotSent_ = false;
    refresh();
}

void LoyaltyAuthPage::setBusy(bool busy) {
    // This and setErrors() both redraw. Where both change, the callers set busy_ directly and then
    // call setErrors(), so the page is redrawn once with a consistent state.
    busy_ = busy;
    refresh();
}

void LoyaltyAuthPage::setErrors(QMap<QString, QString> errors) {
    errors_ = std::move(errors);
    refresh();
}

// Tests busy_ but does not set it: the local checks still follow, and a form that fails them must
// stay usable. Nothing is awaited between this test and setBusy(true), so a second press cannot
// slip in between.
bool LoyaltyAuthPage::startSubmit() {
    if (busy_) {
        return false;
    }
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    return true;
}

void LoyaltyAuthPage::reportUnexpectedFailure(const QPointer<LoyaltyAuthPage>& self, const QString& where,
                                              const AppLocalizations& l10n) {
    // Has to be called from within a catch block, as current_exception() is empty elsewhere. The
    // failure is logged even when the page is gone; the rest goes through self and is then
    // skipped.
    ErrorReporter::log(where, log_names::kTavik, std::current_exception());
    if (self) {
        self->setBusy(false);
        Toast::error(self, l10n.text("clientWebLoyaltyToastErrorTitle"),
                     l10n.text("clientWebLoyaltyErrorGeneric"));
    }
}

void LoyaltyAuthPage::clearErrorsOnEdit() {
    // Called on edits, so the test spares a full redraw when there is nothing to remove. An edit
    // in one field clears the messages of the others too.
    if (!errors_.isEmpty()) {
        setErrors({});
    }
}

QCoro::Task<> LoyaltyAuthPage::submitLogin() {
    if (!startSubmit()) {
        co_return;
    }
    const AppLocalizations l10n = AppLocalizations::of(this);
    const QString email = email_->text().trimmed();
    // The address is trimmed but the password is taken as typed, because blanks may be part of it.
    const QString password = password_->text();
    QMap<QString, QString> errors;
    if (!isLoyaltyEmailValid(email)) {
        errors.insert(QStringLiteral("email"), l10n.text("clientWebLoyaltyErrorEmailInvalid"));
    }
    if (password.isEmpty()) {
        // An empty password gets the message for wrong credentials and is not sent.
        errors.insert(QStringLiteral("password"), l10n.text("clientWebLoyaltyErrorCredentials"));
    }
    if (!errors.isEmpty()) {
        setErrors(errors);
        co_return;
    }
    QPointer<LoyaltyAuthPage> self(this);
    const Scope scope = scope_;
    // Cleared directly, as the redraw in setBusy() follows at once and removes the old messages.
    errors_.clear();
    setBusy(true);
    try {
        auto signingIn = scope.notifier(customerSessionProvider).login(email, password);
        co_await signingIn;
    } catch (const AppException&) {
        if (self) {
            // busy_ is reset first, so the single redraw in setErrors() both enables the form and
            // shows the message. It stands under the password whatever the cause, with the wording
            // chosen from the exception being handled.
            busy_ = false;
            setErrors(
                {{QStringLiteral("password"), l10n.text(loyaltyLoginErrorKey(std::current_exception()))}});
        }
        co_return;
    } catch (...) {
        reportUnexpectedFailure(self, QStringLiteral("LoyaltyAuthPage._submitLogin: exception inattendue"),
                                l10n);
        co_return;
    }
    if (!self) {
        co_return;
    }
    setBusy(false);
    // The page asked for, or the account, in the sign-in's place: back from there returns where
    // the guest came from, not to the sign-in.
    const QString back = loyaltyReturnLocation(redirect_);
    const std::shared_ptr<AppRouter> router = scope.read(appRouterProvider);
    if (router) {
        // An empty return location, as when no page was asked for, leads to the account.
        auto going = router->router().replace(back.isEmpty() ? RouteNames::clientLoyaltyAccount : back);
        co_await going;
    }
}

QCoro::Task<> LoyaltyAuthPage::submitRegister() {
    if (!startSubmit()) {
        co_return;
    }
    const AppLocalizations l10n = AppLocalizations::of(this);
    const QString email = email_->text().trimmed();
    const QString password = password_->text();
    // The four checks are collected before anything is shown. A bad address with the consent left
    // unticked gives the entries "email" and "consent", and the guest sees both messages at once.
    QMap<QString, QString> errors;
    if (!isLoyaltyEmailValid(email)) {
        errors.insert(QStringLiteral("email"), l10n.text("clientWebLoyaltyErrorEmailInvalid"));
    }
    if (!isLoyaltyPasswordValid(password)) {
        errors.insert(QStringLiteral("password"), l10n.text("clientWebLoyaltyErrorPasswordPolicy"));
    }
    if (confirm_->text() != password) {
        errors.insert(QStringLiteral("password_confirm"), l10n.text("clientWebLoyaltyErrorPasswordMismatch"));
    }
    if (!consent_->isChecked()) {
        errors.insert(QStringLiteral("consent"), l10n.text("clientWebLoyaltyConsentRequired"));
    }
    if (!errors.isEmpty()) {
        setErrors(errors);
        co_return;
    }
    QPointer<LoyaltyAuthPage> self(this);
    const std::shared_ptr<LoyaltyApi> api = scope_.read(loyaltyApiProvider);
    errors_.clear();
    setBusy(true);
    try {
        // The names are passed as typed and may be empty. The consent is true at this point, as
        // the check above has returned otherwise.
        auto registering = api->registerAccount(email, password, firstName_->text(), lastName_->text(),
                                                consent_->isChecked(), marketing_->isChecked());
        co_await registering;
    } catch (const AppException& e) {
        if (!self) {
            co_return;
        }
        QMap<QString, QString> shown;
        // The exception is turned into field names and text keys, which are translated here. The
        // names must be those refresh() knows, such as "email". An empty map is fine: the redraw
        // then just enables the form.
        const QMap<QString, const char*> keys = loyaltyRegisterErrors(std::current_exception());
        for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
            shown.insert(it.key(), l10n.text(it.value()));
        }
        busy_ = false;
        setErrors(shown);
        // A lost connection or a server failure gets a message of its own, apart from what is
        // marked at the fields.
        if (dynamic_cast<const NetworkException*>(&e)) {
            Toast::error(self, l10n.text("clientWebLoyaltyToastErrorTitle"),
                         l10n.text("clientWebLoyaltyErrorNetwork"));
        } else if (dynamic_cast<const ServerException*>(&e)) {
            Toast::error(self, l10n.text("clientWebLoyaltyToastErrorTitle"),
                         l10n.text("clientWebLoyaltyErrorGeneric"));
        }
        co_return;
    } catch (...) {
        reportUnexpectedFailure(self, QStringLiteral("LoyaltyAuthPage._submitRegister: exception inattendue"),
                                l10n);
        co_return;
    }
    if (!self) {
        co_return;
    }
    // Uses the trimmed copy that was sent, not the present content of the field.
    doneBody_->setText(l10n.text("clientWebLoyaltyRegisterDoneBody", {email}));
    // busy_ and view_ are set together before one redraw, so the form does not appear enabled for
    // a moment between the request and the confirmation.
    busy_ = false;
    view_ = View::registerDone;
    refresh();
}

QCoro::Task<> LoyaltyAuthPage::submitForgot() {
    if (!startSubmit()) {
        co_return;
    }
    const AppLocalizations l10n = AppLocalizations::of(this);
    const QString email = email_->text().trimmed();
    if (!isLoyaltyEmailValid(email)) {
        // With a single input there is nothing to collect, so the error is set at once.
        setErrors({{QStringLiteral("email"), l10n.text("clientWebLoyaltyErrorEmailInvalid")}});
        co_return;
    }
    QPointer<LoyaltyAuthPage> self(this);
    const std::shared_ptr<LoyaltyApi> api = scope_.read(loyaltyApiProvider);
    errors_.clear();
    setBusy(true);
    const char* failure = nullptr;
    try {
        auto asking = api->forgotPassword(email);
        co_await asking;
    } catch (const NetworkException&) {
        failure = "clientWebLoyaltyErrorNetwork";
    } catch (const AppException&) {
        failure = "clientWebLoyaltyErrorGeneric";
    } catch (...) {
        ErrorReporter::log(QStringLiteral("LoyaltyAuthPage._submitForgot: exception inattendue"),
                           log_names::kTavik, std::current_exception());
        failure = "clientWebLoyaltyErrorGeneric";
    }
    if (!self) {
        co_return;
    }
    // Reset before either outcome is drawn. After a failure the address and the button are still
    // there for another try, and the message comes as a toast instead of at the field.
    busy_ = false;
    if (failure) {
        refresh();
        Toast::error(this, l10n.text("clientWebLoyaltyToastErrorTitle"), l10n.text(failure));
        co_return;
    }
    // Switches the same view to its sent state. It lasts until switchView() resets it, so coming
    // back to this view offers the field again.
    forgotSent_ = true;
    refresh();
}

void LoyaltyAuthPage::openPrivacy() {
    const QString site = QString::fromUtf8(build_settings::kPublisherSiteUrl);
    try {
        if (!FileOpener::openFromUrl(scope_, site)) {
            // A refusal is turned into an exception so that it reaches the same log entry as a
            // failure thrown by the opener. The guest gets no message, and the form is left as it
            // was.
            throw std::runtime_error("the address could not be opened");
        }
    } catch (...) {
        ErrorReporter::log(QStringLiteral("LoyaltyAuthPage: launchUrl politique de confidentialite echoue"),
                           log_names::kTavik, std::current_exception());
    }
}

void LoyaltyAuthPage::mousePressEvent(QMouseEvent* event) {
    // A press that no child has taken, such as one beside the card, ends the editing of the
    // current field. The event then goes on to the base class as usual.
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    QWidget::mousePressEvent(event);
}

}  // namespace tavik::client_web
