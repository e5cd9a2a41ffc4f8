#pragma once

// The bar at the bottom of both chat zones: a text field that grows from one to five lines (Enter
// inserts a line break, nothing sends but the button), refuses text beyond its maximum length, and
// a square send button that turns into a progress ring while busy. The typed text lives in the
// page's document, so that it survives a switch between zones.

#include <QString>
#include <QWidget>

#include <functional>

class QPlainTextEdit;
class QPushButton;
class QStackedLayout;
class QTextDocument;

namespace tavik {
class Spinner;
struct AppColors;
}  // namespace tavik

namespace tavik {

// The composer's rules, for the sheet of each page that holds one.
QString helpComposerRules(const AppColors& c);

class HelpComposer : public QWidget {
    Q_OBJECT
  public:
    HelpComposer(QTextDocument* document, const QString& hint, int maxLength, std::function<void()> onSend,
                 QWidget* parent = nullptr);

    void setBusy(bool busy);
    QPlainTextEdit* field() const { return field_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void keepWithinMaxLength();
    void fitHeight();

    int maxLength_;
    QPlainTextEdit* field_;
    QPushButton* send_;
    Spinner* spinner_;
    QStackedLayout* buttonFace_;
    bool trimming_ = false;
};

}  // namespace tavik
