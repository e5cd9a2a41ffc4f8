/*
 * Reads the list of filed returns and the detail of one return from JSON. Both go through
 * readHorodatage for the filing time, while the list's amounts go through ca3MontantBrut and stay
 * text from end to end.
 */
#include "features/staff/comptabilite/models/ca3_declaration.h"

#include "core/utils/json_reader.h"

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

// With a zone or an offset: the instant in UTC; without: the local time it reads as.
QDateTime readHorodatage(const JsonReader& r, std::string_view key) {
    const QString texte = r.string(key);
    QDateTime lu = QDateTime::fromString(texte, Qt::ISODateWithMs);
    if (!lu.isValid()) {
        lu = QDateTime::fromString(texte, Qt::ISODate);
    }
    // Text that neither format could parse is reported under its key rather than passed on as an
    // invalid date.
    if (!lu.isValid()) {
        throw JsonReadError(std::string(key), "expected an ISO 8601 date and time");
    }
    // For example, 10:00+01:00 is stored as 09:00 UTC, whereas 10:00 without an offset stays 10:00
    // local.
    if (lu.timeSpec() != Qt::LocalTime) {
        lu = lu.toUTC();
    }
    return lu;
}

}  // namespace

QString ca3MontantBrut(JsonView valeur) {
    if (valeur.isMissing() || valeur.isNull()) {
        return u"0.00"_s;
    }
    // A number keeps its own decimals: 12.5 gives "12.5", not "12.50".
    if (!valeur.isString()) {
        return QString::fromUtf8(valeur.toBytes());
    }
    const QString texte = valeur.toString().trimmed();
    return texte.isEmpty() ? u"0.00"_s : texte;
}

Ca3DeclarationListItem Ca3DeclarationListItem::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.id = r.string("id"),
            .periodeStr = r.string("periode_str"),
            .periodicite = r.string("periodicite"),
            .case28TvaDue = ca3MontantBrut(json["case_28_tva_due"]),
            .case25CreditAReporter = ca3MontantBrut(json["case_25_credit_a_reporter"]),
            .case32TotalAPayer = ca3MontantBrut(json["case_32_total_a_payer"]),
            .finalizedAt = readHorodatage(r, "finalized_at")};
}

Ca3DeclarationListe Ca3DeclarationListe::fromJson(JsonView json) {
    const JsonReader r(json);
    Ca3DeclarationListe liste;
    const JsonView items = json["items"];
    // An absent or null "items" leaves the list empty; only a present value is read as an array.
    if (!items.isMissing() && !items.isNull()) {
        liste.items = json::readList(r.array("items"), &Ca3DeclarationListItem::fromJson);
    }
    // An absent total stays none and is not replaced by the number of items, which may be just one
    // page.
    const std::optional<double> total = r.optNumber("total");
    if (total) {
        liste.total = static_cast<qint64>(*total);
    }
    return liste;
}

Ca3DeclarationDetail Ca3DeclarationDetail::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.id = r.string("id"),
            .periodeStr = r.string("periode_str"),
            .finalizedAt = readHorodatage(r, "finalized_at"),
            .snapshot = r.optJsonObject("snapshot").value_or(Json::object())};
}

}  // namespace tavik::comptabilite
