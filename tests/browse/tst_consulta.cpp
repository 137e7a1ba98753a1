// The browser's logic over a real data folder: the selection rule, the criteria and the
// highlighted columns, the jump list of the current evaluation and its chart, the
// recalculation of powers, the deletion of evaluations and the closing of a session.
#include "browse/consulta.h"
#include "chart/untGrafico.h"
#include "common/configuracao.h"
#include "common/dialogosroteiro.h"
#include "common/progresso.h"
#include "fixture.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Saves evaluation `n` with the given heights (jump k: SeqAmostra k) and body mass.
bool GravarAlturas(TfrmDM& dm, int n, const QVector<double>& alturas, double peso)
{
    // The same static TDados is reused by every call. LimparSaltos over 0..MAX_SALTOS wipes what
    // an earlier call left before the new heights go in.
    static TDados d;
    LimparSaltos(d, 0, MAX_SALTOS);
    // Jumps are 1-based: entry k is jump k. TempoSolo becomes 151, 152, … and TempoAr 481, ….
    // Powers 1 and 2 and b0 0xAB are marker values that the recalculation tests check afterwards.
    for (int k = 1; k <= alturas.size(); ++k) {
        d.saltos[k].Salto = k;
        d.saltos[k].TempoSolo = 150 + k;
        d.saltos[k].TempoAr = 480 + k;
        d.saltos[k].Altura = alturas.at(k - 1);
        d.saltos[k].PotenciaW = 1;
        d.saltos[k].PotenciaWKg = 2;
        d.saltos[k].b0 = 0xAB;
    }
    d.contador = alturas.size();
    QString erro;
    const bool ok =
        dm.GravarAvaliacao(Cabecalho(n, 1, 0, 1, 20, QStringLiteral("M"), peso, QDate(2024, 7, n)), d, &erro);
    if (!ok)
        qWarning() << erro;
    return ok;
}

// Returns every row of the query as a list of values in column order. A query that fails returns
// no rows, so a comparison against it fails instead of aborting the test.
QVector<QVariantList> Linhas(TfrmDM& dm, const QString& sql)
{
    QSqlQuery q(dm.Banco());
    QVector<QVariantList> r;
    if (!q.exec(sql))
        return r;
    while (q.next()) {
        QVariantList l;
        for (int i = 0; i < q.record().count(); ++i)
            l << q.value(i);
        r << l;
    }
    return r;
}

// The table name is inserted as given, schema included (e.g. avdados.avdados), and counts only the
// rows of one evaluation.
int Contar(TfrmDM& dm, const QString& tabela, int avaliacao)
{
    return Consultar(dm, QStringLiteral("SELECT count(*) FROM %1 WHERE Avaliacao = %2").arg(tabela).arg(avaliacao))
        .toInt();
}

}  // namespace

// init and cleanup give each test function a fresh folder and data module. Deletions, triggers and
// damaged files from one test therefore never reach the next.
class TstConsulta : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TfrmDM> m_dm;

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        // The folders must point inside the temporary directory before the data module is built.
        // PastaExportados and the database files depend on them.
        Pastas() = FormarPastas(m_dir->path());
        m_dm = std::make_unique<TfrmDM>(m_dir->path());
        QVERIFY(m_dm->BancoPronto());
        // The fixture holds evaluations 1 to 3, which the tests below count, delete and export.
        QVERIFY(PreencherFixture(*m_dm));
    }
    void cleanup()
    {
        // The data module is released first, so the database is closed before its folder is
        // removed.
        m_dm.reset();
        m_dir.reset();
    }

    void regraSelecao_data();
    void regraSelecao();
    void criterios_data();
    void criterios();
    void destaque();
    void abreNaUltimaEFechaSemCriterios();
    void saltosAteOLimite_data();
    void saltosAteOLimite();
    void graficoDaAvaliacaoAtual();
    void recalcular();
    void recalcularSemPeso();
    void recalcularRecusado();
    void recalcularFalhaDesfazTudo();
    void excluir_data();
    void excluir();
    void excluirCanceladaOuFalhaDesfazTudo_data();
    void excluirCanceladaOuFalhaDesfazTudo();
    void exportarTexto();
    void avaliacoesIlegiveis();
};

