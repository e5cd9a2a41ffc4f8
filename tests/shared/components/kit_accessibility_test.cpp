// The kit's widgets as the accessibility bridge reads them (what a screen reader says): a toast
// is one notification node, a segment says whether it is chosen, the PIN row is read-only and
// counts in the right number, a field and a switch are named by the label beside them, a modal
// is a dialog named by its title with the page behind it out of the tree.

#include "shared/components/kit_accessible.h"
#include "shared/components/kit_chip.h"
#include "shared/components/kit_filter_chips.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/pin/pin_dots_display.h"
#include "shared/components/segmented_control.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/tavik_toast.h"
#include "shared/components/toggle_switch.h"
#include "shared/widgets/remarks/rapid_remark_chips.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "kit_test_window.h"
#include "platform/async/launch.h"
#include "support/accessible_tree.h"
#include "support/async_test.h"
#include "support/widget_test.h"
#include "theme/app_metrics.h"

namespace tavik {
namespace {

using kit_test::KitWindow;
using namespace Qt::StringLiterals;

TEST(KitAccessibilityTest, AToastIsOneNotificationNodeWithItsButtons) {
    struct Case {
        ToastVariant variant;
        QString title;
        std::optional<QString> description;
        QString spoken;
    };
    const Case cases[] = {
        {ToastVariant::error, u"PIN incorrect"_s, u"Code PIN non reconnu."_s,
         u"Erreur : PIN incorrect. Code PIN non reconnu."_s},
        {ToastVariant::success, u"PIN incorrect"_s, std::nullopt, u"Succès : PIN incorrect"_s},
        // The title that is the kind's word is not said twice.
        {ToastVariant::success, u"Succès"_s, u"Le paiement a été enregistré."_s,
         u"Succès. Le paiement a été enregistré."_s},
    };
    for (const Case& c : cases) {
        ToastConfig config;
        config.id = u"t1"_s;
        config.title = c.title;
        config.description = c.description;
        config.variant = c.variant;
        TavikToast card(config, {});
        card.show();
        QAccessibleInterface* node = test::accessibleOf(&card);
        EXPECT_EQ(node->role(), QAccessible::Notification);
        EXPECT_EQ(node->text(QAccessible::Name), c.spoken);
        // Beneath it only what can be pressed: the texts and the icon are its name already.
        QStringList beneath;
        for (int i = 0; i < node->childCount(); ++i) {
            beneath << test::roleWord(node->child(i)->role()) + u' ' +
                           node->child(i)->text(QAccessible::Name);
        }
        EXPECT_EQ(beneath, QStringList{u"button Fermer la notification"_s});
    }
}

TEST(KitAccessibilityTest, ASegmentSaysWhetherItIsChosenBeforeAndAfterAClick) {
    KitWindow w(600, 400);
    auto* control = new SegmentedControl({{u"Liste"_s}, {u"Planning"_s}}, 0, false, &w.window);
    control->move(40, 200);
    control->show();
    auto checked = [&] {
        QList<bool> out;
        for (int i = 0; i < 2; ++i) {
            QAccessibleInterface* segment = test::accessibleOf(control->segmentButton(i));
            EXPECT_EQ(segment->role(), QAccessible::RadioButton);
            EXPECT_TRUE(segment->state().checkable);
            EXPECT_TRUE(segment->state().focusable);
            out << bool(segment->state().checked);
        }
        return out;
    };
    struct Step {
        int click;
        QList<bool> after;
    };
    QList<int> chosen;
    control->onChosen([&](int index) { chosen << index; });
    const Step steps[] = {{-1, {true, false}}, {1, {false, true}}, {1, {false, true}}, {0, {true, false}}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.click);
        if (step.click >= 0) {
            test::click(control->segmentButton(step.click));
        }
        EXPECT_EQ(checked(), step.after);
        EXPECT_EQ(control->selected(), step.after.indexOf(true));
    }
    // A screen reader's own action on a segment chooses it as a click does.
    ASSERT_TRUE(test::doAccessibleAction(control->segmentButton(1)));
    EXPECT_EQ(control->selected(), 1);
    EXPECT_EQ(checked(), (QList<bool>{false, true}));
    EXPECT_EQ(chosen, (QList<int>{1, 0, 1}));
}

// A screen reader's action on a kit button is the tap its owner answers, for the choices whose
// owner keeps the check (a chip, a filter, a remark, a box answered on its click) as for a switch
// and a push button: the owner hears it once, and what reads checked is what was chosen.
TEST(KitAccessibilityTest, AScreenReadersActionOnAButtonIsATapItsOwnerAnswers) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    int taps = 0;

