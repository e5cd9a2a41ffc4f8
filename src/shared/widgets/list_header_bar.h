#pragma once

// The header of a list page: an optional back arrow, the title with an optional subtitle under
// it, and the controls to their right, or under them when the window is too narrow for both. At
// least 60 high; a thin divider closes it.

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QBoxLayout;
class QVBoxLayout;

namespace tavik {

class IconButton;

struct ListHeaderOptions {
    QString subtitle;              // none when empty
    std::function<void()> onBack;  // the "Retour" arrow, when set
    // The title is 18 points below 479 px, 20 below this width, 22 from it.
    int largeTitleFrom = 767;
};

class ListHeaderBar : public QWidget {
    Q_OBJECT
  public:
    ListHeaderBar(const QString& title, QList<QWidget*> controls, QWidget* parent = nullptr);
    ListHeaderBar(const QString& title, QList<QWidget*> controls, ListHeaderOptions options,
                  QWidget* parent = nullptr);

    QLabel* title() const { return title_; }
    QLabel* subtitle() const { return subtitle_; }
    IconButton* backButton() const { return back_; }
    // Shows `text` under the title (an empty text hides the line): pages whose subtitle comes
    // with their data set it once the data is there.
    void setSubtitle(const QString& text);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void arrange();

    ListHeaderOptions options_;
    IconButton* back_ = nullptr;
    QWidget* titles_;
    QLabel* title_;
    QLabel* subtitle_ = nullptr;
    QVBoxLayout* texts_ = nullptr;
    QWidget* controls_;
    QBoxLayout* layout_;
    int lastWidth_ = -1;
};

}  // namespace tavik
