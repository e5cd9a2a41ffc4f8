// The demo's seed holds together: every reference from the card, the room and the stock names a
// row that exists, so that a seed edited by hand fails here rather than on a screen.

#include "areas/area_support.h"
#include "areas/caisse_rows.h"
#include "areas/kitchen_runs.h"
#include "backend/accounts_summary.h"
#include "backend/demo_backend.h"
#include "backend/receipt_printer_stand_in.h"
#include "e2e/demo_http.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QTcpSocket>
#include <QTemporaryDir>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;

struct Reference {
    const char* collection;
    const char* key;
    const char* target;
};

TEST(DemoSeedE2e, EveryReferenceNamesARowThatExists) {
    demo::DemoBackend backend(demo::DemoOptions{});
    const demo::DemoStore& store = backend.store();
    const Reference references[] = {
        {"produits", "id_categorie", "categories"},
        {"produits", "id_tva", "tva"},
        {"produits", "id_tva_emporter", "tva"},
        {"produits", "id_ligne_compte", "lignes_comptes"},
        {"menus", "id_categorie", "categories"},
        {"tva", "id_ligne_compte", "lignes_comptes"},
        {"inventory_items", "id_fournisseur_prefere", "fournisseurs"},
        {"inventory_items", "id_tva_achat", "tva"},
        {"inventory_container_types", "inventory_item_id", "inventory_items"},
        {"inventory_barcodes", "inventory_item_id", "inventory_items"},
        {"bons_commande", "id_fournisseur", "fournisseurs"},
        {"fournisseurs", "id_resto", "restos"},
        {"qr_codes", "current_table_id", "tables"},
        {"commandes", "id_table", "tables"},
        {"upcoming_bookings", "id_table", "tables"},
        {"tables", "id_resto", "restos"},
        {"categories", "id_resto", "restos"},
        {"click_and_collect_configs", "id_table_comptoir", "tables"},
        {"click_and_collect_orders", "id_resto", "restos"},
        {"loyalty_rewards", "id_produit", "produits"},
        {"loyalty_rewards", "id_menu", "menus"},
        {"loyalty_rewards", "id_resto", "restos"},
        {"clients_pro", "id_ligne_compte_411", "lignes_comptes"},
    };
    for (const Reference& ref : references) {
        ASSERT_FALSE(store.rows(QString::fromLatin1(ref.collection)).isEmpty()) << ref.collection;
        for (const QJsonObject& row : store.rows(QString::fromLatin1(ref.collection))) {
            const QJsonValue target = row.value(QLatin1StringView(ref.key));
            if (target.isNull()) {
                continue;
            }
            EXPECT_TRUE(store.find(QString::fromLatin1(ref.target), target.toString()).has_value())
                << ref.collection << " " << row.value("id"_L1).toString().toStdString() << " " << ref.key
                << " → " << target.toString().toStdString();
        }
    }
    // Inside the rows: allergens, stations, components and the products a menu offers.
    for (const QJsonObject& produit : store.rows(u"produits"_s)) {
        const std::string id = produit.value("id"_L1).toString().toStdString();
        for (const QJsonValue& allergene : produit.value("ids_allergene"_L1).toArray()) {
            EXPECT_TRUE(store.find(u"allergenes"_s, allergene.toString())) << id;
        }
        for (const QJsonValue& station : produit.value("ids_prep_station"_L1).toArray()) {
            EXPECT_TRUE(store.find(u"prep_stations"_s, station.toString())) << id;
        }
        for (const QJsonValue& section : produit.value("section_components"_L1).toArray()) {
            for (const QJsonValue& value : section.toObject().value("components"_L1).toArray()) {
                // A component draws on a stock article, or, as a cooking degree, on none and names itself.
                const QJsonObject component = value.toObject();
                const QString item = component.value("inventory_item_id"_L1).toString();
                if (item.isEmpty()) {
                    EXPECT_FALSE(component.value("libelle"_L1).toString().isEmpty()) << id;
                } else {
                    EXPECT_TRUE(store.find(u"inventory_items"_s, item)) << id;
                }
            }
        }
    }
    for (const QJsonObject& menu : store.rows(u"menus"_s)) {
        for (const QJsonValue& section : menu.value("sections"_L1).toArray()) {
            const QJsonObject rule = section.toObject();
            EXPECT_LE(rule.value("min_choix"_L1).toInt(), rule.value("max_choix"_L1).toInt());
            for (const QJsonValue& choice : rule.value("produits"_L1).toArray()) {
                EXPECT_TRUE(store.find(u"produits"_s, choice.toObject().value("id_produit"_L1).toString()))
                    << menu.value("id"_L1).toString().toStdString();
            }
        }
    }
}