void TstConsulta::regraSelecao_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("ligados");  // I print, E excel, T text, S select all, X delete
    QTest::addColumn<QString>("texto");
    // Zero selected enables nothing. Exactly one enables all five actions. Two or more leave
    // printing and text export off and switch the label to the plural.
    QTest::newRow("none") << 0 << ""
                          << "E&xcluir Avaliação";
    QTest::newRow("one") << 1 << "IETSX"
                         << "E&xcluir Avaliação";
    QTest::newRow("two") << 2 << "ESX"
                         << "E&xcluir Avaliações";
    QTest::newRow("many") << 500 << "ESX"
                          << "E&xcluir Avaliações";
}

void TstConsulta::regraSelecao()
{
    QFETCH(int, n);
    QFETCH(QString, ligados);
    QFETCH(QString, texto);
    const TEstadoSelecao e = RegraSelecao(n);
    QString r;
    if (e.Imprimir)
        r += QLatin1Char('I');
    if (e.ExpExcel)
        r += QLatin1Char('E');
    if (e.ExpTxt)
        r += QLatin1Char('T');
    if (e.SelecionarTodas)
        r += QLatin1Char('S');
    if (e.Excluir)
        r += QLatin1Char('X');
    QCOMPARE(r, ligados);
    QCOMPARE(e.TextoExcluir, texto);
    QCOMPARE(e.DicaExcluir, n >= 2 ? QStringLiteral("Exclui as Avaliações selecionadas...")
                                   : QStringLiteral("Exclui a Avaliação selecionada..."));
}

void TstConsulta::criterios_data()
{
    QTest::addColumn<QString>("antes");  // entry of tbAvaliacoesNomeAval before, "" = none
    QTest::addColumn<int>("resultado");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("depois");
    // Stored entries are a code digit followed by the value. For example, code 2 with "  ana li "
    // is trimmed and upper-cased to "2ANA LI". Cancel keeps the old entry unless the value is
    // blank. A blank value removes the entry on either answer.
    const int conf = int(TResultadoCriterio::Confirmar), canc = int(TResultadoCriterio::Cancelar),
              rem = int(TResultadoCriterio::Remover);
    QTest::newRow("confirm: trimmed, upper case") << "" << conf << 2 << "  ana li "
                                                  << "2ANA LI";
    QTest::newRow("confirm replaces") << "0CARLOS" << conf << 1 << "AN"
                                      << "1AN";
    QTest::newRow("cancel keeps the prefilled one") << "1AN" << canc << 1 << "AN"
                                                    << "1AN";
    QTest::newRow("cancel after editing keeps the old") << "1AN" << canc << 3 << "ZZ"
                                                        << "1AN";
    QTest::newRow("cancel adds nothing") << "" << canc << 0 << "ANA"
                                         << "";
    QTest::newRow("remove") << "1AN" << rem << 1 << "AN"
                            << "";
    QTest::newRow("blank value on confirm removes") << "1AN" << conf << 0 << "   "
                                                    << "";
    QTest::newRow("blank value on cancel removes") << "1AN" << canc << 0 << " "
                                                   << "";
}

void TstConsulta::criterios()
{
    QFETCH(QString, antes);
    QFETCH(int, resultado);
    QFETCH(int, codigo);
    QFETCH(QString, valor);
    QFETCH(QString, depois);
    TCriterios c;
    c.Definir(QStringLiteral("tbAvaliacoesPeso"), QStringLiteral("370"));
    if (!antes.isEmpty())
        c.Definir(QStringLiteral("tbAvaliacoesNomeAval"), antes);
    // CriterioDoCampo takes the field name without the tbAvaliacoes prefix and splits the stored
    // entry back apart: "1AN" gives Codigo 1 and Valor "AN".
    const TCriterioCampo prefill = CriterioDoCampo(c, QStringLiteral("NomeAval"));
    QCOMPARE(prefill.Existe, !antes.isEmpty());
    if (prefill.Existe)
        QCOMPARE(QString::number(prefill.Codigo) + prefill.Valor, antes);
    DefinirCriterio(c, QStringLiteral("NomeAval"), TResultadoCriterio(resultado), codigo, valor);
    QCOMPARE(c.Valor(QStringLiteral("tbAvaliacoesNomeAval")), depois);
    QCOMPARE(c.Contem(QStringLiteral("tbAvaliacoesNomeAval")), !depois.isEmpty());
    QCOMPARE(c.Valor(QStringLiteral("tbAvaliacoesPeso")), QStringLiteral("370"));  // others untouched
}

