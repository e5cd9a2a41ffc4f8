#pragma once

// The click-and-collect settings as the settings page edits them: the values last loaded or
// saved, the current ones, whether they differ and the body of the save (only what changed).

#include "core/api/error_texts.h"
#include "core/utils/json.h"
#include "features/staff/click_and_collect/models/click_and_collect_records.h"

#include <QList>
#include <QString>
#include <QTime>

#include <optional>

namespace tavik {
class AppException;
}

namespace tavik::click_and_collect {

struct CcConfigForm {
    static constexpr int kMaxPrepTime = 240;
    static constexpr int kMaxPickupMessage = 500;

    bool baseEnabled = false;
    int basePrepTime = 0;
    std::optional<QString> basePickupMessage;
    QList<CcServiceWindow> baseServiceWindows;

    bool enabled = false;
    QList<CcServiceWindow> serviceWindows;
    // The two fields' texts as typed.
    QString prepTimeText;
    QString pickupMessageText;

    // Stored and current values both from the settings.
    static CcConfigForm hydrated(const ClickAndCollectConfig& config);

    // The typed time, or the stored one when it does not read; held between 0 and 240.
    int curPrepTime() const;
    // Trimmed; none when empty.
    std::optional<QString> curPickupMessage() const;
    bool isDirty() const;
    // Only the changed keys: "enabled", "prep_time_minutes", "pickup_message" (null when cleared),
    // "service_windows" (the whole current list).
    Json buildDiff() const;
    // The current values back to the stored ones.
    void cancel();
};

bool sameCcWindows(const QList<CcServiceWindow>& a, const QList<CcServiceWindow>& b);

// "HH:MM" read for the time picker: 12:00 when it does not read or is out of range; seconds ignored.
QTime parseCcWindowTime(const QString& text);
// "09:05".
QString formatCcWindowTime(const QTime& time);

// How the settings page words a failed load or save.
FailureText clickAndCollectConfigFailureText();

}  // namespace tavik::click_and_collect
