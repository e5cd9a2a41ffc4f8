#include "features/staff/qr_codes/state/qr_codes_filter.h"

#include "features/staff/qr_codes/state/qr_codes_list_providers.h"
#include "features/staff/qr_codes/utils/qr_codes_search.h"

#include <QHash>

namespace tavik::qr_codes {

using namespace Qt::StringLiterals;

QString QrCodesFilterState::toString() const {
    return u"QrCodesFilterState(searchQuery: "_s + searchQuery + u')';
}

size_t qHash(const QrCodesFilterState& state, size_t seed) {
    return qHash(state.searchQuery, seed);
}

QrCodesFilterState QrCodesFilterNotifier::build(Ref&) {
    return {};
}

void QrCodesFilterNotifier::setSearch(QString query) {
    setState(QrCodesFilterState{std::move(query)});
}

const NotifierProvider<QrCodesFilterNotifier> qrCodesFilterProvider{"qrCodesFilterProvider"};

const Provider<AsyncValue<QList<QrCode>>> filteredQrCodesProvider{
    "filteredQrCodesProvider", AutoDispose, [](Ref& ref) {
        const QrCodesFilterState filter = ref.watch(qrCodesFilterProvider);
        const AsyncValue<QList<QrCode>> all = ref.watch(qrCodesListProvider);
        std::optional<QList<QrCode>> shown;
        if (const auto& list = all.valueOrNull()) {
            shown = filterAndSortQrCodes(*list, filter.searchQuery);
        }
        return all.withValue(std::move(shown));
    }};

}  // namespace tavik::qr_codes
