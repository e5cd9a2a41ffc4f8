// The order wizard's state: seeding lines from articles, the container rules, the alert proposal,
// line edits, the steps, the save against the stand-in back-end, the e-mail texts and the totals.

#include "features/staff/achats/bc/state/bon_commande_form_notifier.h"
#include "features/staff/achats/bc/utils/bc_note.h"
#include "features/staff/achats/bc/utils/bon_commande_totals.h"
#include "features/staff/achats/bc/utils/envoi_bc.h"

#include "core/offline/offline_test_session.h"
#include "core/utils/money.h"
#include "support/achats/bons_commande_fixture.h"
#include "support/achats/fournisseurs_fixture.h"
#include "support/async_test.h"
#include "support/stand_in_backend.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tavik::achats {
namespace {

using test::StandInResponse;

// Builds an article from its stock, with the reorder threshold, reorder quantity and container
// capacity left absent by default. Tests rely on that absence: a missing threshold is a different
// case from a threshold of zero.
InventoryItem article(const QString& id, double stock, std::optional<double> seuil = std::nullopt,
                      std::optional<double> reappro = std::nullopt,
                      std::optional<double> contenance = std::nullopt) {
    InventoryItem item;
    item.id = id;
    item.libelle = u"Article "_s + id;
    item.unite = u"kg"_s;
    item.quantiteStock = stock;
    item.seuilReappro = seuil;
    item.quantiteReappro = reappro;
    item.contenantDefautContenance = contenance;
    // A capacity brings the container's id and label with it, so an article without one has no
    // container at all. For example article(u"b"_s, 1, std::nullopt, 12, 6) gets the container
    // "ct-b", labelled "Carton", holding 6.
    if (contenance) {
        item.contenantDefautId = u"ct-"_s + id;
        item.contenantDefautLibelle = u"Carton"_s;
    }
    return item;
}

// The id is taken as given, even empty: Steps passes an empty one to check that such a supplier
// does not open step 2.
Fournisseur fournisseur(const QString& id) {
    Fournisseur f;
    f.id = id;
    f.nom = u"Fournisseur "_s + id;
    return f;
}

// Keeps basket order and duplicates, so comparing with a list checks the sequence of the lines as
// well as which articles are present.
QStringList idsOf(const BonCommandeFormState& s) {
    QStringList ids;
    for (const LigneBonCommandeDraft& l : s.lignesSelectioned) {
        ids << l.inventoryItemId;
    }
    return ids;
}

class BcFormStateTest : public ::testing::Test {
  protected:
    void SetUp() override { open(u"r1"_s); }
    // Starts the form again for an establishment, or for none when restoId is empty. The back-end
    // and the session are kept, so answers and recorded requests carry over from one call to the
    // next.
    void open(std::optional<QString> restoId) {
        listening = {};
        // The old container goes before the new one is built. Assigning alone would construct the
        // second while the first was still alive on the same session and back-end. The
        // subscription taken from it is dropped first.
        container.reset();
        container = std::make_unique<ProviderContainer>(session.overrides(backend, std::move(restoId)));
        // The callback does nothing because the tests read the state directly; the subscription
        // just gives the provider a listener for as long as the form is under test.
        listening = scope().listen(bonCommandeFormNotifierProvider(args), [](const auto&) {});
    }
    Scope scope() { return container->scope(); }
    BonCommandeFormNotifier& form() { return scope().notifier(bonCommandeFormNotifierProvider(args)); }
    // Returns a reference to the current state, so a test that compares before and after must take
    // a copy first, as BasketOperations does.
    const BonCommandeFormState& state() { return form().state(); }
    // Supplier f1, one line, a delivery date: ready to save.
    void ready() {
        // The order follows the wizard's own guards: step 2 needs a supplier and step 3 needs a
        // line. Called again from step 3, this changes nothing up to the date, since goNext stays
        // there and an article already in the basket is not added twice.
        form().setFournisseur(fournisseur(u"f1"_s));
        form().goNext();
        // A reorder quantity of 12 with cartons of 6 seeds 12 kg in 2 cartons, the count
        // CreationSendsBothFlagsAndResets looks for in the request.
        form().addLigne(article(u"a1"_s, 3, 2, 12, 6));
        form().goNext();
        form().setLivraisonDate(QDateTime(QDate(2026, 12, 20), QTime(9, 0)));
    }