// A terminal tells who signs in from the PIN alone: two people of one restaurant never share one.
TEST(DemoSeedE2e, EveryPinIsUniqueInItsRestaurant) {
    demo::DemoBackend backend(demo::DemoOptions{});
    QHash<QString, QString> owners;
    int pins = 0;
    for (const QJsonObject& user : backend.store().rows(u"users"_s)) {
        const QString pin = user.value("_pin"_L1).toString();
        if (pin.isEmpty()) {
            continue;
        }
        ++pins;
        const QString key = user.value("id_resto"_L1).toString() + u'/' + pin;
        const QString name =
            user.value("first_name"_L1).toString() + u' ' + user.value("last_name"_L1).toString();
        EXPECT_FALSE(owners.contains(key))
            << name.toStdString() << " has the PIN of " << owners.value(key).toStdString();
        owners.insert(key, name);
    }
    EXPECT_GT(pins, 5);
}

// The French VAT number of a SIREN: "FR", its two-digit key, the SIREN.
QString seedTvaIntra(const QString& siren) {
    const qint64 key = (12 + 3 * (siren.toLongLong() % 97)) % 97;
    return u"FR"_s + QString::number(key).rightJustified(2, u'0') + siren;
}

QString seedDigits(const QJsonValue& v) {
    return v.toString().remove(u' ');
}

// Every company has one SIREN wherever the seed names it: its SIRET starts with it, its VAT number
// is built from it, and the documents that print it say the same.
// The Luhn check INSEE numbers pass: every other digit from the right doubled, the digits summed.
bool passeLuhn(const QString& chiffres) {
    int somme = 0;
    for (qsizetype i = 0; i < chiffres.size(); ++i) {
        int d = chiffres.at(chiffres.size() - 1 - i).digitValue();
        if (i % 2 == 1) {
            d = d * 2 > 9 ? d * 2 - 9 : d * 2;
        }
        somme += d;
    }
    return somme % 10 == 0;
}

// Every SIREN (9 digits), SIRET (14) and French VAT number the seed holds, wherever it is, is a
// valid one.
TEST(DemoSeedE2e, EverySirenAndSiretPassesItsCheck) {
    demo::DemoBackend backend(demo::DemoOptions{});
    int lus = 0;
    const std::function<void(const QJsonObject&, const QString&)> lire = [&](const QJsonObject& objet,
                                                                             const QString& ou) {
        for (auto it = objet.begin(); it != objet.end(); ++it) {
            if (it->isObject()) {
                lire(it->toObject(), ou);
            } else if (it->isString() && (it.key().contains(u"siren"_s) || it.key().contains(u"siret"_s))) {
                const QString chiffres = seedDigits(it.value());
                if (chiffres.size() == 9 || chiffres.size() == 14) {
                    ++lus;
                    EXPECT_TRUE(passeLuhn(chiffres))
                        << ou.toStdString() << " " << it.key().toStdString() << " " << chiffres.toStdString();
                }
            } else if (it->isString() && it.key().contains(u"tva_intra"_s) &&
                       it->toString().remove(u' ').startsWith(u"FR"_s)) {
                // A French VAT number: its key follows its SIREN, (12 + 3 × (SIREN mod 97)) mod 97,
                // and its SIREN passes the check (Monaco's, "FR" and a key before 000…, have none).
                const QString numero = it->toString().remove(u' ');
                const QString siren = numero.mid(4);
                if (numero.size() == 13 && !siren.startsWith(u"000"_s)) {
                    ++lus;
                    EXPECT_EQ(numero.mid(2, 2).toInt(), (12 + 3 * (siren.toLongLong() % 97)) % 97)
                        << ou.toStdString() << " " << numero.toStdString();
                    EXPECT_TRUE(passeLuhn(siren)) << ou.toStdString() << " " << numero.toStdString();
                }
            }
        }
    };
    for (const QString& collection : backend.store().collections()) {
        for (const QJsonObject& row : backend.store().rows(collection)) {
            lire(row, collection + u' ' + row.value("id"_L1).toString());
        }
    }
    EXPECT_GT(lus, 50);
}

