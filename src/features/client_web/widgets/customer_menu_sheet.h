#pragma once

// The customer's menu sheet: the menu loaded with its sections; the guest chooses products section
// by section within their bounds, composes a chosen product in its own sheet, sees which chosen
// products are still incomplete ("À compléter", red border; green once complete) and adds the menu
// to the table's cart or to the guest's list. The composition lives in customizationStateProvider,
// emptied when the sheet opens and when it closes.
//
//   co_await showMenuDetailsSheet(this, scope, menuItem);

#include "features/client_web/models/menu_records.h"
#include "platform/state/scope.h"

#include <QAbstractButton>
#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace tavik::client_web {

class CustomerDetailSheetFrame;

// The round mark of a product in a menu section: checked while the product is chosen there.
class MenuSectionProductRadio : public QAbstractButton {
    Q_OBJECT
  public:
    struct Place {
        QString menuSectionId;
        QString produitId;
        int minChoix = 0;
        int maxChoix = 0;
        bool estPersonnalisable = false;
    };

    // `beforeToggle` runs and is awaited before each toggle (the sheet opens a customisable
    // product's sheet there).
    MenuSectionProductRadio(Scope scope, Place place, std::function<QCoro::Task<>()> beforeToggle,
                            QWidget* parent = nullptr);
    QSize sizeHint() const override { return {23, 23}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void refresh();
    QCoro::Task<> toggle();
    bool inPayload() const;

    Scope scope_;
    Place place_;
    std::function<QCoro::Task<>()> beforeToggle_;
};

class MenuDetailsSheet : public QWidget {
    Q_OBJECT
  public:
    MenuDetailsSheet(Scope scope, MenuItem item, QWidget* parent = nullptr);
    ~MenuDetailsSheet() override;

    QSize sizeHint() const override;
    // As tall as the frame asks, whatever its content measures.
    bool hasHeightForWidth() const override { return false; }
    CustomerDetailSheetFrame* frame() const { return frame_; }
    bool isAdding() const { return adding_; }

  private:
    void follow();
    void build(const MenuItem& menu);
    void refreshReadiness();
    QCoro::Task<> openProduct(const MenuSectionEmbedded& section, const ProduitMenuEmbedded& produit);
    QCoro::Task<> add(bool toList);

    Scope scope_;
    MenuItem item_;
    CustomerDetailSheetFrame* frame_;
    ProviderSubscription menuSubscription_;
    std::optional<MenuItem> shown_;
    QList<QWidget*> cards_;
    bool adding_ = false;
};

// The rule line under a menu section's name: "Choisissez entre {min} et {max}", "Choisissez-en
// {max}", or the bare maximum when the minimum is above it.
QString menuSectionRuleLine(const QWidget* context, qint64 min, qint64 max);

QCoro::Task<> showMenuDetailsSheet(QWidget* context, Scope scope, MenuItem item);

}  // namespace tavik::client_web
