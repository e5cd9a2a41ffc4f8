#pragma once

// The big card at the top of the entry and welcome pages: 500 high, as wide as the page, a
// diagonal gradient of the theme's three hero colours (stops 0, 0.4 and 1) behind a centred
// column. It comes in with a 400 ms fade and scale; the logo above its content follows 300 ms
// later.

#include <QWidget>

class QVBoxLayout;
class QVariantAnimation;

namespace tavik {
class TavikLogo;
}

namespace tavik::client_web {

class ClientWebHeroCard : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kHeight = 500;

    // `logoHeight`: the brand logo's size, white, on top of the column.
    explicit ClientWebHeroCard(int logoHeight, QWidget* parent = nullptr);

    QVBoxLayout* column() const { return column_; }
    TavikLogo* logo() const { return logo_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    QVBoxLayout* column_;
    TavikLogo* logo_;
    QVariantAnimation* entrance_;
    bool entered_ = false;
};

}  // namespace tavik::client_web
