/*
 * Converts staff roles and WebSocket channels between enum values and text. Both wire directions
 * for roles read one table, so a new role needs a row there as well as a label case here; channels
 * are only written, not read back.
 */
#include "core/models/enums/user_role.h"

namespace tavik {

QString wireCode(UserRole role) {
    return enumWireText(kUserRoleWire, role);
}

QString label(UserRole role) {
    switch (role) {
        case UserRole::patron:
            return QStringLiteral("Patron");
        case UserRole::admin:
            return QStringLiteral("Administrateur");
        case UserRole::manager:
            return QStringLiteral("Manager");
        case UserRole::serveur:
            return QStringLiteral("Serveur");
        case UserRole::barman:
            return QStringLiteral("Barman");
        case UserRole::caissier:
            return QStringLiteral("Caissier");
        case UserRole::cuisinier:
            return QStringLiteral("Cuisinier");
        case UserRole::respSalle:
            return QStringLiteral("Responsable de salle");
        case UserRole::autre:
            return QStringLiteral("Autre");
        case UserRole::unknown:
            break;
    }
    // Reached by `unknown` and by values outside the enum; the switch has no default, so compilers
    // can warn about an unlabelled new role.
    return QStringLiteral("Opérateur");
}

UserRole userRoleFromWire(QStringView wire) {
    // "CHEF" matches no row and becomes `unknown`, so the original text is lost.
    return enumFromWire(kUserRoleWire, wire).value_or(UserRole::unknown);
}

QString wireCode(WsChannel channel) {
    return enumWireText(kWsChannelWire, channel);
}

}  // namespace tavik
