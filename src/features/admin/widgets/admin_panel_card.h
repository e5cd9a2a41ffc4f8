#pragma once

#include <QWidget>

class QVBoxLayout;

namespace tavik::admin {

// The back office's card: the card surface, corners rounded 16, a 1 px border in the card border
// colour. Its column holds the content with the caller's padding (none by default).
class AdminPanelCard : public QWidget {
    Q_OBJECT
  public:
    explicit AdminPanelCard(QWidget* parent = nullptr, int padding = 0);

    QVBoxLayout* column() const { return column_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QVBoxLayout* column_;
};

}  // namespace tavik::admin
