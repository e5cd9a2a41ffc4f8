// The accounting exports of the demo restaurant: its fiscal years (last year and this one), the
// FEC summary of a period or a fiscal year, and the files written when asked: the FEC (pipe-
// separated text), the sales and purchase journals and the VAT recap (CSV), the CA3 pre-fill
// (PDF, whole calendar months or quarters only) and the month's accounting pack (ZIP).

#include "areas/area_support.h"
#include "areas/demo_areas.h"

#include <QDate>
#include <QJsonArray>
#include <QRegularExpression>

#include <array>
#include <optional>

namespace tavik::demo {

namespace {

using namespace Qt::StringLiterals;

const QString kFecExercices = u"fec_exercices"_s;
const QString kFecMois = u"fec_mois"_s;
const QString kSirenExports = u"845123678"_s;

struct PlageExport {
    QDate debut;
    QDate fin;
};

QJsonObject exerciceExport(const QJsonObject& row) {
    const int annee = QDate::currentDate().year() - row.value("annee_avant"_L1).toInt();
    return QJsonObject{{u"id"_s, row.value("id"_L1)},
                       {u"date_debut"_s, QDate(annee, 1, 1).toString(Qt::ISODate)},
                       {u"date_fin"_s, QDate(annee, 12, 31).toString(Qt::ISODate)},
                       {u"statut"_s, row.value("statut"_L1)},
                       {u"libelle"_s, row.value("libelle"_L1)}};
}

// The days asked: a fiscal year's by its id, else "date_debut" and "date_fin" (first not after
// the last); none when they do not read.
std::optional<PlageExport> plageDemandee(DemoBackend& backend, const DemoCall& call, const QString& restoId) {
    const QString idExercice = call.query(u"id_exercice"_s);
    if (!idExercice.isEmpty()) {
        const auto row = backend.store().find(kFecExercices, idExercice);
        if (!row || row->value("id_resto"_L1).toString() != restoId) {
            return std::nullopt;
        }
        const QJsonObject e = exerciceExport(*row);
        return PlageExport{QDate::fromString(e.value("date_debut"_L1).toString(), Qt::ISODate),
                           QDate::fromString(e.value("date_fin"_L1).toString(), Qt::ISODate)};
    }
    const QDate debut = QDate::fromString(call.query(u"date_debut"_s), Qt::ISODate);
    const QDate fin = QDate::fromString(call.query(u"date_fin"_s), Qt::ISODate);
    if (!debut.isValid() || !fin.isValid() || fin < debut) {
        return std::nullopt;
    }
    return PlageExport{debut, fin};
}

// The months of the seed the range covers, each with its first day.
QList<QPair<QDate, QJsonObject>> moisCouverts(DemoBackend& backend, const QString& restoId,
                                              const PlageExport& p) {
    QList<QPair<QDate, QJsonObject>> out;
    const QList<QJsonObject> mois = backend.store().where(kFecMois, u"id_resto"_s, restoId);
    for (QDate m(p.debut.year(), p.debut.month(), 1); m <= p.fin; m = m.addMonths(1)) {
        for (const QJsonObject& row : mois) {
            if (row.value("mois"_L1).toInt() == m.month()) {
                out.append({m, row});
            }
        }
    }
    return out;
}

bool moisEntier(const PlageExport& p) {
    return p.debut.day() == 1 && p.fin == p.debut.addMonths(1).addDays(-1);
}

bool trimestreEntier(const PlageExport& p) {
    return p.debut.day() == 1 && (p.debut.month() - 1) % 3 == 0 && p.fin == p.debut.addMonths(3).addDays(-1);
}

QString nomFec(const PlageExport& p) {
    const QString base = kSirenExports + u"FEC"_s + p.fin.toString(u"yyyyMMdd"_s);
    return moisEntier(p) ? base + u"_%1.txt"_s.arg(p.debut.month(), 2, 10, QLatin1Char('0'))
                         : base + u".txt"_s;
}

std::optional<local_http::HttpAnswer> refusExport(DemoBackend& backend, const DemoCall& call,
                                                  const QString& restoId) {
    if (auto refused = area::refuseOtherResto(call, restoId)) {
        return refused;
    }
    return area::refuseWithout(backend, call, u"fec.export"_s);
}

local_http::HttpAnswer fichier(const QByteArray& octets, const QByteArray& type) {
    return local_http::HttpAnswer{200, octets, {{"Content-Type", type}}};
}

local_http::HttpAnswer exercices(DemoBackend& backend, const DemoCall& call) {
    const QString restoId = call.query(u"id_resto"_s);
    if (auto refused = refusExport(backend, call, restoId)) {
        return *refused;
    }
    QJsonArray out;
    for (const QJsonObject& row : backend.store().where(kFecExercices, u"id_resto"_s, restoId)) {
        out.append(exerciceExport(row));
    }
    return reply::json(out);
}

local_http::HttpAnswer resume(DemoBackend& backend, const DemoCall& call) {
    const QString restoId = call.query(u"id_resto"_s);
    if (auto refused = refusExport(backend, call, restoId)) {
        return *refused;
    }
    const std::optional<PlageExport> plage = plageDemandee(backend, call, restoId);
    if (!plage) {
        return reply::error(404, u"Exercice comptable introuvable."_s, u"EXERCICE_INTROUVABLE"_s);
    }
    qint64 ecritures = 0;
    qint64 lignes = 0;
    for (const auto& [mois, row] : moisCouverts(backend, restoId, *plage)) {
        // The running month counts what is validated so far.
        if (mois > QDate::currentDate()) {
            continue;
        }
        ecritures += row.value("ecritures"_L1).toInt();
        lignes += row.value("lignes"_L1).toInt();
    }
    return reply::json(QJsonObject{{u"id_resto"_s, restoId},
                                   {u"raison_sociale"_s, u"Bistrot des Halles SAS"_s},
                                   {u"date_debut"_s, plage->debut.toString(Qt::ISODate)},
                                   {u"date_fin"_s, plage->fin.toString(Qt::ISODate)},
                                   {u"nb_ecritures"_s, ecritures},
                                   {u"nb_lignes"_s, lignes},
                                   {u"nom_fichier"_s, nomFec(*plage)},
                                   {u"taille_estimee_octets"_s, lignes * 142},
                                   {u"generated_at"_s, area::isoTime(backend.now())},
                                   {u"siren"_s, kSirenExports}});
}

QByteArray texteFec(DemoBackend& backend, const QString& restoId, const PlageExport& plage) {
    QByteArray out =
        "JournalCode|JournalLib|EcritureNum|EcritureDate|CompteNum|CompteLib|CompAuxNum|CompAuxLib|"
        "PieceRef|PieceDate|EcritureLib|Debit|Credit|EcritureLet|DateLet|ValidDate|Montantdevise|Idevise\n";
    int numero = 1;
    for (const auto& [mois, row] : moisCouverts(backend, restoId, plage)) {
        const QString jour = mois.addMonths(1).addDays(-1).toString(u"yyyyMMdd"_s);
        const QString ventes = row.value("ventes_ttc"_L1).toString().replace(u'.', u',');
        const QString achats = row.value("achats_ttc"_L1).toString().replace(u'.', u',');
        out += u"VE|Ventes|VE%1|%2|530000|Caisse|||Z%2|%2|Ventes du mois|%3|0,00||||%2||\n"_s.arg(numero)
                   .arg(jour, ventes)
                   .toUtf8();
        out += u"VE|Ventes|VE%1|%2|706000|Prestations de services|||Z%2|%2|Ventes du mois|0,00|%3||||%2||\n"_s
                   .arg(numero)
                   .arg(jour, ventes)
                   .toUtf8();
        out += u"AC|Achats|AC%1|%2|601000|Achats de marchandises|||F%2|%2|Achats du mois|%3|0,00||||%2||\n"_s
                   .arg(numero)
                   .arg(jour, achats)
                   .toUtf8();
        out +=
            u"AC|Achats|AC%1|%2|401000|Fournisseurs|||F%2|%2|Achats du mois|0,00|%3||||%2||\n"_s.arg(numero)
                .arg(jour, achats)
                .toUtf8();
        ++numero;
    }
    return out;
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
    return fichier(texteFec(backend, restoId, *plage), "text/plain; charset=utf-8");
}

// One CSV of the range, a line per month: `colonnes` then the values `ligne` gives.
local_http::HttpAnswer csvMensuel(DemoBackend& backend, const DemoCall& call, const QString& entete,
                                  const std::function<QString(const QDate&, const QJsonObject&)>& ligne) {
    const QString restoId = call.query(u"id_resto"_s);
    if (auto refused = refusExport(backend, call, restoId)) {
        return *refused;
    }
    const std::optional<PlageExport> plage = plageDemandee(backend, call, restoId);
    if (!plage) {
        return reply::error(422, u"Plage de dates invalide."_s, u"PLAGE_DATES_INVALIDE"_s);
    }
    QString out = entete + u'\n';
    for (const auto& [mois, row] : moisCouverts(backend, restoId, *plage)) {
        out += ligne(mois, row) + u'\n';
    }
    return fichier(out.toUtf8(), "text/csv; charset=utf-8");
}

QString horsTaxe(const QString& ttc, int dixiemes) {
    const double montant = ttc.toDouble() / (1.0 + dixiemes / 1000.0);
    return QString::number(montant, 'f', 2);
}

// A journal of the range, a line per month: its amount with VAT (`cle` of the seed), before VAT
// at a rate in tenths of a percent, and the VAT.
local_http::HttpAnswer journal(DemoBackend& backend, const DemoCall& call, QLatin1StringView cle,
                               const QString& code, const QString& libelle, int dixiemes) {
    return csvMensuel(backend, call, u"date;journal;libelle;montant_ttc;montant_ht;tva"_s,
                      [&](const QDate& mois, const QJsonObject& row) {
                          const QString ttc = row.value(cle).toString();
                          const QString ht = horsTaxe(ttc, dixiemes);
                          return u"%1;%2;%3;%4;%5;%6"_s.arg(
                              mois.toString(Qt::ISODate), code, libelle, ttc, ht,
                              QString::number(ttc.toDouble() - ht.toDouble(), 'f', 2));
                      });
}

local_http::HttpAnswer journalVentes(DemoBackend& backend, const DemoCall& call) {
    return journal(backend, call, "ventes_ttc"_L1, u"VE"_s, u"Ventes du mois"_s, 100);
}

local_http::HttpAnswer journalAchats(DemoBackend& backend, const DemoCall& call) {
    return journal(backend, call, "achats_ttc"_L1, u"AC"_s, u"Achats du mois"_s, 55);
}

local_http::HttpAnswer recapTva(DemoBackend& backend, const DemoCall& call) {
    return csvMensuel(backend, call, u"mois;tva_collectee;tva_deductible;tva_nette"_s,
                      [](const QDate& mois, const QJsonObject& row) {
                          const QString ventes = row.value("ventes_ttc"_L1).toString();
                          const QString achats = row.value("achats_ttc"_L1).toString();
                          const double collectee = ventes.toDouble() - horsTaxe(ventes, 100).toDouble();
                          const double deductible = achats.toDouble() - horsTaxe(achats, 55).toDouble();
                          return u"%1;%2;%3;%4"_s.arg(mois.toString(u"yyyy-MM"_s),
                                                      QString::number(collectee, 'f', 2),
                                                      QString::number(deductible, 'f', 2),
                                                      QString::number(collectee - deductible, 'f', 2));
                      });
}

local_http::HttpAnswer ca3Partielle(DemoBackend& backend, const DemoCall& call) {
    const QString restoId = call.query(u"id_resto"_s);
    if (auto refused = refusExport(backend, call, restoId)) {
        return *refused;
    }
    if (auto refused = area::refuseWithout(backend, call, u"ca3.read"_s)) {
        return *refused;
    }
    const std::optional<PlageExport> plage = plageDemandee(backend, call, restoId);
    if (!plage) {
        return reply::error(422, u"Plage de dates invalide."_s, u"PLAGE_DATES_INVALIDE"_s);
    }
    if (!moisEntier(*plage) && !trimestreEntier(*plage)) {
        return reply::error(422, u"La CA3 se prépare sur un mois ou un trimestre civil complet."_s,
                            u"PERIODE_NON_CIVILE"_s);
    }
    if (moisCouverts(backend, restoId, *plage).isEmpty()) {
        return reply::error(404, u"Aucune écriture validée."_s, u"AUCUNE_ECRITURE_VALIDEE"_s);
    }
    return fichier(area::onePagePdf(u"CA3 — pré-remplissage partiel du %1 au %2"_s.arg(
                       plage->debut.toString(u"dd/MM/yyyy"_s), plage->fin.toString(u"dd/MM/yyyy"_s))),
                   "application/pdf");
}

// A ZIP archive of stored (uncompressed) files.
QByteArray archiveZip(const QList<QPair<QString, QByteArray>>& fichiers) {
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[i] = c;
        }
        return t;
    }();
    const auto crc32 = [](const QByteArray& octets) {
        quint32 c = 0xFFFFFFFFu;
        for (const char o : octets) {
            c = table[(c ^ static_cast<quint8>(o)) & 0xFF] ^ (c >> 8);
        }
        return c ^ 0xFFFFFFFFu;
    };
    const auto le16 = [](QByteArray& out, quint16 v) {
        out.append(static_cast<char>(v & 0xFF)).append(static_cast<char>(v >> 8));
    };
    const auto le32 = [&](QByteArray& out, quint32 v) {
        le16(out, static_cast<quint16>(v & 0xFFFF));
        le16(out, static_cast<quint16>(v >> 16));
    };
    QByteArray zip;
    QByteArray central;
    for (const auto& [nom, octets] : fichiers) {
        const QByteArray n = nom.toUtf8();
        const quint32 crc = crc32(octets);
        const quint32 position = static_cast<quint32>(zip.size());
        le32(zip, 0x04034b50);
        le16(zip, 20);
        le16(zip, 0x0800);  // UTF-8 names
        le16(zip, 0);       // stored
        le16(zip, 0);
        le16(zip, 0x21);
        le32(zip, crc);
        le32(zip, static_cast<quint32>(octets.size()));
        le32(zip, static_cast<quint32>(octets.size()));
        le16(zip, static_cast<quint16>(n.size()));
        le16(zip, 0);
        zip += n + octets;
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
    const quint32 debutCentral = static_cast<quint32>(zip.size());
    zip += central;
    le32(zip, 0x06054b50);
    le16(zip, 0);
    le16(zip, 0);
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
    if (auto refused = area::refuseUnlessManager(backend, call)) {
        return reply::error(403, u"Le pack comptable est réservé au gérant."_s, u"PERMISSION_REFUSEE"_s);
    }
    static const QRegularExpression moisCle(u"^(\\d{4})-(\\d{2})$"_s);
    const auto m = moisCle.match(call.query(u"mois"_s));
    const QDate debut = m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), 1) : QDate();
    if (!debut.isValid()) {
        return reply::error(422, u"Mois invalide."_s, u"PLAGE_DATES_INVALIDE"_s);
    }
    const PlageExport plage{debut, debut.addMonths(1).addDays(-1)};
    QString balance = u"compte;libelle;debit;credit\n"_s;
    for (const auto& [mois, row] : moisCouverts(backend, restoId, plage)) {
        balance += u"530000;Caisse;%1;0.00\n706000;Prestations de services;0.00;%1\n"_s.arg(
            row.value("ventes_ttc"_L1).toString());
        balance += u"601000;Achats de marchandises;%1;0.00\n401000;Fournisseurs;0.00;%1\n"_s.arg(
            row.value("achats_ttc"_L1).toString());
    }
    const QString suffixe = debut.toString(u"yyyy-MM"_s);
    return fichier(archiveZip({{nomFec(plage), texteFec(backend, restoId, plage)},
                               {u"balance_"_s + suffixe + u".csv"_s, balance.toUtf8()}}),
                   "application/zip");
}

}  // namespace

void addExportsComptaArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    const auto on = [&backend, b](const QString& pattern,
                                  local_http::HttpAnswer (*handler)(DemoBackend&, const DemoCall&)) {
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
