// End to end: Esc during the countdown before collection, answered "Não" after a while. The
// countdown stands still while the question waits and goes on from where it was; what the
// interface sends before it ends is never a jump. The interface is a pseudo-terminal the
// test writes packets into exactly when it wants them.
#include "../link/ptyteste.h"
#include "app/ui/untPrincipal.h"
#include "inicioe2e.h"
#include "common/configuracao.h"
#include "common/dialogosroteiro.h"
#include "common/iniarquivo.h"
#include "measure/controleavaliacao.h"
#include "measure/decodificador.h"
#include "measure/ui/coletaprincipal.h"
#include "measure/ui/frminicio.h"
#include "measure/ui/frmtemporegressivo.h"
#include "store/ui/frmnovaavaliacao.h"
#include "store/untDM.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

class TstE2eRegressiva : public QObject {
    Q_OBJECT
    QTemporaryDir m_tmp;

private slots:
    void initTestCase() { Pastas() = FormarPastas(); }

    void escNaoRetomaAContagem()
    {
        TPtyTeste pty;
        const QString link = m_tmp.filePath(QStringLiteral("interface0"));
        QVERIFY(pty.Abrir(link));
        TIniArquivo ini = Configuracao();
        const QString s = SecaoParametros();
        ini.GravarTexto(s, "Serial", link);
        ini.GravarInteiro(s, "Duracao", 60);
        ini.GravarInteiro(s, "NumSaltos", 1);
        ini.GravarInteiro(s, "Intervalo", 0);
        ini.GravarInteiro(s, "TempoRegressivo", 2);
        ini.GravarTexto(s, "AlturaMin", "1,0");
        ini.GravarTexto(s, "AlturaMax", "100,0");
        ini.GravarInteiro(s, "InicioSalto", 0);

        // A few contacts make the interface known; then the athlete stands still on the mat.
        QTimer parado;
        int enviados = 0;
        QObject::connect(&parado, &QTimer::timeout, [&] {
            pty.Escrever(Pacote(2, 250));
            if (++enviados == 8)
                parado.stop();
        });
        parado.start(250);

        TDialogosRoteiro roteiro;
        QString tempoNaPergunta, tempoDepois;
        bool visivelDepois = false;
        TfrmTempoRegressivo* regressivo = nullptr;
        roteiro.AoPerguntar = [&](const TPerguntaRegistrada& p) {
            if (p.texto != QStringLiteral("Interromper Avaliação?") || !regressivo)
                return;
            tempoNaPergunta = regressivo->cpTempo->text();
            // A slow answer: longer than the whole countdown. The athlete jumps meanwhile.
            QTest::qWait(2600);
            pty.Escrever(Pacote(2, 250) + Pacote(1, 777));
            QTest::qWait(200);
        };
        roteiro.Responder(mbNao);  // "Interromper Avaliação?"
        roteiro.Responder(mbSim);  // "Salvar esta Avaliação?"
        roteiro.Responder(mbOK);   // saved

        TfrmPrincipal principal;
        QVERIFY(principal.Iniciado());
        TColetaPrincipal coleta(principal);
        principal.show();
        TfrmDM& dm = principal.DM();
        dm.tbAvaliados.Append();
        dm.tbAvaliados.DefinirValor("Avaliado", 1);
        dm.tbAvaliados.DefinirValor("NomeAval", "ANA");
        dm.tbAvaliados.DefinirValor("Nascimento", QDate(2000, 1, 1));
        dm.tbAvaliados.DefinirValor("Sexo", "F");
        QVERIFY(dm.tbAvaliados.Post());

        coleta.AoMostrarDialogo = [&](QDialog* d) {
            if (ResponderInicioE2e(d, 70)) {
                // new evaluation and start dialog
            } else if (auto* r = qobject_cast<TfrmTempoRegressivo*>(d)) {
                regressivo = r;
                QTest::keyClick(r, Qt::Key_Escape);
                tempoDepois = r->cpTempo->text();
                visivelDepois = r->isVisible();
            }
        };
        principal.NovaAvaliacao->trigger();
        QCOMPARE(coleta.Controle().Fase(), TFaseColeta::Coletando);
        parado.stop();
        QCOMPARE(roteiro.Textos().value(0), QStringLiteral("Interromper Avaliação?"));
        // The count stood still under the question and the dialog stayed open after "Não".
        QCOMPARE(tempoNaPergunta, QStringLiteral("00:02"));
        QCOMPARE(tempoDepois, QStringLiteral("00:02"));
        QVERIFY(visivelDepois);
        QCOMPARE(Decodificador().Dados()->contador, 0);

        // The first jump after the countdown is the evaluation's only jump.
        pty.Escrever(Pacote(2, 250) + Pacote(1, 450));
        QTRY_COMPARE_WITH_TIMEOUT(coleta.Controle().Fase(), TFaseColeta::Ocioso, 10000);
        QCOMPARE(Decodificador().Dados()->contador, 1);
        QCOMPARE(Decodificador().Dados()->saltos[1].TempoAr, 450);
        QVERIFY(!roteiro.HouveInesperada());
    }
};

QTEST_MAIN(TstE2eRegressiva)
#include "tst_e2e_regressiva.moc"
