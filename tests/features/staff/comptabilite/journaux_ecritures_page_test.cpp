// The journals and entries page over the stand-in back-end: what the entries are asked with as
// the filters change, what a page of entries shows, the reasons an entry cannot be reversed, and
// the reversal itself (its reason dialog, one at a time, its failures never sent again).

#include "features/staff/comptabilite/socle_compta/pages/journaux_ecritures_page.h"
#include "features/staff/comptabilite/socle_compta/sheets/contre_passation_motif_dialog.h"
#include "features/staff/comptabilite/socle_compta/widgets/socle_compta_ecriture_tile.h"

#include "shared/components/elided_label.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/utils/widget_scope.h"
#include "shared/widgets/date_range/date_range_picker.h"
#include "shared/widgets/list_search_field.h"
#include "shared/widgets/pagination_bar.h"
#include "support/accessible_tree.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tavik::comptabilite {
namespace {

using test::StandInResponse;

const QString kEcrituresJ1 = u"/etats-comptables/journaux/j1/ecritures"_s;

QJsonObject ecriture(const QString& id, const QString& jour, const QString& statut, const QString& debit,
                     const QString& credit) {
    QJsonObject caisse{{"compte_num", "530000"}, {"credit", "0"}, {"libelle_ligne", "Caisse"}};
    caisse.insert(u"debit"_s, debit);
    QJsonObject produit{{"compte_num", "706000"}, {"debit", "0.00"}};
    produit.insert(u"credit"_s, credit);
    QJsonObject out{{"journal_code", "VT"}, {"journal_libelle", "Ventes"}};
    out.insert(u"id"_s, id);
    out.insert(u"date_ecriture"_s, jour);
    out.insert(u"libelle"_s, QString(u"Ventes du jour "_s + id));
    out.insert(u"statut"_s, statut);
    out.insert(u"numero_ecriture"_s, QString(u"VT-"_s + id));
    out.insert(u"piece_reference"_s, QString(u"Z-"_s + id));
    out.insert(u"lignes"_s, QJsonArray{caisse, produit});
    out.insert(u"total_debit"_s, debit);
    out.insert(u"total_credit"_s, credit);
    return out;
}

// 60 entries in the period, 25 a page: one unbalanced, a draft, a reversed one and one of the
// closed year on the first page.
QJsonObject pageEcritures(int offset) {
    QJsonArray list;
    for (int i = offset; i < std::min(60, offset + 25); ++i) {
        const QString id = u"e%1"_s.arg(i + 1, 2, 10, QLatin1Char('0'));
        if (i == 1) {
            list.append(ecriture(id, u"2026-12-02"_s, u"VALIDEE"_s, u"100.004"_s, u"100.01"_s));
        } else if (i == 2) {
            list.append(ecriture(id, u"2026-12-02"_s, u"BROUILLON"_s, u"50.00"_s, u"50.00"_s));
        } else if (i == 3) {
            // A refund's long number, as the demo's reversed entry has.
            QJsonObject contrePassee =
                ecriture(id, u"2026-12-01"_s, u"CONTRE_PASSEE"_s, u"1683.96"_s, u"1683.96"_s);
            contrePassee.insert(u"numero_ecriture"_s, u"VE-REMB-2026-0046"_s);
            list.append(contrePassee);
        } else if (i == 4) {
            list.append(ecriture(id, u"2025-12-31"_s, u"VALIDEE"_s, u"30.00"_s, u"30.00"_s));
        } else {
            list.append(ecriture(id, u"2026-12-01"_s, u"VALIDEE"_s, u"100.00"_s, u"100.00"_s));
        }
    }
    return QJsonObject{{"id_journal", "j1"}, {"journal_code", "VT"},     {"journal_libelle", "Ventes"},
                       {"ecritures", list},  {"total_debit", "2500.00"}, {"total_credit", "2500.01"},
                       {"total_count", 60},  {"offset", offset},         {"limit", 25}};
}

QJsonObject exercice(const QString& id, const QString& debut, const QString& fin, const QString& statut) {
    return QJsonObject{{"id", id}, {"date_debut", debut}, {"date_fin", fin}, {"statut", statut}};
}

class JournauxEcrituresPageTest : public test::StaffScreenTest {
  protected:
    void serve(const QJsonArray& exercices) {
        backend.on("GET", "/journaux-comptables/by-resto/r1",
                   StandInResponse::json(QJsonArray{
                       QJsonObject{{"id", "j1"}, {"code", "VT"}, {"libelle", "Ventes"}, {"type", "VENTES"}},
                       QJsonObject{{"id", "j2"},
                                   {"code", "OD"},
                                   {"libelle", "Opérations diverses"},
                                   {"type", "OD"},
                                   {"actif", false}}}));
        backend.on("GET", "/exercices-comptables/by-resto/r1", StandInResponse::json(exercices));
        backend.on("GET", kEcrituresJ1, [](const test::RecordedRequest& request) {
            return StandInResponse::json(pageEcritures(request.queryItem(u"offset"_s).toInt()));
        });
        backend.on("GET", "/etats-comptables/journaux/j2/ecritures",
                   StandInResponse::json(QJsonObject{{"id_journal", "j2"},
                                                     {"journal_code", "OD"},
                                                     {"journal_libelle", "Opérations diverses"},
                                                     {"ecritures", QJsonArray{}},
                                                     {"total_debit", "0"},
                                                     {"total_credit", "0"}}));
    }
    static QJsonArray exercicesOuverts() {
        return QJsonArray{exercice(u"x25"_s, u"2025-01-01"_s, u"2025-12-31"_s, u"CLOTURE"_s),
                          exercice(u"x26"_s, u"2026-01-01"_s, u"2026-12-31"_s, u"OUVERT"_s)};
    }
    JournauxEcrituresPage* open(QSize size = {1280, 900}, const QJsonArray& exercices = exercicesOuverts()) {
        serve(exercices);
        start({}, size, QDateTime(QDate(2026, 12, 3), QTime(12, 0)).toUTC());
        auto* page = place(new JournauxEcrituresPage(scope()));
        const bool shown = test::waitForText(w(), u"VT-e01"_s);
        EXPECT_TRUE(shown) << test::shownTexts(w()).join(u" | "_s).toStdString();
        return page;
    }
    SocleComptaEcritureTile* tile(const QString& id) {
        for (auto* t : w()->findChildren<SocleComptaEcritureTile*>()) {
            if (t->ecriture().id == id && !t->isHidden()) {
                return t;
            }
        }
        return nullptr;
    }
    // The query of the last entries request, once `count` of them were made.
    QString lastQuery(const QString& path, qsizetype count) {
        EXPECT_TRUE(backend.waitForRequests("GET", path, count)) << backend.count("GET", path);
        return backend.lastRequest("GET", path)->query.query(QUrl::FullyDecoded);
    }
    void nextPage() {
        QWidget* next = nullptr;
        EXPECT_TRUE(test::waitUntil([&] {
            for (auto* pager : w()->findChildren<PaginationBar*>()) {
                if (pager->isVisible() && pager->hasNext()) {
                    next = test::findByName<QWidget>(pager, u"paginationNext"_s);
                }
            }
            return next != nullptr;
        }));
        if (next) {
            test::click(next);
        }
    }
    ContrePassationMotifDialog* dialog() {
        return topModal() ? topModal()->findChild<ContrePassationMotifDialog*>() : nullptr;
    }
    void submitReason(const QString& reason) {
        test::replaceText(dialog()->motif(), reason);
        test::click(dialog()->findChild<TavikSheetFooter*>()->primaryButton());
        test::flushEvents();
    }
};

TEST_F(JournauxEcrituresPageTest, ShowsThePageTotalsCardsAndWhyEntriesCannotBeReversed) {
    open();
    EXPECT_EQ(
        lastQuery(kEcrituresJ1, 1),
        u"id_resto=r1&date_debut=2026-12-01&date_fin=2026-12-03&inclure_brouillons=false&offset=0&limit=25"_s);
    EXPECT_EQ(test::findByName<QPushButton>(w(), u"journauxPeriode"_s)->text(),
              u"du 01/12/2026 au 03/12/2026"_s);
    EXPECT_TRUE(test::findByText<QPushButton>(w(), u"VT · Ventes"_s)->isChecked());
    EXPECT_NE(test::findByText(w(), u"OD · Opérations diverses (inactif)"_s), nullptr);

    // 25 entries of 60: the totals are the page's, and the band says so.
    EXPECT_NE(test::findByText(w(), u"TOTAL DÉBIT — PAGE AFFICHÉE"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"TOTAL CRÉDIT — PAGE AFFICHÉE"_s), nullptr);
    EXPECT_EQ(test::findByName<QLabel>(w(), u"totauxNombre"_s)->text(), u"60"_s);
    EXPECT_EQ(test::findByName<QLabel>(w(), u"totauxDebit"_s)->text(), u"2\u202F500,00 €"_s);
    EXPECT_NE(test::findByText(w(),
                               u"Ces totaux portent sur les 25 écritures affichées, pas sur les 60 de la "
                               u"période."_s),
              nullptr);
    EXPECT_EQ(test::findByName<QLabel>(w(), u"totauxPhrase"_s)->text(),
              u"1 écriture de cette page est déséquilibrée : débit et crédit ne se répondent pas."_s);

    // The unbalanced entry starts open with its sentence; a balanced one starts closed.
    ASSERT_NE(tile(u"e02"_s), nullptr);
    EXPECT_TRUE(tile(u"e02"_s)->isOpen());
    EXPECT_NE(test::findByText(tile(u"e02"_s), u"Déséquilibrée : il manque 0,01 € au débit."_s), nullptr);
    EXPECT_NE(test::findByText(tile(u"e02"_s), u"Déséquilibrée"_s), nullptr);
    EXPECT_FALSE(tile(u"e01"_s)->isOpen());
    EXPECT_NE(test::findByText(tile(u"e01"_s), u"Équilibrée"_s), nullptr);
    tile(u"e01"_s)->toggle();
    EXPECT_TRUE(tile(u"e01"_s)->isOpen());
    // A zero line amount is a dash; the totals keep their figure and sign.
    EXPECT_NE(test::findByText(tile(u"e01"_s), u"—"_s), nullptr);
    EXPECT_EQ(test::findByName<QLabel>(tile(u"e01"_s), u"ecritureTotalCredit"_s)->text(), u"100,00 €"_s);

    // Which entries may be reversed.
    EXPECT_NE(tile(u"e01"_s)->contrePasserButton(), nullptr);
    EXPECT_EQ(test::findByText(tile(u"e01"_s), u"Brouillon"_s), nullptr);
    EXPECT_NE(test::findByText(tile(u"e03"_s), u"Brouillon"_s), nullptr);
    EXPECT_NE(test::findByText(tile(u"e03"_s), u"Seule une écriture validée peut être contre-passée."_s),
              nullptr);
    EXPECT_NE(test::findByText(tile(u"e04"_s), u"Contre-passée"_s), nullptr);
    EXPECT_NE(test::findByText(tile(u"e04"_s), u"Écriture déjà contre-passée."_s), nullptr);
    EXPECT_NE(test::findByText(tile(u"e05"_s), u"L'exercice de cette écriture est clôturé."_s), nullptr);
    EXPECT_EQ(tile(u"e05"_s)->contrePasserButton(), nullptr);
    EXPECT_EQ(w()->findChild<QWidget*>(u"exerciceBand"_s), nullptr);
    test::saveSnapshot(w(), u"journaux_ecritures"_s);
    test::expectNothingClipped(w());
}

TEST_F(JournauxEcrituresPageTest, AReversedEntryShowsItsWholeNumberWithItsChipAtEveryWidth) {
    open({390, 844});
    // A long number shows whole at every width: its chip beside it on a desktop, under it on a
    // phone's card. The cards are built again for the width, so they are looked up at each.
    const QStringList shown = test::readAtSizes(w(), [&]() -> QString {
        auto* identite =
            tile(u"e04"_s) ? test::findByName<ElidedLabel>(tile(u"e04"_s), u"ecritureIdentite"_s) : nullptr;
        auto* chip = tile(u"e04"_s) ? test::findByName<QLabel>(tile(u"e04"_s), u"ecritureStatut"_s) : nullptr;
        if (!identite || !chip) {
            return u"no card"_s;
        }
        const QStringList lines = identite->shownLines();
        const QRect number(identite->mapTo(tile(u"e04"_s), QPoint(0, 0)), identite->size());
        const QRect badge(chip->mapTo(tile(u"e04"_s), QPoint(0, 0)), chip->size());
        const QString place = badge.top() > number.bottom() ? u"under"_s
                              : badge.left() > number.right() && badge.left() - number.right() <= 12
                                  ? u"beside"_s
                                  : u"apart"_s;
        return (lines.isEmpty() ? QString() : lines.first()) + u" "_s + place;
    });
    EXPECT_EQ(shown, (QStringList{u"VE-REMB-2026-0046 under"_s, u"VE-REMB-2026-0046 beside"_s,
                                  u"VE-REMB-2026-0046 under"_s}));
    test::saveSnapshot(w(), u"journaux_ecritures_contre_passee_390"_s);
    test::expectNothingClipped(w());
}

TEST_F(JournauxEcrituresPageTest, EveryFilterChangeAsksTheFirstPageAndASearchWaitsForThePause) {
    JournauxEcrituresPage* page = open();
    nextPage();
    EXPECT_TRUE(lastQuery(kEcrituresJ1, 2).endsWith(u"offset=25&limit=25"_s));

    // Four letters within the pause: one request, with all four, from the first page.
    test::typeText(page->searchField()->edit(), u"abc"_s);
    session.clock->advance(200ms);
    test::typeText(page->searchField()->edit(), u"d"_s);
    session.clock->advance(200ms);
    test::flushEvents();
    EXPECT_EQ(backend.count("GET", kEcrituresJ1), 2);
    session.clock->advance(200ms);
    EXPECT_EQ(lastQuery(kEcrituresJ1, 3),
              u"id_resto=r1&date_debut=2026-12-01&date_fin=2026-12-03&q=abcd"
              u"&inclure_brouillons=false&offset=0&limit=25"_s);
    // Spaces alone send no search at all.
    test::replaceText(page->searchField()->edit(), u"   "_s);
    session.clock->advance(400ms);
    EXPECT_FALSE(lastQuery(kEcrituresJ1, 4).contains(u"q="_s));

    nextPage();
    EXPECT_TRUE(lastQuery(kEcrituresJ1, 5).endsWith(u"offset=25&limit=25"_s));
    test::click(page->brouillonsBox());
    EXPECT_TRUE(lastQuery(kEcrituresJ1, 6).endsWith(u"inclure_brouillons=true&offset=0&limit=25"_s));

    nextPage();
    EXPECT_TRUE(lastQuery(kEcrituresJ1, 7).endsWith(u"offset=25&limit=25"_s));
    test::click(page->periodeButton());
    ASSERT_TRUE(test::waitUntil([&] { return w()->findChild<DateRangePicker*>() != nullptr; }));
    const QPointer picker = w()->findChild<DateRangePicker*>();
    ASSERT_TRUE(test::clickText(picker->currentPage(), u"Cette année"_s));
    ASSERT_TRUE(picker) << "picker went while the events ran";
    test::click(test::findByName<QWidget>(picker->currentPage(), u"dateRangeApply"_s));
    EXPECT_EQ(lastQuery(kEcrituresJ1, 8),
              u"id_resto=r1&date_debut=2026-01-01&date_fin=2026-12-03"
              u"&inclure_brouillons=true&offset=0&limit=25"_s);
    ASSERT_TRUE(test::waitForText(w(), u"du 01/01/2026 au 03/12/2026"_s));

    nextPage();
    EXPECT_TRUE(lastQuery(kEcrituresJ1, 9).endsWith(u"offset=25&limit=25"_s));
    test::click(test::findByText<QPushButton>(w(), u"OD · Opérations diverses (inactif)"_s));
    EXPECT_TRUE(lastQuery(u"/etats-comptables/journaux/j2/ecritures"_s, 1).endsWith(u"offset=0&limit=25"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Aucune écriture"_s));
    EXPECT_TRUE(test::findByText<QPushButton>(w(), u"OD · Opérations diverses (inactif)"_s)->isChecked());
    EXPECT_FALSE(test::findByText<QPushButton>(w(), u"VT · Ventes"_s)->isChecked());
    test::expectNothingClipped(w());
}

TEST_F(JournauxEcrituresPageTest, AReversalAsksItsReasonRunsAloneAndRefreshesThePage) {
    JournauxEcrituresPage* page = open({390, 844});
    backend.on("POST", "/contre-passation/e01/contre-passer",
               StandInResponse::json(QJsonObject{{"new_ecriture_id", "e99"},
                                                 {"new_numero_ecriture", "VT-0099"},
                                                 {"original_ecriture_id", "e01"},
                                                 {"motif", "doublon"}})
                   .heldUntilReleased());
    // The user closes the unbalanced card; the page read again after the reversal keeps it closed.
    tile(u"e02"_s)->toggle();
    test::click(tile(u"e01"_s)->contrePasserButton());
    ASSERT_TRUE(test::waitUntil([&] { return dialog() != nullptr; }));
    EXPECT_NE(test::findByText(dialog(), u"Contre-passer l’écriture VT-e01 ?"_s), nullptr);
    // Two letters in spaces are refused, before anything is sent.
    submitReason(u"  ab  "_s);
    EXPECT_NE(test::findByText(dialog(), u"Le motif doit contenir au moins 3 caractères"_s), nullptr);
    test::saveSnapshot(w(), u"contre_passation_motif"_s);
    test::expectNothingClipped(w());
    submitReason(u"  abc  "_s);
    ASSERT_TRUE(backend.waitForHeld(1));
    EXPECT_EQ(backend.lastRequest("POST", "/contre-passation/e01/contre-passer")->jsonObject(),
              (QJsonObject{{"motif", "abc"}}));

    // While it is sent: its button turns and is off; another entry's button does nothing.
    test::flushEvents();
    EXPECT_FALSE(tile(u"e01"_s)->contrePasserButton()->isEnabled());
    test::click(tile(u"e06"_s)->contrePasserButton());
    test::flushEvents();
    EXPECT_EQ(topModal(), nullptr);

    const qsizetype entriesBefore = backend.count("GET", kEcrituresJ1);
    const qsizetype yearsBefore = backend.count("GET", "/exercices-comptables/by-resto/r1");
    backend.releaseHeld();
    ASSERT_TRUE(test::waitUntil([&] { return toasts().join(u'\n').contains(u"Écriture contre-passée"_s); }));
    EXPECT_TRUE(toasts().join(u'\n').contains(
        u"L'écriture VT-e01 est conservée et marquée contre-passée. L’écriture inverse VT-0099 a été ajoutée."_s));
    ASSERT_TRUE(backend.waitForRequests("GET", kEcrituresJ1, entriesBefore + 1));
    ASSERT_TRUE(backend.waitForRequests("GET", "/exercices-comptables/by-resto/r1", yearsBefore + 1));
    ASSERT_TRUE(
        test::waitUntil([&] { return tile(u"e01"_s) && tile(u"e01"_s)->contrePasserButton()->isEnabled(); }));
    EXPECT_EQ(page->contrePassationEnCours(), std::nullopt);
    EXPECT_FALSE(tile(u"e02"_s)->isOpen());
}

// An entry reversed far down the page: the page read again shows it where the user left it, the
// cards opened and closed as they were, at both widths, the dialog worked with the mouse or the
// keyboard.
TEST_F(JournauxEcrituresPageTest, AReversalFarDownThePageLeavesTheUserWhereTheyWere) {
    for (const QSize size : {QSize(390, 844), QSize(1280, 800)}) {
        for (const bool clavier : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1x%2%3")
                             .arg(size.width())
                             .arg(size.height())
                             .arg(clavier ? u", keyboard"_s : QString())
                             .toStdString());
            open(size);
            // Once reversed, the entry is read back marked so, its button gone; the inverse entry is
            // at the end of the journal, on its last page.
            backend.on("POST", "/contre-passation/e20/contre-passer", [this](const test::RecordedRequest&) {
                backend.on("GET", kEcrituresJ1, [](const test::RecordedRequest& request) {
                    QJsonObject page = pageEcritures(request.queryItem(u"offset"_s).toInt());
                    QJsonArray list = page.value(u"ecritures"_s).toArray();
                    for (qsizetype i = 0; i < list.size(); ++i) {
                        QJsonObject e = list[i].toObject();
                        if (e.value(u"id"_s) == u"e20"_s) {
                            e.insert(u"statut"_s, u"CONTRE_PASSEE"_s);
                            list[i] = e;
                        }
                    }
                    page.insert(u"ecritures"_s, list);
                    return StandInResponse::json(page);
                });
                return StandInResponse::json(QJsonObject{{"new_ecriture_id", "e99"},
                                                         {"new_numero_ecriture", "VT-0099"},
                                                         {"original_ecriture_id", "e20"},
                                                         {"motif", "doublon"}});
            });
            tile(u"e18"_s)->toggle();
            const QPointer<QPushButton> bouton = tile(u"e20"_s)->contrePasserButton();
            test::runEventsFor(50ms);
            test::scrollIntoView(bouton);
            test::runEventsFor(50ms);
            const QPointer zone =
                qobject_cast<QScrollArea*>(test::findByName<QWidget>(w(), u"journauxScroll"_s));
            ASSERT_NE(zone, nullptr);
            const int defile = zone->verticalScrollBar()->value();
            ASSERT_GT(defile, 0);
            const int hauteur = tile(u"e20"_s)->mapTo(zone->viewport(), QPoint()).y();
            const bool e18Ouverte = tile(u"e18"_s)->isOpen();

            const qsizetype lectures = backend.count("GET", kEcrituresJ1);
            if (clavier) {
                ASSERT_TRUE(bouton) << "bouton went while the events ran";
                bouton->setFocus(Qt::TabFocusReason);
                test::pressKey(bouton, Qt::Key_Space);
            } else {
                test::click(bouton);
            }
            ASSERT_TRUE(test::waitUntil([&] { return dialog() != nullptr; }));
            (void)test::waitForAnimations(w());
            test::replaceText(dialog()->motif(), u"doublon"_s);
            if (clavier) {
                test::pressTab(w());
                const QPointer<QWidget> confirmer = dialog()->findChild<TavikSheetFooter*>()->primaryButton();
                while (w()->focusWidget() != confirmer && test::pressTab(w()) != confirmer) {
                }
                test::pressKey(confirmer, Qt::Key_Space);
            } else {
                test::click(dialog()->findChild<TavikSheetFooter*>()->primaryButton());
            }

            ASSERT_TRUE(backend.waitForRequests("GET", kEcrituresJ1, lectures + 1));
            ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
            test::runEventsFor(300ms);

            ASSERT_TRUE(test::waitUntil([&] {
                return tile(u"e20"_s) && tile(u"e20"_s)->ecriture().statut == StatutEcriture::contrePassee;
            }));
            test::runEventsFor(100ms);
            ASSERT_TRUE(zone) << "zone went while the events ran";
            EXPECT_EQ(tile(u"e20"_s)->mapTo(zone->viewport(), QPoint()).y(), hauteur)
                << "scrolled " << defile << ", then " << zone->verticalScrollBar()->value();
            EXPECT_EQ(tile(u"e18"_s)->isOpen(), e18Ouverte);
            if (clavier) {
                // The keyboard goes on from the reversed entry: Tab reaches, past the entry's own
                // header, the next entry's header, which folds it, then its button, each brought
                // into view.
                EXPECT_EQ(w()->focusWidget(), tile(u"e20"_s));
                const QWidget* next = tile(u"e21"_s)->header();
                EXPECT_EQ(test::tabUntil(
                              w(), [&](QWidget* now) { return now == next; }, 2),
                          next);
                test::flushEvents();
                EXPECT_EQ(test::whyNotShownWhole(tile(u"e21"_s)->header()), QString());
                EXPECT_EQ(test::pressTab(w()), tile(u"e21"_s)->contrePasserButton());
                test::flushEvents();
                EXPECT_EQ(test::whyNotShownWhole(tile(u"e21"_s)->contrePasserButton()), QString());
                // Back on the header, Space folds or unfolds the card as a tap, and a screen reader
                // hears which.
                const QPointer<QWidget> header = test::pressTab(w(), Qt::ShiftModifier);
                ASSERT_EQ(header, tile(u"e21"_s)->header());
                const bool ouverte = tile(u"e21"_s)->isOpen();
                EXPECT_EQ(test::accessibleOf(header)->state().expanded, ouverte);
                test::pressKey(header, Qt::Key_Space);
                ASSERT_TRUE(header) << "the header went while the events ran";
                EXPECT_EQ(tile(u"e21"_s)->isOpen(), !ouverte);
                EXPECT_EQ(test::accessibleOf(header)->state().expanded, !ouverte);
                EXPECT_EQ(test::accessibleOf(header)->state().collapsed, ouverte);
            }
            stop();
        }
    }
}

TEST_F(JournauxEcrituresPageTest, AFailedReversalShowsItsReasonAndIsNeverSentAgain) {
    open();
    struct Case {
        const char* entry;
        StandInResponse answer;
        QString message;
    };
    const QList<Case> cases{
        {"e01", StandInResponse::json(QJsonObject{{"detail", "Conflit"}}, 409),
         u"L'écriture a changé entre-temps : elle a peut-être déjà été contre-passée depuis un autre "
         u"appareil. "
         u"Rafraîchissez la liste."_s},
        {"e06",
         StandInResponse::json(
             QJsonObject{{"detail", QJsonObject{{"code", "EXERCICE_CLOTURE"}, {"message", "Clos"}}}}, 409),
         u"L'exercice concerné est clôturé : plus aucune écriture ne peut y être ajoutée. Passez par une "
         u"opération "
         u"diverse dans l'exercice en cours."_s},
        {"e07", StandInResponse::empty(200).heldUntilReleased(),
         u"La contre-passation n'a pas abouti. Réessayez plus tard."_s},
    };
    const qsizetype entriesBefore = backend.count("GET", kEcrituresJ1);
    for (const Case& c : cases) {
        const QString path = u"/contre-passation/%1/contre-passer"_s.arg(QLatin1String(c.entry));
        backend.on("POST", path, c.answer);
        test::click(tile(QLatin1String(c.entry))->contrePasserButton());
        ASSERT_TRUE(test::waitUntil([&] { return dialog() != nullptr; }));
        submitReason(u"Saisie en double"_s);
        if (c.answer.held) {
            // No answer: the client's time-out ends it (five seconds at a time, so the error toast
            // that follows, shown 8 s, is not swept away by the same jump).
            ASSERT_TRUE(backend.waitForHeld(1));
        }
        ASSERT_TRUE(test::waitUntil([&] {
            if (c.answer.held) {
                session.clock->advance(5s);
            }
            return toasts().join(u'\n').contains(c.message);
        })) << toasts().join(u'\n').toStdString();
        EXPECT_TRUE(toasts().join(u'\n').contains(u"Contre-passation impossible"_s));
        session.clock->advance(1h);
        test::flushEvents();
        EXPECT_EQ(backend.count("POST", path), 1) << c.entry;
        EXPECT_TRUE(tile(QLatin1String(c.entry))->contrePasserButton()->isEnabled());
    }
    backend.releaseHeld();
    // Nothing is read again after a failure.
    EXPECT_EQ(backend.count("GET", kEcrituresJ1), entriesBefore);
}

TEST_F(JournauxEcrituresPageTest, NoYearForTodayBlocksEveryReversalWithItsBand) {
    open({1280, 900}, QJsonArray{exercice(u"x25"_s, u"2025-01-01"_s, u"2025-12-31"_s, u"CLOTURE"_s),
                                 exercice(u"x26"_s, u"2026-01-01"_s, u"2026-11-30"_s, u"OUVERT"_s)});
    const QString global =
        u"Aucun exercice comptable ne couvre la date du jour : une écriture inverse ne pourrait être "
        u"rattachée "
        u"nulle part. Les contre-passations sont indisponibles tant que l’exercice courant n'est pas ouvert."_s;
    ASSERT_TRUE(test::waitUntil([&] { return w()->findChild<QWidget*>(u"exerciceBand"_s) != nullptr; }));
    EXPECT_NE(test::findByText(w()->findChild<QWidget*>(u"exerciceBand"_s), global), nullptr);
    EXPECT_NE(test::findByText(tile(u"e01"_s), global), nullptr);
    EXPECT_EQ(tile(u"e01"_s)->contrePasserButton(), nullptr);
    // The closed year's own reason comes first.
    EXPECT_NE(test::findByText(tile(u"e05"_s), u"L'exercice de cette écriture est clôturé."_s), nullptr);
    test::expectNothingClipped(w());
}

TEST_F(JournauxEcrituresPageTest, AnEntriesFailureShowsItsKindAndRetriesTheSameKey) {
    serve(exercicesOuverts());
    backend.on("GET", kEcrituresJ1, StandInResponse::json(QJsonObject{{"detail", "Introuvable"}}, 404));
    start({}, {1280, 900}, QDateTime(QDate(2026, 12, 3), QTime(12, 0)).toUTC());
    place(new JournauxEcrituresPage(scope()));
    ASSERT_TRUE(test::waitForText(w(), u"Journal introuvable"_s));
    EXPECT_NE(test::findByText(w(), u"Ce journal n'existe pas ou n'appartient pas à cet établissement."_s),
              nullptr);
    test::expectNothingClipped(w());
    const QString firstQuery = lastQuery(kEcrituresJ1, 1);
    backend.on("GET", kEcrituresJ1,
               [](const test::RecordedRequest&) { return StandInResponse::json(pageEcritures(0)); });
    test::click(test::findByText<QPushButton>(w(), u"Réessayer"_s));
    ASSERT_TRUE(test::waitForText(w(), u"VT-e01"_s));
    EXPECT_EQ(lastQuery(kEcrituresJ1, 2), firstQuery);
}

TEST(JournauxEcrituresPageAlone, WithoutARestaurantShowsOnlyTheFrameAndItsEmptyState) {
    test::StandInBackend backend;
    test::OfflineTestSession session;
    ProviderContainer container(session.overrides(backend, std::nullopt));
    QWidget window;
    window.resize(1280, 800);
    provideScope(&window, container.scope());
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new JournauxEcrituresPage(container.scope()));
    window.show();
    ASSERT_TRUE(test::waitForText(&window, u"Aucun établissement sélectionné"_s));
    EXPECT_NE(test::findByText(&window, u"Journaux et écritures"_s), nullptr);
    EXPECT_EQ(window.findChild<QPushButton*>(u"journauxPeriode"_s), nullptr);
    EXPECT_TRUE(backend.requests().isEmpty());
    test::expectNothingClipped(&window);
}

}  // namespace
}  // namespace tavik::comptabilite
