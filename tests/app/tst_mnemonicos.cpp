// Every window of the program: no two of its controls answer the same Alt+letter, so a
// shortcut never moves the focus to the wrong button (Alt+A on "Alterar" landing on
// "Cancelar" threw edits away). Each window is checked in the states that change its texts.
#include "app/ui/frmestatisticas.h"
#include "app/ui/frmparametros.h"
#include "app/ui/frmsobre.h"
#include "app/ui/untPrincipal.h"
#include "backup/ui/frmbackup.h"
#include "browse/ui/frmconsulta.h"
#include "browse/ui/frmcriterios.h"
#include "browse/ui/frmhistoricoavaliado.h"
#include "browse/ui/frmrelatoriogrupo.h"
#include "chart/ui/frmvisugrafico.h"
#include "common/ui/frmprogbar.h"
#include "export/ui/frmexportarexcel.h"
#include "export/ui/frmimportaravaliados.h"
#include "link/confcom.h"
#include "link/deteccao.h"
#include "link/ui/frmconfcom.h"
#include "measure/ui/frminicio.h"
#include "measure/ui/frmtempintervalo.h"
#include "measure/ui/frmtemporegressivo.h"
#include "measure/ui/painelcoleta.h"
#include "report/documentorelatorio.h"
#include "report/ui/qrstandardpreview.h"
#include "store/ui/frmcadastro.h"
#include "store/ui/frmnovaavaliacao.h"
#include "store/ui/frmnovoavaliado.h"
#include "store/ui/frmnovogrupo.h"
#include "store/untDM.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QMultiMap>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The letter after a single '&' ("&&" is a plain ampersand); a null character when none.
QChar Mnemonico(const QString& texto)
{
    // The loop stops one short of the end because a trailing '&' has no letter; a pair "&&" skips
    // both characters, so "&&&Sair" yields 'S' and "A&&B" yields none; toUpper makes "&a" and "&A"
    // clash.
    for (int i = 0; i + 1 < texto.size(); ++i) {
        if (texto.at(i) != QLatin1Char('&'))
            continue;
        if (texto.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return texto.at(i + 1).toUpper();
    }
    return QChar();
}

// The texts of `janela` that carry a shortcut: buttons, boxes and choices, labels with a
// buddy, group titles, tabs and the menu bar's titles; hidden controls answer nothing.
QStringList Repetidos(QWidget* janela)
{
    // Each mnemonic letter maps to every text that claims it; a letter holding more than one text
    // is a clash.
    QMultiMap<QChar, QString> donos;
    auto anotar = [&](const QString& texto) {
        const QChar m = Mnemonico(texto);
        if (!m.isNull())
            donos.insert(m, texto);
    };
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        // Skips controls hidden relative to the window and those whose top-level window is another
        // one, so child dialogs found by findChildren are judged on their own.
        if (!w->isVisibleTo(janela) || w->window() != janela)
            continue;
        // Labels count only with a buddy; for tab bars every tab counts and for the menu bar each
        // top-level action.
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            anotar(b->text());
        else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy())
            anotar(l->text());
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            anotar(g->title());
        else if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i)
                anotar(t->tabText(i));
        else if (auto* mb = qobject_cast<QMenuBar*>(w))
            for (QAction* a : mb->actions())
                anotar(a->text());
    }
    QStringList r;
    // uniqueKeys visits each letter once; a clash is reported as, for example, "Alt+A: &Alterar,
    // C&ancelar".
    for (const QChar m : donos.uniqueKeys()) {
        const QStringList textos = donos.values(m);
        if (textos.size() > 1)
            r << QStringLiteral("Alt+%1: %2").arg(m, textos.join(QStringLiteral(", ")));
    }
    return r;
}

void Verificar(QWidget* janela, const QString& estado)
{
    const QStringList r = Repetidos(janela);
    // The failure names the window state, then every clash joined by "; ".
    QVERIFY2(r.isEmpty(), qPrintable(estado + QStringLiteral(" — ") + r.join(QStringLiteral("; "))));
}

}  // namespace

class TstMnemonicos : public QObject {
    Q_OBJECT
    QTemporaryDir m_tmp;
    // One data module shared by all tests of this class, created in initTestCase and reset in
    // cleanupTestCase.
    std::unique_ptr<TfrmDM> m_dm;

private slots:
    void initTestCase()
    {
        // Two folders: dados holds m_dm's database, dados2 the one the main window opens in
        // janelas.
        QVERIFY(QDir().mkpath(m_tmp.path() + QStringLiteral("/dados")));
        QVERIFY(QDir().mkpath(m_tmp.path() + QStringLiteral("/dados2")));
        m_dm = std::make_unique<TfrmDM>(m_tmp.path() + QStringLiteral("/dados"));
        QVERIFY(m_dm->BancoPronto());
        // One athlete and group 1 are posted so the altering dialogs have a row, and the windows
        // opened for athlete 1 or group 1 have data.
        TTabela& a = m_dm->tbAvaliados;
        a.Append();
        a.DefinirValor(QStringLiteral("Avaliado"), 1);
        a.DefinirValor(QStringLiteral("NomeAval"), QStringLiteral("ANA"));
        a.DefinirValor(QStringLiteral("Nascimento"), QDate(2000, 1, 1));
        a.DefinirValor(QStringLiteral("Sexo"), QStringLiteral("F"));
        QVERIFY(a.Post());
        TTabela& g = m_dm->tbGrupos;
        g.Append();
        g.DefinirValor(QStringLiteral("Grupo"), 1);
        g.DefinirValor(QStringLiteral("NomeGrupo"), QStringLiteral("G"));
        QVERIFY(g.Post());
    }
    void cleanupTestCase() { m_dm.reset(); }

