#pragma once

#include <QPushButton>

namespace tavik {

class Spinner;

// The kit's push button. Its kind and size are a TavikButtonStyle's, drawn by the application's
// sheet; TavikPrimaryButton is the kind that paints the primary gradient itself. Every kind has
// the one busy state: a spinner in place of the caption (the button keeps its size and its text,
// which stays readable by screen readers and tests), "En cours" said to screen readers, and clicks
// ignored. A caption too long for the width is cut with an ellipsis. One of a few (a segment, a
// tab, a filter) says it is the chosen one with setSelected, or by being checked when checkable.
class KitButton : public QPushButton {
    Q_OBJECT
  public:
    explicit KitButton(const QString& text = {}, QWidget* parent = nullptr);

    void setBusy(bool busy);
    bool isBusy() const { return busy_; }
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    void setSpinnerStyle(int diameter, const QColor& color);
    // The caption as given (text() may be cut to the width).
    QString fullText() const { return fullText_; }
    void setFullText(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    // Cuts the caption to the width; a kind that lays out its own caption does nothing here.
    virtual void fitCaption();
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

  private:
    void placeSpinner();

    QString fullText_;
    Spinner* spinner_;
    bool busy_ = false;
    bool selected_ = false;
};

}  // namespace tavik
