#pragma once

// The state behind the reservation creation sheet: it validates and sends the form and keeps the
// card-imprint request in line with the restaurant's policy until the user operates it. It knows
// nothing of the screen; `submit` answers with the booking or nothing and never throws.

#include "core/state/form_notifier.h"
#include "core/utils/validators.h"
#include "features/staff/reservations/models/availability_records.h"
#include "features/staff/reservations/models/reservation.h"
#include "features/staff/reservations/state/create_reservation_form_state.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>

namespace tavik::reservations {

// "Le champ « Nom » est requis."
extern const FieldValidator createReservationNameValidator;
// Required, then a French or international number.
extern const FieldValidator createReservationPhoneValidator;
// Optional; the shape a@b.c.
extern const FieldValidator createReservationEmailValidator;

class CreateReservationFormNotifier : public FormNotifier<CreateReservationFormState> {
  public:
    CreateReservationFormState build(Ref& ref) override;

    void initialize(std::optional<QDateTime> initialSlotAt, std::optional<QString> initialTableId);
    void setDate(const QDate& date);
    void setPartySize(int partySize);
    void setDurationMinutes(std::optional<int> minutes);
    void selectSlot(const std::optional<ReservationUnit>& bestUnit, const QDateTime& slotAt, bool force);
    void selectUnit(const ReservationUnit& unit);
    void setTables(const QStringList& tableIds, const std::optional<QString>& label);
    void clearPlacement();
    void setName(const QString& text);
    void setPhone(const QString& text);
    void setEmail(const QString& text);
    void setNote(const QString& text);
    void toggleDetails();
    void setRequestCardHold(bool on);
    void applyHoldPolicy(bool linkAllowed, bool holdByDefault);

    // Nothing when the form is refused (then its messages show) or the server refuses (then
    // `globalError` says why). Not submitting once answered.
    QCoro::Task<std::optional<Reservation>> submit();

    bool isValid() const;

  private:
    CreateReservationFormState withoutSlot(CreateReservationFormState next) const;
};

// Starts afresh with each sheet and goes with it.
extern const NotifierProvider<CreateReservationFormNotifier> createReservationFormProvider;

}  // namespace tavik::reservations
