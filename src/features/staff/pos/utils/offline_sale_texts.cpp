#include "features/staff/pos/utils/offline_sale_texts.h"

#include "core/utils/money.h"

#include <variant>

namespace tavik::pos {

qint64 offlineArticleCount(const OrderPreview& preview) {
    qint64 count = 0;
    for (const OrderPreviewItem& item : preview.items) {
        if (const auto* simple = std::get_if<OrderPreviewItemSimple>(&item)) {
            count += simple->qty;
        } else if (const auto* custom = std::get_if<OrderPreviewItemCustom>(&item)) {
            count += custom->qty;
        } else if (const auto* menu = std::get_if<OrderPreviewItemMenu>(&item)) {
            count += menu->qty;
        }
    }
    return count;
}

QString offlineDisplayLabel(qint64 articles, double total) {
    return QString::number(articles) + u" articles — " + formatPriceDoubleToFrench(total);
}

QList<Json> offlineReceiptLines(const OrderPreview& preview) {
    QList<Json> lines;
    const auto line = [](const QString& libelle, qint64 qte, double prix) {
        return Json::object({{"libelle", libelle}, {"qte", qte}, {"prix", prix}});
    };
    for (const OrderPreviewItem& item : preview.items) {
        if (const auto* simple = std::get_if<OrderPreviewItemSimple>(&item)) {
            lines << line(simple->productName, simple->qty, simple->subtotal);
        } else if (const auto* custom = std::get_if<OrderPreviewItemCustom>(&item)) {
            lines << line(custom->productName, custom->qty, custom->subtotal);
        } else if (const auto* menu = std::get_if<OrderPreviewItemMenu>(&item)) {
            lines << line(menu->menuName, menu->qty, menu->subtotal);
        }
    }
    return lines;
}

QString offlineMeansLabel(const QString& code) {
    static const QHash<QString, QString> labels{
        {QStringLiteral("ESPECES"), QStringLiteral("Espèces")},
        {QStringLiteral("CARTE_BANCAIRE"), QStringLiteral("Carte bancaire")},
        {QStringLiteral("CHEQUE"), QStringLiteral("Chèque")},
        {QStringLiteral("TICKET_RESTAURANT"), QStringLiteral("Ticket restaurant")},
        {QStringLiteral("AUTRE"), QStringLiteral("Autre")},
    };
    return labels.value(code, code);
}

QString numeroEmplacementNu(const TableEntity& table) {
    if (table.isComptoir) {
        const std::optional<qint64> n = table.numeroComptoir ? table.numeroComptoir : table.numero;
        return n ? QString::number(*n) : QString();
    }
    if (table.linkLabel && !table.linkLabel->isEmpty()) {
        return *table.linkLabel;
    }
    return table.numero ? QString::number(*table.numero) : QString();
}

QString numeroEmplacementLocal(const std::optional<TableEntity>& table) {
    if (!table) {
        return {};
    }
    return table->isComptoir ? table->displayLabel() : numeroEmplacementNu(*table);
}

}  // namespace tavik::pos
