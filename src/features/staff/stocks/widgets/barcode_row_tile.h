#pragma once

// One barcode in a list: the code on one line (with an optional badge), a line under it, and a
// delete icon when a delete action is given.

#include <QFrame>

#include <functional>
#include <optional>

namespace tavik::stocks {

class BarcodeRowTile : public QFrame {
    Q_OBJECT
  public:
    BarcodeRowTile(const QString& code, const QString& subtitle, const std::optional<QString>& badge = {},
                   std::function<void()> onDelete = {}, QWidget* parent = nullptr);
};

}  // namespace tavik::stocks
