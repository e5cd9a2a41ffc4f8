/*
 * Supplies the French texts of the VAT choices and links rates held as numbers to rates held as
 * text. Regimes and due moments each end in a fallback text, so every value gets a label. A rate's
 * description is found by its exact text, while the rate in force is found by comparing numbers.
 * Both kinds of rate label pass through libelleTaux, so they share one format.
 */
#include "features/staff/settings/utils/vat_settings_texts.h"

#include "core/utils/json_reader.h"
#include "core/utils/money.h"
#include "core/utils/number_format.h"

#include <cmath>

namespace tavik::settings {

using namespace Qt::StringLiterals;

const QList<RegimeTva>& regimesTvaShown() {
    static const QList<RegimeTva> shown{RegimeTva::reelNormalMensuel, RegimeTva::reelNormalTrimestriel,
                                        RegimeTva::reelSimplifie, RegimeTva::franchiseBase};
    return shown;
}

VatChoiceText regimeTvaText(RegimeTva regime) {
    // There is no default case, so a compiler that warns about unhandled values can point out a
    // new regime here. franchiseBase leaves the switch for the return below, which also serves any
    // value without a case.
    switch (regime) {
        case RegimeTva::reelNormalMensuel:
            return {u"Réel normal — déclaration mensuelle"_s,
                    u"Une CA3 chaque mois — le rythme par défaut au régime réel normal. Échéance entre le 15 "
                    u"et le "
                    u"24 du mois suivant."_s};
        case RegimeTva::reelNormalTrimestriel:
            return {u"Réel normal — déclaration trimestrielle"_s,
                    u"Une CA3 par trimestre civil. De plein droit lorsque la TVA due sur l'année reste "
                    u"inférieure "
                    u"à 4 000 € (art. 287 du CGI)."_s};
        case RegimeTva::reelSimplifie:
            return {
                u"Réel simplifié (CA12)"_s,
                u"Déclaration annuelle CA12 + 2 acomptes (juillet et décembre), sous conditions de chiffre "
                u"d'affaires. Tavik ne calcule pas la CA12."_s};
        case RegimeTva::franchiseBase:
            break;
    }
    return {
        u"Franchise en base"_s,
        u"Aucune déclaration de TVA à déposer et aucune TVA facturée (art. 293 B du CGI), réservé sous les "
        u"seuils de chiffre d'affaires."_s};
}

QString regimeTvaConfirmationSentence(RegimeTva regime) {
    // Built like regimeTvaText. A new regime needs its case in both functions, otherwise it gets
    // the sentence of franchiseBase here.
    switch (regime) {
        case RegimeTva::reelNormalMensuel:
            return u" Vos déclarations CA3 deviendront mensuelles."_s;
        case RegimeTva::reelNormalTrimestriel:
            return u" Vos déclarations CA3 deviendront trimestrielles (T1 à T4)."_s;
        case RegimeTva::reelSimplifie:
            return u" Tavik ne calcule pas la CA12 aujourd'hui. Ce régime disparaît au 1er janvier 2027 "
                   u"(bascule "
                   u"en déclaration trimestrielle)."_s;
        case RegimeTva::franchiseBase:
            break;
    }
    return u" En franchise en base, la page TVA n'affichera plus de calcul CA3 : aucune déclaration n'est à "
           u"déposer."_s;
}

VatChoiceText exigibiliteTvaText(ExigibiliteTva exigibilite) {
    // Only `debits` is tested; any other value gets the text on payment below.
    if (exigibilite == ExigibiliteTva::debits) {
        return {
            u"Dès la facture (option pour les débits)"_s,
            u"À ne cocher QUE si vous avez envoyé à votre service des impôts une lettre demandant à payer la "
            u"TVA d'après les débits. Votre TVA devient alors due dès la facture, même si le client n'a pas "
            u"encore payé."_s};
    }
    return {
        u"Quand le client paie"_s,
        u"Le cas normal en restauration : votre TVA est due quand l'argent rentre. Gardez ce choix si vous "
        u"n'avez rien demandé de particulier à votre service des impôts."_s};
}

QString libelleTaux(const QString& rateText) {
    return formatPourcentServeurFr(rateText);
}

std::optional<QString> descriptionTaux(const QString& rateText) {
    // The rates are compared as text, with a point and no trailing zero: "5.5" has a description,
    // "5,5" and "20.0" have none.
    if (rateText == u"20"_s) {
        return u"Boissons alcoolisées. À choisir si l'essentiel de vos ventes est de l'alcool (bar, cave, "
               u"établissement de nuit)."_s;
    }
    if (rateText == u"10"_s) {
        return u"Consommation sur place : plats et boissons sans alcool. Le cas le plus courant en "
               u"restauration."_s;
    }
    if (rateText == u"5.5"_s) {
        return u"Produits alimentaires vendus à emporter."_s;
    }
    if (rateText == u"2.1"_s) {
        return u"Taux particulier, très rare en restauration."_s;
    }
    return std::nullopt;
}

std::optional<QString> tauxSelectionne(const QStringList& allowed, double current) {
    for (const QString& rate : allowed) {
        // The bytes need a variable of their own because the string_view only points into them. A
        // view on a temporary would dangle once the statement ended.
        const QByteArray utf8 = rate.toUtf8();
        const std::optional<double> value =
            json::parseDecimal(std::string_view(utf8.constData(), utf8.size()));
        // The tolerance absorbs small differences between doubles: 5.50001 still selects "5.5",
        // while 5.6 does not. An entry that is not a number is passed over.
        if (value && std::abs(*value - current) < 0.0001) {
            // The entry is returned as the list writes it, so the result can be matched against
            // that list as text.
            return rate;
        }
    }
    return std::nullopt;
}

QString libelleTauxEnregistre(double rate) {
    // Without decimals when whole, else with exactly one, then written as an allowed rate is.
    const bool whole = std::isfinite(rate) && rate == std::round(rate);
    // A rate of 10.0 takes the form without decimals and 2.1 the form with one. Finiteness is
    // tested above because infinity equals its own rounding and would otherwise count as whole.
    return libelleTaux(whole ? formatNombreFr(rate, 0) : toFixedHalfAwayFromZero(rate, 1));
}

}  // namespace tavik::settings
