// The VAT history's records and its grouping into years and periods for the vault explorer, on
// fixed dates: closed periods, the period of a document, checklists, badges, year summaries and
// the figures of a snapshot.

#include "features/staff/comptabilite/widgets/tva_historique_groupes.h"
#include "features/staff/comptabilite/models/ca3_declaration.h"
#include "features/staff/comptabilite/utils/legacy_document_format.h"
#include "features/staff/comptabilite/utils/montant_tva_format.h"

#include "support/comptabilite/tva_historique_fixtures.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {
namespace {

// Fixed dates, documents and declarations go through the real JSON readers, then through the
// grouping, and the resulting year and period views are compared as plain values without any
// widget. The current moment is passed in, and it decides which periods are closed, and so which
// years appear and which documents count as missing. The later tests vary the right to see
// documents and the choice of months or quarters, then check amounts and filing times. The three
// colours differ so that a badge shows which one it took: green for filed, gray for an estimate,
// yellow for missing documents.
const TvaHistoriqueCouleurs kTvaCouleursTest{Qt::green, Qt::gray, Qt::yellow};

// The fixtures build Qt objects while the models read Json, so the value passes through compact
// text to change type.
Json tvaJson(const QJsonObject& o) {
    return Json::parse(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// The upload date matters in two ways: it appears in the document's detail line, and it places a
// document without a period in a year. The default gives "déposé le 12/04/2025".
LegacyDocument tvaDoc(const QString& id, const QString& type, const QString& debut, const QString& fin,
                      const QString& uploadedAt = u"2025-04-12T09:00:00Z"_s) {
    return LegacyDocument::fromJson(tvaJson(test::tvaDocumentJson(id, type, debut, fin, uploadedAt)));
}

QDateTime tvaLe(int annee, int mois, int jour, int heure = 10) {
    return QDateTime(QDate(annee, mois, jour), QTime(heure, 0));
}

QStringList tvaCles(const QList<TvaPeriode>& periodes) {
    QStringList out;
    for (const TvaPeriode& p : periodes) {
        out << p.cle;
    }
    return out;
}

TEST(TvaHistoriqueGroupesTest, ClosedPeriodsAndTheOneOfADocument) {
    // On 15 March 2026 March is still running, so 24 months run from February 2026 back to March
    // 2024, newest first.
    const QList<TvaPeriode> mois = tvaPeriodesCloses(24, false, tvaLe(2026, 3, 15));
    ASSERT_EQ(mois.size(), 24);
    EXPECT_EQ(mois.first().cle, u"2026-02"_s);
    EXPECT_EQ(mois.first().libelle, u"Février 2026"_s);
    EXPECT_EQ(mois.last().cle, u"2024-03"_s);
    EXPECT_EQ(mois.last().fin, QDate(2024, 3, 31));
    // T1 2026 is running on that date, so eight quarters cover exactly 2025 and 2024. Index 2 is
    // T2 2025, which ends on 30 June.
    const QList<TvaPeriode> trimestres = tvaPeriodesCloses(8, true, tvaLe(2026, 3, 15));
    EXPECT_EQ(tvaCles(trimestres), (QStringList{u"2025-T4"_s, u"2025-T3"_s, u"2025-T2"_s, u"2025-T1"_s,
                                                u"2024-T4"_s, u"2024-T3"_s, u"2024-T2"_s, u"2024-T1"_s}));
    EXPECT_EQ(trimestres.first().libelle, u"T4 2025"_s);
    EXPECT_EQ(trimestres[2].fin, QDate(2025, 6, 30));

    const QDateTime maintenant = tvaLe(2026, 3, 15);
    const struct {
        const char* name;
        QString debut;
        QString fin;
        QString mensuel;
        QString trimestriel;
    } cases[] = {
        {"start mid-May", u"2025-05-10"_s, u""_s, u"2025-05"_s, u"2025-T2"_s},
        {"end only", u""_s, u"2025-06-30"_s, u"2025-06"_s, u"2025-T2"_s},
        {"neither", u""_s, u""_s, u""_s, u""_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LegacyDocument d = tvaDoc(u"d"_s, u"CA3_RECAPITULATIF"_s, c.debut, c.fin);
        // A document without either date yields no period, and value_or turns that into a default
        // period whose empty key matches the expected one. With one date, that date alone picks
        // the period: 10 May gives 2025-05 or 2025-T2.
        EXPECT_EQ(tvaPeriodeDuDocument(d, false, maintenant).value_or(TvaPeriode{}).cle, c.mensuel);
        EXPECT_EQ(tvaPeriodeDuDocument(d, true, maintenant).value_or(TvaPeriode{}).cle, c.trimestriel);
    }
    // March is closed from the first moment of the 31st.
    const LegacyDocument mars = tvaDoc(u"m"_s, u"CA3_RECAPITULATIF"_s, u"2026-03-01"_s, u""_s);
    EXPECT_TRUE(tvaPeriodeDuDocument(mars, false, tvaLe(2026, 3, 31))->close);
    // At 23:00 on the 30th, one hour before that moment, the month still counts as running.
    EXPECT_FALSE(tvaPeriodeDuDocument(mars, false, tvaLe(2026, 3, 30, 23))->close);
    // The document has only a start date, so the end comes from the calendar month.
    EXPECT_EQ(tvaPeriodeDuDocument(mars, false, tvaLe(2026, 3, 31))->fin, QDate(2026, 3, 31));
}

TEST(TvaHistoriqueGroupesTest, ManagerSeesDocumentsChecklistsAndThePeriodlessView) {
    const QDateTime maintenant = tvaLe(2025, 4, 20);
    // On 20 April 2025 the 24 closed months run from March 2025 back to April 2023: 3 in 2025, 12
    // in 2024 and 9 in 2023, hence the three years expected below.
    const QList<TvaPeriode> closes = tvaPeriodesCloses(24, false, maintenant);
    const QList<LegacyDocument> documents{
        tvaDoc(u"ar"_s, u"CA3_ACCUSE_RECEPTION"_s, u"2025-03-01"_s, u"2025-03-31"_s),
        tvaDoc(u"cur"_s, u"CA3_RECAPITULATIF"_s, u"2025-04-01"_s, u"2025-04-30"_s),
        tvaDoc(u"libre"_s, u"CA3_DECLARATION"_s, u""_s, u""_s, u"2025-02-01T10:00:00Z"_s),
    };
    QMap<QString, Ca3DeclarationListItem> declarations;
    declarations.insert(u"2025-02"_s, Ca3DeclarationListItem::fromJson(
                                          tvaJson(test::ca3DeclarationItemJson(u"c1"_s, u"2025-02"_s))));
    // The key says 2025-11 and the item 2030-11, and no document or closed month matches either.
    // Neither a 2030 year nor a November 2025 may appear, so a declaration alone does not create a
    // period.
    declarations.insert(u"2025-11"_s, Ca3DeclarationListItem::fromJson(
                                          tvaJson(test::ca3DeclarationItemJson(u"c9"_s, u"2030-11"_s))));
    QMap<QString, TvaEtatChiffres> etats;
    // The credit is left empty, which is why February shows three figures and not four.
    etats.insert(u"2025-02"_s, {.chiffres = TvaChiffresPeriode{u"1,00 €"_s, u"2,00 €"_s, u"3,00 €"_s, {}}});

    const QList<CoffreAnneeVue> annees = buildAnneesHistoriqueTva(kTvaCouleursTest, declarations, documents,
                                                                  true, etats, closes, false, maintenant);
    ASSERT_EQ(annees.size(), 3);
    EXPECT_EQ(annees[0].annee, 2025);
    EXPECT_EQ(annees[2].annee, 2023);
    const CoffreAnneeVue& an2025 = annees[0];
    // April (running, from its document), March, February, January, then the view without period.
    QStringList cles;
    for (const CoffrePeriodeVue& p : an2025.periodes) {
        cles << p.cle;
    }
    EXPECT_EQ(cles,
              (QStringList{u"2025-04"_s, u"2025-03"_s, u"2025-02"_s, u"2025-01"_s, u"2025-SANS-PERIODE"_s}));
    // The view without a period counts as one of the five "mois", next to four real months. All
    // three documents are counted, including the one without dates.
    EXPECT_EQ(an2025.resume, u"5 mois · 3 document(s)"_s);
    // March lacks its recap, February and January both documents.
    ASSERT_TRUE(an2025.badge.has_value());
    EXPECT_EQ(an2025.badge->texte, u"5 document(s) manquant(s)"_s);
    EXPECT_EQ(an2025.badge->couleur, QColor(Qt::yellow));

    const CoffrePeriodeVue& avril = an2025.periodes[0];
    // A running month expects no document yet, so it has no checklist and adds nothing to the
    // missing total. It carries the gray estimate badge instead.
    EXPECT_TRUE(avril.checklist.isEmpty());
    EXPECT_EQ(avril.badges, (QList<CoffreBadge>{{u"Estimation à ce jour"_s, Qt::gray}}));
    const CoffrePeriodeVue& mars = an2025.periodes[1];
    EXPECT_EQ(mars.sousTitre, u"01/03/2025 → 31/03/2025"_s);
    ASSERT_EQ(mars.checklist.size(), 2);
    // The order is fixed: the recap first, then the receipt. March has only its receipt, so the
    // first entry is open and the second done.
    EXPECT_FALSE(mars.checklist[0].fait);
    EXPECT_EQ(mars.checklist[0].manquant, u"Récapitulatif manquant"_s);
    EXPECT_TRUE(mars.checklist[1].fait);
    ASSERT_EQ(mars.documents.size(), 1);
    EXPECT_EQ(mars.documents[0].detail, libelle(LegacyDocumentType::ca3AccuseReception) + u" · "_s +
                                            formatBytes(2500000) + u" · déposé le 12/04/2025"_s);
    // The fingerprint is cut to its first 16 characters, followed by an ellipsis.
    EXPECT_EQ(mars.documents[0].empreinte, u"SHA-256 0123456789abcdef…"_s);
    const CoffrePeriodeVue& fevrier = an2025.periodes[2];
    // The badge comes from the declaration under the key 2025-02, not from a document: February
    // has none and still reads as filed.
    EXPECT_EQ(fevrier.badges, (QList<CoffreBadge>{{u"Déposé le 18/04/2025"_s, Qt::green}}));
    EXPECT_EQ(fevrier.chiffres.size(), 3);
    EXPECT_EQ(fevrier.texteSansDocument, u"Aucun document déposé pour cette période."_s);
    const CoffrePeriodeVue& libre = an2025.periodes.last();
    EXPECT_EQ(libre.titre, u"Période non renseignée"_s);
    EXPECT_EQ(libre.documents.size(), 1);
    EXPECT_TRUE(libre.badges.isEmpty());
}

TEST(TvaHistoriqueGroupesTest, OthersSeeFiguresAndBadgesButNoDocument) {
    const QDateTime maintenant = tvaLe(2025, 4, 20);
    const QList<TvaPeriode> closes = tvaPeriodesCloses(8, true, maintenant);
    const QList<LegacyDocument> documents{
        tvaDoc(u"ar"_s, u"CA3_ACCUSE_RECEPTION"_s, u"2025-01-01"_s, u"2025-03-31"_s),
        tvaDoc(u"libre"_s, u"CA3_DECLARATION"_s, u""_s, u""_s),
    };
    // The first false withholds the documents and the later true groups by quarter. Eight closed
    // quarters from T1 2025 back to T2 2023 split into 1, 4 and 3, so three years again.
    const QList<CoffreAnneeVue> annees =
        buildAnneesHistoriqueTva(kTvaCouleursTest, {}, documents, false, {}, closes, true, maintenant);
    ASSERT_EQ(annees.size(), 3);
    // The receipt of T1 is counted even though its entry stays hidden below, while the document
    // without dates is left out: its upload date falls in 2025, yet the total is 1 and not 2.
    EXPECT_EQ(annees[0].resume, u"1 trimestre · 1 document(s)"_s);
    EXPECT_EQ(annees[1].resume, u"4 trimestres · 0 document(s)"_s);
    // T1 has no recap, but a reader who cannot see the documents gets no badge about missing ones.
    EXPECT_FALSE(annees[0].badge.has_value());
    const CoffrePeriodeVue& t1 = annees[0].periodes[0];
    EXPECT_EQ(t1.cle, u"2025-T1"_s);
    EXPECT_TRUE(t1.checklist.isEmpty());
    EXPECT_TRUE(t1.documents.isEmpty());
    EXPECT_EQ(t1.texteSansDocument,
              u"Le dépôt et la consultation des pièces sont réservés au responsable de l'établissement."_s);
    for (const CoffreAnneeVue& annee : annees) {
        for (const CoffrePeriodeVue& p : annee.periodes) {
            EXPECT_FALSE(p.cle.endsWith(u"SANS-PERIODE"_s));
        }
    }
}

TEST(TvaHistoriqueGroupesTest, AYearOfTwelveMonthsAndLooseDocumentsCountsThirteen) {
    const QDateTime maintenant = tvaLe(2026, 1, 5);
    const QList<LegacyDocument> documents{
        tvaDoc(u"libre"_s, u"CA3_RECAPITULATIF"_s, u""_s, u""_s, u"2025-06-01T10:00:00Z"_s)};
    // On 5 January 2026 the twelve closed months are exactly those of 2025. The loose document was
    // uploaded in June 2025 and joins that year, so 2026 does not appear and the count is 12 + 1.
    const QList<CoffreAnneeVue> annees =
        buildAnneesHistoriqueTva(kTvaCouleursTest, {}, documents, true, {},
                                 tvaPeriodesCloses(12, false, maintenant), false, maintenant);
    ASSERT_EQ(annees.size(), 1);
    EXPECT_TRUE(annees[0].resume.startsWith(u"13 mois · 1 document(s)"_s));
}

TEST(TvaHistoriqueGroupesTest, AmountsOfASnapshotAndOfRawValues) {
    const Ca3DeclarationDetail detail = Ca3DeclarationDetail::fromJson(tvaJson(test::ca3DeclarationDetailJson(
        u"c1"_s, u"2025-03"_s, u"1234567.891"_s, u"-0.5"_s, u"12"_s, u"0.00"_s)));
    const TvaChiffresPeriode chiffres = chiffresDepuisSnapshot(detail.snapshot);
    EXPECT_EQ(chiffres.tvaCollectee, u"1 234 567,89 €"_s);
    EXPECT_EQ(chiffres.tvaDeductible, u"-0,50 €"_s);
    EXPECT_EQ(chiffres.tvaNette, u"12,00 €"_s);
    // A credit of "0.00" is dropped rather than shown as a zero amount.
    EXPECT_FALSE(chiffres.credit.has_value());
    // The snapshot is taken straight from the JSON this time, without the detail model. The
    // non-zero credit becomes the last figure of the list.
    const TvaChiffresPeriode avecCredit = chiffresDepuisSnapshot(tvaJson(test::ca3DeclarationDetailJson(
        u"c1"_s, u"2025-03"_s, u"1"_s, u"2"_s, u"0"_s, u"150.5"_s))["snapshot"]);
    EXPECT_EQ(avecCredit.versChiffres().last(), (CoffreChiffre{u"Crédit"_s, u"150,50 €"_s}));

    const TvaChiffresPeriode vide = chiffresDepuisSnapshot(Json::object());
    // Missing amounts read as zero, but a missing credit stays absent.
    EXPECT_EQ(vide, (TvaChiffresPeriode{u"0,00 €"_s, u"0,00 €"_s, u"0,00 €"_s, std::nullopt}));
    EXPECT_EQ(formatMontantTvaFr(u""_s), u"0,00 €"_s);

    EXPECT_EQ(ca3MontantBrut(Json::parse(R"("  ")")), u"0.00"_s);
    // Numbers become text as they stand, without padding to two decimals: 7 gives "7". Blank
    // strings and null give "0.00", and spaces around a value are trimmed.
    EXPECT_EQ(ca3MontantBrut(Json::parse("7")), u"7"_s);
    EXPECT_EQ(ca3MontantBrut(Json::parse("12.5")), u"12.5"_s);
    EXPECT_EQ(ca3MontantBrut(Json::parse("null")), u"0.00"_s);
    EXPECT_EQ(ca3MontantBrut(Json::parse(R"(" 3.10 ")")), u"3.10"_s);
    // Zero is recognised by value, not by spelling: a sign, extra zeros or a blank text still
    // count as nil, while one cent does not.
    for (const char* nul : {"0.00", "-0.00", "000", " "}) {
        EXPECT_TRUE(montantTvaEstNul(QString::fromLatin1(nul))) << nul;
    }
    EXPECT_FALSE(montantTvaEstNul(u"0.01"_s));

    // Filing times: with a zone held in UTC, without one in local time; a bad one fails.
    const Ca3DeclarationListItem utc = Ca3DeclarationListItem::fromJson(
        tvaJson(test::ca3DeclarationItemJson(u"c"_s, u"2025-03"_s, u"2025-04-18T23:30:00-02:00"_s)));
    EXPECT_EQ(utc.finalizedAt.timeSpec(), Qt::UTC);
    // 23:30 at two hours behind UTC is 01:30 UTC the next day, so the date moves from the 18th to
    // the 19th.
    EXPECT_EQ(utc.finalizedAt.date(), QDate(2025, 4, 19));
    const Ca3DeclarationListItem local = Ca3DeclarationListItem::fromJson(
        tvaJson(test::ca3DeclarationItemJson(u"c"_s, u"2025-03"_s, u"2025-04-18T23:30:00"_s)));
    EXPECT_EQ(local.finalizedAt.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(local.case25CreditAReporter, u"0"_s);
    EXPECT_EQ(local.case32TotalAPayer, u"0.00"_s);
    // An unreadable filing time raises an error instead of leaving an invalid date in the item.
    EXPECT_THROW(Ca3DeclarationListItem::fromJson(
                     tvaJson(test::ca3DeclarationItemJson(u"c"_s, u"2025-03"_s, u"hier"_s))),
                 JsonReadError);
    // A null list of items is accepted and read as an empty one.
    EXPECT_TRUE(Ca3DeclarationListe::fromJson(Json::parse(R"({"items":null})")).items.isEmpty());
}

}  // namespace
}  // namespace tavik::comptabilite
