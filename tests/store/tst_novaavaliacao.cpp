// The new-evaluation dialog over a real data module: lists, selection by code, name and
// nickname, groups and seasons, jump types, weight, the checks of "Iniciar Avaliação",
// the kept entries, and new athletes on the spot.
#include "common/configuracao.h"
#include "common/dialogosroteiro.h"
#include "common/formatos.h"
#include "common/ui/campomaiusculo.h"
#include "measure/salvar.h"
#include "store/ui/frmnovaavaliacao.h"
#include "store/ui/frmnovoavaliado.h"
#include "store/untDM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Texts of all items of a combo box, in list order.
QStringList Itens(QComboBox* c)
{
    QStringList r;
    for (int i = 0; i < c->count(); ++i)
        r << c->itemText(i);
    return r;
}
}  // namespace

// One data module for every test, filled once in initTestCase; each test opens its own dialog, and
// init deletes the configuration file so kept entries start empty unless a test writes them.
class TstNovaAvaliacao : public QObject {
    Q_OBJECT
    QTemporaryDir m_pasta;
    std::unique_ptr<TfrmDM> m_dm;
    // A fixed "today" keeps the ages and the date field the same on every run.
    const QDate m_hoje = QDate(2026, 6, 1);

    // Appends and posts one athlete; a failed post fails the test with the module's message.
    void Avaliado(int codigo, const QString& nome, const QString& apelido, const QDate& nasc, const QString& sexo)
    {
        TTabela& t = m_dm->tbAvaliados;
        t.Append();
        t.DefinirValor("Avaliado", codigo);
        t.DefinirValor("NomeAval", nome);
        t.DefinirValor("Apelido", apelido);
        t.DefinirValor("Nascimento", nasc);
        t.DefinirValor("Sexo", sexo);
        QString erro;
        QVERIFY2(t.Post(&erro), qPrintable(erro));
    }
    void Grupo(int codigo, const QString& nome, const QString& temporada)
    {
        TTabela& t = m_dm->tbGrupos;
        t.Append();
        t.DefinirValor("Grupo", codigo);
        t.DefinirValor("Nome", nome);
        t.DefinirValor("Temporada", temporada);
        QString erro;
        QVERIFY2(t.Post(&erro), qPrintable(erro));
    }
    std::unique_ptr<TfrmNovaAvaliacao> Abrir()
    {
        auto d = std::make_unique<TfrmNovaAvaliacao>(*m_dm);
        // Each dialog is opened for evaluation 12 on the fixed date, then loads the kept entries
        // from the current configuration.
        d->DefinirAvaliacao(12, m_hoje);
        d->CarregarMantidos(Configuracao());
        return d;
    }

private slots:
    void initTestCase()
    {
        // Pastas decides where the configuration file lives, the file that init deletes before
        // each test.
        Pastas() = FormarPastas();
        m_dm = std::make_unique<TfrmDM>(m_pasta.path() + "/");
        QVERIFY2(m_dm->BancoPronto(), qPrintable(m_dm->MensagemErro()));
        // Two athletes share a name that differs only in case, one has no nickname, and the sexes
        // are stored as letters; ages on the fixed date are 27, 25 and 13.
        Avaliado(1, "JOAO SILVA", "JS", m_hoje.addDays(-10000), "M");
        Avaliado(2, "MARIA", "", m_hoje.addDays(-9125), "F");
        Avaliado(3, "joao silva", "ZECA", m_hoje.addDays(-5000), "F");
        // Two groups named SUB-20 in seasons 2026 and 2025, plus ADULTO with no season.
        Grupo(1, "SUB-20", "2026");
        Grupo(2, "SUB-20", "2025");
        Grupo(3, "ADULTO", "");
        // The table gives the keys; the confirmation test expects SJ, added first, to come out as
        // key 1.
        for (const char* n : {"SJ", "CMJ"}) {
            m_dm->tbTipoSalto.Append();
            m_dm->tbTipoSalto.DefinirValor("Nome", n);
            QVERIFY(m_dm->tbTipoSalto.Post());
        }
    }
    void init() { QFile::remove(Pastas().ArquivoConfig); }

