#pragma once
// Pictures and colours shared by the program's windows (drawn as SVG in icones/).
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

// Background of the main window's work area.
inline QColor CorFundoPrincipal()
{
    return QColor(29, 78, 60);
}

// Icon ":/icones/<nome>.svg".
QIcon IconeAcao(const QString& nome);
// The same picture drawn at a fixed size (device pixels follow the screen's ratio).
QPixmap Figura(const QString& nome, const QSize& tamanho);

class QLabel;
class QToolButton;
class QWidget;
// The window's background in CorFundoPrincipal, filled by the window itself.
void PintarFundoPrincipal(QWidget* janela);
// Heading bar of a window's panel: white bold text (21 px) centred on a framed dark band.
QLabel* CriarFaixaTitulo(const QString& texto, QWidget* pai);
// Flat tool button with a picture and a hint.
QToolButton* CriarBotaoFerramenta(const QString& icone, const QString& dica, QWidget* pai);
