#pragma once

// What a document preview shows when it cannot show the document: a document icon, a title, an
// optional message and an optional action (an outlined button that opens something).

#include <QWidget>

#include <functional>
#include <optional>

namespace tavik {

class DocumentApercuRepli : public QWidget {
    Q_OBJECT
  public:
    DocumentApercuRepli(const QString& titre, std::optional<QString> message = std::nullopt,
                        std::optional<QString> actionLibelle = std::nullopt,
                        std::function<void()> action = {}, QWidget* parent = nullptr);
};

}  // namespace tavik
