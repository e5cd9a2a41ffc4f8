/*
 * Reduces an order's note to what is worth showing: a lowercased copy is matched against three
 * stock phrases, while the trimmed original is returned.
 */
#include "features/staff/achats/bc/utils/bc_note.h"

#include <QRegularExpression>

namespace tavik::achats {

using namespace Qt::StringLiterals;

std::optional<QString> bcNoteOuNull(const std::optional<QString>& note) {
    if (!note) {
        return std::nullopt;
    }
    const QString trimmed = note->trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    static const QRegularExpression finalPunctuation(u"[\\s.!]+$"_s);
    QString bare = trimmed.toLower();
    // Strips the whole final run, so "Aucune note. !" becomes "aucune note".
    bare.remove(finalPunctuation);
    if (bare == u"aucune note" || bare == u"pas de note" || bare == u"sans note") {
        return std::nullopt;
    }
    return trimmed;
}

}  // namespace tavik::achats