TEST(DemoSeedE2e, EachCompanyHasOneSirenEverywhere) {
    demo::DemoBackend backend(demo::DemoOptions{});
    const demo::DemoStore& store = backend.store();

    // The publisher: its legal notice, its fiscal settings, the deadlines derived from them.
    const QString editeur = u"912845336"_s;
    ASSERT_FALSE(store.rows(u"tavik_infos"_s).isEmpty());
    for (const QJsonObject& info : store.rows(u"tavik_infos"_s)) {
        EXPECT_EQ(seedDigits(info.value("editeur"_L1).toObject().value("siren"_L1)), editeur);
    }
    for (const QString& collection : store.collections()) {
        for (const QJsonObject& row : store.rows(collection)) {
            for (const char* key : {"editeur_siren", "editeur_siret"}) {
                if (row.value(QLatin1StringView(key)).isString()) {
                    EXPECT_TRUE(seedDigits(row.value(QLatin1StringView(key))).startsWith(editeur))
                        << collection.toStdString() << " " << key;
                }
            }
            const QString justification = row.value("justification_fr"_L1).toString();
            if (justification.contains(u"SIREN se terminant par"_s)) {
                EXPECT_TRUE(justification.contains(u"SIREN se terminant par "_s + editeur.right(1)))
                    << justification.toStdString();
            }
        }
    }
    for (const QJsonObject& p : store.rows(u"editeur_parametres_fiscaux"_s)) {
        EXPECT_EQ(seedDigits(p.value("siren"_L1)), editeur);
        EXPECT_TRUE(seedDigits(p.value("siret"_L1)).startsWith(editeur));
        EXPECT_EQ(p.value("tva_intra"_L1).toString(), seedTvaIntra(editeur));
    }

    // Each restaurant: its row, the publisher's view of it, its Z tickets, the invoices it receives.
    int restos = 0;
    for (const QJsonObject& resto : store.rows(u"restos"_s)) {
        const QString siren = resto.value("siren"_L1).toString();
        if (siren.isEmpty()) {
            continue;
        }
        ++restos;
        const QString id = resto.value("id"_L1).toString();
        const QString siret = resto.value("siret"_L1).toString();
        EXPECT_TRUE(siret.startsWith(siren)) << id.toStdString();
        if (resto.value("tva_intra"_L1).isString()) {
            EXPECT_EQ(resto.value("tva_intra"_L1).toString(), seedTvaIntra(siren)) << id.toStdString();
        }
        if (const auto admin = store.find(u"admin_restos"_s, id)) {
            EXPECT_EQ(admin->value("siret"_L1).toString(), siret) << id.toStdString();
        }
        for (const QJsonObject& z : store.where(u"ventes_tickets_z"_s, u"id_resto"_s, id)) {
            EXPECT_EQ(z.value("resto_siret"_L1).toString(), siret)
                << z.value("id"_L1).toString().toStdString();
        }
        for (const QJsonObject& e : store.where(u"einvoice_inbox"_s, u"id_resto"_s, id)) {
            if (e.value("acheteur_siren"_L1).isString()) {
                EXPECT_EQ(e.value("acheteur_siren"_L1).toString(), siren)
                    << e.value("id"_L1).toString().toStdString();
            }
        }
        for (const QJsonObject& f : store.where(u"parametres_fiscaux"_s, u"id_resto"_s, id)) {
            EXPECT_EQ(f.value("numero_tva_intracommunautaire"_L1).toString(), seedTvaIntra(siren));
        }
    }
    EXPECT_GE(restos, 2);
    for (const QJsonObject& attestation : store.rows(u"attestations_286_cgi"_s)) {
        const auto resto = store.find(u"restos"_s, attestation.value("id_resto"_L1).toString());
        ASSERT_TRUE(resto.has_value());
        EXPECT_EQ(attestation.value("client_siret"_L1).toString(), resto->value("siret"_L1).toString());
    }
}

double seedMontant(const QJsonValue& v) {
    return v.toVariant().toString().toDouble();
}

