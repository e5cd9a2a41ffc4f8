#pragma once

// What makes bank details valid beyond their shape: an IBAN's length in its country, its ISO 13616
// check digits, a French (or Monaco) account's RIB key, and a BIC of the bank the IBAN's bank code
// names where the program knows that bank. Read by the forms that take bank details and by the
// checks before a transfer file is made.

#include <QString>

#include <optional>

namespace tavik::bank_details {

// The number of characters an IBAN of the country has (ISO 13616 registry), for the countries of
// the SEPA zone; 0 for a country the program does not know.
int longueurIbanDuPays(QStringView pays);
// Whether the ISO 7064 mod 97-10 check over the IBAN (compact: no blank, upper case) holds.
bool chiffresDeControleOk(QStringView iban);
// Whether the RIB key (the last two digits of a French or Monaco IBAN) is the one its bank code,
// branch code and account number give. True for an IBAN of another country.
bool cleRibOk(QStringView iban);
// The first four letters of the BIC of the French bank a bank code names ("30003": "SOGE");
// empty when the program does not know it.
QString banqueDuCodeBanque(QStringView codeBanque);

// The fault of an IBAN (compact), worst first, in the user's words; none when it is valid.
std::optional<QString> erreurIban(const QString& iban);
// The fault of a BIC (compact) beside the IBAN (compact) of the same account: a BIC of another
// bank than the one the French bank code names. None when they agree or the bank is not known.
std::optional<QString> erreurBicPourIban(const QString& bic, const QString& iban);

}  // namespace tavik::bank_details
