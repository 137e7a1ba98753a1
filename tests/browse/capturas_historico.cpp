// Screenshots of the browser with its summary line and of the history window (all jump
// types, then one), for a look by eye:
//   xvfb-run historico_capturas PASTA_DADOS SAIDA
#include "browse/ui/frmconsulta.h"
#include "browse/ui/frmhistoricoavaliado.h"
#include "common/configuracao.h"
#include "store/untDM.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTest>

static void Gravar(QWidget* w, const QString& arquivo)
{
    QTest::qWait(300);
    QApplication::processEvents();
    w->grab().save(arquivo);
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "uso: historico_capturas PASTA_DADOS SAIDA\n");
        return 2;
    }
    const QString pasta = QString::fromLocal8Bit(argv[1]);
    const QString saida = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(saida);
    Pastas() = FormarPastas(pasta);
    TfrmDM dm(pasta);
    if (!dm.BancoPronto())
        return 1;
    TfrmConsulta c(dm);
    c.resize(1200, 720);
    c.show();
    QTest::qWaitForWindowExposed(&c);
    Gravar(&c, saida + QStringLiteral("/consulta_resumo.png"));
    c.ExecutarHistorico = [&](TfrmHistoricoAvaliado* h) {
        h->show();
        QTest::qWaitForWindowExposed(h);
        Gravar(h, saida + QStringLiteral("/historico_todos.png"));
        h->cbTipo->setCurrentIndex(h->cbTipo->count() - 1);
        Gravar(h, saida + QStringLiteral("/historico_tipo.png"));
        return 0;
    };
    c.btHistoricoClick();
    return 0;
}
