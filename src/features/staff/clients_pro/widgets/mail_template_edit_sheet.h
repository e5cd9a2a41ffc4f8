#pragma once

// The e-mail template editor of one reminder level: the subject (at most 255 characters), the
// body, and chips that append a variable to the body. "Enregistrer" gives both texts as typed.

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace tavik {
class TavikSheetFooter;
}

namespace tavik::clients_pro {

// The variables the server replaces when it sends a reminder, in the order the editor offers them.
QStringList mailTemplateVariables();

struct MailTemplate {
    QString corps;
    QString objet;
    bool operator==(const MailTemplate&) const = default;
};

class MailTemplateEditSheet : public QWidget {
    Q_OBJECT
  public:
    MailTemplateEditSheet(const QString& libelleNiveau, const std::optional<QString>& objet,
                          const std::optional<QString>& corps, QWidget* parent = nullptr);

    QLineEdit* objetField() const { return objet_; }
    QPlainTextEdit* corpsField() const { return corps_; }
    // Appends " {variable} " to the body and puts the caret after it.
    void insertVariable(const QString& variable);

  private:
    void save();

    QLineEdit* objet_;
    QLabel* objetError_;
    QPlainTextEdit* corps_;
    TavikSheetFooter* footer_;
};

// Opens the editor (a sheet on a phone, a centred dialog elsewhere); nothing when left unsaved.
QCoro::Task<std::optional<MailTemplate>> showMailTemplateEditSheet(QWidget* context, QString libelleNiveau,
                                                                   std::optional<QString> objet,
                                                                   std::optional<QString> corps);

}  // namespace tavik::clients_pro
