#include "features/admin/editeur/data/editeur_documents_fiscaux_api.h"

#include "core/api/api_client.h"
#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"
#include "core/utils/json_reader.h"
#include "features/admin/editeur/data/editeur_chemin.h"
#include "features/admin/editeur/models/editeur_json.h"

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

const QString kDocumentsFiscaux = u"/admin/editeur/documents-fiscaux"_s;

}  // namespace

MultipartForm EditeurDocumentsFiscauxApi::formulaireDepot(const QByteArray& octets, const QString& nomFichier,
                                                          EditeurDocumentFiscalType type,
                                                          const QString& titre,
                                                          const std::optional<QString>& periodeId,
                                                          const std::optional<QString>& notes) {
    MultipartForm form;
    form.parts.append(MultipartPart::file(u"file"_s, octets, nomFichier));
    form.parts.append(MultipartPart::field(u"type"_s, editeurWire(type)));
    form.parts.append(MultipartPart::field(editeurCle(EditeurDocumentFiscal::Cles::titre), titre));
    if (periodeId) {
        form.parts.append(MultipartPart::field(u"periode_id"_s, *periodeId));
    }
    if (notes && !notes->trimmed().isEmpty()) {
        form.parts.append(MultipartPart::field(editeurCle(EditeurDocumentFiscal::Cles::notes), *notes));
    }
    return form;
}

QCoro::Task<EditeurDocumentFiscalListe> EditeurDocumentsFiscauxApi::explorer(
    std::optional<EditeurDocumentFiscalType> type) {
    QueryParams query;
    if (type) {
        query.append({u"type"_s, editeurWire(*type)});
    }
    auto request = client_->get(kDocumentsFiscaux, query);
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurDocumentFiscalListe>(answer);
}

QCoro::Task<EditeurChecklist> EditeurDocumentsFiscauxApi::checklist() {
    auto request = client_->get(kDocumentsFiscaux + u"/checklist"_s);
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurChecklist>(answer);
}

QCoro::Task<EditeurDocumentFiscal> EditeurDocumentsFiscauxApi::deposer(QByteArray octets, QString nomFichier,
                                                                       EditeurDocumentFiscalType type,
                                                                       QString titre,
                                                                       std::optional<QString> periodeId,
                                                                       std::optional<QString> notes) {
    const RequestBody corps = formulaireDepot(octets, nomFichier, type, titre, periodeId, notes);
    auto request = client_->post(kDocumentsFiscaux + u"/upload"_s, corps);
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurDocumentFiscal>(answer);
}

QCoro::Task<> EditeurDocumentsFiscauxApi::supprimer(QString documentId) {
    const QString chemin =
        cheminEditeur([&] { return Endpoints::adminEditeurDocumentFiscalById(documentId); });
    auto request = client_->del(chemin);
    co_await request;
}

QCoro::Task<QByteArray> EditeurDocumentsFiscauxApi::contenuOctets(QString documentId) {
    const QString chemin =
        cheminEditeur([&] { return Endpoints::adminEditeurDocumentFiscalContent(documentId); });
    RequestOptions options;
    options.responseType = ResponseType::bytes;
    auto request = client_->get(chemin, {}, options);
    const ApiResponse answer = co_await request;
    co_return answer.body;
}

QCoro::Task<std::optional<QString>> EditeurDocumentsFiscauxApi::urlTelechargement(QString documentId) {
    const QString chemin =
        cheminEditeur([&] { return Endpoints::adminEditeurDocumentFiscalDownloadUrl(documentId); });
    auto request = client_->get(chemin);
    const ApiResponse answer = co_await request;
    if (!answer.data.isObject()) {
        co_return std::nullopt;
    }
    const JsonView lien = answer.data.view()["download_url"];
    if (!lien.isString() || lien.toString().isEmpty()) {
        co_return std::nullopt;
    }
    co_return lien.toString();
}

}  // namespace tavik::editeur
