/*
 * Saves the supplier form: the current establishment is read first, then one request, an update or
 * a creation, runs inside submitWith, whose result goes back to the caller. Without an
 * establishment the submission fails before any request is built.
 */
#include "features/staff/achats/fournisseurs/state/fournisseur_form_notifier.h"

#include "core/state/current_context_providers.h"
#include "features/staff/achats/fournisseurs/data/fournisseurs_api.h"

namespace tavik::achats {

using namespace Qt::StringLiterals;

QString FournisseurFormState::toString() const {
    return formStateText(u"FournisseurFormState"_s, *this);
}

QCoro::Task<bool> FournisseurFormNotifier::submit(Json fields, std::optional<Fournisseur> editing) {
    // Held in the coroutine's frame, so it lasts across the wait below and is let go only when
    // submit ends.
    auto keep = retain();
    const std::optional<QString> restoId = ref().read(currentRestoIdProvider);
    // An empty id is refused like an absent one, so neither request can go out with a blank
    // establishment.
    if (!restoId || restoId->isEmpty()) {
        failSubmit(u"Restaurant non sélectionné"_s);
        co_return false;
    }
    // The closure owns its captures, the fields and the supplier moved in, so it refers to none of
    // submit's locals.
    auto saving = submitWith(u"FournisseurFormNotifier.submit"_s,
                             [api = ref().read(fournisseursApiProvider), fields = std::move(fields),
                              restoId = *restoId, editing = std::move(editing)]() -> QCoro::Task<> {
                                 if (editing) {
                                     auto updating =
                                         api->update(editing->id, fields, restoId, editing->actif);
                                     co_await updating;
                                 } else {
                                     auto creating = api->create(fields, restoId);
                                     co_await creating;
                                 }
                             },
                             {.notFound = u"Fournisseur introuvable"_s});
    co_return co_await saving;
}

const NotifierProvider<FournisseurFormNotifier> fournisseurFormNotifierProvider{
    "fournisseurFormNotifierProvider", AutoDispose};

}  // namespace tavik::achats
