#pragma once

// The "Assistant IA" zone of the help page: the questions left this hour, the conversation with
// the answers rendered from Markdown, the banners of the last failure, and the composer. The
// conversation is discarded when the zone is left.

#include "platform/state/scope.h"

#include <QWidget>

#include <functional>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QTextDocument;
class QVBoxLayout;

namespace tavik {
class HelpComposer;
}  // namespace tavik

namespace tavik::help {

class HelpScrollHandle;
struct HelpAiState;

class AssistantZone : public QWidget {
    Q_OBJECT
  public:
    AssistantZone(Scope scope, QTextDocument* draft, HelpScrollHandle* scroll, std::function<void()> onSend,
                  QWidget* parent = nullptr);

  private:
    void show(const HelpAiState& state);

    Scope scope_;
    QLabel* quota_ = nullptr;
    QStackedWidget* conversationStack_ = nullptr;
    QScrollArea* list_ = nullptr;
    QWidget* listContent_ = nullptr;
    QVBoxLayout* listColumn_ = nullptr;
    int bubbleCount_ = 0;
    QWidget* banners_ = nullptr;
    QVBoxLayout* bannerColumn_ = nullptr;
    HelpComposer* composer_ = nullptr;
};

}  // namespace tavik::help
