#include "features/staff/click_and_collect/config/utils/cc_config_form.h"

#include <QStringList>

#include <algorithm>

namespace tavik::click_and_collect {

using namespace Qt::StringLiterals;

CcConfigForm CcConfigForm::hydrated(const ClickAndCollectConfig& config) {
    CcConfigForm form;
    form.baseEnabled = form.enabled = config.enabled;
    form.basePrepTime = config.prepTimeMinutes;
    form.basePickupMessage = config.pickupMessage;
    form.baseServiceWindows = config.serviceWindows;
    form.serviceWindows = config.serviceWindows;
    form.prepTimeText = QString::number(config.prepTimeMinutes);
    form.pickupMessageText = config.pickupMessage.value_or(QString());
    return form;
}

int CcConfigForm::curPrepTime() const {
    bool ok = false;
    const int typed = prepTimeText.trimmed().toInt(&ok);
    return std::clamp(ok ? typed : basePrepTime, 0, kMaxPrepTime);
}

std::optional<QString> CcConfigForm::curPickupMessage() const {
    const QString message = pickupMessageText.trimmed();
    if (message.isEmpty()) {
        return std::nullopt;
    }
    return message;
}

bool sameCcWindows(const QList<CcServiceWindow>& a, const QList<CcServiceWindow>& b) {
    return a == b;
}

bool CcConfigForm::isDirty() const {
    return enabled != baseEnabled || curPrepTime() != basePrepTime ||
           curPickupMessage() != basePickupMessage || !sameCcWindows(serviceWindows, baseServiceWindows);
}

Json CcConfigForm::buildDiff() const {
    Json diff = Json::object();
    if (enabled != baseEnabled) {
        diff.set("enabled", enabled);
    }
    if (const int prep = curPrepTime(); prep != basePrepTime) {
        diff.set("prep_time_minutes", prep);
    }
    if (const std::optional<QString> message = curPickupMessage(); message != basePickupMessage) {
        diff.set("pickup_message", Json(message));
    }
    if (!sameCcWindows(serviceWindows, baseServiceWindows)) {
        diff.set("service_windows", Json(serviceWindows));
    }
    return diff;
}

void CcConfigForm::cancel() {
    enabled = baseEnabled;
    serviceWindows = baseServiceWindows;
    prepTimeText = QString::number(basePrepTime);
    pickupMessageText = basePickupMessage.value_or(QString());
}

QTime parseCcWindowTime(const QString& text) {
    const QStringList parts = text.split(u':');
    if (parts.size() < 2) {
        return QTime(12, 0);
    }
    bool hourOk = false;
    bool minuteOk = false;
    const int hour = parts[0].toInt(&hourOk);
    const int minute = parts[1].toInt(&minuteOk);
    if (!hourOk || !minuteOk || hour < 0 || hour > 23 || minute < 0 || minute > 59) {
        return QTime(12, 0);
    }
    return QTime(hour, minute);
}

QString formatCcWindowTime(const QTime& time) {
    return time.toString(u"HH:mm"_s);
}

FailureText clickAndCollectConfigFailureText() {
    return {
        .codes = {{u"CLICK_COLLECT_NOT_FOUND"_s, u"Configuration Click & Collect introuvable."_s},
                  {u"CLICK_COLLECT_NOT_ENABLED"_s,
                   u"Le Click & Collect n'est pas activé pour cet établissement."_s},
                  {u"CLICK_COLLECT_CLOSED"_s, u"Le Click & Collect est fermé sur ce créneau."_s},
                  {u"TABLE_ORDERING_DISABLED"_s, u"La prise de commande est désactivée sur le comptoir."_s},
                  {u"CLICK_COLLECT_TVA_EMPORTER_MANQUANTE"_s, std::nullopt}},
        .forbidden = u"Vous n'avez pas les droits pour modifier la configuration."_s,
        .notFound = u"Configuration Click & Collect introuvable."_s,
        .conflict = u"Conflit avec l'état actuel de la configuration."_s,
        .validation = u"Configuration invalide, vérifiez les valeurs saisies."_s,
        .server = u"Une erreur serveur est survenue, réessayez dans un moment."_s,
        .fieldMessagesFirst = true};
}

}  // namespace tavik::click_and_collect
