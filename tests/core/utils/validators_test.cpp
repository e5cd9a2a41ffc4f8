/*
 * Checks form field validators, which return nothing for an acceptable text and a French error
 * message for a bad one. Tests build validators from their settings and pass them in rows to a
 * shared helper that compares the whole message, so a change of wording needs a change here.
 * Several validators accept blank text and leave the demand for a value to a separate one that can
 * be chained in front. The last tests cover the establishment address check and its form state,
 * which is changed by copying.
 */
#include "core/utils/validators.h"
#include "core/utils/bank_details.h"
#include "core/utils/etablissement_email.h"

#include <gtest/gtest.h>

using namespace tavik;
using namespace Qt::StringLiterals;

namespace {

// One validator call and its outcome. name only labels the failure message, so rows may share one,
// and the validator is held by value, which lets one built validator serve many rows.
struct ValidatorCase {
    const char* name;
    FieldValidator validator;
    QString text;
    std::optional<QString> expected;
};

const std::optional<QString> kValid;

// EXPECT reports a wrong row and lets the remaining rows run, so one failure does not hide
// another.
void check(const std::vector<ValidatorCase>& cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(c.validator(c.text), c.expected) << c.name << " on \"" << c.text.toStdString() << '"';
    }
}

}  // namespace

TEST(Validators, RequiredLengthEmailAndChains) {
    // The five characters of @b.fr bring the 250 letters to 255, the longest accepted length; the
    // row that puts one more letter in front makes 256 and is refused.
    const QString tooLongEmail = QString(250, u'a') + u"@b.fr"_s;  // 255 characters
    // The chain reports one error at a time: empty text gets the required message, and
    // pas-une-adresse passes that step to fail as an address. The required step is needed because
    // the address check alone accepts empty text.
    const auto requisEmail = Validators::chaine({Validators::requis(u"E-mail"_s), Validators::email()});
    // Length limits are inclusive, so 100 characters pass for 1 to 100 and 101 fail. Empty text
    // passes even with a minimum of 1, and equal limits switch the message to an exact count.
    check({
        {"requis", Validators::requis(u"Nom"_s), QString(), u"Le champ « Nom » est requis."_s},
        {"requis", Validators::requis(u"Nom"_s), u" \t "_s, u"Le champ « Nom » est requis."_s},
        {"requis", Validators::requis(u"Nom"_s), u"x"_s, kValid},
        {"email", Validators::email(), QString(), kValid},
        {"email", Validators::email(), u"   "_s, kValid},
        {"email", Validators::email(), u" a@b.fr "_s, kValid},
        {"email", Validators::email(), u"a@b"_s, u"Adresse e-mail invalide."_s},
        {"email", Validators::email(), u"a b@c.fr"_s, u"Adresse e-mail invalide."_s},
        {"email", Validators::email(), u"a@@b.fr"_s, u"Adresse e-mail invalide."_s},
        {"email", Validators::email(), tooLongEmail, kValid},
        {"email", Validators::email(), u"a"_s + tooLongEmail, u"Adresse e-mail invalide."_s},
        {"chaine", requisEmail, u""_s, u"Le champ « E-mail » est requis."_s},
        {"chaine", requisEmail, u"pas-une-adresse"_s, u"Adresse e-mail invalide."_s},
        {"chaine", requisEmail, u"a@b.fr"_s, kValid},
        {"chaine", Validators::chaine({}), u"x"_s, kValid},
        {"longueur", Validators::longueur(u"Code terminal"_s, 1, 100), QString(101, u'x'),
         u"« Code terminal » doit contenir entre 1 et 100 caractères."_s},
        {"longueur", Validators::longueur(u"Code terminal"_s, 1, 100), QString(100, u'x'), kValid},
        {"longueur", Validators::longueur(u"Code terminal"_s, 1, 100), u""_s, kValid},
        {"longueur", Validators::longueur(u"Code"_s, 6, 6), u"12345"_s,
         u"« Code » doit contenir exactement 6 caractères."_s},
        {"longueur", Validators::longueur(u"Code"_s, 6, 6), u"123456"_s, kValid},
        // Not trimmed: blanks count.
        {"longueur", Validators::longueur(u"Code"_s, 3, 5), u"  "_s,
         u"« Code » doit contenir entre 3 et 5 caractères."_s},
        // UTF-16 code units: one emoji is two.
        {"longueur", Validators::longueur(u"Code"_s, 1, 1), u"😀"_s,
         u"« Code » doit contenir exactement 1 caractères."_s},
    });
}

