#pragma once

// The searches and texts that the account and consumer lists share. Matching is a plain substring
// test on lowercased text (no accent folding); sorting compares character codes, so an accented
// initial sorts after "z".

#include "features/staff/clients_pro/models/client_pro.h"
#include "features/staff/clients_pro/models/client_pro_consommateur.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik::clients_pro {

// The short code, the company name, the SIRET, the contact's name, e-mail and telephone, joined
// by spaces and lowercased (an absent part as an empty text).
QString searchText(const ClientPro& client);
// The last name, first name, e-mail and telephone, joined by spaces and lowercased.
QString searchText(const ClientProConsommateur& consommateur);

// The accounts of `statut` (all of them without one) whose search text holds `query` (trimmed and
// lowercased; empty keeps them all), by lowercased company name.
QList<ClientPro> filterClientsPro(const QList<ClientPro>& clients, const QString& query,
                                  std::optional<StatutClientPro> statut);
// The active accounts whose search text holds `query` (trimmed and lowercased; empty keeps them
// all), by lowercased company name.
QList<ClientPro> offeredClientsPro(const QList<ClientPro>& clients, const QString& query);
// The consumers whose search text holds `query` (trimmed and lowercased; empty keeps them all), by
// lowercased last name. Inactive consumers are kept.
QList<ClientProConsommateur> filteredConsommateurs(const QList<ClientProConsommateur>& consommateurs,
                                                   const QString& query);

// The billing day: "Non précisé", a weekday name for a weekly account ("Mercredi"), else "Le 15".
QString formatJourFacturation(const ClientPro& client);
// The first letters of the trimmed first and last names, in capitals ("JD"; "D" without first name).
QString consommateurInitials(const ClientProConsommateur& consommateur);

}  // namespace tavik::clients_pro