void TstConsulta::destaque()
{
    TCriterios c;
    // With no criteria, no column is highlighted.
    for (const char* campo : {"Avaliacao", "Peso", "Data", "NomeAval"})
        QVERIFY(!ColunaDestacada(c, QLatin1String(campo)));
    c.Definir(NomeCriterio(QStringLiteral("Peso")), QStringLiteral("370"));
    QVERIFY(ColunaDestacada(c, QStringLiteral("Peso")));
    // A criterion on Peso also highlights the Avaliacao column. Removing it clears both.
    QVERIFY(ColunaDestacada(c, QStringLiteral("Avaliacao")));
    QVERIFY(!ColunaDestacada(c, QStringLiteral("Data")));
    QVERIFY(!ColunaDestacada(c, QStringLiteral("NomeAval")));
    c.Remover(NomeCriterio(QStringLiteral("Peso")));
    QVERIFY(!ColunaDestacada(c, QStringLiteral("Peso")));
    QVERIFY(!ColunaDestacada(c, QStringLiteral("Avaliacao")));
}

void TstConsulta::abreNaUltimaEFechaSemCriterios()
{
    // The cursor is placed on the first evaluation before opening, so the check below shows that
    // opening moves it to evaluation 3, the last.
    m_dm->tbAvaliacoes.First();
    {
        TConsulta consulta(*m_dm);
        QCOMPARE(m_dm->tbAvaliacoes.Inteiro("Avaliacao"), 3);
        QVERIFY(QFileInfo(consulta.PastaExportados()).isDir());
        // A Sexo criterion is accepted (nothing reported as removed) and narrows the table to one
        // evaluation.
        QCOMPARE(consulta.EditarCriterio(QStringLiteral("Sexo"), TResultadoCriterio::Confirmar, 0,
                                         QStringLiteral("masculino")),
                 QStringList());
        QCOMPARE(m_dm->tbAvaliacoes.RecordCount(), 1);
        // An operand that does not suit its field is dropped and reported.
        const QStringList removidas =
            consulta.EditarCriterio(QStringLiteral("Peso"), TResultadoCriterio::Confirmar, 3, QStringLiteral("7x"));
        // The rejected entry is reported as name=entry. Code 3 and "7x" upper-cased give "37X".
        // The earlier Sexo filter stays, so one row remains.
        QCOMPARE(removidas, QStringList{QStringLiteral("tbAvaliacoesPeso=37X")});
        QCOMPARE(m_dm->tbAvaliacoes.RecordCount(), 1);
    }
    // Leaving the browser's scope clears every criterion and shows all three evaluations again. A
    // new browser also starts with none.
    QVERIFY(m_dm->Criterios().Vazia());
    QCOMPARE(m_dm->tbAvaliacoes.RecordCount(), 3);
    TConsulta outra(*m_dm);
    QVERIFY(m_dm->Criterios().Vazia());
}

void TstConsulta::saltosAteOLimite_data()
{
    QTest::addColumn<int>("saltos");
    QTest::addColumn<bool>("ok");
    QTest::newRow("none") << 0 << true;
    QTest::newRow("1000") << 1000 << true;
    QTest::newRow("1001") << 1001 << false;
}

