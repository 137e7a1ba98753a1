#include "cli/exportarcli.h"

#include "export/arquivodestino.h"
#include "store/untDM.h"

#include <QDir>
#include <QFileInfo>

bool LerNumerosAvaliacoes(const QString& texto, QList<int>* numeros)
{
    numeros->clear();
    for (const QString& parte : texto.split(QLatin1Char(','))) {
        bool ok = false;
        const int n = parte.trimmed().toInt(&ok);
        if (!ok || n <= 0)
            return false;
        numeros->append(n);
    }
    return !numeros->isEmpty();
}

bool AbrirAvaliacoes(TfrmDM& dm, const QList<int>& numeros, TLeitorAvaliacao* ler, QString* erro)
{
    if (!dm.BancoPronto()) {
        *erro = dm.MensagemErro();
        return false;
    }
    *ler = LeitorDoBanco(dm);
    TAvaliacaoExportada av;
    for (int n : numeros) {
        if (!(*ler)(n, &av)) {
            *erro = QStringLiteral("Avaliação %1 não encontrada").arg(n);
            return false;
        }
    }
    return true;
}

bool ConferirPastaGravavel(const QString& pasta, QString* erro)
{
    const QFileInfo info(pasta);
    if (info.exists() && !info.isDir()) {
        *erro = QStringLiteral("O destino não é uma pasta: ") + pasta;
        return false;
    }
    if (!info.exists() && !QDir().mkpath(pasta)) {
        *erro = QStringLiteral("Não foi possível criar a pasta: ") + pasta;
        return false;
    }
    // A file made and removed again tells whether the folder takes files.
    TArquivoDestino teste(QDir(pasta).filePath(QStringLiteral("teste")));
    if (!teste.Preparar(erro)) {
        *erro = QStringLiteral("Não foi possível gravar na pasta: ") + *erro;
        return false;
    }
    return true;
}

QString TextoFalhaCli(const TFalhaExportacao& falha)
{
    switch (falha.etapa) {
    case TFalhaExportacao::ModeloIlegivel:
        return TextoErroAbrirModelo() + QStringLiteral(" (") + falha.detalhe + QLatin1Char(')');
    case TFalhaExportacao::Salvar:
        return QStringLiteral("Erro ao salvar a Pasta de trabalho! Detalhes: ") + falha.detalhe;
    default:
        return falha.detalhe;
    }
}
