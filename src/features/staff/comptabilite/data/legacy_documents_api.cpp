/*
 * Gives access to an establishment's inherited documents, from listing and upload to content, link
 * and removal. Calls share only the client, so the order of use, such as accepting the terms
 * before an upload, is not enforced here. The upload is a multipart form built by the local
 * helpers, while the other calls carry their values in the query or the path.
 */
#include "features/staff/comptabilite/data/legacy_documents_api.h"

#include "core/api/api_client.h"
#include "core/api/app_exception.h"
#include "core/api/ecriture_comptable_options.h"
#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

// Pads each number by hand, so 5 March 2024 gives 2024-03-05 whatever the locale. The date has to
// be valid: an invalid QDate reports zeros and would give 0000-00-00.
QString jourIso(const QDate& jour) {
    return QString::number(jour.year()).rightJustified(4, u'0') + u'-' +
           QString::number(jour.month()).rightJustified(2, u'0') + u'-' +
           QString::number(jour.day()).rightJustified(2, u'0');
}

// Absent and empty are the same here, but a text made only of spaces counts as filled in.
bool renseigne(const std::optional<QString>& texte) {
    return texte && !texte->isEmpty();
}

// Parts in the order the server reads them.
MultipartForm legacyUploadForm(const LegacyDocumentUpload& document) {
    MultipartForm form{{MultipartPart::file(u"file"_s, document.fileBytes, document.fileName),
                        MultipartPart::field(u"id_resto"_s, document.restoId),
                        MultipartPart::field(u"type"_s, jsonCode(document.type)),
                        MultipartPart::field(u"titre"_s, document.titre)}};
    if (renseigne(document.editeurOrigine)) {
        form.parts.append(MultipartPart::field(u"editeur_origine"_s, *document.editeurOrigine));
    }
    // Each bound is sent on its own, so a document may have a start without an end, or the
    // reverse.
    if (document.periodeDebut) {
        form.parts.append(MultipartPart::field(u"periode_debut"_s, jourIso(*document.periodeDebut)));
    }
    if (document.periodeFin) {
        form.parts.append(MultipartPart::field(u"periode_fin"_s, jourIso(*document.periodeFin)));
    }
    if (renseigne(document.notes)) {
        form.parts.append(MultipartPart::field(u"notes"_s, *document.notes));
    }
    return form;
}

}  // namespace

QCoro::Task<LegacyDocumentList> LegacyDocumentsApi::list(QString restoId, std::optional<QString> q,
                                                         std::optional<LegacyDocumentType> type, int limit) {
    QueryParams params{{u"id_resto"_s, restoId}};
    if (q && !q->isEmpty()) {
        params.append({u"q"_s, *q});
    }
    if (type) {
        // The filter uses the same jsonCode as the upload form, so a document is found under the
        // type it was sent with.
        params.append({u"type"_s, jsonCode(*type)});
    }
    // The offset stays at zero: a caller wanting more documents raises the limit, as there is no
    // next page to ask for.
    params.append({u"offset"_s, 0});
    params.append({u"limit"_s, limit});
    auto request = client_->get(u"/legacy-documents/"_s, params);
    const ApiResponse answer = co_await request;
    co_return answers::record<LegacyDocumentList>(answer);
}

QCoro::Task<LegacyDocumentStats> LegacyDocumentsApi::stats(QString restoId) {
    auto request = client_->get(u"/legacy-documents/stats"_s, {{u"id_resto"_s, restoId}});
    const ApiResponse answer = co_await request;
    co_return answers::record<LegacyDocumentStats>(answer);
}

QCoro::Task<LegacyDisclaimerStatus> LegacyDocumentsApi::disclaimerStatus(QString restoId) {
    auto request = client_->get(u"/legacy-documents/disclaimer-status"_s, {{u"id_resto"_s, restoId}});
    const ApiResponse answer = co_await request;
    co_return answers::record<LegacyDisclaimerStatus>(answer);
}

QCoro::Task<> LegacyDocumentsApi::acceptDisclaimer(QString restoId) {
    auto request =
        client_->post(u"/legacy-documents/accept-disclaimer"_s, {}, {}, {{u"id_resto"_s, restoId}});
    // The answer's content is ignored, but it still has to be awaited: that is where a refusal
    // reaches the caller.
    co_await request;
}

QCoro::Task<LegacyDocument> LegacyDocumentsApi::upload(LegacyDocumentUpload document) {
    // The body is a named local, so the file's bytes stay in the coroutine's frame until the
    // server has answered.
    const RequestBody body(legacyUploadForm(document));
    auto request = client_->post(u"/legacy-documents/upload"_s, body,
                                 optionsEcritureComptable(QByteArrayLiteral("multipart/form-data")));
    const ApiResponse answer = co_await request;
    co_return answers::record<LegacyDocument>(answer);
}

QCoro::Task<QByteArray> LegacyDocumentsApi::contentBytes(QString documentId) {
    RequestOptions options;
    options.responseType = ResponseType::bytes;
    auto request = client_->get(Endpoints::legacyDocumentContentFor(documentId), {}, options);
    const ApiResponse answer = co_await request;
    co_return answer.body;
}

QCoro::Task<QString> LegacyDocumentsApi::downloadUrl(QString documentId) {
    auto request = client_->get(Endpoints::legacyDocumentDownloadUrlFor(documentId));
    const ApiResponse answer = co_await request;
    // An answer that is not an object becomes an empty view, which then fails the string test
    // below like a missing or empty link.
    const JsonView lien = answer.data.isObject() ? answer.data["download_url"] : JsonView();
    if (!lien.isString() || lien.toString().isEmpty()) {
        // The request itself succeeded, so the exception carries that answer's own status, for
        // example 200; callers should not expect a 5xx here.
        throw ServerException(u"Le stockage n'a pas fourni de lien pour ce document."_s, answer.statusCode);
    }
    co_return lien.toString();
}

QCoro::Task<> LegacyDocumentsApi::remove(QString documentId) {
    auto request = client_->del(Endpoints::legacyDocumentFor(documentId));
    co_await request;
}

}  // namespace tavik::comptabilite
