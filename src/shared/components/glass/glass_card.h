#pragma once

#include <QMargins>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace tavik {

// A translucent card: the theme's glass fill (a flat fill, or on a gradient header a soft
// diagonal one), an optional sheen, a 1-px outline and a light shadow, with the content inside
// `padding`. What lies behind is not blurred.
class GlassCard : public QWidget {
    Q_OBJECT
  public:
    struct Config {
        qreal radius = 16;
        QMargins padding{16, 16, 16, 16};
        bool showSheen = false;
        bool richBackground = false;  // the card lies on a gradient header
        // The card floats over the window (a sheet, a menu): what lies under it is drawn blurred
        // behind its translucent fill, so the page's text does not read through its own.
        bool blurBackdrop = false;
    };

    GlassCard(QWidget* child, Config config, QWidget* parent = nullptr);

    const Config& config() const { return config_; }
    QWidget* child() const { return child_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // What the window shows under the card, below the layer that holds it, blurred; null when
    // the card is not over a window.
    QPixmap blurredBackdrop();

    Config config_;
    QWidget* child_;
    QPixmap backdrop_;
    QRect backdropRect_;
};

// A figure and its label on a glass card: the label, the value (compact: 16/700), an optional
// subtitle and an optional underlined link.
class GlassStatCard : public GlassCard {
    Q_OBJECT
  public:
    struct Stat {
        QString label{};
        QString value{};
        bool compactValue = false;
        std::optional<QString> subtitle{};
        std::optional<QString> linkLabel{};
        std::function<void()> onLinkTap{};  // none: the link is shown and does nothing
        bool onRichBackground = false;
        std::optional<int> width{};
    };

    static GlassStatCard* stat(Stat stat, QWidget* parent = nullptr);

  private:
    GlassStatCard(QWidget* content, const Stat& stat, QWidget* parent);
};

}  // namespace tavik
