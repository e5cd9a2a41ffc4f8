/*
 * Checks the wizard's two input steps, sends the creation request and turns whatever goes wrong
 * into a step, field messages and a general message. The free check functions return a map from
 * form key to message, empty when all is well; the controller writes that map into the state
 * together with the step it belongs to. submit repeats both checks before sending, then either
 * passes the exception through failureOf or stores the server's answer and moves to the success
 * step. Form keys hold it together: the checks, the table of server names and restoStepFormKeys
 * must spell them alike.
 */
#include "features/admin/resto_creation/state/resto_creation_controller.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/utils/validators.h"
#include "features/admin/resto_creation/data/resto_creation_api.h"

#include <QRegularExpression>

namespace tavik::admin {

using namespace Qt::StringLiterals;

namespace {

// Shared by the local check and by the server's own refusal, so both put the same text under the
// field.
const QString kTvaTooLong =
    u"Le n° de TVA ne peut pas dépasser 20 caractères (exemple en France : FR12345678901)."_s;

// The pattern is anchored but not grouped: one with a top-level alternative must bring its own
// parentheses.
bool matchesWhole(const QString& pattern, const QString& text) {
    return QRegularExpression(u"^"_s + pattern + u"$"_s).match(text).hasMatch();
}

// Server names as the form knows them: the first row contained in the lower-cased name wins.
struct CreationFieldRule {
    QLatin1StringView contains;
    // Empty when the first text is enough.
    QLatin1StringView alsoContains;
    const char* key;
};

// The order matters: "patron_email" also contains "email", so the patron row must stand before the
// plain e-mail row, or the owner's error would land on the restaurant's e-mail.
constexpr CreationFieldRule kCreationFieldRules[] = {
    {QLatin1StringView("id_groupe"), {}, "idGroupe"},
    {QLatin1StringView("first_name"), {}, "patronFirstName"},
    {QLatin1StringView("last_name"), {}, "patronLastName"},
    {QLatin1StringView("patron"), QLatin1StringView("email"), "patronEmail"},
    {QLatin1StringView("code_postal"), {}, "codePostal"},
    {QLatin1StringView("siret"), {}, "siret"},
    {QLatin1StringView("siren"), {}, "siren"},
    {QLatin1StringView("telephone"), {}, "telephone"},
    {QLatin1StringView("rcs"), {}, "rcs"},
    {QLatin1StringView("adresse"), {}, "adresse"},
    {QLatin1StringView("email"), {}, "email"},
    {QLatin1StringView("nom"), {}, "nom"},
};

// Where a failed creation leaves the wizard; an unset field keeps what the state holds.
struct CreationFailure {
    std::optional<RestoWizardStep> step{};
    std::optional<QMap<QString, QString>> fieldErrors{};
    QString message{};
};

// A taken e-mail leads to the owner step, a taken SIRET or SIREN to the restaurant step. Any other
// code, the empty one included, gets the message that names all three. The field map stays unset,
// so no single field is marked.
CreationFailure conflictFailure(const QString& code) {
    if (code == u"EMAIL_ALREADY_EXISTS" || code == u"USER_EMAIL_ALREADY_EXISTS" ||
        code == u"USER_ALREADY_EXISTS") {
        return {RestoWizardStep::patron, {}, u"Cet email patron est déjà utilisé par un autre compte."_s};
    }
    if (code == u"SIRET_ALREADY_EXISTS" || code == u"RESTO_SIRET_ALREADY_EXISTS") {
        return {RestoWizardStep::resto, {}, u"Ce SIRET est déjà rattaché à un resto existant."_s};
    }
    if (code == u"SIREN_ALREADY_EXISTS" || code == u"RESTO_SIREN_ALREADY_EXISTS") {
        return {RestoWizardStep::resto, {}, u"Ce SIREN est déjà rattaché à un resto existant."_s};
    }
    return {RestoWizardStep::resto,
            {},
            u"Un compte ou un resto avec ces identifiants (email, SIRET ou SIREN) existe déjà."_s};
}

// The restaurant created, its answer kept in `created`.
QCoro::Task<> createInto(std::shared_ptr<RestoCreationApi> api, CreateRestoWizardRequest request,
                         std::optional<CreateRestoWizardResponse>& created) {
    // The parameters taken by value live in this coroutine's frame and so last through the wait.
    // `created` belongs to the caller, who must keep it in place until the task ends; a throw
    // leaves it untouched.
    auto creating = api->createRestoAtomic(std::move(request));
    created = co_await creating;
}

// Rethrows the stored exception so that the catch clauses can sort it by type; the pointer must
// not be null. Handlers are tried from the top, so the AppException one receives only what those
// above it let through.
CreationFailure failureOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const ValidationException& e) {
        const QMap<QString, QString> mapped = mapRestoCreationValidationErrors(e);
        std::optional<RestoWizardStep> step;
        if (!mapped.isEmpty()) {
            // One restaurant key is enough to go back to the first step: errors on siret and
            // patronEmail show the restaurant step, patronEmail alone the owner step. When no
            // server name was recognised, the step stays unset and the one on screen remains.
            const bool onResto = std::any_of(mapped.keyBegin(), mapped.keyEnd(), [](const QString& key) {
                return restoStepFormKeys().contains(key);
            });
            step = onResto ? RestoWizardStep::resto : RestoWizardStep::patron;
        }
        return {step, mapped, u"Certains champs sont invalides, vérifiez la saisie."_s};
    } catch (const ConflictException& e) {
        return conflictFailure(e.code().value_or(QString()));
    } catch (const NotFoundException& e) {
        // An absent code equals no text, so it falls through to the plain not-found message below.
        if (e.code() == u"GROUPE_NOT_FOUND"_s) {
            return {RestoWizardStep::resto,
                    QMap<QString, QString>{{u"idGroupe"_s, u"Ce groupe n'existe pas"_s}},
                    u"Le groupe indiqué n'existe pas. Vérifiez l'identifiant ou laissez le champ vide "
                    "(groupe créé automatiquement)."_s};
        }
        return {{}, {}, u"Ressource introuvable, réessayez."_s};
    } catch (const ForbiddenException&) {
        return {{}, {}, u"Action réservée au personnel Tavik."_s};
    } catch (const UnauthorizedException&) {
        return {{}, {}, u"Session expirée, reconnecte-toi."_s};
    } catch (const NetworkException&) {
        return {{}, {}, u"Erreur de connexion, réessayez."_s};
    } catch (const AppException& e) {
        if (e.code() == u"TVA_INTRA_TROP_LONGUE"_s) {
            return {RestoWizardStep::resto, QMap<QString, QString>{{u"tvaIntra"_s, kTvaTooLong}},
                    u"Le n° de TVA intracommunautaire de l'établissement est trop long."_s};
        }
        return {{}, {}, unexpectedFailureMessage()};
    } catch (...) {
        // The only branch that reports: the exceptions handled above end as messages for the user.
        ErrorReporter::log(u"Unhandled exception in RestoCreationController.submit"_s, log_names::kTavik,
                           std::current_exception());
        return {{}, {}, unexpectedFailureMessage()};
    }
}

}  // namespace

