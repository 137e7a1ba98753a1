// Screenshots of the browser with a criterion in force, the criteria dialog and the chart
// viewer, for a look by eye:
//   orvalis-gerar-base /tmp/base 300 && QT_QPA_PLATFORM=offscreen consulta_capturas /tmp/base DIR
#include "browse/ui/frmconsulta.h"
#include "browse/ui/frmcriterios.h"
#include "chart/ui/frmvisugrafico.h"
#include "common/configuracao.h"
#include "store/untDM.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

static void Gravar(QWidget* w, const QString& arquivo)
{
    QTest::qWait(200);
    QApplication::processEvents();
    w->grab().save(arquivo);
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "uso: consulta_capturas PASTA_DADOS SAIDA\n");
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
    (void)QTest::qWaitForWindowExposed(&c);
    Gravar(&c, saida + QStringLiteral("/consulta.png"));

    // The criteria dialog as a user fills it, then a criterion on the group in force.
    c.ExecutarCriterios = [&](TfrmCriterios* d) {
        d->cpCriterio->setCurrentIndex(2);
        d->cpValor->setText(QStringLiteral("EQUIPE 3"));
        d->show();
        Gravar(d, saida + QStringLiteral("/criterios.png"));
        d->btConfirmar->click();
        return int(d->result());
    };
    c.dbAvaliacoesTitleClick(5);
    c.ExecutarCriterios = [](TfrmCriterios* d) {
        d->cpCriterio->setCurrentIndex(3);
        d->cpValor->setText(QStringLiteral("01/02/2022"));
        d->btConfirmar->click();
        return int(d->result());
    };
    c.dbAvaliacoesTitleClick(8);
    QTest::mouseClick(c.dbAvaliacoes->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      c.dbAvaliacoes->visualRect(c.dbAvaliacoes->model()->index(1, 1)).center());
    Gravar(&c, saida + QStringLiteral("/consulta_criterio.png"));

    c.dbResultadosTitleClick(3);
    Gravar(c.VisuGrafico(), saida + QStringLiteral("/visugrafico.png"));
    return 0;
}
