/*
 * Builds the labels, sentences and small derived values of the booking rules screens, and reads
 * the times and numbers typed there. The functions keep no state beyond constant tables built on
 * first use. Missing or unreadable input gives none or a default text, not an exception. The
 * public link relies on the slug's exact form, and the rule checks and the proposal of a next rule
 * share the same range of minutes, so these are to be changed together.
 */
#include "features/staff/reservations/config/utils/reservation_rules_texts.h"

#include "core/utils/reservation_rules.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace tavik::reservations {

using namespace Qt::StringLiterals;

namespace {

// Accented letters the slug folds; any other character stays as it is until the next step.
const QHash<QChar, QString>& slugFolds() {
    static const QHash<QChar, QString> folds = [] {
        QHash<QChar, QString> table;
        const auto add = [&table](const QString& from, const QString& to) {
            // Each letter of the first text maps to the whole second text, which is a string and
            // not a character because "œ" and "æ" fold to two letters.
            for (const QChar c : from) {
                table.insert(c, to);
            }
        };
        add(u"àáâäãå"_s, u"a"_s);
        add(u"ç"_s, u"c"_s);
        add(u"èéêë"_s, u"e"_s);
        add(u"ìíîï"_s, u"i"_s);
        add(u"ñ"_s, u"n"_s);
        add(u"òóôöõ"_s, u"o"_s);
        add(u"ùúûü"_s, u"u"_s);
        add(u"ýÿ"_s, u"y"_s);
        add(u"œ"_s, u"oe"_s);
        add(u"æ"_s, u"ae"_s);
        return table;
    }();
    return folds;
}

// Absent and unreadable both give none, so one value_or at the caller covers the two cases.
std::optional<int> trimmedInt(const std::optional<QString>& text) {
    if (!text) {
        return std::nullopt;
    }
    bool ok = false;
    const int value = text->trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

QString holdLinkTtlShortLabel(int minutes) {
    return lateCancelDelayLabel(minutes);
}

// The delay matters only when late cancellations are charged; otherwise it is ignored.
QString holdCancellationRuleSentence(bool lateCancelCharged, int lateCancelDelayMinutes) {
    if (lateCancelCharged) {
        return u"Une annulation par le client après la limite ("_s +
               holdLinkTtlShortLabel(lateCancelDelayMinutes) +
               u" avant l'heure réservée) conserve l'empreinte et déclenche le débit automatiquement, avec "
               u"un délai pour y renoncer."_s;
    }
    return u"Toute annulation libère l'empreinte sans débit ; seule une absence non annulée peut être "
           u"débitée, à la main."_s;
}

// "L'Été à Nice" is lowered, folded to "l'ete a nice", then gives "l-ete-a-nice". Lowering comes
// first because the fold table and the kept ranges hold small letters only.
QString slugifyRestoName(const QString& name) {
    const QString lower = name.toLower();
    QString folded;
    folded.reserve(lower.size());
    for (const QChar c : lower) {
        const auto it = slugFolds().constFind(c);
        if (it != slugFolds().constEnd()) {
            folded += *it;
        } else {
            folded += c;
        }
    }
    QString slug;
    slug.reserve(folded.size());
    bool inRun = false;
    for (const QChar c : folded) {
        const char16_t u = c.unicode();
        const bool kept = (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
        if (kept) {
            slug += c;
            // A run of other characters leaves a single dash, however long it is.
            inRun = false;
        } else if (!inRun) {
            slug += u'-';
            inRun = true;
        }
    }
    // One removal at each end is enough, as runs are already reduced to one dash. A name with no
    // letter or digit to keep is down to "-" here and ends up empty.
    if (slug.startsWith(u'-')) {
        slug.remove(0, 1);
    }
    if (slug.endsWith(u'-')) {
        slug.chop(1);
    }
    return slug;
}

QString reservationPublicLink(const QString& siteBase, const QString& restoId,
                              const std::optional<QString>& restoName) {
    // "Chez Zoé" with the id 12 ends in "/reservation/chez-zoe--12". A slug never holds two dashes
    // in a row, so "--" marks where the id starts; without a name, or with an empty slug, the id
    // stands alone.
    const QString slug = restoName ? slugifyRestoName(*restoName) : QString();
    QString base = siteBase;
    // Removes every final slash, so that the path joined below does not start with two.
    while (base.endsWith(u'/')) {
        base.chop(1);
    }
    return base + u"/reservation/"_s + (slug.isEmpty() ? QString() : slug + u"--"_s) + restoId;
}

std::optional<QTime> parseTimeOfDay(const std::optional<QString>& text) {
    if (!text) {
        return std::nullopt;
    }
    const QStringList parts = text->split(u':');
    // Parts after the minutes are ignored: "19:30:00" gives 19:30. "19" and "24:00" give none.
    if (parts.size() < 2) {
        return std::nullopt;
    }
    bool hoursOk = false;
    bool minutesOk = false;
    const int hours = parts[0].toInt(&hoursOk, 10);
    const int minutes = parts[1].toInt(&minutesOk, 10);
    if (!hoursOk || !minutesOk || hours < 0 || hours > 23 || minutes < 0 || minutes > 59) {
        return std::nullopt;
    }
    return QTime(hours, minutes);
}

// A text that does not read shows the same words as no limit at all.
QString displayCutoff(const std::optional<QString>& text) {
    const std::optional<QTime> time = parseTimeOfDay(text);
    return time ? time->toString(u"HH:mm"_s) : u"Aucune limite"_s;
}

std::optional<QString> durationRulesError(const QList<ReservationDurationRule>& rules) {
    // Starting from 0 lets any first threshold of 1 or more through. Each later one must exceed
    // the one before, so 2, 4, 4 fails at the third rule. The first fault in list order is
    // returned, and an empty list passes.
    int previous = 0;
    for (const ReservationDurationRule& rule : rules) {
        if (rule.maxParty < 1) {
            return u"Chaque règle doit viser au moins 1 couvert."_s;
        }
        if (rule.minutes < 15 || rule.minutes > 600) {
            return u"La durée doit être comprise entre 15 et 600 minutes."_s;
        }
        if (rule.maxParty <= previous) {
            return u"Les seuils de couverts doivent être strictement croissants (ex. 2, 4, 6…)."_s;
        }
        previous = rule.maxParty;
    }
    return std::nullopt;
}

ReservationDurationRule nextDurationRule(const std::optional<QString>& lastThreshold,
                                         const std::optional<QString>& lastMinutes) {
    // Takes the last row as typed: 4 covers and 90 minutes lead to 6 and 105. With no row to read,
    // 0 and 75 lead to 2 and 90. The clamp keeps the proposal within the minutes
    // durationRulesError accepts, so 600 stays 600.
    const int threshold = trimmedInt(lastThreshold).value_or(0);
    const int minutes = trimmedInt(lastMinutes).value_or(75);
    return {.maxParty = threshold + 2, .minutes = std::clamp(minutes + 15, 15, 600)};
}

QString weekdayLabel(int weekday) {
    static const QStringList labels{u"Lundi"_s,    u"Mardi"_s,  u"Mercredi"_s, u"Jeudi"_s,
                                    u"Vendredi"_s, u"Samedi"_s, u"Dimanche"_s};
    // Days count from 0 for Monday; a number outside 0 to 6 shows Monday instead of reading past
    // the list.
    return weekday >= 0 && weekday < labels.size() ? labels[weekday] : labels[0];
}

QString coversRangeLabel(int capMin, int capMax) {
    // A range of one size shows a single number: 6 and 6 give "6 couverts", 5 and 6 give "5 à 6
    // couverts".
    if (capMin == capMax) {
        return QString::number(capMax) + u" couverts"_s;
    }
    return QString::number(capMin) + u" à "_s + QString::number(capMax) + u" couverts"_s;
}

QString tableNumbersLabel(const QList<std::optional<int>>& numeros) {
    QStringList parts;
    for (const std::optional<int>& numero : numeros) {
        // An unknown number keeps its place in the label as "T?", so the count of joined tables
        // still shows.
        parts << (numero ? u"T"_s + QString::number(*numero) : u"T?"_s);
    }
    return parts.join(u" + "_s);
}

QString reservablePlaceLabel(bool isComptoir, std::optional<qint64> numero,
                             std::optional<qint64> numeroComptoir) {
    // Counters and tables are numbered separately, so only the number of the place's own kind is
    // read; without it the bare word remains.
    if (isComptoir) {
        return numeroComptoir ? u"Comptoir N°"_s + QString::number(*numeroComptoir) : u"Comptoir"_s;
    }
    return numero ? u"Table N°"_s + QString::number(*numero) : u"Table"_s;
}

}  // namespace tavik::reservations
