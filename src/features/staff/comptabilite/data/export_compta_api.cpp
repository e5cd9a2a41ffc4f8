/*
 * Downloads the accounting exports as raw bytes and reads the fiscal years and summaries that go
 * with them. Queries select either a range of days or a fiscal year, and the file methods all pass
 * through download, which sets the byte answer and handles failures. Its last argument chooses
 * whether a failure is first enriched with the server's code.
 */
#include "features/staff/comptabilite/data/export_compta_api.h"

#include "core/api/api_client.h"
#include "core/api/app_exception.h"
#include "core/api/services/answer_reading.h"
#include "features/staff/comptabilite/data/backend_code_bytes.h"

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

QueryParams parPlage(const QString& dateDebut, const QString& dateFin, const QString& restoId) {
    return {{u"id_resto"_s, restoId}, {u"date_debut"_s, dateDebut}, {u"date_fin"_s, dateFin}};
}

QueryParams parExercice(const QString& idExercice, const QString& restoId) {
    return {{u"id_resto"_s, restoId}, {u"id_exercice"_s, idExercice}};
}

// An empty body is treated as a failed download, so a caller never saves a file of zero bytes as
// if it were an export.
QByteArray octetsDe(const ApiResponse& answer) {
    if (answer.body.isEmpty()) {
        throw JsonReadError({}, "expected a file, got an empty answer");
    }
    return answer.body;
}

// One download as bytes; `avecCode` recovers the server's code from the byte body of a failure.
QCoro::Task<QByteArray> download(std::shared_ptr<ApiClient> client, QString chemin, QueryParams query,
                                 RequestOptions options, bool avecCode) {
    // The file methods are not coroutines: they return this task, and their own arguments are gone
    // once they have. The client, path, query and options are therefore taken by value and live in
    // this coroutine's frame until the answer comes.
    options.responseType = ResponseType::bytes;
    if (!avecCode) {
        auto request = client->get(chemin, query, options);
        const ApiResponse answer = co_await request;
        co_return octetsDe(answer);
    }
    // The enriched exception is owned outside the try block, so it outlives the caught one and is
    // raised once the handler has ended.
    std::unique_ptr<AppException> echec;
    try {
        auto request = client->get(chemin, query, options);
        const ApiResponse answer = co_await request;
        co_return octetsDe(answer);
    } catch (const AppException& e) {
        echec = enrichWithBackendCode(e);
    }
    // raise() has to throw here: a coroutine that ran past this line would end without a value for
    // its caller.
    echec->raise();
}

}  // namespace

QCoro::Task<QList<FecExercice>> ExportComptaApi::fecExercices(QString restoId) {
    auto request = client_->get(u"/fec/exercices"_s, {{u"id_resto"_s, restoId}});
    const ApiResponse answer = co_await request;
    co_return answers::listOrEmpty<FecExercice>(answer);
}

QCoro::Task<FecSummary> ExportComptaApi::fecSummary(QString dateDebut, QString dateFin, QString restoId) {
    auto request = client_->get(u"/fec/summary"_s, parPlage(dateDebut, dateFin, restoId));
    const ApiResponse answer = co_await request;
    co_return answers::record<FecSummary>(answer);
}

// Same resource as fecSummary; the server tells the two apart by id_exercice being sent in place
// of the two dates.
QCoro::Task<FecSummary> ExportComptaApi::fecSummaryExercice(QString idExercice, QString restoId) {
    auto request = client_->get(u"/fec/summary"_s, parExercice(idExercice, restoId));
    const ApiResponse answer = co_await request;
    co_return answers::record<FecSummary>(answer);
}

QCoro::Task<QByteArray> ExportComptaApi::downloadFecBytes(QString dateDebut, QString dateFin,
                                                          QString restoId) {
    // With false, a FEC failure leaves exactly as the client raised it, without a look into its
    // body.
    return download(client_, u"/fec/export"_s, parPlage(dateDebut, dateFin, restoId), {}, false);
}

QCoro::Task<QByteArray> ExportComptaApi::downloadFecExerciceBytes(QString idExercice, QString restoId) {
    return download(client_, u"/fec/export"_s, parExercice(idExercice, restoId), {}, false);
}

QCoro::Task<QByteArray> ExportComptaApi::downloadRecapTvaBytes(QString dateDebut, QString dateFin,
                                                               QString restoId) {
    return download(client_, u"/comptabilite/export-recap-tva"_s, parPlage(dateDebut, dateFin, restoId), {},
                    true);
}

QCoro::Task<QByteArray> ExportComptaApi::downloadJournalAchatsBytes(QString dateDebut, QString dateFin,
                                                                    QString restoId) {
    return download(client_, u"/comptabilite/export-journal-achats"_s, parPlage(dateDebut, dateFin, restoId),
                    {}, true);
}

QCoro::Task<QByteArray> ExportComptaApi::downloadJournalVentesBytes(QString dateDebut, QString dateFin,
                                                                    QString restoId) {
    return download(client_, u"/comptabilite/export-journal-ventes"_s, parPlage(dateDebut, dateFin, restoId),
                    {}, true);
}

QCoro::Task<QByteArray> ExportComptaApi::downloadCa3PartialBytes(QString dateDebut, QString dateFin,
                                                                 QString restoId) {
    return download(client_, u"/comptabilite/export-ca3-partial"_s, parPlage(dateDebut, dateFin, restoId), {},
                    true);
}

QCoro::Task<QByteArray> PackComptableApi::downloadZipBytes(QString mois, QString restoId) {
    RequestOptions options;
    // Only the pack gets the longer receive timeout; the other downloads pass default options.
    options.receiveTimeout = kLongTransferTimeout;
    return download(client_, u"/pack-comptable/download"_s, {{u"id_resto"_s, restoId}, {u"mois"_s, mois}},
                    options, true);
}

}  // namespace tavik::comptabilite
