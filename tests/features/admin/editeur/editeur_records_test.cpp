// The records of the publisher's books read from the server's JSON: enumerations in their four
// reading modes, purchase pieces and their derived values, the qualification referential and the
// qualification check, periods and CA3 returns, corrections, and the French texts of refusals.

#include "editeur_samples.h"

#include "core/api/app_exception.h"
#include "features/admin/editeur/data/editeur_erreurs.h"
#include "features/admin/editeur/models/editeur_achat.h"
#include "features/admin/editeur/models/editeur_achats_requetes.h"
#include "features/admin/editeur/models/editeur_correction.h"
#include "features/admin/editeur/models/editeur_enums.h"
#include "features/admin/editeur/models/editeur_periode_tva.h"
#include "features/admin/editeur/models/editeur_qualification.h"
#include "features/admin/editeur/utils/editeur_correction_delta.h"

#include "core/utils/json_reader.h"

#include <gtest/gtest.h>

namespace tavik::editeur {
namespace {

using namespace Qt::StringLiterals;

// Each call parses the sample again, so one case's changes cannot leak into the next. A key set
// here replaces the sample's value, which is how an unexpected or null value reaches the reader
// while the rest of the record stays valid.
Json avec(const char* sample, std::initializer_list<std::pair<std::string_view, Json>> changes) {
    Json j = Json::parse(sample);
    for (const auto& [key, value] : changes) {
        j.set(key, value);
    }
    return j;
}

// Removing a key is not the same as setting it to null: these records exercise the defaults that
// apply when the key is absent, while null values go through avec.
Json sans(const char* sample, std::initializer_list<std::string_view> keys) {
    Json j = Json::parse(sample);
    for (std::string_view key : keys) {
        j.remove(key);
    }
    return j;
}

// The modes differ in what they do with an unknown text and with null. The strict required mode
// throws on an unknown text; the OuInconnu mode turns it into inconnu but still throws on null;
// the optional mode accepts null but throws on an unknown text; the last mode returns the fallback
// given by the caller.
TEST(EditeurEnumerations, FourReadingModes) {
    const Json j = Json::parse(R"({"m":"AUTOLIQ_SERVICE_259A","x":"NOUVEAU","n":null})");
    const JsonReader r(j);
    EXPECT_EQ(editeurEnumRequis<EditeurMecanismeTva>(r, "m"), EditeurMecanismeTva::autoliqService259a);
    EXPECT_EQ(editeurWire(EditeurMecanismeTva::autoliqService259a), u"AUTOLIQ_SERVICE_259A"_s);
    EXPECT_THROW(editeurEnumRequis<EditeurMecanismeTva>(r, "x"), JsonReadError);
    EXPECT_EQ(editeurEnumRequisOuInconnu<EditeurMecanismeTva>(r, "x"), EditeurMecanismeTva::inconnu);
    EXPECT_THROW(editeurEnumRequisOuInconnu<EditeurMecanismeTva>(r, "n"), JsonReadError);
    EXPECT_EQ(editeurEnumOptionnel<EditeurMoyenPaiement>(r, "n"), std::nullopt);
    EXPECT_THROW(editeurEnumOptionnel<EditeurMoyenPaiement>(r, "x"), JsonReadError);
    // The fallback belongs to the caller: the same unknown text "NOUVEAU" becomes inconnu for a
    // service category and an empty optional for a regularisation type.
    EXPECT_EQ(editeurEnumOptionnelOuRepli<EditeurCategorieService>(r, "x", EditeurCategorieService::inconnu),
              EditeurCategorieService::inconnu);
    EXPECT_EQ(editeurEnumOptionnelOuRepli<EditeurTypeRegularisation>(r, "x", std::nullopt), std::nullopt);
    // The unknown member has a wire spelling of its own, so a value that was not recognised is
    // written back as this marker and not as the text that was received.
    EXPECT_EQ(editeurWire(EditeurMecanismeTva::inconnu), u"__INCONNU__"_s);
    EXPECT_EQ(editeurTexte(EditeurAchatType::facture), u"EditeurAchatType.facture"_s);

    EXPECT_EQ(editeurMotifExonerationDepuisJson(u"OPERATIONS_CHANGE_DEVISES"_s),
              EditeurMotifExoneration::operationsChangeDevises);
    // Reading an exemption motive does not throw: the marker itself, an absent value and an
    // unlisted text all end as inconnu.
    for (const std::optional<QString>& autre :
         {std::optional<QString>(u"__INCONNU__"_s), std::optional<QString>(),
          std::optional<QString>(u"AUTRE"_s)}) {
        EXPECT_EQ(editeurMotifExonerationDepuisJson(autre), EditeurMotifExoneration::inconnu);
    }
    // The whole list is compared, so adding, removing or reordering a payment means breaks this
    // expectation as surely as changing a label does.
    QStringList moyens;
    for (EditeurMoyenPaiement m : editeurMembres<EditeurMoyenPaiement>()) {
        moyens.append(editeurLibelle(m));
    }
    EXPECT_EQ(moyens, (QStringList{u"Virement"_s, u"Prélèvement"_s, u"Carte bancaire"_s, u"Chèque"_s,
                                   u"Espèces"_s, u"Autre"_s}));
    // The values sit on the edges of the ranges: 0 is the day itself, 3 is still imminent, 4
    // already falls in the next level, and any sign of a passed deadline starts at -1.
    EXPECT_EQ(urgenceEcheance(0), EditeurUrgenceEcheance::jourJ);
    EXPECT_EQ(urgenceEcheance(3), EditeurUrgenceEcheance::imminente);
    EXPECT_EQ(urgenceEcheance(4), EditeurUrgenceEcheance::approche);
    EXPECT_EQ(urgenceEcheance(11), EditeurUrgenceEcheance::lointaine);
    EXPECT_EQ(urgenceEcheance(-1), EditeurUrgenceEcheance::retard);
    EXPECT_EQ(naturePieceContributrice(u"VENTE"_s), EditeurNaturePieceContributrice::vente);
    // An unlisted nature is classed as horsAchat instead of raising an error.
    EXPECT_EQ(naturePieceContributrice(u"AUTRE"_s), EditeurNaturePieceContributrice::horsAchat);
}

TEST(EditeurAchatRecords, ReadsWithDefaultsAndWritesBack) {
    const EditeurAchat a = EditeurAchat::fromJson(Json::parse(samples::kAchat));
    EXPECT_EQ(a.coefficientAssujettissement, u"1"_s);
    EXPECT_TRUE(a.serviceTaxableEnFrance);
    EXPECT_FALSE(a.estFactureAcompte);
    EXPECT_EQ(a.pieceTailleOctets, 2048);
    EXPECT_EQ(a.resteAPayer(), u"70.00"_s);
    EXPECT_FALSE(a.aCoefficientReduit());
    // The round trip holds only while toJson writes every field that operator== compares; a field
    // added to one side and not the other shows up here.
    EXPECT_EQ(EditeurAchat::fromJson(a.toJson()), a);
    const Json ecrit = a.toJson();
    // A day is written as a plain ISO date, while a timestamp is written in UTC with milliseconds
    // and a final Z.
    EXPECT_EQ(ecrit["date_facture"].toString(), u"2026-01-15"_s);
    EXPECT_EQ(ecrit["created_at"].toString(), u"2026-01-15T09:00:00.000Z"_s);

    // A missing admission coefficient is read as "0" and not as "1", so the piece then counts as
    // having a reduced coefficient.
    const EditeurAchat sansCoef = EditeurAchat::fromJson(sans(samples::kAchat, {"coefficient_admission"}));
    EXPECT_EQ(sansCoef.coefficientAdmission, u"0"_s);
    EXPECT_TRUE(sansCoef.aCoefficientReduit());
    // The mechanism is read in the tolerant mode: the piece stays readable when the server sends a
    // new value, at the cost of the original text, since toJson writes the marker.
    const EditeurAchat inconnu = EditeurAchat::fromJson(avec(samples::kAchat, {{"mecanisme", "OSS_2030"}}));
    EXPECT_EQ(inconnu.mecanisme, EditeurMecanismeTva::inconnu);
    EXPECT_EQ(inconnu.toJson()["mecanisme"].toString(), u"__INCONNU__"_s);
    // The other fields are strict: an unknown entry status or payment means, a date that is not in
    // ISO form and a null number each make the whole piece unreadable.
    for (const auto& [key, value] :
         std::initializer_list<std::pair<std::string_view, Json>>{{"statut_saisie", "ARCHIVEE"},
                                                                  {"moyen_paiement", "BITCOIN"},
                                                                  {"date_facture", "15/01/2026"},
                                                                  {"numero", nullptr},
                                                                  {"montant_ht_eur", Json::array()}}) {
        // The amount is the one entry of the table expected to pass, so it is checked here and
        // skips the throwing expectation below.
        if (key == "montant_ht_eur") {
            // Amounts are not checked while reading: any JSON value is kept as text.
            EXPECT_NO_THROW(EditeurAchat::fromJson(avec(samples::kAchat, {{key, value}})));
            continue;
        }
        EXPECT_THROW(EditeurAchat::fromJson(avec(samples::kAchat, {{key, value}})), JsonReadError) << key;
    }

    // The remainder is not clamped: 120.00 less 150 gives "-30.00" for an overpaid piece. The
    // subtraction keeps the two decimals even when the paid amount is a whole number, and an
    // unreadable total gives "0" instead of an error.
    struct ResteCas {
        const char16_t* ttc;
        const char16_t* paye;
        const char16_t* reste;
    } restes[] = {{u"120.00", u"100", u"20.00"}, {u"120.00", u"150", u"-30.00"}, {u"douze", u"1", u"0"}};
    for (const ResteCas& c : restes) {
        // Each case starts from a copy of the piece, so that only the total and the paid amount
        // differ between cases.
        EditeurAchat p = a;
        p.montantTtcEur = QString::fromUtf16(c.ttc);
        p.montantPaye = QString::fromUtf16(c.paye);
        EXPECT_EQ(p.resteAPayer(), QString::fromUtf16(c.reste));
    }
    EditeurAchat devise = a;
    // The comparison with the euro ignores case, so a lower-case code does not turn the piece into
    // a foreign-currency one.
    for (const char16_t* d : {u"eur", u"EUR"}) {
        devise.devise = QString::fromUtf16(d);
        EXPECT_FALSE(devise.estEnDevise());
    }
    devise.devise = u"USD"_s;
    EXPECT_TRUE(devise.estEnDevise());
}

TEST(EditeurAchatRecords, LinesToDecideAndTheirNumbers) {
    const Json ligne = Json::parse(samples::kLigne);
    const EditeurAchatLigneTva decidee = EditeurAchatLigneTva::fromJson(ligne);
    EXPECT_FALSE(decidee.bloqueLaDeclaration());
    // Without its two decision keys a line reads as decided automatically and still to be
    // verified, a pair that blocks the return. Absent data therefore leans towards asking the
    // user.
    EditeurAchatLigneTva nue =
        EditeurAchatLigneTva::fromJson(sans(samples::kLigne, {"origine_decision", "statut_qualification"}));
    EXPECT_EQ(nue.origineDecision, EditeurOrigineDecision::automatique);
    EXPECT_EQ(nue.statutQualification, EditeurStatutQualification::verificationRequise);
    EXPECT_TRUE(nue.bloqueLaDeclaration());
    // Confirmation by the user lifts the block even though the qualification status still says
    // that a check is required.
    nue.origineDecision = EditeurOrigineDecision::confirmeeUtilisateur;
    EXPECT_FALSE(nue.bloqueLaDeclaration());
    // Confirmation is not enough without a mechanism: the line blocks again once the mechanism is
    // gone.
    nue.mecanismeTva.reset();
    EXPECT_TRUE(nue.bloqueLaDeclaration());

    // An unknown category is held twice: the enumeration says inconnu, while
    // categorieServiceValeur keeps the received text for display. toJson writes from the
    // enumeration, so the text is not sent back.
    const EditeurAchatLigneTva categorie =
        EditeurAchatLigneTva::fromJson(avec(samples::kLigne, {{"categorie_service", "NOUVELLE_CATEGORIE"}}));
    EXPECT_EQ(categorie.categorieService, EditeurCategorieService::inconnu);
    EXPECT_EQ(categorie.categorieServiceValeur, u"NOUVELLE_CATEGORIE"_s);
    EXPECT_EQ(categorie.toJson()["categorie_service"].toString(), u"__INCONNU__"_s);
    // Tolerance covers unknown texts, not wrong JSON types: a number in place of the category
    // still throws.
    EXPECT_THROW(EditeurAchatLigneTva::fromJson(avec(samples::kLigne, {{"categorie_service", 3}})),
                 JsonReadError);

    EditeurAchatDetail detail = EditeurAchatDetail::fromJson(Json::parse(samples::kDetail));
    EXPECT_EQ(detail.critiques().size(), 1);
    EXPECT_EQ(detail.avertissements[1].severite, u"AVERTISSEMENT"_s);
    EXPECT_FALSE(detail.exigibilite->estFractionnee());
    // Line numbers count from 1 over all the lines, decided ones included. With blocking lines in
    // second and fourth place the keys are 2 and 4, not 1 and 2, so they match what the user sees
    // on the piece.
    detail.achat.lignesTva = {decidee, nue, decidee, nue};
    EXPECT_EQ(detail.lignesAQualifierNumerotees().keys(), (QList<int>{2, 4}));
    EXPECT_EQ(detail.lignesAQualifier().size(), 2);
    EXPECT_TRUE(detail.aDesMecanismesParLigne());
    // This round trip runs after the lines were replaced, so it also covers a line whose mechanism
    // is empty.
    EXPECT_EQ(EditeurAchatDetail::fromJson(detail.toJson()), detail);

    // An empty object is a valid answer for a list: the counters fall back to zero instead of
    // throwing.
    const EditeurAchatListe vide = EditeurAchatListe::fromJson(Json::parse("{}"));
    EXPECT_EQ(vide.total, 0);
    EXPECT_EQ(vide.limit, 0);
}

TEST(EditeurReferentiel, NormalisesAliasesAndDeducesReferences) {
    const Json payload = Json::parse(samples::kReferentiel);
    // The copy is taken before normalisation to prove that the function returns a new value and
    // leaves the caller's payload as it was.
    const Json copie = payload;
    const EditeurReferentielQualification q =
        EditeurReferentielQualification::fromJson(normaliserPayloadReferentielQualification(payload));
    EXPECT_EQ(payload, copie);
    ASSERT_EQ(q.categoriesService.size(), 1);
    // natureTaxable is an optional, so comparing it with true also fails when the value is absent,
    // which a plain truth test on the optional would not catch.
    EXPECT_EQ(q.categoriesService[0].natureTaxable, true);
    EXPECT_EQ(q.categoriesService[0].statutAttendu, EditeurStatutQualification::qualifiee);
    EXPECT_EQ(q.referencesLegales.keys(), (QStringList{u"CGI_259"_s, u"CGI_261C"_s}));
    // A known key gives its label, an unknown key is shown as it stands, and a blank key gives no
    // label at all.
    EXPECT_EQ(q.libelleBaseJuridique(u"CGI_261C"_s), u"CGI, art. 261 C"_s);
    EXPECT_EQ(q.libelleBaseJuridique(u"CLE_INCONNUE"_s), u"CLE_INCONNUE"_s);
    EXPECT_EQ(q.libelleBaseJuridique(u"  "_s), std::nullopt);
    EXPECT_EQ(q.motifPourValeur(u"OPERATIONS_CHANGE_DEVISES"_s)->motif(),
              EditeurMotifExoneration::operationsChangeDevises);

    // The canonical key wins over its alias; served references are never merged with deduced ones.
    const Json canonique = Json::parse(
        R"({"categories_service":[{"valeur":"A","statut_attendu":"AUTRE","cles_juridiques":["K1","K2"],)"
        R"("bases_juridiques":["seul"]}],"categories":[{"valeur":"B"}],"references":[{"cle":"R1","code":"CGI",)"
        R"("article":"259"},{"cle":""},{"libelle":"sans clé"}],"motifs":[{"valeur":"AUTRE_VERIFICATION_REQUISE",)"
        R"("texte_libre_requis":false,"base_juridique":"K3","libelle_juridique":"x"}]})");
    const EditeurReferentielQualification c =
        EditeurReferentielQualification::fromJson(normaliserPayloadReferentielQualification(canonique));
    EXPECT_EQ(c.categoriesService[0].valeur, u"A"_s);
    // An expected status that is not recognised becomes empty here, unlike the enumerations that
    // have an inconnu member to fall back on.
    EXPECT_EQ(c.categoriesService[0].statutAttendu, std::nullopt);
    EXPECT_EQ(c.categoriesService[0].natureTaxable, std::nullopt);
    // Only R1 remains: the references with an empty or missing key are dropped without an error,
    // and K1, K2 and K3 are not added because the server supplied references of its own.
    EXPECT_EQ(c.referencesLegales.keys(), QStringList{u"R1"_s});
    // With no label in the reference, the display text is built from the code and the article.
    EXPECT_EQ(c.referencesLegales[u"R1"_s].libelleAffiche(), u"CGI, 259"_s);
    // The free text is required for this motive even though the payload says false: the rule for
    // AUTRE_VERIFICATION_REQUISE outweighs the served flag.
    EXPECT_TRUE(c.motifsExoneration[0].exigeUnTexteLibre());

    // References may also come as an object indexed by key. An entry whose value is not an object,
    // such as L, is skipped, and K is displayed by its key because nothing in it is used as a
    // label.
    const Json objet = Json::parse(R"({"references_legales":{"K":{"intitule":"i"},"L":"texte"}})");
    const EditeurReferentielQualification o =
        EditeurReferentielQualification::fromJson(normaliserPayloadReferentielQualification(objet));
    EXPECT_EQ(o.referencesLegales.keys(), QStringList{u"K"_s});
    EXPECT_EQ(o.referencesLegales[u"K"_s].libelleAffiche(), u"K"_s);

    // When two categories give a label to the same legal key, the first one met is kept, so the
    // order of the categories decides the text.
    const Json premiereDeduction =
        Json::parse(R"({"categories":[{"valeur":"A","cles_juridiques":["K"],"bases_juridiques":["premier"]},)"
                    R"({"valeur":"B","cles_juridiques":["K"],"bases_juridiques":["second"]}]})");
    EXPECT_EQ(EditeurReferentielQualification::fromJson(
                  normaliserPayloadReferentielQualification(premiereDeduction))
                  .libelleBaseJuridique(u"K"_s),
              u"premier"_s);
    // A category without its valeur is refused outright: normalisation tolerates aliases but does
    // not make up an identifier.
    EXPECT_THROW(EditeurReferentielQualification::fromJson(normaliserPayloadReferentielQualification(
                     Json::parse(R"({"categories":[{"libelle":"x"}]})"))),
                 JsonReadError);
}

// An empty attendu means that the input is accepted; otherwise it holds the exact sentence shown
// to the user. The name is printed on failure, since the cases share one loop.
struct EditeurQualificationCas {
    const char* nom;
    EditeurLigneQualificationInput input;
    std::optional<QString> attendu;
};

// A partial input describes a change to a line, so an empty field means "left as it is" and cannot
// be judged as missing. The full check sees the finished line and is stricter: a motive on its own
// passes the first and fails the second.
TEST(EditeurQualificationCheck, PartialChangesAndFullLines) {
    const QString mille = QString(1000, u'x');
    // The exemption flag has three states here: empty for unchanged, false for explicitly not
    // exempt and true for exempt. Several of the cases below differ by that state alone.
    const auto avecTexte = [](std::optional<bool> exonere, std::optional<QString> motif,
                              std::optional<QString> t) {
        EditeurLigneQualificationInput i;
        i.exonere = exonere;
        i.motifExoneration = std::move(motif);
        i.motifExonerationTexte = std::move(t);
        return i;
    };
    EditeurLigneQualificationInput confirme;
    confirme.confirmeeParUtilisateur = true;
    EditeurLigneQualificationInput retireCategorie;
    retireCategorie.retirerCategorie = true;
    // The chosen mechanism is also the unknown one, which would be refused by itself in the full
    // check. The expected sentence shows that the contradiction between setting and removing is
    // what gets reported.
    EditeurLigneQualificationInput lesDeux;
    lesDeux.retirerMecanisme = true;
    lesDeux.mecanisme = EditeurMecanismeTva::inconnu;
    // The marker for an unknown category is refused, while a text that is merely outside the known
    // list is accepted. The check looks for the marker and does not validate against the list.
    EditeurLigneQualificationInput categorieInconnue;
    categorieInconnue.categorieService = u"__INCONNU__"_s;
    EditeurLigneQualificationInput categorieHorsGrille;
    categorieHorsGrille.categorieService = u"PAS_DANS_LA_GRILLE"_s;
    const QString autre = u"AUTRE_VERIFICATION_REQUISE"_s;
    // The length limit applies to the trimmed text: 1000 characters pass, 1001 fail, and 1000
    // followed by a blank pass. Likewise a justification made of blanks counts as none when the
    // motive demands one.
    const EditeurQualificationCas cas[] = {
        {"confirmation seule", confirme, std::nullopt},
        {"rien", {}, u"Aucune modification à enregistrer."_s},
        {"retrait de catégorie seul", retireCategorie, std::nullopt},
        {"mécanisme et son retrait", lesDeux, u"Choisissez un mécanisme, ou retirez-le — pas les deux."_s},
        {"motif seul", avecTexte(std::nullopt, u"OPERATIONS_CHANGE_DEVISES"_s, std::nullopt), std::nullopt},
        {"motif non exonéré", avecTexte(false, u"OPERATIONS_CHANGE_DEVISES"_s, std::nullopt),
         u"Un motif d’exonération ne peut pas accompagner une ligne qui n’est pas déclarée exonérée."_s},
        {"exonéré sans motif", avecTexte(true, std::nullopt, std::nullopt),
         u"Une ligne déclarée exonérée doit porter son motif d’exonération : c’est une décision fiscale."_s},
        {"justification partielle sans motif", avecTexte(std::nullopt, std::nullopt, u"note"_s),
         std::nullopt},
        {"autre avec des blancs", avecTexte(true, autre, u"   "_s),
         u"Le motif « autre — vérification nécessaire » exige une justification écrite en clair."_s},
        {"1000 caractères", avecTexte(true, autre, mille), std::nullopt},
        {"1001 caractères", avecTexte(true, autre, mille + u'x'),
         u"La justification d’exonération dépasse 1000 caractères."_s},
        {"1000 et un blanc", avecTexte(true, autre, mille + u' '), std::nullopt},
        {"catégorie inconnue", categorieInconnue,
         u"Cette catégorie de service n’est pas reconnue par cette version de l’application."_s},
        {"catégorie hors grille", categorieHorsGrille, std::nullopt},
    };
    for (const EditeurQualificationCas& c : cas) {
        EXPECT_EQ(c.input.valider(), c.attendu) << c.nom;
    }

    // The full check of a complete line.
    EXPECT_EQ(validateQualification(std::nullopt, std::nullopt, std::nullopt, u"OPERATIONS_CHANGE_DEVISES"_s,
                                    std::nullopt),
              u"Un motif d’exonération ne peut pas accompagner une ligne qui n’est pas déclarée exonérée."_s);
    // A justification without a motive is refused on a complete line, but passes as a partial
    // change because the motive may already be on the stored line.
    EXPECT_EQ(validateQualification(std::nullopt, false, std::nullopt, std::nullopt, u"note"_s),
              u"Une justification d’exonération ne se rattache à rien sans motif d’exonération."_s);
    EXPECT_EQ(
        validateQualification(std::nullopt, false, EditeurMecanismeTva::inconnu, std::nullopt, std::nullopt),
        u"Ce mécanisme a été ajouté côté serveur et n’est pas encore géré par cette version de l’application."_s);
}

// In these bodies a missing key leaves the stored value alone and a null erases it, so confusing
// the two would either lose data or keep a value the user removed. The texts are compared whole,
// key order included.
TEST(EditeurQualificationCheck, BodiesSayOnlyWhatChanged) {
    // Declaring the line not exempt erases the motive and its text with explicit nulls, and the
    // motive still present in the input is not sent.
    EditeurLigneQualificationInput nonExonere;
    nonExonere.exonere = false;
    nonExonere.motifExoneration = u"OPERATIONS_CHANGE_DEVISES"_s;
    EXPECT_EQ(nonExonere.toJson().toText(),
              uR"({"exonere":false,"motif_exoneration":null,"motif_exoneration_texte":null})"_s);
    // Each removal flag becomes a null under the key of the value it removes. A blank
    // justification is also sent as null, which clears it, instead of being left out.
    EditeurLigneQualificationInput retraits;
    retraits.retirerMecanisme = true;
    retraits.retirerCategorie = true;
    retraits.motifExonerationTexte = u"   "_s;
    retraits.confirmeeParUtilisateur = true;
    EXPECT_EQ(
        retraits.toJson().toText(),
        uR"({"mecanisme_tva":null,"categorie_service":null,"motif_exoneration_texte":null,"confirmee_par_utilisateur":true})"_s);

    // A complete line works the other way round from a partial change: the empty rate and the
    // motive of a line that is not exempt are left out of the body, not written as null.
    EditeurLigneTvaInput ligne{.taux = std::nullopt,
                               .baseHt = u"10"_s,
                               .montantTva = u"0"_s,
                               .regime = EditeurRegimeLigneTva::aucune,
                               .nature = EditeurNatureAchat::biens,
                               .ordre = 2,
                               .motifExoneration = u"OPERATIONS_CHANGE_DEVISES"_s,
                               .motifExonerationTexte = u" justif "_s};
    EXPECT_EQ(
        ligne.toJson().toText(),
        uR"({"base_ht":"10","montant_tva":"0","regime":"AUCUNE","nature":"BIENS","tva_saisie_manuellement":false,"ordre":2,"exonere":false})"_s);
    // The same object now sends its justification, trimmed from " justif " to "justif". The motive
    // was kept in memory all along and depends on the flag only when the body is built.
    ligne.exonere = true;
    EXPECT_EQ(ligne.toJson()["motif_exoneration_texte"].toString(), u"justif"_s);
    EXPECT_EQ(ligne.validateQualification(), std::nullopt);

    // The empty value and the blank one are both left out of the body, while the notes keep their
    // surrounding spaces.
    const EditeurPaiementInput paiement{QDate(2026, 1, 5), u"12.50"_s, std::nullopt, u"   "_s, u" note "_s};
    EXPECT_EQ(paiement.toJson().toText(),
              uR"({"date_paiement":"2026-01-05","montant":"12.50","notes":" note "})"_s);
}

TEST(EditeurAchatsFiltres, CopiesKeysAndPanorama) {
    const EditeurAchatsFiltre base = EditeurAchatsFiltre::pour(EditeurAchatType::facture);
    // The piece type alone does not count as a filter, so a list freshly opened on invoices is not
    // reported as filtered.
    EXPECT_FALSE(base.aUnFiltre());
    const EditeurAchatsFiltre valide =
        base.copyWith({.statutSaisie = EditeurStatutSaisie::validee, .offset = 25});
    EXPECT_EQ(valide.statutSaisie, EditeurStatutSaisie::validee);
    EXPECT_EQ(valide.offset, 25);
    EXPECT_TRUE(valide.aUnFiltre());
    // copyWith must tell a field that was not named from one explicitly set to nullopt: naming
    // only q keeps the status, while passing an empty status clears it. A plain optional per field
    // could not carry both meanings.
    EXPECT_EQ(valide.copyWith({.q = u"x"_s}).statutSaisie, EditeurStatutSaisie::validee);
    EXPECT_EQ(valide.copyWith({.statutSaisie = std::nullopt}).statutSaisie, std::nullopt);
    // A search text made of blanks is not a filter either.
    EXPECT_FALSE(base.copyWith({.q = u"   "_s}).aUnFiltre());
    // The panorama key ignores paging: offsets 25, 50 and 75 give the same key, whose limit is
    // fixed at 200. Pages of one list therefore share one panorama, and the hashes must agree
    // wherever the keys are equal.
    EXPECT_EQ(valide.clePanorama(), valide.copyWith({.offset = 75, .limit = 10}).clePanorama());
    EXPECT_EQ(qHash(valide.clePanorama()), qHash(valide.copyWith({.offset = 50}).clePanorama()));
    EXPECT_EQ(valide.clePanorama().limit, 200);
    // The filter itself still compares its offset, so 25 and 0 remain two different filters.
    EXPECT_NE(valide, valide.copyWith({.offset = 0}));
    EXPECT_EQ(EditeurPeriodesFiltre{}, EditeurPeriodesFiltre{});
}

TEST(EditeurPeriodes, TransitionsAndReturnFigures) {
    const EditeurPeriodeTva p = EditeurPeriodeTva::fromJson(Json::parse(samples::kPeriode));
    EXPECT_TRUE(p.peutDeposer());
    EXPECT_FALSE(p.peutPreparer());
    EXPECT_EQ(EditeurPeriodeTva::fromJson(p.toJson()), p);
    // Having "preparer" among the transitions makes the step possible, but doing it now takes a
    // further condition that this sample does not meet.
    const EditeurPeriodeTva preparable = EditeurPeriodeTva::fromJson(
        avec(samples::kPeriode, {{"transitions_possibles", Json::array({"preparer"})}}));
    EXPECT_TRUE(preparable.peutPreparer());
    EXPECT_FALSE(preparable.peutPreparerMaintenant());
    // Transition names are compared with their case, so "Preparer" does not open the step.
    const EditeurPeriodeTva casse = EditeurPeriodeTva::fromJson(
        avec(samples::kPeriode, {{"transitions_possibles", Json::array({"Preparer"})}}));
    EXPECT_FALSE(casse.peutPreparer());
    // A missing list of transitions closes all four actions, so a period is not opened to a step
    // the server did not announce.
    const EditeurPeriodeTva rien =
        EditeurPeriodeTva::fromJson(sans(samples::kPeriode, {"transitions_possibles"}));
    EXPECT_FALSE(rien.peutPreparer() || rien.peutDeposer() || rien.peutVerrouiller() || rien.peutRouvrir());
    // The frequency is read strictly, and each missing document must be more than a bare text:
    // either deviation makes the whole period unreadable.
    EXPECT_THROW(EditeurPeriodeTva::fromJson(avec(samples::kPeriode, {{"frequence", "ANNUELLE"}})),
                 JsonReadError);
    EXPECT_THROW(EditeurPeriodeTva::fromJson(
                     avec(samples::kPeriode, {{"documents_manquants", Json::array({"FACTURE"})}})),
                 JsonReadError);

    const EditeurCa3 ca3 = EditeurCa3::fromJson(Json::parse(samples::kCa3));
    EXPECT_EQ(ca3.totalDeductible, u"38.42"_s);
    // The count is taken over distinct identifiers: the first line has a1 and a2, the second has
    // a1 again, and the total is 2, not 3.
    EXPECT_EQ(ca3.lignes[0].identifiantsContributeurs(), (QStringList{u"a1"_s, u"a2"_s}));
    EXPECT_EQ(ca3.lignes[1].identifiantsContributeurs(), QStringList{u"a1"_s});
    EXPECT_EQ(ca3.nbElementsContributeurs(), 2);
    EXPECT_EQ(ca3.lignes[1].baseHt, std::nullopt);
    EXPECT_TRUE(ca3.critiques().isEmpty());
    EXPECT_FALSE(ca3.vientDuSnapshot());
    // This return has no list of lines at all; it must still be readable and count zero
    // contributors.
    EXPECT_EQ(
        EditeurCa3::fromJson(Json::parse(R"({"periode_id":"p","libelle":"l","date_debut":"2026-01-01",)"
                                         R"("date_fin":"2026-01-31","statut":"BROUILLON","source":"S",)"
                                         R"("millesime_ca3":2026,"version_moteur":"v","est_bloquante":false,)"
                                         R"("declaration_neant":true,"nb_pieces_achat":0,"nb_ventes":0,)"
                                         R"("nb_regularisations":0})"))
            .nbElementsContributeurs(),
        0);
}

TEST(EditeurCorrections, ComputedMembersFollowTheRules) {
    const EditeurCorrectionResultat r =
        EditeurCorrectionResultat::fromJson(Json::parse(samples::kCorrectionResultat));
    EXPECT_TRUE(r.aUnSignalementCritique());
    EXPECT_EQ(r.classification->typesAdmis(), QList{EditeurTypeRegularisation::autoliquidationOmise});
    // The second path has no regularisation type, so it is shown as a path but adds nothing to the
    // admitted types above.
    EXPECT_EQ(r.classification->voies[1].typeRegularisation, std::nullopt);
    EXPECT_EQ(r.correction.statutTraitementEffectif(), u"EN_ATTENTE"_s);
    EXPECT_EQ(montantProposeDepuisDelta(r.correction.contributionsFigees[0].delta), u"18.42"_s);
    EXPECT_EQ(EditeurCorrectionResultat::fromJson(r.toJson()), r);

    // An empty delta object and no delta are different things here: the first marks the period as
    // having a computed difference, whatever its figures.
    const auto contribution = [](const QString& periode, bool delta) {
        EditeurContributionFigee c;
        c.periodeId = periode;
        c.libelle = periode;
        if (delta) {
            c.delta = EditeurDeltaRegularisation{};
        }
        return c;
    };
    EditeurCorrection c = r.correction;
    c.periodeId = u"p0"_s;
    // The four contributions cover a repeated period, a period without a delta and one with an
    // empty identifier. In the list with deltas, p2 and the empty one drop out and the two p1
    // merge into one entry that keeps the later label.
    c.contributionsFigees = {contribution(u"p1"_s, true), contribution(u"p2"_s, false),
                             contribution(u"p1"_s, true), contribution(u""_s, true)};
    c.contributionsFigees[2].libelle = u"plus tard"_s;
    EXPECT_EQ(c.periodesFigeesAvecDelta().size(), 1);
    EXPECT_EQ(c.periodesFigeesAvecDelta()[0].libelle, u"plus tard"_s);
    EXPECT_FALSE(c.concernePlusieursPeriodesFigees());
    // This list is wider: it starts with the correction's own period p0 and includes p2 although
    // it has no delta. The empty identifier is still left out and p1 appears once.
    EXPECT_EQ(c.periodesConcernees(), (QStringList{u"p0"_s, u"p1"_s, u"p2"_s}));

    // With an empty status the state is derived from the other fields. A linked regularisation
    // outranks the acknowledgement date, giving REGULARISEE, and a correction that needs no
    // regularisation outranks both, giving SANS_OBJET.
    c.statutTraitement = u""_s;
    c.regularisationId = u"r1"_s;
    c.acquitteLe = QDateTime::currentDateTimeUtc();
    EXPECT_EQ(c.statutTraitementEffectif(), u"REGULARISEE"_s);
    c.regularisationRequise = false;
    EXPECT_EQ(c.statutTraitementEffectif(), u"SANS_OBJET"_s);

    EditeurCorrectionResultat ordre = r;
    // Critical warnings come first and each group keeps its received order, so b and d precede a,
    // c and e. The severity is compared with its case, which leaves "critique" in lower case among
    // the others.
    ordre.avertissements = {{u"a"_s, u"m"_s, u"INFO"_s},
                            {u"b"_s, u"m"_s, u"CRITIQUE"_s},
                            {u"c"_s, u"m"_s, u"AVERTISSEMENT"_s},
                            {u"d"_s, u"m"_s, u"CRITIQUE"_s},
                            {u"e"_s, u"m"_s, u"critique"_s}};
    QStringList codes;
    for (const EditeurAvertissement& a : ordre.signalements()) {
        codes.append(a.code);
    }
    EXPECT_EQ(codes, (QStringList{u"b"_s, u"d"_s, u"a"_s, u"c"_s, u"e"_s}));

    EditeurClassificationDelta voies;
    voies.statut = u"VOIES_PRESENTEES"_s;
    const auto voie = [](EditeurTypeRegularisation t, bool hors) {
        EditeurVoieDoctrinale v;
        v.typeRegularisation = t;
        v.horsLogiciel = hors;
        return v;
    };
    using T = EditeurTypeRegularisation;
    // Repeated types collapse into their first appearance, so four paths give two types. The types
    // are offered while the status is VOIES_PRESENTEES; with the other status tried below the same
    // paths give none.
    voies.voies = {voie(T::insuffisanceTvaDue, false), voie(T::insuffisanceTvaDue, true),
                   voie(T::omissionTvaDeductible, false), voie(T::insuffisanceTvaDue, false)};
    EXPECT_EQ(voies.typesAdmis(), (QList{T::insuffisanceTvaDue, T::omissionTvaDeductible}));
    voies.statut = u"REGULARISATION_A_DETERMINER"_s;
    EXPECT_TRUE(voies.typesAdmis().isEmpty());

    // The amounts are tried in the order gross, deductible, net, and the first that is not zero is
    // proposed without its sign: "0.00" is passed over, "-12.50" gives "12.5" and "3" is not
    // reached.
    EditeurDeltaRegularisation delta;
    delta.deltaTvaBrute = u"0.00"_s;
    delta.deltaTvaDeductible = u"-12.50"_s;
    delta.deltaTvaNette = u"3"_s;
    EXPECT_EQ(montantProposeDepuisDelta(delta), u"12.5"_s);
    // An unreadable amount does not count as zero: it is returned as it stands, so the odd value
    // stays visible instead of the next amount taking its place.
    delta.deltaTvaBrute = u"abc"_s;
    EXPECT_EQ(montantProposeDepuisDelta(delta), u"abc"_s);
    // When the three amounts are zero there is nothing to propose, which is told apart from
    // proposing "0".
    delta.deltaTvaBrute = delta.deltaTvaDeductible = delta.deltaTvaNette = u"0"_s;
    EXPECT_EQ(montantProposeDepuisDelta(delta), std::nullopt);
    // The absolute value also normalises the text: leading zeros and trailing decimal zeros go,
    // and "0.00" becomes "0".
    EXPECT_EQ(valeurAbsolueMontant(u"-0012.50"_s), u"12.5"_s);
    EXPECT_EQ(valeurAbsolueMontant(u"0.00"_s), u"0"_s);
    // "0.00" and "-0" both count as no difference. An unreadable base counts as one, so the line
    // stays in the list instead of being hidden.
    EditeurDeltaLigneCa3 sansEcart{.codeDgfip = u"FR"_s, .deltaBase = u"0.00"_s, .deltaMontant = u"-0"_s};
    EditeurDeltaLigneCa3 illisible{.codeDgfip = u"FR"_s, .deltaBase = u"n/a"_s};
    delta.lignes = {sansEcart, illisible};
    EXPECT_EQ(delta.lignesAvecEcart(), QList{illisible});
    // With neither number nor label, the display text is the bare code; with both, the code moves
    // into brackets after the number.
    EXPECT_EQ(sansEcart.libelleAffiche(), u"FR"_s);
    EXPECT_EQ((EditeurDeltaLigneCa3{.codeDgfip = u"FR"_s, .numeroAffiche = u"08"_s, .libelle = u"Achats"_s})
                  .libelleAffiche(),
              u"08 (FR) — Achats"_s);

    const EditeurHistoriquePiece h = EditeurHistoriquePiece::fromJson(Json::parse(samples::kHistorique));
    EXPECT_EQ(h.correction(std::nullopt), std::nullopt);
    EXPECT_EQ(h.correction(u"c1"_s)->motif, u"Date mal lue"_s);
    EXPECT_EQ(h.transcriptions().size(), 1);
    EXPECT_TRUE(h.lignes[0].aEteCorrigee());
    // Clearing the corrections is enough to make the history empty, even though its lines are
    // still there.
    EditeurHistoriquePiece vide = h;
    vide.corrections.clear();
    EXPECT_TRUE(vide.estVide());
    // An almost empty payload shows the defaults: the declaration is taken as autonomous, a
    // version without a number is version 1, and an origin period without a status is taken as
    // DEPOSEE.
    const Json absents =
        Json::parse(R"({"piece_id":"a","periode_origine":{"id":"p"},"versions_declarees":[{}]})");
    const EditeurDeltaRegularisation lu = EditeurDeltaRegularisation::fromJson(absents);
    EXPECT_TRUE(lu.declareAutonome);
    EXPECT_EQ(lu.versionsDeclarees[0].qualificationVersion, 1);
    EXPECT_EQ(lu.periodeOrigine.statut, u"DEPOSEE"_s);
    // An absent error type shows a dash, and an unlisted one shows its own code, so neither case
    // leaves a blank on screen.
    EXPECT_EQ(libelleTypeErreurCorrection(std::nullopt), u"—"_s);
    EXPECT_EQ(libelleTypeErreurCorrection(u"ERREUR_TAUX"_s), u"Erreur de taux"_s);
    EXPECT_EQ(libelleTypeErreurCorrection(u"NOUVEAU"_s), u"NOUVEAU"_s);
}

// The exception is held through a pointer to its base so that one table can mix unrelated types.
// Storing std::exception by value would cut off the derived part that holds the code and the
// fields.
struct EditeurErreurCas {
    const char* nom;
    std::shared_ptr<const std::exception> erreur;
    QString attendu;
};

template <typename E, typename... A>
std::shared_ptr<const std::exception> erreur(A&&... args) {
    return std::make_shared<E>(std::forward<A>(args)...);
}

// The optional third value is the extra JSON sent with a refusal; the helpers that list lines or
// fields to complete read from it.
AppErrorDetails code(const char* c, std::optional<Json> extra = std::nullopt) {
    return {QString::fromLatin1(c), nullptr, std::move(extra)};
}

TEST(EditeurErreurs, OneFrenchSentencePerRefusal) {
    const FieldErrors deux{{u"siret"_s, {u"m1"_s}}, {u"tva_intra"_s, {u"m2"_s}}};
    const FieldErrors siretSeul{{u"siret"_s, {}}};
    // Two backend names share the label "Montant HT". They must be counted as one field, which
    // gives the singular sentence with the first message instead of a list naming the same label
    // twice.
    const FieldErrors memeLibelle{{u"montant_ht"_s, {u"trop grand"_s}}, {u"montant_ht_eur"_s, {u"m"_s}}};
    const FieldErrors sansLibelle{{u"champ_futur"_s, {u"x"_s}}};
    // A known code decides first, even on a 422 that also carries field errors. Without one, field
    // errors name the refused fields, network, 403, 404 and 500 errors have fixed sentences, and
    // anything else falls back to the caller's context. The text inside the network exception is
    // not shown.
    const EditeurErreurCas cas[] = {
        {"code connu d’un conflit",
         erreur<ConflictException>(std::nullopt, code("EDITEUR_PERIODE_CHEVAUCHANTE")),
         u"Cette période en chevauche une autre : les périodes de TVA ne peuvent pas se recouvrir."_s},
        {"code inconnu d’un conflit", erreur<ConflictException>(std::nullopt, code("AUTRE")), u"Contexte."_s},
        {"réseau", erreur<NetworkException>(u"Certificat serveur invalide."_s),
         u"Connexion impossible. Vérifiez votre réseau et réessayez."_s},
        {"422 avec code", erreur<ValidationException>(deux, std::nullopt, code("EDITEUR_ACHAT_DOUBLON")),
         *messageParCodeEditeur(u"EDITEUR_ACHAT_DOUBLON"_s)},
        {"deux champs", erreur<ValidationException>(deux),
         u"Champs refusés : SIRET, N° de TVA intracommunautaire."_s},
        {"un champ sans message", erreur<ValidationException>(siretSeul),
         u"Le champ « SIRET » est refusé."_s},
        {"aucun champ", erreur<ValidationException>(),
         u"Certains champs sont invalides, vérifiez la saisie."_s},
        {"même libellé", erreur<ValidationException>(memeLibelle),
         u"Le champ « Montant HT » est refusé. trop grand"_s},
        {"champ sans libellé", erreur<ValidationException>(sansLibelle),
         u"Le champ « champ_futur » est refusé. x"_s},
        {"403", erreur<ForbiddenException>(),
         u"La gestion fiscale de Tavik est réservée au compte dirigeant."_s},
        {"404", erreur<NotFoundException>(), u"Cet élément est introuvable."_s},
        {"500", erreur<ServerException>(), u"Le serveur a rencontré une erreur. Réessayez dans un moment."_s},
        {"hors famille", erreur<std::runtime_error>("boom"), u"Contexte."_s},
    };
    for (const EditeurErreurCas& c : cas) {
        // Passing the dereferenced pointer as a reference keeps the real type of the exception, on
        // which the choice of sentence depends.
        EXPECT_EQ(messageErreurEditeur(*c.erreur, u"Contexte."_s), c.attendu) << c.nom;
    }
    EXPECT_EQ(messageErreurEditeur(ConflictException()), u"Une erreur est survenue."_s);

    // The leading "body" or "query" is dropped and the next segment kept, so an error on a nested
    // value is attached to its top-level field: "body.lignes_tva.0.taux" gives "lignes_tva". A
    // lone "body" has nothing after it and stays as it is.
    EXPECT_EQ(nomChampBackend(u"body.siret"_s), u"siret"_s);
    EXPECT_EQ(nomChampBackend(u"body.lignes_tva.0.taux"_s), u"lignes_tva"_s);
    EXPECT_EQ(nomChampBackend(u"query.periode_id"_s), u"periode_id"_s);
    EXPECT_EQ(nomChampBackend(u"body"_s), u"body"_s);
    EXPECT_TRUE(champsInvalidesEditeur(NotFoundException()).isEmpty());
    // Errors on two lines reduce to the same field name, and the later one replaces the earlier,
    // so one message is left for lignes_tva.
    const ValidationException lignes(
        FieldErrors{{u"body.lignes_tva.0"_s, {u"premier"_s}}, {u"body.lignes_tva.1"_s, {u"second"_s}}});
    EXPECT_EQ(champsInvalidesEditeur(lignes), (QMap<QString, QString>{{u"lignes_tva"_s, u"second"_s}}));

    // Line numbers are read leniently: "3" and 4.0 become 3 and 4, and "x" is skipped without
    // losing the others.
    const ConflictException aConfirmer(
        std::nullopt,
        code("EDITEUR_ACHAT_QUALIFICATION_A_CONFIRMER", Json::parse(R"({"numeros_ligne":[2,"3","x",4.0]})")));
    EXPECT_EQ(lignesAConfirmerEditeur(aConfirmer), (QList<int>{2, 3, 4}));
    EXPECT_TRUE(lignesAConfirmerEditeur(std::runtime_error("x")).isEmpty());
    // Only the missing fields are returned here, not the refused ones. The null entry is skipped
    // and the number 3 is turned into text.
    const ValidationException rattrapee({}, std::nullopt,
                                        code("EDITEUR_REGULARISATION_OPERATION_REQUISE",
                                             Json::parse(R"({"champs_manquants":["base_ht_origine",null,3],)"
                                                         R"("champs_refuses":["x"]})")));
    EXPECT_EQ(champsOperationRattrapee(rattrapee), (QStringList{u"base_ht_origine"_s, u"3"_s}));
    // A value that is not a list gives an empty result, and the refused fields are not used in its
    // place.
    const ValidationException pasUneListe(
        {}, std::nullopt, code("C", Json::parse(R"({"champs_manquants":"x","champs_refuses":["y"]})")));
    EXPECT_TRUE(champsOperationRattrapee(pasUneListe).isEmpty());

    EXPECT_TRUE(
        estPeriodeFigee(ConflictException(std::nullopt, code("EDITEUR_ACHAT_FRACTION_DECLAREE_FIGEE"))));
    EXPECT_TRUE(estDoublonAchat(ValidationException({}, std::nullopt, code("EDITEUR_ACHAT_DOUBLON"))));
    // The test looks at the structured code and not at the message: the same words in a plain
    // exception do not make it a duplicate.
    EXPECT_FALSE(estDoublonAchat(std::runtime_error("EDITEUR_ACHAT_DOUBLON")));
    EXPECT_TRUE(estDepotHorsOrdre(ConflictException(std::nullopt, code("EDITEUR_PERIODE_DEPOT_HORS_ORDRE"))));
    EXPECT_EQ(titreBandeauAvertissementEditeur(u"EDITEUR_VENTE_DOCUMENT_TARDIF"_s),
              u"Document tardif — la période d’origine ne bouge pas"_s);
    // No title is expected for this code, so callers must handle an empty result and cannot assume
    // that every code has a banner title.
    EXPECT_EQ(titreBandeauAvertissementEditeur(u"EDITEUR_PERIODE_FIGEE"_s), std::nullopt);
    EXPECT_EQ(titreBandeauAvertissementEditeur(u"QUALIFICATION_A_VERIFIER"_s),
              u"Traitement TVA à trancher"_s);

    // A warning without a severity is read as AVERTISSEMENT, which is neither critical nor
    // informative, so both tests answer false.
    const EditeurAvertissement lu =
        EditeurAvertissement::fromJson(Json::parse(R"({"code":"c","message":"m"})"));
    EXPECT_EQ(lu.severite, u"AVERTISSEMENT"_s);
    EXPECT_FALSE(lu.estCritique() || lu.estInfo());
}

}  // namespace
}  // namespace tavik::editeur
