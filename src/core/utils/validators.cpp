/*
 * Builds the checks for form fields: each factory returns a function that takes the field's text
 * and gives an error message in French, or nothing when the text is accepted. The format checks
 * for e-mail, phone, bank details, length and numbers accept an empty text, so a mandatory field
 * puts requis in front of them with chaine. The bank checks first bring the text to one form with
 * compactBank. estIbanValide applies the rules of iban() as a plain yes or no, except that it
 * refuses a blank text.
 */
#include "core/utils/validators.h"

#include "core/utils/bank_details.h"
#include "core/utils/decimal_text.h"

#include <QRegularExpression>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace tavik {

namespace {

// The patterns (compiled on first use); the first five must match the whole text.
const QRegularExpression kEmailPattern(u"^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"_s);
// Two letters, two digits and 11 to 30 more characters make 15 to 34 in all, the same bounds that
// iban() tests beforehand. Letters must be upper case, which compactBank sees to.
const QRegularExpression kIbanStructurePattern(u"^[A-Z]{2}[0-9]{2}[A-Z0-9]{11,30}$"_s);
// The optional group is all or nothing, so 8 and 11 characters can match while 9 and 10 pass the
// length test of bic() and fail here.
const QRegularExpression kBicPattern(u"^[A-Z]{4}[A-Z]{2}[A-Z0-9]{2}([A-Z0-9]{3})?$"_s);
const QRegularExpression kDigitsOnly(u"^[0-9]+$"_s);
const QRegularExpression kPin6Pattern(u"^[0-9]{6}$"_s);
const QRegularExpression kUpperPattern(u"[A-Z]"_s);
const QRegularExpression kDigitPattern(u"[0-9]"_s);
const QRegularExpression kSecretSymbolPattern(uR"([!@#$%^&*(),.?:{}|<>+\-_\[\]"\\])"_s);

bool isValidIntlDigits(const QString& digits) {
    return digits.size() >= 8 && digits.size() <= 15 && kDigitsOnly.match(digits).hasMatch();
}

bool isPhoneValid(const QString& text) {
    QString number;
    // Spaces, dots, hyphens and brackets are dropped before counting, so the grouping a user types
    // does not matter.
    for (const QChar c : text) {
        if ((c >= u'0' && c <= u'9') || c == u'+') {
            number += c;
        }
    }
    const qsizetype plus = number.lastIndexOf(u'+');
    if (plus > 0 || number.count(u'+') > 1) {
        return false;
    }
    if (number.startsWith(u'+')) {
        return isValidIntlDigits(number.mid(1));
    }
    // Must come before the national test: ten digits starting with 00 would otherwise pass there
    // as a number starting with 0.
    if (number.startsWith(u"00")) {
        return isValidIntlDigits(number.mid(2));
    }
    // Nine digits are accepted as a number typed without its leading 0, but only when they start
    // with 6 or 7.
    return (number.size() == 10 && number.startsWith(u'0')) ||
           (number.size() == 9 && (number.startsWith(u'6') || number.startsWith(u'7')));
}

}  // namespace

bool aLaFormeEmail(const QString& text) {
    return kEmailPattern.match(text).hasMatch();
}

FieldValidator Validators::requis(const QString& label) {
    // The label is captured by copy because the returned function can outlive the reference passed
    // in.
    return [label](const QString& text) -> std::optional<QString> {
        if (text.trimmed().isEmpty()) {
            return u"Le champ « "_s + label + u" » est requis."_s;
        }
        return std::nullopt;
    };
}

FieldValidator Validators::email() {
    return [](const QString& text) -> std::optional<QString> {
        const QString value = text.trimmed();
        if (value.isEmpty()) {
            return std::nullopt;
        }
        if (value.size() > kEmailLongueurMax || !aLaFormeEmail(value)) {
            return u"Adresse e-mail invalide."_s;
        }
        return std::nullopt;
    };
}

FieldValidator Validators::longueur(const QString& label, int min, int max) {
    return [label, min, max](const QString& text) -> std::optional<QString> {
        // Counts the text untrimmed, in UTF-16 units, so surrounding spaces add to the length.
        if (text.isEmpty() || (text.size() >= min && text.size() <= max)) {
            return std::nullopt;
        }
        if (min == max) {
            return u"« "_s + label + u" » doit contenir exactement "_s + QString::number(min) +
                   u" caractères."_s;
        }
        return u"« "_s + label + u" » doit contenir entre "_s + QString::number(min) + u" et "_s +
               QString::number(max) + u" caractères."_s;
    };
}

FieldValidator Validators::chaine(std::vector<FieldValidator> validators) {
    return [validators = std::move(validators)](const QString& text) -> std::optional<QString> {
        // The first message wins, so the order of the list decides what the user sees; an empty
        // list accepts everything.
        for (const auto& validator : validators) {
            if (auto message = validator(text)) {
                return message;
            }
        }
        return std::nullopt;
    };
}

FieldValidator Validators::telephone() {
    return [](const QString& text) -> std::optional<QString> {
        const QString value = text.trimmed();
        if (value.isEmpty() || isPhoneValid(value)) {
            return std::nullopt;
        }
        return u"Numéro de téléphone invalide."_s;
    };
}

