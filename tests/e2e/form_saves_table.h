#pragma once

// The double-tap table: a form is reached, filled and its save tapped twice quickly against the
// demo, whose answers to writes come a while after the tap; each area's forms are a table of their
// own, run as tests of their own so that ctest's shards run them side by side.

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <span>

class QAbstractButton;
class QWidget;

namespace tavik::e2e {

class DemoApp;

namespace form_saves {

enum class Typing { atTheEnd, over };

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
    // Where the save is no button (a drag that ends on the floor plan, a double tap on a handle
    // the plan paints): what the person does there, quickly twice where it is a tap; true when
    // done. `save` is then not looked for.
    std::function<bool(DemoApp&)> gesture = {};
    // What the save must have left once its answer has come (one zone more, not two): empty when
    // it holds, else what is wrong.
    std::function<QString(DemoApp&)> check = {};
};

// Taps `widget` at `at` (in its own coordinates) once it is what shows there: a toast of the save
// before may lie over it a while, and a person waits for it to go.
void tapWhereShown(QWidget* widget, QPoint at);

// The visible, enabled button of this name, in the sheet on top when one shows, else in the window.
QAbstractButton* shownButton(DemoApp& demo, const QString& name);

// The visible, enabled widget of this name that is tapped without being a button (a choice tile
// that saves as it is tapped), in the sheet on top when one shows, else in the window.
QWidget* shownTile(DemoApp& demo, const QString& name);

// The visible button showing this caption, in the sheet on top when one shows, else in the window.
QAbstractButton* buttonShowing(DemoApp& demo, const QString& caption);

// The text input of the field of this name (the input itself, or the one a kit field holds).
QWidget* shownField(DemoApp& demo, const QString& name);

// Clicks into the field `find` gives and types at the end of what it holds, or over it, as a person
// does; a field a part built again meanwhile replaced is found again. False (the test failed) when
// none shows.
bool typeIntoFound(const std::function<QWidget*()>& find, const QString& text,
                   Typing typing = Typing::atTheEnd);

// Clicks into the field and types at the end of what it holds, or over it, as a person does.
bool typeInto(DemoApp& demo, const QString& name, const QString& text, Typing typing = Typing::atTheEnd);

// Taps what `find` gives where it shows and waits for the sheet it opens over the one on top to
// settle. On a loaded machine a late answer builds the opener's part again while it is scrolled to:
// the opener that shows now is found and tapped, as many times as it was replaced under the finger.
// False (the test failed) when none shows; `what` names the opener in the failure.
bool tapForSheet(DemoApp& demo, const std::function<QWidget*()>& find,
                 const QString& what = QStringLiteral("opener"));

// Taps the button that opens the form's sheet and waits for the sheet to settle.
bool openSheet(DemoApp& demo, const QString& opener);

// The first visible widget of one of these names (a table row on a desktop, a card on a phone),
// else whose name starts with `prefix`.
QWidget* firstListed(DemoApp& demo, const QStringList& names, const QString& prefix = {});

// Taps `row` on its first line, `down` pixels below its top (a card's middle may be text to
// select or a chip, not the card).
void tapListedFirstLine(QWidget* row, int down = 26);

// Taps the first row or card of a list and waits for the sheet it opens, tried again on the rows a
// reloaded list builds anew.
bool openFirstListed(DemoApp& demo, const QStringList& names, const QString& prefix = {});

// Taps the choice row of this name (a cell that opens a picker) and waits for its picker.
bool openPickerRow(DemoApp& demo, const QString& row);

// Taps the entry showing `text` in the picker on top, and waits for it to close.
bool pickShown(DemoApp& demo, const QString& text);

// Ticks the category `libelle` in the category picker on top, and validates it.
bool tickCategorie(DemoApp& demo, const QString& libelle);

// Picks the first open order in the order picker the discount sheet opens, then its first line.
bool pickOpenOrderAndLine(DemoApp& demo);

// Taps the visible control of this name (an object name, else a caption) that opens nothing: a tab, a
// switch, a choice, a button that swaps a form in.
bool tapShown(DemoApp& demo, const QString& name);

// Taps the entry of this name in the picker on top (a row that paints itself), and waits for the
// picker to close.
bool pickRow(DemoApp& demo, const QString& name);

// Taps the tab showing `caption` on the page, where its tab bar draws it.
bool tapTab(DemoApp& demo, const QString& caption);

// Taps the button showing `caption` in the sheet on top, and waits for that sheet to close.
bool closeWith(DemoApp& demo, const QString& caption);

// Picks, in the choice list of this name in the sheet on top, its entry `text`, or its first one.
bool pickIn(DemoApp& demo, const QString& name, const QString& text = {});

// Picks in the group link's sheet the first member whom an establishment of the group is still
// offered to.
bool pickMembreToLink(DemoApp& demo);

// Chooses, in the happy hour's row of `day`, its start and its end as its pickers offer them.
bool chooseHappyHourTimes(DemoApp& demo, const QString& day);

// Opens the edit form of the catalogue's first product (or menu) from its row's "more" menu.
bool openCatalogueEdit(DemoApp& demo, bool menu);

// The visible widget of this name, in the sheet on top when one shows, else in the window.
QWidget* shownNamed(DemoApp& demo, const QString& name);

// Taps the widget of this name (a tile, a card's button) once it shows and can be tapped.
bool tapWhenShown(DemoApp& demo, const QString& name);

// Waits for the sheet of this name to be the one on top, settled.
bool sheetOnTop(DemoApp& demo, const QString& name);

// Taps the entry of the menu a "⋮" opened (a card beside it on a desktop, a sheet on a phone).
bool pickPopoverEntry(DemoApp& demo, const QString& entry);

// Closes the sheet on top, if any, and waits for it to go; false when it stays.
bool closeTopSheet(DemoApp& demo);

// Closes what a case left open: its sheets, and a menu still up.
void closeLeftovers(DemoApp& demo);

// Runs the events until the demo has taken no request for `quiet` (the page has what it reads and
// the form has taken its answer) and the window's animations are done; false after `limit`.
bool settleAgainstDemo(DemoApp& demo, std::chrono::milliseconds quiet, std::chrono::milliseconds limit);

// The wizard's delivery day, three days on, picked in its calendar and confirmed.
bool chooseBcDeliveryDay(DemoApp& demo);

// The purchase order wizard up to its last step, with the supplier's articles under their threshold.
bool reachBcRecap(DemoApp& demo);

// A draft order opened in the wizard from its page, taken to the step that saves it.
bool reachBcModification(DemoApp& demo);

// Picks `choix` in the invoice form's choice field `champ`.
bool chooseInSaisie(DemoApp& demo, const QString& champ, const QString& choix);

// A new supplier invoice from its PDF, picked from the list's "+", then typed beside it: its
// category, supplier, number and one VAT line.
bool fillNewPurchaseInvoice(DemoApp& demo, const QString& numero);

// The save button, once it shows and can be tapped: by its object name, else by its caption, else
// the tile of that name.
QWidget* saveButton(DemoApp& demo, const QString& save);

// Who signs in for a table: the restaurant's owner, or the publisher's team for its back office.
struct SignedIn {
    QString email;
    QString password;
    QString landing;
};

// The restaurant's owner, who signs in for the restaurant's back office.
extern const SignedIn kOwner;
// The publisher's team, for the publisher's back office.
extern const SignedIn kPublisherTeam;

// Writes `bytes` to a file named `name` in a folder of the tests' and queues it as the next file the
// file picker hands over; false, with a failure, when it cannot.
bool queueFileToPick(DemoApp& demo, const QString& name, const QByteArray& bytes);

// Every form of `saves` at one width, on a demo of its own, `who` signed in: each save is tapped
// twice quickly and must send one write.
void doubleTapEverySave(QSize size, std::span<const FormSave> saves, const SignedIn& who = kOwner);

}  // namespace form_saves
}  // namespace tavik::e2e
