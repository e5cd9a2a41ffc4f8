// A year closed, then its opening: until the year just ended is closed, the new one opens on its
// balances so far and says they are provisional; the restaurant closes it from the journals page
// once its books are complete (refused while the year runs, or while postings are missing, each
// named with its piece and amount); afterwards the closed year's books stay as they were (its FEC
// the same, a piece of that year that comes later booked on the next year's first day, no entry of
// it reversed, no second closing), and the new year opens on the balances it closed on.

#include "areas/compta_ledger.h"
#include "areas/compta_operations.h"
#include "e2e/demo_app.h"
#include "e2e/demo_http.h"
#include "features/staff/comptabilite/socle_compta/sheets/cloture_exercice_dialog.h"
#include "router/route_names.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_notice.h"
#include "shared/components/tavik_sheet_footer.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>

namespace tavik::e2e {
namespace {
// Its own names: the end-to-end tests are compiled in batches.
namespace year_close {

using namespace Qt::StringLiterals;
using demo::compta_ledger::Ecriture;

const QString kResto = u"resto-bistrot-halles"_s;

QJsonObject exerciceListe(DemoHttp& http, int annee) {
    const QJsonArray liste =
        QJsonDocument::fromJson(http.bytes(u"/exercices-comptables/by-resto/"_s + kResto)).array();
    for (const QJsonValue& v : liste) {
        if (v[u"id"_s].toString() == u"exo-%1"_s.arg(annee)) {
            return v.toObject();
        }
    }
    return {};
}

QString codeDe(const QByteArray& corps) {
    return QJsonDocument::fromJson(corps).object().value("code"_L1).toString();
}

std::optional<Ecriture> ouverture(demo::DemoBackend& backend, int annee) {
    for (const Ecriture& e : demo::compta_ledger::ecritures(backend.store(), kResto, QDate(annee, 1, 1),
                                                            QDate(annee, 1, 1), backend.now())) {
        if (e.sourceType == QStringView(demo::compta_ledger::operations::kANouveaux)) {
            return e;
        }
    }
    return std::nullopt;
}

// The journals page's closing button of `annee`, once it shows.
KitButton* boutonCloturer(DemoApp& demo, int annee) {
    KitButton* bouton = nullptr;
    EXPECT_TRUE(test::waitUntil([&] {
        bouton = demo.app().findChild<KitButton*>(u"cloturerExercice%1"_s.arg(annee));
        return bouton && bouton->isVisible() && !bouton->isBusy();
    })) << test::shownTexts(&demo.app()).join(u" | "_s).toStdString();
    return bouton;
}

ClotureExerciceDialog* dialogue(DemoApp& demo) {
    ClotureExerciceDialog* d = nullptr;
    EXPECT_TRUE(test::waitUntil([&] {
        d = demo.app().findChild<ClotureExerciceDialog*>();
        return d && d->isVisible();
    }));
    EXPECT_TRUE(test::waitForAnimations(&demo.app()));
    return d;
}

TEST(BooksYearCloseE2e, AYearClosedThenItsOpening) {
    DemoApp demo({1280, 800});
    DemoHttp owner(demo.backend(), u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    const QDate today = demo.backend().now().toLocalTime().date();
    const int annee = today.year() - 1;
    const QString fecQuery = u"/fec/export"_s;
    const DemoHttp::Query anneeEntiere{{u"id_resto"_s, kResto},
                                       {u"date_debut"_s, QDate(annee, 1, 1).toString(Qt::ISODate)},
                                       {u"date_fin"_s, QDate(annee, 12, 31).toString(Qt::ISODate)}};

    // The year just ended is being closed, the new one opens provisionally and says so.
    EXPECT_EQ(exerciceListe(owner, annee).value("statut"_L1).toString(), u"EN_CLOTURE"_s);
    EXPECT_EQ(exerciceListe(owner, annee + 1).value("statut"_L1).toString(), u"OUVERT"_s);
    EXPECT_TRUE(exerciceListe(owner, annee + 1).value("a_nouveaux_provisoires"_L1).toBool());
    ASSERT_TRUE(ouverture(demo.backend(), annee + 1).has_value());
    EXPECT_EQ(ouverture(demo.backend(), annee + 1)->libelle,
              u"À nouveaux provisoires au 01/01/%1 (exercice %2 non clôturé)"_s.arg(annee + 1).arg(annee));

    // Refused: a year that runs, and one whose books lack postings, each named.
    const QString cloturer = u"/exercices-comptables/by-resto/%1/%2/cloturer"_s;
    const auto [enCours, enCoursCorps] = owner.post(cloturer.arg(kResto).arg(annee + 1), {});
    EXPECT_EQ(enCours, 409);
    EXPECT_EQ(codeDe(enCoursCorps), u"EXERCICE_EN_COURS"_s);
    const auto [incomplet, incompletCorps] = owner.post(cloturer.arg(kResto).arg(annee), {});
    EXPECT_EQ(incomplet, 409);
    EXPECT_EQ(codeDe(incompletCorps), u"LIVRES_INCOMPLETS"_s);
    const QJsonObject bilan =
        owner.object(u"/exercices-comptables/by-resto/%1/%2/cloture"_s.arg(kResto).arg(annee));
    const QJsonArray enSuspens = bilan.value("en_suspens"_L1).toArray();
    ASSERT_FALSE(enSuspens.isEmpty());
    EXPECT_FALSE(bilan.value("cloturable"_L1).toBool());
    // Another restaurant's year is not the owner's to close.
    EXPECT_NE(owner.post(cloturer.arg(u"resto-petit-comptoir"_s).arg(annee), {}).first, 200);

    // On the journals page, the dialog says why and names what is missing.
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard));
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Journaux et écritures"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffComptabiliteJournauxEcritures));
    EXPECT_TRUE(test::waitForText(&demo.app(),
                                  u"À-nouveaux provisoires : l'exercice %1 n'est pas clôturé."_s.arg(annee)));
    demo.snapshotAtBothWidths(u"e2e_exercices_avant_cloture"_s);
    test::click(boutonCloturer(demo, annee));
    QPointer<ClotureExerciceDialog> refus = dialogue(demo);
    ASSERT_TRUE(refus);
    auto* notice = refus->findChild<KitNotice*>(u"clotureExerciceRefus"_s);
    ASSERT_NE(notice, nullptr);
    for (const QJsonValue& v : enSuspens) {
        const QString piece = v[u"numero_piece"_s].toString();
        if (!piece.isEmpty()) {
            EXPECT_TRUE(notice->text().contains(piece)) << piece.toStdString();
        }
    }
    EXPECT_FALSE(refus->footer()->primaryButton()->isEnabled());
    ASSERT_TRUE(test::saveSnapshotAsShown(&demo.app(), u"e2e_cloture_exercice_refusee"_s));
    test::click(refus->footer()->findChild<QPushButton*>(u"sheetFooterCancel"_s));
    ASSERT_TRUE(test::waitUntil([&] { return refus.isNull() || !refus->isVisible(); }));

