#include "core/utils/bank_details.h"

#include <QHash>

namespace tavik::bank_details {

namespace {

using namespace Qt::StringLiterals;

// A letter of a French account number as the RIB key reads it: A and J are 1, B, K and S are 2...
int chiffreRib(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (u >= u'A' && u <= u'Z') {
        static constexpr int kValeurs[26] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4,
                                             5, 6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
        return kValeurs[u - u'A'];
    }
    return -1;
}

// The remainder by 97 of a run of digits (RIB letters turned into their digits).
int resteRib(QStringView texte) {
    int reste = 0;
    for (const QChar c : texte) {
        const int chiffre = chiffreRib(c);
        if (chiffre < 0) {
            return -1;
        }
        reste = (reste * 10 + chiffre) % 97;
    }
    return reste;
}

}  // namespace

int longueurIbanDuPays(QStringView pays) {
    static const QHash<QString, int> kLongueurs{
        {u"FR"_s, 27}, {u"MC"_s, 27}, {u"DE"_s, 22}, {u"BE"_s, 16}, {u"ES"_s, 24}, {u"IT"_s, 27},
        {u"NL"_s, 18}, {u"LU"_s, 20}, {u"PT"_s, 25}, {u"AT"_s, 20}, {u"IE"_s, 22}, {u"GB"_s, 22},
        {u"CH"_s, 21}, {u"DK"_s, 18}, {u"FI"_s, 18}, {u"SE"_s, 24}, {u"NO"_s, 15}, {u"PL"_s, 28},
        {u"GR"_s, 27}, {u"CZ"_s, 24}, {u"SK"_s, 24}, {u"SI"_s, 19}, {u"HU"_s, 28}, {u"RO"_s, 24},
        {u"BG"_s, 22}, {u"HR"_s, 21}, {u"EE"_s, 20}, {u"LV"_s, 21}, {u"LT"_s, 20}, {u"CY"_s, 28},
        {u"MT"_s, 31}, {u"IS"_s, 26}, {u"LI"_s, 21}, {u"SM"_s, 27}, {u"AD"_s, 24}, {u"VA"_s, 22}};
    return kLongueurs.value(pays.toString(), 0);
}

bool chiffresDeControleOk(QStringView iban) {
    if (iban.size() < 5) {
        return false;
    }
    int reste = 0;
    const auto lire = [&reste](QChar c) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') {
            reste = (reste * 10 + (u - u'0')) % 97;
        } else if (u >= u'A' && u <= u'Z') {
            reste = (reste * 100 + (u - u'A' + 10)) % 97;
        } else {
            return false;
        }
        return true;
    };
    for (const QChar c : iban.mid(4)) {
        if (!lire(c)) {
            return false;
        }
    }
    for (const QChar c : iban.left(4)) {
        if (!lire(c)) {
            return false;
        }
    }
    return reste == 1;
}

bool cleRibOk(QStringView iban) {
    if (!iban.startsWith(u"FR") && !iban.startsWith(u"MC")) {
        return true;
    }
    if (iban.size() != 27) {
        return false;
    }
    // Bank (5), branch (5), account (11), key (2): the key makes the whole a multiple of 97.
    return resteRib(iban.mid(4)) == 0;
}

QString banqueDuCodeBanque(QStringView codeBanque) {
    static const QHash<QString, QString> kBanques{
        {u"30004"_s, u"BNPA"_s}, {u"30003"_s, u"SOGE"_s}, {u"30002"_s, u"CRLY"_s}, {u"20041"_s, u"PSST"_s},
        {u"30066"_s, u"CMCI"_s}, {u"10278"_s, u"CMCI"_s}, {u"15519"_s, u"CMCI"_s}, {u"10096"_s, u"CMCI"_s},
        {u"30056"_s, u"CCFR"_s}, {u"18206"_s, u"AGRI"_s}, {u"10107"_s, u"BRED"_s}, {u"13135"_s, u"CEPA"_s},
        {u"30076"_s, u"NORD"_s}, {u"10207"_s, u"CCBP"_s}, {u"16958"_s, u"QNTO"_s}};
    return kBanques.value(codeBanque.toString());
}

std::optional<QString> erreurIban(const QString& iban) {
    const int attendue = longueurIbanDuPays(QStringView(iban).left(2));
    if (attendue > 0 && iban.size() != attendue) {
        return u"IBAN invalide : un IBAN %1 compte %2 caractères (%3 saisis)."_s.arg(iban.left(2))
            .arg(attendue)
            .arg(iban.size());
    }
    if (!chiffresDeControleOk(iban)) {
        return u"IBAN invalide : la clé de contrôle ne correspond pas."_s;
    }
    if (!cleRibOk(iban)) {
        return u"IBAN invalide : la clé RIB ne correspond pas au code banque, au code guichet et au numéro "
               u"de "
               u"compte."_s;
    }
    return std::nullopt;
}

std::optional<QString> erreurBicPourIban(const QString& bic, const QString& iban) {
    if (bic.size() < 6 || (!iban.startsWith(u"FR") && !iban.startsWith(u"MC")) || iban.size() < 9) {
        return std::nullopt;
    }
    const QString banque = banqueDuCodeBanque(QStringView(iban).mid(4, 5));
    if (banque.isEmpty() || bic.left(4) == banque) {
        return std::nullopt;
    }
    return u"Le BIC %1 n'est pas celui de la banque de cet IBAN (code banque %2, BIC %3…)."_s.arg(
        bic, iban.mid(4, 5), banque);
}

}  // namespace tavik::bank_details
