#include <QApplication>
#include <QMainWindow>

#include "untTiposFuncoes.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow janela;
    janela.setWindowTitle(QStringLiteral("Orvalis ") + VersaoPrograma());
    janela.resize(800, 600);
    janela.show();
    return app.exec();
}
