#include "features/admin/editeur/models/editeur_json.h"

#include "core/utils/json_reader.h"
#include "features/admin/editeur/utils/editeur_decimal.h"

#include <QRegularExpression>

#include <algorithm>

namespace tavik::editeur {

namespace {

constexpr char16_t kEspaceFine = u'\u202F';

bool queDesZeros(const QString& chiffres) {
    return std::all_of(chiffres.begin(), chiffres.end(), [](QChar c) { return c == u'0'; });
}

QString grouperMilliers(const QString& chiffres) {
    QString r;
    r.reserve(chiffres.size() + chiffres.size() / 3);
    for (qsizetype i = 0; i < chiffres.size(); ++i) {
        if (i > 0 && (chiffres.size() - i) % 3 == 0) {
            r += kEspaceFine;
        }
        r += chiffres[i];
    }
    return r;
}

QString sansZerosDeTete(const QString& chiffres) {
    qsizetype i = 0;
    while (i < chiffres.size() && chiffres[i] == u'0') {
        ++i;
    }
    return i == chiffres.size() ? QStringLiteral("0") : chiffres.mid(i);
}

QString sansZerosDeFin(QString chiffres) {
    while (!chiffres.isEmpty() && chiffres.back() == u'0') {
        chiffres.chop(1);
    }
    return chiffres;
}

std::optional<QDate> readDateText(std::string_view texte) {
    if (const auto jour = json::parseDay(texte)) {
        return *jour;
    }
    const std::optional<QDateTime> instant = json::parseInstant(texte);
    if (!instant) {
        return std::nullopt;
    }
    // A zone after the time ("Z", "+02:00", "-0300", "+02") makes the text an instant.
    static const QRegularExpression zone(QStringLiteral("[T ][^Z+-]*(Z|[+-]\\d{2}(:?\\d{2})?)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString t = QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size())).trimmed();
    return zone.match(t).hasMatch() ? instant->toUTC().date() : instant->toLocalTime().date();
}

}  // namespace

QString editeurMontantFromJson(JsonView value) {
    return editeurMontantNullableFromJson(value).value_or(QStringLiteral("0"));
}

std::optional<QString> editeurMontantNullableFromJson(JsonView value) {
    if (value.isAbsent()) {
        return std::nullopt;
    }
    if (value.isString()) {
        return value.toString();
    }
    return QString::fromUtf8(value.toBytes());
}

std::optional<QDate> editeurDateNullableFromJson(JsonView value) {
    if (value.isAbsent()) {
        return std::nullopt;
    }
    if (!value.isString()) {
        throw JsonReadError(
            {}, std::string("expected an ISO 8601 date, got ") + JsonView::typeName(value.type()));
    }
    if (const auto date = readDateText(value.toUtf8())) {
        return date;
    }
    throw JsonReadError({}, "not an ISO 8601 date: \"" + std::string(value.toUtf8()) + "\"");
}

Json editeurDateNullableToJson(const std::optional<QDate>& date) {
    if (!date || !date->isValid()) {
        return Json();
    }
    return QStringLiteral("%1-%2-%3")
        .arg(date->year(), 4, 10, QLatin1Char('0'))
        .arg(date->month(), 2, 10, QLatin1Char('0'))
        .arg(date->day(), 2, 10, QLatin1Char('0'));
}

std::optional<QDate> editeurDateOptionnelle(const JsonReader& reader, std::string_view key) {
    try {
        return editeurDateNullableFromJson(reader[key]);
    } catch (JsonReadError& e) {
        e.prependKey(key);
        throw;
    }
}

QDate editeurDateRequise(const JsonReader& reader, std::string_view key) {
    if (reader.isAbsent(key)) {
        throw JsonReadError(std::string(key), "required date is missing or null");
    }
    return *editeurDateOptionnelle(reader, key);
}

std::optional<QString> normaliserSaisieMontant(const QString& saisie) {
    QString t = saisie;
    t.remove(kEspaceFine).remove(u'\u00A0').remove(u' ').remove(u'€').remove(u'%');
    t.replace(u',', u'.');
    t = t.trimmed();
    if (t.isEmpty()) {
        return std::nullopt;
    }
    return t;
}

QString decimalNormalise(const std::optional<QString>& texte) {
    if (!texte) {
        return QStringLiteral("0");
    }
    const std::optional<DecimalDecoupe> d = decouperDecimal(*texte);
    if (!d) {
        return sansBlancsAutour(*texte);
    }
    const QString entier = sansZerosDeTete(d->entier);
    const QString fraction = sansZerosDeFin(d->fraction);
    if (entier == u"0" && fraction.isEmpty()) {
        return QStringLiteral("0");
    }
    return (d->negatif ? QStringLiteral("-") : QString()) + entier +
           (fraction.isEmpty() ? QString() : u'.' + fraction);
}

bool montantEstNul(const std::optional<QString>& texte) {
    if (!texte) {
        return true;
    }
    const std::optional<DecimalDecoupe> d = decouperDecimal(*texte);
    return d && queDesZeros(d->entier) && queDesZeros(d->fraction);
}

bool montantEstNegatif(const std::optional<QString>& texte) {
    if (!texte) {
        return false;
    }
    const std::optional<DecimalDecoupe> d = decouperDecimal(*texte);
    return d && d->negatif && !(queDesZeros(d->entier) && queDesZeros(d->fraction));
}

QString formaterMontantEur(const std::optional<QString>& texte, bool avecSymbole) {
    if (!texte || texte->trimmed().isEmpty()) {
        return QStringLiteral("—");
    }
    const std::optional<DecimalDecoupe> d = decouperDecimal(*texte);
    if (!d) {
        return *texte;
    }
    const QString decimales = QString(d->fraction + QStringLiteral("00")).left(2);
    QString r =
        (d->negatif ? QStringLiteral("-") : QString()) + grouperMilliers(d->entier) + u',' + decimales;
    if (avecSymbole) {
        r += kEspaceFine;
        r += u'€';
    }
    return r;
}

QString formaterCoefficient(const QString& texte) {
    if (texte.trimmed().isEmpty()) {
        return QStringLiteral("—");
    }
    const std::optional<DecimalDecoupe> d = decouperDecimal(texte);
    if (!d) {
        return texte;
    }
    QString chiffres = d->entier + d->fraction;
    const qsizetype n = d->entier.size() + 2;
    if (chiffres.size() < n) {
        chiffres += QString(n - chiffres.size(), u'0');
    }
    const QString entier = sansZerosDeTete(chiffres.left(n));
    const QString fraction = sansZerosDeFin(chiffres.mid(n));
    return (d->negatif ? QStringLiteral("-") : QString()) + entier +
           (fraction.isEmpty() ? QString() : u',' + fraction) + kEspaceFine + u'%';
}

QString formaterTaux(const QString& texte) {
    if (texte.trimmed().isEmpty()) {
        return QStringLiteral("—");
    }
    const std::optional<DecimalDecoupe> d = decouperDecimal(texte);
    if (!d) {
        return texte;
    }
    const QString fraction = sansZerosDeFin(d->fraction);
    return (d->negatif ? QStringLiteral("-") : QString()) + d->entier +
           (fraction.isEmpty() ? QString() : u',' + fraction) + kEspaceFine + u'%';
}

}  // namespace tavik::editeur
