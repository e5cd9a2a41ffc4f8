// A return not filed after its deadline, as the publisher's VAT pages warn of it.

#include "features/admin/editeur/models/editeur_periode_tva.h"
#include "features/admin/editeur/utils/editeur_ca3_format.h"

#include <gtest/gtest.h>

namespace tavik::editeur {
namespace {

using namespace Qt::StringLiterals;

// Checks which VAT returns count as late and how the warning words them. depotEnRetard judges one
// period, periodesEnRetardDeDepot keeps and sorts the late ones of a list, and texteRetardDeDepot
// turns that result into a sentence. The current time is passed in, so the day counts here do not
// depend on when the tests run.
EditeurPeriodeTva periode(const QString& libelle, EditeurStatutPeriodeTva statut, const QDate& limite) {
    EditeurPeriodeTva p;
    p.id = libelle;
    p.libelle = libelle;
    p.statut = statut;
    // The start follows the deadline two months behind, so 24/12/2026 gives 24/10/2026. Without a
    // deadline there is nothing to count from and a fixed date is used.
    p.dateDebut = limite.isValid() ? limite.addMonths(-2) : QDate(2026, 1, 1);
    p.dateLimiteDepot = limite;
    return p;
}

TEST(EditeurDepotEnRetard, AReturnNotFiledAfterItsDeadlineIsLateAndOnlyThen) {
    const QDateTime maintenant(QDate(2027, 1, 2), QTime(7, 40));
    struct Cas {
        const char* nom;
        EditeurStatutPeriodeTva statut;
        QDate limite;
        bool enRetard;
    };
    // The limit lies between yesterday and today: with the clock at 2 January, a deadline of the
    // 1st is late and one of the 2nd is still in time. Filed and locked returns are not late
    // however old their deadline, and an invalid QDate stands for no deadline.
    const Cas cas[] = {
        {"brouillon, échéance passée", EditeurStatutPeriodeTva::brouillon, QDate(2026, 12, 24), true},
        {"préparée, échéance passée", EditeurStatutPeriodeTva::preparee, QDate(2026, 11, 24), true},
        {"préparée, échéance hier", EditeurStatutPeriodeTva::preparee, QDate(2027, 1, 1), true},
        {"brouillon, échéance aujourd'hui", EditeurStatutPeriodeTva::brouillon, QDate(2027, 1, 2), false},
        {"brouillon, échéance à venir", EditeurStatutPeriodeTva::brouillon, QDate(2027, 1, 24), false},
        {"déposée après l'échéance", EditeurStatutPeriodeTva::deposee, QDate(2026, 10, 24), false},
        {"verrouillée", EditeurStatutPeriodeTva::verrouillee, QDate(2026, 2, 24), false},
        {"sans échéance", EditeurStatutPeriodeTva::brouillon, QDate(), false},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(depotEnRetard(periode(u"P"_s, c.statut, c.limite), maintenant), c.enRetard) << c.nom;
    }
}

TEST(EditeurDepotEnRetard, TheWarningNamesEachLateReturnOldestFirstWithItsDeadlineAndDays) {
    const QDateTime maintenant(QDate(2027, 1, 2), QTime(7, 40));
    // The list is out of order and includes one period not yet due and one already filed, so both
    // the filter and the sort have work to do.
    const QList<EditeurPeriodeTva> periodes{
        periode(u"Décembre 2026"_s, EditeurStatutPeriodeTva::brouillon, QDate(2027, 1, 24)),
        periode(u"Novembre 2026"_s, EditeurStatutPeriodeTva::brouillon, QDate(2026, 12, 24)),
        periode(u"Septembre 2026"_s, EditeurStatutPeriodeTva::deposee, QDate(2026, 10, 24)),
        periode(u"Octobre 2026"_s, EditeurStatutPeriodeTva::preparee, QDate(2026, 11, 24)),
    };
    const QList<EditeurPeriodeTva> enRetard = periodesEnRetardDeDepot(periodes, maintenant);
    ASSERT_EQ(enRetard.size(), 2);
    EXPECT_EQ(enRetard[0].libelle, u"Octobre 2026"_s);
    EXPECT_EQ(enRetard[1].libelle, u"Novembre 2026"_s);
    // From 24 November to 2 January there are 6 + 31 + 2 = 39 days, and from 24 December 7 + 2 =
    // 9.
    EXPECT_EQ(
        texteRetardDeDepot(enRetard, maintenant),
        u"Les CA3 de Octobre 2026 (échéance du 24/11/2026, dépassée de 39 jours), Novembre 2026 "
        u"(échéance du 24/12/2026, dépassée de 9 jours) ne sont pas déposées. Déposez-les dans l’ordre au "
        u"plus vite : un dépôt tardif expose à l’intérêt de retard et à une majoration."_s);
    // One return late by one day switches the sentence to the singular throughout, and the count
    // becomes "d’un jour".
    EXPECT_EQ(
        texteRetardDeDepot(
            {periode(u"Décembre 2026"_s, EditeurStatutPeriodeTva::brouillon, QDate(2027, 1, 1))}, maintenant),
        u"La CA3 de Décembre 2026 (échéance du 01/01/2027, dépassée d’un jour) n’est pas déposée. "
        u"Déposez-la au plus vite : un dépôt tardif expose à l’intérêt de retard et à une majoration."_s);
    // With nothing late the text is empty, which a caller can test to show no warning.
    EXPECT_TRUE(texteRetardDeDepot({}, maintenant).isEmpty());
}

}  // namespace
}  // namespace tavik::editeur
