// The evaluations' filter in SQL against the row-by-row judge: a folder of a few hundred
// varied headers (accented names, athletes and groups that no longer exist, dates never
// written or stored as dd/mm/yyyy text, ages and weights at the edges, equal keys across jump
// types), every field with every operator and operands taken from the data, invalid ones
// among them, alone and in pairs: both must accept the same evaluations and remove the same
// criteria.
#include "store/filtrosql.h"
#include "store/tabelaavaliacoes.h"
#include "store/untDM.h"

#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Runs the same entries through MontarFiltroAvaliacoes as SQL and through AplicarFiltro row by row
// over one generated folder. Both must yield identical sorted keys and identical removed lists.
class TstFiltroSql : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<TfrmDM> m_dm;
    QMap<QString, QStringList> m_operandos;  // field -> operands to try

    // Reads the filtered rows by position with ValorEm, without moving the cursor. The keys are
    // sorted so they can be compared with the SQL result ordered by key.
    QList<int> PeloJuiz(const QStringList& entradas, QStringList* removidos)
    {
        TCriterios& c = m_dm->Criterios();
        c.Limpar();
        for (const QString& e : entradas)
            c.DefinirEntrada(e);
        *removidos = m_dm->AplicarFiltro();
        QList<int> r;
        TTabela& t = m_dm->tbAvaliacoes;
        const int k = t.IndiceCampo(QStringLiteral("Avaliacao"));
        for (int p = 0; p < t.RecordCount(); ++p)
            r << t.ValorEm(p, k).toInt();
        std::sort(r.begin(), r.end());
        return r;
    }

    QList<int> PorSql(const QStringList& entradas, QStringList* removidos)
    {
        // A fresh TCriterios, separate from m_dm's, so removals made by the row-by-row judge
        // cannot affect this side.
        TCriterios c;
        for (const QString& e : entradas)
            c.DefinirEntrada(e);
        const TFiltroSql f = MontarFiltroAvaliacoes(c);
        *removidos = f.Removidos;
        QSqlQuery q(m_dm->Banco());
        // Joins and WHERE come from the built filter; its Valores are bound positionally in the
        // order they appear.
        q.prepare(QStringLiteral("SELECT a.Avaliacao FROM main.avmestre a") + f.Juncoes + f.Onde
                  + QStringLiteral(" ORDER BY a.Avaliacao"));
        for (const QVariant& v : f.Valores)
            q.addBindValue(v);
        QList<int> r;
        if (!q.exec()) {
            qWarning() << q.lastError().text() << q.lastQuery();
            // No real key list is {-1}, because keys start at 1. A failed query therefore shows as
            // a mismatch, with its error and text logged.
            return {-1};
        }
        while (q.next())
            r << q.value(0).toInt();
        return r;
    }

