// The double-tap table of the publisher's back office, its team signed in: each save once.

#include "e2e/demo_app.h"
#include "e2e/form_saves_table.h"
#include "features/admin/chat/state/chat_console_providers.h"
#include "platform/async/launch.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/tavik_modal.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

namespace tavik::e2e {
namespace {

using namespace form_saves;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// Taps each save of the publisher's back office twice and expects a single write, then taps saves
// the server refuses and expects them to work again. Two tables drive this: a row gives the page,
// the way to fill the form, the button, the question's button if there is one, and the method and
// path of the expected write. The helpers before the tables bring a form to the point where only
// its save is left to tap, and return false when they can't. The refused rows are run by a loop in
// this file that counts matching writes in the demo back-end. Both tables run at a desktop's and a
// phone's width.
const QString kPublisherDetailResto = u"resto-bistrot-halles"_s;
// The account request the seed holds, and the code its confirmation mail carried.
const QString kSeededRequestCard = u"admin-team-request-team-request-01"_s;
// Has to match the code of the seeded request: the confirming row types it, while the refused row
// types another one to get its error.
const QString kSeededRequestCode = u"482913"_s;

// Types the code into the code field of the request card of this name.
bool typeCodeOfRequest(DemoApp& demo, const QString& card, const QString& code) {
    // Weak because the card can be rebuilt while the wait runs events, which deletes its field.
    QPointer<QLineEdit> field;
    if (!test::waitUntil(
            [&] {
                auto* holder = demo.app().findChild<QWidget*>(card);
                field = holder ? holder->findChild<QLineEdit*>() : nullptr;
                // A field that exists but is hidden or disabled would not take the typing, so the
                // wait goes on until it is usable.
                return field && field->isVisible() && field->isEnabled();
            },
            10s)) {
        ADD_FAILURE() << "no code field on " << card.toStdString();
        return false;
    }
    // Scrolling can run events, and after them the field found above may no longer be the one on
    // screen.
    test::scrollIntoView(field);
    // Found again once scrolled to: the list may have been built anew from the team's answer.
    auto* holder = demo.app().findChild<QWidget*>(card);
    QPointer<QLineEdit> shown = holder ? holder->findChild<QLineEdit*>() : nullptr;
    if (!shown) {
        ADD_FAILURE() << "the code field of " << card.toStdString() << " went";
        return false;
    }
    test::click(shown);
    test::typeText(shown, code);
    // Comparing the text catches a field replaced or cleared in the middle of the typing. The
    // pointer is tested first, as it is null once the field is gone.
    return shown && shown->text() == code;
}

// Two PNG signatures queued in the file picker: a second upload would find one to send.
bool queueTwoSignatures(DemoApp& demo) {
    for (const QString& name : {u"signature-1.png"_s, u"signature-2.png"_s}) {
        // The file's name is added after the signature so that the two files differ in content.
        if (!queueFileToPick(demo, name, QByteArray("\x89PNG\r\n\x1a\n", 8) + name.toLatin1())) {
            return false;
        }
    }
    return true;
}

// The reference bank's sheet list on this tab, its first sheet opened and its deletion asked with
// a double tap, the label typed back as the question asks: its button can be tapped only then.
bool askToDeleteFirstSheet(DemoApp& demo, const QString& onglet) {
    // The tab comes first because it decides whether the sheet opened is a product's or a
    // supplier's.
    if (!tapShown(demo, onglet) || !openFirstListed(demo, {}, u"banqueLigne-"_s)) {
        return false;
    }
    // Kept in order to tell the question, which opens above, from the sheet it is asked on.
    const QPointer<QWidget> consultation = DemoApp::topModal(&demo.app());
    const QPointer<QAbstractButton> erase = buttonShowing(demo, u"Supprimer définitivement"_s);
    if (erase) {
        // The button may lie below the visible part of the sheet, most likely on a phone, and a
        // tap needs it in view.
        test::scrollIntoView(erase);
    }
    // Tapped twice quickly, it asks its question once.
    if (!erase || !test::waitForAnimations(&demo.app()) || !test::expectDoubleTapOpensOnce(erase) ||
        !test::waitForAnimations(&demo.app())) {
        ADD_FAILURE() << "the sheet's deletion does not ask its question once";
        return false;
    }
    QWidget* question = DemoApp::topModal(&demo.app());
    // When the topmost modal is still the sheet itself, no question has opened. The label then
    // stays null and the failure is reported below.
    auto* label = question && question != consultation
                      ? question->findChild<QLabel*>(u"banqueLibelleARetaper"_s)
                      : nullptr;
    if (!label) {
        ADD_FAILURE() << "the deletion's question shows no label to type back";
        return false;
    }
    // The label is read from the question, so it doesn't matter which sheet came first in the
    // list. The deletion is not confirmed here: that button is the save which the table's row
    // taps.
    return typeInto(demo, u"banqueLibelleRetape"_s, label->text());
}

// Opens the support conversation of this id from the console's list (back to the list first where a
// phone shows one conversation at a time) and waits for its header.
bool openSupportConversation(DemoApp& demo, const QString& id) {
    // The conversation's id is part of its tile's name, so the right one is found wherever it
    // stands in the list.
    const QString tileName = u"chatConversationTile-"_s + id;
    QPointer<QWidget> tile;
    // Each poll does at most one step towards the list, going back or changing the segment, then
    // returns false so that the next poll looks for the tile again.
    const bool listed = test::waitUntil(
        [&] {
            if ((tile = shownNamed(demo, tileName)) != nullptr) {
                return true;
            }
            // Where the list and the conversation don't show together, the tile can't be found
            // until the open conversation is left.
            if (QWidget* back = shownNamed(demo, u"chatDetailBack"_s)) {
                test::click(back);
            } else {
                // The list opens on the conversations nobody follows.
                for (const QPointer<QAbstractButton>& segment :
                     test::heldWeakly(demo.app().findChildren<QAbstractButton*>(u"chatSegment"_s))) {
                    // Matched by its beginning, so text after the word does no harm. A segment
                    // already checked is left alone, or each poll would tap it again.
                    if (segment && segment->isVisible() && segment->text().startsWith(u"Toutes"_s) &&
                        !segment->isChecked()) {
                        test::click(segment);
                    }
                }
            }
            return false;
        },
        10s);
    if (!listed) {
        ADD_FAILURE() << "no conversation " << id.toStdString() << " in the list";
        return false;
    }
    // The list is built again when the console reloads it: the tap is tried again on the new tile.
    QString person;
    // At most three taps, each with three seconds for the conversation to open.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (QPointer<QWidget> shown = shownNamed(demo, tileName)) {
            if (auto* name = shown->findChild<QLabel*>(u"chatTileName"_s)) {
                // The name is taken from the tile before the tap, to be compared with the header
                // afterwards.
                person = name->text();
            }
            tapListedFirstLine(shown, 20);
        }
        if (test::waitUntil(
                [&] {
                    // Its header once the conversation read: the owner's button then says what it does.
                    auto* header = qobject_cast<QLabel*>(shownNamed(demo, u"chatDetailName"_s));
                    // The selected id alone is not enough, since the header may still show the
                    // conversation read before. The id, the name and the owner's button must all
                    // agree before the row's save is looked for.
                    return demo.container().read(admin::selectedConversationIdProvider) == id && header &&
                           header->text() == person && shownNamed(demo, u"chatOwnerButton"_s) != nullptr;
                },
                3s)) {
            // The buttons must have stopped moving before the caller taps one of them.
            return test::waitForAnimations(&demo.app());
        }
    }
    ADD_FAILURE() << "the conversation " << id.toStdString() << " does not open";
    return false;
}

