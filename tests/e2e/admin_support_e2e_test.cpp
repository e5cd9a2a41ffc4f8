// The publisher's support console and reference catalogue against the demo back-end: a
// restaurant's manager writes from the help page, a member of the team takes the conversation,
// answers and deletes a message, and the manager reads the answer on the help page; then the
// super-administrator creates a supplier and a product sheet of the catalogue and deletes one.

#include "core/auth/auth_notifier.h"
#include "e2e/demo_app.h"
#include "features/admin/banque/pages/banque_reference_page.h"
#include "features/admin/banque/sheets/banque_sheets.h"
#include "features/admin/banque/widgets/banque_composants.h"
#include "features/admin/chat/pages/admin_chat_page.h"
#include "features/admin/chat/widgets/chat_composer.h"
#include "features/admin/chat/widgets/chat_conversation_detail.h"
#include "features/admin/chat/widgets/chat_conversation_list.h"
#include "features/admin/chat/widgets/chat_views.h"
#include "features/staff/help/pages/help_page.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/kit_button.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/icon_button.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;

// Its name differs from that of the like helper in the operations tests: the end-to-end tests are
// compiled in batches, and files of one batch share the unnamed namespace.
bool supportGo(DemoApp& demo, const QString& path) {
    const std::shared_ptr<AppRouter> router = demo.container().scope().read(appRouterProvider);
    test::runTask(router->router().go(path));
    return demo.reach(path);
}

// Ends the session through the notifier and waits for /auth before the next account signs in. A
// failed ASSERT_TRUE returns from this helper, and the calling test goes on.
void supportSignOut(DemoApp& demo) {
    test::runTask(demo.container().scope().notifier(authNotifierProvider).logout());
    ASSERT_TRUE(test::waitUntil([&] { return demo.location().startsWith(u"/auth"_s); }))
        << demo.location().toStdString();
}

