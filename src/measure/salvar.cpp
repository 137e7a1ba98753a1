/*
 * Saves a finished run. SalvarAvaliacao asks whether to save, refuses a run with no jumps, writes
 * through the store under a progress window and reports the result. If the write fails on a key
 * violation and the old rows are purged, the first attempt returns Repetir with the progress
 * window still open. SalvarComRepeticao then calls again; seeing the violation flag, the second
 * attempt skips the question and the progress start. The flag is cleared before and after, so each
 * save starts clean.
 */
#include "measure/salvar.h"

#include "common/dialogos.h"
#include "common/progresso.h"

#include <QThread>

QString TextoPerguntaSalvar()
{
    return QStringLiteral("Salvar esta Avaliação?");
}

QString TextoRecusaSemSaltos()
{
    return QStringLiteral("Avaliação não pode ser salva!\rÉ necessário haver ao menos um salto");
}

QString TextoSalvaComSucesso(int avaliacao)
{
    return QStringLiteral("Avaliação ") + QString::number(avaliacao) + QStringLiteral(" foi salva com sucesso!");
}

namespace {
void Cursor(TSalvamento& s, bool ocupado)
{
    if (s.cursorOcupado)
        s.cursorOcupado(ocupado);
}
}  // namespace

TResultadoSalvar SalvarAvaliacao(TSalvamento& s, const TCabecalhoColeta& cab, const TDados& d)
{
    // A violation flag that is still set marks the second attempt, after a purge.
    const bool repeticao = s.armazem.ViolacaoChave();
    // Only "Não" discards the run: Esc does not answer this question.
    if (!repeticao
        && MensagemBox(TextoPerguntaSalvar(), QStringLiteral("Atenção"), TTipoMensagem::Confirmacao,
                       mbSim | mbNao | mbSemEscape, mbSim)
               != mbSim)
        return TResultadoSalvar::NaoSalva;

    Cursor(s, true);
    if (d.contador == 0) {
        Cursor(s, false);
        // On the second attempt the progress window from the first one is still open, so it is
        // closed here.
        if (repeticao)
            Progresso().Fechar();
        MostrarErro(TextoRecusaSemSaltos());
        return TResultadoSalvar::Recusada;
    }
    if (!repeticao) {
        Progresso().Iniciar(QStringLiteral("Salvando..."), 0, 100);
        Progresso().Posicionar(0);
    } else {
        s.armazem.LimparViolacaoChave();  // the progress window is still open
    }

    QString erro;
    if (!s.armazem.GravarAvaliacao(cab, d, &erro, &Progresso())) {
        Cursor(s, false);
        if (s.armazem.ViolacaoChave()) {
            QString erroPurga;
            const bool purgou = s.armazem.PurgarAvaliacoes(cab.Avaliacao, &erroPurga);
            // Only a first attempt returns Repetir after a purge. A repeated violation becomes an
            // error, with the purge's message added when the purge failed.
            if (!repeticao && purgou)
                return TResultadoSalvar::Repetir;
            if (!purgou)
                erro += QLatin1Char('\n') + erroPurga;
        }
        Progresso().Fechar();
        MostrarErro(QStringLiteral("A Avaliação ") + QString::number(cab.Avaliacao)
                    + QStringLiteral(" não foi salva!\n") + erro);
        return TResultadoSalvar::Falhou;
    }

    Progresso().Posicionar(100);
    // Blocks the thread for the pause, so the full bar stays visible.
    if (s.pausaFinalMs > 0)
        QThread::msleep(static_cast<unsigned long>(s.pausaFinalMs));
    Progresso().Fechar();
    Cursor(s, false);
    Informar(TextoSalvaComSucesso(cab.Avaliacao), QStringLiteral("Orvalis"));
    if (s.contarBackup)
        s.contarBackup();
    // Excel export runs only when the header asks for it and an exporter is set.
    if (cab.ExportarAutoExcel && s.exportarExcel)
        s.exportarExcel(cab);
    return TResultadoSalvar::Salva;
}

TResultadoSalvar SalvarComRepeticao(TSalvamento& s, const TCabecalhoColeta& cab, const TDados& d)
{
    s.armazem.LimparViolacaoChave();
    TResultadoSalvar r = SalvarAvaliacao(s, cab, d);
    // A second attempt is made only after a purge, while the violation flag from the first attempt
    // is still set.
    if (r == TResultadoSalvar::Repetir && s.armazem.ViolacaoChave())
        r = SalvarAvaliacao(s, cab, d);
    s.armazem.LimparViolacaoChave();
    return r;
}
