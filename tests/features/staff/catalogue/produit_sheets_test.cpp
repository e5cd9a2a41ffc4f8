// The product page's small sheets and the round tick box, as real widgets.

#include "features/staff/catalogue/sheets/new_section_name_sheet.h"
#include "features/staff/catalogue/widgets/confirmation_create_produit_sheet.h"
#include "features/staff/catalogue/widgets/produit_help_sheets.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/universal_round_checkbox.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <stdexcept>

#include "platform/async/launch.h"
#include "platform/async/one_shot.h"
#include "shared/components/kit_test_window.h"
#include "shared/components/tavik_modal.h"
#include "support/async_test.h"
#include "support/widget_test.h"

using namespace Qt::StringLiterals;

namespace tavik::catalogue {
namespace {

using kit_test::KitWindow;

// The open modal's content once it has faded in.
QWidget* openContent(QWidget* window) {
    // Each poll writes this again. It is returned only if the wait succeeded, so a null result
    // covers both no modal at all and one still fading in.
    QWidget* content = nullptr;
    const bool open = test::waitUntil([&] {
        const QList<TavikModalOverlay*> modals = TavikModalOverlay::openIn(window);
        content = modals.isEmpty() ? nullptr : modals.last()->content();
        return content != nullptr && content->graphicsEffect() == nullptr;
    });
    return open ? content : nullptr;
}

// Polls instead of looking once, because a closed modal may stay for a few event turns. False
// means one was still open at the timeout.
bool noModalOpen(QWidget* window) {
    return test::waitUntil([&] { return TavikModalOverlay::openIn(window).isEmpty(); });
}

TEST(UniversalRoundCheckboxTest, RunsTheActionOfItsTickAndIgnoresTapsWhileBusy) {
    KitWindow w(400, 300);
    QStringList calls;
    // Keeps the check action suspended for as long as the test wants the box busy.
    OneShot<bool> release;
    // The window is the parent and deletes the box, so the test never does.
    auto* box = new UniversalRoundCheckbox(
        false,
        [&]() -> QCoro::Task<> {
            // Recorded before the wait, so the list shows that the action started even while it is
            // suspended.
            calls << u"check"_s;
            co_await release;
        },
        [&]() -> QCoro::Task<> {
            calls << u"uncheck"_s;
            // The co_return makes this lambda a coroutine although it awaits nothing.
            co_return;
        },
        20, &w.window);
    box->move(10, 100);
    box->show();
    test::click(box);
    EXPECT_TRUE(box->isBusy());
    test::click(box);  // ignored: the first action still runs
    EXPECT_EQ(calls, QStringList{u"check"_s});
    test::saveSnapshot(&w.window, u"round_checkbox_busy"_s);
    test::expectNothingClipped(&w.window);
    release.resolve(true);
    ASSERT_TRUE(test::waitUntil([&] { return !box->isBusy(); }));
    // The owner decides the tick: untouched, the box still runs its check action.
    EXPECT_FALSE(box->value());
    // The one-shot is already resolved, so this second check action passes its co_await without
    // another release.
    test::click(box);
    ASSERT_TRUE(test::waitUntil([&] { return calls.size() == 2; }));
    EXPECT_EQ(calls.last(), u"check"_s);
    // The owner sets the tick here, and from then on a tap runs the uncheck action.
    box->setValue(true);
    // A tap on a busy box would be ignored and the third call would never come.
    ASSERT_TRUE(test::waitUntil([&] { return !box->isBusy(); }));
    test::click(box);
    ASSERT_TRUE(test::waitUntil([&] { return calls.size() == 3; }));
    EXPECT_EQ(calls.last(), u"uncheck"_s);
}

TEST(UniversalRoundCheckboxTest, AFailingActionStillClearsTheSpinner) {
    KitWindow w(400, 300);
    int runs = 0;
    auto failing = [&]() -> QCoro::Task<> {
        ++runs;
        throw std::runtime_error("refusé");
        // Never reached, but its presence makes the lambda a coroutine: the exception is then kept
        // in the task and surfaces when that is awaited, not at the call itself.
        co_return;
    };
    // The box starts ticked, so a tap runs the failing uncheck action; the check action can stay
    // empty.
    auto* box = new UniversalRoundCheckbox(true, {}, failing, 20, &w.window);
    box->show();
    test::click(box);
    ASSERT_TRUE(test::waitUntil([&] { return !box->isBusy(); }));
    EXPECT_EQ(runs, 1);
    // A failed action leaves the tick as it was.
    EXPECT_TRUE(box->value());
    test::click(box);
    // The action fails at once, so a box that is not busy proves little by itself; the count shows
    // that the second tap really ran.
    ASSERT_TRUE(test::waitUntil([&] { return runs == 2 && !box->isBusy(); }));
}

TEST(ConfirmationCreateProduitSheetTest, ConfirmGivesTrueAndCancelGivesNothing) {
    KitWindow w(1000, 800);
    auto confirmed = showConfirmationCreateProduitSheet(w.pageButton);
    const QPointer<QWidget> sheet = openContent(&w.window);
    ASSERT_NE(sheet, nullptr);
    EXPECT_NE(test::findByText<QLabel>(sheet, u"Créer le produit ?"_s), nullptr);
    EXPECT_NE(test::findByText<QLabel>(sheet,
                                       u"Vérifiez attentivement la TVA et le numéro de sous compte comptable "
                                       u"avant de valider."_s),
              nullptr);
    // The label is found by object name and only a piece of its long text is compared.
    EXPECT_TRUE(test::shownText(test::findByName<QLabel>(sheet, u"confirmationText"_s))
                    .contains(u"relève exclusivement de l’exploitant."_s));
    test::saveSnapshot(&w.window, u"confirmation_create_produit"_s);
    test::expectNothingClipped(&w.window);
    test::clickText(sheet, u"Confirmer"_s);
    EXPECT_EQ(test::runTask(std::move(confirmed)), std::optional<bool>(true));

    auto cancelled = showConfirmationCreateProduitSheet(w.pageButton);
    ASSERT_NE(openContent(&w.window), nullptr);
    test::clickText(&w.window, u"Annuler"_s);
    // Cancelling gives an empty optional, not one holding false, so callers must tell the two
    // apart.
    EXPECT_EQ(test::runTask(std::move(cancelled)), std::nullopt);
}

TEST(NewSectionNameSheetTest, ABlankNameIsRefusedAndANameComesBackAsTyped) {
    KitWindow w(1000, 800);
    auto named = showNewSectionNameSheet(w.pageButton);
    // The cast gives null if the open modal holds some other sheet, and the assertion below then
    // stops the test.
    const QPointer sheet = qobject_cast<NewSectionNameSheet*>(openContent(&w.window));
    ASSERT_NE(sheet, nullptr);
    EXPECT_NE(test::findByText<QLabel>(sheet,
                                       u"Créez une section du produit (ex : Viandes, Crudités, Sauces...)"_s),
              nullptr);
    // Three spaces count as blank, so the name is refused just like an empty one.
    test::typeText(sheet->nomField()->lineEdit(), u"   "_s);
    test::clickText(sheet, u"Valider"_s);
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    EXPECT_EQ(sheet->nomField()->error(), u"Le champ « Nom » est requis."_s);
    const QPointer<QWidget> error = test::findByName<QWidget>(sheet, u"sectionNomError"_s);
    // The dialog grows to show the message under the field.
    EXPECT_TRUE(test::waitUntil([&] {
        // Events run between two polls and may delete either widget, so both pointers are checked
        // again each time.
        if (!sheet) {
            return false;
        }
        if (!error) {
            return false;
        }
        // Both positions are mapped to the sheet before they are compared. With the field at y 100
        // and 40 high, for instance, the message must start at 140 or lower down.
        return error->mapTo(sheet, QPoint(0, 0)).y() >=
               sheet->nomField()->lineEdit()->mapTo(sheet, QPoint(0, 0)).y() +
                   sheet->nomField()->lineEdit()->height();
    }));
    test::saveSnapshot(&w.window, u"new_section_name_refused"_s);
    test::expectNothingClipped(&w.window);
    // The refusal leaves the sheet open, ready for another try.
    EXPECT_EQ(TavikModalOverlay::openIn(&w.window).size(), 1);
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    test::replaceText(sheet->nomField()->lineEdit(), u"  Sauces "_s);
    test::clickText(sheet, u"Valider"_s);
    // Blanks matter only to the emptiness test: the name comes back with its two leading spaces
    // and its trailing one.
    EXPECT_EQ(test::runTask(std::move(named)), std::optional<QString>(u"  Sauces "_s));

    // The new sheet's own button: the first one may still be leaving, its buttons shown.
    auto cancelled = showNewSectionNameSheet(w.pageButton);
    QWidget* second = openContent(&w.window);
    ASSERT_NE(second, nullptr);
    test::clickText(second, u"Annuler"_s);
    EXPECT_EQ(test::runTask(std::move(cancelled)), std::nullopt);
}

struct HelpCase {
    const char* name;
    // A factory, not a widget: a unique_ptr can't be copied into the list of cases, and each sheet
    // should be built only when its turn comes.
    std::function<std::unique_ptr<QWidget>()> make;
    QString title;      // empty: no title
    QString closeName;  // the control that closes it
    QString textPiece;  // a piece of its text
};

TEST(ProduitHelpSheetsTest, EachShowsItsTextAndClosesOnItsOwnControl) {
    const QList<HelpCase> cases{
        {"prix_tva", [] { return std::make_unique<InfoPrixTvaTypeVenteSheet>(); },
         u"Prix, TVA et type de vente"_s, u"helpUnderstood"_s,
         u"n'a pas de compte automatique — à éviter si vous voulez une comptabilité ventilée."_s},
        {"visibilite", [] { return std::make_unique<InfoVisibiliteProduitSheet>(); },
         u"Disponibilité et Visibilité d'un produit"_s, u"helpFermer"_s,
         u"Uniquement seul : le Burger apparaît sur la carte"_s},
        {"lieu", [] { return std::make_unique<InfoLieuDePrepSheet>(); }, u"Lieu de préparation"_s,
         u"helpFermer"_s, u"    • le café dans le canal Bar"_s},
        {"perso", [] { return std::make_unique<InfoPersonnalisableSheet>(); },
         u"Personnalisable par le client"_s, u"helpFermer"_s,
         u"• Sauces → min 1, max 1 (une seule sauce obligatoire)"_s},
        {"poste", [] { return std::make_unique<InfoPostePreparationSheet>(); }, u"Poste de préparation"_s,
         u"helpFermer"_s, u"Un produit sans aucun poste reste visible dans la vue « Tout »."_s},
        {"temps", [] { return std::make_unique<InfoTempsPrepCuissonSheet>(); }, QString(), u"helpFermer"_s,
         u"Le temps de cuisson, lui, n'intervient pas dans cette estimation."_s},
        {"composition", [] { return std::make_unique<InfoCompositionProduitSheet>(); },
         u"Produit non personnalisable"_s, u"helpClose"_s, u"⚠\uFE0F Attention à bien respecter l’unité"_s},
    };
    // The cases share one window, so each has to leave no modal behind before the next one opens.
    KitWindow w(900, 700);
    for (const HelpCase& c : cases) {
        // Adds the case's name to any failure reported inside the loop.
        SCOPED_TRACE(c.name);
        auto shown = showHelpSheet(w.pageButton, c.make());
        const QPointer<QWidget> sheet = openContent(&w.window);
        ASSERT_NE(sheet, nullptr);
        QLabel* title = test::findByName<QLabel>(sheet, u"helpTitle"_s);
        // An empty title means that the sheet must have no title label at all, not a blank one.
        if (c.title.isEmpty()) {
            EXPECT_EQ(title, nullptr);
        } else {
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(test::shownText(title), c.title);
        }
        // The sheet's texts are joined by line breaks, so the piece may sit in any label but has
        // to lie within a single one. The full text is printed on failure.
        EXPECT_TRUE(test::shownTexts(sheet).join(u'\n').contains(c.textPiece))
            << test::shownTexts(sheet).join(u'\n').toStdString();
        test::saveSnapshot(&w.window, u"help_"_s + QString::fromLatin1(c.name));
        test::expectNothingClipped(&w.window);
        // The closing control differs from sheet to sheet, so its name comes from the case.
        test::click(test::findByName<QWidget>(sheet, c.closeName));
        // Waits for the sheet's task to end before checking that the modal has left the window.
        test::runTask(std::move(shown));
        EXPECT_TRUE(noModalOpen(&w.window));
        // No tap on a sheet may fall through to the page's button. The count runs over all the
        // cases, since the window is shared.
        EXPECT_EQ(w.pageClicks, 0);
    }
}

}  // namespace
}  // namespace tavik::catalogue
