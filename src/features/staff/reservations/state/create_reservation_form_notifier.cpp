/*
 * Fills the booking creation form step by step, then sends it. Setters copy the current state,
 * change the copy and publish it with setState, so related fields change together. A new day or
 * party size goes through withoutSlot, since a slot and tables chosen earlier no longer fit, while
 * initialize writes a slot and its day at once. submit checks the form with isValid, sends a
 * snapshot of it through submitReading and, on success, has the lists and availability read again.
 */
#include "features/staff/reservations/state/create_reservation_form_notifier.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/staff/reservations/data/reservations_api.h"
#include "features/staff/reservations/state/reservation_error_message.h"
#include "features/staff/reservations/state/reservations_dashboard_providers.h"
#include "features/staff/reservations/state/reservations_providers.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"

namespace tavik::reservations {

using namespace Qt::StringLiterals;

const FieldValidator createReservationNameValidator = Validators::requis(u"Nom"_s);
const FieldValidator createReservationPhoneValidator =
    Validators::chaine({Validators::requis(u"Téléphone"_s), Validators::telephone()});
const FieldValidator createReservationEmailValidator = Validators::email();

const NotifierProvider<CreateReservationFormNotifier> createReservationFormProvider{
    "createReservationFormProvider", AutoDispose};

namespace {

// Optional texts are sent as absent rather than blank: "  " gives none, " Terrasse " gives
// "Terrasse".
std::optional<QString> trimmedTextOrNone(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

}  // namespace

CreateReservationFormState CreateReservationFormNotifier::build(Ref& ref) {
    CreateReservationFormState initial;
    initial.date = ref.read(clockProvider)->now().toLocalTime().date();
    return initial;
}

// Works on its own copy and publishes nothing, so the caller can add the new day or party size and
// make a single setState. The force flag goes too, as it was granted for the dropped slot.
CreateReservationFormState CreateReservationFormNotifier::withoutSlot(CreateReservationFormState next) const {
    next.slotAt.reset();
    next.selectedTableIds.clear();
    next.selectedUnitLabel.reset();
    next.force = false;
    return next;
}

void CreateReservationFormNotifier::initialize(std::optional<QDateTime> initialSlotAt,
                                               std::optional<QString> initialTableId) {
    CreateReservationFormState next = state();
    if (initialSlotAt) {
        // The day is the local one while the slot is stored in UTC: at UTC+1, a slot of 18 March
        // 23:30 UTC gives the day 19 March. Going through setDate instead would clear the slot.
        next.date = initialSlotAt->toLocalTime().date();
        next.slotAt = initialSlotAt->toUTC();
    }
    if (initialTableId) {
        next.selectedTableIds = {*initialTableId};
    }
    setState(std::move(next));
}

void CreateReservationFormNotifier::setDate(const QDate& date) {
    // Picking the same day again keeps the chosen slot and tables.
    if (date == state().date) {
        return;
    }
    CreateReservationFormState next = withoutSlot(state());
    next.date = date;
    setState(std::move(next));
}

void CreateReservationFormNotifier::setPartySize(int partySize) {
    // Zero and negative sizes are ignored, so the state keeps its last usable size; an unchanged
    // size keeps the slot.
    if (partySize <= 0 || partySize == state().partySize) {
        return;
    }
    CreateReservationFormState next = withoutSlot(state());
    next.partySize = partySize;
    setState(std::move(next));
}

void CreateReservationFormNotifier::setDurationMinutes(std::optional<int> minutes) {
    CreateReservationFormState next = state();
    next.durationMinutes = minutes;
    setState(std::move(next));
}

void CreateReservationFormNotifier::selectSlot(const std::optional<ReservationUnit>& bestUnit,
                                               const QDateTime& slotAt, bool force) {
    CreateReservationFormState next = state();
    next.slotAt = slotAt.toUTC();
    // Without a unit the tables are emptied, not left from the previous slot, and submit then
    // sends no table ids.
    next.selectedTableIds = bestUnit ? bestUnit->tableIds : QStringList();
    next.selectedUnitLabel = bestUnit ? std::optional<QString>(bestUnit->label) : std::nullopt;
    next.force = force;
    setState(std::move(next));
}

void CreateReservationFormNotifier::selectUnit(const ReservationUnit& unit) {
    setTables(unit.tableIds, unit.label);
}

void CreateReservationFormNotifier::setTables(const QStringList& tableIds,
                                              const std::optional<QString>& label) {
    CreateReservationFormState next = state();
    next.selectedTableIds = tableIds;
    next.selectedUnitLabel = label;
    // A force granted with the slot does not carry over to tables chosen afterwards.
    next.force = false;
    setState(std::move(next));
}

void CreateReservationFormNotifier::clearPlacement() {
    // Only the placement goes: the slot stays, so the form can still be valid and be sent without
    // tables.
    CreateReservationFormState next = state();
    next.selectedTableIds.clear();
    next.selectedUnitLabel.reset();
    setState(std::move(next));
}

void CreateReservationFormNotifier::setName(const QString& text) {
    CreateReservationFormState next = state();
    next.name = text;
    setState(std::move(next));
}

void CreateReservationFormNotifier::setPhone(const QString& text) {
    CreateReservationFormState next = state();
    next.phone = text;
    setState(std::move(next));
}

void CreateReservationFormNotifier::setEmail(const QString& text) {
    CreateReservationFormState next = state();
    next.email = text;
    setState(std::move(next));
}

void CreateReservationFormNotifier::setNote(const QString& text) {
    CreateReservationFormState next = state();
    next.note = text;
    setState(std::move(next));
}

void CreateReservationFormNotifier::toggleDetails() {
    CreateReservationFormState next = state();
    next.detailsExpanded = !next.detailsExpanded;
    setState(std::move(next));
}

void CreateReservationFormNotifier::setRequestCardHold(bool on) {
    CreateReservationFormState next = state();
    next.requestCardHold = on;
    // From here on applyHoldPolicy no longer applies the default, though it can still switch the
    // request off when no link is allowed.
    next.requestCardHoldTouched = true;
    next.holdLinkDropped = false;
    setState(std::move(next));
}

void CreateReservationFormNotifier::applyHoldPolicy(bool linkAllowed, bool holdByDefault) {
    CreateReservationFormState next = state();
    if (!linkAllowed) {
        // The notice is raised only if the request was on. A repeated call finds it off, publishes
        // nothing and leaves the notice standing.
        if (next.requestCardHold) {
            next.requestCardHold = false;
            next.holdLinkDropped = true;
            setState(std::move(next));
        }
        return;
    }
    next.holdLinkDropped = false;
    // Example with a default of on and an untouched switch: losing the link turns the request off
    // and sets holdLinkDropped; getting it back clears the notice and turns the request on again.
    // Had the user touched the switch, it would stay off.
    if (!next.requestCardHoldTouched) {
        next.requestCardHold = holdByDefault;
    }
    setState(std::move(next));
}

bool CreateReservationFormNotifier::isValid() const {
    const CreateReservationFormState& s = state();
    // A validator answers with a message when the text is refused and with nothing when it passes,
    // hence the negations.
    return !createReservationNameValidator(s.name) && !createReservationPhoneValidator(s.phone) &&
           !createReservationEmailValidator(s.email) && s.slotAt.has_value() && s.partySize > 0;
}

QCoro::Task<std::optional<Reservation>> CreateReservationFormNotifier::submit() {
    auto keep = retain();
    if (!isValid()) {
        CreateReservationFormState next = state();
        next.showErrors = true;
        // A refused email opens the details so that its message can be seen; details already open
        // stay open.
        next.detailsExpanded =
            next.detailsExpanded || createReservationEmailValidator(next.email).has_value();
        setState(std::move(next));
        co_return std::nullopt;
    }
    // A copy, not a reference to the state: edits made while the request is in flight do not
    // change what is sent.
    const CreateReservationFormState form = state();
    // isValid has just established that slotAt holds a value, which the dereference below relies
    // on.
    CreateStaffReservationRequest request{
        .slotAt = *form.slotAt,
        .partySize = form.partySize,
        .customerName = form.name.trimmed(),
        .customerPhone = form.phone.trimmed(),
        .customerEmail = trimmedTextOrNone(form.email),
        .customerNote = trimmedTextOrNone(form.note),
        .tableIds = form.selectedTableIds.isEmpty() ? std::nullopt
                                                    : std::optional<QStringList>(form.selectedTableIds),
        .durationMinutes = form.durationMinutes,
        .force = form.force,
        .requestCardHold = form.requestCardHold,
    };
    std::optional<Reservation> created;
    // Lives in this coroutine's frame and is filled by reference from the sending lambda, so the
    // task must be awaited before submit returns. It stays empty when the call throws.
    auto creating = submitReading(
        [api = ref().read(reservationsApiProvider), request, &created]() -> QCoro::Task<> {
            auto sending = api->createStaff(request);
            created = co_await sending;
        },
        [this](const std::exception_ptr& error) {
            FormFailure<FormFieldErrors> failure;
            try {
                std::rethrow_exception(error);
            } catch (const AppException& e) {
                QString message = reservationErrorMessage(e);
                if (e.code() == u"RESERVATION_TABLE_CONFLICT"_s) {
                    const std::optional<ReservationConflictDetails> details = reservationConflictDetails(e);
                    if (details && !details->alternatives.isEmpty()) {
                        // At most two alternatives are named: for T4, T7 and T9 the message ends
                        // with " Essayez : T4, T7."
                        message += u" Essayez : "_s + details->alternatives.mid(0, 2).join(u", "_s) + u"."_s;
                    }
                    // The slots are read again: the conflict says they moved.
                    if (mounted()) {
                        invalidateAvailabilityReads(ref());
                    }
                }
                failure.globalError = message;
            } catch (...) {
                // Only unexpected failures are logged; an AppException is an answer to show the
                // user.
                ErrorReporter::log(u"Unhandled exception in CreateReservationFormNotifier.submit"_s,
                                   log_names::kTavik, std::current_exception());
                failure.globalError = u"Une erreur est survenue, réessayez"_s;
            }
            return failure;
        });
    // On success isSubmitting is cleared here. If the notifier was unmounted during the call, the
    // refresh and the state change are skipped, but the created booking is still returned.
    if (co_await creating && mounted()) {
        invalidateReservationLists(ref());
        invalidateAvailabilityReads(ref());
        CreateReservationFormState next = state();
        next.isSubmitting = false;
        setState(std::move(next));
    }
    co_return created;
}

}  // namespace tavik::reservations
