#pragma once

// Amounts, rates and dates of the publisher's books on the wire and on screen. An amount, a rate
// or a coefficient stays the decimal text the server sent ("1234.5", "-12.30", "0.8") from the
// JSON answer to the screen and back: it is never turned into a double. Nothing here throws but
// the reading of a date that is not ISO 8601 (the record being read then fails as a whole).

#include "core/utils/json.h"

#include <QDate>
#include <QString>

#include <optional>
#include <string_view>

namespace tavik {
class JsonReader;
}

namespace tavik::editeur {

// A JSON string as sent (no trimming, no check), a JSON number as its shortest text, "0" for
// null or a missing key.
QString editeurMontantFromJson(JsonView value);
// The same, none for null or a missing key.
std::optional<QString> editeurMontantNullableFromJson(JsonView value);

// A calendar date: a day alone as written, a date-time with a zone as its UTC date, one without
// a zone as its local date as written. Null or missing gives none; a text that is not ISO 8601
// (or any other JSON type) throws JsonReadError.
std::optional<QDate> editeurDateNullableFromJson(JsonView value);
// "2025-03-31" from the date's own fields; null for none.
Json editeurDateNullableToJson(const std::optional<QDate>& date);
// The reader's forms: required ones fail when missing or null.
QDate editeurDateRequise(const JsonReader& reader, std::string_view key);
std::optional<QDate> editeurDateOptionnelle(const JsonReader& reader, std::string_view key);

// A request key as a form's field is named by it: the key is written once, beside the request
// that sends it, and the sheet's field takes it from there.
inline QString editeurCle(std::string_view cle) {
    return QString::fromLatin1(cle.data(), qsizetype(cle.size()));
}

// A figure as typed: spaces (ordinary, no-break, narrow no-break), "€" and "%" removed, "," read
// as ".", trimmed; none when nothing is left. No other check.
std::optional<QString> normaliserSaisieMontant(const QString& saisie);
// The canonical form ("0010.0100" -> "10.01", "-0.000" -> "0", "+3.10" -> "3.1"); "0" for none;
// a text that does not read comes back trimmed.
QString decimalNormalise(const std::optional<QString>& texte);
// None is zero; a text that does not read is not.
bool montantEstNul(const std::optional<QString>& texte);
bool montantEstNegatif(const std::optional<QString>& texte);

// "1 234 567,89 €" (narrow no-break spaces), truncated to two decimals; "—" for none or blank; a
// text that does not read comes back unchanged.
QString formaterMontantEur(const std::optional<QString>& texte, bool avecSymbole = true);
// A fraction of one as a percentage: "0.8" -> "80 %", "0.333333" -> "33,3333 %".
QString formaterCoefficient(const QString& texte);
// A rate already in percent: "5.50" -> "5,5 %".
QString formaterTaux(const QString& texte);

}  // namespace tavik::editeur
