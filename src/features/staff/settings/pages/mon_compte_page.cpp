#include "features/staff/settings/pages/mon_compte_page.h"

#include "core/auth/auth_providers.h"
#include "core/auth/forgot_password_form_notifier.h"
#include "core/state/current_context_providers.h"
#include "features/auth/state/account_password_notifier.h"
#include "features/staff/settings/state/account_forms.h"
#include "features/staff/settings/widgets/conditions_client_parts.h"
#include "features/staff/settings/widgets/settings_page_states.h"
#include "features/staff/settings/widgets/settings_text_field.h"
#include "platform/async/launch.h"
#include "shared/components/dirty_bar/dirty_bar.h"
#include "shared/components/forgot_password_sheet.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "shared/forms/field_errors.h"
#include "shared/widgets/centered_scroll_column.h"
#include "shared/widgets/empty_state_widget.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavik::settings {

using auth::accountPasswordNotifierProvider;
using auth::AccountPasswordState;

using namespace Qt::StringLiterals;

namespace {

QString accountRoleLabel(UserRole role) {
    return role == UserRole::unknown ? u"Opérateur"_s : label(role);
}

QLabel* accountErrorLine(const QString& name, QWidget* parent) {
    auto* line = new QLabel(parent);
    line->setObjectName(name);
    line->setWordWrap(true);
    textStyles(parent).bodySmall.withColor(colors(parent).danger).applyTo(line);
    line->hide();
    return line;
}

void showAccountError(QLabel* line, const std::optional<QString>& message) {
    line->setText(message.value_or(QString()));
    line->setVisible(message.has_value());
}

QWidget* accountCard(const QString& title, QVBoxLayout** column, const QString& name, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* card = new ConditionsCadre(c.surface, c.border, parent);
    card->setObjectName(name);
    *column = new QVBoxLayout(card);
    (*column)->setContentsMargins(space::s20, space::s18, space::s20, space::s18);
    (*column)->setSpacing(space::s12);
    auto* heading = new QLabel(title, card);
    textStyles(parent).titleSmall.withColor(c.textPrimary).applyTo(heading);
    (*column)->addWidget(heading);
    return card;
}

QWidget* accountReadOnly(const QString& label, QLabel** value, const QString& name, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s4);
    auto* caption = new QLabel(label, box);
    textStyles(parent).labelMedium.withColor(c.textSecondary).applyTo(caption);
    column->addWidget(caption);
    auto* frame = new ConditionsCadre(c.surfaceMuted, c.border, box);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(space::s14, space::s10, space::s14, space::s10);
    *value = new QLabel(frame);
    (*value)->setObjectName(name);
    textStyles(parent).bodyMedium.withColor(c.textSecondary).applyTo(*value);
    row->addWidget(*value);
    column->addWidget(frame);
    return box;
}

QWidget* accountLock(const QString& text, const QString& name, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(space::s8);
    auto* glyph = new QLabel(box);
    glyph->setPixmap(kitIconPixmap(KitIcon::lockOutline, 18, c.textSecondary));
    row->addWidget(glyph, 0, Qt::AlignTop);
    auto* line = new WrapLabel(text, box);
    line->setWordWrap(true);
    textStyles(parent).bodySmall.withColor(c.textSecondary).applyTo(line);
    row->addWidget(line, 1);
    return box;
}

