#include "features/staff/qr_codes/models/qr_code.h"

#include "core/models/record_text.h"

#include <QHash>

namespace tavik::qr_codes {

QString wireCode(QrState state) {
    return enumWireText(kQrStateWire, state);
}

QrCode QrCode::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .token = r.string("token"),
        .state = r.enumValue("state", kQrStateWire),
        .idResto = r.string("id_resto"),
        .label = r.optString("label"),
        .currentTableId = r.optString("current_table_id"),
        .currentTableNum = r.integerOr("current_table_num", 0),
    };
}

Json QrCode::toJson() const {
    return Json::object({
        {"id", id},
        {"token", token},
        {"state", wireCode(state)},
        {"id_resto", idResto},
        {"label", label},
        {"current_table_id", currentTableId},
        {"current_table_num", currentTableNum},
    });
}

QString QrCode::toString() const {
    return recordText(u"QrCode", toJson());
}

namespace {

// An absent text hashes apart from an empty one.
size_t hashOptional(const std::optional<QString>& text, size_t seed) {
    return text ? qHashMulti(seed, true, *text) : ::qHash(false, seed);
}

}  // namespace

size_t qHash(const QrCode& code, size_t seed) {
    seed = qHashMulti(seed, code.id, code.token, static_cast<int>(code.state), code.idResto,
                      code.currentTableNum);
    return hashOptional(code.currentTableId, hashOptional(code.label, seed));
}

}  // namespace tavik::qr_codes
