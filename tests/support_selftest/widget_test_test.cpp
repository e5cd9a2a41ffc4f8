/*
 * Tries the widget helpers on small screens: finding by text or name, clicking and typing, waiting
 * for a text, and saving snapshots. Three tests share Form, whose signals turn input into state
 * that can be read back: a click on submit copies the email field into total, and Return raises a
 * counter. The wait test builds its own page and changes it from a timer while waitForText() is
 * running the events. Searches by text go by what the user reads, so markup, mnemonics and hidden
 * widgets all play a part.
 */
#include <gtest/gtest.h>

#include "shared/components/spinner.h"
#include "shared/widgets/skeleton_view.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

using namespace tavik::test;

namespace {

// A small form with the kinds of widgets screens are made of.
class Form : public QWidget {
  public:
    // The texts are chosen to try the search: bold markup with an entity, mnemonic ampersands, a
    // placeholder, a hidden label and a stack with a page out of sight.
    Form() {
        auto* layout = new QVBoxLayout(this);
        total = new QLabel("<b>Total</b> 12,50&nbsp;€");
        email = new QLineEdit;
        email->setObjectName("email");
        email->setPlaceholderText("Adresse e-mail");
        remember = new QCheckBox("Se &souvenir de moi");
        auto* secret = new QLabel("Secret");
        // An explicit hide() is told apart from a widget that is invisible only because its window
        // was never shown. The search must skip this label and still find the others in an unshown
        // form.
        secret->hide();
        stack = new QStackedWidget;
        // A QStackedWidget shows the first page it is given and hides the later ones.
        stack->addWidget(new QLabel("Page A"));
        stack->addWidget(new QLabel("Page B"));
        mode = new QComboBox;
        mode->addItems({"Sur place", "À emporter"});
        submit = new QPushButton("&Valider");
        submit->setObjectName("submit");
        // The casts give the braced list a single element type, without which it would not
        // compile. Adding to the layout makes the form the parent and owner of each widget, and
        // sets the order that shownTexts() is expected to return.
        for (QWidget* widget :
             {static_cast<QWidget*>(total), static_cast<QWidget*>(email), static_cast<QWidget*>(remember),
              static_cast<QWidget*>(secret), static_cast<QWidget*>(stack), static_cast<QWidget*>(mode),
              static_cast<QWidget*>(submit)}) {
            layout->addWidget(widget);
        }
        connect(submit, &QPushButton::clicked, this, [this] { total->setText("Envoyé : " + email->text()); });
        connect(email, &QLineEdit::returnPressed, this, [this] { ++returns; });
        resize(320, 300);
    }

