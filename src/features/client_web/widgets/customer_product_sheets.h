#pragma once

// The customer's product sheets: ProductDetailsSheet for a product composed from component
// sections, ProductNoCustomDetailsSheet for a plain one. Standalone (from the menu page) they add
// the product to the table's cart or keep it for later; in menu mode (from a menu's sheet) they
// add nothing: the remark, and the chosen components, go into the menu's composition in progress.
//
//   co_await showProductDetailsSheet(this, scope, false, produitId);
//   co_await showProductNoCustomDetailsSheet(this, scope, true, produitId, menuSectionId);

#include "features/client_web/models/menu_records.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <optional>

class QPlainTextEdit;
class QVBoxLayout;

namespace tavik {
class KitButton;
}

namespace tavik::client_web {

class CustomerDetailSheetFrame;

// The seven ready-made remarks, in the guest's language.
QStringList rapidRemarks(const QWidget* context);

// What the two sheets share: the frame, the product's loading, the picture band, name, price and
// allergens, the remark with its chips, and the action buttons with the adding flag.
class CustomerProductSheet : public QWidget {
    Q_OBJECT
  public:
    ~CustomerProductSheet() override;

    bool fromMenu() const { return fromMenu_; }
    const QString& produitId() const { return produitId_; }
    bool isAdding() const { return adding_; }
    QPlainTextEdit* remarkField() const { return remark_; }
    CustomerDetailSheetFrame* frame() const { return frame_; }

    QSize sizeHint() const override;
    // As tall as the frame asks, whatever its content measures.
    bool hasHeightForWidth() const override { return false; }

  protected:
    CustomerProductSheet(Scope scope, bool fromMenu, QString produitId, std::optional<QString> menuSectionId,
                         bool customisable, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The component section blocks (customisable products only).
    virtual void addSections(QVBoxLayout* column, const ProduitDetails& details);
    virtual QCoro::Task<> addToCart(bool forLater) = 0;
    virtual void addFromMenu() = 0;

    void saveRemark();
    void setAdding(bool adding);
    QString remarkText() const;

    Scope scope_;
    const bool fromMenu_;
    const QString produitId_;
    const QString menuSectionId_;
    const bool customisable_;

  private:
    void follow();
    void show(const AsyncValue<ProduitDetails>& value);
    void build(const ProduitDetails& details);
    void openAllergenes(const ProduitDetails& details);

    CustomerDetailSheetFrame* frame_;
    ProviderSubscription detailsSubscription_;
    std::optional<ProduitDetails> shown_;
    QPlainTextEdit* remark_ = nullptr;
    KitButton* addButton_ = nullptr;
    QWidget* laterButton_ = nullptr;
    bool adding_ = false;
};

class ProductDetailsSheet : public CustomerProductSheet {
    Q_OBJECT
  public:
    ProductDetailsSheet(Scope scope, bool fromMenu, QString produitId,
                        std::optional<QString> menuSectionId = std::nullopt, QWidget* parent = nullptr);
    ~ProductDetailsSheet() override;

  protected:
    void addSections(QVBoxLayout* column, const ProduitDetails& details) override;
    QCoro::Task<> addToCart(bool forLater) override;
    void addFromMenu() override;
};

class ProductNoCustomDetailsSheet : public CustomerProductSheet {
    Q_OBJECT
  public:
    ProductNoCustomDetailsSheet(Scope scope, bool fromMenu, QString produitId,
                                std::optional<QString> menuSectionId = std::nullopt,
                                QWidget* parent = nullptr);

  protected:
    QCoro::Task<> addToCart(bool forLater) override;
    void addFromMenu() override;
};

// "Requis" under a section's name when its minimum is above 0; the rule line: "Choisissez entre
// {min} et {max}" when min < max, "Choisissez-en {max}" when they are equal, none otherwise.
std::optional<QString> sectionRuleLine(const QWidget* context, qint64 min, qint64 max);

QCoro::Task<> showProductDetailsSheet(QWidget* context, Scope scope, bool fromMenu, QString produitId,
                                      std::optional<QString> menuSectionId = std::nullopt);
QCoro::Task<> showProductNoCustomDetailsSheet(QWidget* context, Scope scope, bool fromMenu, QString produitId,
                                              std::optional<QString> menuSectionId = std::nullopt);

}  // namespace tavik::client_web