// A total the seed writes beside its list is the list's: orders, receipts, Z tickets, the
// publisher's view of each restaurant.
TEST(DemoSeedE2e, CountsAndTotalsMatchTheirLists) {
    demo::DemoBackend backend(demo::DemoOptions{});
    const demo::DemoStore& store = backend.store();
    for (const QJsonObject& bon : store.rows(u"bons_commande"_s)) {
        if (!bon.value("montant_ht"_L1).isDouble()) {
            continue;
        }
        double lignes = 0;
        for (const QJsonValue& l : bon.value("lignes"_L1).toArray()) {
            lignes += l["quantite_commandee"_L1].toDouble() * l["prix_unitaire_estime"_L1].toDouble();
        }
        EXPECT_NEAR(bon.value("montant_ht"_L1).toDouble(), lignes, 0.005)
            << bon.value("numero"_L1).toString().toStdString();
    }
    for (const QJsonObject& reception : store.rows(u"receptions"_s)) {
        const QString id = reception.value("id"_L1).toString();
        if (reception.value("nb_documents"_L1).isDouble()) {
            EXPECT_EQ(reception.value("nb_documents"_L1).toInt(),
                      store.where(u"documents_stock"_s, u"reception_id"_s, id).size())
                << id.toStdString();
        }
        const QJsonArray lignes = reception.value("lignes"_L1).toArray();
        if (lignes.isEmpty() || !reception.value("total_reel_ht"_L1).isDouble()) {
            continue;
        }
        double ht = 0;
        for (const QJsonValue& l : lignes) {
            ht += l["quantite_recue"_L1].toDouble() * l["prix_unitaire"_L1].toDouble();
        }
        EXPECT_NEAR(reception.value("total_reel_ht"_L1).toDouble(), ht, 0.005) << id.toStdString();
    }
    // The bill tickets each Z counts: the seed's and those the lived days' payments printed, in the
    // session each was taken in.
    QHash<QString, int> ticketsParZ;
    for (const QJsonObject& t : store.rows(u"ventes_tickets_addition"_s)) {
        ticketsParZ[t.value("numero_ticket_z"_L1).toString()] += 1;
    }
    for (const QJsonObject& p : store.rows(u"paiements"_s)) {
        // A payment of the seed's own bill ticket is counted once, by that ticket.
        if (p.value("numero_ticket_addition"_L1).toString().isEmpty() || p.value("_from_seed"_L1).toBool()) {
            continue;
        }
        if (const auto session = demo::caisse_rows::sessionOfPayment(store, p)) {
            if (const auto z =
                    store.find(u"ventes_tickets_z"_s, session->value("id_ticket_z"_L1).toString())) {
                ticketsParZ[z->value("numero_ticket_z"_L1).toString()] += 1;
            }
        }
    }
    for (const QJsonObject& z : store.rows(u"ventes_tickets_z"_s)) {
        const QString numero = z.value("numero_ticket_z"_L1).toString();
        EXPECT_EQ(z.value("nb_ticket_addition"_L1).toInt(), ticketsParZ.value(numero))
            << numero.toStdString();
        double ventilation = 0;
        for (const QJsonValue& t : z.value("ventilation_tva"_L1).toArray()) {
            ventilation += seedMontant(t["ttc"_L1]);
        }
        EXPECT_NEAR(ventilation, seedMontant(z.value("total_ttc"_L1)), 0.005) << numero.toStdString();
    }
    // A restaurant's 30 days: an average ticket a restaurant can have.
    for (const QJsonObject& resto : store.rows(u"admin_restos"_s)) {
        const QJsonObject activite = resto.value("activite"_L1).toObject();
        if (!activite.value("tickets_30j"_L1).isDouble()) {
            continue;
        }
        const double moyen =
            activite.value("ca_30j_eur"_L1).toDouble() / activite.value("tickets_30j"_L1).toDouble();
        EXPECT_GE(moyen, 8.0) << resto.value("id"_L1).toString().toStdString();
        EXPECT_LE(moyen, 80.0) << resto.value("id"_L1).toString().toStdString();
    }
}

// Dates lie where the seed files them: a late piece in its period, a filed period before the
// current month, the books' months within the two fiscal years, the publisher's jobs due after
// the demo starts.
TEST(DemoSeedE2e, DatesLieInTheirPeriods) {
    demo::DemoBackend backend(demo::DemoOptions{});
    const demo::DemoStore& store = backend.store();
    const auto moisDe = [](const QString& periodeId) {  // "ept-2026-09"
        return QDate::fromString(periodeId.right(7) + u"-01"_s, Qt::ISODate);
    };
    for (const QJsonObject& tardif : store.rows(u"editeur_documents_tardifs"_s)) {
        const QDate date = QDate::fromString(tardif.value("date_exigibilite"_L1).toString(), Qt::ISODate);
        const QDate mois = moisDe(tardif.value("periode_id"_L1).toString());
        ASSERT_TRUE(date.isValid() && mois.isValid()) << tardif.value("id"_L1).toString().toStdString();
        EXPECT_EQ(QDate(date.year(), date.month(), 1), mois)
            << tardif.value("id"_L1).toString().toStdString();
        const auto achat = store.find(u"editeur_achats"_s, tardif.value("achat_id"_L1).toString());
        ASSERT_TRUE(achat.has_value());
        EXPECT_EQ(achat->value("numero"_L1), tardif.value("achat_numero"_L1));
        EXPECT_EQ(achat->value("date_exigibilite"_L1), tardif.value("date_exigibilite"_L1));
    }
    for (const QJsonObject& r : store.rows(u"editeur_regularisations"_s)) {
        if (!r.value("date_exigibilite_origine"_L1).isString() ||
            !r.value("periode_origine_id"_L1).isString()) {
            continue;
        }
        const QDate date = QDate::fromString(r.value("date_exigibilite_origine"_L1).toString(), Qt::ISODate);
        EXPECT_EQ(QDate(date.year(), date.month(), 1), moisDe(r.value("periode_origine_id"_L1).toString()))
            << r.value("id"_L1).toString().toStdString();
    }
    QSet<int> moisDesLivres;
    for (const QJsonObject& m : store.rows(u"compta_mois"_s)) {
        const int avant = m.value("mois_avant"_L1).toInt();
        EXPECT_FALSE(moisDesLivres.contains(avant));
        moisDesLivres.insert(avant);
    }
    // Every month of last year and this one up to now has its figures.
    const QDate today = QDate::currentDate();
    for (int avant = 0; avant <= today.month() - 1 + 12; ++avant) {
        EXPECT_TRUE(moisDesLivres.contains(avant)) << avant;
    }
    for (const QJsonObject& h : store.rows(u"admin_health"_s)) {
        for (const QJsonValue& cron : h.value("crons"_L1).toArray()) {
            const QJsonValue next = cron["next_run_minutes_after_start"_L1];
            EXPECT_TRUE(next.isNull() || next.toDouble() > 0) << cron["name"_L1].toString().toStdString();
            const QJsonValue last = cron["last_run_minutes_before_start"_L1];
            EXPECT_TRUE(last.isNull() || last.toDouble() > 0) << cron["name"_L1].toString().toStdString();
        }
    }
    for (const QJsonObject& e : store.rows(u"einvoice_inbox"_s)) {
        EXPECT_GE(e.value("jours"_L1).toDouble(), 0) << e.value("id"_L1).toString().toStdString();
    }
    // The publisher's declared periodicities start with its first VAT period, and each period is
    // of the periodicity in effect on its first day.
    QList<QJsonObject> periodicites = store.rows(u"editeur_periodicites"_s);
    std::sort(periodicites.begin(), periodicites.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value("date_effet"_L1).toString() < b.value("date_effet"_L1).toString();
    });
    QList<QJsonObject> periodes = store.rows(u"editeur_periodes"_s);
    std::sort(periodes.begin(), periodes.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value("date_debut"_L1).toString() < b.value("date_debut"_L1).toString();
    });
    ASSERT_FALSE(periodicites.isEmpty());
    ASSERT_FALSE(periodes.isEmpty());
    EXPECT_EQ(periodicites.first().value("date_effet"_L1).toString(),
              periodes.first().value("date_debut"_L1).toString());
    for (const QJsonObject& periode : periodes) {
        const QString debut = periode.value("date_debut"_L1).toString();
        QString enVigueur;
        for (const QJsonObject& p : periodicites) {
            if (p.value("date_effet"_L1).toString() <= debut) {
                enVigueur = p.value("frequence"_L1).toString();
            }
        }
        EXPECT_EQ(periode.value("frequence"_L1).toString(), enVigueur) << debut.toStdString();
    }
}