// The eye at the end of a secret field.
void accountObscureToggle(KitTextField* field) {
    QLineEdit* edit = field->lineEdit();
    edit->setEchoMode(QLineEdit::Password);
    auto* eye = new QToolButton(field);
    eye->setObjectName(field->lineEdit()->objectName() + u"Oeil"_s);
    eye->setAutoRaise(true);
    eye->setToolTip(u"Afficher"_s);
    eye->setAccessibleName(u"Afficher"_s);
    const AppColors& c = colors(field);
    eye->setIcon(kitIconForButton(KitIcon::eye, 18, c.textSecondary, c.textTertiary));
    QObject::connect(eye, &QToolButton::clicked, field, [edit, eye, field] {
        const bool hidden = edit->echoMode() == QLineEdit::Password;
        edit->setEchoMode(hidden ? QLineEdit::Normal : QLineEdit::Password);
        const AppColors& tones = colors(field);
        eye->setIcon(kitIconForButton(hidden ? KitIcon::eyeOff : KitIcon::eye, 18, tones.textSecondary,
                                      tones.textTertiary));
        eye->setToolTip(hidden ? u"Masquer"_s : u"Afficher"_s);
        eye->setAccessibleName(eye->toolTip());
    });
    field->addTrailing(eye);
}

}  // namespace

QString accountInitials(const QString& firstName, const QString& lastName) {
    const QString first = firstName.trimmed();
    const QString last = lastName.trimmed();
    if (first.isEmpty() && last.isEmpty()) {
        return u"?"_s;
    }
    return (first.isEmpty() ? QString() : first.left(1).toUpper()) +
           (last.isEmpty() ? QString() : last.left(1).toUpper());
}

MonComptePage::MonComptePage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"monComptePage"_s);
    fillWithPageBackground(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    stack_ = new QStackedWidget(this);
    outer->addWidget(stack_, 1);
    unavailable_ = new EmptyStateWidget(KitIcon::person, u"Profil indisponible"_s,
                                        u"Reconnecte-toi pour accéder à ton compte."_s, stack_);
    stack_->addWidget(unavailable_);
    build();
    bar_ =
        new DirtyBar({.onDiscard = [this] { cancelProfile(); }, .onSave = [this] { saveProfile(); }}, this);
    bar_->setObjectName(u"monCompteDirtyBar"_s);
    bar_->hide();
    outer->addWidget(bar_);
    scope_.listen(currentUserProvider, this, [this](const auto&) { showUser(); });
    scope_.listen(authNotifierProvider, this, [this](const auto&) { showUser(); });
    scope_.listen(accountProfileNotifierProvider, this, [this](const auto&) { refreshErrors(); });
    scope_.listen(accountPasswordNotifierProvider, this, [this](const auto&) { refreshErrors(); });
    scope_.listen(accountPinNotifierProvider, this, [this](const auto&) { refreshErrors(); });
    showUser();
    refreshErrors();
}

