// The accounting exports of the demo restaurant: its fiscal years (last year and this one), the
// FEC summary of a period or a fiscal year, and the files written when asked from the books'
// entries: the FEC (DGFiP text, pipe-separated, one line per entry line), the sales and purchase
// journals and the VAT recap (CSV, semicolons and decimal commas, as the FEC writes amounts), the
// CA3 pre-fill (PDF, whole calendar months or quarters only) and the month's accounting pack (ZIP).

#include "areas/area_support.h"
#include "areas/compta_exercices.h"
#include "areas/compta_ledger.h"
#include "areas/demo_areas.h"
#include "areas/text_pdf.h"

#include <QDate>
#include <QJsonArray>
#include <QRegularExpression>

#include <array>
#include <optional>

namespace tavik::demo {

namespace {

using namespace Qt::StringLiterals;
using compta_ledger::Ecriture;
using compta_ledger::montantVirgule;

// Rows here say how many years back a fiscal year lies ("annee_avant"), not its dates, so the
// fiscal years move on with the backend's clock.
const QString kFecExercices = u"fec_exercices"_s;

// Both days are part of the range: "fin" is the last day covered, never the day after.
// plageDemandee and pack only build ranges whose first day is not after the last, and the two
// calendar tests below count on "fin" being inclusive.
struct PlageExport {
    QDate debut;
    QDate fin;
};

// A fiscal year of the FEC, in the state its closing left it.
QJsonObject exerciceExport(DemoBackend& backend, const QJsonObject& row) {
    // The local day decides which year is current, not the UTC one. With today in 2025, an
    // "annee_avant" of 1 gives 2024-01-01 to 2024-12-31; a missing value reads as 0, the current
    // year.
    const QDate today = backend.now().toLocalTime().date();
    const int annee = today.year() - row.value("annee_avant"_L1).toInt();
    const QString restoId = row.value("id_resto"_L1).toString();
    // The state is worked out by statutDe on each call rather than read from the row, since it
    // depends on the day as well as on the store.
    return QJsonObject{
        {u"id"_s, row.value("id"_L1)},
        {u"date_debut"_s, QDate(annee, 1, 1).toString(Qt::ISODate)},
        {u"date_fin"_s, QDate(annee, 12, 31).toString(Qt::ISODate)},
        {u"statut"_s, compta_ledger::exercices::statutDe(backend.store(), restoId, annee, today)},
        {u"libelle"_s, row.value("libelle"_L1)}};
}

// The days asked: a fiscal year's by its id, else "date_debut" and "date_fin" (first not after
// the last); none when they do not read.
std::optional<PlageExport> plageDemandee(DemoBackend& backend, const DemoCall& call, const QString& restoId) {
    const QString idExercice = call.query(u"id_exercice"_s);
    // An id takes precedence over the dates: when it is given but does not match, the call fails
    // and any dates sent with it are not tried.
    if (!idExercice.isEmpty()) {
        const auto row = backend.store().find(kFecExercices, idExercice);
        // The store finds a row by its id alone, so its owner has to be compared here. Another
        // restaurant's fiscal year gives the same empty result as an unknown id, and the caller
        // cannot tell the two apart.
        if (!row || row->value("id_resto"_L1).toString() != restoId) {
            return std::nullopt;
        }
        // Goes through exerciceExport and reads its ISO dates back, so that the range exported is
        // exactly the one the list of fiscal years shows.
        const QJsonObject e = exerciceExport(backend, *row);
        return PlageExport{QDate::fromString(e.value("date_debut"_L1).toString(), Qt::ISODate),
                           QDate::fromString(e.value("date_fin"_L1).toString(), Qt::ISODate)};
    }
    // A missing or malformed parameter parses to an invalid date, which the test below turns into
    // no range. The same day twice is accepted and makes a one-day range.
    const QDate debut = QDate::fromString(call.query(u"date_debut"_s), Qt::ISODate);
    const QDate fin = QDate::fromString(call.query(u"date_fin"_s), Qt::ISODate);
    if (!debut.isValid() || !fin.isValid() || fin < debut) {
        return std::nullopt;
    }
    return PlageExport{debut, fin};
}

// Adding a month and stepping back a day finds the month's end whatever its length: 1 February
// 2024 gives 1 March, then 29 February. The test on day 1 matters, as 15 January to 14 February
// would pass the second test alone.
bool moisEntier(const PlageExport& p) {
    return p.debut.day() == 1 && p.fin == p.debut.addMonths(1).addDays(-1);
}

// The remainder test keeps only the months that open a civil quarter: 1, 4, 7 and 10. A range from
// 1 April must end on 30 June; one from 1 February gives (2 - 1) % 3 = 1 and is refused even if it
// lasts three months.
bool trimestreEntier(const PlageExport& p) {
    return p.debut.day() == 1 && (p.debut.month() - 1) % 3 == 0 && p.fin == p.debut.addMonths(3).addDays(-1);
}

// The restaurant's row with its company name.
QJsonObject restoDesExports(DemoBackend& backend, const QString& restoId) {
    // An unknown restaurant gives an empty object instead of a failure, so its "siren" then reads
    // as an empty string. The company name is added to this copy only; the store's row is not
    // written.
    QJsonObject resto = backend.store().find(u"restos"_s, restoId).value_or(QJsonObject{});
    resto.insert(u"raison_sociale"_s, compta_ledger::raisonSociale(backend.store(), restoId));
    return resto;
}

// The name is built from the last day of the range, with the month added for a whole month.
// December 2025 ends in FEC20251231_12.txt and the fiscal year 2025 in FEC20251231.txt: without
// the suffix both would have the same name, since they end on the same day.
QString nomFec(const QString& siren, const PlageExport& p) {
    const QString base = siren + u"FEC"_s + p.fin.toString(u"yyyyMMdd"_s);
    return moisEntier(p) ? base + u"_%1.txt"_s.arg(p.debut.month(), 2, 10, QLatin1Char('0'))
                         : base + u".txt"_s;
}

// The summary, the FEC, the CSV files, the CA3 and the pack all take their entries from here, so
// for the same range and moment they work on the same books.
QList<Ecriture> ecrituresDe(DemoBackend& backend, const QString& restoId, const PlageExport& p) {
    return compta_ledger::ecritures(backend.store(), restoId, p.debut, p.fin, backend.now());
}

// An empty result means the call may go on. The restaurant is checked before the "fec.export"
// right. The pack does not use this check, as it asks for the manager instead.
std::optional<local_http::HttpAnswer> refusExport(DemoBackend& backend, const DemoCall& call,
                                                  const QString& restoId) {
    if (auto refused = area::refuseOtherResto(call, restoId)) {
        return refused;
    }
    return area::refuseWithout(backend, call, u"fec.export"_s);
}

// For content that is ready to send: the status is 200, so refusals have to be answered before
// this point. No file name is set here; for the FEC, the summary gives it in "nom_fichier".
local_http::HttpAnswer fichier(const QByteArray& octets, const QByteArray& type) {
    return local_http::HttpAnswer{200, octets, {{"Content-Type", type}}};
}

local_http::HttpAnswer exercices(DemoBackend& backend, const DemoCall& call) {
    const QString restoId = call.query(u"id_resto"_s);
    if (auto refused = refusExport(backend, call, restoId)) {
        return *refused;
    }
    QJsonArray out;
    // A restaurant without fiscal years gets an empty array with a normal answer, not an error.
    for (const QJsonObject& row : backend.store().where(kFecExercices, u"id_resto"_s, restoId)) {
        out.append(exerciceExport(backend, row));
    }
    return reply::json(out);
}

// The FEC of the entries: the eighteen columns of the DGFiP norm, one line per entry line, dates
// as yyyyMMdd, amounts with a decimal comma. The entries are validated on their day.
QByteArray texteFec(const QList<Ecriture>& ecritures) {
    QString out =
        u"JournalCode|JournalLib|EcritureNum|EcritureDate|CompteNum|CompteLib|CompAuxNum|CompAuxLib|"
        "PieceRef|PieceDate|EcritureLib|Debit|Credit|EcritureLet|DateLet|ValidDate|Montantdevise|Idevise\n"_s;
    // The lettering is worked out over the whole list at once and keyed by the entry's index and
    // the line's index. The loops below must walk this same list unfiltered and in the same order,
    // or the codes would land on other lines.
    const auto lettres = compta_ledger::lettrage(ecritures);
    for (qsizetype i = 0; i < ecritures.size(); ++i) {
        const Ecriture& e = ecritures[i];
        const QString jour = e.date.toString(u"yyyyMMdd"_s);
        for (qsizetype j = 0; j < e.lignes.size(); ++j) {
            const compta_ledger::LigneEcriture& l = e.lignes[j];
            // A line with no lettering is missing from the map and gets a default Lettre; its
            // invalid date is then written as an empty column.
            const compta_ledger::Lettre lettre = lettres.value({i, j});
            // The order must follow the header column by column. The day serves three times, as
            // EcritureDate, PieceDate and ValidDate, and the two empty strings at the end hold the
            // places of Montantdevise and Idevise. Dropping an empty value would shift or shorten
            // the row.
            const QStringList champs{e.journal,
                                     e.journalLib,
                                     e.numero,
                                     jour,
                                     l.compte,
                                     l.libelleCompte,
                                     l.auxNum,
                                     l.auxLib,
                                     e.piece,
                                     jour,
                                     e.libelle,
                                     montantVirgule(l.debit),
                                     montantVirgule(l.credit),
                                     lettre.code,
                                     lettre.date.isValid() ? lettre.date.toString(u"yyyyMMdd"_s) : QString(),
                                     jour,
                                     QString(),
                                     QString()};
            out += champs.join(u'|') + u'\n';
        }
    }
    return out.toUtf8();
}

local_http::HttpAnswer resume(DemoBackend& backend, const DemoCall& call) {
    const QString restoId = call.query(u"id_resto"_s);
    if (auto refused = refusExport(backend, call, restoId)) {
        return *refused;
    }
    const std::optional<PlageExport> plage = plageDemandee(backend, call, restoId);
    // No range covers both an unknown fiscal year and dates that do not read, so both get this
    // 404. The CSV exports and the CA3 answer 422 for the same cases.
    if (!plage) {
        return reply::error(404, u"Exercice comptable introuvable."_s, u"EXERCICE_INTROUVABLE"_s);
    }
    const QList<Ecriture> ecritures = ecrituresDe(backend, restoId, *plage);
    // Counts what texteFec writes one row for, so the file has this many rows plus its header.
    qint64 lignes = 0;
    for (const Ecriture& e : ecritures) {
        lignes += e.lignes.size();
    }
    const QJsonObject resto = restoDesExports(backend, restoId);
    const QString siren = resto.value("siren"_L1).toString();
    // The size comes from building the full text and counting its UTF-8 bytes, in which an
    // accented letter takes more than one. It therefore costs as much as the export itself on a
    // long range.
    return reply::json(QJsonObject{{u"id_resto"_s, restoId},
                                   {u"raison_sociale"_s, resto.value("raison_sociale"_L1)},
                                   {u"date_debut"_s, plage->debut.toString(Qt::ISODate)},
                                   {u"date_fin"_s, plage->fin.toString(Qt::ISODate)},
                                   {u"nb_ecritures"_s, ecritures.size()},
                                   {u"nb_lignes"_s, lignes},
                                   {u"nom_fichier"_s, nomFec(siren, *plage)},
                                   {u"taille_estimee_octets"_s, texteFec(ecritures).size()},
                                   {u"generated_at"_s, area::isoTime(backend.now())},
                                   {u"siren"_s, siren}});
}

local_http::HttpAnswer fec(DemoBackend& backend, const DemoCall& call) {
    const QString restoId = call.query(u"id_resto"_s);
    if (auto refused = refusExport(backend, call, restoId)) {
        return *refused;
    }
    const std::optional<PlageExport> plage = plageDemandee(backend, call, restoId);
    if (!plage) {
        return reply::error(404, u"Exercice comptable introuvable."_s, u"EXERCICE_INTROUVABLE"_s);
    }
    // A range without entries still gives a file, holding the header row alone.
    return fichier(texteFec(ecrituresDe(backend, restoId, *plage)), "text/plain; charset=utf-8");
}

// A CSV of the range built from its entries, or the refusal.
local_http::HttpAnswer csvDesEcritures(
    DemoBackend& backend, const DemoCall& call,
    const std::function<QString(const PlageExport&, const QList<Ecriture>&)>& csv) {
    const QString restoId = call.query(u"id_resto"_s);
    if (auto refused = refusExport(backend, call, restoId)) {
        return *refused;
    }
    // The rights have been checked by now, so a caller without them learns nothing about whether
    // the range was valid.
    const std::optional<PlageExport> plage = plageDemandee(backend, call, restoId);
    if (!plage) {
        return reply::error(422, u"Plage de dates invalide."_s, u"PLAGE_DATES_INVALIDE"_s);
    }
    // The builder gets the range as well as the entries because the VAT recap prints the period on
    // its rows; the journals ignore it. It returns text, and the encoding to UTF-8 is done here
    // for all the CSV files.
    return fichier(csv(*plage, ecrituresDe(backend, restoId, *plage)).toUtf8(), "text/csv; charset=utf-8");
}

// A journal: one line per entry line of the journal's entries.
QString csvJournal(const QList<Ecriture>& ecritures, const QString& code) {
    QString out = u"Date;Journal;N° écriture;Pièce;Compte;Libellé du compte;Tiers;Libellé;Débit;Crédit\n"_s;
    for (const Ecriture& e : ecritures) {
        // The entries cover every journal of the range, so the others are skipped here; a journal
        // with no entry leaves the header alone. The days are written dd/MM/yyyy, unlike the
        // FEC's.
        if (e.journal != code) {
            continue;
        }
        for (const compta_ledger::LigneEcriture& l : e.lignes) {
            out += QStringList{e.date.toString(u"dd/MM/yyyy"_s),
                               e.journal,
                               e.numero,
                               e.piece,
                               l.compte,
                               l.libelleCompte,
                               l.auxLib,
                               e.libelle,
                               montantVirgule(l.debit),
                               montantVirgule(l.credit)}
                       .join(u';') +
                   u'\n';
        }
    }
    return out;
}

local_http::HttpAnswer journalVentes(DemoBackend& backend, const DemoCall& call) {
    // The range can be ignored by the builder, as the entries it receives were already cut to it.
    return csvDesEcritures(
        backend, call, [](const PlageExport&, const QList<Ecriture>& e) { return csvJournal(e, u"VE"_s); });
}

local_http::HttpAnswer journalAchats(DemoBackend& backend, const DemoCall& call) {
    return csvDesEcritures(
        backend, call, [](const PlageExport&, const QList<Ecriture>& e) { return csvJournal(e, u"AC"_s); });
}

QString libellePeriode(const PlageExport& p) {
    return u"du %1 au %2"_s.arg(p.debut.toString(u"dd/MM/yyyy"_s), p.fin.toString(u"dd/MM/yyyy"_s));
}

// The VAT recap: the collected VAT by rate with its base, the VAT owed on purchases under a
// reverse charge, the deductible VAT by rate with the base of the purchases that deduct it, then
// the totals and the net VAT. The VAT owed at a rate is declared as its base times the rate, as the
// return does; the deductible VAT is what the invoices hold.
QString csvRecapTva(const PlageExport& p, const QList<Ecriture>& ecritures) {
    using compta_ledger::Dixiemes;
    // Rates are integers in tenths of a percent, so 5,5 % is the key 55 and 20 % the key 200. This
    // lets them serve as exact map keys.
    const compta_ledger::TotauxTva t = compta_ledger::totauxTva(ecritures);
    const QString periode = p.debut.toString(u"dd/MM/yyyy"_s) + u" - "_s + p.fin.toString(u"dd/MM/yyyy"_s);
    QString out = u"Période;Nature;Taux;Base HT;TVA\n"_s;
    // The map only decides which rates get a row, in rising order as QMap keeps its keys; the
    // figures come from the two functions. This is how the collected VAT can be listed by rate yet
    // printed as declared, base times rate, rather than as booked.
    const auto lignes = [&](const QString& nature, const QMap<Dixiemes, qint64>& tva, const auto& base,
                            const auto& montant) {
        for (auto it = tva.cbegin(); it != tva.cend(); ++it) {
            out += QStringList{periode, nature, compta_ledger::tauxVirgule(it.key()),
                               montantVirgule(base(it.key())), montantVirgule(montant(it.key()))}
                       .join(u';') +
                   u'\n';
        }
    };
    lignes(
        u"TVA collectée"_s, t.collectee, [&](Dixiemes taux) { return t.baseVentes.value(taux); },
        [&](Dixiemes taux) { return t.collecteeDeclaree(taux); });
    lignes(
        u"TVA autoliquidée"_s, t.autoliquidee, [&](Dixiemes taux) { return t.baseAutoliquidee.value(taux); },
        [&](Dixiemes taux) { return t.autoliquideeDeclaree(taux); });
    // Purchases under a reverse charge count in both directions: their base appears in the rows
    // for the VAT owed and is added again here to that of the ordinary purchases at the same rate.
    // A rate missing from one of the two maps adds 0.
    lignes(
        u"TVA déductible"_s, t.deductible,
        [&](Dixiemes taux) { return t.baseAchats.value(taux) + t.baseAutoliquidee.value(taux); },
        [&](Dixiemes taux) { return t.deductible.value(taux); });
    // The VAT owed is summed from the declared amounts and the VAT deducted from the invoices, the
    // latter with the VAT given back on bad debts. Both sums must use the same figures as the rows
    // above.
    const qint64 due = t.totalCollecteeDeclaree() + t.totalAutoliquideeDeclaree();
    const qint64 deduite = t.totalDeductible() + t.totalRegularisee();
    // The three semicolons leave the rate and base columns empty, which keeps the amount in the
    // fifth column like the detailed rows.
    out += periode + u";Total TVA collectée;;;"_s + montantVirgule(t.totalCollecteeDeclaree()) + u'\n';
    out += periode + u";Total TVA autoliquidée;;;"_s + montantVirgule(t.totalAutoliquideeDeclaree()) + u'\n';
    out += periode + u";Total TVA déductible;;;"_s + montantVirgule(t.totalDeductible()) + u'\n';
    // The VAT given back on a bad debt written off, deducted on its own line.
    if (t.totalRegularisee() != 0) {
        out += periode + u";Autre TVA à déduire;;;"_s + montantVirgule(t.totalRegularisee()) + u'\n';
    }
    // The sign is kept: 500 owed against 620 deducted gives -120, a credit. The CA3 instead shows
    // a positive amount under one of two separate lines.
    out += periode + u";TVA nette;;;"_s + montantVirgule(due - deduite) + u'\n';
    return out;
}

local_http::HttpAnswer recapTva(DemoBackend& backend, const DemoCall& call) {
    return csvDesEcritures(backend, call, csvRecapTva);
}

// The CA3's boxes as the entries fill them, for a document a person reads.
QStringList lignesCa3(const QJsonObject& resto, const PlageExport& p, const QList<Ecriture>& ecritures) {
    using compta_ledger::montantEuros;
    const compta_ledger::TotauxTva t = compta_ledger::totauxTva(ecritures);
    // Adds up every rate found in the sales, including one that has no line of its own in the
    // table further down.
    qint64 base = 0;
    for (const qint64 b : t.baseVentes) {
        base += b;
    }
    // In these lines a tab parts the label from its amount, and an empty string separates two
    // blocks. Text meant for the amount's side has to come after the tab.
    QStringList out{
        resto.value("raison_sociale"_L1).toString() + u" — SIREN "_s + resto.value("siren"_L1).toString(),
        u"Période "_s + libellePeriode(p) + u" · "_s + QString::number(ecritures.size()) +
            u" écritures validées"_s,
        QString(),
        u"Cadre A — Montant des opérations réalisées"_s,
        u"Ligne 01 — Ventes, prestations de services (HT)\t"_s + montantEuros(base),
        u"Ligne 03 — Acquisitions intracommunautaires (HT)\t"_s +
            montantEuros(t.totalBaseIntracommunautaire()),
        QString(),
        u"Cadre B — TVA brute"_s};
    // The first member is the rate in tenths of a percent and must match the keys of TotauxTva
    // exactly, as a key that is not found reads as 0. The four lines are written even when their
    // amounts are nil.
    static const std::array<std::pair<int, const char*>, 4> kLignes{
        {{200, "Ligne 08 — Taux normal 20 %"},
         {100, "Ligne 9B — Taux intermédiaire 10 %"},
         {55, "Ligne 10 — Taux réduit 5,5 %"},
         {21, "Ligne 11 — Taux particulier 2,1 %"}}};
    // A purchase under a reverse charge is taxed at its rate as a sale is.
    for (const auto& [taux, libelle] : kLignes) {
        // With 1 000 of sales and 200 of reverse-charged purchases at 20 %, the line shows a base
        // of 1 200 and a tax of 240, made of 200 and 40.
        out << QString::fromUtf8(libelle) + u" : base "_s +
                   montantEuros(t.baseVentes.value(taux) + t.baseAutoliquidee.value(taux)) + u'\t' +
                   montantEuros(t.collecteeDeclaree(taux) + t.autoliquideeDeclaree(taux));
    }
    const qint64 brute = t.totalCollecteeDeclaree() + t.totalAutoliquideeDeclaree();
    const qint64 autreADeduire = t.totalRegularisee();
    const qint64 deductible = t.totalDeductible() + autreADeduire;
    // The VAT on fixed assets (44562) on its own line, as the form has it.
    qint64 immobilisations = 0;
    for (const compta_ledger::SoldeCompte& c : compta_ledger::balance(ecritures)) {
        // The prefix also takes in longer account numbers that start the same way. Credits are
        // subtracted, so an amount reversed on the account lowers the line.
        if (c.compte.startsWith(u"44562"_s)) {
            immobilisations += c.debit - c.credit;
        }
    }
    out << u"Ligne 16 — Total de la TVA brute due\t"_s + montantEuros(brute)
        << u"Ligne 17 — dont TVA sur acquisitions intracommunautaires\t"_s +
               montantEuros(t.totalIntracommunautaireDeclaree())
        << QString() << u"TVA déductible"_s
        << u"Ligne 19 — Biens constituant des immobilisations\t"_s + montantEuros(immobilisations)
        << u"Ligne 20 — Autres biens et services\t"_s +
               montantEuros(deductible - autreADeduire - immobilisations)
        << u"Ligne 21 — Autre TVA à déduire\t"_s + montantEuros(autreADeduire)
        << u"Ligne 23 — Total de la TVA déductible\t"_s + montantEuros(deductible) << QString();
    if (brute >= deductible) {
        out << u"Ligne 28 — TVA nette due\t"_s + montantEuros(brute - deductible);
    } else {
        out << u"Ligne 25 — Crédit de TVA\t"_s + montantEuros(deductible - brute);
    }
    out << QString()
        << u"Pré-remplissage partiel établi à partir des écritures validées : vérifiez chaque case avant de "
           "la reporter sur votre espace professionnel impots.gouv.fr."_s;
    return out;
}

local_http::HttpAnswer ca3Partielle(DemoBackend& backend, const DemoCall& call) {
    const QString restoId = call.query(u"id_resto"_s);
    if (auto refused = refusExport(backend, call, restoId)) {
        return *refused;
    }
    // A second right on top of "fec.export": the caller needs both, and the first one missing
    // decides the answer.
    if (auto refused = area::refuseWithout(backend, call, u"ca3.read"_s)) {
        return *refused;
    }
    const std::optional<PlageExport> plage = plageDemandee(backend, call, restoId);
    if (!plage) {
        return reply::error(422, u"Plage de dates invalide."_s, u"PLAGE_DATES_INVALIDE"_s);
    }
    // A whole fiscal year is neither, since three months from 1 January end on 31 March. Asking by
    // "id_exercice" passes the range check above and is then refused here.
    if (!moisEntier(*plage) && !trimestreEntier(*plage)) {
        return reply::error(422, u"La CA3 se prépare sur un mois ou un trimestre civil complet."_s,
                            u"PERIODE_NON_CIVILE"_s);
    }
    const QList<Ecriture> ecritures = ecrituresDe(backend, restoId, *plage);
    // Unlike the CSV files, which come out with no detail rows, a form with nothing behind it is
    // not produced.
    if (ecritures.isEmpty()) {
        return reply::error(404, u"Aucune écriture validée."_s, u"AUCUNE_ECRITURE_VALIDEE"_s);
    }
    return fichier(area::textPdf(u"CA3 — pré-remplissage partiel "_s + libellePeriode(*plage),
                                 lignesCa3(restoDesExports(backend, restoId), *plage, ecritures)),
                   "application/pdf");
}

// A ZIP archive of stored (uncompressed) files.
QByteArray archiveZip(const QList<QPair<QString, QByteArray>>& fichiers) {
    // The checksum table is built once, on the first call, then shared by later ones.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            // Each pass handles one bit, lowest first. For i = 128, seven shifts bring c down to
            // 1, then the eighth pass finds the low bit set and leaves 0xEDB88320 as the entry.
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[i] = c;
        }
        return t;
    }();
    // The register starts with all bits set and is inverted at the end, as the CRC-32 of the ZIP
    // format requires. An empty file therefore gives 0.
    const auto crc32 = [](const QByteArray& octets) {
        quint32 c = 0xFFFFFFFFu;
        for (const char o : octets) {
            c = table[(c ^ static_cast<quint8>(o)) & 0xFF] ^ (c >> 8);
        }
        return c ^ 0xFFFFFFFFu;
    };
    // ZIP numbers are stored low byte first. Writing them byte by byte gives that order on any
    // machine: 0x0800 becomes 00 then 08, and le32 sends its low half first for the same reason.
    const auto le16 = [](QByteArray& out, quint16 v) {
        out.append(static_cast<char>(v & 0xFF)).append(static_cast<char>(v >> 8));
    };
    const auto le32 = [&](QByteArray& out, quint32 v) {
        le16(out, static_cast<quint16>(v & 0xFFFF));
        le16(out, static_cast<quint16>(v >> 16));
    };
    QByteArray zip;
    // The central directory is built alongside the files but kept apart, because it has to follow
    // the last of them in the archive.
    QByteArray central;
    for (const auto& [nom, octets] : fichiers) {
        const QByteArray n = nom.toUtf8();
        const quint32 crc = crc32(octets);
        // Must be read before the file's header is added: it is the offset where that header
        // starts, and the directory entry points back to it.
        const quint32 position = static_cast<quint32>(zip.size());
        le32(zip, 0x04034b50);
        le16(zip, 20);
        le16(zip, 0x0800);  // UTF-8 names
        le16(zip, 0);       // stored
        le16(zip, 0);
        // The time and date fields are constants, so the archive's bytes depend only on the names
        // and contents given.
        le16(zip, 0x21);
        le32(zip, crc);
        // The size is written twice, as compressed then as original size. They are equal because
        // the content is stored as it is, and would differ if the method above changed.
        le32(zip, static_cast<quint32>(octets.size()));
        le32(zip, static_cast<quint32>(octets.size()));
        // The length counts the UTF-8 bytes of the name, not its characters; a reader uses it to
        // find where the content starts.
        le16(zip, static_cast<quint16>(n.size()));
        le16(zip, 0);
        zip += n + octets;
        // The directory entry repeats the flags, method, checksum, sizes and name length of the
        // file's own header. A change to one of these has to be made in both places, or readers
        // may reject the archive.
        le32(central, 0x02014b50);
        le16(central, 20);
        le16(central, 20);
        le16(central, 0x0800);
        le16(central, 0);
        le16(central, 0);
        le16(central, 0x21);
        le32(central, crc);
        le32(central, static_cast<quint32>(octets.size()));
        le32(central, static_cast<quint32>(octets.size()));
        le16(central, static_cast<quint16>(n.size()));
        le16(central, 0);
        le16(central, 0);
        le16(central, 0);
        le16(central, 0);
        le32(central, 0);
        le32(central, position);
        central += n;
    }
    // Taken before the directory is appended, so it is the offset of its first entry. The closing
    // record needs it, as readers start from the end of the archive and go back to the directory.
    const quint32 debutCentral = static_cast<quint32>(zip.size());
    zip += central;
    le32(zip, 0x06054b50);
    le16(zip, 0);
    le16(zip, 0);
    // The count appears twice, for this disk and for the whole archive, which is in a single part.
    // It has 16 bits and the sizes and offsets 32, so this writer is for small archives such as
    // the pack.
    le16(zip, static_cast<quint16>(fichiers.size()));
    le16(zip, static_cast<quint16>(fichiers.size()));
    le32(zip, static_cast<quint32>(central.size()));
    le32(zip, debutCentral);
    le16(zip, 0);
    return zip;
}

