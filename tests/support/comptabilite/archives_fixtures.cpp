/*
 * Builds archive records, pages of them and verification answers out of fixed values. A page is
 * made of calls to archiveJson with its default arguments, so its entries are sealed. The
 * verification answer repeats the number, size and fingerprint that archiveJson gives a sealed
 * archive, so those values have to change in both places together.
 */
#include "support/comptabilite/archives_fixtures.h"

using namespace Qt::StringLiterals;

namespace tavik::test {

QJsonObject archiveJson(const QString& id, const QString& statut, const QString& type, const QString& label) {
    QJsonObject archive{{"id", id},
                        {"id_resto", "r1"},
                        {"numero_archive", QString(u"2026-"_s + id)},
                        {"type", type},
                        {"periode_debut", "2026-08-31T22:00:00.000Z"},
                        {"periode_fin", "2026-09-30T22:00:00.000Z"},
                        {"periode_label", label},
                        {"statut", statut},
                        {"started_at", "2026-10-01T02:00:00.000Z"},
                        {"generated_at", QJsonValue()},
                        {"file_name", QJsonValue()},
                        {"file_size_bytes", QJsonValue()},
                        {"file_sha256", QJsonValue()}};
    // Replaces the nulls set above; in another status these keys stay present but null, rather
    // than missing.
    if (statut == u"GENEREE"_s) {
        archive.insert(u"generated_at"_s, u"2026-10-01T02:01:35.000Z"_s);
        archive.insert(u"file_size_bytes"_s, 12'400'000);
        archive.insert(u"file_sha256"_s, QString(64, u'a'));
    }
    return archive;
}

QJsonArray archivesPageJson(int count, int first) {
    QJsonArray page;
    for (int i = 0; i < count; ++i) {
        page.append(archiveJson(u"a"_s + QString::number(first + i)));
    }
    return page;
}

// `reason` is copied whatever `ok` says, so the caller keeps the two consistent. A failed check
// differs in both fingerprint and size: 12 399 870 bytes found against 12 400 000 expected, 130
// short.
QJsonObject archiveVerificationJson(const QString& archiveId, bool ok, const QString& reason) {
    return QJsonObject{{"archive_id", archiveId},
                       {"ok", ok},
                       {"reason", reason},
                       {"numero_archive", QString(u"2026-"_s + archiveId)},
                       {"expected_sha256", QString(64, u'a')},
                       {"actual_sha256", ok ? QString(64, u'a') : QString(64, u'b')},
                       {"expected_size", 12'400'000},
                       {"actual_size", ok ? 12'400'000 : 12'399'870}};
}

}  // namespace tavik::test
