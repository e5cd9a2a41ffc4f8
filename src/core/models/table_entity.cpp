#include "core/models/table_entity.h"

#include <QHashFunctions>

namespace tavik {

namespace {

template <class T>
Json tableOrNull(const std::optional<T>& v) {
    return v ? Json(*v) : Json();
}

template <class T>
QString tableFieldText(const std::optional<T>& v) {
    if (!v) {
        return QStringLiteral("null");
    }
    if constexpr (std::is_same_v<T, QString>) {
        return *v;
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        return json::formatInstant(*v);
    } else {
        return QString::number(*v);
    }
}

QString tableBoolText(bool b) {
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

}  // namespace

QString tablePaymentModeText(TablePaymentMode mode) {
    return mode == TablePaymentMode::payAtEnd ? QStringLiteral("TablePaymentMode.payAtEnd")
                                              : QStringLiteral("TablePaymentMode.payBeforeOrder");
}

TableEntity TableEntity::fromJson(JsonView json) {
    const JsonReader r(json);
    TableEntity t;
    t.id = r.string("id");
    t.idResto = r.string("id_resto");
    t.numero = r.optInteger("numero");
    t.nbPlaces = r.optInteger("nb_places");
    t.xx = r.optNumber("xx");
    t.yy = r.optNumber("yy");
    t.rotation = r.optNumber("rotation");
    t.photoUrl = r.optString("photo_url");
    t.etage = r.integerOr("etage", 0);
    t.paymentMode = r.optEnum("payment_mode", kTablePaymentModeWire).value_or(TablePaymentMode::payAtEnd);
    t.isComptoir = r.boolOr("is_comptoir", false);
    t.numeroComptoir = r.optInteger("numero_comptoir");
    t.isTableService = r.boolOr("is_table_service", true);
    t.happyHour = r.boolOr("happyHour", false);
    t.qrCodeLinked = r.boolOr("qrCodeLinked", false);
    t.createdAt = r.optDateTime("created_at");
    t.updatedAt = r.optDateTime("updated_at");
    t.linkPrimaryTableId = r.optString("link_primary_table_id");
    t.linkLabel = r.optString("link_label");
    t.linkEndMode = r.optString("link_end_mode");
    return t;
}

Json TableEntity::toJson() const {
    return Json::object({
        {"id", id},
        {"id_resto", idResto},
        {"numero", tableOrNull(numero)},
        {"nb_places", tableOrNull(nbPlaces)},
        {"xx", tableOrNull(xx)},
        {"yy", tableOrNull(yy)},
        {"rotation", tableOrNull(rotation)},
        {"photo_url", tableOrNull(photoUrl)},
        {"etage", etage},
        {"payment_mode", enumWireText(kTablePaymentModeWire, paymentMode)},
        {"is_comptoir", isComptoir},
        {"numero_comptoir", tableOrNull(numeroComptoir)},
        {"is_table_service", isTableService},
        {"happyHour", happyHour},
        {"qrCodeLinked", qrCodeLinked},
        {"created_at", tableOrNull(createdAt)},
        {"updated_at", tableOrNull(updatedAt)},
        {"link_primary_table_id", tableOrNull(linkPrimaryTableId)},
        {"link_label", tableOrNull(linkLabel)},
        {"link_end_mode", tableOrNull(linkEndMode)},
    });
}

QString TableEntity::toString() const {
    const QStringList fields{
        u"id: " + id,
        u"idResto: " + idResto,
        u"numero: " + tableFieldText(numero),
        u"nbPlaces: " + tableFieldText(nbPlaces),
        u"xx: " + tableFieldText(xx),
        u"yy: " + tableFieldText(yy),
        u"rotation: " + tableFieldText(rotation),
        u"photoUrl: " + tableFieldText(photoUrl),
        u"etage: " + QString::number(etage),
        u"paymentMode: " + tablePaymentModeText(paymentMode),
        u"isComptoir: " + tableBoolText(isComptoir),
        u"numeroComptoir: " + tableFieldText(numeroComptoir),
        u"isTableService: " + tableBoolText(isTableService),
        u"happyHour: " + tableBoolText(happyHour),
        u"qrCodeLinked: " + tableBoolText(qrCodeLinked),
        u"createdAt: " + tableFieldText(createdAt),
        u"updatedAt: " + tableFieldText(updatedAt),
        u"linkPrimaryTableId: " + tableFieldText(linkPrimaryTableId),
        u"linkLabel: " + tableFieldText(linkLabel),
        u"linkEndMode: " + tableFieldText(linkEndMode),
    };
    return u"TableEntity(" + fields.join(u", ") + u')';
}

QString TableEntity::displayLabel() const {
    if (isComptoir) {
        const std::optional<qint64> n = numeroComptoir ? numeroComptoir : numero;
        return n ? u"Comptoir n°" + QString::number(*n) : QStringLiteral("Comptoir");
    }
    if (linkLabel && !linkLabel->isEmpty()) {
        return u"Tables " + *linkLabel;
    }
    return identiteLabel();
}

QString TableEntity::identiteLabel() const {
    if (isComptoir) {
        return displayLabel();
    }
    return numero ? u"Table n°" + QString::number(*numero) : QStringLiteral("Table");
}

QString TableEntity::tuileLabel() const {
    if (numero) {
        return QString::number(*numero);
    }
    if (isComptoir) {
        return numeroComptoir ? QString::number(*numeroComptoir) : QStringLiteral("Comptoir");
    }
    return {};
}

size_t qHash(const TableEntity& table, size_t seed) {
    return qHashMulti(seed, QStringLiteral("TableEntity"), table.toJson().toBytes());
}

}  // namespace tavik
