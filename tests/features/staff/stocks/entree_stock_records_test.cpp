// The goods receipt's pure parts: reading the server's records, the check lines made of them, the
// two validation bodies, the line functions and counters, and the rules of the pickers, the
// matching step and the page's way out.

#include "features/staff/stocks/entree_stock/data/entree_stock_api.h"
#include "features/staff/stocks/entree_stock/entree_stock_pointage_page.h"
#include "features/staff/stocks/entree_stock/state/entree_stock_mapping.h"
#include "features/staff/stocks/entree_stock/state/entree_stock_notifier.h"
#include "features/staff/stocks/entree_stock/utils/entree_stock_rules.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace tavik::stocks {
namespace {

// Runs the receipt's logic with no server and no window: JSON literals are parsed into records,
// records become LignePointage lines, and the lines feed the counters and the two request bodies.
// The bodies are compared as exact bytes through compact, so key order and the 12.0 form of
// numbers count as much as the values. The kNonPointe quantity runs through the mapping, the
// bodies and the counters, and it is not the same as a line checked at zero. Each test builds its
// own data, so no order between them is needed.
QByteArray compact(const Json& json) {
    return json.toBytes();
}

TEST(EntreeStockMapping, DraftAndPreviewLinesBecomeCheckLines) {
    // The two lines differ in the one thing that decides how they start: l1 names an article, l2
    // has none and carries only a quantity and a note.
    const ReceptionBrouillon brouillon = ReceptionBrouillon::fromJson(Json::parse(R"({
        "id": "r1", "numero": "REC-1", "statut": "BROUILLON", "date_reception": "2025-03-05T07:07:00Z",
        "bon_commande_numero": "BC-9",
        "lignes": [
            {"id": "l1", "quantite_recue": 3, "inventory_item_id": "a1", "prix_unitaire": 2.5,
             "quantite_commandee": 10, "quantite_deja_recue": 4},
            {"id": "l2", "quantite_recue": 3, "notes": "consigne"}
        ]})"));
    const QList<LignePointage> lignes = lignesDepuisBrouillon(brouillon);
    ASSERT_EQ(lignes.size(), 2);
    EXPECT_EQ(lignes[0].quantiteRecue, 3.0);  // an article: checked at the invoiced quantity
    EXPECT_EQ(lignes[0].quantiteFacturee, 3.0);
    EXPECT_EQ(lignes[0].ligneReceptionId, u"l1"_s);
    EXPECT_EQ(lignes[0].dejaRecu, 4.0);
    EXPECT_EQ(ligneQuantiteAttendue(lignes[0]), 6.0);  // 10 ordered, 4 received
    // The received quantity of 3 is not lost when the line starts unchecked, because it stays in
    // quantiteFacturee, where it can still be compared or shown.
    EXPECT_EQ(lignes[1].quantiteRecue, kNonPointe);    // no article: not checked
    EXPECT_EQ(lignes[1].quantiteFacturee, 3.0);
    EXPECT_EQ(brouillon.dateReception, QDateTime(QDate(2025, 3, 5), QTime(7, 7), Qt::UTC));

    // The remaining quantity is 0 on purpose although 6 are ordered and none received. Subtracting
    // would give 6, so the values below show that the server's own remainder is taken as it
    // stands.
    const ReceptionPreview preview = ReceptionPreview::fromJson(Json::parse(R"({
        "bon_commande_id": "bc1", "bon_commande_numero": "BC-1", "bon_commande_statut": "ENVOYEE",
        "lignes": [{"ligne_bon_commande_id": "lb1", "inventory_item_id": "a1", "quantite_commandee": 6,
                    "quantite_deja_recue": 0, "quantite_restante": 0, "prix_unitaire_estime": 1.5}]})"));
    const QList<LignePointage> fromOrder = lignesDepuisPreview(preview);
    ASSERT_EQ(fromOrder.size(), 1);  // nothing left to receive, still listed
    EXPECT_EQ(fromOrder[0].quantiteRecue, kNonPointe);
    EXPECT_EQ(fromOrder[0].prixUnitaire, 1.5);
    EXPECT_EQ(fromOrder[0].resteARecevoir, 0.0);
    // A line made from an order has no receipt line behind it yet, so this identifier must stay
    // absent, unlike l1 above, which came from a draft.
    EXPECT_FALSE(fromOrder[0].ligneReceptionId);

    // A draft may omit its list or send null, and both must read as an empty list rather than
    // throw.
    for (const char* empty : {R"({"id":"r","numero":"n","statut":"BROUILLON"})",
                              R"({"id":"r","numero":"n","statut":"BROUILLON","lignes":null})"}) {
        EXPECT_TRUE(lignesDepuisBrouillon(ReceptionBrouillon::fromJson(Json::parse(empty))).isEmpty());
    }
    // A preview is stricter than a draft: with the order's identifier alone it is refused with
    // JsonError instead of being filled with defaults.
    EXPECT_THROW(ReceptionPreview::fromJson(Json::parse(R"({"bon_commande_id":"b"})")), JsonError);
    // Writing the draft out and reading it back must give an equal record, so a field that is read
    // but not written by toJson would show up here, as l1 and l2 fill different optional fields.
    EXPECT_EQ(ReceptionBrouillon::fromJson(brouillon.toJson()), brouillon);
}

// Builds a checked line from the two identifiers that decide which body it may enter. Passing
// nullopt for one of them keeps the line out of the body that needs it, and passing kNonPointe as
// the quantity keeps it out of both.
LignePointage pointee(std::optional<QString> article, std::optional<QString> ligneBc, double recu) {
    LignePointage l;
    l.inventoryItemId = std::move(article);
    l.ligneBonCommandeId = std::move(ligneBc);
    l.quantiteRecue = recu;
    return l;
}

TEST(EntreeStockMapping, PayloadsSendOnlyCheckedLinesOfTheirKind) {
    // The full case: 12 units in containers of 6 give nb_conteneurs 2.0, and the note loses its
    // surrounding spaces before it is sent.
    LignePointage boxed = pointee(u"a1"_s, u"lb1"_s, 12);
    boxed.contenantContenance = 6;
    boxed.containerTypeId = u"ct"_s;
    boxed.prixUnitaire = 2.0;
    boxed.notes = u"  abîmé  "_s;
    // Zero is a checked quantity, so the line is still sent, with quantite_recue 0.0. Its note is
    // only spaces and its key is dropped, and no container count is written although the capacity
    // is 6.
    LignePointage zero = pointee(u"a2"_s, u"lb2"_s, 0);
    zero.contenantContenance = 6;
    zero.notes = u"   "_s;
    // A capacity of 0 cannot divide the 12 units, so the line goes out without nb_conteneurs
    // instead of with an infinite count.
    LignePointage noCapacity = pointee(u"a3"_s, u"lb3"_s, 12);
    noCapacity.contenantContenance = 0;
    const QList<LignePointage> lignes{boxed,
                                      zero,
                                      noCapacity,
                                      pointee(u"a4"_s, u"lb4"_s, kNonPointe),  // not checked
                                      pointee(std::nullopt, u"lb5"_s, 2),      // no article
                                      pointee(u"a6"_s, std::nullopt, 1)};      // no order line

    // This body identifies lines by ligne_bon_commande_id, so lb5 is kept although it has no
    // article. a6 has no order line and is left out, and lb4 is left out because it was not
    // checked.
    EXPECT_EQ(
        compact(payloadEntreeStock(false, u"es-1"_s, lignes)),
        R"({"idempotency_key":"es-1","confirm_sur_reception":false,"lignes":[)"
        R"({"ligne_bon_commande_id":"lb1","quantite_recue":12.0,"prix_unitaire":2.0,"container_type_id":"ct","nb_conteneurs":2.0,"notes":"abîmé"},)"
        R"({"ligne_bon_commande_id":"lb2","quantite_recue":0.0},)"
        R"({"ligne_bon_commande_id":"lb3","quantite_recue":12.0},)"
        R"({"ligne_bon_commande_id":"lb5","quantite_recue":2.0}]})");
    // The same six lines through the other body, now identified by inventory_item_id: a6 comes in
    // and the line without an article drops out. The unchecked a4 is absent from both.
    EXPECT_EQ(
        compact(payloadValiderEntree(true, u"es-2"_s, lignes)),
        R"({"idempotency_key":"es-2","confirm_sur_reception":true,"lignes":[)"
        R"({"inventory_item_id":"a1","quantite_recue":12.0,"prix_unitaire":2.0,"container_type_id":"ct","nb_conteneurs":2.0,"notes":"abîmé"},)"
        R"({"inventory_item_id":"a2","quantite_recue":0.0},)"
        R"({"inventory_item_id":"a3","quantite_recue":12.0},)"
        R"({"inventory_item_id":"a6","quantite_recue":1.0}]})");
    // Nothing to send still carries the key, the flag and the list.
    EXPECT_EQ(compact(payloadValiderEntree(false, u"k"_s, {pointee(std::nullopt, std::nullopt, 3)})),
              R"({"idempotency_key":"k","confirm_sur_reception":false,"lignes":[]})");
    // The container count is a plain division and is not rounded to whole boxes: 12 / 5 = 2.4.
    LignePointage fivePerBox = pointee(u"a"_s, u"l"_s, 12);
    fivePerBox.contenantContenance = 5;
    EXPECT_EQ(nbConteneursPointes(fivePerBox), 2.4);
}

TEST(EntreeStockMapping, EntryAnswerReadsUnknownStatusAsPartlyReceived) {
    struct AnswerCase {
        const char* json;
        achats::BonCommandeStatut statut;
        qint64 mouvements;
        bool rejouee;
    };
    using S = achats::BonCommandeStatut;
    // The count may arrive as a decimal and is cut, not rounded: 4.0 reads 4 and 2.7 reads 2. An
    // empty object is accepted too, giving no movements, not replayed, and the same status as the
    // unknown AUTRE.
    const AnswerCase cases[] = {
        {R"({"bon_commande_statut":"RECUE","nb_mouvements":4.0,"rejouee":true})", S::recue, 4, true},
        {R"({"bon_commande_statut":"RECUE_PARTIELLEMENT"})", S::recuePartiellement, 0, false},
        {R"({"bon_commande_statut":"AUTRE","nb_mouvements":2.7})", S::recuePartiellement, 2, false},
        {R"({})", S::recuePartiellement, 0, false},
        {R"({"bon_commande_statut":"ENVOYEE"})", S::envoyee, 0, false},
    };
    for (const AnswerCase& c : cases) {
        // The expectations below share their lines between cases, so the trace is what tells which
        // JSON failed.
        SCOPED_TRACE(c.json);
        const EntreeStockBcResultat read = EntreeStockBcResultat::fromJson(Json::parse(c.json));
        EXPECT_EQ(read.bonCommandeStatut, c.statut);
        EXPECT_EQ(read.nbMouvements, c.mouvements);
        EXPECT_EQ(read.rejouee, c.rejouee);
    }
}

TEST(EntreeStockLines, ExpectedQuantityGapAndConformity) {
    struct LineCase {
        const char* name;
        LignePointage ligne;
        double attendue;
        double ecart;
        double valeur;
        bool conforme;
    };
    // Base line of the table: 6 ordered, 6 remaining, 1.5 each. The values are exact in binary,
    // which is what lets the products below be compared with EXPECT_EQ instead of a tolerance.
    LignePointage six;
    six.resteARecevoir = 6;
    six.quantiteCommandee = 6;
    six.prixUnitaire = 1.5;
    // Takes the line by value, so the base lines stay unchecked and can be reused for several
    // quantities.
    const auto at = [](LignePointage l, double recu) {
        l.quantiteRecue = recu;
        return l;
    };
    // A negative remainder means more came than was ordered. The expected quantity stops at 0, so
    // checking such a line at 0 conforms.
    LignePointage overReceived;
    overReceived.resteARecevoir = -3;
    // Without a remainder the expected quantity is worked out as ordered minus already received,
    // 10 - 4 = 6. In orderedOnly below the received part is unset and counts as 0, which gives 10.
    LignePointage ordered;
    ordered.quantiteCommandee = 10;
    ordered.dejaRecu = 4;
    LignePointage orderedOnly;
    orderedOnly.quantiteCommandee = 10;
    // The invoiced quantity is the last resort for the expected one. It does not serve to measure
    // a gap: checked at 7 against 3, the line shows 0 and still does not conform.
    LignePointage invoiced;
    invoiced.quantiteFacturee = 3;
    LignePointage allReceived;
    allReceived.resteARecevoir = 0;
    LignePointage noPrice = six;
    noPrice.prixUnitaire.reset();
    // Columns are expected quantity, gap, value of the gap and conformity. The gap is checked
    // minus expected and its value keeps the sign: 8 - 6 = 2 is worth 3, 5 - 6 = -1 is worth -1.5.
    // A line that is not checked has no gap, yet it does not conform either.
    const LineCase cases[] = {
        {"6 remaining checked at 6", at(six, 6), 6, 0, 0, true},
        {"checked at 8: excess of 2 worth 3", at(six, 8), 6, 2, 3, false},
        {"checked at 5: shortfall of 1", at(six, 5), 6, -1, -1.5, false},
        {"not checked", six, 6, 0, 0, false},
        {"remaining -3 expects 0", at(overReceived, 0), 0, 0, 0, true},
        {"10 ordered, 4 received", ordered, 6, 0, 0, false},
        {"10 ordered, none received", orderedOnly, 10, 0, 0, false},
        {"invoiced only: no gap, never conforming", at(invoiced, 7), 3, 0, 0, false},
        {"all received, checked at 2", at(allReceived, 2), 0, 2, 0, false},
        {"no price: gap without value", at(noPrice, 8), 6, 2, 0, false},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ligneQuantiteAttendue(c.ligne), c.attendue);
        EXPECT_EQ(ligneEcartQuantite(c.ligne), c.ecart);
        EXPECT_EQ(ligneEcartValeurHt(c.ligne), c.valeur);
        EXPECT_EQ(ligneEstConforme(c.ligne), c.conforme);
    }

