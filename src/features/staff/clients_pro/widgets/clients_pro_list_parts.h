#pragma once

// Pieces that the account and consumer lists share: the avatar square, a caption over a value, the
// status badge, the search field of a picker and the error block with its retry button.

#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace tavik {
class LayoutButton;
class WrapLabel;
struct AppColors;
struct AppTextStyle;
}  // namespace tavik

namespace tavik::clients_pro {

// The rules of the avatar square, the tiles and the status badge, for the one sheet of each page
// or sheet that shows them.
QString clientsProListPartsRules(const AppColors& c);

// A 38 × 38 rounded square with a gradient and `letters` in its middle.
QLabel* avatarSquare(const QString& letters, QWidget* context);
// Makes `tile` a tile of a list (outlined, rounded, outlined in the accent colour on hover, `onTap`
// on a click) and gives its row, which starts with the avatar square holding `letters`.
QHBoxLayout* tileRow(LayoutButton* tile, const QString& objectName, const QString& letters,
                     std::function<void()> onTap);
// A button keeps at least its natural width and its style gives it back that policy when it is
// polished; a tile narrows with its list instead, its texts elided. Called again once polished.
void applyTilePolicy(QWidget* tile);
// The name in bold on at most two lines, then the e-mail and the telephone ("Tel non renseigné"
// when there is none).
QWidget* identityBlock(const QString& name, const QString& nameObject, const QString& email,
                       const std::optional<QString>& telephone, QWidget* context);
// The title and the line under it at the top of a picker.
QVBoxLayout* headerTitles(const QString& title, const QString& subtitle, QWidget* context);
// A small capital caption ("STATUT") over `value`.
QWidget* captionOver(const QString& caption, QWidget* value, QWidget* context,
                     Qt::Alignment align = Qt::AlignLeft);
// A pill holding a status ("Actif", "Désactivé"...).
QWidget* statusBadge(const QString& text, QWidget* context);

// Puts `next` in `body` in place of `current` (which goes), and keeps it as the current one.
void swapBodyContent(QVBoxLayout* body, QWidget*& current, QWidget* next);

// The message of a failed load: the AppException's own, else "Une erreur est survenue.".
QString loadFailureMessage(const std::exception_ptr& error);

// Centred: a large error icon, the failure's message and a "Réessayer" button.
class ClientsProErrorView : public QWidget {
    Q_OBJECT
  public:
    ClientsProErrorView(const std::exception_ptr& error, std::function<void()> onRetry,
                        QWidget* parent = nullptr);
};

}  // namespace tavik::clients_pro
