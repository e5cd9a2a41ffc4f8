#pragma once

#include "core/update/update_check_state.h"
#include "platform/state/state.h"

#include <QPointer>
#include <QWidget>

namespace tavik::update {

// The outermost wrapper of every page: shows the page and, above it over the whole window, the
// optional update's dialog or the required update's screen. While either shows, the page beneath
// takes no input.
class UpdateGate : public QWidget {
    Q_OBJECT

  public:
    UpdateGate(Scope scope, QWidget* page, QWidget* parent = nullptr);

    // The dialog or screen shown, or null.
    QWidget* overlay() const { return overlay_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void showState(const UpdateCheckState& state);

    Scope scope_;
    QWidget* page_;
    QPointer<QWidget> overlay_;
};

// Opens the download address outside the application, only when it is an https address; a
// refusal or a failure is logged and changes nothing else.
void launchDownloadUrl(Scope scope, const QString& address);

}  // namespace tavik::update
