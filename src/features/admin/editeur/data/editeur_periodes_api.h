#pragma once

// The client of the publisher's VAT periods ("/admin/editeur/periodes-tva"): list, read, create
// and correct a period, move it through its lifecycle, confirm its deadline, read its CA3
// return. Failed requests raise the client's AppException unchanged (a refused move carries the
// server's code and details); an answer that does not decode raises JsonReadError.

#include "features/admin/editeur/models/editeur_ca3.h"
#include "features/admin/editeur/models/editeur_document_tardif.h"
#include "features/admin/editeur/models/editeur_periode_tva.h"

#include <QCoro/QCoroTask>

#include <QDate>
#include <QString>

#include <memory>
#include <optional>

namespace tavik {
class ApiClient;
}

namespace tavik::editeur {

struct EditeurSeuilPeriodicite;

// What the filing sheet decided.
struct EditeurDepotOptions {
    bool confirmerAvertissementsCritiques = false;
    bool confirmerDepotHorsOrdre = false;
    std::optional<QString> notes;
    std::optional<QString> referenceDepot;
    std::optional<QString> remboursementDemande;
};

class EditeurPeriodesApi {
  public:
    explicit EditeurPeriodesApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    QCoro::Task<EditeurPeriodeTvaListe> lister();
    QCoro::Task<EditeurPeriodeTva> lire(QString periodeId);
    QCoro::Task<EditeurPeriodeTva> creer(QDate dateDebut, QDate dateFin, std::optional<QDate> dateLimiteDepot,
                                         EditeurFrequenceTva frequence, std::optional<QString> notes);
    // The deadline never changes here (confirmerEcheance does it).
    QCoro::Task<EditeurPeriodeTva> modifier(QString periodeId, std::optional<QDate> dateDebut,
                                            std::optional<QDate> dateFin, EditeurFrequenceTva frequence,
                                            std::optional<QString> notes);
    QCoro::Task<EditeurPeriodeTva> preparer(QString periodeId, bool forcer);
    QCoro::Task<EditeurPeriodeTva> deposer(QString periodeId, EditeurDepotOptions depot);
    QCoro::Task<EditeurPeriodeTva> verrouiller(QString periodeId);
    QCoro::Task<EditeurPeriodeTva> rouvrir(QString periodeId);
    QCoro::Task<EditeurPeriodeTva> confirmerEcheance(QString periodeId, std::optional<QDate> date,
                                                     std::optional<QString> notes,
                                                     EditeurDeadlineSource source);
    QCoro::Task<EditeurCa3> ca3(QString periodeId);
    // The pieces entered after their period was prepared or filed, over every period but drafts.
    QCoro::Task<EditeurDocumentsTardifsListe> documentsTardifs();
    // The yearly VAT against the threshold that decides the filing periodicity.
    QCoro::Task<EditeurSeuilPeriodicite> seuilPeriodicite();

    // The body of a move: "confirmer_avertissements_critiques" always, the other keys only when
    // they say something.
    static Json corpsTransition(const EditeurDepotOptions& options);

  private:
    QCoro::Task<EditeurPeriodeTva> transition(QString path, EditeurDepotOptions options);

    std::shared_ptr<ApiClient> client_;
};

}  // namespace tavik::editeur
