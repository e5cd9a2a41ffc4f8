// A part of a screen built anew while a person goes through it by the keyboard: the new controls
// stand where the old ones stood in the Tab order, the focus stays on the control the person heard
// (or goes on as a Tab would), no other control takes it on the way, and a part that shows the
// same is not built again.

#include "shared/widgets/part_rebuild.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "kit_widget_fixture.h"

namespace tavik {
namespace {

using namespace Qt::StringLiterals;
using test::KitWidgetTest;

// One control of the part: its text, and whether it can be pressed.
struct PartEntry {
    QString label;
    bool enabled = true;
};

// What a person hears going by Tab from `start` round to it again.
QStringList tabRound(QWidget* start) {
    start->setFocus(Qt::TabFocusReason);
    QStringList heard{start->objectName()};
    for (int i = 0; i < 20; ++i) {
        QWidget* now = test::pressTab(start);
        if (now == nullptr || now == start) {
            break;
        }
        heard << now->objectName();
    }
    return heard;
}

// Counts the focus each control outside the part takes.
class FocusCounter : public QObject {
  public:
    explicit FocusCounter(QList<QWidget*> watched) : watched_(std::move(watched)) {
        for (QWidget* w : watched_) {
            w->installEventFilter(this);
        }
    }
    int taken = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            ++taken;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QList<QWidget*> watched_;
};

// A window of "before", a row of actions built from entries, and "after", shown before the row's
// first build, as a page whose actions come with an answer.
class PartRebuildTest : public KitWidgetTest {
  protected:
    void SetUp() override {
        KitWidgetTest::SetUp();
        auto* column = new QVBoxLayout(&window);
        before = addButton(u"before"_s, &window);
        column->addWidget(before);
        auto* holder = new QWidget(&window);
        row = new QHBoxLayout(holder);
        column->addWidget(holder);
        after = addButton(u"after"_s, &window);
        column->addWidget(after);
        showAt(&window, {600, 300});
        QApplication::setActiveWindow(&window);
    }
    static QPushButton* addButton(const QString& name, QWidget* parent) {
        auto* button = new QPushButton(name, parent);
        button->setObjectName(name);
        button->setFocusPolicy(Qt::StrongFocus);
        return button;
    }
    void fill(const QList<PartEntry>& entries) {
        QStringList shown;
        for (const PartEntry& entry : entries) {
            shown << entry.label + (entry.enabled ? u""_s : u" (off)"_s);
        }
        QWidget* holder = row->parentWidget();
        PartRebuild::refill(row, shown, [&] {
            for (const PartEntry& entry : entries) {
                QPushButton* button = addButton(entry.label, holder);
                button->setEnabled(entry.enabled);
                row->addWidget(button);
            }
            row->addStretch(1);
        });
    }
    QPushButton* action(const QString& label) {
        for (auto* button : window.findChildren<QPushButton*>(label)) {
            if (!button->isHidden()) {
                return button;
            }
        }
        return nullptr;
    }
    QString focusName() {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : u"(none)"_s;
    }

