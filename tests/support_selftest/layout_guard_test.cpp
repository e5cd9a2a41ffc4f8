// The layout guard on small screens built to fit or not: each case lays a window out at a phone and
// a desktop width and checks which faults the guard names.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "core/api/http_transport.h"
#include "platform/async/launch.h"
#include "platform/time/system_clock.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_modal.h"
#include "shared/layouts/page_inset.h"
#include "shared/utils/mnemonic_text.h"
#include "shared/widgets/kit_drop_down.h"
#include "shared/widgets/kit_tab_bar.h"
#include "shared/widgets/navigation/side_navigation_frame.h"
#include "support/async_test.h"
#include "support/stand_in_backend.h"
#include "support/widget_test.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QIcon>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace tavik::test;

namespace {

// Wide enough to overflow a phone when kept on one line, and to need several lines when wrapped
// there. The cases lean on both effects, so a shorter sentence could turn a faulty screen into one
// that fits.
const QString kLongText =
    QStringLiteral("Votre mot de passe provisoire doit être remplacé avant de continuer vers votre espace");

// A window whose column holds what `fill` adds.
std::unique_ptr<QWidget> windowWith(const std::function<void(QWidget*, QVBoxLayout*)>& fill) {
    // The window comes back hidden and with no size of its own; the caller resizes and shows it,
    // or leaves that to the helper under test. It owns the column and whatever `fill` adds to it,
    // so dropping the pointer destroys the whole screen. `fill` runs before the return, which lets
    // a lambda capture locals by reference.
    auto window = std::make_unique<QWidget>();
    auto* column = new QVBoxLayout(window.get());
    fill(window.get(), column);
    // The stretch comes after what `fill` added and soaks up the spare height, so controls keep to
    // their own heights at the top. Its factor is 0: a widget added with factor 1, such as a
    // scroll area, still takes that height instead.
    column->addStretch();
    return window;
}

// Cuts its caption the way Qt's eliding does with an "&" in it: a little before the end, although
// the whole caption has room.
class EllipsisTooSoonButton : public tavik::KitButton {
  public:
    using KitButton::KitButton;

  protected:
    // The base class handles the resize first, so that the caption set here is the one left
    // standing. Each resize starts again from fullText() and not from the caption already cut, so
    // the cuts don't add up.
    void resizeEvent(QResizeEvent* event) override {
        KitButton::resizeEvent(event);
        const QString full = fullText();
        // The width offered is the full caption's own advance, so whatever the eliding removes is
        // not for want of room. The qualified call writes the caption straight through Qt's own
        // setter.
        QAbstractButton::setText(tavik::escapeMnemonic(
            fontMetrics().elidedText(full, Qt::ElideRight, fontMetrics().horizontalAdvance(full))));
    }
};

// A kit button filled with an indigo no token holds, and one filled with a token at some opacity
// over the surface (as tints are drawn), which the palette gives.
class OffPaletteButton : public tavik::KitButton {
  public:
    using KitButton::KitButton;

  protected:
    // The button is painted as usual first and the fill goes over its lower half: on a button 36
    // px high it covers the rows from 18 down. The temporary painter ends with the statement,
    // before the event handler returns. The colour is the one the palette case expects in its
    // fault, as #4F5FC4.
    void paintEvent(QPaintEvent* event) override {
        KitButton::paintEvent(event);
        QPainter(this).fillRect(rect().adjusted(0, height() / 2, 0, 0), QColor(0x4F, 0x5F, 0xC4));
    }
};

// The counterpart of the button above: the pixels it adds match no token exactly either, but they
// come from mixing two of them.
class ThemedFillButton : public tavik::KitButton {
  public:
    using KitButton::KitButton;

