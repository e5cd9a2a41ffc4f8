#pragma once

// One barcode in a list: the code on one line (with an optional badge), a line under it, and a
// delete icon when a delete action is given.

#include <QFrame>
#include <QString>

#include <functional>
#include <optional>

namespace tavik {
struct AppColors;
}

namespace tavik::stocks {

// The tile's rules, for the sheet of each page or dialog that lists some.
QString barcodeRowTileRules(const AppColors& c);

class BarcodeRowTile : public QFrame {
    Q_OBJECT
  public:
    BarcodeRowTile(const QString& code, const QString& subtitle, const std::optional<QString>& badge = {},
                   std::function<void()> onDelete = {}, QWidget* parent = nullptr);
};

}  // namespace tavik::stocks