TEST(Validators, PhoneNumbers) {
    const auto telephone = Validators::telephone();
    const std::optional<QString> invalid = u"Numéro de téléphone invalide."_s;
    // Blanks, dots and dashes are ignored, and a plus sign may stand only once, at the front. Nine
    // digits without the leading 0 pass when they begin with 6 or 7 but not with 5. An
    // international number may have up to 15 digits, so 16 fail, and blank text is accepted.
    check({
        {"landline", telephone, u"01 23 45 67 89"_s, kValid},
        {"nine digits", telephone, u"6 12 34 56 78"_s, kValid},
        {"nine digits from 7", telephone, u"712345678"_s, kValid},
        {"nine digits from 5", telephone, u"512345678"_s, invalid},
        {"plus", telephone, u"+33 6 12 34 56 78"_s, kValid},
        {"double zero", telephone, u"0033 6 12 34 56 78"_s, kValid},
        {"dots and dashes", telephone, u"06.12-34.56.78"_s, kValid},
        {"short", telephone, u"12345"_s, invalid},
        {"plus inside", telephone, u"06+12345678"_s, invalid},
        {"two plus", telephone, u"++33612345678"_s, invalid},
        {"international too short", telephone, u"+1234567"_s, invalid},
        {"international 15 digits", telephone, u"+123456789012345"_s, kValid},
        {"international 16 digits", telephone, u"+1234567890123456"_s, invalid},
        {"empty", telephone, u"  "_s, kValid},
        {"letters only", telephone, u"abc"_s, invalid},
    });
}

TEST(Validators, BankDetails) {
    // Blanks and letter case are ignored, but dashes break the shape. A length inside the general
    // 15 to 34 can still be wrong for the country: 17 characters fail for BE, which has 16.
    const auto iban = Validators::iban();
    // A BIC has 8 or 11 characters, as the last three are optional together. Ten therefore passes
    // the length range and fails on shape.
    const auto bic = Validators::bic();
    // The FR06 row isolates the RIB key. Lowering the last digit from 9 to 8 takes 1000000 off the
    // number tested modulo 97, which is 27 there, so the check digits move from 76 to 103, that is
    // 06. The key for this bank, branch and account is still 89, so 88 fails. Under FR76 the same
    // ending breaks both tests, and the check digits are the ones reported.
    check({
        {"iban", iban, u"FR7630006000011234567890189"_s, kValid},
        {"iban lower case with blanks", iban, u" fr76 3000 6000 0112 3456 7890 189 "_s, kValid},
        {"iban", iban, u"GB82 WEST 1234 5698 7654 32"_s, kValid},
        {"iban one digit changed", iban, u"FR7630006000011234567890188"_s,
         u"IBAN invalide : la clé de contrôle ne correspond pas."_s},
        {"iban too short", iban, u"FR76 3000 6000"_s, u"L'IBAN doit contenir entre 15 et 34 caractères."_s},
        {"iban too long", iban, u"FR"_s + QString(33, u'1'),
         u"L'IBAN doit contenir entre 15 et 34 caractères."_s},
        {"iban shape", iban, u"7630006000011234567890189FR"_s,
         u"IBAN invalide : format attendu 2 lettres pays + 2 chiffres de clé + caractères alphanumériques."_s},
        {"iban symbol", iban, u"FR76-3000-6000-0112-3456"_s,
         u"IBAN invalide : format attendu 2 lettres pays + 2 chiffres de clé + caractères alphanumériques."_s},
        {"iban empty", iban, QString(), kValid},
        {"a French IBAN of 26 characters", iban, u"FR36 3000 6000 0112 3456 7890 89"_s,
         u"IBAN invalide : un IBAN FR compte 27 caractères (26 saisis)."_s},
        {"a French IBAN whose check digits hold but not its RIB key", iban,
         u"FR06 3000 6000 0112 3456 7890 188"_s,
         u"IBAN invalide : la clé RIB ne correspond pas au code banque, au code guichet et au numéro de compte."_s},
        {"a Belgian IBAN of 17 characters", iban, u"BE68 5390 0754 7034 1"_s,
         u"IBAN invalide : un IBAN BE compte 16 caractères (17 saisis)."_s},
        {"bic", bic, u"BNPAFRPP"_s, kValid},
        {"bic with branch", bic, u"bnpa frpp xxx"_s, kValid},
        {"bic short", bic, u"BNPAFR"_s, u"Le BIC doit contenir entre 8 et 11 caractères."_s},
        {"bic ten", bic, u"BNPAFRPPXX"_s,
         u"BIC invalide : format attendu 4 lettres banque + 2 lettres pays + 2 caractères (+ 3 optionnels)."_s},
        {"bic digit in bank", bic, u"1NPAFRPP"_s,
         u"BIC invalide : format attendu 4 lettres banque + 2 lettres pays + 2 caractères (+ 3 optionnels)."_s},
    });
    // A BIC beside the IBAN of its account: the bank its bank code names, where it is known.
    struct BicCas {
        const char* nom;
        QString bic;
        QString iban;
        std::optional<QString> erreur;
    };
    // The bank code is the five digits after the check digits: FR76 30003 gives 30003, whose BIC
    // begins with SOGE, so CMCIFR2AXXX is refused. An unknown bank code such as 12345, or an IBAN
    // from another country, gives no error because there is no bank to compare with.
    for (
        const BicCas& c : {
            BicCas{"the bank's own", u"SOGEFRPPXXX"_s, u"FR7630003012340002345678992"_s, std::nullopt},
            BicCas{
                "another bank's", u"CMCIFR2AXXX"_s, u"FR7630003012340002345678992"_s,
                u"Le BIC CMCIFR2AXXX n'est pas celui de la banque de cet IBAN (code banque 30003, BIC SOGE…)."_s},
            BicCas{"a bank the program does not know", u"ABCDFRPP"_s, u"FR7612345000011234567890189"_s,
                   std::nullopt},
            BicCas{"another country's IBAN", u"BNPAFRPP"_s, u"GB82WEST12345698765432"_s, std::nullopt},
        }) {
        EXPECT_EQ(bank_details::erreurBicPourIban(c.bic, c.iban), c.erreur) << c.nom;
    }
    // This yes or no form also tests the RIB key, but it differs on empty text: that is not a
    // valid IBAN here, though the field validator accepts it. An accented letter such as É does
    // not count as alphanumeric.
    EXPECT_FALSE(Validators::estIbanValide(u"FR06 3000 6000 0112 3456 7890 188"_s)) << "its RIB key";
    EXPECT_TRUE(Validators::estIbanValide(u"fr76 3000 6000 0112 3456 7890 189"_s));
    EXPECT_FALSE(Validators::estIbanValide(u"FR7630006000011234567890188"_s));
    EXPECT_FALSE(Validators::estIbanValide(QString()));
    EXPECT_FALSE(Validators::estIbanValide(u"FR76300060000112345678901É9"_s));
}