    // The accountant settles each posting: the queue's run again, the received e-invoices the books
    // cannot read refused (the one in dollars, to be issued again in euros) or set aside.
    for (const QJsonValue& v : enSuspens) {
        const QString id = v[u"id"_s].toString();
        SCOPED_TRACE(id.toStdString());
        if (v[u"source_type"_s].toString() != u"FACTURE_RECUE") {
            EXPECT_EQ(
                owner.post(u"/etats-comptables/comptabilisations-en-suspens/%1/relancer"_s.arg(id), {}).first,
                200);
        } else if (v[u"last_error"_s].toString().contains(u"en euros"_s)) {
            EXPECT_EQ(owner
                          .post(u"/einvoice-inbox/inbox/%1/refuse"_s.arg(id),
                                {{u"reason"_s, u"Facture en dollars : à émettre de nouveau en euros"_s},
                                 {u"reason_code"_s, u"AUTRE"_s}})
                          .first,
                      200);
        } else {
            EXPECT_EQ(
                owner.post(u"/einvoice-inbox/inbox/%1/ignore"_s.arg(id), {{u"reason"_s, u"Déjà saisie"_s}})
                    .first,
                200);
        }
    }
    const QByteArray fecAvant = owner.bytes(fecQuery, anneeEntiere);

    // Closed from the page, after its figures are read.
    test::click(boutonCloturer(demo, annee));
    QPointer<ClotureExerciceDialog> confirmation = dialogue(demo);
    ASSERT_TRUE(confirmation);
    EXPECT_EQ(confirmation->findChild<KitNotice*>(u"clotureExerciceRefus"_s), nullptr);
    EXPECT_TRUE(test::findByText(confirmation, u"Clôturer l'exercice %1 ?"_s.arg(annee)));
    demo.snapshotAtBothWidths(u"e2e_cloture_exercice_confirmation"_s);
    confirmation = dialogue(demo);
    ASSERT_TRUE(confirmation);
    ASSERT_TRUE(confirmation->footer()->primaryButton()->isEnabled());
    test::click(confirmation->footer()->primaryButton());
    ASSERT_TRUE(demo.waitForToast(u"Exercice %1 clôturé"_s.arg(annee)));
    ASSERT_TRUE(test::waitUntil([&] {
        return demo.app().findChild<KitButton*>(u"cloturerExercice%1"_s.arg(annee)) == nullptr &&
               !test::findByText(&demo.app(), u"À-nouveaux provisoires"_s, test::TextMatch::Contains);
    })) << test::shownTexts(&demo.app()).join(u" | "_s).toStdString();
    demo.snapshotAtBothWidths(u"e2e_cloture_exercice_cloture"_s);
    EXPECT_TRUE(test::expectNothingClipped(&demo.app()));

