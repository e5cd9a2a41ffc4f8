#include "shared/widgets/coffre_explorateur.h"

#include <algorithm>

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "kit_widget_fixture.h"
#include "shared/widgets/empty_state_widget.h"
#include "support/async_test.h"
#include "support/widget_test.h"
#include "theme/context_extensions.h"

namespace tavik {
namespace {

using test::KitWidgetTest;

CoffrePeriodeVue periode(const QString& cle, const QString& titre, int documents) {
    CoffrePeriodeVue p;
    p.cle = cle;
    p.titre = titre;
    p.sousTitre = QStringLiteral("01/01 – 31/03");
    p.texteSansDocument = QStringLiteral("Aucune pièce déposée pour cette période.");
    for (int i = 0; i < documents; ++i) {
        p.documents.append(
            {QStringLiteral("%1-doc%2").arg(cle).arg(i), QStringLiteral("Déclaration CA3 n°%1").arg(i + 1),
             QStringLiteral("PDF · 182 Ko · déposé le 12/04/2025"),
             i == 0 ? std::optional<QString>(QStringLiteral("SHA-256 3f9a c41b 77e0…")) : std::nullopt});
    }
    return p;
}

QList<CoffreAnneeVue> troisAnnees() {
    const AppColors& c = colors();
    CoffreAnneeVue a2025{2025,
                         {},
                         QStringLiteral("4 périodes · 5 documents"),
                         CoffreBadge{QStringLiteral("En cours"), c.warning}};
    CoffrePeriodeVue t1 = periode(QStringLiteral("2025-T1"), QStringLiteral("1er trimestre"), 1);
    t1.badges = {{QStringLiteral("Déposée"), c.success}};
    t1.chiffres = {{QStringLiteral("TVA collectée"), QStringLiteral("4 812,40 €")},
                   {QStringLiteral("TVA déductible"), QStringLiteral("1 204,10 €")},
                   {QStringLiteral("TVA nette"), QStringLiteral("3 608,30 €")}};
    t1.checklist = {{QStringLiteral("Déclaration CA3"), true, {}},
                    {QStringLiteral("Accusé de réception"), false, QStringLiteral("Manquant")}};
    CoffrePeriodeVue t2 = periode(QStringLiteral("2025-T2"), QStringLiteral("2e trimestre"), 3);
    t2.chargementChiffres = true;
    t2.chiffres = t1.chiffres;
    t2.messageChiffres = QStringLiteral("Montants indisponibles");
    CoffrePeriodeVue t3 = periode(QStringLiteral("2025-T3"), QStringLiteral("3e trimestre"), 0);
    t3.badges = {{QStringLiteral("Estimation"), c.textSecondary}};
    t3.messageChiffres = QStringLiteral("Montants indisponibles");
    a2025.periodes = {t1, t2, t3};
    CoffreAnneeVue a2024{2024,
                         {periode(QStringLiteral("2024-T4"), QStringLiteral("4e trimestre"), 2)},
                         QStringLiteral("1 période · 2 documents"),
                         std::nullopt};
    CoffreAnneeVue a2023{2023,
                         {periode(QStringLiteral("2023-T4"), QStringLiteral("4e trimestre"), 0)},
                         QStringLiteral("1 période"),
                         std::nullopt};
    return {a2025, a2024, a2023};
}

class CoffreExplorateurTest : public KitWidgetTest {
  protected:
    CoffreExplorateur* make(QList<CoffreAnneeVue> annees, QSize size = {760, 1100},
                            bool periodesToujoursOuvertes = false) {
        auto* header = new QLabel(QStringLiteral("Historique TVA"));
        header->setObjectName(QStringLiteral("entete"));
        auto* empty = new EmptyStateWidget(KitIcon::folder, QStringLiteral("Aucune période à afficher"),
                                           QStringLiteral("L'historique se remplit période par période."));
        explorer = std::make_unique<CoffreExplorateur>(
            std::move(annees), header, empty,
            CoffreActions{.onDeposer = [this](const QString& cle) { deposits.append(cle); },
                          .onApercu = [this](const CoffreDocumentVue& d) { previews.append(d.id); },
                          .onTelecharger = [this](const CoffreDocumentVue& d) { downloads.append(d.id); },
                          .onOuverturePeriode = [this](const QString& cle) { openings.append(cle); }});
        explorer->setPeriodesToujoursOuvertes(periodesToujoursOuvertes);
        showAt(explorer.get(), size);
        return explorer.get();
    }

