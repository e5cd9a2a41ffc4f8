#pragma once

// What the loyalty account page and the redemption sheet compute from the account's records: the
// name and initial a guest is greeted with, the points a reward still needs, the points a receipt
// earned, and the line of the guest's own cart that a reward makes free.

#include "core/models/shared_cart.h"
#include "features/client_web/loyalty/models/loyalty_records.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik::client_web {

// The first name trimmed when not empty, else the e-mail.
QString loyaltyDisplayName(const std::optional<QString>& firstName, const QString& email);
// The first character of the trimmed name in upper case, "?" for an empty name.
QString loyaltyInitial(const QString& displayName);
// Points still missing for a reward, never below 0.
qint64 loyaltyMissingPoints(qint64 required, qint64 points);
// The whole euros of an amount paid: 12.99 earns 12 points.
qint64 loyaltyPointsEarned(double amountPaid);

// The guest's own lines: those of the first section of their client id; none without a cart or
// an id.
QList<Items> loyaltyOwnLines(const std::optional<SharedCartResp>& cart, const QString& clientId);
// The line a reward applies to: among the own lines of the reward's product (or menu) with a line
// id, the first not discounted yet, else the first; none without a candidate.
std::optional<Items> loyaltyMatchingLine(const LoyaltyReward& reward, const QList<Items>& ownLines);

}  // namespace tavik::client_web
