#pragma once

// The banners and rows of the employees and terminals page: the two summaries with their counts
// and badges, a terminal's presence line, and one row per employee or terminal.

#include "core/models/device_model.h"
#include "core/models/user_model.h"
#include "features/staff/etablissement/utils/device_presence.h"
#include "platform/state/scope.h"
#include "theme/app_colors.h"

#include <QFrame>
#include <QWidget>

#include <functional>

class QLabel;
class QStackedLayout;

namespace tavik::etablissement {

struct DeviceStats;
struct UserStats;

// "2 employés", "1 employé", "0 employé": the singular under 2.
QString accordCompte(qint64 count, const QString& singular, const QString& plural);

// The colour of a presence state: positive online, secondary text offline, warning never seen.
QColor couleurDevicePresence(const QWidget* context, DevicePresenceEtat etat);

// The rules of the badges and presence dots, for the one sheet of the page that holds them.
QString statBadgeRules(const AppColors& c);

// The rounded card a summary sits in, whatever its state: a spinner on the first load (or after
// a change of restaurant), "Synthèse indisponible pour le moment." on failure, else the figures.
class StatsBannerShell : public QFrame {
    Q_OBJECT
  public:
    explicit StatsBannerShell(QWidget* parent = nullptr);
    void showLoading();
    void showUnavailable();
    // Replaces the figures with `content`.
    void showFigures(QWidget* content);

  private:
    QStackedLayout* stack_;
    QWidget* figures_ = nullptr;
};

// Watches etablissementUsersStatsProvider.
class EmployesStatsBanner : public StatsBannerShell {
    Q_OBJECT
  public:
    explicit EmployesStatsBanner(Scope scope, QWidget* parent = nullptr);
    void showStats(const UserStats& stats);
};

// Watches etablissementDevicesStatsProvider.
class AppareilsStatsBanner : public StatsBannerShell {
    Q_OBJECT
  public:
    explicit AppareilsStatsBanner(Scope scope, QWidget* parent = nullptr);
    void showStats(const DeviceStats& stats);
};

// A dot in the presence colour, then the presence label; worked out against `now`.
class DevicePresenceLigne : public QWidget {
    Q_OBJECT
  public:
    DevicePresenceLigne(const std::optional<QDateTime>& lastSeenAt, const QDateTime& now,
                        QWidget* parent = nullptr);
    const DevicePresence& presence() const { return presence_; }

  private:
    DevicePresence presence_;
};

// A clickable table row; the whole row runs the action.
class EtablissementRow : public QFrame {
    Q_OBJECT
  public:
    EtablissementRow(std::function<void()> onTap, QWidget* parent = nullptr);

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    std::function<void()> onTap_;
};

class EmployeRowTile : public EtablissementRow {
    Q_OBJECT
  public:
    EmployeRowTile(const UserModel& user, std::function<void()> onTap, QWidget* parent = nullptr);
};

class DeviceRowTile : public EtablissementRow {
    Q_OBJECT
  public:
    DeviceRowTile(const DeviceModel& device, const QDateTime& now, std::function<void()> onTap,
                  QWidget* parent = nullptr);
};

}  // namespace tavik::etablissement
