/*
 * Checks a SIRET in stages: spaces removed, then the format, then the control key. erreurSiret
 * gives the message of the first stage that fails. siretCleValide does the cleaning and the format
 * test again, so it can also be called alone on text as typed.
 */
#include "features/staff/settings/utils/siret_luhn.h"

#include <QRegularExpression>

namespace tavik::settings {

using namespace Qt::StringLiterals;

namespace {

const QRegularExpression& quatorzeChiffres() {
    static const QRegularExpression pattern(u"^[0-9]{14}$"_s);
    return pattern;
}

}  // namespace

QString normaliserSiret(const QString& text) {
    QString out = text;
    out.remove(u' ');
    return out.trimmed();
}

std::optional<QString> erreurSiret(const QString& text) {
    const QString siret = normaliserSiret(text);
    if (siret.isEmpty()) {
        return std::nullopt;
    }
    if (!quatorzeChiffres().match(siret).hasMatch()) {
        return u"Le SIRET doit contenir exactement 14 chiffres."_s;
    }
    if (!siretCleValide(siret)) {
        return u"Ce SIRET est invalide : sa clé de contrôle ne correspond pas. Recopiez-le depuis votre avis "
               u"de situation INSEE."_s;
    }
    return std::nullopt;
}

bool siretCleValide(const QString& text) {
    const QString siret = normaliserSiret(text);
    if (!quatorzeChiffres().match(siret).hasMatch()) {
        return false;
    }
    // La Poste's establishments share one SIREN and do not follow the key.
    if (siret.startsWith(u"356000000"_s)) {
        return true;
    }
    int sum = 0;
    for (int i = 0; i < siret.size(); ++i) {
        const int digit = siret.at(i).digitValue();
        // Digits at even indexes are doubled, which leaves the last one, at index 13, as it is. A
        // doubled 7 gives 14, and 14 - 9 = 5, the same as 1 + 4.
        if (i % 2 == 1) {
            sum += digit;
        } else {
            const int doubled = digit * 2;
            sum += doubled > 9 ? doubled - 9 : doubled;
        }
    }
    return sum % 10 == 0;
}

}  // namespace tavik::settings
