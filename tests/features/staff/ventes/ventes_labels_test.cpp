// The small rules of the sales screens: labels, initials, names, gaps and drawer totals.

#include "features/staff/ventes/utils/ventes_labels.h"
#include "features/staff/cfd/utils/cfd_payment_method_label.h"

#include <gtest/gtest.h>

namespace tavik::ventes {
namespace {

using namespace Qt::StringLiterals;

// Two words or more give the first letters of the first two, a single word gives its first two
// letters, and a name that is missing or blank gives `?`.
TEST(VentesLabels, Initials) {
    struct Case {
        std::optional<QString> name;
        QString expected;
    };
    // `chef de rang` stops at the second word, hence `CD`. `été` checks that accented letters are
    // put in capitals, and the padded name that repeated spaces do not count as empty words.
    const Case cases[] = {
        {u"chef de rang"_s, u"CD"_s},      {u"été"_s, u"ÉT"_s}, {u"x"_s, u"X"_s},
        {u"  Alice   Martin "_s, u"AM"_s}, {u"   "_s, u"?"_s},  {std::nullopt, u"?"_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(initiales(c.name), c.expected) << c.name.value_or(u"<none>"_s).toStdString();
    }
}

TEST(VentesLabels, DiscountAmountPrefersTheRate) {
    struct Case {
        std::optional<QString> taux;
        std::optional<QString> montant;
        QString expected;
    };
    // A rate loses its trailing zeros (`12.50` becomes `12,5 %`) while an amount keeps two
    // decimals (`5` becomes `5,00 €`). The text `null` and an empty text both count as no rate, so
    // the amount is used; with neither, the label is zero euros.
    const Case cases[] = {
        {u"10.00"_s, u"5.00"_s, u"10 %"_s},        {u"12.50"_s, std::nullopt, u"12,5 %"_s},
        {u"null"_s, u"5.00"_s, u"5,00 €"_s},       {u""_s, u"5"_s, u"5,00 €"_s},
        {std::nullopt, std::nullopt, u"0,00 €"_s},
    };
    for (const Case& c : cases) {
        Remise r;
        r.taux = c.taux;
        r.montant = c.montant;
        EXPECT_EQ(montantRemiseLabel(r), c.expected);
    }
    EXPECT_EQ(statutRemiseLabel(u"PARTIELLEMENT_UTILISEE"_s), u"Partiellement utilisée"_s);
    EXPECT_EQ(statutRemiseLabel(u"NON_UTILISEE"_s), u"Non utilisée"_s);
    // A status without a label of its own reads as used, so a new status needs its own case if it
    // means anything else.
    EXPECT_EQ(statutRemiseLabel(u"ARCHIVEE"_s), u"Utilisée"_s);
}

TEST(VentesLabels, GapsReadByTheirSign) {
    struct Case {
        std::optional<double> ecart;
        SensEcart expected;
    };
    // A missing gap and a zero one both give `aucun`. Negative zero compares equal to zero, so it
    // must not read as a shortage, whereas a single cent missing does.
    const Case cases[] = {
        {std::nullopt, SensEcart::aucun}, {0.0, SensEcart::aucun},    {-0.0, SensEcart::aucun},
        {3.0, SensEcart::excedent},       {-0.01, SensEcart::manque},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sensEcart(c.ecart), c.expected) << c.ecart.value_or(999);
    }
}

TEST(VentesLabels, DrawerTotalsAddOneTypeWhateverItsDirection) {
    // Fills just the three fields this test is about; the others keep their defaults.
    auto m = [](const char* type, double montant, const char* sens) {
        MouvementCaisse mv;
        mv.type = QString::fromLatin1(type);
        mv.montant = montant;
        mv.sens = QString::fromLatin1(sens);
        return mv;
    };
    // `SORTIE` adds up to 10 + 5.5 = 15.5: outgoing amounts are not subtracted, and the lower-case
    // `sortie` of 100 is not counted because types match exactly.
    const QList<MouvementCaisse> moves{m("SORTIE", 10, "OUT"), m("SORTIE", 5.5, "OUT"), m("APPORT", 20, "IN"),
                                       m("sortie", 100, "OUT"), m("OUVERTURE", 150, "IN")};
    struct Case {
        QString type;
        double expected;
    };
    const Case cases[] = {
        {u"SORTIE"_s, 15.5}, {u"APPORT"_s, 20}, {u"DEPOT_COFFRE"_s, 0}, {u"OUVERTURE"_s, 150}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(totalType(moves, c.type), c.expected) << c.type.toStdString();
    }
    // An unknown type does count in the theoretical balance and is shown under its raw code, while
    // the counting gap stays out of that balance.
    EXPECT_FALSE(compteDansLeSoldeTheorique(u"ECART_COMPTAGE"_s));
    EXPECT_TRUE(compteDansLeSoldeTheorique(u"INCONNU"_s));
    EXPECT_EQ(libelleTypeMouvementCaisse(u"INCONNU"_s), u"INCONNU"_s);
    EXPECT_EQ(aideTypeMouvementCaisse(u"APPORT"_s), std::nullopt);
    // A dash appears only when neither part holds text; with one part, the name stands alone
    // without a stray space.
    EXPECT_EQ(personne(std::nullopt, u" "_s), u"—"_s);
    EXPECT_EQ(personne(u"Alice"_s, std::nullopt), u"Alice"_s);
}

TEST(VentesLabels, PaymentMethodLabels) {
    struct Case {
        QString code;
        QString expected;
    };
    // Blanks around a code and its case are ignored, so `" cb "` is the card. `MOBILE_PAY` becomes
    // words with a single capital. `___` would leave nothing once split into words, so it comes
    // back unchanged.
    const Case cases[] = {
        {u" cb "_s, u"Carte bancaire"_s},
        {u"Espèces"_s, u"Espèces"_s},
        {u"ticket_resto"_s, u"Ticket restaurant"_s},
        {u"CARTE_CADEAU"_s, u"Carte cadeau"_s},
        {u"MOBILE_PAY"_s, u"Mobile pay"_s},
        {u"___"_s, u"___"_s},
        {u""_s, u""_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cfd::cfdPaymentMethodLabel(c.code), c.expected) << c.code.toStdString();
    }
}

}  // namespace
}  // namespace tavik::ventes