// Gives the first visible W under root, or null. Without a name, the default null QString makes
// findChildren match on the type alone, which suits pages looked up by their class.
template <class W>
W* supportShown(QWidget* root, const QString& name = {}) {
    if (!root) {
        return {};
    }
    for (auto* w : root->findChildren<W*>(name)) {
        if (w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

// The sheet of type W the modal shows (the modal may be the sheet itself).
template <class W>
W* supportInModal(QWidget* modal) {
    // qobject_cast gives null for a null modal, so the call is valid before any modal is open; the
    // return below covers that case too.
    if (auto* self = qobject_cast<W*>(modal)) {
        return self;
    }
    return modal ? modal->findChild<W*>() : nullptr;
}

// The manager on the help page's support zone; null when it does not open.
help::HelpPage* openSupportZone(DemoApp& demo) {
    demo.signInWithEmail(u"julien@bistrot-halles.fr"_s, u"Julien2026!"_s);
    // The help page is asked for once the dashboard is reached, since || stops at the first
    // failure. ADD_FAILURE records the failure where ASSERT_TRUE could not be used, as this
    // function returns a value; the caller stops on the null.
    if (!demo.reach(RouteNames::staffDashboard) || !supportGo(demo, u"/staff/aide"_s)) {
        ADD_FAILURE() << "the help page did not open; at " << demo.location().toStdString();
        return nullptr;
    }
    // Held in a QPointer because the click runs events: if the page went meanwhile, the caller
    // gets null rather than a dangling pointer.
    const QPointer page = test::findByName<help::HelpPage>(&demo.app(), u"HelpPage"_s);
    test::click(test::findByName<QWidget>(page, u"helpZone-Support Tavik"_s));
    return page;
}

// Three sessions follow one another on one DemoApp: manager, team member, manager again. The
// conversation passes between them through its back-end, which outlives each sign-out.
TEST(AdminSupportE2e, AManagerWritesAndTheTeamTakesAnswersAndDeletesAMessage) {
    DemoApp demo;
    QPointer<help::HelpPage> help = openSupportZone(demo);
    ASSERT_NE(help, nullptr);
    QPointer<QPlainTextEdit> field;
    // The assignment inside the predicate keeps the field that ended the wait; the composer may
    // appear some time after the zone is clicked.
    ASSERT_TRUE(test::waitUntil(
        [&] { return (field = supportShown<QPlainTextEdit>(help, u"composerField"_s)) != nullptr; }));
    test::typeText(field, u"Bonjour, le lecteur de badges ne répond plus."_s);
    test::click(supportShown<QPushButton>(help, u"composerSend"_s));
    ASSERT_TRUE(test::waitForText(help, u"Bonjour, le lecteur de badges ne répond plus."_s));
    supportSignOut(demo);

    demo.signInWithEmail(u"karim.haddad@tavik.fr"_s, u"TavikEquipe2026!"_s);
    ASSERT_TRUE(test::waitUntil([&] { return !demo.location().startsWith(u"/auth"_s); }));
    ASSERT_TRUE(supportGo(demo, u"/admin/chat"_s));
    QPointer<admin::AdminChatPage> page;
    ASSERT_TRUE(
        test::waitUntil([&] { return (page = supportShown<admin::AdminChatPage>(&demo.app())) != nullptr; }));
    // The console must show its realtime link as live before a conversation is opened, so that the
    // exchange below runs with that link up.
    ASSERT_TRUE(test::waitUntil([&] { return page && page->console()->realtimeBadge()->isLive(); }));
    admin::ChatConversationTile* tile = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        if (!page) {
            return false;
        }
        // The tile is picked by its conversation id rather than by its place, so the order of the
        // list does not matter.
        for (admin::ChatConversationTile* t : page->console()->listPanel()->tiles()) {
            if (t->conversationId() == u"conv-user-julien-lefevre"_s) {
                tile = t;
            }
        }
        return tile != nullptr;
    }));
    test::click(tile);
    QPointer<admin::ChatDetailBody> body;
    ASSERT_TRUE(test::waitUntil([&] {
        if (!page) {
            return false;
        }
        body = page->console()->detailPanel()->body();
        // The conversation counts as loaded from its second bubble on: an empty body, or one with
        // a single message, keeps the wait going.
        return body && body->bubbles().size() >= 2;
    }));
    test::click(body->ownerButton());
    // Taking the conversation with the owner button is what opens the composer to this member, so
    // the typing waits until it is enabled.
    ASSERT_TRUE(test::waitUntil([&] { return body && body->composer()->isComposerEnabled(); }));
    test::typeText(body->composer()->field(), u"Bonjour Julien, je relance le lecteur à distance."_s);
    test::click(body->composer()->sendButton());
    ASSERT_TRUE(test::waitForText(body, u"Bonjour Julien, je relance le lecteur à distance."_s));
    demo.snapshotAtBothWidths(u"e2e_admin_chat_console"_s);

    // The snapshots change the width, so the page and then the detail body are looked up again
    // instead of trusting the earlier pointers. The detail panel may be null meanwhile, which
    // counts as not ready.
    page = supportShown<admin::AdminChatPage>(&demo.app());
    ASSERT_TRUE(test::waitUntil([&] {
        if (!page) {
            return false;
        }
        body = page->console()->detailPanel() ? page->console()->detailPanel()->body() : nullptr;
        return body && !body->bubbles().isEmpty();
    }));
    admin::ChatMessageBubble* mistaken = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        if (!body) {
            return false;
        }
        // A bubble qualifies when it has both the manager's text and a delete button. If the
        // button comes later than the text, the polling goes on until it is there.
        for (admin::ChatMessageBubble* bubble : body->bubbles()) {
            if (test::findByText(bubble, u"Bonjour, le lecteur de badges ne répond plus."_s) &&
                bubble->deleteButton()) {
                mistaken = bubble;
            }
        }
        return mistaken != nullptr;
    }));
    // The id is copied before the click, because deleting may destroy the bubble and mistaken is a
    // raw pointer.
    const QString deletedId = mistaken->messageId();
    test::click(mistaken->deleteButton());
    QPointer<QWidget> modal;
    ASSERT_TRUE(test::waitUntil([&] { return (modal = DemoApp::topModal(&demo.app())) != nullptr; }));
    // The modal's opening animation is left to finish before its button is pressed. That runs
    // events, hence the check on the pointer that follows.
    ASSERT_TRUE(test::waitForAnimations(modal));
    ASSERT_TRUE(modal) << "modal went while the events ran";
    test::click(modal->findChild<TavikSheetFooter*>()->primaryButton());
    ASSERT_TRUE(demo.waitForToast(u"Message supprimé"_s));
    // The deletion is a soft one: the record stays in the store and its deleted_at becomes a
    // string, which is what later lets the conversation show a mention in place of the text.
    EXPECT_TRUE(
        demo.backend().store().find(u"chat_messages"_s, deletedId)->value(u"deleted_at"_s).isString());
    supportSignOut(demo);

    // The help page is opened anew for the manager's second session, and the pointer from the
    // first one is replaced.
    help = openSupportZone(demo);
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(test::waitForText(help, u"Bonjour Julien, je relance le lecteur à distance."_s));
    // The mention is sought inside the help page and not the whole application, since the toast
    // seen earlier bears the same words.
    EXPECT_TRUE(test::waitForText(help, u"Message supprimé"_s));
    // findByText looks once, without waiting. This absence means something because the answer and
    // the mention were awaited first, so the conversation is known to be loaded.
    EXPECT_EQ(test::findByText(help, u"Bonjour, le lecteur de badges ne répond plus."_s), nullptr);
}

