#pragma once

// The client of the publisher's regularisations ("/admin/editeur/regularisations"): the list
// carried by one catch-up period, one regularisation, its creation and its deletion. Failed
// requests raise the client's AppException unchanged; an answer that does not decode raises
// JsonReadError.

#include "features/admin/editeur/models/editeur_regularisation.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <memory>

namespace tavik {
class ApiClient;
}

namespace tavik::editeur {

class EditeurRegularisationsApi {
  public:
    explicit EditeurRegularisationsApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    QCoro::Task<EditeurRegularisationListe> lister(QString periodeRattrapageId);
    QCoro::Task<EditeurRegularisation> lire(QString regularisationId);
    QCoro::Task<EditeurRegularisation> creer(EditeurRegularisationDemande demande);
    QCoro::Task<> supprimer(QString regularisationId);

  private:
    std::shared_ptr<ApiClient> client_;
};

}  // namespace tavik::editeur
