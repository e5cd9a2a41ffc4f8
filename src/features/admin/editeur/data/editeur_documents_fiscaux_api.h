#pragma once

// The client of the publisher's fiscal documents vault ("/admin/editeur/documents-fiscaux"): the
// vault by year and period (optionally one type), the checklist, filing a document (multipart),
// deleting one, its content as raw bytes (image previews only) and a download link from the file
// storage. Failed requests raise the client's AppException unchanged; an answer that does not
// decode raises JsonReadError. No digest travels with an upload: the server computes it.

#include "features/admin/editeur/models/editeur_document_fiscal.h"

#include <QCoro/QCoroTask>

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace tavik {
class ApiClient;
struct MultipartForm;
}  // namespace tavik

namespace tavik::editeur {

class EditeurDocumentsFiscauxApi {
  public:
    explicit EditeurDocumentsFiscauxApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    QCoro::Task<EditeurDocumentFiscalListe> explorer(
        std::optional<EditeurDocumentFiscalType> type = std::nullopt);
    QCoro::Task<EditeurChecklist> checklist();
    QCoro::Task<EditeurDocumentFiscal> deposer(QByteArray octets, QString nomFichier,
                                               EditeurDocumentFiscalType type, QString titre,
                                               std::optional<QString> periodeId,
                                               std::optional<QString> notes);
    QCoro::Task<> supprimer(QString documentId);
    // Empty when the server answers with no content.
    QCoro::Task<QByteArray> contenuOctets(QString documentId);
    // None when the answer holds no link (no body, no key, null or empty).
    QCoro::Task<std::optional<QString>> urlTelechargement(QString documentId);

    // The upload form, parts in order: file (its name, no media type), type, title, the period
    // when given, the notes when not blank (sent untrimmed).
    static MultipartForm formulaireDepot(const QByteArray& octets, const QString& nomFichier,
                                         EditeurDocumentFiscalType type, const QString& titre,
                                         const std::optional<QString>& periodeId,
                                         const std::optional<QString>& notes);

  private:
    std::shared_ptr<ApiClient> client_;
};

}  // namespace tavik::editeur
