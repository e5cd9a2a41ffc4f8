/*
 * Both conversions and the list below draw on the one wire table, so they cannot disagree.
 */
#include "core/permissions/permission_code.h"

namespace tavik {

QString wireCode(PermissionCode code) {
    return enumWireText(kPermissionCodeWire, code);
}

PermissionCode permissionCodeFromWire(QStringView wire) {
    return enumFromWire(kPermissionCodeWire, wire).value_or(PermissionCode::unknown);
}

const QList<PermissionCode>& allPermissionCodes() {
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const QList<PermissionCode> all = [] {
        QList<PermissionCode> codes;
        for (const auto& entry : kPermissionCodeWire) {
            codes.append(entry.value);
        }
        return codes;
    }();
    return all;
}

}  // namespace tavik
