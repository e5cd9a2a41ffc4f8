/*
 * Runs two independent actions of the opening sheet, each with its own busy flag: opening the
 * session and kicking the drawer. An opening stores the new session in the shared notifier before
 * its result reaches the sheet. A kick first asks the server for a payload, then hands it to the
 * printer. Errors derived from std::exception become part of the returned value instead of leaving
 * either method.
 */
#include "features/staff/pos/state/ouvrir_caisse_session_notifier.h"

#include "core/api/services/caisse_api.h"
#include "core/api/services/encaissement_api.h"
#include "core/api/services/service_providers.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/printing/printer_service_provider.h"
#include "core/state/current_context_providers.h"
#include "core/state/session_caisse_provider.h"

namespace tavik::pos {

namespace {

QString openingTerminalId(Ref& ref) {
    const std::optional<DeviceModel> device = ref.read(currentDeviceProvider);
    return device ? device->id : QString();
}

// Opens the session with `fondOuverture` euros (also sent as the opening count) and makes it the
// terminal's current one.
QCoro::Task<SessionCaisse> openMaking(std::shared_ptr<CaisseApi> api, SessionCaisseNotifier& current,
                                      QString deviceId, QString restoId, double fondOuverture) {
    // The same amount fills both arguments: a float of 150 is sent as 150 and 150.
    auto opening = api->openSession(deviceId, restoId, fondOuverture, fondOuverture);
    SessionCaisse opened = co_await opening;
    // Done inside the request's own coroutine, so the session is stored before the opening is
    // reported as finished.
    current.setSession(opened);
    co_return opened;
}

}  // namespace

QCoro::Task<OuvrirCaisseSessionResult> OuvrirCaisseSessionNotifier::openSession(double fondOuverture) {
    auto keep = retain();
    // The result has ok false and no error, which tells the sheet that nothing was refused.
    if (state().isSubmitting) {
        co_return OuvrirCaisseSessionResult{};
    }
    // Lives as long as the container: the session opened is kept even when the sheet is gone.
    SessionCaisseNotifier& current = ref().notifier(sessionCaisseProvider);
    auto opening =
        submitRaising([api = ref().read(caisseApiProvider), &current, deviceId = openingTerminalId(ref()),
                       restoId = ref().read(currentRestoIdProvider).value_or(QString()),
                       fondOuverture] { return openMaking(api, current, deviceId, restoId, fondOuverture); });
    OuvrirCaisseSessionResult result;
    try {
        co_await opening;
        result.ok = true;
    } catch (const AppException& e) {
        // The caught exception ends with this handler, so the result carries a clone that the
        // sheet can still read.
        result.error = e.clone();
    } catch (const std::exception&) {
        // Here ok stays false and error stays null, so a caller cannot take a null error alone as
        // success.
        ErrorReporter::log(QStringLiteral("Unhandled exception in OuvrirCaisseSessionNotifier.openSession"),
                           log_names::kTavik, std::current_exception());
    }
    co_return result;
}

QCoro::Task<bool> OuvrirCaisseSessionNotifier::openDrawer() {
    auto keep = retain();
    if (state().isOpeningDrawer) {
        co_return true;
    }
    {
        // Raised before the first await, so a second call made while this one waits sees the flag
        // and returns true without another pulse.
        OuvrirCaisseSessionState next = state();
        next.isOpeningDrawer = true;
        setState(std::move(next));
    }
    const QString deviceId = openingTerminalId(ref());
    const std::shared_ptr<EncaissementApi> api = ref().read(encaissementApiProvider);
    const std::shared_ptr<PrinterService> printer = ref().read(printerServiceProvider);
    bool opened = false;
    try {
        auto asking = api->openDrawer(deviceId, QStringLiteral("OUVERTURE_SESSION"));
        const PosOpenDrawerResp answer = co_await asking;
        auto kicking = printer->openDrawer(answer.agentPayload.value_or(Json()));
        // The printer's own answer is the result: false means it did not take the pulse.
        opened = co_await kicking;
    } catch (const AppException&) {
        // The server refused or could not be reached: only a pulse the printer did not take is
        // the printer's fault, so nothing is reported here.
        opened = true;
    } catch (const std::exception&) {
        ErrorReporter::log(QStringLiteral("Unhandled exception in OuvrirCaisseSessionNotifier.openDrawer"),
                           log_names::kTavik, std::current_exception());
        opened = false;
    }
    if (mounted()) {
        // Copied afresh after the awaits, since an opening may have changed isSubmitting
        // meanwhile; putting back the earlier copy would overwrite that.
        OuvrirCaisseSessionState next = state();
        next.isOpeningDrawer = false;
        setState(std::move(next));
    }
    co_return opened;
}

const NotifierProvider<OuvrirCaisseSessionNotifier> ouvrirCaisseSessionNotifierProvider{
    "ouvrirCaisseSessionNotifierProvider", AutoDispose};

}  // namespace tavik::pos
