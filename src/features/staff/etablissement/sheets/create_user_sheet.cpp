#include "features/staff/etablissement/sheets/create_user_sheet.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/api/validation_errors.h"
#include "core/forms/field_spec.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/state/current_context_providers.h"
#include "core/utils/date_format.h"
#include "core/utils/validators.h"
#include "features/staff/etablissement/data/employes_terminaux_api.h"
#include "features/staff/etablissement/widgets/etablissement_blocks.h"
#include "features/staff/etablissement/widgets/temp_pin_or_mdp_sheet.h"
#include "platform/async/launch.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/forms/kit_form.h"
#include "shared/utils/style_property.h"
#include "shared/widgets/day_picker_sheet.h"
#include "shared/widgets/kit_drop_down.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

namespace {

struct UserCreationFailure {
    QString title;
    QString description;
};

UserCreationFailure userCreationFailure(const AppException& e) {
    switch (e.kind()) {
        case AppErrorKind::validation:
            return {u"Données invalides"_s, u"Données invalides, vérifiez le formulaire."_s};
        case AppErrorKind::conflict:
            return {u"Erreur"_s, u"Cet email est déjà utilisé par un autre employé."_s};
        case AppErrorKind::forbidden:
            return {u"Permission refusée"_s, u"Vous n'avez pas la permission de créer cet employé."_s};
        case AppErrorKind::network:
            return {u"Pas de connexion"_s, u"Pas de connexion, réessayez."_s};
        default:
            break;
    }
    return {u"Erreur"_s, unexpectedFailureMessage()};
}

std::optional<QString> trimmedOrNone(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

using StoreRequest = std::function<void(CreateUserRequest&, const QString&)>;

StoreRequest trimmedInto(QString CreateUserRequest::*member) {
    return [member](CreateUserRequest& request, const QString& text) { request.*member = text.trimmed(); };
}
StoreRequest trimmedOrNoneInto(std::optional<QString> CreateUserRequest::*member) {
    return
        [member](CreateUserRequest& request, const QString& text) { request.*member = trimmedOrNone(text); };
}

const QString kUserRoleKey = u"role"_s;

// The sheet's fields, each under the request key a 422 names it by, in the sheet's order; the
// role is the list's code. Each text goes into the request trimmed, an optional one absent when blank.
QList<FieldSpec<CreateUserRequest>> createUserFields() {
    const auto required = [](const QString& label) {
        return Validators::chaine({Validators::requis(label), Validators::longueur(label, 1, 255)});
    };
    return {
        {.key = u"first_name"_s,
         .caption = u"Prénom"_s,
         .check = required(u"Prénom"_s),
         .store = trimmedInto(&CreateUserRequest::firstName)},
        {.key = u"last_name"_s,
         .caption = u"Nom de famille"_s,
         .check = required(u"Nom de famille"_s),
         .store = trimmedInto(&CreateUserRequest::lastName)},
        {.key = u"email"_s,
         .caption = u"Email"_s,
         .check = Validators::chaine({Validators::requis(u"Email"_s), Validators::email()}),
         .store = trimmedOrNoneInto(&CreateUserRequest::email)},
        {.key = u"phone"_s,
         .caption = u"Téléphone"_s,
         .check = Validators::longueur(u"Téléphone"_s, 1, 30),
         .input = {.hints = Qt::ImhDialableCharactersOnly},
         .store = trimmedOrNoneInto(&CreateUserRequest::phone)},
        {.key = kUserRoleKey,
         .check = Validators::requis(u"Rôle"_s),
         .store = [](CreateUserRequest& request, const QString& code) { request.role = code; }},
        {.key = u"notes"_s,
         .caption = u"Note interne"_s,
         .input = {.maxLines = 4},
         .store = trimmedOrNoneInto(&CreateUserRequest::notes)},
    };
}

}  // namespace

QCoro::Task<bool> showConfirmerCreateUserSheet(QWidget* context) {
    ConfirmQuestion question;
    question.title = u"Enregistrer un nouvel employé ?"_s;
    question.message =
        u"Si oui, un mot de passe et un code PIN temporaires seront générés et affichés qu'une seule fois. "
        u"\n\n"
        u"Vous devrez les transmettre à l’employé, car ils ne pourront plus être consultés par la suite."_s;
    question.confirmLabel = u"Confirmer"_s;
    co_return co_await showConfirmDialog(context, question);
}

namespace {

// The hire date's button, drawn as a field, for the sheet's one style sheet.
QString hireDateRules(const AppColors& c) {
    return u"#userHireDate { text-align: left; padding: 0 12px; border: 1px solid %1; "
           u"border-radius: " TAVIK_SHEET_RADIUS(chip) "; background: transparent; color: %2; } "
           u"#userHireDate[chosen=\"true\"] { color: %3; }"_s.arg(
               sheetColor(c.border), sheetColor(c.textSecondary), sheetColor(c.textPrimary));
}

}  // namespace

CreateUserSheet::CreateUserSheet(Scope scope, QWidget* parent)
    : EtablissementSheet(scope, u"Créer utilisateur"_s, u"Enregistrer un nouvel employé"_s, u"Créer"_s, 640,
                         hireDateRules(colors(parent)), parent) {
    setObjectName(u"createUserSheet"_s);
    form_ = new KitForm(createUserFields(), this);
    const auto add = [this](const QString& key, const QString& objectName) {
        body()->addWidget(form_->make(key, this, {.objectName = objectName}));
    };
    add(u"first_name"_s, u"userFirstName"_s);
    add(u"last_name"_s, u"userLastName"_s);
    add(u"email"_s, u"userEmail"_s);
    add(u"phone"_s, u"userPhone"_s);

    hireDate_ = new QPushButton(u"Date d'embauche"_s, this);
    hireDate_->setObjectName(u"userHireDate"_s);
    hireDate_->setMinimumHeight(44);
    // Drawn as a field (the application's button rules would paint its text white on white): the
    // hint's ink until a day is chosen, then the field's (hireDateRules); a choice flips "chosen".
    showHireDate();
    connect(hireDate_, &QPushButton::clicked, this, [this] { pickHireDate(); });
    body()->addWidget(hireDate_);

    role_ = new KitDropDown(this);
    role_->setObjectName(u"userRole"_s);
    role_->setMinimumHeight(44);
    role_->setPlaceholderText(u"Rôle"_s);
    for (const auto& [text, code] : {std::pair{u"Manager"_s, u"MANAGER"_s},
                                     {u"Serveur"_s, u"SERVEUR"_s},
                                     {u"Barman"_s, u"BARMAN"_s},
                                     {u"Caissier"_s, u"CAISSIER"_s},
                                     {u"Cuisinier"_s, u"CUISINIER"_s}}) {
        role_->addItem(text, code);
    }
    role_->setCurrentIndex(-1);
    connect(role_, &KitDropDown::currentIndexChanged, this, [this](int index) {
        if (index >= 0) {
            form_->choose(kUserRoleKey, role_->currentData().toString());
        }
    });
    body()->addWidget(role_);
    roleError_ = etablissementLabel(QString(), textStyles(this).bodySmall.withColor(colors(this).error), this,
                                    u"userRoleError"_s);
    roleError_->hide();
    body()->addWidget(roleError_);
    form_->attach(kUserRoleKey, {.anchor = role_,
                                 .showError = [this](const auto& message) { setRoleError(message); },
                                 .message = roleError_});

    channels_ = new ChannelChecks(u"Canaux d'accès"_s, this);
    channels_->setCodes({u"BAR"_s, u"CUISINE"_s, u"SERVICE"_s});
    body()->addWidget(channels_);
    add(u"notes"_s, u"userNotes"_s);
    body()->addStretch();
}

// Messages show after "Créer" only; the form takes each away as its own field is mended.
void CreateUserSheet::showErrors(const FormFieldErrors& errors) {
    form_->showErrors(errors);
}

void CreateUserSheet::setRoleError(const std::optional<QString>& message) {
    roleError_->setText(message.value_or(QString()));
    roleError_->setVisible(message.has_value());
    // The application's sheet draws a list in error with the error's border.
    if (role_->property("error").toBool() != message.has_value()) {
        role_->setProperty("error", message.has_value());
        restyle(role_);
    }
}

// "Date d'embauche" until a day is chosen, then that day.
void CreateUserSheet::showHireDate() {
    hireDate_->setText(chosenHireDate_
                           ? formatSmartDateFr(chosenHireDate_->toString(Qt::ISODate) + u"T00:00:00"_s,
                                               scope().read(clockProvider)->now().toLocalTime())
                           : u"Date d'embauche"_s);
    const bool chosen = chosenHireDate_.has_value();
    if (hireDate_->property("chosen").toBool() != chosen) {
        hireDate_->setProperty("chosen", chosen);
        restyle(hireDate_);
    }
}

void CreateUserSheet::pickHireDate() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<EtablissementSheet> alive(this);
        const QDate today = scope().read(clockProvider)->now().toLocalTime().date();
        auto picking = showDayPicker(this, today, QDate(2000, 1, 1), today);
        const std::optional<QDate> day = co_await picking;
        if (!alive || !day) {
            co_return;
        }
        chosenHireDate_ = *day;
        showHireDate();
    });
}

