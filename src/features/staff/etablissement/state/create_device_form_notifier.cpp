/*
 * Holds the switches of the terminal creation form and turns them into a request. Each setter
 * copies the current state, changes one field and sets the copy, so one choice doesn't alter
 * another while the user edits. The dependencies between them are applied only in submit(), which
 * builds a DeviceCreation from the flags and the given texts and sends it through submitRaising().
 */
#include "features/staff/etablissement/state/create_device_form_notifier.h"

#include <cmath>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

QString CreateDeviceFormState::toString() const {
    const auto flag = [](bool b) { return b ? u"true"_s : u"false"_s; };
    return u"CreateDeviceFormState(bar: %1, cuisine: %2, service: %3, caisse: %4, imprimante: %5, "
           u"paperWidth: %6, tiroirCaisse: %7, isSubmitting: %8)"_s.arg(
               flag(bar), flag(cuisine), flag(service), flag(caisse), flag(imprimante),
               paperWidth ? QString::number(*paperWidth) : u"null"_s, flag(tiroirCaisse), flag(isSubmitting));
}

CreateDeviceFormState CreateDeviceFormNotifier::build(Ref& ref) {
    api_ = ref.read(employesTerminauxApiProvider);
    return {};
}

void CreateDeviceFormNotifier::setBar(bool value) {
    auto s = state();
    s.bar = value;
    setState(s);
}
void CreateDeviceFormNotifier::setCuisine(bool value) {
    auto s = state();
    s.cuisine = value;
    setState(s);
}
void CreateDeviceFormNotifier::setService(bool value) {
    auto s = state();
    s.service = value;
    setState(s);
}
void CreateDeviceFormNotifier::setCaisse(bool value) {
    auto s = state();
    s.caisse = value;
    setState(s);
}
// Turning the printer off leaves the width and drawer choices in the state, so they are still
// there when it is turned on again; submit() leaves them out meanwhile.
void CreateDeviceFormNotifier::setImprimante(bool value) {
    auto s = state();
    s.imprimante = value;
    setState(s);
}
void CreateDeviceFormNotifier::setTiroirCaisse(bool value) {
    auto s = state();
    s.tiroirCaisse = value;
    setState(s);
}
void CreateDeviceFormNotifier::setPaperWidth(std::optional<double> value) {
    auto s = state();
    s.paperWidth = value;
    setState(s);
}

QStringList CreateDeviceFormNotifier::channels() const {
    QStringList list;
    if (state().bar) {
        list << u"BAR"_s;
    }
    if (state().cuisine) {
        list << u"CUISINE"_s;
    }
    if (state().service) {
        list << u"SERVICE"_s;
    }
    return list;
}

QCoro::Task<DeviceModel> CreateDeviceFormNotifier::submit(QString restoId, QString name, QString secret,
                                                          QString printerName) {
    const CreateDeviceFormState s = state();
    DeviceCreation creation;
    creation.idResto = restoId;
    creation.name = name;
    creation.allowedChannels = channels();
    creation.hasCaisse = s.caisse;
    creation.hasReceiptPrinter = s.imprimante;
    // A drawer counts only with a printer: tiroirCaisse true with imprimante false gives false.
    creation.hasCashDrawer = s.imprimante && s.tiroirCaisse;
    creation.plainTextSecret = secret;
    if (s.imprimante) {
        creation.printerName = printerName;
        if (s.paperWidth) {
            // Drops the fraction, so 79.5 is sent as 79. With no width chosen, the field isn't set
            // here.
            creation.paperWidth = static_cast<qint64>(std::trunc(*s.paperWidth));
        }
    }
    // The lambda holds its own shared_ptr, so the api object lives at least as long as the lambda
    // does. It is mutable because it moves creation out, which makes it good for one call.
    auto sending = submitRaising([api = api_, creation = std::move(creation)]() mutable {
        return api->createDevice(std::move(creation));
    });
    co_return co_await sending;
}

const NotifierProvider<CreateDeviceFormNotifier> createDeviceFormNotifierProvider{
    "createDeviceFormNotifierProvider", AutoDispose};

}  // namespace tavik::etablissement