void MonComptePage::build() {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* scroll = new CenteredScrollColumn(640, stack_, CenteredScrollColumn::Placement::start);
    scroll->setObjectName(u"monCompteScroll"_s);
    scroll->widget()->layout()->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    content_ = scroll;
    stack_->addWidget(scroll);
    QVBoxLayout* cards = scroll->column();
    QWidget* parent = cards->parentWidget();
    cards->setSpacing(space::s20);

    const auto makeField = [this](Field index, QWidget* owner, const QString& label, const QString& name,
                                  Qt::InputMethodHints hints = Qt::ImhNone) {
        // The label stands above each field; a secret field, narrower for its eye, repeats no hint.
        const bool secret = index >= passwordActuel;
        auto* f = new KitTextField(
            settingsFieldConfig(settingsInputDecoration(label, {}, secret ? QString() : label),
                                {.objectName = name, .hints = hints}),
            owner);
        fields_[index] = f;
        return f;
    };

    QVBoxLayout* profile = nullptr;
    auto* profileCard = accountCard(u"Profil"_s, &profile, u"monCompteProfil"_s, parent);
    auto* head = new QHBoxLayout;
    head->setSpacing(space::s14);
    initials_ = new QLabel(profileCard);
    initials_->setObjectName(u"monCompteInitiales"_s);
    initials_->setFixedSize(64, 64);
    initials_->setAlignment(Qt::AlignCenter);
    t.titleMedium.weight(700).withColor(c.onPrimary).applyTo(initials_);
    initials_->setAutoFillBackground(true);
    QPalette avatar = initials_->palette();
    avatar.setColor(QPalette::Window, c.primary);
    initials_->setPalette(avatar);
    head->addWidget(initials_);
    auto* names = new QVBoxLayout;
    fullName_ = new QLabel(profileCard);
    fullName_->setObjectName(u"monCompteNom"_s);
    t.titleSmall.withColor(c.textPrimary).applyTo(fullName_);
    names->addWidget(fullName_);
    roleLine_ = new QLabel(profileCard);
    t.bodySmall.withColor(c.textSecondary).applyTo(roleLine_);
    names->addWidget(roleLine_);
    head->addLayout(names, 1);
    profile->addLayout(head);
    profile->addWidget(makeField(prenom, profileCard, u"Prénom"_s, u"compte-prenom"_s));
    profile->addWidget(makeField(nom, profileCard, u"Nom"_s, u"compte-nom"_s));
    profile->addWidget(
        makeField(email, profileCard, u"Adresse e-mail"_s, u"compte-email"_s, Qt::ImhEmailCharactersOnly));
    fields_[email]->lineEdit()->setPlaceholderText(u"prenom.nom@exemple.fr"_s);
    profile->addWidget(makeField(emailPassword, profileCard, u"Mot de passe actuel"_s, u"compte-email-mdp"_s,
                                 Qt::ImhHiddenText | Qt::ImhSensitiveData));
    accountObscureToggle(fields_[emailPassword]);
    fields_[emailPassword]->hide();
    for (Field f : {prenom, nom, email, emailPassword}) {
        fields_[f]->onChanged([this](const QString&) {
            scope_.notifier(accountProfileNotifierProvider).clearErrors();
            recomputeDirty();
        });
    }
    profile->addWidget(accountReadOnly(u"Rôle"_s, &roleValue_, u"compte-role"_s, profileCard));
    profile->addWidget(accountReadOnly(u"Téléphone"_s, &phoneValue_, u"compte-telephone"_s, profileCard));
    phoneNote_ = new QLabel(u"Géré par votre responsable"_s, profileCard);
    phoneNote_->setObjectName(u"compteTelephoneNote"_s);
    t.bodySmall.withColor(c.textTertiary).applyTo(phoneNote_);
    profile->addWidget(phoneNote_);
    profileError_ = accountErrorLine(u"compteProfilErreur"_s, profileCard);
    profile->addWidget(profileError_);
    cards->addWidget(profileCard);

    QVBoxLayout* password = nullptr;
    auto* passwordCard = accountCard(u"Mot de passe"_s, &password, u"monCompteMotDePasse"_s, parent);
    passwordLock_ =
        accountLock(u"Le changement de mot de passe n'est disponible que depuis ton appareil personnel."_s,
                    u"compteMotDePasseVerrou"_s, passwordCard);
    password->addWidget(passwordLock_);
    passwordForm_ = new QWidget(passwordCard);
    auto* passwordColumn = new QVBoxLayout(passwordForm_);
    passwordColumn->setContentsMargins(0, 0, 0, 0);
    passwordColumn->setSpacing(space::s12);
    passwordColumn->addWidget(makeField(passwordActuel, passwordForm_, u"Mot de passe actuel"_s,
                                        u"compte-mdp-actuel"_s, Qt::ImhHiddenText | Qt::ImhSensitiveData));
    auto* nouveau = makeField(passwordNouveau, passwordForm_, u"Nouveau mot de passe"_s,
                              u"compte-mdp-nouveau"_s, Qt::ImhHiddenText | Qt::ImhSensitiveData);
    passwordColumn->addWidget(nouveau);
    auto* note = new QLabel(u"8 à 128 caractères"_s, passwordForm_);
    t.bodySmall.withColor(c.textTertiary).applyTo(note);
    passwordColumn->addWidget(note);
    passwordColumn->addWidget(makeField(passwordConfirm, passwordForm_,
                                        u"Confirmer le nouveau mot de passe"_s, u"compte-mdp-confirmation"_s,
                                        Qt::ImhHiddenText | Qt::ImhSensitiveData));
    for (Field f : {passwordActuel, passwordNouveau, passwordConfirm}) {
        accountObscureToggle(fields_[f]);
        fields_[f]->onChanged(
            [this](const QString&) { scope_.notifier(accountPasswordNotifierProvider).clearErrors(); });
    }
    connect(fields_[passwordConfirm]->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { savePassword(); });
    passwordError_ = accountErrorLine(u"compteMotDePasseErreur"_s, passwordForm_);
    passwordColumn->addWidget(passwordError_);
    passwordButton_ = new KitButton(u"Modifier le mot de passe"_s, passwordForm_);
    passwordButton_->setObjectName(u"compteModifierMotDePasse"_s);
    TavikButtonStyles::standard().applyTo(passwordButton_, ButtonKind::filled);
    connect(passwordButton_, &QPushButton::clicked, this, [this] { savePassword(); });
    passwordColumn->addWidget(passwordButton_, 0, Qt::AlignRight);
    auto* forgot = new QPushButton(u"Mot de passe oublié ?"_s, passwordForm_);
    forgot->setObjectName(u"compteMotDePasseOublie"_s);
    TavikButtonStyles::small().applyTo(forgot, ButtonKind::text);
    connect(forgot, &QPushButton::clicked, this, [this] { forgotPassword(); });
    passwordColumn->addWidget(forgot, 0, Qt::AlignRight);
    password->addWidget(passwordForm_);
    cards->addWidget(passwordCard);

    QVBoxLayout* pin = nullptr;
    auto* pinCard = accountCard(u"Code PIN"_s, &pin, u"monComptePin"_s, parent);
    pinLock_ = accountLock(u"Le changement de code PIN n'est disponible que depuis ton appareil personnel."_s,
                           u"comptePinVerrou"_s, pinCard);
    pin->addWidget(pinLock_);
    pinForm_ = new QWidget(pinCard);
    auto* pinColumn = new QVBoxLayout(pinForm_);
    pinColumn->setContentsMargins(0, 0, 0, 0);
    pinColumn->setSpacing(space::s12);
    pinColumn->addWidget(
        makeField(pinActuel, pinForm_, u"Code PIN actuel"_s, u"compte-pin-actuel"_s, Qt::ImhDigitsOnly));
    pinColumn->addWidget(
        makeField(pinNouveau, pinForm_, u"Nouveau code PIN"_s, u"compte-pin-nouveau"_s, Qt::ImhDigitsOnly));
    auto* pinNote = new QLabel(u"6 chiffres"_s, pinForm_);
    t.bodySmall.withColor(c.textTertiary).applyTo(pinNote);
    pinColumn->addWidget(pinNote);
    pinColumn->addWidget(makeField(pinConfirm, pinForm_, u"Confirmer le nouveau code PIN"_s,
                                   u"compte-pin-confirmation"_s, Qt::ImhDigitsOnly));
    for (Field f : {pinActuel, pinNouveau, pinConfirm}) {
        accountObscureToggle(fields_[f]);
        // Digits only, six at most, as they are typed.
        fields_[f]->lineEdit()->setValidator(
            new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,6}"_s), fields_[f]->lineEdit()));
        fields_[f]->onChanged(
            [this](const QString&) { scope_.notifier(accountPinNotifierProvider).clearErrors(); });
    }
    connect(fields_[pinConfirm]->lineEdit(), &QLineEdit::returnPressed, this, [this] { savePin(); });
    pinError_ = accountErrorLine(u"comptePinErreur"_s, pinForm_);
    pinColumn->addWidget(pinError_);
    pinButton_ = new KitButton(u"Modifier le code PIN"_s, pinForm_);
    pinButton_->setObjectName(u"compteModifierPin"_s);
    TavikButtonStyles::standard().applyTo(pinButton_, ButtonKind::filled);
    connect(pinButton_, &QPushButton::clicked, this, [this] { savePin(); });
    pinColumn->addWidget(pinButton_, 0, Qt::AlignRight);
    auto* forgotPin =
        new WrapLabel(u"Tu as oublié ton code PIN ? Demande à ton gérant de le réinitialiser."_s, pinForm_);
    forgotPin->setWordWrap(true);
    t.bodySmall.withColor(c.textSecondary).applyTo(forgotPin);
    pinColumn->addWidget(forgotPin);
    pin->addWidget(pinForm_);
    cards->addWidget(pinCard);
    cards->addStretch();
}

