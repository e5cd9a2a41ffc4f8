// The restaurant's VAT return: the CA3 preview of a month or a quarter, computed from the books'
// entries of the period (the sales bases and VAT by rate, the deductible VAT of the purchases). The regime of
// the tax settings decides which periods are asked for; the others are refused as the server does.

#include "areas/area_support.h"
#include "areas/compta_ledger.h"
#include "areas/demo_areas.h"

#include <QDate>
#include <QJsonArray>
#include <QRegularExpression>

#include <array>

namespace tavik::demo {

namespace {

using namespace Qt::StringLiterals;

const QString kParametresFiscaux = u"parametres_fiscaux"_s;
// Indexed from 0 while QDate::month() counts from 1, hence the `- 1` wherever a label is built.
const std::array<QString, 12> kNomsMoisCa3{u"janvier"_s,   u"février"_s, u"mars"_s,     u"avril"_s,
                                           u"mai"_s,       u"juin"_s,    u"juillet"_s,  u"août"_s,
                                           u"septembre"_s, u"octobre"_s, u"novembre"_s, u"décembre"_s};

// The sign is written apart from the digits because -50 / 100 is 0 and would lose it: -50 gives
// "-0.50". The padding keeps two decimals, so 5 gives "0.05" and not "0.5".
QString tvaDecimal(qint64 cents) {
    const qint64 magnitude = cents < 0 ? -cents : cents;
    return (cents < 0 ? u"-"_s : QString()) + QString::number(magnitude / 100) + u'.' +
           QString::number(magnitude % 100).rightJustified(2, u'0');
}

// Carries an amount in both forms, exact and in whole euros. Integer division drops the remainder
// towards zero, so the 50 cents are added on the side of the sign: 1249 gives 12, 1250 gives 13
// and -1250 gives -13.
QJsonObject tvaMontant(qint64 cents) {
    // Whole euros rounded half away from zero.
    const qint64 euros = (cents >= 0 ? cents + 50 : cents - 50) / 100;
    return QJsonObject{{u"decimal_precis"_s, tvaDecimal(cents)}, {u"arrondi_euro"_s, euros}};
}

// Both dates belong to the period. `trimestre` records which form of key was read, which
// ca3Preview compares with the regime.
struct PeriodeCa3 {
    QDate debut;
    QDate fin;
    bool trimestre = false;
    QString libelle;
};

// Reads "2025-02" as 1 to 28 February 2025, labelled "février 2025", and "2025-T2" as 1 April to
// 30 June 2025, labelled "T2 2025". A key of another form gives nullopt, an empty one included.
std::optional<PeriodeCa3> lirePeriode(const QString& cle) {
    static const QRegularExpression mois(u"^(\\d{4})-(\\d{2})$"_s);
    static const QRegularExpression trimestre(u"^(\\d{4})-T([1-4])$"_s);
    if (const auto m = mois.match(cle); m.hasMatch()) {
        const QDate debut(m.captured(1).toInt(), m.captured(2).toInt(), 1);
        // The pattern lets through any two digits, so a month such as 00 or 13 is caught here,
        // before it could index the month names.
        if (!debut.isValid()) {
            return std::nullopt;
        }
        // The last day is found as the day before the next month's first, which handles months of
        // 28 to 31 days alike.
        return PeriodeCa3{debut, debut.addMonths(1).addDays(-1), false,
                          kNomsMoisCa3[debut.month() - 1] + u' ' + QString::number(debut.year())};
    }
    if (const auto t = trimestre.match(cle); t.hasMatch()) {
        const int numero = t.captured(2).toInt();
        // Quarters 1 to 4 start in months 1, 4, 7 and 10: for T3, (3 - 1) * 3 + 1 = 7.
        const QDate debut(t.captured(1).toInt(), (numero - 1) * 3 + 1, 1);
        return PeriodeCa3{debut, debut.addMonths(3).addDays(-1), true,
                          u"T%1 %2"_s.arg(numero).arg(debut.year())};
    }
    return std::nullopt;
}

QJsonObject calculCa3(DemoBackend& backend, const QString& restoId, const QJsonObject& parametresFiscaux,
                      const PeriodeCa3& periodeCa3, const QString& userId);

// The first check to fail decides the answer. The regime is examined before the period, since it
// settles which form of period is acceptable: a restaurant under one of the two regimes refused
// with 409 gets that answer whatever period it asks for.
local_http::HttpAnswer ca3Preview(DemoBackend& backend, const DemoCall& call) {
    const QString restoId = call.query(u"id_resto"_s);
    if (auto refused = area::refuseOtherResto(call, restoId)) {
        return *refused;
    }
    const auto parametres = backend.store().firstWhere(kParametresFiscaux, u"id_resto"_s, restoId);
    if (!parametres) {
        return reply::error(422, u"Paramètres fiscaux absents."_s, u"CA3_PARAMETRES_FISCAUX_ABSENTS"_s);
    }
    const QString regime = parametres->value("regime_tva"_L1).toString();
    if (regime == u"FRANCHISE_BASE") {
        return reply::error(409, u"Établissement en franchise en base."_s, u"CA3_REGIME_FRANCHISE"_s);
    }
    if (regime == u"REEL_SIMPLIFIE") {
        return reply::error(409, u"Établissement au réel simplifié."_s, u"CA3_REGIME_SIMPLIFIE"_s);
    }
    const std::optional<PeriodeCa3> periode = lirePeriode(call.query(u"periode"_s));
    // Any regime that reaches this point and is not the quarterly one is treated as monthly, an
    // unknown or empty value included.
    const bool trimestriel = regime == u"REEL_NORMAL_TRIMESTRIEL";
    // The key must match the regime both ways: "2025-T1" is refused to a monthly filer and
    // "2025-01" to a quarterly one. Testing `!periode` first keeps the dereference after it valid.
    if (!periode || periode->trimestre != trimestriel) {
        return reply::error(422, u"Période invalide pour ce régime."_s, u"CA3_PERIODE_FORMAT_INVALIDE"_s);
    }
    // The demo's fiscal years are last year and this one.
    const int annee = QDate::currentDate().year();
    // In 2025 this accepts 2024 and 2025. Only the year is compared, so a month still to come in
    // the current year passes.
    if (periode->debut.year() < annee - 1 || periode->debut.year() > annee) {
        return reply::error(422, u"Aucun exercice ne couvre cette période."_s, u"EXERCICE_INTROUVABLE"_s);
    }
    return reply::json(calculCa3(backend, restoId, *parametres, *periode, call.who.userId));
}

// The return of a period as the preview computes it (and as a filed return keeps it).
QJsonObject calculCa3(DemoBackend& backend, const QString& restoId, const QJsonObject& parametresFiscaux,
                      const PeriodeCa3& periodeCa3, const QString& userId) {
    const QJsonObject* parametres = &parametresFiscaux;
    const PeriodeCa3* periode = &periodeCa3;
    // Nothing is refused from here on: a caller that must restrict the regime or the year does so
    // before the call, as ca3Preview does.
    const QString regime = parametres->value("regime_tva"_L1).toString();
    // The periodicity shown in the metadata follows the period passed in, not the regime.
    const bool trimestriel = periode->trimestre;
    const int annee = QDate::currentDate().year();

    // The figures are those of the books: the bases the sales entries credit, each rate's VAT as
    // its base times the rate and the deductible VAT their lines hold, so that the preview, the
    // pre-fill, the recap and the month's return entry agree.
    const QList<compta_ledger::Ecriture> ecritures =
        compta_ledger::ecritures(backend.store(), restoId, periode->debut, periode->fin, backend.now());
    const compta_ledger::TotauxTva totaux = compta_ledger::totauxTva(ecritures);
    // A purchase under a reverse charge is taxed at its rate as a sale is, and deducted alike.
    const auto taxable = [&](compta_ledger::Dixiemes taux) {
        return totaux.baseVentes.value(taux) + totaux.baseAutoliquidee.value(taux);
    };
    // Rates are in tenths of a percent, which keeps 5.5 % and 2.1 % whole: 55 and 21.
    const qint64 base20 = taxable(200), base10 = taxable(100), base55 = taxable(55), base21 = taxable(21);
    // Line 03 holds the acquisitions from a supplier in another country of the Union alone.
    const qint64 baseIntracommunautaire = totaux.totalBaseIntracommunautaire();
    qint64 ventesHt = 0;
    // Adds up the sales of every rate present, not just the four above, and leaves out the
    // reverse-charge purchases. The result can therefore differ from the sum of the four bases.
    for (const qint64 b : totaux.baseVentes) {
        ventesHt += b;
    }
    const qint64 deductible = totaux.totalDeductible();
    // The VAT given back on a bad debt written off in the period.
    const qint64 autreADeduire = totaux.totalRegularisee();
    const qint64 immobilisations = 0;
    const qint64 nbEcritures = ecritures.size();
    QJsonArray warnings;
    // A period without entries is still answered, with its figures and this warning, rather than
    // with an error.
    if (nbEcritures == 0) {
        warnings.append(QJsonObject{{u"code"_s, u"AUCUNE_ECRITURE_VALIDEE"_s},
                                    {u"severite"_s, u"WARNING"_s},
                                    {u"message"_s, u"Aucune écriture validée sur la période."_s},
                                    {u"contexte"_s, QJsonValue::Null}});
    }
    // Each rate's tax is its base times the rate, as the form computes it.
    const auto taxe = [&](compta_ledger::Dixiemes taux) {
        // Takes in the reverse-charge VAT because `taxable` takes in its base; with one and not
        // the other, a line's tax would no longer fit its base.
        return totaux.collecteeDeclaree(taux) + totaux.autoliquideeDeclaree(taux);
    };
    const qint64 tva20 = taxe(200);
    const qint64 tva10 = taxe(100);
    const qint64 tva55 = taxe(55);
    const qint64 tva21 = taxe(21);
    const qint64 brute = tva20 + tva10 + tva55 + tva21;
    // What the VAT accounts hold before the return clears them.
    const qint64 collecteeComptable = totaux.totalCollectee() + totaux.totalAutoliquidee() - autreADeduire;
    // VAT recovered on bad debts is added to the deductions instead of being taken off the gross
    // VAT, which stays tied to the bases by rate.
    const qint64 totalDeductible = deductible + immobilisations + autreADeduire;
    // At most one of `due` and `credit` is above zero. With 500.00 of gross VAT and 620.00
    // deductible, `due` is 0 and `credit` is 120.00; equal amounts give 0 for both.
    const qint64 due = std::max<qint64>(0, brute - totalDeductible);
    const qint64 credit = std::max<qint64>(0, totalDeductible - brute);
    const auto ligne = [](const char* taux, qint64 base, qint64 taxe) {
        return QJsonObject{{u"taux_pct"_s, QString::fromLatin1(taux)},
                           {u"base_ht"_s, tvaMontant(base)},
                           {u"taxe"_s, tvaMontant(taxe)}};
    };
    // The start date is enough to name the fiscal year, since a month or a quarter never straddles
    // two calendar years.
    const QString exercice = u"exo-%1"_s.arg(periode->debut.year());
    // Each amount is rounded to the euro by itself, so rounded lines need not add up to a rounded
    // total: two taxes of 10.50 show as 11 each while their total shows as 21. The exact decimals
    // do add up. No earlier credit or refund enters the result, so boxes 28 and 32 are equal. In
    // the audit part amounts are plain decimal strings, with the collected VAT's sign reversed:
    // 300.00 collected reads "-300.00".
    return QJsonObject{
        {u"metadata"_s,
         QJsonObject{
             {u"id_resto"_s, restoId},
             {u"raison_sociale_resto"_s, compta_ledger::raisonSociale(backend.store(), restoId)},
             {u"siret"_s,
              backend.store().find(u"restos"_s, restoId).value_or(QJsonObject{}).value("siret"_L1)},
             {u"numero_tva_intracommunautaire"_s, parametres->value("numero_tva_intracommunautaire"_L1)},
             {u"regime_tva"_s, regime},
             {u"periodicite"_s, trimestriel ? u"TRIMESTRIELLE"_s : u"MENSUELLE"_s},
             {u"exigibilite_tva"_s, parametres->value("exigibilite_tva"_L1)},
             {u"periode_libelle"_s, periode->libelle},
             {u"periode_debut"_s, periode->debut.toString(Qt::ISODate)},
             {u"periode_fin_inclusive"_s, periode->fin.toString(Qt::ISODate)},
             {u"id_exercice"_s, exercice},
             {u"exercice_statut"_s, periode->debut.year() < annee ? u"CLOTURE"_s : u"OUVERT"_s},
             {u"nb_ecritures_validees"_s, nbEcritures},
             {u"genere_le"_s, backend.now().toString(Qt::ISODateWithMs)},
             {u"genere_par_user_id"_s, userId}}},
        {u"cadre_a"_s,
         QJsonObject{{u"ligne_01_ventes_prestations_ht"_s, tvaMontant(ventesHt)},
                     {u"ligne_03_acquisitions_intracom_ht"_s, tvaMontant(baseIntracommunautaire)}}},
        {u"cadre_b_tva_brute"_s,
         QJsonObject{{u"ligne_08_taux_normal_20"_s, ligne("20", base20, tva20)},
                     {u"ligne_9B_taux_intermediaire_10"_s, ligne("10", base10, tva10)},
                     {u"ligne_10_taux_reduit_5_5"_s, ligne("5.5", base55, tva55)},
                     {u"ligne_11_taux_particulier_2_1"_s, ligne("2.1", base21, tva21)},
                     {u"ligne_16_total_tva_brute"_s, tvaMontant(brute)}}},
        {u"cadre_b_tva_deductible"_s,
         QJsonObject{{u"ligne_19_immobilisations"_s, tvaMontant(immobilisations)},
                     {u"ligne_20_autres_biens_services"_s, tvaMontant(deductible)},
                     {u"ligne_21_autre_tva_a_deduire"_s, tvaMontant(autreADeduire)},
                     {u"ligne_22_report_credit_anterieur"_s, tvaMontant(0)},
                     {u"ligne_23_total_tva_deductible"_s, tvaMontant(totalDeductible)}}},
        {u"resultat"_s, QJsonObject{{u"case_28_tva_due"_s, tvaMontant(due)},
                                    {u"case_25_credit_a_reporter"_s, tvaMontant(credit)},
                                    {u"case_26_remboursement_demande"_s, tvaMontant(0)},
                                    {u"case_32_total_a_payer"_s, tvaMontant(due)}}},
        {u"warnings"_s, warnings},
        {u"audit_brut"_s,
         QJsonObject{{u"soldes_par_compte"_s, QJsonObject{{u"445710"_s, tvaDecimal(-collecteeComptable)},
                                                          {u"445660"_s, tvaDecimal(totalDeductible)}}},
                     {u"bases_ht_reconstituees_par_taux"_s, QJsonObject{{u"20"_s, tvaDecimal(base20)},
                                                                        {u"10"_s, tvaDecimal(base10)},
                                                                        {u"5.5"_s, tvaDecimal(base55)},
                                                                        {u"2.1"_s, tvaDecimal(base21)}}},
                     {u"base_ht_70_observee"_s, tvaDecimal(ventesHt)}}},
    };
}

// The returns filed: each month 'mois_avant' 2 to 13 before the current one, filed on the 18th of
// the month after it; the last month is not filed yet. Their figures are frozen at filing.
QList<QJsonObject> declarationsDeposees(DemoBackend& backend, const QString& restoId) {
    QList<QJsonObject> out;
    const auto parametres = backend.store().firstWhere(kParametresFiscaux, u"id_resto"_s, restoId);
    // Without tax settings there are no returns: ca3Liste then answers an empty list and
    // ca3Declaration a 404.
    if (!parametres) {
        return out;
    }
    // Counting back from the first of the month keeps every step on a first; from a 31st,
    // addMonths would fall back to the last day of shorter months.
    const QDate premierDuMois(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    // Twelve returns, newest first: in June 2025 they run from April 2025 back to May 2024. Each
    // turn runs calculCa3, which reads the books again, so a call costs twelve computations.
    for (int avant = 2; avant <= 13; ++avant) {
        const QDate debut = premierDuMois.addMonths(-avant);
        // The key ends up in the return's id, as in "ca3-decl-2025-04", which is what
        // ca3Declaration searches for.
        const QString cle = debut.toString(u"yyyy-MM"_s);
        const PeriodeCa3 periode{debut, debut.addMonths(1).addDays(-1), false,
                                 kNomsMoisCa3[debut.month() - 1] + u' ' + QString::number(debut.year())};
        const QJsonObject snapshot =
            calculCa3(backend, restoId, *parametres, periode, u"user-camille-moreau"_s);
        // The list's three amounts are copied from the snapshot instead of being computed apart,
        // so a row and its detail show the same figures.
        const QJsonObject resultat = snapshot.value("resultat"_L1).toObject();
        // Seventeen days after the first is the 18th: April 2025 is filed on 18 May 2025 at 09:30
        // UTC. As the newest period is two months back, the filing date is always in a past month.
        const QDateTime depot(debut.addMonths(1).addDays(17), QTime(9, 30), Qt::UTC);
        out.append(QJsonObject{
            {u"id"_s, QString(u"ca3-decl-"_s + cle)},
            {u"periode_str"_s, cle},
            {u"periodicite"_s, u"MENSUELLE"_s},
            {u"case_28_tva_due"_s,
             resultat.value("case_28_tva_due"_L1).toObject().value("decimal_precis"_L1)},
            {u"case_25_credit_a_reporter"_s,
             resultat.value("case_25_credit_a_reporter"_L1).toObject().value("decimal_precis"_L1)},
            {u"case_32_total_a_payer"_s,
             resultat.value("case_32_total_a_payer"_L1).toObject().value("decimal_precis"_L1)},
            {u"finalized_at"_s, depot.toString(Qt::ISODateWithMs)},
            {u"snapshot"_s, snapshot}});
    }
    return out;
}

local_http::HttpAnswer ca3Liste(DemoBackend& backend, const DemoCall& call) {
    const QString restoId = call.query(u"id_resto"_s);
    if (auto refused = area::refuseOtherResto(call, restoId)) {
        return *refused;
    }
    QJsonArray items;
    // Taken by copy because the snapshot is removed from it: the list stays light, and the full
    // return is read one at a time through ca3Declaration.
    for (QJsonObject d : declarationsDeposees(backend, restoId)) {
        d.remove(u"snapshot"_s);
        items.append(d);
    }
    return reply::json(QJsonObject{{u"items"_s, items}, {u"total"_s, items.size()}});
}

local_http::HttpAnswer ca3Declaration(DemoBackend& backend, const DemoCall& call) {
    // The restaurant comes from the caller's session and not from the query, so there is no other
    // restaurant to refuse. An id holds only the month and is the same for every restaurant; this
    // value decides whose return is found.
    const QString restoId = call.who.restoId;
    for (const QJsonObject& d : declarationsDeposees(backend, restoId)) {
        if (d.value("id"_L1).toString() == call.arg(0)) {
            return reply::json(QJsonObject{{u"id"_s, d.value("id"_L1)},
                                           {u"periode_str"_s, d.value("periode_str"_L1)},
                                           {u"finalized_at"_s, d.value("finalized_at"_L1)},
                                           {u"snapshot"_s, d.value("snapshot"_L1)}});
        }
    }
    // Reached for a malformed id as well as for a month outside the twelve filed, such as last
    // month.
    return reply::error(404, u"Déclaration introuvable."_s, u"CA3_DECLARATION_INTROUVABLE"_s);
}

}  // namespace

// The handlers keep a pointer to the backend, which must therefore still exist whenever one of
// them runs. The two fixed paths take the restaurant from the query, while the last one takes a
// return's id from the path.
void addTvaArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    backend.route("GET", u"/ca3/preview"_s, Access::Person,
                  [b](const DemoCall& call) { return ca3Preview(*b, call); });
    backend.route("GET", u"/ca3/list"_s, Access::Person,
                  [b](const DemoCall& call) { return ca3Liste(*b, call); });
    backend.route("GET", u"/ca3/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return ca3Declaration(*b, call); });
}

}  // namespace tavik::demo
