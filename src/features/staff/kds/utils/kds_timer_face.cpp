#include "features/staff/kds/utils/kds_timer_face.h"

#include "core/ws/ws_message_parser.h"

#include <algorithm>

namespace tavik::kds {

QString formatKdsTime(qint64 seconds) {
    if (seconds < 1) {
        return QStringLiteral("0s");
    }
    const qint64 minutes = seconds / 60;
    const qint64 rest = seconds % 60;
    if (minutes == 0) {
        return QString::number(rest) + QLatin1Char('s');
    }
    if (rest == 0) {
        return QString::number(minutes) + QLatin1Char('m');
    }
    return QString::number(minutes) + QLatin1Char('m') +
           QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
}

std::optional<QDateTime> parseKdsLaunchTime(const QString& launchedAt) {
    if (launchedAt.trimmed().isEmpty()) {
        return std::nullopt;
    }
    return WsMessageParser::parseWsDate(Json(launchedAt.trimmed()));
}

KdsTimerFace kdsTimerFace(const std::optional<QDateTime>& launchedAt, qint64 tempsCuisson,
                          const QDateTime& now) {
    KdsTimerFace face;
    if (!launchedAt || tempsCuisson <= 0) {
        return face;
    }
    face.shown = true;
    face.elapsed = launchedAt->msecsTo(now) / 1000;  // truncated toward zero
    face.remaining = tempsCuisson - face.elapsed;
    face.done = face.remaining < 1;
    const double progress = std::clamp(double(face.elapsed) / double(tempsCuisson), 0.0, 1.0);
    if (face.done) {
        face.ringTone = KdsTimerTone::ready;
        face.labelTone = KdsTimerTone::ready;
        face.ringShare = 1.0;
        face.label = QStringLiteral("✓");
        face.caption = QStringLiteral("PRÊT");
        return face;
    }
    face.ringTone = face.remaining >= 60   ? KdsTimerTone::running
                    : face.remaining >= 30 ? KdsTimerTone::soon
                                           : KdsTimerTone::late;
    face.labelTone = face.remaining >= 30 ? KdsTimerTone::label : KdsTimerTone::late;
    face.ringShare = 1.0 - progress;
    face.label = formatKdsTime(std::clamp<qint64>(face.remaining, 0, 99999));
    face.caption = QStringLiteral("CUISSON");
    return face;
}

}  // namespace tavik::kds
