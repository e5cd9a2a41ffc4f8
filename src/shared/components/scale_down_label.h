#pragma once

#include "theme/app_text_styles.h"

#include <QLabel>

namespace tavik {

// One line of text in its style's size when it fits the width, otherwise in the largest size that
// fits (a large amount on a narrow screen): never cut, never wrapped. Its height stays the one of
// the style's size.
class ScaleDownLabel : public QLabel {
    Q_OBJECT
  public:
    explicit ScaleDownLabel(const QString& text = {}, QWidget* parent = nullptr);

    // The style, at its largest size.
    void setTextStyle(const AppTextStyle& style);
    void setText(const QString& text);
    // The pixel size the text is drawn at now.
    int shownPixelSize() const { return font().pixelSize(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void fit();
    QFont fontAt(int pixelSize) const;

    int maxPixelSize_ = 14;
};

}  // namespace tavik
