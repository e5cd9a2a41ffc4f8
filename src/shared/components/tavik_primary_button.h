#pragma once

#include <functional>
#include <optional>

#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"

namespace tavik {

enum class TavikPrimaryButtonSize { standard, large };

// "TavikPrimaryButtonSize.standard" / ".large".
QString toString(TavikPrimaryButtonSize size);

// The application's prominent call to action, the kit button's kind that paints itself: filled
// with the primary gradient (muted when it has no action), in two sizes, with an optional icon.
// Its loading state is the kit button's busy state: a spinner replaces the content and clicks are
// ignored.
class TavikPrimaryButton : public KitButton {
    Q_OBJECT
  public:
    struct Config {
        QString label{};
        std::function<void()> onPressed{};  // none: drawn disabled
        std::optional<KitIcon> icon{};
        bool isLoading = false;
        TavikPrimaryButtonSize size = TavikPrimaryButtonSize::standard;
        bool fullWidth = false;
        std::optional<double> fontSize{};  // replaces the size's caption size
    };

    explicit TavikPrimaryButton(Config config, QWidget* parent = nullptr);

    void setLoading(bool loading);
    // The caption (its text() is the same with "&" escaped).
    void setLabel(const QString& label);
    bool isLoading() const { return isBusy(); }
    void setOnPressed(std::function<void()> onPressed);
    const Config& config() const { return config_; }
    // The label as painted at the current width, cut with an ellipsis when it does not fit.
    QString shownCaption() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    // The caption is laid out by paintEvent (set smaller, then cut), never cut into the text.
    void fitCaption() override {}
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    int buttonHeight() const;
    int radius() const;
    QFont captionFont() const;
    // The caption's font at the current width, and the room the caption has.
    QFont shownFont() const;
    int captionRoom() const;
    void refresh();

    Config config_;
    bool hovered_ = false;
};

}  // namespace tavik
