// bench-consulta DIR [REPETICOES]
// Figures of the evaluation browser over DIR (a folder made by orvalis-gerar-base): each is
// the median of REPETICOES runs (default 5) and includes the repaint of the grids.
#include "browse/ui/frmconsulta.h"
#include "browse/ui/frmcriterios.h"
#include "common/configuracao.h"
#include "store/untDM.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTableView>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Incremented by ContarComando; the scrolling measure reads it before and after to get the number
// of statements run in between.
int g_comandos = 0;  // statements the session ran

// Trace callback in the form sqlite3_trace_v2 expects. Registered only for SQLITE_TRACE_STMT, so
// it counts one per statement started and ignores its arguments.
int ContarComando(unsigned, void*, void*, void*)
{
    ++g_comandos;
    return 0;
}

// Takes the vector by value, so sorting leaves the caller's copy alone. For an even size it
// returns the upper middle (4 values give index 2). An empty vector gives 0, so figures never
// taken still print.
double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Wall-clock milliseconds of one call to f, with nanosecond resolution: 2,500,000 ns gives 2.5.
double Medir(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

void Linha(const char* nome, double ms, const char* extra = "")
{
    std::printf("%-46s %10.2f ms%s\n", nome, ms, extra);
}

}  // namespace

int main(int argc, char** argv)
{
    // A widget application is needed because the browser form is really shown and repainted.
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: bench-consulta PASTA [REPETICOES]\n");
        return 2;
    }
    const QString pasta = QString::fromLocal8Bit(argv[1]);
    // A non-numeric or zero count turns into 1 repetition.
    const int reps = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    Pastas() = FormarPastas(pasta);

    QElapsedTimer t;
    t.start();
    // Only the building of the data module is timed; the row count below comes after the figure is
    // taken.
    TfrmDM dm(pasta);
    if (!dm.BancoPronto()) {
        std::fprintf(stderr, "%s\n", qPrintable(dm.MensagemErro()));
        return 1;
    }
    const double abrirDM = t.nsecsElapsed() / 1e6;
    QSqlQuery contagem(dm.Banco());
    contagem.exec(QStringLiteral("SELECT count(*) FROM main.avmestre"));
    // Prints -1 when the count query yields no row.
    std::printf("%s: %d avaliações\n", argv[1], contagem.next() ? contagem.value(0).toInt() : -1);
    contagem.finish();
    Linha("data module opened (no evaluation read)", abrirDM);
    QVariant v = dm.Banco().driver()->handle();
    // The Qt SQLite driver hands out its connection as a QVariant holding a sqlite3 pointer. Any
    // other type leaves h null, tracing is skipped, and the statement count then stays 0.
    sqlite3* h = v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3**>(v.data()) : nullptr;
    if (h)
        sqlite3_trace_v2(h, SQLITE_TRACE_STMT, ContarComando, nullptr);

    std::vector<double> abrir, aplicar, remover, todas, mover, ultima, lerSaltos, rolar;
    // Both are overwritten on each repetition, so only the last one's values are printed.
    int comandosRolagem = 0, linhasFiltradas = 0;
    for (int r = 0; r < reps; ++r) {
        // The form is built inside the first timed call, so construction, show, first paint and
        // pending events all count toward the opening time.
        TfrmConsulta* c = nullptr;
        abrir.push_back(Medir([&] {
            c = new TfrmConsulta(dm);
            c->resize(1280, 760);
            c->show();
            c->repaint();
            QApplication::processEvents();
        }));

        // A criterion on the group ("Contem" EQUIPE 3), then removed through the dialog.
        c->ExecutarCriterios = [](TfrmCriterios* d) {
            // The hook fills and confirms the criteria dialog itself, so the timed title click
            // runs without any user input.
            d->cpCriterio->setCurrentIndex(2);
            d->cpValor->setText(QStringLiteral("EQUIPE 3"));
            d->btConfirmar->click();
            return 1;
        };
        aplicar.push_back(Medir([&] {
            // A click on the title of column 5 is what opens the criteria dialog through the hook.
            c->dbAvaliacoesTitleClick(5);
            c->repaint();
        }));
        // Taken before the criterion is removed, while the grid still holds only the matching
        // rows.
        linhasFiltradas = c->dbAvaliacoes->model()->rowCount();
        c->ExecutarCriterios = [](TfrmCriterios* d) {
            d->btRemover->click();
            return 1;
        };
        remover.push_back(Medir([&] {
            c->dbAvaliacoesTitleClick(5);
            c->repaint();
        }));

        todas.push_back(Medir([&] {
            c->SelecionarTodas();
            c->AplicarRegraSelecao();
            c->repaint();
        }));

        // Moving the current evaluation: the jumps grid follows.
        const int n = c->dbAvaliacoes->model()->rowCount();
        std::vector<double> passos;
        for (int k = 0; k < 20 && n > 0; ++k) {
            // A prime stride spreads the 20 rows over the grid, with a 64-bit product: for n =
            // 10,000 and k = 2, 15,838 % 10,000 = 5,838.
            const int linha = int((k * 7919LL) % n);
            passos.push_back(Medir([&] {
                c->dbAvaliacoes->setCurrentIndex(c->dbAvaliacoes->model()->index(linha, 0));
                c->dbResultados->repaint();
            }));
        }
        // One median per repetition; the final figure is the median of these medians.
        mover.push_back(Mediana(passos));
        // To the last row and back to the first (Ctrl+End, Ctrl+Home), the grid repainted.
        if (n > 0) {
            ultima.push_back(Medir([&] {
                c->dbAvaliacoes->setCurrentIndex(c->dbAvaliacoes->model()->index(n - 1, 0));
                c->dbAvaliacoes->scrollToBottom();
                c->dbAvaliacoes->viewport()->repaint();
            }));
            // Back to the first row outside the timing, so the next measures start from the top.
            c->dbAvaliacoes->setCurrentIndex(c->dbAvaliacoes->model()->index(0, 0));
            c->dbAvaliacoes->scrollToTop();
        }
        // The moves alone, the painting of the jumps grid alone.
        std::vector<double> soMover, soPintar;
        for (int k = 0; k < 20 && n > 0; ++k) {
            // A different prime, so these rows differ from the first loop. The move and the paint
            // are timed apart.
            const int linha = int((k * 31337LL) % n);
            soMover.push_back(
                Medir([&] { c->dbAvaliacoes->setCurrentIndex(c->dbAvaliacoes->model()->index(linha, 0)); }));
            soPintar.push_back(Medir([&] { c->dbResultados->repaint(); }));
        }
        std::printf("%-46s %10.2f ms + %.2f ms\n", "  (grid move + jumps grid paint)", Mediana(soMover),
                    Mediana(soPintar));
        // The same moves without any painting: the table and its jumps alone.
        passos.clear();
        for (int k = 0; k < 20 && n > 0; ++k) {
            const int linha = int((k * 104729LL) % n);
            passos.push_back(Medir([&] {
                // Below the widgets: the evaluation table moves, and the jumps table's RecordCount
                // stands for reading that evaluation's jumps.
                dm.tbAvaliacoes.MoveTo(linha);
                dm.tbResultados.RecordCount();
            }));
        }
        lerSaltos.push_back(Mediana(passos));

        // Scrolling a page at a time through the whole grid reads nothing from the database.
        QScrollBar* barra = c->dbAvaliacoes->verticalScrollBar();
        const int inicio = g_comandos;
        std::vector<double> paginas;
        for (int v = 0; v <= barra->maximum();
             v += std::max(1, barra->pageStep()) * std::max(1, barra->maximum() / (barra->pageStep() * 200 + 1))) {
            paginas.push_back(Medir([&] {
                barra->setValue(v);
                c->dbAvaliacoes->viewport()->repaint();
            }));
        }
        comandosRolagem = g_comandos - inicio;
        rolar.push_back(Mediana(paginas));
        c->close();
        // The form is freed each time, so the next repetition builds it anew.
        delete c;
    }
    // The first opening reads the evaluations; they stay in the data module for the next ones.
    Linha("browser shown, first time (reads evaluations)", abrir.front());
    if (abrir.size() > 1)
        Linha("browser shown again (rows already read)", Mediana({abrir.begin() + 1, abrir.end()}));
    std::printf("%-46s %10d rows\n", "  rows passing the criterion", linhasFiltradas);
    Linha("criterion applied (title click to repaint)", Mediana(aplicar));
    Linha("criterion removed", Mediana(remover));
    Linha("select all", Mediana(todas));
    Linha("current evaluation moved, jumps grid repainted", Mediana(mover));
    Linha("to the last row, grid repainted", Mediana(ultima));
    Linha("  of which: jumps read (no painting)", Mediana(lerSaltos));
    char extra[64];
    std::snprintf(extra, sizeof extra, "   (%d statements to the database)", comandosRolagem);
    Linha("one page scrolled in the evaluations grid", Mediana(rolar), extra);

    // Deleting a selection of 10,000 in one transaction, then rolled back (the folder stays).
    {
        QList<int> selecao;
        // Every 7th row, at most 10,000 ids; a table under 70,000 rows gives fewer, and the
        // printed count shows how many.
        for (int p = 0; p < dm.tbAvaliacoes.RecordCount() && selecao.size() < 10000; p += 7)
            selecao << dm.tbAvaliacoes.ValorEm(p, dm.tbAvaliacoes.IndiceCampo(QStringLiteral("Avaliacao"))).toInt();
        QString erro;
        double excluir = 0, desfazer = 0;
        // Opening the transaction and the deletion are timed together. Errors land in erro and are
        // not checked.
        excluir = Medir([&] {
            dm.IniciarTransacao(&erro);
            dm.ExcluirAvaliacoes(selecao, nullptr, &erro);
        });
        // Rolling back keeps the folder's evaluations for later runs.
        desfazer = Medir([&] { dm.DesfazerTransacao(); });
        char n[64];
        std::snprintf(n, sizeof n, "   (%d evaluations)", int(selecao.size()));
        Linha("selection deleted in one transaction", excluir, n);
        Linha("  and rolled back", desfazer);
    }
    return 0;
}
