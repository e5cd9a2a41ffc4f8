/*
 * Computes the page's counters, total and filtered lists by scanning `lignes` anew at each call.
 * Nothing is cached, so a changed line shows in the next read, at the cost of one pass per call.
 */
#include "features/staff/stocks/entree_stock/state/entree_stock_state.h"

#include <algorithm>

namespace tavik::stocks {

namespace {

template <class Predicate>
int compter(const QList<LignePointage>& lignes, Predicate keep) {
    return static_cast<int>(std::count_if(lignes.cbegin(), lignes.cend(), keep));
}

}  // namespace

QList<LignePointage> EntreeStockState::lignesAvecArticle() const {
    QList<LignePointage> out;
    for (const LignePointage& l : lignes) {
        if (l.aArticle()) {
            out.append(l);
        }
    }
    return out;
}

int EntreeStockState::nbSansArticle() const {
    return compter(lignes, [](const LignePointage& l) { return !l.aArticle(); });
}

// Lines without an article are left to nbSansArticle(), so no line is in both counts.
int EntreeStockState::nbAPointer() const {
    return compter(lignes, [](const LignePointage& l) { return l.aArticle() && !l.estPointee(); });
}

int EntreeStockState::nbPointees() const {
    return compter(lignes, [](const LignePointage& l) { return l.estPointee(); });
}

int EntreeStockState::nbConformes() const {
    return compter(lignes, [](const LignePointage& l) { return ligneEstConforme(l); });
}

// Shortages and surpluses both count: checked gaps of -2, 0 and 3 give 2 here, but one line in
// lignesEnSurReception().
int EntreeStockState::nbEcarts() const {
    return compter(lignes,
                   [](const LignePointage& l) { return l.estPointee() && ligneEcartQuantite(l) != 0; });
}

// The sum is signed, so 10 and -10 cancel out to 0.
double EntreeStockState::totalEcartHt() const {
    double total = 0.0;
    for (const LignePointage& l : lignes) {
        total += ligneEcartValeurHt(l);
    }
    return total;
}

QList<LignePointage> EntreeStockState::lignesEnSurReception() const {
    QList<LignePointage> out;
    for (const LignePointage& l : lignes) {
        if (l.estPointee() && ligneEcartQuantite(l) > 0) {
            out.append(l);
        }
    }
    return out;
}

}  // namespace tavik::stocks
