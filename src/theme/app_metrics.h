#pragma once

namespace tavik {

// The sizes a screen lays itself out with: one spacing scale for its margins and gaps, and a
// radius for each role a rounded shape plays. A page picks a step or a role here, never a number
// of its own; a shape that needs a size the scale does not hold is a new step or role, added here
// with what it is for.

// The spacing scale, in pixels: every contents margin and layout spacing is one of its steps
// (or 0). The steps are named by their size, as a layout reads; the scale is even, a hairline
// apart.
namespace space {
inline constexpr int hairline = 1;  // a frame's inset inside its own one-pixel border
inline constexpr int s2 = 2;
inline constexpr int s4 = 4;
inline constexpr int s6 = 6;
inline constexpr int s8 = 8;
inline constexpr int s10 = 10;
inline constexpr int s12 = 12;
inline constexpr int s14 = 14;
inline constexpr int s16 = 16;
inline constexpr int s18 = 18;
inline constexpr int s20 = 20;
inline constexpr int s22 = 22;
inline constexpr int s24 = 24;
inline constexpr int s28 = 28;
inline constexpr int s32 = 32;
inline constexpr int s36 = 36;
inline constexpr int s40 = 40;
inline constexpr int s44 = 44;
inline constexpr int s48 = 48;
inline constexpr int s56 = 56;
inline constexpr int s64 = 64;

// Gaps that play a role of their own beside the scale's steps: each is named by what it does, and a
// layout that plays the role takes it rather than the step nearest to it.
inline constexpr int lineGap = 3;     // between two lines of one item (a title and its detail), or
                                      // a caption and the icon beside it
inline constexpr int trackInset = 3;  // a segmented control's track around its segments and
                                      // between them
inline constexpr int badgeInset = 3;  // above and below the text of a badge or a tinted pill
inline constexpr int listGap = 5;     // between the small items of a dense list or strip (a bill's
                                      // lines, a legend's rows, a strip of chips)
inline constexpr int rowInset = 7;    // above and below a key and its value on one row
inline constexpr int headerFoot = 7;  // under a details page's title row, above its first rule

// The spacing roles: what a gap is for, so that a page says what it spaces and a change of density
// is a change here. Each but the form grid stands on a step of the scale.
inline constexpr int tight = s4;     // inside a compact control: an icon and its label, a value
                                     // and its unit
inline constexpr int related = s8;   // between the parts of one item: a field and its help, the
                                     // chips of one row
inline constexpr int item = s12;     // between the items of a list, the fields of a form
inline constexpr int group = s16;    // between the groups of a card, inside a card's border
inline constexpr int section = s24;  // between the sections of a page
inline constexpr int formGrid = 26;  // between the cards of a form page's grid (a product's,
                                     // a menu's), in both directions

// The room a scrolling page or sheet leaves under its last block, so that it scrolls clear of
// what floats over the window's foot (a bar of actions, a floating button) rather than ending
// under it. Three depths of page, the details pages' card grid, and a customer sheet's.
inline constexpr int pageEnd = 160;
inline constexpr int pageEndShort = 120;
inline constexpr int pageEndTall = 200;
inline constexpr int gridEnd = 150;
inline constexpr int sheetEnd = 100;
}  // namespace space

// The corner radius of each role a rounded shape plays, in pixels. Written once as a macro so that
// a style sheet written as a string literal takes the same number at compile time:
//   u"#card { border-radius: " TAVIK_SHEET_RADIUS(card) "; }"_s
#define TAVIK_RADIUS_mark 2      // a thin bar or tick: a progress track, a focus underline
#define TAVIK_RADIUS_tag 4       // a small tag or swatch inside a row
#define TAVIK_RADIUS_inset 6     // a cell or a badge inside a card
#define TAVIK_RADIUS_field 8     // a text field, a menu item, a small tile
#define TAVIK_RADIUS_chip 10     // a choice chip, a status pill, a small button
#define TAVIK_RADIUS_card 12     // a card, a list row, a panel inside a page
#define TAVIK_RADIUS_control 14  // a standard button, a segmented control, a large field
#define TAVIK_RADIUS_tile 16     // a large tile, a card standing on its own, a popover
#define TAVIK_RADIUS_panel 18    // a raised panel, a dialog's body
#define TAVIK_RADIUS_block 20    // a hero block, a large card
#define TAVIK_RADIUS_pill 22     // a full-height pill of the standard button height
#define TAVIK_RADIUS_sheet 24    // a sheet or a dialog's frame
#define TAVIK_RADIUS_hero 28     // a hero card, a banner
#define TAVIK_RADIUS_frame 32    // a device frame, a full-page card

// The heights of the pills the pages draw, each rounded by pillRadius.
namespace pillHeight {
inline constexpr int tag = 18;      // a small one-line tag: 11 px text, 1 px above and below
inline constexpr int badge = 22;    // a status badge or a count: 3 px above and below its text
inline constexpr int chip = 30;     // a compact chip of a top bar, a segment of a compact switch
inline constexpr int control = 34;  // a filter chip, a category chip, a round close button
inline constexpr int banner = 42;   // a one-line banner: a code beside its order's number
}  // namespace pillHeight

// The radius that rounds a shape `height` pixels high into a pill: half its height, so that its
// ends are half circles.
constexpr int pillRadius(int height) {
    return height / 2;
}

// The radius of a shape set `inset` pixels inside a rounded one of radius `outer` (a segment in
// its track, a band inside a card's border), so that the two curves run side by side.
constexpr int concentricRadius(int outer, int inset) {
    return outer - inset;
}

#define TAVIK_SHEET_PX_TEXT(n) #n "px"
#define TAVIK_SHEET_PX(n) TAVIK_SHEET_PX_TEXT(n)
// The radius of `role` as a style sheet writes it, a string literal: "12px".
#define TAVIK_SHEET_RADIUS(role) TAVIK_SHEET_PX(TAVIK_RADIUS_##role)

namespace radius {
inline constexpr int mark = TAVIK_RADIUS_mark;
inline constexpr int tag = TAVIK_RADIUS_tag;
inline constexpr int inset = TAVIK_RADIUS_inset;
inline constexpr int field = TAVIK_RADIUS_field;
inline constexpr int chip = TAVIK_RADIUS_chip;
inline constexpr int card = TAVIK_RADIUS_card;
inline constexpr int control = TAVIK_RADIUS_control;
inline constexpr int tile = TAVIK_RADIUS_tile;
inline constexpr int panel = TAVIK_RADIUS_panel;
inline constexpr int block = TAVIK_RADIUS_block;
inline constexpr int pill = TAVIK_RADIUS_pill;
inline constexpr int sheet = TAVIK_RADIUS_sheet;
inline constexpr int hero = TAVIK_RADIUS_hero;
inline constexpr int frame = TAVIK_RADIUS_frame;
}  // namespace radius

}  // namespace tavik
