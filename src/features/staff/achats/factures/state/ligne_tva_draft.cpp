/*
 * Parses the texts typed on one VAT line, computes its VAT while the padlock is closed, and builds
 * the request it sends. The texts are the only store of the amounts: each read parses them again.
 * Code that sets the base, rate or regime directly must therefore call refreshTvaAuto() for the
 * VAT text to follow. toRequest() checks nothing and puts 0 for an unreadable amount, so a line
 * has to pass valider() before it is sent.
 */
#include "features/staff/achats/factures/state/ligne_tva_draft.h"

#include "features/staff/achats/factures/utils/montants_proclames.h"

using namespace Qt::StringLiterals;

namespace tavik::achats {

// An explicit tvaSaisieManuellement wins over the default, so a stored line can reopen with its
// padlock open and still not count as typed by hand.
LigneTvaDraft::LigneTvaDraft(QString id, std::optional<QString> tauxInitial, Options options)
    : baseTexte(std::move(options.baseHt)),
      tvaTexte(std::move(options.montantTva)),
      regime(options.regime),
      taux(std::move(tauxInitial)),
      nature(options.nature),
      tvaSaisieManuellement(options.tvaSaisieManuellement.value_or(!options.autoCalcul)),
      id_(std::move(id)),
      autoCalcul_(options.autoCalcul) {}

void LigneTvaDraft::setAutoCalcul(bool value) {
    autoCalcul_ = value;
    tvaSaisieManuellement = !value;
}

std::optional<double> LigneTvaDraft::baseHt() const {
    return parseMontantSaisi(baseTexte);
}

std::optional<double> LigneTvaDraft::montantTva() const {
    return parseMontantSaisi(tvaTexte);
}

std::optional<double> LigneTvaDraft::tauxNumerique() const {
    if (!taux) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = taux->trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

bool LigneTvaDraft::estVide() const {
    return baseTexte.trimmed().isEmpty() && tvaTexte.trimmed().isEmpty();
}

void LigneTvaDraft::refreshTvaAuto() {
    if (!autoCalcul_) {
        return;
    }
    if (regime == AchatRegimeTva::aucune) {
        tvaTexte = u"0,00"_s;
        return;
    }
    const std::optional<double> base = baseHt();
    const std::optional<double> tauxLu = tauxNumerique();
    // A missing base or rate empties the text, so the VAT of an earlier base does not stay beside
    // the new one.
    tvaTexte = base && tauxLu ? formatMontantChamp(tvaAutoCalculee(*base, *tauxLu)) : QString();
}

AchatLigneTvaRequest LigneTvaDraft::toRequest() const {
    const bool sansTva = regime == AchatRegimeTva::aucune;
    const std::optional<double> base = baseHt();
    const std::optional<double> tva = montantTva();
    return {.baseHt = base ? arrondiAuCentime(*base) : 0.0,
            .montantTva = sansTva || !tva ? 0.0 : arrondiAuCentime(*tva),
            .taux = sansTva ? std::nullopt : tauxNumerique(),
            .regime = regime,
            .nature = nature,
            .tvaSaisieManuellement = tvaSaisieManuellement};
}

std::optional<QString> LigneTvaDraft::valider() const {
    const std::optional<double> base = baseHt();
    if (!base) {
        return u"Base HT manquante ou illisible."_s;
    }
    if (*base < 0) {
        return u"La base HT ne peut pas être négative."_s;
    }
    const std::optional<double> tva = montantTva();
    if (regime == AchatRegimeTva::aucune) {
        // An empty VAT text passes as 0 here, and toRequest() sends 0 for this regime.
        if (tva.value_or(0.0) != 0.0) {
            return u"Régime « Aucune TVA » : le montant de TVA doit être 0."_s;
        }
        return std::nullopt;
    }
    if (!taux || taux->isEmpty()) {
        return u"Choisissez un taux de TVA."_s;
    }
    if (!tva) {
        return u"Montant de TVA manquant ou illisible."_s;
    }
    if (*tva < 0) {
        return u"Le montant de TVA ne peut pas être négatif."_s;
    }
    return std::nullopt;
}

}  // namespace tavik::achats
