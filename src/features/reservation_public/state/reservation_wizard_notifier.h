#pragma once

// What the guest has chosen and typed in the booking wizard, and the step shown. Dropped as soon
// as no screen watches it, so leaving the wizard starts the next visit afresh.

#include "core/models/value_record.h"
#include "features/reservation_public/models/reservation_public_records.h"
#include "platform/state/notifier.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik::reservation_public {

struct ReservationWizardState {
    // 0 party and date, 1 slot, 2 contact, 3 (and beyond) recap.
    int currentStep = 0;
    int partySize = 2;
    // A local calendar day at 00:00.
    std::optional<QDateTime> selectedDate;
    std::optional<ReservationSlot> selectedSlot;
    // As typed, not trimmed.
    QString customerName;
    QString customerPhone;
    QString customerEmail;
    QString customerNote;
    bool holdConsent = false;
    TAVIK_VALUE_RECORD(ReservationWizardState, currentStep, partySize, selectedDate, selectedSlot,
                       customerName, customerPhone, customerEmail, customerNote, holdConsent)
};

class ReservationWizardNotifier : public Notifier<ReservationWizardState> {
  public:
    ReservationWizardState build(Ref& ref) override;

    // A new party size or day drops the slot and the consent; a slot, even the same, the consent.
    void setPartySize(int partySize);
    // Keeps the local calendar day of `day`.
    void setDate(const QDateTime& day);
    void setDate(const QDate& day);
    void selectSlot(const ReservationSlot& slot);
    void goToStep(int step);
    void nextStep();
    // Never below 0.
    void prevStep();
    void setCustomerName(const QString& text);
    void setCustomerPhone(const QString& text);
    void setCustomerEmail(const QString& text);
    void setCustomerNote(const QString& text);
    void setHoldConsent(bool consent);

  private:
    template <class Change>
    void change(Change&& apply) {
        ReservationWizardState next = state();
        apply(next);
        setState(std::move(next));
    }
};

extern const NotifierProvider<ReservationWizardNotifier> reservationWizardProvider;

}  // namespace tavik::reservation_public
