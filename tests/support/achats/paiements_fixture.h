#pragma once

// Supplier payments as the server answers them, and the schedule's two list requests served from
// one list (the open ones when the request asks for statuses).

#include "support/stand_in_backend.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace tavik::test {

// A payment of restaurant "r1" for purchase "a-<id>", 100.00 by transfer, supplier "Fournisseur
// <id>" with a checked IBAN; `overrides` replace or add keys.
QJsonObject paiementJson(const QString& id, const QString& statut, const QJsonObject& overrides = {});

// GET "/paiements-fournisseur/by-resto/r1": the payments of the asked statuses, or all of them.
void servePaiements(StandInBackend& backend, const QJsonArray& paiements);

}  // namespace tavik::test
