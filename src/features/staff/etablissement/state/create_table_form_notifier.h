#pragma once

// The form of the table and counter creation sheet.

#include "core/state/form_notifier.h"
#include "features/staff/etablissement/data/tables_api.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace tavik::etablissement {

// A counter always pays before ordering and is served at the counter: while `isComptoir` the four
// mode flags are locked (`blockModes`). Neither pair of flags is ever both true. The sheet words a
// refusal itself: the form keeps no message.
struct CreateTableFormState : FormState<> {
    bool isComptoir = false;
    bool blockModes = false;
    bool paiementDebut = true;
    bool paiementFin = false;
    bool serviceTable = true;
    bool selfService = false;
    bool happyHour = true;
    std::optional<QString> urlPhoto{};

    // "CreateTableFormState(isComptoir: false, ..., isSubmitting: false)".
    QString toString() const;
    bool operator==(const CreateTableFormState&) const = default;
};

size_t qHash(const CreateTableFormState& state, size_t seed = 0);

class CreateTableFormNotifier : public FormNotifier<CreateTableFormState> {
  public:
    void setIsComptoir(bool value);
    void setPaiementDebut(bool value);
    void setPaiementFin(bool value);
    void setServiceTable(bool value);
    void setSelfService(bool value);
    void setHappyHour(bool value);
    void setPhoto(const QString& path);

    // Creates the location; answers its id, or nothing when the server's id is empty. A failure
    // clears `isSubmitting` and propagates.
    QCoro::Task<std::optional<QString>> submit(qint64 etage, QString restoId, std::optional<qint64> nbPlaces,
                                               std::optional<qint64> numero);

  private:
    // Sets one flag of a pair that is never both true, unless the modes are locked.
    void setExclusive(bool CreateTableFormState::*flag, bool CreateTableFormState::*other, bool value);
};

// Dropped when the sheet closes: every opening starts from the defaults.
extern const NotifierProvider<CreateTableFormNotifier> createTableFormNotifierProvider;

}  // namespace tavik::etablissement