// The publisher's back office, its team signed in.
const FormSave kPublisherSaves[] = {
    // The sheet hands its entry to the page, whose bar saves it.
    {u"a new change log entry"_s,
     RouteNames::adminInformationsTavik,
     {u"adminInfosAddEntry"_s},
     {{u"version"_s, u"2.4.1"_s},
      {u"titre"_s, u"Tickets Z de la nouvelle année"_s},
      {u"description"_s, u"Les tickets Z repartent de 0001 chaque année."_s}},
     u"dirtyBarSave"_s,
     "PATCH",
     u"^/tavik-infos"_s,
     [](DemoApp& demo) { return closeWith(demo, u"Enregistrer"_s); }},
    {u"the publisher's identity"_s,
     RouteNames::adminInformationsTavik,
     {},
     {{u"raisonSociale"_s, u" SAS"_s}},
     u"dirtyBarSave"_s,
     "PATCH",
     u"^/tavik-infos"_s},
    {u"a new team account"_s,
     RouteNames::adminEquipe,
     {u"adminTeamCreate"_s},
     {{u"firstName"_s, u"Inès"_s},
      {u"lastName"_s, u"Carpentier"_s},
      {u"email"_s, u"ines.carpentier@tavik.fr"_s}},
     u"Envoyer le code"_s,
     "POST",
     u"^/admin/team/requests/?$"_s},
    {u"an account request confirmed with its code"_s,
     RouteNames::adminEquipe,
     {},
     {},
     u"adminTeamConfirm"_s,
     "POST",
     u"^/admin/team/requests/[^/]+/confirm$"_s,
     [](DemoApp& demo) { return typeCodeOfRequest(demo, kSeededRequestCard, kSeededRequestCode); }},
    {u"an account request cancelled"_s,
     RouteNames::adminEquipe,
     {},
     {},
     u"adminTeamCancel"_s,
     "POST",
     u"^/admin/team/requests/[^/]+/cancel$"_s,
     {},
     u"Annuler la demande"_s},
    {u"a team member deactivated"_s,
     RouteNames::adminEquipe,
     {},
     {},
     u"adminTeamToggle"_s,
     "PATCH",
     u"^/admin/team/[^/]+/active$"_s,
     {},
     u"Désactiver"_s},
    {u"the attestation settings"_s,
     RouteNames::adminAttestationConfig,
     {},
     {{u"raison_sociale"_s, u"Tavik SAS"_s},
      {u"forme_juridique"_s, u"SAS"_s},
      {u"siret"_s, u"91234567800011"_s},
      {u"siren"_s, u"912345678"_s},
      {u"adresse_ligne1"_s, u"12 rue de la Paix"_s},
      {u"code_postal"_s, u"75002"_s},
      {u"ville"_s, u"Paris"_s},
      {u"representant_legal_civilite"_s, u"Mme"_s},
      {u"representant_legal_prenom"_s, u"Sophie"_s},
      {u"representant_legal_nom"_s, u"Garnier"_s},
      {u"representant_legal_qualite"_s, u"Présidente"_s},
      {u"logiciel_nom_commercial"_s, u"Tavik"_s},
      {u"logiciel_nom_complet"_s, u"Tavik — logiciel de caisse et de gestion"_s},
      {u"racine_version_majeure"_s, u"2"_s},
      {u"format_versions_mineures"_s, u"2.x.y"_s}},
     u"dirtyBarSave"_s,
     "PUT",
     u"^/attestations-286-cgi/config$"_s},
    {u"the attestation's signature"_s,
     RouteNames::adminAttestationConfig,
     {},
     {},
     u"attestationSignatureUpload"_s,
     "POST",
     u"^/attestations-286-cgi/config/signature-image$"_s,
     queueTwoSignatures},
    {u"a new restaurant"_s,
     RouteNames::adminCreerResto,
     {},
     {{u"nom"_s, u"Le Comptoir des Lilas"_s}, {u"adresse"_s, u"4 rue des Lilas"_s}},
     u"restoCreationSubmit"_s,
     "POST",
     u"^/admin/restos$"_s,
     [](DemoApp& demo) {
         // The owner's fields are on the form's second step. The row's own fields fill the first
         // one, so this goes on to the next step and completes it.
         return tapShown(demo, u"restoCreationNext"_s) && typeInto(demo, u"patronFirstName"_s, u"Lucie"_s) &&
                typeInto(demo, u"patronLastName"_s, u"Bertin"_s) &&
                typeInto(demo, u"patronEmail"_s, u"lucie@comptoir-lilas.fr"_s);
     }},
    {u"a restaurant's attestation 286"_s,
     RouteNames::adminRestoDetailFor(kPublisherDetailResto),
     {},
     {},
     u"adminEmitAttestation"_s,
     "POST",
     u"^/attestations-286-cgi/emit/"_s,
     {},
     u"Émettre"_s},
    {u"a restaurant's integrity check"_s,
     RouteNames::adminRestoDetailFor(kPublisherDetailResto),
     {},
     {},
     u"adminVerifyIntegrity"_s,
     "POST",
     u"^/integrity/verify$"_s},
    {u"a prospect marked as handled"_s,
     RouteNames::adminProspects,
     {},
     {},
     u"sheetFooterPrimary"_s,
     "PATCH",
     u"^/admin/leads/[^/]+$"_s,
     [](DemoApp& demo) {
         // The page lists its prospects under one of these two names, and whichever is shown is
         // opened.
         return openFirstListed(demo, {u"adminProspectRow"_s, u"adminProspectCard"_s});
     }},
    {u"a prospect erased"_s,
     RouteNames::adminProspects,
     {},
     {},
     u"adminProspectErase"_s,
     "DELETE",
     u"^/admin/leads/[^/]+$"_s,
     [](DemoApp& demo) {
         // Opens the same sheet as the row above, but here the button asks a question first, which
         // the row answers with "Supprimer".
         return openFirstListed(demo, {u"adminProspectRow"_s, u"adminProspectCard"_s});
     },
     u"Supprimer"_s},
    {u"an accounting entry retried from its card"_s,
     RouteNames::adminSanteComptable,
     {},
     {},
     u"adminOutboxRetry"_s,
     "POST",
     u"^/admin/outbox/[^/]+/retry$"_s},
    {u"an accounting entry retried from its sheet"_s,
     RouteNames::adminSanteComptable,
     {},
     {},
     u"sheetFooterPrimary"_s,
     "POST",
     u"^/admin/outbox/[^/]+/retry$"_s,
     [](DemoApp& demo) { return openFirstListed(demo, {u"adminOutboxCard"_s}); }},
    {u"the accounting entries' batch"_s,
     RouteNames::adminSanteComptable,
     {},
     {},
     u"adminOutboxBatch"_s,
     "POST",
     u"^/admin/outbox/process-batch$"_s,
     {},
     u"Traiter le lot"_s},
    {u"a new reference product"_s,
     RouteNames::adminBanqueReference,
     {u"banqueNouvelleFiche"_s},
     {{u"banqueChamp-libelle"_s, u"Farine de blé T65 bio"_s}},
     u"Créer la fiche"_s,
     "POST",
     u"^/banque/produits/bulk$"_s},
    {u"a reference product deleted"_s,
     RouteNames::adminBanqueReference,
     {},
     {},
     u"Supprimer définitivement"_s,
     "DELETE",
     u"^/banque/produits/[^/]+$"_s,
     [](DemoApp& demo) { return askToDeleteFirstSheet(demo, u"Produits"_s); }},
    {u"a new reference supplier"_s,
     RouteNames::adminBanqueReference,
     {},
     {},
     u"Créer la fiche"_s,
     "POST",
     u"^/banque/fournisseurs/bulk$"_s,
     [](DemoApp& demo) {
         // The button for a new sheet has the same name on the products' tab. The suppliers' tab
         // must be chosen before it is tapped, which is why the row leaves its list of openers
         // empty and opens the sheet here.
         return tapShown(demo, u"Fournisseurs"_s) && openSheet(demo, u"banqueNouvelleFiche"_s) &&
                typeInto(demo, u"banqueChamp-nom"_s, u"Moulins de Brie"_s);
     }},
    {u"a reference supplier deleted"_s,
     RouteNames::adminBanqueReference,
     {},
     {},
     u"Supprimer définitivement"_s,
     "DELETE",
     u"^/banque/fournisseurs/[^/]+$"_s,
     [](DemoApp& demo) { return askToDeleteFirstSheet(demo, u"Fournisseurs"_s); }},
    {u"a support conversation taken in charge"_s,
     RouteNames::adminChat,
     {},
     {},
     u"chatOwnerButton"_s,
     "POST",
     u"^/chat/admin/conversations/conv-hugo-martin/take$"_s,
     [](DemoApp& demo) { return openSupportConversation(demo, u"conv-hugo-martin"_s); }},
    {u"a support conversation taken over from a colleague"_s,
     RouteNames::adminChat,
     {},
     {},
     u"chatOwnerButton"_s,
     "POST",
     u"^/chat/admin/conversations/conv-thomas-petit/take$"_s,
     [](DemoApp& demo) { return openSupportConversation(demo, u"conv-thomas-petit"_s); },
     u"Reprendre"_s},
    {u"a support conversation released"_s,
     RouteNames::adminChat,
     {},
     {},
     u"chatOwnerButton"_s,
     "POST",
     u"^/chat/admin/conversations/conv-margaux-lambert/release$"_s,
     [](DemoApp& demo) { return openSupportConversation(demo, u"conv-margaux-lambert"_s); }},
    {u"an answer in a support conversation"_s,
     RouteNames::adminChat,
     {},
     {},
     u"composerSend"_s,
     "POST",
     u"^/chat/admin/conversations/conv-lea-roux/messages$"_s,
     [](DemoApp& demo) {
         // The composer is filled only once the conversation is open, as the answer goes to the
         // conversation selected at that moment.
         return openSupportConversation(demo, u"conv-lea-roux"_s) &&
                typeInto(demo, u"chatComposer"_s, u"Bonjour Léa, c'est corrigé de notre côté."_s);
     }},
    {u"a support message deleted"_s,
     RouteNames::adminChat,
     {},
     {},
     u"chatBubbleDelete"_s,
     "DELETE",
     u"^/chat/admin/messages/[^/]+$"_s,
     [](DemoApp& demo) { return openSupportConversation(demo, u"conv-lea-roux"_s); },
     u"Supprimer"_s},
};

