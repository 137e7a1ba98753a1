// Screenshots of the Excel export dialog for a look by eye:
//   export_capturas DIR      (under xvfb-run, or QT_QPA_PLATFORM=offscreen)
// The dialog for one and for five evaluations (with two templates in the list, the last one
// chosen), and the progress window of several evaluations.
#include "common/configuracao.h"
#include "common/ui/dialogosqt.h"
#include "common/ui/frmprogbar.h"
#include "export/exportarcommodelo.h"
#include "export/ui/frmexportarexcel.h"
#include "leitorplanilha.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The 200 ms wait and the event processing let layout and painting settle before grab(). The image
// format follows the file's extension.
static void Gravar(QWidget* w, const QString& arquivo)
{
    w->show();
    QTest::qWait(200);
    QApplication::processEvents();
    w->grab().save(arquivo);
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString destino = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(destino);
    QTemporaryDir base;
    // The templates folder points into the temporary folder, so the dialog lists only the two
    // files made below. The trailing slash is needed because names are appended directly.
    Pastas().PastaModelos = base.filePath(QStringLiteral("Modelos/"));
    QDir().mkpath(Pastas().PastaModelos);
    for (const char* nome : {"Resumo com gráfico de alturas.xltx", "Boletim da equipe.xltm"}) {
        QFile f(Pastas().PastaModelos + QString::fromUtf8(nome));
        // The files stay empty: only their names appear in the list.
        f.open(QIODevice::WriteOnly);
    }
    // Each evaluation is built on demand from its number, with 5 jumps.
    const TLeitorAvaliacao ler = [](int n, TAvaliacaoExportada* av) {
        *av = AvaliacaoExemplo(n, 5);
        return true;
    };

    TfrmExportarExcel uma({12}, ler);
    Gravar(&uma, destino + QStringLiteral("/exportar-uma.png"));
    uma.hide();

    TfrmExportarExcel cinco({12, 13, 15, 18, 21}, ler);
    Gravar(&cinco, destino + QStringLiteral("/exportar-varias.png"));
    // Choosing the last row gives the screenshot where a template is already chosen.
    cinco.lvModelos->setCurrentRow(cinco.lvModelos->count() - 1);
    Gravar(&cinco, destino + QStringLiteral("/exportar-varias-escolhido.png"));
    cinco.hide();

    TfrmProgBarMulti progresso;
    // After Iniciar(5), the label and bar are set by hand to show the window halfway through.
    progresso.Iniciar(5);
    progresso.lbTexto->setText(QStringLiteral("Avaliação (3 de 5)"));
    progresso.pbProgresso->setValue(3);
    Gravar(&progresso, destino + QStringLiteral("/exportar-progresso.png"));
    progresso.hide();

    // The real folder and save dialogs, as the export opens them.
    TDialogosQt dialogos;
    const QString exportados = base.filePath(QStringLiteral("Exportados"));
    QDir().mkpath(exportados);
    // Each modal call blocks inside its own event loop. The timer is armed before the call, fires
    // 600 ms later within that loop, grabs whatever modal widget is active, and closes it so the
    // call returns. If no modal widget is active at that moment, nothing is saved and the dialog
    // stays open.
    const auto capturar = [](const QString& arquivo) {
        QTimer::singleShot(600, [arquivo] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                w->grab().save(arquivo);
                w->close();
            }
        });
    };
    capturar(destino + QStringLiteral("/exportar-pasta.png"));
    dialogos.EscolherPasta(TextoTituloPasta(), exportados, TextoEscolherPasta());
    capturar(destino + QStringLiteral("/exportar-salvar.png"));
    dialogos.SalvarArquivo(QStringLiteral("Salvar como"), exportados + QStringLiteral("/Orvalis-Avaliações-20261213"),
                           FiltroPastaExcel());
    return 0;
}
