#include "shared/components/toast/toast_overlay.h"
#include "core/toast/toast_notifier.h"
#include "shared/components/elided_label.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/tavik_toast.h"
#include "shared/components/toast/toast.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "kit_test_window.h"
#include "platform/state/state.h"
#include "platform/time/fake_clock.h"
#include "support/async_test.h"
#include "support/widget_test.h"

using namespace std::chrono_literals;

namespace tavik {
namespace {

using kit_test::KitWindow;

// A window with the toast overlay mounted on a container that runs on a fake clock.
struct ToastHarness {
    explicit ToastHarness(int width, int height = 700)
        : clock(std::make_shared<FakeClock>()),
          container({clockProvider.overrideWithValue(std::static_pointer_cast<Clock>(clock))}),
          w(width, height),
          overlay(new ToastOverlay(container.scope(), &w.window)) {}

    ToastNotifier& notifier() { return container.scope().notifier(toastNotifierProvider); }
    QList<TavikToast*> cards() const { return overlay->cards(); }
    // Lets the entry animations end.
    void settle() {
        ASSERT_TRUE(test::waitUntil([&] {
            for (TavikToast* card : cards()) {
                if (card->graphicsEffect() != nullptr) {
                    return false;
                }
            }
            return true;
        }));
    }

    std::shared_ptr<FakeClock> clock;
    ProviderContainer container;
    KitWindow w;
    ToastOverlay* overlay;
};

QStringList cardTitles(const QList<TavikToast*>& cards) {
    QStringList out;
    for (TavikToast* card : cards) {
        out << card->toast().title;
    }
    return out;
}

TEST(ToastOverlayTest, ToastsShowFromAnyWidgetAndExpireOnTheClock) {
    ToastHarness h(1200);
    Toast::success(h.w.pageButton, QStringLiteral("Produit enregistré"),
                   QStringLiteral("Le catalogue a été mis à jour."));
    Toast::error(h.w.pageButton, QStringLiteral("Échec de l'envoi"), QStringLiteral("Connexion impossible."));
    Toast::warning(h.w.pageButton, QStringLiteral("Stock bas"),
                   QStringLiteral("Il reste 2 bouteilles de Chablis."),
                   ToastAction(QStringLiteral("Voir le stock"), [] {}));
    Toast::info(h.w.pageButton, QStringLiteral("Mise à jour disponible"));
    EXPECT_EQ(cardTitles(h.cards()), (QStringList{"Produit enregistré", "Échec de l'envoi", "Stock bas"}));
    EXPECT_EQ(h.notifier().waiting().size(), 1);
    h.settle();
    test::saveSnapshot(&h.w.window, QStringLiteral("toasts_desktop"));
    test::expectNothingClipped(&h.w.window);

    // Top right, 380 wide, 24 from the edges, oldest at the top.
    const QRect first = h.cards()[0]->geometry();
    EXPECT_EQ(first.width(), 380);
    EXPECT_EQ(first.right(), 1200 - 24 - 1);
    EXPECT_EQ(first.top(), 24);
    EXPECT_GT(h.cards()[1]->geometry().top(), first.bottom());
    EXPECT_FALSE(h.cards()[0]->isSwipeEnabled());

    h.clock->advance(4s);  // the success goes; the information comes in at the bottom
    EXPECT_EQ(cardTitles(h.cards()),
              (QStringList{"Échec de l'envoi", "Stock bas", "Mise à jour disponible"}));
    h.clock->advance(2s);  // the warning goes at 6 s
    h.clock->advance(2s);  // the error at 8 s, the information (shown at 4 s) at 8 s too
    EXPECT_TRUE(h.cards().isEmpty());
    EXPECT_FALSE(h.overlay->isVisible());
}

// A refusal tapped twice (or pressed again while its warning shows) shows its warning once; once
// it has gone, the next try says it again.
TEST(ToastOverlayTest, AWarningRepeatedWhileItShowsShowsOnce) {
    ToastHarness h(1200);
    for (int tap = 0; tap < 2; ++tap) {
        Toast::warning(h.w.pageButton, QStringLiteral("Comptage incomplet"),
                       QStringLiteral("3 lignes non comptées"));
    }
    Toast::warning(h.w.pageButton, QStringLiteral("Comptage incomplet"),
                   QStringLiteral("2 lignes non comptées"));
    EXPECT_EQ(cardTitles(h.cards()), (QStringList{"Comptage incomplet", "Comptage incomplet"}))
        << "the same warning once, another one shown";
    h.clock->advance(7s);
    ASSERT_TRUE(h.cards().isEmpty());
    Toast::warning(h.w.pageButton, QStringLiteral("Comptage incomplet"),
                   QStringLiteral("3 lignes non comptées"));
    EXPECT_EQ(cardTitles(h.cards()), (QStringList{"Comptage incomplet"}));
}

TEST(ToastOverlayTest, CloseAndActionDismissAtOnce) {
    ToastHarness h(1000);
    int undone = 0;
    Toast::success(h.w.pageButton, QStringLiteral("Table libérée"), {},
                   ToastAction(QStringLiteral("Annuler"), [&] { ++undone; }));
    Toast::info(h.w.pageButton, QStringLiteral("Information"), QString());
    ASSERT_EQ(h.cards().size(), 2);
    // A title that is the kind's word is said once.
    EXPECT_EQ(h.cards()[1]->accessibleName(), QStringLiteral("Information"));
    EXPECT_EQ(h.cards()[0]->accessibleName(), QStringLiteral("Succès : Table libérée"));
    EXPECT_EQ(h.cards()[0]->closeButton()->accessibleName(), QStringLiteral("Fermer la notification"));
    EXPECT_EQ(h.cards()[1]->actionButton(), nullptr);
    EXPECT_EQ(h.cards()[1]->findChild<QWidget*>(QStringLiteral("toastDescription")), nullptr);

    test::click(h.cards()[0]->actionButton());
    EXPECT_EQ(undone, 1);
    EXPECT_EQ(cardTitles(h.cards()), (QStringList{"Information"}));
    EXPECT_EQ(h.clock->activeTimerCount(), 1);

    test::click(h.cards()[0]->closeButton());
    EXPECT_TRUE(h.cards().isEmpty());
    EXPECT_EQ(h.clock->activeTimerCount(), 0);
}

TEST(ToastOverlayTest, ClicksBesideTheToastsReachThePage) {
    ToastHarness h(1000);
    Toast::error(h.w.pageButton, QStringLiteral("Erreur"));
    h.settle();
    // Through the window, as a real click: the page's button under the full-window overlay.
    QTest::mouseClick(h.w.window.windowHandle(), Qt::LeftButton, {},
                      h.w.pageButton->mapTo(&h.w.window, QPoint(4, 4)));
    EXPECT_EQ(h.w.pageClicks, 1);
    // A click on the card's close button goes to the card.
    const QPoint close = h.cards()[0]->closeButton()->mapTo(&h.w.window, QPoint(10, 10));
    QTest::mouseClick(h.w.window.windowHandle(), Qt::LeftButton, {}, close);
    EXPECT_TRUE(h.cards().isEmpty());
}

TEST(ToastOverlayTest, OnAPhoneToastsSpanTheWidthAndSwipeAway) {
    ToastHarness h(400, 800);
    Toast::warning(h.w.pageButton, QStringLiteral("Connexion perdue"),
                   QStringLiteral("Les ventes sont gardées et seront envoyées au retour du réseau."));
    h.settle();
    test::saveSnapshot(&h.w.window, QStringLiteral("toast_phone"));
    test::expectNothingClipped(&h.w.window);
    TavikToast* card = h.cards().value(0);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->geometry().left(), 16);
    EXPECT_EQ(card->width(), 400 - 32);
    EXPECT_TRUE(card->isSwipeEnabled());
    QTest::mousePress(card, Qt::LeftButton, {}, QPoint(100, 10));
    QTest::mouseMove(card, QPoint(300, 10));
    QTest::mouseRelease(card, Qt::LeftButton, {}, QPoint(300, 10));
    EXPECT_TRUE(h.cards().isEmpty());
}

TEST(ToastOverlayTest, ToastsStayAboveAModal) {
    ToastHarness h(1000);
    auto task = showTavikModal<bool>(h.w.pageButton, std::make_unique<QWidget>());
    Toast::info(h.w.pageButton, QStringLiteral("Au-dessus"));
    test::flushEvents();
    const QObjectList& stack = h.w.window.children();
    EXPECT_GT(stack.indexOf(h.cards()[0]), stack.indexOf(TavikModalOverlay::openIn(&h.w.window)[0]));
    TavikModalOverlay::openIn(&h.w.window)[0]->finish();
    test::runTask(std::move(task));
}

// A message is shown whole at every width and stays long enough to be read to its end: never less
// than its kind's time.
TEST(ToastOverlayTest, LongMessagesShowWholeAndStayToBeRead) {
    const QString where = QStringLiteral(
        "Aucune application associée aux fichiers XML : le fichier SEPA a été enregistré sur "
        "/home/camille/Documents/virements-sepa-2026-12-29.xml");
    for (const int width : {390, 1280}) {
        SCOPED_TRACE(width);
        ToastHarness h(width, 800);
        Toast::success(h.w.pageButton, QStringLiteral("Fichier enregistré"), where);
        h.settle();
        test::saveSnapshot(&h.w.window, QStringLiteral("toast_long_%1").arg(width));
        test::expectNothingClipped(&h.w.window);
        TavikToast* card = h.cards().value(0);
        ASSERT_NE(card, nullptr);
        auto* description = card->findChild<ElidedLabel*>(QStringLiteral("toastDescription"));
        ASSERT_NE(description, nullptr);
        EXPECT_FALSE(description->isElided()) << "the whole path shows";
        EXPECT_TRUE(h.w.window.rect().contains(card->geometry()));

        h.clock->advance(4s);
        EXPECT_EQ(h.cards().size(), 1) << "a success of this length outlasts a short one's 4 s";
        h.clock->advance(6s);
        EXPECT_TRUE(h.cards().isEmpty());
    }
}

// The column moves below a banner that the toasts keep clear of while it shows, and back up when
// it goes.
TEST(ToastOverlayTest, ToastsKeepClearOfABannerTheUserMayNeed) {
    ToastHarness h(1280, 800);
    auto* banner = new QPushButton(QStringLiteral("Une facture existe déjà — Voir"), &h.w.window);
    banner->setGeometry(600, 60, 660, 56);
    banner->show();
    keepToastsClearOf(banner);
    Toast::info(h.w.pageButton, QStringLiteral("Ventilation reprise"),
                QStringLiteral("Taux, régimes et échéance repris de la dernière facture de ce fournisseur."));
    h.settle();
    ASSERT_EQ(h.cards().size(), 1);
    EXPECT_FALSE(h.cards()[0]->geometry().intersects(banner->geometry()));
    EXPECT_GT(h.cards()[0]->geometry().top(), banner->geometry().bottom());
    test::saveSnapshot(&h.w.window, QStringLiteral("toast_below_banner"));

    banner->hide();
    EXPECT_TRUE(test::waitUntil([&] { return h.cards()[0]->geometry().top() == 24; }));
    banner->show();
    EXPECT_TRUE(test::waitUntil([&] { return !h.cards()[0]->geometry().intersects(banner->geometry()); }));
}

// A toast never lies over a control the user may reach for while it is up: a header's "+" at the
// top right and a period picker under it push the column down, on a desktop and on a phone; a
// column of controls as tall as the window sends it to the bottom; inside a modal, its buttons
// count, not the page's behind the scrim.
TEST(ToastOverlayTest, ToastsNeverLieOverAControl) {
    for (const QSize size : {QSize(1280, 800), QSize(390, 844)}) {
        SCOPED_TRACE(size.width());
        ToastHarness h(size.width(), size.height());
        auto* plus = new QPushButton(QStringLiteral("+"), &h.w.window);
        plus->setGeometry(size.width() - 60, 16, 40, 40);
        auto* periode = new QPushButton(QStringLiteral("Ce mois-ci"), &h.w.window);
        periode->setGeometry(size.width() - 300, 70, 280, 40);
        plus->show();
        periode->show();
        Toast::success(h.w.pageButton, QStringLiteral("Écriture contre-passée"),
                       QStringLiteral("L'écriture inverse VE-0001 a été ajoutée."));
        h.settle();
        ASSERT_EQ(h.cards().size(), 1);
        const QRect card = h.cards()[0]->geometry();
        for (QWidget* control : {static_cast<QWidget*>(plus), static_cast<QWidget*>(periode),
                                 static_cast<QWidget*>(h.w.pageButton)}) {
            EXPECT_FALSE(card.intersects(control->geometry())) << card << " over " << control->geometry();
        }
        EXPECT_TRUE(h.w.window.rect().contains(card)) << card;
    }
    {
        SCOPED_TRACE("a window full of controls down its right side");
        ToastHarness h(1280, 800);
        for (int y = 0; y + 50 < 700; y += 50) {
            auto* button = new QPushButton(QStringLiteral("Action"), &h.w.window);
            button->setGeometry(800, y, 460, 40);
            button->show();
        }
        Toast::info(h.w.pageButton, QStringLiteral("Enregistré"));
        h.settle();
        ASSERT_TRUE(test::waitForAnimations(&h.w.window));
        ASSERT_EQ(h.cards().size(), 1);
        EXPECT_GE(h.cards()[0]->geometry().top(), 640) << h.cards()[0]->geometry();
        EXPECT_LE(h.cards()[0]->geometry().bottom(), 800 - 24);
    }
    {
        SCOPED_TRACE("a control of a page's own: a picker's row that takes the focus from a click");
        ToastHarness h(1280, 800);
        auto* row = new QWidget(&h.w.window);
        row->setFocusPolicy(Qt::StrongFocus);
        row->setGeometry(850, 20, 410, 54);
        row->show();
        Toast::error(h.w.pageButton, QStringLiteral("Vérifiez les champs"),
                     QStringLiteral("Le nom est obligatoire"));
        h.settle();
        ASSERT_EQ(h.cards().size(), 1);
        EXPECT_FALSE(h.cards()[0]->geometry().intersects(row->geometry())) << h.cards()[0]->geometry();
    }
    {
        SCOPED_TRACE("fields down the whole height, one being typed in");
        ToastHarness h(1280, 800);
        QLineEdit* typing = nullptr;
        for (int y = 0; y + 40 <= 800; y += 50) {
            auto* field = new QLineEdit(&h.w.window);
            field->setGeometry(800, y, 460, 40);
            field->show();
            if (y == 0) {
                typing = field;
            }
        }
        h.w.window.activateWindow();
        typing->setFocus(Qt::MouseFocusReason);
        Toast::error(h.w.pageButton, QStringLiteral("Vérifiez les champs"),
                     QStringLiteral("Le nom est obligatoire"));
        h.settle();
        ASSERT_TRUE(test::waitForAnimations(&h.w.window));
        ASSERT_EQ(h.cards().size(), 1);
        ASSERT_TRUE(typing->hasFocus());
        EXPECT_FALSE(h.cards()[0]->geometry().intersects(typing->geometry())) << h.cards()[0]->geometry();
        EXPECT_TRUE(h.w.window.rect().contains(h.cards()[0]->geometry())) << h.cards()[0]->geometry();
    }
    {
        SCOPED_TRACE("a modal");
        ToastHarness h(1280, 800);
        auto* behind = new QPushButton(QStringLiteral("+"), &h.w.window);
        behind->setGeometry(1220, 16, 40, 40);
        behind->show();
        auto content = std::make_unique<QWidget>();
        content->setMinimumSize(1280, 800);
        auto* inside = new QPushButton(QStringLiteral("Valider"), content.get());
        inside->setGeometry(820, 100, 440, 40);
        auto task = showTavikModalAny(h.w.pageButton, std::move(content));
        ASSERT_TRUE(test::waitForAnimations(&h.w.window));
        Toast::info(h.w.pageButton, QStringLiteral("Enregistré"));
        h.settle();
        ASSERT_EQ(h.cards().size(), 1);
        const QRect card = h.cards()[0]->geometry();
        EXPECT_EQ(card.top(), 24) << "the page's button behind the scrim moved the toast";
        EXPECT_FALSE(card.intersects(QRect(inside->mapTo(&h.w.window, QPoint(0, 0)), inside->size())));
        TavikModalOverlay::openIn(&h.w.window).first()->finish();
        (void)test::runTask(std::move(task));
    }
}

// A toast asked from a widget under no scope goes nowhere: not to another window's overlay, not
// into a window of its own, and no exception reaches the caller.
TEST(ToastTest, WithoutAScopeNothingShowsAndNothingThrows) {
    ToastHarness h(1280);
    QWidget orphan;
    const qsizetype windowsBefore = QApplication::topLevelWidgets().size();
    EXPECT_NO_THROW(Toast::error(&orphan, QStringLiteral("Perdu")));
    EXPECT_NO_THROW(Toast::info(nullptr, QStringLiteral("Perdu")));
    test::flushEvents();
    EXPECT_TRUE(h.cards().isEmpty());
    EXPECT_TRUE(orphan.findChildren<TavikToast*>().isEmpty());
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore);
}

}  // namespace
}  // namespace tavik