local_http::HttpAnswer pack(DemoBackend& backend, const DemoCall& call) {
    const QString restoId = call.query(u"id_resto"_s);
    if (auto refused = area::refuseOtherResto(call, restoId)) {
        return *refused;
    }
    // Only the fact of the refusal is used: its own answer is replaced by one that names the pack.
    if (auto refused = area::refuseUnlessManager(backend, call)) {
        return reply::error(403, u"Le pack comptable est réservé au gérant."_s, u"PERMISSION_REFUSEE"_s);
    }
    static const QRegularExpression moisCle(u"^(\\d{4})-(\\d{2})$"_s);
    const auto m = moisCle.match(call.query(u"mois"_s));
    // The pattern checks the shape and QDate the value: "2025-3" does not match, while "2025-13"
    // matches but makes no valid date. Both end in the same 422.
    const QDate debut = m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), 1) : QDate();
    if (!debut.isValid()) {
        return reply::error(422, u"Mois invalide."_s, u"PLAGE_DATES_INVALIDE"_s);
    }
    // Always a whole month by construction, so the FEC in the pack gets the name with the month's
    // suffix.
    const PlageExport plage{debut, debut.addMonths(1).addDays(-1)};
    const QList<Ecriture> ecritures = ecrituresDe(backend, restoId, plage);
    // The trial balance of the month: every account the entries move, with its balance.
    QString balance = u"Compte;Libellé;Débit;Crédit;Solde débiteur;Solde créditeur\n"_s;
    qint64 debits = 0;
    qint64 credits = 0;
    for (const compta_ledger::SoldeCompte& s : compta_ledger::balance(ecritures)) {
        // At most one of the two balance columns is filled. Debits of 300 against credits of 500
        // give -200, written as 0 in the debit balance and 200 in the credit balance.
        const qint64 solde = s.debit - s.credit;
        balance += QStringList{s.compte,
                               s.libelle,
                               montantVirgule(s.debit),
                               montantVirgule(s.credit),
                               montantVirgule(std::max<qint64>(0, solde)),
                               montantVirgule(std::max<qint64>(0, -solde))}
                       .join(u';') +
                   u'\n';
        debits += s.debit;
        credits += s.credit;
    }
    // Only the movements are totalled; the last two semicolons leave the balance columns empty and
    // keep the row at six columns.
    balance += u"Total;;"_s + montantVirgule(debits) + u';' + montantVirgule(credits) + u";;\n"_s;
    const QJsonObject resto = restoDesExports(backend, restoId);
    const QString suffixe = debut.toString(u"yyyy-MM"_s);
    // The FEC, the trial balance and the VAT return are made from the one list read above, so the
    // files of a pack agree with each other.
    QList<QPair<QString, QByteArray>> fichiers{
        {nomFec(resto.value("siren"_L1).toString(), plage), texteFec(ecritures)},
        {u"balance_"_s + suffixe + u".csv"_s, balance.toUtf8()}};
    // The return is added only once ca3Deposee holds for that month on today's local date, so the
    // archive has two files or three. Its lines come from lignesCa3, as for the pre-fill; only the
    // title differs.
    if (compta_ledger::ca3Deposee(debut, backend.now().toLocalTime().date())) {
        fichiers.append({u"declaration-tva_"_s + suffixe + u".pdf"_s,
                         area::textPdf(u"Déclaration de TVA (CA3) "_s + libellePeriode(plage),
                                       lignesCa3(resto, plage, ecritures))});
    }
    return fichier(archiveZip(fichiers), "application/zip");
}

}  // namespace

void addExportsComptaArea(DemoBackend& backend) {
    // The routes outlive this function, so each handler keeps its own copy of this pointer.
    // Capturing the local variable by reference would leave it dangling after the return. The
    // backend must live as long as its routes can be called.
    DemoBackend* b = &backend;
    const auto on = [&backend, b](const QString& pattern,
                                  local_http::HttpAnswer (*handler)(DemoBackend&, const DemoCall&)) {
        // The route itself asks only for a person; the restaurant and the rights are checked
        // inside each handler. A handler added to the list below has to make those checks before
        // it reads the books.
        backend.route("GET", pattern, Access::Person,
                      [b, handler](const DemoCall& call) { return handler(*b, call); });
    };
    on(u"/fec/exercices"_s, exercices);
    on(u"/fec/summary"_s, resume);
    on(u"/fec/export"_s, fec);
    on(u"/comptabilite/export-journal-ventes"_s, journalVentes);
    on(u"/comptabilite/export-journal-achats"_s, journalAchats);
    on(u"/comptabilite/export-recap-tva"_s, recapTva);
    on(u"/comptabilite/export-ca3-partial"_s, ca3Partielle);
    on(u"/pack-comptable/download"_s, pack);
}

}  // namespace tavik::demo
