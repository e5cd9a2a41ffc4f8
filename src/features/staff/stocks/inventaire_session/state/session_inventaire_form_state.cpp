/*
 * Works out what the counting page shows from two sources, the quantities typed locally and the
 * last line values from the server. The readers look a line up by id in the typed map first, and
 * the uncounted total is built on that same lookup. Equality, hash and text cover the whole state,
 * so a new field has to be added to all three.
 */
#include "features/staff/stocks/inventaire_session/state/session_inventaire_form_state.h"

#include "core/models/value_record.h"

#include <algorithm>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

QString toString(InventoryLineSaveStatus status) {
    switch (status) {
        case InventoryLineSaveStatus::idle:
            return u"InventoryLineSaveStatus.idle"_s;
        case InventoryLineSaveStatus::saving:
            return u"InventoryLineSaveStatus.saving"_s;
        case InventoryLineSaveStatus::saved:
            return u"InventoryLineSaveStatus.saved"_s;
        case InventoryLineSaveStatus::error:
            return u"InventoryLineSaveStatus.error"_s;
    }
    // Reached only by a value outside the enum, which then gives an empty string.
    return {};
}

// An entry without value is returned as it is, with no fallback to the server: a line saved as 12
// and then emptied on the page reads as not counted.
std::optional<double> SessionInventaireFormState::countedValue(const StockInventoryLine& line) const {
    const auto typed = edited.constFind(line.id);
    return typed != edited.constEnd() ? *typed : line.quantiteReelle;
}

// Until the line is typed in, the server's own difference is shown. A typed 8 against a
// theoretical 10 gives -2, and an emptied field gives no difference rather than -10.
std::optional<double> SessionInventaireFormState::difference(const StockInventoryLine& line) const {
    const auto typed = edited.constFind(line.id);
    if (typed == edited.constEnd()) {
        return line.ecart;
    }
    if (!typed->has_value()) {
        return std::nullopt;
    }
    return **typed - line.quantiteTheorique;
}

int SessionInventaireFormState::uncountedLines(const StockInventoryCount& shown) const {
    return int(std::count_if(shown.lignes.cbegin(), shown.lignes.cend(),
                             [this](const StockInventoryLine& line) { return isUncounted(line); }));
}

// With equal sizes, finding each entry of one map in the other is enough. The two line lists
// compare in order, so the same ids queued differently make unequal states.
bool SessionInventaireFormState::operator==(const SessionInventaireFormState& other) const {
    if (edited.size() != other.edited.size()) {
        return false;
    }
    for (auto it = edited.constBegin(); it != edited.constEnd(); ++it) {
        const auto there = other.edited.constFind(it.key());
        if (there == other.edited.constEnd() || !values::same(*it, *there)) {
            return false;
        }
    }
    return values::same(count, other.count) && dirty == other.dirty && saving == other.saving &&
           saveStatus == other.saveStatus && saveError == other.saveError &&
           isValidating == other.isValidating;
}

size_t SessionInventaireFormState::hashCode() const {
    // Entries of the map in any order give the same hash.
    size_t editedHash = 0;
    for (auto it = edited.constBegin(); it != edited.constEnd(); ++it) {
        // Addition does not depend on order, which matters because equal QHash maps may iterate
        // differently; chaining the entries through combineHash could give equal states different
        // hashes.
        editedHash += values::combineHash(::qHash(it.key()), values::hashOf(*it));
    }
    size_t h = ::qHash(u"SessionInventaireFormState"_s);
    h = values::combineHash(h, count ? stocks::qHash(*count) : size_t(0x9e3779b9u));
    h = values::combineHash(h, editedHash);
    h = values::combineHash(h, values::hashOf(dirty));
    h = values::combineHash(h, values::hashOf(saving));
    h = values::combineHash(h, ::qHash(int(saveStatus)));
    h = values::combineHash(h, values::hashOf(saveError));
    return values::combineHash(h, ::qHash(isValidating));
}

QString SessionInventaireFormState::toString() const {
    QStringList keys = edited.keys();
    // QHash has no fixed order, so the keys are sorted to give equal maps the same text.
    std::sort(keys.begin(), keys.end());
    QStringList entries;
    for (const QString& key : std::as_const(keys)) {
        entries << key + u": "_s + values::textOf(edited.value(key));
    }
    return u"SessionInventaireFormState(count: "_s + (count ? count->toString() : u"null"_s) +
           u", edited: {"_s + entries.join(u", "_s) + u"}, dirty: "_s + values::textOf(dirty) +
           u", saving: "_s + values::textOf(saving) + u", saveStatus: "_s + stocks::toString(saveStatus) +
           u", saveError: "_s + saveError.value_or(u"null"_s) + u", isValidating: "_s +
           (isValidating ? u"true"_s : u"false"_s) + u')';
}

size_t qHash(const SessionInventaireFormState& state, size_t seed) {
    return values::combineHash(seed, state.hashCode());
}

}  // namespace tavik::stocks
