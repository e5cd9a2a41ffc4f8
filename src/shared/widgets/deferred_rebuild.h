#pragma once

// A view that builds its widgets anew after a choice (a form whose fields follow a list's entry)
// must not do it from inside the signal of the control chosen: the rebuild deletes the control,
// and Qt goes on using it once the handler returns (a crash). DeferredRebuild runs the rebuild
// after the signal has returned, once however many times it was asked meanwhile, and gives the
// user back their place: how far each scrolling area of the view was scrolled, and the focus, on
// the control found at the same place of the rebuilt view (same object names and order).
// Prefer updating the widgets in place; this is for views that cannot yet.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace tavik {

class DeferredRebuild : public QObject {
    Q_OBJECT
  public:
    DeferredRebuild(QWidget* view, std::function<void()> rebuild);

    // Asks for the rebuild; it runs on the next pass of the event loop.
    void request();
    // Rebuilds `view` now (outside any signal of its widgets: an answer of the server, a save
    // that ended) and gives the user their place back once the rebuilt widgets show.
    static void rebuildKeepingPlace(QWidget* view, const std::function<void()>& rebuild);
    bool pending() const { return pending_; }

    // Where the user is in `view`, to find again once it was built anew.
    class Place {
      public:
        static Place of(QWidget* view);
        // Scrolls and focuses as before; what cannot be found again is left as the rebuild made it.
        void restoreIn(QWidget* view) const;

      private:
        // The focus widget: the object names of its named ancestors from the view down, then
        // its class, name and rank among the widgets of that kind under the innermost of them.
        QStringList focusAncestors_;
        QByteArray focusClass_;
        QString focusName_;
        int focusRank_ = -1;
        QList<int> scrolled_;
    };

  private:
    void run();

    QPointer<QWidget> view_;
    std::function<void()> rebuild_;
    bool pending_ = false;
};

}  // namespace tavik
