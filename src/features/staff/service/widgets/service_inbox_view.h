#pragma once

// The service page's "Demandes" view: four tabs with their counts, then the requests of the tab
// as cards in a masonry grid (1, 2 or 3 columns by the window's width), oldest first, each with
// its refuse and primary buttons and, for payment demands, "Encaisser" when the user may cash.

#include "core/ws/inbox/ws_service_inbox_item.h"

#include <QScrollArea>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

namespace tavik {
class Clock;
}

namespace tavik::service {

struct ServiceInboxActions {
    std::function<void(const QString& onglet)> selectOnglet;
    std::function<void(const WsServiceInboxItem& item)> refuse;
    std::function<void(const WsServiceInboxItem& item)> primary;
    std::function<void(const WsServiceInboxItem& item)> encaisser;
};

struct ServiceInboxShown {
    QList<WsServiceInboxItem> items;
    QString onglet;
    bool mayCash = false;
    // The demands whose cashing is under way.
    QSet<QString> busyKeys;
    // The window's width, for the columns.
    int windowWidth = 0;

    bool operator==(const ServiceInboxShown&) const = default;
};

class ServiceInboxView : public QWidget {
    Q_OBJECT
  public:
    ServiceInboxView(std::shared_ptr<Clock> clock, ServiceInboxActions actions, QWidget* parent = nullptr);

    // Draws again only when something shown changed.
    void showInbox(const ServiceInboxShown& shown);
    int columns() const { return columns_; }

  private:
    void rebuild();
    void followClock();
    QWidget* buildTabs();
    QWidget* buildCard(const WsServiceInboxItem& item, QWidget* parent);
    QWidget* buildHeader(const WsServiceInboxItem& item, QWidget* parent);
    QWidget* buildBody(const QList<std::pair<QString, QString>>& pairs, QWidget* parent);

    std::shared_ptr<Clock> clock_;
    ServiceInboxActions actions_;
    ServiceInboxShown shown_;
    bool shownOnce_ = false;
    int columns_ = 1;
    QScrollArea* tabsScroll_;
    QScrollArea* grid_;
};

}  // namespace tavik::service
