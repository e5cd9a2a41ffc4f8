// The sealed archives: the restaurant's archives listed by type and state, newest period first;
// an archive asked for is built, then sealed once the demo's delay has passed (its file, size and
// SHA-256 fingerprint set then); the integrity check recomputes the fingerprint of the stored
// file; the file itself is a real .tar.gz of what the books and the till hold for the period. Listing needs
// "archive.list", asking "archive.generate", checking "archive.verify", fetching
// "archive.download".

#include "areas/archive_chain.h"
#include "areas/area_support.h"
#include "areas/caisse_rows.h"
#include "areas/compta_ledger.h"
#include "areas/demo_areas.h"
#include "areas/ticket_z_record.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <array>
#include <variant>

namespace tavik::demo {

namespace {

using namespace Qt::StringLiterals;

const QString& kArchives = archive_chain::kCollection;

QString archiveIso(const QDateTime& instant) {
    return area::isoTime(instant.toUTC());
}

QDateTime archiveLocalMidnight(const QDate& day) {
    return QDateTime(day, QTime(0, 0), Qt::LocalTime);
}

// ---- the file: a ustar archive compressed as gzip ----

quint32 archiveCrc32(const QByteArray& bytes) {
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
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc = table[(crc ^ static_cast<quint8>(byte)) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

void archiveOctal(QByteArray& header, int offset, int width, qint64 value) {
    const QByteArray digits = QByteArray::number(value, 8).rightJustified(width - 1, '0');
    header.replace(offset, width - 1, digits);
    header[offset + width - 1] = '\0';
}

QByteArray archiveTar(const QList<QPair<QString, QByteArray>>& files, qint64 mtime) {
    QByteArray tar;
    for (const auto& [name, content] : files) {
        QByteArray header(512, '\0');
        const QByteArray n = name.toUtf8().left(99);
        header.replace(0, n.size(), n);
        archiveOctal(header, 100, 8, 0644);
        archiveOctal(header, 108, 8, 0);
        archiveOctal(header, 116, 8, 0);
        archiveOctal(header, 124, 12, content.size());
        archiveOctal(header, 136, 12, mtime);
        header.replace(148, 8, QByteArray(8, ' '));
        header[156] = '0';
        header.replace(257, 6, QByteArray("ustar\0", 6));
        header.replace(263, 2, "00");
        qint64 sum = 0;
        for (const char byte : header) {
            sum += static_cast<quint8>(byte);
        }
        const QByteArray chk = QByteArray::number(sum, 8).rightJustified(6, '0');
        header.replace(148, 6, chk);
        header[154] = '\0';
        header[155] = ' ';
        tar += header + content;
        tar += QByteArray((512 - content.size() % 512) % 512, '\0');
    }
    tar += QByteArray(1024, '\0');
    return tar;
}

QByteArray archiveGzip(const QByteArray& data) {
    // qCompress writes the length, then a zlib stream: its two-byte header and its four-byte
    // checksum go, the raw deflate data between them stays.
    const QByteArray zlib = qCompress(data, 9);
    const QByteArray deflate = zlib.mid(6, zlib.size() - 10);
    const auto le32 = [](QByteArray& out, quint32 v) {
        for (int i = 0; i < 4; ++i) {
            out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
        }
    };
    QByteArray gz("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03", 10);
    gz += deflate;
    le32(gz, archiveCrc32(data));
    le32(gz, static_cast<quint32>(data.size()));
    return gz;
}

// One line of a semicolon-separated file: a field holding a semicolon, a quote or a line break
// is quoted.
QByteArray archiveCsvLigne(const QStringList& champs) {
    QStringList out;
    for (const QString& champ : champs) {
        if (champ.contains(u';') || champ.contains(u'"') || champ.contains(u'\n')) {
            out << u'"' + QString(champ).replace(u"\""_s, u"\"\""_s) + u'"';
        } else {
            out << champ;
        }
    }
    return out.join(u';').toUtf8() + '\n';
}

QString archiveTexte(const QJsonObject& row, const char* key) {
    const QJsonValue v = row.value(QLatin1StringView(key));
    return v.isDouble() ? QString::number(v.toDouble(), 'f', 2) : v.toString();
}

// What the books and the till hold for the archive's period, each kind in its own file, the
// manifest naming every file with its count and a fingerprint file listing each one's SHA-256.
QByteArray archiveDesLivres(DemoBackend& backend, QJsonObject& row) {
    const QString restoId = row.value("id_resto"_L1).toString();
    const QDate debut = QDateTime::fromString(row.value("periode_debut"_L1).toString(), Qt::ISODateWithMs)
                            .toLocalTime()
                            .date();
    const QDate fin = QDateTime::fromString(row.value("periode_fin"_L1).toString(), Qt::ISODateWithMs)
                          .toLocalTime()
                          .date()
                          .addDays(-1);
    const DemoStore& store = backend.store();
    const auto duJour = [&](const QJsonObject& r, const char* key) {
        const QDate jour = compta_ledger::jourDeService(
            QDateTime::fromString(r.value(QLatin1StringView(key)).toString(), Qt::ISODateWithMs));
        return jour >= debut && jour <= fin;
    };
    QByteArray ecritures =
        archiveCsvLigne({u"journal"_s, u"numero"_s, u"date"_s, u"compte"_s, u"compte_aux"_s, u"piece"_s,
                         u"libelle"_s, u"debit"_s, u"credit"_s});
    QByteArray factures =
        archiveCsvLigne({u"piece"_s, u"date"_s, u"fournisseur"_s, u"fournisseur_nom"_s, u"montant_ttc"_s});
    int nbEcritures = 0;
    int nbFactures = 0;
    for (const compta_ledger::Ecriture& e :
         compta_ledger::ecritures(store, restoId, debut, fin, backend.now())) {
        ++nbEcritures;
        for (const compta_ledger::LigneEcriture& l : e.lignes) {
            ecritures += archiveCsvLigne({e.journal, e.numero, e.date.toString(Qt::ISODate), l.compte,
                                          l.auxNum, e.piece, e.libelle, compta_ledger::montantPoint(l.debit),
                                          compta_ledger::montantPoint(l.credit)});
            if (e.journal == u"AC" && l.compte.startsWith(u"401")) {
                ++nbFactures;
                factures += archiveCsvLigne({e.piece, e.date.toString(Qt::ISODate), l.auxNum, l.auxLib,
                                             compta_ledger::montantPoint(l.credit - l.debit)});
            }
        }
    }
    // The till's own records of the period in their order, each kind with the fields that
    // identify it: the bill tickets and the Z tickets as the sales records list them.
    const auto duTiroir = [&](QList<QJsonObject> rows, const char* cleDate, const QStringList& entete,
                              const std::initializer_list<const char*>& champs) {
        // The period's rows, each instant read once: a year's archive sorts thousands.
        QList<std::pair<QDateTime, QJsonObject>> periode;
        for (const QJsonObject& t : std::as_const(rows)) {
            const QDateTime at =
                QDateTime::fromString(t.value(QLatin1StringView(cleDate)).toString(), Qt::ISODateWithMs);
            if (const QDate jour = compta_ledger::jourDeService(at); jour >= debut && jour <= fin) {
                periode.append({at, t});
            }
        }
        std::stable_sort(periode.begin(), periode.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        QByteArray csv = archiveCsvLigne(entete);
        for (const auto& [at, t] : std::as_const(periode)) {
            QStringList valeurs;
            for (const char* champ : champs) {
                valeurs << archiveTexte(t, champ);
            }
            csv += archiveCsvLigne(valeurs);
        }
        return std::pair{csv, int(periode.size())};
    };
    const auto [tickets, nbTickets] = duTiroir(
        ticket_z_record::ticketsAdditionOfDays(backend, restoId, debut, fin), "date_edition",
        {u"numero"_s, u"date"_s, u"montant_ttc"_s, u"moyen"_s, u"numero_ticket_z"_s},
        {"numero_ticket_addition", "date_edition", "total_ttc", "moyen_paiement", "numero_ticket_z"});
    const auto [z, nbZ] =
        duTiroir(ticket_z_record::ofDays(backend, restoId, debut, fin), "date_fin",
                 {u"numero"_s, u"debut"_s, u"fin"_s, u"total_ht"_s, u"total_tva"_s, u"total_ttc"_s},
                 {"numero_ticket_z", "date_debut", "date_fin", "total_ht", "total_tva", "total_ttc"});
    // Every receipt each Z of the period counts, whether or not it printed a bill ticket: the
    // payments its register took within its span.
    QList<QJsonObject> recus;
    {
        struct Span {
            QJsonValue device;
            qint64 du;
            qint64 au;
            QJsonValue numero;
        };
        QList<Span> spans;
        for (const QJsonObject& zr : ticket_z_record::ofDays(backend, restoId, debut, fin)) {
            spans.append({zr.value("id_device"_L1),
                          QDateTime::fromString(zr.value("date_debut"_L1).toString(), Qt::ISODateWithMs)
                              .toMSecsSinceEpoch(),
                          QDateTime::fromString(zr.value("date_fin"_L1).toString(), Qt::ISODateWithMs)
                              .toMSecsSinceEpoch(),
                          zr.value("numero_ticket_z"_L1)});
        }
        // The payments near the period only (an instant's ISO text starts with its day, three days
        // at most from its day of service): the year's thousands are mostly outside it.
        const QJsonValue resto(restoId);
        for (const QJsonObject& p :
             store.whereTextBetween(u"paiements"_s, u"created_at"_s, debut.addDays(-3).toString(Qt::ISODate),
                                    fin.addDays(4).toString(Qt::ISODate))) {
            if (p.value("id_resto"_L1) != resto || !duJour(p, "created_at")) {
                continue;
            }
            const qint64 at = QDateTime::fromString(p.value("created_at"_L1).toString(), Qt::ISODateWithMs)
                                  .toMSecsSinceEpoch();
            // Its register's Z; a terminal without a drawer's, the register's Z open then (the
            // first opened when several are).
            const bool sansTiroir =
                caisse_rows::isDeviceWithoutRegister(store, p.value("id_device"_L1).toString());
            const Span* sonZ = nullptr;
            for (const Span& span : std::as_const(spans)) {
                if (at < span.du || at > span.au) {
                    continue;
                }
                if (span.device == p.value("id_device"_L1)) {
                    sonZ = &span;
                    break;
                }
                if (sansTiroir && (!sonZ || span.du < sonZ->du)) {
                    sonZ = &span;
                }
            }
            if (sonZ) {
                QJsonObject recu = p;
                recu.insert(u"numero_ticket_z"_s, sonZ->numero);
                recus.append(recu);
            }
        }
    }
    const auto [recusCsv, nbRecus] = duTiroir(
        recus, "created_at",
        {u"paiement"_s, u"date"_s, u"montant_ttc"_s, u"moyen"_s, u"ticket"_s, u"numero_ticket_z"_s},
        {"id", "created_at", "montant", "type_paiement", "numero_ticket_addition", "numero_ticket_z"});
    const auto [sessions, nbSessions] = duTiroir(
        store.where(u"sessions_caisse"_s, u"id_resto"_s, restoId), "ouverte_at",
        {u"session"_s, u"ouverte"_s, u"fermee"_s, u"fond"_s, u"comptage"_s, u"ecart"_s, u"ticket_z"_s},
        {"id", "ouverte_at", "fermee_at", "fond_ouverture", "comptage_fermeture", "ecart_fermeture",
         "id_ticket_z"});
    const QJsonObject comptes{{u"tickets"_s, nbTickets},   {u"recus"_s, nbRecus},
                              {u"tickets_z"_s, nbZ},       {u"sessions_caisse"_s, nbSessions},
                              {u"factures"_s, nbFactures}, {u"ecritures"_s, nbEcritures}};
    row.insert(u"manifeste"_s, comptes);
    const QString numero = row.value("numero_archive"_L1).toString();
    const QByteArray note =
        u"Archive %1 du Bistrot des Halles (démonstration).\n"
        "Période du %2 au %3 : les écritures des livres, les tickets, les reçus de chaque ticket Z, les "
        "tickets Z, les sessions de caisse et "
        "les factures d'achat de la période, figés et scellés par l'empreinte SHA-256 de l'archive ; "
        "empreintes.sha256 donne celle de chaque fichier.\n"_s
            .arg(numero, debut.toString(u"dd/MM/yyyy"_s), fin.toString(u"dd/MM/yyyy"_s))
            .toUtf8();
    QList<QPair<QString, QByteArray>> fichiers{
        {u"ecritures.csv"_s, ecritures}, {u"tickets.csv"_s, tickets},          {u"recus.csv"_s, recusCsv},
        {u"tickets_z.csv"_s, z},         {u"sessions_caisse.csv"_s, sessions}, {u"factures.csv"_s, factures},
        {u"LISEZMOI.txt"_s, note}};
    QByteArray empreintes;
    QJsonArray noms;
    for (const auto& [nom, contenu] : std::as_const(fichiers)) {
        empreintes += QCryptographicHash::hash(contenu, QCryptographicHash::Sha256).toHex() + "  " +
                      nom.toUtf8() + '\n';
        noms.append(nom);
    }
    noms.append(u"empreintes.sha256"_s);
    const QJsonObject manifeste{{u"numero_archive"_s, row.value("numero_archive"_L1)},
                                {u"id_resto"_s, restoId},
                                {u"type"_s, row.value("type"_L1)},
                                {u"periode_debut"_s, row.value("periode_debut"_L1)},
                                {u"periode_fin"_s, row.value("periode_fin"_L1)},
                                {u"pieces"_s, comptes},
                                {u"fichiers"_s, noms}};
    fichiers.prepend({u"manifeste.json"_s, QJsonDocument(manifeste).toJson()});
    fichiers.append({u"empreintes.sha256"_s, empreintes});
    const qint64 mtime =
        QDateTime::fromString(row.value("generated_at"_L1).toString(), Qt::ISODateWithMs).toSecsSinceEpoch();
    return archiveGzip(archiveTar(fichiers, mtime));
}

// The file sealed with the archive, as it was sealed.
QByteArray archiveFile(const QJsonObject& row) {
    return QByteArray::fromBase64(row.value("_fichier"_L1).toString().toLatin1());
}

// ---- the rows ----

// Bounds and label of a seeded period counted back from now.
bool archivePeriodeDuSeed(DemoBackend& backend, QJsonObject& row) {
    const QDate today = backend.now().toLocalTime().date();
    const QString type = row.value("type"_L1).toString();
    QDate debut;
    QDate fin;
    QString label;
    if (type == u"MENSUELLE"_s) {
        debut = QDate(today.year(), today.month(), 1).addMonths(-row.value("mois_avant"_L1).toInt());
        fin = debut.addMonths(1);
        label = debut.toString(u"yyyy-MM"_s);
    } else if (type == u"TRIMESTRIELLE"_s) {
        const QDate courant(today.year(), ((today.month() - 1) / 3) * 3 + 1, 1);
        debut = courant.addMonths(-3 * row.value("trimestre_avant"_L1).toInt());
        fin = debut.addMonths(3);
        label = QString::number(debut.year()) + u"-Q"_s + QString::number((debut.month() - 1) / 3 + 1);
    } else if (type == u"ANNUELLE"_s) {
        debut = QDate(today.year() - row.value("annee_avant"_L1).toInt(), 1, 1);
        fin = debut.addYears(1);
        label = QString::number(debut.year());
    } else {
        return false;
    }
    row.insert(u"periode_debut"_s, archiveIso(archiveLocalMidnight(debut)));
    row.insert(u"periode_fin"_s, archiveIso(archiveLocalMidnight(fin)));
    row.insert(u"periode_label"_s, label);
    return true;
}

// When a period's books are whole: its last service day has ended (the next morning at 06:00,
// when a business day starts) and every register session opened on one of its days is closed
// with its Z, so that the archive holds that day whole. Invalid while a session is still open.
QDateTime archivePeriodeBouclee(DemoBackend& backend, const QJsonObject& row) {
    const QDate debut = QDateTime::fromString(row.value("periode_debut"_L1).toString(), Qt::ISODateWithMs)
                            .toLocalTime()
                            .date();
    const QDate lendemain =
        QDateTime::fromString(row.value("periode_fin"_L1).toString(), Qt::ISODateWithMs).toLocalTime().date();
    for (const QJsonObject& s :
         backend.store().where(u"sessions_caisse"_s, u"id_resto"_s, row.value("id_resto"_L1))) {
        const QDate jour = compta_ledger::jourDeService(
            QDateTime::fromString(s.value("ouverte_at"_L1).toString(), Qt::ISODateWithMs));
        if (s.value("statut"_L1).toString() == u"OUVERTE" && jour >= debut && jour < lendemain) {
            return {};
        }
    }
    return QDateTime(lendemain, QTime(6, 0), Qt::LocalTime);
}

bool archivePeriodeBoucleeA(DemoBackend& backend, const QJsonObject& row, const QDateTime& at) {
    const QDateTime bouclee = archivePeriodeBouclee(backend, row);
    return bouclee.isValid() && bouclee <= at;
}

// A period that ends before the first fiscal year the books hold has no piece to archive: the
// year before was kept elsewhere, and only its closing balance sheet reached these books.
bool archiveAvantLesLivres(DemoBackend& backend, const QDateTime& fin) {
    return fin.toLocalTime().date() <= compta_ledger::premierJourDesLivres(backend.now());
}

// Sealing: the file, its size and fingerprint, and the fingerprint of the archive sealed before:
// the last one sealed (a failed one holds no file and is no link of the chain). Each is sealed
// after that one, so that the chain's order is the order of sealing.
void archiveSceller(DemoBackend& backend, QJsonObject& row, QDateTime at) {
    QJsonValue precedente;
    QString scelleeAvant;
    for (const QJsonObject& autre :
         backend.store().where(kArchives, u"id_resto"_s, row.value("id_resto"_L1))) {
        const QString scellee = autre.value("generated_at"_L1).toString();
        if (autre.value("id"_L1) != row.value("id"_L1) && autre.contains("file_sha256"_L1) &&
            scellee > scelleeAvant) {
            scelleeAvant = scellee;
            precedente = autre.value("file_sha256"_L1);
        }
    }
    if (const QDateTime avant = QDateTime::fromString(scelleeAvant, Qt::ISODateWithMs);
        avant.isValid() && at <= avant) {
        at = avant.addSecs(1);
    }
    row.insert(u"statut"_s, u"GENEREE"_s);
    row.insert(u"generated_at"_s, archiveIso(at));
    const QByteArray file = archiveDesLivres(backend, row);
    row.insert(u"_fichier"_s, QString::fromLatin1(file.toBase64()));
    const QString numero = row.value("numero_archive"_L1).toString();
    row.insert(u"file_name"_s, QString(u"archive-"_s + numero + u".tar.gz"_s));
    row.insert(u"file_size_bytes"_s, file.size());
    QByteArray sha = QCryptographicHash::hash(file, QCryptographicHash::Sha256).toHex();
    if (row.value("altere"_L1).toBool()) {
        // What was sealed is not what is stored any more.
        sha = QCryptographicHash::hash(QByteArray(file + "altered"), QCryptographicHash::Sha256).toHex();
    }
    row.insert(u"file_sha256"_s, QString::fromLatin1(sha));
    row.insert(u"signature"_s, QString(u"demo-sig-"_s + QString::fromLatin1(sha.left(12))));
    row.insert(u"hash_prev_archive"_s, precedente);
}

// The number the restaurant's next archive started in `year` takes: each year numbers its
// archives from 1, in the order they were started ("2027-0001").
QString prochainNumeroArchive(const QList<QJsonObject>& rows, int year) {
    return area::nextOfTheYear(rows, "numero_archive", QString::number(year) + u'-', 4);
}

// Gives every row of the restaurant its definite fields: a seeded period its bounds, number and
// file; an archive being built its seal once the delay has passed.
void archivesAJour(DemoBackend& backend, const QString& restoId) {
    const QDateTime now = backend.now();
    const qint64 delai = backend.options().archiveSealDelay.count();
    QList<QJsonObject> rows = backend.store().where(kArchives, u"id_resto"_s, restoId);
    // The seed's are numbered in the order they were started.
    std::sort(rows.begin(), rows.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value("sequence"_L1).toInt() < b.value("sequence"_L1).toInt();
    });
    // The numbers already given, read once (a row holds its sealed file).
    QList<QJsonObject> numerotees;
    for (const QJsonObject& row : std::as_const(rows)) {
        numerotees.append(QJsonObject{{u"numero_archive"_s, row.value("numero_archive"_L1)}});
    }
    // The seed's rows get their period and the instant they were asked for, then are numbered
    // and sealed in that order, each chained to the one sealed before it.
    QList<QJsonObject> duSeed;
    for (QJsonObject row : std::as_const(rows)) {
        if (row.contains("periode_debut"_L1) || !archivePeriodeDuSeed(backend, row)) {
            continue;
        }
        const QDateTime fin =
            QDateTime::fromString(row.value("periode_fin"_L1).toString(), Qt::ISODateWithMs);
        if (archiveAvantLesLivres(backend, fin)) {
            // Nothing of it is in the books: it was never archived.
            backend.store().remove(kArchives, row.value("id"_L1).toString());
            continue;
        }
        // Asked for in the night after the period's last service day, sealed a minute and a
        // half later; one whose last service day is not over yet (or whose last register is
        // still open) is being built, and sealed once its books are whole.
        const QDateTime bouclee = archivePeriodeBouclee(backend, row);
        const QDateTime nuit = bouclee.isValid() ? bouclee.addSecs(20 * 3600) : fin.addSecs(26 * 3600);
        const QDateTime depart = std::max(fin, std::min(nuit, now.addSecs(-3600)));
        // The seed's archive still being built was asked for just now; one the restaurant ran again
        // after the night's run failed, that many hours after it.
        const QDateTime started =
            row.value("statut"_L1).toString() == u"EN_GENERATION"_s
                ? now
                : depart.addSecs(qint64(row.value("relance_heures"_L1).toDouble() * 3600));
        if (row.value("statut"_L1).toString() == u"GENEREE"_s &&
            !archivePeriodeBoucleeA(backend, row, depart)) {
            row.insert(u"statut"_s, u"EN_GENERATION"_s);
        }
        row.insert(u"started_at"_s, archiveIso(started));
        duSeed.append(row);
    }
    // Periods asked for the same night are sealed in the order of their periods: those that end
    // first, and of those ending together the shortest (the month, then its quarter, then its year).
    std::stable_sort(duSeed.begin(), duSeed.end(), [](const QJsonObject& a, const QJsonObject& b) {
        const auto texte = [](const QJsonObject& r, QLatin1StringView key) {
            return r.value(key).toString();
        };
        if (texte(a, "started_at"_L1) != texte(b, "started_at"_L1)) {
            return texte(a, "started_at"_L1) < texte(b, "started_at"_L1);
        }
        if (texte(a, "periode_fin"_L1) != texte(b, "periode_fin"_L1)) {
            return texte(a, "periode_fin"_L1) < texte(b, "periode_fin"_L1);
        }
        return texte(a, "periode_debut"_L1) > texte(b, "periode_debut"_L1);
    });
    for (QJsonObject row : std::as_const(duSeed)) {
        const QDateTime started =
            QDateTime::fromString(row.value("started_at"_L1).toString(), Qt::ISODateWithMs);
        row.insert(u"numero_archive"_s,
                   prochainNumeroArchive(numerotees, started.toLocalTime().date().year()));
        numerotees.append(QJsonObject{{u"numero_archive"_s, row.value("numero_archive"_L1)}});
        if (row.value("statut"_L1).toString() == u"GENEREE"_s) {
            archiveSceller(backend, row, started.addSecs(95));
        }
        // Stored before the next is sealed, which it precedes in the chain.
        backend.store().replace(kArchives, row);
    }
    // Those being built, sealed in the order they were asked for once their delay has passed.
    QList<QJsonObject> enCours = backend.store().where(kArchives, u"id_resto"_s, restoId);
    std::stable_sort(enCours.begin(), enCours.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value("started_at"_L1).toString() < b.value("started_at"_L1).toString();
    });
    for (QJsonObject row : std::as_const(enCours)) {
        bool change = false;
        if (row.value("statut"_L1).toString() == u"EN_GENERATION"_s) {
            const QDateTime depart =
                QDateTime::fromString(row.value("started_at"_L1).toString(), Qt::ISODateWithMs);
            if (depart.secsTo(now) >= delai && archivePeriodeBoucleeA(backend, row, now)) {
                archiveSceller(backend, row, now);
                change = true;
            }
        }
        if (change) {
            backend.store().replace(kArchives, row);
        }
    }
}

// The row as the client reads it, without the seed's own keys.
QJsonObject archiveAnswer(QJsonObject row) {
    for (const char* key : {"sequence", "mois_avant", "trimestre_avant", "annee_avant", "relance_heures",
                            "altere", "_fichier"}) {
        row.remove(QLatin1StringView(key));
    }
    for (const char* key :
         {"generated_at", "expired_at", "error_message", "generated_by_user_id", "file_name",
          "file_size_bytes", "file_sha256", "hash_prev_archive", "signature", "manifeste"}) {
        if (!row.contains(QLatin1StringView(key))) {
            row.insert(QLatin1StringView(key), QJsonValue());
        }
    }
    return row;
}

std::optional<local_http::HttpAnswer> refuseArchives(DemoBackend& backend, const DemoCall& call,
                                                     const QString& restoId, const QString& permission) {
    if (auto refused = area::refuseOtherResto(call, restoId)) {
        return refused;
    }
    return area::refuseWithout(backend, call, permission);
}

// The archive of the path's id, brought up to date; none for another restaurant's or no archive.
std::optional<QJsonObject> archiveDuChemin(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> found = backend.store().find(kArchives, call.arg(0));
    if (!found) {
        return std::nullopt;
    }
    archivesAJour(backend, found->value("id_resto"_L1).toString());
    return backend.store().find(kArchives, call.arg(0));
}

local_http::HttpAnswer archivesParResto(DemoBackend& backend, const DemoCall& call) {
    const QString restoId = call.arg(0);
    if (auto refused = refuseArchives(backend, call, restoId, u"archive.list"_s)) {
        return *refused;
    }
    archivesAJour(backend, restoId);
    const QString type = call.query(u"type"_s);
    const QString statut = call.query(u"statut"_s);
    QList<QJsonObject> kept;
    for (const QJsonObject& row : backend.store().where(kArchives, u"id_resto"_s, restoId)) {
        if ((!type.isEmpty() && row.value("type"_L1).toString() != type) ||
            (!statut.isEmpty() && row.value("statut"_L1).toString() != statut)) {
            continue;
        }
        kept.append(row);
    }
    // Newest period first; for one period, the latest asked first.
    std::stable_sort(kept.begin(), kept.end(), [](const QJsonObject& a, const QJsonObject& b) {
        const QString da = a.value("periode_debut"_L1).toString();
        const QString db = b.value("periode_debut"_L1).toString();
        if (da != db) {
            return da > db;
        }
        return a.value("started_at"_L1).toString() > b.value("started_at"_L1).toString();
    });
    const qsizetype offset = std::max(0, call.query(u"offset"_s).toInt());
    const qsizetype limit = std::clamp(call.query(u"limit"_s).toInt(), 1, 200);
    QJsonArray page;
    for (qsizetype i = offset; i < std::min<qsizetype>(kept.size(), offset + limit); ++i) {
        page.append(archiveAnswer(kept.at(i)));
    }
    return reply::json(page);
}

local_http::HttpAnswer archiveGenerer(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    const QString restoId = body.value("id_resto"_L1).toString();
    if (restoId.isEmpty()) {
        return reply::error(400, u"Établissement manquant."_s);
    }
    if (auto refused = refuseArchives(backend, call, restoId, u"archive.generate"_s)) {
        return *refused;
    }
    const QString type = body.value("type"_L1).toString();
    const int year = body.value("year"_L1).toInt();
    QDateTime debut;
    QDateTime fin;
    QString label;
    if (type == u"MENSUELLE"_s || type == u"TRIMESTRIELLE"_s || type == u"ANNUELLE"_s) {
        if (year < 2020) {
            return reply::error(400, u"Année manquante ou invalide."_s);
        }
        QDate premier(year, 1, 1);
        int mois = 12;
        if (type == u"MENSUELLE"_s) {
            const int month = body.value("month"_L1).toInt();
            if (month < 1 || month > 12) {
                return reply::error(400, u"Mois manquant ou invalide."_s);
            }
            premier = QDate(year, month, 1);
            mois = 1;
            label = premier.toString(u"yyyy-MM"_s);
        } else if (type == u"TRIMESTRIELLE"_s) {
            const int quarter = body.value("quarter"_L1).toInt();
            if (quarter < 1 || quarter > 4) {
                return reply::error(400, u"Trimestre manquant ou invalide."_s);
            }
            premier = QDate(year, (quarter - 1) * 3 + 1, 1);
            mois = 3;
            label = QString::number(year) + u"-Q"_s + QString::number(quarter);
        } else {
            label = QString::number(year);
        }
        debut = archiveLocalMidnight(premier);
        fin = archiveLocalMidnight(premier.addMonths(mois));
    } else if (type == u"AD_HOC"_s) {
        debut = QDateTime::fromString(body.value("periode_debut"_L1).toString(), Qt::ISODateWithMs);
        fin = QDateTime::fromString(body.value("periode_fin"_L1).toString(), Qt::ISODateWithMs);
        if (!debut.isValid() || !fin.isValid()) {
            return reply::error(400, u"Dates de la période manquantes."_s);
        }
        label = debut.toLocalTime().date().toString(u"yyyyMMdd"_s) + u'-' +
                fin.toLocalTime().date().toString(u"yyyyMMdd"_s);
    } else {
        return reply::error(400, u"Type d'archive inconnu."_s);
    }
    if (fin <= debut || fin > backend.now()) {
        return reply::error(422, u"Seule une période close peut être archivée."_s, u"PERIODE_NON_CLOSE"_s);
    }
    if (archiveAvantLesLivres(backend, fin)) {
        return reply::error(
            422,
            u"Cette période précède le premier exercice tenu : elle ne contient aucune pièce à "
            "archiver."_s,
            u"PERIODE_HORS_EXERCICE"_s);
    }
    // One archive per period: a failed one may be asked again, a sealed or building one not.
    archivesAJour(backend, restoId);
    for (const QJsonObject& row : backend.store().where(kArchives, u"id_resto"_s, restoId)) {
        const QString statut = row.value("statut"_L1).toString();
        if (row.value("type"_L1).toString() == type &&
            row.value("periode_debut"_L1).toString() == archiveIso(debut) &&
            row.value("periode_fin"_L1).toString() == archiveIso(fin) &&
            (statut == u"GENEREE" || statut == u"EN_GENERATION")) {
            return reply::error(422,
                                u"Cette période est déjà archivée (archive %1)."_s.arg(
                                    row.value("numero_archive"_L1).toString()),
                                u"ARCHIVE_PERIODE_DEJA_ARCHIVEE"_s);
        }
    }
    qint64 sequence = 0;
    for (const QJsonObject& row : backend.store().rows(kArchives)) {
        sequence = std::max<qint64>(sequence, row.value("sequence"_L1).toInteger());
    }
    const QDateTime now = backend.now();
    const QJsonObject row = backend.store().insert(
        kArchives,
        QJsonObject{{u"id_resto"_s, restoId},
                    {u"sequence"_s, sequence + 1},
                    {u"numero_archive"_s,
                     prochainNumeroArchive(backend.store().where(kArchives, u"id_resto"_s, restoId),
                                           now.toLocalTime().date().year())},
                    {u"type"_s, type},
                    {u"periode_debut"_s, archiveIso(debut)},
                    {u"periode_fin"_s, archiveIso(fin)},
                    {u"periode_label"_s, label},
                    {u"statut"_s, u"EN_GENERATION"_s},
                    {u"started_at"_s, archiveIso(now)},
                    {u"generated_by_user_id"_s, call.who.userId}});
    return reply::json(archiveAnswer(row), 201);
}

local_http::HttpAnswer archiveVerifier(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> row = archiveDuChemin(backend, call);
    if (!row) {
        return reply::notFound(u"Archive introuvable."_s);
    }
    if (auto refused =
            refuseArchives(backend, call, row->value("id_resto"_L1).toString(), u"archive.verify"_s)) {
        return *refused;
    }
    QJsonObject answer{{u"archive_id"_s, row->value("id"_L1)},
                       {u"numero_archive"_s, row->value("numero_archive"_L1)}};
    if (row->value("statut"_L1).toString() != u"GENEREE"_s) {
        answer.insert(u"ok"_s, false);
        answer.insert(u"reason"_s, u"Statut de l'archive non scellé"_s);
        return reply::json(answer);
    }
    const QByteArray file = archiveFile(*row);
    const QString actual =
        QString::fromLatin1(QCryptographicHash::hash(file, QCryptographicHash::Sha256).toHex());
    const QString expected = row->value("file_sha256"_L1).toString();
    const bool ok = actual == expected && file.size() == row->value("file_size_bytes"_L1).toInteger();
    answer.insert(u"ok"_s, ok);
    answer.insert(u"reason"_s, ok ? u"Empreinte et taille identiques"_s : u"Empreinte différente"_s);
    answer.insert(u"expected_sha256"_s, expected);
    answer.insert(u"actual_sha256"_s, actual);
    answer.insert(u"expected_size"_s, row->value("file_size_bytes"_L1));
    answer.insert(u"actual_size"_s, file.size());
    return reply::json(answer);
}

// The sealed archive of the path that the caller may fetch, or the refusal to answer.
std::variant<QJsonObject, local_http::HttpAnswer> archiveATelecharger(DemoBackend& backend,
                                                                      const DemoCall& call) {
    const std::optional<QJsonObject> row = archiveDuChemin(backend, call);
    if (!row) {
        return reply::notFound(u"Archive introuvable."_s);
    }
    if (auto refused =
            refuseArchives(backend, call, row->value("id_resto"_L1).toString(), u"archive.download"_s)) {
        return *refused;
    }
    if (row->value("statut"_L1).toString() != u"GENEREE"_s) {
        return reply::error(400, u"Seule une archive scellée peut être téléchargée."_s);
    }
    return *row;
}

local_http::HttpAnswer archiveContenu(DemoBackend& backend, const DemoCall& call) {
    auto found = archiveATelecharger(backend, call);
    if (auto* refus = std::get_if<local_http::HttpAnswer>(&found)) {
        return *refus;
    }
    return local_http::HttpAnswer{
        200, archiveFile(std::get<QJsonObject>(found)), {{"Content-Type", "application/gzip"}}};
}

local_http::HttpAnswer archiveLien(DemoBackend& backend, const DemoCall& call) {
    auto found = archiveATelecharger(backend, call);
    if (auto* refus = std::get_if<local_http::HttpAnswer>(&found)) {
        return *refus;
    }
    // The demo's own address of the file: plain http on 127.0.0.1, which the application does not
    // hand to a browser; it fetches the file itself instead.
    const QString lien = backend.baseUrl().toString() + u"/archives/"_s +
                         std::get<QJsonObject>(found).value("id"_L1).toString() + u"/content"_s;
    return reply::json(QJsonObject{{u"download_url"_s, lien}});
}

}  // namespace

archive_chain::EtatDeLaChaine archive_chain::etat(DemoBackend& backend, const QString& restoId) {
    QList<QJsonObject> scellees;
    for (const QJsonObject& row : backend.store().where(kArchives, u"id_resto"_s, restoId)) {
        if (row.contains("file_sha256"_L1)) {
            scellees.append(row);
        }
    }
    if (scellees.isEmpty()) {
        const QJsonValue declaree = backend.store()
                                        .find(u"admin_restos"_s, restoId)
                                        .value_or(QJsonObject{})
                                        .value("conformite"_L1)
                                        .toObject()
                                        .value("chaine_integre"_L1);
        return {declaree.isBool() ? std::optional<bool>(declaree.toBool()) : std::nullopt, {}};
    }
    std::stable_sort(scellees.begin(), scellees.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value("generated_at"_L1).toString() < b.value("generated_at"_L1).toString();
    });
    QJsonValue precedente;
    for (const QJsonObject& row : std::as_const(scellees)) {
        const QJsonValue nommee = row.value("hash_prev_archive"_L1);
        if ((precedente.isUndefined() ? !nommee.isNull() && !nommee.isUndefined() : nommee != precedente)) {
            return {false, row.value("numero_archive"_L1).toString() + u" ("_s +
                               row.value("periode_label"_L1).toString() + u')'};
        }
        precedente = row.value("file_sha256"_L1);
    }
    return {true, {}};
}

std::optional<bool> archive_chain::integre(DemoBackend& backend, const QString& restoId) {
    const bool scellees =
        std::ranges::any_of(backend.store().where(kArchives, u"id_resto"_s, restoId),
                            [](const QJsonObject& row) { return row.contains("file_sha256"_L1); });
    return scellees ? etat(backend, restoId).integre : std::nullopt;
}

namespace {

// The nightly chain check's finding for the restaurant, where it keeps its archives.
local_http::HttpAnswer archivesChaine(DemoBackend& backend, const DemoCall& call) {
    const QString restoId = call.arg(0);
    if (auto refused = refuseArchives(backend, call, restoId, u"archive.list"_s)) {
        return *refused;
    }
    archivesAJour(backend, restoId);
    const archive_chain::EtatDeLaChaine etat = archive_chain::etat(backend, restoId);
    return reply::json(
        QJsonObject{{u"integre"_s, etat.integre ? QJsonValue(*etat.integre) : QJsonValue()},
                    {u"archive_rompue"_s, etat.rompue.isEmpty() ? QJsonValue() : QJsonValue(etat.rompue)}});
}

}  // namespace

void addArchivesArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    const auto on = [&backend, b](const char* method, const QString& pattern,
                                  local_http::HttpAnswer (*handler)(DemoBackend&, const DemoCall&)) {
        backend.route(method, pattern, Access::Person,
                      [b, handler](const DemoCall& call) { return handler(*b, call); });
    };
    on("GET", u"/archives/by-resto/{}"_s, archivesParResto);
    on("GET", u"/archives/by-resto/{}/chaine"_s, archivesChaine);
    on("POST", u"/archives/generate"_s, archiveGenerer);
    on("POST", u"/archives/{}/verify"_s, archiveVerifier);
    on("GET", u"/archives/{}/content"_s, archiveContenu);
    on("GET", u"/archives/{}/download-url"_s, archiveLien);
}

}  // namespace tavik::demo