// Wide enough for a list and its detail to stand side by side.
TEST(FormSavesE2e, ADoubleTapOnEveryPublisherFormsSaveSavesOnceAtTheDesktopsWidth) {
    doubleTapEverySave(QSize(1280, 800), kPublisherSaves, kPublisherTeam);
}

// The same rows in a narrow window, where going back from a conversation to the list comes into
// play.
TEST(FormSavesE2e, ADoubleTapOnEveryPublisherFormsSaveSavesOnceAtAPhonesWidth) {
    doubleTapEverySave(QSize(390, 844), kPublisherSaves, kPublisherTeam);
}

// A save the server refuses: the form shows why and stays usable, its guard let go, so that the
// same save can be tapped again once corrected.
struct RefusedSave {
    // Used only in the trace, to tell which row failed.
    QString form;
    // The route to open. The location need only begin with it for the page to count as reached.
    QString page;
    // Left empty when the page is refused just as it opens, as with the attestation.
    std::function<bool(DemoApp&)> fill;  // the form reached and filled so that its save is refused
    QString save;                        // the save button, or the button that asks before it
    QString confirm;                     // the question's button ("": none)
    // Together with pathPattern it selects the writes that are counted, so other requests of the
    // page don't disturb the numbers.
    QByteArray method;
    QString pathPattern;
    // Compared with the beginning of a visible label, so the form may add words after it.
    QString refusal;  // what the form shows of the refusal
};

