#pragma once

// What the bill page reads from the table's shared bill and its selection: the selected total,
// the selection shortcuts and whether a line shows one price or two. Pure, for the page and its
// tests.

#include "core/models/shared_cart.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavik::client_web {

// The sum of the selected lines' prices after discount ("," read as "."; an unreadable price
// counts 0), written "12,50 €": two decimals, a comma, no thousands separator.
QString additionSelectedTotal(const QList<SharedCartSection>& sections, const QStringList& selection);

// The line ids of the guest's own section, in order; empty when the guest has none.
QStringList additionMyLineIds(const QList<SharedCartSection>& sections, const QString& myClientId);
// Every line id of the bill, section then line order.
QStringList additionAllLineIds(const QList<SharedCartSection>& sections);

// Same length and each holds every element of the other.
bool additionSameIds(const QStringList& a, const QStringList& b);
// "Mes articles" is marked while the guest has lines and the selection is exactly them.
bool additionMineChipMarked(const QStringList& myLineIds, const QStringList& selection);
// "Tout payer" is marked while the last select-all is not empty and the selection is exactly it,
// even after the bill gained lines.
bool additionAllChipMarked(const QStringList& lastSelectAll, const QStringList& selection);

// A line shows one price when both read as numbers and are equal.
bool additionSamePrice(const QString& unitPrice, const QString& unitPriceAfterRemise);

// The loyalty points a selected total earns: its whole euros; none below 1.
std::optional<int> additionPointsPreview(const QString& selectedTotal);

// The pay button of the bill settles for free (loyalty rewards) only when lines are selected and
// their total is 0 or less; every other case opens the tip sheet.
bool additionPaysForFree(const QStringList& selection, const QString& selectedTotal);

}  // namespace tavik::client_web