void TstConsulta::saltosAteOLimite()
{
    QFETCH(int, saltos);
    QFETCH(bool, ok);
    QVector<double> alturas;
    for (int k = 1; k <= qMin(saltos, MAX_SALTOS); ++k)
        alturas << 20 + k % 17;
    if (saltos > 0) {
        QVERIFY(GravarAlturas(*m_dm, 4, alturas, 70));
    } else {
        // An evaluation without jumps: its jumps went some other way.
        QVERIFY(GravarAlturas(*m_dm, 4, {30}, 70));
        // Writing one jump and then deleting its rows leaves a header with no jump rows.
        QVERIFY(QSqlQuery(m_dm->Banco()).exec(QStringLiteral("DELETE FROM avdados.avdados WHERE Avaliacao = 4")));
    }
    // This row goes in by SQL, one past the jumps GravarAlturas wrote, to push the count over the
    // limit.
    if (saltos > MAX_SALTOS)
        QVERIFY(QSqlQuery(m_dm->Banco())
                    .exec(QStringLiteral(
                        "INSERT INTO avdados.avdados (Avaliacao, SeqAmostra, Altura) VALUES (4, 1001, 99)")));
    // Evaluation 4 is made current last, because the load below reads the current evaluation.
    QVERIFY(m_dm->tbAvaliacoes.FindKey({3}));
    QVERIFY(m_dm->tbAvaliacoes.FindKey({4}));
    // d starts with a stale count of 7 and a height of 1234. This shows the load replaces the list
    // rather than adding to it.
    static TDados d;
    d.contador = 7;
    d.saltos[1].Altura = 1234;
    QString erro;
    QCOMPARE(CarregarSaltos(*m_dm, d, &erro), ok);
    QCOMPARE(erro,
             ok ? QString()
                : QStringLiteral("Limite de sobreposição atingido!\rSelecione menos avaliações e tente novamente"));
    // Even when the load fails, the first MAX_SALTOS jumps are still in d.
    QCOMPARE(d.contador, qMin(saltos, MAX_SALTOS));
    for (int k = 1; k <= d.contador; ++k) {
        QCOMPARE(d.saltos[k].Avaliacao, 4);
        QCOMPARE(d.saltos[k].Salto, k);
        QCOMPARE(d.saltos[k].Altura, alturas.at(k - 1));
    }
    if (d.contador < MAX_SALTOS)
        QCOMPARE(d.saltos[d.contador + 1].Altura, 0.0);  // nothing left of the earlier list
}

void TstConsulta::graficoDaAvaliacaoAtual()
{
    QVERIFY(GravarAlturas(*m_dm, 4, {30.0, 41.5, 25.25}, 70));
    QImage img = CriarSuperficieGrafico(600, 300);
    QString erro;
    QVERIFY2(DesenharGraficoAvaliacao(*m_dm, img, &erro), qPrintable(erro));
    // The same chart as drawn straight from the heights.
    static TDados d;
    LimparSaltos(d, 0, MAX_SALTOS);
    d.contador = 3;
    const double alturas[] = {30.0, 41.5, 25.25};
    for (int k = 1; k <= 3; ++k) {
        d.saltos[k].Salto = k;
        d.saltos[k].Altura = alturas[k - 1];
    }
    static TGrafico g;
    ConfigurarGraficoAltura(g);
    QImage esperado = CriarSuperficieGrafico(600, 300);
    // The expected picture is drawn straight from the same three heights with the height-chart
    // settings. The comparison is pixel for pixel.
    DesenharGrafico(esperado, GRAFICO_COMPLETO, g, d);
    QCOMPARE(img, esperado);
    QCOMPARE(m_dm->tbResultados.RecNo(), 0);

    // Nothing to chart in an empty table.
    m_dm->Criterios().Definir(NomeCriterio(QStringLiteral("Avaliacao")), QStringLiteral("0999"));
    m_dm->AplicarFiltro();
    QVERIFY(!DesenharGraficoAvaliacao(*m_dm, img, &erro));
    QCOMPARE(erro, QStringLiteral("Pelo menos uma avaliação deve ser selecionada!"));
}