TEST(Validators, Numbers) {
    const auto strict = Validators::decimalPositif(true);
    const auto positif = Validators::decimalPositif(false);
    // Only the upper limit is given; the lower one is 0. Both ends are accepted, and 30,5 passes
    // because the range is not restricted to whole numbers.
    const auto delai = Validators::plage(u"Délai de paiement"_s, 60);
    // A decimal comma or point and outer blanks are accepted, but the inner blank of 1 000 makes
    // the text no number. The strict flag decides whether 0 passes; -1 fails either way.
    check({
        {"strict", strict, u"0"_s, u"Doit être un nombre strictement positif."_s},
        {"strict", strict, u"-1"_s, u"Doit être un nombre strictement positif."_s},
        {"strict", strict, u"0,5"_s, kValid},
        {"strict", strict, u"abc"_s, u"Doit être un nombre."_s},
        {"strict", strict, u"1 000"_s, u"Doit être un nombre."_s},
        {"strict", strict, u""_s, kValid},
        {"positif", positif, u"0"_s, kValid},
        {"positif", positif, u" 12.5 "_s, kValid},
        {"positif", positif, u"-1"_s, u"Doit être un nombre positif ou nul."_s},
        {"plage", delai, u"61"_s, u"« Délai de paiement » doit être compris entre 0 et 60."_s},
        {"plage", delai, u"-1"_s, u"« Délai de paiement » doit être compris entre 0 et 60."_s},
        {"plage", delai, u"30,5"_s, kValid},
        {"plage", delai, u"60"_s, kValid},
        {"plage", delai, u"0"_s, kValid},
        {"plage", delai, u"soixante"_s, u"« Délai de paiement » doit être un nombre."_s},
        {"plage", delai, u" "_s, kValid},
        {"plage decimal max", Validators::plage(u"Taux"_s, 2.5), u"3"_s,
         u"« Taux » doit être compris entre 0 et 2.5."_s},
    });
}

