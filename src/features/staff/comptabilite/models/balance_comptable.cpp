/*
 * Moves the balance between JSON and its structs, and hashes it. BalanceComptable::fromJson reads
 * the header fields and hands each entry of "lignes" to BalanceLigne::fromJson; toJson writes the
 * same keys back, and both toString methods wrap that JSON text. The two qHash functions are
 * chained, the hash of the balance's own fields seeding that of its lines.
 */
#include "features/staff/comptabilite/models/balance_comptable.h"

#include "core/utils/json_reader.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

// An amount the reader finds absent becomes 0, so a line cannot tell a missing amount from a real
// zero; the balance's own totals can.
BalanceLigne BalanceLigne::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .compteNum = r.string("compte_num"),
        .compteLibelle = r.string("compte_libelle"),
        .classe = static_cast<int>(r.integerOr("classe", 0)),
        .totalDebit = r.optNumberOrDecimalText("total_debit").value_or(0),
        .totalCredit = r.optNumberOrDecimalText("total_credit").value_or(0),
        .soldeDebiteur = r.optNumberOrDecimalText("solde_debiteur").value_or(0),
        .soldeCrediteur = r.optNumberOrDecimalText("solde_crediteur").value_or(0),
    };
}

Json BalanceLigne::toJson() const {
    return Json::object({{"compte_num", compteNum},
                         {"compte_libelle", compteLibelle},
                         {"classe", classe},
                         {"total_debit", totalDebit},
                         {"total_credit", totalCredit},
                         {"solde_debiteur", soldeDebiteur},
                         {"solde_crediteur", soldeCrediteur}});
}

QString BalanceLigne::toString() const {
    return u"BalanceLigne(%1)"_s.arg(toJson().toText());
}

// The totals and isEquilibre stay optional: none means the server gave no value, which differs
// from 0 or false. An absent view falls back to "GENERALE", the struct's own default.
BalanceComptable BalanceComptable::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .idResto = r.string("id_resto"),
        .dateDebut = r.string("date_debut"),
        .dateFin = r.string("date_fin"),
        .vue = r.stringOr("vue", u"GENERALE"_s),
        .lignes = r.listOrEmpty("lignes", &BalanceLigne::fromJson),
        .totalDebit = r.optNumberOrDecimalText("total_debit"),
        .totalCredit = r.optNumberOrDecimalText("total_credit"),
        .isEquilibre = r.optBool("is_equilibre"),
        .disclaimer = r.stringOr("disclaimer"),
    };
}

Json BalanceComptable::toJson() const {
    return Json::object({{"id_resto", idResto},
                         {"date_debut", dateDebut},
                         {"date_fin", dateFin},
                         {"vue", vue},
                         {"lignes", lignes},
                         {"total_debit", totalDebit},
                         {"total_credit", totalCredit},
                         {"is_equilibre", isEquilibre},
                         {"disclaimer", disclaimer}});
}

QString BalanceComptable::toString() const {
    return u"BalanceComptable(%1)"_s.arg(toJson().toText());
}

size_t qHash(const BalanceLigne& ligne, size_t seed) {
    return qHashMulti(seed, ligne.compteNum, ligne.compteLibelle, ligne.classe, ligne.totalDebit,
                      ligne.totalCredit, ligne.soldeDebiteur, ligne.soldeCrediteur);
}

// Each optional adds both its value and has_value(), so that an absent total (0, false) and a
// total of zero (0, true) feed different input to the hash.
size_t qHash(const BalanceComptable& balance, size_t seed) {
    size_t h =
        qHashMulti(seed, balance.idResto, balance.dateDebut, balance.dateFin, balance.vue,
                   balance.totalDebit.value_or(0), balance.totalDebit.has_value(),
                   balance.totalCredit.value_or(0), balance.totalCredit.has_value(),
                   balance.isEquilibre.value_or(false), balance.isEquilibre.has_value(), balance.disclaimer);
    // Each line's hash seeds the next, so the order of the lines counts, as it does when
    // operator== compares the lists.
    for (const BalanceLigne& ligne : balance.lignes) {
        h = qHash(ligne, h);
    }
    return h;
}

}  // namespace tavik::comptabilite
