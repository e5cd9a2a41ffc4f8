#pragma once

// What the cart page and its action bar show, read from the table's shared cart and the session:
// the guest's own section, how the table pays, which buttons the bar offers; and the texts of
// their failures. Pure, for the page, the bar and their tests.

#include "core/models/enums/payment_mode.h"
#include "core/models/shared_cart.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <exception>
#include <optional>

namespace tavik::client_web {

// The page's split of the cart.
struct PanierParts {
    bool paysAtEnd = false;
    // Click-and-collect, or a table that pays before ordering: no "ARTICLES DE LA TABLE".
    bool paysFirst = false;
    QList<Items> myLines;
    // The server's text; "0,00" when the guest has no section.
    QString mySubtotal;
    QList<SharedCartSection> others;
};

PanierParts panierPartsFor(const SharedCartResp& cart, const QString& myClientId, PaymentMode mode,
                           bool isClickAndCollect);

// What the action bar offers.
struct PanierCtaState {
    QStringList myLineIds;
    // My section's total as a French amount ("0,00 €" without a section).
    QString myTotal;
    // Only "PAY_BEFORE_ORDER" pays first; every other mode, unknown included, pays at the end.
    bool paysBeforeOrder = false;
    bool showsPoints = false;
    bool showsSendToPrep = false;
    bool showsBill = false;
    bool showsPayOnline = false;
    bool payOnlineEnabled = false;
    bool showsCallServer = false;
};

PanierCtaState panierCtaStateFor(const SharedCartResp& cart, const QString& myClientId, PaymentMode mode,
                                 bool isClickAndCollect, bool signedInMember, bool loyaltyActive);

// The amount of a total text: "€" and spaces removed, "," read as ".", 0 when it does not read.
double panierAmountFromText(const QString& total);

// The message keys of a failed free settlement and of a failed line change (cart or wish list).
const char* payOffertErrorMessageKey(const std::exception_ptr& error);
const char* cartMutationErrorMessageKey(const std::exception_ptr& error);

// A send that found nothing left to send ("CART_EMPTY"): the server names the guest who sent the
// lines meanwhile, when one did.
struct PanierNothingToSend {
    std::optional<QString> sentBy;
};
// The reading of a failed send: nothing left to send, or none (a failure of another kind).
std::optional<PanierNothingToSend> panierNothingToSend(const std::exception_ptr& error);

// The member's initial on their avatar: the first character of the trimmed name, upper-cased;
// empty for a blank name.
QString panierMemberInitial(const QString& clientNom);

}  // namespace tavik::client_web
