/*
 * Turns what the bill page's host watches into at most one call on the publisher, the checks
 * running from "say nothing" through "idle" to the full bill.
 */
#include "features/staff/cfd/state/cfd_host_publication.h"

#include "features/staff/cfd/state/cfd_publisher.h"

namespace tavik::cfd {

void publishBillIfIdle(CfdPublisher& publisher, const AsyncValue<BillOverviewResp>& bill,
                       const CfdBillSelection& selection, const std::optional<QString>& tableLabel) {
    if (selection.isSubmitting) {
        return;
    }
    const std::optional<BillOverviewResp>& loaded = bill.valueOrNull();
    if (!loaded) {
        return;
    }
    if (loaded->sectionsToPay.isEmpty()) {
        publisher.publishIdle();
        return;
    }
    // Computed from the same sections and ids as the bill published next, so the total matches the
    // selection sent with it.
    const double selectedTotal = computeSelectedTotalRaw(loaded->sectionsToPay, selection.idsSelected);
    publisher.publishBill(*loaded, selection.paiementType, selection.idsSelected, tableLabel, selectedTotal);
}

}  // namespace tavik::cfd