void CreateUserSheet::onPrimary() {
    FormFieldErrors local;
    for (const auto& [key, message] : form_->check()) {
        local.insert(key, message);
    }
    showErrors(local);
    if (!local.isEmpty() || busy_) {
        return;
    }
    launch(this, [this]() -> QCoro::Task<> { co_await create(); });
}

QCoro::Task<> CreateUserSheet::create() {
    QPointer<EtablissementSheet> alive(this);
    busy_ = true;
    setSubmitting(true);
    auto confirming = showConfirmerCreateUserSheet(this);
    const bool confirmed = co_await confirming;
    if (!stillShown(alive)) {
        co_return;
    }
    if (!confirmed) {
        busy_ = false;
        setSubmitting(false);
        co_return;
    }
    CreateUserRequest request = storeFields(createUserFields(), form_->texts());
    request.idResto = scope().read(currentRestoIdProvider);
    for (const QString& code : channels_->codes()) {
        request.allowedChannels << (code == u"BAR"_s       ? WsChannel::bar
                                    : code == u"CUISINE"_s ? WsChannel::cuisine
                                                           : WsChannel::service);
    }
    if (chosenHireDate_) {
        request.hireDate = chosenHireDate_->toString(Qt::ISODate);
    }
    std::optional<CreatedUserCredentials> created;
    try {
        auto sending = scope().read(employesTerminauxApiProvider)->createUser(request);
        created = co_await sending;
    } catch (const ValidationException& e) {
        if (stillShown(alive)) {
            // "Vérifiez le formulaire": the server's messages under the fields they are about.
            showErrors(mapValidationErrors(e));
            Toast::error(this, u"Données invalides"_s, u"Données invalides, vérifiez le formulaire."_s);
            busy_ = false;
            setSubmitting(false);
        }
        co_return;
    } catch (const AppException& e) {
        if (stillShown(alive)) {
            const UserCreationFailure failure = userCreationFailure(e);
            // An address another account holds: said under the e-mail too.
            if (e.kind() == AppErrorKind::conflict) {
                showErrors({{u"email"_s, failure.description}});
            }
            Toast::error(this, failure.title, failure.description);
            busy_ = false;
            setSubmitting(false);
        }
        co_return;
    } catch (const std::exception&) {
        ErrorReporter::log(u"Unhandled exception in CreateUserSheet._onCreer"_s, log_names::kTavik,
                           std::current_exception());
        if (stillShown(alive)) {
            Toast::error(this, u"Erreur"_s, unexpectedFailureMessage());
            busy_ = false;
            setSubmitting(false);
        }
        co_return;
    }
    if (!stillShown(alive)) {
        co_return;
    }
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    options.barrierDismissible = false;
    auto showing = showTavikModal<bool>(
        this, std::make_unique<TempPinMdpSheet>(created->temporaryPassword, created->temporaryPin), options);
    created.reset();
    co_await showing;
    if (stillShown(alive)) {
        closeTavikModal(this);
    }
}

}  // namespace tavik::etablissement
