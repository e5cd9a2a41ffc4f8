// The detail page's texts and figures (VAT rates, line amounts, credit-note mentions, refusals), the
// duplicate sentence and linking rule, and the documents of a purchase over the stand-in back-end.

#include "features/staff/achats/factures/utils/details_facture_textes.h"
#include "features/staff/achats/factures/models/facture.h"
#include "features/staff/achats/factures/state/facture_detail_providers.h"
#include "features/staff/achats/factures/utils/achat_affichage.h"
#include "features/staff/achats/factures/widgets/doublon/doublon_ui.h"

#include "core/api/app_exception.h"
#include "core/offline/offline_test_session.h"
#include "support/async_test.h"
#include "support/stand_in_backend.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace tavik::achats {
namespace {

using test::StandInResponse;

TEST(DetailsFactureTextesTest, VatRatesAndRegimes) {
    // The decimal sign is a comma and useless zeros are dropped: 20 gives "20 %", 5.5 gives "5,5
    // %", and 10.25 keeps both its decimals.
    const std::pair<double, const char*> taux[] = {{20, "20 %"},   {5.5, "5,5 %"}, {2.1, "2,1 %"},
                                                   {8.5, "8,5 %"}, {0, "0 %"},     {10.25, "10,25 %"}};
    for (const auto& [valeur, attendu] : taux) {
        EXPECT_EQ(formatTauxTva(valeur), QString::fromUtf8(attendu)) << valeur;
    }
    // With no rate to print, the line's text falls back on the name of its regime, and the same
    // words serve as its only tag.
    AchatLigneTva sansTaux;
    sansTaux.regime = AchatRegimeTva::aucune;
    EXPECT_EQ(ligneTvaTexte(sansTaux), u"Sans TVA"_s);
    EXPECT_EQ(ligneTvaEtiquettes(sansTaux), QStringList{u"Sans TVA"_s});

    AchatLigneTva standard;
    standard.taux = 20;
    EXPECT_EQ(ligneTvaTexte(standard), u"20 %"_s);
    // The ordinary case carries no tag: tags only point out what departs from a standard line.
    EXPECT_TRUE(ligneTvaEtiquettes(standard).isEmpty());

    AchatLigneTva immobilisation;
    immobilisation.taux = 20;
    immobilisation.regime = AchatRegimeTva::intracom;
    immobilisation.nature = AchatNatureTva::immobilisation;
    immobilisation.tvaSaisieManuellement = true;
    // The whole list is compared, so the order counts too: regime first, then nature, then the
    // mention of a manual adjustment.
    EXPECT_EQ(
        ligneTvaEtiquettes(immobilisation),
        (QStringList{u"Achat UE — TVA autoliquidée"_s, u"Immobilisation"_s, u"TVA ajustée à la main"_s}));
    EXPECT_EQ(regimeTvaLibelle(AchatRegimeTva::extracom), u"Import hors UE — TVA autoliquidée"_s);
    EXPECT_EQ(regimeTvaLibelle(AchatRegimeTva::autoliquidation), u"Autoliquidation"_s);
}

TEST(DetailsFactureTextesTest, ProductLineAmountsRoundEachFigureOnce) {
    LigneAchat ligne;
    ligne.quantity = u"3"_s;
    ligne.prixUnitaireHt = u"2.5"_s;
    ligne.tvaAchatTaux = u"5.5"_s;
    // The line total is 3 x 2.5 = 7.5, and its VAT 7.5 x 5.5 / 100 = 0.4125, which rounds to 0.41.
    const MontantsLigneAchat montants = montantsLigneAchat(ligne);
    EXPECT_EQ(formatMontantAchatFr(montants.totalHt, false), u"7,50 €"_s);
    EXPECT_EQ(formatMontantAchatFr(montants.tva, false), u"0,41 €"_s);  // 0.4125
    // The rate of a product line is written without a space before the sign, unlike
    // formatTauxTva(), which gives "5,5 %". The two formats aren't interchangeable.
    EXPECT_EQ(tauxLigneAchatTexte(ligne), u"5,5%"_s);
    EXPECT_EQ(formatMontantAchatFr(montants.totalHt, true), u"−7,50 €"_s);

    // Each figure rounds from the exact value its product holds, an exact half away from zero.
    const struct {
        const char* quantite;
        const char* prix;
        const char* taux;
        double totalHt;
        double tva;
    } cas[] = {
        {"2", "0.0625", "20", 0.13, 0.03},     // 0.125 exactly; 0.025 exactly
        {"1", "1.005", "10", 1.0, 0.1},        // the double just under 1.005
        {"-1", "0.005", "20", -0.01, -0.0},    // a credit's line; its VAT rounds to zero
        {"3", "0.335", "5.5", 1.01, 0.06},     // 1.0050000000000001
        {"1.5", "19.99", "8.5", 29.98, 2.55},  // 29.985 held just under; 2.548725
        {"1000", "123.4567", "20", 123456.7, 24691.34},
    };
    for (const auto& c : cas) {
        LigneAchat l;
        l.quantity = QString::fromLatin1(c.quantite);
        l.prixUnitaireHt = QString::fromLatin1(c.prix);
        l.tvaAchatTaux = QString::fromLatin1(c.taux);
        const MontantsLigneAchat m = montantsLigneAchat(l);
        // The doubles are compared without tolerance, so each result must be the very double its
        // two-decimal literal stands for. For 2 x 0.0625 the product is exactly 0.125 and gives
        // 0.13; 1 x 1.005 is held just below the half and gives 1.0.
        EXPECT_EQ(m.totalHt, c.totalHt) << c.quantite << " x " << c.prix;
        EXPECT_EQ(m.tva, c.tva) << c.quantite << " x " << c.prix;
        // Minus zero equals zero in a comparison of doubles, so the check above can't see a lost
        // sign. The line at -0.005 has a VAT of -0.001, which must round to -0.0 and keep its
        // sign.
        EXPECT_EQ(std::signbit(m.tva), std::signbit(c.tva)) << c.quantite << " x " << c.prix;
    }

    LigneAchat illisible;
    illisible.quantity = u"abc"_s;
    illisible.prixUnitaireHt = u""_s;
    // A quantity that can't be read as a number counts as zero, so the line totals 0.0 and doesn't
    // fail. With no rate set, the text is "0%".
    EXPECT_EQ(montantsLigneAchat(illisible).totalHt, 0.0);
    EXPECT_EQ(tauxLigneAchatTexte(illisible), u"0%"_s);
}

TEST(DetailsFactureTextesTest, CreditNoteSignsAndStatusOfAnUnknownWorkflow) {
    // The minus comes from the flag and not from the amount, which is positive in both calls.
    EXPECT_EQ(formatMontantAchatFrDepuisTexte(u"120.00"_s, true), u"−120,00 €"_s);
    EXPECT_EQ(formatMontantAchatFrDepuisTexte(u"120.00"_s, false), u"120,00 €"_s);
    EXPECT_EQ(formatMontantAchatFrDepuisTexte(u""_s, true), u"0,00 €"_s);
    // Text that isn't a number reads as zero, and zero takes no minus even for a credit note.
    EXPECT_EQ(formatMontantAchatFrDepuisTexte(u"n/a"_s, true), u"0,00 €"_s);
    // A workflow status that isn't recognised is labelled as validated, agreeing with the noun:
    // masculine for an avoir, feminine for a facture. The capitals come from the call in this
    // test.
    EXPECT_EQ(achatStatutWorkflowLabelPourType(AchatStatutWorkflow::unknown, true).toUpper(), u"VALIDÉ"_s);
    EXPECT_EQ(achatStatutWorkflowLabelPourType(AchatStatutWorkflow::unknown, false).toUpper(), u"VALIDÉE"_s);
}

TEST(DetailsFactureTextesTest, CreditNoteMentionsAndEmptyCards) {
    using M = AchatTvaReversementMode;
    struct MentionCase {
        std::optional<M> mode;
        bool net;
        MentionReversementIcone icone;
        const char* titre;
    };
    const MentionCase cases[] = {
        {M::reversementLigne15, true, MentionReversementIcone::marteau,
         "Net de taxe — aucune TVA à reverser"},
        {M::reversementLigne15, false, MentionReversementIcone::retour, "TVA à reverser (ligne 15)"},
        {M::netLigne20, false, MentionReversementIcone::moinsUn, "TVA déduite en net (ligne 20)"},
        {std::nullopt, false, MentionReversementIcone::aide, "Mode de reversement non renseigné"},
    };
    for (const MentionCase& c : cases) {
        // The first two cases share a mode and differ only in the net flag, which alone changes
        // both the title and the icon. A missing mode still gives a mention, one that says the
        // mode wasn't filled in.
        const MentionReversement mention = mentionReversement(c.mode, c.net);
        EXPECT_EQ(mention.titre, QString::fromUtf8(c.titre));
        EXPECT_EQ(mention.icone, c.icone) << c.titre;
        EXPECT_FALSE(mention.explication.isEmpty());
    }

    Facture avoir;
    avoir.type = u"AVOIR"_s;
    avoir.saisieMode = AchatSaisieMode::montantsProclames;
    avoir.tvaReversementMode = u"AUTRE_CHOSE"_s;  // not recognised: no mode
    // The card needs something to say. A mode that isn't recognised counts as none, and with no
    // warning either, the card stays hidden.
    EXPECT_FALSE(carteTvaProclameeVisible(avoir));
    EXPECT_FALSE(carteLignesVisible(avoir));
    avoir.tvaReversementMode = u"NET_LIGNE_20"_s;
    EXPECT_TRUE(carteTvaProclameeVisible(avoir));
    // The mode is taken away before the warning is set, so the card's return can only be due to
    // the warning.
    avoir.tvaReversementMode.reset();
    avoir.coherenceWarning = u"Écart de 0,02 €"_s;
    EXPECT_TRUE(carteTvaProclameeVisible(avoir));

    Facture parLignes;
    parLignes.saisieMode = AchatSaisieMode::lignesProduits;
    // The entry mode is enough to show this card: the purchase has no line at all here.
    EXPECT_TRUE(carteLignesVisible(parLignes));
    EXPECT_EQ(documentTypeAchat(parLignes), u"FACTURE_FOURNISSEUR"_s);
    EXPECT_EQ(documentTypeAchat(avoir), u"AVOIR"_s);
}

TEST(DetailsFactureTextesTest, RefusalsOfTheActionsAndDocuments) {
    // The exception is taken by value with its exact type, so the pointer holds a
    // ConflictException or a ForbiddenException and not a sliced base. The code that rethrows it
    // can then tell them apart.
    const auto echec = [](auto exception) { return std::make_exception_ptr(exception); };
    AppErrorDetails interdit;
    interdit.code = u"ACHAT_EINVOICE_SUPPRIMER_INTERDIT"_s;
    const ConflictException conflit;
    // One and the same conflict is read differently by action: already validated for a validation,
    // impossible to delete for a deletion. The last argument says whether the purchase is a credit
    // note and sets the agreement.
    EXPECT_EQ(echecActionAchat(echec(conflit), ActionAchat::validation, false).description,
              u"Cette facture est déjà validée."_s);
    EXPECT_EQ(echecActionAchat(echec(conflit), ActionAchat::validation, true).description,
              u"Cet avoir est déjà validé."_s);
    EXPECT_EQ(echecActionAchat(echec(conflit), ActionAchat::suppression, false).description,
              u"Impossible de supprimer une facture validée."_s);
    EXPECT_EQ(
        echecActionAchat(echec(ForbiddenException(std::nullopt, interdit)), ActionAchat::suppression, false)
            .titre,
        u"Suppression impossible"_s);
    EXPECT_EQ(echecActionAchat(echec(NotFoundException()), ActionAchat::validation, true).description,
              u"Avoir introuvable."_s);
    EXPECT_EQ(echecActionAchat(echec(NetworkException()), ActionAchat::suppression, false).titre,
              u"Erreur réseau"_s);
    const ToastEchec inattendu =
        echecActionAchat(echec(std::runtime_error("x")), ActionAchat::validation, false);
    // An exception from outside the application's own types is marked as unexpected and gets the
    // general sentence; its own text, "x", isn't shown.
    EXPECT_TRUE(inattendu.inattendu);
    EXPECT_EQ(inattendu.description, u"Une erreur est survenue, réessayez."_s);

    const std::pair<int, const char*> statuts[] = {{403, "Action non autorisée pour ce document."},
                                                   {404, "Document introuvable."},
                                                   {413, "Fichier trop volumineux (10 Mo max)."},
                                                   {422, "Fichier invalide."},
                                                   {500, "Une erreur est survenue, réessayez."}};
    for (const auto& [status, texte] : statuts) {
        // The status picks the sentence and the flag picks the title: true gives "Erreur
        // téléchargement", false gives "Erreur", as the last check shows for 413. A status with no
        // sentence of its own, such as 500, gets the general one.
        const ToastEchec toast = echecDocumentAchat(echec(UnknownException(std::nullopt, status)), true);
        EXPECT_EQ(toast.description, QString::fromUtf8(texte)) << status;
        EXPECT_EQ(toast.titre, u"Erreur téléchargement"_s);
    }
    EXPECT_EQ(echecDocumentAchat(echec(UnknownException(std::nullopt, 413)), false).titre, u"Erreur"_s);
}

TEST(DetailsFactureTextesTest, DuplicateSentence) {
    struct PhraseCase {
        const char* motif;
        qint64 nb;
        AchatDoublonScore score;
        const char* attendu;
    };
    // Counts of 0 and 1 both read "une autre pièce"; from 2 the number is written. The reason is
    // trimmed, and a blank one adds nothing after the full stop. A score word that isn't
    // recognised reads "suspecté".
    const PhraseCase cases[] = {
        {"", 0, AchatDoublonScore::certain, "Doublon certain : cette facture ressemble à une autre pièce."},
        {"  ", 1, AchatDoublonScore::probable,
         "Doublon probable : cette facture ressemble à une autre pièce."},
        {"  Même numéro ", 2, AchatDoublonScore::possible,
         "Doublon possible : cette facture ressemble à 2 autres pièces. Même numéro"},
        {"x", 1, achatDoublonScoreFromWire(u"INCONNU"),
         "Doublon suspecté : cette facture ressemble à une autre pièce. x"},
    };
    for (const PhraseCase& c : cases) {
        EXPECT_EQ(phraseBandeauDoublon(QString::fromUtf8(c.motif), c.nb, c.score),
                  QString::fromUtf8(c.attendu));
    }
}

TEST(DetailsFactureTextesTest, LinkingIsOfferedOnlyForAnElectronicDraftWaitingForIt) {
    struct LienCase {
        bool electronique;
        const char* statut;
        const char* einvoice;
        bool attendu;
    };
    // Three conditions must hold together: an electronic purchase, still a draft, whose e-invoice
    // is at RECEPTION_CREE or EN_ATTENTE. The third and fourth rows each change one condition of
    // the second, and the last row has a state outside those two.
    const LienCase cases[] = {
        {true, "BROUILLON", "RECEPTION_CREE", true},
        {true, "BROUILLON", "EN_ATTENTE", true},
        {true, "VALIDEE", "EN_ATTENTE", false},
        {false, "BROUILLON", "EN_ATTENTE", false},
        {true, "BROUILLON", "", false},
        {true, "BROUILLON", "ACHAT_CREE", false},
    };
    for (const LienCase& c : cases) {
        EXPECT_EQ(rapprochementProposable(c.electronique, QString::fromUtf8(c.statut),
                                          QString::fromUtf8(c.einvoice)),
                  c.attendu)
            << c.statut << " " << c.einvoice;
    }
}

TEST(DetailsFactureDocumentsStateTest, TheDocumentsOfAPurchaseAreListedAndRefetchedWhenInvalidated) {
    test::StandInBackend backend;
    test::OfflineTestSession session;
    ProviderContainer container(session.overrides(backend, u"r1"_s));
    const QJsonObject doc{{"id", "d1"},
                          {"nom_fichier", "facture.pdf"},
                          {"nom_original", "facture.pdf"},
                          {"mime_type", "application/pdf"},
                          {"taille_octets", 2048},
                          {"type", "FACTURE_FOURNISSEUR"},
                          {"id_resto", "r1"},
                          {"created_at", "2025-03-03T10:00:00Z"}};
    backend.on("GET", "/documents-stock/by-achat/a1", StandInResponse::json(QJsonArray{doc}));
    const Scope scope = container.scope();
    // The listener keeps the provider watched for the whole test. Without it, invalidating would
    // only mark the value as stale, and no second request would leave until something read it
    // again.
    const auto listening = scope.listen(factureDocumentsProvider(u"a1"_s), [](const auto&) {});
    const QList<DocumentStock> documents = test::runTask(scope.future(factureDocumentsProvider(u"a1"_s)));
    ASSERT_EQ(documents.size(), 1);
    EXPECT_EQ(documents.first().nomFichier, u"facture.pdf"_s);
    scope.invalidate(factureDocumentsProvider(u"a1"_s));
    // The first request came from the read above, so the second can only come from the
    // invalidation.
    ASSERT_TRUE(backend.waitForRequests("GET", "/documents-stock/by-achat/a1", 2));
}

}  // namespace
}  // namespace tavik::achats
