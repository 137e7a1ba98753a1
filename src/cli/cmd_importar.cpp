// orvalis-cli [--pasta DIR] importar-avaliados ARQUIVO [--simular] [--ignorar-recusadas]
// Imports a roster (.csv or .xlsx) into the athletes' register: one line per row with its
// outcome; writes the new rows in one transaction when no row is refused (or, with
// --ignorar-recusadas, the new rows alone); --simular writes nothing.
#include "cli/comando.h"
#include "export/importaravaliados.h"
#include "store/untDM.h"

namespace {

// The usage text is shared by the error messages and the help line.
constexpr const char* kUsoImportar = "importar-avaliados ARQUIVO [--simular] [--ignorar-recusadas]";

int CmdImportar(const TContextoCli& ctx, const QStringList& args)
{
    QString arquivo;
    bool simular = false, ignorar = false;
    // Flags may come in any position. The first plain word is the file, and a second plain word
    // prints the usage.
    for (const QString& a : args) {
        if (a == QLatin1String("--simular"))
            simular = true;
        else if (a == QLatin1String("--ignorar-recusadas"))
            ignorar = true;
        else if (a.startsWith(QLatin1String("--")))
            return Falhar(QStringLiteral("opção desconhecida: ") + a);
        else if (arquivo.isEmpty())
            arquivo = a;
        else
            return Falhar(QStringLiteral("uso: ") + QLatin1String(kUsoImportar));
    }
    if (arquivo.isEmpty())
        return Falhar(QStringLiteral("uso: ") + QLatin1String(kUsoImportar));

    TTabelaImportada tabela;
    QString erro;
    // The roster is read before the folder is opened, so an unreadable file fails without touching
    // the data.
    if (!LerTabelaImportada(arquivo, &tabela, &erro))
        return Falhar(erro);
    TfrmDM dm(ctx.pastaDados);
    if (!dm.BancoPronto())
        return Falhar(dm.MensagemErro());
    // CasarTitulos maps the heading line to columns, and JulgarImportacao then judges each row
    // against the current register.
    const QVector<TLinhaImportada> linhas = JulgarImportacao(dm, tabela, CasarTitulos(tabela.Titulos));
    QString saida = QStringLiteral("Linha;Resultado;Motivo\n");
    int recusadas = 0, novas = 0;
    for (const TLinhaImportada& l : linhas) {
        // The two-argument arg fills %2 and %3 in one pass, so a "%" inside the outcome text or
        // the reason is not treated as a placeholder.
        saida += QStringLiteral("%1;%2;%3\n").arg(l.Linha).arg(TextoResultadoImportacao(l.Resultado), l.Motivo);
        // Each comparison adds 1 or 0, counting refused and new rows in the same pass.
        recusadas += l.Resultado == TResultadoImportacao::Recusado;
        novas += l.Resultado == TResultadoImportacao::Novo;
    }
    // The per-row report is printed before any decision, so it appears even when nothing is saved.
    Escrever(saida);
    // Refusals without --ignorar-recusadas stop the command before anything is written, even with
    // --simular.
    if (recusadas > 0 && !ignorar)
        return Falhar(QStringLiteral("%1 linha(s) recusada(s): nada foi gravado (--ignorar-recusadas grava as novas)")
                          .arg(recusadas));
    // Returns success without writing when simulating or when no row is new, for example when
    // every row already exists.
    if (simular || novas == 0)
        return 0;
    int gravadas = 0;
    // Gets every judged line, not only the new ones.
    if (!GravarImportacao(dm, linhas, &gravadas, &erro))
        return Falhar(QStringLiteral("nada foi gravado: ") + erro);
    return 0;
}

TRegistroComando
    registro(QStringLiteral("importar-avaliados"), CmdImportar,
             QLatin1String(kUsoImportar) + QStringLiteral("   importa avaliados de um .csv ou .xlsx"),
             QStringLiteral("O arquivo tem uma linha de títulos: Nome, Apelido, Nascimento, Sexo, Modalidade,\n"
                            "Posição e Observação, em qualquer ordem, sem importar maiúsculas e acentos (outras\n"
                            "colunas são ignoradas). Um .csv separado por ';' ou ',', em UTF-8 ou Windows-1252; de\n"
                            "um .xlsx, a primeira planilha. Cada linha sai como 'linha;resultado;motivo', sendo o\n"
                            "resultado novo, existente (mesmo nome e nascimento: não é gravado de novo) ou\n"
                            "recusado. Grava as novas numa só transação quando nenhuma é recusada; com\n"
                            "--ignorar-recusadas, grava as novas mesmo assim; uma recusa sem essa opção não grava\n"
                            "nada e sai com 2. --simular não grava nada."));

}  // namespace
