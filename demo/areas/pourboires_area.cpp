// The monthly redistribution of tips: each month's situation (what was encashed, what is still
// owed, the payout in force and the cancelled ones), the payout's statement and its CSV file, a
// new payout checked as the server checks it, and a cancellation that keeps the payout in the
// books. Seeded months are counted back from the current one, so the year always ends last month.

#include "areas/area_support.h"
#include "areas/bill_rows.h"
#include "areas/compta_ledger.h"
#include "areas/demo_areas.h"

#include <QDate>
#include <QJsonArray>
#include <QSet>

namespace tavik::demo {

using namespace Qt::StringLiterals;

namespace {

// Rows of the three collections carry "id_resto". Month rows and payout rows are joined by
// "decalage", the number of months back from the current one, and both keep their amounts in
// cents.
const QString kPbMois = u"pourboires_mois"_s;
const QString kPbReversements = u"pourboires_reversements"_s;
const QString kPbBeneficiaires = u"pourboires_beneficiaires"_s;

// Indexed from zero while QDate counts months from 1, hence the "- 1" where it is read. The names
// hold accents, so they go through QString::fromUtf8.
const char* const kNomsMois[] = {"janvier", "février", "mars",      "avril",   "mai",      "juin",
                                 "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};

// Cents as euros with a dot and two decimals: 1205 gives "12.05". The sign is written apart
// because integer division would lose it on small amounts: -50 / 100 is 0, yet the text must be
// "-0.50".
QString montantTexte(qint64 cents) {
    const qint64 magnitude = cents < 0 ? -cents : cents;
    return u"%1%2.%3"_s.arg(cents < 0 ? u"-"_s : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

// Months back from the current one, and the other way round.
QDate moisCourant(DemoBackend& backend) {
    // The month is taken from the local date, so the change of month follows the restaurant
    // machine's midnight and not UTC's.
    const QDate today = backend.now().toLocalTime().date();
    return QDate(today.year(), today.month(), 1);
}
// Counts both months on one scale of year * 12 + month, so a change of year needs no special case.
// With June 2025 as the current month, April 2025 gives 24306 - 24304 = 2 and December 2024 gives
// 24306 - 24300 = 6. The current month is 0 and a month to come is negative.
int decalageDe(DemoBackend& backend, int annee, int mois) {
    const QDate courant = moisCourant(backend);
    return (courant.year() * 12 + courant.month()) - (annee * 12 + mois);
}
// The reverse of decalageDe. Callers pass decalage - 1 to get the first day of the following
// month, which also works for the current month, where the argument becomes -1.
QDate premierJourDu(DemoBackend& backend, int decalage) {
    return moisCourant(backend).addMonths(-decalage);
}
QString libelleDu(DemoBackend& backend, int decalage) {
    const QDate jour = premierJourDu(backend, decalage);
    return QString::fromUtf8(kNomsMois[jour.month() - 1]) + u' ' + QString::number(jour.year());
}

// Reads an amount already held in cents. An absent key counts as 0, which lets month rows leave
// out the carry-over fields they don't need.
qint64 cents(const QJsonObject& row, QLatin1StringView key) {
    return static_cast<qint64>(row.value(key).toDouble());
}

// The tips the payments of the month carried, in cents: the business days of its first to its
// last day, as the dashboard counts them.
qint64 collecteDu(DemoBackend& backend, const QString& restoId, int decalage) {
    // The last day is found as the day before the next month's first, so the length of the month
    // never has to be known: for April, 1 May minus one day is 30 April.
    return bill_rows::tipsOfDays(backend, restoId, premierJourDu(backend, decalage),
                                 premierJourDu(backend, decalage - 1).addDays(-1));
}

// A month may have no row at all. Callers that go on to compute amounts replace the missing row
// with one holding just its "decalage", since aReverser reads the month from there.
std::optional<QJsonObject> moisDu(DemoBackend& backend, const QString& restoId, int decalage) {
    for (const QJsonObject& row : backend.store().where(kPbMois, u"id_resto"_s, restoId)) {
        if (row.value("decalage"_L1).toInt() == decalage) {
            return row;
        }
    }
    return std::nullopt;
}

// Cancelled payouts are included. periodeAnswer lists them, and creerReversement counts them to
// number the next one.
QList<QJsonObject> reversementsDu(DemoBackend& backend, const QString& restoId, int decalage) {
    QList<QJsonObject> found;
    for (const QJsonObject& row : backend.store().where(kPbReversements, u"id_resto"_s, restoId)) {
        if (row.value("decalage"_L1).toInt() == decalage) {
            found.append(row);
        }
    }
    return found;
}

// A row without "annule" reads as false and so is in force, which is how a new payout is stored.
// There is at most one to find among payouts made here, because creerReversement refuses a second
// while this returns a row.
std::optional<QJsonObject> reversementEnVigueur(DemoBackend& backend, const QString& restoId, int decalage) {
    for (const QJsonObject& row : reversementsDu(backend, restoId, decalage)) {
        if (!row.value("annule"_L1).toBool()) {
            return row;
        }
    }
    return std::nullopt;
}

// An unknown id gives an empty object rather than an error. beneficiairesProposes tests for it,
// while reversementAnswer still shows the line, without a usable name.
QJsonObject userOf(DemoBackend& backend, const QString& userId) {
    for (const QString& collection : {u"users"_s}) {
        if (const auto user = backend.store().find(collection, userId)) {
            return *user;
        }
    }
    return {};
}

QString nomDe(const QJsonObject& user) {
    return user.value("first_name"_L1).toString() + u' ' + user.value("last_name"_L1).toString();
}

// The total is not stored on the payout: it is summed from the lines each time, so the total shown
// and the lines can't disagree.
qint64 totalDu(const QJsonObject& reversement) {
    qint64 total = 0;
    for (const QJsonValue& ligne : reversement.value("lignes"_L1).toArray()) {
        total += cents(ligne.toObject(), "montant"_L1);
    }
    return total;
}

// An explicit date wins. Otherwise "jour" is a day of the month after the period, 1 when absent:
// with June 2025 current, decalage 2 and jour 5 mean a payout for April made on 5 May 2025. The "-
// 1" is there because addDays starts from day 1.
QString jourDuReversement(DemoBackend& backend, const QJsonObject& reversement) {
    if (reversement.contains("date_reversement"_L1)) {
        return reversement.value("date_reversement"_L1).toString();
    }
    const int decalage = reversement.value("decalage"_L1).toInt();
    return premierJourDu(backend, decalage - 1)
        .addDays(reversement.value("jour"_L1).toInt(1) - 1)
        .toString(Qt::ISODate);
}

// A seeded cancellation names its day in the month after the period; a live one its instant.
QJsonValue annuleLe(DemoBackend& backend, const QJsonObject& reversement) {
    // The type test tells the two forms apart. When the field holds no text, "annule_jour" is
    // counted like "jour" above: decalage 2 and annule_jour 10, seen from June 2025, give 10 May
    // 2025.
    if (reversement.value("annule_le"_L1).isString()) {
        return reversement.value("annule_le"_L1);
    }
    const int decalage = reversement.value("decalage"_L1).toInt();
    return premierJourDu(backend, decalage - 1)
        .addDays(reversement.value("annule_jour"_L1).toInt(1) - 1)
        .toString(Qt::ISODate);
}

// Names and roles are looked up in the users when the answer is built, so a renamed person appears
// under the new name on old payouts too. Line ids are not stored either: they are made from the
// payout's id and the line's rank, starting at 1, so they stay stable as long as the order of the
// lines does.
QJsonObject reversementAnswer(DemoBackend& backend, const QJsonObject& reversement) {
    const QDate premier = premierJourDu(backend, reversement.value("decalage"_L1).toInt());
    QJsonArray lignes;
    int rang = 0;
    for (const QJsonValue& value : reversement.value("lignes"_L1).toArray()) {
        const QJsonObject ligne = value.toObject();
        const QJsonObject user = userOf(backend, ligne.value("id_user"_L1).toString());
        lignes.append(QJsonObject{
            {u"id"_s, QString(reversement.value("id"_L1).toString() + u"-l"_s + QString::number(++rang))},
            {u"id_user"_s, ligne.value("id_user"_L1)},
            {u"nom_beneficiaire"_s, nomDe(user)},
            {u"role_beneficiaire"_s, user.value("role"_L1)},
            {u"montant"_s, montantTexte(cents(ligne, "montant"_L1))}});
    }
    return QJsonObject{{u"id"_s, reversement.value("id"_L1)},
                       {u"periode_annee"_s, premier.year()},
                       {u"periode_mois"_s, premier.month()},
                       {u"montant_total"_s, montantTexte(totalDu(reversement))},
                       {u"mode_reversement"_s, reversement.value("mode"_L1)},
                       {u"cle_repartition"_s, reversement.value("cle"_L1)},
                       {u"date_reversement"_s, jourDuReversement(backend, reversement)},
                       {u"commentaire"_s, reversement.value("commentaire"_L1)},
                       {u"lignes"_s, lignes}};
}

// What a payout of the month must distribute now: nothing once paid or settled.
qint64 aReverser(DemoBackend& backend, const QString& restoId, const QJsonObject& mois) {
    const int decalage = mois.value("decalage"_L1).toInt();
    // Both cases give 0 for different reasons: the month was settled by another month's payout, or
    // it has its own. Cancelling a payout takes it out of force, so the whole amount becomes due
    // again with nothing else to update.
    if (mois.contains("soldee_par_decalage"_L1) || reversementEnVigueur(backend, restoId, decalage)) {
        return 0;
    }
    // What was collected, plus what earlier months left due, minus what is passed on to a later
    // month. With 10000 collected, 1500 carried in and 500 carried out, 11000 cents are due.
    return collecteDu(backend, restoId, decalage) + cents(mois, "reliquat_anterieur"_L1) -
           cents(mois, "reliquat_reporte"_L1);
}

// Covers the whole restaurant, not the month being viewed: each month row adds what aReverser
// still finds due, and months paid or settled add 0.
qint64 detteRestante(DemoBackend& backend, const QString& restoId) {
    qint64 dette = 0;
    for (const QJsonObject& mois : backend.store().where(kPbMois, u"id_resto"_s, restoId)) {
        dette += aReverser(backend, restoId, mois);
    }
    return dette;
}

QJsonArray beneficiairesProposes(DemoBackend& backend, const QString& restoId) {
    QJsonArray proposes;
    for (const QJsonObject& row : backend.store().where(kPbBeneficiaires, u"id_resto"_s, restoId)) {
        const QJsonObject user = userOf(backend, row.value("id_user"_L1).toString());
        // People who are no longer active, or whose user is gone, are dropped. A user without
        // "is_active" counts as active. creerReversement accepts beneficiaries from this list
        // alone, so a change here also changes who can be paid.
        if (user.isEmpty() || !user.value("is_active"_L1).toBool(true)) {
            continue;
        }
        proposes.append(QJsonObject{{u"id_user"_s, row.value("id_user"_L1)},
                                    {u"nom"_s, nomDe(user)},
                                    {u"role"_s, user.value("role"_L1)},
                                    {u"contact_clientele"_s, row.value("contact_clientele"_L1)}});
    }
    return proposes;
}

QJsonObject periodeAnswer(DemoBackend& backend, const QString& restoId, int decalage) {
    const QDate premier = premierJourDu(backend, decalage);
    const QJsonObject mois =
        moisDu(backend, restoId, decalage).value_or(QJsonObject{{u"decalage"_s, decalage}});
    QJsonArray annulations;
    for (const QJsonObject& row : reversementsDu(backend, restoId, decalage)) {
        if (row.value("annule"_L1).toBool()) {
            annulations.append(QJsonObject{{u"id"_s, row.value("id"_L1)},
                                           {u"montant_total"_s, montantTexte(totalDu(row))},
                                           {u"date_reversement"_s, jourDuReversement(backend, row)},
                                           {u"motif_annulation"_s, row.value("motif"_L1)},
                                           {u"annule_le"_s, annuleLe(backend, row)}});
        }
    }
    // Stays empty when the month is unpaid or has only cancelled payouts. The answer then holds a
    // JSON null for "reversement", so the key is there in both cases.
    const std::optional<QJsonObject> enVigueur = reversementEnVigueur(backend, restoId, decalage);
    return QJsonObject{
        {u"periode_annee"_s, premier.year()},
        {u"periode_mois"_s, premier.month()},
        {u"periode_libelle"_s, libelleDu(backend, decalage)},
        {u"periode_echue"_s, decalage > 0},
        {u"montant_collecte"_s, montantTexte(collecteDu(backend, restoId, decalage))},
        {u"montant_a_reverser"_s, montantTexte(aReverser(backend, restoId, mois))},
        {u"dette_restante"_s, montantTexte(detteRestante(backend, restoId))},
        {u"reversement"_s, enVigueur ? QJsonValue(reversementAnswer(backend, *enVigueur)) : QJsonValue()},
        {u"reliquat_anterieur"_s, montantTexte(cents(mois, "reliquat_anterieur"_L1))},
        {u"reliquat_reporte"_s, montantTexte(cents(mois, "reliquat_reporte"_L1))},
        {u"periode_soldee_par"_s,
         mois.contains("soldee_par_decalage"_L1)
             ? QJsonValue(libelleDu(backend, mois.value("soldee_par_decalage"_L1).toInt()))
             : QJsonValue()},
        {u"annulations"_s, annulations},
        {u"beneficiaires_proposes"_s, beneficiairesProposes(backend, restoId)}};
}

// Takes the year and the month from the path, in that order. Text that isn't a number and values
// out of range end the same way, with no offset, so callers have one case to handle. Months to
// come pass and give a negative offset.
std::optional<int> decalageDemande(DemoBackend& backend, const DemoCall& call) {
    bool anneeLue = false;
    bool moisLu = false;
    const int annee = call.arg(0).toInt(&anneeLue);
    const int mois = call.arg(1).toInt(&moisLu);
    if (!anneeLue || !moisLu || mois < 1 || mois > 12 || annee < 2000 || annee > 2100) {
        return std::nullopt;
    }
    return decalageDe(backend, annee, mois);
}

local_http::HttpAnswer getPeriode(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseUnlessManager(backend, call)) {
        return *refused;
    }
    // Unlike the statement routes, a valid month without any payout is answered here, with its
    // amounts and a null payout.
    const std::optional<int> decalage = decalageDemande(backend, call);
    if (!decalage) {
        return reply::notFound(u"Période introuvable."_s);
    }
    return reply::json(periodeAnswer(backend, call.who.restoId, *decalage));
}

QJsonObject etatAnswer(DemoBackend& backend, const QString& restoId, const QJsonObject& reversement) {
    const int decalage = reversement.value("decalage"_L1).toInt();
    const QDate premier = premierJourDu(backend, decalage);
    const QJsonObject mois = moisDu(backend, restoId, decalage).value_or(QJsonObject{});
    const QJsonObject resto = backend.store().find(u"restos"_s, restoId).value_or(QJsonObject{});
    const qint64 anterieur = cents(mois, "reliquat_anterieur"_L1);
    const qint64 total = totalDu(reversement);
    QJsonArray origines;
    for (const QJsonObject& autre : backend.store().where(kPbMois, u"id_resto"_s, restoId)) {
        // The field holds the offset of the month whose payout settled this one. Its default is -1
        // because 0 is a real offset, the current month's, and a month that was never settled this
        // way must not match it.
        if (autre.value("soldee_par_decalage"_L1).toInt(-1) == decalage) {
            const QDate debut = premierJourDu(backend, autre.value("decalage"_L1).toInt());
            origines.append(QJsonObject{
                {u"periode_annee"_s, debut.year()},
                {u"periode_mois"_s, debut.month()},
                {u"periode_libelle"_s, libelleDu(backend, autre.value("decalage"_L1).toInt())},
                {u"montant"_s,
                 montantTexte(collecteDu(backend, restoId, autre.value("decalage"_L1).toInt()))}});
        }
    }
    // Tips encashed on the month before after its payout are carried into this one.
    if (const auto avant = moisDu(backend, restoId, decalage + 1);
        avant && cents(*avant, "reliquat_reporte"_L1) > 0) {
        // decalage + 1 is one month further back, since offsets grow towards the past.
        const QDate debut = premierJourDu(backend, decalage + 1);
        origines.append(QJsonObject{{u"periode_annee"_s, debut.year()},
                                    {u"periode_mois"_s, debut.month()},
                                    {u"periode_libelle"_s, libelleDu(backend, decalage + 1)},
                                    {u"montant"_s, montantTexte(cents(*avant, "reliquat_reporte"_L1))}});
    }
    // The lines are taken from reversementAnswer, so names and formatted amounts match the month's
    // page, then renamed to the statement's shorter keys.
    QJsonArray lignes;
    for (const QJsonValue& ligne : reversementAnswer(backend, reversement).value("lignes"_L1).toArray()) {
        lignes.append(QJsonObject{{u"nom"_s, ligne["nom_beneficiaire"_L1]},
                                  {u"role"_s, ligne["role_beneficiaire"_L1]},
                                  {u"montant"_s, ligne["montant"_L1]}});
    }
    const QString jour = jourDuReversement(backend, reversement);
    // For the first payout of April 2025 this is "PB-2025-04-1". The month is padded to two
    // digits, and "numero" counts as 1 on a row without it. The accounting entry below reuses the
    // text after its first three characters, giving "OD-2025-04-1".
    const QString reference = u"PB-%1-%2-%3"_s.arg(premier.year())
                                  .arg(premier.month(), 2, 10, QLatin1Char('0'))
                                  .arg(reversement.value("numero"_L1).toInt(1));
    // The payout's total is split by taking the earlier months' part away: of 11000 cents with
    // 1500 carried in, 95.00 belongs to the period and 15.00 to the carry-over. "origines" names
    // the months behind that second part.
    return QJsonObject{
        {u"etablissement"_s,
         QJsonObject{{u"nom"_s, resto.value("nom"_L1)}, {u"siret"_s, resto.value("siret"_L1)}}},
        {u"periode_annee"_s, premier.year()},
        {u"periode_mois"_s, premier.month()},
        {u"periode_libelle"_s, libelleDu(backend, decalage)},
        {u"reference_piece"_s, reference},
        {u"montant_total"_s, montantTexte(total)},
        {u"mode_reversement"_s, reversement.value("mode"_L1)},
        {u"cle_repartition"_s, reversement.value("cle"_L1)},
        {u"date_reversement"_s, jour},
        {u"decomposition"_s,
         QJsonObject{
             {u"montant_periode"_s, montantTexte(total - anterieur)},
             {u"reliquat_anterieur"_s, montantTexte(anterieur)},
             {u"explication"_s,
              anterieur > 0 ? u"Le reversement solde aussi les pourboires restés dus des mois précédents."_s
                            : u"Le reversement porte sur les seuls pourboires encaissés sur le mois."_s},
             {u"origines"_s, origines}}},
        {u"commentaire"_s, reversement.value("commentaire"_L1)},
        {u"genere_le"_s, area::isoTime(backend.now())},
        {u"lignes"_s, lignes},
        {u"ecriture_comptable"_s, QJsonObject{{u"numero_ecriture"_s, QString(u"OD-"_s + reference.mid(3))},
                                              {u"date_ecriture"_s, jour},
                                              {u"journal_code"_s, u"OD"_s}}},
        {u"exoneration"_s,
         QJsonObject{
             {u"en_vigueur"_s, true},
             {u"annee_debut"_s, 2022},
             {u"annee_fin"_s, 2025},
             {u"applicable_a_la_periode"_s, premier.year() <= 2025},
             {u"condition"_s,
              u"Pourboires versés à des salariés dont la rémunération ne dépasse pas 1,6 SMIC."_s},
             {u"source"_s, u"Loi n° 2022-1158 du 16 août 2022, article 5."_s},
             {u"limite_tavik"_s,
              u"Tavik trace les montants reversés ; le plafond de rémunération se vérifie sur la paie."_s}}},
        {u"mentions"_s, QJsonArray{u"Document établi à partir de la comptabilité de l'établissement."_s,
                                   u"Conservez-le avec la pièce comptable du reversement."_s}}};
}

// The statement and its file exist only for a month whose payout is in force.
template <typename F>
local_http::HttpAnswer avecReversementEnVigueur(DemoBackend& backend, const DemoCall& call, F&& answer) {
    // The right is checked before anything is read, so a caller who is refused learns nothing
    // about the month.
    if (auto refused = area::refuseUnlessManager(backend, call)) {
        return *refused;
    }
    const std::optional<int> decalage = decalageDemande(backend, call);
    const std::optional<QJsonObject> reversement =
        decalage ? reversementEnVigueur(backend, call.who.restoId, *decalage) : std::nullopt;
    // An unreadable month and a month without a payout in force get the same 404 with the same
    // code.
    if (!reversement) {
        return reply::error(404, u"Aucun reversement en vigueur pour ce mois."_s,
                            u"POURBOIRE_REVERSEMENT_INTROUVABLE"_s);
    }
    // The callback gets the finished statement and only decides its form, so the JSON answer and
    // the CSV file show the same figures.
    return answer(etatAnswer(backend, call.who.restoId, *reversement));
}

local_http::HttpAnswer getEtat(DemoBackend& backend, const DemoCall& call) {
    return avecReversementEnVigueur(backend, call, [](const QJsonObject& etat) { return reply::json(etat); });
}

// Quotes inside the value are doubled and the whole is quoted: Le "Port" becomes "Le ""Port""". A
// semicolon in a name then stays within its field instead of opening a new column.
QString champCsv(const QString& value) {
    QString quoted = value;
    quoted.replace(u'"', u"\"\""_s);
    return u'"' + quoted + u'"';
}

// Works from the statement's JSON alone and never goes back to the store. A key that is absent
// reads as empty text, so its cell is blank and the rows keep their shape.
local_http::HttpAnswer etatEnCsv(const QJsonObject& etat) {
    QStringList lines{u"Établissement;%1"_s.arg(champCsv(etat["etablissement"_L1]["nom"_L1].toString())),
                      u"Période;%1"_s.arg(champCsv(etat["periode_libelle"_L1].toString())),
                      u"Pièce;%1"_s.arg(champCsv(etat["reference_piece"_L1].toString())),
                      u"Date du reversement;%1"_s.arg(etat["date_reversement"_L1].toString()),
                      u"Bénéficiaire;Rôle;Montant"_s};
    for (const QJsonValue& ligne : etat["lignes"_L1].toArray()) {
        // The three values go into one arg call, which fills the places in a single pass. With
        // chained calls, a name containing "%2" would itself be replaced by the next value.
        lines.append(u"%1;%2;%3"_s.arg(champCsv(ligne["nom"_L1].toString()), ligne["role"_L1].toString(),
                                       ligne["montant"_L1].toString()));
    }
    lines.append(u"Total;;%1"_s.arg(etat["montant_total"_L1].toString()));
    local_http::HttpAnswer answer;
    // The three leading bytes are the UTF-8 byte order mark, by which spreadsheet programs
    // recognise the encoding and show the accents properly. Lines end in CRLF, the last one
    // included.
    answer.body = "\xEF\xBB\xBF" + lines.join(u"\r\n"_s).toUtf8() + "\r\n";
    answer.headers = {{"Content-Type", "text/csv; charset=utf-8"}};
    return answer;
}

local_http::HttpAnswer exportEtat(DemoBackend& backend, const DemoCall& call) {
    return avecReversementEnVigueur(backend, call, &etatEnCsv);
}

// Puts the code ahead of the text, the reverse of reply::error, so the refusals below read by
// their code.
local_http::HttpAnswer refus(int status, const QString& code, const QString& detail) {
    return reply::error(status, detail, code);
}

// The shares of an equal split: whole cents, the odd ones to the first people.
QList<qint64> partsEgales(qint64 total, qsizetype count) {
    // The parts always add up to the total: 1000 cents between 3 people give 334, 333 and 333.
    // With a count of 0 the loop doesn't run, so nothing is divided by zero. The total must not be
    // negative, as a negative remainder would be handed to nobody; creerReversement has refused
    // such totals before calling.
    QList<qint64> parts;
    for (qsizetype i = 0; i < count; ++i) {
        parts.append(total / count + (i < total % count ? 1 : 0));
    }
    return parts;
}

local_http::HttpAnswer creerReversement(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseUnlessManager(backend, call)) {
        return *refused;
    }
    const QJsonObject body = call.body();
    const QString restoId = call.who.restoId;
    // An absent or non-numeric year or month reads as 0 and is caught by the range check below.
    const int annee = body.value("periode_annee"_L1).toInt();
    const int moisNumero = body.value("periode_mois"_L1).toInt();
    const QString mode = body.value("mode_reversement"_L1).toString();
    const QString cle = body.value("cle_repartition"_L1).toString();
    // Faults of form are gathered and answered together, so that a form can mark all its fields at
    // once. The business refusals further down stop at the first one met.
    QList<FieldError> errors;
    if (moisNumero < 1 || moisNumero > 12 || annee < 2000 || annee > 2100) {
        errors.append({u"periode_mois"_s, u"Période invalide."_s});
    }
    if (mode != u"AVEC_LA_PAIE" && mode != u"VIREMENT") {
        errors.append({u"mode_reversement"_s, u"Mode de reversement inconnu."_s});
    }
    if (cle != u"PARTS_EGALES" && cle != u"MANUELLE") {
        errors.append({u"cle_repartition"_s, u"Clé de répartition inconnue."_s});
    }
    const std::optional<QDate> jour = [&]() -> std::optional<QDate> {
        const QDate d = QDate::fromString(body.value("date_reversement"_L1).toString(), Qt::ISODate);
        return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    }();
    if (!jour) {
        errors.append({u"date_reversement"_s, u"Date attendue au format AAAA-MM-JJ."_s});
    }
    // Must come before any use of the date: past this point "jour" is known to hold a value and is
    // dereferenced without another test.
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    const int decalage = decalageDe(backend, annee, moisNumero);
    // 0 is the current month, still running, and negative offsets are months to come. Only a
    // finished month can be paid out.
    if (decalage <= 0) {
        return refus(409, u"POURBOIRE_PERIODE_NON_ECHUE"_s, u"La période n'est pas échue."_s);
    }
    const QJsonObject mois =
        moisDu(backend, restoId, decalage).value_or(QJsonObject{{u"decalage"_s, decalage}});
    // This test and the next come before the amount is computed because aReverser gives 0 in both
    // cases, and the caller would be told there is nothing to pay instead of the real reason.
    if (mois.contains("soldee_par_decalage"_L1)) {
        return refus(409, u"POURBOIRE_PERIODE_DEJA_SOLDEE_PAR_POSTERIEURE"_s, u"Période déjà soldée."_s);
    }
    if (reversementEnVigueur(backend, restoId, decalage)) {
        return refus(409, u"POURBOIRE_REVERSEMENT_DEJA_ENREGISTRE"_s, u"Reversement déjà enregistré."_s);
    }
    const qint64 total = aReverser(backend, restoId, mois);
    if (total <= 0) {
        return refus(409, u"POURBOIRE_RIEN_A_REVERSER"_s, u"Rien à reverser."_s);
    }
    // The caller sends back the total it was shown. If it differs from the one computed now, for
    // instance because a tip was added in between, the payout is refused rather than recorded for
    // an amount nobody saw.
    if (call.amount(u"montant_total"_s) != total) {
        return refus(409, u"POURBOIRE_MONTANT_PERIME"_s, u"Le montant à reverser a changé."_s);
    }
    const QDate today = backend.now().toLocalTime().date();
    if (*jour > today) {
        return refus(422, u"POURBOIRE_DATE_FUTURE"_s, u"Date dans le futur."_s);
    }
    // The earliest day is the first of the month after the period: 1 May for April. As the period
    // is over, that day is never later than today, so there is always at least one date that
    // passes both tests.
    if (*jour < premierJourDu(backend, decalage - 1)) {
        return refus(422, u"POURBOIRE_DATE_AVANT_FIN_PERIODE"_s, u"Date avant la fin du mois."_s);
    }
    QSet<QString> proposes;
    for (const QJsonValue& b : beneficiairesProposes(backend, restoId)) {
        proposes.insert(b["id_user"_L1].toString());
    }
    const QJsonArray beneficiaires = body.value("beneficiaires"_L1).toArray();
    if (beneficiaires.isEmpty()) {
        return refus(422, u"POURBOIRE_AUCUN_BENEFICIAIRE"_s, u"Aucun bénéficiaire."_s);
    }
    // A person listed twice is refused, not merged: in an equal split the second entry would take
    // a second share.
    QSet<QString> vus;
    QJsonArray lignes;
    qint64 somme = 0;
    // Computed whichever key is chosen. With the manual key each part is replaced in the loop by
    // the amount given for that person.
    const QList<qint64> parts = partsEgales(total, beneficiaires.size());
    for (qsizetype i = 0; i < beneficiaires.size(); ++i) {
        const QJsonObject b = beneficiaires.at(i).toObject();
        const QString idUser = b.value("id_user"_L1).toString();
        if (!proposes.contains(idUser)) {
            return refus(422, u"POURBOIRE_BENEFICIAIRE_INCONNU"_s, u"Bénéficiaire inconnu."_s);
        }
        if (vus.contains(idUser)) {
            return refus(422, u"POURBOIRE_BENEFICIAIRE_DOUBLON"_s, u"Bénéficiaire en double."_s);
        }
        vus.insert(idUser);
        qint64 part = parts.at(i);
        if (cle == u"MANUELLE") {
            if (!b.value("montant"_L1).isString()) {
                return refus(422, u"POURBOIRE_MONTANT_LIGNE_MANQUANT"_s, u"Montant manquant."_s);
            }
            bool lu = false;
            const double euros = b.value("montant"_L1).toString().toDouble(&lu);
            if (!lu) {
                return refus(422, u"POURBOIRE_MONTANT_LIGNE_MANQUANT"_s, u"Montant illisible."_s);
            }
            if (euros < 0) {
                return refus(422, u"POURBOIRE_MONTANT_LIGNE_NEGATIF"_s, u"Montant négatif."_s);
            }
            // Rounded, not cut, because many amounts have no exact binary form: 4.35 * 100 comes
            // out just under 435 and a plain cast would give 434.
            part = qRound64(euros * 100);
        }
        somme += part;
        lignes.append(QJsonObject{{u"id_user"_s, idUser}, {u"montant"_s, part}});
    }
    // An equal split always passes, so this really guards the manual amounts, which must match to
    // the cent. Nothing has been written to the store so far, so every refusal leaves the books as
    // they were.
    if (somme != total) {
        return refus(422, u"POURBOIRE_REPARTITION_INCOHERENTE"_s,
                     u"La répartition ne totalise pas le montant."_s);
    }
    const QString commentaire = body.value("commentaire"_L1).toString().trimmed();
    // "numero" counts the month's earlier payouts, cancelled ones included, so a payout made after
    // a cancellation gets 2 and doesn't reuse the first one's reference. The row has no "annule"
    // field, which makes it in force at once. Its date is stored in full, so jourDuReversement
    // returns it as it is.
    const QJsonObject stored = backend.store().insert(
        kPbReversements,
        QJsonObject{{u"id"_s, DemoStore::newId(u"pb-rev"_s)},
                    {u"id_resto"_s, restoId},
                    {u"decalage"_s, decalage},
                    {u"date_reversement"_s, jour->toString(Qt::ISODate)},
                    {u"mode"_s, mode},
                    {u"cle"_s, cle},
                    {u"commentaire"_s, commentaire.isEmpty() ? QJsonValue() : QJsonValue(commentaire)},
                    {u"numero"_s, reversementsDu(backend, restoId, decalage).size() + 1},
                    {u"lignes"_s, lignes}});
    return reply::json(reversementAnswer(backend, stored), 201);
}

local_http::HttpAnswer annulerReversement(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseUnlessManager(backend, call)) {
        return *refused;
    }
    std::optional<QJsonObject> reversement = backend.store().find(kPbReversements, call.arg(0));
    // The search by id isn't limited to one restaurant, so the owner is checked here. Another
    // restaurant's payout gets the same answer as an unknown id, which doesn't reveal that it
    // exists.
    if (!reversement || reversement->value("id_resto"_L1).toString() != call.who.restoId) {
        return refus(404, u"POURBOIRE_REVERSEMENT_INTROUVABLE"_s, u"Reversement introuvable."_s);
    }
    if (reversement->value("annule"_L1).toBool()) {
        return refus(409, u"POURBOIRE_REVERSEMENT_DEJA_ANNULE"_s, u"Reversement déjà annulé."_s);
    }
    const QString motif = call.body().value("motif"_L1).toString().trimmed();
    // Measured after trimming, so spaces don't help a reason reach three characters.
    if (motif.size() < 3) {
        return refus(422, u"POURBOIRE_MOTIF_ANNULATION_INVALIDE"_s, u"Motif trop court."_s);
    }
    // One value serves both the stored row and the answer, so the two can't differ. It is an
    // instant, which the function of the same name, hidden here by this variable, returns
    // unchanged.
    const QString annuleLe = area::isoTime(backend.now());
    // The row is marked and kept. From then on reversementEnVigueur passes over it, the month's
    // amount is due again and a new payout can be recorded, while periodeAnswer lists this one
    // among the cancellations.
    reversement->insert(u"annule"_s, true);
    reversement->insert(u"motif"_s, motif);
    reversement->insert(u"annule_le"_s, annuleLe);
    // A row without its own date has one derived from the current month. It is written down here,
    // so the cancelled payout keeps that day from now on.
    if (!reversement->contains("date_reversement"_L1)) {
        reversement->insert(u"date_reversement"_s, jourDuReversement(backend, *reversement));
    }
    backend.store().replace(kPbReversements, *reversement);
    const QDate premier = premierJourDu(backend, reversement->value("decalage"_L1).toInt());
    const QString reference = u"%1-%2"_s.arg(premier.year()).arg(premier.month(), 2, 10, QLatin1Char('0'));
    return reply::json(
        QJsonObject{{u"id_reversement"_s, reversement->value("id"_L1)},
                    {u"periode_annee"_s, premier.year()},
                    {u"periode_mois"_s, premier.month()},
                    {u"montant_total"_s, montantTexte(totalDu(*reversement))},
                    {u"annule_le"_s, annuleLe},
                    {u"motif_annulation"_s, motif},
                    {u"numero_ecriture_origine"_s, QString(u"OD-"_s + reference)},
                    {u"numero_ecriture_contre_passation"_s, QString(u"OD-"_s + reference + u"-CP"_s)}});
}

// The seed gives each month's tips as a sum: they are left by the guests who paid by card that
// month, in shares of what each paid (the last taking what is left), so that the month's tips are
// what its payments carried, on the dashboard as on this page.
void tipTheSeedsCardPayments(DemoBackend& backend) {
    DemoStore& store = backend.store();
    for (QJsonObject mois : store.rows(kPbMois)) {
        const qint64 collecte = cents(mois, "collecte"_L1);
        // The sum is read first, then removed from the row and saved, even for months skipped
        // below. After this the payments are the one source of the month's tips, and collecteDu
        // reads them there.
        mois.remove(u"collecte"_s);
        store.replace(kPbMois, mois);
        const int decalage = mois.value("decalage"_L1).toInt();
        const QDate first = premierJourDu(backend, decalage);
        const QDate last = premierJourDu(backend, decalage - 1).addDays(-1);
        QList<QJsonObject> byCard;
        qint64 paid = 0;
        // The text range is wider than the month because a payment made after midnight can belong
        // to the business day before. For April it runs from 31 March to 2 May, and the exact
        // choice is made below on the business day.
        for (const QJsonObject& p : store.whereTextBetween(bill_rows::kPayments, u"created_at"_s,
                                                           first.addDays(-1).toString(Qt::ISODate),
                                                           last.addDays(2).toString(Qt::ISODate))) {
            const QString means = p.value("type_paiement"_L1).toString();
            const QDate day = compta_ledger::jourDeService(
                QDateTime::fromString(p.value("created_at"_L1).toString(), Qt::ISODateWithMs));
            if (p.value("id_resto"_L1) == mois.value("id_resto"_L1) && day >= first && day <= last &&
                (means == u"CB" || means == u"CARTE_BANCAIRE")) {
                byCard.append(p);
                paid += qRound64(p.value("montant"_L1).toDouble() * 100.0);
            }
        }
        // With no tips to share or no card payment to carry them there is nothing to do. This also
        // keeps "paid" from being zero in the division below.
        if (collecte <= 0 || paid <= 0) {
            continue;
        }
        qint64 given = 0;
        qint64 paidSoFar = 0;
        for (qsizetype i = 0; i < byCard.size(); ++i) {
            QJsonObject p = byCard[i];
            paidSoFar += qRound64(p.value("montant"_L1).toDouble() * 100.0);
            // Each payment gets the difference between two running totals, so rounding never
            // builds up. For 1000 cents over three payments of 30.00, the totals are 333, 666 and
            // 1000, and the tips 333, 333 and 334. Multiplying before dividing matters: paidSoFar
            // / paid alone would be 0 in whole numbers until the last payment.
            const qint64 upTo = i + 1 == byCard.size() ? collecte : collecte * paidSoFar / paid;
            // Payments hold euros while the month rows hold cents, hence the division by 100.
            p.insert(u"pourboire_montant"_s, double(upTo - given) / 100.0);
            given = upTo;
            store.replace(bill_rows::kPayments, p);
        }
    }
}

}  // namespace

void addPourboiresArea(DemoBackend& backend) {
    // The handlers keep this pointer for as long as the routes exist, so the backend must outlive
    // them.
    DemoBackend* b = &backend;
    // Done before the routes are added, so no request through them can see a month whose tips are
    // not yet on its payments.
    if (backend.loadedSeed()) {
        tipTheSeedsCardPayments(backend);
    }
    // The routes ask only for a signed-in person; the manager's right is checked at the start of
    // each handler, so a new handler has to make that check itself.
    backend.route("POST", u"/pourboires/reversements"_s, Access::Person,
                  [b](const DemoCall& call) { return creerReversement(*b, call); });
    // The placeholder here is the payout's id, read as argument 0. In the GET routes argument 0 is
    // the year and argument 1 the month, as decalageDemande expects.
    backend.route("POST", u"/pourboires/reversements/{}/annuler"_s, Access::Person,
                  [b](const DemoCall& call) { return annulerReversement(*b, call); });
    backend.route("GET", u"/pourboires/reversements/{}/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return getPeriode(*b, call); });
    backend.route("GET", u"/pourboires/reversements/{}/{}/etat"_s, Access::Person,
                  [b](const DemoCall& call) { return getEtat(*b, call); });
    // Same path as the statement with one more segment, and the same 404 when no payout is in
    // force, so an export is available exactly when the statement is.
    backend.route("GET", u"/pourboires/reversements/{}/{}/etat/export"_s, Access::Person,
                  [b](const DemoCall& call) { return exportEtat(*b, call); });
}

}  // namespace tavik::demo
