// The double-tap table's steps: reaching a form, filling it as a person does, tapping its save
// twice quickly and counting the writes it sent.

#include "e2e/form_saves_table.h"

#include "e2e/demo_app.h"
#include "e2e/stock_take_counting.h"
#include "features/staff/achats/factures/pages/nouvelle_facture_page.h"
#include "features/staff/achats/factures/widgets/saisie/champ_montant.h"
#include "features/staff/achats/factures/widgets/saisie/ligne_tva_row.h"
#include "features/staff/catalogue/widgets/catalogue_item_row.h"
#include "features/staff/exploitation/widgets/resume_table_tournee_card.h"
#include "platform/async/launch.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/popover/tavik_popover.h"
#include "shared/components/tavik_modal.h"
#include "support/async_test.h"
#include "support/pdf_samples.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <span>

namespace tavik::e2e::form_saves {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

void tapWhereShown(QWidget* widget, QPoint at) {
    const QPointer<QWidget> target = widget;
    const auto shows = [&] {
        QWidget* under = target ? target->window()->childAt(target->mapTo(target->window(), at)) : nullptr;
        return under && (under == target || target->isAncestorOf(under));
    };
    (void)test::waitUntil(shows, 10s);
    if (target) {
        ASSERT_TRUE(target) << "target went while the events ran";
        test::tapAt(target->window(), target->mapTo(target->window(), at));
    }
}

// The visible, enabled button of this name, in the sheet on top when one shows, else in the window.
QAbstractButton* shownButton(DemoApp& demo, const QString& name) {
    QWidget* root = DemoApp::topModal(&demo.app());
    for (auto* candidate : (root ? root : &demo.app())->findChildren<QAbstractButton*>(name)) {
        if (candidate->isVisible() && candidate->isEnabled()) {
            return candidate;
        }
    }
    return nullptr;
}

// The visible, enabled widget of this name that is tapped without being a button (a choice tile
// that saves as it is tapped), in the sheet on top when one shows, else in the window.
QWidget* shownTile(DemoApp& demo, const QString& name) {
    QWidget* root = DemoApp::topModal(&demo.app());
    for (auto* candidate : (root ? root : &demo.app())->findChildren<QWidget*>(name)) {
        if (candidate->isVisible() && candidate->isEnabled()) {
            return candidate;
        }
    }
    return nullptr;
}

// The visible button showing this caption, in the sheet on top when one shows, else in the window.
QAbstractButton* buttonShowing(DemoApp& demo, const QString& caption) {
    QWidget* root = DemoApp::topModal(&demo.app());
    return test::findByText<QAbstractButton>(root ? root : &demo.app(), caption);
}

// The text input of the field of this name (the input itself, or the one a kit field holds).
QWidget* shownField(DemoApp& demo, const QString& name) {
    QWidget* root = DemoApp::topModal(&demo.app());
    for (auto* candidate : (root ? root : &demo.app())->findChildren<QWidget*>(name)) {
        if (!candidate->isVisible()) {
            continue;
        }
        if (qobject_cast<QLineEdit*>(candidate) || qobject_cast<QPlainTextEdit*>(candidate)) {
            return candidate;
        }
        if (auto* line = candidate->findChild<QLineEdit*>()) {
            return line;
        }
        if (auto* area = candidate->findChild<QPlainTextEdit*>()) {
            return area;
        }
    }
    return nullptr;
}

bool typeIntoFound(const std::function<QWidget*()>& find, const QString& text, Typing typing) {
    // Each step runs the events: a field taken away meanwhile (a part built again from an answer)
    // is never touched, and its successor is the one typed into.
    QPointer<QWidget> field = find();
    test::scrollIntoView(field);
    if (!field) {
        (void)test::waitUntil([&] { return (field = find()) != nullptr; }, 10s);
    }
    if (!field) {
        ADD_FAILURE() << "the field to type \"" << text.toStdString() << "\" into does not show";
        return false;
    }
    test::click(field);
    if (typing == Typing::over) {
        test::replaceText(field, text);
    } else {
        test::typeText(field, text);
    }
    return !field.isNull();
}

// Clicks into the field and types at the end of what it holds, or over it, as a person does.
bool typeInto(DemoApp& demo, const QString& name, const QString& text, Typing typing) {
    if (!test::waitUntil([&] { return shownField(demo, name) != nullptr; }, 10s)) {
        ADD_FAILURE() << "no field " << name.toStdString() << " shows";
        return false;
    }
    return typeIntoFound([&] { return shownField(demo, name); }, text, typing);
}

namespace {

// Taps `widget` where it shows and waits for the sheet it opens over the one on top to settle;
// nullopt when it went while it was scrolled into view (its part built again from a late answer).
std::optional<bool> tapForSheetIfStillThere(DemoApp& demo, QWidget* widget) {
    const QPointer<QWidget> before = DemoApp::topModal(&demo.app());
    // Held weakly: scrolling runs the events, and a widget taken away meanwhile is not tapped.
    const QPointer<QWidget> target = widget;
    test::scrollIntoView(target);
    if (!target) {
        return std::nullopt;
    }
    test::click(target);
    return test::waitUntil([&] { return DemoApp::topModal(&demo.app()) != before; }, 5s) &&
           test::waitForAnimations(&demo.app());
}

}  // namespace

bool tapForSheet(DemoApp& demo, const std::function<QWidget*()>& find, const QString& what) {
    QPointer<QWidget> opener;
    for (int replaced = 0; replaced < 5; ++replaced) {
        if (!test::waitUntil([&] { return (opener = find()) != nullptr; }, 10s)) {
            ADD_FAILURE() << "no " << what.toStdString() << " shows to open its sheet";
            return false;
        }
        if (const std::optional<bool> opened = tapForSheetIfStillThere(demo, opener)) {
            return *opened;
        }
    }
    ADD_FAILURE() << what.toStdString() << " went each time it was scrolled into view";
    return false;
}

bool openSheet(DemoApp& demo, const QString& opener) {
    return tapForSheet(
        demo,
        [&]() -> QWidget* {
            QWidget* root = DemoApp::topModal(&demo.app());
            for (auto* candidate : (root ? root : &demo.app())->findChildren<QWidget*>(opener)) {
                if (candidate->isVisible() && candidate->isEnabled()) {
                    return candidate;
                }
            }
            return buttonShowing(demo, opener);
        },
        opener);
}

// The first visible widget of one of these names (a table row on a desktop, a card on a phone),
// else whose name starts with `prefix`.
QWidget* firstListed(DemoApp& demo, const QStringList& names, const QString& prefix) {
    QWidget* root = DemoApp::topModal(&demo.app());
    for (auto* candidate : (root ? root : &demo.app())->findChildren<QWidget*>()) {
        const QString name = candidate->objectName();
        // A page the shell has let go of may still hold its rows, in no window that shows.
        if (candidate->isVisible() && candidate->window()->isVisible() &&
            (names.contains(name) || (!prefix.isEmpty() && name.startsWith(prefix)))) {
            return candidate;
        }
    }
    return nullptr;
}

// Taps `row` on its first line (a card's middle may be text to select or a chip, not the card),
// `down` pixels below its top.
void tapListedFirstLine(QWidget* listed, int down) {
    // Held weakly: scrolling runs the events, and a row built again meanwhile is not tapped.
    const QPointer<QWidget> row = listed;
    test::scrollIntoView(row);
    if (!row) {
        return;
    }
    // A wide table scrolled sideways shows its rows from somewhere in their middle.
    const QRect shown = row->visibleRegion().boundingRect();
    const QPoint at(shown.left() + std::min(40, shown.width() / 2), std::min(down, row->height() / 2));
    tapWhereShown(row, at);
}

// Taps the first row or card of a list and waits for the sheet it opens. A list reloaded after the
// row before builds its rows again: the tap is tried again on the new one.
bool openFirstListed(DemoApp& demo, const QStringList& names, const QString& prefix) {
    const QPointer<QWidget> before = DemoApp::topModal(&demo.app());
    for (int attempt = 0; attempt < 3; ++attempt) {
        QPointer<QWidget> row;
        if (!test::waitUntil([&] { return (row = firstListed(demo, names, prefix)) != nullptr; }, 10s)) {
            break;
        }
        tapListedFirstLine(row);
        if (test::waitUntil([&] { return DemoApp::topModal(&demo.app()) != before; }, 3s)) {
            return test::waitForAnimations(&demo.app());
        }
    }
    ADD_FAILURE() << "no row of " << names.join(u", "_s).toStdString() << prefix.toStdString()
                  << " opens its sheet";
    return false;
}

// Taps the choice row of this name (a cell that opens a picker) and waits for its picker.
bool openPickerRow(DemoApp& demo, const QString& row) {
    return tapForSheet(
        demo,
        [&]() -> QWidget* {
            QWidget* root = DemoApp::topModal(&demo.app());
            QWidget* holder = root ? test::findByName(root, row) : nullptr;
            return holder ? holder->findChild<QFrame*>(u"menuCell"_s) : nullptr;
        },
        u"choice row "_s + row);
}

// Taps the entry showing `text` in the picker on top, and waits for it to close.
bool pickShown(DemoApp& demo, const QString& text) {
    const QPointer<QWidget> picker = DemoApp::topModal(&demo.app());
    if (!picker || !test::waitForText(picker, text)) {
        ADD_FAILURE() << "no entry " << text.toStdString() << " to pick";
        return false;
    }
    test::click(test::findByText<QLabel>(picker, text)->parentWidget());
    return test::waitUntil([&] { return DemoApp::topModal(&demo.app()) != picker; }, 5s);
}

// Ticks the category `libelle` in the category picker on top, and validates it.
bool tickCategorie(DemoApp& demo, const QString& libelle) {
    const QPointer<QWidget> picker = DemoApp::topModal(&demo.app());
    if (!picker || !test::waitForText(picker, libelle)) {
        ADD_FAILURE() << "no category " << libelle.toStdString() << " to tick";
        return false;
    }
    test::click(
        test::findByName(test::findByText<QLabel>(picker, libelle)->parentWidget(), u"categoryBox"_s));
    if (!picker) {
        ADD_FAILURE() << "the category picker closed on the tick";
        return false;
    }
    return test::clickText(picker, u"Valider"_s) &&
           test::waitUntil([&] { return DemoApp::topModal(&demo.app()) != picker; }, 5s);
}

// Picks the first open order in the order picker the discount sheet opens, then its first line.
bool pickOpenOrderAndLine(DemoApp& demo) {
    const QPointer<QWidget> sheet = DemoApp::topModal(&demo.app());
    if (!openSheet(demo, u"remiseCommandeSelector"_s)) {
        return false;
    }
    const QPointer<QWidget> picker = DemoApp::topModal(&demo.app());
    QPointer<QWidget> open;
    if (!test::waitUntil(
            [&] {
                for (QWidget* card :
                     picker ? picker->findChildren<QWidget*>(u"pastOrderCard"_s) : QList<QWidget*>()) {
                    if (card->isVisible() && test::findByText<QLabel>(card, u"Ouverte"_s)) {
                        open = card;
                        return true;
                    }
                }
                return false;
            },
            10s)) {
        ADD_FAILURE() << "no open order to pick";
        return false;
    }
    test::scrollIntoView(open);
    test::click(open);
    QPointer<QCheckBox> line;
    if (!test::waitUntil(
            [&] {
                line = sheet && DemoApp::topModal(&demo.app()) == sheet
                           ? sheet->findChild<QCheckBox*>(u"remiseLigne"_s)
                           : nullptr;
                return line && line->isVisible();
            },
            10s)) {
        ADD_FAILURE() << "the order's lines do not show";
        return false;
    }
    test::scrollIntoView(line);
    test::click(line);
    return line && line->isChecked();
}

// Taps the visible control of this name (an object name, else a caption) that opens nothing: a tab, a
// switch, a choice, a button that swaps a form in.
bool tapShown(DemoApp& demo, const QString& name) {
    QPointer<QWidget> control;
    if (!test::waitUntil(
            [&] {
                return (control = shownTile(demo, name)) != nullptr ||
                       (control = buttonShowing(demo, name)) != nullptr;
            },
            10s)) {
        ADD_FAILURE() << "nothing to tap named " << name.toStdString();
        return false;
    }
    test::scrollIntoView(control);
    test::click(control);
    return test::waitForAnimations(&demo.app());
}

// Taps the entry of this name in the picker on top (a row that paints itself), and waits for the
// picker to close.
bool pickRow(DemoApp& demo, const QString& name) {
    const QPointer<QWidget> picker = DemoApp::topModal(&demo.app());
    QPointer<QWidget> row;
    if (!picker || !test::waitUntil([&] { return (row = shownTile(demo, name)) != nullptr; }, 10s)) {
        ADD_FAILURE() << "no entry " << name.toStdString() << " to pick";
        return false;
    }
    test::scrollIntoView(row);
    test::click(row);
    return test::waitUntil([&] { return DemoApp::topModal(&demo.app()) != picker; }, 5s);
}

// Taps the tab showing `caption` on the page, where its tab bar draws it.
bool tapTab(DemoApp& demo, const QString& caption) {
    QPointer<QTabBar> bar;
    int index = -1;
    if (!test::waitUntil(
            [&] {
                for (auto* candidate : demo.app().findChildren<QTabBar*>()) {
                    for (int i = 0; candidate->isVisible() && i < candidate->count(); ++i) {
                        if (candidate->tabText(i) == caption) {
                            bar = candidate;
                            index = i;
                            return true;
                        }
                    }
                }
                return false;
            },
            10s)) {
        ADD_FAILURE() << "no tab " << caption.toStdString();
        return false;
    }
    tapWhereShown(bar, bar->tabRect(index).center());
    return test::waitUntil([&] { return bar && bar->currentIndex() == index; }, 5s) &&
           test::waitForAnimations(&demo.app());
}

// Taps the button showing `caption` in the sheet on top, and waits for that sheet to close.
bool closeWith(DemoApp& demo, const QString& caption) {
    const QPointer<QWidget> sheet = DemoApp::topModal(&demo.app());
    QAbstractButton* button = sheet ? test::findByText<QAbstractButton>(sheet, caption) : nullptr;
    if (!button) {
        ADD_FAILURE() << "no " << caption.toStdString() << " closes the sheet on top";
        return false;
    }
    test::click(button);
    return test::waitUntil([&] { return DemoApp::topModal(&demo.app()) != sheet; }, 5s) &&
           test::waitForAnimations(&demo.app());
}

// Picks, in the choice list of this name in the sheet on top, its entry `text`, or its first one.
bool pickIn(DemoApp& demo, const QString& name, const QString& text) {
    QWidget* root = DemoApp::topModal(&demo.app());
    const QPointer<QComboBox> list = root ? root->findChild<QComboBox*>(name) : nullptr;
    if (!list || !test::waitUntil([&] { return !list || list->count() > 0; }, 10s) || !list) {
        ADD_FAILURE() << "no entries in " << name.toStdString();
        return false;
    }
    test::scrollIntoView(list);
    if (!list) {
        ADD_FAILURE() << name.toStdString() << " went while it was scrolled into view";
        return false;
    }
    return test::pickEntry(list, text.isEmpty() ? list->itemText(0) : text);
}

// Picks in the group link's sheet the first member whom an establishment of the group is still
// offered to.
bool pickMembreToLink(DemoApp& demo) {
    QWidget* sheet = DemoApp::topModal(&demo.app());
    const QPointer<QComboBox> membres = sheet ? sheet->findChild<QComboBox*>(u"groupeLinkMembre"_s) : nullptr;
    const QPointer<QComboBox> etablissements =
        sheet ? sheet->findChild<QComboBox*>(u"groupeLinkEtablissement"_s) : nullptr;
    if (!membres || !etablissements ||
        !test::waitUntil([&] { return !membres || membres->count() > 0; }, 10s) || !membres) {
        ADD_FAILURE() << "no member to link";
        return false;
    }
    for (int i = 0; membres && i < membres->count(); ++i) {
        if (!pickIn(demo, u"groupeLinkMembre"_s, membres->itemText(i))) {
            return false;
        }
        if (etablissements && etablissements->count() > 0) {
            return true;
        }
    }
    ADD_FAILURE() << "every member is linked to every establishment";
    return false;
}

// Chooses, in the happy hour's row of `day`, its start and its end as its pickers offer them.
bool chooseHappyHourTimes(DemoApp& demo, const QString& day) {
    for (const QString& picker : {u"pickStart"_s, u"pickEnd"_s}) {
        const auto pickerShown = [&]() -> QWidget* {
            QWidget* row = test::findByName(&demo.app(), u"happyHourDay_"_s + day);
            QWidget* button = row ? test::findByName(row, picker) : nullptr;
            return button && button->isVisible() ? button : nullptr;
        };
        if (!tapForSheet(demo, pickerShown, picker) || !closeWith(demo, u"OK"_s)) {
            ADD_FAILURE() << "no " << picker.toStdString() << " on " << day.toStdString();
            return false;
        }
    }
    return true;
}

// Opens the edit form of the catalogue's first product (or menu) from its row's "more" menu.
bool openCatalogueEdit(DemoApp& demo, bool menu) {
    QPointer<catalogue::CatalogueItemRow> row;
    const QPointer<QScrollArea> list = demo.app().findChild<QScrollArea*>(u"categoryList"_s);
    if (!test::waitUntil(
            [&] {
                for (auto* candidate : demo.app().findChildren<catalogue::CatalogueItemRow*>()) {
                    // Its more button shows once the rights that grant it have been read.
                    if (candidate->item().isMenu == menu && candidate->isVisible() &&
                        test::shownPlace(candidate) &&
                        !candidate->partRect(catalogue::CatalogueItemRow::Part::more).isEmpty()) {
                        row = candidate;
                        return true;
                    }
                }
                // The rows are built as they come into view.
                if (list) {
                    list->verticalScrollBar()->setValue(list->verticalScrollBar()->value() +
                                                        list->viewport()->height() / 2);
                }
                return false;
            },
            10s)) {
        ADD_FAILURE() << "no catalogue row to edit";
        return false;
    }
    test::scrollIntoView(row);
    // Once the list has settled where the row shows; a tap that fell while it still moved is tapped
    // again, as a person does when nothing opened.
    bool opened = false;
    for (int attempt = 0; attempt < 2 && !opened; ++attempt) {
        if (!test::waitForAnimations(&demo.app()) || !row) {
            break;
        }
        const QRect more = row->partRect(catalogue::CatalogueItemRow::Part::more);
        tapWhereShown(row, more.center());
        opened = test::waitForText(&demo.app(), u"Modifier"_s);
    }
    if (!opened) {
        ADD_FAILURE() << "the row's menu does not open";
        return false;
    }
    const QPointer<QWidget> before = DemoApp::topModal(&demo.app());
    if (!test::clickText(&demo.app(), u"Modifier"_s)) {
        return false;
    }
    return test::waitUntil([&] { return DemoApp::topModal(&demo.app()) != before; }, 10s) &&
           test::waitForAnimations(&demo.app());
}

// The visible widget of this name, in the sheet on top when one shows, else in the window.
QWidget* shownNamed(DemoApp& demo, const QString& name) {
    QWidget* root = DemoApp::topModal(&demo.app());
    for (auto* candidate : (root ? root : &demo.app())->findChildren<QWidget*>(name)) {
        if (candidate->isVisible()) {
            return candidate;
        }
    }
    return nullptr;
}

// Taps the widget of this name (a tile, a card's button) once it shows and can be tapped.
bool tapWhenShown(DemoApp& demo, const QString& name) {
    QPointer<QWidget> widget;
    if (!test::waitUntil([&] { return (widget = shownNamed(demo, name)) != nullptr && widget->isEnabled(); },
                         10s)) {
        ADD_FAILURE() << "nothing named " << name.toStdString() << " to tap";
        return false;
    }
    test::scrollIntoView(widget);
    // Scrolling runs the events: a part built again from an answer meanwhile replaced the widget.
    if (!test::waitUntil([&] { return (widget = shownNamed(demo, name)) != nullptr && widget->isEnabled(); },
                         10s)) {
        ADD_FAILURE() << name.toStdString() << " went while it was scrolled into view";
        return false;
    }
    test::click(widget);
    return true;
}

// Waits for the sheet of this name to be the one on top, settled.
bool sheetOnTop(DemoApp& demo, const QString& name) {
    const auto onTop = [&] {
        QWidget* top = DemoApp::topModal(&demo.app());
        return top && (top->objectName() == name || top->findChild<QWidget*>(name));
    };
    if (!test::waitUntil(onTop, 10s)) {
        ADD_FAILURE() << "the sheet " << name.toStdString() << " does not open";
        return false;
    }
    return test::waitForAnimations(&demo.app());
}

// Taps the entry of the menu a "⋮" opened (a card beside it on a desktop, a sheet on a phone).
bool pickPopoverEntry(DemoApp& demo, const QString& entry) {
    QPointer<QWidget> menu;
    const auto shown = [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            for (const QString& name : {u"popoverCard"_s, u"popoverSheet"_s}) {
                for (auto* candidate : window->findChildren<QWidget*>(name)) {
                    if (candidate->isVisible() && test::findByText(candidate, entry)) {
                        menu = candidate;
                        return true;
                    }
                }
            }
        }
        return false;
    };
    if (!test::waitUntil(shown, 5s) || !test::waitForAnimations(&demo.app()) || !menu) {
        ADD_FAILURE() << "no menu entry " << entry.toStdString();
        return false;
    }
    return test::clickText(menu, entry);
}

