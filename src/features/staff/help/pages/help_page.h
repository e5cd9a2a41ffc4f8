#pragma once

// The staff help space: the documentation, the AI assistant and the support chat, one zone at a
// time. The page keeps, for its whole life, the texts typed in both composers and their scroll
// positions, so a zone switch loses no typing; each chat zone's state goes with the zone.

#include "features/staff/help/widgets/help_zone_selector.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QTextDocument;

namespace tavik {
class WidthClassWatcher;
}

namespace tavik::help {

class HelpScrollHandle;

class HelpPage : public QWidget {
    Q_OBJECT
  public:
    explicit HelpPage(Scope scope, QWidget* parent = nullptr);

    HelpZone currentZone() const { return zone_; }
    void selectZone(HelpZone zone);
    QTextDocument* supportDraft() const { return supportDraft_; }
    QTextDocument* assistantDraft() const { return assistantDraft_; }

  private:
    QWidget* buildZone(HelpZone zone);
    QCoro::Task<> sendSupportMessage();
    QCoro::Task<> sendAiMessage();
    void layOutForWidth();

    Scope scope_;
    HelpZone zone_ = HelpZone::documentation;
    QTextDocument* assistantDraft_;
    HelpScrollHandle* assistantScroll_;
    QTextDocument* supportDraft_;
    HelpScrollHandle* supportScroll_;
    QWidget* header_ = nullptr;
    HelpZoneSelector* selector_ = nullptr;
    QWidget* zoneHost_ = nullptr;
    QWidget* zoneView_ = nullptr;
    WidthClassWatcher* widthWatcher_ = nullptr;
};

}  // namespace tavik::help
