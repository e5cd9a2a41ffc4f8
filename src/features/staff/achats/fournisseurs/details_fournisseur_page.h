#pragma once

// One supplier: identity, associated articles, professional data, purchase orders and invoices in
// a masonry grid under a header bar whose more-actions menu edits the supplier.

#include "features/staff/achats/fournisseurs/models/fournisseur.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace tavik {
class ElidedLabel;
class MasonryLayout;
class IconButton;
class WindowWidthWatcher;
}  // namespace tavik

namespace tavik::achats {

class FournisseurInfoCard;
class FournisseurInfosProCard;

class DetailsFournisseurPage : public QWidget {
    Q_OBJECT
  public:
    DetailsFournisseurPage(Scope scope, QString id, QWidget* parent = nullptr);

    bool isMoreOpen() const { return moreOpen_; }

  private:
    void show(const AsyncValue<Fournisseur>& value);
    void showContent(QWidget* content);
    QWidget* buildGrid(const Fournisseur& fournisseur, bool placeholder);
    void refreshManage();
    void openMore();
    void onModifier(const Fournisseur& fournisseur);

    Scope scope_;
    QString id_;
    ElidedLabel* headerNom_ = nullptr;
    IconButton* more_ = nullptr;
    QVBoxLayout* contentHost_ = nullptr;
    QWidget* content_ = nullptr;
    QPointer<FournisseurInfosProCard> infosPro_;
    QPointer<FournisseurInfoCard> infoCard_;
    QPointer<QWidget> grid_;
    MasonryLayout* masonry_ = nullptr;
    WindowWidthWatcher* widthWatcher_ = nullptr;
    AsyncValue<Fournisseur> value_;
    std::optional<Fournisseur> shownFournisseur_;
    bool moreOpen_ = false;
};

}  // namespace tavik::achats
