#pragma once

// The frame of the customer's product and menu sheets: a card along the bottom of the window, as
// wide as the window (at most kMaxWidth, centred) and 92 % of its height, top corners rounded at
// 24, showing a 50-pixel progress circle until its content is given, and a round 48 × 48 close
// button over everything at the top end, on a band of the content's background once it is
// scrolled. Open it with TavikModalOptions::transparentSheet.

#include <QAbstractButton>
#include <QWidget>

#include <functional>

class QStackedLayout;
class QVBoxLayout;

namespace tavik {
class Spinner;
}

namespace tavik::client_web {

// The round 48 × 48 close button of the customer's detail sheets: a disc of the surface colour with
// a thin border and a cross, readable over a picture. It closes nothing itself.
class CustomerSheetCloseButton : public QAbstractButton {
    Q_OBJECT
  public:
    explicit CustomerSheetCloseButton(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void retranslate();
};

class CustomerDetailSheetFrame : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kMaxWidth = 760;
    static constexpr double kHeightFactor = 0.92;

    explicit CustomerDetailSheetFrame(QWidget* parent = nullptr);

    // The progress circle (loading, failed, nothing to show).
    void showProgress();
    // Takes `content` and shows it.
    void showContent(QWidget* content);
    // Shows a vertical scroll area named `scrollName` whose page is a margin-free column, and gives
    // that column: the sheets lay their picture and sections into it.
    QVBoxLayout* showScrollingColumn(const QString& scrollName);
    bool showsContent() const;
    QWidget* content() const { return content_; }
    // Runs before the sheet closes by its close button (it then closes the modal).
    void setOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }
    QAbstractButton* closeButton() const { return close_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QStackedLayout* stack_;
    Spinner* spinner_;
    QWidget* content_ = nullptr;
    QWidget* topBand_;
    QAbstractButton* close_;
    std::function<void()> onClose_;
};

}  // namespace tavik::client_web
