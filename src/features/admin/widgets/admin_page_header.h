#pragma once

#include <QWidget>

class QGridLayout;
class QHBoxLayout;

namespace tavik {
class ElidedLabel;
}

namespace tavik::admin {

// The header band of a back-office page: 62 px in the header background, the title semi-bold,
// indented 24 on desktop widths and 64 below (the shell's menu button sits there), an optional
// leading control before the title (a back button) and actions at the right. At a phone's width
// the actions go on a line of their own under the title, which keeps the width for up to two
// lines before it is cut.
class AdminPageHeader : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kHeight = 62;

    explicit AdminPageHeader(const QString& title, QWidget* leading = nullptr, QWidget* parent = nullptr);

    void addAction(QWidget* action);
    // The same, `gapBefore` px after the element before it.
    void addAction(QWidget* action, int gapBefore);
    ElidedLabel* title() const { return title_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void placeTitle();

    QGridLayout* grid_;
    QWidget* actions_;
    QHBoxLayout* row_;
    ElidedLabel* title_;
    int titleColumn_ = 0;
    bool stacked_ = false;
};

}  // namespace tavik::admin
