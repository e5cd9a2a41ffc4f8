// The professional customers of the demo restaurant, as its owner keeps them: opened from the
// sidebar, narrowed to the blocked account, then a new account created through the wizard and
// found in the list.

#include "core/state/current_context_providers.h"
#include "e2e/demo_app.h"
#include "features/staff/clients_pro/data/clients_pro_api.h"
#include "features/staff/clients_pro/pages/clients_pro_page.h"
#include "features/staff/clients_pro/pages/create_client_pro_page.h"
#include "features/staff/clients_pro/utils/client_pro_fields.h"
#include "features/staff/clients_pro/widgets/client_pro_card.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/kit_text_field.h"
#include "shared/widgets/kit_drop_down.h"
#include "shared/widgets/list_search_field.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace clients_pro;

// Two tests share these helpers, which look the list page and the wizard up again at each call, so
// no pointer is kept across a navigation. The first test goes through the interface from filter to
// wizard to reloaded list, counting cards at each stage, then compares the stored account with the
// very lists it typed from. The second opens the wizard by its route and checks its fields against
// the table that describes the form. Each test starts its own DemoApp and signs in, so the account
// created by one does not change the other's counts.
ClientsProPage* accountsPage(DemoApp& demo) {
    return test::findByName<ClientsProPage>(&demo.app(), u"clientsProPage"_s);
}

// Null while the wizard is not on screen; the tests assert it once after navigating, and the
// typing helpers then rely on it.
CreateClientProPage* accountWizard(DemoApp& demo) {
    return test::findByName<CreateClientProPage>(&demo.app(), u"createClientProPage"_s);
}

// Cards filtered out may remain children of the page, so they are counted by visibility and not by
// number of children. With no page the count is 0, which lets a wait go on polling.
int accountCardsShown(DemoApp& demo) {
    int shown = 0;
    if (ClientsProPage* page = accountsPage(demo)) {
        for (ClientProCard* card : page->findChildren<ClientProCard*>()) {
            // isVisibleTo looks at hiding between the card and the page, so the count does not
            // depend on the page itself being on screen.
            shown += card->isVisibleTo(page) ? 1 : 0;
        }
    }
    return shown;
}

// Expects the wizard to be open and to have a text field under this key. Focus comes first, as it
// would for a person typing, so whatever reacts to entering or leaving a field runs too.
void typeInWizard(DemoApp& demo, const QString& key, const QString& text) {
    QLineEdit* edit = accountWizard(demo)->field(key)->lineEdit();
    edit->setFocus();
    test::replaceText(edit, text);
}

// Returns void because gtest's ASSERT macros require it; a failed one leaves this helper and not
// the test that called it.
void chooseInWizard(DemoApp& demo, const QString& objectName, const QString& label) {
    auto* list = test::findByName<QComboBox>(accountWizard(demo), objectName);
    ASSERT_NE(list, nullptr);
    const int index = list->findText(label);
    // findText gives -1 for an unknown label, and setting that index would clear the choice
    // silently.
    ASSERT_GE(index, 0);
    list->setCurrentIndex(index);
    // Qt emits activated for a user's choice and not for setCurrentIndex, so it is emitted by hand
    // for whatever listens to that signal.
    Q_EMIT list->activated(index);
}

