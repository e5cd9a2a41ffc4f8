/*
 * Keeps the order list's filters and derives the shown list from them. Each setter publishes a
 * changed copy of the filters, and filteredBonsCommandeProvider, which watches both the filters
 * and the loaded orders, runs filterBonsCommande again when either changes.
 */
#include "features/staff/achats/bc/state/bons_commande_filter_state.h"

#include "features/staff/achats/bc/state/bons_commande_providers.h"

#include <algorithm>

namespace tavik::achats {

using namespace Qt::StringLiterals;

QString BonsCommandeFilterState::toString() const {
    return u"BonsCommandeFilterState(searchQuery: "_s + searchQuery + u", statutFilter: "_s +
           (statutFilter ? achats::toString(*statutFilter) : u"null"_s) + u", fournisseurFilter: "_s +
           fournisseurFilter + u')';
}

size_t qHash(const BonsCommandeFilterState& state, size_t seed) {
    // No status hashes as -1, apart from the real ones, which countByStatut uses as indexes from
    // 0.
    return qHashMulti(seed, state.searchQuery, state.statutFilter ? int(*state.statutFilter) : -1,
                      state.fournisseurFilter);
}

BonsCommandeFilterState BonsCommandeFilterNotifier::build(Ref&) {
    return {};
}

void BonsCommandeFilterNotifier::setSearch(QString text) {
    BonsCommandeFilterState next = state();
    next.searchQuery = std::move(text);
    setState(std::move(next));
}

void BonsCommandeFilterNotifier::setStatut(std::optional<BonCommandeStatut> statut) {
    BonsCommandeFilterState next = state();
    next.statutFilter = statut;
    setState(std::move(next));
}

void BonsCommandeFilterNotifier::setFournisseur(QString nom) {
    BonsCommandeFilterState next = state();
    next.fournisseurFilter = std::move(nom);
    setState(std::move(next));
}

const NotifierProvider<BonsCommandeFilterNotifier> bonsCommandeFilterProvider{"bonsCommandeFilterProvider"};

QList<BonCommande> filterBonsCommande(const QList<BonCommande>& bons, const BonsCommandeFilterState& filter) {
    // Text made only of spaces becomes empty here and so filters nothing.
    const QString query = filter.searchQuery.trimmed().toLower();
    QList<BonCommande> kept;
    for (const BonCommande& b : bons) {
        // Number and name are joined by a space, so one search can span both: " 12 MAR " becomes
        // "12 mar" and finds "BC-12 Marée".
        if (!query.isEmpty() &&
            !(b.numero + u' ' + b.fournisseurNom.value_or(QString())).toLower().contains(query)) {
            continue;
        }
        // An order without a supplier name differs from every named filter, so it shows only under
        // "ALL".
        if (filter.fournisseurFilter != kTousFournisseurs && b.fournisseurNom != filter.fournisseurFilter) {
            continue;
        }
        if (filter.statutFilter && *filter.statutFilter != b.statut) {
            continue;
        }
        kept.append(b);
    }
    // Stable, so orders created at the same microsecond keep the order they came in.
    std::stable_sort(kept.begin(), kept.end(), [](const BonCommande& a, const BonCommande& b) {
        return a.createdAt.microsecondsSinceEpoch() > b.createdAt.microsecondsSinceEpoch();
    });
    return kept;
}

std::array<int, 5> countByStatut(const QList<BonCommande>& bons) {
    std::array<int, 5> counts{};
    for (const BonCommande& b : bons) {
        // The status is the index, so its values must stay within 0 to 4; a sixth status needs a
        // larger array here and in the header.
        ++counts[static_cast<size_t>(b.statut)];
    }
    return counts;
}

const Provider<AsyncValue<QList<BonCommande>>> filteredBonsCommandeProvider{
    "filteredBonsCommandeProvider", AutoDispose, [](Ref& ref) {
        const BonsCommandeFilterState filter = ref.watch(bonsCommandeFilterProvider);
        const AsyncValue<QList<BonCommande>> all = ref.watch(bonsCommandeListProvider);
        std::optional<QList<BonCommande>> shown;
        // Without a list, shown stays empty and all passes on its loading or failed condition.
        if (const auto& list = all.valueOrNull()) {
            shown = filterBonsCommande(*list, filter);
        }
        return all.withValue(std::move(shown));
    }};

}  // namespace tavik::achats