// Closes the sheet on top, if any, and waits for it to go; false when it stays.
bool closeTopSheet(DemoApp& demo) {
    const QPointer<QWidget> sheet = DemoApp::topModal(&demo.app());
    if (!sheet) {
        return true;
    }
    closeTavikModal(sheet);
    return test::waitUntil([&] { return DemoApp::topModal(&demo.app()) != sheet; }, 2s) &&
           test::waitForAnimations(&demo.app());
}

// Closes what a case left open: its sheets, and a menu still up.
void closeLeftovers(DemoApp& demo) {
    for (int i = 0; i < 4 && DemoApp::topModal(&demo.app()); ++i) {
        (void)closeTopSheet(demo);
    }
    bool dismissed = false;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (auto* overlay : window->findChildren<TavikPopoverOverlay*>()) {
            overlay->dismiss();
            dismissed = true;
        }
        // A toast the step before left lies over the top of the page: a person closes it before
        // tapping what it covers.
        for (QPushButton* close : window->findChildren<QPushButton*>(u"toastClose"_s)) {
            if (close->isVisible()) {
                test::click(close);
                dismissed = true;
            }
        }
    }
    if (dismissed) {
        (void)test::waitForAnimations(&demo.app());
    }
}

// Runs the events until the demo has taken no request for `quiet` and the window's animations are
// done; false after `limit`.
bool settleAgainstDemo(DemoApp& demo, std::chrono::milliseconds quiet, std::chrono::milliseconds limit) {
    QElapsedTimer waited;
    waited.start();
    qint64 taken = -1;
    while (taken != demo.backend().requestsTaken()) {
        if (waited.elapsed() > limit.count()) {
            return false;
        }
        taken = demo.backend().requestsTaken();
        test::runEventsFor(quiet);
    }
    return test::waitForAnimations(&demo.app());
}

