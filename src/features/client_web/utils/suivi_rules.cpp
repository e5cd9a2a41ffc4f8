/*
 * Turns the session and the shared cart into small values ready for display. Nothing is kept
 * between calls: each function reads its arguments and returns a fresh result, so they can be
 * called in any order. Sections are told apart by an exact match on the client id.
 */
#include "features/client_web/utils/suivi_rules.h"

namespace tavik::client_web {

SuiviSessionFacts suiviSessionFacts(const std::optional<ClientInfosState>& session) {
    SuiviSessionFacts facts;
    if (!session) {
        return facts;
    }
    facts.clickAndCollect = session->isClickAndCollect;
    facts.tableService = session->table && session->table->isTableService;
    // Click-and-collect is enough by itself; otherwise there must be a table whose mode is
    // payBeforeOrder.
    facts.payBeforeOrder = session->isClickAndCollect ||
                           (session->table && session->table->paymentMode == PaymentMode::payBeforeOrder);
    facts.showsEstimates = session->resto && session->resto->isEstimationForClientEnabled;
    // A missing id becomes an empty string, so readers of the facts see no difference between
    // absent and empty.
    facts.clientId = session->idClient.value_or(QString());
    facts.commandeId = session->idCommande.value_or(QString());
    facts.numeroCommande = session->numeroCommande.value_or(QString());
    if (session->table && session->table->numero) {
        facts.tableNumero = QString::number(*session->table->numero);
    }
    return facts;
}

QList<Items> allPrepItems(const SharedCartResp& cart) {
    QList<Items> items;
    for (const SharedCartSection& section : cart.sections) {
        items.append(section.items);
    }
    return items;
}

QList<Items> myPickupItems(const SharedCartResp& cart, const QString& clientId) {
    for (const SharedCartSection& section : cart.sections) {
        if (section.clientId == clientId) {
            return section.items;
        }
    }
    return {};
}

QList<SharedCartSection> otherPickupSections(const SharedCartResp& cart, const QString& clientId) {
    QList<SharedCartSection> others;
    for (const SharedCartSection& section : cart.sections) {
        if (section.clientId != clientId) {
            others.append(section);
        }
    }
    return others;
}

bool startsPickupGroup(const QList<Items>& items, int index) {
    if (index <= 0) {
        // Answering here for index 0 and below keeps at(index - 1) inside the list. Codes A, A, B
        // give true, false, true.
        return index == 0 && !items.isEmpty();
    }
    return index < items.size() && items.at(index).pickupCode != items.at(index - 1).pickupCode;
}

bool showsSinglePrice(const QString& unitPrice, const QString& unitPriceAfterRemise) {
    bool unitRead = false;
    bool afterRead = false;
    const double unit = unitPrice.trimmed().toDouble(&unitRead);
    const double after = unitPriceAfterRemise.trimmed().toDouble(&afterRead);
    // Compares numbers, not texts: "12.50" and "12.5" are equal. A text that does not parse gives
    // false, even against itself.
    return unitRead && afterRead && unit == after;
}

}  // namespace tavik::client_web
