/*
 * Groups the visible cards by their top edge within the root and reports each group holding more
 * than one height. Visibility depends on the ancestors too, so under a window never shown no card
 * counts and the result is empty.
 */
#include "support/comptabilite/figure_cards_check.h"

#include <QMap>
#include <QSet>
#include <QWidget>

#include <algorithm>

namespace tavik::test {

QStringList unevenCardRows(const QWidget* root, const QString& name) {
    QMap<int, QSet<int>> heightsByRow;
    for (const QWidget* card : root->findChildren<QWidget*>(name)) {
        if (card->isVisible()) {
            // Mapping to the root lets cards with different parents share a row; tops one pixel
            // apart make two rows.
            heightsByRow[card->mapTo(root, QPoint()).y()].insert(card->height());
        }
    }
    QStringList uneven;
    for (auto row = heightsByRow.cbegin(); row != heightsByRow.cend(); ++row) {
        if (row.value().size() > 1) {
            QList<int> heights(row.value().cbegin(), row.value().cend());
            // A set has no fixed order; sorting keeps the text stable.
            std::sort(heights.begin(), heights.end());
            QStringList written;
            for (const int height : heights) {
                written.append(QString::number(height));
            }
            uneven.append(
                QStringLiteral("row at %1: %2").arg(row.key()).arg(written.join(QStringLiteral(", "))));
        }
    }
    return uneven;
}

}  // namespace tavik::test