// The seed's times count back from the demo's start: a table's requests and payment attempts
// keep their times from one reading to the next, and the payment already taken on table 1 is of
// today, as the order it pays.
TEST(DemoSeedE2e, TheSeedsTimesCountBackFromTheDemosStart) {
    demo::DemoBackend backend(demo::DemoOptions{});
    DemoHttp owner(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    const auto recap = [&](const QString& tab) {
        QJsonObject answer = owner.object(u"/contenir/cmd-halles-1042/recap/"_s + tab);
        answer.remove(u"date"_s);  // when it was answered
        return answer;
    };
    const QJsonObject demandes = recap(u"demande"_s);
    const QJsonObject paiements = recap(u"paiement"_s);
    ASSERT_FALSE(demandes.isEmpty());
    test::runEventsFor(std::chrono::milliseconds(20));
    EXPECT_EQ(recap(u"demande"_s), demandes);
    EXPECT_EQ(recap(u"paiement"_s), paiements);
    const auto paid = backend.store().find(u"paiements"_s, u"pay-bill-1042-a"_s);
    ASSERT_TRUE(paid.has_value());
    EXPECT_EQ(QDateTime::fromString(paid->value("created_at"_L1).toString(), Qt::ISODateWithMs),
              demo::area::seedMinutesAgo(backend.startedAt(), 20));
}

// What the kitchen and the service page show of an order is what the order holds: every seeded
// run names an order of its restaurant under its number and table, and each of its lines holds
// units of that order's lines, waiting in the kitchen (or ready, on the service page), with the
// line's product, remark and chosen components, as many units as the quantity shown.
TEST(DemoSeedE2e, EveryRunOfTheKitchenAndTheServicePageHoldsItsOrdersLines) {
    demo::DemoBackend backend(demo::DemoOptions{});
    const demo::DemoStore& store = backend.store();
    QSet<QString> inKitchen;
    for (const QJsonObject& run : store.rows(u"kds_runs"_s)) {
        for (const QJsonValue& line : run.value("lignes"_L1).toArray()) {
            for (const QJsonValue& unit : line.toObject().value("id"_L1).toArray()) {
                inKitchen.insert(unit.toString());
            }
        }
    }
    // The dish a unit stands for: the product line itself, or a menu's n-th dish.
    const auto dishOf = [](const QJsonObject& line, const QString& unit) {
        if (line.value("kind"_L1).toString() != u"menu") {
            return line;
        }
        QList<QJsonObject> dishes;
        for (const QJsonValue& section : line.value("sections"_L1).toArray()) {
            for (const QJsonValue& dish : section.toObject().value("produits"_L1).toArray()) {
                dishes.append(dish.toObject());
            }
        }
        return dishes.value(unit.section(u'-', -1).toInt());
    };
    const auto checkRun = [&](const QJsonObject& run, const char* linesKey, const char* unitsKey,
                              const QString& statut) {
        const QString runId = run.value("id"_L1).toString();
        SCOPED_TRACE(runId.toStdString());
        const std::optional<QJsonObject> order =
            store.find(u"commandes"_s, run.value("commande_id"_L1).toString());
        ASSERT_TRUE(order.has_value()) << "its order is stored";
        EXPECT_EQ(order->value("id_resto"_L1), run.value("id_resto"_L1));
        EXPECT_EQ(run.value("numero_commande"_L1).toString(),
                  QString::number(order->value("numero_commande"_L1).toInteger()));
        EXPECT_EQ(run.value("table_ids"_L1).toArray(), QJsonArray{order->value("id_table"_L1)});
        const std::optional<QJsonObject> table =
            store.find(u"tables"_s, order->value("id_table"_L1).toString());
        ASSERT_TRUE(table.has_value());
        EXPECT_EQ(run.value("numero_table"_L1).toInt(), table->value("numero"_L1).toInt());
        const QJsonArray lines = run.value(QLatin1StringView(linesKey)).toArray();
        EXPECT_FALSE(lines.isEmpty());
        for (const QJsonValue& value : lines) {
            const QJsonObject shown = value.toObject();
            const QJsonArray units = shown.value(QLatin1StringView(unitsKey)).toArray();
            EXPECT_FALSE(units.isEmpty());
            if (shown.contains("quantite"_L1)) {
                EXPECT_EQ(shown.value("quantite"_L1).toInt(), units.size());
            }
            for (const QJsonValue& unitValue : units) {
                const QString unit = unitValue.toString();
                SCOPED_TRACE(unit.toStdString());
                const std::optional<QJsonObject> line = demo::kitchen_runs::lineOfUnit(backend, unit);
                ASSERT_TRUE(line.has_value()) << "a unit of an order line";
                EXPECT_EQ(line->value("id_commande"_L1), run.value("commande_id"_L1));
                EXPECT_EQ(line->value("statut"_L1).toString(), statut);
                const QJsonObject dish = dishOf(*line, unit);
                EXPECT_EQ(shown.value("produit_id"_L1).toString(), dish.value("id_produit"_L1).toString());
                const std::optional<QJsonObject> produit =
                    store.find(u"produits"_s, dish.value("id_produit"_L1).toString());
                ASSERT_TRUE(produit.has_value());
                EXPECT_EQ(shown.value("nom_produit"_L1), produit->value("nom"_L1));
                EXPECT_EQ(shown.value("remarques"_L1).toString(), dish.value("remarques"_L1).toString());
                EXPECT_EQ(shown.value("component"_L1).toArray(),
                          demo::kitchen_runs::componentsOf(backend, dish.value("id_produit"_L1).toString(),
                                                           dish.value("components"_L1).toArray()));
            }
        }
    };
    ASSERT_FALSE(store.rows(u"kds_runs"_s).isEmpty());
    for (const QJsonObject& run : store.rows(u"kds_runs"_s)) {
        checkRun(run, "lignes", "id", u"EN_PREPARATION"_s);
    }
    ASSERT_FALSE(store.rows(u"service_runs"_s).isEmpty());
    for (const QJsonObject& run : store.rows(u"service_runs"_s)) {
        const bool soon = run.value("lane"_L1).toString() == u"READY_SOON";
        checkRun(run, "items", "contenir_ids", soon ? u"EN_PREPARATION"_s : u"PRET_A_SERVIR"_s);
        for (const QJsonValue& item : run.value("items"_L1).toArray()) {
            for (const QJsonValue& unit : item.toObject().value("contenir_ids"_L1).toArray()) {
                EXPECT_EQ(inKitchen.contains(unit.toString()), soon)
                    << unit.toString().toStdString() << ": soon ready is still in the kitchen";
            }
        }
    }
    // A waiter's cancellation request names a dish the kitchen has of that order.
    for (const QJsonObject& request : store.rows(u"kds_cancel_requests"_s)) {
        const QString unit = request.value("contenir_id"_L1).toString();
        EXPECT_TRUE(inKitchen.contains(unit)) << unit.toStdString();
        const std::optional<QJsonObject> line = demo::kitchen_runs::lineOfUnit(backend, unit);
        ASSERT_TRUE(line.has_value()) << unit.toStdString();
        EXPECT_EQ(line->value("id_commande"_L1), request.value("commande_id"_L1));
        const std::optional<QJsonObject> produit =
            store.find(u"produits"_s, line->value("id_produit"_L1).toString());
        ASSERT_TRUE(produit.has_value());
        EXPECT_EQ(produit->value("nom"_L1), request.value("produit_nom"_L1));
    }
}

// What a table's summary shows of an order, open or closed, is what the order holds, as its bill
// does: each line of a seeded run holds units of that order's lines, with the line's dish, remark,
// customer, state and as many units as the quantity shown, and no line is in two runs; a
// cancellation request names a line of its order, with that line's dish and customer.
TEST(DemoSeedE2e, EveryRunAndCancellationRequestOfATablesSummaryHoldsItsOrdersLines) {
    demo::DemoBackend backend(demo::DemoOptions{});
    const demo::DemoStore& store = backend.store();
    // The summary's name of the state of a line the kitchen still has.
    const auto summaryState = [](const QString& statut) {
        return statut == u"EN_PREPARATION" ? u"EN_COURS_DE_PREPARATION"_s : statut;
    };
    QSet<QString> shownOnce;
    int openRuns = 0;
    for (const QJsonObject& run : store.rows(u"resume_tournees"_s)) {
        SCOPED_TRACE(run.value("id"_L1).toString().toStdString());
        const std::optional<QJsonObject> order =
            store.find(u"commandes"_s, run.value("id_commande"_L1).toString());
        ASSERT_TRUE(order.has_value()) << "its order is stored";
        EXPECT_EQ(order->value("id_resto"_L1), run.value("id_resto"_L1));
        openRuns += order->value("statut_commande"_L1).toString() == u"OUVERTE" ? 1 : 0;
        for (const char* channel : {"bar", "cuisine"}) {
            for (const QJsonValue& value : run.value(QLatin1StringView(channel)).toArray()) {
                const QJsonObject shown = value.toObject();
                const QJsonArray units = shown.value("id"_L1).toArray();
                ASSERT_FALSE(units.isEmpty());
                int quantity = 0;
                for (const QJsonValue& unitValue : units) {
                    const QString unit = unitValue.toString();
                    SCOPED_TRACE(unit.toStdString());
                    EXPECT_FALSE(shownOnce.contains(unit)) << "in one run only";
                    shownOnce.insert(unit);
                    const std::optional<QJsonObject> line = store.find(u"contenir"_s, unit);
                    ASSERT_TRUE(line.has_value()) << "a line of the order";
                    EXPECT_EQ(line->value("id_commande"_L1).toString(),
                              run.value("id_commande"_L1).toString());
                    EXPECT_EQ(shown.value("nom_produit"_L1).toString(),
                              line->value("designation"_L1).toString());
                    EXPECT_EQ(shown.value("produit_id"_L1).toString(),
                              line->value("id_produit"_L1).toString());
                    EXPECT_EQ(shown.value("remarques"_L1).toString(), line->value("remarques"_L1).toString());
                    EXPECT_EQ(shown.value("nom_client"_L1).toString(),
                              line->value("client_nom"_L1).toString());
                    EXPECT_EQ(shown.value("statut_id"_L1).toString(),
                              summaryState(line->value("statut"_L1).toString()));
                    quantity += std::max(1, line->value("qty"_L1).toInt(1));
                }
                EXPECT_EQ(shown.value("quantite"_L1).toInt(), quantity);
            }
        }
    }
    EXPECT_GE(openRuns, 3);
    // A cancellation request names a line of its order, and shows that line's dish and customer.
    int requests = 0;
    for (const QJsonObject& request : store.rows(u"resume_cancel_requests"_s)) {
        SCOPED_TRACE(request.value("id"_L1).toString().toStdString());
        ++requests;
        const QJsonObject shown = request.value("line"_L1).toObject();
        const std::optional<QJsonObject> line =
            store.find(u"contenir"_s, shown.value("contenir_id"_L1).toString());
        ASSERT_TRUE(line.has_value()) << "a line of the order";
        EXPECT_EQ(line->value("id_commande"_L1).toString(), request.value("id_commande"_L1).toString());
        EXPECT_EQ(shown.value("produit_nom"_L1).toString(), line->value("designation"_L1).toString());
        EXPECT_EQ(shown.value("produit_id"_L1).toString(), line->value("id_produit"_L1).toString());
        EXPECT_EQ(shown.value("client_id"_L1).toString(), line->value("id_client_payeur"_L1).toString());
        EXPECT_EQ(shown.value("client_name"_L1).toString(), line->value("client_nom"_L1).toString());
    }
    EXPECT_GE(requests, 2);
}

// The PINs the seed's files give, by user: the database keeps them sealed only.
QHash<QString, QString> seedPins() {
    QHash<QString, QString> pins;
    const QDir folder(u":/demo/data"_s);
    for (const QString& name : folder.entryList({u"*.json"_s}, QDir::Files)) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        for (const QJsonValue& user :
             QJsonDocument::fromJson(file.readAll()).object().value("users"_L1).toArray()) {
            pins.insert(user["id"_L1].toString(), user["_pin"_L1].toString());
        }
    }
    return pins;
}

