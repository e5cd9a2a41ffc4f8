/*
 * Reads the publisher information and saves it. A save checks the SIREN's length, then hands the
 * request to submitReading along with tavikInfosFailure, which sorts an exception into messages by
 * field or one global message. The document returned by the server, not the one sent, is what the
 * caller gets back.
 */
#include "features/admin/state/admin_tavik_infos_save_notifier.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/admin/data/admin_tavik_infos_api.h"
#include "features/admin/utils/admin_formats.h"

namespace tavik::admin {

using namespace Qt::StringLiterals;

namespace {

// The fragment looked for in a server key, then the form's key for it. The first line that matches
// wins, so the order matters for a key that holds two fragments.
constexpr std::pair<const char*, const char*> kTavikInfosFieldKeys[] = {
    {"raison_sociale", "raisonSociale"},
    {"siren", "siren"},
    {"adresse", "adresse"},
    {"hebergeur", "hebergeur"},
};

// The publisher's own wording of each refusal.
FormFailure<FormFieldErrors> tavikInfosFailure(const std::exception_ptr& error) {
    FormFailure<FormFieldErrors> failure;
    try {
        std::rethrow_exception(error);
    } catch (const ValidationException& e) {
        failure.fieldErrors = mapAdminTavikInfosErrors(e);
        // The refusal may concern only fields that the form does not place, which leaves the map
        // empty. The global message keeps such a failure from going unexplained.
        if (failure.fieldErrors.isEmpty()) {
            failure.globalError = u"Certains champs sont invalides, vérifiez la saisie."_s;
        }
    } catch (const UnauthorizedException&) {
        failure.globalError = u"Session expirée, reconnecte-toi."_s;
    } catch (const ForbiddenException&) {
        failure.globalError = u"Action réservée au staff Tavik."_s;
    } catch (const NetworkException&) {
        failure.globalError = u"Erreur de connexion, réessayez."_s;
    } catch (const AppException&) {
        failure.globalError = unexpectedFailureMessage();
    } catch (...) {
        ErrorReporter::log(u"Unhandled exception in AdminTavikInfosSaveNotifier.submit"_s, log_names::kTavik,
                           std::current_exception());
        failure.globalError = unexpectedFailureMessage();
    }
    return failure;
}

}  // namespace

const FutureProvider<AdminTavikInfos> adminTavikInfosProvider{
    "adminTavikInfosProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<AdminTavikInfos> {
        const std::shared_ptr<AdminTavikInfosApi> api = ref.read(adminTavikInfosApiProvider);
        co_return co_await api->getInfos();
    }};

QMap<QString, QString> mapAdminTavikInfosErrors(const ValidationException& error) {
    QMap<QString, QString> mapped;
    for (const auto& [serverKey, messages] : error.fieldErrors()) {
        if (messages.isEmpty()) {
            continue;
        }
        const QString lowered = serverKey.toLower();
        for (const auto& [snake, camel] : kTavikInfosFieldKeys) {
            // A search inside the key, so a prefix or capitals do no harm: "Editeur.SIREN" is
            // lowered to "editeur.siren" and lands on "siren". A key with none of the fragments is
            // dropped.
            if (lowered.contains(QLatin1StringView(snake))) {
                // Keeps the first message of the key. If two server keys land on the same field,
                // the later one replaces the earlier.
                mapped.insert(QString::fromLatin1(camel), messages.first());
                break;
            }
        }
    }
    return mapped;
}

QCoro::Task<std::optional<AdminTavikInfos>> AdminTavikInfosSaveNotifier::submit(AdminTavikInfos infos) {
    // The server writes the SIREN in groups of three: its spaces are no characters of the number.
    if (adminLengthWithoutSpaces(infos.editeur.siren) > 9) {
        // Leaves before anything is sent, with the message on the field.
        setFieldErrors({{u"siren"_s, u"SIREN : 9 caractères maximum"_s}});
        co_return std::nullopt;
    }
    const std::shared_ptr<void> keep = retain();
    std::optional<AdminTavikInfos> saved;
    // `saved` is captured by reference: it lives in this coroutine's frame, which awaits `saving`
    // before it ends. The document and the API pointer belong to the lambda itself.
    auto saving = submitReading(
        [&saved, api = ref().read(adminTavikInfosApiProvider), infos = std::move(infos)]() -> QCoro::Task<> {
            auto updating = api->updateInfos(infos);
            saved = co_await updating;
        },
        tavikInfosFailure);
    if (co_await saving) {
        endSubmit({});
    }
    // Still none when the request failed, since the assignment comes after its await.
    co_return saved;
}

const NotifierProvider<AdminTavikInfosSaveNotifier> adminTavikInfosSaveNotifierProvider{
    "adminTavikInfosSaveNotifierProvider"};

}  // namespace tavik::admin
