// The kit's search field under real hands: a search waits for the typing to pause, or follows each
// letter when the list is all loaded; the cross drops a waiting search, empties the field and says so.

#include "shared/widgets/list_search_field.h"
#include "kit_widget_fixture.h"
#include "platform/time/fake_clock.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace tavik::test {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

class ListSearchFieldTest : public KitWidgetTest {
  protected:
    // A window of `width` holding the field, built with `options`.
    void build(ListSearchOptions options, int width = 600, const QString& hint = u"Rechercher un article"_s,
               bool withOnClear = true) {
        window = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(window.get());
        field = new ListSearchField(
            hint, QString(), clock, [this](const QString& text) { searches.append(text); },
            withOnClear ? std::function<void()>([this] { ++clears; }) : nullptr, options, window.get());
        column->addWidget(field);
        column->addStretch(1);
        showAt(window.get(), QSize(width, 200));
    }
    QWidget* cross() const { return findByName<QWidget>(field, u"listSearchClear"_s); }
    QLabel* hint() const { return findByName<QLabel>(field, u"listSearchHint"_s); }

    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::unique_ptr<QWidget> window;
    ListSearchField* field = nullptr;
    QStringList searches;
    int clears = 0;
};

TEST_F(ListSearchFieldTest, ASearchWaitsForThePauseOrFollowsEachLetter) {
    const struct {
        const char* name;
        std::chrono::milliseconds pause;
        QStringList afterTyping;  // the searches made as soon as "ab" is typed
        QStringList afterPause;   // and once 150 ms have passed
    } cases[] = {
        {"a list asked of the server", 150ms, {}, {u"ab"_s}},
        {"a list all loaded", 0ms, {u"a"_s, u"ab"_s}, {u"a"_s, u"ab"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        searches.clear();
        ListSearchOptions options;
        options.pause = c.pause;
        build(options);
        typeText(field->edit(), u"ab"_s);
        EXPECT_EQ(searches, c.afterTyping);
        EXPECT_EQ(field->isSearchPending(), c.pause > 0ms);
        EXPECT_FALSE(hint()->isVisible()) << "the hint goes with the first letter";
        clock->advance(149ms);
        EXPECT_EQ(searches, c.afterTyping);
        clock->advance(1ms);
        EXPECT_EQ(searches, c.afterPause);
        EXPECT_FALSE(field->isSearchPending());
    }
}

TEST_F(ListSearchFieldTest, TheCrossDropsTheWaitingSearchAndEmptiesTheField) {
    build({});
    EXPECT_FALSE(cross()->isVisible()) << "nothing to clear yet";
    typeText(field->edit(), u"tarte"_s);
    ASSERT_TRUE(cross()->isVisible());
    click(cross());
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(field->edit()->text(), QString());
    EXPECT_FALSE(cross()->isVisible());
    EXPECT_TRUE(hint()->isVisible());
    clock->advance(1s);
    EXPECT_TRUE(searches.isEmpty()) << "the search typed before the cross is not made";

    // A text put in by the page (a tab that keeps its own search) drops a search still waiting too.
    typeText(field->edit(), u"x"_s);
    field->replaceTextNow(u"pain"_s);
    clock->advance(1s);
    EXPECT_TRUE(searches.isEmpty());
    EXPECT_EQ(field->edit()->text(), u"pain"_s);
    EXPECT_TRUE(cross()->isVisible());

    // Without a clear callback the cross searches the empty text, once, at once.
    build({}, 600, u"Rechercher un article"_s, false);
    typeText(field->edit(), u"tarte"_s);
    click(cross());
    EXPECT_EQ(searches, QStringList{QString()});
    clock->advance(1s);
    EXPECT_EQ(searches, QStringList{QString()});
}

TEST_F(ListSearchFieldTest, ALongHintShowsWholeAtBothWidths) {
    const QString longHint = u"Rechercher un produit (libellé, marque, code-barres)"_s;
    for (const int width : {390, 1280}) {
        SCOPED_TRACE(width);
        ListSearchOptions options;
        options.maxWidth = QWIDGETSIZE_MAX;
        build(options, width, u"Nom"_s);
        field->setHint(longHint);
        flushEvents();
        EXPECT_EQ(hint()->text(), longHint);
        EXPECT_EQ(field->edit()->accessibleName(), longHint);
        expectNothingClipped(window.get());
    }
}

}  // namespace
}  // namespace tavik::test