// The wizard's delivery day, three days on, picked in its calendar and confirmed.
bool chooseBcDeliveryDay(DemoApp& demo) {
    if (!tapWhenShown(demo, u"bcLivraisonDate"_s)) {
        return false;
    }
    QPointer<QCalendarWidget> calendar;
    if (!test::waitUntil(
            [&] {
                QWidget* top = DemoApp::topModal(&demo.app());
                return top && (calendar = top->findChild<QCalendarWidget*>()) != nullptr;
            },
            5s) ||
        !test::waitForAnimations(&demo.app()) || !calendar) {
        ADD_FAILURE() << "no calendar for the delivery day";
        return false;
    }
    const QPointer<QWidget> picker = DemoApp::topModal(&demo.app());
    calendar->setSelectedDate(calendar->selectedDate().addDays(3));
    if (!test::clickText(picker, u"OK"_s) ||
        !test::waitUntil(
            [&] {
                QWidget* top = DemoApp::topModal(&demo.app());
                return top && top != picker;
            },
            5s) ||
        !test::waitForAnimations(&demo.app()) || !test::clickText(DemoApp::topModal(&demo.app()), u"OK"_s)) {
        ADD_FAILURE() << "the delivery day is not confirmed";
        return false;
    }
    return test::waitUntil([&] { return DemoApp::topModal(&demo.app()) == nullptr; }, 5s);
}

