#pragma once

// The frame the two combination sheets share: 520 wide from a 640-wide window up, the full width
// below; at most 90 % of the window's height; its surface rounded 18 all round, only at the top
// on a phone-width window. It holds a header (title and close button), a scrolling body and a
// footer given by the sheet.

#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace tavik {
class IconButton;
}

namespace tavik::reservations {

class CombinationSheetFrame : public QWidget {
    Q_OBJECT
  public:
    CombinationSheetFrame(const QString& title, const QString& intro, QWidget* parent = nullptr);

    // Where the sheet puts what scrolls.
    QVBoxLayout* body() const { return body_; }
    // Puts the footer under the scrolling body.
    void setFooter(QWidget* footer);
    IconButton* closeButton() const { return close_; }

    QSize sizeHint() const override;
    // Sized by sizeHint: the scrolling body, not the wrapped texts, decides the height.
    bool hasHeightForWidth() const override { return false; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QScrollArea* scroll_;
    QVBoxLayout* column_;
    QVBoxLayout* body_;
    IconButton* close_;
};

}  // namespace tavik::reservations