void MonComptePage::showUser() {
    const std::optional<UserModel> user = scope_.read(currentUserProvider);
    if (!user) {
        stack_->setCurrentWidget(unavailable_);
        bar_->hide();
        return;
    }
    operator_ =
        std::holds_alternative<AuthStateAuthenticatedDeviceOperator>(scope_.read(authNotifierProvider));
    if (!seeded_) {
        seeded_ = true;
        baseline_ = {user->firstName, user->lastName, user->email.value_or(QString())};
        seed();
    }
    const QString first = fields_[prenom]->text();
    const QString last = fields_[nom]->text();
    initials_->setText(accountInitials(first, last));
    fullName_->setText(QString(first.trimmed() + u' ' + last.trimmed()).trimmed());
    roleLine_->setText(accountRoleLabel(user->role));
    roleValue_->setText(accountRoleLabel(user->role));
    const QString phone = user->phone.value_or(QString()).trimmed();
    phoneValue_->setText(phone.isEmpty() ? u"—"_s : phone);
    phoneNote_->setVisible(user->role != UserRole::patron);
    passwordLock_->setVisible(operator_);
    passwordForm_->setVisible(!operator_);
    pinLock_->setVisible(operator_);
    pinForm_->setVisible(!operator_);
    stack_->setCurrentWidget(content_);
    recomputeDirty();
}

