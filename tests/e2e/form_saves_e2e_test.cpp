// A quick double tap on the save button of every form of the back office, against the demo whose
// answers to writes come a while after the tap, as a distant server's: the form sends its save
// once. The second tap, falling while the first save is on its way, sends nothing more, whether the
// form stays on screen (a detail page) or closes (a sheet), at the desktop's width and at a phone's.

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
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

#include <QTemporaryDir>
#include <functional>
#include <span>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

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

enum class Typing { atTheEnd, over };

// Clicks into the field and types at the end of what it holds, or over it, as a person does.
bool typeInto(DemoApp& demo, const QString& name, const QString& text, Typing typing = Typing::atTheEnd) {
    QWidget* field = nullptr;
    if (!test::waitUntil([&] { return (field = shownField(demo, name)) != nullptr; }, 10s)) {
        ADD_FAILURE() << "no field " << name.toStdString() << " shows";
        return false;
    }
    test::scrollIntoView(field);
    test::click(field);
    if (typing == Typing::over) {
        test::replaceText(field, text);
    } else {
        test::typeText(field, text);
    }
    return true;
}

// Taps `widget` where it shows and waits for the sheet it opens over the one on top to settle.
bool tapForSheet(DemoApp& demo, QWidget* widget) {
    QWidget* before = DemoApp::topModal(&demo.app());
    test::scrollIntoView(widget);
    test::click(widget);
    return test::waitUntil([&] { return DemoApp::topModal(&demo.app()) != before; }, 5s) &&
           test::waitForAnimations(&demo.app());
}

// Taps the button that opens the form's sheet and waits for the sheet to settle.
bool openSheet(DemoApp& demo, const QString& opener) {
    QWidget* button = nullptr;
    const auto find = [&] {
        QWidget* root = DemoApp::topModal(&demo.app());
        for (auto* candidate : (root ? root : &demo.app())->findChildren<QWidget*>(opener)) {
            if (candidate->isVisible() && candidate->isEnabled()) {
                button = candidate;
                return true;
            }
        }
        return (button = buttonShowing(demo, opener)) != nullptr;
    };
    if (!test::waitUntil(find, 10s)) {
        ADD_FAILURE() << "nothing to tap opens " << opener.toStdString();
        return false;
    }
    return tapForSheet(demo, button);
}

// Taps the choice row of this name (a cell that opens a picker) and waits for its picker.
bool openPickerRow(DemoApp& demo, const QString& row) {
    QWidget* root = DemoApp::topModal(&demo.app());
    QWidget* holder = root ? test::findByName(root, row) : nullptr;
    auto* cell = holder ? holder->findChild<QFrame*>(u"menuCell"_s) : nullptr;
    if (!cell) {
        ADD_FAILURE() << "no choice row " << row.toStdString();
        return false;
    }
    return tapForSheet(demo, cell);
}

// Taps the entry showing `text` in the picker on top, and waits for it to close.
bool pickShown(DemoApp& demo, const QString& text) {
    QWidget* picker = DemoApp::topModal(&demo.app());
    if (!picker || !test::waitForText(picker, text)) {
        ADD_FAILURE() << "no entry " << text.toStdString() << " to pick";
        return false;
    }
    test::click(test::findByText<QLabel>(picker, text)->parentWidget());
    return test::waitUntil([&] { return DemoApp::topModal(&demo.app()) != picker; }, 5s);
}

// Ticks the category `libelle` in the category picker on top, and validates it.
bool tickCategorie(DemoApp& demo, const QString& libelle) {
    QWidget* picker = DemoApp::topModal(&demo.app());
    if (!picker || !test::waitForText(picker, libelle)) {
        ADD_FAILURE() << "no category " << libelle.toStdString() << " to tick";
        return false;
    }
    test::click(
        test::findByName(test::findByText<QLabel>(picker, libelle)->parentWidget(), u"categoryBox"_s));
    return test::clickText(picker, u"Valider"_s) &&
           test::waitUntil([&] { return DemoApp::topModal(&demo.app()) != picker; }, 5s);
}

