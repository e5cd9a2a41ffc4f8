#include "areas/compta_ledger.h"

#include "areas/archive_chain.h"
#include "areas/area_support.h"
#include "areas/bill_rows.h"
#include "areas/caisse_rows.h"
#include "areas/compta_clients_pro.h"
#include "areas/compta_exercices.h"
#include "areas/compta_factures_recues.h"
#include "areas/compta_operations.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <array>
#include <optional>

namespace tavik::demo::compta_ledger {

namespace {

using namespace Qt::StringLiterals;

const QString kComptaMois = u"compta_mois"_s;
const QString kTicketsZ = u"ventes_tickets_z"_s;
const QString kRemboursements = u"ventes_remboursements"_s;
const QString kPaiementsCaisse = u"paiements"_s;
const QString kAchats = u"achats"_s;
const QString kEcrituresTenues = u"ecritures_comptables"_s;

qint64 centimes(const QJsonValue& value) {
    return qRound64(value.toVariant().toString().toDouble() * 100.0);
}

Dixiemes dixiemesDe(const QJsonValue& taux) {
    return static_cast<Dixiemes>(qRound(taux.toVariant().toString().toDouble() * 10.0));
}

// The VAT of a base at a rate, rounded half away from zero to the cent.
qint64 tvaDeLaBase(qint64 base, Dixiemes taux) {
    const qint64 scaled = base * taux;
    return (scaled + (scaled >= 0 ? 500 : -500)) / 1000;
}

QDateTime instant(const QJsonValue& text) {
    return QDateTime::fromString(text.toString(), Qt::ISODateWithMs);
}

QString compteTvaCollectee(Dixiemes taux) {
    switch (taux) {
        case 200:
            return u"445711"_s;
        case 55:
            return u"445713"_s;
        case 21:
            return u"445714"_s;
        default:
            return u"445712"_s;
    }
}

QString libelleTvaCollectee(Dixiemes taux) {
    return u"TVA collectée "_s + tauxCourt(taux) + u" %"_s;
}

// The accounts the till's takings go to, numbered and named as the books hold them.
struct CompteDEncaissement {
    const char16_t* compte;
    const char16_t* libelle;
};
constexpr std::array<CompteDEncaissement, 6> kComptesDEncaissement{{
    {u"530000", u"Caisse"},
    {u"511200", u"Cartes bancaires à encaisser"},
    {u"511300", u"Titres-restaurant à encaisser"},
    {u"511100", u"Chèques à encaisser"},
    {u"511800", u"Autres valeurs à l'encaissement"},
    {u"411000", u"Clients"},
}};

QString compteEncaissement(const QString& moyen) {
    return compteDuMoyen(moyen).first;
}

QString libelleDeCompteDEncaissement(const QString& compte) {
    for (const CompteDEncaissement& c : kComptesDEncaissement) {
        if (compte == QStringView(c.compte)) {
            return QString::fromUtf16(c.libelle);
        }
    }
    return {};
}

QString libelleEncaissement(const QString& moyen) {
    return compteDuMoyen(moyen).second;
}

// The revenue account of a sale at a rate when its products are not known (a Z ticket's split, a
// seed's day): the account the card's products at that rate go to, the dishes at 10 %, the
// alcoholic drinks at 20 %, the takeaway at 5,5 %.
QPair<QString, QString> compteDeVenteDuTaux(Dixiemes taux) {
    switch (taux) {
        case 200:
            return {u"707200"_s, u"Ventes de boissons alcoolisées"_s};
        case 55:
            return {u"706200"_s, u"Ventes à emporter"_s};
        default:
            return {u"706100"_s, u"Ventes de repas sur place"_s};
    }
}

// How the base of each rate splits over revenue accounts: each account's share of the rate's
// prices (account number and label, and that share).
using PartsDesComptes = QMap<Dixiemes, QList<std::tuple<QString, QString, qint64>>>;

// The sales lines of a VAT split: each rate's base credited to its revenue accounts (in the shares
// given, else the rate's own account) and the rate's VAT account credited with the VAT (debited
// for a refund).
void lignesVentes(QList<LigneEcriture>& lignes, const QMap<Dixiemes, QPair<qint64, qint64>>& parTaux,
                  bool remboursement, const PartsDesComptes& parts = {}) {
    for (auto it = parTaux.cbegin(); it != parTaux.cend(); ++it) {
        const auto [ht, tva] = it.value();
        QList<std::tuple<QString, QString, qint64>> comptes = parts.value(it.key());
        if (comptes.isEmpty()) {
            const auto [compte, libelle] = compteDeVenteDuTaux(it.key());
            comptes = {{compte, libelle, 1}};
        }
        qint64 poids = 0;
        for (const auto& c : comptes) {
            poids += std::get<2>(c);
        }
        qint64 reparti = 0;
        for (qsizetype i = 0; i < comptes.size(); ++i) {
            const auto& [compte, libelle, part] = comptes[i];
            const qint64 base = i + 1 == comptes.size() || poids <= 0 ? ht - reparti : ht * part / poids;
            reparti += base;
            LigneEcriture vente{compte, libelle, {}, {}, 0, 0, it.key()};
            (remboursement ? vente.debit : vente.credit) = base;
            lignes << vente;
        }
        LigneEcriture taxe{
            compteTvaCollectee(it.key()), libelleTvaCollectee(it.key()), {}, {}, 0, 0, it.key()};
        (remboursement ? taxe.debit : taxe.credit) = tva;
        lignes << taxe;
    }
}

// The revenue accounts the till's sales go to: services (706) and goods sold (707).
bool estUnCompteDeVentes(const QString& compte) {
    return compte.startsWith(u"706") || compte.startsWith(u"707");
}

// The seed's month `premier` falls in, if it holds one.
std::optional<QJsonObject> moisDuSeed(const DemoStore& store, const QString& restoId, const QDate& premier,
                                      const QDate& aujourdhui) {
    const QDate courant(aujourdhui.year(), aujourdhui.month(), 1);
    const int avant = (courant.year() - premier.year()) * 12 + courant.month() - premier.month();
    for (const QJsonObject& row : store.where(kComptaMois, u"id_resto"_s, restoId)) {
        if (row.value("mois_avant"_L1).toInt() == avant) {
            return row;
        }
    }
    return std::nullopt;
}

// The day a purchase of the purchases area is dated: "jours" days before 09:00 today.
QDate jourDeLAchat(const QJsonObject& achat, const QDate& aujourdhui) {
    const QDateTime matin(aujourdhui, QTime(9, 0));
    return matin.addSecs(static_cast<qint64>(-achat.value("jours"_L1).toDouble() * 86400)).date();
}

// Where a supplier of the directory is established: its row's "pays" (an ISO code); a supplier
// without one is French, as the seed's, each with its SIRET, are.
QString paysDuFournisseur(const DemoStore& store, const QString& fournisseurId) {
    const auto fournisseur = store.find(u"fournisseurs"_s, fournisseurId);
    const QString pays = fournisseur ? fournisseur->value("pays"_L1).toString().trimmed() : QString();
    return pays.isEmpty() ? u"FR"_s : pays;
}

// A validated invoice or credit note of the purchases area: each VAT line's base on its purchase
// account and the VAT it lets the restaurant deduct. A supplier established outside France
// invoices without French VAT on a line under a reverse charge (an intra-community acquisition, an
// import, a foreign service): the restaurant owes that VAT at the goods' rate and deducts it alike,
// so both lines are booked, the VAT owed on an acquisition within the Union apart from the rest,
// as the VAT return declares it apart. A French supplier's line is booked with the VAT it
// invoices, whatever regime it was entered under; a line without VAT (an exempt supplier) books
// none. The supplier is credited with what it invoiced (debited for a credit note).
Ecriture achatEnregistre(const DemoStore& store, const QJsonObject& achat, const QDate& jour) {
    const bool avoir = achat.value("type"_L1).toString() == u"AVOIR";
    const QString numero = achat.value("numero_facture"_L1).toString();
    const QString fournisseur = achat.value("fournisseur_nom"_L1).toString();
    const QString zone = zoneTvaDuPays(paysDuFournisseur(store, achat.value("fournisseur_id"_L1).toString()));
    Ecriture e{u"AC"_s, u"Achats"_s, u"AC-"_s + achat.value("id"_L1).toString(),
               jour,    numero,      (avoir ? u"Avoir "_s : u"Facture "_s) + fournisseur,
               {}};
    e.sourceType = u"FACTURE_FOURNISSEUR"_s;
    e.moment = QDateTime(jour, QTime(9, 0));
    qint64 total = 0;
    const auto ligne = [&](const QString& compte, const QString& libelle, qint64 montant, Dixiemes taux,
                           bool auDebit) {
        LigneEcriture l{compte, libelle, {}, {}, 0, 0, taux};
        (auDebit != avoir ? l.debit : l.credit) = montant;
        e.lignes << l;
    };
    for (const QJsonValue& v : achat.value("lignes_tva"_L1).toArray()) {
        const QJsonObject l = v.toObject();
        const Dixiemes taux = dixiemesDe(l.value("taux"_L1));
        const qint64 base = centimes(l.value("base_ht"_L1));
        const QString regime = l.value("regime"_L1).toString();
        ligne(compteDAchat(taux), libelleCompteDAchat(taux), base, taux, true);
        total += base;
        const bool autoliquidee =
            regime == u"INTRACOM" || regime == u"EXTRACOM" || regime == u"AUTOLIQUIDATION";
        if (autoliquidee && zone != u"FRANCE") {
            if (taux > 0) {
                const qint64 declaree = centimes(l.value("montant_tva"_L1));
                const qint64 tva = declaree != 0 ? declaree : tvaDeLaBase(base, taux);
                const bool union27 = zone == u"UE";
                ligne(u"445662"_s, u"TVA déductible autoliquidée"_s, tva, taux, true);
                ligne(union27 ? u"445200"_s : u"445210"_s,
                      union27 ? u"TVA due intracommunautaire"_s
                              : u"TVA due autoliquidée hors Union européenne"_s,
                      tva, taux, false);
            }
        } else if (regime != u"AUCUNE") {
            if (const qint64 tva = centimes(l.value("montant_tva"_L1)); tva != 0) {
                ligne(u"445660"_s, u"TVA déductible sur autres biens et services"_s, tva, taux, true);
                total += tva;
            }
        }
    }
    LigneEcriture tiers{
        u"401000"_s, u"Fournisseurs"_s, achat.value("fournisseur_id"_L1).toString(), fournisseur, 0, 0, 0};
    (avoir ? tiers.debit : tiers.credit) = total;
    // A credit note corrects its invoice: lettered with it.
    const QString origine = achat.value("achat_origine_id"_L1).toString();
    tiers.piecePourLettrage = avoir && !origine.isEmpty() ? origine : achat.value("id"_L1).toString();
    e.lignes << tiers;
    return e;
}

// A VAT split as the sales records write it (each rate with "taux", "base_ht" and the VAT under
// `cleTva`): the base and VAT by rate; `ttc` takes their total.
QMap<Dixiemes, QPair<qint64, qint64>> ventilation(const QJsonArray& lignes, QLatin1StringView cleTva,
                                                  qint64& ttc) {
    QMap<Dixiemes, QPair<qint64, qint64>> parTaux;
    for (const QJsonValue& v : lignes) {
        const QJsonObject t = v.toObject();
        auto& part = parTaux[dixiemesDe(t.value("taux"_L1))];
        part.first += centimes(t.value("base_ht"_L1));
        part.second += centimes(t.value(cleTva));
        ttc += centimes(t.value("base_ht"_L1)) + centimes(t.value(cleTva));
    }
    return parTaux;
}

// A sales-journal entry, still without lines, for a record the till wrote: dated on the local day
// of its `cleDate`, its piece named after its `cleNumero`.
Ecriture ecritureDeVentes(const QJsonObject& record, QLatin1StringView cleDate, QLatin1StringView cleNumero,
                          const QString& libelle) {
    const QDate jour = jourDeService(instant(record.value(cleDate)));
    const QString numero = record.value(cleNumero).toString();
    return Ecriture{u"VE"_s, u"Ventes"_s, u"VE-"_s + numero, jour, numero, libelle + numero, {}};
}

// The cash counted against what the drawer should hold: a shortage is a charge, an excess a
// product, so that the till's account holds what was counted and the bank gets it.
void lignesDEcartDeCaisse(QList<LigneEcriture>& lignes, qint64 ecart) {
    if (ecart < 0) {
        lignes << LigneEcriture{u"658000"_s, u"Charges diverses de gestion courante"_s,
                                {},          {},
                                -ecart,      0,
                                0,           u"Manquant de caisse"_s}
               << LigneEcriture{u"530000"_s, u"Caisse"_s, {}, {}, 0, -ecart, 0, u"Manquant de caisse"_s};
    } else if (ecart > 0) {
        lignes << LigneEcriture{u"530000"_s, u"Caisse"_s, {}, {}, ecart, 0, 0, u"Excédent de caisse"_s}
               << LigneEcriture{u"758000"_s, u"Produits divers de gestion courante"_s,
                                {},          {},
                                0,           ecart,
                                0,           u"Excédent de caisse"_s};
    }
}

// The sales entry of a Z ticket: its split by rate, each rate's base credited to the revenue
// accounts of the products its payments paid (`parts`, weighed by their prices), else to the
// rate's own account.
Ecriture venteDuTicketZ(const QJsonObject& z, const PartsDesComptes& parts) {
    Ecriture e = ecritureDeVentes(z, "date_fin"_L1, "numero_ticket_z"_L1, u"Ventes du ticket "_s);
    e.sourceType = u"CLOTURE_CAISSE"_s;
    e.moment = instant(z.value("date_fin"_L1));
    qint64 ttc = 0;
    const auto parTaux = ventilation(z.value("ventilation_tva"_L1).toArray(), "tva"_L1, ttc);
    qint64 paye = 0;
    for (const QJsonValue& v : z.value("ventes_par_mode_paiement"_L1).toArray()) {
        const QJsonObject m = v.toObject();
        const QString moyen = m.value("type"_L1).toString();
        const qint64 montant = std::min(centimes(m.value("montant"_L1)), ttc - paye);
        if (montant > 0) {
            e.lignes << LigneEcriture{
                compteEncaissement(moyen), libelleEncaissement(moyen), {}, {}, montant, 0, 0};
            paye += montant;
        }
    }
    if (paye < ttc) {
        e.lignes << LigneEcriture{u"511200"_s, libelleEncaissement(u"CB"_s), {}, {}, ttc - paye, 0, 0};
    }
    lignesVentes(e.lignes, parTaux, false, parts);
    lignesDEcartDeCaisse(e.lignes, centimes(z.value("ecart_especes"_L1)));
    return e;
}

// The cash difference a Z the till issued today found, booked under its number on its day: its
// sales are booked receipt by receipt (see `venteEncaissee`), the difference is its own. None when
// the count matched.
std::optional<Ecriture> ecartDuTicketZDeLaCaisse(const DemoStore& store, const QJsonObject& issued) {
    const QJsonObject session =
        store.find(caisse_rows::kSessions, issued.value("id_session_caisse"_L1).toString())
            .value_or(QJsonObject{});
    const qint64 ecart = centimes(session.value("ecart_fermeture"_L1));
    if (ecart == 0) {
        return std::nullopt;
    }
    const QDateTime at = instant(session.value("fermee_at"_L1).isString() ? session.value("fermee_at"_L1)
                                                                          : issued.value("created_at"_L1));
    const QString numero = caisse_rows::ticketZNumber(issued);
    Ecriture e{u"VE"_s,
               u"Ventes"_s,
               u"VE-"_s + numero,
               jourDeService(at),
               numero,
               u"Écart de caisse du ticket "_s + numero,
               {}};
    e.sourceType = u"ECART_CAISSE_TICKET_Z"_s;
    e.moment = at;
    lignesDEcartDeCaisse(e.lignes, ecart);
    return e;
}

// The VAT of the lines a refund gives back, by rate: each refunded line at its own rate, its base
// and VAT as the line states them (else taken out of its price). A refund that names no line
// (an amount given back on the whole ticket) takes the ticket's split it carries.
QMap<Dixiemes, QPair<qint64, qint64>> ventilationDuRemboursement(const QJsonObject& r, qint64& ttc) {
    QMap<Dixiemes, QPair<qint64, qint64>> parTaux;
    for (const QJsonValue& v : r.value("items"_L1).toArray()) {
        const QJsonObject item = v.toObject();
        const QJsonValue taux = item.value("tva_taux"_L1);
        if (taux.isUndefined() || taux.isNull() || !item.contains("total_ttc"_L1)) {
            continue;
        }
        const Dixiemes dixiemes = dixiemesDe(taux);
        const qint64 prix = centimes(item.value("total_ttc"_L1));
        const qint64 ht = item.contains("total_ht"_L1)
                              ? centimes(item.value("total_ht"_L1))
                              : qRound64(static_cast<double>(prix) * 1000.0 / (1000.0 + dixiemes));
        auto& part = parTaux[dixiemes];
        part.first += ht;
        part.second += prix - ht;
        ttc += prix;
    }
    if (parTaux.isEmpty()) {
        return ventilation(r.value("tva_summary"_L1).toArray(), "montant_tva"_L1, ttc);
    }
    return parTaux;
}

QPair<QString, QString> compteDeLaLigne(const DemoStore& store, const QJsonObject& ligne, Dixiemes taux);

// The revenue accounts of the lines a refund gives back, by rate, weighed by their prices.
PartsDesComptes comptesDuRemboursement(const DemoStore& store, const QJsonObject& r) {
    PartsDesComptes out;
    for (const QJsonValue& v : r.value("items"_L1).toArray()) {
        const QJsonObject item = v.toObject();
        const auto ligne = store.find(u"contenir"_s, item.value("id_contenir"_L1).toString());
        if (!ligne || item.value("tva_taux"_L1).isNull() || item.value("tva_taux"_L1).isUndefined()) {
            continue;
        }
        const Dixiemes taux = dixiemesDe(item.value("tva_taux"_L1));
        const auto [compte, libelle] = compteDeLaLigne(store, *ligne, taux);
        out[taux].append({compte, libelle, centimes(item.value("total_ttc"_L1))});
    }
    return out;
}

Ecriture remboursement(const DemoStore& store, const QJsonObject& r) {
    Ecriture e = ecritureDeVentes(r, "date_heure"_L1, "numero_remboursement"_L1, u"Remboursement "_s);
    e.sourceType = u"REMBOURSEMENT"_s;
    e.moment = instant(r.value("date_heure"_L1));
    qint64 ttc = 0;
    const auto parTaux = ventilationDuRemboursement(r, ttc);
    lignesVentes(e.lignes, parTaux, true, comptesDuRemboursement(store, r));
    // Given back as it was paid, except that a cheque or a transfer the restaurant makes leaves
    // its bank account.
    const QString moyen = r.value("moyen_remboursement"_L1).toString().trimmed().toUpper();
    if (moyen == u"CHEQUE" || moyen == u"CHÈQUE" || moyen == u"VIREMENT") {
        e.lignes << LigneEcriture{u"512100"_s, u"Banque des Halles"_s, {}, {}, 0, ttc, 0};
    } else {
        e.lignes << LigneEcriture{compteEncaissement(moyen), libelleEncaissement(moyen), {}, {}, 0, ttc, 0};
    }
    return e;
}

// The rate of a line the till sold: its product's dine-in rate; a menu, or a product the card no
// longer holds, at the restaurant rate of 10 %.
}  // namespace

Dixiemes tauxDeLaLigne(const DemoStore& store, const QJsonObject& ligne) {
    const auto produit = store.find(u"produits"_s, ligne.value("id_produit"_L1).toString());
    if (ligne.value("kind"_L1).toString() == u"menu" || !produit) {
        return 100;
    }
    const auto tva = store.find(u"tva"_s, produit->value("id_tva"_L1).toString());
    return tva ? dixiemesDe(tva->value("taux"_L1)) : 100;
}

QString zoneTvaDuPays(const QString& pays) {
    static const QStringList union27 =
        u"AT BE BG CY CZ DE DK EE ES FI GR HR HU IE IT LT LU LV MT NL PL PT RO SE SI SK EL"_s.split(u' ');
    const QString code = pays.trimmed().toUpper();
    return code == u"FR" ? u"FRANCE"_s : union27.contains(code) ? u"UE"_s : u"HORS_UE"_s;
}

QString compteDAchat(Dixiemes taux) {
    return taux == 200 ? u"607000"_s : u"601000"_s;
}

QString libelleCompteDAchat(Dixiemes taux) {
    return taux == 200 ? u"Achats de marchandises"_s : u"Achats de matières premières"_s;
}

QPair<QString, QString> compteDuMoyen(const QString& moyen) {
    const QString code = moyen.trimmed().toUpper();
    QString compte = u"511200"_s;  // cards, contactless and what the till does not name
    if (code == u"ESPECES" || code == u"ESPÈCES") {
        compte = u"530000"_s;
    } else if (code == u"TICKET_RESTAURANT" || code == u"TICKET_RESTO") {
        compte = u"511300"_s;
    } else if (code == u"CHEQUE" || code == u"CHÈQUE") {
        compte = u"511100"_s;
    } else if (code == u"COMPTE_PRO") {
        compte = u"411000"_s;
    } else if (code == u"AUTRE" || code == u"VIREMENT") {
        compte = u"511800"_s;
    }
    return {compte, libelleDeCompteDEncaissement(compte)};
}

QDate jourDeService(const QDateTime& at) {
    return area::serviceDayStart(at).date();
}

Ventilation ventilationDuPaiement(const DemoStore& store, const QJsonObject& paiement, qint64 montant) {
    QJsonArray ids = paiement.value("line_ids"_L1).toArray();
    if (const auto session =
            store.find(u"payment_sessions"_s, paiement.value("payment_session_id"_L1).toString())) {
        ids = session->value("line_ids"_L1).toArray();
    }
    QMap<Dixiemes, qint64> prix;
    for (const QJsonValue& id : ids) {
        if (const auto ligne = store.find(u"contenir"_s, id.toString())) {
            prix[tauxDeLaLigne(store, *ligne)] += centimes(ligne->value("montant_ttc"_L1));
        }
    }
    qint64 totalPrix = 0;
    for (const qint64 p : prix) {
        totalPrix += p;
    }
    if (totalPrix <= 0) {
        prix = {{100, montant}};
        totalPrix = montant;
    }
    Ventilation parTaux;
    qint64 reparti = 0;
    for (auto it = prix.cbegin(); it != prix.cend(); ++it) {
        const bool dernier = std::next(it) == prix.cend();
        const qint64 ttc = dernier ? montant - reparti : montant * it.value() / totalPrix;
        reparti += ttc;
        // The amount holds its VAT: the base is what remains once the VAT is taken out.
        const qint64 ht = qRound64(static_cast<double>(ttc) * 1000.0 / (1000.0 + it.key()));
        parTaux.insert(it.key(), {ht, ttc - ht});
    }
    return parTaux;
}

namespace {

// The revenue account of an order line: its product's own in the card; a menu's, or a product's
// the card no longer holds, the rate's.
QPair<QString, QString> compteDeLaLigne(const DemoStore& store, const QJsonObject& ligne, Dixiemes taux) {
    if (ligne.value("kind"_L1).toString() != u"menu") {
        if (const auto produit = store.find(u"produits"_s, ligne.value("id_produit"_L1).toString())) {
            if (const auto lc =
                    store.find(u"lignes_comptes"_s, produit->value("id_ligne_compte"_L1).toString())) {
                return {lc->value("numero"_L1).toString(), lc->value("libelle"_L1).toString()};
            }
        }
    }
    return compteDeVenteDuTaux(taux);
}

// The revenue accounts of the lines a payment paid, by rate: each product's own account in the
// card (a menu's, or a product's the card no longer holds, the dishes'), weighed by their prices.
// The rate and revenue account of a product's lines, read once per product while the entries of a
// range are built (a year's payments name the same few products thousands of times).
using ComptesDesProduits = QHash<QString, std::tuple<Dixiemes, QString, QString>>;

PartsDesComptes comptesDuPaiement(const DemoStore& store, const QJsonObject& paiement,
                                  ComptesDesProduits* dejaLus = nullptr) {
    QJsonArray ids = paiement.value("line_ids"_L1).toArray();
    if (const auto session =
            store.find(u"payment_sessions"_s, paiement.value("payment_session_id"_L1).toString())) {
        ids = session->value("line_ids"_L1).toArray();
    }
    QMap<Dixiemes, QMap<QString, std::pair<QString, qint64>>> parTaux;
    for (const QJsonValue& id : ids) {
        const auto ligne = store.find(u"contenir"_s, id.toString());
        if (!ligne) {
            continue;
        }
        const QString cle = ligne->value("kind"_L1).toString() == u"menu"
                                ? QString()
                                : ligne->value("id_produit"_L1).toString();
        std::tuple<Dixiemes, QString, QString> lu;
        if (dejaLus && !cle.isEmpty() && dejaLus->contains(cle)) {
            lu = dejaLus->value(cle);
        } else {
            const Dixiemes taux = tauxDeLaLigne(store, *ligne);
            const auto [compte, libelle] = compteDeLaLigne(store, *ligne, taux);
            lu = {taux, compte, libelle};
            if (dejaLus && !cle.isEmpty()) {
                dejaLus->insert(cle, lu);
            }
        }
        auto& part = parTaux[std::get<0>(lu)][std::get<1>(lu)];
        part.first = std::get<2>(lu);
        part.second += centimes(ligne->value("montant_ttc"_L1));
    }
    PartsDesComptes out;
    for (auto it = parTaux.cbegin(); it != parTaux.cend(); ++it) {
        for (auto c = it.value().cbegin(); c != it.value().cend(); ++c) {
            out[it.key()].append({c.key(), c.value().first, c.value().second});
        }
    }
    return out;
}

// A payment the till recorded: its amount split over the rates of the lines it paid.
Ecriture venteEncaissee(const DemoStore& store, const QJsonObject& paiement, const QString& numero) {
    const qint64 montant = centimes(paiement.value("montant"_L1));
    const Ventilation parTaux = ventilationDuPaiement(store, paiement, montant);
    // Named after its receipt ("TA-2027-00002"), as the bill tickets list names it; its order (a
    // table's or the counter's, or a click-and-collect order paid online) in its label.
    const QString commandeId = paiement.value("id_commande"_L1).toString();
    auto commande = store.find(u"commandes"_s, commandeId);
    if (!commande) {
        commande = store.find(u"click_and_collect_orders"_s, commandeId);
    }
    const QString code = commande ? commande->value("numero_commande_code"_L1).toString() : QString();
    const QString piece = bill_rows::ticketNumberOf(paiement);
    const QString moyen = paiement.value("type_paiement"_L1).toString();
    const QDate jour = jourDeService(instant(paiement.value("created_at"_L1)));
    Ecriture e{u"VE"_s, u"Ventes"_s,
               numero,  jour,
               piece,   u"Encaissement "_s + piece + (!code.isEmpty() ? u" — "_s + code : QString()),
               {}};
    e.sourceType = u"ENCAISSEMENT"_s;
    e.moment = instant(paiement.value("created_at"_L1));
    e.lignes << LigneEcriture{compteEncaissement(moyen), libelleEncaissement(moyen), {}, {}, montant, 0, 0};
    lignesVentes(e.lignes, parTaux, false, comptesDuPaiement(store, paiement));
    return e;
}

bool dansLaPlage(const QDate& jour, const QDate& debut, const QDate& fin) {
    return jour >= debut && jour <= fin;
}

// The day of an entry written in the journals: its date, or for the seed's "jours_avant" days
// before today.
QDate jourEcrit(const QJsonObject& row, const QDate& aujourdhui) {
    if (row.contains("date_ecriture"_L1)) {
        return QDate::fromString(row.value("date_ecriture"_L1).toString(), Qt::ISODate);
    }
    return aujourdhui.addDays(-row.value("jours_avant"_L1).toInt());
}

// The rate a collected-VAT account stands for.
Dixiemes tauxDuCompte(const QString& compte) {
    for (const Dixiemes taux : {200, 100, 55, 21}) {
        if (compte == compteTvaCollectee(taux)) {
            return taux;
        }
    }
    return 0;
}

QString texteOuVide(const QJsonObject& row, QLatin1StringView key) {
    return row.value(key).toString();
}

Ecriture ecritureEcrite(const DemoStore& store, const QJsonObject& row, const QDate& jour,
                        QHash<QString, QString>& libelles) {
    Ecriture e{texteOuVide(row, "journal_code"_L1),
               texteOuVide(row, "journal_libelle"_L1),
               texteOuVide(row, "numero_ecriture"_L1),
               jour,
               row.value("numero_piece"_L1).isString() ? texteOuVide(row, "numero_piece"_L1)
                                                       : texteOuVide(row, "piece_reference"_L1),
               texteOuVide(row, "libelle"_L1),
               {},
               texteOuVide(row, "id"_L1),
               texteOuVide(row, "statut"_L1),
               texteOuVide(row, "source_type"_L1)};
    e.contrePasse = texteOuVide(row, "contre_passation_de"_L1);
    if (e.contrePasse.isEmpty() && e.id.startsWith(u"ecr-inv-")) {
        e.contrePasse = e.id.mid(8);
    }
    e.moment = instant(row.value("_moment"_L1));
    if (!e.moment.isValid()) {
        e.moment = QDateTime(jour, QTime(12, 0));
    }
    for (const QJsonValue& v : row.value("lignes"_L1).toArray()) {
        const QJsonObject l = v.toObject();
        const QString compte = texteOuVide(l, "compte_num"_L1);
        QString libelle = texteOuVide(l, "compte_libelle"_L1);
        if (libelle.isEmpty()) {
            auto known = libelles.find(compte);
            if (known == libelles.end()) {
                known = libelles.insert(compte, libelleDuCompte(store, compte));
            }
            libelle = *known;
        }
        e.lignes << LigneEcriture{compte,
                                  libelle,
                                  texteOuVide(l, "compte_aux_num"_L1),
                                  texteOuVide(l, "compte_aux_libelle"_L1),
                                  centimes(l.value("debit"_L1)),
                                  centimes(l.value("credit"_L1)),
                                  l.contains("taux"_L1) ? l.value("taux"_L1).toInt() : tauxDuCompte(compte),
                                  texteOuVide(l, "libelle_ligne"_L1)};
    }
    return e;
}

// A day's takings on a clearing account paid in at the bank the next morning: the card takings
// remitted ("RC", what the day's sales and refunds left on the card clearing account) or the cash
// taken to the bank ("RE", whose deposit slips the bank journal numbers: see `ecritures`).
struct RemiseALaBanque {
    const char16_t* compte;
    const char16_t* code;
    const char16_t* libelle;
    QTime heure;
};
const RemiseALaBanque kRemiseCarte{u"511200", u"RC", u"Remise carte bancaire du ", QTime(8, 0)};
const RemiseALaBanque kVersementEspeces{u"530000", u"RE", u"Versement des espèces du ", QTime(8, 30)};

// A deposit of the till's cash at the bank: the bank debited, the till credited.
bool estUnVersementEspeces(const Ecriture& e) {
    return e.journal == u"BQ" && e.lignes.size() == 2 && e.lignes[0].compte == u"512100" &&
           e.lignes[0].debit > 0 && e.lignes[1].compte == u"530000" && e.lignes[1].credit > 0;
}

Ecriture remiseALaBanque(const RemiseALaBanque& r, const QDate& jour, qint64 montant) {
    const QDate remise = jour.addDays(1);
    const QString code = QString::fromUtf16(r.code);
    const QString compte = QString::fromUtf16(r.compte);
    Ecriture e{u"BQ"_s,
               u"Banque des Halles"_s,
               u"BQ-"_s + code + jour.toString(u"yyyyMMdd"_s),
               remise,
               code + u'-' + jour.toString(u"yyyyMMdd"_s),
               QString::fromUtf16(r.libelle) + jour.toString(u"dd/MM/yyyy"_s),
               {}};
    e.sourceType = u"RELEVE_BANCAIRE"_s;
    e.moment = QDateTime(remise, r.heure);
    e.lignes << LigneEcriture{u"512100"_s, u"Banque des Halles"_s, {}, {}, montant, 0, 0}
             << LigneEcriture{compte, libelleDeCompteDEncaissement(compte), {}, {}, 0, montant, 0};
    return e;
}

// The spans of the Z tickets, by register: whether a payment's instant lies within one of its
// register's, read for each of the year's payments.
class SpansDesZ {
  public:
    void ajouter(const QString& caisse, qint64 du, qint64 au) { parCaisse_[caisse].append({du, au}); }