// The purchase order wizard up to its last step, with the supplier's articles under their threshold.
bool reachBcRecap(DemoApp& demo) {
    QPointer<QWidget> supplier;
    if (!test::waitUntil(
            [&] {
                for (auto* card : demo.app().findChildren<QWidget*>(u"bcFournisseurCard"_s)) {
                    if (card->isVisible() && card->accessibleName() == u"Primeurs de Rungis"_s) {
                        supplier = card;
                        return true;
                    }
                }
                return false;
            },
            10s)) {
        ADD_FAILURE() << "no supplier to choose";
        return false;
    }
    test::scrollIntoView(supplier);
    test::click(supplier);
    return tapWhenShown(demo, u"bcWizardPrimaire"_s) &&
           test::waitForText(&demo.app(), u"Alertes stock ajoutées automatiquement"_s) &&
           tapWhenShown(demo, u"bcWizardPrimaire"_s) && test::waitForText(&demo.app(), u"Récapitulatif"_s) &&
           chooseBcDeliveryDay(demo);
}

// A draft order opened in the wizard from its page, taken to the step that saves it.
bool reachBcModification(DemoApp& demo) {
    if (!tapWhenShown(demo, u"bcActionModifier"_s) ||
        !test::waitUntil([&] { return demo.location() == RouteNames::staffAchatsBonCommandeCreate; }, 10s)) {
        ADD_FAILURE() << "the order's wizard does not open: " << demo.location().toStdString();
        return false;
    }
    for (int step = 0; step < 3; ++step) {
        QPointer<QWidget> next;
        if (!test::waitUntil([&] { return (next = shownNamed(demo, u"bcWizardPrimaire"_s)) != nullptr; },
                             10s)) {
            return false;
        }
        test::runEventsFor(300ms);
        // The step may have been built again meanwhile: its button is the one showing now.
        if (!next && !test::waitUntil(
                         [&] { return (next = shownNamed(demo, u"bcWizardPrimaire"_s)) != nullptr; }, 10s)) {
            return false;
        }
        if (test::shownText(next) != u"Suivant"_s) {
            return chooseBcDeliveryDay(demo);
        }
        test::click(next);
    }
    return test::waitForText(&demo.app(), u"Récapitulatif"_s) && chooseBcDeliveryDay(demo);
}

