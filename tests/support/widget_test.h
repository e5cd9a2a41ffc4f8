#pragma once

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;

#include <chrono>
#include <functional>
#include <optional>

#include "qt_printers.h"

// Driving real widgets in tests as a user would: find them by object name or by what they
// show, click, type, read what shows, and keep a picture of a screen.
//
// Text search only sees widgets visible relative to the root (isVisibleTo), so the hidden pages
// of a stack and closed sections are skipped even before the root is shown. A widget's texts
// are: a button's text without its '&' mnemonic, a label's text with markup removed, a line or
// text edit's contents and placeholder, a group box's title, a combo box's current text, a
// spin box's text, and the "shownTexts" property (a string list) of a view that paints its texts. Exact
// matching compares texts with runs of white space folded to one space.

class QCalendarWidget;

namespace tavik::test {

enum class TextMatch { Exact, Contains };

// The main text a widget shows (contents, not placeholder), as described above.
QString shownText(const QWidget* widget);
// Every text shown under `root`, root first, in the order of the widget tree.
QStringList shownTexts(const QWidget* root);

// The first widget named `objectName` under `root` (or root itself), hidden ones included.
template <typename W = QWidget>
W* findByName(QWidget* root, const QString& objectName) {
    if (root && root->objectName() == objectName) {
        if (auto* self = qobject_cast<W*>(root)) {
            return self;
        }
    }
    return root ? root->findChild<W*>(objectName) : nullptr;
}

// Waits for a shown widget named `objectName` under `root` (or root itself) that is a `type`: a row
// built anew shows on the next pass of the event loop, while the one it replaces may linger hidden
// until it is deleted. nullptr when none shows within `timeout`.
QWidget* waitForShownWidget(QWidget* root, const QString& objectName, const QMetaObject& type,
                            std::chrono::milliseconds timeout);
template <typename W = QWidget>
W* waitForShown(QWidget* root, const QString& objectName,
                std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    return static_cast<W*>(waitForShownWidget(root, objectName, W::staticMetaObject, timeout));
}

QList<QWidget*> findAllByText(QWidget* root, const QString& text, TextMatch match = TextMatch::Exact);

// The first visible widget of type W that shows `text`; nullptr when none does.
template <typename W = QWidget>
W* findByText(QWidget* root, const QString& text, TextMatch match = TextMatch::Exact) {
    for (QWidget* widget : findAllByText(root, text, match)) {
        if (auto* typed = qobject_cast<W*>(widget)) {
            return typed;
        }
    }
    return nullptr;
}

// The widgets of `found`, each held weakly: for a test that works through a list of widgets one by
// one, each step running the events (a tap that builds the list again frees the widgets after it).
// A widget that went reads as null.
template <typename W>
QList<QPointer<W>> heldWeakly(const QList<W*>& found) {
    QList<QPointer<W>> held;
    held.reserve(found.size());
    for (W* widget : found) {
        held.append(widget);
    }
    return held;
}

// Whether `root` shows that what it will show is still on its way: a skeleton of sample rows or a
// turning spinner in view.
bool showsLoading(QWidget* root);

// Runs the event loop until a visible widget under `root` shows `text`: within `timeout` of the
// start, or of the last moment `root` showed it was loading (as long as the program waits for an
// answer at most).
[[nodiscard]] bool waitForText(QWidget* root, const QString& text, TextMatch match = TextMatch::Exact,
                               std::chrono::milliseconds timeout = std::chrono::seconds(5));

// Runs the event loop until no animation that ends (an entrance, a modal opening, a toast coming in)
// runs in the window of `root`; looping animations (spinners) are not waited for.
[[nodiscard]] bool waitForAnimations(QWidget* root,
                                     std::chrono::milliseconds timeout = std::chrono::seconds(5));

// What lies in front of the middle of `widget` in its window and hides it (a modal's dimmed
// barrier, another card), described as the layout guard does; empty when the user sees the widget
// there (the window's top widget at that point is it, inside it or holds it).
QString whatCovers(QWidget* widget);
// Why the user cannot see `widget` whole where it is, without scrolling: a part cut by a parent
// (a scroll area's viewport, the window's edge) or something in front of it; empty when it shows
// whole.
QString whyNotShownWhole(QWidget* widget);

// A left click where a user would click (QTest::mouseClick). Fails the test on nullptr and on a
// widget that is not shown (wait for it to show first).
void click(QWidget* widget);
// Finds the visible widget showing `text` and clicks it; fails the test when there is none.
bool clickText(QWidget* root, const QString& text, TextMatch match = TextMatch::Exact);
// The accessible element of that name and role under `root` (root's own element and every element
// its tree holds, a part a widget paints itself included: a painted row's switch), or nullptr.
QAccessibleInterface* findAccessible(QWidget* root, const QString& name, QAccessible::Role role);
// A left click in the middle of that element, on the widget that shows it, as a user would click.
// Fails the test on nullptr and on an element that does not show.
void clickAccessible(QAccessibleInterface* element);
// --- second tap ---
// Two taps at the middle of `widget`, delivered to its window as the platform delivers a finger's
// taps: the window finds what lies under the point for each of them, so the second lands on
// whatever shows there by then (the page behind a sheet that just closed). The second press comes
// as Qt's double click, as under a real pointer. It comes `gap` after the first, or, given
// `secondWhen`, as soon as that holds (a sheet starting to close: the moment a quick hand's second
// tap falls in, whatever the machine's speed); false when it never does.
bool tapTwiceQuickly(QWidget* widget, std::chrono::milliseconds gap = std::chrono::milliseconds(40),
                     const std::function<bool()>& secondWhen = {});
// --- end second tap ---
// Where the window shows `widget`: the middle of its part in view, in the window's coordinates;
// nullopt when none of it is in view.
std::optional<QPoint> shownPlace(QWidget* widget);
// A left click at `inWindow` (in the window's coordinates) on whatever the window of `window` shows
// there by then, as a hand that taps where it saw a control a moment ago.
void tapAt(QWidget* window, QPoint inWindow);
// Clicks, where it shows, the cell of `day` in the month a calendar shows (the kit's date picker).
void clickCalendarDay(QCalendarWidget* calendar, int day);
// Key presses for each character (QTest::keyClicks), at the end of what is there.
void typeText(QWidget* widget, const QString& text);
// Selects everything in the field (Ctrl+A), then types over it.
void replaceText(QWidget* widget, const QString& text);
void pressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The real input paths a person uses, as the application receives them (spontaneous events
// through QApplication, to the widget the window shows at that place).
//
// Turns the wheel over `widget` without clicking it first, as a pointer passing over it while the
// page scrolls: `notches` turns of a standard wheel (negative: down, towards the end of a page), at
// the middle of the part of it that shows. The turn goes to the widget the window shows there
// (which hands it on to its parents as Qt does); an open popup takes it, as it would. Fails the
// test on nullptr and on a widget that does not show.
void turnWheel(QWidget* widget, int notches);
// Scrolls every scrolling area that holds `widget` until it is in view, as a user scrolls a page to
// a control before working it. A widget that goes while its screen is laid out is left alone: the
// caller finds the one built in its place.
void scrollIntoView(QWidget* widget);
// Picks the entry showing `text` (exact) of a choice list as a user does: clicks the list where
// it shows to open its popup, then clicks the entry where the popup shows it (scrolling the open
// list to it when it is further down). Fails the test, and returns false, when the popup does not
// open, the entry is missing or does not show whole in the popup, or the popup runs past the
// window.
bool pickEntry(QComboBox* list, const QString& text);
// Two taps at the middle of `widget` within 50 ms (the event loop runs between them, as time
// passes): the second lands on what the window shows there by then, as a quick second tap would.
void doubleTap(QWidget* widget);
// A key pressed on the keyboard goes to the focus widget of `window`'s window (the window itself
// when none has it); returns the widget that has the focus afterwards.
QWidget* pressTab(QWidget* window, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
QWidget* pressEscape(QWidget* window);
// Any key (Space, Return, an arrow) pressed where the window's focus is; answers the focus after.
QWidget* pressKeyOnFocus(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Tab pressed until the focus is on a widget `reached` accepts, at most `most` times (a full turn of
// a screen's ring); answers that widget, or null when Tab never reaches one.
QWidget* tabUntil(QWidget* window, const std::function<bool(QWidget*)>& reached, int most = 80);
// Whether a Tab stop that `wanted` accepts shows in `window`'s window (visible and enabled), waited
// for up to `timeout`: a person looks for the control before going to it by the keyboard, and the
// answer that builds it may still be on its way on a loaded machine. Tab from there.
[[nodiscard]] bool waitForTabStop(QWidget* window, const std::function<bool(QWidget*)>& wanted,
                                  std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Saves a PNG of `widget` as $TAVIK_SNAPSHOT_DIR/<name>.png when the variable is set and returns
// the file's path; does nothing and returns an empty string otherwise. Before the picture, the
// layouts asked for are done and the window's entrances (a page, a modal, a toast) have ended, so
// that it shows what a user sees.
QString saveSnapshot(QWidget* widget, const QString& name);
// The picture an end-to-end test keeps: saved as above (when the variable is set), and the window
// that holds `widget`, as it is laid out now, must pass the layout guard (faultsAsShown below);
// the test fails with its faults otherwise. True when there is none.
bool saveSnapshotAsShown(QWidget* widget, const QString& name);

// Compares what `widget` shows with the reference picture tests/support/pictures/<name>.png, so
// that a change meant to make a screen quicker leaves its picture as it was, pixel for pixel. With
// TAVIK_UPDATE_PICTURES set, the picture is written as the new reference instead. On a difference
// the picture shown is saved beside the reference as <name>.actual.png.
// With `region` (in the widget's coordinates), only that part of the picture is compared, with the
// same part of the reference: for a screen whose other parts change for other reasons.
bool expectSamePicture(QWidget* widget, const QString& name, const QRect& region = {});

// The layout guard. Lays the window of `screen` out at each size (a phone 390 px wide and a
// desktop 1280 px wide by default), and lists every visible label, button or field whose text does
// not fit (cut, not elided on purpose) or that lies outside its window or its parent (a scrolling
// area's content may run past it where it scrolls), and every two of them a layout laid over each
// other for want of room, a page's column that scrolls sideways on a phone, and a kit control
// painting a colour outside the theme's palette. At each size it also passes the wheel over every
// choice list, spin box, slider and tab bar that shows (down a notch, then up, as a pointer passing
// over the page), and names any value that changed and any widget that went (the wheel case,
// wheelSweepFaults). The window gets its former size and scroll positions back. Call
// expectNothingClipped in every page and sheet test once the screen shows what the test is about:
//     test::expectNothingClipped(window.get());
struct ScreenSize {
    int width;
    int height;
};
inline constexpr ScreenSize kPhoneScreen{390, 844};
inline constexpr ScreenSize kDesktopScreen{1280, 800};

// One line per fault ("390x844: QLabel "title" shows "Nouveau produit": text cut, needs 180 px
// wide, has 120"); empty when the screen fits.
QStringList clippingFaults(QWidget* screen, QList<ScreenSize> sizes = {kPhoneScreen, kDesktopScreen});
// The wheel case alone, in the window of `screen` as it is laid out now: one line per value the
// wheel changed or widget it made go ("1280x800: the wheel over QComboBox "mode" showing "Sur place"
// changed QComboBox "mode" showing "Sur place" from "Sur place" to "À emporter""); a closed choice
// counts focused or not; only a control that takes the wheel by design (an open list, a spin box of
// a screen that does not scroll that the user gave the focus) is left out.
QStringList wheelSweepFaults(QWidget* screen);
// The same faults in the window of `screen` as it is laid out now, at its own size: for a picture
// an end-to-end test keeps.
QStringList faultsAsShown(QWidget* screen);
// The colours `widget` paints over a real share of its own picture (children left out) that no
// blend of the theme's tokens gives, as "#RRGGBB"; the guard names them for the kit's controls.
QStringList offPaletteColors(const QWidget* widget);
// Fails the test with the faults above; true when there is none.
bool expectNothingClipped(QWidget* screen, QList<ScreenSize> sizes = {kPhoneScreen, kDesktopScreen});

// The double-tap case of the layout guard, for a button that opens a sheet or a dialog: two quick
// taps on it, the second as the sheet starts to come up, open that one sheet and nothing else: the
// second tap neither closes it nor reaches what it holds (a list it would open, a button). One line
// per fault; empty when the sheet took the first tap only. The sheet stays open.
QStringList doubleTapFaults(QWidget* opener);
bool expectDoubleTapOpensOnce(QWidget* opener);

// The resize case of the layout guard: lays the window of `screen` out at each size in turn (a
// phone, a desktop, then a phone again by default, as a window dragged wider and back) and returns
// what `read` gives at each. What a screen computes from the width (an inset, a title's size, a
// short text, a number of columns) follows every resize, not only its first layout. The window
// gets its former size back.
QStringList readAtSizes(QWidget* screen, const std::function<QString()>& read,
                        QList<ScreenSize> sizes = {kPhoneScreen, kDesktopScreen, kPhoneScreen});

}  // namespace tavik::test