    // Part of the provider's key, so it has to hold its final value before open() runs; a later
    // change would make form() address another notifier.
    BonCommandeFormArgs args = BonCommandeFormArgs::create();
    test::StandInBackend backend;
    test::OfflineTestSession session;
    // Declared after the back-end and session it is built from, and before the subscription taken
    // from it. Members are destroyed in reverse, so the subscription goes first, then the
    // container, then what it used.
    std::unique_ptr<ProviderContainer> container;
    ProviderSubscription listening;
};

TEST(BcFormRulesTest, SeedingAndContainers) {
    const LigneBonCommandeDraft sans = BonCommandeFormNotifier::ligneDepuisArticle(article(u"a"_s, 1));
    // Without a reorder quantity the line starts at zero; the stock of 1 plays no part in the
    // seed.
    EXPECT_EQ(sans.quantiteCommandee, 0.0);
    EXPECT_EQ(sans.nbConteneursCommandes, 0.0);
    const LigneBonCommandeDraft carton =
        BonCommandeFormNotifier::ligneDepuisArticle(article(u"b"_s, 1, std::nullopt, 12, 6));
    // The seed is the reorder quantity, 12, and the container count follows from it: 12 / 6 = 2.
    EXPECT_EQ(carton.quantiteCommandee, 12.0);
    EXPECT_EQ(carton.nbConteneursCommandes, 2.0);
    EXPECT_EQ(carton.contenantLibelle, u"Carton"_s);

    // Container counts go to the nearest whole number, halves upward. With a capacity of 6, 9
    // gives 1.5 and so 2, 7 gives 1.17 and so 1, 2 gives 0.33 and so 0, and 3 gives exactly 0.5
    // and so 1.
    const struct {
        double quantite;
        double conteneurs;
    } parQuantite[] = {{9, 2}, {10, 2}, {7, 1}, {2, 0}, {3, 1}};
    for (const auto& row : parQuantite) {
        EXPECT_EQ(conteneursPourQuantite(row.quantite, 6.0), row.conteneurs) << row.quantite;
    }
    // A missing capacity and a capacity of zero both mean no containers, which also keeps the
    // division from being made by zero.
    EXPECT_EQ(conteneursPourQuantite(9, std::nullopt), 0.0);
    EXPECT_EQ(conteneursPourQuantite(9, 0.0), 0.0);
    // The product is rounded to two decimals: 3 × 0.333 = 0.999 becomes 1.0. The container count
    // itself may be fractional, as the next case shows with 2.5 × 1.5 = 3.75.
    EXPECT_EQ(quantitePourConteneurs(3, 0.333), 1.0);
    EXPECT_EQ(quantitePourConteneurs(2.5, 1.5), 3.75);
    // In binary floating point 3 × 0.7 comes out just under 2.1, so this exact comparison holds
    // because the result is rounded.
    EXPECT_EQ(quantitePourConteneurs(3, 0.7), 2.1);
    EXPECT_EQ(quantitePourConteneurs(3, std::nullopt), 0.0);
}

TEST(BcFormRulesTest, NotesRequestsAndRounding) {
    // A note is trimmed, then dropped if it is blank or is nothing but a "no note" phrase,
    // whatever its case or closing punctuation. The phrase has to be the whole note: "Aucune note
    // sur la livraison" starts with one and is kept.
    const struct {
        std::optional<QString> note;
        std::optional<QString> kept;
    } notes[] = {
        {std::nullopt, std::nullopt},
        {u"   "_s, std::nullopt},
        {u"  Aucune note ! "_s, std::nullopt},
        {u"Pas de note..."_s, std::nullopt},
        {u"SANS NOTE"_s, std::nullopt},
        {u"Aucune note sur la livraison"_s, u"Aucune note sur la livraison"_s},
        {u"  Sonner deux fois  "_s, u"Sonner deux fois"_s},
    };
    for (const auto& row : notes) {
        EXPECT_EQ(bcNoteOuNull(row.note), row.kept) << row.note.value_or(u"(none)"_s).toStdString();
    }

    // The text "null" and a null string both stand for no container. With a count of 0.0 beside
    // them, the request leaves out the container type and the count rather than sending "null" and
    // 0.
    for (const QString& vide : {u"null"_s, QString()}) {
        const LigneBonCommandeRequest r = BonCommandeFormNotifier::toRequest({.inventoryItemId = u"a"_s,
                                                                              .quantiteCommandee = 4,
                                                                              .nbConteneursCommandes = 0.0,
                                                                              .containerTypeId = vide});
        EXPECT_FALSE(r.containerTypeId);
        EXPECT_FALSE(r.nbConteneursCommandes);
    }
    // The opposite case: a real container type and a count above zero go through unchanged, along
    // with the estimated price.
    const LigneBonCommandeRequest deux = BonCommandeFormNotifier::toRequest({.inventoryItemId = u"a"_s,
                                                                             .quantiteCommandee = 12,
                                                                             .nbConteneursCommandes = 2.0,
                                                                             .containerTypeId = u"ct"_s,
                                                                             .prixUnitaireEstime = 1.5});
    EXPECT_EQ(deux.nbConteneursCommandes, 2.0);
    EXPECT_EQ(deux.containerTypeId, u"ct"_s);
    EXPECT_EQ(deux.prixUnitaireEstime, 1.5);

    // Halves round up: 0.125 is exact in binary and gives 0.13. The literal 1.005 is stored
    // slightly below its written value, so it rounds down to 1.0.
    EXPECT_EQ(round2(0.125), 0.13);
    EXPECT_EQ(round2(1.005), 1.0);
    // Before tax: 2 × 10 + 3 × 1.5 = 24.50. Tax is taken at the rate of the line: 20 × 5.5 % =
    // 1.10 and 4.50 × 20 % = 0.90, so 2.00 in total and 26.50 with tax.
    const QList<LigneBonCommandeDraft> lignes{
        {.quantiteCommandee = 2, .prixUnitaireEstime = 10, .tvaAchatTaux = 5.5},
        {.quantiteCommandee = 3, .prixUnitaireEstime = 1.5, .tvaAchatTaux = 20}};
    EXPECT_EQ(formatPriceDoubleToFrench(computeTotalHt(lignes)), u"24,50 €"_s);
    EXPECT_EQ(formatPriceDoubleToFrench(computeTva(lignes)), u"2,00 €"_s);
    EXPECT_EQ(formatPriceDoubleToFrench(computeTtc(lignes)), u"26,50 €"_s);
    // Tax is rounded on the sum, not line by line. Two lines at 0.004 add up to 0.008, shown as
    // 0,01 €; rounding them separately would give zero.
    const QList<LigneBonCommandeDraft> centimes{
        {.quantiteCommandee = 1, .prixUnitaireEstime = 0.02, .tvaAchatTaux = 20},
        {.quantiteCommandee = 1, .prixUnitaireEstime = 0.02, .tvaAchatTaux = 20}};
    EXPECT_EQ(formatPriceDoubleToFrench(computeTva(centimes)), u"0,01 €"_s);
    // A line without an estimated price counts for nothing in the total and does not make it
    // unavailable.
    EXPECT_EQ(computeTotalHt({{.quantiteCommandee = 3}}), 0.0);
}

TEST(BcFormRulesTest, SendingTexts) {
    // From 2 upward both the noun and its participle take the plural.
    EXPECT_EQ(phraseEnvoisBc(1), u"1 envoi effectué"_s);
    EXPECT_EQ(phraseEnvoisBc(2), u"2 envois effectués"_s);
    EXPECT_EQ(phraseEnvoisBc(3), u"3 envois effectués"_s);
    // Zero takes the singular, as French requires, so the plural test has to be "2 or more" and
    // not "different from 1".
    EXPECT_EQ(phraseLignesBc(0), u"0 ligne"_s);
    EXPECT_EQ(phraseLignesBc(1), u"1 ligne"_s);
    EXPECT_EQ(phraseLignesBc(2), u"2 lignes"_s);

    BonCommande bon;
    // Whether an e-mail was asked for comes first. After that the sending date decides: asked for
    // without a date is nonParti, and setting lastEmailSentAt is enough to turn the same order
    // into parti.
    EXPECT_EQ(verdictEnvoiEmail(false, bon), VerdictEnvoiEmail::nonDemande);
    EXPECT_EQ(verdictEnvoiEmail(true, bon), VerdictEnvoiEmail::nonParti);
    bon.lastEmailSentAt = PreciseDateTime(QDateTime(QDate(2026, 2, 3), QTime(14, 5)));
    EXPECT_EQ(verdictEnvoiEmail(true, bon), VerdictEnvoiEmail::parti);
    EXPECT_EQ(toString(VerdictEnvoiEmail::parti), u"VerdictEnvoiEmail.parti"_s);

    // With one send and no error the question repeats the date, the time and the count in the
    // singular.
    bon.emailSendCount = 1;
    QuestionNouvelEnvoiBc q = questionNouvelEnvoiBc(bon);
    EXPECT_EQ(q.title, u"Renvoyer ce bon au fournisseur ?"_s);
    EXPECT_EQ(q.message,
              u"Ce bon a déjà été envoyé par email le 03/02/2026 à 14h05 (1 envoi effectué). Le "
              u"fournisseur recevra le même bon une fois de plus."_s);
    EXPECT_EQ(q.confirmLabel, u"Renvoyer"_s);
    // A count of zero drops the parenthesis from the message, although the sending date is still
    // set.
    bon.emailSendCount = 0;
    EXPECT_FALSE(questionNouvelEnvoiBc(bon).message.contains(u'('));
    // An error takes over from the date still present on the order: the title, the message and the
    // button all turn from sending again to trying again.
    bon.emailSendErrors = u"SMTP 550"_s;
    q = questionNouvelEnvoiBc(bon);
    EXPECT_EQ(q.title, u"Réessayer l'envoi ?"_s);
    EXPECT_TRUE(q.message.startsWith(u"La dernière tentative n'a pas pu être confirmée."_s));
    EXPECT_EQ(q.confirmLabel, u"Réessayer"_s);

    // The card's mark, wide and narrow.
    BonCommande envoye;
    // An order with neither a sending date nor an error carries no mark.
    EXPECT_FALSE(pastilleEnvoiBc(envoye, false).visible);
    envoye.lastEmailSentAt = PreciseDateTime(QDateTime(QDate(2026, 2, 3), QTime(10, 0)));
    envoye.emailSendCount = 1;
    EXPECT_EQ(pastilleEnvoiBc(envoye, false).texte, u"Envoyé le 03/02/2026"_s);
    // The narrow form drops the wording and the year. At one send neither width shows a count; at
    // three both add "×3".
    EXPECT_EQ(pastilleEnvoiBc(envoye, true).texte, u"03/02"_s);
    envoye.emailSendCount = 3;
    EXPECT_EQ(pastilleEnvoiBc(envoye, false).texte, u"Envoyé le 03/02/2026 ×3"_s);
    EXPECT_EQ(pastilleEnvoiBc(envoye, true).texte, u"03/02 ×3"_s);
    // The accessible label keeps the full date and spells the count out even when the visible text
    // is shortened.
    EXPECT_EQ(pastilleEnvoiBc(envoye, true).accessibleLabel, u"Envoyé le 03/02/2026, 3 envois"_s);
    // The error wins over the date and the three sends already recorded, at both widths.
    envoye.emailSendErrors = u"x"_s;
    EXPECT_EQ(pastilleEnvoiBc(envoye, false).texte, u"Envoi non confirmé"_s);
    EXPECT_EQ(pastilleEnvoiBc(envoye, true).texte, u"Non confirmé"_s);
    EXPECT_TRUE(pastilleEnvoiBc(envoye, true).enErreur);
}

// One basket is carried from block to block, so the indexes and id lists further down depend on
// what the earlier calls left in it.
TEST_F(BcFormStateTest, BasketOperations) {
    form().addLigne(article(u"x"_s, 4, std::nullopt, 3));
    // Moves the quantity off its seed of 3. If the second addLigne seeded the line again, the
    // check below would read 3 instead of 7.
    form().updateQtyByUnite(0, 7);
    form().addLigne(article(u"x"_s, 4, std::nullopt, 3));  // already there: unchanged
    ASSERT_EQ(state().lignesSelectioned.size(), 1);
    EXPECT_EQ(state().lignesSelectioned[0].quantiteCommandee, 7.0);

    // An article is proposed when its stock is at or below its threshold: s5 at 5 for 5 and h at
    // 0.5 for 0.5 enter, s6 at 6 for 5 does not. Without a threshold it takes an empty stock: z0
    // enters, z3 does not. The article x is below its threshold but already in the basket, and the
    // second z0 is a repeat.
    const QList<InventoryItem> catalogue{
        article(u"s5"_s, 5, 5), article(u"s6"_s, 6, 5), article(u"z0"_s, 0),      article(u"z3"_s, 3),
        article(u"x"_s, -1, 2), article(u"z0"_s, 0),    article(u"h"_s, 0.5, 0.5)};
    form().prefillFromAlerts(catalogue);
    // New lines follow the existing one in catalogue order, and x keeps its single place.
    EXPECT_EQ(idsOf(state()), (QStringList{u"x"_s, u"s5"_s, u"z0"_s, u"h"_s}));
    // A copy by value: a reference would follow the calls below and the comparisons could not
    // fail.
    const BonCommandeFormState avant = state();
    form().prefillFromAlerts(catalogue);  // nothing new
    EXPECT_EQ(state(), avant);

    // An empty list of ids or an unknown id leaves the whole state equal, not just the lines.
    form().removeAlertLines({});
    form().removeAlertLines({u"inconnu"_s});
    EXPECT_EQ(state(), avant);
    form().removeAlertLines({u"s5"_s, u"h"_s});
    EXPECT_EQ(idsOf(state()), (QStringList{u"x"_s, u"z0"_s}));

    // The basket holds two lines here, so -1 and 2 are the nearest indexes outside it on either
    // side. The line edits must ignore them without touching the state.
    for (const int index : {-1, 2}) {
        const BonCommandeFormState before = state();
        form().updateQtyByUnite(index, 1);
        form().updateQtyByConteneur(index, 1);
        form().updatePrix(index, 1);
        form().removeLigneAt(index);
        EXPECT_EQ(state(), before) << index;
    }
    form().addLigne(article(u"c"_s, 10, std::nullopt, 12, 6));
    // Editing one amount recomputes the other from the capacity of 6: 9 kg gives 1.5, rounded to 2
    // cartons, then 3 cartons give 18 kg.
    form().updateQtyByUnite(2, 9);
    EXPECT_EQ(state().lignesSelectioned[2].nbConteneursCommandes, 2.0);
    form().updateQtyByConteneur(2, 3);
    EXPECT_EQ(state().lignesSelectioned[2].quantiteCommandee, 18.0);
    // A price of zero is stored as a price; it is not turned into an absent one.
    form().updatePrix(2, 0);
    EXPECT_EQ(state().lignesSelectioned[2].prixUnitaireEstime, 0.0);
    // The line for x has no container, so setting a container count works out a quantity of 0 and
    // overwrites the 7 entered earlier.
    form().updateQtyByConteneur(0, 3);  // no capacity
    EXPECT_EQ(state().lignesSelectioned[0].quantiteCommandee, 0.0);
    form().removeLigneAt(1);
    EXPECT_EQ(idsOf(state()), (QStringList{u"x"_s, u"c"_s}));

    // The automatic proposal runs once per basket, even when it adds nothing.
    form().autoPrefillFromAlerts({});
    EXPECT_TRUE(state().alertsPrefilled);
    // This catalogue still holds s5, z0 and h, which are no longer in the basket, so the flag
    // alone keeps them from being added.
    form().autoPrefillFromAlerts(catalogue);
    EXPECT_EQ(idsOf(state()), (QStringList{u"x"_s, u"c"_s}));

    form().setLivraisonDate(QDateTime(QDate(2026, 12, 20), QTime(9, 0)));
    EXPECT_TRUE(state().livraisonDateView);
    // Clearing the date also clears its display text; the two have to change together or the recap
    // would show a date that is gone.
    form().setLivraisonDate(std::nullopt);
    EXPECT_FALSE(state().livraisonDate);
    EXPECT_FALSE(state().livraisonDateView);
}

TEST_F(BcFormStateTest, Steps) {
    form().goNext();
    EXPECT_EQ(state().etape, 1);  // no supplier
    // A supplier object with an empty id is treated like no supplier, so testing for its presence
    // alone would not be enough.
    form().setFournisseur(fournisseur(QString()));
    form().goNext();
    EXPECT_EQ(state().etape, 1);  // an empty id
    form().goPrevious();
    EXPECT_EQ(state().etape, 1);

    form().setFournisseur(fournisseur(u"A"_s));
    form().goNext();
    EXPECT_EQ(state().etape, 2);
    // Leaving step 1 records the supplier the basket belongs to. Later passes through step 1
    // compare the choice with this value to decide whether the basket stays.
    EXPECT_EQ(state().pastCheckedFournisseur, u"A"_s);
    form().goNext();
    EXPECT_EQ(state().etape, 2);  // empty basket
    // Sets the flag on an empty proposal, so that finding it false after the change of supplier
    // shows it was really reset.
    form().autoPrefillFromAlerts({});
    form().addLigne(article(u"a1"_s, 5));
    form().goNext();
    EXPECT_EQ(state().etape, 3);
    form().setLivraisonDate(QDateTime(QDate(2026, 12, 20), QTime(9, 0)));
    // Step 3 is the last: another goNext, even with everything filled in, stays there.
    form().goNext();
    EXPECT_EQ(state().etape, 3);
    EXPECT_TRUE(form().canSubmitStep3());

    // Back to step 2 and on again: the date stays, with what the recap shows.
    form().goPrevious();
    form().goNext();
    EXPECT_TRUE(state().livraisonDate);
    EXPECT_TRUE(form().canSubmitStep3());

    // Back to step 1: the same supplier keeps the basket, another one empties it.
    form().goPrevious();
    form().goPrevious();
    form().goNext();
    EXPECT_EQ(idsOf(state()), QStringList{u"a1"_s});
    form().goPrevious();
    form().setFournisseur(fournisseur(u"B"_s));
    // The choice is now B while the recorded supplier is A, so the basket is emptied and the alert
    // proposal may run again for the new supplier.
    form().goNext();
    EXPECT_TRUE(state().lignesSelectioned.isEmpty());
    EXPECT_FALSE(state().alertsPrefilled);
    EXPECT_EQ(state().pastCheckedFournisseur, u"B"_s);
    form().setLivraisonDate(std::nullopt);
    EXPECT_FALSE(form().canSubmitStep3());
}

TEST_F(BcFormStateTest, CreationSendsBothFlagsAndResets) {
    backend.on("POST", "/bons-commande-fournisseur/",
               StandInResponse::json(test::bonCommandeJson(u"bc9"_s, u"BC-9"_s, u"ENVOYEE"_s), 201));
    ready();
    // Both sending options start off, so a single toggle turns them on.
    form().toggleMail();
    form().toggleSms();
    form().toggleTelecharger();
    form().setNote(u"Avant 10h"_s);
    const std::optional<BonCommande> saved = test::runTask(form().submit(false));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->id, u"bc9"_s);
    const QJsonObject body = backend.lastRequest("POST", "/bons-commande-fournisseur/")->jsonObject();
    EXPECT_TRUE(body.value("do_send_email").toBool());
    EXPECT_TRUE(body.value("do_send_sms").toBool());
    EXPECT_FALSE(body.value("is_brouillon").toBool());
    EXPECT_EQ(body.value("id_resto").toString(), u"r1"_s);
    EXPECT_EQ(body.value("notes").toString(), u"Avant 10h"_s);
    // The 2 cartons come from the seed in ready(): 12 / 6.
    EXPECT_EQ(body.value("lignes").toArray().at(0).toObject().value("nb_conteneurs_commandes").toDouble(),
              2.0);
    EXPECT_TRUE(body.value("date_livraison_prevue").toString().startsWith(u"2026-12-20T09:00"_s));

