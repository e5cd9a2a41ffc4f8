#include "shared/components/confirm_dialog.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/kit_drop_down.h"
#include "theme/context_extensions.h"

#include <gtest/gtest.h>

#include <optional>

#include <QAbstractButton>
#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>

#include "kit_test_window.h"
#include "support/async_test.h"
#include "support/painter_warnings.h"
#include "support/widget_test.h"

using namespace std::chrono_literals;

namespace tavik {
namespace {

using kit_test::KitWindow;

// A small sheet: a line of text and a footer that answers with the typed word or closes empty.
std::unique_ptr<QWidget> wordSheet(const QString& word) {
    auto content = std::make_unique<QWidget>();
    content->setObjectName(QStringLiteral("wordSheet"));
    auto* column = new QVBoxLayout(content.get());
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    auto* title = new QLabel(QStringLiteral("Nom de la section"), content.get());
    textStyles().titleLarge.applyTo(title);
    column->addWidget(title);
    QWidget* raw = content.get();
    column->addWidget(new TavikSheetFooter({.primaryLabel = QStringLiteral("Valider"),
                                            .onPrimary = [raw, word] { closeTavikModal(raw, word); },
                                            .onCancel = [raw] { closeTavikModal(raw); }},
                                           content.get()));
    return content;
}

bool settled(QWidget* window) {
    return test::waitUntil([&] { return window->findChildren<TavikModalOverlay*>().isEmpty(); });
}

TEST(TavikModalTest, PresentationFollowsTheWindowWidthAndTheVariant) {
    struct Case {
        int width;
        TavikModalVariant variant;
        ModalPresentation expected;
        bool sheetAtEveryWidth = false;
    };
    const Case cases[] = {
        {400, TavikModalVariant::adaptive, ModalPresentation::bottomSheet},
        {478, TavikModalVariant::adaptive, ModalPresentation::bottomSheet},
        {479, TavikModalVariant::adaptive, ModalPresentation::centeredDialog},
        {1200, TavikModalVariant::adaptive, ModalPresentation::centeredDialog},
        {400, TavikModalVariant::centeredDialog, ModalPresentation::centeredDialog},
        {1200, TavikModalVariant::adaptive, ModalPresentation::bottomSheet, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        KitWindow w(c.width, 800);
        auto task =
            showTavikModal<QString>(w.pageButton, wordSheet("x"),
                                    {.variant = c.variant, .bottomSheetAtEveryWidth = c.sheetAtEveryWidth});
        const QList<TavikModalOverlay*> open = TavikModalOverlay::openIn(&w.window);
        ASSERT_EQ(open.size(), 1);
        EXPECT_EQ(open[0]->presentation(), c.expected);
        if (c.expected == ModalPresentation::bottomSheet) {
            EXPECT_EQ(open[0]->contentRect().bottom(), w.window.height() - 1);
            EXPECT_EQ(open[0]->contentRect().width(), c.width);
        } else {
            EXPECT_LE((open[0]->contentRect().center() - w.window.rect().center()).manhattanLength(), 1);
        }
        test::clickText(&w.window, QStringLiteral("Annuler"));
        EXPECT_EQ(test::runTask(std::move(task)), std::nullopt);
    }
}

TEST(TavikModalTest, ASheetIsAwaitedAndClosedWithItsResult) {
    KitWindow w(400, 760);
    auto task = showTavikModal<QString>(w.pageButton, wordSheet(QStringLiteral("Entrées")));
    ASSERT_TRUE(test::waitUntil([&] {
        auto* sheet = test::findByName(&w.window, QStringLiteral("wordSheet"));
        return sheet && sheet->geometry() == TavikModalOverlay::openIn(&w.window)[0]->contentRect();
    }));
    test::saveSnapshot(&w.window, QStringLiteral("modal_bottom_sheet_phone"));
    test::expectNothingClipped(&w.window);
    test::clickText(&w.window, QStringLiteral("Valider"));
    EXPECT_EQ(test::runTask(std::move(task)), QStringLiteral("Entrées"));
    EXPECT_TRUE(settled(&w.window));
}

TEST(TavikModalTest, AClickOutsideOrEscapeClosesWithoutAValueAndNeverReachesThePage) {
    KitWindow w(1000, 700);
    auto task = showTavikModal<QString>(w.pageButton, wordSheet("x"));
    ASSERT_TRUE(test::waitForAnimations(&w.window));
    // Through the window, as a real click: it goes to whatever lies under the pointer.
    QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, {},
                      w.pageButton->mapTo(&w.window, QPoint(5, 5)));
    // The click landed on the scrim, not on the page's button.
    EXPECT_EQ(w.pageClicks, 0);
    EXPECT_EQ(test::runTask(std::move(task)), std::nullopt);

    auto second = showTavikModal<QString>(w.pageButton, wordSheet("x"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(test::runTask(std::move(second)), std::nullopt);
}

// A dialog fades in and out; a control of its own dimmed with an effect (a choice that does not
// apply) cannot be drawn inside that fade, so such a dialog comes and goes without it, whole in
// every frame, whether the control was dimmed before it opened or while it showed.
TEST(TavikModalTest, ADialogHoldingADimmedControlIsPaintedWholeAsItOpensAndCloses) {
    for (const bool dimmedWhileShown : {false, true}) {
        SCOPED_TRACE(dimmedWhileShown ? "dimmed while shown" : "dimmed before it opens");
        KitWindow w(1000, 700);
        test::PainterWarnings painting;
        auto content = wordSheet(QStringLiteral("x"));
        auto* sizes = new QLabel(QStringLiteral("Taille des QR codes"), content.get());
        content->layout()->addWidget(sizes);
        const auto dim = [sizes] {
            auto* effect = new QGraphicsOpacityEffect(sizes);
            effect->setOpacity(0.45);
            sizes->setGraphicsEffect(effect);
        };
        if (!dimmedWhileShown) {
            dim();
        }
        auto task = showTavikModal<QString>(w.pageButton, std::move(content),
                                            {.variant = TavikModalVariant::centeredDialog});
        // Painted at each step of the opening, as the screen is.
        for (int frame = 0; frame < 20; ++frame) {
            w.window.repaint();
            QTest::qWait(20);
        }
        ASSERT_TRUE(test::waitForAnimations(&w.window));
        if (dimmedWhileShown) {
            dim();
        }
        w.window.repaint();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // Painted at each step of the closing, as the screen is.
        (void)test::waitUntil([&] {
            w.window.repaint();
            return w.window.findChildren<TavikModalOverlay*>().isEmpty();
        });
        EXPECT_EQ(test::runTask(std::move(task)), std::nullopt);
        EXPECT_EQ(painting.take(), QStringList());
    }
}

// A hurried user taps "Nouveau produit" twice: the first tap opens the sheet, the second lands on
// the dimmed barrier that has just come up. Whatever the gap of a quick double tap, the sheet
// stays; once it shows, a tap outside closes it as before.
TEST(TavikModalTest, TheSecondTapOfADoubleTapThatOpenedAModalLeavesItOpen) {
    for (const auto gap : {40ms, 150ms}) {
        for (const QSize size : {QSize(1000, 700), QSize(390, 844)}) {
            SCOPED_TRACE(testing::Message() << gap.count() << " ms at " << size.width());
            KitWindow w(size.width(), size.height());
            std::optional<QCoro::Task<std::optional<QString>>> task;
            QObject::connect(w.pageButton, &QPushButton::clicked, [&] {
                if (!task) {
                    task.emplace(showTavikModal<QString>(w.pageButton, wordSheet("x")));
                }
            });
            ASSERT_TRUE(test::tapTwiceQuickly(w.pageButton, gap));
            const QList<TavikModalOverlay*> open = TavikModalOverlay::openIn(&w.window);
            ASSERT_EQ(open.size(), 1);
            EXPECT_FALSE(open[0]->isClosing()) << "the second tap closed what the first opened";
            EXPECT_EQ(w.pageClicks, 1);
            ASSERT_TRUE(test::waitForAnimations(&w.window));
            EXPECT_FALSE(open[0]->isClosing());

            QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, {},
                              w.pageButton->mapTo(&w.window, QPoint(5, 5)));
            EXPECT_EQ(test::runTask(std::move(*task)), std::nullopt);
            EXPECT_TRUE(settled(&w.window));
        }
    }
}

// A button as large as it is laid out (the kit's buttons keep to their height).
class WholeAreaButton : public QAbstractButton {
  public:
    using QAbstractButton::QAbstractButton;

  protected:
    void paintEvent(QPaintEvent*) override {}
};

// The second tap of a quick double tap lands where the opener was, which the sheet now covers
// with a list or a button of its own: it reaches neither, at a phone's and a desktop's width.
TEST(TavikModalTest, TheSecondTapOfADoubleTapNeverReachesWhatTheModalHolds) {
    for (const bool list : {true, false}) {
        for (const QSize size : {QSize(1000, 700), QSize(390, 844)}) {
            SCOPED_TRACE(testing::Message() << (list ? "a list" : "a button") << " at " << size.width());
            KitWindow w(size.width(), size.height());
            int contentClicks = 0;
            std::optional<QCoro::Task<std::any>> task;
            QObject::connect(w.pageButton, &QPushButton::clicked, [&] {
                if (task) {
                    return;
                }
                // The whole modal is the control, so that it lies under the opener.
                auto content = std::make_unique<QWidget>();
                content->setMinimumSize(size);
                auto* column = new QVBoxLayout(content.get());
                column->setContentsMargins(0, 0, 0, 0);
                QWidget* control = nullptr;
                if (list) {
                    auto* layout = new KitDropDown(content.get());
                    layout->addItems(
                        {QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("Étiquettes")});
                    control = layout;
                } else {
                    auto* button = new WholeAreaButton(content.get());
                    QObject::connect(button, &QPushButton::clicked, [&contentClicks] { ++contentClicks; });
                    control = button;
                }
                control->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
                control->setMinimumHeight(size.height());
                column->addWidget(control);
                task.emplace(
                    showTavikModalAny(w.pageButton, std::move(content), {.isScrollControlled = true}));
            });
            EXPECT_TRUE(test::expectDoubleTapOpensOnce(w.pageButton));
            EXPECT_EQ(contentClicks, 0);
            EXPECT_EQ(w.pageClicks, 1);
            // Once it shows, a tap there reaches it.
            const QPoint at = w.pageButton->mapTo(&w.window, w.pageButton->rect().center());
            QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, {}, at);
            test::flushEvents();
            if (list) {
                EXPECT_NE(QApplication::activePopupWidget(), nullptr) << "the list did not open";
                if (QWidget* popup = QApplication::activePopupWidget()) {
                    popup->close();
                }
            } else {
                EXPECT_EQ(contentClicks, 1);
            }
            ASSERT_EQ(TavikModalOverlay::openIn(&w.window).size(), 1);
            TavikModalOverlay::openIn(&w.window).first()->finish();
            (void)test::runTask(std::move(*task));
            EXPECT_TRUE(settled(&w.window));
        }
    }
}

// Without barrier dismiss a click outside keeps the sheet open; Escape does what its "Annuler"
// does (the keyboard's way out), never what "Valider" does.
TEST(TavikModalTest, WithoutBarrierDismissAClickOutsideKeepsItOpenAndEscapeCancels) {
    KitWindow w(1000, 700);
    auto task = showTavikModal<QString>(w.pageButton, wordSheet(QStringLiteral("gardé")),
                                        {.barrierDismissible = false});
    TavikModalOverlay* overlay = TavikModalOverlay::openIn(&w.window).value(0);
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(test::waitForAnimations(&w.window));
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, 5));
    test::runEventsFor(50ms);
    EXPECT_FALSE(overlay->isClosing());
    QTest::keyClick(overlay, Qt::Key_Escape);
    EXPECT_EQ(test::runTask(std::move(task)), std::nullopt);
}

