/*
 * Carries out the evaluation browser's work against the data module, with no windows of its own.
 * The free functions are either pure rules or loaders. The rules decide which buttons follow a
 * selection and how a column criterion is stored as one text made of an operator digit plus a
 * value. The loaders fill a jump list from the results table and draw the height chart from it.
 * TConsulta holds one browsing session: its constructor makes the exports folder and reads the
 * evaluations, and its methods change results or evaluations, each inside one data-module
 * transaction. It reports through message boxes and a progress display, and its destructor clears
 * the criteria and re-applies the filter.
 */
#include "browse/consulta.h"

#include "chart/untGrafico.h"
#include "common/configuracao.h"
#include "common/dados.h"
#include "common/dialogos.h"
#include "common/progresso.h"
#include "export/avaliacaoarmazenada.h"
#include "export/exportarcsv.h"
#include "store/untDM.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>

#include <memory>

TEstadoSelecao RegraSelecao(int selecionadas)
{
    TEstadoSelecao e;
    // Printing and text export need exactly one selection. Excel export, select all and delete
    // need at least one, and only two or more switch the delete caption to the plural.
    e.Imprimir = selecionadas == 1;
    e.ExpTxt = selecionadas == 1;
    e.ExpExcel = selecionadas >= 1;
    e.SelecionarTodas = selecionadas >= 1;
    e.Excluir = selecionadas >= 1;
    if (selecionadas >= 2) {
        e.TextoExcluir = QStringLiteral("E&xcluir Avaliações");
        e.DicaExcluir = QStringLiteral("Exclui as Avaliações selecionadas...");
    } else {
        e.TextoExcluir = QStringLiteral("E&xcluir Avaliação");
        e.DicaExcluir = QStringLiteral("Exclui a Avaliação selecionada...");
    }
    return e;
}

QString NomeCriterio(const QString& campo)
{
    return QStringLiteral("tbAvaliacoes") + campo;
}

bool ColunaDestacada(const TCriterios& criterios, const QString& campo)
{
    if (criterios.Vazia())
        return false;
    // The Avaliacao column, matched without regard to case, is highlighted whenever any criterion
    // is in force.
    return campo.compare(QLatin1String("Avaliacao"), Qt::CaseInsensitive) == 0 || criterios.Contem(NomeCriterio(campo));
}

TCriterioCampo CriterioDoCampo(const TCriterios& criterios, const QString& campo)
{
    TCriterioCampo r;
    const QString nome = NomeCriterio(campo);
    if (!criterios.Contem(nome))
        return r;
    const QString v = criterios.Valor(nome);
    r.Existe = true;
    // The stored text is a digit followed by the value, so "3ABC" gives code 3 and value "ABC". A
    // first character that is not a digit from 0 to 4 gives code 0, yet it is still dropped from
    // the value.
    r.Codigo = v.isEmpty() ? 0 : v.at(0).digitValue();
    if (r.Codigo < 0 || r.Codigo > 4)
        r.Codigo = 0;
    r.Valor = v.mid(1);
    return r;
}

void DefinirCriterio(TCriterios& criterios, const QString& campo, TResultadoCriterio resultado, int codigo,
                     const QString& valor)
{
    const QString nome = NomeCriterio(campo);
    const QString v = valor.trimmed();
    if (v.isEmpty()) {
        criterios.Remover(nome);
        return;
    }
    switch (resultado) {
    case TResultadoCriterio::Confirmar:
        // The code is clamped to 0..4 and the value upper-cased, so code 3 with " abc " stores
        // "3ABC".
        criterios.Definir(nome, QString::number(qBound(0, codigo, 4)) + v.toUpper());
        break;
    case TResultadoCriterio::Remover:
        criterios.Remover(nome);
        break;
    case TResultadoCriterio::Cancelar:
        break;
    }
}

QString TextoLimiteSobreposicao()
{
    return QStringLiteral("Limite de sobreposição atingido!\rSelecione menos avaliações e tente novamente");
}

