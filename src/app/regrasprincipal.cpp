/*
 * Main-window decisions written as free functions over a TIniArquivo and the shared dialog
 * functions, so they can run without a window.
 */
#include "app/regrasprincipal.h"

#include "common/configuracao.h"
#include "common/dialogos.h"
#include "common/iniarquivo.h"

#include <cmath>

QString TextoAvisoBackup(int contador)
{
    return QStringLiteral("Foram salvas ") + QString::number(contador)
           + QStringLiteral(" novas Avaliações desde o último Backup!\r"
                            "Aconselhamos que sejam feitos backups regulares da Base de Dados.\r"
                            "Deseja realizar um novo Backup agora?");
}

TResultadoFechar DecidirFechamento(uint8_t contador, TIniArquivo& ini)
{
    // The counter is stored before the check, so it is kept whether or not a backup follows.
    ini.GravarInteiro(SecaoParametros(), QStringLiteral("BackupCont"), contador);
    // With 9 the window closes silently; with 10 or more the user is asked, with Sim as the
    // default button.
    if (contador < kLimiteAvisoBackup)
        return TResultadoFechar::Fechar;
    const int r = MensagemBox(TextoAvisoBackup(contador), QStringLiteral("Orvalis - Aviso de Backup"),
                              TTipoMensagem::Aviso, mbSim | mbNao, mbSim);
    return r == mbSim ? TResultadoFechar::FazerBackup : TResultadoFechar::Fechar;
}

namespace {
QString PerguntarNome(TIniArquivo& ini, const QString& chave, const QString& rotulo)
{
    // A missing key offers an empty name.
    QString nome = ini.LerTexto(SecaoParametros(), chave, QString());
    QString resposta = nome;
    // On cancel the answer is discarded and the stored name is written back unchanged.
    if (Dialogos().Entrada(QStringLiteral("Confirmação de Parâmetros"), rotulo, &resposta))
        nome = resposta;
    ini.GravarTexto(SecaoParametros(), chave, nome);
    return nome;
}
}  // namespace

QString PerguntarLaboratorio(TIniArquivo& ini)
{
    return PerguntarNome(ini, QStringLiteral("Laboratorio"), QStringLiteral("Nome do Laboratório:"));
}

QString PerguntarAvaliador(TIniArquivo& ini)
{
    return PerguntarNome(ini, QStringLiteral("Avaliador"), QStringLiteral("Nome do Avaliador:"));
}

QPoint PosicaoDialogo(const QRect& janela, const QRect& areaUtil, const QSize& dialogo)
{
    // std::lround rounds halves away from zero. With a window at left 0 and width 1000 and a
    // dialog width of 301: 0 + 500 - 151 = 349.
    auto metade = [](int v) { return static_cast<int>(std::lround(v / 2.0)); };
    const int esquerda = janela.left() + metade(janela.width()) - metade(dialogo.width());
    const int topo = areaUtil.top() + metade(areaUtil.height()) - metade(dialogo.height());
    return QPoint(esquerda, topo);
}
