/*
 * Applies the booking wizard's edits to one state value. Each setter ends in change(), which
 * copies the current state, runs a small edit on the copy and publishes it with a single setState,
 * so fields that belong together change together. Earlier choices govern later ones: party size
 * and day reset the slot, and each of these three choices resets the consent. Contact fields and
 * step moves leave the other fields alone.
 */
#include "features/reservation_public/state/reservation_wizard_notifier.h"

namespace tavik::reservation_public {

const NotifierProvider<ReservationWizardNotifier> reservationWizardProvider{"reservationWizardProvider",
                                                                            AutoDispose};

ReservationWizardState ReservationWizardNotifier::build(Ref&) {
    return {};
}

void ReservationWizardNotifier::setPartySize(int partySize) {
    change([partySize](ReservationWizardState& s) {
        s.partySize = partySize;
        // Runs even when the size is the one already set: choosing 2 over 2 still clears the slot
        // and the consent.
        s.selectedSlot.reset();
        s.holdConsent = false;
    });
}

void ReservationWizardNotifier::setDate(const QDateTime& day) {
    // Converted before the date is taken: 22:30 UTC on 1 May is already 2 May in a UTC+2 zone.
    setDate(day.toLocalTime().date());
}

void ReservationWizardNotifier::setDate(const QDate& day) {
    const QDateTime midnight(day, QTime(0, 0), Qt::LocalTime);
    change([midnight](ReservationWizardState& s) {
        s.selectedDate = midnight;
        s.selectedSlot.reset();
        s.holdConsent = false;
    });
}

void ReservationWizardNotifier::selectSlot(const ReservationSlot& slot) {
    // change() runs the edit before it returns, so capturing the argument by reference is enough.
    change([&slot](ReservationWizardState& s) {
        s.selectedSlot = slot;
        s.holdConsent = false;
    });
}

void ReservationWizardNotifier::goToStep(int step) {
    change([step](ReservationWizardState& s) { s.currentStep = step; });
}

void ReservationWizardNotifier::nextStep() {
    change([](ReservationWizardState& s) { ++s.currentStep; });
}

void ReservationWizardNotifier::prevStep() {
    change([](ReservationWizardState& s) { s.currentStep = s.currentStep > 0 ? s.currentStep - 1 : 0; });
}

void ReservationWizardNotifier::setCustomerName(const QString& text) {
    change([&text](ReservationWizardState& s) { s.customerName = text; });
}

void ReservationWizardNotifier::setCustomerPhone(const QString& text) {
    change([&text](ReservationWizardState& s) { s.customerPhone = text; });
}

void ReservationWizardNotifier::setCustomerEmail(const QString& text) {
    change([&text](ReservationWizardState& s) { s.customerEmail = text; });
}

void ReservationWizardNotifier::setCustomerNote(const QString& text) {
    change([&text](ReservationWizardState& s) { s.customerNote = text; });
}

void ReservationWizardNotifier::setHoldConsent(bool consent) {
    change([consent](ReservationWizardState& s) { s.holdConsent = consent; });
}

}  // namespace tavik::reservation_public