    // The edit dialogs of the registers, inserting and altering.
    void cadastros()
    {
        TfrmCadAvaliados avaliados(*m_dm);
        Verificar(&avaliados, QStringLiteral("Cadastro de Avaliados"));
        int vistos = 0;
        // The hook receives each edit dialog instead of running it; it checks the dialog under its
        // own title, counts it and returns false.
        avaliados.ExecutarEdicao = [&](TfrmNovoAvaliado& d) {
            Verificar(&d, d.windowTitle());
            ++vistos;
            return false;
        };
        avaliados.Inserir();
        avaliados.Cadastro().Tabela().First();
        avaliados.Alterar();
        // Two dialogs seen: the inserting one and the altering one.
        QCOMPARE(vistos, 2);

        TfrmCadGrupos grupos(*m_dm);
        Verificar(&grupos, QStringLiteral("Cadastro de Grupos"));
        grupos.ExecutarEdicao = [&](TfrmNovoGrupo& d) {
            Verificar(&d, d.windowTitle());
            ++vistos;
            return false;
        };
        grupos.Inserir();
        grupos.Cadastro().Tabela().Last();  // group 1 (the individual group 0 is not altered)
        grupos.Alterar();
        // Two more from the groups register, four in all.
        QCOMPARE(vistos, 4);
    }

    void janelas()
    {
        TAcessoPorta semPortas;
        // No ports are listed, so the main window starts without a device.
        semPortas.Listar = [] { return QStringList(); };
        TfrmPrincipal p(m_tmp.path() + QStringLiteral("/dados2"), nullptr, &semPortas);
        QVERIFY(p.Iniciado());
        Verificar(&p, QStringLiteral("principal"));
        TPainelColeta painel;
        Verificar(&painel, QStringLiteral("painel da avaliação"));

        TfrmSobre sobre;
        Verificar(&sobre, QStringLiteral("sobre"));
        TfrmEstatisticas estatisticas;
        Verificar(&estatisticas, QStringLiteral("estatísticas"));
        TfrmParametros parametros;
        Verificar(&parametros, QStringLiteral("parâmetros"));
        // The configuration, the communication window and the run's timing windows are built with
        // an empty path or do-nothing callbacks, and each is checked in its initial state.
        TConfCOM conf{QString()};
        TfrmConfCOM com(conf);
        Verificar(&com, QStringLiteral("comunicação"));
        TfrmNovaAvaliacao nova(*m_dm);
        Verificar(&nova, QStringLiteral("nova avaliação"));
        TfrmInicio inicio([] { return 1; });
        Verificar(&inicio, QStringLiteral("início"));
        TfrmTempoRegressivo regressivo([] {});
        Verificar(&regressivo, QStringLiteral("tempo regressivo"));
        TfrmTempIntervalo intervalo([] {});
        Verificar(&intervalo, QStringLiteral("intervalo"));
        // The backup window gets the temporary folder for both paths and default hooks.
        TfrmBackup backup(m_tmp.path(), m_tmp.path(), TGanchosBackup{});
        Verificar(&backup, QStringLiteral("backup"));
        TfrmConsulta consulta(*m_dm);
        Verificar(&consulta, QStringLiteral("consulta"));
        TfrmCriterios criterios;
        Verificar(&criterios, QStringLiteral("critérios"));
        TfrmVisuGrafico grafico;
        Verificar(&grafico, QStringLiteral("gráfico"));
        TfrmHistoricoAvaliado historico(*m_dm, 1);
        Verificar(&historico, QStringLiteral("histórico"));
        TfrmRelatorioGrupo grupo(*m_dm, 1, 1, QDate(2025, 3, 31));
        Verificar(&grupo, QStringLiteral("relatório do grupo"));
        // The import window is built from a CSV holding only the header line.
        TfrmImportarAvaliados importar(*m_dm, LerCsvImportado("Nome;Sexo;Nascimento;Modalidade;Posição\n"),
                                       QStringLiteral("rol.csv"));
        Verificar(&importar, QStringLiteral("importar avaliados"));
        // The export window gets one evaluation, 1, and a reader that always returns false.
        TfrmExportarExcel excel({1}, [](int, TAvaliacaoExportada*) { return false; });
        Verificar(&excel, QStringLiteral("exportar para o Excel"));
        TDocumentoRelatorio documento;
        TQRStandardPreview previa(documento);
        Verificar(&previa, QStringLiteral("prévia"));
        TfrmProgBarMulti progresso;
        Verificar(&progresso, QStringLiteral("progresso"));
    }
};

QTEST_MAIN(TstMnemonicos)
#include "tst_mnemonicos.moc"
