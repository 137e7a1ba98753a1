// The save of a run into the real tables: rows as stored, the key-violation path over
// leftover rows (purge, one silent repeat, one success message), and the refusal of a run
// without jumps.
#include "common/configuracao.h"
#include "common/dialogosroteiro.h"
#include "measure/armazemdm.h"
#include "measure/pacote.h"
#include "measure/salvar.h"
#include "store/untDM.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

class TstSalvar : public QObject {
    Q_OBJECT
    QTemporaryDir m_pasta;
    // The data module is created once in initTestCase and shared by every test, so their rows add
    // up in the same database.
    std::unique_ptr<TfrmDM> m_dm;

    // Clears every entry from 0 to MAX_SALTOS, then fills jumps 1 to n. Jump k gets flight time
    // 400 + 10k (jump 1 gets 410) and ground time 150 + k, with height and power computed for 75
    // kg.
    static void Preencher(TDados& d, int n)
    {
        LimparSaltos(d, 0, MAX_SALTOS);
        for (int k = 1; k <= n; ++k) {
            TSalto& s = d.saltos[k];
            s.TempoAr = 400 + 10 * k;
            BytesDoPacote(s, kPacoteVoo, s.TempoAr);
            s.Salto = k;
            s.TempoSolo = 150 + k;
            s.Altura = CalcularAltura(s.TempoAr);
            const TPotencia p = CalcularPotencia(s.Altura, 75);
            s.PotenciaW = p.W;
            s.PotenciaWKg = p.WKg;
        }
        d.contador = n;
    }
    TCabecalhoColeta Cab() const
    {
        TCabecalhoColeta c;
        // Takes the next free evaluation number at the time of the call, so each call after a save
        // gets a fresh number.
        c.Avaliacao = m_dm->ProximaAvaliacao();
        c.Data = QDate(2026, 5, 4);
        c.Avaliado = 3;
        c.Grupo = 0;
        c.Idade = 22;
        c.Sexo = "F";
        c.Peso = 75;
        c.Avaliador = "RITA";
        c.Obs = "OBS";
        return c;
    }
    // Returns the first column of the first row, or -1 if the query fails or returns no rows.
    int Contar(const QString& sql)
    {
        QSqlQuery q(m_dm->Banco());
        if (!q.exec(sql) || !q.next())
            return -1;
        return q.value(0).toInt();
    }

private slots:
    void initTestCase()
    {
        m_dm = std::make_unique<TfrmDM>(m_pasta.path() + "/");
        QVERIFY2(m_dm->BancoPronto(), qPrintable(m_dm->MensagemErro()));
    }

