// The restaurant's bookkeeping: its journals, fiscal years and their closing, the entries of a
// journal over a period, the chart's root accounts, and the reversal of an entry, which keeps the
// original, marks it reversed and adds its inverse dated today; the trial balance and each
// account's ledger over a period, computed from the validated entries.

#include "areas/area_support.h"
#include "areas/compta_en_suspens.h"
#include "areas/compta_exercices.h"
#include "areas/compta_factures_recues.h"
#include "areas/compta_ledger.h"
#include "areas/demo_areas.h"
#include "areas/jef_journal.h"

#include <QDate>
#include <QJsonArray>
#include <QMap>

#include <algorithm>
#include <variant>

namespace tavik::demo {

namespace {

using namespace Qt::StringLiterals;

const QString kJournaux = u"journaux_comptables"_s;
const QString kComptes = u"comptes_comptables"_s;
const QString kEcritures = u"ecritures_comptables"_s;

// A missing key or a value that is not a string reads as empty text, which is why an absent
// restaurant or code compares as different instead of failing.
QString comptaText(const QJsonObject& row, QLatin1StringView key) {
    return row.value(key).toString();
}

using compta_ledger::Ecriture;
using compta_ledger::montantPoint;

// The handlers below take their entries through this call, with drafts left out unless asked for.
// It is given the store and the current moment each time, so a handler that has just written an
// entry has to call it again to see the result, as contrePasser does.
QList<Ecriture> entriesOf(DemoBackend& backend, const QString& restoId, const QDate& debut, const QDate& fin,
                          bool brouillons = false) {
    return compta_ledger::ecritures(backend.store(), restoId, debut, fin, backend.now(), brouillons);
}

// An entry as the journals page reads it.
QJsonObject entryRecord(const Ecriture& e) {
    // Built with an empty restaurant and journal, which are then taken out: the same builder
    // serves the stored rows of contrePasser, where both are needed.
    QJsonObject out = compta_ledger::enregistrement(e, {}, {});
    out.remove(u"id_resto"_s);
    out.remove(u"id_journal"_s);
    return out;
}

QJsonArray listJournaux(DemoBackend& backend, const QString& restoId) {
    QJsonArray out;
    // The loop takes each row by value, so removing a key changes the copy and not the stored row.
    for (QJsonObject row : backend.store().where(kJournaux, u"id_resto"_s, restoId)) {
        row.remove(u"id_resto"_s);
        out.append(row);
    }
    return out;
}

// A fiscal year as the pages read it, with whether its opening is provisional.
QJsonObject exerciceRecord(DemoBackend& backend, const QString& restoId, int annee) {
    // The local date decides the year's status. Around New Year the UTC date can still be 31
    // December when the restaurant is already on 1 January.
    const QDate today = backend.now().toLocalTime().date();
    // The first year of the books has no earlier year to open from, so its flag is false without
    // asking further. With books starting in 2024, 2024 gives false and 2025 asks
    // ouvertureProvisoire.
    return QJsonObject{
        {u"id"_s, compta_ledger::exercices::idDe(annee)},
        {u"date_debut"_s, QDate(annee, 1, 1).toString(Qt::ISODate)},
        {u"date_fin"_s, QDate(annee, 12, 31).toString(Qt::ISODate)},
        {u"statut"_s, compta_ledger::exercices::statutDe(backend.store(), restoId, annee, today)},
        {u"libelle"_s, u"Exercice %1"_s.arg(annee)},
        {u"a_nouveaux_provisoires"_s,
         annee > compta_ledger::premierMoisDesLivres(backend.store(), restoId, today).year() &&
             compta_ledger::exercices::ouvertureProvisoire(backend.store(), restoId, annee, today)}};
}

QJsonArray listExercices(DemoBackend& backend, const QString& restoId) {
    QJsonArray out;
    for (const int annee : compta_ledger::exercices::anneesListees(backend.store(), restoId,
                                                                   backend.now().toLocalTime().date())) {
        out.append(exerciceRecord(backend, restoId, annee));
    }
    return out;
}

// Looks for the text, ignoring case, in four fields of the record as the page receives it. One
// matching field is enough, and an empty search keeps every entry.
bool matchesSearch(const QJsonObject& row, const QString& q) {
    if (q.isEmpty()) {
        return true;
    }
    for (const auto key : {"libelle"_L1, "numero_piece"_L1, "numero_ecriture"_L1, "piece_reference"_L1}) {
        if (comptaText(row, key).contains(q, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

// Filters the journal's entries over the period first, then cuts the page. total_count therefore
// counts every match, while the debit and credit totals and the balance flag describe the returned
// page alone.
local_http::HttpAnswer listEcritures(DemoBackend& backend, const DemoCall& call) {
    const QString restoId = call.query(u"id_resto"_s);
    if (auto refused = area::refuseOtherResto(call, restoId)) {
        return *refused;
    }
    const auto journal = backend.store().find(kJournaux, call.arg(0));
    // A journal of another restaurant is answered like one that does not exist.
    if (!journal || comptaText(*journal, "id_resto"_L1) != restoId) {
        return reply::notFound(u"Journal introuvable."_s);
    }
    const QDate debut = QDate::fromString(call.query(u"date_debut"_s), Qt::ISODate);
    const QDate fin = QDate::fromString(call.query(u"date_fin"_s), Qt::ISODate);
    // An absent or malformed date parses to an invalid QDate, so this one test covers both cases
    // for both bounds.
    if (!debut.isValid() || !fin.isValid()) {
        return reply::invalid({{u"date_debut"_s, u"Période invalide."_s}});
    }
    const bool brouillons = call.query(u"inclure_brouillons"_s) == u"true";
    const QString q = call.query(u"q"_s).trimmed();
    // An absent or unreadable offset reads as 0, and a negative one is raised to 0.
    const int offset = std::max(0, call.query(u"offset"_s).toInt());
    // Held between 1 and 200: an absent or unreadable limit reads as 0 and becomes 1, and 500
    // becomes 200.
    const int limit = std::clamp(call.query(u"limit"_s).toInt(), 1, 200);

    QList<Ecriture> matching;
    // Entries carry their journal's code, not its id, so the row found above is needed to compare
    // them.
    const QString code = comptaText(*journal, "code"_L1);
    for (const Ecriture& e : entriesOf(backend, restoId, debut, fin, brouillons)) {
        if (e.journal == code && matchesSearch(entryRecord(e), q)) {
            matching.append(e);
        }
    }
    QJsonArray page;
    qint64 debit = 0;
    qint64 credit = 0;
    // An offset past the last match leaves the loop at once: the page is empty and both totals are
    // zero, while total_count still tells how many matches there are.
    for (int i = offset; i < std::min<int>(matching.size(), offset + limit); ++i) {
        for (const compta_ledger::LigneEcriture& l : matching[i].lignes) {
            debit += l.debit;
            credit += l.credit;
        }
        page.append(entryRecord(matching[i]));
    }
    return reply::json(QJsonObject{
        {u"id_journal"_s, call.arg(0)},
        {u"journal_code"_s, journal->value("code"_L1)},
        {u"journal_libelle"_s, journal->value("libelle"_L1)},
        {u"ecritures"_s, page},
        {u"total_debit"_s, montantPoint(debit)},
        {u"total_credit"_s, montantPoint(credit)},
        {u"is_equilibre"_s, debit == credit},
        {u"total_count"_s, matching.size()},
        {u"offset"_s, offset},
        {u"limit"_s, limit},
    });
}

// The journal a restaurant keeps under a code ("VE", "BQ").
QString journalOfCode(DemoBackend& backend, const QString& restoId, const QString& code) {
    // The first row with the code is taken; an empty text comes back when the restaurant has none.
    for (const QJsonObject& row : backend.store().where(kJournaux, u"id_resto"_s, restoId)) {
        if (comptaText(row, "code"_L1) == code) {
            return comptaText(row, "id"_L1);
        }
    }
    return {};
}

// The original keeps its lines, marked reversed; its inverse, dated today, swaps every debit and
// credit. An entry the books built from another area's rows is written in its journal at its
// reversal, and that copy stands for it from then on.
local_http::HttpAnswer contrePasser(DemoBackend& backend, const DemoCall& call) {
    // Trimmed before its length is tested, so three spaces do not pass as a reason.
    const QString motif = call.body().value("motif"_L1).toString().trimmed();
    if (motif.size() < 3) {
        return reply::error(422, u"Le motif est obligatoire."_s, u"CONTRE_PASSATION_MOTIF_INVALIDE"_s);
    }
    const QString restoId = call.who.restoId;
    // An entry may be stored as a row or only built from another area's rows, so finding nothing
    // here is not yet an error. A stored one has its restaurant checked at once; a built one is
    // looked up below among the entries of the caller's own restaurant.
    const auto stored = backend.store().find(kEcritures, call.arg(0));
    if (stored) {
        if (auto refused = area::refuseOtherResto(call, comptaText(*stored, "id_resto"_L1))) {
            return *refused;
        }
    }
    const QDateTime now = backend.now();
    const QDate today = now.toLocalTime().date();
    std::optional<Ecriture> found;
    // Drafts are included in this search so that a draft is refused as not reversible, and not
    // reported as unknown.
    for (const Ecriture& e :
         entriesOf(backend, restoId, compta_ledger::premierJourDesLivres(now), today, true)) {
        if (e.id == call.arg(0)) {
            found = e;
        }
    }
    if (!found) {
        return reply::error(404, u"Écriture introuvable."_s, u"ECRITURE_INTROUVABLE"_s);
    }
    // An entry already marked CONTRE_PASSEE stops here as well, which keeps the same entry from
    // being reversed twice.
    if (found->statut != u"VALIDEE") {
        return reply::error(409, u"Écriture non contre-passable."_s, u"ECRITURE_NON_CONTRE_PASSABLE"_s);
    }
    // A closed year's entries stay as they were.
    if (compta_ledger::exercices::statutDe(backend.store(), restoId, found->date.year(), today) ==
        u"CLOTURE") {
        return reply::error(409, u"Exercice clôturé."_s, u"EXERCICE_CLOTURE"_s);
    }
    // A stored row already names its journal's id; a built entry knows only the code, from which
    // the id has to be found.
    const QString journalId =
        stored ? comptaText(*stored, "id_journal"_L1) : journalOfCode(backend, restoId, found->journal);
    Ecriture original = *found;
    original.statut = u"CONTRE_PASSEE"_s;
    // Written with the moment it was made, so that it keeps its place in its journal's numbering.
    const auto written = [](const Ecriture& e, const QString& resto, const QString& journal) {
        QJsonObject row = compta_ledger::enregistrement(e, resto, journal);
        row.insert(u"_moment"_s, e.moment.toUTC().toString(Qt::ISODateWithMs));
        return row;
    };
    // A stored original is overwritten in place under its id; a built one has no row yet and gets
    // its first one here. Either way the reversed status is in the store before the inverse is
    // added.
    if (stored) {
        backend.store().replace(kEcritures, written(original, restoId, journalId));
    } else {
        backend.store().insert(kEcritures, written(original, restoId, journalId));
    }

    const QString originalNumero = original.numero;
    // The copy brings the original's lines, accounts, piece and journal. It also brings the
    // reversed status and the old date, moment and source, so each of these is set again below; a
    // field added to Ecriture needs the same decision.
    Ecriture inverse = original;
    // The id is derived from the original's, which gives an entry a single possible inverse id.
    inverse.id = u"ecr-inv-"_s + original.id;
    inverse.date = today;
    inverse.moment = now;
    inverse.libelle = u"Contre-passation de %1 — %2"_s.arg(originalNumero, motif);
    inverse.statut = u"VALIDEE"_s;
    inverse.sourceType = u"CONTRE_PASSATION"_s;
    for (compta_ledger::LigneEcriture& l : inverse.lignes) {
        // A line of 5000 cents in debit becomes 5000 in credit on the same account, so the pair
        // adds up to nothing account by account.
        std::swap(l.debit, l.credit);
    }
    backend.store().insert(kEcritures, written(inverse, restoId, journalId));
    // Its number is its place in the journal, today.
    QString numero;
    // inverse.numero still holds the number copied from the original. The new one is known only
    // once the ledger is read again after the insert, so this loop cannot move above it.
    for (const Ecriture& e : entriesOf(backend, restoId, QDate(today.year(), 1, 1), today)) {
        if (e.id == inverse.id) {
            numero = e.numero;
        }
    }
    // Recorded last, when both numbers are known; a refused reversal has returned before this and
    // leaves no such event.
    jef_journal::record(
        backend, restoId, call.who.userId,
        QJsonObject{{u"type"_s, u"ECRITURE_CONTRE_PASSEE"_s},
                    {u"niveau"_s, u"NOTICE"_s},
                    {u"message"_s, u"Écriture %1 contre-passée par %2"_s.arg(originalNumero, numero)},
                    {u"entity_type"_s, u"ECRITURE_JOURNAL"_s},
                    {u"entity_id"_s, original.id},
                    {u"context"_s, QJsonObject{{u"motif"_s, motif},
                                               {u"numero_ecriture"_s, originalNumero},
                                               {u"numero_contre_passation"_s, numero}}}});
    return reply::json(QJsonObject{{u"new_ecriture_id"_s, inverse.id},
                                   {u"new_numero_ecriture"_s, numero},
                                   {u"original_ecriture_id"_s, original.id},
                                   {u"original_numero_ecriture"_s, originalNumero},
                                   {u"motif"_s, motif}});
}

// ---- Statements: trial balance and general ledger, computed from the books' entries ----

struct StatementPeriod {
    // Must have passed refuseOtherResto before it gets here: statementPeriod does it for the
    // statements, and the two closing handlers do it before calling bilanDeCloture.
    QString restoId;
    // Both bounds belong to the period: a piece dated on debut or on fin is counted.
    QDate debut;
    QDate fin;
};

// Gives either the checked period or the answer to send back. Callers must look for the HttpAnswer
// first, because std::get on the period throws when a refusal is held.
std::variant<StatementPeriod, local_http::HttpAnswer> statementPeriod(const DemoCall& call) {
    const QString restoId = call.query(u"id_resto"_s);
    if (auto refused = area::refuseOtherResto(call, restoId)) {
        return *refused;
    }
    const QDate debut = QDate::fromString(call.query(u"date_debut"_s), Qt::ISODate);
    const QDate fin = QDate::fromString(call.query(u"date_fin"_s), Qt::ISODate);
    if (!debut.isValid() || !fin.isValid()) {
        return reply::invalid({{u"date_debut"_s, u"Période invalide."_s}});
    }
    return StatementPeriod{restoId, debut, fin};
}

// Adds up the accounts in whole cents and formats only the results, so the balance flag is an
// exact comparison of integers.
local_http::HttpAnswer balanceGenerale(DemoBackend& backend, const DemoCall& call) {
    const auto asked = statementPeriod(call);
    if (const auto* refused = std::get_if<local_http::HttpAnswer>(&asked)) {
        return *refused;
    }
    const StatementPeriod& period = std::get<StatementPeriod>(asked);
    QJsonArray lignes;
    qint64 totalDebit = 0;
    qint64 totalCredit = 0;
    for (const compta_ledger::SoldeCompte& compte :
         compta_ledger::balance(entriesOf(backend, period.restoId, period.debut, period.fin))) {
        const qint64 debit = compte.debit;
        const qint64 credit = compte.credit;
        totalDebit += debit;
        totalCredit += credit;
        // The class is the account's first digit, so "411" gives 4. The balance goes to one side
        // only: 12000 in debit and 5000 in credit give 7000 as solde_debiteur and 0 as
        // solde_crediteur.
        lignes.append(QJsonObject{{u"compte_num"_s, compte.compte},
                                  {u"compte_libelle"_s, compte.libelle},
                                  {u"classe"_s, compte.compte.left(1).toInt()},
                                  {u"total_debit"_s, montantPoint(debit)},
                                  {u"total_credit"_s, montantPoint(credit)},
                                  {u"solde_debiteur"_s, montantPoint(std::max<qint64>(0, debit - credit))},
                                  {u"solde_crediteur"_s, montantPoint(std::max<qint64>(0, credit - debit))}});
    }
    return reply::json(QJsonObject{
        {u"id_resto"_s, period.restoId},
        {u"date_debut"_s, period.debut.toString(Qt::ISODate)},
        {u"date_fin"_s, period.fin.toString(Qt::ISODate)},
        {u"vue"_s, u"GENERALE"_s},
        {u"lignes"_s, lignes},
        {u"total_debit"_s, montantPoint(totalDebit)},
        {u"total_credit"_s, montantPoint(totalCredit)},
        {u"is_equilibre"_s, totalDebit == totalCredit},
        {u"disclaimer"_s,
         u"Balance de démonstration calculée à partir des écritures du restaurant de démonstration."_s},
    });
}

// The postings of the period's pieces that have not reached the books yet: given up after their
// attempts, or still waiting for one. While any is left, the period's books are incomplete.
// The piece a queued posting comes from and its amount, as its payload names them.
std::pair<QJsonValue, QJsonValue> pieceEtMontant(const QJsonObject& entry) {
    const QJsonObject payload = entry.value("payload"_L1).toObject();
    QJsonValue piece = QJsonValue::Null;
    // The first key holding a non-empty text wins, so the order is a priority: a payload with both
    // numero_piece and ticket shows numero_piece. A number under one of these keys reads as empty
    // and is passed over.
    for (const char* cle : {"numero_piece", "ticket", "ticket_z", "reservation", "numero_facture"}) {
        if (const QString texte = payload.value(QLatin1StringView(cle)).toString(); !texte.isEmpty()) {
            piece = texte;
            break;
        }
    }
    QJsonValue montant = QJsonValue::Null;
    for (const char* cle : {"montant_ttc", "montant", "ecart"}) {
        // Only a JSON number is accepted, and zero counts as one. 12.5 becomes 1250 cents before
        // it is formatted; with no number under these keys the amount stays null.
        if (const QJsonValue v = payload.value(QLatin1StringView(cle)); v.isDouble()) {
            montant = compta_ledger::montantPoint(qRound64(v.toDouble() * 100.0));
            break;
        }
    }
    return {piece, montant};
}

// The books' incompleteness notice over a period: the queued postings not made, and the received
// e-invoices the books cannot read yet, each with its piece and amount, in the order they came.
QJsonArray lignesEnSuspens(DemoBackend& backend, const StatementPeriod& period) {
    // Both sources are gathered in one list first, since they can be put in order only once they
    // are together.
    QList<QJsonObject> rows;
    for (const QJsonObject& entry : backend.store().where(u"admin_outbox"_s, u"id_resto"_s, period.restoId)) {
        const QString statut = entry.value("status"_L1).toString();
        const QDate jour = compta_ledger::jourDeService(
            QDateTime::fromString(entry.value("created_at"_L1).toString(), Qt::ISODateWithMs));
        // A piece its day's Z has booked is in the books, whatever the queue says.
        if (statut != u"DONE" && jour >= period.debut && jour <= period.fin &&
            !compta_en_suspens::dejaDansLesLivres(backend.store(), entry)) {
            const auto [piece, montant] = pieceEtMontant(entry);
            rows.append(QJsonObject{{u"id"_s, entry.value("id"_L1)},
                                    {u"source_type"_s, entry.value("source_type"_L1)},
                                    {u"status"_s, entry.value("status"_L1)},
                                    {u"created_at"_s, entry.value("created_at"_L1)},
                                    {u"last_error"_s, entry.value("last_error"_L1)},
                                    {u"numero_piece"_s, piece},
                                    {u"montant"_s, montant}});
        }
    }
    // The received e-invoices the books cannot read yet wait on their own date.
    for (const auto& f : compta_ledger::factures_recues::facturesRecues(backend.store(), period.restoId,
                                                                        backend.now().toLocalTime().date())
                             .enSuspens) {
        if (f.date >= period.debut && f.date <= period.fin) {
            // Given the same keys as a queued posting, so the page reads one kind of row. An
            // invoice has a date but no time here; nine o'clock completes it so that created_at
            // can be sorted with the others.
            rows.append(QJsonObject{{u"id"_s, f.id},
                                    {u"source_type"_s, u"FACTURE_RECUE"_s},
                                    {u"status"_s, u"PENDING"_s},
                                    {u"created_at"_s, area::isoTime(QDateTime(f.date, QTime(9, 0)))},
                                    {u"last_error"_s, f.motif},
                                    {u"numero_piece"_s, f.numero},
                                    {u"montant"_s, compta_ledger::montantPoint(f.montantTtc)}});
        }
    }
    // The dates are compared as text. That follows time only while both sources write the same ISO
    // form with the same offset, so a change of format on one side would mix up the order.
    std::sort(rows.begin(), rows.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value("created_at"_L1).toString() < b.value("created_at"_L1).toString();
    });
    QJsonArray out;
    for (const QJsonObject& entry : std::as_const(rows)) {
        out.append(entry);
    }
    return out;
}

local_http::HttpAnswer comptabilisationsEnSuspens(DemoBackend& backend, const DemoCall& call) {
    const auto asked = statementPeriod(call);
    if (const auto* refused = std::get_if<local_http::HttpAnswer>(&asked)) {
        return *refused;
    }
    return reply::json(lignesEnSuspens(backend, std::get<StatementPeriod>(asked)));
}

// What closing a fiscal year would do, or what stands in its way: the year must be over, the one
// before it closed, its books complete (nothing in the incompleteness notice) and balanced.
struct Bilan {
    // What both closing routes answer, filled in whether or not the year can be closed.
    QJsonObject record;
    QString code;  // empty when the year can be closed
    QString motif;
    // The entries the tests were made on; cloturer hands these same ones over to be kept.
    QList<Ecriture> ecritures;
};

// Works out a year's figures and the first thing that prevents its closing, without writing
// anything. Reading and closing both go through it, so the page announces the same obstacle that
// the closing would meet.
Bilan bilanDeCloture(DemoBackend& backend, const QString& restoId, int annee) {
    const QDate today = backend.now().toLocalTime().date();
    const QString statut = compta_ledger::exercices::statutDe(backend.store(), restoId, annee, today);
    Bilan out;
    out.ecritures = entriesOf(backend, restoId, QDate(annee, 1, 1), QDate(annee, 12, 31));
    // Only entries whose own date falls in the year count towards its figures; the count of drafts
    // below applies the same test.
    out.ecritures.removeIf([annee](const Ecriture& e) { return e.date.year() != annee; });
    // The notice is computed only for a year that is over and not yet closed. For any other status
    // en_suspens is an empty array, which does not mean that nothing is waiting.
    const QJsonArray enSuspens =
        statut == u"EN_CLOTURE"
            ? lignesEnSuspens(backend, {restoId, QDate(annee, 1, 1), QDate(annee, 12, 31)})
            : QJsonArray();
    qint64 debit = 0;
    qint64 credit = 0;
    qint64 resultat = 0;
    int desequilibrees = 0;
    for (const Ecriture& e : std::as_const(out.ecritures)) {
        // Each entry is balanced on its own as well as in the totals. One entry with 100 too much
        // in debit and another with 100 too much in credit leave the totals equal, yet both are
        // counted here.
        qint64 solde = 0;
        for (const compta_ledger::LigneEcriture& l : e.lignes) {
            debit += l.debit;
            credit += l.credit;
            solde += l.debit - l.credit;
            // In the French chart of accounts, class 6 holds expenses and class 7 income. Credit
            // less debit over both gives the result: 100000 of sales and 60000 of expenses leave
            // 40000, and a negative figure is a loss.
            if (l.compte.startsWith(u'6') || l.compte.startsWith(u'7')) {
                resultat += l.credit - l.debit;
            }
        }
        desequilibrees += solde != 0 ? 1 : 0;
    }
    int brouillons = 0;
    // A second reading, this time with drafts, serves only this count. It is reported in the
    // record and takes no part in the tests below.
    for (const Ecriture& e : entriesOf(backend, restoId, QDate(annee, 1, 1), QDate(annee, 12, 31), true)) {
        brouillons += e.statut == u"BROUILLON" && e.date.year() == annee ? 1 : 0;
    }
    // The first obstacle met gives the code, so the order decides what the user is told. A year
    // whose predecessor is open is reported as such even if its own books are also incomplete. The
    // later tests rely on the status being neither CLOTURE nor OUVERT.
    if (statut == u"CLOTURE") {
        out.code = u"EXERCICE_CLOTURE"_s;
        out.motif = u"L'exercice %1 est clôturé."_s.arg(annee);
    } else if (statut == u"OUVERT") {
        out.code = u"EXERCICE_EN_COURS"_s;
        out.motif =
            u"L'exercice %1 n'est pas terminé : il se clôture à partir du 1er janvier %2."_s.arg(annee).arg(
                annee + 1);
    } else if (compta_ledger::exercices::statutDe(backend.store(), restoId, annee - 1, today) != u"CLOTURE") {
        out.code = u"EXERCICE_PRECEDENT_OUVERT"_s;
        out.motif = u"Clôturez d'abord l'exercice %1."_s.arg(annee - 1);
    } else if (!enSuspens.isEmpty()) {
        out.code = u"LIVRES_INCOMPLETS"_s;
        out.motif =
            u"Les livres de %1 sont incomplets : %2 comptabilisation(s) en suspens. Relancez-les ou "
            "régularisez-les avant de clôturer."_s.arg(annee)
                .arg(enSuspens.size());
    } else if (desequilibrees > 0 || debit != credit) {
        out.code = u"ECRITURES_DESEQUILIBREES"_s;
        out.motif = u"%1 écriture(s) de %2 sont déséquilibrées."_s.arg(desequilibrees).arg(annee);
    }
    const std::optional<compta_ledger::exercices::Cloture> cloture =
        compta_ledger::exercices::clotureDe(backend.store(), restoId, annee);
    // An empty code or reason is sent as null. cloture_at is null too, unless a closing is
    // recorded with a valid moment.
    out.record = QJsonObject{
        {u"exercice"_s, exerciceRecord(backend, restoId, annee)},
        {u"cloturable"_s, out.code.isEmpty()},
        {u"code"_s, out.code.isEmpty() ? QJsonValue() : QJsonValue(out.code)},
        {u"motif"_s, out.motif.isEmpty() ? QJsonValue() : QJsonValue(out.motif)},
        {u"nb_ecritures"_s, out.ecritures.size()},
        {u"total_debit"_s, montantPoint(debit)},
        {u"total_credit"_s, montantPoint(credit)},
        {u"resultat"_s, montantPoint(resultat)},
        {u"nb_brouillons"_s, brouillons},
        {u"en_suspens"_s, enSuspens},
        {u"cloture_at"_s,
         cloture && cloture->le.isValid() ? QJsonValue(area::isoTime(cloture->le)) : QJsonValue()},
    };
    return out;
}

// Reads the year from the second part of the path. "2024" is accepted; "20x4" and "1999" give
// nothing, which both callers answer as an unknown fiscal year.
std::optional<int> anneeDemandee(const DemoCall& call) {
    bool ok = false;
    const int annee = call.arg(1).toInt(&ok);
    return ok && annee >= 2000 && annee <= 2200 ? std::optional<int>(annee) : std::nullopt;
}

local_http::HttpAnswer lireCloture(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    const std::optional<int> annee = anneeDemandee(call);
    if (!annee) {
        return reply::error(404, u"Exercice comptable introuvable."_s, u"EXERCICE_INTROUVABLE"_s);
    }
    // An obstacle is not an error when reading: it is sent inside the record, where cloturer would
    // answer 409.
    return reply::json(bilanDeCloture(backend, call.arg(0), *annee).record);
}

// Closes a fiscal year once: its entries and closing balances are kept as they are, and the next
// year opens on them.
local_http::HttpAnswer cloturer(DemoBackend& backend, const DemoCall& call) {
    // The restaurant comes from the path and not from the session, so it is checked before any of
    // its books are read.
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    const std::optional<int> annee = anneeDemandee(call);
    if (!annee) {
        return reply::error(404, u"Exercice comptable introuvable."_s, u"EXERCICE_INTROUVABLE"_s);
    }
    const QString restoId = call.arg(0);
    const Bilan bilan = bilanDeCloture(backend, restoId, *annee);
    // A year already closed has the code EXERCICE_CLOTURE, so a second request stops here and the
    // kept balances are not written again.
    if (!bilan.code.isEmpty()) {
        return reply::error(409, bilan.motif, bilan.code);
    }
    compta_ledger::exercices::enregistrer(backend.store(), restoId, *annee, backend.now(), bilan.ecritures);
    // Worked out again because the closing has just changed the status and the closing moment; the
    // earlier bilan still describes an open year.
    return reply::json(bilanDeCloture(backend, restoId, *annee).record);
}

// The restaurant runs one of its queued postings again: a piece already in the books is only
// marked done, never booked twice; a received e-invoice waits for what its file lacks.
local_http::HttpAnswer relancerUneComptabilisation(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> entry =
        backend.store().find(compta_en_suspens::kFileDesComptabilisations, call.arg(0));
    // A posting of another restaurant is answered like an unknown one.
    if (!entry || entry->value("id_resto"_L1).toString() != call.who.restoId) {
        return reply::error(404, u"Comptabilisation introuvable."_s, u"OUTBOX_ENTRY_NOT_FOUND"_s);
    }
    if (entry->value("status"_L1).toString() == u"DONE") {
        return reply::error(409, u"Cette pièce est déjà dans les livres."_s, u"OUTBOX_ENTRY_DONE"_s);
    }
    // The answer is read from the row this returns, since entry is a copy taken before the attempt
    // and still shows the former status.
    const QJsonObject tentee = compta_en_suspens::tenter(backend, *entry);
    return reply::json(QJsonObject{{u"id"_s, tentee.value("id"_L1)},
                                   {u"status"_s, tentee.value("status"_L1)},
                                   {u"last_error"_s, tentee.value("last_error"_L1)}});
}

// Goes through the entries from 1 January to the end of the period, splits the account's lines
// between the balance brought forward and the period itself, sorts the latter, then runs the
// balance over them while keeping one page.
local_http::HttpAnswer grandLivreCompte(DemoBackend& backend, const DemoCall& call) {
    const auto asked = statementPeriod(call);
    if (const auto* refused = std::get_if<local_http::HttpAnswer>(&asked)) {
        return *refused;
    }
    const StatementPeriod& period = std::get<StatementPeriod>(asked);
    const QString compte = call.arg(0);
    // One supplier's or customer's lines of a collective account ("four-maree"), or all of them.
    const QString tiers = call.query(u"compte_aux_num"_s);
    const int offset = std::max(0, call.query(u"offset"_s).toInt());
    const int limit = std::clamp(call.query(u"limit"_s).toInt(), 1, 200);
    struct LedgerLine {
        // Points into the entries list below, which therefore has to stay alive and unchanged
        // until the page is built.
        const Ecriture* entry;
        qint64 debit;
        qint64 credit;
        QString tiers;  // the supplier or customer of an auxiliary account's line
        QString auxNum;
        compta_ledger::Lettre lettre;  // its lettering, as the FEC carries it (none while open)
    };
    qint64 soldeInitial = 0;
    QString libelle;
    QList<LedgerLine> lines;
    // The fiscal year's opening entries carry what the years before left: the balance brought
    // forward starts from them.
    const QList<Ecriture> entries =
        entriesOf(backend, period.restoId, QDate(period.debut.year(), 1, 1), period.fin);
    // The lettering is keyed by the position of an entry and of a line within this very list.
    // Filtering or sorting entries after this call would attach the codes to the wrong lines,
    // which is why the loops below count by index.
    const QHash<QPair<qsizetype, qsizetype>, compta_ledger::Lettre> lettres =
        compta_ledger::lettrage(entries);
    // The account's suppliers or customers of the period, by their auxiliary account.
    QMap<QString, QString> tiersDuCompte;
    for (qsizetype e = 0; e < entries.size(); ++e) {
        const Ecriture& entry = entries[e];
        for (qsizetype l = 0; l < entry.lignes.size(); ++l) {
            const compta_ledger::LigneEcriture& line = entry.lignes[l];
            if (line.compte != compte) {
                continue;
            }
            // Taken from the lines themselves, the last one read giving the name; the chart is
            // asked only when the account has no line.
            libelle = line.libelleCompte;
            if (!line.auxNum.isEmpty()) {
                // Noted before the filter just below, so the list still offers the others while
                // one supplier or customer is selected. One without a name is shown by its number.
                tiersDuCompte.insert(line.auxNum, line.auxLib.isEmpty() ? line.auxNum : line.auxLib);
            }
            if (!tiers.isEmpty() && line.auxNum != tiers) {
                continue;
            }
            if (entry.date < period.debut) {
                // For a period starting on 1 March, an opening debit of 50000 and a credit of
                // 20000 in February bring 30000 forward.
                soldeInitial += line.debit - line.credit;
            } else {
                // A line with no lettering gets a default Lettre here, and the page then shows its
                // code and date as null.
                lines.append(
                    {&entry, line.debit, line.credit, line.auxLib, line.auxNum, lettres.value({e, l})});
            }
        }
    }
    // A fiscal year's opening entries come first on its first day.
    std::stable_sort(lines.begin(), lines.end(), [](const LedgerLine& a, const LedgerLine& b) {
        if (a.entry->date != b.entry->date) {
            return a.entry->date < b.entry->date;
        }
        const bool aOuvre = a.entry->journal == u"AN";
        const bool bOuvre = b.entry->journal == u"AN";
        // Numbers are compared as text. Two lines of the same entry compare equal, and the stable
        // sort keeps them in the order the entry lists them.
        return aOuvre != bOuvre ? aOuvre : a.entry->numero < b.entry->numero;
    });
    qint64 solde = soldeInitial;
    qint64 totalDebit = 0;
    qint64 totalCredit = 0;
    QJsonArray page;
    // The balance runs through every line, also those outside the page, so it must follow the sort
    // and come before the page test. From 30000, a debit of 10000 and a credit of 5000 give 40000
    // then 35000; with an offset of 1 the page still shows 35000.
    for (int i = 0; i < lines.size(); ++i) {
        const LedgerLine& line = lines[i];
        solde += line.debit - line.credit;
        totalDebit += line.debit;
        totalCredit += line.credit;
        if (i < offset || i >= offset + limit) {
            continue;
        }
        page.append(QJsonObject{
            {u"ecriture_id"_s, line.entry->id},
            {u"date_ecriture"_s, line.entry->date.toString(Qt::ISODate)},
            {u"journal_code"_s, line.entry->journal},
            // A line of one supplier's (or customer's) account names it where
            // its entry does not (the opening entries carry every one).
            {u"libelle"_s, line.tiers.isEmpty() || line.entry->libelle.contains(line.tiers)
                               ? line.entry->libelle
                               : line.entry->libelle + u" — "_s + line.tiers},
            {u"piece_reference"_s, line.entry->piece},
            {u"numero_piece"_s, line.entry->piece},
            {u"debit"_s, montantPoint(line.debit)},
            {u"credit"_s, montantPoint(line.credit)},
            {u"solde_apres"_s, montantPoint(solde)},
            {u"compte_aux_num"_s, line.auxNum.isEmpty() ? QJsonValue() : QJsonValue(line.auxNum)},
            {u"compte_aux_libelle"_s, line.tiers.isEmpty() ? QJsonValue() : QJsonValue(line.tiers)},
            {u"lettrage"_s, line.lettre.code.isEmpty() ? QJsonValue() : QJsonValue(line.lettre.code)},
            {u"date_lettrage"_s, line.lettre.code.isEmpty()
                                     ? QJsonValue()
                                     : QJsonValue(line.lettre.date.toString(Qt::ISODate))}});
    }
    return reply::json(QJsonObject{
        {u"compte_num"_s, compte},
        {u"compte_libelle"_s,
         libelle.isEmpty() ? compta_ledger::libelleDuCompte(backend.store(), compte) : libelle},
        {u"date_debut"_s, period.debut.toString(Qt::ISODate)},
        {u"date_fin"_s, period.fin.toString(Qt::ISODate)},
        {u"solde_initial"_s, montantPoint(soldeInitial)},
        {u"lignes"_s, page},
        {u"total_debit"_s, montantPoint(totalDebit)},
        {u"total_credit"_s, montantPoint(totalCredit)},
        {u"solde_final"_s, montantPoint(solde)},
        {u"total_count"_s, lines.size()},
        {u"compte_aux_num"_s, tiers.isEmpty() ? QJsonValue() : QJsonValue(tiers)},
        {u"tiers"_s,
         [&] {
             // By name, as the filter offers them.
             QList<std::pair<QString, QString>> parNom;
             for (auto it = tiersDuCompte.cbegin(); it != tiersDuCompte.cend(); ++it) {
                 // The pair is turned round, name first, so that the plain sort orders by name and
                 // settles equal names by account number.
                 parNom.append({it.value(), it.key()});
             }
             std::sort(parNom.begin(), parNom.end());
             QJsonArray out;
             for (const auto& [nom, num] : parNom) {
                 out.append(QJsonObject{{u"compte_aux_num"_s, num}, {u"compte_aux_libelle"_s, nom}});
             }
             return out;
         }()},
        {u"offset"_s, offset},
        {u"limit"_s, limit},
    });
}

}  // namespace

void addComptaArea(DemoBackend& backend) {
    // The handlers copy this pointer and use it at each request, so the backend has to outlive its
    // routes. Capturing the local pointer by reference would leave them with a dead variable once
    // this function returns.
    DemoBackend* b = &backend;
    backend.route("GET", u"/journaux-comptables/by-resto/{}"_s, Access::Person, [b](const DemoCall& call) {
        // The restaurant is named in the path here, so the route checks it before listing; the
        // handlers called further down do their own check.
        if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
            return *refused;
        }
        return reply::json(listJournaux(*b, call.arg(0)));
    });
    backend.route("GET", u"/exercices-comptables/by-resto/{}"_s, Access::Person, [b](const DemoCall& call) {
        if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
            return *refused;
        }
        return reply::json(listExercices(*b, call.arg(0)));
    });
    backend.route("GET", u"/exercices-comptables/by-resto/{}/{}/cloture"_s, Access::Person,
                  [b](const DemoCall& call) { return lireCloture(*b, call); });
    backend.route("POST", u"/exercices-comptables/by-resto/{}/{}/cloturer"_s, Access::Person,
                  [b](const DemoCall& call) { return cloturer(*b, call); });
    backend.route("GET", u"/etats-comptables/journaux/{}/ecritures"_s, Access::Person,
                  [b](const DemoCall& call) { return listEcritures(*b, call); });
    backend.route("GET", u"/etats-comptables/balance"_s, Access::Person,
                  [b](const DemoCall& call) { return balanceGenerale(*b, call); });
    backend.route("GET", u"/etats-comptables/comptabilisations-en-suspens"_s, Access::Person,
                  [b](const DemoCall& call) { return comptabilisationsEnSuspens(*b, call); });
    backend.route("POST", u"/etats-comptables/comptabilisations-en-suspens/{}/relancer"_s, Access::Person,
                  [b](const DemoCall& call) { return relancerUneComptabilisation(*b, call); });
    backend.route("GET", u"/etats-comptables/grand-livre/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return grandLivreCompte(*b, call); });
    backend.route("POST", u"/contre-passation/{}/contre-passer"_s, Access::Person,
                  [b](const DemoCall& call) { return contrePasser(*b, call); });
    // The chart's root accounts are the same for every restaurant, read by pages.
    backend.route("GET", u"/comptes-comptables/"_s, Access::Signed, [b](const DemoCall& call) {
        // No restaurant filter applies to these rows, and they are sent as they are stored.
        const QList<QJsonObject>& rows = b->store().rows(kComptes);
        const int offset = std::max(0, call.query(u"offset"_s).toInt());
        // Same reading as the other pages, with a higher ceiling: an absent limit becomes 1, and
        // anything above 500 becomes 500.
        const int limit = std::clamp(call.query(u"limit"_s).toInt(), 1, 500);
        QJsonArray out;
        // Bounded by the number of rows, so an offset past the end gives an empty array and no
        // error.
        for (int i = offset; i < std::min<int>(rows.size(), offset + limit); ++i) {
            out.append(rows[i]);
        }
        return reply::json(out);
    });
}

}  // namespace tavik::demo
