/*
 * Decodes and encodes the bill and adds up the lines picked for payment. The three section lists
 * share BillSection::fromJson, and the total beside each list is kept as the text received, never
 * recomputed from its lines. computeSelectedTotalRaw works on sections already decoded and is the
 * only arithmetic here.
 */
#include "core/models/bill_overview.h"

#include "core/models/record_text.h"

#include "core/utils/decimal_text.h"
#include "core/utils/json_reader.h"
#include "core/utils/money.h"

#include <QSet>

namespace tavik {

// The header declares these two instantiations extern, so their member code is generated here.
// Without these lines, users of the header can fail to link.
template struct OrderLine<Json, Json>;
template struct PayerSection<BillItem>;

BillOverviewResp BillOverviewResp::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .sectionsToPay = r.listOrEmpty("sections_to_pay", &BillSection::fromJson),
        .totalToPay = r.stringOr("total_to_pay"),
        .sectionsStripeProcessing = r.listOrEmpty("sections_stripe_processing", &BillSection::fromJson),
        .totalStripeProcessing = r.stringOr("total_stripe_processing"),
        .sectionsAlreadyPaid = r.listOrEmpty("sections_already_paid", &BillSection::fromJson),
        .totalAlreadyPaid = r.stringOr("total_already_paid"),
        .totalFull = r.stringOr("total_full"),
        .depositCreditRemaining = r.numberOr("deposit_credit_remaining", 0),
    };
}

Json BillOverviewResp::toJson() const {
    return Json::object({
        {"sections_to_pay", sectionsToPay},
        {"total_to_pay", totalToPay},
        {"sections_stripe_processing", sectionsStripeProcessing},
        {"total_stripe_processing", totalStripeProcessing},
        {"sections_already_paid", sectionsAlreadyPaid},
        {"total_already_paid", totalAlreadyPaid},
        {"total_full", totalFull},
        {"deposit_credit_remaining", depositCreditRemaining},
    });
}

QString BillOverviewResp::toString() const {
    return recordText(u"BillOverviewResp", toJson());
}

double computeSelectedTotalRaw(const QList<BillSection>& sections, const QStringList& selectedLineIds) {
    // The set drops repeated ids, so an id selected twice still counts its line once, and it keeps
    // lookups quick on long bills.
    const QSet<QString> selected(selectedLineIds.cbegin(), selectedLineIds.cend());
    double sum = 0;
    for (const BillSection& section : sections) {
        for (const BillItem& line : section.items) {
            if (selected.contains(line.ligneId)) {
                sum += parseTypedDecimal(line.unitPriceAfterRemise).value_or(0.0);
            }
        }
    }
    // Rounding happens once, after the sum, so line errors do not pile up. In binary, 0.1 + 0.2
    // gives 0.30000000000000004; passing through "0.30" brings it back to 0.3.
    return toFixedHalfAwayFromZero(sum, 2).toDouble();
}

}  // namespace tavik
