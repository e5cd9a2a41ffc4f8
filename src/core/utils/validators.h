#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace tavik {

// A field validator: takes the field's text (a null QString stands for nothing and counts as
// empty) and gives nothing when it is acceptable, or the French message to show under the field.
using FieldValidator = std::function<std::optional<QString>(const QString&)>;

// The form rules shared by the staff side, with their messages. Lengths are counted in UTF-16
// code units; patterns are ASCII and case-sensitive. No validator raises.
//
//   const FieldValidator nom = Validators::chaine({Validators::requis(u"Nom"_s),
//                                                  Validators::longueur(u"Nom"_s, 1, 255)});
//   if (const auto message = nom(text)) { showError(*message); }
class Validators {
  public:
    Validators() = delete;

    // Empty after trimming: "Le champ « label » est requis."
    static FieldValidator requis(const QString& label);
    // Trimmed; empty passes; more than 255 characters or not of the shape a@b.c is refused.
    static FieldValidator email();
    // Untrimmed; empty passes; a length outside min..max is refused ("exactement" when equal).
    static FieldValidator longueur(const QString& label, int min, int max);
    // The first message of the validators, run in order on the same text.
    static FieldValidator chaine(std::vector<FieldValidator> validators);
    // Trimmed; empty passes; international (+ or 00 then 8 to 15 digits) or French national
    // (10 digits from 0, or 9 digits from 6 or 7) once everything but digits and "+" is removed.
    static FieldValidator telephone();
    // Trimmed; empty passes; blanks removed and upper-cased, then length 15..34, shape, the
    // country's length, the ISO 7064 mod 97-10 check digits and a French account's RIB key, each
    // with its message.
    static FieldValidator iban();
    // Trimmed; empty passes; blanks removed and upper-cased, then length 8..11 and shape.
    static FieldValidator bic();
    // Trimmed; empty passes; "," read as "."; a number, above 0 when `zeroRefuse`, else 0 or more.
    static FieldValidator decimalPositif(bool zeroRefuse);
    // Trimmed; empty passes; "," read as "."; a number from 0 to `max`.
    static FieldValidator plage(const QString& label, double max);
    // A shared terminal's password, untrimmed: required, 8 to 255 characters, with an upper-case
    // letter, a digit and a symbol; the missing kinds are listed after "Il manque : ".
    static FieldValidator secretTerminal();
    // Untrimmed: required, exactly six digits.
    static FieldValidator pin6();

    // The IBAN test without messages, for enabling a button.
    static bool estIbanValide(const QString& text);
    // An IBAN or BIC as typed, every white-space character removed and upper-cased: the form the
    // two checks above read.
    static QString compactBank(const QString& text);
};

// The longest e-mail address accepted, in UTF-16 code units.
inline constexpr qsizetype kEmailLongueurMax = 255;

// Whether the whole text has the e-mail shape: a run without "@" or white space, "@", a run, ".",
// a run. Shared by Validators::email and the establishment e-mail check.
bool aLaFormeEmail(const QString& text);

}  // namespace tavik
