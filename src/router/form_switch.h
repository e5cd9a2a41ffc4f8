#pragma once

#include "platform/state/state.h"

#include <QObject>
#include <QString>

#include <any>
#include <functional>

class QWidget;

namespace tavik {

// The extra a page receives when the other form handed over to it, for pages whose routes take no
// extra of their own: such a page carries on where the other left off instead of starting anew.
struct FormHandover {};
bool isFormHandover(const std::any& extra);

// A page that has a phone form and a wide form, each its own route, hands over to the other form
// when the window's width crosses `breakpoint` after it opened, either way: its screen is replaced
// by the other route's with the same extra (FormHandover when there is none), and the screens under
// it stay. It does so only while it is the screen on top, never without the application's router
// (a page built on its own), and not while a sheet is open over it or the page holds the switch
// back: it then switches once the last sheet has closed or the page calls check().
class FormSwitch : public QObject {
    Q_OBJECT
  public:
    FormSwitch(QWidget* page, Scope scope, int breakpoint, QString wideLocation, QString narrowLocation,
               std::any extra = {});

    // While `hold` says so, the page keeps its form (a panel of its own is open).
    void setHold(std::function<bool()> hold) { hold_ = std::move(hold); }
    // Switches now when the window is across the breakpoint from the page's form.
    void check();

  private:
    void checkSoon();

    QWidget* page_;
    Scope scope_;
    int breakpoint_;
    QString wideLocation_;
    QString narrowLocation_;
    std::any extra_;
    std::function<bool()> hold_;
};

}  // namespace tavik