TEST(AdminSupportE2e, TheSuperAdministratorCreatesASupplierAndAProductThenDeletesOne) {
    DemoApp demo;
    demo.signInWithEmail(u"sophie.garnier@tavik.fr"_s, u"TavikAdmin2026!"_s);
    ASSERT_TRUE(test::waitUntil([&] { return !demo.location().startsWith(u"/auth"_s); }));
    ASSERT_TRUE(supportGo(demo, u"/admin/banque-reference"_s));
    QPointer<banque::BanqueReferencePage> page;
    ASSERT_TRUE(test::waitUntil(
        [&] { return (page = supportShown<banque::BanqueReferencePage>(&demo.app())) != nullptr; }));
    ASSERT_TRUE(test::waitUntil([&] { return page && !page->shownIds().isEmpty(); }));

    page->changerOnglet(banque::BanqueOnglet::fournisseurs);
    // Waiting for the id of a known supplier, and not just for a list that is not empty, proves
    // that the suppliers have replaced what the previous tab showed.
    ASSERT_TRUE(test::waitUntil([&] { return page && page->shownIds().contains(u"bq-primeurs-garonne"_s); }));
    EXPECT_TRUE(test::waitForText(page, u"Calculé, non vérifié"_s));
    ASSERT_TRUE(page) << "page went while the events ran";
    test::click(page->newButton());
    QPointer<QWidget> modal;
    ASSERT_TRUE(test::waitUntil([&] { return (modal = DemoApp::topModal(&demo.app())) != nullptr; }));
    ASSERT_TRUE(test::waitForAnimations(modal));
    const QPointer supplier = supportInModal<banque::BanqueFournisseurSheet>(modal);
    ASSERT_NE(supplier, nullptr);
    test::typeText(supplier->champ(u"nom"_s)->edit(), u"Fromagerie du Jura"_s);
    // The two numbers agree: the siret 52345678900012 begins with the siren 523456789 typed next,
    // followed by five more digits.
    test::typeText(supplier->champ(u"siret"_s)->edit(), u"52345678900012"_s);
    test::typeText(supplier->champ(u"siren"_s)->edit(), u"523456789"_s);
    // Typed with outer spaces and capitals on purpose: the record read back below must hold it
    // trimmed and in lower case, as commandes@fromagerie-jura.fr.
    test::typeText(supplier->champ(u"email"_s)->edit(), u" Commandes@Fromagerie-Jura.FR "_s);
    test::click(supplier->footer()->primaryButton());
    ASSERT_TRUE(demo.waitForToast(u"Fiche créée"_s));
    ASSERT_TRUE(test::waitForText(page, u"Fromagerie du Jura"_s));
    const auto created =
        demo.backend().store().firstWhere(u"banque_fournisseurs"_s, u"nom"_s, u"Fromagerie du Jura"_s);
    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(created->value(u"email"_s).toString(), u"commandes@fromagerie-jura.fr"_s);

    page->changerOnglet(banque::BanqueOnglet::produits);
    ASSERT_TRUE(test::waitUntil([&] { return page && !page->shownIds().isEmpty(); }));
    test::click(page->newButton());
    ASSERT_TRUE(test::waitUntil([&] { return (modal = DemoApp::topModal(&demo.app())) != nullptr; }));
    ASSERT_TRUE(test::waitForAnimations(modal));
    const QPointer product = supportInModal<banque::BanqueProduitSheet>(modal);
    ASSERT_NE(product, nullptr);
    test::typeText(product->champ(u"libelle"_s)->edit(), u"Comté 18 mois"_s);
    test::typeText(product->champ(u"ean"_s)->edit(), u"3760123456789"_s);
    test::click(product->footer()->primaryButton());
    // The store is polled for the new product, so the creation is proved by the record itself and
    // not by what the page shows.
    ASSERT_TRUE(test::waitUntil([&] {
        return demo.backend()
            .store()
            .firstWhere(u"banque_produits"_s, u"libelle"_s, u"Comté 18 mois"_s)
            .has_value();
    }));
    // The creation sheet must be gone before the next step, or the coming waits for a modal would
    // be satisfied by this one.
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(&demo.app()) == nullptr; }));

    // The product just created is deleted for good, its label retyped.
    ASSERT_TRUE(page) << "page went while the events ran";
    // The search ignores accents and case: "comte" has to find "Comté 18 mois".
    test::typeText(page->searchField(), u"comte"_s);
    // Exactly one result is required, because the first id shown is taken as that of the product
    // to delete. The search may take up to five seconds to narrow the list.
    ASSERT_TRUE(
        test::waitUntil([&] { return page && page->shownIds().size() == 1; }, std::chrono::seconds(5)));
    const QString createdId = page->shownIds().first();
    test::click(test::findByName<QWidget>(page, u"banqueLigne-"_s + createdId));
    ASSERT_TRUE(test::waitUntil([&] { return (modal = DemoApp::topModal(&demo.app())) != nullptr; }));
    ASSERT_TRUE(test::waitForAnimations(modal));
    auto* consultation = supportInModal<banque::BanqueProduitSheet>(modal);
    ASSERT_NE(consultation, nullptr);
    // On a product that exists, the sheet's primary button leads to the confirmation of its
    // deletion; on the creation sheet of the same type it saved.
    test::click(consultation->footer()->primaryButton());
    QPointer<banque::BanqueConfirmationSuppression> confirmation;
    // The wait is for the confirmation's type, not for just any modal: the product sheet may still
    // be on top when the polling starts. With no modal at all, supportInModal gives null and the
    // wait goes on.
    ASSERT_TRUE(test::waitUntil([&] {
        QWidget* top = DemoApp::topModal(&demo.app());
        confirmation = supportInModal<banque::BanqueConfirmationSuppression>(top);
        return confirmation != nullptr;
    }));
    ASSERT_TRUE(test::waitForAnimations(DemoApp::topModal(&demo.app())));
    ASSERT_TRUE(confirmation) << "confirmation went while the events ran";
    test::typeText(confirmation->field(), u"Comté 18 mois"_s);
    test::click(confirmation->footer()->primaryButton());
    ASSERT_TRUE(demo.waitForToast(u"Fiche supprimée"_s));
    // Unlike the chat message, which keeps its record, the product must leave the store
    // altogether: the wait ends when its id is no longer found.
    ASSERT_TRUE(test::waitUntil(
        [&] { return !demo.backend().store().find(u"banque_produits"_s, createdId).has_value(); }));
    demo.snapshotAtBothWidths(u"e2e_admin_banque"_s);
}

}  // namespace
}  // namespace tavik::e2e