// Whoever starts the demo reads every account whole: e-mail, PIN and restaurant, and which one
// cannot sign in; the demo refuses that one as the list says.
TEST(DemoSeedE2e, EveryAccountIsCompleteInTheStartUpList) {
    demo::DemoBackend backend(demo::DemoOptions{});
    const demo::DemoStore& store = backend.store();
    const QHash<QString, QString> pins = seedPins();
    const QStringList liste = demo::accountsSummary(store, backend.pinPepper()).split(u'\n');
    QSet<QString> emails;
    static const QRegularExpression pin(u"^\\d{6}$"_s);
    for (const QJsonObject& user : store.rows(u"users"_s)) {
        const QString nom =
            user.value("first_name"_L1).toString() + u' ' + user.value("last_name"_L1).toString();
        const std::string qui = nom.toStdString();
        const QString email = user.value("email"_L1).toString();
        const QString code = pins.value(user.value("id"_L1).toString());
        const auto resto = store.find(u"restos"_s, user.value("id_resto"_L1).toString());
        EXPECT_FALSE(email.isEmpty()) << qui;
        EXPECT_FALSE(emails.contains(email.toLower())) << qui;
        emails.insert(email.toLower());
        EXPECT_TRUE(pin.match(code).hasMatch()) << qui;
        ASSERT_TRUE(resto.has_value()) << qui;
        EXPECT_FALSE(user.value("role"_L1).toString().isEmpty()) << qui;
        const bool actif = user.value("is_active"_L1).toBool(true);
        const auto ligneAvec = [&](const QString& debut) {
            for (const QString& ligne : liste) {
                if (ligne.trimmed().startsWith(debut)) {
                    return ligne;
                }
            }
            return QString();
        };
        const QString ligneDuPin = ligneAvec(code + u"  "_s + nom);
        EXPECT_TRUE(ligneDuPin.contains(resto->value("nom"_L1).toString())) << qui;
        EXPECT_EQ(ligneDuPin.contains(u"cannot sign in"_s), !actif) << qui;
        if (user.value("_password"_L1).isString()) {
            const QString ligneEmail = ligneAvec(email + u" / "_s);
            EXPECT_TRUE(ligneEmail.contains(nom) && ligneEmail.contains(resto->value("nom"_L1).toString()))
                << qui;
            EXPECT_EQ(ligneEmail.contains(u"cannot sign in"_s), !actif) << qui;
        }
    }
    // The deactivated member of the publisher's team is refused at sign-in, as listed.
    DemoHttp anonyme(backend);
    EXPECT_EQ(anonyme
                  .post(u"/auth/login"_s, QJsonObject{{u"email"_s, u"bruno.carre@tavik.fr"_s},
                                                      {u"password"_s, u"TavikEquipe2026!"_s}})
                  .first,
              401);
}

