#pragma once
// Pictures and colours shared by the program's windows (drawn as SVG in icones/).
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

// Background of the main window's work area.
inline QColor CorFundoPrincipal() { return QColor(29, 78, 60); }

// Icon ":/icones/<nome>.svg".
QIcon IconeAcao(const QString& nome);
// The same picture drawn at a fixed size (device pixels follow the screen's ratio).
QPixmap Figura(const QString& nome, const QSize& tamanho);
