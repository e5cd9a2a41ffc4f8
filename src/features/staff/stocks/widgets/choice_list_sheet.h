#pragma once

// A picker listing server records: a title, a line, then a progress ring while they load, an error
// with "Réessayer", an empty text, or one row per record; tapping a row closes the modal with that
// row's value.

#include <QWidget>

#include <any>
#include <functional>

class QVBoxLayout;

namespace tavik::stocks {

class ChoiceListSheet : public QWidget {
    Q_OBJECT
  public:
    struct Row {
        QString title;
        QString subtitle{};
        std::any value;
    };

    ChoiceListSheet(const QString& title, const QString& line, const QString& emptyText,
                    QWidget* parent = nullptr);

    void showLoading();
    void showError(std::function<void()> retry);
    void showRows(const QList<Row>& rows);

  private:
    void clear();

    QString emptyText_;
    QVBoxLayout* body_;
};

}  // namespace tavik::stocks
