#pragma once

// The bill of an order as the server computes it: lines grouped by payer, split into what is still
// to pay, what is being paid online and what is paid. Amounts are the server's decimal texts.
// toJson() is what the bill's offline cache stores and reads back.

#include "core/models/order_line.h"
#include "core/utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tavik {

// One order line of a section; its chosen components and menu sections are JSON objects kept as the
// server sends them.
using BillItem = OrderLine<Json, Json>;
using BillSection = PayerSection<BillItem>;

extern template struct OrderLine<Json, Json>;
extern template struct PayerSection<BillItem>;

struct BillOverviewResp {
    QList<BillSection> sectionsToPay{};
    QString totalToPay{};
    QList<BillSection> sectionsStripeProcessing{};
    QString totalStripeProcessing{};
    QList<BillSection> sectionsAlreadyPaid{};
    QString totalAlreadyPaid{};
    QString totalFull{};
    // Deposit credit still available for this bill.
    double depositCreditRemaining = 0;

    static BillOverviewResp fromJson(JsonView json);
    Json toJson() const;
    // Its name and fields, secrets masked.
    QString toString() const;
    bool operator==(const BillOverviewResp&) const = default;
};

// The total of the selected lines (their unit price after discount; a text that is not a number
// counts as 0), rounded to the cent through its two-decimal text: 0.1 + 0.2 + 0.3 gives 0.6.
// Ids that no line carries add nothing.
double computeSelectedTotalRaw(const QList<BillSection>& sections, const QStringList& selectedLineIds);

}  // namespace tavik
