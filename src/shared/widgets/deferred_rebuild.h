#pragma once

// A view that builds its widgets anew after a choice (a form whose fields follow a list's entry)
// must not do it from inside the signal of the control chosen: the rebuild deletes the control,
// and Qt goes on using it once the handler returns (a crash). DeferredRebuild runs the rebuild
// after the signal has returned, once however many times it was asked meanwhile, and gives the
// user back their place: how far each scrolling area of the view was scrolled, and the focus, on
// the control found at the same place of the rebuilt view (same object names and order), shown
// where it was in its scrolling area's window.
// Prefer updating the widgets in place; this is for views that cannot yet.

#include <QAbstractScrollArea>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace tavik {

class DeferredRebuild : public QObject {
    Q_OBJECT
  public:
    DeferredRebuild(QWidget* view, std::function<void()> rebuild);
    ~DeferredRebuild() override;

    // Asks for the rebuild; it runs on the next pass of the event loop.
    void request();
    // Rebuilds `view` now (outside any signal of its widgets: an answer of the server, a save
    // that ended) and gives the user their place back once the rebuilt widgets show.
    // A rebuild asked for before the place of the previous one was given back keeps that place:
    // the user did nothing in between, and the focus they had is found in the latest widgets.
    static void rebuildKeepingPlace(QWidget* view, const std::function<void()>& rebuild);
    bool pending() const { return pending_; }
    // Whether any view of the application still has a rebuild to run or a place to give back.
    static bool anyUnderway();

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
        // Each scrolling area of the view and how far it was scrolled. An area the rebuild kept
        // (a document's preview moved into the new form) keeps its own; the ones it built anew
        // take, in order, those of the areas that went.
        struct Scrolled {
            QPointer<QAbstractScrollArea> area;
            int value = 0;
        };
        QList<Scrolled> scrolled_;
        // The scrolling area that holds the focus widget (its rank in scrolled_), and how far
        // down its window the widget showed: a rebuild that grew or shrank what lies above the
        // control leaves the control where the user saw it, rather than the same scroll value.
        int focusArea_ = -1;
        int focusTop_ = 0;
    };

  private:
    class PlaceToRestore;

    void run();

    QPointer<QWidget> view_;
    std::function<void()> rebuild_;
    bool pending_ = false;
};

}  // namespace tavik
