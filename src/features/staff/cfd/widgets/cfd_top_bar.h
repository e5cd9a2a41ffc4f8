#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace tavik {
class ElidedLabel;
class IconButton;
}  // namespace tavik

namespace tavik::cfd {

// The display's discreet bar: the table's pill, the chosen till's name and the settings button
// that opens the choice of till.
class CfdTopBar : public QWidget {
    Q_OBJECT
  public:
    explicit CfdTopBar(std::function<void()> onSettings, QWidget* parent = nullptr);

    // Blank or none hides the pill, respectively the till's name.
    void setLabels(const std::optional<QString>& tableLabel, const std::optional<QString>& filterLabel);

  private:
    QWidget* pill_;
    ElidedLabel* table_;
    QLabel* filter_;
    IconButton* settings_;
};

}  // namespace tavik::cfd
