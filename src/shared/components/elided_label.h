#pragma once

#include <QLabel>

#include "theme/app_text_styles.h"

namespace tavik {

// A plain-text label that wraps on words over at most `maxLines` lines and ends the last one with
// an ellipsis when the text does not fit. Lines are spaced by the text style's line height.
class ElidedLabel : public QLabel {
    Q_OBJECT
  public:
    explicit ElidedLabel(const QString& text = {}, int maxLines = 1, QWidget* parent = nullptr);

    void setMaxLines(int maxLines);
    int maxLines() const { return maxLines_; }
    void setTextStyle(const AppTextStyle& style);

    // Whether the text was cut at the current width.
    bool isElided() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Laid {
        QStringList lines;
        bool elided = false;
    };
    Laid layOut(int width) const;
    int lineHeight() const;

    int maxLines_;
    qreal lineHeightFactor_ = 0;  // 0: the font's own spacing
};

}  // namespace tavik
