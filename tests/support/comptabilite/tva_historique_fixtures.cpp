/*
 * Builds the records behind the VAT history: vault documents, filed returns as listed, and filed
 * returns with their snapshot. Documents start from the general vault document and have their
 * dates replaced, so their other fields follow that builder. Amounts come in several JSON forms,
 * which a reader of these records has to accept.
 */
#include "support/comptabilite/tva_historique_fixtures.h"

#include "support/comptabilite/legacy_documents_fixtures.h"

#include <QJsonValue>

using namespace Qt::StringLiterals;

namespace tavik::test {

QJsonObject tvaDocumentJson(const QString& id, const QString& type, const QString& debut, const QString& fin,
                            const QString& uploadedAt) {
    QJsonObject document = legacyDocumentJson(id, u"Pièce "_s + id, type);
    // Assigning replaces the 2019 bounds inherited from the base document; an empty bound becomes
    // null instead of leaving those dates in place.
    document["periode_debut"] = debut.isEmpty() ? QJsonValue() : QJsonValue(debut);
    document["periode_fin"] = fin.isEmpty() ? QJsonValue() : QJsonValue(fin);
    document["uploaded_at"] = uploadedAt;
    return document;
}

QJsonObject ca3DeclarationItemJson(const QString& id, const QString& periode, const QString& finalizedAt) {
    // The three amounts each take a different form: text "812.40", the number 0 and null.
    return QJsonObject{{"id", id},
                       {"periode_str", periode},
                       {"periodicite", "MENSUELLE"},
                       {"case_28_tva_due", "812.40"},
                       {"case_25_credit_a_reporter", 0},
                       {"case_32_total_a_payer", QJsonValue()},
                       {"finalized_at", finalizedAt}};
}

QJsonObject ca3DeclarationDetailJson(const QString& id, const QString& periode, const QString& collectee,
                                     const QString& deductible, const QString& due, const QString& credit) {
    // Collected and due VAT are wrapped in an object under "decimal_precis", while deductible VAT
    // and credit are bare strings. Nothing is computed: for 1000.00 collected and 200.00
    // deductible, the caller passes 800.00 as due.
    return QJsonObject{
        {"id", id},
        {"periode_str", periode},
        {"finalized_at", "2025-04-18T08:30:00Z"},
        {"snapshot",
         QJsonObject{{"cadre_b_tva_brute",
                      QJsonObject{{"ligne_16_total_tva_brute", QJsonObject{{"decimal_precis", collectee}}}}},
                     {"cadre_b_tva_deductible", QJsonObject{{"ligne_23_total_tva_deductible", deductible}}},
                     {"resultat", QJsonObject{{"case_28_tva_due", QJsonObject{{"decimal_precis", due}}},
                                              {"case_25_credit_a_reporter", credit}}}}}};
}

}  // namespace tavik::test
