/*
 * Turns the result of an update check into text, with the update's details when there is one.
 */
#include "core/update/update_check_state.h"

namespace tavik {

QString toString(const UpdateCheckState& state) {
    if (const auto* optional = std::get_if<UpdateCheckOptional>(&state)) {
        return QStringLiteral("UpdateCheckState.optional(info: ") + optional->info.toString() + u')';
    }
    if (const auto* blocking = std::get_if<UpdateCheckBlocking>(&state)) {
        return QStringLiteral("UpdateCheckState.blocking(info: ") + blocking->info.toString() + u')';
    }
    // Neither pointer matched, so the state holds UpdateCheckNone.
    return QStringLiteral("UpdateCheckState.none()");
}

}  // namespace tavik
