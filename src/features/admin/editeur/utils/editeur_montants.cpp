#include "features/admin/editeur/utils/editeur_montants.h"

#include "features/admin/editeur/utils/editeur_decimal.h"

namespace tavik::editeur {

namespace {

// Both operands read and aligned, or none.
std::optional<std::pair<DecimalExact, DecimalExact>> readPair(const MontantTexte& a, const MontantTexte& b) {
    std::optional<DecimalExact> x = DecimalExact::lire(a);
    std::optional<DecimalExact> y = DecimalExact::lire(b);
    if (!x || !y) {
        return std::nullopt;
    }
    DecimalExact::aligner(*x, *y);
    return std::pair{*x, *y};
}

}  // namespace

std::optional<QString> additionnerMontants(const MontantTexte& a, const MontantTexte& b) {
    const auto paire = readPair(a, b);
    if (!paire) {
        return std::nullopt;
    }
    return DecimalExact{paire->first.valeur + paire->second.valeur, paire->first.echelle}.toText();
}

std::optional<QString> soustraireMontants(const MontantTexte& a, const MontantTexte& b) {
    const auto paire = readPair(a, b);
    if (!paire) {
        return std::nullopt;
    }
    return DecimalExact{paire->first.valeur - paire->second.valeur, paire->first.echelle}.toText();
}

QString sommeMontants(const QList<MontantTexte>& montants) {
    DecimalExact total;
    for (const MontantTexte& m : montants) {
        std::optional<DecimalExact> x = DecimalExact::lire(m);
        if (!x) {
            continue;
        }
        DecimalExact::aligner(total, *x);
        total.valeur = total.valeur + x->valeur;
    }
    return total.toText();
}

std::optional<QString> ecartAbsolu(const MontantTexte& a, const MontantTexte& b) {
    std::optional<QString> d = soustraireMontants(a, b);
    if (d && d->startsWith(u'-')) {
        d->remove(0, 1);
    }
    return d;
}

std::optional<int> comparerMontants(const MontantTexte& a, const MontantTexte& b) {
    const auto paire = readPair(a, b);
    if (!paire) {
        return std::nullopt;
    }
    return comparer(paire->first.valeur, paire->second.valeur);
}

bool montantSuperieurA(const MontantTexte& a, const MontantTexte& b) {
    const std::optional<int> c = comparerMontants(a, b);
    return c && *c > 0;
}

std::optional<QString> tvaProposee(const MontantTexte& base, const MontantTexte& taux) {
    const std::optional<DecimalExact> b = DecimalExact::lire(base);
    const std::optional<DecimalExact> t = DecimalExact::lire(taux);
    if (!b || !t) {
        return std::nullopt;
    }
    // Dividing by 100 is two more decimals.
    const DecimalExact produit{b->valeur * t->valeur, b->echelle + t->echelle + 2};
    return produit.aDeuxDecimales().toText();
}

}  // namespace tavik::editeur
