#include "features/admin/state/admin_tavik_infos_save_notifier.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/admin/data/admin_tavik_infos_api.h"
#include "features/admin/utils/admin_formats.h"

namespace tavik::admin {

using namespace Qt::StringLiterals;

namespace {

constexpr std::pair<const char*, const char*> kTavikInfosFieldKeys[] = {
    {"raison_sociale", "raisonSociale"},
    {"siren", "siren"},
    {"adresse", "adresse"},
    {"hebergeur", "hebergeur"},
};

}  // namespace

const FutureProvider<AdminTavikInfos> adminTavikInfosProvider{
    "adminTavikInfosProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<AdminTavikInfos> {
        const std::shared_ptr<AdminTavikInfosApi> api = ref.read(adminTavikInfosApiProvider);
        co_return co_await api->getInfos();
    }};

AdminTavikInfosSaveState AdminTavikInfosSaveState::copyWith(std::optional<bool> submitting,
                                                            std::optional<QMap<QString, QString>> errors,
                                                            std::optional<QString> global) const {
    return {submitting.value_or(isSubmitting), errors.value_or(fieldErrors), std::move(global)};
}

QMap<QString, QString> mapAdminTavikInfosErrors(const ValidationException& error) {
    QMap<QString, QString> mapped;
    for (const auto& [serverKey, messages] : error.fieldErrors()) {
        if (messages.isEmpty()) {
            continue;
        }
        const QString lowered = serverKey.toLower();
        for (const auto& [snake, camel] : kTavikInfosFieldKeys) {
            if (lowered.contains(QLatin1StringView(snake))) {
                mapped.insert(QString::fromLatin1(camel), messages.first());
                break;
            }
        }
    }
    return mapped;
}

AdminTavikInfosSaveState AdminTavikInfosSaveNotifier::build(Ref&) {
    return {};
}

void AdminTavikInfosSaveNotifier::clearErrors() {
    if (state().fieldErrors.isEmpty() && !state().globalError) {
        return;
    }
    setState(state().copyWith(std::nullopt, QMap<QString, QString>{}));
}

QCoro::Task<std::optional<AdminTavikInfos>> AdminTavikInfosSaveNotifier::submit(AdminTavikInfos infos) {
    // The server writes the SIREN in groups of three: its spaces are no characters of the number.
    if (adminLengthWithoutSpaces(infos.editeur.siren) > 9) {
        setState(state().copyWith(std::nullopt,
                                  QMap<QString, QString>{{u"siren"_s, u"SIREN : 9 caractères maximum"_s}}));
        co_return std::nullopt;
    }
    const std::shared_ptr<void> keep = retain();
    setState(state().copyWith(true, QMap<QString, QString>{}));
    const std::shared_ptr<AdminTavikInfosApi> api = ref().read(adminTavikInfosApiProvider);
    std::optional<AdminTavikInfos> saved;
    std::optional<QMap<QString, QString>> fields;
    std::optional<QString> global;
    try {
        auto saving = api->updateInfos(std::move(infos));
        saved = co_await saving;
    } catch (const ValidationException& error) {
        fields = mapAdminTavikInfosErrors(error);
        if (fields->isEmpty()) {
            global = u"Certains champs sont invalides, vérifiez la saisie."_s;
        }
    } catch (const UnauthorizedException&) {
        global = u"Session expirée, reconnecte-toi."_s;
    } catch (const ForbiddenException&) {
        global = u"Action réservée au staff Tavik."_s;
    } catch (const NetworkException&) {
        global = u"Erreur de connexion, réessayez."_s;
    } catch (const AppException&) {
        global = u"Une erreur est survenue, réessayez."_s;
    } catch (...) {
        ErrorReporter::log(u"Unhandled exception in AdminTavikInfosSaveNotifier.submit"_s, log_names::kTavik,
                           std::current_exception());
        global = u"Une erreur est survenue, réessayez."_s;
    }
    if (mounted()) {
        setState(state().copyWith(false, fields, global));
    }
    co_return saved;
}

const NotifierProvider<AdminTavikInfosSaveNotifier> adminTavikInfosSaveNotifierProvider{
    "adminTavikInfosSaveNotifierProvider"};

}  // namespace tavik::admin
