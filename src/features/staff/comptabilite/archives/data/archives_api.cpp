/*
 * Sends the archive requests through the shared ApiClient and turns each answer into a model, raw
 * bytes or an optional address. The methods share one pattern: build the path and options, await
 * the answer, then read it. Generation, verification and the file's content use long timeouts,
 * while the list, the chain's state and the download address keep the client's defaults. The
 * generation body and its options are built by free functions that generate combines.
 */
#include "features/staff/comptabilite/archives/data/archives_api.h"

#include "core/api/api_client.h"
#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"
#include "features/staff/comptabilite/archives/utils/archives_format.h"

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

// Lengthens connecting and receiving only; optionsGenerationArchive adds the sending side.
RequestOptions optionsTransfertArchive() {
    RequestOptions options;
    options.connectTimeout = kLongTransferTimeout;
    options.receiveTimeout = kLongTransferTimeout;
    return options;
}

}  // namespace

Json corpsGenerationArchive(const DemandeGenerationArchive& demande) {
    // The type alone decides which period fields are sent. Example: a trimestrielle request with
    // annee 2024 and trimestre 2 sends "year" 2024 and "quarter" 2, and a mois left in the request
    // is ignored.
    Json corps = Json::object({{"id_resto", demande.restoId}, {"type", codeTypeArchive(demande.type)}});
    switch (demande.type) {
        case TypeArchive::mensuelle:
            corps.set("year", Json(demande.annee));
            corps.set("month", Json(demande.mois));
            break;
        case TypeArchive::trimestrielle:
            corps.set("year", Json(demande.annee));
            corps.set("quarter", Json(demande.trimestre));
            break;
        case TypeArchive::annuelle:
            corps.set("year", Json(demande.annee));
            break;
        case TypeArchive::adHoc:
            corps.set("periode_debut", Json(isoAvecOffsetArchive(demande.debut)));
            corps.set("periode_fin", Json(isoAvecOffsetArchive(demande.fin)));
            break;
        // An unknown type adds no period, so the body holds only "id_resto" and "type". With no
        // default case, a compiler that checks switches can point out a type added later.
        case TypeArchive::unknown:
            break;
    }
    return corps;
}

RequestOptions optionsGenerationArchive() {
    RequestOptions options = optionsTransfertArchive();
    options.sendTimeout = kLongTransferTimeout;
    // This entry belongs to generation alone: verify and contentBytes use the transfer options
    // without it, so they keep the client's usual retry behaviour.
    options.extra.insert(QString::fromLatin1(request_extra::kRetryAttempts), 1000);
    return options;
}

QCoro::Task<QList<ArchiveComptable>> ArchivesApi::listByResto(QString restoId,
                                                              std::optional<TypeArchive> type,
                                                              std::optional<StatutArchive> statut,
                                                              qint64 offset, qint64 limit) {
    // A filter that is not given is left out of the query rather than sent empty. Without filters,
    // a second page of 20 carries just offset=20 and limit=20.
    QueryParams params;
    if (type) {
        params.append({u"type"_s, codeTypeArchive(*type)});
    }
    if (statut) {
        params.append({u"statut"_s, codeStatutArchive(*statut)});
    }
    params.append({u"offset"_s, offset});
    params.append({u"limit"_s, limit});
    auto request = client_->get(Endpoints::archivesByResto(restoId), params);
    const ApiResponse answer = co_await request;
    co_return answers::listOrEmpty<ArchiveComptable>(answer);
}

QCoro::Task<ArchiveComptable> ArchivesApi::generate(DemandeGenerationArchive demande) {
    auto request =
        client_->post(u"/archives/generate"_s, corpsGenerationArchive(demande), optionsGenerationArchive());
    const ApiResponse answer = co_await request;
    co_return answers::record<ArchiveComptable>(answer);
}

QCoro::Task<ArchiveVerification> ArchivesApi::verify(QString archiveId) {
    auto request = client_->post(Endpoints::archiveVerifyFor(archiveId), {}, optionsTransfertArchive());
    const ApiResponse answer = co_await request;
    co_return answers::record<ArchiveVerification>(answer);
}

QCoro::Task<EtatChaineArchives> ArchivesApi::chaine(QString restoId) {
    auto request = client_->get(Endpoints::archivesChaineByResto(restoId));
    const ApiResponse answer = co_await request;
    co_return answers::record<EtatChaineArchives>(answer);
}

QCoro::Task<QByteArray> ArchivesApi::contentBytes(QString archiveId) {
    RequestOptions options = optionsTransfertArchive();
    // Asks for the raw bytes, which is why the result is taken from answer.body and not from
    // answer.data as in downloadUrl.
    options.responseType = ResponseType::bytes;
    auto request = client_->get(Endpoints::archiveContentFor(archiveId), {}, options);
    const ApiResponse answer = co_await request;
    co_return answer.body;
}

QCoro::Task<std::optional<QString>> ArchivesApi::downloadUrl(QString archiveId) {
    auto request = client_->get(Endpoints::archiveDownloadUrlFor(archiveId));
    const ApiResponse answer = co_await request;
    // An answer that is not an object, or whose "download_url" is not a string or is empty, gives
    // no address instead of an error. A failed request still throws from the co_await above, so
    // callers have both outcomes to handle.
    if (!answer.data.isObject()) {
        co_return std::nullopt;
    }
    const JsonView lien = answer.data["download_url"];
    if (!lien.isString() || lien.toString().isEmpty()) {
        co_return std::nullopt;
    }
    co_return lien.toString();
}

}  // namespace tavik::comptabilite