    auto* chip = new KitChip(u"2 couverts"_s);
    QObject::connect(chip, &QPushButton::clicked, chip, [&] {
        ++taps;
        chip->setSelected(!chip->isSelected());
    });
    auto* filters = new KitFilterChips({{u"ALL"_s, u"Tout"_s}, {u"BAR"_s, u"Bar"_s}});
    filters->setCurrent(u"ALL"_s);
    filters->onChosen([&](const QString& value) {
        ++taps;
        filters->setCurrent(value);
    });
    auto* remark = new QLineEdit;
    auto* remarks = new RapidRemarkChips(RemarkField(remark), {u"Saignant"_s, u"À point"_s});
    QObject::connect(remarks, &RapidRemarkChips::changed, remarks, [&] { ++taps; });
    auto* toggle = new ToggleSwitch;
    bool switchedOn = false;
    QObject::connect(toggle, &ToggleSwitch::clicked, toggle, [&](bool on) {
        ++taps;
        switchedOn = on;
    });
    auto* box = new QCheckBox(u"Envoyer par e-mail"_s);
    bool boxed = false;
    QObject::connect(box, &QCheckBox::clicked, box, [&](bool on) {
        ++taps;
        boxed = on;
    });
    // A tool of a toolbar, checked by its owner from the tool it holds.
    auto* tool = new QToolButton;
    tool->setText(u"Mur"_s);
    tool->setCheckable(true);
    bool drawing = false;
    QObject::connect(tool, &QToolButton::clicked, tool, [&] {
        ++taps;
        drawing = !drawing;
        tool->setChecked(drawing);
    });
    auto* push = new QPushButton(u"Valider"_s);
    QObject::connect(push, &QPushButton::clicked, push, [&] { ++taps; });
    for (QWidget* w :
         std::initializer_list<QWidget*>{chip, filters, remark, remarks, toggle, box, tool, push}) {
        column->addWidget(w);
    }
    window.show();
    const auto checked = [](QWidget* w) { return bool(test::accessibleOf(w)->state().checked); };
    const auto bar = [&] { return filters->chip(u"BAR"_s); };
    const auto saignant = [&] { return remarks->findChildren<RapidRemarkChip*>().value(0); };