    QWidget window;
    QPushButton* before = nullptr;
    QPushButton* after = nullptr;
    QHBoxLayout* row = nullptr;
};

TEST_F(PartRebuildTest, TheActionsStandBetweenTheControlsAroundThemWhicheverBuildMadeThem) {
    fill({{u"a"_s}, {u"b"_s}});
    test::flushEvents();
    EXPECT_EQ(tabRound(before), (QStringList{u"before"_s, u"a"_s, u"b"_s, u"after"_s}));
    fill({{u"a"_s}, {u"c"_s}, {u"b"_s}});
    fill({{u"c"_s}, {u"b"_s}});
    test::flushEvents();
    EXPECT_EQ(tabRound(before), (QStringList{u"before"_s, u"c"_s, u"b"_s, u"after"_s}));
}

TEST_F(PartRebuildTest, TheFocusOnAnActionGoesWhereThePersonExpectsItAndNowhereOnTheWay) {
    struct Case {
        const char* what;
        QString focused;
        QList<PartEntry> next;
        QString expected;
    };
    const QList<Case> cases{
        {"the same action, another beside it", u"b"_s, {{u"a"_s}, {u"b"_s}, {u"c"_s}}, u"b"_s},
        {"the same action, moved first", u"b"_s, {{u"b"_s}, {u"a"_s}}, u"b"_s},
        {"the action gone: the one now at its place", u"a"_s, {{u"b"_s}, {u"c"_s}}, u"b"_s},
        {"the action that cannot be pressed now: the next", u"a"_s, {{u"a"_s, false}, {u"b"_s}}, u"b"_s},
        {"the last action gone: on past the row", u"b"_s, {{u"a"_s}}, u"after"_s},
        {"every action gone: on past the row", u"a"_s, {}, u"after"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fill({{u"a"_s}, {u"b"_s}});
        test::flushEvents();
        action(c.focused)->setFocus(Qt::TabFocusReason);
        FocusCounter counter({before, action(u"a"_s), action(u"b"_s)});
        fill(c.next);
        EXPECT_EQ(focusName(), c.expected);
        EXPECT_EQ(counter.taken, 0) << "another control took the focus on the way";
        test::flushEvents();
        EXPECT_EQ(focusName(), c.expected) << "once the old actions went";
        // Tab goes on from there in the row's order.
        QStringList order{u"before"_s};
        for (const PartEntry& entry : c.next) {
            if (entry.enabled) {
                order << entry.label;
            }
        }
        order << u"after"_s;
        const QWidget* next = test::pressTab(&window);
        EXPECT_EQ(next ? next->objectName() : QString(),
                  order.value((order.indexOf(c.expected) + 1) % order.size()));
        fill({});
    }
}

TEST_F(PartRebuildTest, AnAnswerThatChangesNothingBuildsNothing) {
    fill({{u"a"_s}, {u"b"_s}});
    test::flushEvents();
    const QPointer<QPushButton> b = action(u"b"_s);
    b->setFocus(Qt::TabFocusReason);
    fill({{u"a"_s}, {u"b"_s}});
    test::flushEvents();
    EXPECT_EQ(action(u"b"_s), b.data()) << "the same action built again";
    EXPECT_TRUE(b && b->hasFocus());
    // Its state changed: built again, the focus kept.
    fill({{u"a"_s}, {u"b"_s, true}, {u"c"_s, false}});
    test::flushEvents();
    EXPECT_NE(action(u"b"_s), b.data());
    EXPECT_EQ(focusName(), u"b"_s);
}

TEST_F(PartRebuildTest, AnActionBackBeforeThePersonMovedHasTheFocusAgain) {
    struct Case {
        const char* what;
        QList<PartEntry> meanwhile;
        bool personMoves;
        QString expected;
    };
    const QList<Case> cases{
        {"gone a moment", {{u"a"_s}}, false, u"b"_s},
        {"every action gone a moment", {}, false, u"b"_s},
        {"not to be pressed a moment", {{u"a"_s}, {u"b"_s, false}}, false, u"b"_s},
        {"gone, and the person tabbed on", {{u"a"_s}}, true, u"before"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fill({{u"a"_s}, {u"b"_s}});
        test::flushEvents();
        action(u"b"_s)->setFocus(Qt::TabFocusReason);
        fill(c.meanwhile);
        test::flushEvents();
        if (c.personMoves) {
            test::pressTab(&window);
        }
        fill({{u"a"_s}, {u"b"_s}});
        test::flushEvents();
        EXPECT_EQ(focusName(), c.expected);
        fill({});
    }
}

TEST_F(PartRebuildTest, AFocusOutsideThePartStaysThere) {
    fill({{u"a"_s}, {u"b"_s}});
    test::flushEvents();
    after->setFocus(Qt::TabFocusReason);
    fill({{u"c"_s}});
    test::flushEvents();
    EXPECT_EQ(focusName(), u"after"_s);
}

// A card of a tick box and a button, between a field and a link, built again each time the box is
// ticked (its button follows the box), as a consent card.
TEST_F(PartRebuildTest, ACardReplacedAgainAndAgainKeepsTheTickedBoxAndItsPlace) {
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    auto* field = new QLineEdit(&page);
    field->setObjectName(u"email"_s);
    field->setText(u"lea@example.org"_s);
    column->addWidget(field);
    const auto card = [&](bool ticked) {
        auto* made = new QWidget(&page);
        auto* inside = new QVBoxLayout(made);
        auto* box = new QCheckBox(u"J'accepte"_s, made);
        box->setObjectName(u"consent"_s);
        box->setChecked(ticked);
        inside->addWidget(box);
        QPushButton* pay = addButton(u"pay"_s, made);
        pay->setEnabled(ticked);
        inside->addWidget(pay);
        return made;
    };
    QWidget* shown = card(false);
    column->addWidget(shown);
    QPushButton* link = addButton(u"link"_s, &page);
    column->addWidget(link);
    showAt(&page, {400, 300});
    QApplication::setActiveWindow(&page);

    for (const bool ticked : {true, false, true}) {
        SCOPED_TRACE(ticked ? "ticked" : "unticked");
        shown->findChild<QCheckBox*>(u"consent"_s)->setFocus(Qt::TabFocusReason);
        FocusCounter counter({field, link});
        QWidget* next = card(ticked);
        PartRebuild::replace(shown, next);
        shown = next;
        test::flushEvents();
        EXPECT_EQ(focusName(), u"consent"_s);
        EXPECT_EQ(QApplication::focusWidget()->parentWidget(), shown);
        EXPECT_EQ(counter.taken, 0) << "the field or the link took the focus on the way";
        EXPECT_FALSE(field->hasSelectedText());
        QStringList heard{u"consent"_s};
        for (int i = 0; i < 3; ++i) {
            heard << test::pressTab(&page)->objectName();
        }
        EXPECT_EQ(heard, ticked ? (QStringList{u"consent"_s, u"pay"_s, u"link"_s, u"email"_s})
                                : (QStringList{u"consent"_s, u"link"_s, u"email"_s, u"consent"_s}));
    }
}

}  // namespace
}  // namespace tavik