    EntreeStockState state;
    // Five lines chosen so that the counters separate: one exact, one over by 2, one unchecked,
    // one with only an invoiced quantity, and one short by 1 without a price.
    state.lignes = {at(six, 6), at(six, 8), six, at(invoiced, 4), at(noPrice, 5)};
    state.lignes[2].inventoryItemId = u"a"_s;  // an article not checked
    state.lignes[3].inventoryItemId.reset();   // checked, without an article
    EXPECT_EQ(state.nbSansArticle(), 4);
    EXPECT_EQ(state.nbAPointer(), 1);
    EXPECT_EQ(state.nbPointees(), 4);
    EXPECT_EQ(state.nbConformes(), 1);
    // The lines at 8 and at 5 count as gaps. The invoiced line at 4 counts neither here nor among
    // the conforming ones, so the checked lines are not simply the sum of the two counters.
    EXPECT_EQ(state.nbEcarts(), 2);
    // 2 x 1.5 = 3.0 comes from the excess line alone, since the shortfall has no price and adds
    // nothing.
    EXPECT_EQ(state.totalEcartHt(), 3.0);
    ASSERT_EQ(state.lignesEnSurReception().size(), 1);
    EXPECT_EQ(state.lignesEnSurReception()[0].quantiteRecue, 8.0);
}