namespace {

// The jump list from `n` jump rows, `valor(p, campo)` giving row p's field.
template <typename FValor>
bool PreencherSaltos(const TTabela& r, int n, FValor valor, TDados& d, QString* erro)
{
    LimparSaltos(d, 0, MAX_SALTOS);
    d.contador = 0;
    const int iAval = r.IndiceCampo(QStringLiteral("Avaliacao"));
    const int iSeq = r.IndiceCampo(QStringLiteral("SeqAmostra"));
    const int iAltura = r.IndiceCampo(QStringLiteral("Altura"));
    // The limit is checked before each jump is added, so the list stops full at MAX_SALTOS and the
    // message is returned only while another row remains.
    for (int p = 0; p < n; ++p) {
        if (d.contador >= MAX_SALTOS) {
            if (erro)
                *erro = TextoLimiteSobreposicao();
            return false;
        }
        // The pre-increment fills saltos from index 1; index 0 is never written here, and contador
        // ends equal to the last index used.
        TSalto& s = d.saltos[++d.contador];
        s.Avaliacao = valor(p, iAval).toInt();
        s.Salto = valor(p, iSeq).toInt();
        s.Altura = valor(p, iAltura).toDouble();
    }
    return true;
}

}  // namespace

bool CarregarSaltos(TfrmDM& dm, TDados& d, QString* erro)
{
    const TTabela& r = dm.tbResultados;
    // Reads the rows the results table holds at present, by position from 0 to RecordCount()-1,
    // through ValorEm.
    return PreencherSaltos(
        r, r.RecordCount(), [&r](int p, int campo) { return r.ValorEm(p, campo); }, d, erro);
}

bool CarregarSaltos(TfrmDM& dm, int avaliacao, TDados& d, QString* erro)
{
    QVector<QVector<QVariant>> linhas;
    // Only the rows whose Avaliacao equals `avaliacao` are read into `linhas`. The field indexes
    // still come from tbResultados, so each row vector must follow its field order.
    if (!dm.tbResultados.LerOnde(QStringLiteral("Avaliacao"), avaliacao, &linhas, erro))
        return false;
    return PreencherSaltos(
        dm.tbResultados, linhas.size(), [&linhas](int p, int campo) { return linhas.at(p).at(campo); }, d, erro);
}

bool DesenharGraficoAvaliacao(TfrmDM& dm, QImage& superficie, QString* erro)
{
    if (dm.tbAvaliacoes.IsEmpty()) {
        if (erro)
            *erro = QStringLiteral("Pelo menos uma avaliação deve ser selecionada!");
        return false;
    }
    // The results table is put on its first row before and after loading, so the load starts from
    // a known place and callers find it rewound even on failure.
    dm.tbResultados.First();
    // The jumps go into the shared `dados` and the set-up into `grafico`, not into local objects;
    // DesenharGraficoSaltos below draws with a local TGrafico instead.
    const bool ok = CarregarSaltos(dm, dados, erro);
    if (ok) {
        ConfigurarGraficoAltura(grafico);
        superficie.fill(Qt::white);
        DesenharGrafico(superficie, GRAFICO_COMPLETO, grafico, dados);
    }
    dm.tbResultados.First();
    return ok;
}

void DesenharGraficoSaltos(const TDados& saltos, QImage& superficie)
{
    TGrafico g;
    ConfigurarGraficoAltura(g);
    superficie.fill(Qt::white);
    DesenharGrafico(superficie, GRAFICO_COMPLETO, g, saltos);
}

// ---------------------------------------------------------------- TConsulta

