/*
 * Runs the test scripts under python3 through QProcess, to read a workbook back as JSON and to
 * build template workbooks for the tests. Rodar does the process handling for both and reports
 * failures through *erro. LerPlanilha turns the script's standard output into a JSON object, and
 * Celula walks that object down to one cell. AvaliacaoExemplo builds an evaluation in memory, with
 * fixed header fields and jump values derived from each jump's number.
 */
#include "leitorplanilha.h"

#include <QJsonDocument>
#include <QProcess>

static const char* const kPython = "/usr/bin/python3";

// Allows 10 s to start and 120 s to finish. A start failure or timeout reports errorString(). A
// crash or nonzero exit reports the script's standard error. Standard output is read only when
// `saida` is not null.
static bool Rodar(const QStringList& argumentos, QByteArray* saida, QString* erro)
{
    QProcess p;
    p.start(QString::fromLatin1(kPython), argumentos);
    if (!p.waitForStarted(10000) || !p.waitForFinished(120000)) {
        *erro = QStringLiteral("python3 não respondeu: ") + p.errorString();
        return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *erro = QString::fromUtf8(p.readAllStandardError());
        return false;
    }
    if (saida)
        *saida = p.readAllStandardOutput();
    return true;
}

QJsonObject LerPlanilha(const QString& arquivo, QString* erro)
{
    QByteArray saida;
    if (!Rodar({QStringLiteral(ORVALIS_SCRIPTS_TESTE "/ler_planilha.py"), arquivo}, &saida, erro))
        return QJsonObject();
    QJsonParseError e;
    const QJsonDocument doc = QJsonDocument::fromJson(saida, &e);
    // Anything that is not a JSON object gives an empty object and the parser's message.
    if (!doc.isObject()) {
        *erro = e.errorString();
        return QJsonObject();
    }
    return doc.object();
}

bool CriarModelo(const QString& arquivo, const QStringList& argumentos, QString* erro)
{
    return Rodar(QStringList{QStringLiteral(ORVALIS_SCRIPTS_TESTE "/criar_modelo.py"), arquivo} + argumentos, nullptr,
                 erro);
}

QJsonObject Celula(const QJsonObject& planilha, const QString& folha, const QString& ref)
{
    // value() on a missing key and toObject() on a non-object both give an empty object. A missing
    // sheet or cell therefore yields {} instead of an error.
    return planilha.value(QStringLiteral("celulas")).toObject().value(folha).toObject().value(ref).toObject();
}

TAvaliacaoExportada AvaliacaoExemplo(int numero, int n, const QString& nome)
{
    TAvaliacaoExportada av;
    TCabecalhoExportacao& c = av.cab;
    c.Avaliacao = numero;
    c.Avaliado = 7;
    c.NomeAval = nome;
    c.Apelido = QStringLiteral("JÔ");
    c.Modalidade = QStringLiteral("VÔLEI");
    c.Posicao = QStringLiteral("LÍBERO");
    c.NomeGrupo = QStringLiteral("SUB-17");
    c.Temporada = QStringLiteral("2026");
    c.NomeTipoSalto = QStringLiteral("CMJ");
    c.Data = QDate(2026, 3, 9);
    c.Idade = 16;
    c.Sexo = QStringLiteral("FEMININO");
    c.Peso = 61.5;
    c.Avaliador = QStringLiteral("ANA");
    c.Obs = QStringLiteral("Observação com acentos: ção");
    // Jumps are numbered from 1. For i = 3: TempoSolo 203, TempoAr 503, PotenciaW 1003.5,
    // PotenciaWKg 13.28. Because of i % 100, TempoAr wraps back to 500 at jump 100.
    for (int i = 1; i <= n; ++i) {
        TSalto s;
        s.Avaliacao = numero;
        s.Salto = i;
        s.TempoSolo = 200 + i;
        s.TempoAr = 500 + i % 100;
        s.Altura = CalcularAltura(s.TempoAr);
        s.PotenciaW = 1000.5 + i;
        s.PotenciaWKg = 13.25 + i * 0.01;
        av.saltos.append(s);
    }
    return av;
}
