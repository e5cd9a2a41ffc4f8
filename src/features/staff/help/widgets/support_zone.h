#pragma once

// The "Support Tavik" zone of the help page: who answers, the messages with the publisher's team
// (older ones on demand), and the composer. Showing it keeps the live bridge and the support
// state alive; leaving it discards them.

#include "platform/state/scope.h"

#include <QWidget>

#include <functional>

class QScrollArea;
class QStackedWidget;
class QTextDocument;
class QVBoxLayout;

namespace tavik {
class HelpComposer;
}  // namespace tavik

namespace tavik::help {

class HelpScrollHandle;
struct HelpSupportMessagesState;

class SupportZone : public QWidget {
    Q_OBJECT
  public:
    SupportZone(Scope scope, QTextDocument* draft, HelpScrollHandle* scroll, std::function<void()> onSend,
                QWidget* parent = nullptr);

  private:
    QWidget* buildStrip();
    QWidget* buildMessagesView(HelpScrollHandle* scroll);
    void showMessages(const HelpSupportMessagesState& state);

    Scope scope_;
    QStackedWidget* messagesStack_ = nullptr;
    QScrollArea* list_ = nullptr;
    QWidget* listContent_ = nullptr;
    QVBoxLayout* listColumn_ = nullptr;
    HelpComposer* composer_ = nullptr;
};

}  // namespace tavik::help
