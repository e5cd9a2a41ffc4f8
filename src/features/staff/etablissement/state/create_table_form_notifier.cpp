/*
 * Keeps the choices of the location creation form consistent and sends them as a new table.
 * Choosing a counter fixes the payment and service modes and locks them; otherwise setExclusive()
 * handles each pair, so that turning one option on turns its opposite off. submit() maps the flags
 * to a NewTable, adds the floor, places and number it is given, and returns the id that the
 * request yields.
 */
#include "features/staff/etablissement/state/create_table_form_notifier.h"

#include <QHash>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

namespace {

QString createTableFlagText(bool value) {
    return value ? u"true"_s : u"false"_s;
}

}  // namespace

QString CreateTableFormState::toString() const {
    return u"CreateTableFormState(isComptoir: "_s + createTableFlagText(isComptoir) + u", blockModes: "_s +
           createTableFlagText(blockModes) + u", paiementDebut: "_s + createTableFlagText(paiementDebut) +
           u", paiementFin: "_s + createTableFlagText(paiementFin) + u", serviceTable: "_s +
           createTableFlagText(serviceTable) + u", selfService: "_s + createTableFlagText(selfService) +
           u", happyHour: "_s + createTableFlagText(happyHour) + u", urlPhoto: "_s +
           urlPhoto.value_or(u"null"_s) + u", isSubmitting: "_s + createTableFlagText(isSubmitting) + u")"_s;
}

// urlPhoto.has_value() is hashed as well because value_or() gives the same string for no photo and
// for an empty path.
size_t qHash(const CreateTableFormState& s, size_t seed) {
    return qHashMulti(seed, s.isComptoir, s.blockModes, s.paiementDebut, s.paiementFin, s.serviceTable,
                      s.selfService, s.happyHour, s.urlPhoto.has_value(), s.urlPhoto.value_or(QString()),
                      s.isSubmitting);
}

// Leaving the counter type only unlocks the modes: payment first and self-service stay selected
// until they are changed. The fields are written directly, since setExclusive() does nothing while
// blockModes is set.
void CreateTableFormNotifier::setIsComptoir(bool value) {
    CreateTableFormState next = state();
    next.isComptoir = value;
    next.blockModes = value;
    if (value) {
        next.paiementDebut = true;
        next.paiementFin = false;
        next.serviceTable = false;
        next.selfService = true;
    }
    setState(next);
}

void CreateTableFormNotifier::setPaiementDebut(bool value) {
    setExclusive(&CreateTableFormState::paiementDebut, &CreateTableFormState::paiementFin, value);
}

void CreateTableFormNotifier::setPaiementFin(bool value) {
    setExclusive(&CreateTableFormState::paiementFin, &CreateTableFormState::paiementDebut, value);
}

void CreateTableFormNotifier::setServiceTable(bool value) {
    setExclusive(&CreateTableFormState::serviceTable, &CreateTableFormState::selfService, value);
}

void CreateTableFormNotifier::setSelfService(bool value) {
    setExclusive(&CreateTableFormState::selfService, &CreateTableFormState::serviceTable, value);
}

// Turning an option off doesn't turn the other on, so both can be off. With paiementFin on,
// setPaiementDebut(true) gives debut on and fin off; setPaiementDebut(false) then leaves both off,
// and submit() sends payAtEnd for a table.
void CreateTableFormNotifier::setExclusive(bool CreateTableFormState::*flag,
                                           bool CreateTableFormState::*other, bool value) {
    if (state().blockModes) {
        return;
    }
    CreateTableFormState next = state();
    next.*flag = value;
    if (value) {
        next.*other = false;
    }
    setState(next);
}

void CreateTableFormNotifier::setHappyHour(bool value) {
    CreateTableFormState next = state();
    next.happyHour = value;
    setState(next);
}

void CreateTableFormNotifier::setPhoto(const QString& path) {
    CreateTableFormState next = state();
    next.urlPhoto = path;
    setState(next);
}

QCoro::Task<std::optional<QString>> CreateTableFormNotifier::submit(qint64 etage, QString restoId,
                                                                    std::optional<qint64> nbPlaces,
                                                                    std::optional<qint64> numero) {
    const CreateTableFormState form = state();
    // A counter overrides the flags here as well, giving payBeforeOrder and no table service. For
    // a table, paiementDebut alone decides the payment: true gives payBeforeOrder and false gives
    // payAtEnd, whatever paiementFin holds.
    NewTable table{
        .etage = etage,
        .idResto = restoId,
        .isComptoir = form.isComptoir,
        .isTableService = form.isComptoir ? false : form.serviceTable,
        .nbPlaces = nbPlaces,
        .numero = numero,
        .numeroComptoir = numero,
        .paymentMode =
            form.isComptoir || form.paiementDebut ? PaymentMode::payBeforeOrder : PaymentMode::payAtEnd,
        .photoUrl = form.urlPhoto,
    };
    auto creating = submitRaising([api = ref().read(tablesApiProvider), table = std::move(table)]() mutable {
        return api->create(std::move(table));
    });
    const QString id = co_await creating;
    // An empty id becomes an empty optional, so the caller has one test for a missing id. An
    // exception raised by the awaited request is not caught here and reaches the caller.
    if (id.isEmpty()) {
        co_return std::nullopt;
    }
    co_return id;
}

const NotifierProvider<CreateTableFormNotifier> createTableFormNotifierProvider{
    "createTableFormNotifierProvider", AutoDispose};

}  // namespace tavik::etablissement
