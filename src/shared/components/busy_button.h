#pragma once

#include <QPushButton>

namespace tavik {

class Spinner;

// A push button that can show a spinner in place of its caption (keeping its size and its text,
// which stays readable by screen readers and tests) and that cuts a caption too long for its width
// with an ellipsis. While busy it ignores clicks.
class BusyButton : public QPushButton {
    Q_OBJECT
  public:
    explicit BusyButton(const QString& text = {}, QWidget* parent = nullptr);

    void setBusy(bool busy);
    bool isBusy() const { return busy_; }
    void setSpinnerStyle(int diameter, const QColor& color);
    // The caption as given (text() may be cut to the width).
    QString fullText() const { return fullText_; }
    void setFullText(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

  private:
    void refit();

    QString fullText_;
    Spinner* spinner_;
    bool busy_ = false;
};

}  // namespace tavik
