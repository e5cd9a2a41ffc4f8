#pragma once

#include <QFont>
#include <QLabel>

#include <array>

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
    // By default a word longer than a line is broken across lines. Without breaks inside words,
    // such a word ends the text there with an ellipsis (a name read in pieces reads wrong).
    void setBreaksWithinWords(bool breaks);

    // The lines as painted at the current width.
    QStringList shownLines() const;

    // Whether the text was cut at the current width.
    bool isElided() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The width of the size hint this label would have with `text`: a table that builds its rows
    // as they show measures the texts of the others with it.
    int sizeHintWidthFor(const QString& text) const;

  protected:
    // A cut text without a tooltip of its own shows itself whole under the pointer.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Laid {
        QStringList lines;
        bool elided = false;
    };
    // The lines at a width, remembered for the last few widths until the text, the font or the
    // number of lines changes: layouts ask a label's height many times per pass. A polish or a
    // style change that leaves the font as it was keeps them (a page restyles its labels often:
    // forgetting them there laid the same texts out thousands of times per tap).
    Laid layOut(int width) const;
    Laid layOutAnew(int width) const;
    // Forgets what was laid out when the text, the font or the number of lines changed.
    void forgetOutdatedLayouts() const;
    struct Remembered {
        int width = -1;
        Laid laid;
    };
    mutable QString laidText_;
    mutable QFont laidFont_;
    mutable int laidMaxLines_ = 0;
    mutable std::array<Remembered, 6> laid_{};
    mutable int nextLaid_ = 0;
    // The text's width on one line, for the size hint; -1 until measured.
    mutable int naturalWidth_ = -1;
    int naturalWidth() const;
    int lineHeight() const;

    int maxLines_;
    bool breaksWithinWords_ = true;
    qreal lineHeightFactor_ = 0;  // 0: the font's own spacing
};

}  // namespace tavik
