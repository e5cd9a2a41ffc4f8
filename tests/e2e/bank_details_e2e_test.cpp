// The restaurant's bank details as a bank reads them: a supplier's IBAN is refused when it is not
// one (its country's length, its check digits, a French account's RIB key) and its BIC when it is
// another bank's than the IBAN's bank code names; a transfer file is refused for a supplier without
// valid bank details; the seed's are valid ones; a purchase order shows its supplier's bank details
// as the supplier's sheet holds them, the ones a payment to that supplier reads.

#include "areas/achats_rows.h"
#include "backend/demo_backend.h"
#include "e2e/demo_http.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;

const QString kBanqueResto = u"resto-bistrot-halles"_s;

TEST(BankDetailsE2e, ASuppliersBankDetailsAreRefusedUnlessABankWouldTakeThem) {
    demo::DemoBackend backend(demo::DemoOptions{});
    DemoHttp owner(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    const QJsonObject cave = *backend.store().find(u"fournisseurs"_s, u"four-cave"_s);
    struct Cas {
        const char* nom;
        QString iban;
        QString bic;
        int statut;
        QString champ;  // the field the refusal names
    };
    for (const Cas& cas : {
             Cas{"a French IBAN of 26 characters", u"FR36 3000 6000 0112 3456 7890 89"_s, u"SOGEFRPPXXX"_s,
                 422, u"iban"_s},
             Cas{"a wrong RIB key", u"FR06 3000 6000 0112 3456 7890 188"_s, u"SOGEFRPPXXX"_s, 422, u"iban"_s},
             Cas{"wrong check digits", u"FR20 3000 3012 3400 0234 5678 933"_s, u"SOGEFRPPXXX"_s, 422,
                 u"iban"_s},
             Cas{"a BIC of another bank", u"FR76 3000 3012 3400 0234 5678 992"_s, u"CMCIFR2AXXX"_s, 422,
                 u"bic"_s},
             Cas{"its own bank's BIC", u"FR76 3000 3012 3400 0234 5678 992"_s, u"SOGEFRPPXXX"_s, 200, {}},
         }) {
        SCOPED_TRACE(cas.nom);
        QJsonObject corps = cave;
        corps.insert(u"iban"_s, cas.iban);
        corps.insert(u"bic"_s, cas.bic);
        const auto [statut, reponse] = owner.request("PUT", u"/fournisseurs/four-cave"_s, {}, corps);
        EXPECT_EQ(statut, cas.statut) << reponse.toStdString();
        if (!cas.champ.isEmpty()) {
            EXPECT_TRUE(reponse.contains(cas.champ.toUtf8())) << reponse.toStdString();
        }
    }
    // Every seeded supplier's bank details, and the restaurant's own, are valid ones.
    for (const QJsonObject& f : backend.store().where(u"fournisseurs"_s, u"id_resto"_s, kBanqueResto)) {
        if (!f.value("iban"_L1).toString().isEmpty()) {
            EXPECT_TRUE(demo::achats_rows::ibanValide(f.value("iban"_L1).toString()))
                << f.value("nom"_L1).toString().toStdString();
        }
    }
    EXPECT_TRUE(demo::achats_rows::ibanValide(
        backend.store().find(u"restos"_s, kBanqueResto)->value("iban"_L1).toString()));
}

TEST(BankDetailsE2e, AScheduledTransferToASupplierWithoutValidBankDetailsMakesNoTransferFile) {
    demo::DemoBackend backend(demo::DemoOptions{});
    DemoHttp owner(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    const auto exporter = [&](const QString& paiement) {
        return owner.post(
            u"/paiements-fournisseur/export-pain001"_s,
            QJsonObject{{u"id_resto"_s, kBanqueResto}, {u"paiement_ids"_s, QJsonArray{paiement}}});
    };
    struct Cas {
        const char* nom;
        QJsonValue iban;
        QJsonValue bic;
        int statut;
        QByteArray code;
    };
    for (const Cas& cas : {
             Cas{"no IBAN", QJsonValue::Null, QJsonValue::Null, 422, "FOURNISSEUR_IBAN_MANQUANT"},
             Cas{"a wrong RIB key", u"FR06 3000 6000 0112 3456 7890 188"_s, QJsonValue::Null, 422,
                 "FOURNISSEUR_IBAN_INVALIDE"},
             Cas{"a BIC of another bank", u"FR76 3000 2005 5000 0015 7845 029"_s, u"SOGEFRPPXXX"_s, 422,
                 "FOURNISSEUR_BIC_INVALIDE"},
             Cas{"valid bank details", u"FR76 3000 2005 5000 0015 7845 029"_s, u"CRLYFRPPXXX"_s, 200, {}},
         }) {
        SCOPED_TRACE(cas.nom);
        QJsonObject primeur = *backend.store().find(u"fournisseurs"_s, u"four-primeur"_s);
        primeur.insert(u"iban"_s, cas.iban);
        primeur.insert(u"bic"_s, cas.bic);
        backend.store().replace(u"fournisseurs"_s, primeur);
        const auto [statut, reponse] = exporter(u"pf-14-1"_s);
        EXPECT_EQ(statut, cas.statut) << reponse.toStdString();
        if (!cas.code.isEmpty()) {
            EXPECT_TRUE(reponse.contains(cas.code)) << reponse.toStdString();
        } else {
            EXPECT_TRUE(reponse.contains("<IBAN>FR7630002005500000157845029</IBAN>"))
                << reponse.toStdString();
        }
    }
}

TEST(BankDetailsE2e, APurchaseOrderShowsItsSuppliersBankDetailsAsTheSheetHoldsThem) {
    demo::DemoBackend backend(demo::DemoOptions{});
    DemoHttp owner(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    const auto detailsDuBon = [&](const QString& bon) {
        const QJsonObject record = owner.object(u"/bons-commande-fournisseur/"_s + bon);
        return std::pair{record.value("iban_fournisseur"_L1), record.value("bic_fournisseur"_L1)};
    };
    const auto detailsDuFournisseur = [&](const QString& fournisseur) {
        const QJsonObject record = owner.object(u"/fournisseurs/"_s + fournisseur);
        return std::pair{record.value("iban"_L1), record.value("bic"_L1)};
    };
    // Every seeded order sent to a supplier reads the sheet's bank details.
    int envoyes = 0;
    for (const QJsonObject& bon : backend.store().where(u"bons_commande"_s, u"id_resto"_s, kBanqueResto)) {
        if (bon.value("statut"_L1).toString() == u"BROUILLON"_s) {
            continue;
        }
        SCOPED_TRACE(bon.value("numero"_L1).toString().toStdString());
        ++envoyes;
        EXPECT_EQ(detailsDuBon(bon.value("id"_L1).toString()),
                  detailsDuFournisseur(bon.value("id_fournisseur"_L1).toString()));
    }
    EXPECT_GE(envoyes, 3);

    // The supplier's sheet changed: the order sent before reads the new details, as the payment does.
    QJsonObject brasserie = *backend.store().find(u"fournisseurs"_s, u"four-brasserie"_s);
    brasserie.insert(u"iban"_s, u"FR76 3000 2005 5000 0015 7845 029"_s);
    brasserie.insert(u"bic"_s, u"CRLYFRPPXXX"_s);
    const auto [statut, reponse] = owner.request("PUT", u"/fournisseurs/four-brasserie"_s, {}, brasserie);
    ASSERT_EQ(statut, 200) << reponse.toStdString();
    EXPECT_EQ(detailsDuBon(u"bc-2026-046"_s),
              std::pair(QJsonValue(u"FR76 3000 2005 5000 0015 7845 029"_s), QJsonValue(u"CRLYFRPPXXX"_s)));

    // A supplier without bank details: the order has none either ("Non précisé" on its page).
    brasserie.insert(u"iban"_s, QJsonValue::Null);
    brasserie.insert(u"bic"_s, QJsonValue::Null);
    backend.store().replace(u"fournisseurs"_s, brasserie);
    EXPECT_EQ(detailsDuBon(u"bc-2026-046"_s),
              std::pair(QJsonValue(QJsonValue::Null), QJsonValue(QJsonValue::Null)));
}

}  // namespace
}  // namespace tavik::e2e
