/*
 * Holds the editable flags of a location's detail page and keeps its two pairs of boxes
 * consistent. The page first copies a loaded location in, then each setter copies the state,
 * changes it and publishes it once. Nothing is sent to the server from here.
 */
#include "features/staff/etablissement/state/table_form_notifier.h"

#include <QHash>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

namespace {

QString tableFlagText(bool value) {
    return value ? u"true"_s : u"false"_s;
}

}  // namespace

QString TableFormState::toString() const {
    return u"TableFormState(paiementFin: "_s + tableFlagText(paiementFin) + u", paiementDebut: "_s +
           tableFlagText(paiementDebut) + u", serviceTable: "_s + tableFlagText(serviceTable) +
           u", selfService: "_s + tableFlagText(selfService) + u", happyHour: "_s + tableFlagText(happyHour) +
           u", urlNewPhoto: "_s + urlNewPhoto.value_or(u"null"_s) + u")"_s;
}

// Whether a drawing is present is hashed apart from its path, so none and an empty path, which
// compare unequal, do not hash alike by construction.
size_t qHash(const TableFormState& s, size_t seed) {
    return qHashMulti(seed, s.paiementFin, s.paiementDebut, s.serviceTable, s.selfService, s.happyHour,
                      s.urlNewPhoto.has_value(), s.urlNewPhoto.value_or(QString()));
}

// The two service boxes are opposites here, so exactly one is ticked after loading. The
// initializers must stay in the order in which the fields are declared.
TableFormState TableFormState::fromTable(const RestoTable& table) {
    return {.paiementFin = table.paymentMode == PaymentMode::payAtEnd,
            .paiementDebut = table.paymentMode == PaymentMode::payBeforeOrder,
            .serviceTable = table.isTableService,
            .selfService = !table.isTableService,
            .happyHour = table.happyHour,
            .urlNewPhoto = std::nullopt};
}

TableFormState TableFormNotifier::build(Ref&) {
    return {};
}

// Replaces the whole state, so unsaved ticks and a newly chosen drawing are lost if it is called
// again.
void TableFormNotifier::initFrom(const RestoTable& table) {
    setState(TableFormState::fromTable(table));
}

// Both boxes change in one copy, so listeners never see the two ticked. With paiementFin ticked,
// true gives paiementDebut alone; a later false leaves neither ticked.
void TableFormNotifier::setPaiementDebut(bool value) {
    TableFormState next = state();
    next.paiementDebut = value;
    next.paiementFin = value ? false : next.paiementFin;
    setState(next);
}

void TableFormNotifier::setPaiementFin(bool value) {
    TableFormState next = state();
    next.paiementFin = value;
    next.paiementDebut = value ? false : next.paiementDebut;
    setState(next);
}

void TableFormNotifier::setServiceTable(bool value) {
    TableFormState next = state();
    next.serviceTable = value;
    next.selfService = value ? false : next.selfService;
    setState(next);
}

void TableFormNotifier::setSelfService(bool value) {
    TableFormState next = state();
    next.selfService = value;
    next.serviceTable = value ? false : next.serviceTable;
    setState(next);
}

void TableFormNotifier::setHappyHour(bool value) {
    TableFormState next = state();
    next.happyHour = value;
    setState(next);
}

void TableFormNotifier::setPhoto(const QString& path) {
    TableFormState next = state();
    // Even an empty path counts as a chosen drawing; among these methods, only a fresh start or
    // initFrom goes back to none.
    next.urlNewPhoto = path;
    setState(next);
}

const NotifierProvider<TableFormNotifier> tableFormNotifierProvider{"tableFormNotifierProvider", AutoDispose};

}  // namespace tavik::etablissement
