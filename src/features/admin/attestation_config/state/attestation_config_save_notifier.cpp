/*
 * Checks an attestation configuration body locally, sends it or a signature image to the API, and
 * turns each failure into French text for the form. A save passes through validation first and
 * makes no request if any field fails; server refusals are then translated back to the form's own
 * field keys. A signature upload skips field validation and reports through the notifier's state
 * alone. Both coroutines return the configuration they got back, or nullopt on failure, so the
 * reason for a failure has to be read from the state. The last provider supplies the configuration
 * initially read.
 */
#include "features/admin/attestation_config/state/attestation_config_save_notifier.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/utils/json_reader.h"
#include "features/admin/attestation_config/data/attestation_config_api.h"

namespace tavik::admin {

using namespace Qt::StringLiterals;

namespace {

// Links the snake_case key read from the body to the camelCase key under which the form looks up
// its error, with the message to show when the text is blank.
struct RequiredConfigField {
    const char* key;
    const char* errorKey;
    const char* message;
};

// SIRET and SIREN are left out because they also have a length rule, checked separately. Fields
// such as `pays`, `adresse_ligne2` or the market-release date appear in neither place, so leaving
// them blank passes the local check.
constexpr RequiredConfigField kRequiredConfigFields[] = {
    {"raison_sociale", "raisonSociale", "Raison sociale requis"},
    {"forme_juridique", "formeJuridique", "Forme juridique requis"},
    {"adresse_ligne1", "adresseLigne1", "Adresse requis"},
    {"code_postal", "codePostal", "Code postal requis"},
    {"ville", "ville", "Ville requis"},
    {"representant_legal_civilite", "representantLegalCivilite", "Civilité requis"},
    {"representant_legal_prenom", "representantLegalPrenom", "Prénom requis"},
    {"representant_legal_nom", "representantLegalNom", "Nom requis"},
    {"representant_legal_qualite", "representantLegalQualite", "Qualité requis"},
    {"logiciel_nom_commercial", "logicielNomCommercial", "Nom commercial requis"},
    {"logiciel_nom_complet", "logicielNomComplet", "Nom complet requis"},
    {"racine_version_majeure", "racineVersionMajeure", "Racine de version requis"},
    {"format_versions_mineures", "formatVersionsMineures", "Format des versions mineures requis"},
};

// The server's keys as the form names them, in the order a server key is matched against.
constexpr std::pair<const char*, const char*> kServerFieldKeys[] = {
    {"raison_sociale", "raisonSociale"},
    {"forme_juridique", "formeJuridique"},
    {"siret", "siret"},
    {"siren", "siren"},
    {"tva_intra", "tvaIntra"},
    {"rcs", "rcs"},
    {"capital_social", "capitalSocial"},
    {"adresse_ligne1", "adresseLigne1"},
    {"adresse_ligne2", "adresseLigne2"},
    {"code_postal", "codePostal"},
    {"ville", "ville"},
    {"pays", "pays"},
    {"representant_legal_civilite", "representantLegalCivilite"},
    {"representant_legal_prenom", "representantLegalPrenom"},
    {"representant_legal_nom", "representantLegalNom"},
    {"representant_legal_qualite", "representantLegalQualite"},
    {"logiciel_nom_commercial", "logicielNomCommercial"},
    {"logiciel_nom_complet", "logicielNomComplet"},
    {"racine_version_majeure", "racineVersionMajeure"},
    {"format_versions_mineures", "formatVersionsMineures"},
    {"logiciel_date_mise_marche", "logicielDateMiseMarche"},
};

// A missing key, a non-string value and a blank string all come back empty, so callers treat the
// three alike.
QString trimmedText(JsonView body, const char* key) {
    const JsonView v = body[key];
    return v.isString() ? v.toString().trimmed() : QString();
}

const QString kGenericError = unexpectedFailureMessage();

}  // namespace

// An empty map means the body may be sent. Otherwise it holds one message per failing field, and
// all failures are gathered in one pass so the form can show them together.
QMap<QString, QString> validateAttestationConfigBody(JsonView body) {
    QMap<QString, QString> errors;
    for (const RequiredConfigField& field : kRequiredConfigFields) {
        if (trimmedText(body, field.key).isEmpty()) {
            // The messages contain accents, as in "Civilité requis", so they are decoded as UTF-8;
            // the keys are plain ASCII.
            errors.insert(QString::fromLatin1(field.errorKey), QString::fromUtf8(field.message));
        }
    }
    const QString siret = trimmedText(body, "siret");
    // Blank and wrong length are exclusive branches: "" gives "SIRET requis", while nine
    // characters give the 14-digit message. Surrounding spaces don't count towards the length.
    if (siret.isEmpty()) {
        errors.insert(u"siret"_s, u"SIRET requis"_s);
    } else if (siret.size() != 14) {
        errors.insert(u"siret"_s, u"SIRET : 14 chiffres exactement"_s);
    }
    const QString siren = trimmedText(body, "siren");
    if (siren.isEmpty()) {
        errors.insert(u"siren"_s, u"SIREN requis"_s);
    } else if (siren.size() != 9) {
        errors.insert(u"siren"_s, u"SIREN : 9 chiffres exactement"_s);
    }
    const QString capital = trimmedText(body, "capital_social");
    // The capital is optional: only non-blank text has to parse as a decimal.
    if (!capital.isEmpty() && !json::parseDecimal(capital.toStdString(), false)) {
        errors.insert(u"capitalSocial"_s, u"Montant invalide (utilisez un point décimal)"_s);
    }
    return errors;
}

// Matches by substring on the lowercased server key, so a prefixed key such as `body.code_postal`
// still lands on `codePostal`. Only the first message of each key is kept, and keys matching no
// entry are dropped, which can leave the map empty.
QMap<QString, QString> mapAttestationConfigErrors(const ValidationException& error) {
    QMap<QString, QString> mapped;
    for (const auto& [serverKey, messages] : error.fieldErrors()) {
        if (messages.isEmpty()) {
            continue;
        }
        const QString lowered = serverKey.toLower();
        for (const auto& [snake, camel] : kServerFieldKeys) {
            if (lowered.contains(QLatin1StringView(snake))) {
                mapped.insert(QString::fromLatin1(camel), messages.first());
                // The first match wins, so a new table entry whose key is contained in a longer
                // one must be placed after it.
                break;
            }
        }
    }
    return mapped;
}

QCoro::Task<std::optional<EditeurAttestationConfig>> AttestationConfigSaveNotifier::submit(Json body) {
    // Must run before `body` is moved into the sending lambda below.
    const QMap<QString, QString> local = validateAttestationConfigBody(body);
    if (!local.isEmpty()) {
        setFieldErrors(local);
        co_return std::nullopt;
    }
    // Held until the coroutine ends, so the notifier outlives the suspension while the request is
    // in flight.
    const std::shared_ptr<void> keep = retain();
    std::optional<EditeurAttestationConfig> saved;
    // The sending lambda writes to `saved` by reference, which works because `saved` lives in this
    // coroutine's frame and `saving` is awaited before it returns.
    auto saving = submitReading(
        [&saved, api = ref().read(attestationConfigApiProvider), body = std::move(body)]() -> QCoro::Task<> {
            auto sending = api->upsertConfig(body);
            saved = co_await sending;
        },
        [](const std::exception_ptr& error) {
            FormFailure<FormFieldErrors> failure;
            try {
                // Rethrowing lets the typed handlers sort the error; they are tried in order, so
                // the general `AppException` handler has to stay below the specific ones.
                std::rethrow_exception(error);
            } catch (const ValidationException& e) {
                failure.fieldErrors = mapAttestationConfigErrors(e);
                // When no server key could be matched, a general message is set so the refusal
                // doesn't go unexplained.
                if (failure.fieldErrors.isEmpty()) {
                    failure.globalError = u"Certains champs sont invalides, vérifiez la saisie."_s;
                }
            } catch (const UnauthorizedException&) {
                failure.globalError = u"Session expirée, reconnecte-toi."_s;
            } catch (const ForbiddenException&) {
                failure.globalError = u"Action réservée aux administrateurs Tavik."_s;
            } catch (const NetworkException&) {
                failure.globalError = u"Erreur de connexion, réessayez."_s;
            } catch (const AppException&) {
                failure.globalError = kGenericError;
            } catch (...) {
                // Only exceptions outside the handled application types are logged.
                ErrorReporter::log(u"Unhandled exception in AttestationConfigSaveNotifier.submit"_s,
                                   log_names::kTavik, std::current_exception());
                failure.globalError = kGenericError;
            }
            return failure;
        });
    if (co_await saving) {
        endSubmit({});
    }
    co_return saved;
}

// Manages its own progress flag instead of going through `submitReading`. The state is copied and
// changed in two places, so field errors already shown stay while the upload runs.
QCoro::Task<std::optional<EditeurAttestationConfig>> AttestationConfigSaveNotifier::uploadSignature(
    QByteArray bytes, QString fileName) {
    const std::shared_ptr<void> keep = retain();
    AttestationConfigSaveState uploading = state();
    uploading.isUploadingSignature = true;
    uploading.globalError.reset();
    setState(uploading);
    const std::shared_ptr<AttestationConfigApi> api = ref().read(attestationConfigApiProvider);
    std::optional<EditeurAttestationConfig> updated;
    std::optional<QString> global;
    try {
        auto sending = api->uploadSignature(std::move(bytes), fileName);
        updated = co_await sending;
    } catch (const UnauthorizedException&) {
        global = u"Session expirée, reconnecte-toi."_s;
    } catch (const ForbiddenException&) {
        global = u"Action réservée aux administrateurs Tavik."_s;
    } catch (const NetworkException&) {
        global = u"Erreur de connexion, réessayez."_s;
    } catch (const AppException&) {
        global =
            u"Échec du chargement de la signature. Enregistrez la configuration, puis fournissez un PNG "
            "(≤ 2 Mo)."_s;
    } catch (...) {
        ErrorReporter::log(u"Unhandled exception in AttestationConfigSaveNotifier.uploadSignature"_s,
                           log_names::kTavik, std::current_exception());
        global = u"Échec du chargement de la signature, réessayez."_s;
    }
    if (mounted()) {
        // Reads the state afresh, since it may have changed during the await and writing back
        // `uploading` would undo that. On success `global` is empty, which leaves no global error.
        AttestationConfigSaveState done = state();
        done.isUploadingSignature = false;
        done.globalError = global;
        setState(done);
    }
    co_return updated;
}

const NotifierProvider<AttestationConfigSaveNotifier> attestationConfigSaveNotifierProvider{
    "attestationConfigSaveNotifierProvider"};

// A nullopt from `getConfig` is an ordinary value, whereas an exception passes through the task to
// the provider. The local `api` pointer keeps the client alive until the request finishes.
const FutureProvider<std::optional<EditeurAttestationConfig>> attestationConfigProvider{
    "attestationConfigProvider", AutoDispose,
    [](Ref& ref) -> QCoro::Task<std::optional<EditeurAttestationConfig>> {
        const std::shared_ptr<AttestationConfigApi> api = ref.read(attestationConfigApiProvider);
        co_return co_await api->getConfig();
    }};

}  // namespace tavik::admin
