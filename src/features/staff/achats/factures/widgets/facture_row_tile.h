#pragma once

// One row of a purchase list: the status icon, the number with its badges and dates, the
// supplier, the links (purchase order, electronic), the status and the amounts. The whole card is
// tappable. On a phone-width window the supplier moves under the number and the icon and status
// columns go.

#include "features/staff/achats/factures/models/facture.h"
#include "shared/widgets/tappable_card.h"

#include <QDateTime>

#include <functional>

namespace tavik::achats {

class FactureRowTile : public TappableCard {
    Q_OBJECT
  public:
    FactureRowTile(const Facture& facture, bool mobile, std::function<void()> onTap,
                   const QDateTime& now = QDateTime::currentDateTime(), QWidget* parent = nullptr);
};

// What a row built for `facture` shows and acts on, hashed: a list refilled with the same purchase
// keeps its row while this is unchanged (the day of `now` counts, for "Aujourd'hui" and "Hier").
size_t factureRowStamp(const Facture& facture, bool mobile, const QDateTime& now);

// "Achat 5 janv. 2026 • Éch. 4 févr. 2026"; nothing after " • Éch. " without a due date.
QString ligneDatesFacture(const Facture& facture, const QDateTime& now);

}  // namespace tavik::achats
