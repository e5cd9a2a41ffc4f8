/*
 * Fetches the VAT return preview of a period, the list of filed returns and the detail of one of
 * them. All three are plain reads through the shared client, and an identifier taken from the list
 * opens the detail.
 */
#include "features/staff/comptabilite/data/ca3_api.h"

#include "core/api/api_client.h"
#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

QCoro::Task<Ca3Preview> Ca3Api::preview(QString periode, QString restoId) {
    const QueryParams params{{u"id_resto"_s, restoId}, {u"periode"_s, periode}};
    auto request = client_->get(u"/ca3/preview"_s, params);
    const ApiResponse answer = co_await request;
    co_return answers::record<Ca3Preview>(answer);
}

QCoro::Task<Ca3DeclarationListe> Ca3Api::listDeclarations(QString restoId) {
    // Only one page is ever requested, so a 101st return would not appear in the list.
    const QueryParams params{{u"id_resto"_s, restoId}, {u"limit"_s, 100}, {u"offset"_s, 0}};
    auto request = client_->get(u"/ca3/list"_s, params);
    const ApiResponse answer = co_await request;
    co_return answers::record<Ca3DeclarationListe>(answer);
}

QCoro::Task<Ca3DeclarationDetail> Ca3Api::getDeclaration(QString declarationId) {
    auto request = client_->get(Endpoints::ca3For(declarationId));
    const ApiResponse answer = co_await request;
    co_return answers::record<Ca3DeclarationDetail>(answer);
}

}  // namespace tavik::comptabilite
