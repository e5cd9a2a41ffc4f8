/*
 * Turns date values from server frames into one UTC text form and orders such texts. A value is
 * parsed to a QDateTime and then formatted; because QDateTime stops at the millisecond, the three
 * digits below it are read from the original text and handed to the formatter separately. Ordering
 * works on the texts alone, without parsing them again.
 */
#include "core/utils/ws_date_text.h"

#include "core/utils/json_reader.h"

namespace tavik {

namespace {

// The fourth to sixth digits of the fraction of the seconds, as an integer; 0 without them.
int subMillisecondDigits(QStringView text) {
    qsizetype i = text.indexOf(u'T');
    if (i < 0) {
        i = text.indexOf(u' ');
    }
    if (i < 0) {
        return 0;
    }
    // Without a fraction this stops at the last character, so the digit loop below starts past the
    // end and the result is 0.
    for (; i + 1 < text.size(); ++i) {
        if ((text[i] == u'.' || text[i] == u',') && text[i + 1].isDigit()) {
            break;
        }
    }
    int micros = 0;
    qsizetype digit = 0;
    // Digits beyond the sixth are dropped, not rounded. For ".2501" the digits 2, 5 and 0 are
    // skipped, 1 is kept, and the padding below turns it into 100.
    for (qsizetype j = i + 1; j < text.size() && text[j].isDigit() && digit < 6; ++j, ++digit) {
        if (digit >= 3) {
            micros = micros * 10 + text[j].digitValue();
        }
    }
    for (; digit < 6; ++digit) {
        if (digit >= 3) {
            micros *= 10;
        }
    }
    return micros;
}

// "yyyy-MM-ddTHH:mm:ss.zzzZ" written with six digits of fraction; any other text as it is.
QString withMicroseconds(const QString& text) {
    constexpr qsizetype kMillisecondsForm = 24;
    if (text.size() == kMillisecondsForm && text.back() == u'Z' && text[19] == u'.') {
        return text.first(23) + QStringLiteral("000Z");
    }
    return text;
}

}  // namespace

bool wsDateTextLess(const QString& a, const QString& b) {
    if (a.size() == b.size()) {
        return a < b;
    }
    return withMicroseconds(a) < withMicroseconds(b);
}

QString formatWsDate(const QDateTime& instant, int microseconds) {
    if (!instant.isValid()) {
        return {};
    }
    const QDateTime utc = instant.toUTC();
    const QDate day = utc.date();
    // The digit writer below has exactly four columns for the year and no sign, so other years go
    // through Qt's formatting.
    if (day.year() < 0 || day.year() > 9999) {
        QString text = utc.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
        if (microseconds > 0) {
            text += QStringLiteral("%1").arg(microseconds, 3, 10, QLatin1Char('0'));
        }
        return text + u'Z';
    }
    // Written digit by digit: a live snapshot carries hundreds of these, and Qt's pattern
    // formatting goes through the calendar and the locale for each.
    const QTime time = utc.time();
    // The longest form takes 27 characters: 19 up to the seconds, the dot, six digits and "Z". No
    // terminator is needed, since the length is passed on.
    char text[28];
    char* at = text;
    const auto put = [&at](int value, int digits) {
        // Filled from the right, which gives the leading zeros: 7 in two digits becomes "07".
        for (int i = digits - 1; i >= 0; --i) {
            at[i] = char('0' + value % 10);
            value /= 10;
        }
        at += digits;
    };
    const auto sep = [&at](char c) { *at++ = c; };
    put(day.year(), 4);
    sep('-');
    put(day.month(), 2);
    sep('-');
    put(day.day(), 2);
    sep('T');
    put(time.hour(), 2);
    sep(':');
    put(time.minute(), 2);
    sep(':');
    put(time.second(), 2);
    sep('.');
    put(time.msec(), 3);
    if (microseconds > 0) {
        put(microseconds, 3);
    }
    sep('Z');
    return QString::fromLatin1(text, at - text);
}

std::optional<QDateTime> parseWsDate(JsonView value) {
    if (value.isNumber()) {
        if (!value.isInteger()) {
            return std::nullopt;
        }
        try {
            return QDateTime::fromMSecsSinceEpoch(value.toInt64(), Qt::UTC);
        } catch (const JsonError&) {
            return std::nullopt;
        }
    }
    if (!value.isString()) {
        return std::nullopt;
    }
    const QString text = value.toString();
    if (auto instant = json::parseInstant(QStringView(text))) {
        return instant;
    }
    // Second attempt, for a text that names no offset: with "Z" added it reads as UTC.
    const QString utc = text + QLatin1Char('Z');
    return json::parseInstant(QStringView(utc));
}

std::optional<QString> wsDateText(JsonView value) {
    const std::optional<QDateTime> instant = parseWsDate(value);
    if (!instant) {
        return std::nullopt;
    }
    return formatWsDate(*instant, value.isString() ? subMillisecondDigits(value.toString()) : 0);
}

}  // namespace tavik