    // After a save the wizard returns to an empty step 1. The e-mail option is dropped with the
    // order's contents, while the SMS and download choices stay on, and bcId keeps the id of the
    // order just saved.
    EXPECT_EQ(state().etape, 1);
    EXPECT_FALSE(state().checkedFournisseur);
    EXPECT_TRUE(state().lignesSelectioned.isEmpty());
    EXPECT_FALSE(state().livraisonDate);
    EXPECT_FALSE(state().noteAuFournisseur);
    EXPECT_FALSE(state().doSendMail);
    EXPECT_TRUE(state().doSendSms);
    EXPECT_TRUE(state().doTelecharger);
    EXPECT_EQ(state().bcId, u"bc9"_s);

    // The same options saved as a draft send neither.
    ready();
    // The reset switched the e-mail option off but left SMS on, so this toggle puts both on again.
    // The false flags in the draft's body therefore come from saving as a draft.
    form().toggleMail();
    ASSERT_TRUE(test::runTask(form().submit(true)));
    const QJsonObject draft = backend.lastRequest("POST", "/bons-commande-fournisseur/")->jsonObject();
    EXPECT_FALSE(draft.value("do_send_email").toBool());
    EXPECT_FALSE(draft.value("do_send_sms").toBool());
    EXPECT_TRUE(draft.value("is_brouillon").toBool());
}