// The modal just opened in `window`, shown as a bottom sheet once it has come up; nullptr when it
// is no bottom sheet or never came up.
TavikModalOverlay* risenBottomSheet(QWidget* window) {
    TavikModalOverlay* overlay = TavikModalOverlay::openIn(window).value(0);
    if (!overlay || overlay->presentation() != ModalPresentation::bottomSheet ||
        !test::waitForAnimations(window)) {
        return nullptr;
    }
    return overlay;
}

// A sheet whose request is under way turns dismissals off: dragged down past its half, it settles
// back and stays open; once the request ended, the same drag closes it.
TEST(TavikModalTest, ASheetHeldByItsContentIsNotDraggedClosed) {
    KitWindow w(400, 760);
    auto task = showTavikModal<QString>(w.pageButton, wordSheet(QStringLiteral("x")));
    TavikModalOverlay* overlay = risenBottomSheet(&w.window);
    ASSERT_NE(overlay, nullptr);
    const auto dragDown = [&] {
        const QPoint from = overlay->contentRect().topLeft() + QPoint(40, 10);
        const QPoint to = from + QPoint(0, overlay->contentRect().height() * 3 / 4);
        QTest::mousePress(overlay, Qt::LeftButton, {}, from);
        QTest::mouseMove(overlay, (from + to) / 2, 200);
        QTest::mouseMove(overlay, to, 200);
        QTest::mouseRelease(overlay, Qt::LeftButton, {}, to, 200);
    };
    overlay->setBarrierDismissible(false);
    dragDown();
    ASSERT_TRUE(test::waitForAnimations(&w.window));
    EXPECT_FALSE(overlay->isClosing());
    EXPECT_EQ(test::findByName(&w.window, QStringLiteral("wordSheet"))->geometry(), overlay->contentRect());

    overlay->setBarrierDismissible(true);
    dragDown();
    EXPECT_EQ(test::runTask(std::move(task)), std::nullopt);
}

