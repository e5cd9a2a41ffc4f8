// The support console as real widgets over the stand-in back-end, at 1280 and 390 px under the
// layout guard: the list with its segments and "Charger plus", the detail with its follower's
// action, take-over and deletion confirmations, both disabled-composer texts, and the compact
// layout's back action, which starts the segment afresh.

#include "chat_console_samples.h"
#include "core/models/user_model.h"
#include "core/state/current_context_providers.h"
#include "features/admin/chat/pages/admin_chat_page.h"
#include "features/admin/chat/state/chat_console_providers.h"
#include "features/admin/chat/widgets/chat_composer.h"
#include "features/admin/chat/widgets/chat_confirm_dialog.h"
#include "features/admin/chat/widgets/chat_conversation_detail.h"
#include "features/admin/chat/widgets/chat_conversation_list.h"
#include "features/admin/chat/widgets/chat_views.h"
#include "shared/components/kit_button.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/icon_button.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

namespace tavik::admin {
namespace {

using namespace Qt::StringLiterals;
using tavik::test::StandInResponse;

// Each test sets up scripted answers, calls open() with a window size that decides the layout,
// then clicks and types in the real page and waits for the widgets to follow. The first three list
// rows are free, held by a colleague and held by the signed-in user, and the expected counts,
// stripes and texts derive from that. Answers to a POST or DELETE are registered before the click
// that sends it. Panels and bodies can be replaced while events run, so they are mostly fetched
// again through the accessors, and list() or detail() can be null in the compact layout.
const QString kConsolePagePath = u"/chat/admin/conversations"_s;

UserModel consolePageUser() {
    UserModel user;
    // The same id as the staff member who holds c3, which is what makes that row the user's own.
    user.id = u"me"_s;
    user.firstName = u"Sophie"_s;
    user.lastName = u"Garnier"_s;
    user.isActive = true;
    user.isTavikStaff = true;
    user.isSuperAdmin = true;
    return user;
}

QJsonObject consoleAttachmentsMessage() {
    QJsonObject message = chat_samples::consoleMessageJson(
        u"m2"_s, u"USER_RESTO"_s, u"Voici la photo de l'erreur."_s, u"2026-12-17T09:20:00Z"_s);
    // The flag and the array are set together. The single entry is the one attachment chip that
    // the desktop test counts.
    message["has_attachments"] = true;
    message["attachments"] = QJsonArray{QJsonObject{{"id", "a1"},
                                                    {"filename", "erreur-imprimante.jpg"},
                                                    {"mime_type", "image/jpeg"},
                                                    {"size_bytes", 2048}}};
    return message;
}

class ChatConsolePageTest : public test::StaffScreenTest {
  protected:
    void SetUp() override {
        // The base class goes first: the back-end used below belongs to it.
        test::StaffScreenTest::SetUp();
        const QJsonObject karim = chat_samples::consoleStaffJson(u"k"_s, u"Karim"_s, u"Haddad"_s);
        const QJsonObject me = chat_samples::consoleStaffJson(u"me"_s, u"Sophie"_s, u"Garnier"_s);
        // The lambda runs on later requests, after SetUp() has returned, so it captures the two
        // staff objects by copy.
        backend.on("GET", kConsolePagePath, [=](const test::RecordedRequest& request) {
            // The first page hands out the cursor p2, and a request that brings it back gets c4.
            // The answer depends on the cursor alone, so search text typed in the list does not
            // narrow it.
            if (request.queryItem(u"cursor"_s) == u"p2"_s) {
                return StandInResponse::json(
                    chat_samples::consolePageJson({chat_samples::consoleConversationJson(
                        u"c4"_s, u"2026-12-15T09:00:00Z"_s, QJsonValue(), u"Inès"_s, u"Café du Canal"_s)}));
            }
            // One row for each kind of holder: c1 nobody, c2 Karim, c3 the signed-in user. That
            // gives the segment counts 1, 1 and 3.
            return StandInResponse::json(chat_samples::consolePageJson(
                {chat_samples::consoleConversationJson(u"c1"_s, u"2026-12-17T09:20:00Z"_s, QJsonValue(),
                                                       u"Hugo"_s, u"Le Bistrot des Halles"_s),
                 chat_samples::consoleConversationJson(u"c2"_s, u"2026-12-16T18:00:00Z"_s, karim, u"Thomas"_s,
                                                       u"Le Petit Comptoir"_s),
                 chat_samples::consoleConversationJson(u"c3"_s, u"2026-12-16T10:00:00Z"_s, me, u"Léa"_s,
                                                       u"La Table de Margaux"_s)},
                u"p2"_s));
        });
        backend.on("GET", "/chat/admin/conversations/c1/messages",
                   StandInResponse::json(QJsonObject{
                       {"items", QJsonArray{chat_samples::consoleMessageJson(
                                                u"m1"_s, u"USER_RESTO"_s,
                                                u"Bonjour, l'imprimante du bar ne marche plus."_s),
                                            consoleAttachmentsMessage()}},
                       {"next_cursor", QJsonValue()}}));
        // m5 is the message the deletion test removes. c3 has no messages here: the test that
        // opens it registers its own.
        backend.on("GET", "/chat/admin/conversations/c2/messages",
                   StandInResponse::json(chat_samples::consoleMessagesJson({u"m5"_s})));
    }
    void open(QSize size) {
        // The date given to start() is fixed, so c1 (17 December) falls on the same day and shows
        // its hour, while c2 falls on the day before and shows its date.
        start({}, size, QDateTime(QDate(2026, 12, 17), QTime(15, 0)),
              {currentUserProvider.overrideWithValue(std::optional<UserModel>(consolePageUser()))});
        page = place(new AdminChatPage(scope()));
        ASSERT_TRUE(test::waitUntil([&] { return !list()->tiles().isEmpty(); }));
    }
    ChatConversationListPanel* list() { return page->console()->listPanel(); }
    ChatConversationDetailPanel* detail() { return page->console()->detailPanel(); }
    // Searches only the tiles now listed, so it gives null for a conversation that the current
    // segment leaves out. Tests switch to the third segment first when they need c2 or c3.
    ChatConversationTile* tile(const QString& id) {
        for (ChatConversationTile* t : list()->tiles()) {
            if (t->conversationId() == id) {
                return t;
            }
        }
        return nullptr;
    }
    // The id is compared so that the body of the previously open conversation can't satisfy the
    // wait, and a bubble is required so that the messages are there as well.
    bool waitForBody(const QString& id) {
        return test::waitUntil([&] {
            return detail() && detail()->body() && detail()->body()->conversationId() == id &&
                   !detail()->body()->bubbles().isEmpty();
        });
    }
    // Checks the title before answering, so a different dialog fails the test instead of being
    // confirmed. It returns once the dialog is gone and does not wait for any request that
    // confirming sends: that is left to the caller.
    void answerConfirmation(const QString& expectedTitle, bool confirm) {
        ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
        ASSERT_NE(test::findByText(topModal(), expectedTitle), nullptr);
        auto* footer = test::findByName<TavikSheetFooter>(topModal(), QString());
        // Falls back to a search by type alone when the lookup by name finds no footer.
        if (!footer) {
            footer = topModal()->findChild<TavikSheetFooter*>();
        }
        ASSERT_NE(footer, nullptr);
        test::click(confirm ? footer->primaryButton() : footer->cancelButton());
        ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
    }

