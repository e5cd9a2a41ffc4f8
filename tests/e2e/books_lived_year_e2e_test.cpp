// Every document of the restaurant's lived year is in its books: for each kind of document (a sale,
// a Z, a refund, a business invoice and credit note, a received e-invoice and credit note, a
// purchase, a supplier payment, a cash deposit, a write-off, a VAT return), each one has its entry
// on its own date under its own number, or the books' incompleteness notice lists it with its
// number and amount. Every sale is in exactly one Z.

#include "areas/caisse_rows.h"
#include "areas/compta_ledger.h"
#include "areas/compta_operations.h"
#include "areas/ticket_z_record.h"
#include "e2e/demo_app.h"
#include "e2e/demo_http.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include <cmath>

#include <functional>

namespace tavik::e2e {
namespace {
// Its own names: the end-to-end tests are compiled in batches.
namespace lived_year {

using namespace Qt::StringLiterals;
using demo::compta_ledger::Ecriture;

const QString kResto = u"resto-bistrot-halles"_s;

// A document as its kind's own rows give it: the number it is booked under, its day, its amount.
struct Document {
    QString numero;
    QDate date;
    qint64 montant = 0;  // cents
};

qint64 centimesDe(const QJsonValue& value) {
    return qRound64(value.toVariant().toString().toDouble() * 100.0);
}

QDate jourDe(const QJsonValue& at) {
    const QString text = at.toString();
    const QDateTime instant = QDateTime::fromString(text, Qt::ISODateWithMs);
    return instant.isValid() && text.size() > 10 ? demo::compta_ledger::jourDeService(instant)
                                                 : QDate::fromString(text.left(10), Qt::ISODate);
}

// The day an invoice or a credit note bears: the calendar day it was issued, whatever the hour.
QDate jourCivilDe(const QJsonValue& at) {
    const QDateTime instant = QDateTime::fromString(at.toString(), Qt::ISODateWithMs);
    return instant.isValid() ? instant.toLocalTime().date() : QDate();
}

struct Kind {
    const char* nom;
    // The year's documents of the kind, read from the rows that make them.
    std::function<QList<Document>(demo::DemoBackend&, const QDate&, const QDate&)> documents;
    // Whether an entry is of the kind (its journal and source).
    std::function<bool(const Ecriture&)> estSonEcriture;
};

bool dans(const QDate& jour, const QDate& debut, const QDate& fin) {
    return jour.isValid() && jour >= debut && jour <= fin;
}

QList<Document> lignesDe(demo::DemoBackend& backend, const QString& table, const char* numero,
                         const char* date, const char* montant, const QDate& debut, const QDate& fin,
                         const std::function<bool(const QJsonObject&)>& retenue = {},
                         QDate (*jourDuDocument)(const QJsonValue&) = &jourDe) {
    QList<Document> out;
    for (const QJsonObject& row : backend.store().where(table, u"id_resto"_s, kResto)) {
        const QDate jour = jourDuDocument(row.value(QLatin1StringView(date)));
        if (dans(jour, debut, fin) && (!retenue || retenue(row))) {
            out.append({row.value(QLatin1StringView(numero)).toString(), jour,
                        centimesDe(row.value(QLatin1StringView(montant)))});
        }
    }
    return out;
}

const QList<Kind>& kinds() {
    static const QList<Kind> table{
        {"Z",
         [](demo::DemoBackend& b, const QDate& debut, const QDate& fin) {
             QList<Document> out;
             for (const QJsonObject& z : demo::ticket_z_record::ofDays(b, kResto, debut, fin)) {
                 out.append({z.value("numero_ticket_z"_L1).toString(), jourDe(z.value("date_fin"_L1)),
                             centimesDe(z.value("total_ttc"_L1))});
             }
             return out;
         },
         [](const Ecriture& e) { return e.sourceType == u"CLOTURE_CAISSE"; }},
        // A sale (every payment taken) is booked with the Z that holds it, under that Z's number,
        // on its day: its register's session, or for a terminal without a drawer the register's
        // open at the time.
        {"vente",
         [](demo::DemoBackend& b, const QDate& debut, const QDate& fin) {
             QList<Document> out;
             for (const QJsonObject& p : b.store().where(u"paiements"_s, u"id_resto"_s, kResto)) {
                 const QDate jour = jourDe(p.value("created_at"_L1));
                 if (!dans(jour, debut, fin)) {
                     continue;
                 }
                 QString z;
                 if (const auto session = demo::caisse_rows::sessionOfPayment(b.store(), p)) {
                     if (const auto record = b.store().find(u"ventes_tickets_z"_s,
                                                            session->value("id_ticket_z"_L1).toString())) {
                         z = record->value("numero_ticket_z"_L1).toString();
                     }
                 }
                 out.append({z.isEmpty() ? p.value("id"_L1).toString() + u" (sans ticket Z)"_s : z, jour,
                             centimesDe(p.value("montant"_L1))});
             }
             return out;
         },
         [](const Ecriture& e) { return e.sourceType == u"CLOTURE_CAISSE"; }},
        {"remboursement",
         [](demo::DemoBackend& b, const QDate& debut, const QDate& fin) {
             return lignesDe(b, u"ventes_remboursements"_s, "numero_remboursement", "date_heure", "total_ttc",
                             debut, fin);
         },
         [](const Ecriture& e) { return e.sourceType == u"REMBOURSEMENT"; }},
        {"facture client professionnel",
         [](demo::DemoBackend& b, const QDate& debut, const QDate& fin) {
             // A draft is not issued; a cancelled one was, and its credit note cancels it.
             return lignesDe(
                 b, u"factures_b2b"_s, "numero_facture", "date_emission", "montant_ttc", debut, fin,
                 [](const QJsonObject& f) {
                     return f.value("type"_L1).toString() == u"FACTURE" &&
                            !f.value("statut"_L1).toString().startsWith(u"BROUILLON");
                 },
                 &jourCivilDe);
         },
         [](const Ecriture& e) { return e.journal == u"VE" && e.sourceType == u"FACTURE_CLIENT"; }},
        {"avoir client professionnel",
         [](demo::DemoBackend& b, const QDate& debut, const QDate& fin) {
             QList<Document> out = lignesDe(
                 b, u"avoirs_b2b"_s, "numero_facture", "date_emission", "montant_ttc", debut, fin,
                 [](const QJsonObject& a) {
                     return !a.value("statut"_L1).toString().startsWith(u"BROUILLON");
                 },
                 &jourCivilDe);
             // The same credit note as the invoices' list holds it, on the same day.
             out << lignesDe(
                 b, u"factures_b2b"_s, "numero_facture", "date_emission", "montant_ttc", debut, fin,
                 [](const QJsonObject& f) {
                     return f.value("type"_L1).toString() == u"AVOIR" &&
                            !f.value("statut"_L1).toString().startsWith(u"BROUILLON");
                 },
                 &jourCivilDe);
             return out;
         },
         [](const Ecriture& e) { return e.journal == u"VE" && e.sourceType != u"FACTURE_CLIENT"; }},
        // Whatever its reception and stock steps; a purchase validated from it books it.
        {"facture et avoir reçus",
         [](demo::DemoBackend& b, const QDate& debut, const QDate& fin) {
             const QDate today = b.now().toLocalTime().date();
             QList<Document> out;
             for (const QJsonObject& f : b.store().where(u"einvoice_inbox"_s, u"id_resto"_s, kResto)) {
                 const QString statut = f.value("statut"_L1).toString();
                 const QDate jour = today.addDays(-f.value("jours"_L1).toInt());
                 if (statut != u"IGNOREE" && statut != u"REFUSEE" && dans(jour, debut, fin)) {
                     out.append({f.value("numero_facture"_L1).toString(), jour,
                                 centimesDe(f.value("montant_ttc"_L1))});
                 }
             }
             return out;
         },
         [](const Ecriture& e) { return e.journal == u"AC"; }},
        {"facture d'achat",
         [](demo::DemoBackend& b, const QDate& debut, const QDate& fin) {
             const QDate today = b.now().toLocalTime().date();
             QList<Document> out;
             for (const QJsonObject& a : b.store().where(u"achats"_s, u"id_resto"_s, kResto)) {
                 const QDate jour = QDateTime(today, QTime(9, 0))
                                        .addSecs(qint64(-a.value("jours"_L1).toDouble() * 86400))
                                        .date();
                 if (a.value("statut"_L1).toString() == u"VALIDEE" && dans(jour, debut, fin)) {
                     out.append({a.value("numero_facture"_L1).toString(), jour, 0});
                 }
             }
             return out;
         },
         [](const Ecriture& e) { return e.journal == u"AC"; }},
        {"paiement fournisseur",
         [](demo::DemoBackend& b, const QDate& debut, const QDate& fin) {
             QList<Document> out;
             for (const Ecriture& e : demo::compta_ledger::operations::paiementsFournisseurs(
                      b.store(), kResto, b.now().toLocalTime().date())) {
                 if (dans(e.date, debut, fin)) {
                     out.append({e.piece, e.date, 0});
                 }
             }
             return out;
         },
         [](const Ecriture& e) { return e.journal == u"BQ" && e.sourceType == u"PAIEMENT_FOURNISSEUR"; }},
        {"créance irrécouvrable",
         [](demo::DemoBackend& b, const QDate& debut, const QDate& fin) {
             return lignesDe(b, u"factures_b2b"_s, "numero_facture", "date_irrecouvrable", "montant_restant",
                             debut, fin);
         },
         [](const Ecriture& e) { return e.sourceType == u"CREANCE_IRRECOUVRABLE"; }},
        // What each Z counted in cash goes to the bank the next morning.
        {"versement des espèces",
         [](demo::DemoBackend& b, const QDate& debut, const QDate& fin) {
             QList<Document> out;
             for (const QJsonObject& z : demo::ticket_z_record::ofDays(b, kResto, debut, fin.addDays(-1))) {
                 qint64 especes = 0;
                 for (const QJsonValue& m : z.value("ventes_par_mode_paiement"_L1).toArray()) {
                     if (m.toObject().value("type"_L1).toString() == u"ESPECES") {
                         especes += centimesDe(m.toObject().value("montant"_L1));
                     }
                 }
                 if (especes > 0) {
                     out.append({u"Versement des espèces du "_s +
                                     jourDe(z.value("date_fin"_L1)).toString(u"dd/MM/yyyy"_s),
                                 jourDe(z.value("date_fin"_L1)).addDays(1), 0});
                 }
             }
             return out;
         },
         [](const Ecriture& e) { return e.journal == u"BQ" && e.sourceType == u"RELEVE_BANCAIRE"; }},
        // Each month's return, once filed, dated on the month's last day.
        {"déclaration de TVA",
         [](demo::DemoBackend& b, const QDate& debut, const QDate& fin) {
             QList<Document> out;
             const QDate today = b.now().toLocalTime().date();
             for (QDate premier = debut; demo::compta_ledger::ca3Deposee(premier, today) && premier <= fin;
                  premier = premier.addMonths(1)) {
                 out.append(
                     {u"CA3 "_s + premier.toString(u"MM/yyyy"_s), premier.addMonths(1).addDays(-1), 0});
             }
             return out;
         },
         [](const Ecriture& e) {
             return e.sourceType == QStringView(demo::compta_ledger::operations::kDeclarationTva);
         }},
    };
    return table;
}

// The entry of a document: of its kind, on its date, under its number (its piece, or for the
// bank's and the return's, its label).
bool aSonEcriture(const QList<Ecriture>& ecritures, const Kind& kind, const Document& d) {
    return std::any_of(ecritures.cbegin(), ecritures.cend(), [&](const Ecriture& e) {
        return kind.estSonEcriture(e) && e.date == d.date &&
               (e.piece == d.numero || e.libelle.startsWith(d.numero) ||
                (d.numero.startsWith(u"CA3 "_s) && e.date == d.date));
    });
}

TEST(BooksLivedYearE2e, EachDocumentOfTheYearHasItsEntryOnItsDateUnderItsNumberOrIsListedAsNotBooked) {
    DemoApp demo;
    DemoHttp owner(demo.backend(), u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    const QDateTime now = demo.backend().now();
    const QDate debut = demo::compta_ledger::premierJourDesLivres(now);
    const QDate fin = std::min(QDate(debut.year(), 12, 31), now.toLocalTime().date().addDays(-1));
    const QList<Ecriture> ecritures =
        demo::compta_ledger::ecritures(demo.backend().store(), kResto, debut, fin, now);
    // The books' incompleteness notice of the year: each line with its piece and amount.
    const QJsonArray enSuspens =
        QJsonDocument::fromJson(owner.bytes(u"/etats-comptables/comptabilisations-en-suspens"_s,
                                            {{u"id_resto"_s, kResto},
                                             {u"date_debut"_s, debut.toString(Qt::ISODate)},
                                             {u"date_fin"_s, fin.toString(Qt::ISODate)}}))
            .array();
    const auto listee = [&](const Document& d) {
        return std::any_of(enSuspens.cbegin(), enSuspens.cend(), [&](const QJsonValue& v) {
            const QJsonObject o = v.toObject();
            return o.value("numero_piece"_L1).toString() == d.numero &&
                   (d.montant == 0 || centimesDe(o.value("montant"_L1)) == d.montant);
        });
    };
    int documents = 0;
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.nom);
        const QList<Document> docs = kind.documents(demo.backend(), debut, fin);
        EXPECT_FALSE(docs.isEmpty()) << "the lived year holds documents of every kind";
        for (const Document& d : docs) {
            ++documents;
            EXPECT_TRUE(aSonEcriture(ecritures, kind, d) || listee(d))
                << kind.nom << " " << d.numero.toStdString() << " du "
                << d.date.toString(Qt::ISODate).toStdString()
                << " : ni écriture à sa date sous son numéro, ni dans les livres incomplets";
        }
    }
    EXPECT_GT(documents, 500);