    void idade_data()
    {
        QTest::addColumn<int>("dias");
        QTest::addColumn<int>("idade");
        QTest::newRow("10000 dias") << 10000 << 27;  // 27,35 years
        QTest::newRow("9125 dias") << 9125 << 25;    // 24,96: the fraction rounds to 12 months
        QTest::newRow("9122 dias") << 9122 << 24;    // 24,95
        QTest::newRow("hoje") << 0 << 0;
        QTest::newRow("365 dias") << 365 << 1;             // 0,998 → 1,00
        QTest::newRow("nascimento futuro") << -1100 << 0;  // never a negative age
    }
    void idade()
    {
        QFETCH(int, dias);
        QFETCH(int, idade);
        // IdadeEmAnos takes the birth date and the reference date.
        QCOMPARE(IdadeEmAnos(m_hoje.addDays(-dias), m_hoje), idade);
    }

    void peso_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<QString>("saida");
        QTest::newRow("vazio") << "" << true << "0,0";
        QTest::newRow("72,456") << "72,456" << true << "72,5";
        QTest::newRow("70") << "70" << true << "70,0";
        QTest::newRow("ilegível") << "7,2,1" << false << "";
    }
    void peso()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        QFETCH(QString, saida);
        const TPesoSaida r = PesoAoSair(texto);
        QCOMPARE(r.valido, valido);
        // The output text counts only for a valid weight.
        if (valido)
            QCOMPARE(r.texto, saida);
    }

    // A point typed on the main keys or the keypad is the decimal comma, never dropped.
    void pesoComPonto_data()
    {
        QTest::addColumn<int>("modificador");
        QTest::newRow("tecla principal") << int(Qt::NoModifier);
        QTest::newRow("teclado numérico") << int(Qt::KeypadModifier);
    }
    void pesoComPonto()
    {
        QFETCH(int, modificador);
        // A new dialog for each row.
        auto d = Abrir();
        d->cpPeso->clear();
        QTest::keyClicks(d->cpPeso, QStringLiteral("72"));
        QTest::keyClick(d->cpPeso, Qt::Key_Period, Qt::KeyboardModifiers(modificador));
        QTest::keyClicks(d->cpPeso, QStringLiteral("5"));
        QCOMPARE(d->cpPeso->text(), QStringLiteral("72,5"));
        d->cpPeso->clear();
        // insert sends no key events, so the conversion also covers pasted text.
        d->cpPeso->insert(QStringLiteral("80.25"));  // pasted
        QCOMPARE(d->cpPeso->text(), QStringLiteral("80,25"));
    }

    void abertura_e_selecao()
    {
        auto d = Abrir();
        // The number and date come from Abrir; the date shows as dd/MM/yyyy.
        QCOMPARE(d->cpAvaliacao->text(), QString("12"));
        QCOMPARE(d->cpData->text(), QString("01/06/2026"));
        QCOMPARE(Itens(d->cpAvaliado), QStringList({"1", "2", "3"}));
        // MARIA's empty nickname is left out of the nickname list.
        QCOMPARE(Itens(d->cpApelido), QStringList({"JS", "ZECA"}));
        // With nothing kept, the group starts on INDIVIDUAL, code 0.
        QCOMPARE(d->cpGrupoNome->currentText(), QString("INDIVIDUAL"));
        QCOMPARE(d->GrupoEscolhido(), 0);
        QCOMPARE(d->cpPlanilhaModelo->itemText(0), QString("Pasta de trabalho em branco (Padrão)"));
        QCOMPARE(d->cpPlanilhaModelo->currentIndex(), 0);
        QVERIFY(d->cpExportarAutoExcel->isEnabled());
        QCOMPARE(d->cpTipoSalto->currentText(), QString());
        // No type typed: both type buttons are disabled.
        QVERIFY(!d->btSalvarTipoSalto->isEnabled() && !d->btExcluirTipoSalto->isEnabled());

        // Choosing a code fills name, nickname, age and sex.
        d->cpAvaliado->setCurrentIndex(0);  // by code: sex written out
        QCOMPARE(d->cpNome->currentText(), QString("JOAO SILVA"));
        QCOMPARE(d->cpApelido->currentText(), QString("JS"));
        QCOMPARE(d->cpIdade->text(), QString("27"));
        QCOMPARE(d->cpSexo->text(), QString("MASCULINO"));
        d->cpApelido->setCurrentIndex(d->cpApelido->findText("ZECA"));  // by nickname: the letter
        QCOMPARE(d->cpAvaliado->currentText(), QString("3"));
        QCOMPARE(d->cpSexo->text(), QString("F"));
        // Qt reacts to a change of index only when the index really changes, so the name box is
        // reset first, and the selection below counts even if that row was already current.
        d->cpNome->setCurrentIndex(-1);
        d->cpNome->setCurrentIndex(d->cpNome->findText("joao silva", Qt::MatchCaseSensitive));
        QCOMPARE(d->cpAvaliado->currentText(), QString("1"));  // same name: the lower code
        QCOMPARE(d->cpSexo->text(), QString("M"));
        d->cpAvaliado->setCurrentIndex(1);  // an athlete without nickname
        QCOMPARE(d->cpApelido->currentIndex(), -1);
        // MARIA is 9125 days old on the fixed date, which rounds to 25.
        QCOMPARE(d->cpIdade->text(), QString("25"));

        // findText finds the first SUB-20 entry, which is group 1; the season list then holds both
        // SUB-20 seasons, sorted, with 2026 current.
        d->cpGrupoNome->setCurrentIndex(d->cpGrupoNome->findText("SUB-20"));
        QCOMPARE(d->GrupoEscolhido(), 1);
        QCOMPARE(d->cpGrupo->currentText(), QString("1"));
        QCOMPARE(Itens(d->cpTemporada), QStringList({"2025", "2026"}));
        QCOMPARE(d->cpTemporada->currentText(), QString("2026"));
        d->cpGrupo->setCurrentIndex(d->cpGrupo->findText("2"));
        // Choosing code 2 moves the season to 2025.
        QCOMPARE(d->cpTemporada->currentText(), QString("2025"));
        d->cpGrupoNome->setCurrentIndex(d->cpGrupoNome->findText("INDIVIDUAL"));
        QCOMPARE(d->GrupoEscolhido(), 0);
        // Back on INDIVIDUAL, no season is listed.
        QCOMPARE(d->cpTemporada->count(), 0);
    }

    void tipos_de_salto()
    {
        // Message boxes in this test go through roteiro: Responder gives the answer for the next
        // box and Textos returns the texts that were shown.
        TDialogosRoteiro roteiro;
        auto d = Abrir();
        // Typed in lower case, "cmj" still matches the stored CMJ, so only Excluir is enabled; the
        // expected key is 2 only if the table holds that key.
        d->cpTipoSalto->setEditText("cmj");
        QCOMPARE(d->TipoSaltoEscolhido(), m_dm->tbTipoSalto.FindKey({2}) ? 2 : -1);
        QVERIFY(d->btExcluirTipoSalto->isEnabled() && !d->btSalvarTipoSalto->isEnabled());
        // A name not yet stored enables only Salvar.
        d->cpTipoSalto->setEditText("DJ 40");
        QVERIFY(d->btSalvarTipoSalto->isEnabled() && !d->btExcluirTipoSalto->isEnabled());
        // Saving stores the type with a key above the two existing ones, keeps it selected and
        // relists the types alphabetically.
        d->btSalvarTipoSalto->click();
        const int novo = d->TipoSaltoEscolhido();
        QVERIFY(novo > 2);
        QCOMPARE(d->cpTipoSalto->currentText(), QString("DJ 40"));
        QVERIFY(!d->btSalvarTipoSalto->isEnabled());
        QCOMPARE(Itens(d->cpTipoSalto), QStringList({"CMJ", "DJ 40", "SJ"}));
        d->btExcluirTipoSalto->click();
        QCOMPARE(Itens(d->cpTipoSalto), QStringList({"CMJ", "SJ"}));
        QCOMPARE(d->cpTipoSalto->currentText(), QString());
        // Deleting clears the box, and TipoSaltoEscolhido then returns 0.
        QCOMPARE(d->TipoSaltoEscolhido(), 0);

        // Leaving the box with a name not saved yet asks; Yes saves it.
        d->cpTipoSalto->setEditText("RJ");
        roteiro.Responder(mbSim);
        // The exit handler is called directly instead of moving focus.
        d->cpTipoSaltoExit();
        QCOMPARE(roteiro.Textos().last(),
                 QString("O Tipo de Salto informado ainda não foi salvo!\rDeseja salvá-lo agora?"));
        QVERIFY(m_dm->tbTipoSalto.Locate("Nome", "RJ"));
        // RJ is removed so the list is the same for later tests.
        d->btExcluirTipoSalto->click();
        QVERIFY(!roteiro.HouveInesperada());
    }

    // "C&ancelar" cancels whatever "Peso" holds (no weight message on the way out), and after
    // a new jump type is saved the focus goes on to the next field, not onto "Excluir".
    void cancelar_e_foco_depois_do_tipo()
    {
        TDialogosRoteiro roteiro;
        auto d = Abrir();
        d->show();
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        d->cpPeso->setFocus();
        QTRY_VERIFY(d->cpPeso->hasFocus());
        // Peso holds focus with an unreadable text, a letter O in place of a zero, just before the
        // click on Cancelar.
        d->cpPeso->setText("7O");
        QTest::mouseClick(d->btCancelar, Qt::LeftButton);
        QVERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Rejected));
        // No box was shown at all.
        QCOMPARE(roteiro.Textos(), QStringList());

        auto e = Abrir();
        e->show();
        QVERIFY(QTest::qWaitForWindowActive(e.get()));
        e->cpTipoSalto->setFocus();
        e->cpTipoSalto->setEditText("SALTO NOVO");
        // After saving the new type from the button, the focus moves on to the remarks field.
        QTest::mouseClick(e->btSalvarTipoSalto, Qt::LeftButton);
        QVERIFY(e->btExcluirTipoSalto->isEnabled());
        QVERIFY(!e->btExcluirTipoSalto->hasFocus());
        QTRY_VERIFY(e->cpObs->hasFocus());
        // Return in the remarks field must not delete the type that was just saved.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(m_dm->tbTipoSalto.Locate("Nome", "SALTO NOVO"));  // still there
        // The type is removed so later tests see the original list.
        e->btExcluirTipoSalto->click();
        QVERIFY(!roteiro.HouveInesperada());
    }

    // The checks of "Iniciar Avaliação", in order; each failure keeps the dialog open.
    void confirmacao_data()
    {
        // Rows follow the order of the checks: no athlete, zero weight, empty weight, a type not
        // in the list, then two passes; index 0 is athlete 1.
        QTest::addColumn<int>("avaliado");
        QTest::addColumn<QString>("peso");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sem avaliado") << -1 << "70"
                                      << ""
                                      << "O nome do Avaliado deve ser informado...";
        QTest::newRow("peso zero") << 0 << "0,0"
                                   << ""
                                   << "O Peso deve ser informado...";
        QTest::newRow("peso vazio") << 0 << ""
                                    << ""
                                    << "O Peso deve ser informado...";
        QTest::newRow("tipo não salvo")
            << 0 << "70"
            << "XYZ"
            << "O Tipo de Salto informado não está na lista de saltos. Salve para poder utilizá-lo!";
        QTest::newRow("tudo certo") << 0 << "70,0"
                                    << ""
                                    << "";
        QTest::newRow("com tipo") << 0 << "72,5"
                                  << "SJ"
                                  << "";
    }
    void confirmacao()
    {
        QFETCH(int, avaliado);
        QFETCH(QString, peso);
        QFETCH(QString, tipo);
        QFETCH(QString, mensagem);
        TDialogosRoteiro roteiro;
        auto d = Abrir();
        d->show();
        d->cpAvaliado->setCurrentIndex(avaliado);
        d->cpPeso->setText(peso);
        d->cpTipoSalto->setEditText(tipo);
        // Logging is ticked so the header's Logar flag can be checked.
        d->cbLogar->setChecked(true);
        if (!mensagem.isEmpty())
            roteiro.Responder(mbOK);
        d->btIniciarClick();
        QCOMPARE(roteiro.Textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        // The dialog is accepted exactly when no box was shown.
        QCOMPARE(d->result() == QDialog::Accepted, mensagem.isEmpty());
        if (mensagem.isEmpty()) {
            TCabecalhoColeta cab;
            d->PreencherCabecalho(&cab);
            QCOMPARE(cab.Avaliacao, 12);
            QCOMPARE(cab.Data, m_hoje);
            QCOMPARE(cab.Avaliado, 1);
            QCOMPARE(cab.Idade, 27);
            QCOMPARE(cab.Sexo, QString("M"));
            QCOMPARE(cab.Grupo, 0);
            // The weight is the same text parsed with -1 as fallback.
            QCOMPARE(cab.Peso, TextoParaFloatDef(peso, -1));
            // SJ is key 1; an empty type is stored as 0.
            QCOMPARE(cab.TipoSalto, tipo.isEmpty() ? 0 : 1);
            QVERIFY(cab.Logar);
            // On acceptance "70,0" is shown again as "70"; the other weights keep their text.
            QCOMPARE(d->cpPeso->text(), peso == "70,0" ? QString("70") : peso);
        }
    }

    void entradas_mantidas()
    {
        {
            // The inner block ends this dialog before the configuration is read back.
            auto d = Abrir();
            d->cpManterDados->setChecked(true);
            d->cpAvaliador->setText("ANA");
            d->cpAvaliado->setCurrentIndex(2);
            d->cpGrupo->setCurrentIndex(d->cpGrupo->findText("2"));
            d->cpPeso->setText("61,5");
            d->cpTipoSalto->setEditText("CMJ");
            // The second line of the remarks looks like a key=value pair.
            d->cpObs->setPlainText("PRIMEIRA LINHA\nDuracao=1");
            d->cbLogar->setChecked(false);
            d->cpExportarAutoExcel->setChecked(true);
            TIniArquivo ini = Configuracao();
            d->GravarMantidos(ini);
        }
        TIniArquivo ini = Configuracao();
        // Only the first line of the remarks is stored.
        QCOMPARE(ini.LerTexto("Parametros", "Obs", "?"), QString("PRIMEIRA LINHA"));
        QVERIFY(!ini.ExisteChave("Parametros", "Duracao"));  // a remark never becomes a key
        auto d = Abrir();
        QVERIFY(d->cpManterDados->isChecked());
        QCOMPARE(d->cpAvaliador->text(), QString("ANA"));
        QCOMPARE(d->cpAvaliado->currentText(), QString("3"));
        QCOMPARE(d->cpNome->currentText(), QString("joao silva"));
        QCOMPARE(d->cpSexo->text(), QString("FEMININO"));
        QCOMPARE(d->GrupoEscolhido(), 2);
        QCOMPARE(d->cpTemporada->currentText(), QString("2025"));
        QCOMPARE(d->cpPeso->text(), QString("61,5"));
        QCOMPARE(d->cpTipoSalto->currentText(), QString("CMJ"));
        QCOMPARE(d->TipoSaltoEscolhido(), 0);  // no rule ran: set again at confirmation
        QVERIFY(!d->cbLogar->isChecked());
        QVERIFY(d->cpExportarAutoExcel->isChecked());
        QCOMPARE(d->cpPlanilhaModelo->currentIndex(), 0);

        // Entries that no longer exist select nothing.
        ini.GravarTexto("Parametros", "Avaliado", "99");
        // Kept codes and a spreadsheet index that do not exist.
        ini.GravarTexto("Parametros", "Grupo", "77");
        ini.GravarInteiro("Parametros", "PlanilhaModelo", 9);
        auto e = Abrir();
        QCOMPARE(e->cpAvaliado->currentIndex(), -1);
        QCOMPARE(e->cpNome->currentIndex(), -1);
        QCOMPARE(e->cpGrupo->currentIndex(), -1);
        QCOMPARE(e->cpPlanilhaModelo->currentIndex(), -1);
        TDialogosRoteiro roteiro;
        roteiro.Responder(mbOK);
        // With no athlete selected, Iniciar stops at the first check.
        e->btIniciarClick();
        QCOMPARE(roteiro.Textos(), QStringList{"O nome do Avaliado deve ser informado..."});
    }

    void novo_avaliado_no_ato()
    {
        auto d = Abrir();
        const int antes = m_dm->tbAvaliados.RecordCount();
        // ExecutarNovoAvaliado takes the place of showing the athlete dialog: it receives the
        // dialog and returns whether it was accepted.
        d->ExecutarNovoAvaliado = [](TfrmNovoAvaliado& n) {
            // QCOMPARE returns from the enclosing function when it fails, which needs a function
            // returning void, so the checks sit in their own lambda inside one that returns bool.
            [&] {
                QCOMPARE(n.windowTitle(), QString("Novo Avaliado"));
                QCOMPARE(n.btConfirmar->text(), QString("&Inserir"));
                // The proposed code is 4, one past the highest athlete stored.
                QCOMPARE(n.cpAvaliado->text(), QString("4"));
            }();
            n.cpNome->setText("PEDRO");
            n.DefinirData("02/01/2000");
            // Index 1 of the sex box comes back as MASCULINO once the new athlete is selected.
            n.cpSexo->setCurrentIndex(1);
            n.btConfirmarClick();
            return n.result() == QDialog::Accepted;
        };
        d->btNovoAvaliado->click();
        // The new athlete is stored and selected in the dialog.
        QCOMPARE(m_dm->tbAvaliados.RecordCount(), antes + 1);
        QCOMPARE(d->cpAvaliado->currentText(), QString("4"));
        QCOMPARE(d->cpNome->currentText(), QString("PEDRO"));
        QCOMPARE(d->cpSexo->text(), QString("MASCULINO"));
        // Cancelled: nothing is stored.
        d->ExecutarNovoAvaliado = [](TfrmNovoAvaliado&) { return false; };
        // A cancelled dialog stores nothing.
        d->btNovoAvaliado->click();
        QCOMPARE(m_dm->tbAvaliados.RecordCount(), antes + 1);
    }
};

QTEST_MAIN(TstNovaAvaliacao)
#include "tst_novaavaliacao.moc"
