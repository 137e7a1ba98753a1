// The registers of athletes and groups over a real data folder: insert, alter, delete, find
// and find-next, the checks of the edit dialogs, the refusals for rows an evaluation uses,
// the built-in group 0 and the grid keys.
#include "common/dados.h"
#include "common/dialogosroteiro.h"
#include "common/ui/campomaiusculo.h"
#include "store/cadastro.h"
#include "store/modelos.h"
#include "store/tabela.h"
#include "store/ui/frmcadastro.h"
#include "store/ui/frmnovoavaliado.h"
#include "store/ui/frmnovogrupo.h"
#include "store/untDM.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// One athlete row for InserirAtleta; the strings are plain C literals, converted as UTF-8 except
// the sex, which is taken as Latin-1.
struct TAtleta {
    int codigo;
    const char* nome;
    const char* apelido;
    const char* sexo;
    const char* modalidade;
};

// Appends and posts one athlete straight into the table, without any dialog. The birth day is the
// code itself, so code 1 becomes 01/05/1990, the date alterarCarregaDataESexo expects to see in
// the dialog. A failed Post records the table's message as the test failure.
void InserirAtleta(TfrmDM& dm, const TAtleta& a)
{
    TTabela& t = dm.tbAvaliados;
    t.Append();
    t.DefinirValor("Avaliado", a.codigo);
    t.DefinirValor("NomeAval", QString::fromUtf8(a.nome));
    t.DefinirValor("Apelido", QString::fromUtf8(a.apelido));
    t.DefinirValor("Nascimento", QDate(1990, 5, a.codigo));
    t.DefinirValor("Sexo", QString::fromLatin1(a.sexo));
    t.DefinirValor("Modalidade", QString::fromUtf8(a.modalidade));
    QString erro;
    QVERIFY2(t.Post(&erro), qPrintable(erro));
}

// Posts one group with only its code and name. The season is left unset, so groups added here show
// an empty Temporada.
void InserirGrupo(TfrmDM& dm, int codigo, const char* nome)
{
    TTabela& t = dm.tbGrupos;
    t.Append();
    t.DefinirValor("Grupo", codigo);
    t.DefinirValor("Nome", QString::fromUtf8(nome));
    QString erro;
    QVERIFY2(t.Post(&erro), qPrintable(erro));
}

// One stored evaluation of the athlete in the group.
void GravarAvaliacao(TfrmDM& dm, int avaliado, int grupo)
{
    // The buffer is static and so keeps the previous call's jumps; clearing all MAX_SALTOS slots
    // first leaves only the single jump set below.
    static TDados d;
    LimparSaltos(d, 0, MAX_SALTOS);
    d.contador = 1;
    d.saltos[1].Salto = 1;
    d.saltos[1].TempoAr = 500;
    d.saltos[1].Altura = 30.65625;
    TCabecalhoAvaliacao c;
    // Takes the next free evaluation number from the store, so repeated calls never collide on a
    // key.
    c.Avaliacao = dm.ProximaAvaliacao();
    c.Data = QDate(2024, 1, 10);
    c.Avaliado = avaliado;
    c.Grupo = grupo;
    c.Sexo = QStringLiteral("M");
    c.Peso = 70;
    QString erro;
    QVERIFY2(dm.GravarAvaliacao(c, d, &erro), qPrintable(erro));
}

// Reads the given column row by row by position, so the list follows the table's current order:
// group 0 comes first in the groups tests.
QList<int> Codigos(TTabela& t, const QString& campo)
{
    QList<int> l;
    for (int i = 0; i < t.RecordCount(); ++i)
        l << t.ValorEm(i, t.IndiceCampo(campo)).toInt();
    return l;
}
}  // namespace

// Each test function works on its own temporary data folder and its own store. Rows are seeded
// directly through the tables, and each dialog's exec is replaced with ExecutarEdicao lambdas so
// the forms run without a user.
class TstCadastros : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    // Created per test in init. It is reset in cleanup, while the folder it uses lives until the
    // next init replaces it.
    std::unique_ptr<TfrmDM> m_dm;

