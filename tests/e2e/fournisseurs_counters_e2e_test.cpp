// The suppliers' counters as the directory reads them from the demo agree with the purchase
// orders list: each card's running orders are the orders of that supplier the list shows, the
// page's figure their sum.

#include "e2e/demo_app.h"
#include "e2e/demo_http.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;

const QString kRestoFournisseurs = u"resto-bistrot-halles"_s;

// With the supplier and not wholly received: a draft the supplier has not seen is not running.
bool bcEnCours(const QJsonObject& bon) {
    const QString statut = bon.value("statut"_L1).toString();
    return statut == u"ENVOYEE" || statut == u"RECUE_PARTIELLEMENT";
}

// Running orders per supplier, as the purchase orders list shows them.
QHash<QString, int> bcEnCoursDeLaListe(DemoHttp& http) {
    QHash<QString, int> parFournisseur;
    const QJsonArray bons =
        QJsonDocument::fromJson(http.bytes(u"/bons-commande-fournisseur/by-resto/"_s + kRestoFournisseurs))
            .array();
    EXPECT_FALSE(bons.isEmpty());
    for (const QJsonValue& bon : bons) {
        if (bcEnCours(bon.toObject())) {
            parFournisseur[bon.toObject().value("id_fournisseur"_L1).toString()] += 1;
        }
    }
    return parFournisseur;
}

// The counters of the directory's cards.
QHash<QString, int> bcEnCoursDesCartes(DemoHttp& http) {
    QHash<QString, int> parFournisseur;
    const QJsonArray fournisseurs = QJsonDocument::fromJson(http.bytes(u"/fournisseurs/by-resto/"_s +
                                                                       kRestoFournisseurs + u"/with-stats"_s))
                                        .array();
    EXPECT_FALSE(fournisseurs.isEmpty());
    for (const QJsonValue& f : fournisseurs) {
        const int n = f.toObject().value("nb_bons_commande_en_cours"_L1).toInt();
        if (n > 0) {
            parFournisseur[f.toObject().value("id"_L1).toString()] = n;
        }
    }
    return parFournisseur;
}

int sommeEnCours(const QHash<QString, int>& parFournisseur) {
    int total = 0;
    for (int n : parFournisseur) {
        total += n;
    }
    return total;
}

TEST(FournisseursCountersE2e, TheCardsCountTheOrdersTheListShows) {
    DemoApp demo;
    DemoHttp owner(demo.backend(), u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    const QHash<QString, int> liste = bcEnCoursDeLaListe(owner);
    EXPECT_EQ(bcEnCoursDesCartes(owner), liste);
    EXPECT_EQ(liste.value(u"four-boucherie"_s), 1) << "Boucherie Lemoine: one order sent";
    EXPECT_EQ(sommeEnCours(bcEnCoursDesCartes(owner)), sommeEnCours(liste));

    // A supplier's own list of orders is the list's, filtered.
    const QJsonArray lemoine =
        QJsonDocument::fromJson(owner.bytes(u"/bons-commande-fournisseur/by-fournisseur/four-boucherie"_s))
            .array();
    int lemoineEnCours = 0;
    for (const QJsonValue& bon : lemoine) {
        lemoineEnCours += bcEnCours(bon.toObject()) ? 1 : 0;
    }
    EXPECT_EQ(lemoineEnCours, 1);
}

}  // namespace
}  // namespace tavik::e2e