// Picks `choix` in the invoice form's choice field `champ`.
bool chooseInSaisie(DemoApp& demo, const QString& champ, const QString& choix) {
    auto* field = shownNamed(demo, champ);
    const QPointer<QAbstractButton> button = field ? field->findChild<QAbstractButton*>() : nullptr;
    if (!button) {
        ADD_FAILURE() << "no field " << champ.toStdString();
        return false;
    }
    test::scrollIntoView(button);
    test::click(button);
    if (!test::waitUntil(
            [&] {
                QWidget* top = DemoApp::topModal(&demo.app());
                return top && test::findByText(top, choix);
            },
            10s) ||
        !test::waitForAnimations(&demo.app()) || !test::clickText(DemoApp::topModal(&demo.app()), choix)) {
        ADD_FAILURE() << "no " << choix.toStdString() << " to choose";
        return false;
    }
    return test::waitUntil([&] { return DemoApp::topModal(&demo.app()) == nullptr; }, 5s);
}

// A new supplier invoice from its PDF, picked from the list's "+", then typed beside it: its
// category, supplier, number and one VAT line.
bool fillNewPurchaseInvoice(DemoApp& demo, const QString& numero) {
    if (!queueFileToPick(demo, numero + u".pdf"_s, test::samplePdf(1))) {
        return false;
    }
    if (!openSheet(demo, u"factureNouvelleButton"_s) || !sheetOnTop(demo, u"nouvelleFactureImportModal"_s) ||
        !test::clickText(DemoApp::topModal(&demo.app()), u"Choisir un fichier"_s)) {
        return false;
    }
    QPointer<achats::NouvelleFacturePage> page;
    if (!test::waitUntil(
            [&] {
                page = demo.app().findChild<achats::NouvelleFacturePage*>();
                return page && page->isVisible() && page->initialise();
            },
            10s)) {
        ADD_FAILURE() << "the invoice form does not show";
        return false;
    }
    if (!chooseInSaisie(demo, u"champCategorie"_s, u"Achats de matières premières"_s) ||
        !chooseInSaisie(demo, u"champFournisseur"_s, u"Metro Paris Nation"_s) || !page ||
        page->lignes().isEmpty()) {
        return false;
    }
    // Each field as the page holds it when its turn comes.
    const auto inPage = [&page](const std::function<QWidget*()>& field) {
        return [&page, field]() -> QWidget* { return page ? field() : nullptr; };
    };
    return typeIntoFound(inPage([&] { return page->numero(); }), numero) &&
           typeIntoFound(inPage([&] { return page->ligneRow(page->lignes().at(0)->id())->base()->edit(); }),
                         u"100"_s) &&
           typeIntoFound(inPage([&] { return page->ttc()->edit(); }), u"120,00"_s);
}

