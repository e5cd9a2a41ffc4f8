// The owner is told while a period's books lack postings: the ledger and the accounting export of
// the month of the seed's failed and waiting postings say so, with the list and each one's reason,
// at the desktop's width and the phone's, each line with its piece and amount where it has them (a
// received e-invoice the books cannot read among them, but not a day its Z has booked); once the
// publisher, or the owner from the notice, has run one again, it leaves the list.

#include "areas/compta_ledger.h"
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
    const QString enAttente = recues.isEmpty() ? QString() : u", %1 en attente"_s.arg(recues.size());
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
        {QString(u"2 comptabilisation(s) en échec"_s + enAttente + u" : "_s),
         u"Facture d'achat du 16/12/2026 (412,80 €) — en échec : Le compte 607 (achats de marchandises) n'existe pas"_s,
         u"Variation de stock du 14/12/2026 — en échec : Article sans compte de stock associé (Beurre doux 250 g)."_s}) {
        EXPECT_TRUE(notice->text().contains(attendu)) << attendu.toStdString() << "\n"
                                                      << notice->text().toStdString();
    }
    EXPECT_FALSE(notice->text().contains(u"Remboursement"_s)) << "Le Petit Comptoir's";
    // The sale and the cash difference of 17/12 the queue still holds are in the books by that
    // day's Z: not listed, and never booked again.
    EXPECT_FALSE(notice->text().contains(u"Vente encaissée du 17/12/2026"_s)) << notice->text().toStdString();
    EXPECT_FALSE(notice->text().contains(u"Écart de caisse"_s));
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
        return n && n->text().contains(u"1 comptabilisation(s) en échec"_s + enAttente + u" : "_s);
    })) << (livresIncomplets(&demo.app()) ? livresIncomplets(&demo.app())->text().toStdString()
                                          : "no notice");
    EXPECT_FALSE(livresIncomplets(&demo.app())->text().contains(u"Facture d'achat"_s));

    // The owner runs the rest again from the notice: the stock's posting, its cause mended, leaves
    // the list; the received e-invoices the books cannot read stay.
    ASSERT_TRUE(test::clickText(livresIncomplets(&demo.app()), u"Relancer"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        KitNotice* n = livresIncomplets(&demo.app());
        return recues.isEmpty() ? n == nullptr : n && !n->text().contains(u"Variation de stock"_s);
    })) << (livresIncomplets(&demo.app()) ? livresIncomplets(&demo.app())->text().toStdString()
                                          : "no notice");
    EXPECT_EQ(demo.backend().store().find(u"admin_outbox"_s, u"outbox-03"_s)->value("status"_L1).toString(),
              u"DONE"_s);
    if (!recues.isEmpty()) {
        EXPECT_TRUE(
            livresIncomplets(&demo.app())->text().startsWith(u"%1 en attente : "_s.arg(recues.size())));
    }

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

// A posting run again never books its piece twice: the sale of 17/12 the queue still holds is in
// the books by that day's Z; run again by the owner, it is only marked done, the day's books are
// as they were, and a second run is refused.
TEST(BooksIncompleteE2e, APostingRunAgainNeverBooksItsPieceTwice) {
    DemoApp demo;
    const QDate jour(2026, 12, 17);
    const auto livresDuJour = [&] {
        QStringList out;
        for (const demo::compta_ledger::Ecriture& e : demo::compta_ledger::ecritures(
                 demo.backend().store(), u"resto-bistrot-halles"_s, jour, jour, demo.backend().now())) {
            qint64 debit = 0;
            for (const auto& l : e.lignes) {
                debit += l.debit;
            }
            out << e.numero + u' ' + e.piece + u' ' + QString::number(debit);
        }
        return out;
    };
    const QStringList avant = livresDuJour();
    ASSERT_EQ(avant.filter(u" Z-2026-"_s).size(), 1) << avant.join(u" | "_s).toStdString();
    DemoHttp owner(demo.backend(), u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    for (const QString& id : {u"outbox-04"_s, u"outbox-07"_s}) {
        SCOPED_TRACE(id.toStdString());
        const auto [statut, corps] =
            owner.post(u"/etats-comptables/comptabilisations-en-suspens/"_s + id + u"/relancer"_s, {});
        ASSERT_EQ(statut, 200) << corps.toStdString();
        EXPECT_EQ(QJsonDocument::fromJson(corps).object().value("status"_L1).toString(), u"DONE"_s);
        EXPECT_EQ(
            owner.post(u"/etats-comptables/comptabilisations-en-suspens/"_s + id + u"/relancer"_s, {}).first,
            409);
    }
    EXPECT_EQ(livresDuJour(), avant);
    // Another restaurant's posting is not the owner's to run.
    EXPECT_EQ(owner.post(u"/etats-comptables/comptabilisations-en-suspens/outbox-02/relancer"_s, {}).first,
              404);
}

}  // namespace
}  // namespace tavik::e2e
