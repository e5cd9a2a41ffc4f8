// The journal's words for the server's codes: known codes, the readable form of unknown ones,
// technical keys, authors and the order of the type picker's sections.

#include "features/staff/comptabilite/journal/utils/journal_evenements_libelles.h"
#include "features/staff/comptabilite/journal/models/journal_auteurs.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {
namespace {

// A missing code and an empty one are separate inputs, hence the optional. The context key table
// dereferences `code` directly, so its entries must hold a value.
struct LibelleJefCase {
    std::optional<QString> code;
    QString attendu;
};

TEST(JournalEvenementsLibelles, CodesReadAsTheirLabelOrAsReadableWords) {
    // Missing, empty and blank codes share one phrase. Otherwise each underscore becomes a space
    // and only the first letter stays a capital, so A__B gives "A  b" with two spaces. A code made
    // of underscores alone has no word to show and is returned as it is.
    const LibelleJefCase humanises[] = {{std::nullopt, u"Évènement non précisé"_s},
                                        {u""_s, u"Évènement non précisé"_s},
                                        {u"   "_s, u"Évènement non précisé"_s},
                                        {u"___"_s, u"___"_s},
                                        {u"NOUVEAU_TYPE"_s, u"Nouveau type"_s},
                                        {u"CAISSE_NOUVEAU_TRUC"_s, u"Caisse nouveau truc"_s},
                                        {u"A__B"_s, u"A  b"_s}};
    for (const LibelleJefCase& c : humanises) {
        EXPECT_EQ(humaniseCodeJef(c.code), c.attendu) << c.code.value_or(u"(none)"_s).toStdString();
    }
    // Lookups are case-sensitive: the same code in lower case misses its label and falls back to
    // the readable form. Levels and objects fall back the same way, but a missing object has a
    // phrase of its own.
    EXPECT_EQ(libelleTypeEvenementJef(u"USER_LOGIN_WEB"_s), u"Connexion avec mot de passe"_s);
    EXPECT_EQ(libelleTypeEvenementJef(u"user_login_web"_s), u"User login web"_s);
    EXPECT_EQ(libelleNiveauJef(u"NOTICE"_s), u"Point de vigilance"_s);
    EXPECT_EQ(libelleNiveauJef(u"ERROR"_s), u"Error"_s);
    EXPECT_EQ(libelleObjetJef(std::nullopt), u"Objet non précisé"_s);
    EXPECT_EQ(libelleObjetJef(u""_s), u"Objet non précisé"_s);
    EXPECT_EQ(libelleObjetJef(u"CA3_DECLARATION"_s), u"Déclaration de TVA (CA3)"_s);
    EXPECT_EQ(libelleObjetJef(u"FOO_BAR"_s), u"Foo bar"_s);

    // Keys are translated word by word: id, ids and uuid become forms of "Identifiant", and ttc,
    // iban and qr are written in capitals. Empty parts are dropped here, so qr__code gets a single
    // space, unlike A__B above. A key with no word left is shown trimmed, and an empty key gets
    // the phrase for a missing event code.
    const LibelleJefCase cles[] = {{u"ttc"_s, u"TTC"_s},
                                   {u"ids_lignes"_s, u"Identifiants lignes"_s},
                                   {u"uuid"_s, u"Identifiant"_s},
                                   {u"montant_ttc"_s, u"Montant TTC"_s},
                                   {u"id_facture"_s, u"Identifiant facture"_s},
                                   {u"IBAN_fournisseur"_s, u"IBAN fournisseur"_s},
                                   {u"qr__code"_s, u"QR code"_s},
                                   {u" __ "_s, u"__"_s},
                                   {u""_s, u"Évènement non précisé"_s}};
    for (const LibelleJefCase& c : cles) {
        EXPECT_EQ(libelleCleContexteJef(*c.code), c.attendu) << c.code->toStdString();
    }
}

TEST(JournalEvenementsLibelles, AuthorsAreTheSystemANameOrTheStartOfTheirId) {
    JournalAuteurs auteurs;
    auteurs.definir(u"u-lea"_s, u"Léa Martin"_s);
    // An author registered with an empty name counts as unnamed, so the label falls back to the
    // id.
    auteurs.definir(u"u-vide"_s, u""_s);
    EXPECT_EQ(libelleAuteurJournal(std::nullopt, auteurs), u"Système"_s);
    EXPECT_EQ(libelleAuteurJournal(u"  "_s, auteurs), u"Système"_s);
    EXPECT_EQ(libelleAuteurJournal(u"u-lea"_s, auteurs), u"Léa Martin"_s);
    // The id is cut by length, at eight characters, not at its hyphen: u-vide below has six and is
    // shown whole, hyphen included.
    EXPECT_EQ(libelleAuteurJournal(u"3f2a9c1e-77aa"_s, auteurs), u"Compte n° 3f2a9c1e"_s);
    EXPECT_EQ(libelleAuteurJournal(u"abc"_s, auteurs), u"Compte n° abc"_s);
    EXPECT_EQ(libelleAuteurJournal(u"u-vide"_s, auteurs), u"Compte n° u-vide"_s);
}

TEST(JournalEvenementsLibelles, SectionsFollowTheCategoriesWithTheirTypesByLabel) {
    EXPECT_EQ(typesEvenementJef().size(), 78);
    // The set drops repeated codes, so finding 78 here as well as in the list proves that no code
    // is declared twice.
    QSet<QString> codes;
    for (const TypeEvenementJef& type : typesEvenementJef()) {
        codes.insert(QString::fromUtf8(type.code));
    }
    EXPECT_EQ(codes.size(), 78);

    const QList<SectionTypesJef> sections = typesEvenementJefParCategorie();
    // This has to stop the test on failure, because the loop below indexes eight sections.
    ASSERT_EQ(sections.size(), 8);
    const CategorieEvenementJef ordre[] = {CategorieEvenementJef::ventes,
                                           CategorieEvenementJef::caisse,
                                           CategorieEvenementJef::clientsPro,
                                           CategorieEvenementJef::achats,
                                           CategorieEvenementJef::facturesElectroniques,
                                           CategorieEvenementJef::comptabilite,
                                           CategorieEvenementJef::reservations,
                                           CategorieEvenementJef::comptes};
    // The sizes add up to 78, the length of the whole list. Adding a type means changing its
    // section's size here and both totals above.
    const int tailles[] = {8, 6, 15, 9, 10, 8, 16, 6};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(sections[i].first, ordre[i]);
        EXPECT_EQ(sections[i].second.size(), tailles[i]);
    }
    // "Écart de caisse constaté" comes after every label starting with a plain letter.
    EXPECT_EQ(sections[1].second, (QList<QString>{u"CAISSE_SESSION_CLOSED"_s, u"CAISSE_SESSION_CLOTUREE"_s,
                                                  u"CAISSE_MOUVEMENT_MANUEL"_s, u"CAISSE_SESSION_OPENED"_s,
                                                  u"CAISSE_DRAWER_OPENED"_s, u"CAISSE_ECART_DETECTE"_s}));
    // Sections hold codes but are sorted by the labels of those codes, so rewording a label can
    // move a code and change the first or last entry checked here.
    EXPECT_EQ(sections[2].second.first(), u"AVOIR_B2B_EMIS"_s);
    EXPECT_EQ(sections[2].second.last(), u"FACTURE_B2B_EINVOICE_FAILED"_s);
    EXPECT_EQ(sections[6].second.last(), u"RESERVATION_EMPREINTE_DEBIT_ECHOUE"_s);
    // This category has a label but is not among the eight sections.
    EXPECT_EQ(libelleCategorieEvenementJef(CategorieEvenementJef::autre), u"Autres évènements"_s);
    EXPECT_EQ(categorieEvenementJef(u"STRIPE_PAYOUT_INCOHERENT"_s), CategorieEvenementJef::comptabilite);
    // A code that is not found, here because of its case, yields no category at all rather than
    // `autre`, so callers must handle the empty result.
    EXPECT_FALSE(categorieEvenementJef(u"stripe_payout_incoherent"_s).has_value());
}

}  // namespace
}  // namespace tavik::comptabilite