  protected:
    // The colours are read from the light palette, the same theme the fixture applies. Under
    // another theme these fills would no longer belong to the palette in use.
    void paintEvent(QPaintEvent* event) override {
        KitButton::paintEvent(event);
        QPainter painter(this);
        const tavik::AppColors& c = tavik::AppColors::light();
        const QRect lower = rect().adjusted(0, height() / 2, 0, 0);
        // The surface goes down first because the tint needs something to blend with: its left
        // half ends up as 14 % primary over 86 % surface, and the right half stays plain surface.
        // In the other order the surface would hide the tint.
        painter.fillRect(lower, c.surface);
        painter.fillRect(lower.adjusted(0, 0, -width() / 2, 0), tavik::withOpacity(c.primary, 0.14));
    }
};

// One screen and what the guard should say of it. The parameterized test below builds the screen
// afresh from `fill`, so cases share no widgets.
struct GuardCase {
    // Becomes part of the test's name, so it may hold letters, digits and underscores, and two
    // cases can't share one.
    const char* name;
    // Gets the window as well as its column: most screens go through the layout, while a widget
    // placed by hand needs the window as its parent.
    std::function<void(QWidget*, QVBoxLayout*)> fill;
    // Fragments and not whole faults, so that measured pixel sizes and the rest of the wording can
    // change without touching the cases. A fragment that starts with "390x844:" also ties the
    // fault to the phone size.
    QStringList faultsMention;  // empty: the screen fits
};

// GoogleTest finds this overload by the argument's type, so it has to stay in the namespace of
// GuardCase. Without it a failing case would be printed as a dump of the struct's bytes.
void PrintTo(const GuardCase& guardCase, std::ostream* out) {
    *out << guardCase.name;
}

// The fixture holds no state between cases; what they share is the theme applied to the
// application.
class LayoutGuardTest : public ::testing::TestWithParam<GuardCase> {
  protected:
    // Runs once, before the first case. The theme has to be in place before any widget is built,
    // since the sizes and colours the guard judges follow from it.
    static void SetUpTestSuite() { tavik::applyAppTheme(tavik::AppTheme::light()); }
};

// Builds the case's screen, shows it and runs the guard once; the faults cover the sizes the guard
// tries by itself. An empty list of mentions asks for no fault, a filled one for a fault to match
// each fragment.
TEST_P(LayoutGuardTest, NamesWhatIsCutOrOutside) {
    const GuardCase& guardCase = GetParam();
    auto window = windowWith(guardCase.fill);
    // 700x500 is neither the phone size (390x844) nor the desktop size (1280x800), so a window
    // left at one of the guard's sizes shows up in the last check.
    window->resize(700, 500);
    window->show();
    // Read back after show() and not assumed to be 700x500: a window's layout can force it larger
    // than asked when the content needs more room, as a wide row of buttons may.
    const QSize before = window->size();
    const QStringList faults = clippingFaults(window.get());

    if (guardCase.faultsMention.isEmpty()) {
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
    // The faults are joined before the search, so the fragments of one case may be matched by
    // different faults. For a fitting screen the loop has nothing to run over.
    for (const QString& mention : guardCase.faultsMention) {
        EXPECT_TRUE(faults.join(u'\n').contains(mention))
            << "no fault mentions \"" << mention.toStdString() << "\" in:\n"
            << faults.join(u'\n').toStdString();
    }
    EXPECT_EQ(window->size(), before) << "the window gets its size back";
}

// Makes a label without a parent; it gets one when a layout or a scroll area's content takes it
// in. Unwrapped by default, which makes its least width that of the whole text on one line.
QLabel* label(const QString& text, bool wrap = false) {
    auto* shown = new QLabel(text);
    shown->setWordWrap(wrap);
    return shown;
}

// To add a screen, add a GuardCase here: the test body needs no change. Fitting screens stand
// among the faulty ones on purpose, each close to a fault it could be mistaken for, such as a text
// elided by design beside one that is cut.
INSTANTIATE_TEST_SUITE_P(Screens, LayoutGuardTest,
                         ::testing::Values(GuardCase{"fitting_form",
                                                     [](QWidget*, QVBoxLayout* column) {
                                                         // The plain fitting screen: wrapping lets the long
                                                         // sentence grow in height at phone width instead of
                                                         // being cut, and the column has height to spare for
                                                         // it.
                                                         column->addWidget(label(kLongText, true));
                                                         auto* email = new QLineEdit;
                                                         email->setPlaceholderText(
                                                             QStringLiteral("Adresse e-mail"));
                                                         column->addWidget(email);
                                                         // The kit's drop-down and not a QComboBox: the guard
                                                         // also turns the wheel over the controls, and a
                                                         // plain list with two choices would change and be
                                                         // named, as a later case shows.
                                                         auto* mode = new tavik::KitDropDown;
                                                         mode->addItems({QStringLiteral("Sur place"),
                                                                         QStringLiteral("À emporter")});
                                                         column->addWidget(mode);
                                                         column->addWidget(new QCheckBox(
                                                             QStringLiteral("Se souvenir de moi")));
                                                         // The doubled "&&" is how Qt draws one "&" in a
                                                         // caption. A single one would make this screen
                                                         // faulty, as in the next case.
                                                         column->addWidget(new QPushButton(
                                                             QStringLiteral("Valider && envoyer")));
                                                     },
                                                     {}},
                                           GuardCase{"ampersand_read_as_a_shortcut_mark",
                                                     [](QWidget*, QVBoxLayout* column) {
                                                         // Qt takes a single "&" in a button's caption as the
                                                         // mark of a shortcut: it is left out of what is
                                                         // drawn, so the reader sees the two words without
                                                         // their "&". The caption has all the room it needs;
                                                         // the fault is about what is lost.
                                                         auto* chip = new QPushButton(
                                                             QStringLiteral("Bières & apéritifs"));
                                                         chip->setObjectName(QStringLiteral("chip"));
                                                         column->addWidget(chip);
                                                         auto* tabs = new QTabBar;
                                                         tabs->setObjectName(QStringLiteral("tabs"));
                                                         // Tab captions follow the same rule as buttons, but
                                                         // a tab is not a widget, so the fault has to name
                                                         // the bar and then the tab by its text.
                                                         tabs->addTab(QStringLiteral("Vins & champagnes"));
                                                         column->addWidget(tabs);
                                                     },
                                                     {QStringLiteral("QPushButton \"chip\""),
                                                      QStringLiteral("read as a shortcut mark"),
                                                      QStringLiteral(
                                                          "QTabBar \"tabs\": tab \"Vins & champagnes\"")}},
                                           GuardCase{"cut_although_it_has_room",
                                                     [](QWidget*, QVBoxLayout* column) {
                                                         // The column gives this button the window's width,
                                                         // so the ellipsis in it can't be put down to a
                                                         // narrow button. The fault is expected to say so and
                                                         // not to read as an ordinary cut.
                                                         auto* save = new EllipsisTooSoonButton(
                                                             QStringLiteral("Bières & apéritifs"));
                                                         save->setObjectName(QStringLiteral("save"));
                                                         column->addWidget(save);
                                                     },
                                                     {QStringLiteral("\"save\""),
                                                      QStringLiteral("is cut although it has room")}},
                                           GuardCase{"row_of_buttons_squeezed_in_height",
                                                     [](QWidget*, QVBoxLayout* column) {
                                                         // Icon buttons have no caption to cut: only their
                                                         // height tells.
                                                         auto* row = new QWidget;
                                                         // The row is 5 px high while the icons in it are 16
                                                         // px, so the buttons can't show them whole.
                                                         row->setFixedHeight(
                                                             5);  // a sliver, as a squeezed action row
                                                         auto* buttons = new QHBoxLayout(row);
                                                         buttons->setContentsMargins(0, 0, 0, 0);
                                                         for (const char* name : {"print", "share"}) {
                                                             auto* button = new QPushButton;
                                                             button->setObjectName(QString::fromLatin1(name));
                                                             button->setIcon(QIcon(QPixmap(16, 16)));
                                                             // Lifts whatever minimum height a style sheet gives
                                                             // buttons. It goes with the explicit minimum below;
                                                             // both are needed for the layout to press the button
                                                             // down to the row's height.
                                                             button->setStyleSheet(QStringLiteral(
                                                                 "QPushButton { min-height: 0px; }"));
                                                             // 1 and not 0: Qt's layouts take an explicit minimum
                                                             // of 0 as none set and fall back on the button's own
                                                             // size hint, which would keep it tall. With 1 the
                                                             // button can shrink to the 5 px of its row.
                                                             button->setMinimumHeight(1);
                                                             buttons->addWidget(button);
                                                         }
                                                         column->addWidget(row);
                                                     },
                                                     {QStringLiteral("QPushButton \"print\": squeezed")}},
                                           GuardCase{"row_of_buttons_squeezed_in_width",
                                                     [](QWidget*, QVBoxLayout* column) {
                                                         // A row placed narrower than its buttons need,
                                                         // as a card placed by hand: they overlap or
                                                         // shrink to nothing.
                                                         auto* holder = new QWidget;
                                                         holder->setFixedHeight(48);
                                                         auto* row = new QWidget(holder);
                                                         // Two buttons of at least 40 px need 80 px and a
                                                         // gap, and the row has 30. Its layout can't widen
                                                         // it: a layout enforces its minimum size on a
                                                         // window, not on a child placed by hand, and the
                                                         // holder has no layout of its own.
                                                         row->setGeometry(0, 0, 30, 48);
                                                         auto* buttons = new QHBoxLayout(row);
                                                         buttons->setContentsMargins(0, 0, 0, 0);
                                                         for (const char* name : {"print", "share"}) {
                                                             auto* button = new QPushButton;
                                                             button->setObjectName(QString::fromLatin1(name));
                                                             button->setIcon(QIcon(QPixmap(16, 16)));
                                                             button->setMinimumWidth(40);
                                                             buttons->addWidget(button);
                                                         }
                                                         column->addWidget(holder);
                                                     },
                                                     {QStringLiteral("QPushButton \"print\": squeezed to"),
                                                      QStringLiteral("px wide, needs")}},
                                           GuardCase{"long_label_that_does_not_wrap",
                                                     [](QWidget*, QVBoxLayout* column) {
                                                         auto* title = label(kLongText);
                                                         title->setObjectName(QStringLiteral("title"));
                                                         title->setMinimumWidth(0);
                                                         // Ignored drops the label's width hint, so the
                                                         // window can shrink to 390 px and the text is cut
                                                         // inside its label. With the usual policy the label
                                                         // would keep the window wide, and the fault would be
                                                         // that of the row wider than a phone.
                                                         title->setSizePolicy(QSizePolicy::Ignored,
                                                                              QSizePolicy::Preferred);
                                                         column->addWidget(title);
                                                     },
                                                     {QStringLiteral("390x844: QLabel \"title\""),
                                                      QStringLiteral("text cut")}},
                                           GuardCase{"wrapped_label_in_a_box_too_short",
                                                     [](QWidget*, QVBoxLayout* column) {
                                                         auto* note = label(kLongText, true);
                                                         // At phone width the sentence wraps to more than one
                                                         // line, and 20 px hold about one. Wrapping alone
                                                         // doesn't make a label fit: its height has to
                                                         // follow.
                                                         note->setFixedHeight(20);
                                                         column->addWidget(note);
                                                     },
                                                     {QStringLiteral("390x844: QLabel showing"),
                                                      QStringLiteral("text cut")}},
                                           GuardCase{"elided_text_lower_than_its_lines",
                                                     [](QWidget*, QVBoxLayout* column) {
                                                         // The label may use up to two lines, but 16 px of
                                                         // height can't hold both. Its own eliding answers
                                                         // for the width, so text lost at the bottom still
                                                         // counts as cut.
                                                         auto* remark = new tavik::ElidedLabel(kLongText, 2);
                                                         remark->setObjectName(QStringLiteral("remark"));
                                                         remark->setFixedSize(200, 16);
                                                         column->addWidget(remark);
                                                     },
                                                     {QStringLiteral("ElidedLabel \"remark\""),
                                                      QStringLiteral("text cut")}},
                                           GuardCase{"text_elided_on_purpose",
                                                     [](QWidget*, QVBoxLayout* column) {
                                                         // The same sentence as in the cut title, but in a
                                                         // label made to shorten its text with an ellipsis.
                                                         // The guard has to tell the two apart by the widget,
                                                         // since at phone width neither shows the sentence
                                                         // whole.
                                                         auto* name = new tavik::ElidedLabel(kLongText);
                                                         name->setMinimumWidth(0);
                                                         column->addWidget(name);
                                                     },
                                                     {}},
                                           GuardCase{"figure_broken_inside_over_two_lines",
                                                     [](QWidget*, QVBoxLayout* column) {
                                                         auto* amount = new tavik::ElidedLabel(
                                                             QStringLiteral("360,98 €"), 2);
                                                         amount->setObjectName(QStringLiteral("amount"));
                                                         // 44 px is picked so that the line ends inside the
                                                         // figure: "360,9" fits and "8 €" goes to the second
                                                         // line. The expected fault writes that break as " |
                                                         // ". With a font of another width the break would
                                                         // move, and the number would have to follow.
                                                         amount->setFixedWidth(44);
                                                         column->addWidget(amount);
                                                     },
                                                     {QStringLiteral("ElidedLabel \"amount\""),
                                                      QStringLiteral(
                                                          "figure \"360,98\" shown as \"360,9 | 8 €\"")}},
                                           GuardCase{"figure_cut_by_an_ellipsis",
                                                     [](QWidget*, QVBoxLayout* column) {
                                                         auto* amount = new tavik::ElidedLabel(
                                                             QStringLiteral("1000,70 €"));
                                                         // Eliding is accepted for words but not for a
                                                         // number: "1000,70" with its end replaced by an
                                                         // ellipsis can be read as another amount. 40 px are
                                                         // too few for the whole figure, so the ellipsis
                                                         // falls inside it.
                                                         amount->setFixedWidth(40);
                                                         column->addWidget(amount);
                                                     },
                                                     {QStringLiteral("figure \"1000,70\" shown as")}},
                                           GuardCase{"figure_of_a_wrapped_label_past_its_edge",
                                                     [](QWidget*, QVBoxLayout* column) {
                                                         auto* total =
                                                             label(QStringLiteral("360,98 €"), true);
                                                         // Word wrap doesn't break inside "360,98", so in 30
                                                         // px the figure stays in one piece and runs over the
                                                         // label's edge. That is why the fault differs from
                                                         // the one for an ElidedLabel, which broke the figure
                                                         // over two lines.
                                                         total->setFixedWidth(30);
                                                         column->addWidget(total);
                                                     },
                                                     {QStringLiteral("figure \"360,98\" runs past")}},
                                           GuardCase{"long_text_elided_after_its_whole_figure",
                                                     [](QWidget*, QVBoxLayout* column) {
                                                         // The figure stands near the start, so at phone
                                                         // width the ellipsis falls in the words well after
                                                         // "12,50". It pairs with the cut figure above: a
                                                         // number in an elided text is no fault as long as it
                                                         // shows whole.
                                                         auto* line = new tavik::ElidedLabel(
                                                             QStringLiteral("Total 12,50 € — ") + kLongText);
                                                         line->setMinimumWidth(0);
                                                         column->addWidget(line);
                                                     },
                                                     {}},
                                           GuardCase{"button_caption_squeezed",
                                                     [](QWidget*, QVBoxLayout* column) {
                                                         auto* save = new QPushButton(
                                                             QStringLiteral("Enregistrer les modifications"));
                                                         // A fixed width overrides the button's size hint, so
                                                         // the caption is cut at any window size. The button
                                                         // has no object name, and the fault is expected to
                                                         // point to it by the start of its caption.
                                                         save->setFixedWidth(90);
                                                         column->addWidget(save);
                                                     },
                                                     {QStringLiteral("QPushButton showing \"Enregistrer"),
                                                      QStringLiteral("text cut")}},
                                           GuardCase{
                                               "check_box_caption_squeezed",
                                               [](QWidget*, QVBoxLayout* column) {
                                                   auto* remember = new QCheckBox(
                                                       QStringLiteral("Se souvenir de moi sur cet appareil"));
                                                   // The 80 px have to hold the box and the gap after
                                                   // it as well as the caption, so the words get less
                                                   // than the widget's width.
                                                   remember->setFixedWidth(80);
                                                   column->addWidget(remember);
                                               },
                                               {QStringLiteral("QCheckBox"), QStringLiteral("text cut")}},
                                           GuardCase{
                                               "field_cut_at_the_bottom",
                                               [](QWidget*, QVBoxLayout* column) {
                                                   auto* password = new QLineEdit(QStringLiteral("secret"));
                                                   // The text is short enough for the field's width;
                                                   // what is missing is height, for the line of text
                                                   // together with the field's frame and padding.
                                                   password->setFixedHeight(22);
                                                   column->addWidget(password);
                                               },
                                               {QStringLiteral("QLineEdit"), QStringLiteral("text cut")}},
                                           GuardCase{"placeholder_longer_than_its_field",
                                                     [](QWidget*, QVBoxLayout* column) {
                                                         auto* email = new QLineEdit;
                                                         // The field has no text of its own, so the hint is
                                                         // what the user reads, and it is judged as the text
                                                         // shown.
                                                         email->setPlaceholderText(QStringLiteral(
                                                             "Adresse e-mail de votre établissement"));
                                                         email->setFixedWidth(120);
                                                         column->addWidget(email);
                                                     },
                                                     {QStringLiteral("QLineEdit showing \"Adresse e-mail"),
                                                      QStringLiteral("text cut")}},
                                           GuardCase{"kit_field_hint_cut_with_an_ellipsis",
                                                     [](QWidget*, QVBoxLayout* column) {
                                                         // Here the hint is shortened with an ellipsis, not
                                                         // clipped at the edge, and it gets a wording of its
                                                         // own: "hint cut" with what it shows. The name given
                                                         // in the options is expected on the QLineEdit inside
                                                         // the kit field, which is the widget the fault
                                                         // names.
                                                         auto* secret = new tavik::KitTextField(
                                                             {.objectName = QStringLiteral("secret"),
                                                              .placeholder = QStringLiteral(
                                                                  "Ne mettez pas un mdp personnel"),
                                                              // A help of its own keeps the hint
                                                              // in the edit.
                                                              .help = QStringLiteral("8 caractères")});
                                                         secret->setFixedWidth(150);
                                                         column->addWidget(secret);
                                                     },
                                                     {QStringLiteral("QLineEdit \"secret\""),
                                                      QStringLiteral("hint cut: shows")}},
                                           GuardCase{
                                               "drop_down_too_narrow_for_its_choice",
                                               [](QWidget*, QVBoxLayout* column) {
                                                   auto* kind = new QComboBox;
                                                   // The first item added to an empty list becomes the
                                                   // current one, so this long choice is what the
                                                   // closed list shows. As the single item it leaves
                                                   // the wheel nothing to change, which keeps the case
                                                   // to the cut text.
                                                   kind->addItem(
                                                       QStringLiteral("Vente à emporter et sur place"));
                                                   kind->setFixedWidth(110);
                                                   column->addWidget(kind);
                                               },
                                               {QStringLiteral("QComboBox"), QStringLiteral("text cut")}},
                                           GuardCase{"row_wider_than_a_phone",
                                                     [](QWidget*, QVBoxLayout* column) {
                                                         // Six buttons side by side need more than 390 px,
                                                         // and each keeps its least width. The window's
                                                         // layout then refuses to go that narrow, so no
                                                         // caption is cut and the fault is about the window
                                                         // itself.
                                                         auto* row = new QHBoxLayout;
                                                         for (const char* chip :
                                                              {"Aujourd'hui", "Hier", "7 derniers jours",
                                                               "30 derniers jours", "Ce mois-ci",
                                                               "Mois dernier"}) {
                                                             row->addWidget(
                                                                 new QPushButton(QString::fromUtf8(chip)));
                                                         }
                                                         column->addLayout(row);
                                                     },
                                                     {QStringLiteral(
                                                         "390x844: the window cannot take this size")}},
                                           GuardCase{"placed_past_the_window_edge",
                                                     [](QWidget* window, QVBoxLayout*) {
                                                         auto* badge =
                                                             new QLabel(QStringLiteral("Nouveau"), window);
                                                         badge->setObjectName(QStringLiteral("badge"));
                                                         // At x = 1000 the badge lies outside a window 390 px
                                                         // wide and inside one of 1280, so the fault is tied
                                                         // to the phone size. No layout holds it, so nothing
                                                         // moves it back or widens the window for it.
                                                         badge->move(1000, 10);
                                                     },
                                                     {QStringLiteral(
                                                         "390x844: QLabel \"badge\" showing "
                                                         "\"Nouveau\": lies outside its window")}},
                                           GuardCase{"field_past_the_bottom_of_its_card",
                                                     [](QWidget*, QVBoxLayout* column) {
                                                         auto* card = new QWidget;
                                                         card->setObjectName(QStringLiteral("card"));
                                                         card->setFixedSize(300, 40);
                                                         auto* inside = new QLineEdit(card);
                                                         // The field covers the rows from 30 to 66 in a card
                                                         // that ends at 40, so the lower 26 px are clipped by
                                                         // the card. The window itself has room there, so the
                                                         // fault has to name the container and not the
                                                         // window.
                                                         inside->setGeometry(0, 30, 300, 36);
                                                         column->addWidget(card);
                                                     },
                                                     {QStringLiteral(
                                                         "lies outside its container QWidget \"card\"")}},
                                           GuardCase{"long_content_in_a_scrolling_area",
                                                     [](QWidget*, QVBoxLayout* column) {
                                                         auto* area = new QScrollArea;
                                                         area->setWidgetResizable(true);
                                                         auto* content = new QWidget;
                                                         auto* rows = new QVBoxLayout(content);
                                                         // Sixty fields are far higher than either of the
                                                         // guard's screens, so most of them lie outside the
                                                         // view. They can be reached by scrolling down, which
                                                         // is why the case expects no fault.
                                                         for (int row = 0; row < 60; ++row) {
                                                             rows->addWidget(new QLineEdit(
                                                                 QStringLiteral("Ligne %1").arg(row)));
                                                         }
                                                         area->setWidget(content);
                                                         // Factor 1 gives the area the height that the
                                                         // column's closing stretch, with factor 0, would
                                                         // otherwise share.
                                                         column->addWidget(area, 1);
                                                     },
                                                     {}},
                                           GuardCase{
                                               "wide_content_where_the_area_does_not_scroll_sideways",
                                               [](QWidget*, QVBoxLayout* column) {
                                                   auto* area = new QScrollArea;
                                                   area->setWidgetResizable(true);
                                                   // With the sideways bar switched off the user has no
                                                   // bar to bring the right part of the content into
                                                   // view, so what lies there counts as out of reach.
                                                   // That is the difference from the list of fields
                                                   // above.
                                                   area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                                                   auto* content = new QWidget;
                                                   content->setMinimumWidth(900);
                                                   auto* total = new QLabel(QStringLiteral("Total"), content);
                                                   total->setObjectName(QStringLiteral("total"));
                                                   // At x = 820 the label is past the edge of a 390 px
                                                   // window but within one of 1280 px, so the expected
                                                   // fault names the phone size.
                                                   total->move(820, 10);
                                                   area->setWidget(content);
                                                   column->addWidget(area, 1);
                                               },
                                               {QStringLiteral("390x844: QLabel \"total\"")}},
                                           GuardCase{"page_column_wider_than_a_phone",
                                                     [](QWidget*, QVBoxLayout* column) {
                                                         auto* page = new QScrollArea;
                                                         page->setObjectName(QStringLiteral("page"));
                                                         page->setWidgetResizable(true);
                                                         auto* content = new QWidget;
                                                         // The content can't go below 560 px, so on a phone
                                                         // it overflows the 390 px window. The bar policy is
                                                         // left as it is and the page could be scrolled
                                                         // sideways, yet the fault is expected: a page's
                                                         // column should fit the width.
                                                         content->setMinimumWidth(560);
                                                         (new QVBoxLayout(content))
                                                             ->addWidget(label(QStringLiteral("Terminal")));
                                                         page->setWidget(content);
                                                         column->addWidget(page, 1);
                                                     },
                                                     {QStringLiteral("390x844: QScrollArea \"page\": content "
                                                                     "wider than the window")}},
                                           GuardCase{
                                               "page_column_a_little_wider_than_its_view",
                                               [](QWidget*, QVBoxLayout* column) {
                                                   auto* page = new QScrollArea;
                                                   page->setObjectName(QStringLiteral("page"));
                                                   page->setWidgetResizable(true);
                                                   page->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                                                   auto* content = new QWidget;
                                                   auto* rows = new QVBoxLayout(content);
                                                   // The side margins count in the column's width: 24 +
                                                   // 360 + 24 = 408 px, the number in the expected
                                                   // fault.
                                                   rows->setContentsMargins(24, 0, 24, 0);
                                                   auto* row = new QLabel(QStringLiteral("Ligne"));
                                                   // Short of 390 by itself, so a check of the row
                                                   // alone would pass at phone width; with its margins
                                                   // the column is 18 px too wide. The expected text
                                                   // stops before the width of the view, which also
                                                   // depends on the window column's margins.
                                                   row->setMinimumWidth(360);
                                                   rows->addWidget(row);
                                                   page->setWidget(content);
                                                   column->addWidget(page, 1);
                                               },
                                               {QStringLiteral("390x844: QScrollArea \"page\": its column "
                                                               "is 408 px wide in a view of")}},
                                           GuardCase{"strip_that_scrolls_sideways_by_design",
                                                     [](QWidget*, QVBoxLayout* column) {
                                                         auto* strip = new QScrollArea;
                                                         // The mark by which a strip says that it means to
                                                         // scroll sideways. Fourteen labels in a row are
                                                         // wider than a phone, as the page columns above are,
                                                         // and the difference is this property.
                                                         strip->setProperty("scrollsSideways", true);
                                                         strip->setWidgetResizable(true);
                                                         strip->setVerticalScrollBarPolicy(
                                                             Qt::ScrollBarAlwaysOff);
                                                         auto* content = new QWidget;
                                                         auto* chips = new QHBoxLayout(content);
                                                         for (int day = 1; day <= 14; ++day) {
                                                             chips->addWidget(
                                                                 label(QStringLiteral("Jour %1").arg(day)));
                                                         }
                                                         strip->setWidget(content);
                                                         strip->setFixedHeight(60);
                                                         column->addWidget(strip);
                                                     },
                                                     {}},
                                           GuardCase{
                                               "kit_control_painted_outside_the_palette",
                                               [](QWidget*, QVBoxLayout* column) {
                                                   // Both buttons stand in one window, so the guard
                                                   // meets the foreign colour and the palette's tint in
                                                   // the same pass. The expected fault ties the colour
                                                   // to "confirm".
                                                   auto* confirm =
                                                       new OffPaletteButton(QStringLiteral("Valider"));
                                                   confirm->setObjectName(QStringLiteral("confirm"));
                                                   column->addWidget(confirm);
                                                   auto* themed =
                                                       new ThemedFillButton(QStringLiteral("Annuler"));
                                                   themed->setObjectName(QStringLiteral("themed"));
                                                   column->addWidget(themed);
                                               },
                                               {QStringLiteral("\"confirm\" showing \"Valider\": paints "
                                                               "#4F5FC4 outside the theme's palette")}},
                                           GuardCase{"message_laid_over_its_field_in_a_squeezed_card",
                                                     [](QWidget*, QVBoxLayout* column) {
                                                         // The field keeps its minimum height past the slot
                                                         // the layout gave it.
                                                         auto* card = new QWidget;
                                                         card->setFixedHeight(30);
                                                         auto* rows = new QVBoxLayout(card);
                                                         rows->setContentsMargins(0, 0, 0, 0);
                                                         auto* field = new QLineEdit;
                                                         field->setObjectName(QStringLiteral("field"));
                                                         // The card is 30 px high and the field won't go
                                                         // below 36, so the field reaches past the card's
                                                         // end. The message has to start inside those 30 px,
                                                         // below the field's slot, and so lies at least
                                                         // partly under the field.
                                                         field->setMinimumHeight(36);
                                                         rows->addWidget(field);
                                                         auto* message =
                                                             new QLabel(QStringLiteral("Code invalide"));
                                                         message->setObjectName(QStringLiteral("message"));
                                                         rows->addWidget(message);
                                                         column->addWidget(card);
                                                     },
                                                     {QStringLiteral("QLineEdit \"field\": laid over QLabel "
                                                                     "\"message\" showing \"Code "
                                                                     "invalide\"")}},
                                           GuardCase{"overlay_placed_over_a_form_and_a_stacked_page",
                                                     [](QWidget* window, QVBoxLayout* column) {
                                                         column->addWidget(new QLineEdit(
                                                             QStringLiteral("Sous le message")));
                                                         auto* pages = new QWidget;
                                                         auto* stack = new QStackedLayout(pages);
                                                         // StackAll keeps both pages visible on the same
                                                         // spot, where the default mode would hide one.
                                                         // Without it the two labels would not overlap and
                                                         // the case would lose half its point.
                                                         stack->setStackingMode(QStackedLayout::StackAll);
                                                         stack->addWidget(
                                                             new QLabel(QStringLiteral("Page du dessous")));
                                                         stack->addWidget(
                                                             new QLabel(QStringLiteral("Page du dessus")));
                                                         column->addWidget(pages);
                                                         // A message placed by hand in front of the page, as
                                                         // the toasts are.
                                                         auto* toast =
                                                             new QLabel(QStringLiteral("Enregistré"), window);
                                                         // The message covers the field at the top of the
                                                         // column, much as the field covers the message in
                                                         // the case before. Here the overlap is no fault,
                                                         // because the widget in front was placed by hand and
                                                         // not by the same layout.
                                                         toast->setGeometry(0, 0, 300, 80);
                                                         toast->raise();
                                                     },
                                                     {}},
                                           GuardCase{"closed_or_faded_sections",
                                                     [](QWidget*, QVBoxLayout* column) {
                                                         auto* closed = new QWidget;
                                                         // A section closed to a height of 0 shows none of
                                                         // its text, which is not the same as showing a part
                                                         // of it. Judged by its size alone, the long label
                                                         // inside would count as cut.
                                                         closed->setMaximumHeight(0);
                                                         (new QVBoxLayout(closed))
                                                             ->addWidget(label(kLongText, true));
                                                         column->addWidget(closed);
                                                         auto* faded =
                                                             new QLabel(QStringLiteral("Ancien message"));
                                                         // 20 px are too few for the text, so the label would
                                                         // be named as cut if it could be seen.
                                                         faded->setFixedWidth(20);
                                                         auto* fade = new QGraphicsOpacityEffect(faded);
                                                         // At opacity 0 nothing of the label is drawn,
                                                         // although Qt still reports it as visible. The guard
                                                         // therefore has to look at the effect and not just
                                                         // at isVisible(). The label owns the effect once it
                                                         // is set.
                                                         fade->setOpacity(0);
                                                         faded->setGraphicsEffect(fade);
                                                         column->addWidget(faded);
                                                     },
                                                     {}},
                                           // The wheel case: a pointer passing over the page turns
                                           // the wheel over each control that shows.
                                           GuardCase{
                                               "wheel_changes_a_plain_choice_list",
                                               [](QWidget*, QVBoxLayout* column) {
                                                   auto* mode = new QComboBox;
                                                   mode->setObjectName(QStringLiteral("mode"));
                                                   // The first item becomes the current one, so a notch
                                                   // of the wheel has one way to go, from "Sur place"
                                                   // to "À emporter", as the fault is expected to say.
                                                   mode->addItems({QStringLiteral("Sur place"),
                                                                   QStringLiteral("À emporter")});
                                                   column->addWidget(mode);
                                               },
                                               {QStringLiteral("the wheel over QComboBox \"mode\""),
                                                QStringLiteral("from \"Sur place\" to \"À emporter\"")}},
                                           GuardCase{"wheel_choice_rebuilds_its_form",
                                                     [](QWidget* window, QVBoxLayout* column) {
                                                         // Deferred, as a handler that knows better does:
                                                         // the list still goes under the user's pointer.
                                                         auto* form = new QWidget(window);
                                                         auto* list = new QComboBox(form);
                                                         list->setObjectName(QStringLiteral("devise"));
                                                         list->addItems(
                                                             {QStringLiteral("EUR"), QStringLiteral("USD")});
                                                         (new QVBoxLayout(form))->addWidget(list);
                                                         // A wheel turn on a QComboBox emits `activated` when
                                                         // it changes the choice, so moving from "EUR" to
                                                         // "USD" schedules the form's deletion. The list goes
                                                         // with its form when the event loop next handles
                                                         // deferred deletions, so whoever passes the wheel
                                                         // must not count on the widget still being there.
                                                         QObject::connect(list, &QComboBox::activated, form,
                                                                          [form] { form->deleteLater(); });
                                                         column->addWidget(form);
                                                     },
                                                     {QStringLiteral("deleted QComboBox \"devise\"")}},
                                           GuardCase{"wheel_passes_kit_inputs_to_the_page",
                                                     [](QWidget*, QVBoxLayout* column) {
                                                         // Both controls have a second entry to move to, so
                                                         // if either took the wheel its choice would change
                                                         // and the case would fail. The empty list of
                                                         // mentions is what says that neither does.
                                                         auto* mode = new tavik::KitDropDown;
                                                         mode->addItems({QStringLiteral("Sur place"),
                                                                         QStringLiteral("À emporter")});
                                                         column->addWidget(mode);
                                                         auto* tabs = new tavik::KitTabBar;
                                                         tabs->addTab(QStringLiteral("Général"));
                                                         tabs->addTab(QStringLiteral("Factures"));
                                                         column->addWidget(tabs);
                                                     },
                                                     {}}),
                         [](const ::testing::TestParamInfo<GuardCase>& info) {
                             // Names each test after its case instead of by its index, so that one
                             // screen can be picked with a filter and stays the same test when
                             // cases are added before it.
                             return std::string(info.param.name);
                         });

// An answer of the server still on its way when the guard comes rebuilds the form by itself: the
// sweep passes the wheel over the form that answer made and blames the wheel for nothing.
TEST(LayoutGuard, SweepsTheFormALateAnswerMadeWithoutBlamingTheWheel) {
    // Declared first and so destroyed last, after the transport and the window that depend on it.
    StandInBackend backend;
    // Late, not held: an answer a test holds on purpose is swept as it is.
    backend.on("GET", QStringLiteral("/reglages"),
               StandInResponse::json(QJsonObject{}).withDelay(std::chrono::milliseconds(300)));
    auto window = std::make_unique<QWidget>();
    window->resize(700, 500);
    auto* column = new QVBoxLayout(window.get());
    // A QPointer turns null when its widget is destroyed, so the `delete` in the lambda below is
    // harmless on the first call, and later ones can't reach a form that went with something else.
    QPointer<QWidget> form;
    // Replaces the form as a whole, as a page does when its data arrives. Both forms have the same
    // list under the same name and with the same first choice, so what sets them apart is that the
    // old list no longer exists: the very thing that would be blamed on the wheel in the case that
    // deletes its form.
    const auto build = [&] {
        delete form;
        form = new QWidget;
        auto* list = new tavik::KitDropDown(form);
        list->setObjectName(QStringLiteral("devise"));
        list->addItems({QStringLiteral("EUR"), QStringLiteral("USD")});
        (new QVBoxLayout(form))->addWidget(list);
        // On the second call the window is already on screen, and the layout shows the new form by
        // itself once the event loop runs. No explicit show() is needed.
        column->addWidget(form);
    };
    build();
    window->show();
    tavik::HttpTransport transport(std::make_shared<tavik::SystemClock>());
    tavik::TransportSettings settings;
    settings.baseUrl = backend.baseUrl();
    tavik::ApiRequest request;
    request.method = "GET";
    request.path = QStringLiteral("/reglages");
    bool answered = false;
    // The part after `co_await` runs from the event loop when the response arrives, some 300 ms
    // after the request, while the test is inside the sweep. It works on the test's locals by
    // reference, so the test has to outlast it.
    tavik::launch(nullptr, [&]() -> QCoro::Task<> {
        (void)co_await transport.send(request, settings);
        answered = true;
        build();
    });
    // The answer comes once the guard has started.
    ASSERT_TRUE(backend.waitForRequests(1));
    // Calls the wheel part of the guard alone, since the subject is when it starts. It has to let
    // the pending answer come in first: a sweep begun on the old form would see its list vanish
    // halfway.
    const QStringList faults = wheelSweepFaults(window.get());
    // Read right after the sweep with no wait between them, so it is true if the sweep itself
    // waited for the answer. Without this check a sweep that ended early would pass with no faults
    // on the old form.
    EXPECT_TRUE(answered) << "the wheel was passed before the answer came";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    // Keeps the test from returning while the task still refers to its locals. When the sweep has
    // waited as it should, this holds at once.
    ASSERT_TRUE(waitUntil([&] { return answered; }));
}

// A dialog whose content paints nothing shows the dimmed page through; one that paints its card
// passes.
TEST(LayoutGuard, NamesADialogThatPaintsNoSurface) {
    // The two dialogs differ in one flag, so a difference in the faults can come from the painted
    // background alone.
    const struct {
        bool painted;
        bool faulty;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        auto window = std::make_unique<QWidget>();
        window->resize(700, 500);
        window->show();
        auto content = std::make_unique<QWidget>();
        content->setObjectName(QStringLiteral("form"));
        content->setFixedSize(300, 200);
        if (c.painted) {
            // Makes Qt fill the widget with its palette's background before it paints. Without it
            // a plain QWidget inside another one draws nothing, and what lies behind shows between
            // its children.
            content->setAutoFillBackground(true);
        }
        (void)new QLabel(QStringLiteral("Prénom"), content.get());
        // The content is handed over by move, so `content` is null from here on. The result is
        // kept in a variable to the end of the loop body, so that it isn't dropped before the
        // guard has looked.
        auto shown = tavik::showTavikModalAny(window.get(), std::move(content));
        // A list of sizes replaces the guard's own phone and desktop pair. The one given is the
        // size the window already has, since the missing surface doesn't depend on the width.
        const QStringList faults = clippingFaults(window.get(), {{700, 500}});
        EXPECT_EQ(
            faults.join(u'\n').contains(QStringLiteral("QWidget \"form\": the dialog paints no surface")),
            c.faulty)
            << faults.join(u'\n').toStdString();
    }
}

// What stands before the title in the header row. It matters because the inset is then measured at
// that widget and no longer at the title.
enum class TitleLead { none, backButton, avatar };

// A page's header row: a back button or a person's initials when asked, then a 20 px title named
// "title".
QHBoxLayout* addTitleRow(QVBoxLayout* column, const QString& text, TitleLead lead) {
    // The row goes into the column at once and belongs to it; the caller gets it back to set its
    // left margin, and may ignore it. Called before anything else is added, it makes the header
    // the column's first row.
    auto* header = new QHBoxLayout;
    column->addLayout(header);
    if (lead == TitleLead::backButton) {
        auto* back = new QPushButton(QStringLiteral("<"));
        back->setFixedSize(40, 40);
        header->addWidget(back);
    } else if (lead == TitleLead::avatar) {
        auto* initials = new QLabel(QStringLiteral("L"));
        // Centred in a fixed 50 px square, so the letter itself starts well inside the avatar. The
        // inset has to be measured at the avatar's edge: the letter's own position would be off
        // even on a correct page.
        initials->setAlignment(Qt::AlignCenter);
        initials->setFixedSize(50, 50);
        QFont font = initials->font();
        // Larger than the title's 20 px on purpose: the initials are large text at the very start
        // of the page, and the guard must still not take them for its title.
        font.setPixelSize(22);
        initials->setFont(font);
        header->addWidget(initials);
    }
    auto* title = new QLabel(text);
    title->setObjectName(QStringLiteral("title"));
    QFont font = title->font();
    // Set in pixels and not in points, so the size that makes this text a title is the same at
    // every screen resolution.
    font.setPixelSize(20);
    title->setFont(font);
    // The title takes the rest of the row, so its left edge follows directly on what stands before
    // it, or on the row's margin when there is nothing.
    header->addWidget(title, 1);
    return header;
}

// What the page shows on the line under its title.
enum class UnderTitle {
    text,
    // The content's own heading in larger type (a ticket's number), at the content's inset.
    largerHeading,
    // The same heading with a message over it, as a toast is until it goes.
    coveredLargerHeading,
};

// A staff page's title starts at the pages' shared inset, from the left of the page beside the side
// panel or beside the menu button; a back button or an avatar before it starts there instead. A
// title placed with a margin of its own is named at the width where it is off. The title is the
// first line of large text: a heading in larger type under it, shown or covered, is not read as it.
TEST(LayoutGuard, NamesAPageTitleOffThePagesInset) {
    // Gives 16 at both widths. The cases that use it expect a fault on the phone and on the
    // desktop, so 16 must differ from the shared inset at both.
    const auto fixedInset = [](int) { return 16; };
    // Asks the same function the pages use and holds no number of its own, so these cases stay
    // right when the shared inset changes.
    const auto sharedInset = [](int width) { return tavik::pageTitleInset(width); };
    // Each case pairs an inset with what stands before the title and, if given, what stands under
    // it. `faultsAt` lists the sizes in the order the loop below visits them, phone first, because
    // the two lists are compared as they are.
    const struct {
        const char* name;
        std::function<int(int)> inset;
        TitleLead lead;
        QStringList faultsAt;
        UnderTitle under = UnderTitle::text;
    } cases[] = {
        {"own inset", fixedInset, TitleLead::none, {QStringLiteral("390x844"), QStringLiteral("1280x800")}},
        {"shared inset", sharedInset, TitleLead::none, {}},
        {"back button at the shared inset", sharedInset, TitleLead::backButton, {}},
        {"back button at its own inset",
         fixedInset,
         TitleLead::backButton,
         {QStringLiteral("390x844"), QStringLiteral("1280x800")}},
        {"avatar at the shared inset", sharedInset, TitleLead::avatar, {}},
        {"avatar at its own inset",
         fixedInset,
         TitleLead::avatar,
         {QStringLiteral("390x844"), QStringLiteral("1280x800")}},
        {"shared inset, a larger heading under it",
         sharedInset,
         TitleLead::none,
         {},
         UnderTitle::largerHeading},
        {"shared inset, a larger heading under it covered",
         sharedInset,
         TitleLead::none,
         {},
         UnderTitle::coveredLargerHeading},
        {"own inset, a larger heading under it",
         fixedInset,
         TitleLead::none,
         {QStringLiteral("390x844"), QStringLiteral("1280x800")},
         UnderTitle::largerHeading},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        // No left margin here: the title's inset comes from the header row alone, and a margin on
        // the column would add to it.
        column->setContentsMargins(0, 12, 16, 0);
        QHBoxLayout* header = addTitleRow(column, QStringLiteral("Fournisseurs"), c.lead);
        if (c.under == UnderTitle::text) {
            column->addWidget(new QLabel(QStringLiteral("Trois fournisseurs")));
        } else {
            // A widget of its own for the heading, so that in the covered case a message can be
            // stacked on exactly that band and leave the title free.
            auto* band = new QWidget;
            auto* stack = new QStackedLayout(band);
            stack->setStackingMode(QStackedLayout::StackAll);
            auto* heading = new QLabel(QStringLiteral("FR-2026-0042"));
            // The inset the "own inset" case shows to be wrong at both widths. If the guard took
            // this heading for the title because its type is larger, 24 px against 20, the cases
            // with the shared inset would fail.
            heading->setContentsMargins(16, 0, 0, 0);
            QFont large = heading->font();
            large.setPixelSize(24);
            heading->setFont(large);
            stack->addWidget(heading);
            if (c.under == UnderTitle::coveredLargerHeading) {
                auto* message = new QWidget;
                message->setAutoFillBackground(true);
                stack->addWidget(message);
                // The heading was added first and is the stack's current widget, which
                // QStackedLayout keeps in front. The message has to be raised after it is added,
                // or it would lie behind the heading and cover nothing.
                message->raise();
            }
            column->addWidget(band);
        }
        column->addStretch();
        // Empty widgets stand in for both panels: the test needs the room the frame gives them,
        // not their content. The page is then placed as in the application, beside the side panel
        // or the menu button, which is where the inset is measured from.
        tavik::SideNavigationFrame::Panels panels;
        panels.desktop = [](tavik::SidebarWidthAnimation*, QWidget* parent) { return new QWidget(parent); };
        panels.drawer = [](std::function<void()>, QWidget* parent) { return new QWidget(parent); };
        panels.isExpanded = [] { return true; };
        auto window = std::make_unique<tavik::SideNavigationFrame>(page, std::move(panels));
        // The header follows the window's width, as pages do.
        const auto place = [&] { header->setContentsMargins(c.inset(window->width()), 0, 0, 0); };
        // The guard resizes the window by itself, so the margin has to follow without the test's
        // help. Reacting to a change of width class is enough here, as each case is checked at one
        // phone and one desktop width.
        auto* follow = new tavik::WidthClassWatcher(page, [&](tavik::WidthClass) { place(); });
        (void)follow;
        window->resize(700, 500);
        // Sets the margin for the starting width, after the resize because it reads the window's
        // width. From here on the watcher takes over.
        place();
        window->show();
        QStringList faultsByWidth;
        // One size for each call, so that a fault can be put down to the width it was found at.
        for (const ScreenSize size : {kPhoneScreen, kDesktopScreen}) {
            const QStringList faults = clippingFaults(window.get(), {size});
            if (faults.join(u'\n').contains(QStringLiteral("not at the pages' inset"))) {
                faultsByWidth.append(QStringLiteral("%1x%2").arg(size.width).arg(size.height));
            }
            // Whatever is said about an inset has to be about the title. A fault that blamed the
            // heading, the back button or the initials would fail here, even when the list of
            // widths came out right.
            EXPECT_TRUE(
                !faults.join(u'\n').contains(QStringLiteral("inset")) ||
                faults.join(u'\n').contains(QStringLiteral("QLabel \"title\" showing \"Fournisseurs\"")))
                << faults.join(u'\n').toStdString();
        }
        EXPECT_EQ(faultsByWidth, c.faultsAt);
    }
}

// A modal page (a product's form, over the whole height) has no menu button over it: its title
// starts at the desktop inset at every width, not beside where the menu button would be.
TEST(LayoutGuard, NamesAModalPageTitleOffTheInset) {
    // The middle case is the telling one: the inset of a page in the shell agrees with the modal's
    // at desktop width and is off on the phone, where the shell leaves room for a menu button. 40
    // px are off at both.
    const struct {
        const char* name;
        std::function<int(int)> inset;
        QStringList faultsAt;
    } cases[] = {
        {"desktop inset", [](int) { return tavik::kPageTitleInsetDesktop; }, {}},
        {"shell page inset",
         [](int width) { return tavik::pageTitleInset(width); },
         {QStringLiteral("390x844")}},
        {"own inset", [](int) { return 40; }, {QStringLiteral("390x844"), QStringLiteral("1280x800")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = std::make_unique<QWidget>();
        window->resize(700, 500);
        window->show();
        auto content = std::make_unique<QWidget>();
        content->setAutoFillBackground(true);
        // 340 px leave the content narrower than the 390 px phone, so its minimum width doesn't
        // add a fault about the size to the one under test.
        content->setMinimumSize(340, 400);
        auto* column = new QVBoxLayout(content.get());
        column->setContentsMargins(0, 16, 24, 24);
        // The returned row is not needed here. A layout inside another has no margins unless they
        // are set, so the back button starts exactly at the column's left margin, which the loop
        // below changes.
        addTitleRow(column, QStringLiteral("Créer un produit"), TitleLead::backButton);
        column->addWidget(new QLabel(QStringLiteral("Nom")));
        column->addStretch();
        auto shown = tavik::showTavikModalAny(window.get(), std::move(content), {.isScrollControlled = true});
        QStringList faultsByWidth;
        for (const ScreenSize size : {kPhoneScreen, kDesktopScreen}) {
            // The margin is set for the coming size before the guard resizes the window, so no
            // watcher is needed. The column is still valid although `content` was moved away: it
            // belongs to the widget, which lives on in the open modal.
            column->setContentsMargins(c.inset(size.width), 16, 24, 24);
            const QStringList faults = clippingFaults(window.get(), {size});
            // Both fragments are asked for: the first makes sure that the title is named, the
            // second that it is named for its inset and not for some other fault.
            if (faults.join(u'\n').contains(
                    QStringLiteral("QLabel \"title\" showing \"Créer un produit\"")) &&
                faults.join(u'\n').contains(QStringLiteral("not at the pages' inset"))) {
                faultsByWidth.append(QStringLiteral("%1x%2").arg(size.width).arg(size.height));
            }
        }
        EXPECT_EQ(faultsByWidth, c.faultsAt);
        // Ends the modal while its window still exists; both go away with this pass of the loop.
        // One modal was opened in this window, so it is the first in the list.
        tavik::TavikModalOverlay::openIn(window.get()).value(0)->finish();
    }
}

TEST(LayoutGuard, ExpectFailsTheTestWithTheFaults) {
    // The window is neither resized nor shown here, which leaves both to the helper; the last
    // check of the test depends on that.
    auto window = windowWith([](QWidget*, QVBoxLayout* column) {
        auto* save = new QPushButton(QStringLiteral("Enregistrer les modifications"));
        save->setFixedWidth(60);
        column->addWidget(save);
    });
    // Starts as true so that the false expected below has to come from the call.
    bool passed = true;
    // The macro takes in the failure the call reports, so this test passes because the inner check
    // fails. It asks for exactly one non-fatal failure with this text in it: faults reported as
    // several failures would not satisfy it.
    EXPECT_NONFATAL_FAILURE(passed = expectNothingClipped(window.get()), "Enregistrer les modifications");
    EXPECT_FALSE(passed);
    EXPECT_FALSE(window->isVisible()) << "a window the test had not shown is hidden again";
}

// The resize case: a screen built before it is in a window (as the router builds a page), placed
// in a phone window, then dragged to a desktop width and back. A value computed from the width
// follows each resize; one computed at construction keeps the width the screen was built at.
TEST(LayoutGuard, TheResizeCaseReadsWhatFollowsTheWidth) {
    // Reads the margin as text, the form in which the readings come back to be compared. It asks
    // the layout for the margin in force now, not for the value once computed.
    const auto insetOf = [](const QWidget* header) {
        return QString::number(header->layout()->contentsMargins().left());
    };
    // The readings are taken at phone, desktop and phone width again. A value that follows gives
    // 64, 24 and 64; one fixed at construction repeats its first 64. The way back shows that
    // following works in both directions.
    const struct {
        const char* name;
        bool follows;
        QStringList expected;
    } cases[] = {
        {"computed at every change of the width", true, {"64", "24", "64"}},
        {"computed once, before the window", false, {"64", "64", "64"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* page = new QWidget();
        // Until it is put in a window the page is a window of its own, and 640 px wide counts as
        // not desktop. That is why the value computed once comes out as 64.
        page->resize(640, 480);
        auto* header = new QWidget(page);
        auto* row = new QHBoxLayout(header);
        row->addWidget(new QLabel(QStringLiteral("Détails emplacement"), header));
        if (c.follows) {
            // Registered while the page still stands alone. To give 24 at desktop width it has to
            // go on working after the page has moved into another window, whose width is the one
            // that counts from then on.
            tavik::followWindowWidth(header, [row](int width) {
                row->setContentsMargins(tavik::isDesktop(width) ? 24 : 64, 0, 16, 0);
            });
        } else {
            // The same formula, evaluated once and with nothing to call it again, so moving or
            // resizing the page leaves the margin at 64.
            row->setContentsMargins(tavik::isDesktop(header) ? 24 : 64, 0, 16, 0);
        }
        // Adding the page to the column gives it to the new window, which destroys it at the end
        // of the pass, with the header and the row.
        auto window = windowWith([page](QWidget*, QVBoxLayout* column) { column->addWidget(page); });
        // The header is looked at anew at each size, through the lambda. A value read once before
        // the call would give three equal readings for both cases.
        EXPECT_EQ(readAtSizes(window.get(), [&] { return insetOf(header); }), c.expected);
    }
}

}  // namespace
