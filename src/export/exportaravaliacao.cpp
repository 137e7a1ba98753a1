/*
 * Builds the evaluation sheet, saves it either as a new workbook or into a chosen template, then
 * offers to show it. ExportarAvaliacaoExcel stops when VerificarPlanilhaDisponivel fails. It
 * resolves the template with PrepararModelo and saves into the exports folder through
 * GravarPlanilhaAvaliacao under a progress dialog, reporting failures in message boxes. Montar
 * lays out rows 1 to 6, then one row per jump from row 8, then formats. Progress runs from 0 to
 * jumps + 25: 20 after the header, 21 + i for jump i, and jumps + 25 once saved.
 */
#include "export/exportaravaliacao.h"

#include "common/configuracao.h"
#include "common/dialogos.h"
#include "common/formatos.h"
#include "common/progresso.h"
#include "export/escritormodelo.h"
#include "export/escritorpastanova.h"
#include "export/exibirplanilha.h"
#include "export/modelosexcel.h"

#include <QDir>

QString FormatoTempoSolo()
{
    return QStringLiteral("##0.00000");
}
QString FormatoValores()
{
    return QStringLiteral("#,##0.00");
}

// Salto, TempoSolo and TempoAr are written as integers, Altura and both powers as numbers.
void EscreverValoresSalto(TPlanilha& p, int linha, const TSalto& s)
{
    p.EscreverInteiro(linha, 1, s.Salto);
    p.EscreverInteiro(linha, 2, s.TempoSolo);
    p.EscreverInteiro(linha, 3, s.TempoAr);
    p.EscreverNumero(linha, 4, s.Altura);
    p.EscreverNumero(linha, 5, s.PotenciaW);
    p.EscreverNumero(linha, 6, s.PotenciaWKg);
}

// For example, evaluation 12 gives "Orvalis-Avaliação12.xlsx". The sheet name below puts a space
// before the number.
QString NomeArquivoAvaliacaoExcel(int avaliacao)
{
    return QStringLiteral("Orvalis-Avaliação") + QString::number(avaliacao) + QStringLiteral(".xlsx");
}

QString NomeFolhaAvaliacaoExcel(int avaliacao)
{
    return QStringLiteral("Orvalis-Avaliação ") + QString::number(avaliacao);
}

QString TextoErroExibirPlanilha(const QString& arquivo)
{
    // The message lines are separated by a bare carriage return.
    return QStringLiteral("Erro ao ativar o MS Excel!\rA planilha foi salva em:\r") + QDir::toNativeSeparators(arquivo);
}

QString TextoErroSalvarPlanilha(const QString& detalhes)
{
    return QStringLiteral("Erro ao salvar a planilha do Excel!\r\nDetalhes: ") + detalhes + QStringLiteral("\r\n\r\n")
           + QStringLiteral("Verifique se a pasta de destino não está com espaço insuficiente,\r\n")
           + QStringLiteral("se o OneDrive está pausado ou se o arquivo já está aberto.");
}