RestoCreationState RestoCreationState::copyWith(std::optional<RestoWizardStep> newStep,
                                                std::optional<bool> submitting,
                                                std::optional<QMap<QString, QString>> errors,
                                                std::optional<QString> global,
                                                std::optional<CreateRestoWizardResponse> answer) const {
    RestoCreationState next = *this;
    next.step = newStep.value_or(step);
    next.isSubmitting = submitting.value_or(isSubmitting);
    next.fieldErrors = errors.value_or(fieldErrors);
    next.globalError = std::move(global);
    next.result = answer ? answer : result;
    return next;
}

// failureOf tells the two steps apart with this list: a key missing from it counts as the owner's.
const QStringList& restoStepFormKeys() {
    static const QStringList keys{
        u"nom"_s,     u"adresse"_s,  u"codePostal"_s, u"ville"_s,          u"telephone"_s,
        u"email"_s,   u"siret"_s,    u"siren"_s,      u"formeJuridique"_s, u"rcs"_s,
        u"capital"_s, u"tvaIntra"_s, u"idGroupe"_s};
    return keys;
}

// Only the name and the address are required; the other checked fields may stay empty.
QMap<QString, QString> restoInputErrors(const WizardRestoInput& input) {
    QMap<QString, QString> errors;
    if (input.nom.trimmed().isEmpty()) {
        errors.insert(u"nom"_s, u"Le nom de l'établissement est requis"_s);
    }
    if (input.adresse.trimmed().isEmpty()) {
        errors.insert(u"adresse"_s, u"L'adresse est requise"_s);
    }
    // Only the ends are trimmed: "12345678900012" passes as a SIRET, "123 456 789 00012" does not.
    // An empty value skips the check.
    const auto checkDigits = [&errors](const QString& value, const char* key, int count,
                                       const QString& message) {
        const QString text = value.trimmed();
        if (!text.isEmpty() && !matchesWhole(u"\\d{%1}"_s.arg(count), text)) {
            errors.insert(QString::fromLatin1(key), message);
        }
    };
    checkDigits(input.codePostal, "codePostal", 5, u"Code postal : 5 chiffres"_s);
    checkDigits(input.siret, "siret", 14, u"SIRET : 14 chiffres"_s);
    checkDigits(input.siren, "siren", 9, u"SIREN : 9 chiffres"_s);
    const QString email = input.email.trimmed();
    if (!email.isEmpty() && !aLaFormeEmail(email)) {
        errors.insert(u"email"_s, u"Email invalide"_s);
    }
    // Measured without inner spaces and in capitals: "FR 12 345 678 901" counts 13 characters,
    // within the 20 allowed.
    QString tva = input.tvaIntra.trimmed();
    tva.remove(QRegularExpression(u"\\s+"_s));
    if (tva.toUpper().size() > 20) {
        errors.insert(u"tvaIntra"_s, kTvaTooLong);
    }
    return errors;
}

