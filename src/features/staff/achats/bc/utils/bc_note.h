#pragma once

// The note of a purchase order as worth showing: none for an empty note or one that only says
// there is none.

#include <QString>

#include <optional>

namespace tavik::achats {

// None for none, a blank note, or "aucune note", "pas de note", "sans note" (any case, with final
// blanks, full stops or exclamation marks); otherwise the note trimmed, its case kept.
std::optional<QString> bcNoteOuNull(const std::optional<QString>& note);

}  // namespace tavik::achats