// A sheet dragged down a quarter of its height closes when flung, settles back when drawn slowly:
// the speed is the drag's own, by the moments its events were stamped, whenever a busy machine
// handles them (a flick whose lift is handled late, a slow drag whose events come in a row).
TEST(TavikModalTest, ASheetDraggedDownClosesWhenFlungByTheMomentsOfTheDrag) {
    struct Case {
        const char* drag;
        int msBetweenEvents;  // on the events' stamps
        std::chrono::milliseconds liftHandledAfter;
        bool closes;
    };
    const Case cases[] = {
        {"a flick whose lift a busy machine handles late", 10, 400ms, true},
        {"a slow drag whose events a busy machine handles in a row", 400, 0ms, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drag);
        KitWindow w(400, 760);
        auto task = showTavikModal<QString>(w.pageButton, wordSheet(QStringLiteral("x")));
        TavikModalOverlay* overlay = risenBottomSheet(&w.window);
        ASSERT_NE(overlay, nullptr);
        const QPoint from = overlay->contentRect().topLeft() + QPoint(40, 10);
        const QPoint to = from + QPoint(0, overlay->contentRect().height() / 4);
        ASSERT_GT(to.y() - from.y(), 24);
        // QTest stamps each event `msBetweenEvents` after the one before, at once.
        QTest::mousePress(overlay, Qt::LeftButton, {}, from);
        QTest::mouseMove(overlay, (from + to) / 2, c.msBetweenEvents);
        QTest::mouseMove(overlay, to, c.msBetweenEvents);
        QThread::msleep(static_cast<unsigned long>(c.liftHandledAfter.count()));
        QTest::mouseRelease(overlay, Qt::LeftButton, {}, to, c.msBetweenEvents);
        const QPointer<TavikModalOverlay> shown = overlay;
        ASSERT_TRUE(test::waitForAnimations(&w.window));
        if (c.closes) {
            EXPECT_TRUE(test::waitUntil([&] { return task.isReady(); }, 2s)) << "the sheet closed";
        } else {
            ASSERT_TRUE(shown && !shown->isClosing()) << "the sheet stays open";
            EXPECT_EQ(test::findByName(&w.window, QStringLiteral("wordSheet"))->geometry(),
                      shown->contentRect());
            QTest::keyClick(shown, Qt::Key_Escape);
        }
        EXPECT_EQ(test::runTask(std::move(task)), std::nullopt);
    }
}

