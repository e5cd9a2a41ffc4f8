/*
 * Turns each received e-invoice into a balanced purchases entry, or into a waiting item with its
 * reason. The checks run in order and the first that fails decides: status and validated purchase,
 * currency, supplier, readable rates, then the announced total. Amounts are handled in integer
 * cents and rates in tenths of a percent, so 5.5 % is 55. Nothing is stored: the result is worked
 * out again from the row at each call, so it follows changes in the invoice, its purchase or the
 * supplier directory.
 */
#include "areas/compta_factures_recues.h"

#include "areas/achats_rows.h"

#include <QJsonArray>

#include <array>
#include <cmath>

namespace tavik::demo::compta_ledger::factures_recues {

namespace {

using namespace Qt::StringLiterals;

qint64 centimesDe(const QJsonValue& value) {
    // Going through a variant and text accepts both JSON strings and numbers; a missing or
    // unreadable amount gives 0. Rounding absorbs the binary error of the product.
    return qRound64(value.toVariant().toString().toDouble() * 100.0);
}

// The VAT of a base at a rate, rounded half away from zero to the cent, as the invoice's totals by
// rate compute it.
qint64 tvaAuTaux(qint64 base, Dixiemes taux) {
    const qint64 scaled = base * taux;
    // Integer division truncates toward zero, so the half added takes the sign of the amount: 5
    // cents at 10 % give 500, then 1000 / 1000 = 1, and -5 cents give -1.
    return (scaled + (scaled >= 0 ? 500 : -500)) / 1000;
}

// The rate whose VAT on `base` is `tva` (a cent apart at most): a file without lines gives only
// its totals.
std::optional<Dixiemes> tauxDesTotaux(qint64 base, qint64 tva) {
    static constexpr std::array<Dixiemes, 5> taux{200, 100, 55, 21, 0};
    for (const Dixiemes t : taux) {
        // A base of 10000 with 1000 of VAT misses 20 % (2000) and fits 10 %. With 1500 of VAT it
        // fits none, as happens when totals mix several rates.
        if (std::llabs(tvaAuTaux(base, t) - tva) <= 1) {
            return t;
        }
    }
    return std::nullopt;
}

FactureRecueEnSuspens enSuspens(const QJsonObject& facture, const QDate& jour, const QString& motif) {
    return {facture.value("id"_L1).toString(), facture.value("numero_facture"_L1).toString(), jour,
            centimesDe(facture.value("montant_ttc"_L1)), motif};
}

// Whether a purchase validated from the e-invoice books it.
bool parSonAchatValide(const DemoStore& store, const QJsonObject& facture) {
    const QJsonValue achatId = facture.value("achat_id"_L1);
    if (!achatId.isString()) {
        return false;
    }
    const auto achat = store.find(achats_rows::kAchatsRows, achatId.toString());
    // Until the purchase is validated, the e-invoice keeps its own entry; from then on the ledger
    // books the purchase and this entry disappears.
    return achat && achat->value("statut"_L1).toString() == u"VALIDEE";
}

}  // namespace

Comptabilisation comptabilisation(const DemoStore& store, const QJsonObject& facture,
                                  const QDate& aujourdhui) {
    const QString statut = facture.value("statut"_L1).toString();
    if (statut == u"IGNOREE" || statut == u"REFUSEE" || parSonAchatValide(store, facture)) {
        return {};
    }
    // Dated as the inbox dates it: "jours" days before today.
    const QDate jour = aujourdhui.addDays(-facture.value("jours"_L1).toInt());
    const QString devise = facture.value("devise"_L1).toString();
    // An empty currency is read as euros.
    if (!devise.isEmpty() && devise != u"EUR") {
        return {
            {},
            enSuspens(facture, jour, u"Facture en %1 : son montant en euros n'est pas connu."_s.arg(devise))};
    }
    const QString fournisseurId = facture.value("fournisseur_id"_L1).toString();
    // The supplier's id becomes the auxiliary account of the 401 line, and lettrage skips lines
    // without one.
    if (fournisseurId.isEmpty() || !store.find(u"fournisseurs"_s, fournisseurId)) {
        return {{}, enSuspens(facture, jour, u"Fournisseur non rapproché de l'annuaire des fournisseurs."_s)};
    }
    // Each rate's base from the lines, its VAT computed on it as the invoice's totals are; else the
    // totals, at the one rate they fit.
    QMap<Dixiemes, qint64> bases;
    for (const QJsonValue& v : facture.value("lignes"_L1).toArray()) {
        const QJsonObject l = v.toObject();
        // Bases are summed by rate before any VAT is computed. Three lines of 0.33 at 10 % make 99
        // cents and 10 of VAT, where rounding line by line would give 9.
        bases[static_cast<Dixiemes>(qRound(l.value("taux_tva"_L1).toDouble() * 10.0))] +=
            centimesDe(l.value("montant_ht"_L1));
    }
    if (bases.isEmpty()) {
        const qint64 ht = centimesDe(facture.value("montant_ht"_L1));
        const auto taux = tauxDesTotaux(ht, centimesDe(facture.value("montant_tva"_L1)));
        // A zero base with no VAT would fit the first rate tried, so it says nothing about the
        // rate and the invoice waits.
        if (ht == 0 || !taux) {
            return {
                {},
                enSuspens(facture, jour, u"Ni lignes ni totaux par taux lisibles dans le fichier reçu."_s)};
        }
        bases[*taux] = ht;
    }
    const bool avoir = facture.value("type_document"_L1).toString() == u"AVOIR";
    const QString fournisseur = facture.value("fournisseur_nom"_L1).toString();
    const QString id = facture.value("id"_L1).toString();
    Ecriture e{u"AC"_s,
               u"Achats"_s,
               u"AC-"_s + id,
               jour,
               facture.value("numero_facture"_L1).toString(),
               (avoir ? u"Avoir "_s : u"Facture "_s) + fournisseur,
               {}};
    e.sourceType = u"FACTURE_RECUE"_s;
    e.moment = QDateTime(jour, QTime(9, 0));
    // Puts expense and VAT lines on the debit side for an invoice and on the credit side for a
    // credit note; the supplier line below takes the opposite side.
    const auto ligne = [&](const QString& compte, const QString& libelle, qint64 montant, Dixiemes taux) {
        LigneEcriture l{compte, libelle, {}, {}, 0, 0, taux};
        (avoir ? l.credit : l.debit) = montant;
        e.lignes << l;
    };
    qint64 total = 0;
    for (auto it = bases.cbegin(); it != bases.cend(); ++it) {
        ligne(compteDAchat(it.key()), libelleCompteDAchat(it.key()), it.value(), it.key());
        total += it.value();
    }
    for (auto it = bases.cbegin(); it != bases.cend(); ++it) {
        if (const qint64 tva = tvaAuTaux(it.value(), it.key()); tva != 0) {
            ligne(u"445660"_s, u"TVA déductible sur autres biens et services"_s, tva, it.key());
            total += tva;
        }
    }
    const qint64 annonce = centimesDe(facture.value("montant_ttc"_L1));
    // One cent of difference is allowed per rate. With two rates and a computed 11550, an
    // announced 11552 is booked and 11553 waits. Without an announced total the check is skipped.
    if (facture.contains("montant_ttc"_L1) && std::llabs(annonce - total) > bases.size()) {
        return {{},
                enSuspens(facture, jour,
                          u"Ses lignes font %1, son total en annonce %2."_s.arg(montantEuros(total),
                                                                                montantEuros(annonce)))};
    }
    // The supplier line takes the computed total, not the announced one, so debits equal credits
    // even when the two differ by a cent.
    LigneEcriture tiers{u"401000"_s, u"Fournisseurs"_s, fournisseurId, fournisseur, 0, 0, 0};
    (avoir ? tiers.debit : tiers.credit) = total;
    // lettrage matches this line with others of the same supplier account that carry the same id,
    // once their sum is zero.
    tiers.piecePourLettrage = id;
    e.lignes << tiers;
    return {e, {}};
}

bool estDansLesLivres(const DemoStore& store, const QJsonObject& facture, const QDate& aujourdhui) {
    // The purchase is tested apart because comptabilisation returns the same empty result for an
    // invoice booked through its purchase and for one set aside or refused.
    return parSonAchatValide(store, facture) ||
           comptabilisation(store, facture, aujourdhui).ecriture.has_value();
}

FacturesRecues facturesRecues(const DemoStore& store, const QString& restoId, const QDate& aujourdhui) {
    FacturesRecues out;
    for (const QJsonObject& facture : store.where(achats_rows::kEinvoiceInboxRows, u"id_resto"_s, restoId)) {
        Comptabilisation c = comptabilisation(store, facture, aujourdhui);
        if (c.ecriture) {
            // A row with neither an entry nor a reason to wait is left out of both lists.
            out.ecritures << *c.ecriture;
        } else if (c.enSuspens) {
            out.enSuspens << *c.enSuspens;
        }
    }
    return out;
}

}  // namespace tavik::demo::compta_ledger::factures_recues
