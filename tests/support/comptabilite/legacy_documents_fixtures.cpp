/*
 * Builds vault documents, list answers, statistics, terms and refusals. The list wraps documents
 * the caller has already built, while the statistics are constants unrelated to any list. The
 * document builder also serves as the base of the VAT history documents, so a key changed there
 * changes those as well.
 */
#include "support/comptabilite/legacy_documents_fixtures.h"

using namespace Qt::StringLiterals;

namespace tavik::test {

QJsonObject legacyDocumentJson(const QString& id, const QString& titre, const QString& type,
                               const QString& mime) {
    // Only the id, title, type and MIME type vary: another MIME type still comes with the name
    // "fec_2019.pdf". The fingerprint repeats 16 hexadecimal digits four times to reach the 64 of
    // a SHA-256.
    return QJsonObject{{"id", id},
                       {"id_resto", "r1"},
                       {"type", type},
                       {"editeur_origine", "Logicaisse"},
                       {"periode_debut", "2019-01-01T00:00:00Z"},
                       {"periode_fin", "2019-12-31T00:00:00Z"},
                       {"titre", titre},
                       {"notes", "Export avant migration"},
                       {"filename_origine", "fec_2019.pdf"},
                       {"mime_type", mime},
                       {"size_bytes", 2500000},
                       {"sha256", u"0123456789abcdef"_s.repeated(4)},
                       {"uploaded_at", "2024-03-05T09:07:00Z"},
                       {"uploaded_by_user_id", "u1"},
                       {"uploaded_by_nom", "Camille Moreau"},
                       {"duree_legale_annees", 10},
                       {"peut_etre_supprime_le", "2029-12-31T00:00:00Z"}};
}

QJsonObject legacyListJson(const QJsonArray& items, int total) {
    // A total of 120 with 50 items describes a first page with more to fetch. Zero or less falls
    // back to the item count, so a total of 0 can only be had with an empty list.
    return QJsonObject{
        {"items", items}, {"total_count", total > 0 ? total : items.size()}, {"offset", 0}, {"limit", 50}};
}

QJsonObject legacyStatsJson() {
    // Both breakdowns add up to the total: 3 + 117 by type and 120 for the single publisher.
    return QJsonObject{{"id_resto", "r1"},
                       {"total_count", 120},
                       {"total_size_bytes", 12345678},
                       {"counts_by_type", QJsonObject{{"FEC", 3}, {"AUTRE", 117}}},
                       {"counts_by_editeur", QJsonObject{{"Logicaisse", 120}}},
                       {"periode_coverage", QJsonObject{{"earliest", "2019-01-01T00:00:00Z"},
                                                        {"latest", "2021-12-31T00:00:00Z"}}}};
}

QJsonObject legacyDisclaimerJson(bool accepted) {
    // The acceptance time follows the flag and is null, not absent, until the terms are accepted.
    return QJsonObject{{"accepted", accepted},
                       {"accepted_at", accepted ? QJsonValue("2024-01-02T10:00:00Z") : QJsonValue()},
                       {"disclaimer_text", "Vous restez responsable des documents importés.\n\nArticle 2."}};
}

QJsonObject legacyErrorJson(const QString& code) {
    return QJsonObject{{"detail", QJsonObject{{"code", code}, {"message", "refusé"}}}};
}

}  // namespace tavik::test