// The save button, once it shows and can be tapped: by its object name, else by its caption, else
// the tile of that name.
QWidget* saveButton(DemoApp& demo, const QString& save) {
    QPointer<QWidget> button;
    if (!test::waitUntil(
            [&] {
                return (button = shownButton(demo, save)) != nullptr ||
                       (button = buttonShowing(demo, save)) != nullptr || (button = shownTile(demo, save));
            },
            10s)) {
        auto* there = demo.app().findChild<QAbstractButton*>(save);
        ADD_FAILURE() << "no button " << save.toStdString() << " to tap: "
                      << (!there                ? "none"
                          : !there->isVisible() ? "hidden"
                                                : "disabled");
    }
    return button;
}

// Opens the form and fills it; returns its save button, or null.
QWidget* prepare(DemoApp& demo, const FormSave& save) {
    for (const QString& opener : save.openers) {
        if (!openSheet(demo, opener)) {
            return nullptr;
        }
    }
    for (const Typed& typed : save.typed) {
        if (!typeInto(demo, typed.field, typed.text)) {
            return nullptr;
        }
    }
    if (save.then && !save.then(demo)) {
        return nullptr;
    }
    // A gesture saves on the window itself.
    return save.gesture ? &demo.app() : saveButton(demo, save.save);
}