namespace {
// The wait cursor while the tables work (when there is a screen to show it on).
struct TCursorEspera {
    TCursorEspera()
    {
        // The QGuiApplication cursor calls need a GUI application; under a plain QCoreApplication
        // the cursor is left alone.
        m_ligado = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
        if (m_ligado)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~TCursorEspera()
    {
        if (m_ligado)
            QGuiApplication::restoreOverrideCursor();
    }
    bool m_ligado = false;
};
}  // namespace

TConsulta::TConsulta(TfrmDM& dm) : m_dm(dm)
{
    // The folders are formed at start-up; a caller that never formed them gets the user's.
    m_pastaExportados =
        Pastas().PastaDocumentos.isEmpty() ? FormarPastas().PastaExportados() : Pastas().PastaExportados();
    QDir().mkpath(m_pastaExportados);
    QString erro;
    if (!m_dm.LerAvaliacoes(&erro))
        MostrarErro(erro);
    m_dm.tbAvaliacoes.Last();
}

TConsulta::~TConsulta()
{
    m_dm.Criterios().Limpar();
    m_dm.AplicarFiltro();
}

QStringList TConsulta::EditarCriterio(const QString& campo, TResultadoCriterio resultado, int codigo,
                                      const QString& valor)
{
    DefinirCriterio(m_dm.Criterios(), campo, resultado, codigo, valor);
    return m_dm.AplicarFiltro();
}

bool TConsulta::RecalcularPotencias(IProgresso* progresso)
{
    if (MensagemBox(QStringLiteral("Recalcular valores de Potência pela Altura?"), QStringLiteral("Atenção"),
                    TTipoMensagem::Confirmacao, mbSim | mbNao, mbSim)
        != mbSim)
        return false;
    TTabela& r = m_dm.tbResultados;
    const int avaliacao = m_dm.tbAvaliacoes.Inteiro(QStringLiteral("Avaliacao"));
    const double peso = m_dm.tbAvaliacoes.Numero(QStringLiteral("Peso"));
    const int n = r.RecordCount();
    // When no progress display is given, the program's Progresso() is used.
    IProgresso& p = progresso ? *progresso : Progresso();
    // The cursor is held in a unique_ptr so it can be restored before the closing messages, rather
    // than at the end of the method.
    auto cursor = std::make_unique<TCursorEspera>();
    p.Iniciar(QStringLiteral("Recalculando..."), 0, n);
    p.PermitirCancelar(true);
    p.Posicionar(0);
    QString erro;
    // A failed begin leaves ok false, so the loop never runs and the error is shown below.
    bool ok = m_dm.IniciarTransacao(&erro);
    bool cancelado = false;
    for (int i = 0; ok && i < n; ++i) {
        if (p.Cancelado()) {
            cancelado = true;
            break;
        }
        // Each row is positioned and put in edit mode before its fields change; a failure takes
        // the table's last error and ends the loop.
        ok = r.MoveTo(i) && r.Edit();
        if (!ok) {
            erro = r.UltimoErro();
            break;
        }
        const TPotencia pot = CalcularPotencia(r.Numero(QStringLiteral("Altura")), peso);
        r.DefinirValor(QStringLiteral("PotenciaW"), pot.W);
        // Without a body mass the power per kilogram has no value: it stays 0.
        r.DefinirValor(QStringLiteral("PotenciaWKg"), peso == 0 ? 0.0 : pot.WKg);
        ok = r.Post(&erro);
        p.Posicionar(i + 1);
    }
    // The commit happens only when every row posted and nothing was cancelled. Any other end rolls
    // the whole recalculation back, so no evaluation is left half rewritten.
    if (ok && !cancelado)
        ok = m_dm.ConfirmarTransacao(&erro);
    if (!ok || cancelado)
        m_dm.DesfazerTransacao();
    r.First();
    p.PermitirCancelar(false);
    p.Fechar();
    cursor.reset();
    if (cancelado) {
        Informar(
            QStringLiteral("Recálculo cancelado: as potências da avaliação %1 ficaram como estavam.").arg(avaliacao),
            QStringLiteral("Atenção"));
        return false;
    }
    if (!ok) {
        MostrarErro(QStringLiteral("As potências da avaliação %1 não foram recalculadas.\r").arg(avaliacao) + erro);
        return false;
    }
    // The warning is given only when there were rows to rewrite; an evaluation without jumps stays
    // silent.
    if (peso == 0 && n > 0)
        Avisar(QStringLiteral("A avaliação %1 não tem peso corporal (0 kg):\rPotência (W/Kg) não pôde ser "
                              "calculada e ficou 0.")
                   .arg(avaliacao));
    return true;
}

QList<int> TConsulta::ExcluirAvaliacoes(const QList<int>& numeros, IProgresso* progresso)
{
    // First the questions, then every evaluation said Yes to in one transaction: a failure
    // or Cancelar leaves every one in place.
    QList<int> confirmadas;
    bool simParaTodas = false;
    // The to-all buttons are offered only when more than one number is given, and No is the
    // default answer.
    const int botoes = numeros.size() > 1 ? (mbSim | mbNao | mbNaoParaTodos | mbSimParaTodos) : (mbSim | mbNao);
    for (const int numero : numeros) {
        // Numbers not found among the evaluations are skipped without a question.
        if (!m_dm.tbAvaliacoes.FindKey({numero}))
            continue;
        if (!simParaTodas) {
            const int r = MensagemBox(QStringLiteral("Deseja realmente Excluir a Avaliação %1?").arg(numero),
                                      QStringLiteral("Atenção"), TTipoMensagem::Confirmacao, botoes, mbNao);
            // No to all ends the questions but keeps those already confirmed. Any answer other
            // than Yes or Yes to all skips this number.
            if (r == mbNaoParaTodos)
                break;
            if (r == mbSimParaTodos)
                simParaTodas = true;
            else if (r != mbSim)
                continue;
        }
        confirmadas << numero;
    }
    if (confirmadas.isEmpty())
        return {};

    IProgresso& p = progresso ? *progresso : Progresso();
    QString erro;
    bool ok = true, cancelada = false;
    {
        TCursorEspera cursor;
        p.Iniciar(QStringLiteral("Excluindo..."), 0, int(confirmadas.size()));
        p.PermitirCancelar(true);
        // The lambda moves the progress to step i and answers false once Cancelar has been
        // pressed.
        ok = m_dm.IniciarTransacao(&erro)
             && m_dm.ExcluirAvaliacoes(
                 confirmadas,
                 [&](int i) {
                     p.Posicionar(i);
                     return !p.Cancelado();
                 },
                 &erro);
        // A cancel is told apart from a failure in two ways: either the delete stopped with no
        // error text while Cancelar is set, or it finished but Cancelar was pressed before the
        // commit.
        if (!ok && erro.isEmpty() && p.Cancelado())
            cancelada = true;
        if (ok && !cancelada && p.Cancelado())
            cancelada = true;
        if (ok && !cancelada)
            ok = m_dm.ConfirmarTransacao(&erro);
        // Rollback runs only while a transaction is still open; a failed begin leaves none.
        if ((!ok || cancelada) && m_dm.EmTransacao())
            m_dm.DesfazerTransacao();
        p.PermitirCancelar(false);
        p.Fechar();
    }
    if (cancelada) {
        Informar(TextoExclusaoCancelada(), QStringLiteral("Atenção"));
        return {};
    }
    if (!ok) {
        MostrarErro(QStringLiteral("Nenhuma avaliação foi excluída.\r") + erro);
        return {};
    }
    // Packed once, after the last one.
    {
        TCursorEspera cursor;
        // The three tables are packed in order, stopping at the first failure. A packing error is
        // shown, but the deletions were already committed, so they stay and are still returned.
        for (TTabela* t : {static_cast<TTabela*>(&m_dm.tbAvaliacoes), &m_dm.tbResultados, &m_dm.tbDetalhes})
            if (!(ok = m_dm.CompactarTabela(*t, &erro)))
                break;
    }
    if (!ok)
        MostrarErro(erro);
    return confirmadas;
}

QString TConsulta::TextoExclusaoCancelada()
{
    return QStringLiteral("Exclusão cancelada: nenhuma avaliação foi excluída.");
}

bool TConsulta::ExportarTexto(IProgresso* progresso)
{
    if (m_dm.tbAvaliacoes.IsEmpty())
        return false;
    const int avaliacao = m_dm.tbAvaliacoes.Inteiro(QStringLiteral("Avaliacao"));
    int tipo = 1;
    const QString arquivo = Dialogos().SalvarArquivoTipo(
        QStringLiteral("Exportar como"), m_pastaExportados + QLatin1Char('/') + NomeArquivoCsv(avaliacao),
        QStringLiteral("Arquivo de texto (separado por vígula) (*.csv)"), &tipo, QStringLiteral("csv"));
    if (arquivo.isEmpty())
        return false;
    // The current evaluation is read only after a file was chosen, and the progress is closed
    // whether or not the writing succeeded.
    const TAvaliacaoExportada av = LerAvaliacaoAtual(m_dm);
    IProgresso& p = progresso ? *progresso : Progresso();
    QString erro;
    const bool ok = GravarCsv(av, arquivo, &erro, &p);
    p.Fechar();
    if (!ok)
        MostrarErro(erro);
    return ok;
}