namespace {
// The header spans 20 columns and the jump table 13. Jumps start at row 8, so row 7 is never
// written.
constexpr int kColunasCabecalho = 20;  // A..T
constexpr int kColunasSaltos = 13;     // A..M
constexpr int kPrimeiraLinhaSaltos = 8;

// Row 1 gets the 14 titles and row 3 their values. Rows 5 and 6 get the jump headings and units.
void EscreverCabecalho(TPlanilha& p, const TCabecalhoExportacao& c)
{
    static const char* const titulos[] = {"Avaliação", "Avaliado",  "Apelido",    "Modalidade", "Posição",
                                          "Grupo",     "Temporada", "Tipo Salto", "Data",       "Idade",
                                          "Sexo",      "Peso",      "Avaliador",  "Observações"};
    // Rows 1 to 6, columns 1 to 20, are first written as empty cells. In a template, where
    // unwritten cells keep what they hold, this clears header cells that no title or value fills.
    p.EscreverVazios(1, 1, 6, kColunasCabecalho);
    int col = 1;
    for (const char* t : titulos)
        p.EscreverTexto(1, col++, QString::fromUtf8(t));

    p.EscreverInteiro(3, 1, c.Avaliacao);
    p.EscreverTexto(3, 2, c.NomeAval);
    p.EscreverTexto(3, 3, c.Apelido);
    p.EscreverTexto(3, 4, c.Modalidade);
    p.EscreverTexto(3, 5, c.Posicao);
    p.EscreverTexto(3, 6, c.NomeGrupo);
    p.EscreverTexto(3, 7, c.Temporada);
    p.EscreverTexto(3, 8, c.NomeTipoSalto);
    // An invalid date is written as empty text.
    p.EscreverTexto(3, 9, c.Data.isValid() ? FormatarData(c.Data) : QString());
    p.EscreverInteiro(3, 10, c.Idade);
    p.EscreverTexto(3, 11, c.Sexo);
    p.EscreverNumero(3, 12, c.Peso);
    p.EscreverTexto(3, 13, c.Avaliador);
    p.EscreverTexto(3, 14, c.Obs);

    static const char* const saltos[][2] = {{"Salto", ""},      {"Tempo Solo", "(ms)"}, {"Tempo Ar", "(ms)"},
                                            {"Altura", "(cm)"}, {"Potência", "(W)"},    {"Potência", "(W/Kg)"}};
    col = 1;
    for (const auto& s : saltos) {
        p.EscreverTexto(5, col, QString::fromUtf8(s[0]));
        // Salto has no unit, so its row 6 cell stays as the empty cell written before.
        if (*s[1])
            p.EscreverTexto(6, col, QString::fromUtf8(s[1]));
        ++col;
    }
    // Rotation applies only to title row 1. Centring covers rows 1 to 3 and bold rows 1 and 2, all
    // across 20 columns.
    p.Girar90(1, 1, 1, kColunasCabecalho);
    p.Centralizar(1, 1, 3, kColunasCabecalho);
    p.Negrito(1, 1, 2, kColunasCabecalho);
    p.Girar90(5, 1, 5, kColunasSaltos);
    p.Centralizar(5, 1, 6, kColunasSaltos);
    p.Negrito(5, 1, 6, kColunasSaltos);
}

void EscreverSalto(TPlanilha& p, int linha, const TSalto& s)
{
    EscreverValoresSalto(p, linha, s);
    // Columns 7 to 13 of each jump row are written empty.
    p.EscreverVazios(linha, 7, linha, kColunasSaltos);
}

void FormatarSaltos(TPlanilha& p, int r)
{
    // r is one past the last jump row, so the ranges reach one row beyond the data; with no jumps
    // r is 8. Column 2 gets five decimals, and columns 3 to 13 get two decimals with thousands
    // separators.
    p.FormatoNumero(kPrimeiraLinhaSaltos, 2, r, 2, FormatoTempoSolo());
    p.FormatoNumero(kPrimeiraLinhaSaltos, 3, r, kColunasSaltos, FormatoValores());
    p.AjustarColunas(1, kColunasSaltos, 1, r);
}
}  // namespace

namespace {
// The layout, advancing the progress: 20 once rows 1 to 6 are laid out, then one per jump.
TPlanilha Montar(const TAvaliacaoExportada& av, bool emBranco, IProgresso* progresso)
{
    TPlanilha p;
    // Only a sheet meant for a new workbook is named here.
    if (emBranco)
        p.nome = NomeFolhaAvaliacaoExcel(av.cab.Avaliacao);
    EscreverCabecalho(p, av.cab);
    if (progresso)
        progresso->Posicionar(20);
    const int n = av.saltos.size();
    int linha = kPrimeiraLinhaSaltos;
    for (int i = 0; i < n; ++i) {
        EscreverSalto(p, linha++, av.saltos.at(i));
        // Progress is posted every 50 jumps and after the last one. For example, 120 jumps report
        // 70, 120 and 140.
        if (progresso && (i % 50 == 49 || i == n - 1))
            progresso->Posicionar(21 + i);
    }
    FormatarSaltos(p, linha);
    return p;
}
}  // namespace

