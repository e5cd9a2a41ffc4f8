#pragma once

// The restaurant's Wi-Fi: its name and password in two read-only fields, each with a copy button
// that puts the field's whole text on the clipboard, exactly as received.

#include "features/client_web/widgets/client_web_glass_sheet_scaffold.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QString>

class QPlainTextEdit;

namespace tavik::client_web {

class InfoWifiSheet : public ClientWebGlassSheetScaffold {
    Q_OBJECT
  public:
    InfoWifiSheet(Scope scope, QString wifiName, QString wifiPassword, QWidget* parent = nullptr);

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QWidget* wifiField(const QString& text, const QString& name);

    Scope scope_;
};

QCoro::Task<> showInfoWifiSheet(QWidget* context, Scope scope, QString wifiName, QString wifiPassword);

}  // namespace tavik::client_web
