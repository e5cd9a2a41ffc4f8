// The owner is told while a period's books lack postings: the ledger and the accounting export of
// the month of the seed's failed and waiting postings say so, with the list and each one's reason,
// at the desktop's width and the phone's, each line with its piece and amount where it has them (a
// received e-invoice the books cannot read among them); once the publisher has run one again, it
// leaves the list.

#include "e2e/demo_app.h"
#include "e2e/demo_http.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/kit_notice.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;

// The warning shown on the page, or null.
KitNotice* livresIncomplets(QWidget* root) {
    if (!root) {
        return {};
    }
    for (KitNotice* notice : root->findChildren<KitNotice*>(u"livresIncompletsNotice"_s)) {
        if (notice->isVisible()) {
            return notice;
        }
    }
    return nullptr;
}

TEST(BooksIncompleteE2e, TheLedgerAndTheExportOfAMonthWithFailedOrWaitingPostingsSaySoWithTheList) {
    DemoApp demo({1280, 800});
    const auto echec = demo.backend().store().find(u"admin_outbox"_s, u"outbox-01"_s);
    ASSERT_TRUE(echec.has_value());
    const QDate jour = QDateTime::fromString(echec->value("created_at"_L1).toString(), Qt::ISODateWithMs)
                           .toLocalTime()
                           .date();
    const QDate debut(jour.year(), jour.month(), 1);
    const QDate fin = debut.addMonths(1).addDays(-1);
    // The received e-invoices of the month the books cannot read (one in dollars, one from a
    // supplier not in the directory) wait too: dated days before today.
    QStringList recues;
    for (const QString& id : {u"e-027"_s, u"e-06"_s}) {
        const auto f = demo.backend().store().find(u"einvoice_inbox"_s, id);
        ASSERT_TRUE(f.has_value()) << id.toStdString();
        const QDate date = QDate::currentDate().addDays(-f->value("jours"_L1).toInt());
        if (date >= debut && date <= fin) {
            recues << u"Facture reçue "_s + f->value("numero_facture"_L1).toString() + u" du "_s +
                          date.toString(u"dd/MM/yyyy"_s);
        }
    }
    const QString enAttente = QString::number(2 + recues.size()) + u" en attente"_s;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard));
    const auto ouvrirLeGrandLivre = [&] {
        launch(&demo.app(), demo.container()
                                .read(appRouterProvider)
                                ->router()
                                .go(RouteNames::staffComptabiliteGrandLivreFor(
                                    u"401000"_s, debut.toString(Qt::ISODate), fin.toString(Qt::ISODate))));
    };
    ouvrirLeGrandLivre();
    ASSERT_TRUE(test::waitUntil([&] { return livresIncomplets(&demo.app()) != nullptr; }))
        << test::shownTexts(&demo.app()).join(u" | "_s).toStdString();
    const QPointer<KitNotice> notice = livresIncomplets(&demo.app());
    EXPECT_EQ(notice->title(), u"Livres incomplets sur cette période"_s);
    // Each of the Halles' postings of the month not made, with its reason; no other restaurant's.
    for (
        const QString& attendu :
        {QString(u"2 comptabilisation(s) en échec, "_s + enAttente),
         u"Facture d'achat du 16/12/2026 (412,80 €) — en échec : Le compte 607 (achats de marchandises) n'existe pas"_s,
         u"Variation de stock du 14/12/2026 — en échec : Article sans compte de stock associé (Beurre doux 250 g)."_s,
         u"Vente encaissée du 17/12/2026 (86,40 €) — en attente : Délai dépassé en contactant le service comptable."_s,
         u"Écart de caisse (ticket Z) Z-0412 du 17/12/2026 (-2,30 €) — en attente"_s}) {
        EXPECT_TRUE(notice->text().contains(attendu)) << attendu.toStdString() << "\n"
                                                      << notice->text().toStdString();
    }
    EXPECT_FALSE(notice->text().contains(u"Remboursement"_s)) << "Le Petit Comptoir's";
    // The received e-invoices the books cannot read, each with its number and amount.
    for (const QString& attendu : std::as_const(recues)) {
        EXPECT_TRUE(notice->text().contains(attendu)) << attendu.toStdString();
    }
    EXPECT_EQ(notice->text().contains(u"(815,28 €) — en attente : Facture en USD"_s),
              recues.join(u' ').contains(u"CDC-30289"_s));
    demo.snapshotAtBothWidths(u"e2e_livres_incomplets_grand_livre"_s);
    EXPECT_TRUE(test::expectNothingClipped(&demo.app()));

    // The accounting export of that month says so too, when it opens on it (last month).
    const QDate aujourdhui = QDate::currentDate();
    if (QDate(aujourdhui.year(), aujourdhui.month(), 1).addMonths(-1) == debut) {
        ASSERT_TRUE(demo.openFromStaffSidebar(u"Export comptable"_s));
        ASSERT_TRUE(demo.reach(RouteNames::staffComptabiliteExportCompta));
        ASSERT_TRUE(test::waitUntil([&] { return livresIncomplets(&demo.app()) != nullptr; }));
        EXPECT_TRUE(livresIncomplets(&demo.app())->text().contains(u"Facture d'achat du 16/12/2026"_s));
        demo.snapshotAtBothWidths(u"e2e_livres_incomplets_export"_s);
        EXPECT_TRUE(test::expectNothingClipped(&demo.app()));
    }

    // The publisher runs the purchase's posting again, its cause mended: it reaches the books and
    // leaves the list.
    DemoHttp publisher(demo.backend(), u"sophie.garnier@tavik.fr"_s, u"TavikAdmin2026!"_s);
    const auto [statut, corps] = publisher.post(u"/admin/outbox/outbox-01/retry"_s, {});
    ASSERT_EQ(statut, 200) << corps.toStdString();
    launch(&demo.app(), demo.container().read(appRouterProvider)->router().go(RouteNames::staffDashboard));
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard));
    ouvrirLeGrandLivre();
    ASSERT_TRUE(test::waitUntil([&] {
        KitNotice* n = livresIncomplets(&demo.app());
        return n && n->text().contains(u"1 comptabilisation(s) en échec, "_s + enAttente);
    })) << (livresIncomplets(&demo.app()) ? livresIncomplets(&demo.app())->text().toStdString()
                                          : "no notice");
    EXPECT_FALSE(livresIncomplets(&demo.app())->text().contains(u"Facture d'achat"_s));

    // The publisher's list names every posting's restaurant (a payout of La Table de Margaux too).
    const auto [lu, liste] = publisher.get(u"/admin/outbox/"_s, {{u"limit"_s, u"100"_s}});
    ASSERT_EQ(lu, 200);
    int nommees = 0;
    for (const QJsonValue& v : QJsonDocument::fromJson(liste).array()) {
        const QJsonObject e = v.toObject();
        const auto resto = demo.backend().store().find(u"restos"_s, e.value("id_resto"_L1).toString());
        if (resto) {
            ++nommees;
            EXPECT_EQ(e.value("resto_nom"_L1), resto->value("nom"_L1))
                << e.value("id"_L1).toString().toStdString();
        }
    }
    EXPECT_GT(nommees, 5);
}

}  // namespace
}  // namespace tavik::e2e