    // Every sale is in exactly one Z: the year's Z count every payment of the year once.
    qint64 recusDesZ = 0;
    for (const QJsonObject& z : demo::ticket_z_record::ofDays(demo.backend(), kResto, debut, fin)) {
        recusDesZ += z.value("nb_recus"_L1).toInteger();
    }
    qsizetype paiements = 0;
    for (const QJsonObject& p : demo.backend().store().where(u"paiements"_s, u"id_resto"_s, kResto)) {
        paiements += dans(jourDe(p.value("created_at"_L1)), debut, fin) ? 1 : 0;
    }
    EXPECT_EQ(recusDesZ, paiements);
}

// An amount of the return as the form holds it ("58.18").
qint64 caseDuFormulaire(const QJsonValue& montant) {
    return centimesDe(montant.toObject().value("decimal_precis"_L1));
}

// The VAT a bad debt written off gives back is deducted by the return of its month on a line of
// its own ("autre TVA à déduire"), and each filed return's posting clears the VAT accounts to the
// VAT due with no difference left on a charge or a product but the cents of rounding.
TEST(BooksLivedYearE2e, TheReturnDeductsTheVatOfABadDebtWrittenOffAndItsPostingLeavesNoDifferenceOnACharge) {
    DemoApp demo;
    DemoHttp owner(demo.backend(), u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    const QDateTime now = demo.backend().now();
    const QDate debut = demo::compta_ledger::premierJourDesLivres(now);
    const QList<Ecriture> ecritures = demo::compta_ledger::ecritures(demo.backend().store(), kResto, debut,
                                                                     QDate(debut.year(), 12, 31), now);
    QMap<QString, qint64> rendueParMois;
    for (const Ecriture& e : ecritures) {
        for (const auto& l : e.lignes) {
            if (e.sourceType == u"CREANCE_IRRECOUVRABLE" && l.compte.startsWith(u"4457"_s)) {
                rendueParMois[e.date.toString(u"yyyy-MM"_s)] += l.debit - l.credit;
            }
        }
    }
    ASSERT_FALSE(rendueParMois.isEmpty()) << "the year writes off a bad debt";
    int declarations = 0;
    for (QDate premier = debut; premier.year() == debut.year(); premier = premier.addMonths(1)) {
        const QString cle = premier.toString(u"yyyy-MM"_s);
        SCOPED_TRACE(cle.toStdString());
        const QJsonObject ca3 =
            owner.object(u"/ca3/preview"_s, {{u"id_resto"_s, kResto}, {u"periode"_s, cle}});
        const QJsonObject deductible = ca3.value("cadre_b_tva_deductible"_L1).toObject();
        EXPECT_EQ(caseDuFormulaire(deductible.value("ligne_21_autre_tva_a_deduire"_L1)),
                  rendueParMois.value(cle));
        const qint64 total = caseDuFormulaire(deductible.value("ligne_23_total_tva_deductible"_L1));
        EXPECT_EQ(total, caseDuFormulaire(deductible.value("ligne_19_immobilisations"_L1)) +
                             caseDuFormulaire(deductible.value("ligne_20_autres_biens_services"_L1)) +
                             caseDuFormulaire(deductible.value("ligne_21_autre_tva_a_deduire"_L1)));
        const QJsonObject resultat = ca3.value("resultat"_L1).toObject();
        EXPECT_EQ(caseDuFormulaire(resultat.value("case_28_tva_due"_L1)) -
                      caseDuFormulaire(resultat.value("case_25_credit_a_reporter"_L1)),
                  caseDuFormulaire(
                      ca3.value("cadre_b_tva_brute"_L1).toObject().value("ligne_16_total_tva_brute"_L1)) -
                      total);
        // Its posting, once filed: a charge or a product of a few cents of rounding at most.
        for (const Ecriture& e : ecritures) {
            if (e.sourceType != QStringView(demo::compta_ledger::operations::kDeclarationTva) ||
                e.piece != u"CA3-"_s + premier.toString(u"yyyyMM"_s)) {
                continue;
            }
            ++declarations;
            for (const auto& l : e.lignes) {
                if (l.compte.startsWith(u'6') || l.compte.startsWith(u'7')) {
                    EXPECT_LE(std::max(l.debit, l.credit), 50) << l.compte.toStdString();
                }
            }
        }
    }
    EXPECT_GE(declarations, 10);
}

// Where a series of issued documents is kept: the collection, its keys of restaurant and number,
// and which of its rows are of the series.
struct Registre {
    QString collection;
    const char* resto;
    const char* numero;
    std::function<bool(const QJsonObject&)> retenue = [](const QJsonObject&) { return true; };
};

struct Serie {
    const char* nom;
    QString prefixe;
    QList<Registre> registres;
};

bool estEmise(const QJsonObject& row) {
    return !row.value("statut"_L1).toString().startsWith(u"BROUILLON");
}

// A restaurant's issued sales documents, kind by kind, are one unbroken series of its own each year,
// numbered in the order of their own dates: the seed's, and those its routes issue in both
// restaurants. A cancelled invoice is cancelled by credit notes of its whole amount, and every flow
// to the e-invoicing platform names the invoice it carries.
TEST(BooksLivedYearE2e, EachKindOfIssuedDocumentIsOneUnbrokenSeriesPerRestaurantInTheOrderOfItsDates) {
    DemoApp demo;
    DemoHttp halles(demo.backend(), u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    demo::DemoStore& store = demo.backend().store();
    // Documents issued through the routes: an invoice of a customer's meals, a credit note on it,
    // the invoice of a till's receipt.
    const auto [facturee, facture] = halles.post(u"/clients-pro/cp-atelier-lumiere/facturer-maintenant"_s,
                                                 QJsonObject{{u"envoyer_email"_s, false}});
    ASSERT_EQ(facturee, 200) << facture.toStdString();
    const QString numeroNouvelle =
        QJsonDocument::fromJson(facture).object().value("numero_facture"_L1).toString();
    const auto nouvelle = store.firstWhere(u"factures_b2b"_s, u"numero_facture"_s, numeroNouvelle);
    ASSERT_TRUE(nouvelle.has_value());
    const auto [brouillon, avoir] =
        halles.post(u"/avoirs-b2b/montant-libre"_s, QJsonObject{{u"facture_id"_s, nouvelle->value("id"_L1)},
                                                                {u"montant_ttc"_s, 10},
                                                                {u"motif"_s, u"Un café compté deux fois"_s}});
    ASSERT_EQ(brouillon, 201) << avoir.toStdString();
    const QString avoirId = QJsonDocument::fromJson(avoir).object().value("id"_L1).toString();
    ASSERT_EQ(halles.post(u"/avoirs-b2b/"_s + avoirId + u"/emit"_s, {}).first, 200);
    const auto ticket = store.firstWhere(u"ventes_tickets_addition"_s, u"id_resto"_s, kResto);
    ASSERT_TRUE(ticket.has_value());
    ASSERT_EQ(halles
                  .post(u"/factures-vente/"_s, QJsonObject{{u"ticket_id"_s, ticket->value("id"_L1)},
                                                           {u"client_nom"_s, u"Atelier Lumière SARL"_s},
                                                           {u"client_adresse"_s, u"12 rue Montmartre"_s},
                                                           {u"client_cp"_s, u"75001"_s},
                                                           {u"client_ville"_s, u"Paris"_s}})
                  .first,
              201);

    const QList<Serie> series{
        {"factures des clients professionnels",
         u"FAC"_s,
         {{u"factures_b2b"_s, "id_resto", "numero_facture",
           [](const QJsonObject& f) { return f.value("type"_L1).toString() == u"FACTURE" && estEmise(f); }}}},
        {"avoirs des clients professionnels",
         u"AV"_s,
         {{u"avoirs_b2b"_s, "id_resto", "numero_facture", &estEmise}}},
        {"factures de vente",
         u"FV"_s,
         {{u"factures_vente"_s, "resto_id", "numero"}, {u"client_web_invoices"_s, "id_resto", "numero"}}},
    };
    int documents = 0;
    for (const Serie& serie : series) {
        // Each restaurant's documents of the series, by date then number.
        QHash<QString, QList<std::pair<QDate, QString>>> parResto;
        for (const Registre& r : serie.registres) {
            for (const QJsonObject& row : store.rows(r.collection)) {
                if (r.retenue(row)) {
                    parResto[row.value(QLatin1StringView(r.resto)).toString()].append(
                        {jourCivilDe(row.value("date_emission"_L1)),
                         row.value(QLatin1StringView(r.numero)).toString()});
                }
            }
        }
        for (auto it = parResto.begin(); it != parResto.end(); ++it) {
            SCOPED_TRACE(std::string(serie.nom) + " de " + it.key().toStdString());
            std::sort(it->begin(), it->end());
            QHash<int, int> rang;
            for (const auto& [jour, numero] : std::as_const(*it)) {
                ++documents;
                ASSERT_TRUE(jour.isValid()) << numero.toStdString();
                EXPECT_EQ(numero, u"%1-%2-%3"_s.arg(serie.prefixe)
                                      .arg(jour.year())
                                      .arg(++rang[jour.year()], 4, 10, QLatin1Char('0')))
                    << "du " << jour.toString(Qt::ISODate).toStdString();
            }
        }
        EXPECT_FALSE(parResto.isEmpty()) << serie.nom;
    }
    EXPECT_TRUE(store.firstWhere(u"factures_b2b"_s, u"id_resto"_s, u"resto-petit-comptoir"_s).has_value())
        << "the other restaurant issues its own";
    EXPECT_GE(documents, 15);

    // A cancelled invoice: credit notes issued on it make up its whole amount.
    int annulees = 0;
    for (const QJsonObject& f : store.rows(u"factures_b2b"_s)) {
        if (f.value("statut"_L1).toString() != u"ANNULEE") {
            continue;
        }
        ++annulees;
        qint64 credite = 0;
        for (const QJsonObject& a :
             store.where(u"avoirs_b2b"_s, u"id_facture_referencee"_s, f.value("id"_L1))) {
            credite += estEmise(a) ? centimesDe(a.value("montant_ttc"_L1)) : 0;
        }
        EXPECT_EQ(credite, centimesDe(f.value("montant_ttc"_L1)))
            << f.value("numero_facture"_L1).toString().toStdString();
    }
    EXPECT_GE(annulees, 1);

    // Every flow to the platform, as the restaurant reads them, names its invoice's number.
    const QJsonArray flux = QJsonDocument::fromJson(halles.bytes(u"/einvoice-emission/by-resto/"_s + kResto,
                                                                 {{u"limit"_s, u"200"_s}}))
                                .array();
    ASSERT_GE(flux.size(), 10);
    for (const QJsonValue& v : flux) {
        const auto f = store.find(u"factures_b2b"_s, v[u"id_facture_b2b"_s].toString());
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(v[u"numero_facture"_s].toString(), f->value("numero_facture"_L1).toString())
            << v[u"id"_s].toString().toStdString();
    }
}

// Today's books as the FEC gives them, once the day has a refund and its register is closed with
// five cents missing: every sales entry's PieceRef names its own document, a receipt, a refund or
// a Z as the lists name it, never an order; the Z's cash difference is booked under its number.
TEST(BooksLivedYearE2e, EachEntryOfTheDayNamesItsReceiptRefundOrZAndTheZsCashDifferenceIsBooked) {
    DemoApp demo;
    DemoHttp owner(demo.backend(), u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    const QDate jour = demo::compta_ledger::jourDeService(demo.backend().now());
    const auto objet = [](const QByteArray& body) { return QJsonDocument::fromJson(body).object(); };

    // A receipt of this morning given back in part, in cash.
    const QList<QJsonObject> recusDuMatin =
        demo::ticket_z_record::ticketsAdditionOfDays(demo.backend(), kResto, jour, jour);
    ASSERT_FALSE(recusDuMatin.isEmpty()) << "the seed's sales of this morning";
    const auto [rembourse, remboursement] =
        owner.post(u"/remboursements/"_s, {{u"id_ticket_addition"_s, recusDuMatin.first().value("id"_L1)},
                                           {u"montant_rembourse"_s, 1.0},
                                           {u"moyen_remboursement"_s, u"ESPECES"_s},
                                           {u"motif"_s, u"Geste commercial"_s}});
    ASSERT_EQ(rembourse, 201) << remboursement.toStdString();
    // The register closed with five cents missing.
    const auto session = demo.backend().store().firstWhere(u"sessions_caisse"_s, u"statut"_s, u"OUVERTE"_s);
    ASSERT_TRUE(session.has_value());
    const double compte =
        std::round((session->value("solde_theorique"_L1).toDouble() - 0.05) * 100.0) / 100.0;
    const auto [ferme, cloture] =
        owner.post(u"/caisse/sessions/"_s + session->value("id"_L1).toString() + u"/fermer"_s,
                   {{u"comptage_fermeture"_s, compte}, {u"commentaire"_s, u"Manque 5 centimes"_s}});
    ASSERT_EQ(ferme, 200) << cloture.toStdString();
    const QString numeroZ =
        objet(owner.bytes(u"/ticket-z/"_s + objet(cloture)["ticket_z"_L1]["id"_L1].toString()))
            .value("numero_ticket_z"_L1)
            .toString();
    ASSERT_FALSE(numeroZ.isEmpty());

    // The day's documents by kind, as their lists name them.
    QMap<QString, QString> sorteDuDocument;
    for (const QJsonObject& t :
         demo::ticket_z_record::ticketsAdditionOfDays(demo.backend(), kResto, jour, jour)) {
        sorteDuDocument.insert(t.value("numero_ticket_addition"_L1).toString(), u"reçu"_s);
    }
    const QJsonObject remboursements =
        objet(owner.bytes(u"/remboursements/by-resto/"_s + kResto + u"/search"_s,
                          {{u"start_date"_s, jour.toString(Qt::ISODate)},
                           {u"end_date"_s, jour.addDays(1).toString(Qt::ISODate)},
                           {u"limit"_s, u"100"_s}}));
    for (const QJsonValue& r : remboursements["items"_L1].toArray()) {
        sorteDuDocument.insert(r["numero_remboursement"_L1].toString(), u"remboursement"_s);
    }
    for (const QJsonObject& z : demo::ticket_z_record::ofDays(demo.backend(), kResto, jour, jour)) {
        sorteDuDocument.insert(z.value("numero_ticket_z"_L1).toString(), u"ticket Z"_s);
    }
    ASSERT_TRUE(sorteDuDocument.contains(numeroZ));

    // Each sales line of the day's FEC, by its entry: its PieceRef and the kind of its document.
    const QStringList lignes =
        QString::fromUtf8(owner.bytes(u"/fec/export"_s, {{u"id_resto"_s, kResto},
                                                         {u"date_debut"_s, jour.toString(Qt::ISODate)},
                                                         {u"date_fin"_s, jour.toString(Qt::ISODate)}}))
            .split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GT(lignes.size(), 1);
    const QStringList entete = lignes.first().split(u'|');
    const qsizetype piece = entete.indexOf(u"PieceRef"_s);
    const qsizetype compteNum = entete.indexOf(u"CompteNum"_s);
    const qsizetype debit = entete.indexOf(u"Debit"_s);
    ASSERT_GE(piece, 0);
    QMap<QString, QStringList> piecesParSorte;
    QString manquant;
    for (qsizetype i = 1; i < lignes.size(); ++i) {
        const QStringList champs = lignes[i].split(u'|');
        if (champs.value(0) != u"VE") {
            continue;
        }
        const QString ref = champs.value(piece);
        EXPECT_TRUE(sorteDuDocument.contains(ref))
            << "PieceRef " << ref.toStdString() << " names no document of the day";
        if (!piecesParSorte[sorteDuDocument.value(ref)].contains(ref)) {
            piecesParSorte[sorteDuDocument.value(ref)] << ref;
        }
        if (ref == numeroZ && champs.value(compteNum) == u"658000") {
            manquant = champs.value(debit);
        }
    }
    // Every receipt and refund of the day is booked under its own number, and the Z's difference.
    for (const QString& sorte : {u"reçu"_s, u"remboursement"_s}) {
        QStringList attendus;
        for (auto it = sorteDuDocument.cbegin(); it != sorteDuDocument.cend(); ++it) {
            if (it.value() == sorte) {
                attendus << it.key();
            }
        }
        QStringList lus = piecesParSorte.value(sorte);
        lus.sort();
        EXPECT_EQ(lus, attendus) << sorte.toStdString();
    }
    EXPECT_EQ(piecesParSorte.value(u"ticket Z"_s), QStringList{numeroZ});
    EXPECT_EQ(manquant, u"0,05"_s) << "the Z's shortage, a charge under its number";
}

}  // namespace lived_year
}  // namespace
}  // namespace tavik::e2e