    struct Step {
        const char* what;
        std::function<QWidget*()> target;
        std::function<bool()> answered;  // what the owner holds after the action
    };
    const Step steps[] = {
        {"chip on", [&] { return chip; }, [&] { return chip->isSelected() && checked(chip); }},
        {"chip off", [&] { return chip; }, [&] { return !chip->isSelected() && !checked(chip); }},
        {"filter", bar, [&] { return checked(bar()) && !checked(filters->chip(u"ALL"_s)); }},
        {"remark on", saignant, [&] { return remark->text() == u"Saignant" && checked(saignant()); }},
        {"remark off", saignant, [&] { return remark->text().isEmpty() && !checked(saignant()); }},
        {"switch", [&] { return toggle; }, [&] { return switchedOn && checked(toggle); }},
        {"box", [&] { return box; }, [&] { return boxed && checked(box); }},
        {"tool", [&] { return tool; }, [&] { return drawing && checked(tool); }},
        {"push", [&] { return push; }, [] { return true; }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const int before = taps;
        QWidget* target = step.target();
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(test::doAccessibleAction(target));
        EXPECT_EQ(taps, before + 1);
        EXPECT_TRUE(step.answered());
    }
    EXPECT_EQ(test::accessibleOf(chip)->role(), QAccessible::CheckBox);
    EXPECT_EQ(test::accessibleOf(box)->text(QAccessible::Name), u"Envoyer par e-mail"_s);
    EXPECT_EQ(test::accessibleOf(push)->role(), QAccessible::Button);
    EXPECT_EQ(test::accessibleOf(push)->actionInterface()->actionNames().value(0),
              QAccessibleActionInterface::pressAction());
}

TEST(KitAccessibilityTest, APaintedChoiceIsARadioButtonPressedByTheKeyboard) {
    KitWindow w(600, 400);
    auto* zone = new QWidget(&w.window);
    zone->setAccessibleName(u"Assistant IA"_s);
    int presses = 0;
    makeAccessibleChoice(zone, [&] { ++presses; });
    zone->setGeometry(40, 200, 120, 40);
    zone->show();
    QAccessibleInterface* node = test::accessibleOf(zone);
    ASSERT_EQ(node->role(), QAccessible::RadioButton);
    EXPECT_TRUE(node->state().checkable);
    EXPECT_FALSE(node->state().checked);
    EXPECT_TRUE(node->state().focusable);
    setAccessibleChosen(zone, true);
    EXPECT_TRUE(node->state().checked);
    ASSERT_TRUE(node->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    zone->setFocus();
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        test::pressKey(zone, key);
    }
    EXPECT_EQ(presses, 3);
}

// A row a click opens, covered by a card of its own colour: the ring the kit paints shows over the
// card once Tab reaches the row, and goes when a click takes the focus there.
TEST(KitAccessibilityTest, TheKeyboardsRingShowsOverTheCardThatCoversARow) {
    KitWindow w(600, 400);
    auto* row = new QWidget(&w.window);
    row->setObjectName(u"row"_s);
    auto* card = new QWidget(row);
    card->setAutoFillBackground(true);
    QPalette fill = card->palette();
    fill.setColor(QPalette::Window, QColor(250, 250, 250));
    card->setPalette(fill);
    card->setGeometry(0, 0, 200, 60);
    row->setGeometry(40, 200, 200, 60);
    makeAccessiblePress(row, [] {});
    showKeyboardRing(row, radius::card, card);
    row->show();
    test::flushEvents();
    const auto edge = [&] {
        // The middle of the row's left edge, one pixel in, where the ring's stroke lies.
        return row->grab().toImage().pixelColor(QPoint(1, 30) * row->devicePixelRatio());
    };
    ASSERT_NE(test::tabUntil(&w.window, [&](QWidget* now) { return now == row; }), nullptr);
    const QColor ring = colors(row).focusBorder;
    const QColor shown = edge();
    EXPECT_LT(std::abs(shown.red() - ring.red()) + std::abs(shown.green() - ring.green()) +
                  std::abs(shown.blue() - ring.blue()),
              60)
        << shown.name().toStdString() << " where the ring " << ring.name().toStdString() << " should be";
    test::click(row);
    EXPECT_EQ(edge(), QColor(250, 250, 250)) << "a click's focus shows no ring";
}

TEST(KitAccessibilityTest, ThePinRowIsReadOnlyAndCountsInTheRightNumber) {
    PinDotsDisplay dots;
    QAccessibleInterface* node = test::accessibleOf(&dots);
    EXPECT_TRUE(node->state().readOnly);
    EXPECT_TRUE(node->state().focusable);
    const std::pair<int, QString> cases[] = {{0, u"Code PIN, 0 chiffre saisi sur 6"_s},
                                             {1, u"Code PIN, 1 chiffre saisi sur 6"_s},
                                             {2, u"Code PIN, 2 chiffres saisis sur 6"_s},
                                             {6, u"Code PIN, 6 chiffres saisis sur 6"_s}};
    for (const auto& [count, name] : cases) {
        dots.setFilledCount(count);
        EXPECT_EQ(node->text(QAccessible::Name), name);
    }
}

TEST(KitAccessibilityTest, AFieldAndASwitchTakeTheLabelBesideThemAsTheirName) {
    KitWindow w(700, 500);
    auto* form = new QWidget(&w.window);
    auto* column = new QVBoxLayout(form);
    // A caption above a bare field, in a box of their own.
    auto* nameBox = new QWidget(form);
    auto* nameColumn = new QVBoxLayout(nameBox);
    nameColumn->addWidget(new QLabel(u"Nom du client *"_s, nameBox));
    auto* field = new KitTextField(
        {.objectName = u"clientName"_s, .placeholder = u"Ex : Marc Dupont"_s, .bareEdit = true}, nameBox);
    nameColumn->addWidget(field);
    column->addWidget(nameBox);
    // A switch at the end of its title's row.
    auto* row = new QWidget(form);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->addWidget(new QLabel(u"Envoyer un lien d'empreinte par SMS"_s, row), 1);
    auto* toggle = new ToggleSwitch(row);
    rowLayout->addWidget(toggle);
    column->addWidget(row);
    // A switch at the end of its title's row, a help icon between them.
    auto* helpRow = new QWidget(form);
    auto* helpLayout = new QHBoxLayout(helpRow);
    helpLayout->addWidget(new QLabel(u"Remise sur la commande"_s, helpRow), 1);
    auto* help = new QToolButton(helpRow);
    help->setToolTip(u"Comment ça marche ?"_s);
    helpLayout->addWidget(help);
    auto* helped = new ToggleSwitch(helpRow);
    helpLayout->addWidget(helped);
    column->addWidget(helpRow);
    // A bare box at the start of its title's row, Qt's own.
    auto* boxRow = new QWidget(form);
    auto* boxLayout = new QHBoxLayout(boxRow);
    auto* box = new QCheckBox(boxRow);
    boxLayout->addWidget(box);
    boxLayout->addWidget(new QLabel(u"Factures électroniques seulement"_s, boxRow), 1);
    column->addWidget(boxRow);
    // A picker, a button whose face is its caption and its value.
    auto* picker = new QPushButton(form);
    auto* face = new QHBoxLayout(picker);
    face->addWidget(new QLabel(u"Unité"_s, picker));
    face->addWidget(new QLabel(u"Sélectionnez"_s, picker));
    column->addWidget(picker);
    // A field with no label near it: its hint.
    auto* alone = new KitTextField(
        {.objectName = u"search"_s, .placeholder = u"Rechercher une table"_s, .bareEdit = true}, form);
    column->addWidget(alone);
    form->setGeometry(0, 100, 700, 400);
    form->show();
    test::flushEvents();
    const std::pair<QWidget*, QString> cases[] = {
        {field->edit(), u"Nom du client"_s},   {toggle, u"Envoyer un lien d'empreinte par SMS"_s},
        {helped, u"Remise sur la commande"_s}, {box, u"Factures électroniques seulement"_s},
        {picker, u"Unité, Sélectionnez"_s},    {alone->edit(), u"Rechercher une table"_s}};
    for (const auto& [control, name] : cases) {
        EXPECT_EQ(test::accessibleOf(control)->text(QAccessible::Name), name);
    }
    EXPECT_TRUE(test::unnamedControls(&w.window).isEmpty())
        << test::unnamedControls(&w.window).join(u'\n').toStdString();
}

TEST(KitAccessibilityTest, AModalIsADialogNamedByItsTitleThePageBehindOutOfTheTree) {
    KitWindow w(900, 700);
    installKitAccessibility();
    QAccessibleInterface* window = test::accessibleOf(&w.window);
    ASSERT_NE(test::findAccessible(&w.window, u"Ajouter"_s, QAccessible::Button), nullptr);
    auto content = std::make_unique<QWidget>();
    content->setMinimumSize(300, 200);
    auto* column = new QVBoxLayout(content.get());
    auto* title = new QLabel(u"Quitter ce terminal ?"_s);
    QFont big = title->font();
    big.setPixelSize(20);
    title->setFont(big);
    column->addWidget(title);
    column->addWidget(new QLabel(u"Il faudra le code du terminal pour le réutiliser."_s));
    column->addWidget(new QPushButton(u"Annuler"_s));
    test::click(w.pageButton);  // the opener has the focus
    auto open = showTavikModalAny(w.pageButton, std::move(content));
    ASSERT_TRUE(test::waitForAnimations(&w.window));
    QAccessibleInterface* dialog =
        test::findAccessible(&w.window, u"Quitter ce terminal ?"_s, QAccessible::Dialog);
    ASSERT_NE(dialog, nullptr) << test::describeAccessibleTree(&w.window).toStdString();
    EXPECT_TRUE(dialog->state().modal);
    EXPECT_EQ(window->indexOfChild(dialog), 0);
    EXPECT_EQ(test::findAccessible(&w.window, u"Ajouter"_s, QAccessible::Button), nullptr);
    EXPECT_NE(test::findAccessible(&w.window, u"Annuler"_s, QAccessible::Button), nullptr);
    // Escape closes it; the page comes back to the tree, the focus to the opener.
    test::pressEscape(&w.window);
    (void)test::runTask(std::move(open));
    ASSERT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(&w.window).isEmpty(); }));
    EXPECT_NE(test::findAccessible(&w.window, u"Ajouter"_s, QAccessible::Button), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), w.pageButton);
}

}  // namespace
}  // namespace tavik

