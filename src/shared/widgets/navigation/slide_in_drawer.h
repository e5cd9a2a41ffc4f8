#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace tavik {

// A side panel that slides in from the left edge of its host over a dimming scrim (black, up to
// 50 %), in 250 ms: ease-out cubic in and ease-in cubic out for the panel, ease-out and ease-in
// for the scrim. The panel is built when the drawer starts opening and stays until its closing
// has fully ended; a click on the scrim closes it. The drawer covers its host and follows its
// size; it is hidden while closed.
class SlideInDrawer : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kPanelWidth = 270;
    static constexpr int kDurationMs = 250;
    static constexpr double kScrimMaxOpacity = 0.5;

    using PanelFactory = std::function<QWidget*(QWidget* parent)>;

    SlideInDrawer(QWidget* host, PanelFactory panel);

    // Builds the panel if needed and runs the opening from where the drawer stands.
    void open();
    // Runs the closing; the panel leaves once it has ended.
    void close();
    // Hides the drawer at once, without animation.
    void reset();

    // From the moment it starts opening until its closing has ended.
    bool isDrawerVisible() const { return visible_; }
    // 0 closed, 1 open.
    double progress() const { return progress_; }
    double scrimOpacity() const;
    // The panel's left edge, from -270 (hidden) to 0.
    int panelOffset() const;
    QWidget* panel() const { return panel_; }

  Q_SIGNALS:
    // The drawer came into view or left it.
    void drawerVisibleChanged(bool visible);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void run(bool forward);
    void apply(double progress);
    void setDrawerVisible(bool visible);
    void placePanel();

    QWidget* host_;
    PanelFactory factory_;
    QPointer<QWidget> panel_;
    QVariantAnimation* animation_;
    double progress_ = 0.0;
    bool forward_ = true;
    bool visible_ = false;
};

}  // namespace tavik
