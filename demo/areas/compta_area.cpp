// The restaurant's bookkeeping: its journals, fiscal years (last year closed, this year open),
// the entries of a journal over a period, the chart's root accounts, and the reversal of an
// entry, which keeps the original, marks it reversed and adds its inverse dated today; the trial
// balance and each account's ledger over a period, computed from the validated entries.

#include "areas/area_support.h"
#include "areas/demo_areas.h"
#include "areas/jef_journal.h"

#include <QDate>
#include <QJsonArray>

#include <algorithm>
#include <variant>

namespace tavik::demo {

namespace {

using namespace Qt::StringLiterals;

const QString kJournaux = u"journaux_comptables"_s;
const QString kComptes = u"comptes_comptables"_s;
const QString kEcritures = u"ecritures_comptables"_s;

QString comptaText(const QJsonObject& row, QLatin1StringView key) {
    return row.value(key).toString();
}

// Amounts of the demo's own seed are plain "1234.56" texts.
qint64 comptaCents(const QJsonValue& amount) {
    return qRound64(amount.toVariant().toString().toDouble() * 100.0);
}
QString comptaAmount(qint64 cents) {
    const qint64 magnitude = cents < 0 ? -cents : cents;
    return (cents < 0 ? u"-"_s : QString()) + QString::number(magnitude / 100) + u'.' +
           QString::number(magnitude % 100).rightJustified(2, u'0');
}

QDate entryDay(const QJsonObject& row) {
    if (row.contains("date_ecriture"_L1)) {
        return QDate::fromString(comptaText(row, "date_ecriture"_L1), Qt::ISODate);
    }
    return QDate::currentDate().addDays(-row.value("jours_avant"_L1).toInt());
}

QJsonObject entryRecord(const QJsonObject& row) {
    QJsonObject out = row;
    out.remove(u"jours_avant"_s);
    out.remove(u"id_resto"_s);
    out.remove(u"id_journal"_s);
    out.insert(u"date_ecriture"_s, entryDay(row).toString(Qt::ISODate));
    return out;
}

struct FiscalYear {
    int year;
    bool closed;
};
QList<FiscalYear> fiscalYears() {
    const int year = QDate::currentDate().year();
    return {{year - 1, true}, {year, false}};
}

QJsonArray listJournaux(DemoBackend& backend, const QString& restoId) {
    QJsonArray out;
    for (QJsonObject row : backend.store().where(kJournaux, u"id_resto"_s, restoId)) {
        row.remove(u"id_resto"_s);
        out.append(row);
    }
    return out;
}

QJsonArray listExercices() {
    QJsonArray out;
    for (const FiscalYear& fy : fiscalYears()) {
        out.append(QJsonObject{{u"id"_s, u"exo-%1"_s.arg(fy.year)},
                               {u"date_debut"_s, QDate(fy.year, 1, 1).toString(Qt::ISODate)},
                               {u"date_fin"_s, QDate(fy.year, 12, 31).toString(Qt::ISODate)},
                               {u"statut"_s, fy.closed ? u"CLOTURE"_s : u"OUVERT"_s},
                               {u"libelle"_s, u"Exercice %1"_s.arg(fy.year)}});
    }
    return out;
}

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

local_http::HttpAnswer listEcritures(DemoBackend& backend, const DemoCall& call) {
    const QString restoId = call.query(u"id_resto"_s);
    if (auto refused = area::refuseOtherResto(call, restoId)) {
        return *refused;
    }
    const auto journal = backend.store().find(kJournaux, call.arg(0));
    if (!journal || comptaText(*journal, "id_resto"_L1) != restoId) {
        return reply::notFound(u"Journal introuvable."_s);
    }
    const QDate debut = QDate::fromString(call.query(u"date_debut"_s), Qt::ISODate);
    const QDate fin = QDate::fromString(call.query(u"date_fin"_s), Qt::ISODate);
    if (!debut.isValid() || !fin.isValid()) {
        return reply::invalid({{u"date_debut"_s, u"Période invalide."_s}});
    }
    const bool brouillons = call.query(u"inclure_brouillons"_s) == u"true";
    const QString q = call.query(u"q"_s).trimmed();
    const int offset = std::max(0, call.query(u"offset"_s).toInt());
    const int limit = std::clamp(call.query(u"limit"_s).toInt(), 1, 200);

    QList<QJsonObject> matching;
    for (const QJsonObject& row : backend.store().where(kEcritures, u"id_journal"_s, call.arg(0))) {
        const QDate day = entryDay(row);
        if (day < debut || day > fin || (!brouillons && comptaText(row, "statut"_L1) == u"BROUILLON") ||
            !matchesSearch(row, q)) {
            continue;
        }
        matching.append(row);
    }
    std::stable_sort(matching.begin(), matching.end(),
                     [](const QJsonObject& a, const QJsonObject& b) { return entryDay(a) < entryDay(b); });
    QJsonArray page;
    qint64 debit = 0;
    qint64 credit = 0;
    for (int i = offset; i < std::min<int>(matching.size(), offset + limit); ++i) {
        page.append(entryRecord(matching[i]));
        debit += comptaCents(matching[i].value("total_debit"_L1));
        credit += comptaCents(matching[i].value("total_credit"_L1));
    }
    return reply::json(QJsonObject{
        {u"id_journal"_s, call.arg(0)},
        {u"journal_code"_s, journal->value("code"_L1)},
        {u"journal_libelle"_s, journal->value("libelle"_L1)},
        {u"ecritures"_s, page},
        {u"total_debit"_s, comptaAmount(debit)},
        {u"total_credit"_s, comptaAmount(credit)},
        {u"is_equilibre"_s, debit == credit},
        {u"total_count"_s, matching.size()},
        {u"offset"_s, offset},
        {u"limit"_s, limit},
    });
}

QString nextEntryNumber(DemoBackend& backend, const QString& journalId, const QString& code) {
    int highest = 0;
    for (const QJsonObject& row : backend.store().where(kEcritures, u"id_journal"_s, journalId)) {
        const QString number = comptaText(row, "numero_ecriture"_L1);
        if (number.startsWith(code + u'-')) {
            highest = std::max(highest, number.mid(code.size() + 1).toInt());
        }
    }
    return u"%1-%2"_s.arg(code).arg(highest + 1, 4, 10, QLatin1Char('0'));
}

local_http::HttpAnswer contrePasser(DemoBackend& backend, const DemoCall& call) {
    const QString motif = call.body().value("motif"_L1).toString().trimmed();
    if (motif.size() < 3) {
        return reply::error(422, u"Le motif est obligatoire."_s, u"CONTRE_PASSATION_MOTIF_INVALIDE"_s);
    }
    const auto found = backend.store().find(kEcritures, call.arg(0));
    if (!found) {
        return reply::error(404, u"Écriture introuvable."_s, u"ECRITURE_INTROUVABLE"_s);
    }
    QJsonObject original = *found;
    if (auto refused = area::refuseOtherResto(call, comptaText(original, "id_resto"_L1))) {
        return *refused;
    }
    if (comptaText(original, "statut"_L1) != u"VALIDEE") {
        return reply::error(409, u"Écriture non contre-passable."_s, u"ECRITURE_NON_CONTRE_PASSABLE"_s);
    }
    const int year = entryDay(original).year();
    for (const FiscalYear& fy : fiscalYears()) {
        if (fy.year == year && fy.closed) {
            return reply::error(409, u"Exercice clôturé."_s, u"EXERCICE_CLOTURE"_s);
        }
    }
    original.insert(u"date_ecriture"_s, entryDay(original).toString(Qt::ISODate));
    original.remove(u"jours_avant"_s);
    original.insert(u"statut"_s, u"CONTRE_PASSEE"_s);
    backend.store().replace(kEcritures, original);

    QJsonArray inverseLines;
    for (const QJsonValue& line : original.value("lignes"_L1).toArray()) {
        QJsonObject swapped = line.toObject();
        swapped.insert(u"debit"_s, line.toObject().value("credit"_L1));
        swapped.insert(u"credit"_s, line.toObject().value("debit"_L1));
        inverseLines.append(swapped);
    }
    const QString code = comptaText(original, "journal_code"_L1);
    const QString numero = nextEntryNumber(backend, comptaText(original, "id_journal"_L1), code);
    const QString originalNumero = comptaText(original, "numero_ecriture"_L1);
    QJsonObject inverse{
        {u"id"_s, QString(u"ecr-inv-"_s + original.value("id"_L1).toString())},
        {u"id_resto"_s, original.value("id_resto"_L1)},
        {u"id_journal"_s, original.value("id_journal"_L1)},
        {u"date_ecriture"_s, QDate::currentDate().toString(Qt::ISODate)},
        {u"libelle"_s, u"Contre-passation de %1 — %2"_s.arg(originalNumero, motif)},
        {u"statut"_s, u"VALIDEE"_s},
        {u"source_type"_s, u"CONTRE_PASSATION"_s},
        {u"journal_code"_s, code},
        {u"journal_libelle"_s, original.value("journal_libelle"_L1)},
        {u"lignes"_s, inverseLines},
        {u"total_debit"_s, original.value("total_credit"_L1)},
        {u"total_credit"_s, original.value("total_debit"_L1)},
        {u"piece_reference"_s, original.value("piece_reference"_L1)},
        {u"numero_piece"_s, original.value("numero_piece"_L1)},
        {u"numero_ecriture"_s, numero},
    };
    backend.store().insert(kEcritures, inverse);
    jef_journal::record(
        backend, comptaText(original, "id_resto"_L1), call.who.userId,
        QJsonObject{{u"type"_s, u"ECRITURE_CONTRE_PASSEE"_s},
                    {u"niveau"_s, u"NOTICE"_s},
                    {u"message"_s, u"Écriture %1 contre-passée par %2"_s.arg(originalNumero, numero)},
                    {u"entity_type"_s, u"ECRITURE_JOURNAL"_s},
                    {u"entity_id"_s, original.value("id"_L1)},
                    {u"context"_s, QJsonObject{{u"motif"_s, motif},
                                               {u"numero_ecriture"_s, originalNumero},
                                               {u"numero_contre_passation"_s, numero}}}});
    return reply::json(QJsonObject{{u"new_ecriture_id"_s, inverse.value("id"_L1)},
                                   {u"new_numero_ecriture"_s, numero},
                                   {u"original_ecriture_id"_s, original.value("id"_L1)},
                                   {u"original_numero_ecriture"_s, originalNumero},
                                   {u"motif"_s, motif}});
}

// ---- Statements: trial balance and general ledger, computed from the validated entries ----

// Entries that count in the books: validated, and validated then reversed (the reversal is an
// entry of its own).
bool countsInStatements(const QJsonObject& row) {
    const QString statut = comptaText(row, "statut"_L1);
    return statut == u"VALIDEE" || statut == u"CONTRE_PASSEE";
}

// The detailed account's label, else its root account's, else its number.
QString statementAccountLabel(DemoBackend& backend, const QString& numero) {
    if (const auto detail = backend.store().firstWhere(u"lignes_comptes"_s, u"numero"_s, numero)) {
        return comptaText(*detail, "libelle"_L1);
    }
    QString best;
    qsizetype bestLength = 0;
    for (const QJsonObject& root : backend.store().rows(kComptes)) {
        const QString prefix = comptaText(root, "numero"_L1);
        if (numero.startsWith(prefix) && prefix.size() > bestLength) {
            best = comptaText(root, "libelle"_L1);
            bestLength = prefix.size();
        }
    }
    return best.isEmpty() ? u"Compte %1"_s.arg(numero) : best;
}

struct StatementPeriod {
    QString restoId;
    QDate debut;
    QDate fin;
};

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

local_http::HttpAnswer balanceGenerale(DemoBackend& backend, const DemoCall& call) {
    const auto asked = statementPeriod(call);
    if (const auto* refused = std::get_if<local_http::HttpAnswer>(&asked)) {
        return *refused;
    }
    const StatementPeriod& period = std::get<StatementPeriod>(asked);
    QMap<QString, std::pair<qint64, qint64>> byAccount;
    for (const QJsonObject& row : backend.store().where(kEcritures, u"id_resto"_s, period.restoId)) {
        const QDate day = entryDay(row);
        if (!countsInStatements(row) || day < period.debut || day > period.fin) {
            continue;
        }
        for (const QJsonValue& value : row.value("lignes"_L1).toArray()) {
            const QJsonObject line = value.toObject();
            auto& [debit, credit] = byAccount[comptaText(line, "compte_num"_L1)];
            debit += comptaCents(line.value("debit"_L1));
            credit += comptaCents(line.value("credit"_L1));
        }
    }
    QJsonArray lignes;
    qint64 totalDebit = 0;
    qint64 totalCredit = 0;
    for (auto it = byAccount.cbegin(); it != byAccount.cend(); ++it) {
        const auto [debit, credit] = it.value();
        totalDebit += debit;
        totalCredit += credit;
        lignes.append(QJsonObject{{u"compte_num"_s, it.key()},
                                  {u"compte_libelle"_s, statementAccountLabel(backend, it.key())},
                                  {u"classe"_s, it.key().left(1).toInt()},
                                  {u"total_debit"_s, comptaAmount(debit)},
                                  {u"total_credit"_s, comptaAmount(credit)},
                                  {u"solde_debiteur"_s, comptaAmount(std::max<qint64>(0, debit - credit))},
                                  {u"solde_crediteur"_s, comptaAmount(std::max<qint64>(0, credit - debit))}});
    }
    return reply::json(QJsonObject{
        {u"id_resto"_s, period.restoId},
        {u"date_debut"_s, period.debut.toString(Qt::ISODate)},
        {u"date_fin"_s, period.fin.toString(Qt::ISODate)},
        {u"vue"_s, u"GENERALE"_s},
        {u"lignes"_s, lignes},
        {u"total_debit"_s, comptaAmount(totalDebit)},
        {u"total_credit"_s, comptaAmount(totalCredit)},
        {u"is_equilibre"_s, totalDebit == totalCredit},
        {u"disclaimer"_s,
         u"Balance de démonstration calculée à partir des écritures du restaurant de démonstration."_s},
    });
}

local_http::HttpAnswer grandLivreCompte(DemoBackend& backend, const DemoCall& call) {
    const auto asked = statementPeriod(call);
    if (const auto* refused = std::get_if<local_http::HttpAnswer>(&asked)) {
        return *refused;
    }
    const StatementPeriod& period = std::get<StatementPeriod>(asked);
    const QString compte = call.arg(0);
    const int offset = std::max(0, call.query(u"offset"_s).toInt());
    const int limit = std::clamp(call.query(u"limit"_s).toInt(), 1, 200);
    struct LedgerLine {
        QDate day;
        QString numero;
        QJsonObject entry;
        qint64 debit;
        qint64 credit;
    };
    qint64 soldeInitial = 0;
    QList<LedgerLine> lines;
    for (const QJsonObject& row : backend.store().where(kEcritures, u"id_resto"_s, period.restoId)) {
        const QDate day = entryDay(row);
        if (!countsInStatements(row) || day > period.fin) {
            continue;
        }
        for (const QJsonValue& value : row.value("lignes"_L1).toArray()) {
            const QJsonObject line = value.toObject();
            if (comptaText(line, "compte_num"_L1) != compte) {
                continue;
            }
            const qint64 debit = comptaCents(line.value("debit"_L1));
            const qint64 credit = comptaCents(line.value("credit"_L1));
            if (day < period.debut) {
                soldeInitial += debit - credit;
            } else {
                lines.append({day, comptaText(row, "numero_ecriture"_L1), row, debit, credit});
            }
        }
    }
    std::stable_sort(lines.begin(), lines.end(), [](const LedgerLine& a, const LedgerLine& b) {
        return a.day != b.day ? a.day < b.day : a.numero < b.numero;
    });
    qint64 solde = soldeInitial;
    qint64 totalDebit = 0;
    qint64 totalCredit = 0;
    QJsonArray page;
    for (int i = 0; i < lines.size(); ++i) {
        const LedgerLine& line = lines[i];
        solde += line.debit - line.credit;
        totalDebit += line.debit;
        totalCredit += line.credit;
        if (i < offset || i >= offset + limit) {
            continue;
        }
        page.append(QJsonObject{{u"ecriture_id"_s, line.entry.value("id"_L1)},
                                {u"date_ecriture"_s, line.day.toString(Qt::ISODate)},
                                {u"journal_code"_s, line.entry.value("journal_code"_L1)},
                                {u"libelle"_s, line.entry.value("libelle"_L1)},
                                {u"piece_reference"_s, line.entry.value("piece_reference"_L1)},
                                {u"numero_piece"_s, line.entry.value("numero_piece"_L1)},
                                {u"debit"_s, comptaAmount(line.debit)},
                                {u"credit"_s, comptaAmount(line.credit)},
                                {u"solde_apres"_s, comptaAmount(solde)}});
    }
    return reply::json(QJsonObject{
        {u"compte_num"_s, compte},
        {u"compte_libelle"_s, statementAccountLabel(backend, compte)},
        {u"date_debut"_s, period.debut.toString(Qt::ISODate)},
        {u"date_fin"_s, period.fin.toString(Qt::ISODate)},
        {u"solde_initial"_s, comptaAmount(soldeInitial)},
        {u"lignes"_s, page},
        {u"total_debit"_s, comptaAmount(totalDebit)},
        {u"total_credit"_s, comptaAmount(totalCredit)},
        {u"solde_final"_s, comptaAmount(solde)},
        {u"total_count"_s, lines.size()},
        {u"offset"_s, offset},
        {u"limit"_s, limit},
    });
}

}  // namespace

void addComptaArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    backend.route("GET", u"/journaux-comptables/by-resto/{}"_s, Access::Person, [b](const DemoCall& call) {
        if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
            return *refused;
        }
        return reply::json(listJournaux(*b, call.arg(0)));
    });
    backend.route("GET", u"/exercices-comptables/by-resto/{}"_s, Access::Person, [](const DemoCall& call) {
        if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
            return *refused;
        }
        return reply::json(listExercices());
    });
    backend.route("GET", u"/etats-comptables/journaux/{}/ecritures"_s, Access::Person,
                  [b](const DemoCall& call) { return listEcritures(*b, call); });
    backend.route("GET", u"/etats-comptables/balance"_s, Access::Person,
                  [b](const DemoCall& call) { return balanceGenerale(*b, call); });
    backend.route("GET", u"/etats-comptables/grand-livre/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return grandLivreCompte(*b, call); });
    backend.route("POST", u"/contre-passation/{}/contre-passer"_s, Access::Person,
                  [b](const DemoCall& call) { return contrePasser(*b, call); });
    // The chart's root accounts are the same for every restaurant, read by pages.
    backend.route("GET", u"/comptes-comptables/"_s, Access::Signed, [b](const DemoCall& call) {
        const QList<QJsonObject>& rows = b->store().rows(kComptes);
        const int offset = std::max(0, call.query(u"offset"_s).toInt());
        const int limit = std::clamp(call.query(u"limit"_s).toInt(), 1, 500);
        QJsonArray out;
        for (int i = offset; i < std::min<int>(rows.size(), offset + limit); ++i) {
            out.append(rows[i]);
        }
        return reply::json(out);
    });
}

}  // namespace tavik::demo