TEST(TavikModalTest, AResultOfAnotherTypeReadsAsNothingAndAClosedWindowAnswersToo) {
    KitWindow w(1000, 700);
    auto task = showTavikModal<int>(w.pageButton, wordSheet(QStringLiteral("texte")));
    test::clickText(&w.window, QStringLiteral("Valider"));
    EXPECT_EQ(test::runTask(std::move(task)), std::nullopt);

    auto* window = new QWidget;
    window->resize(600, 400);
    window->show();
    auto orphan = showTavikModal<QString>(window, wordSheet("x"));
    delete window;
    EXPECT_EQ(test::runTask(std::move(orphan)), std::nullopt);
}

TEST(TavikModalTest, FocusStaysInsideTheModal) {
    KitWindow w(1000, 700);
    auto task = showTavikModal<QString>(w.pageButton, wordSheet("x"));
    TavikModalOverlay* overlay = TavikModalOverlay::openIn(&w.window).value(0);
    ASSERT_NE(overlay, nullptr);
    w.pageButton->setFocus();
    ASSERT_TRUE(test::waitUntil([&] { return overlay->isAncestorOf(QApplication::focusWidget()); }));
    test::clickText(&w.window, QStringLiteral("Annuler"));
    test::runTask(std::move(task));
}

// Tab turns within the modal: from its last control to its first, Shift+Tab back from the first to
// the last, never through the page behind.
TEST(TavikModalTest, TabTurnsWithinTheModal) {
    KitWindow w(1000, 700);
    auto task = showTavikModal<QString>(w.pageButton, wordSheet("x"));
    TavikModalOverlay* overlay = TavikModalOverlay::openIn(&w.window).value(0);
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(test::waitForAnimations(&w.window));
    QList<QWidget*> met;
    for (int i = 0; i < 6; ++i) {
        met << test::pressTab(&w.window);
        ASSERT_TRUE(overlay->isAncestorOf(met.last())) << "Tab went out of the modal at press " << i + 1;
    }
    const QList<QWidget*> ring = met.mid(0, met.indexOf(met.first(), 1));
    ASSERT_GE(ring.size(), 2) << "a footer of two buttons";
    EXPECT_EQ(met.mid(ring.size(), ring.size()), ring) << "the second turn meets the same controls";
    // Shift+Tab from the first goes round to the last.
    ring.first()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(test::pressTab(&w.window, Qt::ShiftModifier), ring.last());
    test::clickText(&w.window, QStringLiteral("Annuler"));
    test::runTask(std::move(task));
}

