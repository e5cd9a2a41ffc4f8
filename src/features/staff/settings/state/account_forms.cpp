/*
 * Checks and submits the profile form and the PIN form of the signed-in user. Each submit first
 * runs its free check function and stops with the messages in the state if there are any, so no
 * request leaves with input known to be bad. Otherwise it hands submitReading two callables: one
 * sends the request, the other turns the escaped exception into messages by field or one for the
 * form. A refusal with no field of its own goes through accountFailureMessage, which both forms
 * share. On success the state is reset and the caller gets true.
 */
#include "features/staff/settings/state/account_forms.h"

#include "core/api/app_exception.h"
#include "core/api/services/service_providers.h"
#include "core/api/validation_errors.h"
#include "core/auth/auth_providers.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"

#include <QRegularExpression>

namespace tavik::settings {

using namespace Qt::StringLiterals;

namespace {

// Shared by the two cases the user cannot act on: an API refusal with no handler of its own, and
// an exception of unknown type.
const QString kAccountErreur = u"Une erreur est survenue, réessayez"_s;

// Gives the message for a malformed PIN, or nullopt when it is fine. Empty input is tested first
// because the pattern would refuse it too, with the less helpful message about six digits.
std::optional<QString> accountPinRule(const QString& pin) {
    static const QRegularExpression sixDigits(u"^[0-9]{6}$"_s);
    if (pin.isEmpty()) {
        return u"Le code PIN est requis."_s;
    }
    if (!sixDigits.match(pin).hasMatch()) {
        return u"Le code PIN doit contenir exactement 6 chiffres."_s;
    }
    return std::nullopt;
}

// The form's message for a refusal other than its own: called from inside a handler of the
// escaped exception, which it reads again.
QString accountFailureMessage(const QString& submitName) {
    // The bare throw raises again the exception being handled, so that its type can pick the
    // message; with none being handled it would end the program through std::terminate. Handlers
    // are tried from top to bottom, so one for a base type has to stay below those for its derived
    // types.
    try {
        throw;
    } catch (const UnauthorizedException&) {
        return u"Session expirée, reconnecte-toi"_s;
    } catch (const NetworkException&) {
        return u"Erreur de connexion, réessayez"_s;
    } catch (const AppException&) {
        return kAccountErreur;
    } catch (...) {
        // Only an exception of unknown type is logged; submitName serves this log line alone and
        // is not shown to the user.
        ErrorReporter::log(u"Unhandled exception in "_s + submitName, log_names::kTavik,
                           std::current_exception());
        return kAccountErreur;
    }
}

}  // namespace

// Names are judged after trimming, so "  " counts as missing. An empty result means the form may
// be sent.
QMap<QString, QString> accountProfileErrors(const QString& firstName, const QString& lastName,
                                            const QString& email) {
    static const QRegularExpression emailShape(u"^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"_s);
    QMap<QString, QString> errors;
    if (firstName.trimmed().isEmpty()) {
        errors.insert(u"firstName"_s, u"Le champ « Prénom » est requis."_s);
    }
    if (lastName.trimmed().isEmpty()) {
        errors.insert(u"lastName"_s, u"Le champ « Nom » est requis."_s);
    }
    const QString mail = email.trimmed();
    if (!mail.isEmpty() && (mail.size() >= 256 || !emailShape.match(mail).hasMatch())) {
        errors.insert(u"email"_s, u"Adresse e-mail invalide."_s);
    }
    return errors;
}

QMap<QString, QString> accountPinErrors(const QString& currentPin, const QString& newPin,
                                        const QString& confirm) {
    QMap<QString, QString> errors;
    if (const auto message = accountPinRule(currentPin)) {
        errors.insert(u"currentPin"_s, *message);
    }
    // The comparison with the current PIN is made only for a well-formed new one, so a field gets
    // one message. With both PINs empty each reads as required; with "123456" in both, only newPin
    // is faulted, as equal to the current one.
    if (const auto message = accountPinRule(newPin)) {
        errors.insert(u"newPin"_s, *message);
    } else if (newPin == currentPin) {
        errors.insert(u"newPin"_s, u"Le nouveau code PIN doit être différent de l'actuel"_s);
    }
    // Independent of the rules above: "12345" typed twice gives an error on newPin and none on
    // confirm.
    if (confirm != newPin) {
        errors.insert(u"confirm"_s, u"Les codes PIN ne correspondent pas"_s);
    }
    return errors;
}

// The texts are taken by value because a coroutine keeps copies of such parameters in its frame,
// where they outlast each suspension; references could dangle once the caller has moved on.
QCoro::Task<bool> AccountProfileNotifier::submit(QString firstName, QString lastName, QString email,
                                                 std::optional<QString> currentPassword) {
    auto keep = retain();
    QMap<QString, QString> errors = accountProfileErrors(firstName, lastName, email);
    // nullopt means that no password was asked for, and it is sent on as such; a password that is
    // present but empty is a fault of the form.
    if (currentPassword && currentPassword->isEmpty()) {
        errors.insert(u"currentPassword"_s, u"Le mot de passe est requis."_s);
    }
    if (!errors.isEmpty()) {
        setFieldErrors(errors);
        co_return false;
    }
    UpdateMeRequest request;
    request.firstName = firstName.trimmed();
    request.lastName = lastName.trimmed();
    const QString mail = email.trimmed();
    // The same trimming as in accountProfileErrors, so what is sent is what was checked. A blank
    // e-mail goes out as nullopt rather than as an empty string.
    request.email = mail.isEmpty() ? std::nullopt : std::optional<QString>(mail);
    request.currentPassword = currentPassword;
    auto saving = submitReading(
        [api = ref().read(usersApiProvider), &auth = ref().notifier(authNotifierProvider),
         request]() -> QCoro::Task<> {
            auto updating = api->updateMe(request);
            const UserModel saved = co_await updating;
            // Reached only once updateMe has succeeded; a refusal leaves the session's user as it
            // was.
            auth.refreshUserProfile(saved);
        },
        [](const std::exception_ptr& error) {
            FormFailure<FormFieldErrors> failure;
            // Rethrowing is the way to choose by type from an exception_ptr. It also makes the
            // exception the one being handled, which accountFailureMessage needs in the last
            // handler.
            try {
                std::rethrow_exception(error);
            } catch (const ConflictException&) {
                failure.fieldErrors = {{u"email"_s, u"Cet e-mail est déjà utilisé"_s}};
            } catch (const ForbiddenException&) {
                // The server tells a wrong password and an address it cannot take alike.
                failure.fieldErrors = {
                    {u"currentPassword"_s, u"Mot de passe incorrect, ou adresse e-mail indisponible"_s}};
            } catch (const ValidationException& e) {
                // Translates the server's field names into the keys used by the form: a refusal of
                // "first_name" shows under "firstName".
                failure.fieldErrors = mapValidationErrors(e, {{u"first_name"_s, u"firstName"_s},
                                                              {u"last_name"_s, u"lastName"_s},
                                                              {u"email"_s, u"email"_s},
                                                              {u"current_password"_s, u"currentPassword"_s}});
            } catch (...) {
                failure.globalError = accountFailureMessage(u"AccountProfileNotifier.submit"_s);
            }
            return failure;
        });
    if (!co_await saving) {
        co_return false;
    }
    // The notifier may have been unmounted during the request; the save still counts, so true is
    // returned without touching the state.
    if (mounted()) {
        setState({});
    }
    co_return true;
}

// Same path as the profile form, but the PINs are sent exactly as typed, without trimming: a space
// makes the check fail.
QCoro::Task<bool> AccountPinNotifier::submit(QString currentPin, QString newPin, QString confirm) {
    auto keep = retain();
    const QMap<QString, QString> errors = accountPinErrors(currentPin, newPin, confirm);
    if (!errors.isEmpty()) {
        setFieldErrors(errors);
        co_return false;
    }
    ChangeMyPinRequest request;
    request.currentPin = currentPin;
    request.newPin = newPin;
    auto changing =
        submitReading([api = ref().read(usersApiProvider), request] { return api->changeMyPin(request); },
                      [](const std::exception_ptr& error) {
                          FormFailure<FormFieldErrors> failure;
                          try {
                              std::rethrow_exception(error);
                          } catch (const ConflictException&) {
                              // The two refusals concern different fields: a conflict is about the
                              // new PIN, a forbidden answer about the current one.
                              failure.fieldErrors = {
                                  {u"newPin"_s, u"Ce code PIN est déjà utilisé dans ton établissement"_s}};
                          } catch (const ForbiddenException&) {
                              failure.fieldErrors = {{u"currentPin"_s, u"Code PIN actuel incorrect"_s}};
                          } catch (const ValidationException& e) {
                              failure.fieldErrors = mapValidationErrors(
                                  e, {{u"current_pin"_s, u"currentPin"_s}, {u"new_pin"_s, u"newPin"_s}});
                          } catch (...) {
                              failure.globalError = accountFailureMessage(u"AccountPinNotifier.submit"_s);
                          }
                          return failure;
                      });
    if (!co_await changing) {
        co_return false;
    }
    if (mounted()) {
        setState({});
    }
    co_return true;
}

using namespace Qt::StringLiterals;

// The header's extern declarations give these constants external linkage; without them a const at
// namespace scope would be private to its source file.
const NotifierProvider<AccountProfileNotifier> accountProfileNotifierProvider{
    "accountProfileNotifierProvider"};
const NotifierProvider<AccountPinNotifier> accountPinNotifierProvider{"accountPinNotifierProvider"};

}  // namespace tavik::settings
