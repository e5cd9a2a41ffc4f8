#pragma once

// The current establishment's suppliers (empty without one, no request), the directory's search and
// the detail of one supplier.

#include "core/state/current_context_providers.h"
#include "features/staff/achats/fournisseurs/data/fournisseurs_api.h"
#include "platform/state/state.h"

namespace tavik::achats {

// The first 100 suppliers, for the pickers.
extern const FutureProvider<QList<Fournisseur>> fournisseursByRestoProvider;
// The same with their two counters, for the directory, the order wizard and the duplicate notice.
extern const FutureProvider<QList<Fournisseur>> fournisseursWithStatsProvider;

// The directory's search text as typed (untrimmed); kept for the application's life.
struct FournisseursFilterState {
    QString searchQuery{};

    QString toString() const;
    bool operator==(const FournisseursFilterState&) const = default;
};

size_t qHash(const FournisseursFilterState& state, size_t seed = 0);

class FournisseursFilterNotifier : public Notifier<FournisseursFilterState> {
  public:
    FournisseursFilterState build(Ref& ref) override;
    void setSearch(QString text);
};

extern const NotifierProvider<FournisseursFilterNotifier> fournisseursFilterProvider;

// The suppliers passing the search, sorted by name: trimmed, lower-cased, a plain substring of
// name, description, address, e-mail and phone joined by blanks (no accent folding); names
// compared lower-cased by character codes.
QList<Fournisseur> filtrerFournisseurs(const QList<Fournisseur>& fournisseurs, const QString& searchQuery);

// The directory's list: the search applied to fournisseursWithStatsProvider, in its loading state.
extern const Provider<AsyncValue<QList<Fournisseur>>> filteredFournisseursProvider;

// One supplier, fetched again at each opening of its page.
extern const FutureProviderFamily<Fournisseur, QString> fournisseurDetailProvider;

}  // namespace tavik::achats
