/*
 * Stores the closing of a fiscal year as one row per restaurant and year, and derives each year's
 * status from that row, the first year of the books and today's date. The ledger reads the row
 * back for two purposes: its balances open the following year, and its entry keys tell which
 * entries the year held when it closed. Writing and reading must therefore agree on the row id,
 * the field names and the way an entry's key is built.
 */
#include "areas/compta_exercices.h"

#include <QJsonArray>
#include <QJsonObject>

namespace tavik::demo::compta_ledger::exercices {

namespace {

using namespace Qt::StringLiterals;

QString idDeCloture(const QString& restoId, int annee) {
    return u"cloture-%1-%2"_s.arg(restoId).arg(annee);
}

// The first year the books hold, or none when they hold nothing.
std::optional<int> premiereAnnee(const DemoStore& store, const QString& restoId, const QDate& aujourdhui) {
    const QDate premier = premierMoisDesLivres(store, restoId, aujourdhui);
    return premier.isValid() ? std::optional<int>(premier.year()) : std::nullopt;
}

}  // namespace

std::optional<Cloture> clotureDe(const DemoStore& store, const QString& restoId, int annee) {
    const std::optional<QJsonObject> row = store.find(kClotures, idDeCloture(restoId, annee));
    if (!row || row->value("id_resto"_L1).toString() != restoId) {
        return std::nullopt;
    }
    Cloture out;
    out.annee = annee;
    out.le = QDateTime::fromString(row->value("cloture_at"_L1).toString(), Qt::ISODateWithMs);
    for (const QJsonValue& cle : row->value("ecritures"_L1).toArray()) {
        out.ecritures.insert(cle.toString());
    }
    for (const QJsonValue& v : row->value("soldes"_L1).toArray()) {
        const QJsonObject s = v.toObject();
        // Filled by position, so the order here must follow the declaration of SoldeTiers.
        out.soldes << operations::SoldeTiers{
            s.value("compte"_L1).toString(), s.value("libelle"_L1).toString(),
            s.value("aux_num"_L1).toString(), s.value("aux_lib"_L1).toString(),
            s.value("solde"_L1).toInteger()};
    }
    return out;
}

QString statutDe(const DemoStore& store, const QString& restoId, int annee, const QDate& aujourdhui) {
    const std::optional<int> premiere = premiereAnnee(store, restoId, aujourdhui);
    // With books starting in 2026 and today in 2027, 2025 is CLOTURE without any row, 2026 is
    // EN_CLOTURE until its row exists, and 2027 is OUVERT. A stored closing wins over the
    // calendar.
    if ((premiere && annee < *premiere) || clotureDe(store, restoId, annee)) {
        return u"CLOTURE"_s;
    }
    return annee < aujourdhui.year() ? u"EN_CLOTURE"_s : u"OUVERT"_s;
}

bool ouvertureProvisoire(const DemoStore& store, const QString& restoId, int annee, const QDate& aujourdhui) {
    return statutDe(store, restoId, annee - 1, aujourdhui) != u"CLOTURE";
}

QList<int> anneesListees(const DemoStore& store, const QString& restoId, const QDate& aujourdhui) {
    // The start is capped at last year, so at least two years are listed: empty books, or books
    // starting in 2027, read in 2027 give 2026 and 2027.
    const int premiere = std::min(premiereAnnee(store, restoId, aujourdhui).value_or(aujourdhui.year()),
                                  aujourdhui.year() - 1);
    QList<int> out;
    for (int annee = premiere; annee <= aujourdhui.year(); ++annee) {
        out << annee;
    }
    return out;
}

QString idDe(int annee) {
    return u"exo-%1"_s.arg(annee);
}

QString cleDe(const Ecriture& e) {
    // The ledger compares this key with those kept at closing. If it changed for an entry already
    // kept, that entry would be taken for a late one and moved to the first day of the next year.
    return e.id.isEmpty() ? e.journal + u'|' + e.piece + u'|' + e.date.toString(Qt::ISODate) : e.id;
}

void enregistrer(DemoStore& store, const QString& restoId, int annee, const QDateTime& le,
                 const QList<Ecriture>& ecrituresDeLAnnee) {
    QJsonArray cles;
    for (const Ecriture& e : ecrituresDeLAnnee) {
        cles.append(cleDe(e));
    }
    QJsonArray soldes;
    for (const operations::SoldeTiers& s : operations::soldesDeCloture(ecrituresDeLAnnee)) {
        // Settled accounts are left out, so the next opening carries no empty lines.
        if (s.solde != 0) {
            soldes.append(QJsonObject{{u"compte"_s, s.compte},
                                      {u"libelle"_s, s.libelle},
                                      {u"aux_num"_s, s.auxNum},
                                      {u"aux_lib"_s, s.auxLib},
                                      {u"solde"_s, s.solde}});
        }
    }
    store.insert(kClotures, QJsonObject{{u"id"_s, idDeCloture(restoId, annee)},
                                        {u"id_resto"_s, restoId},
                                        {u"annee"_s, annee},
                                        {u"cloture_at"_s, le.toUTC().toString(Qt::ISODateWithMs)},
                                        {u"ecritures"_s, cles},
                                        {u"soldes"_s, soldes}});
}

}  // namespace tavik::demo::compta_ledger::exercices