// The registers print to the demo's own receipt printer, which writes each job where it was told.
TEST(DemoSeedE2e, TheRegistersPrintToTheReceiptPrinterThatWritesEachJob) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    demo::DemoOptions options;
    options.receiptsFolder = folder.filePath(u"receipts"_s);
    demo::DemoBackend backend(options);
    ASSERT_NE(backend.receiptPrinter(), nullptr);
    const demo::ReceiptPrinterStandIn& printer = *backend.receiptPrinter();
    int networkPrinters = 0;
    for (const QJsonObject& device : backend.store().rows(u"devices"_s)) {
        const QJsonObject config = device.value("printer_config"_L1).toObject();
        if (config.value("connection_mode"_L1).toString() == u"NETWORK"_s) {
            ++networkPrinters;
            EXPECT_EQ(config.value("printer_ip"_L1).toString(), u"127.0.0.1"_s);
            EXPECT_EQ(config.value("printer_port"_L1).toInt(), printer.port());
        }
    }
    EXPECT_GE(networkPrinters, 1);

    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, printer.port());
    ASSERT_TRUE(test::waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
    const QByteArray job = QByteArray(
        "\x1B\x40\x1B\x74\x13"
        "Caf\x82 2,20 \xD5\n\x1D\x56\x00",
        19);
    socket.write(job);
    socket.disconnectFromHost();
    ASSERT_TRUE(test::waitUntil([&] { return printer.jobs().size() == 1; }));
    EXPECT_EQ(printer.jobs().first().text, u"Café 2,20 €\n[coupe]\n"_s);
    QFile text(printer.jobs().first().textFile);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly)) << text.fileName().toStdString();
    EXPECT_EQ(QString::fromUtf8(text.readAll()), u"Café 2,20 €\n[coupe]\n"_s);
    QFile raw(text.fileName().chopped(4) + u".bin"_s);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_EQ(raw.readAll(), job);
}

}  // namespace
}  // namespace tavik::e2e
