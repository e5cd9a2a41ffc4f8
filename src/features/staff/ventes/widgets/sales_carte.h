#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace tavik::ventes {

// A bordered card of the detail pages: its caption in small upper-case secondary text above what
// it holds.
class SalesCarte : public QWidget {
    Q_OBJECT
  public:
    explicit SalesCarte(const QString& caption, QWidget* parent = nullptr);

    QVBoxLayout* body() const { return body_; }
    QLabel* caption() const { return caption_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QLabel* caption_;
    QVBoxLayout* body_;
};

}  // namespace tavik::ventes