// A content that asks for more height than its maximum (a long list it scrolls inside itself).
class TallModalContent : public QWidget {
  public:
    explicit TallModalContent(int maximumHeight) {
        setObjectName(QStringLiteral("tallContent"));
        setMaximumHeight(maximumHeight);
        auto* column = new QVBoxLayout(this);
        column->addWidget(new QLabel(QStringLiteral("Réservations de la table"), this));
        QWidget* raw = this;
        column->addWidget(new TavikSheetFooter(
            {.primaryLabel = QStringLiteral("Fermer"), .onPrimary = [raw] { closeTavikModal(raw); }}, this));
    }
    QSize sizeHint() const override { return {360, 1200}; }
};

TEST(TavikModalTest, AContentKeepsToItsMaximumHeightWhereTheModalPlacesIt) {
    struct TallCase {
        int width;
        int height;
        int maximumHeight;
        bool scrollControlled;
        int expectedHeight;
    };
    const TallCase cases[] = {
        {1280, 800, 500, false, 500},              // a dialog, centred at its own height
        {1280, 800, QWIDGETSIZE_MAX, false, 800},  // as tall as the window, no taller
        {390, 844, 500, true, 500},                // a sheet along the bottom edge
        {390, 844, 400, false, 400},               // under the sheet's own share of the height
        {390, 844, QWIDGETSIZE_MAX, false, 844 * 9 / 16},
    };
    for (const TallCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at most " << c.maximumHeight);
        KitWindow w(c.width, c.height);
        auto task = showTavikModal(w.pageButton, std::make_unique<TallModalContent>(c.maximumHeight),
                                   {.isScrollControlled = c.scrollControlled});
        TavikModalOverlay* overlay = TavikModalOverlay::openIn(&w.window).value(0);
        ASSERT_NE(overlay, nullptr);
        QWidget* content = overlay->content();
        ASSERT_TRUE(test::waitForAnimations(&w.window));
        EXPECT_EQ(content->geometry(), overlay->contentRect());
        EXPECT_EQ(content->height(), c.expectedHeight);
        EXPECT_TRUE(w.window.rect().contains(content->geometry()));
        if (overlay->presentation() == ModalPresentation::bottomSheet) {
            EXPECT_EQ(content->geometry().bottom(), c.height - 1);
        } else {
            EXPECT_LE(std::abs(content->geometry().center().y() - w.window.rect().center().y()), 1);
        }
        test::clickText(&w.window, QStringLiteral("Fermer"));
        test::runTask(std::move(task));
    }
}

// A panel that sets its own height from the window's as it shows (a picker at 85 % of the window),
// taller than its rows ask, its button at its foot.
class FittedModalContent : public QWidget {
  public:
    explicit FittedModalContent(bool fitsOnShow) : fitsOnShow_(fitsOnShow) {
        setObjectName(QStringLiteral("fittedContent"));
        auto* column = new QVBoxLayout(this);
        column->addWidget(new QLabel(QStringLiteral("Articles sans fournisseur"), this));
        column->addStretch(1);
        QWidget* raw = this;
        column->addWidget(new TavikSheetFooter(
            {.primaryLabel = QStringLiteral("Valider"), .onPrimary = [raw] { closeTavikModal(raw, 1); }},
            this));
        if (!fitsOnShow_) {
            setMinimumHeight(600);
        }
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), colors(this).surface);
    }
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        if (fitsOnShow_ && window() != this) {
            setFixedHeight(window()->height() * 85 / 100);
        }
    }

  private:
    bool fitsOnShow_;
};

