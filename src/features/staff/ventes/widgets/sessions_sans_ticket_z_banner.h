#pragma once

#include "features/staff/ventes/state/sessions_sans_ticket_z.h"
#include "platform/state/scope.h"
#include "shared/widgets/kit_card.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tavik::ventes {

// "Caisse fermée le …", and for a day that can be caught up the "Générer le ticket Z" button
// (a spinner while its own generation runs, disabled while any runs); for one that cannot, why.
QWidget* ligneJournee(const SessionSansTicketZ& journee, bool running, bool otherRunning,
                      std::function<void()> onGenerate);

// Every closed day without its Z ticket, in a sheet at most 520 wide; "Générer le ticket Z" on a
// line closes it with that day.
class JourneesSansZSheet : public KitCard {
    Q_OBJECT
  public:
    static constexpr int kMaxWidth = 520;
    explicit JourneesSansZSheet(const QList<SessionSansTicketZ>& journees, QWidget* parent = nullptr);
};

// Above the Z tickets: the cash sessions closed without their Z ticket, nothing at all when there
// is none (or while the list loads or failed). On a desktop it explains, lists three days with
// their action and counts the others; narrower, it offers "Voir", which opens the whole list.
// Each generation is confirmed first, then opens the new Z ticket.
class SessionsSansTicketZBanner : public QWidget {
    Q_OBJECT
  public:
    explicit SessionsSansTicketZBanner(Scope scope, QWidget* parent = nullptr);

    const QList<SessionSansTicketZ>& journees() const { return journees_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void rebuild();
    void generate(const SessionSansTicketZ& journee);
    QCoro::Task<> runGeneration(SessionSansTicketZ journee);

    Scope scope_;
    QList<SessionSansTicketZ> journees_;
    std::optional<QString> running_;
    QVBoxLayout* outer_;
    QWidget* content_ = nullptr;
    bool wide_ = false;
    bool rebuilding_ = false;
};

}  // namespace tavik::ventes
