#pragma once

// The booking rules page's form: for every setting the value last loaded or saved and the current
// one, the checks that block a save and the body of a save (only the changed keys, in the order
// the server documents). Numeric and text settings are held as the text typed and read on demand,
// falling back on the stored value when the text does not read.
//
//   ReservationConfigForm form;
//   form.hydrate(record);                         // stored = current = record
//   form.setText(ConfigText::slotInterval, "15");
//   form.choices().smsEnabled = false;
//   if (!form.saveRefusal()) send(form.buildDiff());

#include "features/staff/reservations/config/models/reservation_config.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace tavik::reservations {

// The settings edited in a text field.
enum class ConfigText {
    minParty,
    maxParty,
    leadTime,
    horizonDays,
    slotInterval,
    seatingDuration,
    overbooking,
    autoConfirmMax,
    holdAmount,
    holdMinParty,
    autoDisableLead,
    reminderLead,
    noShowDelay,
    cancellationPolicy,
    bufferMinutes,
    maxCovers,
};
inline constexpr int kConfigTextCount = static_cast<int>(ConfigText::maxCovers) + 1;

// The settings edited by a switch, a choice, a picker or a list editor.
struct ReservationConfigChoices {
    bool enabled = false;
    std::optional<QString> sameDayCutoff;
    ReservationValidationMode validationMode = ReservationValidationMode::unknown;
    bool holdEnabled = false;
    ReservationHoldMode holdMode = ReservationHoldMode::perGuest;
    double holdVatRate = 10.0;
    int holdLinkTtl = 45;
    bool lateCancelChargeEnabled = false;
    int lateCancelDelay = 1440;
    bool autoDisableOrdering = false;
    bool smsEnabled = false;
    QList<ReservationServiceWindow> serviceWindows;
    bool maxCoversEnabled = false;
    bool tableInventoryEnabled = false;
    bool autoAssignOnline = false;
    QList<ReservationDurationRule> durationRules;

    static ReservationConfigChoices of(const ReservationConfig& record);
    bool operator==(const ReservationConfigChoices&) const = default;
};

// The smallest no-show delay allowed while a card hold is asked.
inline constexpr int kHoldMinNoShowDelay = 15;

class ReservationConfigForm {
  public:
    struct Refusal {
        QString title;
        QString message;
    };

    // Stored and current values from the record; the texts rewritten; a new generation.
    void hydrate(const ReservationConfig& record);
    // Current values back to the stored ones; the texts rewritten; a new generation.
    void cancel();

    bool isFilled() const { return filled_; }
    // The next record shown fills the form again (after a change of restaurant).
    void clearFilled() { filled_ = false; }
    // Raised by every fill and every cancel: what shows the form is built afresh from it.
    int generation() const { return generation_; }

    const ReservationConfig& stored() const { return record_; }
    const ReservationConfigChoices& storedChoices() const { return stored_; }
    ReservationConfigChoices& choices() { return current_; }
    const ReservationConfigChoices& choices() const { return current_; }

    const QString& text(ConfigText field) const { return texts_[static_cast<int>(field)]; }
    void setText(ConfigText field, const QString& text) { texts_[static_cast<int>(field)] = text; }

    // The current value of an integer setting (the stored one when its text does not read).
    int currentInt(ConfigText field) const;
    std::optional<int> currentAutoConfirmMax() const;
    double currentHoldAmount() const;
    std::optional<QString> currentCancellationPolicy() const;
    // None while the per-slot cap is switched off.
    std::optional<int> currentMaxCovers() const;

    bool isDirty() const;
    // The changed settings only, as the server reads them; empty when nothing changed.
    Json buildDiff() const;

    std::optional<QString> durationRulesError() const;
    std::optional<QString> holdDelayWarning() const;
    std::optional<QString> lateCancelWarning() const;
    // The first check that blocks a save, as a toast's title and text.
    std::optional<Refusal> saveRefusal() const;

    // The text an amount field shows: "15" for 15.0, "12.5" for 12.5.
    static QString formatAmount(double amount);

  private:
    int storedInt(ConfigText field) const;
    void rewriteTexts();

    ReservationConfig record_;
    ReservationConfigChoices stored_;
    ReservationConfigChoices current_;
    std::array<QString, kConfigTextCount> texts_{};
    bool filled_ = false;
    int generation_ = 0;
};

}  // namespace tavik::reservations