QMap<QString, QString> patronInputErrors(const WizardPatronInput& input) {
    QMap<QString, QString> errors;
    if (input.firstName.trimmed().isEmpty()) {
        errors.insert(u"patronFirstName"_s, u"Le prénom est requis"_s);
    }
    if (input.lastName.trimmed().isEmpty()) {
        errors.insert(u"patronLastName"_s, u"Le nom est requis"_s);
    }
    // Required here, unlike the restaurant's e-mail, hence one message for an empty value and
    // another for a malformed one.
    const QString email = input.email.trimmed();
    if (email.isEmpty()) {
        errors.insert(u"patronEmail"_s, u"L'email du patron est requis"_s);
    } else if (!aLaFormeEmail(email)) {
        errors.insert(u"patronEmail"_s, u"Email invalide"_s);
    }
    return errors;
}

QMap<QString, QString> mapRestoCreationValidationErrors(const ValidationException& error) {
    QMap<QString, QString> mapped;
    for (const auto& [serverName, messages] : error.fieldErrors()) {
        if (messages.isEmpty()) {
            continue;
        }
        const QString lowered = serverName.toLower();
        for (const CreationFieldRule& rule : kCreationFieldRules) {
            if (lowered.contains(rule.contains) &&
                (rule.alsoContains.isEmpty() || lowered.contains(rule.alsoContains))) {
                // Two server names that lead to the same key leave the message of the later one,
                // because insert replaces.
                mapped.insert(QString::fromLatin1(rule.key), messages.first());
                break;
            }
        }
    }
    return mapped;
}

// Shows the restaurant step whatever the outcome. A good result does not move on by itself: the
// caller does that with goTo. The new map replaces the old field errors even when it is empty.
bool RestoCreationController::validateResto(const WizardRestoInput& input) {
    const QMap<QString, QString> errors = restoInputErrors(input);
    setState(state().copyWith(RestoWizardStep::resto, std::nullopt, errors));
    return errors.isEmpty();
}

bool RestoCreationController::validatePatron(const WizardPatronInput& input) {
    const QMap<QString, QString> errors = patronInputErrors(input);
    setState(state().copyWith(RestoWizardStep::patron, std::nullopt, errors));
    return errors.isEmpty();
}

void RestoCreationController::goTo(RestoWizardStep step) {
    // The map is empty rather than absent, since std::nullopt would carry the previous step's
    // errors over.
    setState(state().copyWith(step, std::nullopt, QMap<QString, QString>{}));
}

QCoro::Task<bool> RestoCreationController::submit(CreateRestoWizardRequest request) {
    // Stops at the first faulty step: with restaurant errors the owner is not checked and the
    // first step is shown. When both pass, the second call leaves the wizard on the owner step for
    // the sending. This has to come before the request is moved away below.
    if (!validateResto(request.resto) || !validatePatron(request.patron)) {
        co_return false;
    }
    // Held in the coroutine's frame, hence through the wait and the last state change, until the
    // return.
    const std::shared_ptr<void> keep = retain();
    std::optional<CreateRestoWizardResponse> created;
    // The first lambda gives its request away, so it is mutable and good for one call. It takes
    // `created` by reference, which holds because this frame stays in place while the task is
    // awaited.
    auto creating =
        submitReading([api = ref().read(restoCreationApiProvider), request = std::move(request),
                       &created]() mutable { return createInto(api, std::move(request), created); },
                      [](const std::exception_ptr& error, RestoCreationState& next) {
                          // The step of the faulty fields, or the one shown.
                          CreationFailure f = failureOf(error);
                          next.step = f.step.value_or(next.step);
                          // An unset map becomes an empty one, so a conflict leaves no field
                          // marked.
                          next.fieldErrors = std::move(f.fieldErrors).value_or(FormFieldErrors{});
                          next.globalError = std::move(f.message);
                      });
    if (!co_await creating) {
        co_return false;
    }
    // Step and answer go into the same change, so the success step does not appear ahead of its
    // answer.
    endSubmitChanging([&created](RestoCreationState& next) {
        next.step = RestoWizardStep::success;
        next.result = created;
    });
    co_return true;
}

void RestoCreationController::reset() {
    // A fresh state also drops the stored answer, which copyWith can replace but not remove.
    setState(RestoCreationState{});
}

const NotifierProvider<RestoCreationController> restoCreationControllerProvider{
    "restoCreationControllerProvider", AutoDispose};

}  // namespace tavik::admin