// The kit places a content at the height it takes, its own minimum included, and again when it sets
// that minimum as it shows: centred (or along the bottom edge for a sheet), inside the window, its
// button in view and answering a click.
TEST(TavikModalTest, AContentsOwnMinimumHeightIsTheHeightItIsPlacedAt) {
    struct FittedCase {
        int width;
        int height;
        TavikModalVariant variant;
        bool fitsOnShow;
        int expectedHeight;
    };
    const FittedCase cases[] = {
        {1280, 800, TavikModalVariant::centeredDialog, true, 800 * 85 / 100},
        {1280, 800, TavikModalVariant::centeredDialog, false, 600},
        {390, 844, TavikModalVariant::centeredDialog, true, 844 * 85 / 100},
        {390, 844, TavikModalVariant::adaptive, false, 600},
    };
    for (const FittedCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " fitted on show " << c.fitsOnShow);
        KitWindow w(c.width, c.height);
        auto task = showTavikModal<int>(w.pageButton, std::make_unique<FittedModalContent>(c.fitsOnShow),
                                        {.variant = c.variant, .isScrollControlled = true});
        TavikModalOverlay* overlay = TavikModalOverlay::openIn(&w.window).value(0);
        ASSERT_NE(overlay, nullptr);
        QWidget* content = overlay->content();
        ASSERT_TRUE(test::waitForAnimations(&w.window));
        EXPECT_EQ(content->height(), c.expectedHeight);
        EXPECT_EQ(content->geometry(), overlay->contentRect());
        EXPECT_TRUE(w.window.rect().contains(content->geometry())) << content->geometry();
        if (overlay->presentation() == ModalPresentation::bottomSheet) {
            EXPECT_EQ(content->geometry().bottom(), c.height - 1);
        } else {
            EXPECT_LE(std::abs(content->geometry().center().y() - w.window.rect().center().y()), 1);
        }
        auto* valider = test::findByText<QAbstractButton>(content, QStringLiteral("Valider"));
        ASSERT_NE(valider, nullptr);
        EXPECT_EQ(test::whyNotShownWhole(valider), QString());
        test::expectNothingClipped(&w.window);
        test::click(valider);
        EXPECT_EQ(test::runTask(std::move(task)), 1);
    }
}

// A picker opened by a click over its sheet and closed with Escape gives the keyboard back to the
// sheet: the next Escape closes the sheet too, with no click inside it first.
TEST(TavikModalTest, EscapeAfterANestedPickerClosesTheSheetBeneath) {
    KitWindow w(1000, 700);
    std::optional<QCoro::Task<std::any>> sheet;
    std::optional<QCoro::Task<std::any>> picker;
    QObject::connect(w.pageButton, &QPushButton::clicked, [&] {
        auto content = wordSheet(QStringLiteral("Entrées"));
        auto* open = new QPushButton(QStringLiteral("Choisir"), content.get());
        content->layout()->addWidget(open);
        QObject::connect(open, &QPushButton::clicked, open, [&, open] {
            picker.emplace(showTavikModalAny(open, wordSheet(QStringLiteral("Plats")), {}));
        });
        sheet.emplace(showTavikModalAny(w.pageButton, std::move(content), {.isScrollControlled = true}));
    });
    test::click(w.pageButton);
    ASSERT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(&w.window).size() == 1; }));
    ASSERT_TRUE(test::waitForAnimations(&w.window));
    ASSERT_TRUE(test::clickText(&w.window, QStringLiteral("Choisir")));
    ASSERT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(&w.window).size() == 2; }));
    ASSERT_TRUE(test::waitForAnimations(&w.window));
    test::pressEscape(&w.window);
    ASSERT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(&w.window).size() == 1; }));
    EXPECT_FALSE(test::runTask(std::move(*picker)).has_value());
    test::flushEvents();
    EXPECT_EQ(qobject_cast<QAbstractButton*>(QApplication::focusWidget()), nullptr)
        << "no ring on a control of the sheet the keyboard did not reach";
    test::pressEscape(&w.window);
    EXPECT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(&w.window).isEmpty(); }))
        << "the second Escape closes the sheet";
    EXPECT_FALSE(test::runTask(std::move(*sheet)).has_value());
    ASSERT_TRUE(settled(&w.window));
}

