#pragma once

// The state of one stock-take being counted: the quantities typed and not saved yet, the lines
// on their way to the server, the autosave status with its message, and the validation flag.
// The shown counters stay the server's; a typed value only changes its own line.

#include "features/staff/stocks/models/stock_inventory_count.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::stocks {

enum class InventoryLineSaveStatus { idle, saving, saved, error };

// "InventoryLineSaveStatus.saving".
QString toString(InventoryLineSaveStatus status);

struct SessionInventaireFormState {
    // The count as the last save or validation answered it; none before the first answer and
    // after a conflict (the page then shows the count it loaded).
    std::optional<StockInventoryCount> count{};
    // Typed counted quantities by line id; an entry without value is an emptied field or no number.
    QHash<QString, std::optional<double>> edited{};
    // Lines waiting to be sent, in the order they were first typed (no repeats).
    QList<QString> dirty{};
    // Lines of the request under way.
    QList<QString> saving{};
    InventoryLineSaveStatus saveStatus = InventoryLineSaveStatus::idle;
    std::optional<QString> saveError{};
    bool isValidating = false;

    // Reading a line of the shown count: the typed value wins over the server's.
    std::optional<double> countedValue(const StockInventoryLine& line) const;
    std::optional<double> difference(const StockInventoryLine& line) const;
    bool isUncounted(const StockInventoryLine& line) const { return !countedValue(line).has_value(); }
    bool isBeingSaved(const StockInventoryLine& line) const { return saving.contains(line.id); }
    // Lines of `count` whose counted value is absent.
    int uncountedLines(const StockInventoryCount& shown) const;

    bool operator==(const SessionInventaireFormState& other) const;
    size_t hashCode() const;
    QString toString() const;
};

size_t qHash(const SessionInventaireFormState& state, size_t seed = 0);

}  // namespace tavik::stocks