    AdminChatPage* page = nullptr;
};

TEST_F(ChatConsolePageTest, TheDesktopConsoleListsSegmentsOpensAConversationAndTakesIt) {
    open({1280, 800});
    // "Non prises" first: the free conversation; the counts cover the loaded pages.
    EXPECT_EQ(list()->tiles().size(), 1);
    // The labels count all three loaded rows, although this segment lists only c1.
    EXPECT_EQ(list()->segmentButton(0)->text(), u"Non prises  1"_s);
    EXPECT_EQ(list()->segmentButton(1)->text(), u"Mes conv  1"_s);
    EXPECT_EQ(list()->segmentButton(2)->text(), u"Toutes  3"_s);
    EXPECT_TRUE(test::waitForText(list(), u"1 conversation"_s));
    // Nothing in this test greets the staff socket, so the console reports live updates as
    // interrupted.
    EXPECT_EQ(page->console()->realtimeBadge()->text(), u"Temps réel interrompu"_s);
    EXPECT_NE(test::findByText(detail(), u"Sélectionne une conversation à gauche pour la consulter."_s),
              nullptr);
    test::saveSnapshot(w(), u"admin_chat_placeholder_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    test::click(list()->segmentButton(2));
    ASSERT_TRUE(test::waitUntil([&] { return list()->tiles().size() == 3; }));
    // The stripe tells who holds the conversation: danger for nobody, neutral for a colleague,
    // success for the signed-in user.
    EXPECT_EQ(tile(u"c1"_s)->stripeRole(), u"danger"_s);
    EXPECT_EQ(tile(u"c2"_s)->stripeRole(), u"neutral"_s);
    EXPECT_EQ(tile(u"c3"_s)->stripeRole(), u"success"_s);
    EXPECT_NE(test::findByText(tile(u"c2"_s), u"Suivi par Karim"_s), nullptr);
    EXPECT_NE(test::findByText(tile(u"c3"_s), u"Suivi par vous"_s), nullptr);
    EXPECT_NE(test::findByText(tile(u"c1"_s), u"09:20"_s), nullptr);
    EXPECT_NE(test::findByText(tile(u"c2"_s), u"16/12"_s), nullptr);

    // "Charger plus" appends the next page.
    test::click(test::findByName<QPushButton>(list(), u"chatListLoadMore"_s));
    // Three rows from the first page plus c4. The second answer brings no further cursor, so the
    // button must then be gone.
    ASSERT_TRUE(test::waitUntil([&] { return list()->tiles().size() == 4; }));
    EXPECT_EQ(backend.lastRequest("GET", kConsolePagePath)->queryItem(u"cursor"_s), u"p2"_s);
    EXPECT_EQ(test::findByName<QPushButton>(list(), u"chatListLoadMore"_s), nullptr);

    test::click(tile(u"c1"_s));
    ASSERT_TRUE(waitForBody(u"c1"_s));
    // A guarded pointer: if a rebuild deletes the body while events run, it becomes null instead
    // of dangling.
    const QPointer<ChatDetailBody> body = detail()->body();
    // Selection takes precedence over the holder's colour: c1 was danger a moment ago.
    EXPECT_EQ(tile(u"c1"_s)->stripeRole(), u"accent"_s);
    EXPECT_EQ(body->ownerLabel()->text(), u"Non prise en charge"_s);
    EXPECT_FALSE(body->composer()->isComposerEnabled());
    EXPECT_EQ(body->composer()->disabledLabel()->text(),
              u"Prenez d'abord la conversation en charge pour pouvoir répondre."_s);
    EXPECT_EQ(body->findChildren<QWidget*>(u"chatAttachmentChip"_s).size(), 1);

    // The answer names the signed-in user as holder, and that is what unlocks the composer after
    // the click.
    backend.on("POST", "/chat/admin/conversations/c1/take",
               StandInResponse::json(chat_samples::consoleConversationJson(
                   u"c1"_s, u"2026-12-17T09:20:00Z"_s,
                   chat_samples::consoleStaffJson(u"me"_s, u"Sophie"_s, u"Garnier"_s), u"Hugo"_s,
                   u"Le Bistrot des Halles"_s)));
    test::click(body->ownerButton());
    // Fetched again through detail(), since the body held above may have been replaced once the
    // take was answered.
    ASSERT_TRUE(test::waitUntil([&] { return detail()->body()->composer()->isComposerEnabled(); }));
    EXPECT_TRUE(detail()->body()->ownerLabel()->text().startsWith(u"Vous suivez depuis "_s));
    EXPECT_EQ(detail()->body()->ownerButton()->fullText(), u"Relâcher"_s);
    // Toasts are recorded as title and detail joined by a bar. This one has no detail, so it is
    // accepted with or without the bar.
    EXPECT_TRUE(toasts().contains(u"Conversation prise en charge | "_s) ||
                toasts().contains(u"Conversation prise en charge"_s));
    // Still accent, not success, because the tile stays selected after the take.
    EXPECT_EQ(tile(u"c1"_s)->stripeRole(), u"accent"_s);

    // Sending empties the field at once and shows the answer once.
    backend.on(
        "POST", "/chat/admin/conversations/c1/messages",
        StandInResponse::json(chat_samples::consoleMessageJson(u"m9"_s, u"TAVIK_STAFF"_s, u"Je regarde."_s,
                                                               u"2026-12-17T14:59:00Z"_s),
                              201));
    const QPointer<QPlainTextEdit> field = detail()->body()->composer()->field();
    // Spaces on both sides on purpose: the body received by the server is later expected to be "Je
    // regarde." without them.
    test::typeText(field, u"  Je regarde.  "_s);
    test::click(detail()->body()->composer()->sendButton());
    // The click runs events that can delete the field, so the pointer is tested before it is used.
    ASSERT_TRUE(field) << "field went while the events ran";
    EXPECT_TRUE(field->toPlainText().isEmpty());
    // Two loaded messages and the reply make 3. A reply listed twice would make 4.
    ASSERT_TRUE(test::waitUntil([&] { return detail()->body()->bubbles().size() == 3; }));
    EXPECT_EQ(
        backend.lastRequest("POST", "/chat/admin/conversations/c1/messages")->jsonObject().value("body"),
        u"Je regarde."_s);
    EXPECT_TRUE(test::waitForText(detail(), u"Sophie Garnier · Tavik"_s));
    test::saveSnapshot(w(), u"admin_chat_console_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

TEST_F(ChatConsolePageTest, ATakeOverAndADeletionAskFirstAndANotFoundDeletionSaysIntrouvable) {
    open({1280, 800});
    test::click(list()->segmentButton(2));
    ASSERT_TRUE(test::waitUntil([&] { return tile(u"c2"_s) != nullptr; }));
    test::click(tile(u"c2"_s));
    ASSERT_TRUE(waitForBody(u"c2"_s));
    const QPointer<ChatDetailBody> body = detail()->body();
    // "Suivie par Karim" is exactly 16 characters. What follows it in the label is left out of the
    // comparison.
    EXPECT_EQ(body->ownerLabel()->text().left(16), u"Suivie par Karim"_s);
    EXPECT_EQ(body->ownerButton()->fullText(), u"Reprendre à la place de Karim"_s);
    EXPECT_EQ(body->composer()->disabledLabel()->text(),
              u"Prenez d'abord la conversation en charge — ou reprenez-la à la place de Karim."_s);

    // Cancelled: nothing is sent.
    test::click(body->ownerButton());
    answerConfirmation(u"Reprendre la conversation ?"_s, false);
    // answerConfirmation() has already waited for the dialog to close, so a request sent by
    // cancelling would have had its chance to show.
    EXPECT_EQ(backend.count("POST", "/chat/admin/conversations/c2/take"), 0);

    backend.on("POST", "/chat/admin/conversations/c2/take",
               StandInResponse::json(chat_samples::consoleConversationJson(
                   u"c2"_s, u"2026-12-16T18:00:00Z"_s, chat_samples::consoleStaffJson(u"me"_s, u"Sophie"_s),
                   u"Thomas"_s, u"Le Petit Comptoir"_s)));
    ASSERT_TRUE(body) << "body went while the events ran";
    test::click(body->ownerButton());
    // The dialog is awaited here as well because its text is inspected before it is answered. It
    // gives Karim's full name, where the button gives the first name only.
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    EXPECT_NE(test::findByText(
                  topModal(),
                  u"Vous allez remplacer Karim Haddad sur cette conversation. L'utilisateur verra votre "
                  "prénom à la place. Confirmer ?"_s),
              nullptr);
    // The picture and the layout check need the dialog at rest: in mid-animation they would depend
    // on timing.
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::saveSnapshot(w(), u"admin_chat_takeover_1280"_s);
    EXPECT_EQ(test::faultsAsShown(w()), QStringList{});
    answerConfirmation(u"Reprendre la conversation ?"_s, true);
    ASSERT_TRUE(backend.waitForRequests("POST", "/chat/admin/conversations/c2/take", 1));
    // The composer opens only once the answer naming the new holder is applied, so the deletion
    // below starts from a finished take-over.
    ASSERT_TRUE(test::waitUntil([&] { return detail()->body()->composer()->isComposerEnabled(); }));

    backend.on("DELETE", "/chat/admin/messages/m5",
               StandInResponse::json(QJsonObject{{"detail", "Introuvable"}}, 404));
    // value(0) gives null for an empty list, where at(0) would assert, so the check below can
    // report it.
    ChatMessageBubble* bubble = detail()->body()->bubbles().value(0);
    ASSERT_NE(bubble, nullptr);
    ASSERT_NE(bubble->deleteButton(), nullptr);
    test::click(bubble->deleteButton());
    answerConfirmation(u"Supprimer ce message ?"_s, true);
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(u"Introuvable | Cette conversation ou ce message n'existe plus."_s);
    }));
    // Exactly one request: a 404 is shown to the user and not tried again.
    EXPECT_EQ(backend.count("DELETE", "/chat/admin/messages/m5"), 1);
}

TEST_F(ChatConsolePageTest, TheCompactConsoleShowsOnePanelAndItsBackActionResetsTheSegment) {
    open({390, 844});
    // At 390 px with nothing selected, only the list exists, so detail() is null. Once a
    // conversation opens it is the other way round.
    EXPECT_EQ(detail(), nullptr);
    test::click(list()->segmentButton(2));
    ASSERT_TRUE(test::waitUntil([&] { return list()->tiles().size() == 3; }));
    test::typeText(list()->searchField(), u"ab"_s);
    test::click(tile(u"c1"_s));
    ASSERT_TRUE(waitForBody(u"c1"_s));
    EXPECT_EQ(list(), nullptr);
    test::saveSnapshot(w(), u"admin_chat_console_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    test::click(test::findByName<IconButton>(detail(), u"chatDetailBack"_s));
    // The null test comes first: until the back action has been carried out there is no list panel
    // to ask for tiles.
    ASSERT_TRUE(test::waitUntil([&] { return list() != nullptr && !list()->tiles().isEmpty(); }));
    EXPECT_EQ(detail(), nullptr);
    // The segment starts afresh; the search text is kept.
    EXPECT_TRUE(list()->segmentButton(0)->isChecked());
    // Only c1 is free, so one tile instead of the earlier three confirms that the segment really
    // filters again.
    EXPECT_EQ(list()->tiles().size(), 1);
    EXPECT_EQ(list()->searchField()->text(), u"ab"_s);
    test::saveSnapshot(w(), u"admin_chat_placeholder_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

// A long conversation opens at its newest message, and a reply just sent shows whole at the
// bottom of the list, however long the messages above it.
TEST_F(ChatConsolePageTest, ALongConversationOpensAtItsEndAndAReplyJustSentShowsInView) {
    // 24 messages from l0 to l23, oldest first, with senders alternating. The number in each body
    // keeps the texts distinct, so a search by text finds one particular message. Minutes start at
    // 10 and end at 33, so they have two digits without padding.
    QJsonArray items;
    for (int i = 0; i < 24; ++i) {
        items.append(chat_samples::consoleMessageJson(
            u"l%1"_s.arg(i), i % 2 ? u"TAVIK_STAFF"_s : u"USER_RESTO"_s,
            u"Message %1 : le terminal de la terrasse affiche une erreur de connexion au réseau depuis ce "
            "matin, même après un redémarrage complet de la box et du terminal."_s.arg(i),
            u"2026-12-17T09:%1:00Z"_s.arg(10 + i)));
    }
    backend.on("GET", "/chat/admin/conversations/c3/messages",
               StandInResponse::json(QJsonObject{{"items", items}, {"next_cursor", QJsonValue()}}));
    // 14:59 is later than the last loaded message (09:33) and just before the 15:00 given to
    // start(), so the reply belongs at the end.
    backend.on("POST", "/chat/admin/conversations/c3/messages",
               StandInResponse::json(chat_samples::consoleMessageJson(u"l99"_s, u"TAVIK_STAFF"_s,
                                                                      u"Je relance le terminal à distance."_s,
                                                                      u"2026-12-17T14:59:00Z"_s),
                                     201));
    {
        open({1280, 800});
        test::click(list()->segmentButton(2));
        ASSERT_TRUE(test::waitUntil([&] { return tile(u"c3"_s) != nullptr; }));
        test::click(tile(u"c3"_s));
        ASSERT_TRUE(waitForBody(u"c3"_s));
        auto* area = test::findByName<QScrollArea>(detail(), u"chatMessages"_s);
        ASSERT_NE(area, nullptr);
        // isVisible() stays true for a widget that is merely scrolled out of sight, so the
        // position is compared as well. The label's rectangle is mapped into the viewport and must
        // fit entirely: in a viewport 500 px high, a label 40 px high at y = 480 would run to 520
        // and be refused.
        const auto wholeInView = [&](const QString& text) {
            const QWidget* shown = test::findByText(area, text);
            if (!shown || !shown->isVisible()) {
                return false;
            }
            const QRect inViewport(shown->mapTo(area->viewport(), QPoint()), shown->size());
            return area->viewport()->rect().contains(inViewport);
        };
        const QString last = items.last().toObject().value("body").toString();
        // Polled, because the scroll position can only settle once the bubbles have been laid out.
        EXPECT_TRUE(test::waitUntil([&] { return wholeInView(last); }))
            << "the newest message is not in view";

        QPlainTextEdit* field = detail()->body()->composer()->field();
        test::typeText(field, u"Je relance le terminal à distance."_s);
        test::click(detail()->body()->composer()->sendButton());
        // The 24 loaded messages and the reply.
        ASSERT_TRUE(test::waitUntil([&] { return detail()->body()->bubbles().size() == 25; }));
        // The new bubble lengthens the content below the old end, so staying at the previous
        // scroll position would leave it out of view.
        EXPECT_TRUE(test::waitUntil([&] { return wholeInView(u"Je relance le terminal à distance."_s); }))
            << "the reply just sent is not in view";
        EXPECT_TRUE(test::expectNothingClipped(w()));
    }
}

}  // namespace
}  // namespace tavik::admin
