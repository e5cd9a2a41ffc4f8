#pragma once

// The service page's "À servir" view: the mode switch (by run or by order) and the four sections
// of runs (to serve at the tables, to collect at the counter, click-and-collect, ready soon) as
// cards under the table filter, with the serve buttons. It shows the dispatch it is given and
// keeps only its sections' folding and the end moments of its countdowns.

#include "core/ws/dispatch/ws_service_dispatch.h"
#include "features/staff/service/utils/minute_countdown_anchors.h"

#include <QScrollArea>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QHBoxLayout;

namespace tavik {
struct AppTextStyle;
class Clock;
}  // namespace tavik

namespace tavik::service {

struct ServiceDispatchActions {
    std::function<void(const QString& mode)> setMode;
    // One serve request: the run's order and the order-line ids.
    std::function<void(const QString& commandeId, const QStringList& ids)> markServi;
};

class ServiceDispatchView : public QScrollArea {
    Q_OBJECT
  public:
    enum class Section { readyNow, servedCounter, clickAndCollect, readySoon };

    ServiceDispatchView(std::shared_ptr<Clock> clock, QString mediaBase, ServiceDispatchActions actions,
                        QWidget* parent = nullptr);

    // Draws again only when something shown changed.
    void showDispatch(const std::optional<WsServiceDispatch>& view, const QString& mode,
                      const QStringList& selectedTableIds);
    bool expanded(Section section) const;
    void setExpanded(Section section, bool expanded);
    const MinuteCountdownAnchors& countdowns() const { return anchors_; }

  private:
    struct Context;
    void rebuild();
    QWidget* buildModePill(QWidget* parent);
    QWidget* buildSection(Section section, const WsServiceDispatchTournees& runs, QWidget* parent,
                          Context& context);
    QWidget* buildCard(Section section, const WsServiceDispatchTournee& run, QWidget* parent,
                       Context& context);
    QWidget* buildProductRow(Section section, const WsServiceDispatchItem& item, QWidget* parent);
    QWidget* buildSubHeader(Section section, const WsServiceDispatchItem& item, const QString& commandeId,
                            QWidget* parent, Context& context);
    QHBoxLayout* etaLine(const QString& caption, const AppTextStyle& style, const QString& key,
                         qint64 seconds, QWidget* parent, Context& context);
    QString relativeDate(const std::optional<QString>& iso) const;

    std::shared_ptr<Clock> clock_;
    QString mediaBase_;
    ServiceDispatchActions actions_;
    std::optional<WsServiceDispatch> view_;
    QString mode_;
    QStringList selectedTableIds_;
    bool shownOnce_ = false;
    bool expanded_[4] = {true, false, false, false};
    MinuteCountdownAnchors anchors_;
};

}  // namespace tavik::service