void MonComptePage::seed() {
    fields_[prenom]->setText(baseline_[0]);
    fields_[nom]->setText(baseline_[1]);
    fields_[email]->setText(baseline_[2]);
    fields_[emailPassword]->setText({});
}

void MonComptePage::recomputeDirty() {
    const bool dirty = fields_[prenom]->text().trimmed() != baseline_[0].trimmed() ||
                       fields_[nom]->text().trimmed() != baseline_[1].trimmed() ||
                       fields_[email]->text().trimmed() != baseline_[2].trimmed();
    dirty_ = dirty;
    fields_[emailPassword]->setVisible(emailChanged());
    const bool submitting = scope_.read(accountProfileNotifierProvider).isSubmitting;
    bar_->setSaving(submitting);
    bar_->setVisible(dirty_ && stack_->currentWidget() == content_);
    initials_->setText(accountInitials(fields_[prenom]->text(), fields_[nom]->text()));
}

bool MonComptePage::emailChanged() const {
    return fields_[email]->text().trimmed().compare(baseline_[2].trimmed(), Qt::CaseInsensitive) != 0;
}

void MonComptePage::refreshErrors() {
    const AccountProfileState profile = scope_.read(accountProfileNotifierProvider);
    showFieldErrors({{u"firstName"_s, fields_[prenom]},
                     {u"lastName"_s, fields_[nom]},
                     {u"email"_s, fields_[email]},
                     {u"currentPassword"_s, fields_[emailPassword]}},
                    profile.fieldErrors);
    showAccountError(profileError_, profile.globalError);
    bar_->setSaving(profile.isSubmitting);

    const AccountPasswordState password = scope_.read(accountPasswordNotifierProvider);
    showFieldErrors({{u"currentPassword"_s, fields_[passwordActuel]},
                     {u"newPassword"_s, fields_[passwordNouveau]},
                     {u"confirm"_s, fields_[passwordConfirm]}},
                    password.fieldErrors);
    showAccountError(passwordError_, password.globalError);
    passwordButton_->setBusy(password.isSubmitting);
    passwordButton_->setEnabled(!password.isSubmitting);

    const AccountPinState pin = scope_.read(accountPinNotifierProvider);
    showFieldErrors({{u"currentPin"_s, fields_[pinActuel]},
                     {u"newPin"_s, fields_[pinNouveau]},
                     {u"confirm"_s, fields_[pinConfirm]}},
                    pin.fieldErrors);
    showAccountError(pinError_, pin.globalError);
    pinButton_->setBusy(pin.isSubmitting);
    pinButton_->setEnabled(!pin.isSubmitting);
}