TEST(Validators, TerminalSecretAndPin) {
    const auto secret = Validators::secretTerminal();
    // The PIN is matched as typed: a leading blank is not trimmed away, and only the ASCII digits
    // 0 to 9 count, so six Arabic-Indic digits are refused.
    const auto pin = Validators::pin6();
    const std::optional<QString> length = u"Le mot de passe doit contenir entre 8 et 255 caractères."_s;
    // Ab1!xyz has a capital, a digit and a symbol but only 7 characters, and 1 + 252 + 3 makes
    // 256, one over the limit. Missing kinds are listed together, in the order capital, digit,
    // symbol. The = sign is not among the accepted symbols, and É does not count as a capital.
    check({
        {"secret", secret, QString(), u"Le mot de passe du terminal est requis."_s},
        {"secret", secret, u"Ab1!xyz"_s, length},
        {"secret", secret, u"A"_s + QString(252, u'b') + u"1!x"_s, length},
        {"secret", secret, u"abcdefghij"_s, u"Il manque : une majuscule, un chiffre, un symbole (!@#$…)."_s},
        {"secret", secret, u"Abcdefghij"_s, u"Il manque : un chiffre, un symbole (!@#$…)."_s},
        {"secret", secret, u"Abcdefgh1="_s, u"Il manque : un symbole (!@#$…)."_s},
        {"secret", secret, u"abcdefg1!"_s, u"Il manque : une majuscule."_s},
        {"secret", secret, u"Abcdefgh1!"_s, kValid},
        {"secret quote", secret, u"Abcdefgh1\""_s, kValid},
        {"secret backslash", secret, u"Abcdefgh1\\"_s, kValid},
        {"secret bracket", secret, u"Abcdefgh1]"_s, kValid},
        {"secret accented capital", secret, u"Ébcdefgh1!"_s, u"Il manque : une majuscule."_s},
        {"pin", pin, u""_s, u"Le code PIN est requis."_s},
        {"pin", pin, u"12345"_s, u"Le code PIN doit contenir exactement 6 chiffres."_s},
        {"pin", pin, u"12345a"_s, u"Le code PIN doit contenir exactement 6 chiffres."_s},
        {"pin", pin, u" 123456"_s, u"Le code PIN doit contenir exactement 6 chiffres."_s},
        {"pin", pin, u"١٢٣٤٥٦"_s, u"Le code PIN doit contenir exactement 6 chiffres."_s},
        {"pin", pin, u"123456"_s, kValid},
    });
}

TEST(EtablissementEmail, Check) {
    struct EmailCase {
        QString email;
        bool requis;
        std::optional<QString> expected;
    };
    // requis decides whether blank text is an error. 251 letters plus the five characters of @b.fr
    // make 256, one over the limit, which has its own message rather than the one for a malformed
    // address.
    const EmailCase cases[] = {
        {u""_s, true,
         u"Indiquez l'adresse e-mail de votre établissement : vos clients doivent pouvoir vous écrire."_s},
        {u"  "_s, true,
         u"Indiquez l'adresse e-mail de votre établissement : vos clients doivent pouvoir vous écrire."_s},
        {u""_s, false, kValid},
        {u" contact@resto.fr "_s, true, kValid},
        {QString(251, u'a') + u"@b.fr"_s, false,
         u"L'adresse e-mail de l'établissement est trop longue (255 caractères maximum)."_s},
        {u"pas-une-adresse"_s, false,
         u"L'adresse e-mail de l'établissement n'est pas valide (exemple : contact@monrestaurant.fr)."_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(validerEmailEtablissement(c.email, c.requis), c.expected) << c.email.toStdString();
    }
    EXPECT_EQ(kEmailEtablissementRaccourci(u"marie@resto.fr"_s),
              u"Utiliser mon adresse de connexion (marie@resto.fr)"_s);
}

TEST(EtablissementEmail, StateCopy) {
    // The starting state is const, so each step below works on the copy returned by the step
    // before it.
    const EtablissementEmailEtat initial;
    EXPECT_TRUE(initial.saisie.isEmpty());
    EXPECT_FALSE(initial.erreur.has_value());
    EXPECT_FALSE(initial.hydrateePour.has_value());

    const auto enErreur = initial.copyWith({.saisie = u"a@b"_s, .erreur = u"Adresse e-mail invalide."_s});
    EXPECT_EQ(enErreur.saisie, u"a@b"_s);
    EXPECT_EQ(enErreur.erreur, u"Adresse e-mail invalide."_s);

    // An unset field keeps its value; effacerErreur wins over a given error.
    const auto tape = enErreur.copyWith({.saisie = u"a@b.fr"_s, .toucheParLUtilisateur = true});
    EXPECT_EQ(tape.erreur, enErreur.erreur);
    // Leaving the error unset means keeping it, which is why clearing needs a flag of its own.
    const auto efface = tape.copyWith({.erreur = u"autre"_s, .effacerErreur = true});
    EXPECT_FALSE(efface.erreur.has_value());
    EXPECT_EQ(efface.saisie, u"a@b.fr"_s);
    EXPECT_TRUE(efface.toucheParLUtilisateur);

    const auto hydrate =
        efface.copyWith({.enregistree = u"a@b.fr"_s, .hydrate = true, .hydrateePour = u"r1"_s});
    EXPECT_EQ(hydrate.hydrateePour, u"r1"_s);
    // An empty change gives an equal state, so equality compares contents and not identity; the
    // fields set just above are what make the two states differ.
    EXPECT_EQ(hydrate.copyWith({}), hydrate);
    EXPECT_NE(hydrate, efface);
}