    // Once every span is added: each register's by start, each end the latest of those before.
    void ranger() {
        for (QList<std::pair<qint64, qint64>>& spans : parCaisse_) {
            std::sort(spans.begin(), spans.end());
            for (qsizetype i = 1; i < spans.size(); ++i) {
                spans[i].second = std::max(spans[i].second, spans[i - 1].second);
            }
        }
    }

    // Whether a span of the register starts at or before `ms` and ends at or after it: the latest
    // end of those that start by then reaches it.
    bool contient(const QString& caisse, qint64 ms) const {
        const auto spans = parCaisse_.constFind(caisse);
        if (spans == parCaisse_.cend()) {
            return false;
        }
        const auto apres = std::upper_bound(spans->cbegin(), spans->cend(), ms,
                                            [](qint64 at, const auto& span) { return at < span.first; });
        return apres != spans->cbegin() && std::prev(apres)->second >= ms;
    }

    // Whether a span of any register holds `ms`: a terminal without a drawer sells into the Z of
    // the register open at the time.
    bool contientSurUneCaisse(qint64 ms) const {
        return std::any_of(parCaisse_.keyBegin(), parCaisse_.keyEnd(),
                           [&](const QString& caisse) { return contient(caisse, ms); });
    }

  private:
    QHash<QString, QList<std::pair<qint64, qint64>>> parCaisse_;
};

QList<Ecriture> ecrituresDeLaPlage(const DemoStore& store, const QString& restoId, const QDate& debut,
                                   const QDate& fin, const QDateTime& now, bool avecBrouillons) {
    const QDate aujourdhui = now.toLocalTime().date();
    QList<Ecriture> out;
    const QList<QJsonObject> tickets = store.where(kTicketsZ, u"id_resto"_s, restoId);
    // Each Z ticket's span, read once: a payment within one is in its Z.
    // A record whose ISO instant lies days away from the range is not read further: the year's
    // thousands of payments and hundreds of Z tickets are mostly outside a month's range.
    const QString loin = debut.addDays(-2).toString(Qt::ISODate);
    const QString tard = fin.addDays(2).toString(Qt::ISODate);
    const auto pres = [&](const QJsonValue& at) {
        const QString texte = at.toString();
        if (texte.size() < 10 || texte.at(4) != u'-' || texte.at(7) != u'-') {
            return true;
        }
        const QStringView jour = QStringView(texte).left(10);
        return jour >= loin && jour <= tard;
    };
    // The till's payments near the range, by the instant they were taken (ms since the epoch).
    QList<std::pair<qint64, QJsonObject>> paiementsPres;
    for (const QJsonObject& p : store.where(kPaiementsCaisse, u"id_resto"_s, restoId)) {
        if (pres(p.value("created_at"_L1))) {
            paiementsPres.append({instant(p.value("created_at"_L1)).toMSecsSinceEpoch(), p});
        }
    }
    std::stable_sort(paiementsPres.begin(), paiementsPres.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    ComptesDesProduits comptesDesProduits;
    // Each Z's register and span (ms since the epoch): a payment of that register within it is in it.
    SpansDesZ spansDesZ;
    for (const QJsonObject& z : tickets) {
        if (!pres(z.value("date_fin"_L1))) {
            continue;
        }
        const QDate jour = jourDeService(instant(z.value("date_fin"_L1)));
        const qint64 du = instant(z.value("date_debut"_L1)).toMSecsSinceEpoch();
        const qint64 au = instant(z.value("date_fin"_L1)).toMSecsSinceEpoch();
        spansDesZ.ajouter(z.value("id_device"_L1).toString(), du, au);
        if (dansLaPlage(jour, debut, fin) && instant(z.value("date_fin"_L1)) <= now) {
            // The products its register's payments paid, each at its own revenue account.
            PartsDesComptes parts;
            auto p = std::lower_bound(paiementsPres.cbegin(), paiementsPres.cend(), du,
                                      [](const auto& a, qint64 ms) { return a.first < ms; });
            for (; p != paiementsPres.cend() && p->first <= au; ++p) {
                if (p->second.value("id_device"_L1) != z.value("id_device"_L1)) {
                    continue;
                }
                const PartsDesComptes part = comptesDuPaiement(store, p->second, &comptesDesProduits);
                for (auto it = part.cbegin(); it != part.cend(); ++it) {
                    for (const auto& compte : it.value()) {
                        auto& comptes = parts[it.key()];
                        auto c = std::find_if(comptes.begin(), comptes.end(), [&compte](const auto& x) {
                            return std::get<0>(x) == std::get<0>(compte);
                        });
                        if (c == comptes.end()) {
                            comptes.append(compte);
                        } else {
                            std::get<2>(*c) += std::get<2>(compte);
                        }
                    }
                }
            }
            out << venteDuTicketZ(z, parts);
        }
    }
    // The Z tickets the till issued since: each one's cash difference.
    for (const QJsonObject& issued : store.where(caisse_rows::kTicketsZ, u"id_resto"_s, restoId)) {
        if (const auto ecart = ecartDuTicketZDeLaCaisse(store, issued);
            ecart && ecart->moment <= now && dansLaPlage(ecart->date, debut, fin)) {
            out << *ecart;
        }
    }
    spansDesZ.ranger();
    // The purchases: the invoices and credit notes validated in the purchases area.
    for (const QJsonObject& achat : store.where(kAchats, u"id_resto"_s, restoId)) {
        if (achat.value("statut"_L1).toString() != u"VALIDEE") {
            continue;
        }
        if (const QDate jour = jourDeLAchat(achat, aujourdhui); dansLaPlage(jour, debut, fin)) {
            out << achatEnregistre(store, achat, jour);
        }
    }
    // The received e-invoices, whatever their reception and stock steps.
    for (const Ecriture& e : factures_recues::facturesRecues(store, restoId, aujourdhui).ecritures) {
        if (dansLaPlage(e.date, debut, fin)) {
            out << e;
        }
    }
    // The seed's months: what the restaurant does every month.
    const auto dansLesLivres = [&](const Ecriture& e) {
        return dansLaPlage(e.date, debut, fin) && e.date < aujourdhui;
    };
    for (QDate premier = QDate(debut.year(), debut.month(), 1).addMonths(-1); premier <= fin;
         premier = premier.addMonths(1)) {
        const auto mois = moisDuSeed(store, restoId, premier, aujourdhui);
        if (!mois) {
            continue;
        }
        for (const Ecriture& e : operations::operationsDuMois(store, restoId, premier, aujourdhui)) {
            if (dansLesLivres(e)) {
                out << e;
            }
        }
    }
    // The supplier payments the purchases area records.
    for (const Ecriture& e : operations::paiementsFournisseurs(store, restoId, aujourdhui)) {
        if (dansLaPlage(e.date, debut, fin)) {
            out << e;
        }
    }
    // The professional customers' invoices, credit notes and payments, on their own accounts.
    for (const Ecriture& e : clients_pro::ecrituresClientsPro(store, restoId, aujourdhui)) {
        if (dansLaPlage(e.date, debut, fin)) {
            out << e;
        }
    }
    // The till's payments that no Z ticket holds yet, numbered in their day's order.
    QList<QJsonObject> paiements;
    for (const auto& entree : std::as_const(paiementsPres)) {
        const qint64 ms = entree.first;
        const QJsonObject& p = entree.second;
        const QDateTime at = instant(p.value("created_at"_L1));
        if (at > now || !dansLaPlage(jourDeService(at), debut, fin)) {
            continue;
        }
        const QString device = p.value("id_device"_L1).toString();
        if (!spansDesZ.contient(device, ms) &&
            !(caisse_rows::isDeviceWithoutRegister(store, device) && spansDesZ.contientSurUneCaisse(ms))) {
            paiements << p;
        }
    }
    std::stable_sort(paiements.begin(), paiements.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return instant(a.value("created_at"_L1)) < instant(b.value("created_at"_L1));
    });
    QHash<QDate, int> rangDuJour;
    for (const QJsonObject& p : paiements) {
        const QDate jour = jourDeService(instant(p.value("created_at"_L1)));
        const int rang = ++rangDuJour[jour];
        out << venteEncaissee(
            store, p, u"VE%1-%2"_s.arg(jour.toString(u"yyyyMMdd"_s)).arg(rang, 3, 10, QLatin1Char('0')));
    }
    for (const QJsonObject& r : store.where(kRemboursements, u"id_resto"_s, restoId)) {
        const QDateTime at = instant(r.value("date_heure"_L1));
        if (at <= now && dansLaPlage(jourDeService(at), debut, fin)) {
            out << remboursement(store, r);
        }
    }
    // The entries written in the journals; a built entry written there (reversed) is its copy.
    QSet<QString> tenues;
    QList<Ecriture> ecrites;
    QHash<QString, QString> libelles;
    for (const QJsonObject& row : store.where(kEcrituresTenues, u"id_resto"_s, restoId)) {
        tenues.insert(row.value("id"_L1).toString());
        const QString statut = row.value("statut"_L1).toString();
        const QDate jour = jourEcrit(row, aujourdhui);
        if ((statut == u"BROUILLON" && !avecBrouillons) || !dansLaPlage(jour, debut, fin)) {
            continue;
        }
        ecrites << ecritureEcrite(store, row, jour, libelles);
    }
    out.erase(std::remove_if(out.begin(), out.end(),
                             [&](Ecriture& e) {
                                 e.id = u"ecr-"_s + e.numero;
                                 return tenues.contains(e.id);
                             }),
              out.end());
    out << ecrites;
    // Each day's card takings, remitted the next day once that day has come, and its cash
    // takings paid in at the bank that morning: the till keeps its float.
    QMap<QDate, qint64> cartesDuJour;
    QMap<QDate, qint64> especesDuJour;
    for (const Ecriture& e : std::as_const(out)) {
        if (e.journal != u"VE" || e.statut == u"BROUILLON") {
            continue;
        }
        // The cash of a sale no Z holds (taken on a device without a drawer, or since the last
        // close) waits in the till for the Z that counts it: the bank gets what each Z counted.
        const bool especesDUnZ = e.sourceType != u"ENCAISSEMENT" && e.sourceType != u"ECART_CAISSE_TICKET_Z";
        for (const LigneEcriture& l : e.lignes) {
            if (l.compte == u"511200") {
                cartesDuJour[e.date] += l.debit - l.credit;
            } else if (l.compte == u"530000" && especesDUnZ) {
                especesDuJour[e.date] += l.debit - l.credit;
            }
        }
    }
    const QDate dernierJour = std::min(fin, jourDeService(now));
    for (const auto& [parJour, especes] :
         {std::pair{&cartesDuJour, false}, std::pair{&especesDuJour, true}}) {
        for (auto it = parJour->cbegin(); it != parJour->cend(); ++it) {
            if (it.value() <= 0 || it.key().addDays(1) > dernierJour) {
                continue;
            }
            Ecriture remise =
                remiseALaBanque(especes ? kVersementEspeces : kRemiseCarte, it.key(), it.value());
            remise.id = u"ecr-"_s + remise.numero;
            if (!tenues.contains(remise.id)) {
                out << remise;
            }
        }
    }
    return out;
}

// The first month the books hold, when they hold any: the first fiscal year the till lived (its
// first register session), else the seed's first month of figures.
QDate premierMoisVecu(const DemoStore& store, const QString& restoId, const QDate& aujourdhui) {
    QDate premiereSession;
    for (const QJsonObject& s : store.where(u"sessions_caisse"_s, u"id_resto"_s, restoId)) {
        const QDate jour = jourDeService(instant(s.value("ouverte_at"_L1)));
        if (jour.isValid() && (!premiereSession.isValid() || jour < premiereSession)) {
            premiereSession = jour;
        }
    }
    if (premiereSession.isValid()) {
        return QDate(premiereSession.year(), 1, 1);
    }
    int avant = -1;
    for (const QJsonObject& row : store.where(kComptaMois, u"id_resto"_s, restoId)) {
        avant = std::max(avant, row.value("mois_avant"_L1).toInt());
    }
    return avant < 0 ? QDate() : QDate(aujourdhui.year(), aujourdhui.month(), 1).addMonths(-avant);
}

// The opening entry of the fiscal year `annee`: the seed's opening balance sheet for the first
// year its books hold, then each year the balances the year before closed on; while that year is
// not closed, its balances so far, as a provisional opening.
std::optional<Ecriture> ouvertureCalculee(const DemoStore& store, const QString& restoId, int annee,
                                          const QDateTime& now) {
    const QDate premier = premierMoisVecu(store, restoId, now.toLocalTime().date());
    if (!premier.isValid() || annee < premier.year()) {
        return std::nullopt;
    }
    const std::optional<exercices::Cloture> cloture = exercices::clotureDe(store, restoId, annee - 1);
    const bool provisoire = annee > premier.year() && !cloture;
    const QList<operations::SoldeTiers> soldes =
        annee == premier.year() ? operations::bilanDOuverture(store, restoId)
        : cloture               ? cloture->soldes
                                : operations::soldesDeCloture(
                                      ecritures(store, restoId, QDate(annee - 1, 1, 1), QDate(annee - 1, 12, 31), now));
    Ecriture e = operations::aNouveaux(annee, soldes, provisoire);
    if (e.lignes.isEmpty()) {
        return std::nullopt;
    }
    return e;
}

// What the books are built from changes with this: every row but the archives', which are made
// from the books (sealing the seed's archives, each stored before the next is sealed, reads the
// year's entries for each one).
quint64 versionDesLivres(const DemoStore& store) {
    return store.versionApartFrom(archive_chain::kCollection);
}

// The same, kept while the rows and the minute stay the same: every answer about a year reads
// its opening, which sums up every year before it.
std::optional<Ecriture> ouvertureDeLExercice(const DemoStore& store, const QString& restoId, int annee,
                                             const QDateTime& now) {
    struct Cle {
        const DemoStore* store;
        quint64 version;
        QString restoId;
        int annee;
        qint64 minute;
        bool operator==(const Cle&) const = default;
    };
    thread_local QList<std::pair<Cle, std::optional<Ecriture>>> connues;
    const Cle cle{&store, versionDesLivres(store), restoId, annee, now.toMSecsSinceEpoch() / 60000};
    for (const auto& [c, e] : std::as_const(connues)) {
        if (c == cle) {
            return e;
        }
    }
    auto e = ouvertureCalculee(store, restoId, annee, now);
    connues.removeIf([&](const auto& connue) {
        return connue.first.store == &store &&
               (connue.first.version != cle.version || connue.first.minute != cle.minute);
    });
    connues.append({cle, e});
    return e;
}

// A fiscal year's built entries from the day before its first (whose card takings its first
// morning remits) to its last, kept while the rows and the minute stay the same. The entries of a
// day do not depend on the span asked: a span's are the year's up to its last day.
QList<Ecriture> ecrituresDeLAnnee(const DemoStore& store, const QString& restoId, int annee,
                                  const QDateTime& now, bool avecBrouillons) {
    struct Cle {
        const DemoStore* store;
        quint64 version;
        QString restoId;
        int annee;
        qint64 minute;
        bool avecBrouillons;
        bool operator==(const Cle&) const = default;
    };
    thread_local QList<std::pair<Cle, QList<Ecriture>>> connues;
    const quint64 version = versionDesLivres(store);
    const Cle cle{&store, version, restoId, annee, now.toMSecsSinceEpoch() / 60000, avecBrouillons};
    for (const auto& [c, e] : std::as_const(connues)) {
        if (c == cle) {
            return e;
        }
    }
    connues.removeIf([&](const auto& connue) {
        return connue.first.store == &store &&
               (connue.first.version != cle.version || connue.first.minute != cle.minute);
    });
    connues.append({cle, ecrituresDeLaPlage(store, restoId, QDate(annee, 1, 1).addDays(-1),
                                            QDate(annee, 12, 31), now, avecBrouillons)});
    return connues.last().second;
}

// The entries of a span as the rows make them, from the first day of its fiscal year, before a
// closing's rule, the numbering and the reversals' labels.
QList<Ecriture> ecrituresConstruites(const DemoStore& store, const QString& restoId, const QDate& debut,
                                     const QDate& fin, const QDateTime& now, bool avecBrouillons) {
    // Nothing before the first fiscal year the books hold: the one before was closed elsewhere,
    // and its balance sheet is the first year's opening.
    const QDate premierVecu = premierMoisVecu(store, restoId, now.toLocalTime().date());
    if (fin < debut || (premierVecu.isValid() && fin < premierVecu)) {
        return {};
    }
    // The numbers run from the fiscal year's first day (a calendar year), and its first day's
    // remittance holds the day before's card takings.
    const QDate ouverture(premierVecu.isValid() ? std::max(debut, premierVecu).year() : debut.year(), 1, 1);
    QList<Ecriture> out;
    if (fin.year() == ouverture.year()) {
        // A span within one fiscal year reads that year's entries, built once while the rows and
        // the minute stay the same (a month's CA3 and the returns filed before it each read their
        // year from its first day), up to its last day.
        for (const Ecriture& e : ecrituresDeLAnnee(store, restoId, ouverture.year(), now, avecBrouillons)) {
            if (e.date <= fin) {
                out << e;
            }
        }
    } else {
        out = ecrituresDeLaPlage(store, restoId, ouverture.addDays(-1), fin, now, avecBrouillons);
    }
    out.erase(std::remove_if(out.begin(), out.end(), [&](const Ecriture& e) { return e.date < ouverture; }),
              out.end());
    // Each fiscal year opens with the previous one's closing balance sheet, and each month once
    // over takes its commissions, its VAT return and the payment of the VAT due.
    const QDate aujourdhui = now.toLocalTime().date();
    for (int annee = ouverture.year(); annee <= fin.year(); ++annee) {
        if (auto an = ouvertureDeLExercice(store, restoId, annee, now)) {
            an->id = u"ecr-"_s + an->numero;
            out << *an;
        }
        operations::finsDeMois(store, restoId, out, annee, fin, aujourdhui);
    }
    // A span over two fiscal years reads the first one's opening alone: the next year's carries
    // balances the span already holds.
    out.erase(std::remove_if(out.begin(), out.end(),
                             [&](const Ecriture& e) {
                                 return e.sourceType == QStringView(operations::kANouveaux) &&
                                        e.date.year() > ouverture.year();
                             }),
              out.end());
    return out;
}

// Takes out of `out` the entries dated in a closed year that its closing did not hold (a document
// of that year that came after it), each dated instead on the first day of the next year, where
// it is booked; returns them.
QList<Ecriture> horsDesAnneesCloses(const DemoStore& store, const QString& restoId, QList<Ecriture>& out) {
    QHash<int, std::optional<exercices::Cloture>> clotures;
    QList<Ecriture> tardives;
    out.erase(std::remove_if(out.begin(), out.end(),
                             [&](const Ecriture& e) {
                                 const int annee = e.date.year();
                                 if (!clotures.contains(annee)) {
                                     clotures.insert(annee, exercices::clotureDe(store, restoId, annee));
                                 }
                                 const std::optional<exercices::Cloture>& cloture = clotures[annee];
                                 if (!cloture || cloture->ecritures.contains(exercices::cleDe(e))) {
                                     return false;
                                 }
                                 Ecriture reportee = e;
                                 reportee.date = QDate(annee + 1, 1, 1);
                                 reportee.moment = QDateTime(reportee.date, QTime(0, 1));
                                 tardives << reportee;
                                 return true;
                             }),
              out.end());
    return tardives;
}

}  // namespace

QList<Ecriture> ecritures(const DemoStore& store, const QString& restoId, const QDate& debut,
                          const QDate& fin, const QDateTime& now, bool avecBrouillons) {
    QList<Ecriture> out = ecrituresConstruites(store, restoId, debut, fin, now, avecBrouillons);
    // A closed year's books stay as it closed them: what comes dated in it afterwards is booked on
    // the next year's first day, the year after a closed one taking those of the year before.
    for (const Ecriture& e : horsDesAnneesCloses(store, restoId, out)) {
        if (e.date <= fin) {
            out << e;
        }
    }
    const QDate premierVecu = premierMoisVecu(store, restoId, now.toLocalTime().date());
    const int premiere = (premierVecu.isValid() ? std::max(debut, premierVecu) : debut).year();
    if (fin >= QDate(premiere, 1, 1) && exercices::clotureDe(store, restoId, premiere - 1)) {
        QList<Ecriture> precedente = ecrituresConstruites(store, restoId, QDate(premiere - 1, 1, 1),
                                                          QDate(premiere - 1, 12, 31), now, avecBrouillons);
        out << horsDesAnneesCloses(store, restoId, precedente);
    }
    std::stable_sort(out.begin(), out.end(), [](const Ecriture& a, const Ecriture& b) {
        if (a.date != b.date) {
            return a.date < b.date;
        }
        return a.moment < b.moment;
    });
    // One sequence per journal and fiscal year; the cash deposit slips in one of their own in the
    // bank journal ("RE-2026-0001"), in date order, whatever span is read.
    QHash<QPair<QString, int>, int> rang;
    QHash<int, int> versements;
    for (Ecriture& e : out) {
        e.numero =
            e.statut == u"BROUILLON"
                ? QString()
                : u"%1-%2"_s.arg(e.journal).arg(++rang[{e.journal, e.date.year()}], 5, 10, QLatin1Char('0'));
        if (e.statut != u"BROUILLON" && estUnVersementEspeces(e)) {
            e.piece =
                u"RE-%1-%2"_s.arg(e.date.year()).arg(++versements[e.date.year()], 4, 10, QLatin1Char('0'));
        }
    }
    // A reversal names the entry it reverses by that entry's number.
    QHash<QString, QString> numeros;
    for (const Ecriture& e : std::as_const(out)) {
        numeros.insert(e.id, e.numero);
    }
    for (Ecriture& e : out) {
        if (const QString numero = numeros.value(e.contrePasse);
            !e.contrePasse.isEmpty() && !numero.isEmpty()) {
            const qsizetype tiret = e.libelle.indexOf(u" — "_s);
            e.libelle = u"Contre-passation de "_s + numero + (tiret >= 0 ? e.libelle.mid(tiret) : QString());
        }
    }
    out.erase(std::remove_if(out.begin(), out.end(), [&](const Ecriture& e) { return e.date < debut; }),
              out.end());
    return out;
}

QMap<QDate, qint64> ventesTtcParJour(const DemoStore& store, const QString& restoId, const QDate& debut,
                                     const QDate& fin, const QDateTime& now) {
    QMap<QDate, qint64> ttc;
    // The range's entries alone: their numbers (which count from the fiscal year's first day) are
    // not needed here.
    for (const Ecriture& e : ecrituresDeLaPlage(store, restoId, debut, fin, now, false)) {
        if (e.date < debut || e.date > fin || e.journal != u"VE" ||
            (e.sourceType != u"CLOTURE_CAISSE" && e.sourceType != u"ENCAISSEMENT")) {
            continue;
        }
        for (const LigneEcriture& l : e.lignes) {
            if (estUnCompteDeVentes(l.compte) || l.compte.startsWith(u"4457")) {
                ttc[e.date] += l.credit - l.debit;
            }
        }
    }
    return ttc;
}

qint64 ventesTtcDuJour(const DemoStore& store, const QString& restoId, const QDate& jour,
                       const QDateTime& now) {
    return ventesTtcParJour(store, restoId, jour, jour, now).value(jour);
}

void lignesDeVentes(QList<LigneEcriture>& lignes, const Ventilation& parTaux, bool avoir) {
    lignesVentes(lignes, parTaux, avoir);
}

QDate premierMoisDesLivres(const DemoStore& store, const QString& restoId, const QDate& aujourdhui) {
    return premierMoisVecu(store, restoId, aujourdhui);
}

QDate premierJourDesLivres(const QDateTime& now) {
    return QDate(now.toLocalTime().date().year() - 1, 1, 1);
}

QHash<QPair<qsizetype, qsizetype>, Lettre> lettrage(const QList<Ecriture>& ecritures) {
    struct Piece {
        QList<QPair<qsizetype, qsizetype>> lignes;
        qint64 solde = 0;
        QDate regleLe;
    };
    // By account and auxiliary account, then by piece.
    QMap<QPair<QString, QString>, QMap<QString, Piece>> parCompte;
    for (qsizetype i = 0; i < ecritures.size(); ++i) {
        const Ecriture& e = ecritures[i];
        for (qsizetype j = 0; j < e.lignes.size(); ++j) {
            const LigneEcriture& l = e.lignes[j];
            if (l.piecePourLettrage.isEmpty() || l.auxNum.isEmpty()) {
                continue;
            }
            Piece& p = parCompte[{l.compte, l.auxNum}][l.piecePourLettrage];
            p.lignes.append({i, j});
            p.solde += l.debit - l.credit;
            p.regleLe = std::max(p.regleLe, e.date);
        }
    }
    QHash<QPair<qsizetype, qsizetype>, Lettre> out;
    for (const QMap<QString, Piece>& pieces : std::as_const(parCompte)) {
        QList<const Piece*> reglees;
        for (const Piece& p : pieces) {
            if (p.solde == 0 && p.lignes.size() > 1) {
                reglees.append(&p);
            }
        }
        std::stable_sort(reglees.begin(), reglees.end(), [](const Piece* a, const Piece* b) {
            return a->regleLe != b->regleLe ? a->regleLe < b->regleLe : a->lignes.first() < b->lignes.first();
        });
        for (qsizetype n = 0; n < reglees.size(); ++n) {
            const QString code = QString(QChar(char16_t(u'A' + n / 676 % 26))) +
                                 QChar(char16_t(u'A' + n / 26 % 26)) + QChar(char16_t(u'A' + n % 26));
            for (const auto& at : reglees[n]->lignes) {
                out.insert(at, Lettre{code, reglees[n]->regleLe});
            }
        }
    }
    return out;
}

QJsonObject enregistrement(const Ecriture& e, const QString& restoId, const QString& journalId) {
    QJsonArray lignes;
    qint64 debit = 0;
    qint64 credit = 0;
    const auto ouNul = [](const QString& texte) {
        return texte.isEmpty() ? QJsonValue() : QJsonValue(texte);
    };
    for (const LigneEcriture& l : e.lignes) {
        QJsonObject ligne{{u"compte_num"_s, l.compte},
                          {u"compte_libelle"_s, l.libelleCompte},
                          {u"debit"_s, montantPoint(l.debit)},
                          {u"credit"_s, montantPoint(l.credit)},
                          // A line that says nothing of its own reads as its account, and names
                          // its supplier or customer on a third party's account.
                          {u"libelle_ligne"_s, !l.libelleLigne.isEmpty() ? l.libelleLigne
                                               : l.auxLib.isEmpty()      ? l.libelleCompte
                                                                    : l.libelleCompte + u" — "_s + l.auxLib}};
        if (!l.auxNum.isEmpty()) {
            ligne.insert(u"compte_aux_num"_s, l.auxNum);
            ligne.insert(u"compte_aux_libelle"_s, l.auxLib);
        }
        if (l.taux != 0) {
            ligne.insert(u"taux"_s, l.taux);
        }
        lignes.append(ligne);
        debit += l.debit;
        credit += l.credit;
    }
    return QJsonObject{{u"id"_s, e.id},
                       {u"id_resto"_s, restoId},
                       {u"id_journal"_s, journalId},
                       {u"date_ecriture"_s, e.date.toString(Qt::ISODate)},
                       {u"libelle"_s, e.libelle},
                       {u"statut"_s, e.statut},
                       {u"source_type"_s, ouNul(e.sourceType)},
                       {u"journal_code"_s, e.journal},
                       {u"journal_libelle"_s, e.journalLib},
                       {u"lignes"_s, lignes},
                       {u"total_debit"_s, montantPoint(debit)},
                       {u"total_credit"_s, montantPoint(credit)},
                       {u"piece_reference"_s, ouNul(e.piece)},
                       {u"numero_piece"_s, ouNul(e.piece)},
                       {u"numero_ecriture"_s, ouNul(e.numero)}};
}

QString compteDuFournisseur(const QString& fournisseurId) {
    QString code = fournisseurId.startsWith(u"four-"_s) ? fournisseurId.mid(5) : fournisseurId;
    code.removeIf([](QChar c) { return !c.isLetterOrNumber(); });
    return u"401"_s + code.toUpper();
}

QString libelleDuCompte(const DemoStore& store, const QString& numero) {
    if (const auto detail = store.firstWhere(u"lignes_comptes"_s, u"numero"_s, numero)) {
        return detail->value("libelle"_L1).toString();
    }
    if (const QString encaissement = libelleDeCompteDEncaissement(numero); !encaissement.isEmpty()) {
        return encaissement;
    }
    QString best;
    qsizetype bestLength = 0;
    for (const QJsonObject& root : store.rows(u"comptes_comptables"_s)) {
        const QString prefix = root.value("numero"_L1).toString();
        if (numero.startsWith(prefix) && prefix.size() > bestLength) {
            best = root.value("libelle"_L1).toString();
            bestLength = prefix.size();
        }
    }
    return best.isEmpty() ? u"Compte %1"_s.arg(numero) : best;
}

namespace {

qint64 sommeDesTaux(const QMap<Dixiemes, qint64>& parTaux) {
    qint64 total = 0;
    for (const qint64 v : parTaux) {
        total += v;
    }
    return total;
}

// The sum over the rates of each rate's base times the rate.
qint64 sommeDeclaree(const QMap<Dixiemes, qint64>& baseParTaux) {
    qint64 total = 0;
    for (auto it = baseParTaux.cbegin(); it != baseParTaux.cend(); ++it) {
        total += tvaDeLaBase(it.value(), it.key());
    }
    return total;
}

}  // namespace

qint64 TotauxTva::collecteeDeclaree(Dixiemes taux) const {
    return tvaDeLaBase(baseVentes.value(taux), taux);
}

qint64 TotauxTva::autoliquideeDeclaree(Dixiemes taux) const {
    return tvaDeLaBase(baseAutoliquidee.value(taux), taux);
}

qint64 TotauxTva::intracommunautaireDeclaree(Dixiemes taux) const {
    return tvaDeLaBase(baseIntracommunautaire.value(taux), taux);
}

qint64 TotauxTva::totalCollecteeDeclaree() const {
    return sommeDeclaree(baseVentes);
}

qint64 TotauxTva::totalAutoliquideeDeclaree() const {
    return sommeDeclaree(baseAutoliquidee);
}

qint64 TotauxTva::totalIntracommunautaireDeclaree() const {
    return sommeDeclaree(baseIntracommunautaire);
}

qint64 TotauxTva::ecartDArrondi() const {
    return totalCollecteeDeclaree() + totalAutoliquideeDeclaree() - totalCollectee() - totalAutoliquidee();
}

qint64 TotauxTva::totalCollectee() const {
    return sommeDesTaux(collectee);
}

qint64 TotauxTva::totalDeductible() const {
    return sommeDesTaux(deductible);
}

qint64 TotauxTva::totalRegularisee() const {
    return sommeDesTaux(regularisee);
}

qint64 TotauxTva::totalIntracommunautaire() const {
    return sommeDesTaux(intracommunautaire);
}

qint64 TotauxTva::totalBaseIntracommunautaire() const {
    return sommeDesTaux(baseIntracommunautaire);
}

qint64 TotauxTva::totalAutoliquidee() const {
    return sommeDesTaux(autoliquidee);
}

TotauxTva totauxTva(const QList<Ecriture>& ecritures) {
    TotauxTva t;
    for (const Ecriture& e : ecritures) {
        // The opening entries carry balances and the return clears the month: neither is VAT of
        // the period.
        if (e.sourceType == QStringView(operations::kANouveaux) ||
            e.sourceType == QStringView(operations::kDeclarationTva)) {
            continue;
        }
        // A purchase's base counts where its VAT does: at a rate it deducts VAT, or owes it under
        // a reverse charge; a line without VAT is in neither, so that base × rate is the VAT.
        QSet<Dixiemes> deduits;
        QSet<Dixiemes> autoliquides;
        QSet<Dixiemes> intracommunautaires;
        const bool creanceIrrecouvrable = e.sourceType == u"CREANCE_IRRECOUVRABLE";
        for (const LigneEcriture& l : e.lignes) {
            if (estUnCompteDeVentes(l.compte)) {
                t.baseVentes[l.taux] += l.credit - l.debit;
            } else if (l.compte.startsWith(u"4457") && creanceIrrecouvrable) {
                t.regularisee[l.taux] += l.debit - l.credit;
            } else if (l.compte.startsWith(u"4457")) {
                t.collectee[l.taux] += l.credit - l.debit;
            } else if (l.compte.startsWith(u"4452")) {
                t.autoliquidee[l.taux] += l.credit - l.debit;
                autoliquides.insert(l.taux);
                if (l.compte == u"445200") {
                    t.intracommunautaire[l.taux] += l.credit - l.debit;
                    intracommunautaires.insert(l.taux);
                }
            } else if (l.compte == u"445660") {
                t.deductible[l.taux] += l.debit - l.credit;
                deduits.insert(l.taux);
            } else if (l.compte.startsWith(u"4456")) {
                t.deductible[l.taux] += l.debit - l.credit;
            }
        }
        for (const LigneEcriture& l : e.lignes) {
            if (!l.compte.startsWith(u"60")) {
                continue;
            }
            if (autoliquides.contains(l.taux)) {
                t.baseAutoliquidee[l.taux] += l.debit - l.credit;
                if (intracommunautaires.contains(l.taux)) {
                    t.baseIntracommunautaire[l.taux] += l.debit - l.credit;
                }
            } else if (deduits.contains(l.taux)) {
                t.baseAchats[l.taux] += l.debit - l.credit;
            }
        }
    }
    return t;
}

QList<SoldeCompte> balance(const QList<Ecriture>& ecritures) {
    QMap<QString, SoldeCompte> parCompte;
    for (const Ecriture& e : ecritures) {
        for (const LigneEcriture& l : e.lignes) {
            SoldeCompte& s = parCompte[l.compte];
            s.compte = l.compte;
            s.libelle = l.libelleCompte;
            s.debit += l.debit;
            s.credit += l.credit;
        }
    }
    return parCompte.values();
}

QString montantPoint(qint64 cents) {
    return montantVirgule(cents).replace(u',', u'.');
}

QString montantVirgule(qint64 cents) {
    const qint64 magnitude = cents < 0 ? -cents : cents;
    return (cents < 0 ? u"-"_s : QString()) + QString::number(magnitude / 100) + u',' +
           QString::number(magnitude % 100).rightJustified(2, u'0');
}

QString tauxVirgule(Dixiemes taux) {
    return QString::number(taux / 10) + u',' + QString::number(taux % 10) + u'0';
}

QString tauxCourt(Dixiemes taux) {
    return taux % 10 == 0 ? QString::number(taux / 10)
                          : QString::number(taux / 10) + u',' + QString::number(taux % 10);
}

QString montantEuros(qint64 cents) {
    const qint64 magnitude = cents < 0 ? -cents : cents;
    QString euros = QString::number(magnitude / 100);
    for (qsizetype i = euros.size() - 3; i > 0; i -= 3) {
        euros.insert(i, QChar(0x00A0));
    }
    return (cents < 0 ? u"-"_s : QString()) + euros + u',' +
           QString::number(magnitude % 100).rightJustified(2, u'0') + QChar(0x00A0) + u'€';
}

QString raisonSociale(const DemoStore& store, const QString& restoId) {
    const QJsonObject resto = store.find(u"restos"_s, restoId).value_or(QJsonObject{});
    const QString forme = resto.value("forme_juridique"_L1).toString();
    return resto.value("nom"_L1).toString() + (forme.isEmpty() ? QString() : u' ' + forme);
}

bool ca3Deposee(const QDate& premier, const QDate& aujourdhui) {
    const QDate courant(aujourdhui.year(), aujourdhui.month(), 1);
    const int avant = (courant.year() - premier.year()) * 12 + courant.month() - premier.month();
    return avant >= 2 && avant <= 13;
}

}  // namespace tavik::demo::compta_ledger
