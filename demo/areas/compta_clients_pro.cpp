#include "areas/compta_clients_pro.h"

#include <QJsonArray>
#include <QJsonObject>

namespace tavik::demo::compta_ledger::clients_pro {

namespace {

using namespace Qt::StringLiterals;

const QString kComptesClients = u"411000"_s;
const QString kLibelleClients = u"Clients"_s;

qint64 centimesDe(const QJsonValue& value) {
    return qRound64(value.toVariant().toString().toDouble() * 100.0);
}

QDate jourDe(const QJsonValue& at) {
    const QDateTime instant = QDateTime::fromString(at.toString(), Qt::ISODateWithMs);
    return instant.isValid() ? instant.toLocalTime().date() : QDate();
}

// An invoice's or credit note's split by rate, from its VAT summary.
Ventilation ventilationDe(const QJsonObject& piece) {
    Ventilation parTaux;
    for (const QJsonValue& v : piece.value("tva_summary"_L1).toArray()) {
        const QJsonObject t = v.toObject();
        auto& [ht, tva] = parTaux[Dixiemes(qRound(t.value("taux"_L1).toDouble() * 10.0))];
        ht += centimesDe(t.value("base_ht"_L1));
        tva += centimesDe(t.value("montant_tva"_L1));
    }
    if (parTaux.isEmpty()) {
        parTaux[100] = {centimesDe(piece.value("montant_ht"_L1)), centimesDe(piece.value("montant_tva"_L1))};
    }
    return parTaux;
}

// The split by rate of an invoice's lines the till did not sell: a line keeps its own split when it
// has one, or is a meal at the restaurant rate.
Ventilation ventilationDesLignesHorsCaisse(const QJsonObject& facture) {
    Ventilation parTaux;
    for (const QJsonValue& v : facture.value("lignes_snapshot"_L1).toArray()) {
        const QJsonObject ligne = v.toObject();
        if (!ligne.value("id_paiement"_L1).toString().isEmpty()) {
            continue;
        }
        const QJsonArray split = ligne.value("tva_par_taux"_L1).toArray();
        if (split.isEmpty()) {
            auto& [ht, tva] = parTaux[100];
            ht += centimesDe(ligne.value("montant_ht"_L1));
            tva += centimesDe(ligne.value("montant_tva"_L1));
        }
        for (const QJsonValue& part : split) {
            auto& [ht, tva] = parTaux[Dixiemes(qRound(part[u"taux"_s].toDouble() * 10.0))];
            ht += centimesDe(part[u"total_ht"_s]);
            tva += centimesDe(part[u"total_tva"_s]);
        }
    }
    return parTaux;
}

// A line on the customer's account, of the invoice `factureId` (lettered with it).
LigneEcriture ligneClient(const CompteClient& client, qint64 debit, qint64 credit, const QString& factureId) {
    return LigneEcriture{kComptesClients, kLibelleClients, client.auxNum, client.auxLib, debit, credit, 0, {},
                         factureId};
}

// The part of an invoice already sold at the till on account: its lines that name their payment.
qint64 dejaEncaisseEnCaisse(const QJsonObject& facture) {
    qint64 ttc = 0;
    for (const QJsonValue& v : facture.value("lignes_snapshot"_L1).toArray()) {
        const QJsonObject ligne = v.toObject();
        if (!ligne.value("id_paiement"_L1).toString().isEmpty()) {
            ttc += centimesDe(ligne.value("montant_ttc"_L1));
        }
    }
    return ttc;
}

// A sales entry of a customer's piece (an invoice, a credit note), numbered and labelled after it.
Ecriture venteDuClient(const QJsonObject& piece, const QString& nature, const CompteClient& client,
                       const QDate& jour, const QString& sourceType, QTime heure) {
    const QString numero = piece.value("numero_facture"_L1).toString();
    Ecriture e{u"VE"_s, u"Ventes"_s, u"VE-"_s + piece.value("id"_L1).toString(),
               jour,    numero,      nature + u' ' + numero + u" — "_s + client.auxLib,
               {}};
    e.sourceType = sourceType;
    e.moment = QDateTime(jour, heure);
    return e;
}

// An invoice: the customer debited with what it owes, the meals sold credited to the sales and
// VAT accounts, or, for the meals the till already sold on account, its customers account.
Ecriture facture(const QJsonObject& f, const CompteClient& client, const QDate& jour) {
    Ecriture e = venteDuClient(f, u"Facture"_s, client, jour, u"FACTURE_CLIENT"_s, QTime(23, 50));
    const qint64 ttc = centimesDe(f.value("montant_ttc"_L1));
    e.lignes << ligneClient(client, ttc, 0, f.value("id"_L1).toString());
    const qint64 enCaisse = std::min(ttc, dejaEncaisseEnCaisse(f));
    if (enCaisse > 0) {
        e.lignes << LigneEcriture{
            kComptesClients, u"Clients — ventes en compte de la caisse"_s, {}, {}, 0, enCaisse, 0};
    }
    if (enCaisse < ttc) {
        // Only the meals the till did not sell: the invoice's lines that name no payment, each at
        // its own rates.
        lignesDeVentes(e.lignes, enCaisse > 0 ? ventilationDesLignesHorsCaisse(f) : ventilationDe(f), false);
        // What rounding the share left over, on the last sales line.
        qint64 solde = 0;
        for (const LigneEcriture& l : e.lignes) {
            solde += l.debit - l.credit;
        }
        if (solde != 0 && e.lignes.size() > 1) {
            e.lignes[e.lignes.size() - 2].credit += solde;
        }
    }
    return e;
}

// A credit note issued: the sales and VAT it gives back, the customer credited.
Ecriture avoir(const QJsonObject& a, const CompteClient& client, const QDate& jour) {
    Ecriture e = venteDuClient(a, u"Avoir"_s, client, jour, u"AVOIR_CLIENT"_s, QTime(23, 51));
    lignesDeVentes(e.lignes, ventilationDe(a), true);
    const QString origine = a.value("id_facture_referencee"_L1).toString();
    e.lignes << ligneClient(client, 0, centimesDe(a.value("montant_ttc"_L1)),
                            origine.isEmpty() ? a.value("id"_L1).toString() : origine);
    return e;
}

// A payment received on an invoice, at the bank (cash to the till).
Ecriture reglement(const QJsonObject& p, const QJsonObject& f, const CompteClient& client,
                   const QDate& jour) {
    const QString numero = f.value("numero_facture"_L1).toString();
    const QString moyen = p.value("moyen_paiement_recu"_L1).toString();
    const bool especes = moyen == u"ESPECES";
    const qint64 montant = centimesDe(p.value("montant_paye"_L1));
    Ecriture e{u"BQ"_s,
               u"Banque des Halles"_s,
               u"BQ-"_s + p.value("id"_L1).toString(),
               jour,
               p.value("reference"_L1).toString().isEmpty() ? numero : p.value("reference"_L1).toString(),
               u"Règlement "_s + numero + u" — "_s + client.auxLib,
               {}};
    e.sourceType = u"REGLEMENT_CLIENT"_s;
    e.moment = QDateTime(jour, QTime(10, 0));
    e.lignes << LigneEcriture{especes ? u"530000"_s : u"512100"_s,
                              especes ? u"Caisse"_s : u"Banque des Halles"_s,
                              {},
                              {},
                              montant,
                              0,
                              0}
             << ligneClient(client, 0, montant, f.value("id"_L1).toString());
    return e;
}

// An invoice written off: what it still owed leaves the customer's account for a loss, its VAT
// given back.
Ecriture perte(const QJsonObject& f, const CompteClient& client, const QDate& jour, qint64 restant) {
    const QString numero = f.value("numero_facture"_L1).toString();
    Ecriture e{u"OD"_s,
               u"Opérations diverses"_s,
               u"OD-IRR-"_s + f.value("id"_L1).toString(),
               jour,
               numero,
               u"Créance irrécouvrable "_s + numero + u" — "_s + client.auxLib,
               {}};
    e.sourceType = u"CREANCE_IRRECOUVRABLE"_s;
    e.moment = QDateTime(jour, QTime(23, 52));
    const qint64 ttc = centimesDe(f.value("montant_ttc"_L1));
    Ventilation parTaux = ventilationDe(f);
    qint64 reparti = 0;
    for (auto it = parTaux.begin(); it != parTaux.end(); ++it) {
        auto& [ht, tva] = it.value();
        ht = ttc > 0 ? ht * restant / ttc : 0;
        tva = ttc > 0 ? tva * restant / ttc : 0;
        reparti += ht + tva;
    }
    if (!parTaux.isEmpty()) {
        parTaux.last().first += restant - reparti;
    }
    for (auto it = parTaux.cbegin(); it != parTaux.cend(); ++it) {
        e.lignes << LigneEcriture{
            u"654000"_s, u"Pertes sur créances irrécouvrables"_s, {}, {}, it.value().first, 0, 0};
    }
    QList<LigneEcriture> tva;
    lignesDeVentes(tva, parTaux, true);
    for (const LigneEcriture& l : tva) {
        if (l.compte.startsWith(u"4457")) {
            e.lignes << l;
        }
    }
    e.lignes << ligneClient(client, 0, restant, f.value("id"_L1).toString());
    return e;
}

}  // namespace

CompteClient compteDuClient(const DemoStore& store, const QString& clientId) {
    CompteClient out;
    const std::optional<QJsonObject> client = store.find(u"clients_pro"_s, clientId);
    if (!client) {
        return out;
    }
    out.auxLib = client->value("raison_sociale"_L1).toString();
    const QString ligne = client->value("id_ligne_compte_411"_L1).toString();
    if (const std::optional<QJsonObject> compte = store.find(u"lignes_comptes"_s, ligne)) {
        out.auxNum = compte->value("numero"_L1).toString();
    }
    if (out.auxNum.isEmpty()) {
        out.auxNum = u"411"_s + client->value("code_court"_L1).toString().toUpper();
    }
    return out;
}

QList<Ecriture> ecrituresClientsPro(const DemoStore& store, const QString& restoId, const QDate& aujourdhui) {
    QList<Ecriture> out;
    QHash<QString, QJsonObject> factures;
    for (const QJsonObject& f : store.where(u"factures_b2b"_s, u"id_resto"_s, restoId)) {
        const QString statut = f.value("statut"_L1).toString();
        // A draft is not issued; a credit note is read from the credit notes themselves. An issued
        // invoice stays in the books once cancelled: the credit note that cancels it takes it out.
        if (f.value("type"_L1).toString() != u"FACTURE" || statut.startsWith(u"BROUILLON")) {
            continue;
        }
        const QDate jour = jourDe(f.value("date_emission"_L1));
        if (!jour.isValid() || jour > aujourdhui) {
            continue;
        }
        factures.insert(f.value("id"_L1).toString(), f);
        const CompteClient client = compteDuClient(store, f.value("id_client_pro"_L1).toString());
        out << facture(f, client, jour);
        if (statut == u"IRRECOUVRABLE") {
            const QDate passage = jourDe(f.value("date_irrecouvrable"_L1));
            const qint64 restant = centimesDe(f.value("montant_ttc"_L1)) -
                                   centimesDe(f.value("montant_paye"_L1)) -
                                   centimesDe(f.value("montant_avoirs_total"_L1));
            if (passage.isValid() && passage <= aujourdhui && restant > 0) {
                out << perte(f, client, std::max(passage, jour), restant);
            }
        }
    }
    for (const QJsonObject& a : store.where(u"avoirs_b2b"_s, u"id_resto"_s, restoId)) {
        const QString statut = a.value("statut"_L1).toString();
        const QDate jour = jourDe(a.value("date_emission"_L1));
        const auto f = factures.constFind(a.value("id_facture_referencee"_L1).toString());
        if (statut.startsWith(u"BROUILLON") || !jour.isValid() || jour > aujourdhui ||
            f == factures.constEnd()) {
            continue;
        }
        out << avoir(a, compteDuClient(store, f->value("id_client_pro"_L1).toString()), jour);
    }
    for (const QJsonObject& p : store.rows(u"paiements_factures_b2b"_s)) {
        const auto f = factures.constFind(p.value("id_facture_b2b"_L1).toString());
        const QDate jour = jourDe(p.value("date_paiement"_L1));
        if (f == factures.constEnd() || !jour.isValid() || jour > aujourdhui) {
            continue;
        }
        out << reglement(p, *f, compteDuClient(store, f->value("id_client_pro"_L1).toString()), jour);
    }
    return out;
}

}  // namespace tavik::demo::compta_ledger::clients_pro
