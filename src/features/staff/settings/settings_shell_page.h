#pragma once

// The frame of the settings pages: the "Paramètres" bar, the visible tabs (a rail from 1100 px
// wide, a scrolling tab bar below), a header naming the active tab, and the page the router built.
// A user on a tab they may not see is moved to their first visible tab.

#include "platform/state/state.h"

#include <QWidget>

class QLabel;
class QTabBar;

namespace tavik::settings {

class SettingsRail;

class SettingsShellPage : public QWidget {
    Q_OBJECT
  public:
    SettingsShellPage(Scope scope, QWidget* navigator, QWidget* parent = nullptr);

    SettingsRail* rail() const { return rail_; }
    QTabBar* tabBar() const { return tabs_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QString location() const;
    void sync();
    void fitWidth();
    void goTo(const QString& route);

    Scope scope_;
    QList<QString> shownRoutes_;
    QString railKey_;
    bool moveScheduled_ = false;
    QWidget* header_;
    QLabel* title_;
    QWidget* tabRow_;
    QTabBar* tabs_;
    SettingsRail* rail_;
    QWidget* pageHeader_;
    QLabel* groupCaption_;
    QLabel* tabLabel_;
    QLabel* tabDescription_;
};

}  // namespace tavik::settings
