#pragma once

// The client of the publisher's fiscal settings ("/admin/editeur/parametres-fiscaux"): read them,
// change them (every optional text either sent, emptied with null, or left out), and declare a new
// filing periodicity. Failed requests raise the client's AppException unchanged.

#include "features/admin/editeur/models/editeur_parametres_fiscaux.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace tavik {
class ApiClient;
}

namespace tavik::editeur {

// What a change sends: each optional text with the flag that empties it.
struct EditeurParametresModification {
    bool optionDebitsVentes = false;
    std::optional<QString> tvaIntra;
    bool effacerTvaIntra = false;
    std::optional<QString> siret;
    bool effacerSiret = false;
    std::optional<QString> departementServiceGestion;
    bool effacerDepartement = false;
    std::optional<QString> formeJuridiqueDgfip;
    bool effacerFormeJuridique = false;
    std::optional<QString> notes;
    bool effacerNotes = false;

    // A flagged text as null, else the value when given, else left out; the debit option always.
    Json corps() const;
};

class EditeurParametresApi {
  public:
    explicit EditeurParametresApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    QCoro::Task<EditeurParametresFiscaux> lire();
    QCoro::Task<EditeurParametresFiscaux> modifier(EditeurParametresModification modification);
    // "motif" trimmed, only when not blank.
    QCoro::Task<EditeurParametresFiscaux> declarerPeriodicite(QDate dateEffet, EditeurFrequenceTva frequence,
                                                              std::optional<QString> motif);

    static Json corpsPeriodicite(const QDate& dateEffet, EditeurFrequenceTva frequence,
                                 const std::optional<QString>& motif);

  private:
    std::shared_ptr<ApiClient> client_;
};

}  // namespace tavik::editeur
