#pragma once

// The QR codes page's search and the list it shows. The query outlives the page; the filtered
// list follows the loaded list (loading and failing with it).

#include "features/staff/qr_codes/models/qr_code.h"
#include "platform/state/state.h"

namespace tavik::qr_codes {

struct QrCodesFilterState {
    // As typed, spaces included; trimmed only when applied.
    QString searchQuery{};

    QString toString() const;
    bool operator==(const QrCodesFilterState&) const = default;
};

size_t qHash(const QrCodesFilterState& state, size_t seed = 0);

class QrCodesFilterNotifier : public Notifier<QrCodesFilterState> {
  public:
    QrCodesFilterState build(Ref& ref) override;
    void setSearch(QString query);
};

extern const NotifierProvider<QrCodesFilterNotifier> qrCodesFilterProvider;

// The loaded codes the query keeps, sorted by label.
extern const Provider<AsyncValue<QList<QrCode>>> filteredQrCodesProvider;

}  // namespace tavik::qr_codes