void TstConsulta::recalcular()
{
    QVERIFY(GravarAlturas(*m_dm, 4, {30.0, 40.0}, 70.0));
    QVERIFY(m_dm->tbAvaliacoes.FindKey({4}));
    // A snapshot of every other evaluation's rows, to show later that the recalculation touched
    // only evaluation 4.
    const auto outras =
        Linhas(*m_dm, QStringLiteral("SELECT * FROM avdados.avdados WHERE Avaliacao <> 4 ORDER BY 1, 2"));
    TConsulta consulta(*m_dm);
    // Opening the browser moves to the last evaluation, so evaluation 4 is selected again after
    // opening.
    QVERIFY(m_dm->tbAvaliacoes.FindKey({4}));
    TDialogosRoteiro roteiro;
    roteiro.Responder(mbSim);
    QVERIFY(consulta.RecalcularPotencias());
    QCOMPARE(roteiro.Textos(), QStringList{QStringLiteral("Recalcular valores de Potência pela Altura?")});
    QCOMPARE(roteiro.Perguntas().first().titulo, QStringLiteral("Atenção"));
    const auto r =
        Linhas(*m_dm, QStringLiteral("SELECT SeqAmostra, TempoSolo, TempoAr, Altura, PotenciaW, PotenciaWKg, B0 "
                                     "FROM avdados.avdados WHERE Avaliacao = 4 ORDER BY 1"));
    QCOMPARE(r.size(), 2);
    // Power is 60.7 × height + 45.3 × mass − 2055. For example, 60.7×30 + 45.3×70 − 2055 = 1821 +
    // 3171 − 2055 = 2937 W. Per kilogram it is 2937/70.
    QCOMPARE(r.at(0).at(4).toDouble(), 2937.0);
    QCOMPARE(r.at(0).at(5).toDouble(), 2937.0 / 70.0);  // 41,957...
    QCOMPARE(r.at(1).at(4).toDouble(), 60.7 * 40 + 45.3 * 70 - 2055);
    // Only the powers change.
    QCOMPARE(r.at(0).at(1).toInt(), 151);
    QCOMPARE(r.at(0).at(2).toInt(), 481);
    QCOMPARE(r.at(0).at(3).toDouble(), 30.0);
    QCOMPARE(r.at(0).at(6).toInt(), 0xAB);
    QCOMPARE(Linhas(*m_dm, QStringLiteral("SELECT * FROM avdados.avdados WHERE Avaliacao <> 4 ORDER BY 1, 2")), outras);
    // The grid shows the new values.
    QCOMPARE(m_dm->tbResultados.TextoExibicao(QStringLiteral("PotenciaW")), QStringLiteral("2937,00"));
}

void TstConsulta::recalcularSemPeso()
{
    // With a mass of 0, the mass term drops out: 60.7×30 − 2055. The per-kilogram power is left at
    // 0, and a second dialog (answered OK) names evaluation 4.
    QVERIFY(GravarAlturas(*m_dm, 4, {30.0}, 0));
    TConsulta consulta(*m_dm);
    QVERIFY(m_dm->tbAvaliacoes.FindKey({4}));
    TDialogosRoteiro roteiro;
    roteiro.Responder(mbSim);
    roteiro.Responder(mbOK);
    QVERIFY(consulta.RecalcularPotencias());
    QCOMPARE(roteiro.Perguntas().size(), 2);
    QVERIFY2(roteiro.Textos().at(1).contains(QStringLiteral("avaliação 4")), qPrintable(roteiro.Textos().at(1)));
    const auto r =
        Linhas(*m_dm, QStringLiteral("SELECT PotenciaW, PotenciaWKg FROM avdados.avdados WHERE Avaliacao = 4"));
    QCOMPARE(r.at(0).at(0).toDouble(), 60.7 * 30 - 2055);
    QCOMPARE(r.at(0).at(1).toDouble(), 0.0);
}

void TstConsulta::recalcularRecusado()
{
    QVERIFY(GravarAlturas(*m_dm, 4, {30.0}, 70));
    TConsulta consulta(*m_dm);
    TDialogosRoteiro roteiro;
    roteiro.Responder(mbNao);
    // Answering no returns false and leaves the marker power 1 written by GravarAlturas.
    QVERIFY(!consulta.RecalcularPotencias());
    QCOMPARE(Consultar(*m_dm, QStringLiteral("SELECT PotenciaW FROM avdados.avdados WHERE Avaliacao = 4")).toDouble(),
             1.0);
}