// All the rows run on one demo app, so each relies on what the earlier ones left. The attestation
// is refused only while the publisher's settings are incomplete: no row before it may complete
// them.
const RefusedSave kRefusedSaves[] = {
    {u"a new restaurant whose owner's e-mail is taken"_s,
     RouteNames::adminCreerResto,
     [](DemoApp& demo) {
         // Every field is filled with acceptable values except the last: the address typed there
         // belongs to the demo's owner, whose account already exists.
         return typeInto(demo, u"nom"_s, u"Le Comptoir des Lilas"_s) &&
                typeInto(demo, u"adresse"_s, u"4 rue des Lilas"_s) &&
                tapShown(demo, u"restoCreationNext"_s) &&
                typeInto(demo, u"patronFirstName"_s, u"Camille"_s) &&
                typeInto(demo, u"patronLastName"_s, u"Moreau"_s) &&
                typeInto(demo, u"patronEmail"_s, u"camille@bistrot-halles.fr"_s);
     },
     u"restoCreationSubmit"_s,
     {},
     "POST",
     u"^/admin/restos$"_s,
     u"Cet email patron est déjà utilisé par un autre compte."_s},
    {u"an account request confirmed with a wrong code"_s,
     RouteNames::adminEquipe,
     [](DemoApp& demo) { return typeCodeOfRequest(demo, kSeededRequestCard, u"000000"_s); },
     u"adminTeamConfirm"_s,
     {},
     "POST",
     u"^/admin/team/requests/[^/]+/confirm$"_s,
     u"Code incorrect."_s},
    {u"an attestation emitted before the publisher's settings are complete"_s,
     RouteNames::adminRestoDetailFor(kPublisherDetailResto),
     {},
     u"adminEmitAttestation"_s,
     u"Émettre"_s,
     "POST",
     u"^/attestations-286-cgi/emit/"_s,
     u"La configuration éditeur de l'attestation est incomplète (placeholders, signature ou date de mise "
     u"sur le marché manquante)."_s},
    {u"a reference product whose bar code another sheet holds"_s,
     RouteNames::adminBanqueReference,
     [](DemoApp& demo) {
         // Only the bar code is meant to be refused, the label being new. The server's answer is
         // what tells that another sheet holds the code.
         return openSheet(demo, u"banqueNouvelleFiche"_s) &&
                typeInto(demo, u"banqueChamp-libelle"_s, u"Moutarde de Dijon"_s) &&
                typeInto(demo, u"banqueChamp-ean"_s, u"3270190021543"_s);
     },
     u"Créer la fiche"_s,
     {},
     "POST",
     u"^/banque/produits/bulk$"_s,
     u"Ce code-barres est déjà porté par une autre fiche de la banque."_s},
};

