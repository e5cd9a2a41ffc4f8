/*
 * Keeps the search text and status chosen on the list page and derives the accounts to show from
 * them. A setter replaces the state as a whole, and the derived provider watches both that state
 * and the loaded list, so filtering happens here without a new request.
 */
#include "features/staff/clients_pro/state/clients_pro_filter_notifier.h"

#include "features/staff/clients_pro/state/clients_pro_providers.h"
#include "features/staff/clients_pro/utils/clients_pro_search.h"

#include <QHash>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

std::optional<StatutClientPro> statutOf(ClientsProStatutFilter filter) {
    switch (filter) {
        case ClientsProStatutFilter::actif:
            return StatutClientPro::actif;
        case ClientsProStatutFilter::inactif:
            return StatutClientPro::inactif;
        case ClientsProStatutFilter::bloque:
            return StatutClientPro::bloque;
        case ClientsProStatutFilter::tous:
            // Leaves the switch for the nullopt below, which means no restriction by status.
            break;
    }
    return std::nullopt;
}

bool ClientsProFilterState::narrows() const {
    // Spaces alone do not narrow: "  " with `tous` gives false, though the stored text keeps the
    // spaces.
    return !searchQuery.trimmed().isEmpty() || statutFilter != ClientsProStatutFilter::tous;
}

QString ClientsProFilterState::toString() const {
    // Indexed by the enum's number, so the names must follow its declaration order: `inactif` is 2
    // and reads the third entry. A new status needs its name at the same position.
    static const char* const kNames[] = {"tous", "actif", "inactif", "bloque"};
    return u"ClientsProFilterState(searchQuery: "_s + searchQuery +
           u", statutFilter: ClientsProStatutFilter."_s + QLatin1StringView(kNames[int(statutFilter)]) + u')';
}

size_t qHash(const ClientsProFilterState& state, size_t seed) {
    // Uses the same two fields as operator==, so equal states hash alike.
    return qHashMulti(seed, state.searchQuery, int(state.statutFilter));
}

ClientsProFilterState ClientsProFilterNotifier::build(Ref&) {
    return {};
}

void ClientsProFilterNotifier::setSearch(QString text) {
    // Works on a copy, so the other field carries over unchanged.
    ClientsProFilterState next = state();
    next.searchQuery = std::move(text);
    setState(std::move(next));
}

void ClientsProFilterNotifier::setStatut(ClientsProStatutFilter statut) {
    ClientsProFilterState next = state();
    next.statutFilter = statut;
    setState(std::move(next));
}

// Without AutoDispose, unlike the filtered list below, which can be rebuilt from this state and
// the accounts.
const NotifierProvider<ClientsProFilterNotifier> clientsProFilterProvider{"clientsProFilterProvider"};

const Provider<AsyncValue<QList<ClientPro>>> filteredClientsProProvider{
    "filteredClientsProProvider", AutoDispose, [](Ref& ref) {
        const ClientsProFilterState filter = ref.watch(clientsProFilterProvider);
        const AsyncValue<QList<ClientPro>> all = ref.watch(clientsProListProvider);
        // Stays empty while there is no list to filter, which keeps "not loaded" distinct from a
        // loaded list where nothing matches.
        std::optional<QList<ClientPro>> shown;
        if (const auto& list = all.valueOrNull()) {
            shown = filterClientsPro(*list, filter.searchQuery, statutOf(filter.statutFilter));
        }
        return all.withValue(std::move(shown));
    }};

}  // namespace tavik::clients_pro