void TstConsulta::recalcularFalhaDesfazTudo()
{
    QVERIFY(GravarAlturas(*m_dm, 4, {30.0, 31.0, 32.0, 33.0}, 70));
    // The trigger aborts the update of the third row, after two rows have already been changed
    // inside the same run.
    QVERIFY(QSqlQuery(m_dm->Banco())
                .exec(QStringLiteral("CREATE TRIGGER avdados.falha BEFORE UPDATE ON avdados WHEN new.SeqAmostra = 3 "
                                     "BEGIN SELECT RAISE(ABORT, 'disco cheio simulado'); END")));
    TConsulta consulta(*m_dm);
    QVERIFY(m_dm->tbAvaliacoes.FindKey({4}));
    TDialogosRoteiro roteiro;
    roteiro.Responder(mbSim);
    roteiro.Responder(mbOK);
    QVERIFY(!consulta.RecalcularPotencias());
    QCOMPARE(roteiro.Perguntas().size(), 2);
    QCOMPARE(roteiro.Perguntas().at(1).titulo, QStringLiteral("Erro"));
    QVERIFY2(roteiro.Textos().at(1).contains(QStringLiteral("disco cheio simulado")),
             qPrintable(roteiro.Textos().at(1)));
    // All of the evaluation's rows or none: the first two were rolled back too.
    QCOMPARE(
        Consultar(*m_dm, QStringLiteral("SELECT count(*) FROM avdados.avdados WHERE Avaliacao = 4 AND PotenciaW = 1"))
            .toInt(),
        4);
    // No transaction is left open, and the browser's rows show the restored power 1 again.
    QVERIFY(!m_dm->EmTransacao());
    QCOMPARE(m_dm->tbResultados.RecordCount(), 4);
    QCOMPARE(m_dm->tbResultados.Numero(QStringLiteral("PotenciaW")), 1.0);
}

void TstConsulta::excluir_data()
{
    QTest::addColumn<QList<int>>("selecionadas");
    QTest::addColumn<QList<int>>("respostas");
    QTest::addColumn<QList<int>>("restantes");
    QTest::addColumn<int>("perguntas");
    // One selection asks yes/no only. Several selections add the to-all buttons. "No to all" after
    // deleting evaluation 1 ends the questions; "yes to all" deletes everything after one
    // question.
    QTest::newRow("one, yes") << QList<int>{2} << QList<int>{mbSim} << QList<int>{1, 3} << 1;
    QTest::newRow("one, no") << QList<int>{2} << QList<int>{mbNao} << QList<int>{1, 2, 3} << 1;
    QTest::newRow("three: yes, then no to all")
        << QList<int>{1, 2, 3} << QList<int>{mbSim, mbNaoParaTodos} << QList<int>{2, 3} << 2;
    QTest::newRow("three: no, yes, no") << QList<int>{1, 2, 3} << QList<int>{mbNao, mbSim, mbNao} << QList<int>{1, 3}
                                        << 3;
    QTest::newRow("three: yes to all") << QList<int>{1, 2, 3} << QList<int>{mbSimParaTodos} << QList<int>{} << 1;
}

void TstConsulta::excluir()
{
    QFETCH(QList<int>, selecionadas);
    QFETCH(QList<int>, respostas);
    QFETCH(QList<int>, restantes);
    QFETCH(int, perguntas);
    TConsulta consulta(*m_dm);
    TDialogosRoteiro roteiro;
    for (int r : respostas)
        roteiro.Responder(r);
    consulta.ExcluirAvaliacoes(selecionadas);
    QCOMPARE(roteiro.Perguntas().size(), perguntas);
    QVERIFY(!roteiro.HouveInesperada());
    QCOMPARE(roteiro.Textos().first(),
             QStringLiteral("Deseja realmente Excluir a Avaliação %1?").arg(selecionadas.first()));
    const int botoes = selecionadas.size() > 1 ? (mbSim | mbNao | mbNaoParaTodos | mbSimParaTodos) : (mbSim | mbNao);
    QCOMPARE(roteiro.Perguntas().first().botoes, botoes);
    QList<int> ficaram;
    for (int n = 1; n <= 3; ++n) {
        // An evaluation counts as still present when its header remains. Its jump and detail rows
        // must match that.
        const int cabecalhos = Contar(*m_dm, QStringLiteral("main.avmestre"), n);
        // Header, jumps and details go together.
        QCOMPARE(Contar(*m_dm, QStringLiteral("avdados.avdados"), n) > 0, cabecalhos > 0);
        QCOMPARE(Contar(*m_dm, QStringLiteral("avdetalhes.avdetalhes"), n) > 0, cabecalhos > 0);
        if (cabecalhos)
            ficaram << n;
    }
    QCOMPARE(ficaram, restantes);
    QCOMPARE(m_dm->tbAvaliacoes.RecordCount(), restantes.size());
    // Packed: no free pages left in the three files.
    if (restantes.size() < 3)
        for (const char* esquema : {"main", "avdados", "avdetalhes"})
            QCOMPARE(Consultar(*m_dm, QStringLiteral("PRAGMA %1.freelist_count").arg(QLatin1String(esquema))).toInt(),
                     0);
}