TEST(EntreeStockLines, QuantitiesAreWrittenAsTyped) {
    // An absent quantity and -1 both read as 0, but other negatives are not hidden: -2 is written
    // as -2. Whole numbers lose their decimals and the separator is a comma.
    const std::pair<std::optional<double>, const char*> cases[] = {
        {std::nullopt, "0"}, {-1.0, "0"},  {3.0, "3"},  {-2.0, "-2"},
        {0.25, "0,25"},      {2.5, "2,5"}, {0.1, "0,1"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(formatQuantitePointage(value), QString::fromLatin1(text));
    }
}

TEST(EntreeStockRules, OriginsKeysEligibilityMatchingAndFallbacks) {
    EXPECT_EQ(depuisQuery(u"e-factures"_s), EntreeStockOrigine::eFactures);
    EXPECT_EQ(depuisQuery(u"bon-commande"_s), EntreeStockOrigine::bonCommande);
    // The origin is matched exactly, case included. An unknown, empty or absent value falls back
    // to mouvements, so a damaged address still opens the page.
    for (const std::optional<QString>& other :
         {std::optional<QString>(u"E-FACTURES"_s), std::optional<QString>(u""_s), std::optional<QString>()}) {
        EXPECT_EQ(depuisQuery(other), EntreeStockOrigine::mouvements);
    }
    EXPECT_EQ(toString(EntreeStockArgs(EntreeStockArgsEFacture{u"r1"_s})),
              u"EntreeStockArgs.eFacture(receptionId: r1)"_s);
    EXPECT_EQ(EntreeStockArgs(EntreeStockArgsBonCommande{u"x"_s}),
              EntreeStockArgs(EntreeStockArgsBonCommande{u"x"_s}));
    // Both hold the same identifier, so it is the kind of argument alone that must make them
    // different.
    EXPECT_NE(EntreeStockArgs(EntreeStockArgsBonCommande{u"x"_s}),
              EntreeStockArgs(EntreeStockArgsEFacture{u"x"_s}));

    const QString key = nouvelleCleEntreeStock(1741158420000000);
    EXPECT_TRUE(QRegularExpression(u"^es-1741158420000000-[0-9a-f]{12}$"_s).match(key).hasMatch())
        << key.toStdString();
    // Called twice with the same number, the function must still give two keys. The twelve
    // hexadecimal digits at the end make the difference, so two entries begun at one instant do
    // not share an idempotency key.
    EXPECT_NE(key, nouvelleCleEntreeStock(1741158420000000));

    const auto facture = [](const char* statut, std::optional<QString> fournisseur,
                            std::optional<QString> reception) {
        achats::EInvoiceSummary f;
        f.statut = QString::fromLatin1(statut);
        f.fournisseurId = std::move(fournisseur);
        f.receptionId = std::move(reception);
        return f;
    };
    // Each status needs its own identifier: EN_ATTENTE needs a supplier, RECEPTION_CREE needs a
    // receipt and does without the supplier. An empty string counts as missing in both cases.
    EXPECT_TRUE(eFactureEstEligible(facture("EN_ATTENTE", u"f1"_s, std::nullopt)));
    EXPECT_TRUE(eFactureEstEligible(facture("RECEPTION_CREE", std::nullopt, u"r1"_s)));
    EXPECT_FALSE(eFactureEstEligible(facture("EN_ATTENTE", u""_s, std::nullopt)));
    EXPECT_FALSE(eFactureEstEligible(facture("RECEPTION_CREE", u"f1"_s, u""_s)));
    EXPECT_TRUE(motifNonEligibilite(facture("EN_ATTENTE", std::nullopt, std::nullopt))
                    ->startsWith(u"Fournisseur non reconnu"_s));
    EXPECT_EQ(motifNonEligibilite(facture("ACHAT_CREE", u"f1"_s, std::nullopt)),
              u"Cette facture n'a pas d'entrée de stock reprenable."_s);
    // An eligible invoice has no reason to give, so the optional is empty rather than holding an
    // empty text.
    EXPECT_FALSE(motifNonEligibilite(facture("EN_ATTENTE", u"f1"_s, std::nullopt)));

    using C = AiMatchingChoix;
    using N = SuiteMatchingIa;
    // The flag matters for C::lancer alone: when it is true, the run must be confirmed first.
    // Closing without a choice ends the same way as C::annuler.
    const std::tuple<std::optional<C>, bool, N> suites[] = {{std::nullopt, false, N::abandonner},
                                                            {C::annuler, true, N::abandonner},
                                                            {C::sansIa, false, N::poursuivreSansLancer},
                                                            {C::reutiliser, true, N::poursuivreSansLancer},
                                                            {C::lancer, false, N::lancer},
                                                            {C::lancer, true, N::demanderConfirmation}};
    for (const auto& [choix, existe, suite] : suites) {
        EXPECT_EQ(suiteApresChoixIa(choix, existe), suite);
    }

    // The order's identifier is passed but ignored here, because the origin is what chooses the
    // way back.
    EXPECT_EQ(routeDeRepliEntreeStock(EntreeStockOrigine::mouvements, u"bc1"_s),
              u"/staff/stocks/mouvements"_s);
    EXPECT_EQ(routeDeRepliEntreeStock(EntreeStockOrigine::bonCommande, u"bc1"_s),
              u"/staff/achats/bons-commande/bc1"_s);
    // Coming from an order whose identifier is unknown leads to the list of orders, not to a path
    // with an empty last part.
    EXPECT_EQ(routeDeRepliEntreeStock(EntreeStockOrigine::bonCommande, std::nullopt),
              u"/staff/achats/bons-commande"_s);
    EXPECT_EQ(routeDeRepliEntreeStock(EntreeStockOrigine::eFactures, std::nullopt),
              u"/staff/achats/factures/achats"_s);

    achats::BonCommande bon;
    bon.lignes = {achats::LigneBonCommande{.quantiteCommandee = 4, .prixUnitaireEstime = 2.5},
                  achats::LigneBonCommande{.quantiteCommandee = 3}};
    // 4 x 2.5 = 10. The second line has a quantity but no price and adds nothing, rather than
    // making the total unknown.
    EXPECT_EQ(totalEstimeHt(bon), 10.0);
}

}  // namespace
}  // namespace tavik::stocks
