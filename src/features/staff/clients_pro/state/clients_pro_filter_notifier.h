#pragma once

// The list page's search and status filter, kept for the application's life so that both survive
// leaving the page, and the list it shows once they are applied.

#include "features/staff/clients_pro/models/client_pro.h"
#include "platform/state/state.h"

#include <QString>

#include <optional>

namespace tavik::clients_pro {

// The status chosen in the chips: every account, or one status.
enum class ClientsProStatutFilter { tous, actif, inactif, bloque };

// The account status a filter keeps; none for `tous`.
std::optional<StatutClientPro> statutOf(ClientsProStatutFilter filter);

struct ClientsProFilterState {
    QString searchQuery{};  // as typed
    ClientsProStatutFilter statutFilter = ClientsProStatutFilter::tous;

    // A search or a status narrows the list: its empty state is "Aucun résultat".
    bool narrows() const;
    QString toString() const;
    bool operator==(const ClientsProFilterState&) const = default;
};

size_t qHash(const ClientsProFilterState& state, size_t seed = 0);

class ClientsProFilterNotifier : public Notifier<ClientsProFilterState> {
  public:
    ClientsProFilterState build(Ref& ref) override;
    // Stores the text as typed and keeps the status.
    void setSearch(QString text);
    // Stores the status and keeps the query.
    void setStatut(ClientsProStatutFilter statut);
};

extern const NotifierProvider<ClientsProFilterNotifier> clientsProFilterProvider;

// The accounts of clientsProListProvider that pass the filter, by lowercased company name; carries
// the list's loading and error states as they are.
extern const Provider<AsyncValue<QList<ClientPro>>> filteredClientsProProvider;

}  // namespace tavik::clients_pro
