#pragma once

// The establishment's bookkeeping as the server keeps it: journals, fiscal years, the entries of
// a journal, the chart of accounts, and the reversal of an entry. Failed requests raise the
// client's AppException unchanged; an answer that does not fit raises JsonReadError.

#include "features/staff/comptabilite/socle_compta/models/cloture_exercice.h"
#include "features/staff/comptabilite/socle_compta/models/compte_comptable.h"
#include "features/staff/comptabilite/socle_compta/models/contre_passation_resultat.h"
#include "features/staff/comptabilite/socle_compta/models/ecriture_journal.h"
#include "features/staff/comptabilite/socle_compta/models/exercice_comptable.h"
#include "features/staff/comptabilite/socle_compta/models/journal_comptable.h"

#include <QCoro/QCoroTask>

#include <QDate>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace tavik {
class ApiClient;
}

namespace tavik::comptabilite {

// What the entries of one journal are asked with.
struct EcrituresQuery {
    QString restoId;
    QString journalId;
    QDate dateDebut;
    QDate dateFin;
    std::optional<QString> q;  // sent only when not empty
    bool inclureBrouillons = false;
    int offset = 0;
    int limit = 25;
};

class SocleComptaApi {
  public:
    // Root accounts come by pages of this size, at most kMaxPagesRacines of them.
    static constexpr int kPageRacines = 500;
    static constexpr int kMaxPagesRacines = 20;

    explicit SocleComptaApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    QCoro::Task<QList<JournalComptable>> listerJournaux(QString restoId);
    QCoro::Task<QList<ExerciceComptable>> listerExercices(QString restoId);
    QCoro::Task<JournalEcrituresPage> listerEcritures(EcrituresQuery query);
    // Neither chart request names the establishment: the server scopes them.
    QCoro::Task<QList<CompteComptableRacine>> listerComptesRacines();
    QCoro::Task<QList<LigneCompteComptable>> listerComptesDetailles();
    // Sent once: a reversal whose answer is lost is reported as failed, never posted again.
    QCoro::Task<ContrePassationResultat> contrePasser(QString ecritureId, QString motif);
    // What closing the fiscal year `annee` would do, or what stands in its way.
    QCoro::Task<ClotureExercice> lireCloture(QString restoId, int annee);
    // Closes it, once: sent once, as a reversal is.
    QCoro::Task<ClotureExercice> cloturer(QString restoId, int annee);

  private:
    std::shared_ptr<ApiClient> client_;
};

}  // namespace tavik::comptabilite
