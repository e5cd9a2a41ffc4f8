/*
 * Compares what the page shows with the last record and turns the difference into the body of a
 * save. A fill copies the record into the stored and current choices and writes the texts; edits
 * then touch only the current choices and the texts. Typed values are parsed each time they are
 * asked for, against the record, so the dirty check, the warnings and the body work from the same
 * reading. Nothing here sends: the caller asks for the refusal first, then for the body, and a new
 * fill makes the saved record the reference.
 */
#include "features/staff/reservations/config/state/reservation_config_form.h"

#include "core/utils/decimal_text.h"
#include "features/staff/reservations/config/utils/reservation_rules_texts.h"

#include <QLocale>

#include <cmath>

namespace tavik::reservations {

using namespace Qt::StringLiterals;

namespace {

// Accepts base 10 digits with blanks around them: " 15 " gives 15, while "", "12.5" and "abc" give
// none. Each caller decides what none stands for.
std::optional<qint64> readInt(const QString& text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// An integer setting's text: the stored value when it does not read (the empty text included).
int parseIntOr(const QString& text, int fallback) {
    const std::optional<qint64> value = readInt(text);
    return value ? static_cast<int>(*value) : fallback;
}

// None when empty; the stored value when it does not read.
std::optional<int> parseNullableInt(const QString& text, std::optional<int> fallback) {
    // Tested before the parse, because readInt also fails on an empty text and would bring the
    // stored value back. With 6 stored, "" gives none, "abc" gives 6 and "8" gives 8.
    if (text.trimmed().isEmpty()) {
        return std::nullopt;
    }
    const std::optional<qint64> value = readInt(text);
    return value ? std::optional<int>(static_cast<int>(*value)) : fallback;
}

// A text of blanks only counts as none, and outer blanks are dropped before the comparison with
// the record.
std::optional<QString> parseNullableString(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

Json windowsJson(const QList<ReservationServiceWindow>& windows) {
    Json list = Json::array();
    for (const ReservationServiceWindow& window : windows) {
        list.append(
            Json::object({{"weekday", window.weekday}, {"start", window.start}, {"end", window.end}}));
    }
    return list;
}

// An empty list goes out as a default Json value, not as an empty array. The record's rules are
// optional and the form reads missing rules as an empty list, so this is the way back.
Json rulesJson(const QList<ReservationDurationRule>& rules) {
    if (rules.isEmpty()) {
        return Json();
    }
    Json list = Json::array();
    for (const ReservationDurationRule& rule : rules) {
        list.append(Json::object({{"max_party", rule.maxParty}, {"minutes", rule.minutes}}));
    }
    return list;
}

}  // namespace

// Copies the settings that have no text field. Two are derived: the per-slot cap counts as
// switched on when the record holds a cap, and missing duration rules become an empty list, so the
// form does not tell those two apart.
ReservationConfigChoices ReservationConfigChoices::of(const ReservationConfig& record) {
    return {.enabled = record.enabled,
            .sameDayCutoff = record.sameDayCutoffTime,
            .validationMode = record.validationMode,
            .holdEnabled = record.holdEnabled,
            .holdMode = record.holdMode,
            .holdVatRate = record.holdVatRate,
            .holdLinkTtl = record.holdLinkTtlMinutes,
            .lateCancelChargeEnabled = record.lateCancelChargeEnabled,
            .lateCancelDelay = record.lateCancelDelayMinutes,
            .autoDisableOrdering = record.autoDisableOrdering,
            .smsEnabled = record.smsEnabled,
            .serviceWindows = record.serviceWindows,
            .maxCoversEnabled = record.maxCoversPerSlot.has_value(),
            .tableInventoryEnabled = record.tableInventoryEnabled,
            .autoAssignOnline = record.autoAssignOnline,
            .durationRules = record.durationRules.value_or(QList<ReservationDurationRule>{})};
}

// Overwrites unsaved edits. The record is set first because the texts are written from it, and
// both sets of choices come from the same copy, so no choice differs right after a fill.
void ReservationConfigForm::hydrate(const ReservationConfig& record) {
    record_ = record;
    stored_ = ReservationConfigChoices::of(record);
    current_ = stored_;
    filled_ = true;
    ++generation_;
    rewriteTexts();
}

// The record and the filled flag stay as they are; only the edits go.
void ReservationConfigForm::cancel() {
    current_ = stored_;
    ++generation_;
    rewriteTexts();
}

// Works from the record, never from the current choices, so a fill and a cancel give the same
// texts. A missing limit or policy becomes an empty text, which the nullable readers turn back
// into none. A new text setting needs its line here, or its field keeps the text of the previous
// record.
void ReservationConfigForm::rewriteTexts() {
    const auto digits = [](int value) { return QString::number(value); };
    const ReservationConfig& r = record_;
    setText(ConfigText::minParty, digits(r.minPartySize));
    setText(ConfigText::maxParty, digits(r.maxPartySize));
    setText(ConfigText::leadTime, digits(r.leadTimeMinutes));
    setText(ConfigText::horizonDays, digits(r.horizonDays));
    setText(ConfigText::slotInterval, digits(r.slotIntervalMinutes));
    setText(ConfigText::seatingDuration, digits(r.defaultSeatingDurationMinutes));
    setText(ConfigText::overbooking, digits(r.overbookingPercent));
    setText(ConfigText::autoConfirmMax,
            r.autoConfirmMaxPartySize ? digits(*r.autoConfirmMaxPartySize) : QString());
    setText(ConfigText::holdAmount, formatAmount(r.holdAmount));
    setText(ConfigText::holdMinParty, digits(r.holdMinPartySize));
    setText(ConfigText::autoDisableLead, digits(r.autoDisableLeadMinutes));
    setText(ConfigText::reminderLead, digits(r.reminderLeadMinutes));
    setText(ConfigText::noShowDelay, digits(r.noShowDelayMinutes));
    setText(ConfigText::cancellationPolicy, r.cancellationPolicyText.value_or(QString()));
    setText(ConfigText::bufferMinutes, digits(r.bufferMinutes));
    setText(ConfigText::maxCovers, r.maxCoversPerSlot ? digits(*r.maxCoversPerSlot) : QString());
}

// Gives both the fallback for a text that does not read and the value the body is compared with.
// As one function serves both, an unreadable text always compares equal and sends nothing.
int ReservationConfigForm::storedInt(ConfigText field) const {
    const ReservationConfig& r = record_;
    switch (field) {
        case ConfigText::minParty:
            return r.minPartySize;
        case ConfigText::maxParty:
            return r.maxPartySize;
        case ConfigText::leadTime:
            return r.leadTimeMinutes;
        case ConfigText::horizonDays:
            return r.horizonDays;
        case ConfigText::slotInterval:
            return r.slotIntervalMinutes;
        case ConfigText::seatingDuration:
            return r.defaultSeatingDurationMinutes;
        case ConfigText::overbooking:
            return r.overbookingPercent;
        case ConfigText::holdMinParty:
            return r.holdMinPartySize;
        case ConfigText::autoDisableLead:
            return r.autoDisableLeadMinutes;
        case ConfigText::reminderLead:
            return r.reminderLeadMinutes;
        case ConfigText::noShowDelay:
            return r.noShowDelayMinutes;
        case ConfigText::bufferMinutes:
            return r.bufferMinutes;
        // These two limits may be missing, and 0 then stands for none. The body compares them as
        // optionals instead, so that a missing limit and a limit of 0 stay distinct.
        case ConfigText::autoConfirmMax:
            return r.autoConfirmMaxPartySize.value_or(0);
        case ConfigText::maxCovers:
            return r.maxCoversPerSlot.value_or(0);
        // Not integers: the amount and the policy have readers of their own, and asking for them
        // here gives 0.
        case ConfigText::holdAmount:
        case ConfigText::cancellationPolicy:
            break;
    }
    return 0;
}

// With 30 stored, "45" gives 45, while "" and "abc" both give 30: an integer setting cannot be
// cleared.
int ReservationConfigForm::currentInt(ConfigText field) const {
    return parseIntOr(text(field), storedInt(field));
}

std::optional<int> ReservationConfigForm::currentAutoConfirmMax() const {
    return parseNullableInt(text(ConfigText::autoConfirmMax), record_.autoConfirmMaxPartySize);
}

double ReservationConfigForm::currentHoldAmount() const {
    // "nan", "inf" or "1e999" are no amount: the stored one holds.
    return parseTypedDecimal(text(ConfigText::holdAmount)).value_or(record_.holdAmount);
}

std::optional<QString> ReservationConfigForm::currentCancellationPolicy() const {
    return parseNullableString(text(ConfigText::cancellationPolicy));
}

std::optional<int> ReservationConfigForm::currentMaxCovers() const {
    // The switch wins over the text, which stays in its field. With 40 stored, switching off gives
    // none even though "40" is still written, and switching on again brings 40 back.
    if (!current_.maxCoversEnabled) {
        return std::nullopt;
    }
    return parseNullableInt(text(ConfigText::maxCovers), record_.maxCoversPerSlot);
}

// Builds the whole body on each call, so a new key in the body counts as a change without further
// work. Typing "030" over a stored 30 is no change, since values are compared and not texts.
bool ReservationConfigForm::isDirty() const {
    return buildDiff().size() > 0;
}

// Each setting is compared on its own and left out when equal. With a slot interval of 30 stored,
// typing "15" gives only slot_interval_minutes with 15; typing "30" again empties the body.
Json ReservationConfigForm::buildDiff() const {
    Json diff = Json::object();
    // Before the first fill, and after the filled flag is cleared, there is no valid reference to
    // compare with, so nothing counts as changed.
    if (!filled_) {
        return diff;
    }
    const ReservationConfigChoices& s = stored_;
    const ReservationConfigChoices& c = current_;
    // Captures by reference and writes straight into the body, so the place of each call sets the
    // place of its key.
    const auto intKey = [&](std::string_view key, ConfigText field) {
        const int value = currentInt(field);
        if (value != storedInt(field)) {
            diff.set(key, value);
        }
    };
    if (c.enabled != s.enabled) {
        diff.set("enabled", c.enabled);
    }
    intKey("min_party_size", ConfigText::minParty);
    intKey("max_party_size", ConfigText::maxParty);
    intKey("lead_time_minutes", ConfigText::leadTime);
    intKey("horizon_days", ConfigText::horizonDays);
    intKey("slot_interval_minutes", ConfigText::slotInterval);
    intKey("default_seating_duration_minutes", ConfigText::seatingDuration);
    intKey("overbooking_percent", ConfigText::overbooking);
    if (c.sameDayCutoff != s.sameDayCutoff) {
        // The optional is wrapped so that the key is set even when the cutoff was removed; leaving
        // it out would mean "unchanged".
        diff.set("same_day_cutoff_time", Json(c.sameDayCutoff));
    }
    if (c.validationMode != s.validationMode) {
        // Any mode other than autoConfirm is written as MANUAL, the unknown one included, but only
        // once the choice differs from the stored one.
        diff.set("validation_mode",
                 c.validationMode == ReservationValidationMode::autoConfirm ? "AUTO" : "MANUAL");
    }
    if (const std::optional<int> limit = currentAutoConfirmMax(); limit != record_.autoConfirmMaxPartySize) {
        diff.set("auto_confirm_max_party_size", Json(limit));
    }
    if (c.holdEnabled != s.holdEnabled) {
        diff.set("hold_enabled", c.holdEnabled);
    }
    if (c.holdMode != s.holdMode) {
        diff.set("hold_mode", c.holdMode == ReservationHoldMode::flat ? "FLAT" : "PER_GUEST");
    }
    if (const double amount = currentHoldAmount(); amount != record_.holdAmount) {
        diff.set("hold_amount", amount);
    }
    intKey("hold_min_party_size", ConfigText::holdMinParty);
    if (c.holdVatRate != s.holdVatRate) {
        diff.set("hold_vat_rate", c.holdVatRate);
    }
    if (c.holdLinkTtl != s.holdLinkTtl) {
        diff.set("hold_link_ttl_minutes", c.holdLinkTtl);
    }
    if (c.lateCancelChargeEnabled != s.lateCancelChargeEnabled) {
        diff.set("late_cancel_charge_enabled", c.lateCancelChargeEnabled);
    }
    if (c.lateCancelDelay != s.lateCancelDelay) {
        diff.set("late_cancel_delay_minutes", c.lateCancelDelay);
    }
    if (c.autoDisableOrdering != s.autoDisableOrdering) {
        diff.set("auto_disable_ordering", c.autoDisableOrdering);
    }
    intKey("auto_disable_lead_minutes", ConfigText::autoDisableLead);
    if (c.smsEnabled != s.smsEnabled) {
        diff.set("sms_enabled", c.smsEnabled);
    }
    intKey("reminder_lead_minutes", ConfigText::reminderLead);
    intKey("no_show_delay_minutes", ConfigText::noShowDelay);
    if (const std::optional<QString> policy = currentCancellationPolicy();
        policy != record_.cancellationPolicyText) {
        diff.set("cancellation_policy_text", Json(policy));
    }
    // Compared and sent as a whole: changing one window sends the full list, and the same windows
    // in another order count as a change.
    if (c.serviceWindows != s.serviceWindows) {
        diff.set("service_windows", windowsJson(c.serviceWindows));
    }
    intKey("buffer_minutes", ConfigText::bufferMinutes);
    // The cap's switch has no key of its own; switching it off shows up here as a cap that became
    // none.
    if (const std::optional<int> cap = currentMaxCovers(); cap != record_.maxCoversPerSlot) {
        diff.set("max_covers_per_slot", Json(cap));
    }
    if (c.tableInventoryEnabled != s.tableInventoryEnabled) {
        diff.set("table_inventory_enabled", c.tableInventoryEnabled);
    }
    if (c.autoAssignOnline != s.autoAssignOnline) {
        diff.set("auto_assign_online", c.autoAssignOnline);
    }
    if (c.durationRules != s.durationRules) {
        diff.set("duration_rules", rulesJson(c.durationRules));
    }
    return diff;
}

std::optional<QString> ReservationConfigForm::durationRulesError() const {
    return reservations::durationRulesError(current_.durationRules);
}

// Judges the values as they stand, changed or not: with a hold active and 10 minutes stored, a
// save of any other setting is held back too. A delay of 14 is refused, 15 passes.
std::optional<QString> ReservationConfigForm::holdDelayWarning() const {
    const int delay = currentInt(ConfigText::noShowDelay);
    if (!current_.holdEnabled || delay >= kHoldMinNoShowDelay) {
        return std::nullopt;
    }
    return u"Avec une empreinte bancaire, le délai avant de pouvoir marquer une absence doit être d'au moins "_s +
           QString::number(kHoldMinNoShowDelay) + u" minutes (actuellement "_s + QString::number(delay) +
           u"). Corrigez-le dans « No-show & conditions »."_s;
}

std::optional<QString> ReservationConfigForm::lateCancelWarning() const {
    const ReservationConfigChoices& c = current_;
    // Only a change of one of the two switches brings the warning. A record loaded with the charge
    // on and the hold off can still have its other settings saved, while switching the hold off
    // under an active charge is refused.
    const bool touched =
        c.lateCancelChargeEnabled != stored_.lateCancelChargeEnabled || c.holdEnabled != stored_.holdEnabled;
    if (!c.lateCancelChargeEnabled || c.holdEnabled || !touched) {
        return std::nullopt;
    }
    return u"Le débit d'une annulation tardive suppose une empreinte bancaire active : activez l'empreinte, "
           u"ou désactivez le débit des annulations tardives."_s;
}

std::optional<ReservationConfigForm::Refusal> ReservationConfigForm::saveRefusal() const {
    // Checked only when the rules were edited, so stored rules that break the checks do not block
    // an unrelated save. The order of the three checks decides which message is shown when several
    // apply.
    if (current_.durationRules != stored_.durationRules) {
        if (const std::optional<QString> error = durationRulesError()) {
            return Refusal{u"Règles de durée invalides"_s, *error};
        }
    }
    if (const std::optional<QString> warning = holdDelayWarning()) {
        return Refusal{u"Délai de sécurité trop court"_s, *warning};
    }
    if (const std::optional<QString> warning = lateCancelWarning()) {
        return Refusal{u"Conditions d'annulation impossibles"_s, *warning};
    }
    return std::nullopt;
}

QString ReservationConfigForm::formatAmount(double amount) {
    // Whole amounts go through an integer, so they show no decimals and no exponent. The bound
    // keeps the cast well inside qint64; converting an infinite or larger double would be
    // undefined.
    if (std::isfinite(amount) && amount == std::trunc(amount) && std::abs(amount) < 1e15) {
        return QString::number(static_cast<qint64>(amount));
    }
    // The shortest digits that read back as the same double, so 0.1 shows as "0.1" without a tail
    // of rounding digits.
    return QString::number(amount, 'g', QLocale::FloatingPointShortest);
}

}  // namespace tavik::reservations
