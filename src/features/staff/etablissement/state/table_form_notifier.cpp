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

size_t qHash(const TableFormState& s, size_t seed) {
    return qHashMulti(seed, s.paiementFin, s.paiementDebut, s.serviceTable, s.selfService, s.happyHour,
                      s.urlNewPhoto.has_value(), s.urlNewPhoto.value_or(QString()));
}

TableFormState TableFormNotifier::build(Ref&) {
    return {};
}

using namespace Qt::StringLiterals;

const NotifierProvider<TableFormNotifier> tableFormNotifierProvider{"tableFormNotifierProvider", AutoDispose};

}  // namespace tavik::etablissement
