// The page scaffold as a page uses it: the states it names come to the front when asked, a retry
// on the error state runs the page's reload, and a fresh error built after each failure takes the
// place of the one before.
#include "shared/widgets/kit_page_states.h"

#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/retry_error_state.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "kit_widget_fixture.h"

namespace tavik {
namespace {

using test::KitWidgetTest;
using State = KitPageStates::State;

class KitPageStatesTest : public KitWidgetTest {
  protected:
    void SetUp() override {
        KitWidgetTest::SetUp();
        auto* column = new QVBoxLayout(&page);
        column->setContentsMargins(0, 0, 0, 0);
        states = new KitPageStates(&page);
        column->addWidget(states);
        loading = states->setLoading(new QLabel(QStringLiteral("Chargement…"), states));
        states->setError(new RetryErrorState(
            QStringLiteral("Impossible de charger la liste."), [this] { ++retries; }, states));
        empty = states->setEmpty(new EmptyStateWidget(KitIcon::table, QStringLiteral("Aucune table"),
                                                      QStringLiteral("Ajoutez une table pour commencer."),
                                                      states));
        content = states->setContent(new QLabel(QStringLiteral("Table 1"), states));
        showAt(&page, {1280, 800});
    }

    QWidget page;
    KitPageStates* states = nullptr;
    QWidget* loading = nullptr;
    QWidget* empty = nullptr;
    QWidget* content = nullptr;
    int retries = 0;
};

TEST_F(KitPageStatesTest, EachNamedStateComesToTheFrontAndTheFirstOneShowsAtFirst) {
    // As a stack, the first state added is in front before anything is asked.
    EXPECT_EQ(states->state(), State::Loading);
    EXPECT_TRUE(loading->isVisible());

    const struct {
        void (KitPageStates::*show)();
        State state;
        QWidget* widget;
    } steps[] = {
        {&KitPageStates::showContent, State::Content, content},
        {&KitPageStates::showEmpty, State::Empty, empty},
        {&KitPageStates::showLoading, State::Loading, loading},
        {&KitPageStates::showContent, State::Content, content},
    };
    for (const auto& step : steps) {
        (states->*step.show)();
        EXPECT_EQ(states->state(), step.state);
        EXPECT_EQ(states->currentWidget(), step.widget);
        EXPECT_TRUE(step.widget->isVisible());
    }
    test::expectNothingClipped(&page);
}

TEST_F(KitPageStatesTest, TheErrorsRetryRunsTheReloadAndAStateOfThePagesOwnShowsByName) {
    states->showError();
    ASSERT_EQ(states->state(), State::Error);
    test::expectNothingClipped(&page);
    ASSERT_TRUE(test::clickText(states, QStringLiteral("Réessayer")));
    EXPECT_EQ(retries, 1);

    auto* denied = states->addState(new QLabel(QStringLiteral("Accès non autorisé"), states));
    states->showState(denied);
    EXPECT_EQ(states->state(), State::Other);
    EXPECT_TRUE(denied->isVisible());
    // A named state chosen by value (a view kept as an enumeration), and Other leaves the front.
    states->showState(State::Empty);
    EXPECT_EQ(states->currentWidget(), empty);
    states->showState(State::Other);
    EXPECT_EQ(states->currentWidget(), empty);
}

TEST_F(KitPageStatesTest, AFreshErrorReplacesTheOneBeforeAndAStateNotBuiltLeavesTheFrontAsItIs) {
    auto* bare = new KitPageStates(&page);
    bare->setContent(new QLabel(QStringLiteral("Table 1"), bare));
    bare->showContent();
    // No error widget yet (a page that builds it at the failure): nothing blank comes forward.
    bare->showError();
    EXPECT_EQ(bare->state(), State::Content);

    QPointer<QWidget> first = bare->setError(new QLabel(QStringLiteral("Première panne"), bare));
    bare->showError();
    EXPECT_EQ(bare->currentWidget(), first.data());
    first->deleteLater();
    QWidget* second = bare->setError(new QLabel(QStringLiteral("Seconde panne"), bare));
    bare->showError();
    test::flushEvents();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(bare->currentWidget(), second);
    EXPECT_EQ(bare->state(), State::Error);
    EXPECT_EQ(bare->count(), 2);
}

}  // namespace
}  // namespace tavik
