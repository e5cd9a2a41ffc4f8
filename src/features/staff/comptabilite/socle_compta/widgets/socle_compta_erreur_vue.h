#pragma once

// A failed load of an accounting page in place of its content: an error icon, a title and a
// message centred, then an outlined "Réessayer" button that runs the retry given.

#include <QString>
#include <QWidget>

#include <functional>

class QPushButton;

namespace tavik::comptabilite {

class SocleComptaErreurVue : public QWidget {
    Q_OBJECT
  public:
    SocleComptaErreurVue(const QString& title, const QString& message, std::function<void()> retry,
                         QWidget* parent = nullptr);

    QPushButton* retryButton() const { return retry_; }

  private:
    QPushButton* retry_;
};

}  // namespace tavik::comptabilite
