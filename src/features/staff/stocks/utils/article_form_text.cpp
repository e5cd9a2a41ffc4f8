/*
 * Turns VAT rates and bank products into what the article form displays and holds. The two text
 * functions trim their parts and return nothing when there is nothing to show. The two suggestion
 * functions build full catalogue records from the short references a bank product carries, filling
 * the fields it lacks with neutral values.
 */
#include "features/staff/stocks/utils/article_form_text.h"

#include "core/utils/number_format.h"

#include <QDateTime>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

std::optional<QString> tvaPickerLabel(const std::optional<catalogue::Tva>& tva) {
    if (!tva) {
        return std::nullopt;
    }
    const QString rate = formatNombreFr(tva->taux) + u'%';
    const QString label = tva->libelle.trimmed();
    return label.isEmpty() ? rate : label + u' ' + rate;
}

std::optional<QString> suggestionSecondLine(const BanqueProduit& produit) {
    const QString marque = produit.marque.value_or(QString()).trimmed();
    const QString unite = produit.unite.trimmed();
    if (!marque.isEmpty() && !unite.isEmpty()) {
        return marque + u" · "_s + unite;
    }
    if (!marque.isEmpty()) {
        return marque;
    }
    if (!unite.isEmpty()) {
        return unite;
    }
    return std::nullopt;
}

std::optional<catalogue::Tva> suggestedTva(const BanqueProduit& produit) {
    if (!produit.tvaAchat) {
        return std::nullopt;
    }
    // One fixed date, the same on each call, fills both timestamps, so they say nothing of the
    // real record's age.
    const QDateTime epoch(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC);
    return catalogue::Tva{.id = produit.tvaAchat->id,
                          .createdAt = epoch,
                          .updatedAt = epoch,
                          .taux = produit.tvaAchat->taux,
                          .libelle = produit.tvaAchat->libelle.value_or(QString()),
                          .idLigneCompte = QString()};
}

std::optional<catalogue::LigneCompte> suggestedLigneCompteAchat(const BanqueProduit& produit) {
    if (!produit.ligneCompteAchat) {
        return std::nullopt;
    }
    // The bank product's reference gives no account, so `idCompte` is left empty; the other three
    // fields are copied as they are.
    return catalogue::LigneCompte{.id = produit.ligneCompteAchat->id,
                                  .numero = produit.ligneCompteAchat->numero,
                                  .libelle = produit.ligneCompteAchat->libelle,
                                  .idCompte = QString()};
}

}  // namespace tavik::stocks
