#pragma once

#include <QFrame>
#include <QList>

class QHBoxLayout;
class QVBoxLayout;

namespace tavik {

// A titled card of the settings forms: the title, an optional subtitle, then the children in a
// column.
class SettingsFormCard : public QFrame {
    Q_OBJECT
  public:
    SettingsFormCard(const QString& title, const QString& subtitle, QList<QWidget*> children,
                     QWidget* parent = nullptr);
    QVBoxLayout* body() const { return body_; }
    // Places `action` (a button) at the right of the title.
    void setHeaderAction(QWidget* action);

  private:
    QVBoxLayout* body_;
    QHBoxLayout* header_;
};

}  // namespace tavik
