/*
 * Derives from an invoice record what may be credited: its lines as selectable entries, its single
 * VAT rate if there is one, the amount left, and the right to issue. The functions keep no state
 * and change nothing on the invoice. Amounts turn into whole cents before they are subtracted or
 * compared, which keeps binary fractions out of the limits.
 */
#include "features/staff/clients_pro/avoirs/utils/avoir_regles.h"

#include "core/utils/json_reader.h"

#include <cmath>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

namespace {

// Takes a JSON number or a text with a comma or a point: " 12,50 " becomes "12.50" and gives 12.5,
// while "n/a" or a null gives 0.
double lineAmount(JsonView value) {
    if (value.isNumber()) {
        return value.toDouble();
    }
    if (!value.isString()) {
        return 0;
    }
    bool ok = false;
    const double parsed = value.toString().replace(u',', u'.').trimmed().toDouble(&ok);
    return ok ? parsed : 0;
}

}  // namespace

QList<AvoirLigneSource> lignesAvoirables(const FactureB2B& facture) {
    QList<AvoirLigneSource> sources;
    sources.reserve(facture.lignesSnapshot.size());
    int index = 0;
    for (const Json& ligne : facture.lignesSnapshot) {
        AvoirLigneSource s;
        // The index counts the invoice's lines from 0 with none skipped, because it is what
        // identifies the line to the server; the fallback label counts from 1, so index 0 reads
        // "Ligne 1".
        s.index = index;
        const QString libelle =
            ligne["libelle"].isString() ? ligne["libelle"].toString().trimmed() : QString();
        s.libelle = libelle.isEmpty() ? u"Ligne %1"_s.arg(index + 1) : libelle;
        s.montantHt = lineAmount(ligne["montant_ht"]);
        s.montantTtc = lineAmount(ligne["montant_ttc"]);
        if (ligne["date_consommation"].isString()) {
            s.dateConsommation = json::parseInstant(ligne["date_consommation"].toString());
        }
        if (ligne["consommateur_pro_nom"].isString()) {
            s.consommateurProNom = ligne["consommateur_pro_nom"].toString();
        }
        sources.append(s);
        ++index;
    }
    return sources;
}

bool montantLibrePossible(const FactureB2B& facture) {
    return facture.tvaSummary.size() == 1;
}

std::optional<QString> tauxUniqueFacture(const FactureB2B& facture) {
    if (facture.tvaSummary.size() != 1) {
        return std::nullopt;
    }
    const JsonView taux = facture.tvaSummary.first()["taux"];
    if (taux.isNumber()) {
        // The 'g' format drops trailing zeros, so 20.0 gives "20" and 5.5 stays "5.5"; a rate
        // received as text is returned untouched.
        return QString::number(taux.toDouble(), 'g', 15);
    }
    if (taux.isString()) {
        return taux.toString();
    }
    return std::nullopt;
}

bool peutEmettreUnAvoir(const FactureB2B& facture, bool gereLesFactures, std::optional<UserRole> role) {
    // The role is tested for presence before it is read, so an unknown user is refused.
    return facture.type != TypeFactureB2B::avoir && gereLesFactures && role &&
           (*role == UserRole::patron || *role == UserRole::admin);
}

qint64 centimes(double euros) {
    // Rounding matters because 0.29 * 100.0 is slightly under 29 in binary: truncation would give
    // 28 cents, llround gives 29.
    return qint64(std::llround(euros * 100.0));
}

qint64 resteAvoirableCentimes(const FactureB2B& facture) {
    // Both sides are rounded before the subtraction: 50.30 less 20.10 is 5030 - 2010 = 3020 cents.
    // An invoice credited beyond its total gives 0.
    return std::max<qint64>(0, centimes(facture.montantTtc) - centimes(facture.montantAvoirsTotal));
}

}  // namespace tavik::clients_pro