TEST(ClientsProAccountsE2e, TheOwnerFiltersTheAccountsAndCreatesOneThroughTheWizard) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Clients pro"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffClientsPro));
    ASSERT_NE(accountsPage(demo), nullptr);
    // The demo data holds 8 accounts. If the wait runs out, the count actually reached is printed.
    ASSERT_TRUE(test::waitUntil([&] { return accountCardsShown(demo) == 8; }, 10s))
        << accountCardsShown(demo);
    EXPECT_TRUE(test::findByText(accountsPage(demo), u"Atelier Lumière SARL"_s));
    demo.snapshotAtBothWidths(u"e2e_clients_pro_accounts"_s);

    // "Bloqué": the one blocked account.
    ASSERT_TRUE(test::clickText(test::findByName<QWidget>(accountsPage(demo), u"clientsProStatutChips"_s),
                                u"Bloqué"_s));
    ASSERT_TRUE(test::waitUntil([&] { return accountCardsShown(demo) == 1; }));
    EXPECT_TRUE(test::findByText(accountsPage(demo), u"Transports Rivet"_s));
    demo.snapshotAtBothWidths(u"e2e_clients_pro_bloque"_s);
    // The filter is taken off again so that the whole list is back before an account is added to
    // it.
    ASSERT_TRUE(test::clickText(test::findByName<QWidget>(accountsPage(demo), u"clientsProStatutChips"_s),
                                u"Tous"_s));
    ASSERT_TRUE(test::waitUntil([&] { return accountCardsShown(demo) == 8; }));

    // The wizard, step by step.
    test::click(test::findByName<QWidget>(accountsPage(demo), u"clientsProAdd"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffClientsProCreate));
    ASSERT_NE(accountWizard(demo), nullptr);
    // What the owner types, by field; each comes back as typed in the stored account.
    const QList<QPair<QString, QString>> identite = {{u"raison_sociale"_s, u"Maison Verdier"_s},
                                                     {u"siret"_s, u"532 104 987 00021"_s}};
    // The keys serve twice: they name the wizard's fields here, and the stored account's
    // properties at the end of the test.
    const QList<QPair<QString, QString>> contact = {{u"adresse_ligne1"_s, u"18 rue Étienne Marcel"_s},
                                                    {u"code_postal"_s, u"75002"_s},
                                                    {u"ville"_s, u"Paris"_s},
                                                    {u"contact_nom"_s, u"Paul Verdier"_s},
                                                    {u"contact_email"_s, u"compta@maison-verdier.fr"_s},
                                                    {u"contact_telephone"_s, u"01 42 36 10 10"_s}};
    for (const auto& [key, text] : identite) {
        typeInWizard(demo, key, text);
    }
    demo.snapshotAtBothWidths(u"e2e_clients_pro_wizard_identite"_s);
    // Moves to the contact step, whose fields are typed next.
    ASSERT_TRUE(test::clickText(accountWizard(demo), u"Suivant"_s));
    for (const auto& [key, text] : contact) {
        typeInWizard(demo, key, text);
    }
    demo.snapshotAtBothWidths(u"e2e_clients_pro_wizard_contact"_s);
    ASSERT_TRUE(test::clickText(accountWizard(demo), u"Suivant"_s));
    // The conditions are kept out of the two lists because a number typed as text does not come
    // back as text: "2000" is stored as 2000.
    typeInWizard(demo, u"encours_max_eur"_s, u"2000"_s);
    typeInWizard(demo, u"delai_paiement_jours"_s, u"30"_s);
    chooseInWizard(demo, u"clientProMoyen"_s, u"Virement"_s);
    chooseInWizard(demo, u"clientProFrequence"_s, u"Mensuelle"_s);
    // The day chosen here is seen again as "Le 5" on the card and as the number 5 in the stored
    // account.
    chooseInWizard(demo, u"clientProJour"_s, u"5"_s);
    demo.snapshotAtBothWidths(u"e2e_clients_pro_wizard_conditions"_s);
    ASSERT_TRUE(test::clickText(accountWizard(demo), u"Créer le client"_s));
    ASSERT_TRUE(demo.waitForToast(u"Client pro créé"_s));

    // Back on the list, reloaded: the new account is there.
    ASSERT_TRUE(demo.reach(RouteNames::staffClientsPro));
    // The 8 accounts of the demo plus the new one; reaching 9 also proves that the list was loaded
    // again.
    ASSERT_TRUE(test::waitUntil([&] { return accountCardsShown(demo) == 9; }, 10s))
        << accountCardsShown(demo);
    // Typed in lower case to find "Maison Verdier", so the search must ignore case.
    test::replaceText(accountsPage(demo)->searchField()->edit(), u"verdier"_s);
    ASSERT_TRUE(test::waitUntil([&] { return accountCardsShown(demo) == 1; }));
    EXPECT_TRUE(test::findByText(accountsPage(demo), u"Maison Verdier"_s));
    EXPECT_TRUE(test::findByText(accountsPage(demo), u"Le 5"_s));
    demo.snapshotAtBothWidths(u"e2e_clients_pro_created"_s);

    // The stored account, read back through the application's client: every typed field under
    // its key, the billing e-mail the contact's, the country the wizard's own.
    const QList<ClientPro> accounts =
        test::runTask(demo.container()
                          .read(clientsProApiProvider)
                          ->listByResto(demo.container().read(currentRestoIdProvider).value_or(QString())));
    // Found by its name, as the test does not know the id given on creation.
    const auto created = std::find_if(accounts.cbegin(), accounts.cend(), [](const ClientPro& c) {
        return c.raisonSociale == u"Maison Verdier";
    });
    // Must hold before the iterator is followed on the next line.
    ASSERT_NE(created, accounts.cend());
    const Json stored = created->toJson();
    // The two lists joined give eight pairs, and the key is printed on a mismatch to tell which
    // field failed.
    for (const auto& [key, text] : identite + contact) {
        // The comparison is exact, spaces included: the SIRET must come back as "532 104 987
        // 00021" and not as bare digits.
        EXPECT_EQ(stored[key.toStdString()].toString(), text) << key.toStdString();
    }
    // Neither of these two values was typed under its own key: the wizard supplies them.
    EXPECT_EQ(stored["facturation_email"].toString(), u"compta@maison-verdier.fr"_s);
    EXPECT_EQ(stored["pays"].toString(), u"France"_s);
    EXPECT_EQ(stored["encours_max_eur"].toDouble(), 2000);
    EXPECT_EQ(stored["jour_facturation"].toInt64(), 5);
}

// Each text field of the wizard is a row of the form's table: the wizard shows one field per
// row, under the row's key, and nothing else.
TEST(ClientsProAccountsE2e, TheWizardShowsOneFieldPerRowOfTheForm) {
    // The test reads the form's table at run time, so a row added there is checked without a
    // change here.
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    // Goes straight to the route, as the way through the list is covered by the test above.
    test::runTask(demo.container().read(appRouterProvider)->router().go(RouteNames::staffClientsProCreate));
    ASSERT_TRUE(demo.reach(RouteNames::staffClientsProCreate));
    ASSERT_NE(accountWizard(demo), nullptr);
    int shown = 0;
    for (const ClientProField& row : clientProFields()) {
        // Rows without a creation part do not belong to the wizard and are not counted.
        if (!row.creation) {
            continue;
        }
        const ClientProFieldPlace place = row.creation->place;
        // The note is not reachable through field(), so a null is expected for it just as for a
        // row with no place.
        const bool typed = place != ClientProFieldPlace::none && place != ClientProFieldPlace::note;
        EXPECT_EQ(accountWizard(demo)->field(row.spec.key) != nullptr, typed) << row.spec.key.toStdString();
        // The internal note is a kit field too, in a place of its own.
        shown += place != ClientProFieldPlace::none ? 1 : 0;
    }
    // Equality catches both a missing field and one that no row describes. findChildren also
    // returns hidden widgets, so fields of steps not on show are counted.
    EXPECT_EQ(accountWizard(demo)->findChildren<KitTextField*>().size(), shown);
}

}  // namespace
}  // namespace tavik::e2e