    void tres_saltos_gravados()
    {
        // The queued answers are Sim to "Salvar esta Avaliação?" and OK to the success message.
        TDialogosRoteiro roteiro;
        roteiro.Responder(mbSim);
        roteiro.Responder(mbOK);
        static TDados d;
        Preencher(d, 3);
        TArmazemDM armazem(*m_dm);
        TSalvamento s(armazem);
        // A final pause of zero keeps the test from waiting.
        s.pausaFinalMs = 0;
        int backups = 0;
        // Counts the backup calls; a successful save must make exactly one.
        s.contarBackup = [&] { ++backups; };
        const TCabecalhoColeta cab = Cab();
        QCOMPARE(SalvarComRepeticao(s, cab, d), TResultadoSalvar::Salva);
        QCOMPARE(roteiro.Textos(), QStringList({"Salvar esta Avaliação?",
                                                QString("Avaliação %1 foi salva com sucesso!").arg(cab.Avaliacao)}));
        QCOMPARE(roteiro.Perguntas().at(0).titulo, QString("Atenção"));
        // Only a button answers it: a stray Esc never discards the run.
        QCOMPARE(roteiro.Perguntas().at(0).botoes, int(mbSim | mbNao | mbSemEscape));
        QCOMPARE(backups, 1);
        QSqlQuery q(m_dm->Banco());
        QVERIFY(q.exec(QString("SELECT SeqAmostra, TempoSolo, TempoAr, Altura, PotenciaWKg, B2, B3 FROM "
                               "avdados.avdados WHERE Avaliacao = %1 ORDER BY SeqAmostra")
                           .arg(cab.Avaliacao)));
        // The rows are stored by SeqAmostra 1 to 3, with the times, height, power and packet bytes
        // taken from the matching jump.
        for (int k = 1; k <= 3; ++k) {
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), k);
            QCOMPARE(q.value(1).toInt(), d.saltos[k].TempoSolo);
            QCOMPARE(q.value(2).toInt(), d.saltos[k].TempoAr);
            QCOMPARE(q.value(3).toDouble(), d.saltos[k].Altura);
            QCOMPARE(q.value(4).toDouble(), d.saltos[k].PotenciaWKg);
            QCOMPARE(q.value(5).toInt(), int(d.saltos[k].b2));
            QCOMPARE(q.value(6).toInt(), int(d.saltos[k].b3));
        }
        QVERIFY(!q.next());
        // A single successful save writes the master row, three rows to avdetalhes and three to
        // avdados.
        QCOMPARE(Contar(QString("SELECT COUNT(*) FROM avdetalhes.avdetalhes WHERE Avaliacao = %1").arg(cab.Avaliacao)),
                 3);
        QCOMPARE(Contar(QString("SELECT COUNT(*) FROM main.avmestre WHERE Avaliacao = %1 AND Avaliador = 'RITA' "
                                "AND Sexo = 'F' AND Idade = 22 AND Data = '2026-05-04'")
                            .arg(cab.Avaliacao)),
                 1);
    }

    // Leftover rows under the next number: the first write is refused as a key violation,
    // everything from that number on is purged, the repeat stores the run without asking.
    void sobras_violam_chave_e_repete()
    {
        // The rows inserted below sit at the number this save will use, with SeqAmostra 2, and one
        // number above it, so the first write hits a key violation.
        static TDados d;
        Preencher(d, 3);
        const TCabecalhoColeta cab = Cab();
        QSqlQuery q(m_dm->Banco());
        QVERIFY(q.exec(QString("INSERT INTO avdados.avdados (Avaliacao, SeqAmostra, TempoSolo, TempoAr) "
                               "VALUES (%1, 2, 1, 1), (%2, 1, 1, 1)")
                           .arg(cab.Avaliacao)
                           .arg(cab.Avaliacao + 1)));
        TDialogosRoteiro roteiro;
        roteiro.Responder(mbSim);
        roteiro.Responder(mbOK);
        TArmazemDM armazem(*m_dm);
        TSalvamento s(armazem);
        s.pausaFinalMs = 0;
        QCOMPARE(SalvarComRepeticao(s, cab, d), TResultadoSalvar::Salva);
        // Even with the repeat, only one question is asked and only one success message is shown.
        QCOMPARE(roteiro.Textos().count(QString("Avaliação %1 foi salva com sucesso!").arg(cab.Avaliacao)), 1);
        QCOMPARE(roteiro.Textos().count("Salvar esta Avaliação?"), 1);
        QVERIFY(!m_dm->ViolacaoChave());
        QCOMPARE(Contar(QString("SELECT COUNT(*) FROM avdados.avdados WHERE Avaliacao = %1").arg(cab.Avaliacao)), 3);
        // The purge removes every row from this number on, including the row one number above.
        QCOMPARE(Contar(QString("SELECT COUNT(*) FROM avdados.avdados WHERE Avaliacao > %1").arg(cab.Avaliacao)), 0);
        // SeqAmostra 2 now holds this run's ground time, not the leftover value 1.
        QCOMPARE(Contar(QString("SELECT TempoSolo FROM avdados.avdados WHERE Avaliacao = %1 AND SeqAmostra = 2")
                            .arg(cab.Avaliacao)),
                 d.saltos[2].TempoSolo);
    }

    void sem_saltos_e_nao()
    {
        static TDados d;
        Preencher(d, 0);
        const int antes = Contar("SELECT COUNT(*) FROM main.avmestre");
        TArmazemDM armazem(*m_dm);
        TSalvamento s(armazem);
        s.pausaFinalMs = 0;
        {
            TDialogosRoteiro roteiro;
            roteiro.Responder(mbSim);
            roteiro.Responder(mbOK);
            // With no jumps the save is refused and shown under the title "Erro".
            QCOMPARE(SalvarComRepeticao(s, Cab(), d), TResultadoSalvar::Recusada);
            QCOMPARE(roteiro.Textos().last(), TextoRecusaSemSaltos());
            QCOMPARE(roteiro.Perguntas().last().titulo, QString("Erro"));
        }
        Preencher(d, 2);
        {
            TDialogosRoteiro roteiro;
            roteiro.Responder(mbNao);
            // Answering Não returns NaoSalva after the one question, with no further message.
            QCOMPARE(SalvarComRepeticao(s, Cab(), d), TResultadoSalvar::NaoSalva);
            QCOMPARE(roteiro.Textos(), QStringList{"Salvar esta Avaliação?"});
        }
        // Neither the refused save nor the one answered Não adds a master row.
        QCOMPARE(Contar("SELECT COUNT(*) FROM main.avmestre"), antes);
    }
};

QTEST_GUILESS_MAIN(TstSalvar)
#include "tst_salvar.moc"
