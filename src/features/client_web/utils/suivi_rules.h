#pragma once

// What the order tracking page derives from the guest's session and from the server's lists:
// which pieces show (the view switch, the countdowns, the cancel banner, the table's members),
// the lines in preparation, the guest's items at the counter and where a pick-up code banner
// goes.

#include "core/models/shared_cart.h"
#include "features/client_web/models/client_infos_state.h"

#include <QList>
#include <QString>

namespace tavik::client_web {

struct SuiviSessionFacts {
    // The session's table serves at the table: no view switch, only the preparation view.
    bool tableService = false;
    // Click-and-collect, or a table that pays before ordering: no cancel banner, no members.
    bool payBeforeOrder = false;
    bool clickAndCollect = false;
    // The restaurant shows its guests the estimated wait of each line.
    bool showsEstimates = false;
    QString clientId{};
    QString commandeId{};
    QString numeroCommande{};
    // The table's number, empty without a table or a number.
    QString tableNumero{};
};

SuiviSessionFacts suiviSessionFacts(const std::optional<ClientInfosState>& session);

// Every line of every section, section by section.
QList<Items> allPrepItems(const SharedCartResp& cart);
// The items of the first section that is the guest's; none without one.
QList<Items> myPickupItems(const SharedCartResp& cart, const QString& clientId);
// The sections of the other members, in the server's order.
QList<SharedCartSection> otherPickupSections(const SharedCartResp& cart, const QString& clientId);
// Whether a pick-up code banner comes before items[index]: the first item, and every item whose
// code differs from the previous one's.
bool startsPickupGroup(const QList<Items>& items, int index);
// Both prices read as numbers, as the server wrote them, and are equal: only one shows.
bool showsSinglePrice(const QString& unitPrice, const QString& unitPriceAfterRemise);

}  // namespace tavik::client_web
