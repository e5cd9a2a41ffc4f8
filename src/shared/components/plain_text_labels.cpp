#include "shared/components/plain_text_labels.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

namespace tavik {

namespace {

// Sees each widget's one Polish event, which comes before it is first laid out or shown.
class PlainTextLabels : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish) {
            if (auto* label = qobject_cast<QLabel*>(watched); label && label->textFormat() == Qt::AutoText) {
                label->setTextFormat(Qt::PlainText);
            }
        }
        return false;
    }
};

}  // namespace

void installPlainTextLabels(QCoreApplication* application) {
    const QString name = QStringLiteral("plainTextLabels");
    if (application == nullptr || application->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) {
        return;
    }
    auto* filter = new PlainTextLabels(application);
    filter->setObjectName(name);
    application->installEventFilter(filter);
}

}  // namespace tavik
