#pragma once

#include <QStringList>
#include <QWidget>

class QPlainTextEdit;

namespace tavik {
class RapidRemarkChips;
class RemarkClearButton;
}  // namespace tavik

namespace tavik {

// A remark field of the till (up to three lines, its clear cross beside it) with the ready-made
// remarks under it. `typed` follows the keyboard; `changedAtOnce` a chip toggled or the field
// cleared, which the sheets store without waiting.
class PosRemarkEditor : public QWidget {
    Q_OBJECT
  public:
    PosRemarkEditor(const QString& placeholder, const QString& text, QWidget* parent = nullptr);

    QString text() const;
    QPlainTextEdit* field() const { return field_; }
    RapidRemarkChips* chips() const { return chips_; }
    RemarkClearButton* clearButton() const { return clear_; }

  Q_SIGNALS:
    void typed();
    void changedAtOnce();

  private:
    QPlainTextEdit* field_;
    RemarkClearButton* clear_;
    RapidRemarkChips* chips_;
    bool chipChanging_ = false;
};

}  // namespace tavik