    QLabel* total;
    QLineEdit* email;
    QCheckBox* remember;
    QStackedWidget* stack;
    QComboBox* mode;
    QPushButton* submit;
    int returns = 0;
};

TEST(WidgetTest, FindsWhatTheUserSeesByTextAndEverythingByName) {
    Form form;  // never shown: helpers work on the offscreen tree as it stands

    EXPECT_EQ(findByText(&form, "Valider"), form.submit);
    // An empty field is found by its placeholder.
    EXPECT_EQ(findByText<QLineEdit>(&form, "Adresse e-mail"), form.email);
    EXPECT_EQ(findByText(&form, "Total 12,50 €"), form.total);
    EXPECT_EQ(findByText(&form, "12,50", TextMatch::Contains), form.total);
    EXPECT_EQ(findByText(&form, "Se souvenir de moi"), form.remember);
    EXPECT_EQ(findByText<QComboBox>(&form, "Sur place"), form.mode);
    EXPECT_EQ(findByText(&form, "Page A")->parentWidget(), form.stack);
    EXPECT_EQ(findByText(&form, "Page B"), nullptr);  // the stack's hidden page
    EXPECT_EQ(findByText(&form, "Secret"), nullptr);
    EXPECT_EQ(findByText<QLabel>(&form, "Valider"), nullptr);
    EXPECT_EQ(findByName<QPushButton>(&form, "submit"), form.submit);
    EXPECT_EQ(findByName(&form, "missing"), nullptr);

    // The list follows the layout from top to bottom. The empty email field adds nothing, although
    // its placeholder can be searched for, and the hidden label and page are left out.
    EXPECT_EQ(shownTexts(&form),
              (QStringList{"Total 12,50 €", "Se souvenir de moi", "Page A", "Sur place", "Valider"}));
}

TEST(WidgetTest, ClicksTypesAndReadsBack) {
    Form form;
    form.show();

    typeText(findByName(&form, "email"), "ana@exemple.fr");
    EXPECT_EQ(shownText(form.email), "ana@exemple.fr");
    // The field already holds the first address. If the new one were only added to it, the total
    // read after the click would show both.
    replaceText(form.email, "bob@exemple.fr");
    pressKey(form.email, Qt::Key_Return);
    EXPECT_EQ(form.returns, 1);

    EXPECT_TRUE(clickText(&form, "Valider"));
    EXPECT_EQ(shownText(form.total), "Envoyé : bob@exemple.fr");
    EXPECT_TRUE(waitForText(&form, "Envoyé", TextMatch::Contains));

    click(form.remember);
    EXPECT_TRUE(form.remember->isChecked());
    saveSnapshot(&form, "support_selftest_form");
}

// A wait for a text goes on while the screen shows that it is loading, and only then: what shows
// in its place once the load has ended (the rows, or a failure) is read at once.
TEST(WidgetTest, AWaitForATextLastsWhileTheScreenShowsItIsLoading) {
    // A hidden spinner counts as no loading at all: the wait then gives up on time, as it does on
    // a blank page.
    enum class Loading { nothing, skeleton, spinner, hiddenSpinner };
    const struct {
        const char* name;
        Loading shown;
        const char* arrives;
        bool found;
    } cases[] = {
        {"a skeleton, then the rows", Loading::skeleton, "TA-2027-00001", true},
        {"a spinner, then the rows", Loading::spinner, "TA-2027-00001", true},
        {"a blank page, then the rows", Loading::nothing, "TA-2027-00001", false},
        {"a spinner out of sight, then the rows", Loading::hiddenSpinner, "TA-2027-00001", false},
        {"a skeleton, then a failure", Loading::skeleton, "Connexion impossible", false},
    };
    // With this wait unscaled, the answer comes at 300 ms, well past the 100 ms. The text can then
    // only be found if a visible sign of loading prolongs the wait.
    const std::chrono::milliseconds wait(100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        QWidget* loading = nullptr;
        if (c.shown == Loading::skeleton) {
            // The label inside has another text than the awaited one, so it cannot be mistaken for
            // the rows.
            loading = new tavik::SkeletonView(new QLabel("TA-00042"));
        } else if (c.shown != Loading::nothing) {
            loading = new tavik::Spinner(24);
        }
        if (loading) {
            column->addWidget(loading);
        }
        page.resize(320, 200);
        page.show();
        if (c.shown == Loading::hiddenSpinner) {
            loading->hide();
        }
        // The answer comes well after the wait given, as on a busy machine.
        QTimer::singleShot(scaledWait(wait) * 3, &page, [&] {
            // Runs only if the wait lasts long enough. When it gives up early, page is destroyed
            // before the timer fires, and as the timer's context object it cancels the call, so
            // the captured references are not used after their scope.
            delete loading;
            column->addWidget(new QLabel(c.arrives));
        });
        EXPECT_EQ(waitForText(&page, "TA-2027-00001", TextMatch::Exact, wait), c.found);
    }
}

TEST(WidgetTest, SavesASnapshotOnlyWhenAFolderIsGiven) {
    Form form;
    form.show();
    // The environment belongs to the whole process, so the value is kept and put back at the end.
    // The checks after the first change are EXPECT ones, which let the test go on to that step
    // even when they fail.
    const QByteArray before = qgetenv("TAVIK_SNAPSHOT_DIR");
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());

    qunsetenv("TAVIK_SNAPSHOT_DIR");
    EXPECT_TRUE(saveSnapshot(&form, "form").isEmpty());

    qputenv("TAVIK_SNAPSHOT_DIR", folder.filePath("shots").toUtf8());
    // The space and the slash both become underscores, so "login form/error" names one file and
    // not a subfolder. The shots folder does not exist yet and is created by the save.
    const QString path = saveSnapshot(&form, "login form/error");
    EXPECT_EQ(path, folder.filePath("shots/login_form_error.png"));
    const QImage image(path);
    EXPECT_EQ(image.size(), form.size());

    // A variable that was not set is removed again, since setting it to an empty value would leave
    // it defined.
    if (before.isNull()) {
        qunsetenv("TAVIK_SNAPSHOT_DIR");
    } else {
        qputenv("TAVIK_SNAPSHOT_DIR", before);
    }
}

}  // namespace
