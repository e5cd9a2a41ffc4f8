/*
 * Serves the event journal's data as providers: the client, one page of events, the authors' names
 * and the history of one object. The three reads watch the current establishment, so a change of
 * it runs them again, and without one they end with an empty result before any request. The page
 * also watches the filter, which turns a new criterion or offset into a new request. A failed
 * event read reaches its watchers as an error, while the author read turns it into an empty set of
 * names.
 */
#include "features/staff/comptabilite/journal/state/journal_evenements_providers.h"

#include "core/api/api_providers.h"
#include "core/models/user_model.h"
#include "core/state/current_context_providers.h"
#include "core/utils/business_day.h"
#include "features/staff/comptabilite/journal/data/journal_evenements_api.h"
#include "features/staff/comptabilite/journal/state/journal_filtre_state.h"
#include "features/staff/etablissement/data/employes_terminaux_api.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

// Trimming covers a missing half of the name: "Ana" and "" give "Ana", while two empty parts leave
// only the joining space, which trims to nothing and lets the email take over.
QString nomAffichableAuteur(const UserModel& user) {
    const QString nom = QString(user.firstName + u' ' + user.lastName).trimmed();
    if (!nom.isEmpty()) {
        return nom;
    }
    if (user.email && !user.email->isEmpty()) {
        return *user.email;
    }
    return u"Compte sans nom"_s;
}

}  // namespace

// Covers the same two fields as operator==, so equal keys hash alike.
size_t qHash(const JournalObjetCle& cle, size_t seed) {
    return qHashMulti(seed, cle.entityId, cle.entityType);
}

const Provider<std::shared_ptr<JournalEvenementsApi>> journalEvenementsApiProvider{
    "journalEvenementsApiProvider",
    [](Ref& ref) { return std::make_shared<JournalEvenementsApi>(ref.watch(apiClientProvider)); }};

const FutureProvider<QList<JournalEvenement>> journalEvenementsProvider{
    "journalEvenementsProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<JournalEvenement>> {
        // Both watches come before the early return, so the filter is a dependency even while no
        // establishment is selected.
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        const JournalFiltreState filtre = ref.watch(journalFiltreProvider);
        if (!restoId || restoId->isEmpty()) {
            co_return {};
        }
        const BornesQuery bornes = bornesQueryJournal(filtre.debut, filtre.fin);
        const JournalEvenementsQuery query{.restoId = *restoId,
                                           .dateDebut = bornes.debut,
                                           .dateFin = bornes.fin,
                                           .idUser = filtre.idUser,
                                           .niveau = filtre.niveau,
                                           .offset = filtre.offset,
                                           .type = filtre.type};
        const std::shared_ptr<JournalEvenementsApi> api = ref.read(journalEvenementsApiProvider);
        auto loading = api->listByResto(query);
        co_return co_await loading;
    }};

const FutureProvider<JournalAuteurs> journalAuteursProvider{
    "journalAuteursProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<JournalAuteurs> {
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        JournalAuteurs auteurs;
        if (!restoId || restoId->isEmpty()) {
            co_return auteurs;
        }
        const std::shared_ptr<etablissement::EmployesTerminauxApi> api =
            ref.read(etablissement::employesTerminauxApiProvider);
        // A failure part way through also drops the names already gathered, since the handler
        // returns a fresh set. Exceptions not derived from std::exception still propagate.
        try {
            auto loading = api->listUsers(*restoId);
            const QList<UserModel> users = co_await loading;
            for (const UserModel& user : users) {
                auteurs.definir(user.id, nomAffichableAuteur(user));
            }
        } catch (const std::exception&) {
            // The journal never fails for want of names: unknown authors show their id.
            co_return JournalAuteurs{};
        }
        co_return auteurs;
    }};

const FutureProviderFamily<QList<JournalEvenement>, JournalObjetCle> journalHistoriqueObjetProvider{
    "journalHistoriqueObjetProvider", AutoDispose,
    [](Ref& ref, const JournalObjetCle& cle) -> QCoro::Task<QList<JournalEvenement>> {
        // A coroutine keeps a reference parameter as a reference, so the key is copied before the
        // first suspension and the body then uses only the copy.
        const JournalObjetCle objet = cle;
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        if (!restoId || restoId->isEmpty()) {
            co_return {};
        }
        const std::shared_ptr<JournalEvenementsApi> api = ref.read(journalEvenementsApiProvider);
        auto loading = api->listByEntity(objet.entityId, objet.entityType, *restoId);
        co_return co_await loading;
    }};

}  // namespace tavik::comptabilite
