/*
 * Asks the server for bookkeeping data through the shared client and turns each answer into
 * models. The methods are coroutines with one shape: build the request, await the answer, then
 * read it as a list with `listOrEmpty` or as a single object with `record`. Only the root accounts
 * take several requests, one page after another. The reversal and the closing post instead of get,
 * and both pass `optionsEcritureComptable()`. The client is the only state held between calls.
 */
#include "features/staff/comptabilite/socle_compta/data/socle_compta_api.h"

#include "core/api/api_client.h"
#include "core/api/ecriture_comptable_options.h"
#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"
#include "core/utils/date_format.h"

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

QCoro::Task<QList<JournalComptable>> SocleComptaApi::listerJournaux(QString restoId) {
    auto request = client_->get(Endpoints::journauxComptablesByResto(restoId));
    const ApiResponse answer = co_await request;
    co_return answers::listOrEmpty<JournalComptable>(answer);
}

QCoro::Task<QList<ExerciceComptable>> SocleComptaApi::listerExercices(QString restoId) {
    auto request = client_->get(Endpoints::exercicesComptablesByResto(restoId));
    const ApiResponse answer = co_await request;
    co_return answers::listOrEmpty<ExerciceComptable>(answer);
}

// The query is taken by value because the coroutine suspends at `co_await`: its own copy lives in
// the coroutine frame, even when the caller passed a temporary.
QCoro::Task<JournalEcrituresPage> SocleComptaApi::listerEcritures(EcrituresQuery query) {
    QueryParams params{
        {u"id_resto"_s, query.restoId},
        {u"date_debut"_s, formatDateKey(query.dateDebut)},
        {u"date_fin"_s, formatDateKey(query.dateFin)},
    };
    if (query.q && !query.q->isEmpty()) {
        params.append({u"q"_s, *query.q});
    }
    params.append({u"inclure_brouillons"_s, query.inclureBrouillons});
    params.append({u"offset"_s, query.offset});
    params.append({u"limit"_s, query.limit});
    auto request = client_->get(Endpoints::etatsComptablesJournalEcritures(query.journalId), params);
    const ApiResponse answer = co_await request;
    co_return answers::record<JournalEcrituresPage>(answer);
}

QCoro::Task<QList<CompteComptableRacine>> SocleComptaApi::listerComptesRacines() {
    QList<CompteComptableRacine> racines;
    // Offsets go 0, 500, 1000 and so on. The cap ends the loop after 20 requests even if the
    // server keeps returning full pages. A request that raises leaves the loop at once, so no
    // partial list is returned.
    for (int page = 0; page < kMaxPagesRacines; ++page) {
        const QueryParams params{{u"offset"_s, page * kPageRacines}, {u"limit"_s, kPageRacines}};
        auto request = client_->get(u"/comptes-comptables/"_s, params);
        const ApiResponse answer = co_await request;
        const QList<CompteComptableRacine> lot = answers::listOrEmpty<CompteComptableRacine>(answer);
        racines.append(lot);
        // A page that is not full is the last: 1200 accounts come as 500, 500 and 200, then stop.
        // Exactly 1000 cost a third request, whose empty page ends the loop.
        if (lot.size() < kPageRacines) {
            break;
        }
    }
    co_return racines;
}

QCoro::Task<QList<LigneCompteComptable>> SocleComptaApi::listerComptesDetailles() {
    auto request = client_->get(u"/ligne-comptes/"_s);
    const ApiResponse answer = co_await request;
    co_return answers::listOrEmpty<LigneCompteComptable>(answer);
}

QCoro::Task<ContrePassationResultat> SocleComptaApi::contrePasser(QString ecritureId, QString motif) {
    const RequestBody body(Json::object({{"motif", motif}}));
    const RequestOptions options = optionsEcritureComptable();
    auto request = client_->post(Endpoints::contrePasserEcriture(ecritureId), body, options);
    const ApiResponse answer = co_await request;
    co_return answers::record<ContrePassationResultat>(answer);
}

QCoro::Task<ClotureExercice> SocleComptaApi::lireCloture(QString restoId, int annee) {
    auto request = client_->get(Endpoints::exerciceCloture(restoId, annee));
    const ApiResponse answer = co_await request;
    co_return answers::record<ClotureExercice>(answer);
}

// Answers with the same model as `lireCloture`, so a caller can handle both alike. The
// establishment and the year go into the endpoint, which leaves the body an empty object.
QCoro::Task<ClotureExercice> SocleComptaApi::cloturer(QString restoId, int annee) {
    const RequestOptions options = optionsEcritureComptable();
    auto request =
        client_->post(Endpoints::cloturerExercice(restoId, annee), RequestBody(Json::object({})), options);
    const ApiResponse answer = co_await request;
    co_return answers::record<ClotureExercice>(answer);
}

}  // namespace tavik::comptabilite
