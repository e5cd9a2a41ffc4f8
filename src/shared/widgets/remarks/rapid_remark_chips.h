#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

#include "shared/widgets/icon_button.h"

class QLineEdit;
class QPlainTextEdit;
class QTextEdit;

namespace tavik {

class FlowLayout;

// The text field a remark row edits (a one-line or a multi-line field), seen the same way.
class RemarkField {
  public:
    explicit RemarkField(QLineEdit* field);
    explicit RemarkField(QPlainTextEdit* field);
    explicit RemarkField(QTextEdit* field);

    QWidget* widget() const { return widget_; }
    QString text() const;
    // Replaces the text and puts the caret after its last character.
    void setText(const QString& text) const;
    void clear() const { setText(QString()); }
    // Calls `onChange` on every change of the text, as long as `context` lives.
    void onTextChanged(QObject* context, std::function<void()> onChange) const;

  private:
    QPointer<QWidget> widget_;
};

// One ready-made remark: an outlined button 38 high with the remark as its label, checked (and so
// announced as selected) while the remark is present in the text.
class RapidRemarkChip : public QAbstractButton {
    Q_OBJECT
  public:
    explicit RapidRemarkChip(const QString& remark, QWidget* parent = nullptr);

    const QString& remark() const { return remark_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString remark_;
};

// The ready-made remarks under a remark field, as chips that wrap over lines, 8 apart: a tap adds
// the remark to the text or takes it out; a chip is selected while its remark is in the text,
// however it got there. `changed` carries the text after a chip changed it.
class RapidRemarkChips : public QWidget {
    Q_OBJECT
  public:
    RapidRemarkChips(RemarkField field, QStringList remarks, QWidget* parent = nullptr);

    const QStringList& remarks() const { return remarks_; }
    QList<RapidRemarkChip*> chips() const { return chips_; }

  Q_SIGNALS:
    void changed(const QString& text);

  private:
    void refresh();

    RemarkField field_;
    QStringList remarks_;
    QList<RapidRemarkChip*> chips_;
};

// A small clear button beside a remark field: it takes no room while the field is empty, and
// empties it when pressed (then `cleared`).
class RemarkClearButton : public IconButton {
    Q_OBJECT
  public:
    explicit RemarkClearButton(RemarkField field, QWidget* parent = nullptr);

  Q_SIGNALS:
    void cleared();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void refresh();

    RemarkField field_;
};

}  // namespace tavik
