#include "features/staff/qr_codes/state/qr_codes_by_table_provider.h"

#include "features/staff/qr_codes/data/qr_codes_api.h"

namespace tavik::qr_codes {

const FutureProviderFamily<QList<QrCode>, QString> qrCodesByTableProvider{
    "qrCodesByTableProvider", AutoDispose,
    [](Ref& ref, const QString& tableId) -> QCoro::Task<QList<QrCode>> {
        auto loading = ref.read(qrCodesApiProvider)->getByTable(tableId);
        co_return co_await loading;
    }};

}  // namespace tavik::qr_codes
