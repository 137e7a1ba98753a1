// Screenshots of the shell's windows for a look by eye:
//   QT_QPA_PLATFORM=offscreen shell_capturas DIR
#include "app/regrasprincipal.h"
#include "app/ui/frmparametros.h"
#include "app/ui/frmsobre.h"
#include "app/ui/untPrincipal.h"
#include "common/dialogos.h"
#include "common/ui/dialogosqt.h"
#include "link/deteccao.h"
#include "measure/ui/painelcoleta.h"
#include "store/tabela.h"
#include "store/ui/frmcadastro.h"
#include "store/ui/frmnovoavaliado.h"
#include "store/untDM.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

static void Gravar(QWidget* w, const QString& arquivo)
{
    w->show();
    // The short wait and the event pass let pending layout and paint events run before grab()
    // copies the widget into the PNG named by arquivo.
    QTest::qWait(150);
    QApplication::processEvents();
    w->grab().save(arquivo);
}

// Shows a message box through the real dialogs and saves it as it stands.
static void GravarMensagem(const QString& texto, const QString& titulo, TTipoMensagem tipo, int botoes,
                           const QString& arquivo)
{
    // The timer is armed before MensagemBox because the box is modal and the call does not return
    // while it is open; 300 ms later the lambda grabs whatever modal widget is active, saves it
    // and closes it, which lets MensagemBox return; when no modal widget is active by then,
    // nothing is saved.
    QTimer::singleShot(300, [arquivo] {
        if (QWidget* caixa = QApplication::activeModalWidget()) {
            caixa->grab().save(arquivo);
            caixa->close();
        }
    });
    MensagemBox(texto, titulo, tipo, botoes);
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Captures go to the folder given as the first argument, or to the current directory when none
    // is given.
    const QString saida = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    // The shell's data folder lives under this temporary folder, which is removed when tmp is
    // destroyed at the end of main.
    QTemporaryDir tmp;
    TAcessoPorta semPortas;
    // A port access that lists no ports, so detection has nothing to find on this machine.
    semPortas.Listar = [] { return QStringList(); };
    TfrmPrincipal p(tmp.path() + QStringLiteral("/dados"), nullptr, &semPortas);
    // Exit code 1 when the shell did not start; no capture is taken.
    if (!p.Iniciado())
        return 1;
    p.resize(1280, 800);
    p.show();
    // Runs the sensor timer's handler once by hand, so the first capture already shows a detection
    // pass over the empty port list instead of waiting for the timer.
    p.Deteccao().tmSensorTimer();
    Gravar(&p, saida + QStringLiteral("/principal.png"));
    // The toolbar at three times its size, to judge the icons at 42x42.
    p.grab(QRect(0, 18, 420, 52))
        .scaled(1260, 156, Qt::KeepAspectRatio, Qt::FastTransformation)
        .save(saida + QStringLiteral("/barra-ampliada.png"));
    // The status area is the rightmost 280 pixels of the same 52-pixel strip, scaled three times
    // to 840x156 like the toolbar.
    p.grab(QRect(p.width() - 280, 18, 280, 52))
        .scaled(840, 156, Qt::KeepAspectRatio, Qt::FastTransformation)
        .save(saida + QStringLiteral("/status-ampliado.png"));

    // Four athletes are posted to tbAvaliados so the register windows captured next show rows.
    TTabela& t = p.DM().tbAvaliados;
    const struct {
        const char* nome;
        const char* apelido;
        const char* sexo;
        const char* modalidade;
        const char* posicao;
    } linhas[] = {
        {"ANA PAULA SOUZA", "ANINHA", "F", "VOLEIBOL", "PONTEIRA"},
        {"BRUNO COSTA LIMA", "BRUNÃO", "M", "FUTEBOL", "ZAGUEIRO"},
        {"CARLA MENDES", "", "F", "ATLETISMO", "SALTO EM ALTURA"},
        {"DIEGO ARAÚJO", "DIDI", "M", "BASQUETEBOL", "ALA"},
    };
    for (const auto& l : linhas) {
        // Each row takes its key from NovaChave and stores it in Avaliado before the other fields.
        const int k = t.NovaChave();
        t.Append();
        t.DefinirValor(QStringLiteral("Avaliado"), k);
        t.DefinirValor(QStringLiteral("NomeAval"), QString::fromUtf8(l.nome));
        t.DefinirValor(QStringLiteral("Apelido"), QString::fromUtf8(l.apelido));
        // The birth date is derived from the key k: for k = 2 it is 1997-02-12; k must stay within
        // 1..12 for the month to exist.
        t.DefinirValor(QStringLiteral("Nascimento"), QDate(1995 + k, k, 10 + k));
        t.DefinirValor(QStringLiteral("Sexo"), QString::fromLatin1(l.sexo));
        t.DefinirValor(QStringLiteral("Modalidade"), QString::fromUtf8(l.modalidade));
        t.DefinirValor(QStringLiteral("Posicao"), QString::fromUtf8(l.posicao));
        t.Post();
    }
    TfrmCadAvaliados cad(p.DM(), &p);
    Gravar(&cad, saida + QStringLiteral("/cadavaliados.png"));
    TfrmCadGrupos grupos(p.DM(), &p);
    Gravar(&grupos, saida + QStringLiteral("/cadgrupos.png"));
    // The register's own edit dialog is retitled to its altering text before it is captured.
    cad.frmNovoAvaliado->setWindowTitle(QStringLiteral("Alterar Avaliado"));
    Gravar(cad.frmNovoAvaliado, saida + QStringLiteral("/novoavaliado.png"));
    cad.frmNovoAvaliado->hide();
    // Messages whose lines break with '\r', as the program keeps them.
    TDialogosQt dialogos(&p);
    // InstalarDialogos returns the dialogs in force, which are put back once the two message boxes
    // are captured, so the message shots go through the real Qt dialogs.
    IDialogos* anterior = InstalarDialogos(&dialogos);
    GravarMensagem(QStringLiteral("Existem Avaliações deste Avaliado\rVocê deve excluí-las "
                                  "primeiro.   \r\r    Exclusão Cancelada        "),
                   QStringLiteral("Erro"), TTipoMensagem::Erro, mbOK, saida + QStringLiteral("/mensagem-exclusao.png"));
    // The backup warning is captured with its two buttons, mbSim and mbNao, combined in one mask.
    GravarMensagem(TextoAvisoBackup(12), QStringLiteral("Orvalis - Aviso de Backup"), TTipoMensagem::Aviso,
                   mbSim | mbNao, saida + QStringLiteral("/mensagem-backup.png"));
    InstalarDialogos(anterior);
    TfrmParametros par(&p);
    Gravar(&par, saida + QStringLiteral("/parametros.png"));
    TfrmSobre sobre(&p);
    Gravar(&sobre, saida + QStringLiteral("/sobre.png"));
    cad.hide();
    grupos.hide();
    par.hide();
    sobre.hide();
    auto* painel = new TPainelColeta;  // the run's display, as the run places it
    // The collection panel is placed in the main window and shown there, with one log line, for
    // the captures of the run's display.
    p.ColocarAreaColeta(painel);
    p.MostrarAreaColeta(true);
    painel->Mostrar(true);
    painel->mmLog->appendPlainText(QStringLiteral("*** INICIO ***"));
    Gravar(&p, saida + QStringLiteral("/principal-coleta.png"));
    // The longest values every panel must show whole.
    painel->instTempoSolo->setText(QStringLiteral("9999"));
    painel->instTempoAr->setText(QStringLiteral("4113"));
    painel->instPotenciaW->setText(QStringLiteral("9999"));
    painel->instPotenciaWKg->setText(QStringLiteral("99,99"));
    painel->instAltura->setText(QStringLiteral("100,0"));
    painel->instErro->setText(QStringLiteral("Altura Máxima"));
    Gravar(&p, saida + QStringLiteral("/principal-valores-longos.png"));
    // The same long values are captured again in a narrower window, 1024x700.
    p.resize(1024, 700);
    Gravar(&p, saida + QStringLiteral("/principal-coleta-estreita.png"));
    painel->instTempoSolo->setText(QStringLiteral("12345"));  // longer than usual: shrinks, still whole
    painel->instPotenciaWKg->setText(QStringLiteral("-99,99"));
    Gravar(&p, saida + QStringLiteral("/principal-valores-longos-estreita.png"));
    // The last capture is taken after Mostrar(false), with the long values set again and a
    // different error text.
    painel->Mostrar(false);
    painel->instPotenciaW->setText(QStringLiteral("3242"));
    painel->instTempoSolo->setText(QStringLiteral("12345"));
    painel->instPotenciaWKg->setText(QStringLiteral("-99,99"));
    painel->instErro->setText(QStringLiteral("Altura Mínima"));
    Gravar(&p, saida + QStringLiteral("/principal-valores-longos-sem-log.png"));
    // Returns without app.exec(): every capture is driven by explicit waits and event passes.
    return 0;
}