namespace {
// A progress display whose user presses Cancelar once the bar reaches `apos`.
class TProgressoCancelado : public IProgresso {
public:
    // Cancelado turns true only after PermitirCancelar(true) and a position of at least apos. Once
    // true, it stays true.
    explicit TProgressoCancelado(int apos) : m_apos(apos) {}
    void Iniciar(const QString&, int, int) override {}
    void Posicionar(int posicao) override { m_cancelado = m_cancelado || (m_permitido && posicao >= m_apos); }
    void Fechar() override {}
    void PermitirCancelar(bool permitir) override { m_permitido = permitir; }
    bool Cancelado() const override { return m_cancelado; }

private:
    int m_apos;
    bool m_permitido = false;
    bool m_cancelado = false;
};
}  // namespace

void TstConsulta::excluirCanceladaOuFalhaDesfazTudo_data()
{
    QTest::addColumn<int>("cancelarApos");  // -1: no cancel, the file refuses the deletions
    QTest::newRow("cancelled after the first") << 1;
    QTest::newRow("cancelled after the last") << 3;
    QTest::newRow("the file refuses") << -1;
}

// Yes to all three, then Cancelar (or a failure) part-way: every evaluation is still there,
// on file and in the browser's rows, and the user is told nothing was deleted.
void TstConsulta::excluirCanceladaOuFalhaDesfazTudo()
{
    QFETCH(int, cancelarApos);
    TConsulta consulta(*m_dm);
    TDialogosRoteiro roteiro;
    roteiro.Responder(mbSimParaTodos);
    roteiro.Responder(mbOK);
    if (cancelarApos < 0) {
        // A trigger that refuses to delete evaluation 2 stands for a failing disk.
        QSqlQuery q(m_dm->Banco());
        // A TEMP trigger exists only on this connection. It makes the deletion of evaluation 2
        // fail inside the run.
        QVERIFY(
            q.exec(QStringLiteral("CREATE TEMP TRIGGER recusa BEFORE DELETE ON main.avmestre WHEN old.Avaliacao = 2 "
                                  "BEGIN SELECT RAISE(ABORT, 'exclusão recusada'); END")));
    }
    // In the trigger case, apos is 99, so the failure message rather than the cancel text is
    // expected.
    TProgressoCancelado progresso(cancelarApos < 0 ? 99 : cancelarApos);
    // An empty list comes back: no evaluation counts as deleted.
    QCOMPARE(consulta.ExcluirAvaliacoes({1, 2, 3}, &progresso), QList<int>());
    QVERIFY(!roteiro.HouveInesperada());
    // Two dialogs: the yes-to-all question and the closing message.
    QCOMPARE(roteiro.Perguntas().size(), 2);
    if (cancelarApos < 0)
        QVERIFY2(roteiro.Textos().at(1).startsWith(QStringLiteral("Nenhuma avaliação foi excluída.")),
                 qPrintable(roteiro.Textos().at(1)));
    else
        QCOMPARE(roteiro.Textos().at(1), TConsulta::TextoExclusaoCancelada());
    QVERIFY(!m_dm->EmTransacao());
    // Every header and its jump rows are still on file, and the browser still lists all three
    // evaluations.
    for (int n = 1; n <= 3; ++n) {
        QCOMPARE(Contar(*m_dm, QStringLiteral("main.avmestre"), n), 1);
        QVERIFY(Contar(*m_dm, QStringLiteral("avdados.avdados"), n) > 0);
    }
    QCOMPARE(m_dm->tbAvaliacoes.RecordCount(), 3);
}