namespace tavik {
namespace {

// The way out of a sheet from the keyboard, whatever a click outside does.
TEST(KitKeyboardTest, EscapeClosesEverySheetAsItsCloseButtonDoes) {
    struct Case {
        const char* name;
        bool barrierDismissible;
        QString button;  // the content's way out; empty: none
        bool closes;
        int buttonClicks;
    };
    const Case cases[] = {
        {"closed by a click outside", true, QString(), true, 0},
        {"its close button", false, u"Fermer"_s, true, 1},
        {"its cancel button", false, u"Annuler"_s, true, 1},
        {"no way out", false, QString(), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitWindow w(900, 700);
        auto content = std::make_unique<QWidget>();
        content->setMinimumSize(300, 200);
        auto* column = new QVBoxLayout(content.get());
        column->addWidget(new QLabel(u"Burger maison"_s));
        int clicks = 0;
        if (!c.button.isEmpty()) {
            auto* button = new QPushButton(c.button);
            column->addWidget(button);
            QObject::connect(button, &QPushButton::clicked, button, [&clicks, button] {
                ++clicks;
                closeTavikModal(button);
            });
        }
        TavikModalOptions options;
        options.barrierDismissible = c.barrierDismissible;
        auto open = showTavikModalAny(w.pageButton, std::move(content), options);
        ASSERT_TRUE(test::waitForAnimations(&w.window));
        test::pressEscape(&w.window);
        EXPECT_EQ(test::waitUntil([&] { return TavikModalOverlay::openIn(&w.window).isEmpty(); },
                                  std::chrono::milliseconds(c.closes ? 2000 : 300)),
                  c.closes);
        EXPECT_EQ(clicks, c.buttonClicks);
        if (!c.closes) {
            closeTavikModal(TavikModalOverlay::openIn(&w.window).first()->content());
        }
        (void)test::runTask(std::move(open));
    }
}

TEST(KitKeyboardTest, ReturnPressesTheFocusedButton) {
    KitWindow w(600, 400);
    auto* toggle = new ToggleSwitch(&w.window);
    toggle->move(40, 200);
    toggle->show();
    struct Case {
        QAbstractButton* button;
        Qt::Key key;
    };
    const Case cases[] = {
        {w.pageButton, Qt::Key_Return}, {w.pageButton, Qt::Key_Enter}, {toggle, Qt::Key_Return}};
    int toggles = 0;
    QObject::connect(toggle, &QAbstractButton::toggled, toggle, [&] { ++toggles; });
    for (const Case& c : cases) {
        c.button->setFocus(Qt::TabFocusReason);
        test::pressKey(c.button, c.key);
    }
    EXPECT_EQ(w.pageClicks, 2);
    EXPECT_EQ(toggles, 1);
    EXPECT_TRUE(toggle->isChecked());
}

}  // namespace
}  // namespace tavik

namespace tavik {
namespace {

// A painted list whose keyboard callback reads its own members, as the floor plan's does.
class PaintedItems : public QWidget {
  public:
    explicit PaintedItems(int* calls) : calls_(calls) {
        setAccessibleItems(this, [this] {
            QList<AccessibleItem> items;
            for (const QString& name : names_) {
                items.append(AccessibleItem{name, QRect(0, 0, 40, 40)});
            }
            return items;
        });
        setAccessibleItemsKeyboard(this, [this] { *calls_ += int(names_.size()); });
    }

  private:
    QStringList names_{u"Table 1"_s, u"Table 2"_s};
    int* calls_;
};

TEST(KitAccessibilityTest, AWidgetWithKeyboardItemsGoingWhileFocusedRunsNoneOfItsCodeOnItsWayOut) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    int calls = 0;
    auto* items = new PaintedItems(&calls);
    column->addWidget(items);
    window.resize(390, 300);
    window.show();
    QApplication::setActiveWindow(&window);
    items->setFocus(Qt::TabFocusReason);
    test::flushEvents();
    ASSERT_TRUE(items->hasFocus());
    const int beforeLeaving = calls;
    // QWidget's destructor takes the focus away once the list's own members are gone.
    delete items;
    test::flushEvents();
    EXPECT_EQ(calls, beforeLeaving);
    // Leaving a widget that stays still tells it, after the event.
    auto* kept = new PaintedItems(&calls);
    column->addWidget(kept);
    kept->setFocus(Qt::TabFocusReason);
    test::flushEvents();
    const int beforeBlur = calls;
    kept->clearFocus();
    test::flushEvents();
    EXPECT_EQ(calls, beforeBlur + 2);
}

}  // namespace
}  // namespace tavik
