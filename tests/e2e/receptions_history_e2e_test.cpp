// What an entry of goods against a purchase order leaves in the order's history, as the order's
// page reads it from the demo: the receipt, by whom and of what; the order's draft receipt taken
// up by the entry rather than left beside it; an entry sent twice recorded once.

#include "e2e/demo_app.h"
#include "e2e/demo_http.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;

QJsonArray historiqueReceptions(DemoHttp& http, const QString& bonId) {
    return QJsonDocument::fromJson(http.bytes(u"/receptions/by-bon-commande/"_s + bonId)).array();
}

QJsonObject entreeDe(const QString& ligne, double quantite, double prix, const QString& cle) {
    return {{u"idempotency_key"_s, cle},
            {u"lignes"_s, QJsonArray{QJsonObject{{u"ligne_bon_commande_id"_s, ligne},
                                                 {u"quantite_recue"_s, quantite},
                                                 {u"prix_unitaire"_s, prix}}}}};
}

TEST(ReceptionsHistoryE2e, AnEntryOnAnOrderIsInItsHistoryAndTakesUpItsDraft) {
    DemoApp demo;
    DemoHttp owner(demo.backend(), u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);

    // A sent order without any receipt: the entry is its first.
    ASSERT_TRUE(historiqueReceptions(owner, u"bc-2026-041"_s).isEmpty());
    const QJsonObject entree = entreeDe(u"bc-2026-041-l2"_s, 10, 4.2, u"entree-041-a"_s);
    ASSERT_EQ(owner.post(u"/bons-commande-fournisseur/bc-2026-041/entrees-stock"_s, entree).first, 201);
    const QJsonArray premiere = historiqueReceptions(owner, u"bc-2026-041"_s);
    ASSERT_EQ(premiere.size(), 1);
    const QJsonObject recue = premiere.first().toObject();
    EXPECT_EQ(recue.value("statut"_L1).toString(), u"VALIDEE"_s);
    EXPECT_EQ(recue.value("user_nom"_L1).toString(), u"Camille Moreau"_s);
    // Dated when it was received, not at the seed's hour of the day.
    const QDateTime recueLe =
        QDateTime::fromString(recue.value("date_reception"_L1).toString(), Qt::ISODateWithMs).toLocalTime();
    EXPECT_EQ(recueLe.date(), QDate::currentDate());
    EXPECT_LE(std::abs(recueLe.secsTo(QDateTime::currentDateTime())), 120)
        << recue.value("date_reception"_L1).toString().toStdString();
    const QJsonArray lignes = recue.value("lignes"_L1).toArray();
    ASSERT_EQ(lignes.size(), 1);
    EXPECT_EQ(lignes.first()["quantite_recue"_L1].toDouble(), 10);
    EXPECT_EQ(lignes.first()["ligne_bon_commande_id"_L1].toString(), u"bc-2026-041-l2"_s);
    // Sent again (a retry), it is the same entry.
    ASSERT_EQ(owner.post(u"/bons-commande-fournisseur/bc-2026-041/entrees-stock"_s, entree).first, 200);
    EXPECT_EQ(historiqueReceptions(owner, u"bc-2026-041"_s).size(), 1);

    // An order with a draft prepared from its invoice: the entry validates that receipt.
    const QJsonArray avant = historiqueReceptions(owner, u"bc-2026-042"_s);
    ASSERT_EQ(avant.size(), 2);
    ASSERT_EQ(owner
                  .post(u"/bons-commande-fournisseur/bc-2026-042/entrees-stock"_s,
                        entreeDe(u"bc-2026-042-l4"_s, 6, 8.1, u"entree-042-a"_s))
                  .first,
              201);
    const QJsonArray apres = historiqueReceptions(owner, u"bc-2026-042"_s);
    ASSERT_EQ(apres.size(), 2);
    int recuesMaintenant = 0;
    for (const QJsonValue& r : apres) {
        EXPECT_EQ(r["statut"_L1].toString(), u"VALIDEE"_s) << r["numero"_L1].toString().toStdString();
        const QDateTime le =
            QDateTime::fromString(r["date_reception"_L1].toString(), Qt::ISODateWithMs).toLocalTime();
        recuesMaintenant += std::abs(le.secsTo(QDateTime::currentDateTime())) <= 120 ? 1 : 0;
    }
    EXPECT_EQ(recuesMaintenant, 1) << "the draft taken up is dated when its goods came";
}

}  // namespace
}  // namespace tavik::e2e