FieldValidator Validators::iban() {
    return [](const QString& text) -> std::optional<QString> {
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty()) {
            return std::nullopt;
        }
        const QString value = Validators::compactBank(trimmed);
        // The structure pattern would refuse these lengths too, but this test comes first to give
        // a message about the length. erreurIban runs last and so receives only a compact text of
        // the right shape.
        if (value.size() < 15 || value.size() > 34) {
            return u"L'IBAN doit contenir entre 15 et 34 caractères."_s;
        }
        if (!kIbanStructurePattern.match(value).hasMatch()) {
            return u"IBAN invalide : format attendu 2 lettres pays + 2 chiffres de clé + caractères alphanumériques."_s;
        }
        // Its country's length, its check digits and, for a French account, its RIB key.
        return bank_details::erreurIban(value);
    };
}

FieldValidator Validators::bic() {
    return [](const QString& text) -> std::optional<QString> {
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty()) {
            return std::nullopt;
        }
        const QString value = Validators::compactBank(trimmed);
        if (value.size() < 8 || value.size() > 11) {
            return u"Le BIC doit contenir entre 8 et 11 caractères."_s;
        }
        if (!kBicPattern.match(value).hasMatch()) {
            return u"BIC invalide : format attendu 4 lettres banque + 2 lettres pays + 2 caractères (+ 3 optionnels)."_s;
        }
        return std::nullopt;
    };
}

FieldValidator Validators::decimalPositif(bool zeroRefuse) {
    return [zeroRefuse](const QString& text) -> std::optional<QString> {
        const QString value = text.trimmed();
        if (value.isEmpty()) {
            return std::nullopt;
        }
        const auto number = parseTypedDecimal(value);
        if (!number) {
            return u"Doit être un nombre."_s;
        }
        // With zeroRefuse a 0 is refused, without it accepted; negative numbers fail either way,
        // each case with its own message.
        if (zeroRefuse && *number <= 0) {
            return u"Doit être un nombre strictement positif."_s;
        }
        if (!zeroRefuse && *number < 0) {
            return u"Doit être un nombre positif ou nul."_s;
        }
        return std::nullopt;
    };
}

FieldValidator Validators::plage(const QString& label, double max) {
    return [label, max](const QString& text) -> std::optional<QString> {
        const QString value = text.trimmed();
        if (value.isEmpty()) {
            return std::nullopt;
        }
        const auto number = parseTypedDecimal(value);
        if (!number) {
            return u"« "_s + label + u" » doit être un nombre."_s;
        }
        // Both ends are allowed: with a max of 100, 0 and 100 pass and 100.5 does not.
        if (*number < 0 || *number > max) {
            return u"« "_s + label + u" » doit être compris entre 0 et "_s +
                   QString::number(max, 'g', QLocale::FloatingPointShortest) + u"."_s;
        }
        return std::nullopt;
    };
}

FieldValidator Validators::secretTerminal() {
    return [](const QString& text) -> std::optional<QString> {
        // An empty text is an error here, unlike in the format checks above, so requis is not
        // needed. Nothing is trimmed: spaces count as part of the password.
        if (text.isEmpty()) {
            return u"Le mot de passe du terminal est requis."_s;
        }
        if (text.size() < 8 || text.size() > 255) {
            return u"Le mot de passe doit contenir entre 8 et 255 caractères."_s;
        }
        // All the missing kinds are gathered into one message: "abcdefgh" lacks an upper-case
        // letter, a digit and a symbol, and the user is told all three at once. Only A to Z counts
        // as upper case, so an É does not.
        QStringList manquants;
        if (!kUpperPattern.match(text).hasMatch()) {
            manquants << u"une majuscule"_s;
        }
        if (!kDigitPattern.match(text).hasMatch()) {
            manquants << u"un chiffre"_s;
        }
        if (!kSecretSymbolPattern.match(text).hasMatch()) {
            manquants << u"un symbole (!@#$…)"_s;
        }
        if (manquants.isEmpty()) {
            return std::nullopt;
        }
        return u"Il manque : "_s + manquants.join(u", "_s) + u"."_s;
    };
}

FieldValidator Validators::pin6() {
    return [](const QString& text) -> std::optional<QString> {
        if (text.isEmpty()) {
            return u"Le code PIN est requis."_s;
        }
        if (!kPin6Pattern.match(text).hasMatch()) {
            return u"Le code PIN doit contenir exactement 6 chiffres."_s;
        }
        return std::nullopt;
    };
}

bool Validators::estIbanValide(const QString& text) {
    // A blank text compacts to nothing and fails the size test, so the answer is false where
    // iban() reports no error.
    const QString value = Validators::compactBank(text);
    return value.size() >= 15 && value.size() <= 34 && kIbanStructurePattern.match(value).hasMatch() &&
           !bank_details::erreurIban(value);
}

QString Validators::compactBank(const QString& text) {
    QString compact;
    compact.reserve(text.size());
    for (const QChar c : text) {
        // isSpace also covers tabs and no-break spaces, not just the blanks between groups: "fr76
        // 3000" becomes "FR763000".
        if (!c.isSpace()) {
            compact += c;
        }
    }
    return compact.toUpper();
}

}  // namespace tavik