// Taps the save once, and the question's button when it asks one.
bool tapRefusedSaveOnce(DemoApp& demo, const RefusedSave& refused) {
    // Found again once scrolled to: a page that took an answer meanwhile may have built it anew.
    const auto tapWhenSettled = [&](const QString& name) {
        // Scrolling and animations run events, so the button is held weakly and asked for a second
        // time before the tap.
        QPointer<QWidget> button = saveButton(demo, name);
        if (!button) {
            return false;
        }
        test::scrollIntoView(button);
        // Gives up when the page doesn't settle or when the button did not come back after a
        // rebuild, and the caller's assertion then fails.
        if (!test::waitForAnimations(&demo.app()) || (button = saveButton(demo, name)) == nullptr) {
            return false;
        }
        test::click(button);
        return true;
    };
    // The question's button is looked for only after the save has been tapped, since it doesn't
    // exist before. A row without a question ends with the first tap.
    return tapWhenSettled(refused.save) && (refused.confirm.isEmpty() || tapWhenSettled(refused.confirm));
}

// Whether some text on screen (a toast, a notice, a field's error) begins with `text`.
bool refusalShows(const QString& text) {
    // Every top-level window is searched, because a message may be shown outside the form's own
    // window.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (auto* label : window->findChildren<QLabel*>()) {
            // Hidden labels are passed over, as one may keep the text of an earlier refusal.
            if (label->isVisible() && label->text().startsWith(text)) {
                return true;
            }
        }
    }
    return false;
}

