#pragma once

// The table drawings shipped with the application, and how a table's picture maps onto them.

#include <QString>
#include <QStringList>

#include <optional>

namespace tavik {

// The drawings, in picker order; the number ending a name is its seat count, "comptoir..." are
// counters. They lie in kTableShapeFolder.
extern const QStringList kTableShapeFiles;
inline constexpr char kTableShapeFolder[] = "assets/images/tables";

// The asset path of the drawing a picture names: a bare shape name, or a path containing
// "common/tables/"; nothing otherwise (a stored media file bearing a shape's name stays media).
std::optional<QString> tableShapeAssetFor(const std::optional<QString>& picture);
// True when the picture's file name is a counter drawing.
bool isComptoirShape(const std::optional<QString>& picture);
// The seat count of a shape (comptoirU10.png gives 10), nothing for an unknown name.
std::optional<int> nombreDePlacesDeLaForme(const QString& shape);
// "1 place", "4 places", "1 tabouret", "6 tabourets"; nothing for an unknown name.
std::optional<QString> libellePlacesDeLaForme(const QString& shape);

}  // namespace tavik
