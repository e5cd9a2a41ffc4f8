#include "shared/utils/style_property.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QStyle>
#include <QWidget>

namespace tavik {

namespace {

class PaletteKeeper : public QObject {
  public:
    PaletteKeeper(QWidget* widget, const QWidget* source) : QObject(widget), source_(source) {
        widget->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && source_) {
            static_cast<QWidget*>(watched)->setPalette(source_->palette());
        }
        return false;
    }

  private:
    QPointer<const QWidget> source_;
};

}  // namespace

void restyle(QWidget* widget) {
    if (!widget->testAttribute(Qt::WA_WState_Polished)) {
        return;
    }
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    QEvent styleChange(QEvent::StyleChange);
    QCoreApplication::sendEvent(widget, &styleChange);
    widget->update();
}

void setStyleProperty(QWidget* widget, const char* name, const QVariant& value) {
    if (widget->property(name) == value) {
        return;
    }
    widget->setProperty(name, value);
    restyle(widget);
}

void keepPaletteOf(QWidget* widget, const QWidget* source) {
    new PaletteKeeper(widget, source);
}

}  // namespace tavik
