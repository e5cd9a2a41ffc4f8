#pragma once

#include <QWidget>

class QHBoxLayout;

namespace tavik {
class ElidedLabel;
}

namespace tavik::admin {

// The header band of a back-office page: 62 px in the header background, the title semi-bold,
// indented 24 on desktop widths and 64 below (the shell's menu button sits there), an optional
// leading control before the title (a back button) and actions at the right.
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

    QHBoxLayout* row_;
    ElidedLabel* title_;
};

}  // namespace tavik::admin
