/*
 * Turns the codes, names and amounts of the sales screens into French texts, a direction or a
 * fraction. The functions on cash movements share one table, kTypesMouvement, searched through
 * typeMouvement, so a kind's label, help and part in the balance sit in one row. Results depend on
 * the arguments alone, and missing or unknown input gives a fallback instead of an error.
 */
#include "features/staff/ventes/utils/ventes_labels.h"

#include "core/utils/decimal_text.h"
#include "core/utils/money.h"
#include "core/utils/number_format.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace tavik::ventes {

namespace {

// One kind of cash movement. The pointers refer to UTF-16 literals, which last as long as the
// program; compte tells whether the kind enters the theoretical balance.
struct TypeMouvement {
    const char16_t* type;
    const char16_t* libelle;
    const char16_t* aide;  // null: none
    bool compte;
};

// A kind without a row here is shown under its raw type, has no help and counts in the balance, so
// a new kind that must not count needs its row.
const TypeMouvement kTypesMouvement[] = {
    {u"OUVERTURE", u"Fond à l'ouverture",
     u"Trace du fond déposé à l'ouverture. Déjà compté dans le fond : n'entre pas une seconde fois dans le "
     u"calcul.",
     false},
    {u"FERMETURE", u"Fermeture de caisse",
     u"Marqueur de fin de session. Porte le montant compté, pas un mouvement d'argent : n'entre pas dans le "
     u"calcul.",
     false},
    {u"APPORT", u"Apport", nullptr, true},
    {u"SORTIE", u"Sortie", nullptr, true},
    {u"DEPOT_COFFRE", u"Dépôt au coffre", nullptr, true},
    {u"RETRAIT_COFFRE", u"Retrait du coffre", nullptr, true},
    {u"VENTE_ESPECES", u"Vente en espèces", u"Espèces encaissées et déposées dans ce tiroir.", true},
    {u"REMBOURSEMENT_ESPECES", u"Remboursement en espèces", u"Espèces rendues à un client depuis ce tiroir.",
     true},
    {u"ECART_COMPTAGE", u"Écart de comptage",
     u"Différence constatée entre le montant compté et le montant théorique. Créé automatiquement à la "
     u"fermeture, APRÈS le calcul du théorique : n'entre donc pas dans le calcul.",
     false},
};

// Exact, case-sensitive match. The pointer leads into the static table, so it stays valid; callers
// must handle null.
const TypeMouvement* typeMouvement(const QString& type) {
    for (const TypeMouvement& t : kTypesMouvement) {
        if (type == QStringView(t.type)) {
            return &t;
        }
    }
    return nullptr;
}

}  // namespace

QString statutRemiseLabel(const QString& usageStatus) {
    if (usageStatus == QStringLiteral("PARTIELLEMENT_UTILISEE")) {
        return QStringLiteral("Partiellement utilisée");
    }
    if (usageStatus == QStringLiteral("NON_UTILISEE")) {
        return QStringLiteral("Non utilisée");
    }
    return QStringLiteral("Utilisée");
}

QString montantRemiseLabel(const Remise& remise) {
    // A rate holding the text "null" is treated like an empty one, and the amount is shown
    // instead.
    if (remise.taux && !remise.taux->isEmpty() && *remise.taux != QStringLiteral("null")) {
        return formatTauxPourcentFr(*remise.taux);
    }
    return formatPriceStringToFrench(remise.montant.value_or(QString()));
}

QString initiales(const std::optional<QString>& name) {
    const QString trimmed = name.value_or(QString()).trimmed();
    if (trimmed.isEmpty()) {
        return QStringLiteral("?");
    }
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = trimmed.split(blanks, Qt::SkipEmptyParts);
    // One word gives its first two letters, several give the first letter of the first two: "Jean
    // Marc Paul" gives "JM". The blank test above ensures that words[0] exists.
    const QString letters = words.size() >= 2 ? words[0].left(1) + words[1].left(1) : words[0].left(2);
    return letters.toUpper();
}

QString personne(const std::optional<QString>& prenom, const std::optional<QString>& nom) {
    // Trimming after the join removes the blank left by a missing half: no first name and "Durand"
    // give "Durand".
    const QString full = QString(prenom.value_or(QString()) + u' ' + nom.value_or(QString())).trimmed();
    return full.isEmpty() ? QStringLiteral("—") : full;
}

SensEcart sensEcart(const std::optional<double>& ecart) {
    // Only an exact 0 counts as no gap; there is no tolerance, so 0.001 reads as excedent.
    if (!ecart || *ecart == 0) {
        return SensEcart::aucun;
    }
    return *ecart > 0 ? SensEcart::excedent : SensEcart::manque;
}

QString libelleTypeMouvementCaisse(const QString& type) {
    const TypeMouvement* t = typeMouvement(type);
    return t ? QString::fromUtf16(t->libelle) : type;
}

std::optional<QString> aideTypeMouvementCaisse(const QString& type) {
    const TypeMouvement* t = typeMouvement(type);
    if (!t || !t->aide) {
        return std::nullopt;
    }
    return QString::fromUtf16(t->aide);
}

bool compteDansLeSoldeTheorique(const QString& type) {
    const TypeMouvement* t = typeMouvement(type);
    return !t || t->compte;
}

double totalType(const QList<MouvementCaisse>& mouvements, const QString& type) {
    double total = 0;
    for (const MouvementCaisse& m : mouvements) {
        // A type with no movement in the list gives 0.
        if (m.type == type) {
            total += m.montant;
        }
    }
    return total;
}

double fractionPourcentage(const QString& pct) {
    QString text = pct.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const std::optional<double> value = parseDecimalText(text);
    // Infinities and NaN are turned into 0 here because std::clamp does not bring a NaN back into
    // range.
    if (!value || !std::isfinite(*value)) {
        return 0;
    }
    // "33,333" becomes 0.33333, then 3333 after scaling and rounding, then 0.3333; "150" gives
    // 1.5, which the clamp brings to 1.
    const double fraction = std::round(*value / 100.0 * 10000.0) / 10000.0;
    return std::clamp(fraction, 0.0, 1.0);
}

}  // namespace tavik::ventes