// A dialog opened by a click shows no focus ring on its first button: the keyboard is not in use.
// The keyboard finds that button with Tab; a dialog opened from the keyboard gives it the focus at
// once, and gives the focus back to the opener as it closes.
TEST(TavikModalTest, AClickOpensADialogWithoutARingAndTheKeyboardFindsItsFirstButton) {
    KitWindow w(1000, 700);
    std::optional<QCoro::Task<bool>> asked;
    QObject::connect(w.pageButton, &QPushButton::clicked, [&] {
        asked.emplace(showConfirmDialog(w.pageButton, {.title = QStringLiteral("Archiver ?"),
                                                       .message = QStringLiteral("Message"),
                                                       .confirmLabel = QStringLiteral("Archiver")}));
    });
    const auto focusedButton = [&]() -> QAbstractButton* {
        auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        const QList<TavikModalOverlay*> open = TavikModalOverlay::openIn(&w.window);
        return button != nullptr && !open.isEmpty() && open[0]->isAncestorOf(button) ? button : nullptr;
    };

    test::click(w.pageButton);
    ASSERT_TRUE(test::waitUntil([&] { return !TavikModalOverlay::openIn(&w.window).isEmpty(); }));
    TavikModalOverlay* overlay = TavikModalOverlay::openIn(&w.window)[0];
    test::flushEvents();
    EXPECT_EQ(focusedButton(), nullptr) << "a ring on a button the user did not reach by the keyboard";
    EXPECT_TRUE(QApplication::focusWidget() == overlay || overlay->isAncestorOf(QApplication::focusWidget()))
        << "the keyboard stays in the dialog";
    test::pressTab(&w.window);
    ASSERT_NE(focusedButton(), nullptr) << "Tab reaches the dialog's first button";
    test::pressEscape(&w.window);
    EXPECT_FALSE(test::runTask(std::move(*asked)));
    ASSERT_TRUE(settled(&w.window));

    w.pageButton->setFocus(Qt::TabFocusReason);
    test::pressKey(w.pageButton, Qt::Key_Space);
    ASSERT_TRUE(test::waitUntil([&] { return !TavikModalOverlay::openIn(&w.window).isEmpty(); }));
    test::flushEvents();
    QAbstractButton* first = focusedButton();
    ASSERT_NE(first, nullptr) << "opened from the keyboard: its first button holds the focus";
    test::pressKey(first, Qt::Key_Space);
    EXPECT_FALSE(test::runTask(std::move(*asked))) << "its first button is the refusal";
    EXPECT_EQ(QApplication::focusWidget(), w.pageButton) << "the keyboard goes on from where it opened it";
}

TEST(ConfirmDialogTest, IsAnsweredByAClick) {
    struct Case {
        const char* click;
        bool expected;
    };
    for (const Case& c : {Case{"Supprimer", true}, Case{"Annuler", false}}) {
        SCOPED_TRACE(c.click);
        KitWindow w(1000, 700);
        auto task = showConfirmDialog(w.pageButton, {.title = QStringLiteral("Supprimer le produit ?"),
                                                     .message = QStringLiteral("Le produit sera retiré du "
                                                                               "catalogue et des menus."),
                                                     .confirmLabel = QStringLiteral("Supprimer"),
                                                     .isDestructive = true});
        if (c.expected) {
            test::runEventsFor(300ms);
            test::saveSnapshot(&w.window, QStringLiteral("confirm_dialog_destructive"));
            test::expectNothingClipped(&w.window);
        }
        ASSERT_TRUE(test::clickText(&w.window, QString::fromUtf8(c.click)));
        EXPECT_EQ(test::runTask(std::move(task)), c.expected);
    }
}

// The colour a button is filled with, read where its label and its focus ring leave the fill alone.
QRgb paintedFill(QWidget* button) {
    return button->grab().toImage().pixel(button->width() / 2, 6);
}