void MonComptePage::saveProfile() {
    if (scope_.read(accountProfileNotifierProvider).isSubmitting) {
        return;
    }
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<MonComptePage> self(this);
        const Scope scope = scope_;
        const std::optional<QString> password =
            emailChanged() ? std::optional<QString>(fields_[emailPassword]->text()) : std::nullopt;
        auto saving =
            scope.notifier(accountProfileNotifierProvider)
                .submit(fields_[prenom]->text(), fields_[nom]->text(), fields_[email]->text(), password);
        const bool saved = co_await saving;
        if (!saved || !self) {
            co_return;
        }
        const std::optional<UserModel> user = scope.read(currentUserProvider);
        baseline_ = {fields_[prenom]->text().trimmed(), fields_[nom]->text().trimmed(),
                     user ? user->email.value_or(QString()) : QString()};
        seed();
        recomputeDirty();
        showUser();
        Toast::success(this, u"Profil mis à jour"_s, u"Tes informations ont été enregistrées."_s);
    });
}

void MonComptePage::cancelProfile() {
    seed();
    scope_.notifier(accountProfileNotifierProvider).clearErrors();
    recomputeDirty();
}

void MonComptePage::savePassword() {
    if (scope_.read(accountPasswordNotifierProvider).isSubmitting) {
        return;
    }
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<MonComptePage> self(this);
        const Scope scope = scope_;
        auto saving = scope.notifier(accountPasswordNotifierProvider)
                          .submit(fields_[passwordConfirm]->text(), fields_[passwordActuel]->text(),
                                  fields_[passwordNouveau]->text());
        const bool saved = co_await saving;
        if (!saved || !self) {
            co_return;
        }
        for (Field f : {passwordActuel, passwordNouveau, passwordConfirm}) {
            fields_[f]->setText(QString());
        }
        Toast::success(
            this, u"Mot de passe modifié"_s,
            u"Tes autres navigateurs ont été déconnectés. Une caisse ouverte avec un code de caisse n'est "
            u"pas touchée."_s);
    });
}

void MonComptePage::savePin() {
    if (scope_.read(accountPinNotifierProvider).isSubmitting) {
        return;
    }
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<MonComptePage> self(this);
        const Scope scope = scope_;
        auto saving =
            scope.notifier(accountPinNotifierProvider)
                .submit(fields_[pinActuel]->text(), fields_[pinNouveau]->text(), fields_[pinConfirm]->text());
        const bool saved = co_await saving;
        if (!saved || !self) {
            co_return;
        }
        for (Field f : {pinActuel, pinNouveau, pinConfirm}) {
            fields_[f]->setText(QString());
        }
        Toast::success(this, u"Code PIN modifié"_s,
                       u"Toutes tes sessions ont été fermées, tu devras te reconnecter."_s);
    });
}

void MonComptePage::forgotPassword() {
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    scope_.notifier(forgotPasswordFormNotifierProvider).reset();
    QPointer<MonComptePage> self(this);
    TavikModalOptions options;
    options.bottomSheetAtEveryWidth = true;
    launch(
        this,
        showTavikModal(
            this,
            std::make_unique<ForgotPasswordSheet>(
                scope_,
                [self] {
                    if (self) {
                        Toast::success(
                            self, u"Demande envoyée"_s,
                            u"Si un compte existe, un e-mail contenant un mot de passe temporaire a été envoyé. Tant que vous ne recevez rien, votre mot de passe actuel reste valable."_s);
                    }
                }),
            options));
}

}  // namespace tavik::settings