TPlanilha MontarPlanilhaAvaliacao(const TAvaliacaoExportada& av, bool emBranco)
{
    return Montar(av, emBranco, nullptr);
}

// Resets modelo. An empty path means a blank workbook and succeeds. Otherwise the template must be
// readable and contain the Entrada de dados sheet, whose index is kept for TEscritorModelo.
bool PrepararModelo(const QString& caminho, TModeloEscolhido* modelo, QString* erro)
{
    *modelo = TModeloEscolhido();
    if (caminho.isEmpty())
        return true;
    const TEntradaDeDados e = LocalizarEntradaDeDados(caminho);
    if (!e.lido) {
        *erro = e.erro;
        return false;
    }
    if (!e.encontrada) {
        *erro = QStringLiteral("O modelo não tem a planilha Entrada de dados: ") + caminho;
        return false;
    }
    modelo->caminho = caminho;
    modelo->indiceEntrada = e.indice;
    return true;
}

bool GravarPlanilhaAvaliacao(const TAvaliacaoExportada& av, const TModeloEscolhido& modelo, const QString& arquivo,
                             QString* erro, IProgresso* progresso)
{
    QString descarte;
    if (!erro)
        erro = &descarte;
    // Montar moves progress up to jumps + 20. Saving adds the final 5 only on success.
    const TPlanilha p = Montar(av, modelo.EmBranco(), progresso);
    const bool ok = modelo.EmBranco() ? TEscritorPastaNova::Gravar(p, arquivo, erro)
                                      : TEscritorModelo::Gravar(modelo.caminho, modelo.indiceEntrada, p, arquivo, erro);
    if (ok && progresso)
        progresso->Posicionar(av.saltos.size() + 25);
    return ok;
}

bool ExportarAvaliacaoExcel(const TAvaliacaoExportada& av, const QString& nomeModelo)
{
    const QString orvalis = QStringLiteral("Orvalis");
    QString aviso;
    if (!VerificarPlanilhaDisponivel(&aviso)) {
        MensagemBox(aviso, orvalis, TTipoMensagem::Erro, mbOK);
        return false;
    }
    TModeloEscolhido modelo;
    QString erro;
    // An empty name or the blank-workbook text means no template. A template error shows a fixed
    // message; the detail left in erro is not shown.
    if (!nomeModelo.isEmpty() && nomeModelo != TextoPastaEmBranco()) {
        if (!PrepararModelo(Pastas().PastaModelos + nomeModelo, &modelo, &erro)) {
            MensagemBox(TextoSemEntradaDeDados(), orvalis, TTipoMensagem::Erro, mbOK);
            return false;
        }
    }
    const QString pasta = Pastas().PastaExportados();
    QDir().mkpath(pasta);
    const QString arquivo = pasta + QLatin1Char('/') + NomeArquivoAvaliacaoExcel(av.cab.Avaliacao);

    Progresso().Iniciar(QStringLiteral("Exportando para Excel..."), 0, av.saltos.size() + 25);
    Progresso().Posicionar(0);
    const bool ok = GravarPlanilhaAvaliacao(av, modelo, arquivo, &erro, &Progresso());
    // The progress dialog is closed before any message box appears.
    Progresso().Fechar();
    if (!ok) {
        MensagemBox(TextoErroSalvarPlanilha(erro), orvalis, TTipoMensagem::Erro, mbOK);
        return false;
    }
    if (Perguntar(QStringLiteral("Deseja exibir a Planilha exportada?"), orvalis)) {
        // A viewer failure only shows a message; the result stays true because the file was saved.
        if (!ExibidorPlanilha().Exibir(arquivo))
            MensagemBox(TextoErroExibirPlanilha(arquivo), orvalis, TTipoMensagem::Erro, mbOK);
    }
    return true;
}
