/*
 * Asks the server for companies matching a query and turns the answer's "items" into suggestions,
 * through a client shared with the provider below.
 */
#include "features/staff/achats/fournisseurs/data/banque_fournisseurs_api.h"

#include "core/utils/json_reader.h"

namespace tavik::achats {

using namespace Qt::StringLiterals;

// The query is taken by value so that the coroutine owns it across the suspension.
QCoro::Task<QList<EntrepriseSuggestion>> BanqueFournisseursApi::rechercheEntreprises(QString query) {
    auto request = client_->get(u"/fournisseurs/recherche-entreprises"_s, {{u"q"_s, query}});
    const ApiResponse answer = co_await request;
    const JsonReader r(answer.data);
    co_return r.listOrEmpty("items", &EntrepriseSuggestion::fromJson);
}

const Provider<std::shared_ptr<BanqueFournisseursApi>> banqueFournisseursApiProvider{
    "banqueFournisseursApiProvider",
    [](Ref& ref) { return std::make_shared<BanqueFournisseursApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::achats
