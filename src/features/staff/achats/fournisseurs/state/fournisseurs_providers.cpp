/*
 * Loads the establishment's suppliers, with or without their counters, and narrows them for the
 * directory. The typed text lives in its own notifier, and filteredFournisseursProvider watches
 * both that text and the list with counters, then runs filtrerFournisseurs over the two. The
 * loading providers don't watch the search, so typing filters the list already held and sends no
 * request. The detail of one supplier is loaded apart, by its id.
 */
#include "features/staff/achats/fournisseurs/state/fournisseurs_providers.h"

#include <QHash>

#include <algorithm>

namespace tavik::achats {

using namespace Qt::StringLiterals;

const FutureProvider<QList<Fournisseur>> fournisseursByRestoProvider{
    "fournisseursByRestoProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<Fournisseur>> {
        // Watching ties the list to the establishment: when it changes, the provider runs again
        // with the new id.
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        if (!restoId || restoId->isEmpty()) {
            co_return QList<Fournisseur>();
        }
        const std::shared_ptr<FournisseursApi> api = ref.read(fournisseursApiProvider);
        QCoro::Task<QList<Fournisseur>> loading = api->listByResto(*restoId);
        co_return co_await loading;
    }};

const FutureProvider<QList<Fournisseur>> fournisseursWithStatsProvider{
    "fournisseursWithStatsProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<Fournisseur>> {
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        if (!restoId || restoId->isEmpty()) {
            co_return QList<Fournisseur>();
        }
        const std::shared_ptr<FournisseursApi> api = ref.read(fournisseursApiProvider);
        QCoro::Task<QList<Fournisseur>> loading = api->listByRestoWithStats(*restoId);
        co_return co_await loading;
    }};

QString FournisseursFilterState::toString() const {
    return u"FournisseursFilterState(searchQuery: "_s + searchQuery + u')';
}

// Hashes the one field that the defaulted operator== compares, so equal states have equal hashes;
// a field added to the state belongs here too.
size_t qHash(const FournisseursFilterState& state, size_t seed) {
    return qHash(state.searchQuery, seed);
}

FournisseursFilterState FournisseursFilterNotifier::build(Ref&) {
    return {};
}

// The text is stored as typed; trimming and lower-casing wait until filtrerFournisseurs, so the
// state keeps the user's own blanks and capitals.
void FournisseursFilterNotifier::setSearch(QString text) {
    setState(FournisseursFilterState{.searchQuery = std::move(text)});
}

const NotifierProvider<FournisseursFilterNotifier> fournisseursFilterProvider{"fournisseursFilterProvider"};

QList<Fournisseur> filtrerFournisseurs(const QList<Fournisseur>& fournisseurs, const QString& searchQuery) {
    const QString query = searchQuery.trimmed().toLower();
    QList<Fournisseur> kept;
    for (const Fournisseur& f : fournisseurs) {
        // A query of blanks alone is empty once trimmed, and then every supplier is kept and
        // merely sorted.
        if (!query.isEmpty()) {
            // One text is searched, so a match may run from one field into the next: "Dupont"
            // described as "Vins" gives "dupont vins", which holds "pont vi". An absent field
            // still adds its blank, leaving two in a row.
            const QString text =
                QStringList{f.nom, f.description.value_or(QString()), f.adresse.value_or(QString()),
                            f.email.value_or(QString()), f.telephone.value_or(QString())}
                    .join(u' ')
                    .toLower();
            if (!text.contains(query)) {
                continue;
            }
        }
        kept.append(f);
    }
    // QString's operator< compares UTF-16 code units: "zeste" comes before "épices".
    std::stable_sort(kept.begin(), kept.end(), [](const Fournisseur& a, const Fournisseur& b) {
        // Names that differ only in capitals compare equal, and the stable sort leaves them in the
        // order received.
        return a.nom.toLower() < b.nom.toLower();
    });
    return kept;
}

const Provider<AsyncValue<QList<Fournisseur>>> filteredFournisseursProvider{
    "filteredFournisseursProvider", AutoDispose, [](Ref& ref) {
        const QString query = ref.watch(fournisseursFilterProvider).searchQuery;
        const AsyncValue<QList<Fournisseur>> all = ref.watch(fournisseursWithStatsProvider);
        std::optional<QList<Fournisseur>> shown;
        // With no value yet, shown stays empty rather than becoming an empty list, so "not loaded"
        // isn't mistaken for "no supplier found".
        if (const auto& list = all.valueOrNull()) {
            shown = filtrerFournisseurs(*list, query);
        }
        // Built from the source value, so only the list is replaced and the rest of its state is
        // carried over.
        return all.withValue(std::move(shown));
    }};

const FutureProviderFamily<Fournisseur, QString> fournisseurDetailProvider{
    "fournisseurDetailProvider", AutoDispose,
    [](Ref& ref, const QString& fournisseurId) -> QCoro::Task<Fournisseur> {
        // Copied because the coroutine would otherwise hold only a reference to the family's key
        // across the wait.
        const QString id = fournisseurId;
        const std::shared_ptr<FournisseursApi> api = ref.read(fournisseursApiProvider);
        auto loading = api->getById(id);
        co_return co_await loading;
    }};

}  // namespace tavik::achats