TEST_F(BcFormStateTest, RefusedSaves) {
    // Leaves the basket and the date empty. A final save names the missing date, while a draft
    // save answers with the general message about supplier, products and date.
    form().setFournisseur(fournisseur(u"f1"_s));
    EXPECT_FALSE(test::runTask(form().submit(false)));
    EXPECT_EQ(state().globalError, u"Veuillez sélectionner une date"_s);
    // Clears the first message so that the next one can only come from the draft save.
    form().clearGlobalError();
    EXPECT_FALSE(test::runTask(form().submit(true)));
    EXPECT_EQ(state().globalError, u"Veuillez sélectionnez un fournisseur, des produits et une date."_s);
    // Both refusals happen before anything is sent.
    EXPECT_TRUE(backend.requests().isEmpty());

    open(std::nullopt);  // no establishment: silent
    ready();
    // The form is complete here, so the missing establishment is the sole reason for the refusal,
    // and it leaves no message behind.
    EXPECT_FALSE(test::runTask(form().submit(false)));
    EXPECT_FALSE(state().globalError);
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(BcFormStateTest, FailuresByKind) {
    const QString emailMessage =
        u"L'envoi de l'e-mail n'a pas pu être confirmé : le bon de commande est enregistré en brouillon. "
        u"Vérifiez l'adresse du fournisseur, puis renvoyez-le depuis sa fiche."_s;
    // The e-mail failure empties the form when the answer names the order already stored as a
    // draft, because saving again would create a second one. Without that id the same code keeps
    // the basket. For 409 and 500 the texts are the form's own; the server's detail is not shown.
    const struct {
        QJsonObject body;
        int status;
        QString message;
        bool emptied;
    } cases[] = {
        {QJsonObject{
             {"detail",
              QJsonObject{{"code", "BC_EMAIL_NON_ENVOYE"}, {"message", "x"}, {"bon_commande_id", "bc7"}}}},
         502, emailMessage, true},
        {QJsonObject{{"detail", QJsonObject{{"code", "BC_EMAIL_NON_ENVOYE"}, {"message", "x"}}}}, 502,
         emailMessage, false},
        {QJsonObject{{"detail", "Conflit"}}, 409,
         u"Le bon de commande ne peut pas être enregistré (conflit). Réessaie."_s, false},
        {QJsonObject{{"detail", "Erreur"}}, 500,
         u"Une erreur est survenue lors de la création du bon de commande, réessaie."_s, false},
    };
    for (const auto& row : cases) {
        backend.on("POST", "/bons-commande-fournisseur/", StandInResponse::json(row.body, row.status));
        // Refills the form after the row that emptied it; for the others the article is already
        // there and stays as it is.
        ready();
        EXPECT_FALSE(test::runTask(form().submit(false)));
        EXPECT_EQ(state().globalError, row.message) << row.status;
        // The submitting flag must fall after a failure too, or the form would stay busy.
        EXPECT_FALSE(state().isSubmitting);
        EXPECT_EQ(state().lignesSelectioned.isEmpty(), row.emptied) << row.status;
        if (row.emptied) {
            EXPECT_EQ(state().bcId, u"bc7"_s);
        }
        form().clearGlobalError();
    }
}

class BcFormModifyTest : public BcFormStateTest {
  protected:
    // The arguments are replaced before the base SetUp, which opens the container and subscribes
    // with whatever args holds at that moment.
    void SetUp() override {
        args = BonCommandeFormArgs::modify(u"bc1"_s);
        BcFormStateTest::SetUp();
    }
};

TEST_F(BcFormModifyTest, LoadsADraftUpdatesItWithoutSmsAndKeepsItsBasket) {
    backend.on("GET", "/bons-commande-fournisseur/bc1",
               StandInResponse::json(test::bonCommandeJson(
                   u"bc1"_s, u"BC-1"_s, u"BROUILLON"_s,
                   {{"notes", "Pas de note."},
                    {"lignes", QJsonArray{test::ligneBonCommandeJson(
                                   u"a1"_s, u"Farine"_s, 12,
                                   {{"nb_conteneurs_commandes", 2}, {"contenant_contenance", 6}})}}})));
    backend.on("GET", "/fournisseurs/f1",
               StandInResponse::json(test::fournisseurJson({.id = u"f1"_s, .nom = u"Dupont"_s})));
    // Loads the order and then its supplier by a second request, and opens straight at step 3. The
    // name "Dupont" checked below comes from that second answer.
    test::runTask(form().initWithArgs(args));
    EXPECT_EQ(state().etape, 3);
    EXPECT_TRUE(state().isModify);
    EXPECT_EQ(state().checkedFournisseur->nom, u"Dupont"_s);
    // A loaded order without a delivery date shows a text in its place, whereas clearing the date
    // in a new order leaves the display text absent.
    EXPECT_EQ(state().livraisonDateView, u"Non précisée"_s);
    // The stored "Pas de note." is a placeholder phrase and is read back as no note.
    EXPECT_FALSE(state().noteAuFournisseur);
    // Marked as already proposed, so opening an existing order does not add low-stock articles to
    // it.
    EXPECT_TRUE(state().alertsPrefilled);
    ASSERT_EQ(state().lignesSelectioned.size(), 1);
    EXPECT_EQ(state().lignesSelectioned[0].nbConteneursCommandes, 2.0);
    ASSERT_TRUE(form().loadedBonCommande());

    // Back to the supplier and on with the same one: the order's lines stay.
    form().goPrevious();
    form().goPrevious();
    // Loading has to record the order's supplier as the one last passed; otherwise this step would
    // take it for a change and empty the basket.
    form().goNext();
    EXPECT_EQ(idsOf(state()), QStringList{u"a1"_s});

    backend.on("PUT", "/bons-commande-fournisseur/bc1",
               StandInResponse::json(test::bonCommandeJson(u"bc1"_s, u"BC-1"_s, u"ENVOYEE"_s)));
    form().goNext();
    form().setLivraisonDate(QDateTime(QDate(2026, 12, 20), QTime(9, 0)));
    // Switches SMS on first, so the missing key below cannot be explained by the option being off.
    form().toggleSms();
    ASSERT_TRUE(test::runTask(form().submit(false)));
    const QJsonObject body = backend.lastRequest("PUT", "/bons-commande-fournisseur/bc1")->jsonObject();
    // Checks that the keys are absent, not just false: an update carries neither the SMS flag nor
    // the establishment.
    EXPECT_FALSE(body.contains("do_send_sms"));
    EXPECT_FALSE(body.contains("id_resto"));
    // Unlike a creation, a saved update stays in modify mode on the same order.
    EXPECT_TRUE(state().isModify);
    EXPECT_EQ(state().bcId, u"bc1"_s);
}

TEST_F(BcFormModifyTest, RefusedFailedAndSupplierGone) {
    // An order already sent is not open to modification: the form stays at step 1 and raises
    // entryRefused, with the loading flag lowered.
    backend.on("GET", "/bons-commande-fournisseur/bc1",
               StandInResponse::json(test::bonCommandeJson(u"bc1"_s, u"BC-1"_s, u"ENVOYEE"_s)));
    test::runTask(form().initWithArgs(args));
    EXPECT_EQ(state().etape, 1);
    EXPECT_TRUE(state().entryRefused);
    EXPECT_FALSE(state().isLoadingEntry);
    form().clearEntryRefused();

    backend.on("GET", "/bons-commande-fournisseur/bc1",
               StandInResponse::json(QJsonObject{{"detail", "x"}}, 404));
    test::runTask(form().initWithArgs(args));
    EXPECT_EQ(state().globalError, u"Impossible de charger le bon de commande, réessaie."_s);
    // A failed load shows a message but keeps the id, so the form still knows which order it was
    // opened for.
    EXPECT_EQ(state().bcId, u"bc1"_s);
    form().clearGlobalError();

    backend.on("GET", "/bons-commande-fournisseur/bc1",
               StandInResponse::json(test::bonCommandeJson(u"bc1"_s, u"BC-1"_s, u"BROUILLON"_s)));
    // The order loads but its supplier is gone. That does not fail the load: the form still
    // reaches step 3, with no supplier chosen.
    backend.on("GET", "/fournisseurs/f1", StandInResponse::json(QJsonObject{{"detail", "x"}}, 404));
    test::runTask(form().initWithArgs(args));
    EXPECT_EQ(state().etape, 3);
    EXPECT_FALSE(state().checkedFournisseur);
}

}  // namespace
}  // namespace tavik::achats