    // Closed once; the new year's opening is final, and is the balances the year closed on.
    EXPECT_EQ(exerciceListe(owner, annee).value("statut"_L1).toString(), u"CLOTURE"_s);
    EXPECT_FALSE(exerciceListe(owner, annee + 1).value("a_nouveaux_provisoires"_L1).toBool());
    EXPECT_EQ(codeDe(owner.post(cloturer.arg(kResto).arg(annee), {}).second), u"EXERCICE_CLOTURE"_s);
    const std::optional<Ecriture> an = ouverture(demo.backend(), annee + 1);
    ASSERT_TRUE(an.has_value());
    EXPECT_EQ(an->libelle, u"À nouveaux au 01/01/%1"_s.arg(annee + 1));
    QMap<QString, qint64> bilanDeCloture;
    qint64 resultat = 0;
    for (const Ecriture& e :
         demo::compta_ledger::ecritures(demo.backend().store(), kResto, QDate(annee, 1, 1),
                                        QDate(annee, 12, 31), demo.backend().now())) {
        for (const auto& l : e.lignes) {
            const QChar classe = l.compte.at(0);
            if (classe == u'6' || classe == u'7') {
                resultat += l.credit - l.debit;
            } else if (!l.compte.startsWith(u"11"_s) && !l.compte.startsWith(u"12"_s)) {
                bilanDeCloture[l.compte + u'|' + l.auxNum] += l.debit - l.credit;
            }
        }
    }
    bilanDeCloture.removeIf([](const auto& it) { return it.value() == 0; });
    QMap<QString, qint64> ouvertureLue;
    qint64 resultatReporte = 0;
    for (const auto& l : an->lignes) {
        if (l.compte == u"120000"_s || l.compte == u"129000"_s) {
            resultatReporte += l.credit - l.debit;
        } else if (!l.compte.startsWith(u"11"_s)) {
            ouvertureLue[l.compte + u'|' + l.auxNum] += l.debit - l.credit;
        }
    }
    EXPECT_EQ(ouvertureLue, bilanDeCloture);
    EXPECT_EQ(resultatReporte, resultat);

    // Its books stay as they were: a payment received, dated in the closed year, is booked on the
    // new year's first day; an entry of the closed year is not reversed.
    const auto [paye, payeCorps] =
        owner.post(u"/factures-b2b/fb2b-atlum-1/marquer-paye"_s,
                   {{u"moyen_paiement_recu"_s, u"VIREMENT"_s},
                    {u"montant_paye"_s, 100},
                    {u"date_paiement"_s, QDate(annee, 12, 30).toString(Qt::ISODate)},
                    {u"reference"_s, u"VIR-TARDIF"_s}});
    ASSERT_EQ(paye, 201) << payeCorps.toStdString();
    EXPECT_EQ(owner.bytes(fecQuery, anneeEntiere), fecAvant);
    bool reportee = false;
    for (const Ecriture& e : demo::compta_ledger::ecritures(
             demo.backend().store(), kResto, QDate(annee + 1, 1, 1), today, demo.backend().now())) {
        reportee = reportee || (e.piece == u"VIR-TARDIF"_s && e.date == QDate(annee + 1, 1, 1));
    }
    EXPECT_TRUE(reportee);
    const auto [inverse, inverseCorps] = owner.post(u"/contre-passation/ecr-AN-%1/contre-passer"_s.arg(annee),
                                                    {{u"motif"_s, u"Erreur de report"_s}});
    EXPECT_EQ(inverse, 409);
    EXPECT_EQ(codeDe(inverseCorps), u"EXERCICE_CLOTURE"_s);
}

}  // namespace year_close
}  // namespace
}  // namespace tavik::e2e