// Picks the first open order in the order picker the discount sheet opens, then its first line.
bool pickOpenOrderAndLine(DemoApp& demo) {
    QWidget* sheet = DemoApp::topModal(&demo.app());
    if (!openSheet(demo, u"remiseCommandeSelector"_s)) {
        return false;
    }
    QWidget* picker = DemoApp::topModal(&demo.app());
    QWidget* open = nullptr;
    if (!test::waitUntil(
            [&] {
                for (QWidget* card : picker->findChildren<QWidget*>(u"pastOrderCard"_s)) {
                    if (card->isVisible() && test::findByText<QLabel>(card, u"OUVERTE"_s)) {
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
    QCheckBox* line = nullptr;
    if (!test::waitUntil(
            [&] {
                line = DemoApp::topModal(&demo.app()) == sheet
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
    return line->isChecked();
}

// Taps the visible control of this name (an object name, else a caption) that opens nothing: a tab, a
// switch, a choice, a button that swaps a form in.
bool tapShown(DemoApp& demo, const QString& name) {
    QWidget* control = nullptr;
    if (!test::waitUntil(
            [&] { return (control = shownTile(demo, name)) || (control = buttonShowing(demo, name)); },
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
    QWidget* picker = DemoApp::topModal(&demo.app());
    QWidget* row = nullptr;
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
    QTabBar* bar = nullptr;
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
    test::tapAt(bar->window(), bar->mapTo(bar->window(), bar->tabRect(index).center()));
    return test::waitUntil([&] { return bar->currentIndex() == index; }, 5s) &&
           test::waitForAnimations(&demo.app());
}

// Taps the button showing `caption` in the sheet on top, and waits for that sheet to close.
bool closeWith(DemoApp& demo, const QString& caption) {
    QWidget* sheet = DemoApp::topModal(&demo.app());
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
bool pickIn(DemoApp& demo, const QString& name, const QString& text = {}) {
    QWidget* root = DemoApp::topModal(&demo.app());
    auto* list = root ? root->findChild<QComboBox*>(name) : nullptr;
    if (!list || !test::waitUntil([&] { return list->count() > 0; }, 10s)) {
        ADD_FAILURE() << "no entries in " << name.toStdString();
        return false;
    }
    test::scrollIntoView(list);
    return test::pickEntry(list, text.isEmpty() ? list->itemText(0) : text);
}

// Picks in the group link's sheet the first member whom an establishment of the group is still
// offered to.
bool pickMembreToLink(DemoApp& demo) {
    QWidget* sheet = DemoApp::topModal(&demo.app());
    auto* membres = sheet ? sheet->findChild<QComboBox*>(u"groupeLinkMembre"_s) : nullptr;
    auto* etablissements = sheet ? sheet->findChild<QComboBox*>(u"groupeLinkEtablissement"_s) : nullptr;
    if (!membres || !etablissements || !test::waitUntil([&] { return membres->count() > 0; }, 10s)) {
        ADD_FAILURE() << "no member to link";
        return false;
    }
    for (int i = 0; i < membres->count(); ++i) {
        if (!pickIn(demo, u"groupeLinkMembre"_s, membres->itemText(i))) {
            return false;
        }
        if (etablissements->count() > 0) {
            return true;
        }
    }
    ADD_FAILURE() << "every member is linked to every establishment";
    return false;
}

// Chooses, in the happy hour's row of `day`, its start and its end as its pickers offer them.
bool chooseHappyHourTimes(DemoApp& demo, const QString& day) {
    for (const QString& picker : {u"pickStart"_s, u"pickEnd"_s}) {
        QWidget* row = nullptr;
        QWidget* button = nullptr;
        if (!test::waitUntil(
                [&] {
                    row = test::findByName(&demo.app(), u"happyHourDay_"_s + day);
                    button = row ? test::findByName(row, picker) : nullptr;
                    return button && button->isVisible();
                },
                10s) ||
            !tapForSheet(demo, button) || !closeWith(demo, u"OK"_s)) {
            ADD_FAILURE() << "no " << picker.toStdString() << " on " << day.toStdString();
            return false;
        }
    }
    return true;
}

// Opens the edit form of the catalogue's first product (or menu) from its row's "more" menu.
bool openCatalogueEdit(DemoApp& demo, bool menu) {
    catalogue::CatalogueItemRow* row = nullptr;
    auto* list = demo.app().findChild<QScrollArea*>(u"categoryList"_s);
    if (!test::waitUntil(
            [&] {
                for (auto* candidate : demo.app().findChildren<catalogue::CatalogueItemRow*>()) {
                    if (candidate->item().isMenu == menu && candidate->isVisible() &&
                        test::shownPlace(candidate)) {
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
        if (!test::waitForAnimations(&demo.app())) {
            break;
        }
        const QRect more = row->partRect(catalogue::CatalogueItemRow::Part::more);
        test::tapAt(row->window(), row->mapTo(row->window(), more.center()));
        opened = test::waitForText(&demo.app(), u"Modifier"_s);
    }
    if (!opened) {
        ADD_FAILURE() << "the row's menu does not open";
        return false;
    }
    QWidget* before = DemoApp::topModal(&demo.app());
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
    QWidget* widget = nullptr;
    if (!test::waitUntil([&] { return (widget = shownNamed(demo, name)) != nullptr && widget->isEnabled(); },
                         10s)) {
        ADD_FAILURE() << "nothing named " << name.toStdString() << " to tap";
        return false;
    }
    test::scrollIntoView(widget);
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
    QWidget* menu = nullptr;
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
    if (!test::waitUntil(shown, 5s) || !test::waitForAnimations(&demo.app())) {
        ADD_FAILURE() << "no menu entry " << entry.toStdString();
        return false;
    }
    return test::clickText(menu, entry);
}

// Closes what a case left open: its sheets, and a menu still up.
void closeLeftovers(DemoApp& demo) {
    for (int i = 0; i < 4 && DemoApp::topModal(&demo.app()); ++i) {
        closeTavikModal(DemoApp::topModal(&demo.app()));
        test::runEventsFor(400ms);
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (auto* overlay : window->findChildren<TavikPopoverOverlay*>()) {
            overlay->dismiss();
        }
    }
    test::runEventsFor(200ms);
}

// The wizard's delivery day, three days on, picked in its calendar and confirmed.
bool chooseBcDeliveryDay(DemoApp& demo) {
    if (!tapWhenShown(demo, u"bcLivraisonDate"_s)) {
        return false;
    }
    QCalendarWidget* calendar = nullptr;
    if (!test::waitUntil(
            [&] {
                QWidget* top = DemoApp::topModal(&demo.app());
                return top && (calendar = top->findChild<QCalendarWidget*>()) != nullptr;
            },
            5s) ||
        !test::waitForAnimations(&demo.app())) {
        ADD_FAILURE() << "no calendar for the delivery day";
        return false;
    }
    QWidget* picker = DemoApp::topModal(&demo.app());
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
    QWidget* supplier = nullptr;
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
        QWidget* next = nullptr;
        if (!test::waitUntil([&] { return (next = shownNamed(demo, u"bcWizardPrimaire"_s)) != nullptr; },
                             10s)) {
            return false;
        }
        test::runEventsFor(300ms);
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
    auto* button = field ? field->findChild<QAbstractButton*>() : nullptr;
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
    static QTemporaryDir folder;
    const QString pdf = QDir(folder.path()).filePath(numero + u".pdf"_s);
    QFile file(pdf);
    if (!file.open(QIODevice::WriteOnly) || file.write(test::samplePdf(1)) <= 0) {
        ADD_FAILURE() << "no PDF to pick";
        return false;
    }
    file.close();
    auto os = std::dynamic_pointer_cast<RecordingOsServices>(demo.container().read(osServicesProvider));
    if (!os) {
        ADD_FAILURE() << "the file picker is not the test's";
        return false;
    }
    os->queuePickedFiles({pdf});
    if (!openSheet(demo, u"factureNouvelleButton"_s) || !sheetOnTop(demo, u"nouvelleFactureImportModal"_s) ||
        !test::clickText(DemoApp::topModal(&demo.app()), u"Choisir un fichier"_s)) {
        return false;
    }
    achats::NouvelleFacturePage* page = nullptr;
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
        !chooseInSaisie(demo, u"champFournisseur"_s, u"Metro Paris Nation"_s) || page->lignes().isEmpty()) {
        return false;
    }
    test::scrollIntoView(page->numero());
    test::click(page->numero());
    test::typeText(page->numero(), numero);
    QLineEdit* base = page->ligneRow(page->lignes().at(0)->id())->base()->edit();
    test::scrollIntoView(base);
    test::click(base);
    test::typeText(base, u"100"_s);
    test::scrollIntoView(page->ttc()->edit());
    test::click(page->ttc()->edit());
    test::typeText(page->ttc()->edit(), u"120,00"_s);
    return true;
}

struct Typed {
    QString field;  // object name of the field
    QString text;   // typed at the end of what it holds
};

struct FormSave {
    QString form;         // what the case is, for the failure
    QString page;         // where the form shows, or the page whose button opens it
    QStringList openers;  // tapped in turn to reach the form (an object name or a caption)
    QList<Typed> typed;   // what a save needs
    QString save;         // the save button: its object name, else its caption
    QByteArray method;    // the write the save sends ("": any)
    QString pathPattern;  // below "/api", as a regular expression
    // What else the form asks before its save (a choice in a list, a question): true when done.
    std::function<bool(DemoApp&)> then = {};
    // The button of the question the save asks before it writes, tapped twice quickly in its turn
    // ("": the save writes at once).
    QString confirm = {};
};

// The save button, once it shows and can be tapped: by its object name, else by its caption, else
// the tile of that name.
QWidget* saveButton(DemoApp& demo, const QString& save) {
    QWidget* button = nullptr;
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
    return saveButton(demo, save.save);
}

// Where nothing is typed, the form saves what it shows (a detail page, a settings card).
const FormSave kSaves[] = {
    {u"a table's details"_s,
     RouteNames::staffEtablissementTableDetailFor(u"table-halles-24"_s),
     {},
     {{u"tablePlaces"_s, u"0"_s}},
     u"tableEnregistrer"_s,
     "PUT",
     u"^/tables/[^/]+/?$"_s},
    {u"an employee's details"_s,
     RouteNames::staffEtablissementEmployeDetailFor(u"user-lea-roux"_s),
     {},
     {},
     u"saveEmploye"_s,
     "",
     u"^/(users|employes)/"_s},
    {u"a terminal's details"_s,
     RouteNames::staffEtablissementDeviceDetailFor(u"device-ecran-cuisine"_s),
     {},
     {},
     u"saveDevice"_s,
     "",
     u"^/devices/"_s},
    {u"the opening hours"_s,
     RouteNames::staffParametresInformations,
     {},
     {},
     u"horairesSave"_s,
     "",
     u"horaires"_s},
    {u"the transfers' settings"_s,
     RouteNames::staffParametresVirements,
     {},
     {},
     u"virementsSave"_s,
     "",
     u"psp"_s},
    {u"the customer terms' draft"_s,
     RouteNames::staffParametresConditionsClient,
     {},
     {{u"conditions-emplacement-delai_annulation"_s, u" Prévenir la veille."_s}},
     u"conditions-brouillon-enregistrer"_s,
     "",
     u"conditions/brouillon"_s},
    {u"the customer terms' mediator"_s,
     RouteNames::staffParametresConditionsClient,
     {},
     {{u"conditions-mediateur-nom"_s, u" Médiation"_s}},
     u"conditions-mediateur-enregistrer"_s,
     "",
     u"conditions/mediateur"_s},
    {u"a business customer's account"_s,
     RouteNames::staffClientsProDetailFor(u"cp-atelier-lumiere"_s),
     {},
     {},
     u"Enregistrer"_s,
     "",
     u"clients"_s},
    {u"a new supplier"_s,
     RouteNames::staffAchatsFournisseurs,
     {u"fournisseursAdd"_s},
     {{u"fournisseur_nom"_s, u"Fromagerie Quatrehomme"_s}},
     u"Créer"_s,
     "POST",
     u"fournisseurs"_s},
    {u"new QR codes"_s,
     RouteNames::staffEtablissementQrCodes,
     {u"qrCodesAdd"_s},
     {{u"qrCount"_s, u"1"_s}},
     u"Créer"_s,
     "POST",
     u"qr"_s},
    {u"a new closure"_s,
     RouteNames::staffParametresConges,
     {u"Ajouter une fermeture"_s},
     {},
     u"Enregistrer"_s,
     "POST",
     u"fermetures"_s},
    {u"a new table"_s,
     RouteNames::staffEtablissementTablesComptoirs,
     {u"tablesAjouter"_s},
     {{u"tableNumero"_s, u"40"_s}, {u"tableEtage"_s, u"0"_s}, {u"tablePlaces"_s, u"2"_s}},
     u"Créer"_s,
     "POST",
     u"^/tables/?$"_s},
    {u"a new category"_s,
     RouteNames::staffEtablissementCatalogue,
     {u"catalogueAdd"_s, u"optionManageCategories"_s, u"categoriesAdd"_s},
     {{u"categorieNom"_s, u"Fromages affinés"_s}},
     u"Créer"_s,
     "POST",
     u"categor"_s},
    // Its "Créer" asks first: the save is the question's "Confirmer".
    {u"a new employee"_s,
     RouteNames::staffEtablissementEmployesTerminaux,
     {u"nouvelEmploye"_s},
     {{u"userFirstName"_s, u"Emma"_s},
      {u"userLastName"_s, u"Blanc"_s},
      {u"userEmail"_s, u"emma@bistrot-halles.fr"_s}},
     u"Confirmer"_s,
     "POST",
     u"users"_s,
     [](DemoApp& demo) {
         auto* role = DemoApp::topModal(&demo.app())->findChild<QComboBox*>(u"userRole"_s);
         return role && test::pickEntry(role, u"Serveur"_s) && openSheet(demo, u"Créer"_s);
     }},
    // Its "Créer" asks "Créer le produit ?" first.
    {u"a new product"_s,
     RouteNames::staffEtablissementCatalogue,
     {u"catalogueAdd"_s, u"optionCreateProduit"_s},
     {{u"produitNom"_s, u"Tartine de chèvre"_s}, {u"produitPrix"_s, u"9,50"_s}},
     u"produitSubmit"_s,
     "POST",
     u"produits"_s,
     [](DemoApp& demo) {
         QWidget* page = DemoApp::topModal(&demo.app());
         auto* typeVente = page->findChild<QComboBox*>(u"produitTypeVente"_s);
         return openPickerRow(demo, u"produitTva"_s) && pickShown(demo, u"Intermédiaire"_s) &&
                openPickerRow(demo, u"produitCategorie"_s) && tickCategorie(demo, u"Entrées"_s) &&
                typeVente && (test::scrollIntoView(typeVente), test::pickEntry(typeVente, u"Nourriture"_s));
     },
     u"Confirmer"_s},
    {u"a new menu"_s,
     RouteNames::staffEtablissementCatalogue,
     {u"catalogueAdd"_s, u"optionCreateMenu"_s},
     {{u"menuNom"_s, u"Formule tartine"_s}, {u"menuPrix"_s, u"14,50"_s}},
     u"menuSubmit"_s,
     "POST",
     u"menus"_s,
     [](DemoApp& demo) {
         return openPickerRow(demo, u"menuCategorieCell"_s) && tickCategorie(demo, u"Formules"_s);
     }},
    // The order and its line are picked in the sheet before its "Créer".
    {u"a new discount"_s,
     RouteNames::staffVentesRemises,
     {u"remiseCreate"_s},
     {{u"remiseNom"_s, u"Habitué"_s}, {u"remiseMotif"_s, u"Client fidèle"_s}, {u"remiseValeur"_s, u"10"_s}},
     u"Créer"_s,
     "POST",
     u"remises"_s,
     pickOpenOrderAndLine},
    // The chosen template comes back from its sheet, and the page saves it.
    {u"a reminder's mail template"_s,
     RouteNames::staffClientsProRelancesAuto,
     {u"relanceNiveauMail"_s},
     {{u"mailTemplateObjet"_s, u" (rappel)"_s}},
     u"Enregistrer"_s,
     "PUT",
     u"relances-clients/config"_s},
    {u"a happy hour"_s,
     RouteNames::staffEtablissementCatalogueHappyHour,
     {},
     {},
     u"ruleSave"_s,
     "POST",
     u"^/happy-hours/"_s,
     [](DemoApp& demo) { return chooseHappyHourTimes(demo, u"monday"_s); }},
    {u"a new terminal"_s,
     RouteNames::staffEtablissementEmployesTerminaux,
     {},
     {},
     u"Créer"_s,
     "POST",
     u"^/devices/?$"_s,
     [](DemoApp& demo) {
         return tapTab(demo, u"Appareils"_s) && openSheet(demo, u"nouvelAppareil"_s) &&
                typeInto(demo, u"deviceName"_s, u"Tablette terrasse"_s) &&
                typeInto(demo, u"deviceSecret"_s, u"Terrasse-2027"_s) && tapShown(demo, u"Bar"_s);
     }},
    // From a new product's preparation stations: the station's sheet hands its name to the picker,
    // which creates it.
    {u"a new preparation station"_s,
     RouteNames::staffEtablissementCatalogue,
     {u"catalogueAdd"_s, u"optionCreateProduit"_s, u"produitPostesPrep"_s, u"prepStationAdd"_s},
     {{u"prepStationNom"_s, u"Plancha"_s}},
     u"Créer"_s,
     "POST",
     u"^/prep-stations/"_s},
    {u"a new loyalty reward"_s,
     RouteNames::staffExploitationFidelite,
     {u"loyalty-add-reward"_s},
     {{u"loyalty-reward-libelle"_s, u"Café offert"_s}, {u"loyalty-reward-points"_s, u"50"_s}},
     u"Créer"_s,
     "POST",
     u"^/loyalty/rewards"_s,
     [](DemoApp& demo) {
         return openSheet(demo, u"loyalty-reward-target"_s) && pickRow(demo, u"loyalty-target-prod-cafe"_s);
     }},
    {u"a new group link"_s,
     RouteNames::staffGroupeAcces,
     {u"groupeAccesRattacher"_s},
     {},
     u"Rattacher"_s,
     "POST",
     u"^/groupe/membres/[^/]+/links"_s,
     [](DemoApp& demo) {
         return pickMembreToLink(demo) && pickIn(demo, u"groupeLinkEtablissement"_s) &&
                pickIn(demo, u"groupeLinkRole"_s, u"Serveur"_s);
     }},
    {u"the documents' personalisation"_s,
     RouteNames::staffParametresPersonnalisation,
     {},
     {{u"brandingFooter"_s, u" Merci de votre visite."_s}},
     u"dirtyBarSave"_s,
     "PUT",
     u"^/document-branding/"_s},
    {u"the establishment's information"_s,
     RouteNames::staffParametresInformations,
     {},
     {{u"info_wifi_name"_s, u"-5G"_s}},
     u"dirtyBarSave"_s,
     "PATCH",
     u"/identite$"_s},
    {u"the preferences"_s,
     RouteNames::staffParametresPreferences,
     {},
     {},
     u"dirtyBarSave"_s,
     "PATCH",
     u"/preferences$"_s,
     [](DemoApp& demo) { return tapShown(demo, u"pref_auto_desactivate_stock_if_epuise"_s); }},
    {u"the legal and fiscal settings"_s,
     RouteNames::staffParametresLegalFiscal,
     {},
     {{u"legal_rcs"_s, u" Paris"_s}},
     u"dirtyBarSave"_s,
     "PATCH",
     u"/legal$"_s},
    // The VAT card's choices save as they are tapped, after a question where the change weighs.
    {u"the VAT's due moment"_s,
     RouteNames::staffParametresLegalFiscal,
     {},
     {},
     u"exigibilite_ENCAISSEMENTS"_s,
     "PATCH",
     u"^/parametres-fiscaux/"_s,
     {},
     u"Enregistrer"_s},
    {u"the deposits' VAT rate"_s,
     RouteNames::staffParametresLegalFiscal,
     {},
     {},
     u"taux_20"_s,
     "PATCH",
     u"^/parametres-fiscaux/"_s},
    {u"a role's permission"_s,
     RouteNames::staffParametresPermissions,
     {},
     {},
     u"permission-discount.create"_s,
     "",
     u"permissions"_s},
    {u"the e-invoicing platform's connection"_s,
     RouteNames::staffParametresFacturationElectronique,
     {},
     {{u"einvoice-nom"_s, u"chorus_pro"_s},
      {u"einvoice-flow-url"_s, u"https://flow.chorus.example.fr"_s},
      {u"einvoice-token-url"_s, u"https://auth.chorus.example.fr/token"_s},
      {u"einvoice-client-id"_s, u"bistrot-halles"_s},
      {u"einvoice-client-secret"_s, u"s3cret-Halles"_s}},
     u"dirtyBarSave"_s,
     "POST",
     u"^/einvoice-config/"_s},
    {u"tap to pay on the terminals"_s,
     RouteNames::staffParametresStripe,
     {},
     {},
     u"tapToPaySwitch"_s,
     "PUT",
     u"^/terminal/restos/[^/]+/settings"_s},
    {u"my account's profile"_s,
     RouteNames::staffParametresMonCompte,
     {},
     {{u"compte-nom"_s, u"-Lefèvre"_s}},
     u"dirtyBarSave"_s,
     "PATCH",
     u"^/users/me/?$"_s},
    {u"my account's PIN"_s,
     RouteNames::staffParametresMonCompte,
     {},
     {{u"compte-pin-actuel"_s, u"241190"_s},
      {u"compte-pin-nouveau"_s, u"251190"_s},
      {u"compte-pin-confirmation"_s, u"251190"_s}},
     u"compteModifierPin"_s,
     "PATCH",
     u"^/users/me/change-pin"_s},
    // The session goes on with the tokens the change hands back.
    {u"my account's password"_s,
     RouteNames::staffParametresMonCompte,
     {},
     {{u"compte-mdp-actuel"_s, u"Halles2026!"_s},
      {u"compte-mdp-nouveau"_s, u"Halles2027!"_s},
      {u"compte-mdp-confirmation"_s, u"Halles2027!"_s}},
     u"compteModifierMotDePasse"_s,
     "PATCH",
     u"^/users/me/change-password"_s},
    {u"the click and collect settings"_s,
     RouteNames::staffClickAndCollectConfig,
     {},
     {{u"cc-config-pickup-message"_s, u" Merci !"_s}},
     u"dirtyBarSave"_s,
     "PUT",
     u"^/click-and-collect/config"_s},
    {u"the booking rules"_s,
     RouteNames::staffReservationConfig,
     {},
     {},
     u"dirtyBarSave"_s,
     "PUT",
     u"^/reservations/config"_s,
     [](DemoApp& demo) { return typeInto(demo, u"noShowDelay"_s, u"25"_s, Typing::over); }},
    {u"an existing product"_s,
     RouteNames::staffEtablissementCatalogue,
     {},
     {},
     u"produitSubmit"_s,
     "PUT",
     u"^/produits/[^/]+/?$"_s,
     [](DemoApp& demo) {
         return openCatalogueEdit(demo, false) && typeInto(demo, u"produitNom"_s, u" maison"_s);
     }},
    {u"an existing menu"_s,
     RouteNames::staffEtablissementCatalogue,
     {},
     {},
     u"menuSubmit"_s,
     "PUT",
     u"^/menus/[^/]+/?$"_s,
     [](DemoApp& demo) {
         return openCatalogueEdit(demo, true) && typeInto(demo, u"menuNom"_s, u" du jour"_s);
     }},
    // The winter closure, still to come, opened from its card's "Modifier".
    {u"an existing closure"_s,
     RouteNames::staffParametresConges,
     {},
     {},
     u"Enregistrer"_s,
     "PUT",
     u"^/restos/[^/]+/fermetures/[^/]+$"_s,
     [](DemoApp& demo) {
         QWidget* card = nullptr;
         if (!test::waitUntil(
                 [&] {
                     return (card = shownNamed(demo, u"closureCard-fermeture-halles-hiver"_s)) != nullptr;
                 },
                 10s)) {
             ADD_FAILURE() << "no card for the winter closure";
             return false;
         }
         return tapForSheet(demo, test::findByName(card, u"closureModifier"_s)) &&
                sheetOnTop(demo, u"closureEditSheet"_s);
     }},
    // Two guests tomorrow at 20h00, a day the restaurant takes bookings whatever today is.
    {u"a new reservation"_s,
     RouteNames::staffExploitationReservations,
     {u"reservations-create"_s},
     {},
     u"Créer la réservation"_s,
     "POST",
     u"^/reservations/?$"_s,
     [](DemoApp& demo) {
         const QString tomorrow = QDate::currentDate().addDays(1).toString(Qt::ISODate);
         return tapShown(demo, u"partySize-2"_s) && tapShown(demo, u"dateChip-"_s + tomorrow) &&
                tapWhenShown(demo, u"slotChip-20h00"_s) && test::waitForAnimations(&demo.app()) &&
                typeInto(demo, u"createReservationName"_s, u"Marc Dupont"_s) &&
                typeInto(demo, u"createReservationPhone"_s, u"06 12 34 56 78"_s);
     }},
    // The month still to pay out, shared among those ticked by default.
    {u"the tip payout"_s,
     RouteNames::staffVentesPourboires,
     {u"pourboires-reverser-ouvrir"_s},
     {},
     u"Enregistrer le reversement"_s,
     "POST",
     u"^/pourboires/reversements/?$"_s},
    // The first two reservable tables the sheet offers.
    {u"a new combination"_s,
     RouteNames::staffReservationCombinations,
     {u"combinationsCreate"_s},
     {},
     u"sheetFooterPrimary"_s,
     "POST",
     u"^/reservations/combinations/?$"_s,
     [](DemoApp& demo) {
         for (int picked = 0; picked < 2; ++picked) {
             QWidget* tile = nullptr;
             if (!test::waitUntil(
                     [&] {
                         int seen = 0;
                         for (auto* candidate : DemoApp::topModal(&demo.app())->findChildren<QWidget*>()) {
                             if (candidate->objectName().startsWith(u"selectableTable_"_s) &&
                                 candidate->isVisible() && seen++ == picked) {
                                 tile = candidate;
                                 return true;
                             }
                         }
                         return false;
                     },
                     10s)) {
                 ADD_FAILURE() << "no reservable table to combine";
                 return false;
             }
             test::scrollIntoView(tile);
             test::click(tile);
             test::runEventsFor(200ms);
         }
         return test::waitForText(DemoApp::topModal(&demo.app()), u"Créer la combinaison"_s);
     }},
    {u"a suggested combination"_s,
     RouteNames::staffReservationCombinations,
     {u"combinationsSuggestions"_s},
     {},
     u"sheetFooterPrimary"_s,
     "POST",
     u"^/reservations/combinations/?$"_s,
     [](DemoApp& demo) {
         return tapShown(demo, u"suggestionBox_0"_s) &&
                test::waitForText(DemoApp::topModal(&demo.app()), u"Créer (1)"_s);
     }},
    // A dish of table 2 still in preparation: its remark typed in the sheet its line opens, then the
    // correction's question, whose "Enregistrer" writes.
    {u"a table's remark"_s,
     RouteNames::staffExploitationResumeTableFor(u"table-halles-2"_s, std::nullopt, false, 2),
     {},
     {},
     u"Enregistrer"_s,
     "PATCH",
     u"^/contenir/remarques"_s,
     [](DemoApp& demo) {
         exploitation::ResumeTableTourneeCard* card = nullptr;
         if (!test::waitUntil(
                 [&] {
                     for (auto* candidate :
                          demo.app().findChildren<exploitation::ResumeTableTourneeCard*>()) {
                         if (candidate->isVisible()) {
                             card = candidate;
                             return true;
                         }
                     }
                     return false;
                 },
                 10s)) {
             ADD_FAILURE() << "no dish in preparation";
             return false;
         }
         test::scrollIntoView(card);
         if (!test::waitForAnimations(&demo.app())) {
             return false;
         }
         test::tapAt(card->window(), card->mapTo(card->window(), card->ligneRect(0).center()));
         if (!sheetOnTop(demo, u"setRemarkSheet"_s)) {
             return false;
         }
         QWidget* sheet = DemoApp::topModal(&demo.app());
         QWidget* field = sheet->findChild<QPlainTextEdit*>();
         if (!field) {
             field = sheet->findChild<QLineEdit*>();
         }
         if (!field) {
             ADD_FAILURE() << "no remark to type";
             return false;
         }
         test::click(field);
         test::typeText(field, u"Bien cuit"_s);
         return closeWith(demo, u"Valider"_s) &&
                test::waitUntil(
                    [&] {
                        QWidget* top = DemoApp::topModal(&demo.app());
                        return top && test::findByText(top, u"Envoyer la correction ?"_s);
                    },
                    5s);
     }},
};

// The purchases' and stocks' forms, in a table of their own so that it runs beside the others.
const FormSave kPurchaseSaves[] = {
    {u"a new purchase order"_s,
     RouteNames::staffAchatsBonCommandeCreate,
     {},
     {},
     u"bcWizardPrimaire"_s,
     "POST",
     u"^/bons-commande-fournisseur/?$"_s,
     reachBcRecap},
    {u"a purchase order modified"_s,
     RouteNames::staffAchatsBonCommandeDetailFor(u"bc-2026-044"_s),
     {},
     {},
     u"bcWizardPrimaire"_s,
     "PUT",
     u"^/bons-commande-fournisseur/[^/]+$"_s,
     reachBcModification},
    {u"a stock entry from a purchase order"_s,
     RouteNames::staffStocksEntreeStockBcFor(u"bc-2026-041"_s),
     {},
     {},
     u"pointageValider"_s,
     "POST",
     u"entrees-stock"_s,
     [](DemoApp& demo) {
         return tapWhenShown(demo, u"toutMarquerConforme"_s) &&
                test::waitForText(&demo.app(), u"Toutes les lignes sont pointées"_s);
     }},
    {u"a new purchase invoice's draft"_s,
     RouteNames::staffAchatsFacturesAchats,
     {},
     {},
     u"saisieEnregistrerBrouillon"_s,
     "POST",
     u"^/achats/?$"_s,
     [](DemoApp& demo) { return fillNewPurchaseInvoice(demo, u"MET-24501"_s); }},
    {u"a new purchase invoice validated"_s,
     RouteNames::staffAchatsFacturesAchats,
     {},
     {},
     u"Valider"_s,
     "POST",
     u"^/achats/"_s,
     [](DemoApp& demo) { return fillNewPurchaseInvoice(demo, u"MET-24502"_s); }},
    {u"a purchase invoice modified"_s,
     RouteNames::staffAchatsFactureModifierFor(u"achat-13"_s),
     {},
     {},
     u"Enregistrer les modifications"_s,
     "",
     u"^/achats/[^/]+$"_s,
     [](DemoApp& demo) {
         return test::waitUntil(
             [&] {
                 auto* page = demo.app().findChild<achats::NouvelleFacturePage*>();
                 return page && page->isVisible() && page->initialise();
             },
             10s);
     }},
    {u"a payment recorded on a purchase invoice"_s,
     RouteNames::staffAchatsFactureAchatDetailFor(u"achat-04"_s),
     {u"paiementMarquerPayee"_s},
     {},
     u"Marquer comme payée"_s,
     "POST",
     u"^/paiements-fournisseur/?$"_s},
    {u"a transfer scheduled for a purchase invoice"_s,
     RouteNames::staffAchatsFactureAchatDetailFor(u"achat-02"_s),
     {u"paiementProgrammer"_s},
     {},
     u"Programmer le virement"_s,
     "POST",
     u"planifier"_s},
    {u"a supplier modified"_s,
     RouteNames::staffAchatsFournisseurDetailFor(u"four-metro"_s),
     {},
     {},
     u"Modifier"_s,
     "PUT",
     u"^/fournisseurs/[^/]+$"_s,
     [](DemoApp& demo) {
         return tapWhenShown(demo, u"fournisseurMore"_s) && pickPopoverEntry(demo, u"Modifier"_s) &&
                sheetOnTop(demo, u"fournisseurCreationModal"_s);
     }},
    {u"the supplier's articles"_s,
     RouteNames::staffAchatsFournisseurDetailFor(u"four-metro"_s),
     {u"fournisseurAssocier"_s},
     {},
     u"Valider"_s,
     "POST",
     u"associer"_s,
     [](DemoApp& demo) {
         QWidget* sheet = DemoApp::topModal(&demo.app());
         if (!sheet || !test::waitForText(sheet, u"Fleur de sel de Guérande"_s)) {
             return false;
         }
         for (auto* row : sheet->findChildren<QWidget*>(u"associerRow"_s)) {
             if (row->isVisible() && test::findByText(row, u"Fleur de sel de Guérande"_s)) {
                 test::scrollIntoView(row);
                 test::click(row);
                 return test::waitForText(sheet, u"1 article sélectionné"_s, test::TextMatch::Contains);
             }
         }
         return false;
     }},
    {u"a new stock article"_s,
     RouteNames::staffStocksArticlesInventaire,
     {u"inventoryItemsAdd"_s},
     {{u"articleLibelle"_s, u"Piment d'Espelette"_s}},
     u"Créer"_s,
     "POST",
     u"^/inventory-items/?$"_s,
     [](DemoApp& demo) {
         QWidget* modal = DemoApp::topModal(&demo.app());
         return tapForSheet(demo, shownNamed(demo, u"pickUnite"_s)) &&
                test::clickText(DemoApp::topModal(&demo.app()), u"kg"_s) &&
                test::waitUntil([&] { return DemoApp::topModal(&demo.app()) == modal; }, 5s);
     }},
    {u"a stock article modified"_s,
     RouteNames::staffStocksArticleDetailFor(u"inv-farine"_s),
     {},
     {},
     u"Modifier"_s,
     "PUT",
     u"^/inventory-items/[^/]+$"_s,
     [](DemoApp& demo) {
         return tapWhenShown(demo, u"detailsStockMenu"_s) && tapWhenShown(demo, u"detailsStockModifier"_s) &&
                sheetOnTop(demo, u"inventoryItemCreationModal"_s);
     }},
    {u"a manual stock entry"_s,
     RouteNames::staffStocksArticleDetailFor(u"inv-farine"_s),
     {u"ficheEntreeManuelle"_s},
     {{u"manualQuantite"_s, u"2,5"_s}},
     u"Enregistrer l'entrée"_s,
     "POST",
     u"entree-manuelle"_s},
    {u"a manual stock exit"_s,
     RouteNames::staffStocksArticleDetailFor(u"inv-farine"_s),
     {u"ficheSortieManuelle"_s},
     {{u"manualQuantite"_s, u"1"_s}},
     u"Enregistrer la sortie"_s,
     "POST",
     u"sortie-manuelle"_s},
    {u"a stock article's barcode"_s,
     RouteNames::staffStocksArticleDetailFor(u"inv-farine"_s),
     {u"barcodesAdd"_s},
     {},
     u"Ajouter"_s,
     "POST",
     u"barcodes"_s,
     [](DemoApp& demo) {
         auto* code = DemoApp::topModal(&demo.app())->findChild<QLineEdit*>();
         if (!code) {
             return false;
         }
         test::click(code);
         test::typeText(code, u"3017620422003"_s);
         return true;
     }},
    {u"a stock article's container"_s,
     RouteNames::staffStocksArticleDetailFor(u"inv-farine"_s),
     {u"contenantsAdd"_s},
     {{u"containerContenance"_s, u"25"_s}},
     u"Ajouter"_s,
     "POST",
     u"inventory-container-types"_s,
     [](DemoApp& demo) {
         QWidget* modal = DemoApp::topModal(&demo.app());
         if (!tapForSheet(demo, shownNamed(demo, u"containerNom"_s)) ||
             !test::waitForText(DemoApp::topModal(&demo.app()), u"Sac"_s)) {
             return false;
         }
         test::click(test::findByText<QPushButton>(DemoApp::topModal(&demo.app()), u"Sac"_s));
         return test::waitUntil([&] { return DemoApp::topModal(&demo.app()) == modal; }, 5s);
     }},
    // Every line counted first; its button asks "Valider l'inventaire ?".
    {u"a stock-take validated"_s,
     RouteNames::staffStocksInventaireSessionFor(u"inv-count-semaine"_s),
     {},
     {},
     u"sessionInventaireValidate"_s,
     "POST",
     u"validate"_s,
     [](DemoApp& demo) { return countEveryStockTakeLine(demo, u"inv-count-semaine"_s); },
     u"Valider"_s},
    // Its button asks "Créer un nouvel inventaire ?" first.
    {u"a new stock-take"_s,
     RouteNames::staffStocksInventaires,
     {},
     {},
     u"inventairesCreate"_s,
     "POST",
     u"^/stock-inventory-counts/?$"_s,
     {},
     u"Créer"_s},
};

// Every form of the table at one width, on a demo of its own: each width runs as its own test, so
// that both can run side by side.
// Who signs in for a table: the restaurant's owner, or the publisher's team for its back office.
struct SignedIn {
    QString email;
    QString password;
    QString landing;
};

const SignedIn kOwner{u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s, RouteNames::staffDashboard};

void doubleTapEverySave(QSize size, std::span<const FormSave> saves = kSaves, const SignedIn& who = kOwner) {
    {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        DemoApp demo(size, {osServicesProvider.overrideWithValue(
                               std::shared_ptr<OsServices>(std::make_shared<RecordingOsServices>()))});
        demo.signInWithEmail(who.email, who.password);
        ASSERT_TRUE(demo.reach(who.landing)) << demo.location().toStdString();
        demo.backend().delayWriteAnswers(400ms);
        QStringList faults;
        for (const FormSave& save : saves) {
            SCOPED_TRACE(save.form.toStdString());
            // Whatever a form that could not be filled left open.
            closeLeftovers(demo);
            launch(&demo.app(), demo.app().appRouter().router().go(save.page));
            ASSERT_TRUE(test::waitUntil([&] { return demo.location().startsWith(save.page); }, 10s))
                << demo.location().toStdString();
            // Once the page has what it reads: a part built again from its answer replaces its buttons.
            test::runEventsFor(500ms);
            QWidget* button = prepare(demo, save);
            if (!button) {
                faults << save.form + u": no save button shows"_s;
                continue;
            }
            test::scrollIntoView(button);
            ASSERT_TRUE(test::waitForAnimations(&demo.app()));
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
            if (!(save.confirm.isEmpty() ? test::tapTwiceQuickly(button, 40ms)
                                         : test::tapTwiceQuickly(button, 40ms, asked))) {
                faults << save.form + u": the save button could not be tapped twice"_s;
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
                    continue;
                }
            }
            if (!test::waitUntil([&] { return sent() > before; }, 5s)) {
                QStringList others;
                for (const auto& write : demo.backend().writes().mid(writesBefore)) {
                    others << QString::fromLatin1(write.method) + u' ' + write.apiPath;
                }
                faults << save.form + u": a double tap sent no save (sent: "_s + others.join(u", "_s) + u')';
                continue;
            }
            // Until the answer has come and the form has taken it (a toast, a reload, the sheet gone).
            test::runEventsFor(1200ms);
            if (sent() != before + 1) {
                faults
                    << QStringLiteral("%1: a double tap sent %2 saves").arg(save.form).arg(sent() - before);
            }
            for (int i = 0; i < 4 && DemoApp::topModal(&demo.app()); ++i) {
                closeTavikModal(DemoApp::topModal(&demo.app()));
                test::runEventsFor(400ms);
            }
            if (QWidget* left = DemoApp::topModal(&demo.app())) {
                faults << save.form + u": a sheet stays open after it: "_s + left->objectName();
            }
        }
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u"\n"_s).toStdString();
    }
}

TEST(FormSavesE2e, ADoubleTapOnEveryFormsSaveSavesOnceAtTheDesktopsWidth) {
    doubleTapEverySave(QSize(1280, 800));
}

TEST(FormSavesE2e, ADoubleTapOnEveryFormsSaveSavesOnceAtAPhonesWidth) {
    doubleTapEverySave(QSize(390, 844));
}

TEST(FormSavesE2e, ADoubleTapOnEveryPurchasesAndStocksFormsSaveSavesOnceAtTheDesktopsWidth) {
    doubleTapEverySave(QSize(1280, 800), kPurchaseSaves);
}

TEST(FormSavesE2e, ADoubleTapOnEveryPurchasesAndStocksFormsSaveSavesOnceAtAPhonesWidth) {
    doubleTapEverySave(QSize(390, 844), kPurchaseSaves);
}

// The publisher's back office, its team signed in.
const FormSave kPublisherSaves[] = {
    // The sheet hands its entry to the page, whose bar saves it.
    {u"a new change log entry"_s,
     RouteNames::adminInformationsTavik,
     {u"adminInfosAddEntry"_s},
     {{u"version"_s, u"2.4.1"_s},
      {u"titre"_s, u"Tickets Z de la nouvelle année"_s},
      {u"description"_s, u"Les tickets Z repartent de 0001 chaque année."_s}},
     u"dirtyBarSave"_s,
     "PATCH",
     u"^/tavik-infos"_s,
     [](DemoApp& demo) { return closeWith(demo, u"Enregistrer"_s); }},
    {u"a new team account"_s,
     RouteNames::adminEquipe,
     {u"adminTeamCreate"_s},
     {{u"firstName"_s, u"Inès"_s},
      {u"lastName"_s, u"Carpentier"_s},
      {u"email"_s, u"ines.carpentier@tavik.fr"_s}},
     u"Envoyer le code"_s,
     "POST",
     u"^/admin/team/requests/?$"_s},
};

const SignedIn kPublisherTeam{u"sophie.garnier@tavik.fr"_s, u"TavikAdmin2026!"_s, RouteNames::staffDashboard};

TEST(FormSavesE2e, ADoubleTapOnEveryPublisherFormsSaveSavesOnceAtTheDesktopsWidth) {
    doubleTapEverySave(QSize(1280, 800), kPublisherSaves, kPublisherTeam);
}

TEST(FormSavesE2e, ADoubleTapOnEveryPublisherFormsSaveSavesOnceAtAPhonesWidth) {
    doubleTapEverySave(QSize(390, 844), kPublisherSaves, kPublisherTeam);
}

}  // namespace
}  // namespace tavik::e2e