TEST(ConfirmDialogTest, AClickOutsideIsARefusalAndTheCardKeepsItsWidths) {
    KitWindow w(1400, 800);
    auto task = showConfirmDialog(w.pageButton, {.title = QStringLiteral("Archiver ?"),
                                                 .message = QStringLiteral("Message"),
                                                 .confirmLabel = QStringLiteral("Archiver")});
    auto* card = test::findByName(&w.window, QStringLiteral("confirmDialogCard"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->width(), 520 + 24);
    auto* primary = test::findByName<QPushButton>(&w.window, QStringLiteral("sheetFooterPrimary"));
    EXPECT_EQ(paintedFill(primary), colors().accent.rgb());
    ASSERT_TRUE(test::waitForAnimations(&w.window));
    QTest::mouseClick(TavikModalOverlay::openIn(&w.window)[0], Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(test::runTask(std::move(task)));

    KitWindow narrow(460, 800);
    auto second = showConfirmDialog(narrow.pageButton, {.title = QStringLiteral("Supprimer ?"),
                                                        .message = QStringLiteral("Message"),
                                                        .confirmLabel = QStringLiteral("Supprimer"),
                                                        .isDestructive = true});
    card = test::findByName(&narrow.window, QStringLiteral("confirmDialogCard"));
    EXPECT_EQ(card->width(), 460);
    primary = test::findByName<QPushButton>(&narrow.window, QStringLiteral("sheetFooterPrimary"));
    EXPECT_EQ(paintedFill(primary), colors().error.rgb());
    test::clickText(&narrow.window, QStringLiteral("Annuler"));
    EXPECT_FALSE(test::runTask(std::move(second)));
}

TEST(TavikSheetFooterTest, SharesTheWidthAndLocksWhileSubmitting) {
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    int primary = 0;
    int cancel = 0;
    auto* extraA = new QPushButton(QStringLiteral("A"));
    auto* extraB = new QPushButton(QStringLiteral("B"));
    auto* footer = new TavikSheetFooter({.primaryLabel = QStringLiteral("Enregistrer"),
                                         .onPrimary = [&] { ++primary; },
                                         .onCancel = [&] { ++cancel; },
                                         .extraActions = {extraA, extraB}});
    layout->addWidget(footer);
    host.resize(500, 60);
    host.show();
    test::flushEvents();
    // 500 - 3 x 12 = 464 shared 1:1:1:2.
    EXPECT_NEAR(footer->cancelButton()->width(), 92.8, 1.5);
    EXPECT_NEAR(extraA->width(), 92.8, 1.5);
    EXPECT_NEAR(footer->primaryButton()->width(), 185.6, 1.5);
    EXPECT_EQ(footer->primaryButton()->height(), 48);

    const int width = footer->primaryButton()->width();
    footer->setSubmitting(true);
    test::click(footer->primaryButton());
    test::click(footer->cancelButton());
    EXPECT_EQ(primary, 0);
    EXPECT_EQ(cancel, 0);
    EXPECT_EQ(footer->primaryButton()->width(), width);
    EXPECT_TRUE(footer->primaryButton()->findChild<QWidget*>()->isVisible());  // the spinner
    footer->setSubmitting(false);
    test::click(footer->primaryButton());
    EXPECT_EQ(primary, 1);
}

// A caption too long for its share on a phone stacks the buttons, the primary one on top at full
// width with its whole caption; widened again, they share one row.
TEST(TavikSheetFooterTest, ACaptionTooLongForItsShareStacksTheButtons) {
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    const QString caption = QStringLiteral("Enregistrer la correction");
    auto* footer = new TavikSheetFooter(
        {.primaryLabel = caption, .onPrimary = [] {}, .onCancel = [] {}, .primaryIcon = KitIcon::history});
    layout->addWidget(footer);
    layout->addStretch(1);
    host.resize(320, 200);
    host.show();
    ASSERT_TRUE(test::waitUntil([&] { return footer->isStacked(); }));
    test::flushEvents();
    QPushButton* primary = footer->primaryButton();
    QPushButton* cancel = footer->cancelButton();
    EXPECT_EQ(primary->text(), caption);
    EXPECT_EQ(primary->width(), 320);
    EXPECT_EQ(cancel->width(), 320);
    EXPECT_LT(primary->geometry().bottom(), cancel->geometry().top());
    test::expectNothingClipped(&host);

    host.resize(1000, 200);
    ASSERT_TRUE(test::waitUntil([&] { return !footer->isStacked(); }));
    test::flushEvents();
    EXPECT_EQ(primary->y(), cancel->y());
    EXPECT_GT(primary->x(), cancel->x());
}

}  // namespace
}  // namespace tavik
