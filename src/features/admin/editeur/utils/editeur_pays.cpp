#include "features/admin/editeur/utils/editeur_pays.h"

#include <QSet>

#include <utility>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

const QList<std::pair<QString, QString>>& tablePays() {
    static const QList<std::pair<QString, QString>> table{
        {u"FR"_s, u"France"_s},     {u"IE"_s, u"Irlande"_s},     {u"LU"_s, u"Luxembourg"_s},
        {u"NL"_s, u"Pays-Bas"_s},   {u"DE"_s, u"Allemagne"_s},   {u"BE"_s, u"Belgique"_s},
        {u"ES"_s, u"Espagne"_s},    {u"IT"_s, u"Italie"_s},      {u"PT"_s, u"Portugal"_s},
        {u"AT"_s, u"Autriche"_s},   {u"PL"_s, u"Pologne"_s},     {u"SE"_s, u"Suède"_s},
        {u"DK"_s, u"Danemark"_s},   {u"FI"_s, u"Finlande"_s},    {u"EE"_s, u"Estonie"_s},
        {u"US"_s, u"États-Unis"_s}, {u"GB"_s, u"Royaume-Uni"_s}, {u"CH"_s, u"Suisse"_s},
        {u"NO"_s, u"Norvège"_s},    {u"CA"_s, u"Canada"_s},      {u"AU"_s, u"Australie"_s},
        {u"JP"_s, u"Japon"_s},      {u"IN"_s, u"Inde"_s},        {u"SG"_s, u"Singapour"_s},
        {u"MC"_s, u"Monaco"_s},
    };
    return table;
}

const QSet<QString>& paysUnionEuropeenne() {
    static const QSet<QString> codes{u"AT"_s, u"BE"_s, u"BG"_s, u"CY"_s, u"CZ"_s, u"DE"_s, u"DK"_s,
                                     u"EE"_s, u"ES"_s, u"FI"_s, u"GR"_s, u"HR"_s, u"HU"_s, u"IE"_s,
                                     u"IT"_s, u"LT"_s, u"LU"_s, u"LV"_s, u"MT"_s, u"NL"_s, u"PL"_s,
                                     u"PT"_s, u"RO"_s, u"SE"_s, u"SI"_s, u"SK"_s, u"EL"_s};
    return codes;
}

}  // namespace

EditeurZoneFournisseur zoneDeriveePour(const QString& pays) {
    const QString code = pays.trimmed().toUpper();
    if (code == u"FR") {
        return EditeurZoneFournisseur::france;
    }
    return paysUnionEuropeenne().contains(code) ? EditeurZoneFournisseur::ue : EditeurZoneFournisseur::horsUe;
}

QString libellePays(const QString& pays) {
    const QString code = pays.trimmed().toUpper();
    if (code.isEmpty()) {
        return u"—"_s;
    }
    for (const auto& [c, nom] : tablePays()) {
        if (c == code) {
            return nom;
        }
    }
    return code;
}

QStringList codesPaysEditeur() {
    QStringList codes;
    for (const auto& entree : tablePays()) {
        codes.append(entree.first);
    }
    return codes;
}

const QList<std::pair<QString, QString>>& devisesEditeur() {
    static const QList<std::pair<QString, QString>> devises{
        {u"EUR"_s, u"Euro (EUR)"_s},
        {u"USD"_s, u"Dollar américain (USD)"_s},
        {u"GBP"_s, u"Livre sterling (GBP)"_s},
        {u"CHF"_s, u"Franc suisse (CHF)"_s},
        {u"CAD"_s, u"Dollar canadien (CAD)"_s},
        {u"SEK"_s, u"Couronne suédoise (SEK)"_s},
        {u"DKK"_s, u"Couronne danoise (DKK)"_s},
        {u"NOK"_s, u"Couronne norvégienne (NOK)"_s},
        {u"PLN"_s, u"Zloty polonais (PLN)"_s},
        {u"JPY"_s, u"Yen japonais (JPY)"_s},
    };
    return devises;
}

}  // namespace tavik::editeur