private slots:
    void init()
    {
        // A new folder per test function means every test starts from freshly created tables,
        // holding only the built-in group 0.
        m_dir = std::make_unique<QTemporaryDir>();
        m_dm = std::make_unique<TfrmDM>(m_dir->path());
        QVERIFY2(m_dm->BancoPronto(), qPrintable(m_dm->MensagemErro() + " " + m_dm->DetalheErro()));
        // The search text is kept per register type outside any register, as localizarEProximo
        // shows. Resetting both here keeps one test's search from being proposed in the next.
        BuscaCadastro(TTipoCadastro::Avaliados) = TBuscaCadastro();
        BuscaCadastro(TTipoCadastro::Grupos) = TBuscaCadastro();
    }
    void cleanup() { m_dm.reset(); }

    void novoCodigo_data()
    {
        QTest::addColumn<QList<int>>("existentes");
        QTest::addColumn<int>("novo");
        QTest::newRow("vazia") << QList<int>{} << 1;
        // The dialog is expected to propose one past the highest existing code: with 1, 2 and 7
        // that is 8, not the gap at 3; with no rows it is 1.
        QTest::newRow("1 2 7") << QList<int>{1, 2, 7} << 8;
    }
    void novoCodigo()
    {
        QFETCH(QList<int>, existentes);
        QFETCH(int, novo);
        for (int c : existentes)
            InserirAtleta(*m_dm, {c, "X", "", "M", ""});
        TfrmCadAvaliados cad(*m_dm);
        int codigoNoDialogo = -1;
        // Stands in for the dialog's exec. It records the proposed code, fills the required
        // fields, presses confirm and reports whether the dialog accepted.
        cad.ExecutarEdicao = [&](TfrmNovoAvaliado& d) {
            codigoNoDialogo = d.cpAvaliado->text().toInt();
            d.cpNome->setText(QStringLiteral("NOVO"));
            d.DefinirData(QStringLiteral("01/02/2003"));
            d.cpSexo->setCurrentIndex(0);
            d.btConfirmarClick();
            return d.result() == QDialog::Accepted;
        };
        // No answers are queued, so any message box would be recorded; the test then requires that
        // none was asked.
        TDialogosRoteiro roteiro;
        cad.btInserir->click();
        QCOMPARE(codigoNoDialogo, novo);
        QVERIFY(m_dm->tbAvaliados.FindKey({novo}));
        // Sex index 0 is stored as "F", and the typed date is read as dd/MM/yyyy, so 01/02/2003
        // becomes 1 February 2003.
        QCOMPARE(m_dm->tbAvaliados.Texto("Sexo"), QStringLiteral("F"));
        QCOMPARE(m_dm->tbAvaliados.Data("Nascimento"), QDate(2003, 2, 1));
        QCOMPARE(m_dm->tbAvaliados.Texto("NomeAval"), QStringLiteral("NOVO"));
        QVERIFY(roteiro.Perguntas().isEmpty());
        // Once a row exists, Alter becomes available; insercaoCanceladaNaoGrava shows it disabled
        // on an empty table.
        QVERIFY(cad.btAlterar->isEnabled());
    }

    // The confirm button's checks, in order; each keeps the dialog open.
    void checagensDoAvaliado_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("sexo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sem nome") << ""
                                  << "01/01/2000" << 1 << "O Nome deve ser informado!";
        // Blank spaces count as no name, and the name is checked before the missing date and the
        // missing sex in the same row.
        QTest::newRow("nome em branco") << "   "
                                        << "" << -1 << "O Nome deve ser informado!";
        QTest::newRow("sem data") << "ANA"
                                  << "" << 1 << "A Data de Nascimento deve ser informada!";
        QTest::newRow("data inválida") << "ANA"
                                       << "31/02/2000" << 1 << "A data informada não é válida!";
        QTest::newRow("nascimento amanhã")
            << "ANA" << QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy")) << 1
            << "A Data de Nascimento não pode ser posterior à data de hoje!";
        // Today's date passes; only a date after today is refused.
        QTest::newRow("nascimento hoje") << "ANA" << QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) << 1
                                         << "";
        QTest::newRow("sem sexo") << "ANA"
                                  << "01/01/2000" << -1 << "O Sexo deve ser informado!";
        QTest::newRow("tudo certo") << "ANA"
                                    << "01/01/2000" << 0 << "";
    }
    void checagensDoAvaliado()
    {
        QFETCH(QString, nome);
        QFETCH(QString, data);
        QFETCH(int, sexo);
        QFETCH(QString, mensagem);
        TfrmCadAvaliados cad(*m_dm);
        TDialogosRoteiro roteiro;
        bool aceito = false;
        cad.ExecutarEdicao = [&](TfrmNovoAvaliado& d) {
            d.cpNome->setText(nome);
            d.DefinirData(data);
            d.cpSexo->setCurrentIndex(sexo);
            // An OK is queued only when a message is expected. A surplus answer or an unexpected
            // box would then show up in Textos.
            if (!mensagem.isEmpty())
                roteiro.Responder(mbOK);
            d.btConfirmarClick();
            aceito = d.result() == QDialog::Accepted;
            return aceito;
        };
        cad.Inserir();
        QCOMPARE(aceito, mensagem.isEmpty());
        // A refused confirmation keeps the dialog open and posts nothing, so the table stays
        // empty.
        QCOMPARE(m_dm->tbAvaliados.RecordCount(), mensagem.isEmpty() ? 1 : 0);
        if (!mensagem.isEmpty()) {
            QCOMPARE(roteiro.Textos(), QStringList{mensagem});
            // Every refusal in this list uses the same box title.
            QCOMPARE(roteiro.Perguntas().first().titulo, QStringLiteral("Atenção"));
        }
    }

    void insercaoCanceladaNaoGrava()
    {
        TfrmCadAvaliados cad(*m_dm);
        // Returning false without pressing confirm mimics closing the dialog. Nothing is appended,
        // so the buttons that need a row stay disabled.
        cad.ExecutarEdicao = [](TfrmNovoAvaliado& d) {
            d.cpNome->setText(QStringLiteral("QUASE"));
            return false;
        };
        cad.Inserir();
        QCOMPARE(m_dm->tbAvaliados.RecordCount(), 0);
        QVERIFY(!cad.btAlterar->isEnabled());
        QVERIFY(!cad.btLocalizar->isEnabled());
    }

    void alterarCarregaDataESexo()
    {
        InserirAtleta(*m_dm, {1, "BEATRIZ", "BIA", "F", "VOLEI"});
        InserirAtleta(*m_dm, {2, "CAIO", "", "M", "FUTEBOL"});
        TfrmCadAvaliados cad(*m_dm);
        QStringList vistos;
        cad.ExecutarEdicao = [&](TfrmNovoAvaliado& d) {
            vistos << d.windowTitle() << d.btConfirmar->text() << d.cpSexo->currentText() << d.TextoData()
                   << d.cpNome->text() << d.cpApelido->text();
            d.cpApelido->setText(QStringLiteral("BIAZINHA"));
            d.btConfirmarClick();
            return d.result() == QDialog::Accepted;
        };
        // A freshly opened register sits on the first row, so Alter edits athlete 1. The dialog
        // shows the stored "F" as FEMININO and the date as dd/MM/yyyy.
        cad.Alterar();
        QCOMPARE(vistos, (QStringList{"Alterar Avaliado", "&Alterar", "FEMININO", "01/05/1990", "BEATRIZ", "BIA"}));
        QVERIFY(m_dm->tbAvaliados.FindKey({1}));
        QCOMPARE(m_dm->tbAvaliados.Texto("Apelido"), QStringLiteral("BIAZINHA"));
        // Changing only the nickname must keep the sex code as stored.
        QCOMPARE(m_dm->tbAvaliados.Texto("Sexo"), QStringLiteral("F"));
    }

    void excluirAvaliado()
    {
        InserirAtleta(*m_dm, {1, "ANA", "", "F", ""});
        InserirAtleta(*m_dm, {2, "BRUNO", "", "M", ""});
        // Athlete 1 now has an evaluation, while athlete 2 has none.
        GravarAvaliacao(*m_dm, 1, 0);
        TCadastro cad(*m_dm, TTipoCadastro::Avaliados);
        cad.Abrir();
        TDialogosRoteiro roteiro;
        // No: nothing happens.
        roteiro.Responder(mbNao);
        // The confirmation is asked as a Yes/No box; No leaves the register untouched and Excluir
        // reports false.
        QVERIFY(!cad.Excluir());
        QCOMPARE(roteiro.Textos(), QStringList{"Confirma a exclusão?"});
        QCOMPARE(roteiro.Perguntas().first().botoes, int(mbSim | mbNao));
        // Yes on an athlete with an evaluation: refused with the message, row kept.
        roteiro.Limpar();
        // Two answers are queued: Yes to the confirmation, then OK to the refusal that follows it.
        roteiro.Responder(mbSim);
        roteiro.Responder(mbOK);
        QVERIFY(!cad.Excluir());
        QCOMPARE(roteiro.Perguntas().size(), 2);
        QCOMPARE(roteiro.Perguntas().at(1).titulo, QStringLiteral("Erro"));
        QCOMPARE(roteiro.Perguntas().at(1).texto,
                 QStringLiteral("Existem Avaliações deste Avaliado\rVocê deve excluí-las primeiro.   "
                                "\r\r    Exclusão Cancelada        "));
        QCOMPARE(Codigos(m_dm->tbAvaliados, "Avaliado"), (QList<int>{1, 2}));
        // Yes on a free athlete: deleted.
        QVERIFY(m_dm->tbAvaliados.FindKey({2}));
        roteiro.Limpar();
        roteiro.Responder(mbSim);
        QVERIFY(cad.Excluir());
        QCOMPARE(Codigos(m_dm->tbAvaliados, "Avaliado"), QList<int>{1});
    }

    // A filter on the evaluations (the browser's criteria) must not hide the evaluation that
    // keeps an athlete from being deleted.
    void exclusaoIgnoraFiltroDasAvaliacoes()
    {
        InserirAtleta(*m_dm, {1, "ANA", "", "F", ""});
        GravarAvaliacao(*m_dm, 1, 0);
        // The browser's criteria are applied to the evaluations table. Referenciado must still see
        // athlete 1's evaluation. Clearing them afterwards leaves the store unfiltered.
        m_dm->Criterios().DefinirEntrada(QStringLiteral("tbAvaliacoesAvaliado=99"));
        m_dm->AplicarFiltro();
        TCadastro cad(*m_dm, TTipoCadastro::Avaliados);
        cad.Abrir();
        QVERIFY(cad.Referenciado(1));
        m_dm->Criterios().Limpar();
        m_dm->AplicarFiltro();
    }

    // Group 0 is neither altered nor deleted, by the buttons nor by the grid keys.
    void grupoIndividual()
    {
        InserirGrupo(*m_dm, 1, "EQUIPE A");
        TfrmCadGrupos cad(*m_dm);
        // Opening the register on a new folder already holds group 0 named INDIVIDUAL, placed
        // first.
        QVERIFY(m_dm->tbGrupos.FindKey({0}));
        QCOMPARE(m_dm->tbGrupos.Texto("Nome"), QStringLiteral("INDIVIDUAL"));
        // Selecting row 0 (group 0) disables Alter and Delete but keeps Find. The lines that
        // follow try every route anyway: Return, Delete, and the direct calls.
        cad.grdCadastro->clicked(cad.grdCadastro->model()->index(0, 0));
        QVERIFY(!cad.btAlterar->isEnabled());
        QVERIFY(!cad.btExcluir->isEnabled());
        QVERIFY(cad.btLocalizar->isEnabled());
        bool editou = false;
        cad.ExecutarEdicao = [&](TfrmNovoGrupo&) {
            editou = true;
            return true;
        };
        TDialogosRoteiro roteiro;
        cad.show();
        cad.grdCadastro->setFocus();
        QTest::keyClick(cad.grdCadastro, Qt::Key_Return);
        QTest::keyClick(cad.grdCadastro, Qt::Key_Delete);
        cad.Alterar();
        cad.Excluir();
        QVERIFY(!editou);
        // None of those routes may open the edit dialog or ask the delete confirmation.
        QVERIFY(roteiro.Perguntas().isEmpty());
        QCOMPARE(Codigos(m_dm->tbGrupos, "Grupo"), (QList<int>{0, 1}));
        // Selecting the ordinary group 1 turns both buttons back on.
        cad.grdCadastro->clicked(cad.grdCadastro->model()->index(1, 0));
        QVERIFY(cad.btAlterar->isEnabled());
        QVERIFY(cad.btExcluir->isEnabled());
    }

    void grupos()
    {
        InserirGrupo(*m_dm, 1, "EQUIPE A");
        InserirGrupo(*m_dm, 2, "EQUIPE B");
        InserirAtleta(*m_dm, {1, "ANA", "", "F", ""});
        GravarAvaliacao(*m_dm, 1, 1);
        TfrmCadGrupos cad(*m_dm);
        QStringList vistos;
        // Shared by insert and alter. An empty name means the insert dialog: confirm is tried once
        // and must be refused before the fields are filled. The alter call instead appends " X" to
        // the loaded name.
        cad.ExecutarEdicao = [&](TfrmNovoGrupo& d) {
            vistos << d.windowTitle() << d.btConfirmar->text() << d.cpGrupo->text() << d.cpNome->text();
            if (d.cpNome->text().isEmpty()) {
                d.btConfirmarClick();  // refused: the name is missing
                if (d.result() == QDialog::Accepted)
                    return true;
                d.cpNome->setText(QStringLiteral("SUB-20"));
                d.cpTemporada->setText(QStringLiteral("2024"));
            } else {
                d.cpNome->setText(d.cpNome->text() + QStringLiteral(" X"));
            }
            d.btConfirmarClick();
            return d.result() == QDialog::Accepted;
        };
        TDialogosRoteiro roteiro;
        roteiro.Responder(mbOK);
        cad.Inserir();
        // The only message is the one refusal; the new group takes code 3, after 0, 1 and 2.
        QCOMPARE(roteiro.Textos(), QStringList{"O Nome deve ser informado!"});
        QVERIFY(m_dm->tbGrupos.FindKey({3}));
        QCOMPARE(m_dm->tbGrupos.Texto("Nome"), QStringLiteral("SUB-20"));
        QCOMPARE(m_dm->tbGrupos.Texto("Temporada"), QStringLiteral("2024"));

        QVERIFY(m_dm->tbGrupos.FindKey({2}));
        cad.Alterar();
        // The first four entries came from the insert call, so mid(4) keeps only what the alter
        // dialog showed.
        QCOMPARE(vistos.mid(4), (QStringList{"Alterar Grupo", "&Alterar", "2", "EQUIPE B"}));
        QVERIFY(m_dm->tbGrupos.FindKey({2}));
        QCOMPARE(m_dm->tbGrupos.Texto("Nome"), QStringLiteral("EQUIPE B X"));

        // A group with an evaluation is refused.
        QVERIFY(m_dm->tbGrupos.FindKey({1}));
        roteiro.Limpar();
        roteiro.Responder(mbSim);
        roteiro.Responder(mbOK);
        // Group 1 holds the evaluation written above. The confirmation is answered Yes and the
        // refusal OK, and all four groups remain.
        cad.Excluir();
        QCOMPARE(roteiro.Perguntas().last().texto,
                 QStringLiteral("Existem Avaliações deste Grupo\rVocê deve excluí-las primeiro.   "
                                "\r\r  Exclusão Cancelada        "));
        QCOMPARE(Codigos(m_dm->tbGrupos, "Grupo"), (QList<int>{0, 1, 2, 3}));
        QVERIFY(m_dm->tbGrupos.FindKey({3}));
        // The recorded questions are not cleared, so the new Yes simply answers the next
        // confirmation; group 3 has no evaluation and is deleted.
        roteiro.Responder(mbSim);
        cad.Excluir();
        QCOMPARE(Codigos(m_dm->tbGrupos, "Grupo"), (QList<int>{0, 1, 2}));
    }

    void localizarEProximo()
    {
        InserirAtleta(*m_dm, {1, "ANA", "", "F", "VOLEI"});
        InserirAtleta(*m_dm, {2, "BRUNO", "", "M", "FUTEBOL"});
        InserirAtleta(*m_dm, {3, "CARLA", "FUTEBOLISTA", "F", ""});
        InserirAtleta(*m_dm, {4, "DANI", "", "F", "NATAÇÃO"});
        TCadastro cad(*m_dm, TTipoCadastro::Avaliados);
        cad.Abrir();
        TDialogosRoteiro roteiro;
        // The search matches any field regardless of case. It finds athlete 2 by Modalidade, then
        // athlete 3 through the nickname FUTEBOLISTA, which only contains the word.
        roteiro.ResponderTexto(QStringLiteral("futebol"));  // stored in upper case
        QVERIFY(cad.Localizar());
        QCOMPARE(roteiro.Perguntas().first().titulo, QStringLiteral("Palavra a localizar:"));
        QCOMPARE(roteiro.Perguntas().first().texto, QStringLiteral("Pesquisar"));
        QCOMPARE(cad.CodigoAtual(), 2);
        QVERIFY(cad.LocalizarProximo());
        QCOMPARE(cad.CodigoAtual(), 3);
        // With no further match the cursor ends past the last row, and later calls keep returning
        // false.
        QVERIFY(!cad.LocalizarProximo());
        QVERIFY(m_dm->tbAvaliados.Eof());
        QVERIFY(!cad.LocalizarProximo());  // nothing moves further
        // Past the last row, Delete does nothing (no question).
        QVERIFY(!cad.Excluir());
        // Only the search prompt was ever asked.
        QCOMPARE(roteiro.Perguntas().size(), 1);

        // The row text holds every field, the sex as its letter and dates as dd/mm/yyyy.
        QCOMPARE(cad.TextoLinha(0), QStringLiteral("/[1]\\/[ANA]\\/[]\\/[01/05/1990]\\/[F]\\/[VOLEI]\\/[]\\/[]\\"));

        // The text outlives the register and is proposed again; cancelling keeps it.
        TCadastro outro(*m_dm, TTipoCadastro::Avaliados);
        outro.Abrir();
        // A null answer to the prompt keeps the stored text, so the new register repeats the
        // search for FUTEBOL and lands on athlete 2 again.
        roteiro.ResponderTexto(QString());
        QVERIFY(outro.Localizar());
        QCOMPARE(outro.CodigoAtual(), 2);
        QCOMPARE(BuscaCadastro(TTipoCadastro::Avaliados).texto, QStringLiteral("FUTEBOL"));
    }

    // After a search that found nothing the grid highlights the last row and "&Alterar" is
    // enabled: Alter acts on that row (only an empty table refuses it).
    void alterarAposBuscaSemResultado()
    {
        InserirAtleta(*m_dm, {1, "ANA", "", "F", "VOLEI"});
        InserirAtleta(*m_dm, {2, "BRUNO", "", "M", "FUTEBOL"});
        TfrmCadAvaliados cad(*m_dm);
        cad.show();
        TDialogosRoteiro roteiro;
        roteiro.ResponderTexto(QStringLiteral("XADREZ"));
        // XADREZ matches nothing; the cursor goes to Eof, and the grid shows row 1, the last of
        // the two.
        cad.Localizar();
        QVERIFY(m_dm->tbAvaliados.Eof());
        QVERIFY(cad.btAlterar->isEnabled());
        QCOMPARE(cad.grdCadastro->currentIndex().row(), 1);
        QStringList nomes;
        cad.ExecutarEdicao = [&](TfrmNovoAvaliado& d) {
            nomes << d.cpNome->text();
            return false;
        };
        // Alter edits the highlighted last row, BRUNO, rather than refusing because of the Eof.
        cad.btAlterar->click();
        QCOMPARE(nomes, QStringList{"BRUNO"});
    }

    // The register grids open with every column as wide as its contents (a long name further
    // down included), and with the labels of the tables' fields.
    void colunasAjustadasAoConteudo_data()
    {
        QTest::addColumn<bool>("grupos");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<bool>("vazia");
        QTest::newRow("avaliados") << false << "Posição" << false;
        QTest::newRow("grupos") << true << "Observação" << false;
        // The first athlete typed into a list that opened empty: its texts fit as well.
        QTest::newRow("avaliados, lista vazia ao abrir") << false << "Posição" << true;
    }
    void colunasAjustadasAoConteudo()
    {
        QFETCH(bool, grupos);
        QFETCH(QString, titulo);
        QFETCH(bool, vazia);
        // The long text sits on row 40, well below the first visible rows, so the widths must come
        // from all rows. With vazia the loop adds nothing.
        for (int i = 1; i <= (vazia ? 0 : 40); ++i) {
            if (grupos)
                InserirGrupo(*m_dm, i, i == 40 ? "SELEÇÃO MUNICIPAL DE VOLEIBOL" : "G");
            else
                InserirAtleta(*m_dm, {i, i == 40 ? "MARIA APARECIDA DOS SANTOS" : "ANA", "", "M", ""});
        }
        std::unique_ptr<TfrmCadastro> cad;
        if (grupos)
            cad = std::make_unique<TfrmCadGrupos>(*m_dm);
        else
            cad = std::make_unique<TfrmCadAvaliados>(*m_dm);
        cad->show();
        QVERIFY(QTest::qWaitForWindowExposed(cad.get()));
        if (vazia) {
            // Only the athletes row of the data sets vazia, so the cast matches the object created
            // above.
            auto* avaliados = static_cast<TfrmCadAvaliados*>(cad.get());
            avaliados->ExecutarEdicao = [](TfrmNovoAvaliado& d) {
                d.cpNome->setText(QStringLiteral("MARIA APARECIDA DOS SANTOS"));
                d.DefinirData(QStringLiteral("01/01/2000"));
                d.cpSexo->setCurrentIndex(1);
                d.cpModalidade->setText(QStringLiteral("ATLETISMO DE PISTA"));
                d.btConfirmarClick();
                return d.result() == QDialog::Accepted;
            };
            avaliados->Inserir();
            QCOMPARE(m_dm->tbAvaliados.RecordCount(), 1);
        }
        QAbstractItemModel* m = cad->grdCadastro->model();
        const QFontMetrics fm(cad->grdCadastro->font());
        QStringList titulos;
        for (int c = 0; c < m->columnCount(); ++c) {
            titulos << m->headerData(c, Qt::Horizontal).toString();
            if (c == m->columnCount() - 1)
                continue;  // the last one takes the rest of the width
            int maior = 0;
            for (int r = 0; r < m->rowCount(); ++r)
                maior = qMax(maior, fm.horizontalAdvance(m->index(r, c).data().toString()));
            // Each column but the last must be at least as wide as its widest text plus 6 pixels,
            // with the demand capped at 300. For example, a text 120 pixels wide needs a column of
            // 126 or more.
            QVERIFY2(cad->grdCadastro->columnWidth(c) >= qMin(300, maior + 6),
                     qPrintable(QStringLiteral("%1: %2 < %3")
                                    .arg(titulos.last())
                                    .arg(cad->grdCadastro->columnWidth(c))
                                    .arg(maior)));
        }
        QVERIFY2(titulos.contains(titulo), qPrintable(titulos.join(',')));
        // Headers come from the field labels with their accents, never from the bare field names.
        QVERIFY(!titulos.contains(QStringLiteral("Observacao")) && !titulos.contains(QStringLiteral("Posicao")));
    }

    void teclasDaGrade()
    {
        InserirAtleta(*m_dm, {1, "ANA", "", "F", "VOLEI"});
        InserirAtleta(*m_dm, {2, "BRUNO", "", "M", "FUTEBOL"});
        TfrmCadAvaliados cad(*m_dm);
        cad.show();
        cad.grdCadastro->setFocus();
        QStringList titulos;
        cad.ExecutarEdicao = [&](TfrmNovoAvaliado& d) {
            titulos << d.windowTitle();
            return false;
        };
        TDialogosRoteiro roteiro;
        // Return opens Alter and Insert opens New; both dialogs are cancelled by the lambda.
        QTest::keyClick(cad.grdCadastro, Qt::Key_Return);
        QTest::keyClick(cad.grdCadastro, Qt::Key_Insert);
        QCOMPARE(titulos, (QStringList{"Alterar Avaliado", "Novo Avaliado"}));
        roteiro.ResponderTexto(QStringLiteral("FUTEBOL"));
        // F3 runs the search and Ctrl+F3 the next match. The first search selects athlete 2 on
        // grid row 1, and the next finds nothing further, leaving the table at Eof.
        QTest::keyClick(cad.grdCadastro, Qt::Key_F3);
        QCOMPARE(cad.Cadastro().CodigoAtual(), 2);
        QCOMPARE(cad.grdCadastro->currentIndex().row(), 1);
        QTest::keyClick(cad.grdCadastro, Qt::Key_F3, Qt::ControlModifier);
        QVERIFY(m_dm->tbAvaliados.Eof());
        roteiro.Responder(mbNao);
        cad.grdCadastro->clicked(cad.grdCadastro->model()->index(0, 0));
        // Delete on the clicked row asks the confirmation; answered No, both rows remain.
        QTest::keyClick(cad.grdCadastro, Qt::Key_Delete);
        QCOMPARE(roteiro.Textos().last(), QStringLiteral("Confirma a exclusão?"));
        QCOMPARE(m_dm->tbAvaliados.RecordCount(), 2);
    }

    void camposMaiusculosComTamanho()
    {
        TfrmCadAvaliados cad(*m_dm);
        TfrmNovoAvaliado& d = *cad.frmNovoAvaliado;
        QCOMPARE(d.cpNome->maxLength(), 50);
        QCOMPARE(d.cpApelido->maxLength(), 15);
        QCOMPARE(d.cpModalidade->maxLength(), 50);
        // Typed text is upper-cased, and the nickname keeps only its first 15 characters.
        QTest::keyClicks(d.cpNome, QStringLiteral("maria silva"));
        QCOMPARE(d.cpNome->text(), QStringLiteral("MARIA SILVA"));
        QTest::keyClicks(d.cpApelido, QStringLiteral("abcdefghijklmnopqrst"));
        QCOMPARE(d.cpApelido->text(), QStringLiteral("ABCDEFGHIJKLMNO"));
        // An untouched date shows its empty mask, and DataEmBranco treats that mask as blank.
        QCOMPARE(d.TextoData(), QStringLiteral("  /  /    "));
        QVERIFY(DataEmBranco(d.TextoData()));
        // The code can be neither typed nor focused; it only shows the proposed number.
        QVERIFY(d.cpAvaliado->isReadOnly());
        QCOMPARE(d.cpAvaliado->focusPolicy(), Qt::NoFocus);
        TfrmCadGrupos grupos(*m_dm);
        QCOMPARE(grupos.frmNovoGrupo->cpNome->maxLength(), 50);
    }
};

QTEST_MAIN(TstCadastros)
#include "tst_cadastros.moc"