const SignedIn kOwner{u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s, RouteNames::staffDashboard};
const SignedIn kPublisherTeam{u"sophie.garnier@tavik.fr"_s, u"TavikAdmin2026!"_s, RouteNames::staffDashboard};

void doubleTapEverySave(QSize size, std::span<const FormSave> saves, const SignedIn& who) {
    {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        DemoApp demo(size, {osServicesProvider.overrideWithValue(
                               std::shared_ptr<OsServices>(std::make_shared<RecordingOsServices>()))});
        demo.signInWithEmail(who.email, who.password);
        ASSERT_TRUE(demo.reach(who.landing)) << demo.location().toStdString();
        QStringList faults;
        for (const FormSave& save : saves) {
            SCOPED_TRACE(save.form.toStdString());
            // Whatever a form that could not be filled left open.
            closeLeftovers(demo);
            launch(&demo.app(), demo.app().appRouter().router().go(save.page));
            ASSERT_TRUE(test::waitUntil([&] { return demo.location().startsWith(save.page); }, 10s))
                << demo.location().toStdString();
            // Once the page has what it reads: a part built again from its answer replaces its buttons.
            (void)settleAgainstDemo(demo, 120ms, 5s);
            QPointer<QWidget> button = prepare(demo, save);
            if (!button) {
                faults << save.form + u": no save button shows"_s;
                continue;
            }
            // Scrolling and the animations run the events: a part built again from a late answer
            // meanwhile replaced the save button (its form back where it was scrolled before), and a
            // person scrolls to the one that shows now, as often as it is replaced.
            for (int replaced = 0; button; ++replaced) {
                if (!save.gesture) {
                    test::scrollIntoView(button);
                }
                ASSERT_TRUE(test::waitForAnimations(&demo.app()));
                if (button || replaced == 5) {
                    break;
                }
                button = saveButton(demo, save.save);
            }
            if (!button) {
                faults << save.form + u": the save button went while it was scrolled into view"_s;
                continue;
            }
            const QRegularExpression path(save.pathPattern);
            const auto sent = [&] {
                int n = 0;
                for (const auto& write : demo.backend().writes()) {
                    n += (save.method.isEmpty() || write.method == save.method) &&
                         path.match(write.apiPath).hasMatch();
                }
                return n;
            };
            const int before = sent();
            const qsizetype writesBefore = demo.backend().writes().size();
            const qsizetype sheetsBefore = TavikModalOverlay::openIn(&demo.app()).size();
            // Where the save asks first, the second tap falls as the question comes up, as a person's does
            // on a screen that takes a while to draw it.
            const auto asked = [&] { return TavikModalOverlay::openIn(&demo.app()).size() > sheetsBefore; };
            // The answers wait until the second tap has landed: it must meet the first save on its way.
            demo.backend().holdWriteAnswers();
            if (save.gesture ? !save.gesture(demo)
                             : !(save.confirm.isEmpty() ? test::tapTwiceQuickly(button, 40ms)
                                                        : test::tapTwiceQuickly(button, 40ms, asked))) {
                faults << save.form + u": the save button could not be tapped twice"_s;
                demo.backend().releaseWriteAnswers();
                continue;
            }
            if (!save.confirm.isEmpty()) {
                // One question, however many taps: a second one would write a second time.
                (void)saveButton(demo, save.confirm);
                test::runEventsFor(300ms);
                ASSERT_TRUE(test::waitForAnimations(&demo.app()));
                if (const qsizetype questions = TavikModalOverlay::openIn(&demo.app()).size() - sheetsBefore;
                    questions != 1) {
                    faults << QStringLiteral("%1: a double tap asked its question %2 times")
                                  .arg(save.form)
                                  .arg(questions);
                }
                QWidget* confirm = saveButton(demo, save.confirm);
                if (!confirm || !test::tapTwiceQuickly(confirm, 40ms)) {
                    faults << save.form + u": the question's button could not be tapped twice"_s;
                    demo.backend().releaseWriteAnswers();
                    continue;
                }
            }
            // A save that sends its write once its step before it has been answered (an upload) sends it now.
            demo.backend().releaseWriteAnswers();
            if (!test::waitUntil([&] { return sent() > before; }, 5s)) {
                QStringList others;
                for (const auto& write : demo.backend().writes().mid(writesBefore)) {
                    others << QString::fromLatin1(write.method) + u' ' + write.apiPath;
                }
                faults << save.form + u": a double tap sent no save (sent: "_s + others.join(u", "_s) + u')';
                continue;
            }
            // Until the answer has come and the form has taken it (a toast, a reload, the sheet gone),
            // and whatever a second tap would have sent after it.
            (void)settleAgainstDemo(demo, 150ms, 5s);
            if (sent() != before + 1) {
                faults
                    << QStringLiteral("%1: a double tap sent %2 saves").arg(save.form).arg(sent() - before);
            }
            if (save.check) {
                if (const QString wrong = save.check(demo); !wrong.isEmpty()) {
                    faults << save.form + u": "_s + wrong;
                }
            }
            for (int i = 0; i < 4 && DemoApp::topModal(&demo.app()); ++i) {
                (void)closeTopSheet(demo);
            }
            if (QWidget* left = DemoApp::topModal(&demo.app())) {
                faults << save.form + u": a sheet stays open after it: "_s + left->objectName();
            }
        }
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u"\n"_s).toStdString();
    }
}

bool queueFileToPick(DemoApp& demo, const QString& name, const QByteArray& bytes) {
    static QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) <= 0) {
        ADD_FAILURE() << "no file " << name.toStdString() << " to pick";
        return false;
    }
    file.close();
    auto os = std::dynamic_pointer_cast<RecordingOsServices>(demo.container().read(osServicesProvider));
    if (!os) {
        ADD_FAILURE() << "the file picker is not the test's";
        return false;
    }
    os->queuePickedFiles({path});
    return true;
}

}  // namespace tavik::e2e::form_saves
