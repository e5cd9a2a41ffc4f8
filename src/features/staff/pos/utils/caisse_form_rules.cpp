#include "features/staff/pos/utils/caisse_form_rules.h"

#include "core/api/error_texts.h"
#include "core/utils/decimal_text.h"
#include "core/utils/money.h"
#include "core/utils/validators.h"

#include <QRegularExpression>

#include <cmath>

namespace tavik::pos {
namespace {

QString withoutSpaces(QString text) {
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

}  // namespace

std::optional<double> parseMontantMouvement(const QString& text) {
    QString cleaned = withoutSpaces(text);
    cleaned.remove(u'-');
    const std::optional<double> value = parseTypedDecimal(cleaned);
    if (!value || *value <= 0) {
        return std::nullopt;
    }
    return value;
}

std::optional<QString> validateMontantMouvement(const QString& text) {
    if (text.isEmpty()) {
        return QStringLiteral("Le montant est requis");
    }
    static const QRegularExpression pattern(QStringLiteral("^\\d+(?:[.,]\\d+)?$"));
    if (!pattern.match(text).hasMatch() || !parseMontantMouvement(text)) {
        return QStringLiteral("Le montant est invalide");
    }
    return std::nullopt;
}

std::optional<QString> validateMotifMouvement(const QString& text) {
    const QString label = QStringLiteral("Motif");
    return Validators::chaine({Validators::requis(label), Validators::longueur(label, 5, 2000)})(text);
}

QString frMessageForMouvementCode(const std::optional<QString>& code) {
    const QString value = code.value_or(QString());
    if (value == QLatin1String("NO_DEVICE")) {
        return QStringLiteral("Impossible de déterminer la caisse.");
    }
    if (value == QLatin1String("CASH_SESSION_NOT_OPEN") ||
        value == QLatin1String("SESSION_CAISSE_NOT_OPEN")) {
        return QStringLiteral("Aucune session de caisse ouverte. Ouvrez une session avant un mouvement.");
    }
    if (value == QLatin1String("FORBIDDEN") || value == QLatin1String("PERMISSION_DENIED")) {
        return QStringLiteral("Vous n'avez pas les droits pour cette action.");
    }
    return unexpectedFailureMessage();
}

std::optional<double> parseComptage(const QString& text) {
    const QString cleaned = withoutSpaces(text);
    if (cleaned.contains(u'-')) {
        return std::nullopt;
    }
    const std::optional<double> value = parseTypedDecimal(cleaned);
    if (!value || *value < 0) {
        return std::nullopt;
    }
    return value;
}

std::optional<QString> validateComptage(const QString& text) {
    if (text.trimmed().isEmpty()) {
        return QStringLiteral("Veuillez saisir un montant compté");
    }
    if (!parseComptage(text)) {
        return QStringLiteral("Montant invalide (chiffres uniquement)");
    }
    return std::nullopt;
}

std::optional<QString> validateCommentaireCloture(const QString& text) {
    if (text.size() > 2000) {
        return QStringLiteral("Le commentaire ne doit pas dépasser 2000 caractères.");
    }
    return std::nullopt;
}

std::optional<EcartReading> readEcart(const QString& comptage, std::optional<double> theorique) {
    if (!theorique || comptage.trimmed().isEmpty()) {
        return std::nullopt;
    }
    const std::optional<double> counted = parseComptage(comptage);
    if (!counted) {
        return std::nullopt;
    }
    const double gap = *counted - *theorique;
    if (std::abs(gap) < 0.005) {
        return EcartReading{EcartKind::juste, QStringLiteral("Le compte est juste")};
    }
    const QString amount = formatPriceDoubleToFrench(std::abs(gap));
    if (gap > 0) {
        return EcartReading{EcartKind::enTrop, QStringLiteral("Il y a en trop ") + amount};
    }
    return EcartReading{EcartKind::manque, QStringLiteral("Il manque ") + amount};
}

QString pendingCashWarning(int count) {
    if (count == 1) {
        return QStringLiteral(
            "1 paiement espèce est en attente de dépôt — il doit être déposé avant. Enregistrez-le "
            "dans l'onglet mouvements.");
    }
    return QString::number(count) +
           QStringLiteral(
               " paiements espèces sont en attente de dépôt — ils doivent être déposés avant. "
               "Enregistrez-les dans l'onglet mouvements.");
}

}  // namespace tavik::pos
