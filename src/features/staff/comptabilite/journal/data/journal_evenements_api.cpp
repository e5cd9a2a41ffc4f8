/*
 * Builds the query parameters and awaits the client's answer for three reads of the event journal:
 * a filtered page, one object's history and an export file. The two lists are turned into events,
 * while the export hands back the body as received.
 */
#include "features/staff/comptabilite/journal/data/journal_evenements_api.h"

#include "core/api/api_client.h"
#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

// Leaves the key out for a missing value and for an empty one alike, so the server gets no "key="
// without text.
void addIfPresent(QueryParams& params, const QString& key, const std::optional<QString>& value) {
    if (value && !value->isEmpty()) {
        params.append({key, *value});
    }
}

}  // namespace

// The query is taken by value: the coroutine keeps its own copy while it is suspended.
QCoro::Task<QList<JournalEvenement>> JournalEvenementsApi::listByResto(JournalEvenementsQuery query) {
    QueryParams params;
    addIfPresent(params, u"type"_s, query.type);
    addIfPresent(params, u"niveau"_s, query.niveau);
    if (query.dateDebut) {
        params.append({u"date_debut"_s, *query.dateDebut});
    }
    if (query.dateFin) {
        params.append({u"date_fin"_s, *query.dateFin});
    }
    addIfPresent(params, u"id_user"_s, query.idUser);
    params.append({u"limit"_s, kLimiteListe});
    params.append({u"offset"_s, query.offset});
    auto request = client_->get(Endpoints::jefEventsByResto(query.restoId), params);
    const ApiResponse answer = co_await request;
    co_return answers::listOrEmpty<JournalEvenement>(answer);
}

// The endpoint takes these three texts in the reverse order; all are QString, so a swap would
// compile.
QCoro::Task<QList<JournalEvenement>> JournalEvenementsApi::listByEntity(QString entityId, QString entityType,
                                                                        QString restoId) {
    const QueryParams params{{u"limit"_s, kLimiteHistorique}};
    auto request = client_->get(Endpoints::jefEventsByEntity(restoId, entityType, entityId), params);
    const ApiResponse answer = co_await request;
    co_return answers::listOrEmpty<JournalEvenement>(answer);
}

QCoro::Task<QByteArray> JournalEvenementsApi::downloadExportBytes(JournalExportQuery query) {
    QueryParams params{{u"id_resto"_s, query.restoId}, {u"format"_s, query.format}};
    if (query.dateDebut) {
        params.append({u"date_debut"_s, *query.dateDebut});
    }
    if (query.dateFin) {
        params.append({u"date_fin"_s, *query.dateFin});
    }
    addIfPresent(params, u"niveau"_s, query.niveau);
    // The export calls this filter "type_evenement", where the list above calls it "type".
    addIfPresent(params, u"type_evenement"_s, query.type);
    addIfPresent(params, u"id_user"_s, query.idUser);
    RequestOptions options;
    options.responseType = ResponseType::bytes;
    auto request = client_->get(u"/jef/export"_s, params, options);
    const ApiResponse answer = co_await request;
    co_return answer.body;
}

}  // namespace tavik::comptabilite
