#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <utility>

class QStackedWidget;

namespace tavik {

// What a page is given by its route, as "name" and a readable value ("null" for nothing).
using PageArguments = QList<std::pair<QString, QString>>;

// Stands for a page whose screen is not built yet: it shows the page's class name and the
// arguments its route gave it, so that navigation can be followed end to end. Its object name is
// the class name.
class PlaceholderPage : public QWidget {
    Q_OBJECT

  public:
    PlaceholderPage(QString pageClass, PageArguments arguments, QWidget* parent = nullptr);

    const QString& pageClass() const { return pageClass_; }
    const PageArguments& arguments() const { return arguments_; }
    // The value shown for an argument; empty when the page has no such argument.
    QString argument(const QString& name) const;

  private:
    QString pageClass_;
    PageArguments arguments_;
};

// Stands for the frame of a shell whose screen is not built yet: a header with the frame's class
// name above the shell's navigator.
class PlaceholderFrame : public QWidget {
    Q_OBJECT

  public:
    PlaceholderFrame(QString frameClass, QWidget* navigator, QWidget* parent = nullptr);

    const QString& frameClass() const { return frameClass_; }

  private:
    QString frameClass_;
};

}  // namespace tavik