void TstConsulta::exportarTexto()
{
    TConsulta consulta(*m_dm);
    // The text export works on the current evaluation, so evaluation 1 is selected first.
    QVERIFY(m_dm->tbAvaliacoes.FindKey({1}));
    TDialogosRoteiro roteiro;
    QTemporaryDir saida;
    const QString arq = saida.filePath(QStringLiteral("av1.csv"));
    roteiro.ResponderArquivo(arq, 1);
    QVERIFY(consulta.ExportarTexto());
    QCOMPARE(roteiro.Perguntas().size(), 1);
    // The proposed file name is the export folder plus "/Orvalis-Avaliação1".
    QCOMPARE(roteiro.Perguntas().first().texto, consulta.PastaExportados() + QStringLiteral("/Orvalis-Avaliação1"));
    const QByteArray b = LerArquivo(arq);
    // The expected text is converted to Latin-1 bytes, so the file is checked as Latin-1 with
    // lines ending in CR LF.
    QVERIFY(b.startsWith(QString::fromUtf8("Avaliação;").toLatin1()));
    const QList<QByteArray> linhas = b.split('\n');
    QCOMPARE(linhas.size(), 5 + 3 + 1);  // five lines, three jumps, nothing after the last CR LF
    QCOMPARE(linhas.at(1), QString::fromUtf8("1;ANA LIMA;ANINHA;futebol;POSICAO 1;INDIVIDUAL;;SALTO CONTRAMOVIMENTO;"
                                             "10/03/2024;25;FEMININO;60,5;AVALIADOR;OBS 1\r")
                               .toLatin1());
    QCOMPARE(linhas.at(5), QByteArray("1;201;411;20,713937625;1001,5;16,25\r"));

    // A file that cannot be written: a message naming it.
    roteiro.Limpar();
    // The path lies in a subfolder that does not exist, so writing fails. The OK answer closes the
    // error message.
    const QString ruim = saida.filePath(QStringLiteral("nao/existe.csv"));
    roteiro.ResponderArquivo(ruim, 1);
    roteiro.Responder(mbOK);
    QVERIFY(!consulta.ExportarTexto());
    QCOMPARE(roteiro.Perguntas().size(), 2);
    QVERIFY(roteiro.Textos().at(1).contains(ruim));
    // Cancelled: nothing asked further, nothing written.
    roteiro.Limpar();
    // An empty file name stands for the user cancelling the file dialog. The export returns false.
    roteiro.ResponderArquivo(QString(), 1);
    QVERIFY(!consulta.ExportarTexto());
}

// The browser reads the evaluations when it opens; a damaged page among them is said, not
// shown as an empty list.
void TstConsulta::avaliacoesIlegiveis()
{
    // The data module is closed before its file is damaged and reopened.
    m_dm.reset();
    QFile f(m_dir->filePath(QStringLiteral("avmestre.db")));
    QVERIFY(f.open(QIODevice::ReadWrite));
    f.seek(4096);  // page 2: the table's rows
    // The whole page is overwritten with 0xFF bytes.
    f.write(QByteArray(4096, '\xff'));
    f.close();
    m_dm = std::make_unique<TfrmDM>(m_dir->path());
    QVERIFY(m_dm->BancoPronto());
    TDialogosRoteiro roteiro;
    roteiro.Responder(mbOK);
    {
        TConsulta consulta(*m_dm);
        // Opening shows exactly one message, starting with code 2 and the table name, and the
        // evaluations list is left empty.
        QCOMPARE(roteiro.Textos().size(), 1);
        QVERIFY2(roteiro.Textos().first().startsWith(
                     QStringLiteral("2 - Erro ao abrir a tabela tbAvaliacoes do banco de dados!\r")),
                 qPrintable(roteiro.Textos().first()));
        QVERIFY(m_dm->tbAvaliacoes.IsEmpty());
    }
    QVERIFY(!roteiro.HouveInesperada());
}

QTEST_MAIN(TstConsulta)
#include "tst_consulta.moc"