    void clickHeader(const QString& name) {
        test::flushEvents();
        QWidget* header = test::findByName(explorer.get(), name);
        ASSERT_NE(header, nullptr) << name.toStdString();
        test::click(header);
        test::flushEvents();
    }

    bool shows(const QString& text) { return test::findByText(explorer.get(), text) != nullptr; }

    std::unique_ptr<CoffreExplorateur> explorer;
    QStringList deposits;
    QStringList previews;
    QStringList downloads;
    QStringList openings;
};

TEST_F(CoffreExplorateurTest, ShowsTheHeaderThenTheEmptyViewWithoutYears) {
    make({});
    EXPECT_TRUE(shows("Historique TVA"));
    EXPECT_TRUE(shows("Aucune période à afficher"));
    test::saveSnapshot(explorer.get(), "coffre_empty");
    test::expectNothingClipped(explorer.get());
    explorer->setAnnees(troisAnnees());
    test::flushEvents();
    EXPECT_FALSE(shows("Aucune période à afficher"));
    EXPECT_TRUE(shows("Historique TVA"));
}

// The header and the empty view are the explorer's whether it showed them or not.
TEST_F(CoffreExplorateurTest, TheHeaderAndTheEmptyViewGoWithTheExplorer) {
    struct Case {
        const char* name;
        bool years;
        bool shown;
    };
    const Case cases[] = {{"with years, the empty view never shown", true, true},
                          {"never shown at all", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<QWidget> header = new QLabel(QStringLiteral("Historique TVA"));
        QPointer<QWidget> empty = new QLabel(QStringLiteral("Aucune période à afficher"));
        auto vault = std::make_unique<CoffreExplorateur>(c.years ? troisAnnees() : QList<CoffreAnneeVue>{},
                                                         header.data(), empty.data(), CoffreActions{});
        if (c.shown) {
            showAt(vault.get(), {760, 1100});
            EXPECT_TRUE(header->isVisible());
            EXPECT_FALSE(empty->isVisible());
        }
        vault.reset();
        EXPECT_TRUE(header.isNull());
        EXPECT_TRUE(empty.isNull());
    }
}

TEST_F(CoffreExplorateurTest, OpensTheFirstYearUntilTheFirstToggle) {
    make(troisAnnees());
    EXPECT_EQ(explorer->anneesOuvertes(), QSet<int>({2025}));
    EXPECT_TRUE(shows("1er trimestre"));
    EXPECT_FALSE(shows("4e trimestre"));
    EXPECT_TRUE(explorer->periodesOuvertes().isEmpty());
    EXPECT_TRUE(shows("1 document"));
    EXPECT_TRUE(shows("3 documents"));
    EXPECT_FALSE(shows("0 documents"));
    EXPECT_FALSE(shows("Déclaration CA3 n°1"));  // periods closed

    clickHeader("coffreAnneeEntete2025");  // closing the first year first
    EXPECT_TRUE(explorer->anneesOuvertes().isEmpty());
    EXPECT_FALSE(shows("1er trimestre"));
    clickHeader("coffreAnneeEntete2024");
    EXPECT_EQ(explorer->anneesOuvertes(), QSet<int>({2024}));
    EXPECT_TRUE(shows("4e trimestre"));
    // New view models keep what is open.
    explorer->setAnnees(troisAnnees());
    EXPECT_EQ(explorer->anneesOuvertes(), QSet<int>({2024}));
}

TEST_F(CoffreExplorateurTest, OpensPeriodsAndReportsEachOpening) {
    make(troisAnnees());
    clickHeader("coffrePeriodeEntete:2025-T1");
    EXPECT_EQ(openings, QStringList({"2025-T1"}));
    EXPECT_TRUE(shows("DOCUMENTS ATTENDUS"));
    EXPECT_TRUE(shows("Manquant"));
    EXPECT_TRUE(shows("TVA collectée"));
    EXPECT_TRUE(shows("4 812,40 €"));
    EXPECT_TRUE(shows("Déclaration CA3 n°1"));
    EXPECT_TRUE(shows("SHA-256 3f9a c41b 77e0…"));
    clickHeader("coffrePeriodeEntete:2025-T2");
    EXPECT_TRUE(shows("Chargement des montants…"));  // loading wins over figures and message
    EXPECT_FALSE(shows("Montants indisponibles"));
    clickHeader("coffrePeriodeEntete:2025-T3");
    EXPECT_TRUE(shows("Aucune pièce déposée pour cette période."));
    EXPECT_TRUE(shows("Montants indisponibles"));
    test::saveSnapshot(explorer.get(), "coffre_open");
    test::expectNothingClipped(explorer.get());
    // On a phone the period's title and badges wrap and a document's actions stay in view.
    explorer->resize(test::kPhoneScreen.width, test::kPhoneScreen.height);
    test::saveSnapshot(explorer.get(), "coffre_open_phone");
    explorer->resize(760, 1100);

    clickHeader("coffrePeriodeEntete:2025-T1");  // close, then open again
    clickHeader("coffrePeriodeEntete:2025-T1");
    EXPECT_EQ(openings, QStringList({"2025-T1", "2025-T2", "2025-T3", "2025-T1"}));
    // A period stays open while its year is closed and opened again.
    clickHeader("coffreAnneeEntete2025");
    clickHeader("coffreAnneeEntete2025");
    EXPECT_TRUE(explorer->periodesOuvertes().contains("2025-T2"));
    EXPECT_TRUE(shows("Chargement des montants…"));
}

TEST_F(CoffreExplorateurTest, ReportsActionsUnlessReadOnly) {
    make(troisAnnees());
    clickHeader("coffrePeriodeEntete:2025-T1");
    QWidget* document = test::findByName(explorer.get(), "coffreDocument:2025-T1-doc0");
    ASSERT_NE(document, nullptr);
    test::click(test::findByName(document, "coffreApercu"));
    test::click(test::findByName(document, "coffreTelecharger"));
    ASSERT_TRUE(test::clickText(explorer.get(), "Ajouter une pièce"));
    EXPECT_EQ(previews, QStringList({"2025-T1-doc0"}));
    EXPECT_EQ(downloads, QStringList({"2025-T1-doc0"}));
    EXPECT_EQ(deposits, QStringList({"2025-T1"}));

    explorer->setLectureSeule(true);
    test::flushEvents();
    document = test::findByName(explorer.get(), "coffreDocument:2025-T1-doc0");
    ASSERT_NE(document, nullptr);  // still listed
    test::click(test::findByName(document, "coffreApercu"));
    test::click(test::findByName(document, "coffreTelecharger"));
    test::clickText(explorer.get(), "Ajouter une pièce");
    EXPECT_EQ(previews.size(), 1);
    EXPECT_EQ(downloads.size(), 1);
    EXPECT_EQ(deposits.size(), 1);
}

TEST_F(CoffreExplorateurTest, FiguresThatAnswerFollowInPlaceAndShowAsIfBuiltWithThem) {
    QList<CoffreAnneeVue> attente = troisAnnees();
    const QList<CoffreChiffre> chiffres = attente[0].periodes[0].chiffres;
    attente[0].periodes[0].chiffres.clear();
    attente[0].periodes[0].chargementChiffres = true;
    make(attente);
    clickHeader("coffrePeriodeEntete:2025-T1");
    clickHeader("coffrePeriodeEntete:2025-T3");
    EXPECT_TRUE(shows("Chargement des montants…"));
    const QPointer<QWidget> document = test::findByName(explorer.get(), "coffreDocument:2025-T1-doc0");
    const QPointer<QWidget> autrePeriode = test::findByName(explorer.get(), "coffrePeriode:2025-T3");
    ASSERT_TRUE(document && autrePeriode);

    attente[0].periodes[0].chargementChiffres = false;
    attente[0].periodes[0].chiffres = chiffres;
    explorer->setAnnees(attente);
    test::flushEvents();
    EXPECT_FALSE(shows("Chargement des montants…"));
    EXPECT_TRUE(shows("4 812,40 €"));
    // The documents and the other cards were not built again...
    EXPECT_EQ(test::findByName(explorer.get(), "coffreDocument:2025-T1-doc0"), document.data());
    EXPECT_EQ(test::findByName(explorer.get(), "coffrePeriode:2025-T3"), autrePeriode.data());
    const QImage suivie = explorer->grab().toImage();
    // ...and the page shows what a build with the figures shows, pixel for pixel.
    explorer->setLectureSeule(false);  // builds every card again
    test::flushEvents();
    EXPECT_EQ(explorer->grab().toImage(), suivie);
    EXPECT_NE(test::findByName(explorer.get(), "coffreDocument:2025-T1-doc0"), document.data());

    // Anything else that changes builds the cards again.
    attente[0].periodes[0].documents.removeLast();
    attente[0].periodes[0].chargementChiffres = true;
    explorer->setAnnees(attente);
    test::flushEvents();
    EXPECT_TRUE(shows("Chargement des montants…"));
    test::expectNothingClipped(explorer.get());
}

TEST_F(CoffreExplorateurTest, PeriodsBuiltAsTheyComeIntoViewShowAsIfBuiltAtOnce) {
    CoffreAnneeVue annee{2025, {}, QStringLiteral("12 périodes"), std::nullopt};
    for (int m = 1; m <= 12; ++m) {
        CoffrePeriodeVue p = periode(QStringLiteral("2025-%1").arg(m), QStringLiteral("Mois %1").arg(m), 6);
        p.checklist = {{QStringLiteral("Déclaration CA3"), m % 2 == 0, QStringLiteral("Manquant")}};
        annee.periodes.append(p);
    }
    make({annee}, {760, 700}, true);
    test::flushEvents();
    const QString last = QStringLiteral("coffrePeriode:2025-12");
    EXPECT_NE(test::findByName(explorer.get(), "coffrePeriode:2025-1"), nullptr);
    EXPECT_EQ(test::findByName(explorer.get(), last), nullptr);  // far below the view: not built yet

    // The wheel down to the end of the list builds the periods on the way.
    for (int i = 0; i < 200 && !test::findByName(explorer.get(), last); ++i) {
        test::turnWheel(explorer->findChild<QWidget*>(QStringLiteral("coffreListe")), -3);
        test::flushEvents();
    }
    QWidget* lazy = test::findByName(explorer.get(), last);
    ASSERT_NE(lazy, nullptr);
    EXPECT_EQ(test::findByText(lazy, QStringLiteral("Déclaration CA3 n°6"))->isVisible(), true);
    const QImage lazyImage = lazy->grab().toImage();

    // The same period first in the list, built with the year, at the same width.
    std::reverse(annee.periodes.begin(), annee.periodes.end());
    make({annee}, {760, 700}, true);
    test::flushEvents();
    QWidget* atOnce = test::findByName(explorer.get(), last);
    ASSERT_NE(atOnce, nullptr);
    EXPECT_EQ(atOnce->size(), lazyImage.size() / lazyImage.devicePixelRatio());
    EXPECT_EQ(atOnce->grab().toImage(), lazyImage);
    test::expectNothingClipped(explorer.get());
}

TEST_F(CoffreExplorateurTest, DrawsInTheDarkTheme) {
    applyAppTheme(AppTheme::dark());
    make(troisAnnees());
    clickHeader("coffrePeriodeEntete:2025-T1");
    test::saveSnapshot(explorer.get(), "coffre_dark");
    test::expectNothingClipped(explorer.get());
    EXPECT_TRUE(shows("DOCUMENTS ATTENDUS"));
}

}  // namespace
}  // namespace tavik