// For each row the refusal must show after one write, and a second tap must then make a second
// write. A guard still held after the refusal would swallow that tap and leave the count at one.
void tapEveryRefusedSaveAgain(QSize size) {
    // The function runs at two sizes, and the trace says at which one a check failed.
    SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
    DemoApp demo(size);
    demo.signInWithEmail(kPublisherTeam.email, kPublisherTeam.password);
    ASSERT_TRUE(demo.reach(kPublisherTeam.landing)) << demo.location().toStdString();
    // Set once signed in, so that only the saves are slowed. With the answer 400 ms late, each
    // save stays under way for a while, as it would over a real network.
    demo.backend().delayWriteAnswers(400ms);
    for (const RefusedSave& refused : kRefusedSaves) {
        SCOPED_TRACE(refused.form.toStdString());
        // A refused form stays open, so the sheets of the previous row are closed before the next
        // page is opened.
        closeLeftovers(demo);
        launch(&demo.app(), demo.app().appRouter().router().go(refused.page));
        // The navigation is only launched above and ends later, through the event loop.
        ASSERT_TRUE(test::waitUntil([&] { return demo.location().startsWith(refused.page); }, 10s));
        // Time for the page to load its data and settle after the route has changed.
        test::runEventsFor(500ms);
        if (refused.fill) {
            ASSERT_TRUE(refused.fill(demo));
        }
        const QRegularExpression path(refused.pathPattern);
        // Counts all matching writes since the app started. The list is not cleared between rows,
        // so only the difference from before has a meaning.
        const auto sent = [&] {
            return std::count_if(
                demo.backend().writes().begin(), demo.backend().writes().end(), [&](const auto& write) {
                    return write.method == refused.method && path.match(write.apiPath).hasMatch();
                });
        };
        // Taken after the form is filled, so that a write made on the way to the save is not
        // counted.
        const auto before = sent();
        ASSERT_TRUE(tapRefusedSaveOnce(demo, refused));
        // The refusal on screen shows that the answer has arrived. A second tap made sooner would
        // meet a save still under way.
        ASSERT_TRUE(test::waitUntil([&] { return refusalShows(refused.refusal); }, 10s));
        // One tap, one write: the form must not send again by itself after a refusal.
        EXPECT_EQ(sent(), before + 1);
        // The guard let go: the same save taps again and writes again.
        ASSERT_TRUE(tapRefusedSaveOnce(demo, refused));
        // The refusal's text may still be on screen from the first tap, so it can't prove the
        // second one. The number of writes can: with 3 before, it must reach 5.
        EXPECT_TRUE(test::waitUntil([&] { return sent() == before + 2; }, 5s))
            << sent() - before << " writes";
        // Longer than the 400 ms delay, so the second answer comes in before the next row leaves
        // the page.
        test::runEventsFor(600ms);
    }
}

// Runs the refused saves at the same desktop size as the double taps.
TEST(FormSavesE2e, APublisherFormsSaveRefusedByTheServerCanBeTappedAgainAtTheDesktopsWidth) {
    tapEveryRefusedSaveAgain(QSize(1280, 800));
}

// Runs them again at the phone's size, where the forms are laid out in less room and the saves may
// need scrolling to.
TEST(FormSavesE2e, APublisherFormsSaveRefusedByTheServerCanBeTappedAgainAtAPhonesWidth) {
    tapEveryRefusedSaveAgain(QSize(390, 844));
}

}  // namespace
}  // namespace tavik::e2e