private slots:
    void initTestCase()
    {
        m_dm.reset(new TfrmDM(m_dir.path()));
        QVERIFY(m_dm->BancoPronto());
        QString erro;
        // Registers in this connection the functions the SQL filter relies on. This must happen
        // before any PorSql call.
        QVERIFY2(RegistrarFuncoesFiltro(m_dm->Banco(), &erro), qPrintable(erro));
        QSqlQuery q(m_dm->Banco());
        // Accented and mixed-case names, plus names with the LIKE wildcards % and _, so operands
        // drawn from them exercise both paths.
        const char* const nomes[] = {"ANA PAULA CONCEIÇÃO", "ÂNGELO ÇARDOSO", "ana lima", "JOÃO", "ÉRICA", "Zé",
                                     "MARIA DAS DORES",     "OLGA 100%",      "LUÍS_1",   "X"};
        for (int i = 1; i <= 10; ++i) {
            // Each table is reached through a schema named after its file, all on one connection.
            q.prepare(QStringLiteral("INSERT INTO avaliados.avaliados (Avaliado, NomeAval, Apelido, Sexo, Modalidade, "
                                     "Posicao) VALUES (?, ?, ?, ?, ?, ?)"));
            q.addBindValue(i);
            q.addBindValue(QString::fromUtf8(nomes[i - 1]));
            // Athletes 3, 6 and 9 (i % 3 == 0) get a null nickname. Odd athletes are M and even
            // ones F. Athletes 5 and 10 get an empty Posicao.
            q.addBindValue(i % 3 ? QStringLiteral("AP%1").arg(i) : QVariant());
            q.addBindValue(i % 2 ? QStringLiteral("M") : QStringLiteral("F"));
            q.addBindValue(i % 4 ? QStringLiteral("VÔLEI") : QStringLiteral("futebol"));
            q.addBindValue(i % 5 ? QStringLiteral("LÍBERO") : QString());
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        for (int g = 1; g <= 3; ++g) {
            q.prepare(QStringLiteral("INSERT INTO grupos.grupos (Grupo, Nome, Temporada) VALUES (?, ?, ?)"));
            q.addBindValue(g);
            q.addBindValue(g == 1 ? QStringLiteral("VÔLEI ADULTO FEMININO") : QStringLiteral("EQUIPE %1").arg(g));
            q.addBindValue(QStringLiteral("202%1").arg(g));
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        // No key is given, so SQLite assigns 1 to 3 in the empty table. That leaves TipoSalto 0
        // below naming no type.
        for (const char* t : {"CMJ", "SJ", "DROP JUMP"}) {
            q.prepare(QStringLiteral("INSERT INTO tiposalto.tiposalto (Nome) VALUES (?)"));
            q.addBindValue(QLatin1String(t));
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        // The fixed seed makes the 300 headers the same on every run.
        QRandomGenerator rnd(2026);
        QVERIFY(m_dm->IniciarTransacao(&erro));
        for (int n = 1; n <= 300; ++n) {
            q.prepare(QStringLiteral("INSERT INTO main.avmestre (Avaliacao, Avaliado, Grupo, TipoSalto, Data, Idade, "
                                     "Sexo, Peso, Avaliador, Obs) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            q.addBindValue(n);
            q.addBindValue(int(rnd.bounded(12)));  // 0 and 11: no such athlete
            q.addBindValue(int(rnd.bounded(5)));   // 0 and 4: no such group
            // Every seventh evaluation has a null jump type.
            q.addBindValue(n % 7 == 0 ? QVariant() : QVariant(int(rnd.bounded(4))));
            const QDate d = QDate(2024, 12, 25).addDays(rnd.bounded(100));
            // Every 11th date is null, and every 13th is stored as dd/MM/yyyy text. n = 143 is
            // both, and null wins because it is tested first. The rest are ISO dates within 100
            // days of 25/12/2024, crossing into 2025.
            q.addBindValue(n % 11 == 0   ? QVariant()
                           : n % 13 == 0 ? QVariant(d.toString(QStringLiteral("dd/MM/yyyy")))
                                         : QVariant(d.toString(Qt::ISODate)));
            // bounded(8, 40) gives ages 8 to 39. Every 17th age is null.
            q.addBindValue(n % 17 == 0 ? QVariant() : QVariant(int(rnd.bounded(8, 40))));
            q.addBindValue(n % 19 == 0 ? QVariant() : QVariant(rnd.bounded(2) ? "M" : "F"));
            // Weights run from 40.0 to 99.9 in steps of 0.1. Every 23rd is null.
            q.addBindValue(n % 23 == 0 ? QVariant() : QVariant(40 + rnd.bounded(600) / 10.0));
            q.addBindValue(n % 3 ? QStringLiteral("Avaliador Ç%1").arg(n % 4) : QString());
            // Every fifth Obs contains a semicolon and double quotes; the rest are null.
            q.addBindValue(n % 5 ? QVariant() : QVariant(QStringLiteral("obs; \"%1\"").arg(n)));
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        QVERIFY(m_dm->ConfirmarTransacao(&erro));
        // The evaluations are reloaded and their lookup columns refreshed before any display text
        // is read.
        QVERIFY(m_dm->LerAvaliacoes(&erro));
        QVERIFY(m_dm->tbAvaliacoes.AtualizarConsultas(&erro));

        // Operands: a few shown values of each field, their starts, other cases, invalid ones.
        TTabela& t = m_dm->tbAvaliacoes;
        for (int i = 0; i < t.Campos().size(); ++i) {
            const TCampo& c = t.Campo(i);
            QStringList ops;
            for (int p : {0, 5, 10, 11, 13, 17, 40, 77}) {
                const QString s = t.TextoExibicaoEm(p, i).trimmed();
                // Each shown value yields four operands: the whole value, its first two
                // characters, its lower case, and three characters from the second.
                ops << s << s.left(2) << s.toLower() << s.mid(1, 3);
            }
            // Fixed extras: empty, one digit, a bad integer, an accented letter, an impossible
            // date, a valid date, a comma decimal, zero, and the two LIKE wildcards.
            ops << QString() << QStringLiteral("9") << QStringLiteral("1A") << QStringLiteral("ç")
                << QStringLiteral("31/02/2025") << QStringLiteral("01/01/2025") << QStringLiteral("60,5")
                << QStringLiteral("0") << QStringLiteral("%") << QStringLiteral("_");
            ops.removeDuplicates();
            // The key is the object name followed by the field name, used below as the prefix of
            // each entry.
            m_operandos.insert(t.Def().Objeto + c.Nome, ops);
        }
    }

    void umCriterio()
    {
        int comparados = 0;
        for (auto it = m_operandos.constBegin(); it != m_operandos.constEnd(); ++it)
            for (int op = 0; op <= 5; ++op)
                for (const QString& operando : it.value()) {
                    const QString entrada = it.key() + QLatin1Char('=') + QString::number(op) + operando;
                    QStringList r1, r2;
                    const QList<int> juiz = PeloJuiz({entrada}, &r1);
                    const QList<int> sql = PorSql({entrada}, &r2);
                    QVERIFY2(juiz == sql,
                             qPrintable(entrada + QStringLiteral(": %1 × %2").arg(juiz.size()).arg(sql.size())));
                    // The removed entries must also match, in the same order.
                    QCOMPARE(r2, r1);
                    ++comparados;
                }
        // Guards against the loops silently running too few cases.
        QVERIFY(comparados > 1000);
    }

    void doisCriterios()
    {
        const QStringList pares[] = {
            {"tbAvaliacoesIdade=39", "tbAvaliacoesIdade=420"},
            {"tbAvaliacoesNomeAval=2conc", "tbAvaliacoesSexo=0masculino"},
            {"tbAvaliacoesData=301/01/2025", "tbAvaliacoesPeso=4 70,5"},
            {"tbAvaliacoesNomeGrupo=0vôlei adulto feminino", "tbAvaliacoesIdade=3abc"},
            {"tbAvaliacoesNomeTipoSalto=1", "tbAvaliacoesAvaliador=2ç"},
        };
        for (const QStringList& par : pares) {
            QStringList r1, r2;
            const QList<int> juiz = PeloJuiz(par, &r1);
            QCOMPARE(PorSql(par, &r2), juiz);
            QCOMPARE(r2, r1);
        }
    }
};

// Uses a full application object, unlike the two GUI-less tests.
QTEST_MAIN(TstFiltroSql)
#include "tst_filtrosql.moc"
